// Hardware-timed single-point output of the AO-only family: at most one
// sample per write, the channel values fed into the family FPGA's
// direct-data register and the update strobed through direct-data register
// 0 of the timing ASIC's AO block, with a handshake on a pushed 16-bit
// toggle word whose bit 0 flips each time the device has taken an update.
//
// The FPGA writer and the toggle word come from what the supervisor already
// binds: the FPGA is the second bus of the AO block's resource, and the
// toggle word lies 4 bytes into the output status area that the reserve
// step is told about.
#pragma once

#include "module/regmaps/fpga/tDunmar.h"
#include "module/supervisors/hwtsp/tKORAOutputHWTSPControllerPrimitive.h"

namespace nQVTARNP100 {

class tDunmarStatusPushHelper : public nQVKEVA100::tHeapObject {
 public:
  explicit tDunmarStatusPushHelper(uint64_t toggleWordAddress) noexcept
      : toggleWord(nQVTARNR100::pushedAt<const uint32_t>(toggleWordAddress)) {}
  virtual ~tDunmarStatusPushHelper() = default;
  uint16_t now() const { return static_cast<uint16_t>(nQVTARNR100::loadPushed(toggleWord)); }
  bool ready() const { return (now() & toggleMask) == expectedToggle; }
  void flip() { expectedToggle = static_cast<uint16_t>(toggleMask & ~expectedToggle); }

  const uint32_t* toggleWord;  // its low 16 bits are the toggle word
  uint16_t toggleMask = 1;
  uint16_t expectedToggle = 0;
};

class tDunmarAO_HWTSPControllerPrimitive final : public tKORAOutputHWTSPControllerPrimitive {
 public:
  QV_BROKER_CLASS(tDunmarAO_HWTSPControllerPrimitive);
  static constexpr uint32_t kMaxChannels = 64;
  static constexpr uint32_t kFifoDataOffset = 0x4000;

  tDunmarAO_HWTSPControllerPrimitive() noexcept;
  explicit tDunmarAO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept;
  ~tDunmarAO_HWTSPControllerPrimitive() override;

  uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                 nQVTRAX100::tStatus2& status) override;
  void start(nQVTRAX100::tStatus2& status) override;
  void stop(nQVTRAX100::tStatus2& status) override;

  // The family FPGA and the pushed toggle word, before start.
  void attachFamilyFpga(nQVKORAR100::iRegisterBus* fpgaBus, uint64_t toggleWordAddress, nQVTRAX100::tStatus2& status);
  const tDunmarStatusPushHelper* statusPushHelper() const noexcept { return mHelper; }
  uint32_t channelCount() const noexcept { return mChannelCount; }

 private:
  nQVREGS000::tRegister* mUpdateRegister = nullptr;
  uint32_t mChannelCount = 0;
  nQVTARNR100::tTimerRecord mDeadline;
  nQVTARNRLP100::tDunmar* mFpga = nullptr;
  tDunmarStatusPushHelper* mHelper = nullptr;
};

}  // namespace nQVTARNP100
