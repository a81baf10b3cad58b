/*
 * Turns measured calibration points into coefficients, judges gains and offsets against product
 * limits and DAC codes, and builds the names that error reports carry. The polynomial fit fills a
 * matrix of powers, has it rotated to a triangle together with the measured values, and
 * back-substitutes; the line fit works from means instead. The two checks answer with a bool but
 * put errors into the status, so a caller needs both to tell a value outside its limits from a
 * check that could not be made. Names are assembled from range ends and reach a report through
 * reportConstantError. Nothing here keeps state between calls.
 */
#include "module/calibration/tZCalCalibrationRangeChecker.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/kevau/memory.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;

namespace {

// The lines the AO constant-range reports carry.
constexpr int32_t kLineUnknownAORange = 163;
// This number and the one above stay the same when code moves, unlike the reports that pass
// __LINE__.
constexpr int32_t kLineUnknownPolarity = 172;

// hypot without overflow: the larger magnitude x sqrt(1 + (smaller/larger)^2).
double safeHypot(double a, double b) {
  const double x = std::fabs(a);
  const double y = std::fabs(b);
  const double larger = x > y ? x : y;
  const double smaller = x > y ? y : x;
  // Both arguments are zero here, and the division below would be 0/0.
  if (larger == 0.0) return 0.0;
  const double q = smaller / larger;
  return larger * std::sqrt(1.0 + q * q);
}

// Gives null when the record, its calibration descriptor or the limits are absent; checkLimits
// hands that null on to the range lookup.
const nQVTARNRLP100::tCalibrationLimits* limitsOf(const nQVTARNRLP100::tProductDescriptorRecord* record) {
  if (record == nullptr || record->calibrationDescriptor == nullptr) return nullptr;
  const auto& limits = record->calibrationDescriptor->calibrationLimits;
  return limits.isGiven() ? limits.value : nullptr;
}

const char* unitText(uint16_t storedUnit) {
  // The stored unit is unsigned, so negative codes come back only through the cast: 65535 reads as
  // -1 and gives "dB".
  switch (static_cast<int16_t>(storedUnit)) {
    case -2:
      return "VV";
    case -1:
      return "dB";
    case 0:
      return "";
    case 1:
      return "V";
    case 2:
      return "A";
    case 3:
      return "Vrms";
    case 4:
      return "Arms";
    case 5:
      return "ohm";
    default:
      return "<invalid>";
  }
}

}  // namespace

void triangularizeGivens(double* a, uint32_t columns, double* b) {
  const auto at = [&](uint32_t row, uint32_t column) -> double& { return a[row * columns + column]; };
  for (uint32_t j = 0; j < columns; ++j) {
    for (uint32_t i = j + 1; i < kFitPointCount; ++i) {
      // Besides saving work, the skip keeps r above zero for the divisions below, even when the
      // diagonal is zero.
      if (at(i, j) == 0.0) continue;
      const double r = safeHypot(at(j, j), at(i, j));
      const double c = at(j, j) / r;
      const double s = at(i, j) / r;
      at(j, j) = r;
      at(i, j) = 0.0;
      // Columns left of j are already zero in both rows, so the rotation starts right of the
      // pivot. With 3 on the diagonal and 4 below it, r is 5, c 0.6 and s 0.8: the pair becomes 5
      // and 0.
      for (uint32_t k = j + 1; k < columns; ++k) {
        const double top = at(j, k);
        const double bottom = at(i, k);
        at(j, k) = c * top + s * bottom;
        at(i, k) = c * bottom - s * top;
      }
      const double top = b[j];
      const double bottom = b[i];
      b[j] = c * top + s * bottom;
      b[i] = c * bottom - s * top;
    }
  }
}

void fitPolynomial(const double* x, const double* y, double* coefficients, int32_t degree,
                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (degree < 0 || degree >= static_cast<int32_t>(kFitPointCount) || coefficients == nullptr || x == nullptr ||
      y == nullptr) {
    setStatus(status, kStatusInternalError, nSourcePaths::kZCalSWCalibrationLib, __LINE__);
    return;
  }
  const auto columns = static_cast<uint32_t>(degree + 1);
  // One block: the matrix, b, the solution before it is handed out, and
  // the column norms (which the rotations keep).
  const size_t doubles = size_t{kFitPointCount} * columns + kFitPointCount + 2 * size_t{columns};
  // The allocator fills this in, and it becomes the reported status when no block is returned.
  int32_t code = 0;
  auto* block = static_cast<double*>(nQVKEVA100::_memNewUsingCRT(doubles * sizeof(double), 0, &code));
  if (block == nullptr) {
    setStatus(status, code, nSourcePaths::kZCalSWCalibrationLib, __LINE__);
    return;
  }
  double* a = block;
  double* b = a + size_t{kFitPointCount} * columns;
  double* solution = b + kFitPointCount;
  double* norms = solution + columns;
  // Row i holds 1, x, x^2 and so on up to the degree, built by repeated multiplication. A cubic
  // has 4 columns, so the block is 116 + 29 + 8 = 153 doubles.
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    double power = 1.0;
    for (uint32_t k = 0; k < columns; ++k) {
      a[i * columns + k] = power;
      power *= x[i];
    }
    b[i] = y[i];
  }
  // The norms must be taken before the rotations overwrite the matrix; they give each diagonal a
  // scale to be judged against.
  for (uint32_t k = 0; k < columns; ++k) {
    double sum = 0.0;
    for (uint32_t i = 0; i < kFitPointCount; ++i) sum += a[i * columns + k] * a[i * columns + k];
    norms[k] = std::sqrt(sum);
  }
  triangularizeGivens(a, columns, b);
  bool solvable = true;
  // Runs from the highest power down, because each row needs the coefficients already solved to
  // its right.
  for (int32_t i = degree; i >= 0; --i) {
    const auto row = static_cast<uint32_t>(i);
    const double diagonal = a[row * columns + row];
    // A diagonal lost in rounding against its column means the points do
    // not determine this coefficient (all x equal, too few distinct x).
    if (!(std::fabs(diagonal) > kFitPointCount * DBL_EPSILON * norms[row])) {
      solvable = false;
      break;
    }
    double sum = b[row];
    for (uint32_t j = row + 1; j < columns; ++j) sum -= a[row * columns + j] * solution[j];
    solution[row] = sum / diagonal;
  }
  if (solvable) {
    // Copied only once every coefficient is solved, so a failure halfway leaves the caller's array
    // untouched.
    std::memcpy(coefficients, solution, columns * sizeof(double));
  } else {
    setStatus(status, kStatusInternalError, nSourcePaths::kZCalSWCalibrationLib, __LINE__);
  }
  nQVKEVA100::_memDelete(block);
}

bool fitLine(const double* x, const double* y, uint32_t n, double& slope, double& intercept) {
  // Also keeps n = 0 away from the divisions by n.
  if (n < 2) return false;
  double meanX = 0.0;
  double meanY = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    meanX += x[i];
    meanY += y[i];
  }
  meanX /= n;
  meanY /= n;
  double sxx = 0.0;
  double sxy = 0.0;
  // Sums are taken about the means. For x = 0, 1, 2 and y = 1, 3, 5 the means are 1 and 3, sxx is
  // 2 and sxy is 4, giving slope 2 and intercept 1.
  for (uint32_t i = 0; i < n; ++i) {
    sxx += (x[i] - meanX) * (x[i] - meanX);
    sxy += (x[i] - meanX) * (y[i] - meanY);
  }
  if (sxx == 0.0) return false;
  slope = sxy / sxx;
  intercept = meanY - slope * meanX;
  return true;
}

bool tZCalCalibrationRangeChecker::checkLimits(double value, const tInterval& range, uint32_t limitIndex,
                                               const nQVTARNRLP100::tProductDescriptorRecord* record,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || limitIndex > kGainLimits) return false;
  const auto* entry =
      nQVTARNRLP100::findCalibrationRange(limitsOf(record), &range, nQVBRISK000::tStatusRef::forStatus2(status));
  if (entry == nullptr || entry->bounds == nullptr || status.isFatal()) return false;
  // The bounds are read as consecutive doubles in groups of three, the upper limit first and the
  // lower third: elements 0 and 2 for an offset, 3 and 5 for a gain. The order of the members from
  // offsetUpper on must therefore not change.
  const double* limits = &entry->bounds->offsetUpper;
  // Both comparisons are strict, so a value equal to a limit fails, and so does NaN.
  return limits[3 * limitIndex] > value && value > limits[3 * limitIndex + 2];
}

// Converts each end of the range to a code as gain x value + offset and compares it with the codes
// the DAC's resolution allows. Gain is thus in codes per unit of the range.
bool tZCalCalibrationRangeChecker::checkClipping(double gain, double offset, uint32_t aoRangeCode, uint32_t polarity,
                                                 const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                 nQVTRAX100::tStatus2& status) {
  using nSourcePaths::kZCalCalibrationRangeChecker;
  if (status.isFatal()) return false;
  if (record == nullptr || record->aoCaps == nullptr) {
    setStatus(status, kStatusInternalError, kZCalCalibrationRangeChecker, __LINE__);
    return false;
  }
  const nQVTARNRLP100::tAOCaps& ao = *record->aoCaps;
  const bool dunmar = record->boardTag == nQVTARNRLP100::tTag("dnmr");
  double fullScale = 0.0;
  // The external-range record is {presence flag, full scale}.
  if (ao.externalRange != nullptr && ao.externalRange->present != 0 && ao.externalRange->minimum != 0.0) {
    fullScale = ao.externalRange->minimum;
  } else {
    // Reached only without a usable external range, which otherwise overrides the range code. An
    // unknown code is reported but does not return here; the status check after the code limits
    // ends the call.
    switch (aoRangeCode) {
      case 0:
        fullScale = 10.0;
        break;
      case 1:
        fullScale = 5.0;
        break;
      case 5:
        fullScale = 2.0;
        break;
      case 6:
        fullScale = 1.0;
        break;
      default:
        setStatus(status, kStatusInvalidData, kZCalCalibrationRangeChecker, kLineUnknownAORange);
        break;
    }
  }
  double low = 0.0;
  uint32_t codeKind = 0;
  if (polarity == 1) {
    low = -fullScale;
    // Kind 1 means signed codes, used only for a bipolar range whose product neither has unsigned
    // codes nor carries the tag compared above.
    codeKind = (ao.unsignedCode != 0 || dunmar) ? 0 : 1;
  } else if (polarity != 0) {
    setStatus(status, kStatusInvalidData, kZCalCalibrationRangeChecker, kLineUnknownPolarity);
  }
  const uint32_t bits = ao.resolutionBits;
  if (bits == 0 || bits > 32) {
    setStatus(status, kStatusInternalError, kZCalCalibrationRangeChecker, __LINE__);
    return false;
  }
  double minimumCode = 0.0;
  double maximumCode = 0.0;
  // For 16 bits, signed codes run from -32768 to 32767 and unsigned ones from 0 to 65535. A double
  // holds these limits exactly up to the 32 bits admitted above.
  if (codeKind == 1) {
    minimumCode = -std::ldexp(1.0, static_cast<int>(bits) - 1);
    maximumCode = std::ldexp(1.0, static_cast<int>(bits) - 1) - 1.0;
  } else {
    maximumCode = std::ldexp(1.0, static_cast<int>(bits)) - 1.0;
  }
  if (status.isFatal()) return false;
  // Half a code of slack is allowed at each end. With 16-bit signed codes, gain 3200 and full
  // scale 10, offset 0 gives 32000 and passes, while offset 800 gives 32800, above 32767.5, and
  // fails. The negation makes NaN fail too.
  if (!(gain * fullScale + offset < maximumCode + 0.5)) return false;
  // Without this flag the high end alone decides.
  if (ao.lowEndCheck == 0) return true;
  return gain * low + offset > minimumCode - 0.5;
}

const char* exponentPrefix(int32_t exponent) noexcept {
  switch (exponent) {
    case -15:
      return "f";
    case -12:
      return "p";
    case -9:
      return "n";
    case -6:
      return "u";
    case -3:
      return "m";
    case 0:
      return "";
    case 3:
      return "k";
    case 6:
      return "M";
    default:
      return "<invalid>";
  }
}

// Text that does not fit is dropped silently; one byte is kept for the terminator, so length stays
// at or below 63.
void tConstantName::append(const char* s) noexcept {
  while (*s != '\0' && length + 1 < kCapacity) text[length++] = *s++;
  text[length] = '\0';
}

bool tConstantName::operator==(const char* s) const noexcept { return std::strcmp(text, s) == 0; }

// The sign is dropped: mantissa -200 with exponent -3 and unit 1 gives "200mV".
tConstantName physicalValueText(const tPhysicalValue& value) noexcept {
  // |mantissa| from 64 bits: the magnitude of INT32_MIN does not fit 32.
  uint64_t magnitude = value.mantissa < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{value.mantissa})
                                          : static_cast<uint64_t>(value.mantissa);
  char digits[24];
  uint32_t count = 0;
  // Digits come out lowest first and are appended in reverse below. Testing at the end gives zero
  // its one digit.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  tConstantName full;
  while (count > 0) {
    const char digit[2] = {digits[--count], '\0'};
    full.append(digit);
  }
  full.append(exponentPrefix(value.exponent));
  full.append(unitText(value.unitCode));
  // The stored names are formatted into 16 bytes: at most 15 characters.
  tConstantName name;
  // The cut moves only the terminator and leaves full.length stale, so the text is appended to a
  // fresh name that counts its own length.
  full.text[full.length < 15 ? full.length : 15] = '\0';
  name.append(full.text);
  return name;
}

tConstantName rangeConstantName(const tInterval& range, nQVTRAX100::tStatus2& status) {
  tConstantName name;
  name.append("k");
  tPhysicalValue low = range.low;
  // Zero takes the low end's exponent and unit, so that after alignment the mantissas alone can be
  // compared.
  tPhysicalValue zero{0, range.low.exponent, range.low.unitCode};
  nQVTRAX100::tStatus2 local;
  tPhysicalValue::alignExponents(low, zero, local);
  nQVKOALA_1_0::mergeStatus(status, local);
  // A low end above zero is also named "0": 1 V to 5 V gives k0_5V. The negative branch prints the
  // original range.low, not the aligned copy.
  if (low.mantissa >= zero.mantissa) {
    name.append("0");
  } else {
    name.append(physicalValueText(range.low).text);
  }
  name.append("_");
  name.append(physicalValueText(range.high).text);
  return name;
}

void addNameReportItem(nQVKOALA_1_0::tGenericStatusDescription& description, const tConstantName& name) {
  nQVSTL100::tWString wide;
  for (uint32_t i = 0; i < name.length; ++i) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended when widened.
    if (!wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(name.text[i])))) {
      setStatus(description.itemStatus, kStatusMemoryFull, nSourcePaths::kZCalSWCalibrationLib, __LINE__);
      return;
    }
  }
  description.addWStringItem(nReportItems::kPropertyValue, wide);
}

void reportConstantError(nQVTRAX100::tStatus2& status, int32_t code, const char* file, uint32_t line,
                         uint32_t rowOrChannel, const tConstantName& name) {
  // An error already in the status is kept, and no description is built for a later one.
  if (status.isFatal()) return;
  nQVKOALA_1_0::tGenericStatusDescription description;
  description.addU32ReportItem(nReportItems::kChannelName, rowOrChannel);
  addNameReportItem(description, name);
  // The item status must be checked before the report is made, since a name that failed to widen
  // was never added to the description.
  if (description.itemStatus.isFatal()) {
    nQVKOALA_1_0::mergeStatus(status, description.itemStatus);
    return;
  }
  setStatus(status, code, file, line, &description);
}

}  // namespace nQVTARNR100
