/*
 * Supplies the shared steps of a calibration sequence: it looks up ranges, programs the PWM source
 * and waits for it to settle, corrects readings through tables, and packs constants into command
 * blocks for the storage manager. initialize comes first, because it takes the borrowed managers
 * and sizes the offset and gain tables that storeGainAndOffset fills. The PWM steps also need the
 * sample period, timebase frequency and settling time to be set beforehand. Errors travel in the
 * caller's status, and many steps return at once when it is already fatal, so calls can be chained
 * and the first error stops the later storage writes.
 */
#include "module/calibration/tZCalSWCalibrationLib.h"

#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/iAORuntimeManager.h"
#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;
using nSourcePaths::kZCalSWCalibrationLib;

namespace {

// Shared by offset and gain failures in storeGainAndOffset; the suffix of the reported name and
// the reported line tell the two apart.
constexpr int32_t kConstantOutsideLimits = -201294;
constexpr uint32_t kStoreConstantCommand = 274;
constexpr uint32_t kReadItemCommand = 280;
// In kWaitUnit, so 50 ms.
constexpr uint32_t kFixedWait = 50000;
// Floor of the proportional wait, 15 ms; even a repeated duty waits this long.
constexpr uint32_t kMinimumSettlingWait = 15000;
constexpr nQVKEVA100::tTimerTimeUnit kWaitUnit = nQVKEVA100::kTimeUnitMicrosecond;

// The lines the library's reports carry.
constexpr int32_t kLineUnknownAIRange = 1617;
constexpr int32_t kLineUnknownAOMeasurementRange = 2189;
constexpr int32_t kLineUnknownAOConstantRange = 2209;
constexpr int32_t kLineNoAOChannelInputDunmar = 2294;
constexpr int32_t kLineNoAOChannelInput = 2307;
constexpr int32_t kLineValueOutsideLinearityTable = 1574;
constexpr int32_t kLineOffsetOutsideLimits = 1183;
constexpr int32_t kLineGainOutsideLimits = 1197;

// Builds an interval symmetric about zero from mantissa x 10^exponent; volts(500, -3) runs from
// -0.5 V to +0.5 V.
constexpr tInterval volts(int32_t mantissa, int16_t exponent) {
  return {{-mantissa, exponent, 1}, {mantissa, exponent, 1}};
}

// Copies in host byte order, and memcpy puts no alignment demand on p, which points into plain
// byte arrays.
void putU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Fills 16 bytes, the low bound in 0 to 7 and the high bound in 8 to 15. Copying field by field
// keeps the block layout independent of any padding in tInterval.
void putInterval(uint8_t* p, const tInterval& range) {
  std::memcpy(p, &range.low.mantissa, 4);
  std::memcpy(p + 4, &range.low.exponent, 2);
  std::memcpy(p + 6, &range.low.unitCode, 2);
  std::memcpy(p + 8, &range.high.mantissa, 4);
  std::memcpy(p + 12, &range.high.exponent, 2);
  std::memcpy(p + 14, &range.high.unitCode, 2);
}

}  // namespace

// The order matters: the position is the second index of the offset and gain tables, the AO range
// switches pick entries 0 to 3 by number, and the procedures use entry 0 as +/-10 V.
const tInterval kCalibrationRanges[kCalibrationRangeSlots] = {
    volts(10, 0), volts(5, 0), volts(2, 0), volts(1, 0), volts(500, -3), volts(200, -3), volts(100, -3)};

tZCalSWCalibrationLib::~tZCalSWCalibrationLib() { freeTables(); }

// Walks the rows with mRows, so mRows must still describe the tables being freed; callers change
// it only afterwards.
void tZCalSWCalibrationLib::freeTables() noexcept {
  // Either table may be null alone when just one of the two outer allocations succeeded.
  for (float** table : {mOffsets, mGains}) {
    if (table == nullptr) continue;
    for (uint32_t r = 0; r < mRows; ++r) nQVKEVA100::_memDelete(table[r]);
    nQVKEVA100::_memDelete(table);
  }
  // Clearing both pointers turns a second call into a no-op, as when the destructor runs after a
  // failed initialize.
  mOffsets = nullptr;
  mGains = nullptr;
}

// Can be called again: the old tables go before new ones are built. The pointers are stored before
// the record is checked, so a rejected record leaves them set while the existing tables stay as
// they were.
void tZCalSWCalibrationLib::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask,
                                       iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                       const nQVTARNRLP100::tProductDescriptorRecord* record,
                                       nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mStorage = storage;
  mAITask = aiTask;
  mAORuntime = aoRuntime;
  mPWM = pwm;
  mRecord = record;
  if (record == nullptr || record->aiCaps == nullptr || record->aiCaps->converter.frontEndADC == nullptr ||
      !record->aiCaps->calibrationRecordCount.isGiven()) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  // Has to precede the change of mRows below, since the old tables are released by their old row
  // count.
  freeTables();
  mADCResolution = record->aiCaps->converter.frontEndADC->resolutionBits;
  const uint32_t rows = record->aiCaps->calibrationRecordCount.value;
  int32_t code = 0;
  const size_t tableBytes = size_t{rows} * sizeof(float*);
  mOffsets = static_cast<float**>(nQVKEVA100::_memNewUsingCRT(tableBytes, 0, &code));
  mGains = static_cast<float**>(nQVKEVA100::_memNewUsingCRT(tableBytes, 0, &code));
  // Zeroed row pointers let freeTables meet null instead of garbage for rows that were not reached
  // after a failed allocation.
  if (mOffsets != nullptr) std::memset(mOffsets, 0, tableBytes);
  if (mGains != nullptr) std::memset(mGains, 0, tableBytes);
  // Set before the rows are allocated, so that the failure path below can release those already
  // obtained. If row 3 of 8 fails, rows 0 to 2 are still found and freed.
  mRows = rows;
  if (mOffsets != nullptr && mGains != nullptr) {
    for (uint32_t r = 0; r < rows && code == 0; ++r) {
      for (float** table : {mOffsets, mGains}) {
        // A row has one float per range slot, and the zeroing means an uncalibrated range reads as
        // gain 0 and offset 0.
        table[r] = static_cast<float*>(nQVKEVA100::_memNewUsingCRT(kCalibrationRangeSlots * sizeof(float), 0, &code));
        if (table[r] != nullptr) std::memset(table[r], 0, kCalibrationRangeSlots * sizeof(float));
      }
    }
  }
  if (code != 0) {
    freeTables();
    // Only after freeTables, which needs the count. With 0 rows the accessors return null and
    // storeGainAndOffset refuses each row.
    mRows = 0;
    setStatus(status, code, kZCalSWCalibrationLib, __LINE__);
  }
}

// False without a record, so a true answer also proves that mRecord is not null; measureReference
// relies on that.
bool tZCalSWCalibrationLib::isBoard(const char (&tag)[5]) const noexcept {
  return mRecord != nullptr && mRecord->boardTag.equals(tag);
}

// A null range is reported like an unlisted one. Slot 0 is also a valid answer, so callers must
// look at the status and not at the returned value.
tCalibrationRangeSlot tZCalSWCalibrationLib::aiRangeIndex(const tInterval* range, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (range != nullptr) {
    for (uint32_t slot = 0; slot < kCalibrationRangeSlots; ++slot) {
      // A fresh status per comparison keeps whatever isEqual reports away from the caller and from
      // the next entry.
      nQVTRAX100::tStatus2 local;
      if (tInterval::isEqual(kCalibrationRanges[slot], *range, local)) return slot;
    }
  }
  setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAIRange);
  return 0;
}

// The range code is not a slot: codes 0, 1, 5 and 6 select 10 V, 5 V, 2 V and 1 V, and codes 2 to
// 4 are rejected.
const tInterval& tZCalSWCalibrationLib::aoMeasurementRange(uint32_t aoRangeCode, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kCalibrationRanges[0];
  switch (aoRangeCode) {
    case 0:
      return kCalibrationRanges[0];
    case 1:
      return kCalibrationRanges[1];
    case 5:
      return kCalibrationRanges[2];
    case 6:
      return kCalibrationRanges[3];
    default:
      setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAOMeasurementRange);
      return kCalibrationRanges[0];
  }
}

// Holds the same mapping as aoMeasurementRange but serves the storage key, while the other chooses
// the range to measure with. calibrateAOChannel uses both, so a change to one does not carry over
// to the other.
const tInterval& tZCalSWCalibrationLib::aoConstantRange(uint32_t aoRangeCode, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kCalibrationRanges[0];
  switch (aoRangeCode) {
    case 0:
      return kCalibrationRanges[0];
    case 1:
      return kCalibrationRanges[1];
    case 5:
      return kCalibrationRanges[2];
    case 6:
      return kCalibrationRanges[3];
    default:
      setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAOConstantRange);
      return kCalibrationRanges[0];
  }
}

// On a "dnmr" board channels 0 to 63 are their own input numbers. Elsewhere channels 0 to 3 become
// 300 to 303, so channel 2 reads input 302 and channel 4 is an error.
uint32_t tZCalSWCalibrationLib::aoChannelInput(uint32_t channel, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kSignalAOOutputBase;
  if (isBoard("dnmr")) {
    if (channel <= 63) return channel;
    setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineNoAOChannelInputDunmar);
    return kSignalAOOutputBase;
  }
  if (channel <= 3) return kSignalAOOutputBase + channel;
  setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineNoAOChannelInput);
  return kSignalAOOutputBase;
}

// Avoids periods that are whole multiples of the sample period, because the samples would then hit
// the same phases of every PWM cycle. With both timebases at 20 MHz and a sample period of 100, t
// is 20 and m is 2000. 20 kHz gives p = 1000 and v = 20000, a multiple, so the result is 999
// (19980 leaves 1980).
uint32_t tZCalSWCalibrationLib::pwmPeriodTicks(double frequency, nQVTRAX100::tStatus2& status) const {
  if (mRecord == nullptr || mRecord->timebaseCaps == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return 0;
  }
  const double nominal = static_cast<double>(pwmTimebaseFrequency) / frequency;
  // A frequency of 0, a negative or a non-number one has no period in 32 bits.
  if (!(nominal >= 1.0 && nominal < 4294967296.0)) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return 0;
  }
  auto p = static_cast<uint32_t>(nominal);
  const double timebaseMHz = mRecord->timebaseCaps->masterTimebaseRate / 1000000.0;
  // A rate outside the 32-bit range becomes 0, since converting such a double is undefined; the
  // check below then reports it.
  const uint32_t t = timebaseMHz >= 0.0 && timebaseMHz < 4294967296.0 ? static_cast<uint32_t>(timebaseMHz) : 0;
  // The division is in whole MHz, so a PWM timebase under 1 MHz gives m = 0 and is refused.
  const uint32_t m = aiSamplePeriod * (pwmTimebaseFrequency / 1000000);
  // With m = 0 every length would be a "multiple"; no period can avoid the
  // sample period.
  if (m == 0 || t == 0) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return 0;
  }
  uint32_t v = t * p;
  // v stays equal to t x p while both step down. The test on p ends the loop, because at p = 0 the
  // product is 0 and again a multiple; this is reached when t itself is a multiple of m.
  while (v % m == 0 && p != 0) {
    v -= t;
    --p;
  }
  if (p == 0) setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
  return p;
}

void tZCalSWCalibrationLib::setPWMDuty(double dutyPercent, double frequency, tPWMSetting& out,
                                       nQVTRAX100::tStatus2& status, bool fixedWait) {
  // A separate status keeps an earlier error in the caller's status from looking like a period
  // failure, so the record is still computed in that case.
  nQVTRAX100::tStatus2 periodStatus;
  const uint32_t period = pwmPeriodTicks(frequency, periodStatus);
  // Past this return mRecord is known to be non-null, which the register word below needs, and
  // period is at least 1.
  if (periodStatus.isFatal()) {
    nQVKOALA_1_0::mergeStatus(status, periodStatus);
    out = tPWMSetting{};
    return;
  }
  const double highTicks = dutyPercent / 100.0 * period;
  // Truncates to whole ticks and clamps to 0 and the full period. For 50% of 999 ticks, 499.5
  // becomes 499 high and 500 low.
  const uint32_t high = highTicks <= 0.0 ? 0 : highTicks >= period ? period : static_cast<uint32_t>(highTicks);
  const uint32_t low = period - high;
  out.frequency = static_cast<double>(pwmTimebaseFrequency) / period;
  // Computed from the whole ticks, so it is the duty really set (499 / 999 = 0.4995); the
  // procedures use it in place of the requested percentage.
  out.dutyFraction = static_cast<double>(high) / period;
  out.highTicks = high;
  out.lowTicks = low;
  out.periodTicks = period;
  // A board with the timing ASIC takes the high time in the upper half.
  out.registerWord =
      nQVTARNRLP100::hasTimingASIC(*mRecord) ? (high << 16) | (low & 0xFFFF) : (low << 16) | (high & 0xFFFF);
  if (status.isNotFatal()) {
    if (mPWM == nullptr) {
      setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    } else {
      mPWM->setPWM(out.registerWord, status);
    }
  }
  uint32_t wait = 0;
  if (fixedWait) {
    wait = kFixedWait;
  } else if (mPWMSettled == 0) {
    // The first proportional wait takes the full settling time, as there is no settled duty to
    // compare with. Fixed waits do not set the flag.
    wait = static_cast<uint32_t>(pwmSettlingTime);
    mPWMSettled = 1;
  } else {
    // With a settling time of 1,000,000, a change from 0.10 to 0.90 waits 800,000, while 0.50 to
    // 0.51 gives 10,000 and is raised to 15,000.
    const double proportional = std::fabs(mLastDuty - out.dutyFraction) * pwmSettlingTime;
    wait = proportional > kMinimumSettlingWait ? static_cast<uint32_t>(proportional) : kMinimumSettlingWait;
  }
  if (status.isNotFatal()) waitTimeUnits(wait);
  // Stored last, because the wait above compares against the previous duty.
  mLastDuty = out.dutyFraction;
}

// Works in the timer's own resolution unit and returns 1 after a completed wait, 0 when a timer
// call reported an error.
uint32_t tZCalSWCalibrationLib::waitTimeUnits(uint32_t count) {
  tTimerRecord timer;
  int32_t code = 0;
  const nQVKEVA100::tTimerTimeUnit unit = timer.timebase.getResolutionTimeUnit(&code);
  const uint64_t step = timer.timebase.getResolutionValue(&code);
  uint64_t converted = convertTimeUnits(count, kWaitUnit, unit, &code);
  // One extra step covers starting in the middle of a timer tick. With a 1 ms resolution, 15,000
  // microseconds becomes 15, then 16 here and 17 by the next line.
  uint64_t timeout = converted + step;
  if (unit > kWaitUnit && step != 0 && converted % step == 0) timeout += step;
  // If the added steps wrapped around 64 bits, the plain converted time is used.
  if (timeout < converted) timeout = converted;
  timer.timeout = timeout;
  timer.timeoutUnit = unit;
  timer.timeoutSet = 1;
  startTimer(timer, &code);
  if (code < 0) return 0;
  return waitForDeadline(timer);
}

uint32_t tZCalSWCalibrationLib::waitForDeadline(tTimerRecord& timer) {
  if (timer.timeoutSet == 0) return 0;
  int32_t code = 0;
  const auto unit = static_cast<nQVKEVA100::tTimerTimeUnit>(timer.timeoutUnit);
  // The elapsed time is read anew on each pass, so a sleep that ends early only leads to another
  // one. A deadline already past returns 1 without sleeping.
  while (true) {
    const uint64_t elapsed = getElapsedTime(timer, unit, &code);
    if (code < 0) return 0;
    if (elapsed >= timer.timeout) return 1;
    if (!timer.sleeper.canSleep(&code)) return 0;
    const nQVKEVA100::tTimerTimeUnit sleepUnit = timer.sleeper.getTimeUnit(&code);
    const uint64_t remaining = timer.timeout - elapsed;
    // Round up, so every pass sleeps at least one of the sleeper's units
    // and a remainder below one unit cannot spin.
    uint64_t sleep = 0;
    if (sleepUnit > unit) {
      const uint64_t factor = nQVKEVA100::tTimerUtility::conversionTable[sleepUnit][unit];
      // With 1500 microseconds left and a millisecond sleeper, factor 1000 gives 2499 / 1000 = 2.
      // A factor of 0 would divide by zero, so one unit is slept.
      sleep = factor == 0 ? 1 : (remaining + factor - 1) / factor;
    } else {
      sleep = convertTimeUnits(remaining, unit, sleepUnit, &code);
    }
    if (sleep == 0) sleep = 1;
    timer.sleeper.sleep(sleep, &code);
    if (code < 0) return 0;
  }
}

// values is indexed by list position and the tables by row number. The x points of a row must
// ascend for the interval search to work.
void tZCalSWCalibrationLib::applyLinearityTable(double* values, const tRowList& rows, const double* const* xTables,
                                                const double* const* yTables, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  for (uint32_t k = 0; k < rows.count; ++k) {
    const uint32_t r = rows.rows[k];
    const double* x = xTables[r];
    const double* y = yTables[r];
    double& v = values[k];
    constexpr uint32_t last = kFitPointCount - 1;
    // Below the table the correction of the first point is applied as a constant shift, without
    // extending the slope.
    if (v < x[0]) {
      v = v + (y[0] - x[0]);
      continue;
    }
    bool done = false;
    for (uint32_t j = 0; j < last; ++j) {
      // The interval is closed on the left and open on the right, so the divisor below cannot be
      // zero. Points 100 to 110 and 200 to 214 turn a reading of 150 into (50 x 110 + 50 x 214) /
      // 100 = 162.
      if (x[j] <= v && v < x[j + 1]) {
        v = ((x[j + 1] - v) * y[j] + (v - x[j]) * y[j + 1]) / (x[j + 1] - x[j]);
        done = true;
        break;
      }
    }
    if (done) continue;
    if (v > x[last]) {
      v = v + (y[last] - x[last]);
      continue;
    }
    // A NaN fails each comparison and ends here. Positions before k are already corrected, later
    // ones keep their raw values.
    setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineValueOutsideLinearityTable);
    return;
  }
}

float tZCalSWCalibrationLib::boardTemperatureFromVolts(double volts) const {
  // The two sensor scales are 30 mV per degree from 1.5 V and 10 mV per degree from 0.5 V, so 2.25
  // V and 0.75 V both mean 25 degrees.
  const double celsius = isBoard("dnmr") ? (volts - 1.5) * 100.0 / 3.0 : (volts - 0.5) * 100.0;
  return static_cast<float>(celsius);
}

void tZCalSWCalibrationLib::writePolynomialOrder(tMFXEEPROMRuntimeManager* storage, uint32_t index, uint8_t order,
                                                 nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  if (storage == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  // Same layout as in writeCalibrationConstant up to byte 35, followed by a payload of one byte
  // instead of four.
  uint8_t in[37];
  putU32(in, kConstantOrder);
  putU32(in + 4, kFunctionAI);
  putU32(in + 8, index);
  putInterval(in + 12, kCalibrationRanges[0]);
  // Selector 1, the same one calibrateLinearity uses for the coefficients this order belongs to.
  putU32(in + 28, 1);
  putU32(in + 32, 1);
  in[36] = order;
  storage->sendCommand(kStoreConstantCommand, in, sizeof in, nullptr, 0, status);
}

// The selector keeps constants apart that agree in kind, function, row and range:
// calibrateLinearity writes its c0 and c1 as offset and gain of +/-10 V with selector 1,
// storeGainAndOffset uses 0. The value is passed as raw bytes, so its type is the caller's choice.
void tZCalSWCalibrationLib::writeCalibrationConstant(tMFXEEPROMRuntimeManager* storage, uint32_t kind,
                                                     uint32_t function, uint32_t index, const tInterval& range,
                                                     uint32_t selector, const uint8_t (&value)[4],
                                                     nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  if (storage == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  uint8_t in[40];
  putU32(in, kind);
  putU32(in + 4, function);
  putU32(in + 8, index);
  putInterval(in + 12, range);
  putU32(in + 28, selector);
  putU32(in + 32, 4);
  std::memcpy(in + 36, value, 4);
  storage->sendCommand(kStoreConstantCommand, in, sizeof in, nullptr, 0, status);
}

// Sends the item number and the expected size of 4 bytes; the answer arrives as raw bytes. On an
// early return out is left untouched.
void tZCalSWCalibrationLib::readCalibrationItem(tMFXEEPROMRuntimeManager* storage, uint8_t (&out)[4], uint32_t item,
                                                nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  if (storage == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  uint8_t in[8];
  putU32(in, item);
  putU32(in + 4, 4);
  storage->sendCommand(kReadItemCommand, in, sizeof in, out, 4, status);
}

void tZCalSWCalibrationLib::storeGainAndOffset(double gain, double offset, uint32_t row, const tInterval& range,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tCalibrationRangeSlot slot = aiRangeIndex(&range, status);
  if (status.isFatal()) return;
  if (row >= mRows || mOffsets == nullptr || mGains == nullptr) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  // Narrowed before the check, so the limits judge exactly the value that is stored.
  const auto storedOffset = static_cast<float>(offset);
  mOffsets[row][slot] = storedOffset;
  if (!tZCalCalibrationRangeChecker::checkLimits(storedOffset, range, tZCalCalibrationRangeChecker::kOffsetLimits,
                                                 mRecord, status)) {
    tConstantName name = rangeConstantName(range, status);
    name.append("_offset");
    reportConstantError(status, kConstantOutsideLimits, kZCalSWCalibrationLib, kLineOffsetOutsideLimits, row, name);
    // The gain entry still holds its previous value here, and nothing has been sent to storage.
    return;
  }
  const auto storedGain = static_cast<float>(gain);
  mGains[row][slot] = storedGain;
  if (!tZCalCalibrationRangeChecker::checkLimits(storedGain, range, tZCalCalibrationRangeChecker::kGainLimits, mRecord,
                                                 status)) {
    tConstantName name = rangeConstantName(range, status);
    name.append("_gain");
    reportConstantError(status, kConstantOutsideLimits, kZCalSWCalibrationLib, kLineGainOutsideLimits, row, name);
    return;
  }
  uint8_t bytes[4];
  std::memcpy(bytes, &storedGain, 4);
  // Gain goes first; if that write reports a fatal error, the offset write returns without
  // sending.
  writeCalibrationConstant(mStorage, kConstantGain, kFunctionAI, row, range, 0, bytes, status);
  std::memcpy(bytes, &storedOffset, 4);
  writeCalibrationConstant(mStorage, kConstantOffset, kFunctionAI, row, range, 0, bytes, status);
}

}  // namespace nQVTARNR100
