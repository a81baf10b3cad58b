#include "module/runtime/timing/timerFunctions.h"

#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {

using nQVKEVA100::tTimerTimeUnit;
using nQVKOALA_1_0::setStatus;

namespace {

using nQVTARNR100::kStatusTimebaseBackwards;
using nQVTARNR100::kStatusTimerRunning;
constexpr int32_t kBadTimeUnit = nQVTARNR100::kStatusBadArgument;

inline bool holdsError(const int32_t* status) { return status != nullptr && *status < 0; }
inline bool validUnit(tTimerTimeUnit u) { return u >= 0 && u < nQVKEVA100::kTimeUnitCount; }

// Steps 2 and 3 of the conversion, for different units.
uint64_t convertDifferentUnits(uint64_t value, tTimerTimeUnit from, tTimerTimeUnit to, int32_t* status) {
  if (holdsError(status)) return 0;
  if (!validUnit(from) || !validUnit(to)) {
    setStatus(status, kBadTimeUnit);
    return 0;
  }
  const uint64_t factor = nQVKEVA100::tTimerUtility::conversionTable[from][to];
  return from >= to ? value * factor : value / factor;
}

__extension__ typedef unsigned __int128 tU128;

inline tInt128 negate(tInt128 v) {
  v.low = ~v.low + 1;
  v.high = ~v.high + (v.low == 0 ? 1 : 0);
  return v;
}
inline bool isNegative(const tInt128& v) { return (v.high >> 63) != 0; }

}  // namespace

uint64_t convertTimeUnits(uint64_t value, tTimerTimeUnit from, tTimerTimeUnit to, int32_t* status) {
  if (from == to) return value;
  return convertDifferentUnits(value, from, to, status);
}

uint64_t readTimebaseTime(const nQVKEVA100::tTimerTimebaseEfficient& timebase, tTimerTimeUnit unit, int32_t* status) {
  const tTimerTimeUnit resolutionUnit = timebase.getResolutionTimeUnit(status);
  const uint64_t resolution = timebase.getResolutionValue(status);
  const uint64_t now = resolution * timebase.getCounterValue(status);
  if (unit == resolutionUnit) return now;
  return convertDifferentUnits(now, resolutionUnit, unit, status);
}

void startTimer(tTimerRecord& timer, int32_t* status) {
  if (holdsError(status)) return;
  if (timer.running != 0) {
    int32_t local = 0;
    setStatus(status != nullptr ? *status : local, kStatusTimerRunning);
    return;
  }
  timer.start = readTimebaseTime(timer.timebase, timer.timebase.getResolutionTimeUnit(status), status);
  timer.running = 1;
}

uint64_t getElapsedTime(tTimerRecord& timer, tTimerTimeUnit unit, int32_t* status) {
  if (holdsError(status)) return 0;
  const tTimerTimeUnit resolutionUnit = timer.timebase.getResolutionTimeUnit(status);
  uint64_t elapsed = timer.accumulated;
  if (timer.running != 0) {
    const uint64_t now = readTimebaseTime(timer.timebase, resolutionUnit, status);
    if (now > timer.start) {
      elapsed += now - timer.start;
    } else if (now < timer.start) {
      setStatus(status, kStatusTimebaseBackwards);
    }
  }
  return convertTimeUnits(elapsed, resolutionUnit, unit, status);
}

void multiplyInt128(tInt128& a, const tInt128& b) {
  // Unsigned magnitudes and a separate sign: the magnitude of -2^127 is
  // 2^127, which has no signed positive counterpart.
  const bool negative = isNegative(a) != isNegative(b);
  const tInt128 x = isNegative(a) ? negate(a) : a;
  const tInt128 y = isNegative(b) ? negate(b) : b;
  const tU128 p00 = static_cast<tU128>(x.low) * y.low;
  const tU128 p01 = static_cast<tU128>(x.low) * y.high;
  const tU128 p10 = static_cast<tU128>(x.high) * y.low;
  const tU128 p11 = static_cast<tU128>(x.high) * y.high;
  // The 256-bit product as four words w0 (lowest) to w3; w3 is not needed.
  const auto w0 = static_cast<uint64_t>(p00);
  const tU128 middle = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
  const auto w1 = static_cast<uint64_t>(middle);
  const tU128 upper = (middle >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
  const auto w2 = static_cast<uint64_t>(upper);
  tInt128 result{w1, w2};
  if ((w0 >> 63) != 0) {
    result.low += 1;
    if (result.low == 0) result.high += 1;
  }
  a = negative ? negate(result) : result;
}

void shiftInt128(tInt128& value, int32_t count, bool arithmetic) {
  const uint64_t fill = arithmetic && isNegative(value) ? ~uint64_t{0} : 0;
  if (count == 0) return;
  if (count <= -128) {
    value = {0, 0};
    return;
  }
  if (count >= 128) {
    value = {fill, fill};
    return;
  }
  if (count < 0) {
    uint32_t n = static_cast<uint32_t>(-count);
    if (n >= 64) {
      value.high = value.low;
      value.low = 0;
      n -= 64;
    }
    if (n > 0) {
      value.high = (value.high << n) | (value.low >> (64 - n));
      value.low <<= n;
    }
    return;
  }
  uint32_t n = static_cast<uint32_t>(count);
  if (n >= 64) {
    value.low = value.high;
    value.high = fill;
    n -= 64;
  }
  if (n > 0) {
    value.low = (value.low >> n) | (value.high << (64 - n));
    value.high = (value.high >> n) | (fill << (64 - n));
  }
}

}  // namespace nQVTARNR100
