// A simulated timing-ASIC device: one register file per resource (stream
// circuit, AI block with its FIFO data bus, AO block, DI, DO, output timer,
// family FPGA), the host memory the device pushes (status words, the sample
// ring, the output update counter and the toggle word), a sample clock and
// the faults a test can set.  The mapped-I/O resources over the device hand
// out its buses and answer the actions of the control resource.
//
// The pushed words are written with atomic stores, so a reader that polls
// them from another thread sees each word whole.
//
// Pushed layouts (offsets from the area's base):
//   input stream area   base + 16 + 4: u32 status (bits 0-23 count, 24-31 errors)
//   output area         base + 4: u16 toggle word of the AO-only family
//                       base + 16 + 4: u32 status (bit 2 late, bit 3 missed)
//                       base + 16 + 8: u32 whose low byte counts updates
//   ring                entries of valuesPerSample ring words (4 or 8 bytes) and a
//                       u32 tag
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/korau/iMappedIOSupervisor.h"
#include "sim/devices/simAnalogSignal.h"
#include "sim/devices/tRegisterFile.h"

namespace nQVSIM000 {

class tSimDevice;

// Resource indices of a device, as settings name them.
enum tResourceIndex : uint32_t {
  kStreamCircuitResource = 0,
  kAIResource = 1,
  kAOResource = 2,
  kDIResource = 3,
  kDOResource = 4,
  kOutputTimerResource = 5,
  kFPGAResource = 6,
  kControlResource = 7,
  kResourceCount = 8,
};

class QV_PLATFORM_API tSimMappedIOResource final : public nQVKORAR100::iMappedIOSupervisor {
 public:
  tSimMappedIOResource() = default;
  void bindTo(tSimDevice* device, tRegisterFile* registerBus, tRegisterFile* secondBus) noexcept;

  void sendAction(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                  nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override;
  nQVKORAR100::iRegisterBus* getSecondBus(nQVTRAX100::tStatus2& status) override;
  nQVKORAR100::iRegisterBus* getRegisterBus(nQVTRAX100::tStatus2& status) override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  uint32_t busRequests() const noexcept { return mBusRequests.load(); }

 private:
  tSimDevice* mDevice = nullptr;
  tRegisterFile* mRegisterBus = nullptr;
  tRegisterFile* mSecondBus = nullptr;
  std::atomic<uint32_t> mBusRequests{0};
};

struct tSimDeviceConfig {
  bool aoOnlyFamily = false;  // the AO block's update register and the family FPGA's FIFO
  uint32_t ringEntries = 16;
  uint32_t valuesPerSample = 1;  // values per ring entry
  // Bytes of a ring word: 4, or 8 with the value in the word's low half and
  // kRingWordHighHalf in its high half.
  uint32_t ringWordBytes = 4;
  uint32_t aiChannels = 1;       // values one AI conversion puts into the FIFO
  bool digitalLoopBack = false;  // the DI register reads the lines the DO registers drive
  // When set, the AI FIFO and the ring carry the sim's analog signal
  // (sim/devices/simAnalogSignal.h) instead of the sampleValue pattern:
  // value c of a conversion is the code of channel scanChannels[c] at that
  // conversion's instant on the sample clock rate and the range.
  bool analogWaveform = false;
  double sampleClockHz = kSimSampleClockHz;
  double aiRangeHigh = kSimAIRangeHigh;
  uint32_t scanChannels[kSimAIWaveformChannels] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

class QV_PLATFORM_API tSimDevice {
 public:
  static constexpr uint32_t kStatusOffset = 16;
  static constexpr uint32_t kOverflowBit = 1u << 24;
  static constexpr uint32_t kRingWordHighHalf = 0x5A5A5A5Au;

  explicit tSimDevice(const tSimDeviceConfig& config = {});
  ~tSimDevice();
  tSimDevice(const tSimDevice&) = delete;
  tSimDevice& operator=(const tSimDevice&) = delete;

  const tSimDeviceConfig& config() const noexcept { return mConfig; }
  tSimMappedIOResource& resource(uint32_t index) { return mResources[index]; }

  tRegisterFile streamCircuit, ai, aiFifo, ao, di, doBlock, outputTimer, fpga;
  tRegisterFile* registerFiles[8] = {&streamCircuit, &ai, &aiFifo, &ao, &di, &doBlock, &outputTimer, &fpga};
  size_t totalAccesses() const;
  void clearLogs();
  void setLogging(bool on);

  // ---- sample clock -------------------------------------------------------
  void tick(uint32_t clocks = 1);
  // Ticks on each yield of a waiting thread (0: off).
  void tickOnYield(uint32_t clocks);
  // Ticks from a thread of its own every period until stopped.
  void startBackgroundClock(uint32_t periodMicroseconds);
  void stopBackgroundClock();
  uint64_t ticks() const noexcept { return mTicks.load(); }

  // ---- faults -------------------------------------------------------------
  void setInputErrorBits(uint32_t bits);        // ORed into the input status word from now on
  void setTagNeverArrives(bool on);             // new entries keep a stale tag
  void setLateTag(bool on);                     // an entry's tag arrives one clock after its data
  void setMissedClocks(uint32_t clocks);        // the next clocks do not count
  void raiseOutputStatus(uint32_t bits);        // until acknowledged
  void holdOutputStatus(uint32_t bits);         // raised again at once when acknowledged
  void setUpdateNeverAcknowledged(bool on);     // the toggle word stays as it is
  void setUpdatesAcknowledged(uint32_t count);  // only the next count updates flip the toggle word
  void setAIClockRunning(bool on);              // each sample clock converts once into the AI FIFO
  void setAIStatusBits(uint32_t bits);          // ORed into the input timer's status register
  void setAIConversionsProduceNothing(bool on);
  // Each sample clock drives the DI lines with the next state of
  // drivenLineState (sim/devices/simDigitalLines.h), and the input stream's
  // ring entries carry the DI register's value in place of sampleValue.
  void setDigitalClockRunning(bool on);
  // A reply to return for an action instead of the device's own (hostile
  // replies); and a status an action reports.
  void setActionReply(uint32_t code, std::vector<uint8_t> bytes);
  void setActionResult(uint32_t code, int32_t statusCode);
  // Every action reports the status (0: each answers as set above).
  void setAllActionsResult(int32_t statusCode);
  // The ring entry the device writes first after the stream is reserved
  // (latest-sample readers expect the last entry).
  void setFirstEntryIndex(uint32_t index);

  // ---- observation --------------------------------------------------------
  std::vector<uint32_t> actions() const;
  uint32_t actionCount(uint32_t code) const;
  uint32_t inputStatusWord() const;
  uint32_t outputStatusWord() const;
  uint16_t toggleWord() const;
  uint32_t creditBytes() const;
  // The value the device puts into channel c of its sample number s (1 = first).
  static uint32_t sampleValue(uint64_t sample, uint32_t channel) {
    return 0xA5000000u | ((channel & 0xFF) << 16) | static_cast<uint32_t>(sample & 0xFFFF);
  }
  // Value c of conversion number k (1 = first) as the device puts it into
  // the AI FIFO and the ring: the waveform's code (low 16 bits) or the
  // sampleValue pattern.
  uint32_t conversionValue(uint64_t conversion, uint32_t c) const;
  uint32_t dac(uint32_t channel) const;
  uint32_t lines() const;
  void setInputLines(uint32_t lines);
  uint64_t ringAddress() const noexcept { return reinterpret_cast<uintptr_t>(mRing.data()); }
  uint32_t ringBytes() const noexcept { return static_cast<uint32_t>(mRing.size() * 4); }
  uint64_t inputAreaBase() const noexcept { return reinterpret_cast<uintptr_t>(mInputArea); }
  uint64_t outputAreaBase() const noexcept { return reinterpret_cast<uintptr_t>(mOutputArea); }
  uint32_t fifoDepth() const;
  std::vector<uint16_t> fpgaFifoWrites() const;

  // Runs an action (the control resource's slot 8).
  void runAction(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);

 private:
  static void _yieldHook(void* self);
  void _tickLocked();
  void _inputClockLocked();
  void _resetStreamLocked();
  void _installHooks();
  // Takes on the hostile run's fault (simHostileFaults.h), if one is set.
  void _applyHostileFault();
  static void _store(uint32_t& word, uint32_t value) {
    std::atomic_ref<uint32_t>(word).store(value, std::memory_order_release);
  }
  static uint32_t _load(uint32_t& word) { return std::atomic_ref<uint32_t>(word).load(std::memory_order_acquire); }

  tSimDeviceConfig mConfig;
  tSimMappedIOResource mResources[kResourceCount];
  mutable std::recursive_mutex mLock;
  alignas(64) uint32_t mInputArea[16] = {};
  alignas(64) uint32_t mOutputArea[16] = {};
  std::vector<uint32_t> mRing;
  std::atomic<uint64_t> mTicks{0};
  // input stream
  uint32_t mCount = 0;
  uint32_t mWriteIndex = 0;
  uint32_t mFirstEntryIndex = 0;
  uint32_t mCredit = 0;
  uint64_t mSamplesMade = 0;
  uint32_t mErrorBits = 0;
  uint32_t mForcedErrorBits = 0;
  bool mTagNeverArrives = false;
  bool mLateTag = false;
  int64_t mPendingTagIndex = -1;
  uint32_t mPendingTag = 0;
  uint32_t mMissedClocks = 0;
  uint64_t mHostileOnset = 0;  // the clocks counted before the hostile fault begins
  // output
  uint32_t mOutputStatus = 0;
  uint32_t mHeldOutputStatus = 0;
  uint32_t mUpdateCount = 0;
  uint16_t mToggle = 0;
  bool mUpdatePending = false;
  bool mUpdateNeverAcknowledged = false;
  uint32_t mUpdatesAcknowledged = 0xFFFFFFFF;
  bool mAIClockRunning = false;
  void _convertLocked();
  bool _acknowledgeLocked();
  uint32_t mDacs[64] = {};
  std::vector<uint16_t> mFpgaFifo;
  std::vector<uint16_t> mFpgaFifoLog;
  // AI
  std::deque<uint32_t> mAIFifo;
  uint32_t mAIStatusBits = 0;
  bool mAIStarved = false;
  uint64_t mAIConversions = 0;
  // digital
  uint32_t mInputLines = 0;
  uint32_t mOutputLines = 0;
  bool mDigitalClockRunning = false;
  uint64_t mDigitalClocks = 0;
  uint32_t _diLinesLocked() const { return mConfig.digitalLoopBack ? mOutputLines : mInputLines; }
  // actions
  std::vector<uint32_t> mActions;
  std::map<uint32_t, std::vector<uint8_t>> mReplies;
  std::map<uint32_t, int32_t> mResults;
  int32_t mAllActionsResult = 0;
  // clock sources
  uint32_t mTicksPerYield = 0;
  std::atomic<bool> mClockRunning{false};
  std::thread mClockThread;
};

}  // namespace nQVSIM000
