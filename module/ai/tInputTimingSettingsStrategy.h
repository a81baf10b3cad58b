// Fills, deploys and controls the settings of the input timing controller
// that an AI timing expert owns: the timing parameters of each
// verification, the pause-trigger flag, the start and stop operations, and
// the commit.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/settings/tInputTimingControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/settings/unsetWords.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/tEnvironmentID.h"

namespace nQVTARNX100 {

class tPauseTriggerExpert;
class tRefClkSubExpert;

class tInputTimingSettingsStrategy : public nQVKEVA100::tHeapObject {
 public:
  tInputTimingSettingsStrategy(const nQVTARNRLP100::tProductDescriptorRecord* product,
                               tRefClkSubExpert* refClkSubExpert);
  virtual ~tInputTimingSettingsStrategy() = default;
  tInputTimingSettingsStrategy(const tInputTimingSettingsStrategy&) = delete;
  tInputTimingSettingsStrategy& operator=(const tInputTimingSettingsStrategy&) = delete;

  // Reserves the settings' identifier for the named supervisor and stamps
  // the resource identifier and the argument.  The argument must be
  // kNoArgument exactly when the product's device-kind word is not 2
  // (otherwise -50150, nothing reserved).
  void initialize(nQVQATA200::iPrimitiveSettingsManager& taskHandle, const nQVOBLA100::tEnvironmentID& environment,
                  const nQVOBLA100::tGeneralIdentifier& identifier, const nQVSTL100::tString& supervisorClassName,
                  uint32_t argument, nQVTRAX100::tStatus2& status);
  void setTimingParameters(uint32_t buffered, uint32_t softwareTimed, uint32_t singlePoint, uint32_t repeatCount,
                           uint32_t lineValue, uint32_t signalCode, uint32_t millisecondsCode, uint32_t conversionLevel,
                           nQVTRAX100::tStatus2& status);
  // 1 unless the pause trigger's type (refreshed first) is "none".
  void setPauseTriggerPresent(tPauseTriggerExpert& pauseTrigger, nQVTRAX100::tStatus2& status);
  // The start operation {identifier, 2} of deployed, hardware-timed settings,
  // except on a bus other than USB while the start is deferred.
  void addStartControlOperation(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // The matching stop operation {identifier, 3}.
  void addStopControlOperation(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // {identifier, code} when the settings are deployed and the device-kind
  // word is not 2.
  void addControlOperation(uint32_t code, tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // Resets the line value and the signal code when forced, stores the
  // pretrigger-gated value (USB with a pretrigger only) and commits.
  void commitTimingControllerSettings(uint32_t force, uint32_t value, uint32_t pretriggerSamples,
                                      nQVTRAX100::tStatus2& status);
  // Deploys the settings the first time, updates them afterwards.
  void commit(nQVTRAX100::tStatus2& status);
  // The timing-engine field of the value of the timing-engine attribute;
  // -50150 for a value that names no engine.
  static uint32_t timingEngineField(int32_t timingEngine, nQVTRAX100::tStatus2& status);

  uint32_t getPrimitiveID() const noexcept { return mManager.runtimePrimitiveID; }
  bool isDeployed() const noexcept { return mManager.isDeployed(); }
  nQVTARNR100::tInputTimingControllerSettings& settings() noexcept { return mManager.settings; }
  const nQVTARNR100::tInputTimingControllerSettings& settings() const noexcept { return mManager.settings; }

  uint32_t softwareTimed = 1;
  uint32_t startDeferred = 0;

 private:
  bool controlsTheTimingController() const noexcept;
  bool onUSB() const noexcept;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct;
  tRefClkSubExpert* mRefClkSubExpert;
  tSettingsManager<nQVTARNR100::tInputTimingControllerSettings> mManager;
};

}  // namespace nQVTARNX100
