// Timebase sub-experts: what a device's timebases are, which terminal the
// sample clock's timebase comes from, its rate, and how a named timebase
// ("100MHzTimebase", "20MHzTimebase", "100kHzTimebase") maps to a divisor of
// the device's master timebase.
//
// The timing expert creates its timebase sub-expert by the class name the
// product's timebase capabilities give and destroys it through its class.
// tTimebaseSubExpert is the abstract base; tFixedFreqTimebaseSubExpert the
// one implementation.
#pragma once

#include "module/expertbase/caps/tTimebaseCaps.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVSWERVE000 {
class iRoutingFactory;
class iTerminalUtilities;
}  // namespace nQVSWERVE000

namespace nQVTARNX100 {

class tMFXAttributeMap;
using tControlOperationCollector = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

class tTimebaseSubExpert : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tTimebaseSubExpert);

  ~tTimebaseSubExpert() override = default;

  // Keeps the terminal utilities, the device and the capability record.
  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVSWERVE000::iRoutingFactory* routingFactory,
                          nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID* device,
                          const nQVTARNRLP100::tTimebaseCaps* timebaseCaps, tMFXAttributeMap& attributeMap,
                          nQVTRAX100::tStatus2& status);
  // Called before the owner's own verification.
  virtual void prepare(nQVTRAX100::tStatus2& status) = 0;
  // The device's fastest timebase.
  virtual f64k& getMasterRate(f64k& out, nQVTRAX100::tStatus2& status) = 0;
  // The rate of the timebase's source terminal, when it is known.
  virtual f64k& getSourceRate(f64k& out, nQVTRAX100::tStatus2& status) = 0;
  // Settles the timebase's source and rate and compiles its route to the
  // target; useMasterTimebase replaces any source by the master timebase,
  // clearRoute only withdraws the route.
  virtual void verify(uint32_t defaultDivisor, const nQVSTL100::tWString& routeTarget, nQVTRAX100::tStatus2& status,
                      uint32_t useMasterTimebase, uint32_t clearRoute) = 0;
  // The timebase rate the last verification left, when it left one.
  virtual f64k& getRate(f64k& out, nQVTRAX100::tStatus2& status) = 0;
  virtual void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t isTimebaseSourceDefault(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVSTL100::tWString& getSourceTerminal(nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status) = 0;

  // The divisor of the master timebase that the terminal names (one of the
  // capability record's timebase names on this device), or 0.
  uint32_t timebaseDivisorForTerminal(const nQVVTXS100::tCaseInsensitiveBasicString& terminal,
                                      nQVTRAX100::tStatus2& status) const;

  const nQVTARNRLP100::tTimebaseCaps* getTimebaseCaps() const noexcept { return mTimebaseCaps; }

 protected:
  tTimebaseSubExpert() noexcept = default;

  nQVSWERVE000::iTerminalUtilities* mTerminalUtilities = nullptr;
  const nQVHUXO100::tGUID* mDevice = nullptr;
  const nQVTARNRLP100::tTimebaseCaps* mTimebaseCaps = nullptr;
};

}  // namespace nQVTARNX100
