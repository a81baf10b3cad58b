/*
 * Holds one analog trigger settings object, fills it and passes it to a settings manager for
 * deployment. initialize must succeed first, since it binds the manager to the supervisor class
 * and device; setSettings then only changes the object in memory, and deploy commits it. clear
 * removes the settings again. Control operations are sent only for deployed settings, and only on
 * products whose generation code is not kGenerationCodeOther.
 */
#include "module/expertbase/triggers/tAnalogTriggerDefaultSettingsStrategy.h"

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/settingsSerialization.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/identifiers.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;

}  // namespace

void tAnalogTriggerDefaultSettingsStrategy::initialize(nQVQATA200::iPrimitiveSettingsManager* manager,
                                                       const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                                       const nQVHUXO100::tGUID* device, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Stored before the checks below, because addControlOperation reads the generation code from it
  // later.
  product = productRecord;
  bool given = false;
  // The given flag is not consulted here: a null result is an error whether the capabilities are
  // absent or merely not given.
  const nQVTARNRLP100::tAnalogTriggerCaps* caps = findAnalogTriggerCaps(productRecord, given);
  // The capabilities are null whenever productRecord is null, so this test also covers the use of
  // productRecord just below.
  if (manager == nullptr || caps == nullptr || device == nullptr) {
    setStatus(status, kStatusNullObject, kAnalogTriggerSettingsStrategyPath, __LINE__);
    return;
  }
  // The generation code decides where the settings object lives: kGenerationCodeOther selects the
  // user mode environment, any other code the kernel mode one.
  const nQVOBLA100::tEnvironmentID environment(productRecord->generationCode == nQVTARNRLP100::kGenerationCodeOther
                                                   ? nQVOBLA100::tEnvironmentID::kUserMode
                                                   : nQVOBLA100::tEnvironmentID::kKernelMode,
                                               0);
  // Entry 0 of the class names is the supervisor; the sub-expert takes the chip class from another
  // entry of the same array.
  const nQVSTL100::tString supervisorName(caps->classNames[0]);
  const nQVOBLA100::tGeneralIdentifier identifier(*device, knAnalogTrigger, 0, status);
  if (status.isFatal()) return;
  // A failed copy is put into status before the manager receives the name.
  if (supervisorName.allocationFailed()) setBareCode(status, kStatusMemoryFull);
  settingsManager.initialize(*manager, environment, supervisorName, status);
  if (status.isFatal()) return;
  // Assigned only after the manager has been initialized without error.
  settingsManager.settings.resourceID = identifier;
  // Settings that lost a name in their making or in the identifier's copy
  // are never deployed with an empty name.
  if (nQVTARNR100::settingsLostSomething(settingsManager.settings)) setBareCode(status, kStatusMemoryFull);
}

// Does nothing, so the code range stays as the sub-expert computed it from the resolution.
void tAnalogTriggerDefaultSettingsStrategy::adjustCodeRange(tF64kRange& /*codeRange*/,
                                                            const tAnalogTriggerSourceContext* /*context*/,
                                                            nQVTRAX100::tStatus2& /*status*/) {}

// Returns 0 and writes neither output, so a caller must not read quantizedLevel or code after this
// call.
uint32_t tAnalogTriggerDefaultSettingsStrategy::convertLevel(const tAnalogTriggerSourceContext* /*context*/,
                                                             double /*level*/, double* /*quantizedLevel*/,
                                                             double* /*code*/, nQVTRAX100::tStatus2& /*status*/) {
  return 0;
}

// The meaning of code1 and code2 depends on mode: the sub-expert passes level and hysteresis in
// either order, or window top and bottom. Nothing reaches the device until deploy, and an error
// already in status leaves the previous settings untouched.
void tAnalogTriggerDefaultSettingsStrategy::setSettings(uint32_t sourceSelection, int32_t mode, uint32_t code1,
                                                        uint32_t code2, uint32_t channelValue, uint32_t acCoupled,
                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tAnalogTriggerSettings& s = settingsManager.settings;
  s.comparatorInput = static_cast<int32_t>(sourceSelection);
  s.comparatorMode = mode;
  s.firstDACCode = code1;
  s.secondDACCode = code2;
  s.channelValue = channelValue;
  s.acCoupled = static_cast<int32_t>(acCoupled);
  // The owner value is fixed at construction and is written again with each set of settings.
  s.strategyValue = ownerValue;
}

void tAnalogTriggerDefaultSettingsStrategy::clear(nQVTRAX100::tStatus2& status) { settingsManager.remove(status); }

void tAnalogTriggerDefaultSettingsStrategy::deploy(nQVTRAX100::tStatus2& status) { settingsManager.commit(status); }

void tAnalogTriggerDefaultSettingsStrategy::addControlOperation(uint32_t code, tControlOperationCollector& collector,
                                                                nQVTRAX100::tStatus2& status) {
  // A product of the other generation deploys its settings but sends no
  // controls.
  if (status.isFatal() || product == nullptr || product->generationCode == nQVTARNRLP100::kGenerationCodeOther ||
      !settingsManager.isDeployed()) {
    return;
  }
  nQVOBLA100::tControlOperation operation;
  // The operation is addressed by the runtime identifier of the deployed primitive, which is why
  // undeployed settings are turned away above.
  operation.runtimePrimitiveID = settingsManager.runtimePrimitiveID;
  operation.code = code;
  collector.add(operation, status);
}

}  // namespace nQVTARNX100
