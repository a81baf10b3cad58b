// Programmed-I/O analog input of the timing ASIC: the supervisor is its own
// input stream.  A read strobes a conversion (unless the sample clock runs
// in hardware), watches the input timer's status register and pulls each
// value from the AI data FIFO.  Only complete samples are handed out; a read
// that stops inside a sample leaves the FIFO misaligned, so it reports an
// error and the acquisition must be restarted (event 2) before it reads
// again.
#pragma once

#include <atomic>

#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/regmaps/kora/tAI.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/supervision.h"
#include "platform/joltu/streams.h"

namespace nQVTARNR100 {

class tInputUserImmediateTransferSupervisor final : public nQVPLOV100::iInputStream,
                                                    public nQVPLOV100::iInputStreamPrimitiveSupervisor,
                                                    public tUserSupervisorCore,
                                                    public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tInputUserImmediateTransferSupervisor);
  tInputUserImmediateTransferSupervisor() noexcept = default;
  ~tInputUserImmediateTransferSupervisor() override;
  tInputUserImmediateTransferSupervisor(const tInputUserImmediateTransferSupervisor&) = delete;
  tInputUserImmediateTransferSupervisor& operator=(const tInputUserImmediateTransferSupervisor&) = delete;

  uint32_t read(uint32_t samples, uint32_t timeoutMs, void* buffer, uint32_t unused, nQVPLOV100::iTimingSink* sink,
                nQVTRAX100::tStatus2& status) override;
  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override;

  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVPLOV100::iInputStream* getStream(nQVTRAX100::tStatus2& status) override;

 private:
  tInputImmediateTransferSettings mSettings;
  std::atomic<uint32_t> mAbortRequested{0};
  nQVKORAR100::iMappedIOSupervisor* mAI = nullptr;
  nQVHUXO100::tObject* mControl = nullptr;
  nQVKORA100::tAI* mMap = nullptr;
  nQVOBLA110::iSoftwareActionStreamWritable* mActions = nullptr;
  tInt128 mTimestampBase;
  uint32_t mFinished = 0;
  uint32_t mMisaligned = 0;
  uint64_t mSamplesAcquired = 0;
  uint32_t mSoftwareActionDisabled = 0;
  tTimerRecord mDeadline;
};

}  // namespace nQVTARNR100
