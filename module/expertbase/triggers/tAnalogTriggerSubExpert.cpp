/*
 * Turns an analog trigger's source, coupling and levels into comparator settings. verifySource
 * must come before verifyLevel or verifyWindow, because it picks the comparator input and supplies
 * the signal context whose range they claim. Those methods record their results as claims, each
 * tied to the trigger that made it; commit reads the claims, builds two codes and a mode, and has
 * the settings strategy deploy them. After a commit without error the claims are reset for the
 * next verification. A chip sub-expert, created from a class name in the product's capabilities,
 * takes part beside the strategy.
 */
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"

#include <cmath>

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/strings/nString.h"
#include "platform/traxu/reportables.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

using nQVTARNR100::kStatusConflictingTriggerSettings;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNotADedicatedTerminal;
using nQVTARNR100::kStatusNullObject;

// The lines the reports of this file carry.
constexpr uint32_t kLineNotADedicatedTerminal = 229;
// The attribute header's line of a failed copy of the qualified source.
constexpr uint32_t kLineQualifiedSourceCopy = 454;
constexpr uint32_t kLineConflictingTriggerSettings = 262;
constexpr uint32_t kLineKindClaimLeft = 841;
constexpr uint32_t kLineEmptyRangeClaim = 874;

constexpr uint32_t kChannelCouplingAttribute = 100;
constexpr uint32_t kChipClassNameIndex = 2;

// The C runtime's case-insensitive comparison of narrow names (ASCII letters).
bool equalsIgnoringCase(const char* a, const char* b) noexcept {
  // Both names advance together, and the loop ends at the first difference or at a shared
  // terminator. A shorter name therefore differs at its own end: "ab" against "ABC" matches twice,
  // then compares 0 with 'c' and returns false, without reading further.
  for (;; ++a, ++b) {
    char x = *a;
    char y = *b;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// The 32-bit pattern of a signed code.
uint32_t patternOf(int32_t code) noexcept { return static_cast<uint32_t>(code); }

}  // namespace

// Separates two reasons for a null result. given turns false only when the input capabilities
// exist but their analog trigger entry was not given; a null product or null aiCaps leaves it
// true. The sub-expert reports the first case as an internal error and treats the second as a
// device without an analog trigger.
const nQVTARNRLP100::tAnalogTriggerCaps* findAnalogTriggerCaps(const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                               bool& given) noexcept {
  given = true;
  if (product == nullptr || product->aiCaps == nullptr) return nullptr;
  const auto& trigger = product->aiCaps->analogTrigger;
  if (!trigger.isGiven()) {
    given = false;
    return nullptr;
  }
  return trigger.value;
}

// ---- construction -------------------------------------------------------------

tAnalogTriggerSubExpert::tAnalogTriggerSubExpert(nQVQATA200::iPrimitiveSettingsManager* settingsManager_,
                                                 nQVVTS000::IvtsObjectEZPtr /*handle*/, const void* /*unused*/,
                                                 nQVSWERVE000::iTerminalUtilities* utilities, nQVHUXO100::tGUID device_,
                                                 const nQVTARNRLP100::tProductDescriptorRecord* product_,
                                                 uint32_t ownerValue, tStatus2& status)
    : device(device_),
      settingsManager(settingsManager_),
      product(product_),
      sourceClaim(tCIString()),
      terminalUtilities(utilities),
      defaultStrategy(ownerValue) {
  // The claimed source starts as an empty name with room for a short one.
  sourceClaim.value.reserve(7);
  sourceClaim.defaultValue.reserve(7);

  bool given = true;
  mCaps = findAnalogTriggerCaps(product, given);
  // This flag covers both reasons for missing capabilities, while comparatorNotGiven marks only
  // the entry that was not given. In either case construction stops here without a chip
  // sub-expert, and no error is set.
  analogTriggerUnavailable = mCaps == nullptr ? 1 : 0;
  comparatorNotGiven = !given;
  if (status.isFatal() || analogTriggerUnavailable != 0) return;

  const nQVSTL100::tString chipClassName(mCaps->classNames[kChipClassNameIndex]);
  if (chipClassName.allocationFailed()) setBareCode(status, kStatusMemoryFull);
  if (status.isNotFatal()) {
    int32_t code = 0;
    const nQVHUXO100::tClass chipClass = nQVHUXO100::tClass::forName(chipClassName.c_str(), code);
    // The lookup reports through its own code, which is merged into status so that no instance is
    // created from a class that was not found.
    setBareCode(status, code);
    if (status.isNotFatal())
      chipSubExpert = nQVTARNR100::createInstanceAs<iChipAnalogTriggerSubExpert>(chipClass, status);
  }
  // An error up to this point leaves the strategy without initialization; commit tests for a null
  // strategy for this reason.
  if (status.isFatal()) return;

  // A strategy that is already set is kept; otherwise the built-in one serves.
  if (strategy == nullptr) strategy = &defaultStrategy;
  chipSubExpert->initialize(settingsManager, utilities, &device, status);
  strategy->initialize(settingsManager, product, &device, status);
  resolutionBits = mCaps->resolutionBits;
  // The upper bound is two to the power of the resolution: 8 bits give ldexp(1.0, 8), a range of 0
  // to 256. The bound is thus one more than the largest 8-bit code, 255.
  codeRange = {f64k::of(0.0), f64k::of(std::ldexp(1.0, static_cast<int>(resolutionBits)))};
  // This context describes the device's own comparator input and is used when the source is a
  // dedicated terminal instead of a task channel.
  ownSourceContext.minimum = f64k::of(mCaps->minimum);
  ownSourceContext.maximum = f64k::of(mCaps->maximum);
}

tAnalogTriggerSubExpert::~tAnalogTriggerSubExpert() {
  if (chipSubExpert != nullptr) {
    tStatus2 scratch;  // its outcome is dropped
    nQVTARNR100::destroyThroughClass(chipSubExpert->___HUXOGetTObject(), scratch);
    chipSubExpert = nullptr;
  }
}

// ---- sources --------------------------------------------------------------------

uint32_t tAnalogTriggerSubExpert::isDedicatedTriggerTerminal(tSourceAttribute& source, tStatus2& status) {
  // Only the terminal part of the source name is compared, after the device part has been split
  // off. Without terminal utilities the name stays empty.
  nQVSTL100::tString name;
  source._invokeRetrievalStrategy(status);
  if (terminalUtilities != nullptr) {
    nQVHUXO100::tGUID deviceOut;
    terminalUtilities->decomposeTerminalName(source.getEffectiveValue(), device, deviceOut, name, status);
  }
  if (mCaps == nullptr || mCaps->dedicatedTerminals == nullptr) return 0;
  // The list of terminals ends with a null pointer, not with a count.
  for (const char* const* t = mCaps->dedicatedTerminals; *t != nullptr; ++t) {
    if (equalsIgnoringCase(name.c_str(), *t)) return 1;
  }
  return 0;
}

void tAnalogTriggerSubExpert::verifySource(tSourceAttribute& source, tCouplingAttribute& coupling,
                                           iTriggerAttributeDescriptionSetter& trigger,
                                           tAnalogTriggerSourceContext*& context, tStatus2& status) {
  // An entry that was not given is refused before any attribute is read or changed, and the
  // caller's context pointer stays as it was.
  if (status.isFatal() || refuseUnknownComparator(status)) return;
  // A null context means that no channel of the task matches the source. The caller gets
  // &ownSourceContext back through the reference, so its next step has a range to work with.
  if (context == nullptr) {
    // A dedicated terminal is expected.
    if (isDedicatedTriggerTerminal(source, status) == 0) {
      tGenericStatusDescription description;
      // The error lists the terminals that would have been accepted, so the names are collected as
      // wide strings first.
      nQVSTL100::tVector<nQVSTL100::tWString> names;
      bool listFailed = false;
      if (mCaps != nullptr && mCaps->dedicatedTerminals != nullptr) {
        for (const char* const* t = mCaps->dedicatedTerminals; *t != nullptr; ++t) {
          nQVSTL100::tWString wide;
          nQVTARNR100::nQVKOALA_1_0::nString::toWideString(nQVSTL100::tString(*t), wide, status);
          // push_back reports a failed allocation by its result, so it is remembered and put into
          // status once after the loop.
          if (!names.push_back(std::move(wide))) listFailed = true;
        }
      }
      if (listFailed) setBareCode(status, kStatusMemoryFull);
      source._invokeRetrievalStrategy(status);
      description.addWStringAttribute(source.id(), source.getEffectiveValue());
      description.addReportItem(
          nReportItems::kTerminalNames,
          nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString>(names, description.itemStatus),
          description.itemStatus);
      setStatus(status, kStatusNotADedicatedTerminal, kAnalogTriggerSubExpertPath, kLineNotADedicatedTerminal,
                &description);
    }
    tCIString qualified;
    source._invokeRetrievalStrategy(status);
    if (terminalUtilities != nullptr) {
      terminalUtilities->qualifyTerminalName(source.getEffectiveValue(), device, qualified, status);
    }
    // The attribute is rewritten only when the qualified name differs from the current one, so a
    // source that is already qualified is left alone.
    if (status.isNotFatal() && qualified.compare(source.getEffectiveValue()) != 0) {
      setEffectiveString(source, qualified, kLineQualifiedSourceCopy, status);
    }
    if (chipSubExpert != nullptr) {
      source._invokeRetrievalStrategy(status);
      // The selection is read only after selectSource has processed the name, since it is the
      // outcome of that call.
      chipSubExpert->selectSource(source.getEffectiveValue(), trigger, status);
      sourceSelection = chipSubExpert->getSourceSelection(status);
    }
    // A dedicated terminal carries no channel value, whatever the last
    // verification's channel gave.
    channelValue = 0;
    context = &ownSourceContext;
  } else {
    // A channel of the task.
    channelValue = context->channelValue;
    // A task channel uses the fixed selection 1; the chip sub-expert is not asked to select a
    // source in this branch.
    sourceSelection = 1;
    bool conflict = false;
    // A coupling whose value state is 0 cannot conflict; it simply takes the channel's coupling
    // below. For any other state the coupling must equal the channel's. With AC on the trigger and
    // DC on the channel, the error names the source and both couplings.
    if (status.isNotFatal() && coupling.getValueState() != 0) {
      coupling._invokeRetrievalStrategy(status);
      if (coupling.getEffectiveValue() != context->coupling) {
        tGenericStatusDescription description;
        // The source is read with a scratch status so that a failure here does not replace the
        // conflict about to be reported.
        tStatus2 scratch;
        source._invokeRetrievalStrategy(scratch);
        description.addWStringAttribute(source.id(), source.getEffectiveValue());
        description.addEnumAttribute(coupling.id(), coupling.getEffectiveValue());
        description.addEnumAttribute(kChannelCouplingAttribute, context->coupling);
        setStatus(status, kStatusConflictingTriggerSettings, kAnalogTriggerSubExpertPath,
                  kLineConflictingTriggerSettings, &description);
        conflict = true;
      }
    }
    // After a conflict the trigger keeps the coupling it was given; otherwise the channel's
    // coupling becomes the effective one.
    if (!conflict) setEffectiveValue(coupling, context->coupling, status);
  }

  // The claims (each does nothing once the status holds an error).
  source._invokeRetrievalStrategy(status);
  // The source is claimed by its final name, after any qualification above, so a short and a
  // qualified spelling of the same terminal yield the same claim.
  sourceClaim.claim(static_cast<const tCIString&>(source.getEffectiveValue()), &trigger, status);
  coupling._invokeRetrievalStrategy(status);
  couplingClaim.claim(static_cast<uint32_t>(coupling.getEffectiveValue()), &trigger, status);

  // The coupling flag follows the coupling whatever the status holds.
  tStatus2 scratch;
  coupling._invokeRetrievalStrategy(scratch);
  // A coupling that is neither AC nor DC leaves acCoupled at its earlier value.
  if (coupling.getEffectiveValue() == nValues::kCouplingAC) acCoupled = 1;
  if (coupling.getEffectiveValue() == nValues::kCouplingDC) acCoupled = 0;
}

// Returns true when the caller must stop, having already put the error into status.
bool tAnalogTriggerSubExpert::refuseUnknownComparator(tStatus2& status) {
  if (!comparatorNotGiven) return false;
  setStatus(status, kStatusInternalError, kAnalogTriggerSubExpertPath, __LINE__);
  return true;
}

// ---- levels and windows ---------------------------------------------------------

void tAnalogTriggerSubExpert::verifyLevel(uint32_t condition, tLevelAttribute& level,
                                          tLevelAttribute& hysteresisAttribute,
                                          const tAnalogTriggerSourceContext* context,
                                          iTriggerAttributeDescriptionSetter& trigger, tStatus2& status) {
  if (status.isFatal() || refuseUnknownComparator(status)) return;
  // The strategy may narrow or move the code range, so it must run before the levels are converted
  // to codes.
  if (strategy != nullptr) strategy->adjustCodeRange(codeRange, context, status);
  double levelCode = 0.0;
  double hysteresisCode = 0.0;
  convertLevelAndHysteresis(condition, level, hysteresisAttribute, context, levelCode, hysteresisCode, status);
  // The kind is what later tells commit to deploy settings instead of clearing them, so it is
  // claimed only when the conversion succeeded.
  if (status.isNotFatal()) kindClaim.claim(kKindLevel, &trigger, status);
  // Without a context the claimed range is a default one, which commit then tests for a positive
  // span.
  rangeClaim.claim(context != nullptr ? context->range() : tF64kRange{}, &trigger, status);
  conditionClaim.claim(condition, &trigger, status);
  // The checks are nested so that a refused level claim leaves the hysteresis unclaimed.
  if (status.isNotFatal()) {
    levelCodeClaim.claim(levelCode, &trigger, status);
    if (status.isNotFatal()) hysteresisCodeClaim.claim(hysteresisCode, &trigger, status);
  }
}

// Works like verifyLevel, but claims the window's own condition and codes. Level and window share
// the kind and range claims, so a level trigger and a window trigger on one comparator meet at
// kindClaim.
void tAnalogTriggerSubExpert::verifyWindow(uint32_t condition, tLevelAttribute& top, tLevelAttribute& bottom,
                                           const tAnalogTriggerSourceContext* context,
                                           iTriggerAttributeDescriptionSetter& trigger, tStatus2& status) {
  if (status.isFatal() || refuseUnknownComparator(status)) return;
  if (strategy != nullptr) strategy->adjustCodeRange(codeRange, context, status);
  double topCode = 0.0;
  double bottomCode = 0.0;
  convertWindow(condition, top, bottom, context, topCode, bottomCode, status);
  if (status.isNotFatal()) kindClaim.claim(kKindWindow, &trigger, status);
  rangeClaim.claim(context != nullptr ? context->range() : tF64kRange{}, &trigger, status);
  windowConditionClaim.claim(condition, &trigger, status);
  if (status.isNotFatal()) {
    topCodeClaim.claim(topCode, &trigger, status);
    if (status.isNotFatal()) bottomCodeClaim.claim(bottomCode, &trigger, status);
  }
}

// With an error in status the claims are kept as they are, while the chip sub-expert's selection
// is still passed on for resetting.
void tAnalogTriggerSubExpert::resetPendingValues(tStatus2& status) {
  if (status.isNotFatal()) {
    kindClaim.reset();
    sourceClaim.reset();
    couplingClaim.reset();
    conditionClaim.reset();
    levelCodeClaim.reset();
    hysteresisCodeClaim.reset();
    windowConditionClaim.reset();
    topCodeClaim.reset();
    bottomCodeClaim.reset();
    rangeClaim.reset();
  }
  if (chipSubExpert != nullptr) chipSubExpert->resetSelection(status);
}

// ---- commit -----------------------------------------------------------------------

void tAnalogTriggerSubExpert::commit(tStatus2& status) {
  if (status.isFatal()) return;
  // Without an analog trigger there is nothing to deploy. A kind claimed in spite of that is
  // reported as an internal error.
  if (analogTriggerUnavailable == 1) {
    if (kindClaim.value != kKindNone)
      setStatus(status, kStatusInternalError, kAnalogTriggerSubExpertPath, kLineKindClaimLeft);
    return;
  }
  if (strategy == nullptr) {
    // The construction failed before the strategy was set up.
    setStatus(status, kStatusNullObject, kAnalogTriggerSubExpertPath, __LINE__);
    return;
  }
  // No trigger claimed the comparator since the last reset, so settings of an earlier commit are
  // removed instead of being left active.
  if (kindClaim.value == kKindNone) {
    strategy->clear(status);
    if (chipSubExpert != nullptr) chipSubExpert->clearSettings(status);
    resetPendingValues(status);
    return;
  }
  // There is no return here: the steps below still run and receive the failed status.
  if (!rangeClaim.value.hasPositiveSpan(status))
    setStatus(status, kStatusInternalError, kAnalogTriggerSubExpertPath, kLineEmptyRangeClaim);

  // No hysteresis when it is below one code step.
  const bool withoutHysteresis = codeStep > hysteresis;
  uint32_t code1 = 0;
  uint32_t code2 = 0;
  // Stays at -1 only if the claimed kind is neither level nor window.
  int32_t mode = -1;
  // For the above condition the level is the first code and the hysteresis the second, with mode 1
  // or 3. A level of 200 and a hysteresis code of 190, once converted, give code1 200 and code2
  // 190.
  if (kindClaim.value == kKindLevel && conditionClaim.value == nValues::kLevelAbove) {
    code1 = patternOf(toTriggerLevelCode(levelCodeClaim.value, status));
    code2 = patternOf(toTriggerLevelCode(hysteresisCodeClaim.value, status));
    mode = withoutHysteresis ? 1 : 3;
  } else if (kindClaim.value == kKindLevel) {
    // Any level condition other than above lands here with the two codes swapped: the hysteresis
    // is first and the level second, with mode 0 or 4.
    code1 = patternOf(toTriggerLevelCode(hysteresisCodeClaim.value, status));
    code2 = patternOf(toTriggerLevelCode(levelCodeClaim.value, status));
    mode = withoutHysteresis ? 0 : 4;
  } else if (kindClaim.value == kKindWindow) {
    // A window puts its top first and its bottom second and always uses mode 2, so the hysteresis
    // test above has no effect on it.
    code1 = patternOf(toTriggerLevelCode(topCodeClaim.value, status));
    code2 = patternOf(toTriggerLevelCode(bottomCodeClaim.value, status));
    mode = 2;
  }
  // The chip sub-expert prepares its settings before the strategy fills in and deploys the
  // comparator's.
  if (chipSubExpert != nullptr) chipSubExpert->prepareSettings(status);
  strategy->setSettings(sourceSelection, mode, code1, code2, channelValue, acCoupled, status);
  strategy->deploy(status);
  // Forgets the claims so that the next verification starts fresh; if deployment failed they stay,
  // because the reset is skipped on an error.
  resetPendingValues(status);
}

// The chip sub-expert's operations come before the strategy's on commit, and after them on
// uncommit, so that the two steps mirror each other.
void tAnalogTriggerSubExpert::addCommitControlOperations(tControlOperationCollector& collector, tStatus2& status) {
  if (status.isFatal() || analogTriggerUnavailable != 0 || strategy == nullptr) return;
  if (chipSubExpert != nullptr) chipSubExpert->addCommitControlOperations(collector, status);
  strategy->addControlOperation(nControlOperations::kCommit, collector, status);
}

void tAnalogTriggerSubExpert::addUncommitControlOperations(tControlOperationCollector& collector, tStatus2& status) {
  if (status.isFatal() || analogTriggerUnavailable != 0 || strategy == nullptr) return;
  // The strategy goes first here, the reverse of the commit order.
  strategy->addControlOperation(nControlOperations::kUncommit, collector, status);
  if (chipSubExpert != nullptr) chipSubExpert->addUncommitControlOperations(collector, status);
}

// Only the strategy adds an operation at this stage; the chip sub-expert has no part in it.
void tAnalogTriggerSubExpert::addAuxiliaryControlOperations(tControlOperationCollector& collector, tStatus2& status) {
  if (status.isFatal() || analogTriggerUnavailable != 0 || strategy == nullptr) return;
  strategy->addControlOperation(nControlOperations::kAuxiliaryStart, collector, status);
}

}  // namespace nQVTARNX100
