// Reference-clock sub-experts: the device's reference clock, its source
// terminal (attribute 4886) and rate (attribute 4885), checked against the
// terminals the device family accepts and routed to the device's internal
// reference-clock input and rate signal.  On devices with the timing ASIC,
// the family classes also keep the ASIC's PLL configured: while an
// external reference clock is in use they deploy PLL settings to the PLL
// supervisor and offer its start and stop operations.
//
// tRefClkSubExpert serves a device without the timing ASIC;
// tKORARefClkSubExpert and tTovanRefClkSubExpert the two families with it.
// They are members of the timing expert, made and deleted directly.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/caps/tTimebaseCaps.h"
#include "module/expertbase/routes/tInputRouteExpert.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/runtime/registration/ownership.h"
#include "platform/korau/pllSettings.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tRefClkSubExpert : public nQVKEVA100::tHeapObject {
 public:
  static constexpr nQVVTXA100::tAttributeID kRateID = 4885;
  static constexpr nQVVTXA100::tAttributeID kSourceID = 4886;

  // Registers the rate in the map and builds the rate route and the source
  // route.  The task facade is not used by this class.
  tRefClkSubExpert(nQVQATA200::iTaskFacade* taskFacade, nQVSWERVE000::iRoutingFactory* routingFactory,
                   nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                   const nQVTARNRLP100::tTimebaseCaps* timebaseCaps, tMFXAttributeMap& attributeMap,
                   nQVTRAX100::tStatus2& status);
  virtual ~tRefClkSubExpert();
  tRefClkSubExpert(const tRefClkSubExpert&) = delete;
  tRefClkSubExpert& operator=(const tRefClkSubExpert&) = delete;

  // Checks the source and rate the user chose and routes them.
  virtual void verify(nQVTRAX100::tStatus2& status);
  // The PLL's operations around a run; nothing for a device without PLL.
  virtual void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  virtual void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);

  // The routes' operations: rate route then source route; uncommit in the
  // reverse order.
  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // 1 when the source's effective value names an external reference clock
  // (not "None", empty or "OnboardClock").
  uint32_t isExternalReference(nQVTRAX100::tStatus2& status);
  // Records code naming the source and rate attributes with their values.
  void reportReferenceClockConflict(nQVTRAX100::tStatus2& status, int32_t code, tTerminalAttribute& source,
                                    nQVQATA200::tAttribute<double>& rate);

  nQVQATA200::tAttribute<double>& rate() noexcept { return mRate; }
  tRouteExpert* rateRoute() const noexcept { return mRateRoute.get(); }
  tInputRouteExpert* sourceRoute() const noexcept { return mSourceRoute.get(); }

 protected:
  enum class tSourceKind : uint8_t { none, onboard, other };

  // What the requested source names, before any family rule.
  tSourceKind _classifySource(nQVTRAX100::tStatus2& status);
  // Whether the requested source is the terminal (through the terminal
  // utilities, on the device).
  bool _sourceIs(const nQVSTL100::tWString& terminal, nQVTRAX100::tStatus2& status);
  bool _isExternalName(const tTerminalName& name, nQVTRAX100::tStatus2& status);
  // A user-set rate that differs from the terminal's frequency is reported
  // with code; otherwise the frequency becomes the effective rate.
  // Returns false when it reported.
  bool _checkRate(double frequency, nQVTRAX100::tStatus2& status, const char* path, int32_t code);
  // An unknown terminal: a rate never set becomes 0.0 with -200735.
  void _checkUnknownTerminal(nQVTRAX100::tStatus2& status, const char* path);
  // Routes the source, then the rate of an external reference when the
  // row's list names a signal for it.  The name becomes the source's effective value; a failed copy of it is
  // -50352 at path and line.
  // Kept across uses: the two route experts with the source attribute
  // (their routes are withdrawn here and compiled again when this
  // verification asks for them); the timebase capabilities (product data).
  // Sets back what a verification writes: the source and the rate take
  // back what the application set (an earlier verification left the
  // onboard clock's name, a qualified terminal and a named reference's rate
  // as their current values, and this one decides and reports from the
  // application's), and the source and rate routes are withdrawn, so that
  // only the routes this verification compiles remain, as on a fresh
  // sub-expert.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _updateSource(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status, const char* path, uint32_t line);
  void _routeSource(nQVTRAX100::tStatus2& status);
  void _routeRate(bool external, nQVTRAX100::tStatus2& status);
  void _reportConflict(nQVTRAX100::tStatus2& status, int32_t code, const char* path, uint32_t line);

  nQVSWERVE000::iTerminalUtilities* mTerminalUtilities = nullptr;
  const nQVHUXO100::tGUID* mDevice = nullptr;
  const nQVTARNRLP100::tTimebaseCaps* mTimebaseCaps = nullptr;
  nQVQATA200::tAttribute<double> mRate{kRateID};
  nQVTARNR100::tHeapObjectPtr<tRouteExpert> mRateRoute;
  nQVTARNR100::tHeapObjectPtr<tInputRouteExpert> mSourceRoute;
};

// The PLL side of the timing-ASIC families: the settings manager of the PLL
// settings and whether the last verification found an external reference.
class tRefClkPLL {
 public:
  tRefClkPLL() = default;
  // Removes settings still deployed (their outcome is dropped).
  ~tRefClkPLL();
  tRefClkPLL(const tRefClkPLL&) = delete;
  tRefClkPLL& operator=(const tRefClkPLL&) = delete;

  // Binds the manager to the task: environment kind 1 for products of
  // generation 2, kind 2 otherwise, and the PLL supervisor's name.
  void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVTARNRLP100::tProductDescriptorRecord* product,
                  const char* path, nQVTRAX100::tStatus2& status);
  // Gives the settings the device's PLL resource, lets them check what the
  // runtime reported, then deploys them (external) or withdraws them.
  void deploy(const nQVHUXO100::tGUID* device, const char* path, nQVTRAX100::tStatus2& status);
  void addOperation(uint32_t code, tControlOperationList& collector, nQVTRAX100::tStatus2& status);

  tSettingsManager<nQVKORAR100::tPLLSettings> manager;
  uint32_t external = 0;
};

class tKORARefClkSubExpert : public virtual tRefClkSubExpert {
 public:
  tKORARefClkSubExpert(nQVQATA200::iTaskFacade* taskFacade, nQVSWERVE000::iRoutingFactory* routingFactory,
                       nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                       const nQVTARNRLP100::tProductDescriptorRecord* product, tMFXAttributeMap& attributeMap,
                       nQVTRAX100::tStatus2& status);
  ~tKORARefClkSubExpert() override = default;

  void verify(nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void reportReferenceClockConflict(nQVTRAX100::tStatus2& status, int32_t code, tTerminalAttribute& source,
                                    nQVQATA200::tAttribute<double>& rate);

  tSettingsManager<nQVKORAR100::tPLLSettings>& pllSettingsManager() noexcept { return mPLL.manager; }
  uint32_t isExternal() const noexcept { return mPLL.external; }

 private:
  // Kept across uses: the PLL settings manager with its deployed settings
  // (updated, not added again; withdrawn when no external reference is in
  // use).  Sets back the base's values and routes and whether an external
  // reference is in use.
  void _startFresh(nQVTRAX100::tStatus2& status);

  tRefClkPLL mPLL;
};

class tTovanRefClkSubExpert : public tRefClkSubExpert {
 public:
  tTovanRefClkSubExpert(nQVQATA200::iTaskFacade* taskFacade, nQVSWERVE000::iRoutingFactory* routingFactory,
                        nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                        const nQVTARNRLP100::tProductDescriptorRecord* product, tMFXAttributeMap& attributeMap,
                        nQVTRAX100::tStatus2& status);
  ~tTovanRefClkSubExpert() override = default;

  void verify(nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  // Always records -200744.
  void reportReferenceClockConflict(nQVTRAX100::tStatus2& status, int32_t code, tTerminalAttribute& source,
                                    nQVQATA200::tAttribute<double>& rate);

  tSettingsManager<nQVKORAR100::tPLLSettings>& pllSettingsManager() noexcept { return mPLL.manager; }
  uint32_t isExternal() const noexcept { return mPLL.external; }

 private:
  // Kept across uses: the PLL settings manager with its deployed settings
  // (updated, not added again; withdrawn when no external reference is in
  // use).  Sets back the base's values and routes and whether an external
  // reference is in use.
  void _startFresh(nQVTRAX100::tStatus2& status);

  tRefClkPLL mPLL;
};

}  // namespace nQVTARNX100
