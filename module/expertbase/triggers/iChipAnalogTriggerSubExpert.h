// The chip-specific part of the analog comparator: which terminal feeds it
// and what the chip needs around the comparator settings.  Created by class
// name from the product's analog trigger capability record.
#pragma once

#include "module/expertbase/triggers/iAnalogTriggerSettingsStrategy.h"
#include "module/expertbase/triggers/iTriggerAttributeDescriptionSetter.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVSWERVE000 {
class iTerminalUtilities;
}

namespace nQVTARNX100 {

class iChipAnalogTriggerSubExpert : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iChipAnalogTriggerSubExpert);
  ~iChipAnalogTriggerSubExpert() override = default;

  // Keeps the terminal utilities and the device when the status holds no
  // error; the settings manager is not used.
  virtual void initialize(nQVQATA200::iPrimitiveSettingsManager* settingsManager,
                          nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                          nQVTRAX100::tStatus2& status);
  // A dedicated-terminal source selects the comparator input.
  virtual void selectSource(const nQVVTXS100::tCaseInsensitiveBasicString& source,
                            iTriggerAttributeDescriptionSetter& trigger, nQVTRAX100::tStatus2& status) = 0;
  virtual void verifyDigitalSource(const nQVVTXS100::tCaseInsensitiveBasicString& sourceTerminal,
                                   iTriggerAttributeDescriptionSetter& trigger, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getSourceSelection(nQVTRAX100::tStatus2& status) = 0;
  virtual void prepareSettings(nQVTRAX100::tStatus2& status) = 0;
  virtual void clearSettings(nQVTRAX100::tStatus2& status) = 0;
  virtual void resetSelection(nQVTRAX100::tStatus2& status) = 0;
  virtual void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;

  nQVSWERVE000::iTerminalUtilities* terminalUtilities = nullptr;
  const nQVHUXO100::tGUID* device = nullptr;

 protected:
  iChipAnalogTriggerSubExpert() noexcept = default;
};

}  // namespace nQVTARNX100
