/*
 * Keeps one settings record for the input timing controller and turns task parameters into its
 * fields. initialize has to come first, because it sets up the settings manager that later deploys
 * the record. setTimingParameters and setPauseTriggerPresent then change the record in memory
 * only, and a commit hands it to the manager. The start and stop operations depend on two words
 * that setTimingParameters leaves behind, softwareTimed and startDeferred, and on the settings
 * being deployed, so they belong after both steps.
 */
#include "module/ai/tInputTimingSettingsStrategy.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/settings/settingsSerialization.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

// Reported lines.
constexpr uint32_t kLineArgumentMismatch = 56;
constexpr uint32_t kLineSettingsLost = 62;
constexpr uint32_t kLineWordNotGiven = 98;
constexpr uint32_t kLineUnknownTimingEngine = 290;

}  // namespace

// Stores both pointers without taking ownership, so the objects must outlive this one. Either may
// be null, and the methods here test for that before each use.
tInputTimingSettingsStrategy::tInputTimingSettingsStrategy(const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                           tRefClkSubExpert* refClkSubExpert)
    : mProduct(product), mRefClkSubExpert(refClkSubExpert) {}

// Without a product record the answer is true; only a record with the code kGenerationCodeOther
// says no.
bool tInputTimingSettingsStrategy::controlsTheTimingController() const noexcept {
  return mProduct == nullptr || mProduct->generationCode != nQVTARNRLP100::kGenerationCodeOther;
}

// A missing record or bus descriptor answers false, so an unknown bus is handled like one that is
// not USB.
bool tInputTimingSettingsStrategy::onUSB() const noexcept {
  return mProduct != nullptr && mProduct->busDescriptor != nullptr &&
         mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
}

void tInputTimingSettingsStrategy::initialize(nQVQATA200::iPrimitiveSettingsManager& taskHandle,
                                              const nQVOBLA100::tEnvironmentID& environment,
                                              const nQVOBLA100::tGeneralIdentifier& identifier,
                                              const nQVSTL100::tString& supervisorClassName, uint32_t argument,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  const bool otherKind = mProduct != nullptr && mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther;
  // The two conditions must agree. With no product otherKind is false, so only kNoArgument passes;
  // with kGenerationCodeOther, kNoArgument is the one value refused.
  if (otherKind != (argument != kNoArgument)) {
    setStatus(status, kStatusInternalError, kInputTimingSettingsStrategyPath, kLineArgumentMismatch);
    return;
  }
  mManager.initialize(taskHandle, environment, supervisorClassName, status);
  if (status.isFatal()) return;
  nQVTARNR100::tInputTimingControllerSettings& s = mManager.settings;
  s.resourceID = identifier;
  s.trailing5 = argument;
  // Settings that lost a name in their making or in the identifier's copy
  // are never deployed with an empty name.
  if (nQVTARNR100::settingsLostSomething(s)) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kInputTimingSettingsStrategyPath, kLineSettingsLost);
  }
}

void tInputTimingSettingsStrategy::setTimingParameters(uint32_t buffered, uint32_t swTimed, uint32_t singlePoint,
                                                       uint32_t repeatCount, uint32_t lineValue, uint32_t signalCode,
                                                       uint32_t millisecondsCode, uint32_t conversionLevel,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tInputTimingRecord& r = mManager.settings.record;
  softwareTimed = swTimed;
  // Buffered 1 with singlePoint 0 gives 1; buffered 1 with singlePoint 1 gives 0. The start and
  // stop methods read this later, so it must be current before they run.
  startDeferred = buffered != 0 && singlePoint == 0 ? 1 : 0;
  r.conversionBlock.softwareTimedCopy = swTimed;
  r.conversionBlock.singlePoint = singlePoint;
  const nQVTARNRLP100::tAICaps* ai = mProduct != nullptr ? mProduct->aiCaps : nullptr;
  // The product data may not give the word; then it is reported, not made up.
  const nQVTARNRLP100::tGiven<uint32_t>* word =
      ai == nullptr ? nullptr : (singlePoint != 0 ? &ai->singlePoint.words[4] : &ai->fifo.divisor);
  // Covers a missing product, missing AI data and a word not given. The fields above already hold
  // new values by now while the rest keep their old ones, so the caller must carry the fatal
  // status on to the commit, which then does nothing.
  if (word == nullptr || !word->isGiven()) {
    setStatus(status, kStatusInternalError, kInputTimingSettingsStrategyPath, kLineWordNotGiven);
    return;
  }
  r.conversionBlock.singlePointFIFOWord = word->value;
  r.softwareTimed = swTimed;
  r.repeatCount = repeatCount;
  // Counts of 0 and 1 both give 0; the flag is set from 2 upwards.
  r.repeatFlag = repeatCount > 1 ? 1 : 0;
  r.lineValue = lineValue;
  r.signalCode = signalCode;
  mManager.settings.trailing4 = millisecondsCode;
  // The level is stored as given, and its negation twice: level 0 gives 1, 0, 1 in these three
  // fields, and level 3 gives 0, 3, 0. A change to one has to be made in all three.
  r.notConversionLevelCopy = conversionLevel == 0 ? 1 : 0;
  r.conversionLevelFlag = conversionLevel;
  r.notConversionLevel = conversionLevel == 0 ? 1 : 0;
  r.referenceClockExternal = mRefClkSubExpert != nullptr && mRefClkSubExpert->isExternalReference(status) != 0 ? 1 : 0;
}

void tInputTimingSettingsStrategy::setPauseTriggerPresent(tPauseTriggerExpert& pauseTrigger, tStatus2& status) {
  if (status.isFatal()) return;
  const int32_t type = pauseTrigger.triggerType.getValue(status);
  // After a failed read the type means nothing, so the flag keeps its former value.
  if (status.isFatal()) return;
  mManager.settings.record.pauseTriggerPresent = type != nValues::kNone ? 1 : 0;
}

void tInputTimingSettingsStrategy::addControlOperation(uint32_t code, tControlOperationList& collector,
                                                       tStatus2& status) {
  // Settings that are not deployed, or a product of the other kind, add nothing and raise no
  // error, so callers need not test first.
  if (status.isFatal() || !controlsTheTimingController() || !mManager.isDeployed()) return;
  collector.add(nQVOBLA100::tControlOperation{mManager.runtimePrimitiveID, code}, status);
}

void tInputTimingSettingsStrategy::addStartControlOperation(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal() || softwareTimed != 0) return;
  if (!onUSB() && startDeferred != 0) return;
  addControlOperation(nControlOperations::kStart, collector, status);
}

void tInputTimingSettingsStrategy::addStopControlOperation(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The same deferral test as for the start, so off USB a deferred task gets neither operation
  // from this pair.
  if (!onUSB() && startDeferred != 0) return;
  addControlOperation(nControlOperations::kStop, collector, status);
}

void tInputTimingSettingsStrategy::commitTimingControllerSettings(uint32_t force, uint32_t value,
                                                                  uint32_t pretriggerSamples, tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tInputTimingRecord& r = mManager.settings.record;
  // The reset stays in the record, so later commits send it too until setTimingParameters writes
  // both fields again.
  if (force != 0) {
    r.lineValue = kNoLineValue;
    r.signalCode = 0;
  }
  // The condition covers both tests before the choice: on USB, value 7 with 100 pretrigger samples
  // stores 7, and with 0 samples it stores 0. Writing it on each call keeps an older value from
  // being sent again.
  r.conversionBlock.pretriggerGatedValue = onUSB() && pretriggerSamples != 0 ? value : 0;
  commit(status);
}

void tInputTimingSettingsStrategy::commit(tStatus2& status) { mManager.commit(status); }

// An unknown engine returns 0 just as kNone does, so only the status tells the two apart.
uint32_t tInputTimingSettingsStrategy::timingEngineField(int32_t timingEngine, tStatus2& status) {
  switch (timingEngine) {
    case nValues::kNone:
      return 0;
    case nValues::kTimingEngineOne:
      return 1;
    case nValues::kTimingEngineTwo:
      return 2;
    default:
      setStatus(status, kStatusInternalError, kInputTimingSettingsStrategyPath, kLineUnknownTimingEngine);
      return 0;
  }
}

}  // namespace nQVTARNX100
