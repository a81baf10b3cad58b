// The digital line states a simulated device drives while its digital
// sample clock runs (tSimDevice::setDigitalClockRunning): on its n-th
// sample clock (1 = first) the DI lines take the Gray code of n, n ^ (n >> 1),
// so every clock changes exactly one line and neighbouring samples always
// differ.  A clocked digital input reads these states, one per sample clock.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

constexpr uint32_t drivenLineState(uint64_t clock) noexcept { return static_cast<uint32_t>(clock ^ (clock >> 1)); }

}  // namespace nQVSIM000
