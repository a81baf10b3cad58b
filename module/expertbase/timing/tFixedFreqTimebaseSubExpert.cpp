#include "module/expertbase/timing/tFixedFreqTimebaseSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr int32_t kStatusNoSourceRoute = nQVTARNR100::kStatusInternalError;
constexpr int32_t kStatusTimebaseConflict = -200308;

bool wasSet(const nQVQATA200::tAttributeBase& attribute) noexcept { return attribute.getValueState() != 0; }

// The named timebase becomes the source's effective value.  A failed copy
// of the name is -50352: an empty name must not replace the source.
void updateSource(tTerminalAttribute& source, const char16_t* name, nQVTRAX100::tStatus2& status, uint32_t line) {
  if (status.isFatal()) return;
  const tCIString value(name);
  if (value.allocationFailed()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kFixedFreqTimebaseSubExpertPath, line);
    return;
  }
  source.updateValue(value, status);
}

}  // namespace

tFixedFreqTimebaseSubExpert::tFixedFreqTimebaseSubExpert() noexcept = default;

tFixedFreqTimebaseSubExpert::~tFixedFreqTimebaseSubExpert() = default;

double tFixedFreqTimebaseSubExpert::_masterRate() const noexcept {
  return mTimebaseCaps != nullptr ? mTimebaseCaps->masterTimebaseRate : 0.0;
}

void tFixedFreqTimebaseSubExpert::initialize(nQVQATA200::iTaskFacade* taskFacade,
                                             nQVSWERVE000::iRoutingFactory* routingFactory,
                                             nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                             const nQVHUXO100::tGUID* device,
                                             const nQVTARNRLP100::tTimebaseCaps* timebaseCaps,
                                             tMFXAttributeMap& attributeMap, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTimebaseSubExpert::initialize(taskFacade, routingFactory, terminalUtilities, device, timebaseCaps, attributeMap,
                                 status);
  attributeMap.registerAttribute(&mTimebaseRate, status);
  if (status.isFatal()) return;
  if (routingFactory == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, kFixedFreqTimebaseSubExpertPath, __LINE__);
    return;
  }
  int32_t code = 0;
  const uint64_t mark = attributeMap.registrationMark();
  mSourceRoute.reset(nQVKEVA100::newObject<tEdgeInvertibleInputRouteExpert>(
      &code, nullptr, *routingFactory, terminalUtilities, device, nQVTARNR100::nAttributes::kTimebaseSource,
      kTimebaseEdgeID, attributeMap, status, kInternalClockIsDefault));
  nQVTARNR100::nQVKOALA_1_0::mergeCode(status, code);
  if (status.isFatal() && mSourceRoute) {
    attributeMap.unregisterSince(mark);
    mSourceRoute.reset();
  }
}

// A parent's verification begins: no rate is known until this one's
// verification settles on one, as on a fresh sub-expert.
void tFixedFreqTimebaseSubExpert::prepare(nQVTRAX100::tStatus2& /*status*/) { mRateValid = 0; }

f64k& tFixedFreqTimebaseSubExpert::getMasterRate(f64k& out, nQVTRAX100::tStatus2& /*status*/) {
  out = mTimebaseCaps != nullptr ? f64k::of(mTimebaseCaps->masterTimebaseRate) : f64k{};
  return out;
}

f64k& tFixedFreqTimebaseSubExpert::getSourceRate(f64k& out, nQVTRAX100::tStatus2& status) {
  out = f64k{};
  if (status.isFatal()) return out;
  if (!mSourceRoute) {
    setStatus(status, kStatusNoSourceRoute, kFixedFreqTimebaseSubExpertPath, __LINE__);
    return out;
  }
  const tCIString& source = mSourceRoute->getSourceTerminal().getValue(status);
  const uint32_t divisor = timebaseDivisorForTerminal(source, status);
  if (status.isFatal()) return out;
  if (divisor != 0) {
    out = f64k::of(_masterRate() / divisor);
  } else if (wasSet(mTimebaseRate)) {
    out = f64k::of(mTimebaseRate.getEffectiveValue());
  }
  return out;
}

void tFixedFreqTimebaseSubExpert::_reportConflict(nQVTRAX100::tStatus2& status, uint32_t line) {
  tConflictingAttributesStatusDescription description;
  description.addConflictingWStringAttribute(nQVTARNR100::nAttributes::kTimebaseSource,
                                             mSourceRoute->getSourceTerminal().getEffectiveValue());
  description.addConflictingF64Attribute(nQVTARNR100::nAttributes::kTimebaseRate, mTimebaseRate.getEffectiveValue());
  setStatus(status, kStatusTimebaseConflict, kFixedFreqTimebaseSubExpertPath, line, &description);
}

void tFixedFreqTimebaseSubExpert::_compileRoute(const nQVSTL100::tWString& routeTarget, nQVTRAX100::tStatus2& status) {
  mSourceRoute->compileInvertedInputRouteNoGroup(routeTarget, status);
}

void tFixedFreqTimebaseSubExpert::_startFresh(nQVTRAX100::tStatus2& status) {
  // An earlier verification left the timebase it chose as the source's
  // effective value, its rate as the rate's, whether that rate was known and
  // its route: this one decides from what the application set, and knows a
  // rate and holds a route only when it settles on them itself.  A source that names the onboard clock where the
  // application's does not is the caller's choice for this verification
  // (a timing expert that makes the timebase follow a divisor of its own)
  // and stays.  The route takes the source this verification settles on,
  // as a fresh route does.
  if (status.isFatal()) return;
  mRateValid = 0;
  if (mSourceRoute->getRouteSpecifier() != nullptr) mSourceRoute->getRouteSpecifier()->release(status);
  setEffectiveValue(mTimebaseRate, mTimebaseRate.getRequestedValue(), status);
  mSourceRoute->markSourceDirty();
  auto& source = mSourceRoute->getSourceTerminal();
  if (meansOnboardClock(source.getEffectiveValue()) || source.getEffectiveValue() == source.getRequestedValue()) return;
  setEffectiveTerminal(source, source.getRequestedValue(), status);
}

void tFixedFreqTimebaseSubExpert::verify(uint32_t defaultDivisor, const nQVSTL100::tWString& routeTarget,
                                         nQVTRAX100::tStatus2& status, uint32_t useMasterTimebase,
                                         uint32_t clearRoute) {
  if (status.isFatal()) return;
  if (!mSourceRoute || mTimebaseCaps == nullptr) {
    setStatus(status, kStatusNoSourceRoute, kFixedFreqTimebaseSubExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  if (clearRoute != 0) return;
  mRateValid = 1;
  const double master = _masterRate();
  auto& source = mSourceRoute->getSourceTerminal();

  if (useMasterTimebase != 0) {
    setEffectiveValue(mTimebaseRate, master, status);
    updateSource(source, mTimebaseCaps->timebaseNames[0], status, __LINE__);
    _compileRoute(routeTarget, status);
    return;
  }

  const uint32_t named = timebaseDivisorForTerminal(source.getValue(status), status);
  if (named != 0) {
    if (status.isNotFatal() && wasSet(mTimebaseRate) &&
        nTolerantValue::differs(tTolerantValue{mTimebaseRate.getEffectiveValue(), kRateTolerance}, master / named)) {
      _reportConflict(status, __LINE__);
      return;
    }
    setEffectiveValue(mTimebaseRate, master / named, status);
    _compileRoute(routeTarget, status);
    return;
  }

  if (mSourceRoute->isSourceDefault(status) == 0) {
    // An external timebase: its rate is known only when the user gave it.
    if (status.isNotFatal() && !wasSet(mTimebaseRate)) mRateValid = 0;
    _compileRoute(routeTarget, status);
    return;
  }

  // The onboard clock: the divisor of the user's rate, or the caller's.
  if (status.isFatal()) return;
  const uint32_t divisor =
      wasSet(mTimebaseRate) ? roundToUInt32(master / mTimebaseRate.getEffectiveValue()) : defaultDivisor;
  if (status.isFatal()) return;
  const uint32_t* divisors = mTimebaseCaps->timebaseDivisors;
  const char16_t* const* names = mTimebaseCaps->timebaseNames;
  size_t found = 0;
  bool isListed = false;
  for (size_t i = 0; divisors != nullptr && names != nullptr && divisors[i] != 0 && names[i] != nullptr; ++i) {
    if (divisors[i] == divisor) {
      found = i;
      isListed = true;
      break;
    }
  }
  if (!isListed) {
    _reportConflict(status, __LINE__);
    return;
  }
  setEffectiveValue(mTimebaseRate, master / divisor, status);
  updateSource(source, names[found], status, __LINE__);
  _compileRoute(routeTarget, status);
}

f64k& tFixedFreqTimebaseSubExpert::getRate(f64k& out, nQVTRAX100::tStatus2& status) {
  out = (mRateValid == 1 && status.isNotFatal()) ? f64k::of(mTimebaseRate.getEffectiveValue()) : f64k{};
  return out;
}

void tFixedFreqTimebaseSubExpert::addCommitControlOperations(tControlOperationCollector& collector,
                                                             nQVTRAX100::tStatus2& status) {
  if (mSourceRoute) mSourceRoute->addCommitControlOperations(collector, status);
}

void tFixedFreqTimebaseSubExpert::addUncommitControlOperations(tControlOperationCollector& collector,
                                                               nQVTRAX100::tStatus2& status) {
  if (mSourceRoute) mSourceRoute->addUncommitControlOperations(collector, status);
}

uint32_t tFixedFreqTimebaseSubExpert::isTimebaseSourceDefault(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!mSourceRoute) {
    setStatus(status, kStatusNoSourceRoute, kFixedFreqTimebaseSubExpertPath, __LINE__);
    return 0;
  }
  return mSourceRoute->isDefaultSourceName(mSourceRoute->getSourceTerminal().getEffectiveValue(), status);
}

nQVSTL100::tWString& tFixedFreqTimebaseSubExpert::getSourceTerminal(nQVSTL100::tWString& out,
                                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return out;
  if (!mSourceRoute) {
    setStatus(status, kStatusNoSourceRoute, kFixedFreqTimebaseSubExpertPath, __LINE__);
    out.assign(u"", 0);
    return out;
  }
  const nQVSTL100::tWString& source = mSourceRoute->getSourceTerminal().getEffectiveValue();
  if (!out.assign(source.data(), source.size())) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kFixedFreqTimebaseSubExpertPath, __LINE__);
  }
  return out;
}

}  // namespace nQVTARNX100

QV_REGISTER_CLASS(nQVTARNX100::tFixedFreqTimebaseSubExpert, "nQVTARNX100::tFixedFreqTimebaseSubExpert",
                  QV_MODULE_BASES(nQVTARNX100::tTimebaseSubExpert), QV_PLATFORM_BASES());
