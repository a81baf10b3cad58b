// The framework surface of the AO timing expert: initialization, the
// attribute and sync-strategy queries, the control operations and the
// trigger filter lines; its verification phase is in
// tAORefactorTimingExpertVerification.cpp.
#include "module/ao/tAORefactorTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/ao/aoSourcePaths.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

// The strategy is offered to the framework as text, so the compiler does not tie this string to
// the class it names.
constexpr char kSyncStrategyName[] = "nQVKORAX100::tKORA_AOSyncStrategy";

}  // namespace

QV_REGISTER_CLASS(tAORefactorTimingExpert, "nQVTARNX100::tAORefactorTimingExpert", QV_MODULE_BASES(tTimingExpert),
                  (QV_PLATFORM_BASES(nQVQATA200::iSupportedSyncStrategies, nQVQATA200::iTimingExpert)));

tAORefactorTimingExpert::tAORefactorTimingExpert() noexcept = default;

tAORefactorTimingExpert::~tAORefactorTimingExpert() = default;

// ---- initialization ----------------------------------------------------------------

void tAORefactorTimingExpert::initializeAOTiming(const tExpertContext& context, uint32_t argument, tStatus2& status) {
  // A reference of this call's own, released on every way out.
  const nQVVTS000::IvtsObjectEZPtr held(context.device != nullptr ? context.device->get() : nullptr);
  if (status.isFatal()) return;
  nQVQATA200::iTaskFacade* const taskFacade = context.taskFacade;
  nQVSWERVE000::iRoutingFactory* const routingFactory = context.routingFactory;
  nQVSWERVE000::iTerminalUtilities* const terminalUtilities = context.terminalUtilities;
  const nQVTARNRLP100::tProductDescriptorRecord* const product = context.product;
  // Each pointer is tested before the code below dereferences it. The short-circuit order matters
  // too: aoCaps is read after product is known to be non-null, and isNull() runs on a GUID that
  // exists.
  if (taskFacade == nullptr || routingFactory == nullptr || terminalUtilities == nullptr || product == nullptr ||
      product->aoCaps == nullptr || context.deviceGUID == nullptr || context.deviceGUID->isNull()) {
    setStatus(status, kStatusNullObject, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  const nQVHUXO100::tGUID& deviceGUID = *context.deviceGUID;
  mTask = taskFacade;
  // Step 1: the timing-expert base.
  tTimingExpert::initialize(taskFacade, held, routingFactory, terminalUtilities, deviceGUID, product,
                            &kAORefactorTimingExpertAttributeHash, kwAOSampleClock, status);
  if (status.isFatal()) return;
  // Step 2: reserve the start and pause trigger filter lines.
  if (nQVKORAX100::iFilterLineManager* manager = getFilterLineManager()) {
    // The numbers are kept for _specifyTriggerFilterLines, which ties the first to the start
    // trigger and the second to the pause trigger. Without a manager both reservations are skipped
    // and initialization goes on; that method then returns early as well.
    mStartFilterLine = manager->reserveLine(status);
    mPauseFilterLine = manager->reserveLine(status);
    if (status.isFatal()) return;
  }
  // Step 3: the sample clock export.
  mSampleClockExport.reset(
      nQVTARNR100::createInstanceAs<tOutputRouteExpert>(nQVTARNR100::classOf<tOutputRouteExpert>(), status));
  // A null result with a non-fatal status is turned into a memory error, while a failure already
  // recorded in status is kept as it is.
  if (!mSampleClockExport) {
    if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // The export files its attributes through mAttributeMap, so this runs after the base
  // initialization has succeeded.
  mSampleClockExport->initialize(taskFacade, *routingFactory, terminalUtilities, &mDevice,
                                 nQVTARNR100::nAttributes::kSampleClockOutputTerminals, mAttributeMap, status);
  if (status.isFatal()) return;
  // Step 4: register the expert's own attributes in order.
  nQVQATA200::tAttributeBase* const order[] = {&startCount,
                                               &timingEngine,
                                               &samplesPerChannel,
                                               &acquisitionType,
                                               &sampleTimingType,
                                               &maximumUpdateRate,
                                               &autoUpdateEnable,
                                               &transferRequestSize,
                                               &onboardCapacity,
                                               &transferCapacity,
                                               &frameworkHeldWord,
                                               &underflowBehavior,
                                               &overflowBehavior,
                                               &lateCheckAfterReads,
                                               &lateAsWarning,
                                               &waitMode,
                                               &deviceKindView,
                                               &lineValue,
                                               &signal};
  // Registration follows the array order and stops at the first fatal status, leaving the
  // attributes before it in the map.
  for (nQVQATA200::tAttributeBase* attribute : order) {
    mAttributeMap.registerAttribute(attribute, status);
    if (status.isFatal()) return;
  }
  // The attribute is put at 0.0 in all its copies before its value state and verification word are
  // cleared, so no copy keeps an unset number.
  initializeAllCopies(maximumUpdateRate, [](double& v) { v = 0.0; });
  maximumUpdateRate.setValueState(0);
  maximumUpdateRate.setVerificationWord(0);
  // Steps 5 and 6: the analog trigger sub-expert and the start and pause triggers.
  int32_t code = 0;
  // Errors can come back by two routes, through code from the allocation helper and through status
  // from the constructor. Both end up in status before the single test below.
  mAnalogTrigger.reset(nQVKEVA100::newObject<tAnalogTriggerSubExpert>(
      &code, taskFacade, held, nullptr, terminalUtilities, deviceGUID, product, argument, status));
  setStatus(status, code, kAORefactorTimingExpertPath, __LINE__);
  if (status.isFatal()) {
    // The member is emptied on failure, since the control operation methods take a non-null
    // mAnalogTrigger as one they may use.
    mAnalogTrigger.reset();
    return;
  }
  // This turns a negative flag into a positive one: analogTriggerUnavailable of 0 gives 1, and any
  // other value gives 0. Both triggers below are built with the result, which is why the analog
  // sub-expert has to exist first.
  const uint32_t analog = mAnalogTrigger->analogTriggerUnavailable == 0 ? 1 : 0;
  // Builds one trigger in place; the concrete class is deduced from the smart pointer passed in,
  // so the start and pause triggers share these steps. It returns false with the member empty if
  // construction fails, and the cause is left in status.
  const auto make = [&](auto& member, const nQVSTL100::tWString& terminal) {
    using tTrigger = std::remove_reference_t<decltype(*member.get())>;
    if (status.isFatal()) return false;
    const tTriggerName name(terminal);
    if (name.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
      return false;
    }
    int32_t made = 0;
    // A trigger that fails is dropped with everything it filed in the map.
    const uint64_t mark = mAttributeMap.registrationMark();
    member.reset(nQVKEVA100::newObject<tTrigger>(&made, nullptr, *routingFactory, terminalUtilities, &mDevice, analog,
                                                 name, mAttributeMap, status));
    setStatus(status, made, kAORefactorTimingExpertPath, __LINE__);
    if (status.isFatal()) {
      // Entries are taken out of the map while the trigger still exists. With the two lines
      // swapped, the map would for a moment refer to attributes of a destroyed object.
      mAttributeMap.unregisterSince(mark);
      member.reset();
      return false;
    }
    return true;
  };
  // The || stops at the first failure, so the pause trigger is not attempted when the start
  // trigger fails. If the pause trigger is the one that fails, the start trigger stays in place.
  if (!make(mStartTrigger, kwAOStartTrigger) || !make(mPauseTrigger, kwAOPauseTrigger)) return;
  // Step 7: the product's AO timing initializer.
  const tAttributeInitializerFunction initializer = getAOTimingInitializerFor(*product, status);
  // A null initializer with a good status is accepted and means there is nothing product-specific
  // to apply. The call comes after the triggers because it works through the map, which by now
  // holds their attributes as well as the expert's own.
  if (initializer != nullptr && status.isNotFatal()) initializer(&mAttributeMap, status);
  if (status.isFatal()) return;
  // Step 8: the output timing controller settings, named for the product's supervisor.
  const bool other = product->generationCode == nQVTARNRLP100::kGenerationCodeOther;
  const nQVOBLA100::tEnvironmentID environment(
      other ? nQVOBLA100::tEnvironmentID::kUserMode : nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  // The class name comes from the product's capability table, so a product without an entry here
  // is reported as an internal error before a string is built from the null pointer.
  const char* supervisor = product->aoCaps->classNames[nQVTARNRLP100::kAOTimingControllerSupervisor];
  if (supervisor == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  const nQVSTL100::tString supervisorName(supervisor);
  const nQVOBLA100::tGeneralIdentifier identifier(deviceGUID, knAOTiming, 0, status);
  if (status.isFatal()) return;
  // Building a string does not report through status, so its allocation is checked separately
  // before the name is used.
  if (supervisorName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  mSettings.initialize(*taskFacade, environment, supervisorName, status);
  if (status.isFatal()) return;
  // The assignment copies the identifier and can itself run out of memory, hence the second
  // allocation check on the stored copy.
  mSettings.settings.resourceID = identifier;
  if (mSettings.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Step 9: the settings' trailing words: the device property (second
  // trailing word, where the clocked digital output expert puts it too) and
  // the argument.
  mSettings.settings.trailing2 = mDevicePropertyValue;
  mSettings.settings.trailing4 = argument;
  // Step 10: the update-rate committal strategy over the timebase rate and divisor.
  nQVQATA200::tAttributeBase* timebaseRate =
      mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  // The strategy is given the primitive ID held in mSettings, so this step has to follow the
  // settings' initialization. It also gets the address of mDivisor rather than its value.
  mUpdateRate.initialize(mSettings.runtimePrimitiveID, kRateCode, taskFacade, timebaseRate, &mDivisor, status);
  mUpdateRate.setRoundingFunction(&roundToUInt32);
  // Step 11: the device-kind view, in every copy, so that taking it back
  // gives the product's kind and not 0.
  initializeAllCopies(deviceKindView, [other](uint32_t& v) { v = other ? 1u : 2u; });
}

// ---- what the framework reads --------------------------------------------------------

nQVHUXO100::tObject* tAORefactorTimingExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // Here and in the capability tests below, null is returned without setting an error, so a caller
  // sees an attribute that is not offered rather than a failure.
  if (status.isFatal() || mProduct == nullptr || mProduct->aoCaps == nullptr) return nullptr;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // Without hardware timing only the sample timing type is offered.
  if (!ao.minimumUpdateDivisor.isGiven() || ao.minimumUpdateDivisor.value == 0) {
    return id == nQVTARNR100::nAttributes::kSampleTimingType ? tTimingExpert::getAttribute(id, status) : nullptr;
  }
  if (id == nQVTARNR100::nAttributes::kLateCheckAfterReads || id == nQVTARNR100::nAttributes::kLateAsWarning ||
      id == nQVTARNR100::nAttributes::kTimingWaitMode) {
    // These three attributes depend on the single-point timing capability: it must be both given
    // and non-zero. A capability that is given as 0 counts the same as one that is absent.
    if (!ao.singlePointTiming.isGiven() || ao.singlePointTiming.value == 0) return nullptr;
  } else if ((id == nQVTARNR100::nAttributes::kOnboardCapacity || id == nQVTARNR100::nAttributes::kTransferCapacity) &&
             mProduct->generationCode != nQVTARNRLP100::kGenerationCodeOther) {
    // For products outside the other generation, the two capacity attributes need a known bus that
    // is not USB and a device property of 0. For example, a non-USB product with
    // mDevicePropertyValue 1 gets null here, while a product of the other generation skips this
    // test altogether.
    if (mProduct->busDescriptor == nullptr || mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB ||
        mDevicePropertyValue != 0) {
      return nullptr;
    }
  }
  return tTimingExpert::getAttribute(id, status);
}

void tAORefactorTimingExpert::getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector,
                                                         tStatus2& status) {
  // Without timebase capabilities or a reference clock the collector is left untouched and no
  // error is set, so an empty answer is a normal result.
  if (status.isFatal() || mTimebaseCaps == nullptr || mTimebaseCaps->hasReferenceClock == 0) return;
  const nQVSTL100::tString name(kSyncStrategyName);
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  collector.add(name, status);
}

// ---- control operations ------------------------------------------------------------------

bool tAORefactorTimingExpert::_deviceKind(uint32_t& kind, tStatus2& status) {
  if (status.isFatal()) return false;
  // A missing product becomes 0 and goes through the same check as a real generation code. Callers
  // use a false return as their signal to add nothing, and can then branch on just two kinds.
  kind = mProduct != nullptr ? mProduct->generationCode : 0;
  if (kind != nQVTARNRLP100::kGenerationCodeNormal && kind != nQVTARNRLP100::kGenerationCodeOther) {
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return false;
  }
  return true;
}

// The product family is asked first, so the attribute is not read on a family without auto-update.
// A true result also proves that mProduct is non-null, which the callers rely on when they
// dereference it after &&.
bool tAORefactorTimingExpert::_autoUpdateActive(tStatus2& status) {
  if (mProduct == nullptr || !nQVTARNRLP100::aoTimingFamilyOf(*mProduct).autoUpdate) return false;
  return autoUpdateEnable.getValue(status) != 0;
}

// The timing settings' operation with the code; only settings the task
// accepted are named.
void tAORefactorTimingExpert::_addTimingOperation(tControlOperationList& collector, uint32_t code, tStatus2& status) {
  // Settings that are not deployed are skipped silently, with status unchanged, so callers need no
  // test of their own.
  if (status.isFatal() || !mSettings.isDeployed()) return;
  collector.add(nQVOBLA100::tControlOperation{mSettings.runtimePrimitiveID, code}, status);
}

// The order is base, start trigger, pause trigger, analog trigger, sample clock export, timing
// settings, filter lines. addUncommitControlOperations runs through the same list backwards, so a
// step added to one method needs its mirror image in the other.
void tAORefactorTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status)) return;
  tTimingExpert::addCommitControlOperations(collector, status);
  if (mHardwareTimed != 0) {
    if (mStartTrigger) mStartTrigger->addCommitControlOperations(collector, status);
    if (mPauseTrigger) mPauseTrigger->addCommitControlOperations(collector, status);
    if (mAnalogTrigger) mAnalogTrigger->addCommitControlOperations(collector, status);
    if (mSampleClockExport) mSampleClockExport->addCommitControlOperations(collector, status);
    // Only the normal generation adds an operation for the timing settings; the other generation
    // still gets those of the triggers and the export.
    if (kind == nQVTARNRLP100::kGenerationCodeNormal && status.isNotFatal()) {
      _addTimingOperation(collector, nControlOperations::kCommit, status);
    }
  }
  // The filter lines lie outside the hardware-timed block, so they are committed for tasks without
  // hardware timing as well.
  if (nQVKORAX100::iFilterLineManager* manager = getFilterLineManager(); manager != nullptr && status.isNotFatal()) {
    manager->addCommitControlOperations(collector, status);
  }
}

// Undoes the commit in exact reverse, starting with the filter lines and ending with the base, so
// each part is released before those that were committed ahead of it.
void tAORefactorTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status)) return;
  if (nQVKORAX100::iFilterLineManager* manager = getFilterLineManager(); manager != nullptr) {
    manager->addUncommitControlOperations(collector, status);
  }
  if (mHardwareTimed != 0) {
    if (kind == nQVTARNRLP100::kGenerationCodeNormal && status.isNotFatal()) {
      _addTimingOperation(collector, nControlOperations::kUncommit, status);
    }
    if (mSampleClockExport) mSampleClockExport->addUncommitControlOperations(collector, status);
    if (mAnalogTrigger) mAnalogTrigger->addUncommitControlOperations(collector, status);
    if (mPauseTrigger) mPauseTrigger->addUncommitControlOperations(collector, status);
    if (mStartTrigger) mStartTrigger->addUncommitControlOperations(collector, status);
  }
  tTimingExpert::addUncommitControlOperations(collector, status);
}

void tAORefactorTimingExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status)) return;
  // The reference clock comes first and does not depend on hardware timing, so a task without
  // hardware timing adds this part and nothing more.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->addStartControlOperations(collector, status);
  if (mHardwareTimed == 0 || status.isFatal()) return;
  const bool autoUpdate = _autoUpdateActive(status);
  if (kind == nQVTARNRLP100::kGenerationCodeOther) {
    // This branch reads the attribute directly and does not ask the product family as
    // _autoUpdateActive does. A non-zero value therefore holds back the analog trigger's
    // operations here whatever the family supports. No timing start is added for this generation.
    if (autoUpdateEnable.getValue(status) == 0 && mAnalogTrigger) {
      mAnalogTrigger->addAuxiliaryControlOperations(collector, status);
    }
    return;
  }
  // The analog trigger's operations go into the list ahead of the timing start.
  if (!autoUpdate && mAnalogTrigger) mAnalogTrigger->addAuxiliaryControlOperations(collector, status);
  // Every product of the family has the timing ASIC, so auto-update never
  // takes the start away here.
  const bool suppressed = autoUpdate && !nQVTARNRLP100::hasTimingASIC(*mProduct);
  // A non-zero mBufferedStart leaves the start out of this list; addAuxiliaryControlOperations
  // does not look at that field.
  if (mBufferedStart == 0 && !suppressed && status.isNotFatal()) {
    _addTimingOperation(collector, nControlOperations::kStart, status);
  }
}

void tAORefactorTimingExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status)) return;
  if (kind == nQVTARNRLP100::kGenerationCodeNormal && mHardwareTimed != 0) {
    // The conditions match those of the start, so a stop is listed in the same cases in which a
    // start was, as long as the fields and the attribute keep their values in between. A change to
    // one method belongs in the other too.
    const bool suppressed = _autoUpdateActive(status) && !nQVTARNRLP100::hasTimingASIC(*mProduct);
    if (mBufferedStart == 0 && !suppressed && status.isNotFatal()) {
      _addTimingOperation(collector, nControlOperations::kStop, status);
    }
  }
  // The reference clock stops last, mirroring its first place in the start, and again regardless
  // of generation and hardware timing.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->addStopControlOperations(collector, status);
}

// Adds the auxiliary start under the same generation, hardware timing and auto-update tests as the
// normal start, but without the mBufferedStart test. An unknown generation leaves an internal
// error in status, whereas the remaining exclusions return quietly.
void tAORefactorTimingExpert::addAuxiliaryControlOperations(tControlOperationList& collector, tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status) || kind != nQVTARNRLP100::kGenerationCodeNormal || mHardwareTimed == 0) return;
  if (_autoUpdateActive(status) && !nQVTARNRLP100::hasTimingASIC(*mProduct)) return;
  if (status.isNotFatal()) {
    _addTimingOperation(collector, nControlOperations::kAuxiliaryStart, status);
  }
}

// The counterpart of addAuxiliaryControlOperations: its tests are identical, so the auxiliary stop
// is listed for the same configurations as the auxiliary start.
void tAORefactorTimingExpert::addAuxiliaryUncommitControlOperations(tControlOperationList& collector,
                                                                    tStatus2& status) {
  uint32_t kind = 0;
  if (!_deviceKind(kind, status) || kind != nQVTARNRLP100::kGenerationCodeNormal || mHardwareTimed == 0) return;
  if (_autoUpdateActive(status) && !nQVTARNRLP100::hasTimingASIC(*mProduct)) return;
  if (status.isNotFatal()) {
    _addTimingOperation(collector, nControlOperations::kAuxiliaryStop, status);
  }
}

// ---- filter lines ----------------------------------------------------------------------

void tAORefactorTimingExpert::_specifyTriggerFilterLines(const char* path, tStatus2& status) {
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager == nullptr || status.isFatal()) return;
  // One row per trigger, with the digital and analog types it accepts and the line reserved for it
  // in initialization. The start trigger works on edges and the pause trigger on levels.
  struct tRule {
    tTriggerExpert* trigger;
    int32_t digitalType;
    int32_t analogType;
    uint32_t line;
  };
  tTriggerExpert* start = mStartTrigger.get();
  tTriggerExpert* pause = mPauseTrigger.get();
  if (start == nullptr || pause == nullptr) return;
  const tRule rules[] = {{start, nValues::kTriggerDigitalEdge, nValues::kTriggerAnalogEdge, mStartFilterLine},
                         {pause, nValues::kTriggerDigitalLevel, nValues::kTriggerAnalogLevel, mPauseFilterLine}};
  for (const tRule& rule : rules) {
    const int32_t type = rule.trigger->triggerType.getValue(status);
    if (status.isFatal()) return;
    tTriggerFilterGroup* group = nullptr;
    // This stays null for the analog and window types, where the filter belongs to an analog
    // group; the digital branches alone fill it in.
    tTerminalAttribute* source = nullptr;
    if (type == nValues::kNone) {
      // A trigger that is switched off gives its line back, unless mFilterOnlyWhenEnabled is
      // non-zero, in which case the line is left as it is.
      if (mFilterOnlyWhenEnabled == 0) manager->releaseLine(rule.line, status);
      continue;
    }
    // The rule holds a base pointer, but the filter members are reached through the concrete
    // trigger classes, so each branch compares the pointer to choose the right member. A type from
    // the wrong row matches nothing: a start trigger set to digital level fails the edge, analog
    // edge and window tests and ends in the internal error.
    if (rule.trigger == start && type == rule.digitalType) {
      group = &mStartTrigger->filter;
      source = mStartTrigger->sourceAttribute;
    } else if (rule.trigger == pause && type == rule.digitalType) {
      group = &mPauseTrigger->filter;
      source = mPauseTrigger->sourceAttribute;
    } else if (rule.trigger == start && type == rule.analogType) {
      group = &mStartTrigger->analogGroup.filter;
    } else if (rule.trigger == pause && type == rule.analogType) {
      group = &mPauseTrigger->analogGroup.filter;
    } else if (type == nValues::kTriggerAnalogWindow) {
      group = rule.trigger == start ? &mStartTrigger->windowGroup.filter : &mPauseTrigger->windowGroup.filter;
    } else {
      setStatus(status, kStatusInternalError, path, __LINE__);
      return;
    }
    // The second enable is read only when the first is 0. One enable that is on is enough to make
    // this false.
    const bool bothOff = group->filterEnable1.getValue(status) == 0 && group->filterEnable2.getValue(status) == 0;
    if (status.isFatal()) return;
    // With mFilterOnlyWhenEnabled non-zero and both enables at 0, the trigger is passed over
    // without a specification or a release. With the field at 0, a specification is added even
    // when both enables are off.
    if (mFilterOnlyWhenEnabled != 0 && bothOff) continue;
    manager->addSpecification(group->specification(source, rule.line), status);
  }
}

}  // namespace nQVTARNX100
