// Elapsed-time measurement on the platform's efficient timebase, time-unit
// conversion, and signed 128-bit fixed-point arithmetic (64 fractional
// bits).  The timer functions take a plain status that may be null (the
// caller does not want it).
#pragma once

#include "platform/kevau/timers.h"

namespace nQVTARNR100 {

// Two's complement over 128 bits; as a fixed-point number the value is the
// integer divided by 2^64.
struct tInt128 {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const tInt128&, const tInt128&) = default;
};

struct tTimerRecord {
  nQVKEVA100::tTimerTimebaseEfficient timebase;
  uint64_t start = 0;        // in the timebase's resolution unit
  uint64_t accumulated = 0;  // elapsed before the last start, same unit
  uint32_t running = 0;
  uint64_t timeout = 0;
  int32_t timeoutUnit = 0;
  nQVKEVA100::tTimerTimeWasterSleep sleeper;
  uint32_t timeoutSet = 0;
};

// Equal units: the value, whatever the status.  Otherwise 0 when the status
// holds an error (or a unit is not one of the seven: -50003), else the value
// multiplied by (towards a finer unit) or divided by (truncating, towards a
// coarser unit) the table's factor; products wrap at 64 bits.
uint64_t convertTimeUnits(uint64_t value, nQVKEVA100::tTimerTimeUnit from, nQVKEVA100::tTimerTimeUnit to,
                          int32_t* status);
// The timebase's current time in the unit.
uint64_t readTimebaseTime(const nQVKEVA100::tTimerTimebaseEfficient& timebase, nQVKEVA100::tTimerTimeUnit unit,
                          int32_t* status);
// -50006 when the timer runs already.
void startTimer(tTimerRecord& timer, int32_t* status);
// The accumulated time plus the time since the start while running; a
// counter behind the start adds nothing and gives warning 50202.
uint64_t getElapsedTime(tTimerRecord& timer, nQVKEVA100::tTimerTimeUnit unit, int32_t* status);

// a becomes a x b, rounded to the nearest unit (a half unit away from zero);
// bits above the 128-bit range are lost.
void multiplyInt128(tInt128& a, const tInt128& b);
// A negative count shifts left, a positive one right (with the sign's fill
// when arithmetic); counts of 128 or more give 0 (left) or the fill (right).
void shiftInt128(tInt128& value, int32_t count, bool arithmetic);

}  // namespace nQVTARNR100
