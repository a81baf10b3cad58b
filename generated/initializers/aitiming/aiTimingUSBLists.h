// The AI timing lists of the simulated device and the USB products (product
// rows 36 to 79).  Each is the board list of the same content with the one
// change every USB product has: the acquisition types are finite and
// continuous only, {10178, 10123}, since hardware-timed single point is not
// offered over USB.
//
//   kAITimingMD   conversion level, digital triggers only: V9 (convert clock
//                 500 kHz, divisor 200); rows 37 to 44
//   kAITimingMA   conversion level with analog triggers: V6 (1 MHz, divisor
//                 100); rows 48 to 50, 60, and the conversion-level body of
//                 rows 61 to 69
//   kAITimingSS   sample level: V5 (rates up to 50 MHz, export action 10265
//                 only, no convert clock); the simulated device, rows 45 to
//                 47, 51 to 59 and the sample-level body of rows 70 to 79
//
// Every other entry, the convert clock included, is that of the board list.
#pragma once

#include <array>

#include "generated/initializers/aitiming/aiTimingLists.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAITimingLists {

// Finite and continuous acquisitions only.
constexpr auto kUSBAcquisitionTypes = std::array{i32Discrete(0x1300, 10123, kBufferedSampleModes)};

constexpr auto kAITimingMD = patched(kAITimingV9, kUSBAcquisitionTypes);
constexpr auto kAITimingMA = patched(kAITimingV6, kUSBAcquisitionTypes);
constexpr auto kAITimingSS = patched(kAITimingV5, kUSBAcquisitionTypes);

static_assert(kAITimingMD.size() == 142 && kAITimingMA.size() == 142 && kAITimingSS.size() == 125);

// The lists as the row runner stores them: packed over one pool.
using tAITimingUSBFamily = nRVIGen::tPackedFamily<kAITimingMD, kAITimingMA, kAITimingSS>;

}  // namespace nQVTARNX100::nAITimingLists
