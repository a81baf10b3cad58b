// The settings strategy every analog trigger sub-expert uses: it fills one
// analog trigger settings object and deploys it to the analog trigger
// supervisor that the product's capability record names.  It leaves the
// code range and the level conversion to the sub-expert.
#pragma once

#include "module/expertbase/settings/tAnalogTriggerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/triggers/iAnalogTriggerSettingsStrategy.h"

namespace nQVTARNX100 {

class tAnalogTriggerDefaultSettingsStrategy final : public iAnalogTriggerSettingsStrategy {
 public:
  explicit tAnalogTriggerDefaultSettingsStrategy(uint32_t ownerValue_) noexcept : ownerValue(ownerValue_) {}
  ~tAnalogTriggerDefaultSettingsStrategy() override = default;
  tAnalogTriggerDefaultSettingsStrategy(const tAnalogTriggerDefaultSettingsStrategy&) = delete;
  tAnalogTriggerDefaultSettingsStrategy& operator=(const tAnalogTriggerDefaultSettingsStrategy&) = delete;

  void initialize(nQVQATA200::iPrimitiveSettingsManager* manager,
                  const nQVTARNRLP100::tProductDescriptorRecord* productRecord, const nQVHUXO100::tGUID* device,
                  nQVTRAX100::tStatus2& status) override;
  void adjustCodeRange(tF64kRange& codeRange, const tAnalogTriggerSourceContext* context,
                       nQVTRAX100::tStatus2& status) override;
  uint32_t convertLevel(const tAnalogTriggerSourceContext* context, double level, double* quantizedLevel, double* code,
                        nQVTRAX100::tStatus2& status) override;
  void setSettings(uint32_t sourceSelection, int32_t mode, uint32_t code1, uint32_t code2, uint32_t channelValue,
                   uint32_t acCoupled, nQVTRAX100::tStatus2& status) override;
  void clear(nQVTRAX100::tStatus2& status) override;
  void deploy(nQVTRAX100::tStatus2& status) override;
  void addControlOperation(uint32_t code, tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;

  uint32_t ownerValue;
  const nQVTARNRLP100::tProductDescriptorRecord* product = nullptr;
  tSettingsManager<nQVTARNR100::tAnalogTriggerSettings> settingsManager;
};

}  // namespace nQVTARNX100
