// Output streams of hardware-timed single-point output: the shared base
// (configuration, start, the check of the pushed update status with its
// acknowledges) and the analog and digital primitives of the timing ASIC.
#pragma once

#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/regmaps/kora/tAO.h"
#include "module/regmaps/kora/tDO.h"
#include "module/regmaps/kora/tOutTimer.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/hwtsp/tGrumbelOutputHWTSPController.h"
#include "platform/joltu/streams.h"

namespace nQVTARNP100 {

class tKORAOutputHWTSPControllerPrimitive : public nQVPLOV100::iOutputStream, public virtual nQVHUXO100::tObject {
 public:
  static constexpr uint32_t kAcknowledgeOffset = 0x28;
  static constexpr uint32_t kLateAcknowledge = 0x10000;
  static constexpr uint32_t kMissedAcknowledge = 0x20000000;

  explicit tKORAOutputHWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept;
  ~tKORAOutputHWTSPControllerPrimitive() override;
  tKORAOutputHWTSPControllerPrimitive(const tKORAOutputHWTSPControllerPrimitive&) = delete;
  tKORAOutputHWTSPControllerPrimitive& operator=(const tKORAOutputHWTSPControllerPrimitive&) = delete;

  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override;  // slot 1
  virtual void start(nQVTRAX100::tStatus2& status);                   // slot 2
  virtual void stop(nQVTRAX100::tStatus2& /*status*/) {}              // slot 3

  void configureFromSettings(const nQVTARNR100::tOutputHWTSPControllerRecord& record, nQVTRAX100::tStatus2& status);
  void createStreamMap(nQVKORAR100::iRegisterBus* blockBus, nQVKORAR100::iRegisterBus* timerBus,
                       uint64_t statusAreaBase, uint32_t statusOffset, nQVTRAX100::tStatus2& status);
  void waitAndCheck(nQVTRAX100::tStatus2& status);
  // The acknowledges and reports of the late and missed bits of a pushed
  // status word.
  void checkUpdateStatus(uint32_t statusWord, nQVTRAX100::tStatus2& status);
  // The supervisor's reset and abort.
  void resetFlags();
  void requestAbort();

  nQVKORA100::tGrumbelOutputHWTSPController* controller() const noexcept { return mEngine; }
  const nQVTARNR100::tOutputHWTSPControllerRecord& record() const noexcept { return mRecord; }

 protected:
  // Whether the primitive may write: -50004 without its maps.
  bool _ready(nQVTRAX100::tStatus2& status);
  bool _aborted() const { return mAbortRequested.load(std::memory_order_relaxed) != 0; }
  // Reads the pushed status word after a write and checks it.
  void _afterWrite(nQVTRAX100::tStatus2& status);

  nQVTARNR100::tOutputHWTSPControllerRecord mRecord;
  uint32_t mLateBitMask = 0;
  uint32_t mMissedBitMask = 0;
  nQVKORA100::tOutTimer* mTimerMap = nullptr;
  nQVKORA100::tGrumbelOutputHWTSPController* mEngine = nullptr;
  std::atomic<uint32_t> mAbortRequested{0};
  nQVREGS000::tRegisterMap* mBlockMap = nullptr;
  bool mUsesDOBlock = false;
};

class tKORAAO_HWTSPControllerPrimitive : public tKORAOutputHWTSPControllerPrimitive {
 public:
  QV_BROKER_CLASS(tKORAAO_HWTSPControllerPrimitive);
  static constexpr uint32_t kMaxChannels = 16;
  tKORAAO_HWTSPControllerPrimitive() noexcept;
  explicit tKORAAO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept;
  // Writes 16-bit signed values, one per bound channel and sample.
  uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                 nQVTRAX100::tStatus2& status) override;
  // Binds the channels of the record to the AO block's direct-data
  // registers; more than 16 channels, or a channel number of 16 or more, is
  // refused (-50150).
  void start(nQVTRAX100::tStatus2& status) override;
  void stop(nQVTRAX100::tStatus2& status) override;
  uint32_t channelCount() const noexcept { return mChannelCount; }

 protected:
  uint32_t mChannelCount = 0;
  nQVREGS000::tRegister* mChannels[kMaxChannels] = {};
};

class tKORADO_HWTSPControllerPrimitive final : public tKORAOutputHWTSPControllerPrimitive {
 public:
  QV_BROKER_CLASS(tKORADO_HWTSPControllerPrimitive);
  tKORADO_HWTSPControllerPrimitive() noexcept;
  explicit tKORADO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept;
  // Writes one 32-bit port value per sample.
  uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                 nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNP100
