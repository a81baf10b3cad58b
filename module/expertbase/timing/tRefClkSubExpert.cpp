/*
 * Settles a device's reference clock in one pass of verify: withdraw the earlier routes and put
 * the requested values back, classify the source, fix the effective rate, then compile the routes
 * to the internal clock input and rate signal. The later control-operation calls work on the
 * routes and PLL settings that this pass leaves, so verify comes first. One status runs through
 * the steps, and most of them do nothing once it is fatal, which is why many results go unchecked.
 * The two PLL families end the pass by deploying or removing PLL settings, and offer start and
 * stop operations just while these are deployed for an external reference.
 */
#include "module/expertbase/timing/tRefClkSubExpert.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nControlOperations = nQVTARNR100::nControlOperations;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusNullObject;
// Reported when the product data has no rate signal name to route, which one family treats as an
// error and the others as nothing to do.
constexpr int32_t kStatusMissingData = nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
constexpr int32_t kStatusUnknownReference = -200735;
constexpr int32_t kStatusRateConflict = -200744;
constexpr int32_t kStatusPXIClk10NotSupported = -89136;
constexpr uint32_t kNoDefaultSourceFlag = 0;
constexpr double k10MHz = 1e7;
constexpr double k20MHz = 2e7;
constexpr double k100MHz = 1e8;

// Values states of a rate: 1 once an application set it, 0 while it holds
// the generated default.
constexpr uint32_t kUserSet = 1;
constexpr uint32_t kNeverSet = 0;

// Whether a name copy the sub-expert hands on was made: a failed copy is
// -50352, never an empty name in its place.
bool copied(const tTerminalName& name, tStatus2& status, const char* path, uint32_t line) {
  // The status is tested before the name, so an earlier error is kept and not replaced by the
  // memory error.
  if (status.isFatal()) return false;
  if (!name.allocationFailed()) return true;
  setStatus(status, kStatusMemoryFull, path, line);
  return false;
}

// code with a description naming the source and the rate with their values.
void reportConflict(tStatus2& status, int32_t code, const char* path, uint32_t line, const tTerminalAttribute& source,
                    const nQVQATA200::tAttribute<double>& rate) {
  // The description takes effective values, so what it shows depends on what was written before
  // the call. An unset rate with an unknown terminal shows as 0.0, because that value is stored
  // first.
  tConflictingAttributesStatusDescription description;
  description.addConflictingWStringAttribute(source.id(), source.getEffectiveValue());
  description.addConflictingF64Attribute(rate.id(), rate.getEffectiveValue());
  setStatus(status, code, path, line, &description);
}

}  // namespace

// ---- tRefClkSubExpert ---------------------------------------------------------

tRefClkSubExpert::tRefClkSubExpert(nQVQATA200::iTaskFacade* /*taskFacade*/,
                                   nQVSWERVE000::iRoutingFactory* routingFactory,
                                   nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                                   const nQVTARNRLP100::tTimebaseCaps* timebaseCaps, tMFXAttributeMap& attributeMap,
                                   tStatus2& status)
    : mTerminalUtilities(terminalUtilities), mDevice(device), mTimebaseCaps(timebaseCaps) {
  // The rate is registered ahead of the mark taken below, so the rollback at the end of the
  // constructor does not withdraw it.
  attributeMap.registerAttribute(&mRate, status);
  // The factory is dereferenced for both routes below, so null has to be caught here. The terminal
  // utilities may be null; the comparisons test for that themselves.
  if (status.isNotFatal() && routingFactory == nullptr)
    setStatus(status, kStatusNullObject, kRefClkSubExpertPath, __LINE__);
  if (status.isNotFatal()) {
    int32_t code = 0;
    mRateRoute.reset(nQVKEVA100::newObject<tRouteExpert>(&code));
    // newObject reports through code, not through status. Merging it here lets initialize, and the
    // source route after it, see a failed creation.
    setStatus(status, code, kRefClkSubExpertPath, __LINE__);
    if (mRateRoute) mRateRoute->initialize(nullptr, *routingFactory, terminalUtilities, device, status);
  }
  // Marks the map just before the source route is built, since that constructor receives the map
  // and can add its own attributes.
  const uint64_t mark = attributeMap.registrationMark();
  if (status.isNotFatal()) {
    int32_t code = 0;
    mSourceRoute.reset(nQVKEVA100::newObject<tInputRouteExpert>(&code, nullptr, *routingFactory, terminalUtilities,
                                                                device, kSourceID, attributeMap, status,
                                                                kNoDefaultSourceFlag));
    setStatus(status, code, kRefClkSubExpertPath, __LINE__);
  }
  // Undoes a half-finished construction. The entries added since the mark go first and the route
  // that owns the source attribute second, so the map does not refer to a destroyed attribute. The
  // empty pointer then makes verify report a null object.
  if (status.isFatal() && mSourceRoute) {
    attributeMap.unregisterSince(mark);
    mSourceRoute.reset();
  }
}

tRefClkSubExpert::~tRefClkSubExpert() = default;

// Dereferences the source route without a test, so it may be called only after verify has checked
// both routes.
void tRefClkSubExpert::_reportConflict(tStatus2& status, int32_t code, const char* path, uint32_t line) {
  reportConflict(status, code, path, line, mSourceRoute->getSourceTerminal(), mRate);
}

// Not virtual: the family classes hide this method with their own, so the static type of the
// caller's pointer or reference decides which path, and for one family which code, is recorded.
void tRefClkSubExpert::reportReferenceClockConflict(tStatus2& status, int32_t code, tTerminalAttribute& source,
                                                    nQVQATA200::tAttribute<double>& rate) {
  reportConflict(status, code, kRefClkSubExpertPath, __LINE__, source, rate);
}

// Compares the requested source, so rewriting the effective value during a verification does not
// change the answer. False means either no match or a failure; the status tells which.
bool tRefClkSubExpert::_sourceIs(const nQVSTL100::tWString& terminal, tStatus2& status) {
  // Without terminal utilities no terminal matches, not even "None". Such a source is then
  // classified as onboard or other from its name alone.
  if (status.isFatal() || mTerminalUtilities == nullptr) return false;
  // A name whose copy failed would compare as the empty name.
  const tTerminalName name(terminal);
  if (name.allocationFailed()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kRefClkSubExpertPath, __LINE__);
    return false;
  }
  return mTerminalUtilities->isSameTerminal(mSourceRoute->getSourceTerminal().getRequestedValue(), name,
                                            deviceOrNull(mDevice), status) != 0;
}

// After a failure the returned kind carries no meaning. That is harmless to the callers' switch
// because the steps it selects test the status before acting.
tRefClkSubExpert::tSourceKind tRefClkSubExpert::_classifySource(tStatus2& status) {
  if (_sourceIs(kwNone, status)) return tSourceKind::none;
  if (meansOnboardClock(mSourceRoute->getSourceTerminal().getRequestedValue())) return tSourceKind::onboard;
  return tSourceKind::other;
}

// Returns false on failure too, so an error never counts as an external reference. Without
// terminal utilities just the onboard test decides.
bool tRefClkSubExpert::_isExternalName(const tTerminalName& name, tStatus2& status) {
  if (status.isFatal()) return false;
  const tTerminalName none(kwNone);
  if (none.allocationFailed()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kRefClkSubExpertPath, __LINE__);
    return false;
  }
  if (mTerminalUtilities != nullptr &&
      mTerminalUtilities->isSameTerminal(name, none, deviceOrNull(mDevice), status) != 0) {
    return false;
  }
  // The comparison above may itself have failed and returned 0. Without this test such a failure
  // could pass for "not None" and yield true.
  if (status.isFatal()) return false;
  return !meansOnboardClock(name);
}

// Works from the effective value, read after the retrieval strategy has run, so the answer can
// change once verify has rewritten the source.
uint32_t tRefClkSubExpert::isExternalReference(tStatus2& status) {
  if (status.isFatal() || !mSourceRoute) return 0;
  tTerminalAttribute& source = mSourceRoute->getSourceTerminal();
  source._invokeRetrievalStrategy(status);
  return _isExternalName(source.getEffectiveValue(), status) ? 1 : 0;
}

// True means no conflict was reported, not that the status is good: storing the rate can still
// fail after the check has passed.
bool tRefClkSubExpert::_checkRate(double frequency, tStatus2& status, const char* path, int32_t code) {
  if (status.isFatal()) return false;
  // Only a rate the application set can conflict. With a 10 MHz terminal, a user-set 2e7 outside
  // the tolerance is reported, while a rate still at its default is simply replaced by 1e7.
  if (mRate.getValueState() == kUserSet &&
      nTolerantValue::differs(tTolerantValue{mRate.getRequestedValue(), kRateTolerance}, frequency)) {
    _reportConflict(status, code, path, __LINE__);
    return false;
  }
  // Stores the terminal's exact frequency even when the user's value was merely within tolerance,
  // so the later search for a rate signal starts from the nominal figure.
  setEffectiveValue(mRate, frequency, status);
  return true;
}

// A rate set by the application is taken as given, since nothing here knows the terminal's
// frequency. Only a rate in the never-set state is an error.
void tRefClkSubExpert::_checkUnknownTerminal(tStatus2& status, const char* path) {
  if (status.isFatal() || mRate.getValueState() != kNeverSet) return;
  // Written before the report so that the description carries 0.0 and not the generated default.
  setEffectiveValue(mRate, 0.0, status);
  _reportConflict(status, kStatusUnknownReference, path, __LINE__);
}

// Dereferences both routes unchecked, so verify tests them first. It is not virtual: each verify
// calls its own class's version, and the family versions call this one and then clear their PLL
// flag.
void tRefClkSubExpert::_startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  for (tRouteExpert* route :
       {static_cast<tRouteExpert*>(mRateRoute.get()), static_cast<tRouteExpert*>(mSourceRoute.get())}) {
    // A route that has no specifier yet has nothing to release, but it is still marked dirty like
    // the other.
    if (route->getRouteSpecifier() != nullptr) route->getRouteSpecifier()->release(status);
    route->markSourceDirty();
  }
  setEffectiveValue(mRate, mRate.getRequestedValue(), status);
  tTerminalAttribute& source = mSourceRoute->getSourceTerminal();
  // A source whose effective value already equals the requested one is not written again.
  if (!(source.getEffectiveValue() == source.getRequestedValue())) {
    setEffectiveTerminal(source, source.getRequestedValue(), status);
  }
}

void tRefClkSubExpert::_updateSource(const nQVSTL100::tWString& name, tStatus2& status, const char* path,
                                     uint32_t line) {
  const tTerminalName value(name);
  if (!copied(value, status, path, line)) return;
  mSourceRoute->getSourceTerminal().updateValue(value, status);
}

// Runs for a source of "None" as well; the callers leave out just the rate route in that case.
void tRefClkSubExpert::_routeSource(tStatus2& status) {
  const tTerminalName target(kwRefClockInternal);
  if (!copied(target, status, kRefClkSubExpertPath, __LINE__)) return;
  mSourceRoute->compileInputRouteNoGroup(target, 0, status);
}

// Looks up the signal name that belongs to the effective rate and routes it to the internal rate
// signal. A rate with no entry in the list gives no route and no error.
void tRefClkSubExpert::_routeRate(bool external, tStatus2& status) {
  if (status.isFatal() || !external) return;
  const double rate = mRate.getValue(status);
  // All three lists are needed for the search. If one is not given, the rate stays unrouted and
  // the status is left as it is.
  if (status.isFatal() || mTimebaseCaps == nullptr || !mTimebaseCaps->referenceClockRates.isGiven() ||
      !mTimebaseCaps->referenceClockRateNames.isGiven() || !mTimebaseCaps->referenceClockRateCount.isGiven()) {
    return;
  }
  const double* rates = mTimebaseCaps->referenceClockRates.value;
  const char16_t* const* names = mTimebaseCaps->referenceClockRateNames.value;
  const uint64_t count = mTimebaseCaps->referenceClockRateCount.value;
  // Rates and names are parallel arrays, and the first match wins. With rates {1e7, 1e8} and an
  // effective rate of 1e8, index 0 fails, index 1 matches and names[1] is routed. A null name ends
  // the search even below count.
  for (uint64_t i = 0; i < count && names[i] != nullptr; ++i) {
    if (nTolerantValue::equals(rate, tTolerantValue{rates[i], kRateTolerance})) {
      const tTerminalName signal(names[i]);
      const tTerminalName target(kwRefClockRateInternal);
      if (!copied(signal, status, kRefClkSubExpertPath, __LINE__) ||
          !copied(target, status, kRefClkSubExpertPath, __LINE__)) {
        return;
      }
      mRateRoute->compileRouteNoGroup(signal, target, 0, status);
      return;
    }
  }
}

void tRefClkSubExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  // Either pointer is empty when the constructor failed, and the helpers below do not test them
  // again.
  if (!mSourceRoute || !mRateRoute) {
    setStatus(status, kStatusNullObject, kRefClkSubExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  // Here external means "not None". The onboard clock keeps it true, because it is rewritten to
  // the 10 MHz terminal and its rate needs a signal like any other.
  bool external = true;
  switch (_classifySource(status)) {
    case tSourceKind::none:
      external = false;
      break;
    case tSourceKind::onboard:
      // The result is ignored on purpose of control flow: a conflict is carried by status, which
      // the source update and the routing test before they act.
      _checkRate(k10MHz, status, kRefClkSubExpertPath, kStatusRateConflict);
      _updateSource(kw10MHzRefClock, status, kRefClkSubExpertPath, __LINE__);
      break;
    case tSourceKind::other:
      if (_sourceIs(kwPXI_Clk10, status) || _sourceIs(kw10MHzRefClock, status)) {
        _checkRate(k10MHz, status, kRefClkSubExpertPath, kStatusRateConflict);
      } else if (_sourceIs(kw20MHzRefClock, status)) {
        _checkRate(k20MHz, status, kRefClkSubExpertPath, kStatusRateConflict);
      } else {
        // Any source other than the three names above is accepted just when the application has
        // set the rate itself.
        _checkUnknownTerminal(status, kRefClkSubExpertPath);
      }
      break;
  }
  _routeSource(status);
  _routeRate(external, status);
}

void tRefClkSubExpert::addStartControlOperations(tControlOperationList& /*collector*/, tStatus2& /*status*/) {}
void tRefClkSubExpert::addStopControlOperations(tControlOperationList& /*collector*/, tStatus2& /*status*/) {}

void tRefClkSubExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The routes are tested one by one, because a failed constructor can leave a rate route without
  // a source route.
  if (mRateRoute) mRateRoute->addCommitControlOperations(collector, status);
  if (mSourceRoute) mSourceRoute->addCommitControlOperations(collector, status);
}

void tRefClkSubExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (mSourceRoute) mSourceRoute->addUncommitControlOperations(collector, status);
  if (mRateRoute) mRateRoute->addUncommitControlOperations(collector, status);
}

// ---- the PLL of the timing-ASIC families ----------------------------------------

tRefClkPLL::~tRefClkPLL() {
  // Settings that were never deployed, or were already withdrawn, need no removal. The destructor
  // has no caller's status to report to, hence the local one.
  if (manager.isDeployed()) {
    tStatus2 local;  // its outcome is dropped
    manager.remove(local);
  }
}

void tRefClkPLL::initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVTARNRLP100::tProductDescriptorRecord* product,
                            const char* path, tStatus2& status) {
  if (status.isFatal()) return;
  if (taskFacade == nullptr) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return;
  }
  // A null product takes the second branch, just like a product of another generation.
  const uint32_t kind = product != nullptr && product->generationCode == nQVTARNRLP100::kGenerationCodeOther
                            ? nQVOBLA100::tEnvironmentID::kUserMode
                            : nQVOBLA100::tEnvironmentID::kKernelMode;
  const nQVOBLA100::tEnvironmentID environment(kind, 0);
  const nQVSTL100::tString supervisor(nQVKORAR100::nSupervisorNames::kPLLSupervisor);
  manager.initialize(*taskFacade, environment, supervisor, status);
}

void tRefClkPLL::deploy(const nQVHUXO100::tGUID* device, const char* path, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVOBLA100::tGeneralIdentifier resource(
      deviceOrNull(device), nQVSTL100::tString(nQVKORAR100::nResourceNames::kPLLResource), 0, status);
  // The runtime's report is checked before the new resource is stored. If the status is fatal by
  // then, the settings keep their previous resource ID.
  manager.settings.runtimeData.checkStatus(status);
  if (status.isNotFatal()) {
    manager.settings.resourceID = resource;
    // The assignment cannot report a failed copy through status, so the stored ID is asked
    // afterwards.
    if (manager.settings.resourceID.allocationFailed()) setStatus(status, kStatusMemoryFull, path, __LINE__);
  }
  // Callers must set external before deploying. Going from an external source to the onboard clock
  // brings 1 down to 0, and the settings deployed earlier are then removed; with 0 and nothing
  // deployed, nothing happens.
  if (external == 1) {
    manager.commit(status);
  } else if (status.isNotFatal() && manager.isDeployed()) {
    manager.remove(status);
  }
}

void tRefClkPLL::addOperation(uint32_t code, tControlOperationList& collector, tStatus2& status) {
  // Both conditions are needed. Settings from an earlier pass can still be deployed while external
  // is 0, for instance when the Tovan verify stops at a rate conflict after clearing the flag.
  if (status.isFatal() || !manager.isDeployed() || external != 1) return;
  collector.add(nQVOBLA100::tControlOperation{manager.runtimePrimitiveID, code}, status);
}

// ---- tKORARefClkSubExpert -----------------------------------------------------------

tKORARefClkSubExpert::tKORARefClkSubExpert(nQVQATA200::iTaskFacade* taskFacade,
                                           nQVSWERVE000::iRoutingFactory* routingFactory,
                                           nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                           const nQVHUXO100::tGUID* device,
                                           const nQVTARNRLP100::tProductDescriptorRecord* product,
                                           tMFXAttributeMap& attributeMap, tStatus2& status)
    : tRefClkSubExpert(taskFacade, routingFactory, terminalUtilities, device,
                       product != nullptr ? product->timebaseCaps : nullptr, attributeMap, status) {
  // Runs after the base constructor with the same status, so a failure there leaves the PLL
  // manager uninitialized. The base is inherited virtually: a class derived from this one has to
  // construct tRefClkSubExpert itself.
  mPLL.initialize(taskFacade, product, kKORARefClkSubExpertPath, status);
}

void tKORARefClkSubExpert::reportReferenceClockConflict(tStatus2& status, int32_t code, tTerminalAttribute& source,
                                                        nQVQATA200::tAttribute<double>& rate) {
  reportConflict(status, code, kKORARefClkSubExpertPath, __LINE__, source, rate);
}

void tKORARefClkSubExpert::_startFresh(tStatus2& status) {
  tRefClkSubExpert::_startFresh(status);
  mPLL.external = 0;
}

void tKORARefClkSubExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  if (!mSourceRoute || !mRateRoute) {
    setStatus(status, kStatusNullObject, kKORARefClkSubExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  // Decided from the value the user asked for: the onboard clock is
  // rewritten to "10MHzRefClock" below, and that rewritten value must not
  // count as an external reference on the next verification.
  mPLL.external = _isExternalName(mSourceRoute->getSourceTerminal().getRequestedValue(), status) ? 1 : 0;

  // Separate from mPLL.external. For the onboard clock this stays true, so the rate is routed,
  // while the PLL flag is 0 and no PLL settings are deployed.
  bool external = true;
  switch (_classifySource(status)) {
    case tSourceKind::none:
      external = false;
      break;
    case tSourceKind::onboard:
      _checkRate(k10MHz, status, kKORARefClkSubExpertPath, kStatusRateConflict);
      _updateSource(kw10MHzRefClock, status, kKORARefClkSubExpertPath, __LINE__);
      break;
    case tSourceKind::other:
      // The base class accepts this terminal at 10 MHz, but this family refuses it with the
      // property ID and the requested name in the description.
      if (_sourceIs(kwPXI_Clk10, status)) {
        tGenericStatusDescription description;
        const tTerminalName requested(mSourceRoute->getSourceTerminal().getRequestedValue());
        if (!copied(requested, status, kKORARefClkSubExpertPath, __LINE__)) return;
        addPropertyIDReportItem(description, nReportItems::kProperty, kSourceID);
        description.addWStringItem(nReportItems::kValue, requested);
        setStatus(status, kStatusPXIClk10NotSupported, kKORARefClkSubExpertPath, __LINE__, &description);
        // Leaves before any routing, so both routes remain withdrawn and the PLL settings are not
        // touched.
        return;
      }
      if (_sourceIs(kw10MHzRefClock, status)) {
        _checkRate(k10MHz, status, kKORARefClkSubExpertPath, kStatusRateConflict);
      } else if (_sourceIs(kwPXIe_Clk100, status)) {
        // With the rate unset this stores 1e8, and the rate route then looks for a 1e8 entry in
        // the product's list. A user-set 1e7 is a conflict.
        _checkRate(k100MHz, status, kKORARefClkSubExpertPath, kStatusRateConflict);
      } else {
        _checkUnknownTerminal(status, kKORARefClkSubExpertPath);
      }
      break;
  }
  _routeSource(status);
  if (status.isFatal()) return;
  _routeRate(external, status);
  // Comes last because deploy does nothing on a fatal status: a failed route keeps new PLL
  // settings from being deployed and leaves earlier ones in place.
  mPLL.deploy(mDevice, kKORARefClkSubExpertPath, status);
}

void tKORARefClkSubExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  mPLL.addOperation(nControlOperations::kStart, collector, status);
}

void tKORARefClkSubExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  mPLL.addOperation(nControlOperations::kStop, collector, status);
}

// ---- tTovanRefClkSubExpert ----------------------------------------------------------

tTovanRefClkSubExpert::tTovanRefClkSubExpert(nQVQATA200::iTaskFacade* taskFacade,
                                             nQVSWERVE000::iRoutingFactory* routingFactory,
                                             nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                             const nQVHUXO100::tGUID* device,
                                             const nQVTARNRLP100::tProductDescriptorRecord* product,
                                             tMFXAttributeMap& attributeMap, tStatus2& status)
    : tRefClkSubExpert(taskFacade, routingFactory, terminalUtilities, device,
                       product != nullptr ? product->timebaseCaps : nullptr, attributeMap, status) {
  // A null product gives the base no timebase capabilities, and verify then ends with the
  // missing-data status.
  mPLL.initialize(taskFacade, product, kTovanRefClkSubExpertPath, status);
}

void tTovanRefClkSubExpert::reportReferenceClockConflict(tStatus2& status, int32_t /*code*/, tTerminalAttribute& source,
                                                         nQVQATA200::tAttribute<double>& rate) {
  reportConflict(status, kStatusRateConflict, kTovanRefClkSubExpertPath, __LINE__, source, rate);
}

void tTovanRefClkSubExpert::_startFresh(tStatus2& status) {
  tRefClkSubExpert::_startFresh(status);
  // The flag stays 0 until the last steps of verify, so every early return leaves it at 0 and no
  // start or stop operation is added.
  mPLL.external = 0;
}

void tTovanRefClkSubExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  if (!mSourceRoute || !mRateRoute) {
    setStatus(status, kStatusNullObject, kTovanRefClkSubExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  tTerminalAttribute& source = mSourceRoute->getSourceTerminal();
  // Taken from the requested value and kept, since the effective source is rewritten on the next
  // line and the rate check still depends on it.
  const bool onboard = meansOnboardClock(source.getRequestedValue());
  // The onboard clock becomes "None" here, not the 10 MHz terminal as in the other classes. The
  // external test at the end relies on this to answer 0 for it.
  if (onboard) _updateSource(kwNone, status, kTovanRefClkSubExpertPath, __LINE__);
  // Both cases stand for 100 MHz, so OnboardClock with a user-set 1e7 ends here with a conflict.
  // Other sources, "None" included, pass with their rate unchecked.
  if (onboard || _sourceIs(kwPXIe_Clk100, status)) {
    if (!_checkRate(k100MHz, status, kTovanRefClkSubExpertPath, kStatusRateConflict)) return;
  }
  _routeSource(status);
  if (status.isFatal()) return;
  // Neither the rates nor the count is consulted: the first name is routed whatever the effective
  // rate is, so its absence is an error here.
  if (mTimebaseCaps == nullptr || !mTimebaseCaps->referenceClockRateNames.isGiven() ||
      mTimebaseCaps->referenceClockRateNames.value[0] == nullptr) {
    setStatus(status, kStatusMissingData, kTovanRefClkSubExpertPath, __LINE__);
    return;
  }
  const tTerminalName signal(mTimebaseCaps->referenceClockRateNames.value[0]);
  const tTerminalName target(kwRefClockRateInternal);
  if (!copied(signal, status, kTovanRefClkSubExpertPath, __LINE__) ||
      !copied(target, status, kTovanRefClkSubExpertPath, __LINE__)) {
    return;
  }
  mRateRoute->compileRouteNoGroup(signal, target, 0, status);
  if (status.isFatal()) return;
  // Must follow the source rewrite above, because it reads the effective value, and must precede
  // deploy, which acts on the flag.
  mPLL.external = isExternalReference(status);
  mPLL.deploy(mDevice, kTovanRefClkSubExpertPath, status);
}

void tTovanRefClkSubExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  mPLL.addOperation(nControlOperations::kStart, collector, status);
}

void tTovanRefClkSubExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  mPLL.addOperation(nControlOperations::kStop, collector, status);
}

}  // namespace nQVTARNX100
