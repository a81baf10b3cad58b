// The calibration library's measurements and the calibration procedures the board calibrators run on them.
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

// Reported when the sweep of a row strays too far from its fitted line.
constexpr int32_t kLinearityResidual = -201293;
constexpr uint32_t kTemperatureSamples = 1000;
// Duty and frequency applied while AI ground is measured against itself for the offset.
// measureReference takes only the duty and uses the caller's frequency.
constexpr double kOffsetDuty = 50.0;
constexpr double kOffsetFrequency = 30000.0;
// Row list for measurements that concern row 0 alone; being static, it outlives any tRowList
// pointing at it.
constexpr uint32_t kRowZero[1] = {0};

// The lines the procedures' reports carry.
constexpr int32_t kLineLinearityResidual = 272;
constexpr int32_t kLineReferenceReadingsEqual = 525;
constexpr int32_t kLineAOCalibrationScratch = 1819;

// A zeroed block of doubles from the allocator, freed at scope end.
struct tScratch {
  // A count of 0 still allocates one element, so a null p means a failed allocation. Callers test
  // p and not code.
  tScratch(size_t count, int32_t& code) {
    p = static_cast<double*>(nQVKEVA100::_memNewUsingCRT((count == 0 ? 1 : count) * sizeof(double), 0, &code));
    // The zeroing is needed: measureAverage adds into the block without clearing it first.
    if (p != nullptr) std::memset(p, 0, (count == 0 ? 1 : count) * sizeof(double));
  }
  ~tScratch() { nQVKEVA100::_memDelete(p); }
  // A copy would free the same block twice.
  tScratch(const tScratch&) = delete;
  tScratch& operator=(const tScratch&) = delete;
  double* p = nullptr;
};

}  // namespace

// ---- measurements ---------------------------------------------------------------

void tZCalSWCalibrationLib::measureAverage(const double* const* coefficients, uint32_t positive, uint32_t negative,
                                           const tInterval& range, uint32_t sampleCount, const tRowList& rows,
                                           double* out, nQVTRAX100::tStatus2& status) {
  // Common body of the raw and the linearized average; null coefficients mean raw codes.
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
  // Codes of up to 16 bits come as int16_t; from 17 bits on they need int32_t. The buffer size and
  // the reading below must agree on this.
  const bool wide = mADCResolution >= 17;
  const size_t width = wide ? 4 : 2;
  int32_t code = 0;
  tScratch sums(rows.count, code);
  // Holds the whole acquisition; 32 rows of 4-byte codes and 1000 samples take 128,000 bytes. The
  // size_t factor comes first so the product is not formed in 32 bits.
  void* buffer = nQVKEVA100::_memNewUsingCRT(size_t{rows.count} * width * sampleCount, 0, &code);
  if (sums.p == nullptr || buffer == nullptr) {
    // The sums release themselves, but the buffer is a plain pointer and must be freed on each way
    // out.
    nQVKEVA100::_memDelete(buffer);
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  mAITask->configureTask(positive, negative, &range, 0, aiSamplePeriod, sampleCount, {rows.rows, rows.count}, status,
                         0);
  mAITask->readSamples(buffer, status);
  // After a failed acquisition out keeps its former content, so callers must check the status
  // before using it.
  if (status.isNotFatal()) {
    for (uint32_t s = 0; s < sampleCount; ++s) {
      for (uint32_t k = 0; k < rows.count; ++k) {
        // The samples are interleaved scan by scan in list order: with 4 rows, sample 2 of
        // position 1 is at index 9.
        const size_t at = size_t{s} * rows.count + k;
        double x = wide ? static_cast<double>(static_cast<const int32_t*>(buffer)[at])
                        : static_cast<double>(static_cast<const int16_t*>(buffer)[at]);
        if (coefficients != nullptr) {
          // Indexed by list position, unlike the coefficient tables calibrateLinearity fills by
          // row number.
          const double* c = coefficients[k];
          // The cubic is applied to each sample and not to the mean, because the two differ: codes
          // -1 and 1 average to 0, yet their squares average to 1.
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
  // measureAverage takes null coefficients as a request for raw codes, so they must be caught here
  // or the caller would receive uncorrected values without an error.
  if (status.isNotFatal() && coefficients == nullptr) {
    setStatus(status, kStatusNullObject, kZCalSWCalibrationLib, __LINE__);
    return;
  }
  measureAverage(coefficients, positive, negative, range, sampleCount, rows, out, status);
}

void tZCalSWCalibrationLib::measureCorrected(uint32_t positive, uint32_t negative, const tInterval& range,
                                             uint32_t sampleCount, const tRowList& rows, const double* const* xTables,
                                             const double* const* yTables, double* out, nQVTRAX100::tStatus2& status) {
  measureAverageCode(positive, negative, range, sampleCount, rows, out, status);
  // Returns at once if the measurement failed, so old contents of out are not corrected a second
  // time.
  applyLinearityTable(out, rows, xTables, yTables, status);
}

// Needs row 0 calibrated on +/-10 V beforehand. With the zeroed tables the voltage would be 0,
// which converts to -50 degrees on either sensor scale.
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
  // Slot 0 of row 0 belongs to the range used for the measurement above; gain and offset must
  // match that range.
  double volts = static_cast<double>(mGains[0][0]) * mean + static_cast<double>(mOffsets[0][0]);
  const auto* calibration = mRecord != nullptr ? mRecord->calibrationDescriptor : nullptr;
  // Applied before the conversion, whose subtraction of the sensor's zero-degree voltage depends
  // on the sign.
  if (calibration != nullptr && calibration->negateTemperature != 0) volts = -volts;
  return boardTemperatureFromVolts(volts);
}

// ---- procedures -------------------------------------------------------------------

void tZCalSWCalibrationLib::calibrateLinearity(const double (&dutyPoints)[kFitPointCount],
                                               double* const* linearityMeasured, double* const* linearityFitted,
                                               const tRowList& rows, double pwmFrequency,
                                               double* const* linearityCoefficients, uint32_t sampleCount,
                                               nQVTRAX100::tStatus2& status) {
  // Sweeps the source, fits a straight line of code against duty for each row, then fits the cubic
  // that takes the measured codes onto that line. The order and the four coefficients are written
  // row by row, so an error in a later row leaves earlier rows stored.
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
    // Uses the proportional wait, so neighbouring duty points need less time than a large jump.
    setPWMDuty(dutyPoints[i], pwmFrequency, setting, status, false);
    // The duty after rounding to ticks, not the requested one; otherwise the rounding would show
    // up as nonlinearity.
    x[i] = setting.dutyFraction;
    measureAverageCode(kSignalSourceHigh, kSignalAIGround, kCalibrationRanges[0], sampleCount, rows, means.p, status);
    // The means are by list position, the result table by row number.
    for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) linearityMeasured[rows.rows[k]][i] = means.p[k];
  }
  // Only these two families have the straightness of the sweep checked; the leading blanks are
  // part of the tags.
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
    // The limit is on the mean squared deviation in codes. If every point were off by 1 code the
    // result would be 1.0 and fail; at half a code it is 0.25 and passes.
    if (checked && squares / kFitPointCount > 0.5) {
      tConstantName name;
      name.append("pwm linearity");
      reportConstantError(status, kLinearityResidual, kZCalSWCalibrationLib, kLineLinearityResidual, r, name);
      return;
    }
    // These are the target codes on the ideal line, paired point by point with the measured ones
    // for the cubic fit.
    for (uint32_t i = 0; i < kFitPointCount; ++i) linearityFitted[r][i] = a * x[i] + b;
    fitPolynomial(linearityMeasured[r], linearityFitted[r], linearityCoefficients[r], 3, status);
    writePolynomialOrder(mStorage, r, 3, status);
    // The position in this list is the power of x, so c0 is stored under the offset kind and c1
    // under the gain kind. Selector 1 in the writes keeps them from colliding with the +/-10 V
    // gain and offset of the same row.
    constexpr uint32_t kKinds[4] = {kConstantOffset, kConstantGain, kConstantSecondOrder, kConstantThirdOrder};
    for (uint32_t c = 0; c < 4; ++c) {
      const auto value = static_cast<float>(linearityCoefficients[r][c]);
      uint8_t bytes[4];
      std::memcpy(bytes, &value, 4);
      writeCalibrationConstant(mStorage, kKinds[c], kFunctionAI, r, kCalibrationRanges[0], 1, bytes, status);
    }
  }
}

// Compares the reference with the known value through the same converter, so no gain is needed. m3
// - m4 is the known value in codes and m1 - m2 the reference in codes. With 5.0 V known,
// differences of 16000 and 8000 give 2.5 V. On "bren" and "dnmr" boards the last two entries of
// the caller's counts are overwritten.
double tZCalSWCalibrationLib::measureReference(double knownValue, uint32_t (&counts)[4], const double* const* xTables,
                                               const double* const* yTables, double pwmFrequency,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  const tRowList row0{kRowZero, 1};
  const tInterval& tenVolts = kCalibrationRanges[0];
  tPWMSetting setting;
  // One PWM setting serves all four readings, so the source level drops out of both differences;
  // changing it in between would leave an error behind.
  setPWMDuty(kOffsetDuty, pwmFrequency, setting, status, true);
  double m1 = 0.0;
  double m2 = 0.0;
  measureCorrected(kSignalCalibrationReference, kSignalSourceHigh, tenVolts, counts[0], row0, xTables, yTables, &m1,
                   status);
  measureCorrected(kSignalAIGround, kSignalSourceHigh, tenVolts, counts[1], row0, xTables, yTables, &m2, status);
  if (status.isFatal()) return 0.0;
  // A matching tag implies a non-null mRecord, which is dereferenced next.
  if (isBoard("bren") || isBoard("dnmr")) {
    // Whole multiples of counts[2] until 0.1 s of samples is covered.
    const double timebase = mRecord->timebaseCaps != nullptr ? mRecord->timebaseCaps->masterTimebaseRate : 0.0;
    if (aiSamplePeriod == 0 || counts[2] == 0) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
      return 0.0;
    }
    // At 20 MHz and a sample period of 80, 0.1 s is 25,000 samples, so a counts[2] of 10,000 grows
    // to 30,000. Without timebase data the target is 0 and the count stays.
    const double target = timebase / aiSamplePeriod * 0.1;
    uint64_t count = counts[2];
    while (static_cast<double>(count) < target) count += counts[2];
    // The count is kept in 64 bits so that it cannot wrap while growing; a result that does not
    // fit the 32-bit entry is refused.
    if (count > 0xFFFFFFFFu) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
      return 0.0;
    }
    counts[2] = counts[3] = static_cast<uint32_t>(count);
  }
  const bool keswin = isBoard("kswn");
  double m3 = 0.0;
  double m4 = 0.0;
  // A "kswn" board takes the source on the positive side and the input on the negative one, the
  // reverse of the other boards.
  measureCorrected(keswin ? kSignalSourceHigh : 0, keswin ? 0 : kSignalSourceHigh, tenVolts, counts[2], row0, xTables,
                   yTables, &m3, status);
  // m3 - m4 therefore stands for input 0 minus input 8 in general, input 0 minus AI ground on
  // "dnmr", and input 8 minus input 0 on "kswn". The known value has to carry the matching sign.
  const uint32_t p4 = keswin ? kSignalSourceHigh : isBoard("dnmr") ? kSignalAIGround : 8;
  const uint32_t n4 = keswin ? 8 : kSignalSourceHigh;
  measureCorrected(p4, n4, tenVolts, counts[3], row0, xTables, yTables, &m4, status);
  if (status.isFatal()) return 0.0;
  // Equal readings would divide by zero below.
  if (m3 - m4 == 0.0) {
    setStatus(status, kStatusInvalidData, kZCalSWCalibrationLib, kLineReferenceReadingsEqual);
    return 0.0;
  }
  return knownValue / (m3 - m4) * (m1 - m2);
}

void tZCalSWCalibrationLib::calibrateRangeFromReference(double reference, double pwmFrequency, double dutyPercent,
                                                        const uint32_t (&counts)[3], const tRowList& rows,
                                                        const double* const* xTables, const double* const* yTables,
                                                        tGainRecord* const* gainRecords, nQVTRAX100::tStatus2& status) {
  // Two readings against the source give the reference in codes, a grounded one gives the offset.
  // With a 5.0 V reference and m1 - m2 = 16000 the gain is 0.0003125 V per code, and a grounded
  // mean of 8 codes makes the offset -0.0025 V.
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
  // Holds for both reference readings, whose difference cancels the source level; the setting
  // changes only after the second.
  setPWMDuty(dutyPercent, pwmFrequency, setting, status, true);
  measureAverageCode(kSignalCalibrationReference, kSignalSourceHigh, tenVolts, counts[0], rows, m1.p, status);
  measureAverageCode(kSignalAIGround, kSignalSourceHigh, tenVolts, counts[1], rows, m2.p, status);
  // Moves the source to its fixed offset setting before the grounded reading, so the offset does
  // not depend on the caller's duty and frequency.
  setPWMDuty(kOffsetDuty, kOffsetFrequency, setting, status, true);
  measureAverageCode(kSignalAIGround, kSignalAIGround, tenVolts, counts[2], rows, m3.p, status);
  // The tables work on mean codes, so all three readings must be corrected before gain and offset
  // are computed from them.
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  applyLinearityTable(m3.p, rows, xTables, yTables, status);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    const double gain = reference / (m1.p[k] - m2.p[k]);
    const double offset = -m3.p[k] * gain;
    // The record is optional and is written before the limit check, so it shows the computed pair
    // even when storeGainAndOffset rejects it.
    if (gainRecords != nullptr && gainRecords[r] != nullptr) *gainRecords[r] = {offset, gain};
    // A rejected row makes the status fatal and ends the loop; the rows after it are not computed.
    storeGainAndOffset(gain, offset, r, tenVolts, status);
  }
}

void tZCalSWCalibrationLib::measureSourceAmplitude(uint32_t positive, const tInterval& range,
                                                   tGainRecord* const* gainRecords, double frequency1, double duty1,
                                                   double frequency2, double duty2, const uint32_t (&counts)[2],
                                                   const tRowList& rows, const double* const* xTables,
                                                   const double* const* yTables, double* amplitudes,
                                                   nQVTRAX100::tStatus2& status) {
  // Divides the change of the reading by the change of the duty, which cancels any constant
  // offset, so only the gain is needed. With duties 0.9 and 0.1, a difference of 12,000 codes and
  // a gain of 0.0003125, the amplitude is 15,000 x 0.0003125 = 4.6875 V.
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
  // Overwrites the means of the reading before it, which only serves to settle the input.
  measureAverageCode(positive, kSignalAIGround, range, counts[0], rows, m1.p, status);
  setPWMDuty(duty2, frequency2, setting, status, true);
  const double f2 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[1], rows, m2.p, status);
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  // Two different requests can round to the same number of ticks; the division below would then be
  // by zero.
  if (status.isNotFatal() && f1 == f2) setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    // Results and gains are by row number. The gain must belong to the measured range, and the
    // records have to exist for each listed row, as they are not tested here.
    amplitudes[r] = (m1.p[k] - m2.p[k]) / (f1 - f2) * gainRecords[r]->gain;
  }
}

// Takes the slope over the whole duty sweep in place of two points; a constant offset goes into
// the intercept, which is dropped.
void tZCalSWCalibrationLib::measureSourceSlope(uint32_t positive, uint32_t negative, tGainRecord* const* gainRecords,
                                               double frequency, const double (&dutyPoints)[kFitPointCount],
                                               uint32_t sampleCount, const tRowList& rows, const double* const* xTables,
                                               const double* const* yTables, double* slopes,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tScratch readings(size_t{rows.count} * kFitPointCount, code);
  tScratch one(rows.count, code);
  if (readings.p == nullptr || one.p == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    return;
  }
  // The result is discarded, since the sweep overwrites it.
  measureAverageCode(positive, negative, kCalibrationRanges[0], sampleCount, rows, one.p, status);  // settles
  double x[kFitPointCount] = {};
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    tPWMSetting setting;
    setPWMDuty(dutyPoints[i], frequency, setting, status, true);
    x[i] = setting.dutyFraction;
    measureCorrected(positive, negative, kCalibrationRanges[0], sampleCount, rows, xTables, yTables, one.p, status);
    // Keeps the points of one position next to each other, as fitLine takes a contiguous array.
    // With 29 points, point 5 of position 2 is at index 63.
    for (uint32_t k = 0; k < rows.count; ++k) readings.p[size_t{k} * kFitPointCount + i] = one.p[k];
  }
  for (uint32_t k = 0; k < rows.count; ++k) {
    double slope = 0.0;
    double intercept = 0.0;
    if (status.isNotFatal() && !fitLine(x, readings.p + size_t{k} * kFitPointCount, kFitPointCount, slope, intercept)) {
      setStatus(status, kStatusInternalError, kZCalSWCalibrationLib, __LINE__);
    }
    // Gains and slopes go by list position k here, whereas measureSourceAmplitude uses the row
    // number. After an error, this position and the ones behind it get 0.
    slopes[k] = status.isFatal() ? 0.0 : slope * gainRecords[k]->gain;
  }
}

void tZCalSWCalibrationLib::calibrateRangeFromSource(const double* amplitudes, uint32_t positive,
                                                     const tInterval& range, double frequency1, double duty1,
                                                     double frequency2, double duty2, const uint32_t (&counts)[3],
                                                     const tRowList& rows, const double* const* xTables,
                                                     const double* const* yTables, tGainRecord* const* gainRecords,
                                                     nQVTRAX100::tStatus2& status) {
  // Reverses measureSourceAmplitude: the amplitude is known and the gain is sought. An amplitude
  // of 0.5 V per unit of duty over a duty change of 0.8 is 0.4 V; if that reads as 16,000 codes,
  // the gain is 0.000025 V per code.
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
  // The duties after tick rounding, since the voltage step is computed from the levels actually
  // set.
  const double f1 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[0], rows, m1.p, status);
  setPWMDuty(duty2, frequency2, setting, status, true);
  const double f2 = setting.dutyFraction;
  measureAverageCode(positive, kSignalAIGround, range, counts[1], rows, m2.p, status);
  setPWMDuty(kOffsetDuty, kOffsetFrequency, setting, status, true);
  // AI ground on both sides reads the converter's own zero on this range; the sign is turned below
  // so that the offset brings it to 0 V.
  measureAverageCode(kSignalAIGround, kSignalAIGround, range, counts[2], rows, m3.p, status);
  applyLinearityTable(m1.p, rows, xTables, yTables, status);
  applyLinearityTable(m2.p, rows, xTables, yTables, status);
  applyLinearityTable(m3.p, rows, xTables, yTables, status);
  for (uint32_t k = 0; k < rows.count && status.isNotFatal(); ++k) {
    const uint32_t r = rows.rows[k];
    // amplitudes is read by row number, the way measureSourceAmplitude fills it.
    const double gain = (f1 - f2) * amplitudes[r] / (m1.p[k] - m2.p[k]);
    const double offset = -m3.p[k] * gain;
    if (gainRecords != nullptr && gainRecords[r] != nullptr) *gainRecords[r] = {offset, gain};
    storeGainAndOffset(gain, offset, r, range, status);
  }
}

// Writes evenly spaced codes to the output, reads each back in volts through row 0 of the AI side
// and fits a line. The constants are stored only after gain, offset and clipping pass, in that
// order. The AI side must be calibrated first, since the coefficients turn its codes into volts.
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
  // 0 only for a channel that can be unipolar and has no low-end check; the same flag configures
  // the output and enters the clipping check.
  const uint32_t bipolar = (ao.unipolarCapable != 0 && ao.lowEndCheck == 0) ? 0 : 1;
  mAORuntime->configure(channel, 0, bipolar, 0, aoRangeCode, 0, status);
  // Subtracting as unsigned cannot overflow even for widely spaced codes. The division truncates,
  // so the last code may fall short of endCode: 0 to 100 in 4 points uses 0, 33, 66 and 99.
  const uint32_t step = (static_cast<uint32_t>(endCode) - static_cast<uint32_t>(startCode)) / (points - 1);
  const uint32_t input = aoChannelInput(channel, status);
  uint32_t current = static_cast<uint32_t>(startCode);
  for (uint32_t i = 0; i < points; ++i) {
    // The signed cast restores negative codes, which are carried as wrapped unsigned numbers while
    // stepping.
    codes.p[i] = static_cast<int32_t>(current);
    // Only the low 16 bits go out, so code -1 is sent as 0xFFFF.
    mAORuntime->write(channel, static_cast<uint16_t>(current & 0xFFFF), status);
    // Row 0 is the only position, so just coefficients[0] is used.
    measureAverageLinearized(coefficients, input, dunmar ? kSignalAIGround : kSignalAOGround, range,
                             dunmar ? 2000 : 20000, {kRowZero, 1}, &volts.p[i], status);
    current += step;
  }
  // Park the output, then end the AO steps whatever happened.
  nQVTRAX100::tStatus2 parked;
  // Uses its own status so that an error from the sweep does not reach these two calls; the
  // results are merged afterwards. 32700 is near the middle of the unsigned 16-bit codes, as 0 is
  // for signed ones.
  mAORuntime->write(channel, (ao.unsignedCode != 0 || dunmar) ? 32700 : 0, parked);
  mAORuntime->finish(parked);
  nQVKOALA_1_0::mergeStatus(status, parked);
  if (status.isFatal()) return;
  const auto* calibration = mRecord->calibrationDescriptor;
  if (ao.externalRange != nullptr && ao.externalRange->present != 0 && calibration != nullptr &&
      calibration->aoScaleFactor.isGiven()) {
    // Scales the measured volts before the fit, so that gain, offset and the limit checks refer to
    // the scaled output.
    for (uint32_t i = 0; i < points; ++i) volts.p[i] *= calibration->aoScaleFactor.value;
  }
  // The last pair is measured but not fitted.
  double gain = 0.0;
  double offset = 0.0;
  // Volts are the x values and codes the y values, so the gain is in codes per volt, the inverse
  // of the AI constants. An output of 0 V at code 0 and 5 V at code 16,000 has a gain of 3200.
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
  // Null when no limits exist for the range code; the check below then fails as a gain error, so
  // nothing is stored without limits.
  const nQVTARNRLP100::tCalibrationBounds* bounds = entry != nullptr ? entry->bounds : nullptr;
  const char* suffix = nullptr;
  uint32_t line = 0;
  // Both bounds are exclusive, and the negated form also rejects a NaN. The first check that fails
  // names the report.
  if (bounds == nullptr || !(bounds->gainUpper > gain && gain > bounds->gainLower)) {
    suffix = "_gain";
    line = 1930;
  } else if (!(bounds->offsetUpper > offset && offset > bounds->offsetLower)) {
    suffix = "_offset";
    line = 1940;
  } else if (!tZCalCalibrationRangeChecker::checkClipping(gain, offset, aoRangeCode, bipolar, mRecord, status)) {
    // An error inside the clipping check is already in the status and must not be reported again
    // as an outside-limits result.
    if (status.isFatal()) return;
    suffix = "_clipping";
    line = 1950;
  }
  if (suffix != nullptr) {
    tConstantName name = rangeConstantName(range, status);
    name.append(suffix);
    reportConstantError(status, kAOConstantOutsideLimits, kZCalSWCalibrationLib, line, channel, name);
    // Leaves before the writes, so the channel's stored constants are not touched.
    return;
  }
  // The storage key uses the constant range and not the measurement range, together with the AO
  // function and the channel as index.
  const tInterval& stored = aoConstantRange(aoRangeCode, status);
  // The checks above ran on the double values; only the stored copies are narrowed to 4 bytes.
  const auto storedGain = static_cast<float>(gain);
  const auto storedOffset = static_cast<float>(offset);
  uint8_t bytes[4];
  std::memcpy(bytes, &storedGain, 4);
  writeCalibrationConstant(mStorage, kConstantGain, kFunctionAO, channel, stored, 0, bytes, status);
  std::memcpy(bytes, &storedOffset, 4);
  writeCalibrationConstant(mStorage, kConstantOffset, kFunctionAO, channel, stored, 0, bytes, status);
}

}  // namespace nQVTARNR100
