// The input stream of hardware-timed single-point input: it owns the engine
// and the stream-circuit map, turns a read of several samples into
// single-sample reads and hands the time stamps to the timing sink.
#pragma once

#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/hwtsp/tGrumbelInputHWTSPController.h"
#include "platform/joltu/streams.h"

namespace nQVTARNP100 {

class tKORAInputHWTSPControllerPrimitive : public nQVPLOV100::iInputStream, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tKORAInputHWTSPControllerPrimitive);
  tKORAInputHWTSPControllerPrimitive() noexcept = default;
  ~tKORAInputHWTSPControllerPrimitive() override;
  tKORAInputHWTSPControllerPrimitive(const tKORAInputHWTSPControllerPrimitive&) = delete;
  tKORAInputHWTSPControllerPrimitive& operator=(const tKORAInputHWTSPControllerPrimitive&) = delete;

  uint32_t read(uint32_t samples, uint32_t timeoutMs, void* buffer, uint32_t unused, nQVPLOV100::iTimingSink* sink,
                nQVTRAX100::tStatus2& status) override;               // slot 0
  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override;  // slot 1
  virtual void start(nQVTRAX100::tStatus2& status);                   // slot 2
  virtual void unsupportedOperation3(nQVTRAX100::tStatus2& status);   // slot 3
  virtual void reset(nQVTRAX100::tStatus2& status);                   // slot 4
  virtual void noOperation5(nQVTRAX100::tStatus2& /*status*/) {}      // slot 5
  virtual void unsupportedOperation6(nQVTRAX100::tStatus2& status);   // slot 6
  virtual void noOperation7(nQVTRAX100::tStatus2& /*status*/) {}      // slot 7
  virtual void abort(nQVTRAX100::tStatus2& status);                   // slot 8

  void createController(nQVKORA100::iInputHWTSPErrorResolver* resolver, nQVTRAX100::tStatus2& status);
  // Takes the controller record: wait modes, value layout and lateness.  A
  // layout that could read outside a ring entry is refused (-50150).
  void configureFromSettings(const nQVTARNR100::tHWTSPControllerRecord& record, nQVTRAX100::tStatus2& status);
  // Builds the stream-circuit map and lays out the pushed memory; a ring
  // that holds no entry, a null or misaligned ring or status address is
  // refused (-50150).
  void createStreamMap(nQVKORAR100::iRegisterBus* bus, uint64_t statusAreaBase, uint32_t statusOffset,
                       uint64_t ringAddress, uint32_t ringBytes, nQVTRAX100::tStatus2& status);

  nQVKORA100::tGrumbelInputHWTSPController* controller() const noexcept { return mEngine; }
  const nQVTARNR100::tHWTSPControllerRecord& record() const noexcept { return mRecord; }

 private:
  nQVTARNR100::tHWTSPControllerRecord mRecord;
  nQVKORA100::tGrumbelInputHWTSPController* mEngine = nullptr;
  nQVKORA100::tStreamCircuitRegMap* mMap = nullptr;
  std::atomic<uint32_t> mAbortRequested{0};
  uint32_t mFirstRead = 1;
  nQVTARNR100::tInt128 mNextTimestamp;
};

}  // namespace nQVTARNP100
