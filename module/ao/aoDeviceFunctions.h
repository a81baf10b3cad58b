// The AO device expert's arithmetic over its channels and the product's AO
// capabilities: the onboard buffer share of each channel, the products of a
// per-channel count and the channel count that must fit 32 bits, and the
// DAC bank mask.  Each reports from the device expert's source.
#pragma once

#include <cstdint>
#include <span>

#include "module/expertbase/caps/tAOCaps.h"
#include "platform/huxou/tGUID.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

inline constexpr char kAORefactorDeviceExpertPath[] = "source/qvmfxx/aoRefactor/tAORefactorDeviceExpert";

struct tOnboardBuffer {
  uint64_t perChannel = 0;       // 0x230B
  uint32_t fifoDivides = 1;      // the FIFO divides evenly among the channels
  uint32_t halfFIFODivides = 1;  // half the FIFO does
};

// The onboard buffer share of each of channelCount channels.  requested,
// when the application set 0x230B, is checked against the share: on the
// timing-ASIC products it must lie in [2, share] (-200077 with that range),
// elsewhere it must equal the share (-200077 naming the device, 0x230B, its
// value and the share).  No channel is an error, never a division by zero.
tOnboardBuffer computeOnboardBufferSize(const nQVTARNRLP100::tAOCaps& ao, uint64_t channelCount,
                                        const uint64_t* requested, bool timingASIC, const nQVHUXO100::tGUID& device,
                                        nQVTRAX100::tStatus2& status);

// perChannel × channelCount, refused with -50175 (before the product is
// formed) when it would not fit 32 bits.
uint32_t checkedChannelProduct(uint64_t perChannel, uint64_t channelCount, uint32_t line, nQVTRAX100::tStatus2& status);

// Bit (channel number / channels per bank) mod 16 set for every channel.
uint16_t aoBankMask(std::span<const uint32_t> channelNumbers, uint32_t channelsPerBank) noexcept;

}  // namespace nQVTARNX100
