// The base of every timing expert: the sample clock (its rate 4932, the
// timebase divisor 6379 that produces it, its source terminal and active
// edge on an edge-invertible route, 6226 and 4865, and the task's qualified
// sample-clock terminal 12059), the timebase and reference-clock
// sub-experts, an optional export of the 20 MHz timebase or the 10 MHz
// reference clock, the filter line of the sample-clock source on devices
// with the timing ASIC (the filter group 8734 to 8738), and the attribute
// map through which the framework reaches the attributes.
//
// A device expert creates it (by class name, or directly for a subclass),
// initializes it, verifies the timebase and the sample clock, and collects
// its control operations at commit, start, stop and uncommit.
#pragma once

#include "module/expertbase/attributemap/iAttributeHash.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/tExpertContext.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/ownership.h"
#include "platform/huxou/tGUID.h"
#include "platform/korau/filterLines.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/timingInterfaces.h"

namespace nQVTARNX100 {

class tEdgeInvertibleInputRouteExpert;
class tOutputRouteExpert;
class tRefClkSubExpert;
class tTimebaseSubExpert;

// Hands a filter-line manager back to its factory with a fresh status.
struct tDestroyFilterLineManager {
  void operator()(nQVKORAX100::iFilterLineManager* manager) const noexcept;
};

class tTimingExpert : public virtual nQVQATA200::iTimingExpert {
 public:
  QV_BROKER_CLASS(tTimingExpert);

  using tRoundingFunction = uint32_t (*)(double);

  static constexpr nQVVTXA100::tAttributeID kSourceID = 6226;
  static constexpr nQVVTXA100::tAttributeID kEdgeID = 4865;
  static constexpr nQVVTXA100::tAttributeID kTerminalID = 0x2F1B;
  // The filter group of the sample clock's source, 8734 to 8738.
  static constexpr tFilterGroupIDs kSampleClockFilterIDs = filterGroupFrom(8734);

  tTimingExpert() noexcept;
  ~tTimingExpert() override;

  // Registers the attributes and, for a device, builds the sub-experts, the
  // routes and the filter-line manager.  device is the device's object in
  // the configuration store; the call holds its own reference.
  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                          nQVSWERVE000::iRoutingFactory* routingFactory,
                          nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, const iAttributeHash* hash,
                          const nQVSTL100::tWString& sampleClockTerminal, nQVTRAX100::tStatus2& status);
  virtual void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  virtual void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  virtual void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  virtual void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // Compiles the clock routes to routeTarget and settles the divisor and the
  // rate: derived from the timebase for the onboard clock (rounded by
  // rounding and kept within the divisors given), known only when set for
  // an external clock.  rate receives the rate in effect, externalTerminal
  // the external clock's source-terminal attribute (null for the onboard
  // clock); clear only withdraws the source route.
  virtual void verifyTimebase(uint32_t minimumDivisor, uint32_t maximumDivisor, const nQVSTL100::tWString& routeTarget,
                              nQVTRAX100::tStatus2& status, tTerminalAttribute** externalTerminal, f64k* rate,
                              tRoundingFunction rounding, uint32_t clear);
  // Hands the sample-clock source's filter specification to the manager.
  virtual void specifyTriggerFilterLines(nQVTRAX100::tStatus2& status);
  // Routes the clock (the source attribute's when clockTerminal is empty)
  // to target, through a filter line when the filter flags ask for one.
  virtual void compileClockRoutes(const nQVSTL100::tWString& clockTerminal, const nQVSTL100::tWString& target,
                                  nQVTRAX100::tStatus2& status, uint32_t signalModifiers);

  // iTimingExpert
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // The identifiers of the map that getAttribute answers, in the hash's order.
  void enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) override;

  // Decides whether the sample clock is external and verifies the timebase
  // (the master timebase for an external clock unless the timebase is in
  // use); rate receives the timebase rate.
  void verifySampleTimebase(uint32_t defaultDivisor, const nQVSTL100::tWString& target, nQVTRAX100::tStatus2& status,
                            f64k* rate, uint32_t timebaseInUse, uint32_t clearTimebaseRoute);
  // The divisor of the device's divisor list whose rate interval, between
  // the minimum and the maximum count, holds the rate.  The cursors, when
  // given, narrow the list searched and are narrowed in turn.
  uint32_t selectDivisorForRate(const f64k& rate, double minimumCount, double maximumCount,
                                nQVTRAX100::tStatus2& status, const uint32_t** lowCursor, const uint32_t** highCursor);
  // -200132 naming the timebase rate, the rate and the divisor (as "-").
  void reportUnknownTimebaseRate(nQVTRAX100::tStatus2& status, nQVQATA200::tAttribute<double>* timebaseRate,
                                 nQVQATA200::tAttribute<double>* rate, nQVQATA200::tAttribute<uint32_t>* divisor);

  // ---- what subclasses and tests read -----------------------------------
  const nQVTARNRLP100::tProductDescriptorRecord* getProduct() const noexcept { return mProduct; }
  uint32_t getDevicePropertyValue() const noexcept { return mDevicePropertyValue; }
  tMFXAttributeMap& getAttributeMap() noexcept { return mAttributeMap; }
  tRefClkSubExpert* getRefClkSubExpert() const noexcept { return mRefClkSubExpert.get(); }
  tTimebaseSubExpert* getTimebaseSubExpert() const noexcept { return mTimebaseSubExpert.get(); }
  tEdgeInvertibleInputRouteExpert* getSourceRoute() const noexcept { return mSourceRoute.get(); }
  tOutputRouteExpert* getExportRoute() const noexcept { return mExportRoute.get(); }
  const nQVSTL100::tWString* getExportSignal() const noexcept { return mExportSignal; }
  nQVKORAX100::iFilterLineManager* getFilterLineManager() const noexcept { return mFilterLineManager.get(); }
  nQVQATA200::tAttribute<double>& rate() noexcept { return mRate; }
  nQVQATA200::tAttribute<uint32_t>& divisor() noexcept { return mDivisor; }
  tTerminalAttribute& terminal() noexcept { return mTerminal; }
  uint32_t isRateKnown() const noexcept { return mRateKnown; }
  uint32_t isClockExternal() const noexcept { return mClockIsExternal; }
  const tFilterLine& getFilterSourceLine() const noexcept { return mSampleClockFilter.filterSourceLine; }
  const tFilterLine& getFilterTargetLine() const noexcept { return mSampleClockFilter.filterTargetLine; }
  uint32_t getFilterLineManagerValue() const noexcept { return mFilterLineManagerValue; }
  void setFilterOnlyWhenEnabled(uint32_t flag) noexcept { mFilterOnlyWhenEnabled = flag; }

 protected:
  // The sample clock's rate and divisor take back what the application set
  // (their defaults when it set none): a verification starts from those,
  // not from what an earlier verification derived or coerced them to.
  void _takeApplicationClockValues(nQVTRAX100::tStatus2& status);
  // A clock route that is taken back, or compiled from a terminal other
  // than the source attribute's, leaves that attribute holding what the
  // application set, not the form an earlier compile qualified it to; the
  // next compile from the attribute routes it afresh.
  void _takeBackClockSource(nQVTRAX100::tStatus2& status);
  void _registerAttributes(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash,
                           nQVTRAX100::tStatus2& status);
  // The parts built from the context (each only while the status holds no
  // error; a part whose creation failed is destroyed again, and what it
  // filed in the map is taken out before).
  void _createRefClkSubExpert(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  void _createTimebaseSubExpert(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  void _createSourceRoute(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  void _createExportRoute(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  void _createFilterLineManager(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  // The onboard clock's divisor and rate from the timebase.
  void _deriveDivisor(uint32_t minimumDivisor, uint32_t maximumDivisor, tRoundingFunction rounding,
                      const f64k& timebaseRate, nQVTRAX100::tStatus2& status);
  // -201002 when an external clock named after a timebase runs at another rate.
  void _checkNamedClockRate(nQVTRAX100::tStatus2& status);
  // The filter lines of a clock that has to pass a filter.
  void _resolveFilterLines(const tTerminalName& clock, const nQVSTL100::tWString& target, nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  uint32_t mDevicePropertyValue = 0;
  const nQVTARNRLP100::tTimebaseCaps* mTimebaseCaps = nullptr;
  nQVSWERVE000::iTerminalUtilities* mTerminalUtilities = nullptr;
  nQVHUXO100::tGUID mDevice;
  tMFXAttributeMap mAttributeMap;
  const uint32_t* mDivisorsBegin = nullptr;
  const uint32_t* mDivisorsEnd = nullptr;
  nQVQATA200::tAttribute<double> mRate{nQVTARNR100::nAttributes::kSampleClockRate};
  uint32_t mRateKnown = 0;
  nQVQATA200::tAttribute<uint32_t> mDivisor{nQVTARNR100::nAttributes::kSampleClockDivisor};
  uint32_t mClockIsExternal = 0;
  tTerminalAttribute mTerminal{kTerminalID};
  const nQVSTL100::tWString* mExportSignal = nullptr;
  uint32_t mFilterOnlyWhenEnabled = 0;
  // The filter attributes of the sample clock's source and the two ends of
  // its filtered route.
  tTriggerFilterGroup mSampleClockFilter{kSampleClockFilterIDs};
  uint32_t mFilterLineManagerValue = nQVKORAX100::kNoFilterLine;

  // The parts the expert owns, last, so that they go first, in the reverse
  // of this order, while the attributes they were built over still stand.
  nQVTARNR100::tOwningPtr<nQVKORAX100::iFilterLineManager, tDestroyFilterLineManager> mFilterLineManager;
  nQVTARNR100::tHeapObjectPtr<tRefClkSubExpert> mRefClkSubExpert;
  nQVTARNR100::tBrokerObjectPtr<tTimebaseSubExpert> mTimebaseSubExpert;
  nQVTARNR100::tHeapObjectPtr<tEdgeInvertibleInputRouteExpert> mSourceRoute;
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mExportRoute;
};

}  // namespace nQVTARNX100
