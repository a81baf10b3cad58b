// The timebase sub-expert of every product: a timebase of fixed frequency
// derived from the master timebase, or an external one on a terminal.  It
// owns the timebase rate (attribute 4867) and the timebase's input route
// (source terminal 4872, active edge 6380).
#pragma once

#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/registration/ownership.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tEdgeInvertibleInputRouteExpert;

class tFixedFreqTimebaseSubExpert : public tTimebaseSubExpert {
 public:
  QV_BROKER_CLASS(tFixedFreqTimebaseSubExpert);

  static constexpr nQVVTXA100::tAttributeID kTimebaseEdgeID = 6380;

  tFixedFreqTimebaseSubExpert() noexcept;
  ~tFixedFreqTimebaseSubExpert() override;

  // Registers the timebase rate in the map and builds the source route.
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVSWERVE000::iRoutingFactory* routingFactory,
                  nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                  const nQVTARNRLP100::tTimebaseCaps* timebaseCaps, tMFXAttributeMap& attributeMap,
                  nQVTRAX100::tStatus2& status) override;
  void prepare(nQVTRAX100::tStatus2& status) override;
  f64k& getMasterRate(f64k& out, nQVTRAX100::tStatus2& status) override;
  f64k& getSourceRate(f64k& out, nQVTRAX100::tStatus2& status) override;
  void verify(uint32_t defaultDivisor, const nQVSTL100::tWString& routeTarget, nQVTRAX100::tStatus2& status,
              uint32_t useMasterTimebase, uint32_t clearRoute) override;
  f64k& getRate(f64k& out, nQVTRAX100::tStatus2& status) override;
  void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  uint32_t isTimebaseSourceDefault(nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString& getSourceTerminal(nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status) override;

  nQVQATA200::tAttribute<double>& timebaseRate() noexcept { return mTimebaseRate; }
  tEdgeInvertibleInputRouteExpert* sourceRoute() const noexcept { return mSourceRoute.get(); }
  uint32_t isRateValid() const noexcept { return mRateValid; }

 private:
  void _compileRoute(const nQVSTL100::tWString& routeTarget, nQVTRAX100::tStatus2& status);
  // Kept across uses: the source route expert with its attributes (the
  // route it compiled is withdrawn here and compiled again when this
  // verification asks for it); the timebase capabilities and the master rate
  // (product data).
  // Sets back what a verification writes: the rate and the source take the
  // application's values, the rate counts as unknown and the route is
  // withdrawn.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _reportConflict(nQVTRAX100::tStatus2& status, uint32_t line);
  double _masterRate() const noexcept;

  nQVQATA200::tAttribute<double> mTimebaseRate{nQVTARNR100::nAttributes::kTimebaseRate};
  uint32_t mRateValid = 0;
  nQVTARNR100::tHeapObjectPtr<tEdgeInvertibleInputRouteExpert> mSourceRoute;
};

}  // namespace nQVTARNX100
