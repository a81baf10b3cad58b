/*
 * Settles a device's sample clock: its source, its rate, the divisor of the timebase behind it,
 * and the routes and filter lines that carry it. initialize registers the attributes and builds
 * the sub-experts and routes that the product's capabilities call for, so several members may stay
 * empty. verifySampleTimebase decides whether the clock is external and verifies the timebase;
 * verifyTimebase relies on both results and so comes after it. On the way it calls
 * compileClockRoutes, which leaves resolved lines in mSampleClockFilter for
 * specifyTriggerFilterLines to pass on. The methods that add control operations forward the
 * collector to whichever parts exist.
 */
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/expertbase/toolbox/lookupTerminalNumber.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "module/runtime/strings/nString.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nProperties = nQVTARNR100::nProperties;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusNoObject = nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusNoProduct = nQVTARNR100::kStatusInternalError;
// Also set when the source route or the terminal utilities are missing, so the code alone does not
// tell which part was absent.
constexpr int32_t kStatusNoTimebaseSubExpert = nQVTARNR100::kStatusNotSupported;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusRateAboveLimit;
using nQVTARNR100::kStatusTimebaseRateUnknown;
constexpr int32_t kStatusRateCoerced = 200017;
constexpr int32_t kStatusClockRateMismatch = -201002;
constexpr nQVVTXA100::tAttributeID k20MHzExportListID = 5719;
constexpr nQVVTXA100::tAttributeID k10MHzExportListID = 8814;

// A timebase name that is a literal of this code rather than a global name.
constexpr char16_t k100kHzTimebaseName[] = u"100kHzTimebase";

// The names an external sample clock may carry, with the frequency that the
// named timebase runs at, in the order they are checked.
struct tNamedClock {
  // Each entry sets either global or literal and leaves the other null. A global is held by
  // address and read only when a clock is checked, so the table does not depend on when the global
  // strings are constructed.
  const nQVSTL100::tWString* global;
  const char16_t* literal;
  double frequency;
};
const tNamedClock kNamedClocks[] = {{nullptr, k100kHzTimebaseName, 1e5},
                                    {&kw10MHzRefClock, nullptr, 1e7},
                                    {&kw20MHzTimebase, nullptr, 2e7},
                                    {&kw80MHzTimebase, nullptr, 8e7},
                                    {&kw100MHzTimebase, nullptr, 1e8}};

// Each of the three values is a string of its own that can run out of memory separately, so one
// failure among them is enough.
bool copiesFailed(const tTerminalAttribute& attribute) {
  return attribute.getDefaultValue().allocationFailed() || attribute.getRequestedValue().allocationFailed() ||
         attribute.getEffectiveValue().allocationFailed();
}

}  // namespace

// The manager comes from tFilterLineManagerFactory and has to go back through it rather than
// through a plain delete. The call operator receives no status, hence the local one.
void tDestroyFilterLineManager::operator()(nQVKORAX100::iFilterLineManager* manager) const noexcept {
  tStatus2 fresh;  // its outcome is dropped
  nQVKORAX100::tFilterLineManagerFactory::destroyFilterLineManager(manager, fresh);
}

tTimingExpert::tTimingExpert() noexcept = default;

// Defined here, where the sub-expert and route types are complete, as destroying the owned members
// requires.
tTimingExpert::~tTimingExpert() = default;

// ---- initialize ---------------------------------------------------------------

void tTimingExpert::_registerAttributes(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash,
                                        tStatus2& status) {
  mAttributeMap.initialize(taskFacade, hash, status);
  mAttributeMap.registerAttribute(&mRate, status);
  mAttributeMap.registerAttribute(&mDivisor, status);
  // The terminal is the one of these three attributes that holds strings; rate and divisor are
  // numbers and cannot fail this way. The check comes before the registration so that a failed
  // copy is reported from here.
  if (status.isNotFatal() && copiesFailed(mTerminal)) setStatus(status, kStatusMemoryFull, kTimingExpertPath, __LINE__);
  mAttributeMap.registerAttribute(&mTerminal, status);
  mSampleClockFilter.registerIn(mAttributeMap, kTimingExpertPath, __LINE__, status);
}

void tTimingExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                               nQVSWERVE000::iRoutingFactory* routingFactory,
                               nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                               const nQVTARNRLP100::tProductDescriptorRecord* product, const iAttributeHash* hash,
                               const nQVSTL100::tWString& sampleClockTerminal, tStatus2& status) {
  if (status.isFatal()) return;
  _registerAttributes(taskFacade, hash, status);
  if (status.isFatal()) return;
  if (product == nullptr) {
    setStatus(status, kStatusNoProduct, kTimingExpertPath, __LINE__);
    return;
  }
  mProduct = product;
  int32_t code = 0;
  mDevicePropertyValue = static_cast<uint32_t>(readDeviceProperty(device, nProperties::kSimulatedDevice, code));
  setStatus(status, code, kTimingExpertPath, __LINE__);
  mTimebaseCaps = product->timebaseCaps;
  mTerminalUtilities = terminalUtilities;
  // Copied into a member because the context below passes on its address, and tTimebaseSubExpert
  // keeps that pointer after this call has ended.
  mDevice = deviceGUID;
  // A null device ends the set-up here without an error. The attributes are registered by now, but
  // no sub-expert or route exists, which is one reason why the later methods test those members
  // before using them.
  if (status.isFatal() || mDevice.isNull()) return;
  if (mTimebaseCaps == nullptr || mTimebaseCaps->timebaseDivisors == nullptr) {
    setStatus(status, kStatusNoProduct, kTimingExpertPath, __LINE__);
    return;
  }
  if (routingFactory == nullptr || terminalUtilities == nullptr) {
    setStatus(status, kStatusNoObject, kTimingExpertPath, __LINE__);
    return;
  }

  // The divisor table ends with a 0 and the end pointer stops on it: 1, 5, 1000, 0 gives a range
  // of three divisors. selectDivisorForRate searches this range.
  mDivisorsBegin = mTimebaseCaps->timebaseDivisors;
  mDivisorsEnd = mDivisorsBegin;
  while (*mDivisorsEnd != 0) ++mDivisorsEnd;

  // The context holds borrowed pointers, one of them to the by-value parameter device, so it is
  // good only during this call and must not be stored.
  const tExpertContext context{taskFacade, routingFactory, terminalUtilities, &device,
                               &mDevice,   mProduct,       &mAttributeMap};
  _createRefClkSubExpert(context, status);
  if (status.isFatal()) return;
  _createTimebaseSubExpert(context, status);
  if (status.isFatal()) return;
  _createSourceRoute(context, status);
  if (status.isFatal()) return;

  // The terminal's copy is checked here: an empty name would qualify to an
  // empty 12059 without a report.
  const tTerminalName terminal(sampleClockTerminal);
  if (terminal.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kTimingExpertPath, __LINE__);
    return;
  }
  tTerminalName qualified;
  terminalUtilities->qualifyTerminalName(terminal, mDevice, qualified, status);
  mTerminal.initializeValue(qualified, status);

  // Both of these test the status themselves, so a failure in qualifying or storing the terminal
  // skips them.
  _createExportRoute(context, status);
  _createFilterLineManager(context, status);
}

void tTimingExpert::_createRefClkSubExpert(const tExpertContext& context, tStatus2& status) {
  if (status.isFatal() || mTimebaseCaps->hasReferenceClock == 0) return;
  int32_t code = 0;
  // Taken before the sub-expert is constructed, because its constructor is handed the attribute
  // map; whatever is registered after the mark can then be withdrawn as one block.
  const uint64_t mark = context.attributeMap->registrationMark();
  tRefClkSubExpert* created = nullptr;
  switch (nQVTARNRLP100::referenceClockFamilyOf(*context.product)) {
    case nQVTARNRLP100::tReferenceClockFamily::tovan:
      created = nQVKEVA100::newObject<tTovanRefClkSubExpert>(&code, context.taskFacade, context.routingFactory,
                                                             context.terminalUtilities, context.deviceGUID,
                                                             context.product, *context.attributeMap, status);
      break;
    case nQVTARNRLP100::tReferenceClockFamily::timingASIC:
      created = nQVKEVA100::newObject<tKORARefClkSubExpert>(&code, context.taskFacade, context.routingFactory,
                                                            context.terminalUtilities, context.deviceGUID,
                                                            context.product, *context.attributeMap, status);
      break;
    case nQVTARNRLP100::tReferenceClockFamily::plain:
      created =
          nQVKEVA100::newObject<tRefClkSubExpert>(&code, nullptr, context.routingFactory, context.terminalUtilities,
                                                  context.deviceGUID, mTimebaseCaps, *context.attributeMap, status);
      break;
  }
  mRefClkSubExpert.reset(created);
  setStatus(status, code, kTimingExpertPath, __LINE__);
  // A sub-expert that failed is dropped, and with it what it filed in the map.
  if (status.isFatal() && mRefClkSubExpert) {
    // The entries go first and the object second. The map is given attributes by address, as in
    // _registerAttributes, so the reverse order would leave it holding addresses inside a
    // destroyed sub-expert.
    context.attributeMap->unregisterSince(mark);
    mRefClkSubExpert.reset();
  }
}

void tTimingExpert::_createTimebaseSubExpert(const tExpertContext& context, tStatus2& status) {
  if (status.isFatal()) return;
  const char* const* className = mTimebaseCaps->timebaseSubExpertClass;
  // A product that names no class gets no timebase sub-expert and no error at this point.
  // verifySampleTimebase, verifyTimebase and selectDivisorForRate report
  // kStatusNoTimebaseSubExpert once they are called.
  if (className == nullptr || *className == nullptr) return;
  int32_t code = 0;
  // The class is found by its name at run time, so the capability record alone picks the
  // implementation and this code needs to know only the abstract base.
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(*className, code);
  setBareCode(status, code);
  if (status.isFatal()) return;
  mTimebaseSubExpert.reset(nQVTARNR100::createInstanceAs<tTimebaseSubExpert>(cls, status));
  if (mTimebaseSubExpert) {
    mTimebaseSubExpert->initialize(context.taskFacade, context.routingFactory, context.terminalUtilities,
                                   context.deviceGUID, mTimebaseCaps, *context.attributeMap, status);
  }
}

// Expects a status that is not fatal on entry, which initialize ensures by returning first. With a
// fatal one, the check after construction would discard a route expert that had itself been built
// without trouble.
void tTimingExpert::_createSourceRoute(const tExpertContext& context, tStatus2& status) {
  int32_t code = 0;
  const uint64_t mark = context.attributeMap->registrationMark();
  // The internal clock is made the default source here, and verifySampleTimebase builds on that:
  // it takes a source other than the default for an external clock.
  mSourceRoute.reset(nQVKEVA100::newObject<tEdgeInvertibleInputRouteExpert>(
      &code, nullptr, *context.routingFactory, context.terminalUtilities, context.deviceGUID, kSourceID, kEdgeID,
      *context.attributeMap, status, kInternalClockIsDefault));
  setStatus(status, code, kTimingExpertPath, __LINE__);
  if (status.isFatal() && mSourceRoute) {
    context.attributeMap->unregisterSince(mark);
    mSourceRoute.reset();
  }
}

void tTimingExpert::_createExportRoute(const tExpertContext& context, tStatus2& status) {
  if (status.isFatal() || mTimebaseCaps->exportAllowed == 0) return;
  nQVVTXA100::tAttributeID listID = 0;
  // The 20 MHz timebase wins when a product offers both signals; the 10 MHz reference clock is
  // exported only in its absence. With neither, export is allowed but no route is created and
  // mExportSignal keeps its former value.
  if (mTimebaseCaps->exports20MHzTimebase != 0) {
    mExportSignal = &kw20MHzTimebase;
    listID = k20MHzExportListID;
  } else if (mTimebaseCaps->hasReferenceClock != 0) {
    mExportSignal = &kw10MHzRefClock;
    listID = k10MHzExportListID;
  } else {
    return;
  }
  mExportRoute.reset(
      nQVTARNR100::createInstanceAs<tOutputRouteExpert>(nQVTARNR100::classOf<tOutputRouteExpert>(), status));
  if (mExportRoute) {
    mExportRoute->initialize(context.taskFacade, *context.routingFactory, context.terminalUtilities, context.deviceGUID,
                             listID, *context.attributeMap, status);
  }
}

void tTimingExpert::_createFilterLineManager(const tExpertContext& context, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVKORARLP100::tKORACaps* caps = context.product->timingASICCaps;
  // Without trigger filtering in the capabilities no manager is created and no error is set;
  // specifyTriggerFilterLines then does nothing.
  if (caps == nullptr || caps->triggerFiltering == nullptr) return;
  nQVKORAX100::tTriggerFilterLineManagerParameter parameter;
  parameter.caps = caps;
  parameter.device = *context.deviceGUID;
  parameter.taskFacade = context.taskFacade;
  parameter.word4 = 0;
  parameter.word5 = 1;
  parameter.routingFactory = context.routingFactory;
  parameter.terminalUtilities = context.terminalUtilities;
  parameter.word8 = 0;
  mFilterLineManager.reset(nQVKORAX100::tFilterLineManagerFactory::createFilterLineManager(parameter, status));
  // The reserved line is kept because specifyTriggerFilterLines puts it into the specification
  // that it builds.
  if (mFilterLineManager && status.isNotFatal()) {
    mFilterLineManagerValue = mFilterLineManager->reserveLine(status);
  }
}

// ---- verification ---------------------------------------------------------------

void tTimingExpert::verifySampleTimebase(uint32_t defaultDivisor, const nQVSTL100::tWString& target, tStatus2& status,
                                         f64k* rate, uint32_t timebaseInUse, uint32_t clearTimebaseRoute) {
  if (status.isFatal()) return;
  if (!mTimebaseSubExpert || !mSourceRoute) {
    setStatus(status, kStatusNoTimebaseSubExpert, kTimingExpertPath, __LINE__);
    return;
  }
  // verifyTimebase reads this flag and does not work it out again, so a change of the clock's
  // source takes effect there only after this method has run.
  mClockIsExternal = mSourceRoute->isSourceDefault(status) == 0 ? 1 : 0;
  // With an external clock and timebaseInUse 0 nothing needs the timebase the application chose,
  // so the master timebase is asked for. An external clock with timebaseInUse 1 keeps the chosen
  // source, and so does the internal clock in either case.
  const uint32_t useMasterTimebase = mClockIsExternal == 1 && timebaseInUse == 0 ? 1 : 0;
  mTimebaseSubExpert->verify(defaultDivisor, target, status, useMasterTimebase, clearTimebaseRoute);
  if (rate != nullptr) mTimebaseSubExpert->getRate(*rate, status);
}

// Each attribute pointer may be null, and that attribute is then left out of the description.
void tTimingExpert::reportUnknownTimebaseRate(tStatus2& status, nQVQATA200::tAttribute<double>* timebaseRate,
                                              nQVQATA200::tAttribute<double>* rate,
                                              nQVQATA200::tAttribute<uint32_t>* divisor) {
  if (status.isFatal()) return;
  tConflictingAttributesStatusDescription description;
  if (timebaseRate != nullptr) {
    description.addConflictingF64Attribute(timebaseRate->id(), timebaseRate->getEffectiveValue());
  }
  if (rate != nullptr) description.addConflictingF64Attribute(rate->id(), rate->getEffectiveValue());
  // The divisor is described by kwNoValue instead of a number, because verifyTimebase reports it
  // here when the application has set none.
  if (divisor != nullptr) description.addConflictingWStringAttribute(divisor->id(), kwNoValue);
  setStatus(status, kStatusTimebaseRateUnknown, kTimingExpertPath, __LINE__, &description);
}

// Divides the timebase rate by the requested sample rate, rounds, and keeps the result between the
// two limits. With a 100 MHz timebase, 1 MHz gives 100. If the minimum is 200, that is reported as
// too fast, with 1e8 / 200 = 500 kHz as the highest rate. If the maximum is 65535, a request for
// 100 Hz gives 1000000, which becomes 65535.
void tTimingExpert::_deriveDivisor(uint32_t minimumDivisor, uint32_t maximumDivisor, tRoundingFunction rounding,
                                   const f64k& timebaseRate, tStatus2& status) {
  const double requested = mRate.getRequestedValue();
  const double quotient = timebaseRate.value / requested;
  // A quotient beyond 32 bits (a rate near zero) is a divisor above every
  // maximum; it is never handed to the rounding.
  uint32_t divisor = maximumDivisor;
  // A requested rate of 0 with a nonzero timebase gives an infinite quotient, which counts as
  // above the maximum. NaN, as from 0 / 0, is kept out of this case by the first test.
  bool aboveMaximum = !std::isnan(quotient) && !(quotient < 4294967296.0);
  if (!aboveMaximum) {
    // The limits are tested on the rounded divisor, not on the quotient: with a rounding function
    // that goes up, 1.6 becomes 2 and passes a minimum of 2.
    divisor = rounding != nullptr ? rounding(quotient) : roundToUInt32(quotient);
    aboveMaximum = divisor > maximumDivisor;
  }
  if (!aboveMaximum && divisor < minimumDivisor) {
    tGenericStatusDescription description;
    description.addDoubleAttribute(nQVTARNR100::nAttributes::kSampleClockRate, requested);
    addDoubleReportItem(description, nReportItems::kMaximum, timebaseRate.value / minimumDivisor);
    setStatus(status, kStatusRateAboveLimit, kTimingExpertPath, __LINE__, &description);
    divisor = minimumDivisor;
  } else if (aboveMaximum) {
    divisor = maximumDivisor;
    // Set only on a status that is still a plain success, so a warning from an earlier step is not
    // replaced. The lower divisor shows in any case, because verifyTimebase computes the effective
    // rate from it.
    if (status.isSuccess()) setStatus(status, kStatusRateCoerced, kTimingExpertPath, __LINE__);
  }
  if (status.isNotFatal()) setEffectiveValue(mDivisor, divisor, status);
}

// Looks for each known name anywhere inside the requested source terminal, so text around the
// name, such as a device, does not matter. A source containing 100kHzTimebase passes with a rate
// of 1e5 and sets kStatusClockRateMismatch with 1e6. The first mismatch ends the search, and a
// source with none of the names passes unchecked.
void tTimingExpert::_checkNamedClockRate(tStatus2& status) {
  const tTerminalName& source = mSourceRoute->getSourceTerminal().getRequestedValue();
  const double rate = mRate.getEffectiveValue();
  for (const tNamedClock& clock : kNamedClocks) {
    const char16_t* name = clock.global != nullptr ? clock.global->data() : clock.literal;
    const size_t length = clock.global != nullptr ? clock.global->size() : nQVSTL100::tWString::lengthOf(name);
    if (tTerminalName::find(source.data(), source.size(), 0, name, length) < 0) continue;
    if (nTolerantValue::equals(rate, tTolerantValue{clock.frequency, kRateTolerance})) continue;
    tGenericStatusDescription description;
    addDoubleReportItem(description, nReportItems::kRate, rate);
    description.addWStringItem(nReportItems::kSourceTerminal, source);
    setStatus(status, kStatusClockRateMismatch, kTimingExpertPath, __LINE__, &description);
    return;
  }
}

// Makes the source terminal's effective value the requested one again. This is needed after the
// route has been released, and after compileClockRoutes has compiled a route for a clock other
// than the attribute's own.
void tTimingExpert::_takeBackClockSource(tStatus2& status) {
  mSourceRoute->markSourceDirty();
  tTerminalAttribute& source = mSourceRoute->getSourceTerminal();
  if (!(source.getEffectiveValue() == source.getRequestedValue())) {
    setEffectiveTerminal(source, source.getRequestedValue(), status);
  }
}

// Makes the requested rate and divisor effective as they stand, without comparing them with each
// other or with the timebase, unlike verifyTimebase.
void tTimingExpert::_takeApplicationClockValues(tStatus2& status) {
  setEffectiveValue(mRate, mRate.getRequestedValue(), status);
  setEffectiveValue(mDivisor, mDivisor.getRequestedValue(), status);
}

// Compiles the sample clock's route to the target, then settles divisor and rate. Both output
// pointers are optional, and neither is written on an early return, which includes the clear case;
// a caller has to look at the status, and at its own clear argument, before it reads them.
void tTimingExpert::verifyTimebase(uint32_t minimumDivisor, uint32_t maximumDivisor,
                                   const nQVSTL100::tWString& routeTarget, tStatus2& status,
                                   tTerminalAttribute** externalTerminal, f64k* rate, tRoundingFunction rounding,
                                   uint32_t clear) {
  if (status.isFatal()) return;
  if (!mTimebaseSubExpert || !mSourceRoute) {
    setStatus(status, kStatusNoTimebaseSubExpert, kTimingExpertPath, __LINE__);
    return;
  }
  if (clear != 0) {
    // Without a route specifier there is nothing to release, but the source is still taken back
    // below.
    if (mSourceRoute->getRouteSpecifier() != nullptr) mSourceRoute->getRouteSpecifier()->release(status);
    _takeBackClockSource(status);
    return;
  }
  compileClockRoutes(kwEmpty, routeTarget, status, 0);
  mRateKnown = 1;
  if (mClockIsExternal == 1) {
    // No divisor of the onboard timebase is derived: one the application
    // left unset holds its default, not what an onboard verification derived.
    if (mDivisor.getValueState() == 0) setEffectiveValue(mDivisor, mDivisor.getRequestedValue(), status);
    // The rate of an external clock cannot be derived here, so it counts as known only if the
    // application has set it.
    if (status.isNotFatal() && mRate.getValueState() == 0) mRateKnown = 0;
  } else {
    f64k timebaseRate;
    mTimebaseSubExpert->getRate(timebaseRate, status);
    // A divisor that the application set is kept; only an unset one is derived, and that needs the
    // timebase rate.
    if (status.isNotFatal() && mDivisor.getValueState() == 0) {
      if (!timebaseRate.known) {
        nQVQATA200::tAttribute<double>* timebaseRateAttribute = castToAttribute<double>(
            mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status), status);
        reportUnknownTimebaseRate(status, timebaseRateAttribute, &mRate, &mDivisor);
        return;
      }
      _deriveDivisor(minimumDivisor, maximumDivisor, rounding, timebaseRate, status);
    }
    // The rate is computed back from the whole-numbered divisor, so it may differ from the
    // request: 100 MHz with a divisor of 3 gives about 33.33 MHz even if 30 MHz was asked for. An
    // unknown timebase rate counts as 0.0, which makes the effective rate 0 for a divisor the
    // application set.
    const double timebase = timebaseRate.known && status.isNotFatal() ? timebaseRate.value : 0.0;
    const double effectiveRate = timebase / mDivisor.getValue(status);
    setEffectiveValue(mRate, effectiveRate, status);
  }
  if (rate != nullptr) {
    // Both steps happen only for a caller that asks for the rate. An unknown rate is handed out as
    // 0.0 and skips the check by name, where it would be held against a real frequency.
    if (mRateKnown == 0) {
      setEffectiveValue(mRate, 0.0, status);
    } else if (mClockIsExternal == 1 && status.isNotFatal()) {
      _checkNamedClockRate(status);
    }
    if (status.isNotFatal()) *rate = f64k::of(mRate.getEffectiveValue());
  }
  // A null result tells the caller that the clock is internal. Otherwise the pointer leads to an
  // attribute inside mSourceRoute and is valid only as long as that object lives.
  if (externalTerminal != nullptr) {
    *externalTerminal = mClockIsExternal == 1 ? &mSourceRoute->getSourceTerminal() : nullptr;
  }
}

// Narrows a range of timebase divisors to those that can produce the rate with a count between
// minimumCount and maximumCount, and returns the first of them. The cursors are both input and
// output: null ones start from the whole table, and passing the same pair again for another rate
// narrows the earlier result further. The divisors have to rise through the table, since the end
// checks take the first as the fastest and the last as the slowest.
uint32_t tTimingExpert::selectDivisorForRate(const f64k& rate, double minimumCount, double maximumCount,
                                             tStatus2& status, const uint32_t** lowCursor,
                                             const uint32_t** highCursor) {
  if (status.isFatal()) return 0;
  if (!mTimebaseSubExpert) {
    setStatus(status, kStatusNoTimebaseSubExpert, kTimingExpertPath, __LINE__);
    return 0;
  }
  const uint32_t* low = lowCursor != nullptr && *lowCursor != nullptr ? *lowCursor : mDivisorsBegin;
  const uint32_t* high = highCursor != nullptr && *highCursor != nullptr ? *highCursor : mDivisorsEnd;
  if (low == nullptr) return 0;
  auto finish = [&]() -> uint32_t {
    if (lowCursor != nullptr) *lowCursor = low;
    if (highCursor != nullptr) *highCursor = high;
    return *low;
  };
  // An unknown rate rules nothing out, so the range is passed back as it came and its first
  // divisor is returned. An empty range at the end of the table reads the closing 0.
  if (!rate.known || low >= high) return finish();
  f64k master;
  mTimebaseSubExpert->getMasterRate(master, status);
  if (!master.known) {
    // Without a master rate no divisor can be judged, so the range shrinks to its first entry.
    high = low + 1;
    return finish();
  }
  const double tb = master.value;
  const double r = rate.value;
  const tTolerantValue tolerantRate{r, kRateTolerance};
  // The interval of divisor d: [tb / (d * maximum count), tb / (d * minimum count)].
  auto lowestRate = [&](uint32_t d) { return tb / (d * maximumCount); };
  auto highestRate = [&](uint32_t d) { return tb / (d * minimumCount); };
  auto covers = [&](uint32_t d) {
    // Both bounds are compared with a tolerance, so that a rate lying exactly on the edge of an
    // interval is not lost to rounding in the division.
    return nTolerantValue::isLessOrEqual(tTolerantValue{lowestRate(d), kRateTolerance}, r) &&
           nTolerantValue::isLessOrEqual(tolerantRate, highestRate(d));
  };

  // A rate outside the whole span is no error here but gets the nearest end. With a 100 MHz
  // master, divisors 1, 5, 1000 and counts 2 to 65536, the span runs from about 1.53 Hz to 50 MHz:
  // 1 Hz leaves only 1000, and 60 MHz leaves only 1.
  if (tolerantRate.isLess(lowestRate(*(high - 1)))) {
    low = high - 1;
  } else if (r > highestRate(*low) && nTolerantValue::differs(tolerantRate, highestRate(*low))) {
    high = low + 1;
  } else {
    // Moves low to the first divisor that covers the rate. In the same example 1 kHz is too slow
    // for divisor 1, whose lowest rate is about 1526 Hz, but 5 covers 305 Hz to 10 MHz, so 5 is
    // returned.
    for (const uint32_t* d = low; d < high; ++d) {
      if (covers(*d)) {
        low = d;
        break;
      }
    }
    // Searches backwards for the last covering divisor, so high ends one past it; in the example
    // that is past 1000, which reaches up to 50 kHz. If the rate falls into a gap between two
    // intervals, neither loop finds anything and the range stays as it was.
    for (const uint32_t* d = high; d > low;) {
      --d;
      if (covers(*d)) {
        high = d + 1;
        break;
      }
    }
  }
  return finish();
}

// ---- routes and filter lines ------------------------------------------------------

void tTimingExpert::_resolveFilterLines(const tTerminalName& clock, const nQVSTL100::tWString& target,
                                        tStatus2& status) {
  // The default source is not looked up as a terminal and gets kNoFilterLine. Another clock is
  // split into device and terminal, and its number is asked of that device, which need not be
  // mDevice.
  if (mSourceRoute->isDefaultSourceName(clock, status) != 0) {
    mSampleClockFilter.filterSourceLine.line = nQVKORAX100::kNoFilterLine;
  } else {
    nQVSTL100::tString narrow;
    mTerminalUtilities->decomposeTerminalName(clock, mDevice, mSampleClockFilter.filterSourceLine.device, narrow,
                                              status);
    const nQVROVA220::tTerminalIdentifier id =
        mTerminalUtilities->getTerminalIdentifier(mSampleClockFilter.filterSourceLine.device, narrow, status);
    if (status.isFatal()) return;
    mSampleClockFilter.filterSourceLine.line = id.terminal;
  }
  if (status.isFatal()) return;
  nQVSTL100::tString narrowTarget;
  nQVKOALA_1_0::nString::toNarrowString(target, narrowTarget, status);
  if (status.isNotFatal() && narrowTarget.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kTimingExpertPath, __LINE__);
  }
  // The target is looked up on this expert's own device, whichever device the clock comes from.
  const nQVROVA220::tTerminalIdentifier id = mTerminalUtilities->getTerminalIdentifier(mDevice, narrowTarget, status);
  if (status.isFatal()) return;
  mSampleClockFilter.filterTargetLine.device = mDevice;
  mSampleClockFilter.filterTargetLine.line = id.terminal;
}

void tTimingExpert::compileClockRoutes(const nQVSTL100::tWString& clockTerminal, const nQVSTL100::tWString& target,
                                       tStatus2& status, uint32_t signalModifiers) {
  if (status.isFatal()) return;
  if (!mSourceRoute || mTerminalUtilities == nullptr) {
    setStatus(status, kStatusNoTimebaseSubExpert, kTimingExpertPath, __LINE__);
    return;
  }
  // An empty clockTerminal selects the source route's own effective terminal. That case goes
  // through compileInvertedInputRoute, which takes no modifiers, so signalModifiers matters only
  // for a clock given by the caller.
  const bool given = !clockTerminal.empty();
  const tTerminalName clock(given ? clockTerminal : mSourceRoute->getSourceTerminal().getEffectiveValue());
  if (clock.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kTimingExpertPath, __LINE__);
    return;
  }
  const nQVSTL100::tString* qualifier = &knEmpty;
  // One enabled filter is enough. If the lookup then answers 0 for the clock, the filter lines are
  // resolved and the route is compiled with the filterable qualifier. With both filters off, the
  // lines in mSampleClockFilter keep their earlier values.
  if (mSampleClockFilter.filterEnable1.getEffectiveValue() != 0 ||
      mSampleClockFilter.filterEnable2.getEffectiveValue() != 0) {
    const uint32_t filterable = lookupTerminalNumber(clock, mTerminalUtilities, mDevice, status);
    if (status.isFatal()) return;
    if (filterable == 0) {
      _resolveFilterLines(clock, target, status);
      if (status.isFatal()) return;
      qualifier = &knFilterableInternalTrigger;
    }
  }
  if (given) {
    mSourceRoute->compileRoute(clock, tTerminalName(target), signalModifiers, *qualifier, status);
    _takeBackClockSource(status);
  } else {
    mSourceRoute->compileInvertedInputRoute(tTerminalName(target), *qualifier, status);
  }
}

// Has to run after compileClockRoutes, which resolves the source and target lines that go into the
// specification.
void tTimingExpert::specifyTriggerFilterLines(tStatus2& status) {
  if (status.isFatal() || !mFilterLineManager || !mSourceRoute) return;
  const nQVKORAX100::tTriggerFilterLineSpecification specification =
      mSampleClockFilter.specification(&mSourceRoute->getSourceTerminal(), mFilterLineManagerValue);
  const bool bothOff =
      mSampleClockFilter.filterEnable1.getValue(status) == 0 && mSampleClockFilter.filterEnable2.getValue(status) == 0;
  // The specification is held back only if mFilterOnlyWhenEnabled is set and both filters are off.
  // The manager's resolve runs in either case.
  if (!(mFilterOnlyWhenEnabled != 0 && bothOff)) mFilterLineManager->addSpecification(specification, status);
  mFilterLineManager->resolve(status);
}

// ---- control operations ------------------------------------------------------------

void tTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The sample clock's route comes last, after the reference clock and the timebase.
  // addUncommitControlOperations uses the exact reverse order, so a part added here needs its
  // mirrored place there.
  if (mExportRoute) mExportRoute->addCommitControlOperations(collector, status);
  if (mRefClkSubExpert) mRefClkSubExpert->addCommitControlOperations(collector, status);
  if (mTimebaseSubExpert) mTimebaseSubExpert->addCommitControlOperations(collector, status);
  if (mSourceRoute) mSourceRoute->addCommitControlOperations(collector, status);
}

void tTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // What was committed last is withdrawn first. Each part is tested because initialize may have
  // left it empty.
  if (mSourceRoute) mSourceRoute->addUncommitControlOperations(collector, status);
  if (mTimebaseSubExpert) mTimebaseSubExpert->addUncommitControlOperations(collector, status);
  if (mRefClkSubExpert) mRefClkSubExpert->addUncommitControlOperations(collector, status);
  if (mExportRoute) mExportRoute->addUncommitControlOperations(collector, status);
}

void tTimingExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  // Of the parts held here, only the reference clock contributes operations at start and stop; a
  // device without that sub-expert adds none, and this is no error.
  if (status.isFatal() || !mRefClkSubExpert) return;
  mRefClkSubExpert->addStartControlOperations(collector, status);
}

void tTimingExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal() || !mRefClkSubExpert) return;
  mRefClkSubExpert->addStopControlOperations(collector, status);
}

// ---- the framework's side -------------------------------------------------------------

nQVHUXO100::tObject* tTimingExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVQATA200::tAttributeBase* attribute = mAttributeMap.getAttribute(id, status);
  return attribute != nullptr ? static_cast<nQVHUXO100::tObject*>(attribute) : nullptr;
}

void tTimingExpert::enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, tStatus2& status) {
  const iAttributeHash* hash = mAttributeMap.getHash();
  if (hash == nullptr) return;
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    // An id in the hash need not have an attribute here, since the reference clock's attributes,
    // for one, depend on a sub-expert that not every product gets. Each id is therefore looked up,
    // and only those with an attribute are passed on.
    if (getAttribute(*id, status) != nullptr) adder.add(*id, status);
  }
}

void tTimingExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& writer, tStatus2& status) {
  const iAttributeHash* hash = mAttributeMap.getHash();
  if (hash == nullptr) return;
  // Walks the hash rather than the attributes themselves, so values are written in the order of
  // the hash. The first fatal status stops the walk and leaves the remaining values unwritten.
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = mAttributeMap.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

}  // namespace nQVTARNX100

// Registered with iTimingExpert as its platform base, the interface through which the framework
// can use this class.
QV_REGISTER_CLASS(nQVTARNX100::tTimingExpert, "nQVTARNX100::tTimingExpert", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVQATA200::iTimingExpert));
