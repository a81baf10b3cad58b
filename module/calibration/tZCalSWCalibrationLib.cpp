#include "module/calibration/tZCalSWCalibrationLib.h"

#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/iAORuntimeManager.h"
#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;
using nSourcePaths::kZCalSWCalibrationLib;

namespace {

constexpr int32_t kConstantOutsideLimits = -201294;
constexpr uint32_t kStoreConstantCommand = 274;
constexpr uint32_t kReadItemCommand = 280;
constexpr uint32_t kFixedWait = 50000;
constexpr uint32_t kMinimumSettlingWait = 15000;
constexpr int32_t kLinearityResidual = -201293;
constexpr uint32_t kTemperatureSamples = 1000;
constexpr double kOffsetDuty = 50.0;
constexpr double kOffsetFrequency = 30000.0;
constexpr uint32_t kRowZero[1] = {0};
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
constexpr int32_t kLineLinearityResidual = 272;
constexpr int32_t kLineReferenceReadingsEqual = 525;
constexpr int32_t kLineAOCalibrationScratch = 1819;

constexpr tInterval volts(int32_t mantissa, int16_t exponent) {
  return {{-mantissa, exponent, 1}, {mantissa, exponent, 1}};
}

// A zeroed block of doubles from the allocator, freed at scope end.
struct tScratch {
  tScratch(size_t count, int32_t& code) {
    p = static_cast<double*>(nQVKEVA100::_memNewUsingCRT((count == 0 ? 1 : count) * sizeof(double), 0, &code));
    if (p != nullptr) std::memset(p, 0, (count == 0 ? 1 : count) * sizeof(double));
  }
  ~tScratch() { nQVKEVA100::_memDelete(p); }
  tScratch(const tScratch&) = delete;
  tScratch& operator=(const tScratch&) = delete;
  double* p = nullptr;
};

void putU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

void putInterval(uint8_t* p, const tInterval& range) {
  std::memcpy(p, &range.low.mantissa, 4);
  std::memcpy(p + 4, &range.low.exponent, 2);
  std::memcpy(p + 6, &range.low.unitCode, 2);
  std::memcpy(p + 8, &range.high.mantissa, 4);
  std::memcpy(p + 12, &range.high.exponent, 2);
  std::memcpy(p + 14, &range.high.unitCode, 2);
}

}  // namespace

const tInterval kCalibrationRanges[kCalibrationRangeSlots] = {volts(10, 0),   volts(5, 0),    volts(2, 0),
                                                              volts(1, 0),    volts(500, -3), volts(200, -3),
                                                              volts(100, -3)};

tZCalSWCalibrationLib::~tZCalSWCalibrationLib() { freeTables(); }

void tZCalSWCalibrationLib::freeTables() noexcept {
  for (float** table : {mOffsets, mGains}) {
    if (table == nullptr) continue;
    for (uint32_t r = 0; r < mRows; ++r) nQVKEVA100::_memDelete(table[r]);
    nQVKEVA100::_memDelete(table);
  }
  mOffsets = nullptr;
  mGains = nullptr;
}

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
  freeTables();
  mADCResolution = record->aiCaps->converter.frontEndADC->resolutionBits;
  const uint32_t rows = record->aiCaps->calibrationRecordCount.value;
  int32_t code = 0;
  const size_t tableBytes = size_t{rows} * sizeof(float*);
  mOffsets = static_cast<float**>(nQVKEVA100::_memNewUsingCRT(tableBytes, 0, &code));
  mGains = static_cast<float**>(nQVKEVA100::_memNewUsingCRT(tableBytes, 0, &code));
  if (mOffsets != nullptr) std::memset(mOffsets, 0, tableBytes);
  if (mGains != nullptr) std::memset(mGains, 0, tableBytes);
  mRows = rows;
  if (mOffsets != nullptr && mGains != nullptr) {
    for (uint32_t r = 0; r < rows && code == 0; ++r) {
      for (float** table : {mOffsets, mGains}) {
        table[r] = static_cast<float*>(
            nQVKEVA100::_memNewUsingCRT(kCalibrationRangeSlots * sizeof(float), 0, &code));
        if (table[r] != nullptr) std::memset(table[r], 0, kCalibrationRangeSlots * sizeof(float));
      }
    }
  }
  if (code != 0) {
    freeTables();
    mRows = 0;
    setStatus(status, code, kZCalSWCalibrationLib, __LINE__);
  }
}

bool tZCalSWCalibrationLib::isBoard(const char (&tag)[5]) const noexcept {
  return mRecord != nullptr && mRecord->boardTag.equals(tag);
}

tCalibrationRangeSlot tZCalSWCalibrationLib::aiRangeIndex(const tInterval* range,
                                                          nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (range != nullptr) {
    for (uint32_t slot = 0; slot < kCalibrationRangeSlots; ++slot) {
      nQVTRAX100::tStatus2 local;
      if (tInterval::isEqual(kCalibrationRanges[slot], *range, local)) return slot;
    }
  }
  setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAIRange);
  return 0;
}

const tInterval& tZCalSWCalibrationLib::aoMeasurementRange(uint32_t aoRangeCode,
                                                           nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kCalibrationRanges[0];
  switch (aoRangeCode) {
    case 0: return kCalibrationRanges[0];
    case 1: return kCalibrationRanges[1];
    case 5: return kCalibrationRanges[2];
    case 6: return kCalibrationRanges[3];
    default:
      setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAOMeasurementRange);
      return kCalibrationRanges[0];
  }
}

const tInterval& tZCalSWCalibrationLib::aoConstantRange(uint32_t aoRangeCode, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kCalibrationRanges[0];
  switch (aoRangeCode) {
    case 0: return kCalibrationRanges[0];
    case 1: return kCalibrationRanges[1];
    case 5: return kCalibrationRanges[2];
    case 6: return kCalibrationRanges[3];
    default:
      setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineUnknownAOConstantRange);
      return kCalibrationRanges[0];
  }
}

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
  const uint32_t t = timebaseMHz >= 0.0 && timebaseMHz < 4294967296.0 ? static_cast<uint32_t>(timebaseMHz) : 0;
  const uint32_t m = aiSamplePeriod * (pwmTimebaseFrequency / 1000000);
  // With m = 0 every length would be a "multiple"; no period can avoid the
  // sample period.
  if (m == 0 || t == 0) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return 0;
  }
  uint32_t v = t * p;
  while (v % m == 0 && p != 0) {
    v -= t;
    --p;
  }
  if (p == 0) setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
  return p;
}

void tZCalSWCalibrationLib::setPWMDuty(double dutyPercent, double frequency, tPWMSetting& out,
                                       nQVTRAX100::tStatus2& status, bool fixedWait) {
  nQVTRAX100::tStatus2 periodStatus;
  const uint32_t period = pwmPeriodTicks(frequency, periodStatus);
  if (periodStatus.isFatal()) {
    nQVKOALA_1_0::mergeStatus(status, periodStatus);
    out = tPWMSetting{};
    return;
  }
  const double highTicks = dutyPercent / 100.0 * period;
  const uint32_t high = highTicks <= 0.0 ? 0 : highTicks >= period ? period : static_cast<uint32_t>(highTicks);
  const uint32_t low = period - high;
  out.frequency = static_cast<double>(pwmTimebaseFrequency) / period;
  out.dutyFraction = static_cast<double>(high) / period;
  out.highTicks = high;
  out.lowTicks = low;
  out.periodTicks = period;
  out.registerWord = (mRecord->chipTag.equals("kora")) ? (high << 16) | (low & 0xFFFF) : (low << 16) | (high & 0xFFFF);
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
    wait = static_cast<uint32_t>(pwmSettlingTime);
    mPWMSettled = 1;
  } else {
    const double proportional = std::fabs(mLastDuty - out.dutyFraction) * pwmSettlingTime;
    wait = proportional > kMinimumSettlingWait ? static_cast<uint32_t>(proportional) : kMinimumSettlingWait;
  }
  if (status.isNotFatal()) waitTimeUnits(wait);
  mLastDuty = out.dutyFraction;
}

uint32_t tZCalSWCalibrationLib::waitTimeUnits(uint32_t count) {
  tTimerRecord timer;
  int32_t code = 0;
  const nQVKEVA100::tTimerTimeUnit unit = timer.timebase.getResolutionTimeUnit(&code);
  const uint64_t step = timer.timebase.getResolutionValue(&code);
  uint64_t converted = convertTimeUnits(count, kWaitUnit, unit, &code);
  uint64_t timeout = converted + step;
  if (unit > kWaitUnit && step != 0 && converted % step == 0) timeout += step;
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
      sleep = factor == 0 ? 1 : (remaining + factor - 1) / factor;
    } else {
      sleep = convertTimeUnits(remaining, unit, sleepUnit, &code);
    }
    if (sleep == 0) sleep = 1;
    timer.sleeper.sleep(sleep, &code);
    if (code < 0) return 0;
  }
}

void tZCalSWCalibrationLib::applyLinearityTable(double* values, const tRowList& rows, const double* const* xTables,
                                                const double* const* yTables, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  for (uint32_t k = 0; k < rows.count; ++k) {
    const uint32_t r = rows.rows[k];
    const double* x = xTables[r];
    const double* y = yTables[r];
    double& v = values[k];
    constexpr uint32_t last = kFitPointCount - 1;
    if (v < x[0]) {
      v = v + (y[0] - x[0]);
      continue;
    }
    bool done = false;
    for (uint32_t j = 0; j < last; ++j) {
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
    setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineValueOutsideLinearityTable);
    return;
  }
}

float tZCalSWCalibrationLib::boardTemperatureFromVolts(double volts) const {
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
  uint8_t in[37];
  putU32(in, kConstantOrder);
  putU32(in + 4, kFunctionAI);
  putU32(in + 8, index);
  putInterval(in + 12, kCalibrationRanges[0]);
  putU32(in + 28, 1);
  putU32(in + 32, 1);
  in[36] = order;
  storage->sendCommand(kStoreConstantCommand, in, sizeof in, nullptr, 0, status);
}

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
  const auto storedOffset = static_cast<float>(offset);
  mOffsets[row][slot] = storedOffset;
  if (!tZCalCalibrationRangeChecker::checkLimits(storedOffset, range, tZCalCalibrationRangeChecker::kOffsetLimits,
                                                 mRecord, status)) {
    tConstantName name = rangeConstantName(range, status);
    name.append("_offset");
    reportConstantError(status, kConstantOutsideLimits, kZCalSWCalibrationLib, kLineOffsetOutsideLimits, row, name);
    return;
  }
  const auto storedGain = static_cast<float>(gain);
  mGains[row][slot] = storedGain;
  if (!tZCalCalibrationRangeChecker::checkLimits(storedGain, range, tZCalCalibrationRangeChecker::kGainLimits,
                                                 mRecord, status)) {
    tConstantName name = rangeConstantName(range, status);
    name.append("_gain");
    reportConstantError(status, kConstantOutsideLimits, kZCalSWCalibrationLib, kLineGainOutsideLimits, row, name);
    return;
  }
  uint8_t bytes[4];
  std::memcpy(bytes, &storedGain, 4);
  writeCalibrationConstant(mStorage, kConstantGain, kFunctionAI, row, range, 0, bytes, status);
  std::memcpy(bytes, &storedOffset, 4);
  writeCalibrationConstant(mStorage, kConstantOffset, kFunctionAI, row, range, 0, bytes, status);
}

// ---- measurements ---------------------------------------------------------------

void tZCalSWCalibrationLib::measureAverage(const double* const* coefficients, uint32_t positive, uint32_t negative,
                                           const tInterval& range, uint32_t sampleCount, const tRowList& rows,
                                           double* out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mAITask == nullptr || out == nullptr || rows.count == 0) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  // A mean of no samples would divide by zero.
  if (sampleCount == 0) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  const bool wide = mADCResolution >= 17;
  const size_t width = wide ? 4 : 2;
  int32_t code = 0;
  tScratch sums(rows.count, code);
  void* buffer = nQVKEVA100::_memNewUsingCRT(size_t{rows.count} * width * sampleCount, 0, &code);
  if (sums.p == nullptr || buffer == nullptr) {
    nQVKEVA100::_memDelete(buffer);
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  mAITask->configureTask(positive, negative, &range, 0, aiSamplePeriod, sampleCount, {rows.rows, rows.count},
                         status, 0);
  mAITask->readSamples(buffer, status);
  if (status.isNotFatal()) {
    for (uint32_t s = 0; s < sampleCount; ++s) {
      for (uint32_t k = 0; k < rows.count; ++k) {
        const size_t at = size_t{s} * rows.count + k;
        double x = wide ? static_cast<double>(static_cast<const int32_t*>(buffer)[at])
                        : static_cast<double>(static_cast<const int16_t*>(buffer)[at]);
        if (coefficients != nullptr) {
          const double* c = coefficients[k];
          x = c[0] + x * (c[1] + x * (c[2] + x * c[3]));
        }
        sums.p[k] += x;
      }
    }
    for (uint32_t k = 0; k < rows.count; ++k) out[k] = sums.p[k] / sampleCount;
  }
  nQVKEVA100::_memDelete(buffer);
}

void tZCalSWCalibrationLib::measureAverageCode(uint32_t positive, uint32_t negative, const tInterval& range,
                                               uint32_t sampleCount, const tRowList& rows, double* out,
                                               nQVTRAX100::tStatus2& status) {
  measureAverage(nullptr, positive, negative, range, sampleCount, rows, out, status);
}

void tZCalSWCalibrationLib::measureAverageLinearized(const double* const* coefficients, uint32_t positive,
                                                     uint32_t negative, const tInterval& range, uint32_t sampleCount,
                                                     const tRowList& rows, double* out, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && coefficients == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  measureAverage(coefficients, positive, negative, range, sampleCount, rows, out, status);
}

void tZCalSWCalibrationLib::measureCorrected(uint32_t positive, uint32_t negative, const tInterval& range,
                                             uint32_t sampleCount, const tRowList& rows, const double* const* xTables,
                                             const double* const* yTables, double* out,
                                             nQVTRAX100::tStatus2& status) {
  measureAverageCode(positive, negative, range, sampleCount, rows, out, status);
  applyLinearityTable(out, rows, xTables, yTables, status);
}

float tZCalSWCalibrationLib::measureBoardTemperature(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0f;
  if (mRows == 0 || mGains == nullptr || mOffsets == nullptr) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return 0.0f;
  }
  double mean = 0.0;
  measureAverageCode(kSignalBoardTemperature, kSignalAIGround, kCalibrationRanges[0], kTemperatureSamples,
                     {kRowZero, 1}, &mean, status);
  if (status.isFatal()) return 0.0f;
  double volts = static_cast<double>(mGains[0][0]) * mean + static_cast<double>(mOffsets[0][0]);
  const auto* calibration = mRecord != nullptr ? mRecord->calibrationDescriptor : nullptr;
  if (calibration != nullptr && calibration->negateTemperature != 0) volts = -volts;
  return boardTemperatureFromVolts(volts);
}

// ---- procedures -------------------------------------------------------------------

void tZCalSWCalibrationLib::calibrateLinearity(const double (&dutyPoints)[kFitPointCount],
                                               double* const* linearityMeasured, double* const* linearityFitted,
                                               const tRowList& rows, double pwmFrequency,
                                               double* const* linearityCoefficients, uint32_t sampleCount,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch means(rows.count, code);
  if (means.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  double x[kFitPointCount] = {};
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    tPWMSetting setting;
    setPWMDuty(dutyPoints[i], pwmFrequency, setting, status, false);
    x[i] = setting.dutyFraction;
    measureAverageCode(kSignalSourceHigh, kSignalAIGround, kCalibrationRanges[0], sampleCount, rows, means.p, status);
    for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) linearityMeasured[rows.rows[k]][i] = means.p[k];
  }
  const bool checked = mRecord != nullptr && (mRecord->familyTag.equals(" trn") || mRecord->familyTag.equals("  cm"));
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    const double* y = linearityMeasured[r];
    double a = 0.0;
    double b = 0.0;
    if (!fitLine(x, y, kFitPointCount, a, b)) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
      return;
    }
    double squares = 0.0;
    for (uint32_t i = 0; i < kFitPointCount; ++i) squares += (a * x[i] + b - y[i]) * (a * x[i] + b - y[i]);
    if (checked && squares / kFitPointCount > 0.5) {
      tConstantName name;
      name.append("pwm linearity");
      reportConstantError(status, kLinearityResidual, kZCalSWCalibrationLib, kLineLinearityResidual, r, name);
      return;
    }
    for (uint32_t i = 0; i < kFitPointCount; ++i) linearityFitted[r][i] = a * x[i] + b;
    fitPolynomial(linearityMeasured[r], linearityFitted[r], linearityCoefficients[r], 3, status);
    writePolynomialOrder(mStorage, r, 3, status);
    constexpr uint32_t kKinds[4] = {kConstantOffset, kConstantGain, kConstantSecondOrder, kConstantThirdOrder};
    for (uint32_t c = 0; c < 4; ++c) {
      const auto value = static_cast<float>(linearityCoefficients[r][c]);
      uint8_t bytes[4];
      std::memcpy(bytes, &value, 4);
      writeCalibrationConstant(mStorage, kKinds[c], kFunctionAI, r, kCalibrationRanges[0], 1, bytes, status);
    }
  }
}

double tZCalSWCalibrationLib::measureReference(double knownValue, uint32_t (&counts)[4], const double* const* xTables,
                                               const double* const* yTables, double pwmFrequency,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  const tRowList row0{kRowZero, 1};
  const tInterval& tenVolts = kCalibrationRanges[0];
  tPWMSetting setting;
  setPWMDuty(kOffsetDuty, pwmFrequency, setting, status, true);
  double m1 = 0.0;
  double m2 = 0.0;
  measureCorrected(kSignalCalibrationReference, kSignalSourceHigh, tenVolts, counts[0], row0, xTables, yTables, &m1,
                   status);
  measureCorrected(kSignalAIGround, kSignalSourceHigh, tenVolts, counts[1], row0, xTables, yTables, &m2, status);
  if (status.isFatal()) return 0.0;
  if (isBoard("bren") || isBoard("dnmr")) {
    // Whole multiples of counts[2] until 0.1 s of samples is covered.
    const double timebase = mRecord->timebaseCaps != nullptr ? mRecord->timebaseCaps->masterTimebaseRate : 0.0;
    if (aiSamplePeriod == 0 || counts[2] == 0) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
      return 0.0;
    }
    const double target = timebase / aiSamplePeriod * 0.1;
    uint64_t count = counts[2];
    while (static_cast<double>(count) < target) count += counts[2];
    if (count > 0xFFFFFFFFu) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
      return 0.0;
    }
    counts[2] = counts[3] = static_cast<uint32_t>(count);
  }
  const bool keswin = isBoard("kswn");
  double m3 = 0.0;
  double m4 = 0.0;
  measureCorrected(keswin ? kSignalSourceHigh : 0, keswin ? 0 : kSignalSourceHigh, tenVolts, counts[2], row0, xTables,
                   yTables, &m3, status);
  const uint32_t p4 = keswin ? kSignalSourceHigh : isBoard("dnmr") ? kSignalAIGround : 8;
  const uint32_t n4 = keswin ? 8 : kSignalSourceHigh;
  measureCorrected(p4, n4, tenVolts, counts[3], row0, xTables, yTables, &m4, status);
  if (status.isFatal()) return 0.0;
  if (m3 - m4 == 0.0) {
    setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineReferenceReadingsEqual);
    return 0.0;
  }
  return knownValue / (m3 - m4) * (m1 - m2);
}

void tZCalSWCalibrationLib::calibrateRangeFromReference(double reference, double pwmFrequency, double dutyPercent,
                                                        const uint32_t (&counts)[3], const tRowList& rows,
                                                        const double* const* xTables, const double* const* yTables,
                                                        tGainRecord* const* gainRecords,
                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch m1(rows.count, code);
  tScratch m2(rows.count, code);
  tScratch m3(rows.count, code);
  if (m1.p == nullptr || m2.p == nullptr || m3.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  const tInterval& tenVolts = kCalibrationRanges[0];
  tPWMSetting setting;
  setPWMDuty(dutyPercent, pwmFrequency, setting, status, true);
  measureAverageCode(kSignalCalibrationReference, kSignalSourceHigh, tenVolts, counts[0], rows, m1.p, status);
  measureAverageCode(kSignalAIGround, kSignalSourceHigh, tenVolts, counts[1], rows, m2.p, status);
  setPWMDuty(kOffsetDuty, kOffsetFrequency, setting, status, true);
  measureAverageCode(kSignalAIGround, kSignalAIGround, tenVolts, counts[2], rows, m3.p, status);
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  applyLinearityTable(m3.p, rows, xTables, yTables, status);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    const double gain = reference / (m1.p[k] - m2.p[k]);
    const double offset = -m3.p[k] * gain;
    if (gainRecords != nullptr && gainRecords[r] != nullptr) *gainRecords[r] = {offset, gain};
    storeGainAndOffset(gain, offset, r, tenVolts, status);
  }
}

void tZCalSWCalibrationLib::measureSourceAmplitude(uint32_t positive, const tInterval& range,
                                                   tGainRecord* const* gainRecords, double frequency1, double duty1,
                                                   double frequency2, double duty2, const uint32_t (&counts)[2],
                                                   const tRowList& rows, const double* const* xTables,
                                                   const double* const* yTables, double* amplitudes,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch m1(rows.count, code);
  tScratch m2(rows.count, code);
  if (m1.p == nullptr || m2.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  tPWMSetting setting;
  setPWMDuty(duty1, frequency1, setting, status, true);
  const double f1 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, kCalibrationRanges[0], counts[0], rows, m1.p, status);  // settles
  measureAverageCode(positive, kSignalAIGround, range, counts[0], rows, m1.p, status);
  setPWMDuty(duty2, frequency2, setting, status, true);
  const double f2 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[1], rows, m2.p, status);
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  if (status.isNotFatal() && f1 == f2) setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    amplitudes[r] = (m1.p[k] - m2.p[k]) / (f1 - f2) * gainRecords[r]->gain;
  }
}

void tZCalSWCalibrationLib::measureSourceSlope(uint32_t positive, uint32_t negative, tGainRecord* const* gainRecords,
                                               double frequency, const double (&dutyPoints)[kFitPointCount],
                                               uint32_t sampleCount, const tRowList& rows,
                                               const double* const* xTables, const double* const* yTables,
                                               double* slopes, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch readings(size_t{rows.count} * kFitPointCount, code);
  tScratch one(rows.count, code);
  if (readings.p == nullptr || one.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  measureAverageCode(positive, negative, kCalibrationRanges[0], sampleCount, rows, one.p, status);  // settles
  double x[kFitPointCount] = {};
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    tPWMSetting setting;
    setPWMDuty(dutyPoints[i], frequency, setting, status, true);
    x[i] = setting.dutyFraction;
    measureCorrected(positive, negative, kCalibrationRanges[0], sampleCount, rows, xTables, yTables, one.p, status);
    for (uint32_t k = 0; k < rows.count; ++k) readings.p[size_t{k} * kFitPointCount + i] = one.p[k];
  }
  for (uint32_t k = 0; k < rows.count; ++k) {
    double slope = 0.0;
    double intercept = 0.0;
    if (status.isNotFatal() && !fitLine(x, readings.p + size_t{k} * kFitPointCount, kFitPointCount, slope, intercept)) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    }
    slopes[k] = status.isFatal() ? 0.0 : slope * gainRecords[k]->gain;
  }
}

void tZCalSWCalibrationLib::calibrateRangeFromSource(const double* amplitudes, uint32_t positive,
                                                     const tInterval& range, double frequency1, double duty1,
                                                     double frequency2, double duty2, const uint32_t (&counts)[3],
                                                     const tRowList& rows, const double* const* xTables,
                                                     const double* const* yTables, tGainRecord* const* gainRecords,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch m1(rows.count, code);
  tScratch m2(rows.count, code);
  tScratch m3(rows.count, code);
  if (m1.p == nullptr || m2.p == nullptr || m3.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  tPWMSetting setting;
  setPWMDuty(duty1, frequency1, setting, status, true);
  const double f1 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[0], rows, m1.p, status);
  setPWMDuty(duty2, frequency2, setting, status, true);
  const double f2 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[1], rows, m2.p, status);
  setPWMDuty(kOffsetDuty, kOffsetFrequency, setting, status, true);
  measureAverageCode(kSignalAIGround, kSignalAIGround, range, counts[2], rows, m3.p, status);
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  applyLinearityTable(m3.p, rows, xTables, yTables, status);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    const double gain = (f1 - f2) * amplitudes[r] / (m1.p[k] - m2.p[k]);
    const double offset = -m3.p[k] * gain;
    if (gainRecords != nullptr && gainRecords[r] != nullptr) *gainRecords[r] = {offset, gain};
    storeGainAndOffset(gain, offset, r, range, status);
  }
}

void tZCalSWCalibrationLib::calibrateAOChannel(uint32_t channel, uint32_t aoRangeCode, int32_t startCode,
                                               int32_t endCode, uint32_t points, const double* const* coefficients,
                                               nQVTRAX100::tStatus2& status) {
  constexpr int32_t kAOConstantOutsideLimits = -201295;
  if (status.isFatal()) return;
  const tInterval& range = aoMeasurementRange(aoRangeCode, status);
  if (status.isFatal()) return;
  if (mAORuntime == nullptr || mRecord == nullptr || mRecord->aoCaps == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  // The step divides by points - 1 in unsigned arithmetic: fewer than two
  // points, or an end below the start, would divide by zero or wrap.
  if (points < 2 || endCode < startCode) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  int32_t code = 0;
  tScratch codes(points, code);
  tScratch volts(points, code);
  if (codes.p == nullptr || volts.p == nullptr) {
    setStatus(status, kStatusMemoryFull, kZCalSWCalibrationLib, kLineAOCalibrationScratch);
    return;
  }
  const nQVTARNRLP100::tAOCaps& ao = *mRecord->aoCaps;
  const bool dunmar = isBoard("dnmr");
  const uint32_t bipolar = (ao.unipolarCapable != 0 && ao.lowEndCheck == 0) ? 0 : 1;
  mAORuntime->configure(channel, 0, bipolar, 0, aoRangeCode, 0, status);
  const uint32_t step = (static_cast<uint32_t>(endCode) - static_cast<uint32_t>(startCode)) / (points - 1);
  const uint32_t input = aoChannelInput(channel, status);
  uint32_t current = static_cast<uint32_t>(startCode);
  for (uint32_t i = 0; i < points; ++i) {
    codes.p[i] = static_cast<int32_t>(current);
    mAORuntime->write(channel, static_cast<uint16_t>(current & 0xFFFF), status);
    measureAverageLinearized(coefficients, input, dunmar ? kSignalAIGround : kSignalAOGround, range,
                             dunmar ? 2000 : 20000, {kRowZero, 1}, &volts.p[i], status);
    current += step;
  }
  // Park the output, then end the AO steps whatever happened.
  nQVTRAX100::tStatus2 parked;
  mAORuntime->write(channel, (ao.unsignedCode != 0 || dunmar) ? 32700 : 0, parked);
  mAORuntime->finish(parked);
  nQVKOALA_1_0::mergeStatus(status, parked);
  if (status.isFatal()) return;
  const auto* calibration = mRecord->calibrationDescriptor;
  if (ao.externalRange != nullptr && ao.externalRange->present != 0 && calibration != nullptr &&
      calibration->aoScaleFactor.isGiven()) {
    for (uint32_t i = 0; i < points; ++i) volts.p[i] *= calibration->aoScaleFactor.value;
  }
  // The last pair is measured but not fitted.
  double gain = 0.0;
  double offset = 0.0;
  if (!fitLine(volts.p, codes.p, points - 1, gain, offset)) {
    setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  const auto* limits = calibration != nullptr && calibration->calibrationLimits.isGiven()
                           ? calibration->calibrationLimits.value
                           : nullptr;
  const auto* entry = nQVTARNRLP100::findCalibrationRangeByID(limits, static_cast<int32_t>(aoRangeCode),
                                                              nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationBounds* bounds = entry != nullptr ? entry->bounds : nullptr;
  const char* suffix = nullptr;
  uint32_t line = 0;
  if (bounds == nullptr || !(bounds->gainUpper > gain && gain > bounds->gainLower)) {
    suffix = "_gain";
    line = 1930;
  } else if (!(bounds->offsetUpper > offset && offset > bounds->offsetLower)) {
    suffix = "_offset";
    line = 1940;
  } else if (!tZCalCalibrationRangeChecker::checkClipping(gain, offset, aoRangeCode, bipolar, mRecord, status)) {
    if (status.isFatal()) return;
    suffix = "_clipping";
    line = 1950;
  }
  if (suffix != nullptr) {
    tConstantName name = rangeConstantName(range, status);
    name.append(suffix);
    reportConstantError(status, kAOConstantOutsideLimits, kZCalSWCalibrationLib, line, channel, name);
    return;
  }
  const tInterval& stored = aoConstantRange(aoRangeCode, status);
  const auto storedGain = static_cast<float>(gain);
  const auto storedOffset = static_cast<float>(offset);
  uint8_t bytes[4];
  std::memcpy(bytes, &storedGain, 4);
  writeCalibrationConstant(mStorage, kConstantGain, kFunctionAO, channel, stored, 0, bytes, status);
  std::memcpy(bytes, &storedOffset, 4);
  writeCalibrationConstant(mStorage, kConstantOffset, kFunctionAO, channel, stored, 0, bytes, status);
}

}  // namespace nQVTARNR100
