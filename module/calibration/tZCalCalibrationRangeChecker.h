// The numerical and checking pieces under the calibration procedures: the
// least-squares polynomial fit over 29 points, the checks of a computed
// gain or offset against the product's calibration limits and of an AO
// calibration against the DAC's code range, and the names that error
// reports give a calibration constant.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

// Every fit of the calibration runs over exactly this many points.
inline constexpr uint32_t kFitPointCount = 29;

// Triangularizes the row-major kFitPointCount x columns matrix a in place by
// Givens rotations, applying the same rotations to b (QR with Q never
// formed).  A row whose entry under the diagonal is already zero is skipped.
void triangularizeGivens(double* a, uint32_t columns, double* b);

// Least-squares fit y ~ sum coefficients[k] x^k, k = 0..degree, over the 29
// points.  Does nothing when the status holds an error.  A degree outside
// 0..28 or a set of points that cannot determine the coefficients (a zero
// on the triangle's diagonal, such as all x equal) is -50150; on any failure
// the coefficients are left as they were.
// x and y hold kFitPointCount values each.
void fitPolynomial(const double* x, const double* y, double* coefficients, int32_t degree,
                   nQVTRAX100::tStatus2& status);

// Least-squares straight line y = slope x + intercept over n points; false
// (and nothing written) when the x values do not determine a line.
bool fitLine(const double* x, const double* y, uint32_t n, double& slope, double& intercept);

class tZCalCalibrationRangeChecker {
 public:
  // Limit index 0 checks an offset, 1 a gain.
  static constexpr uint32_t kOffsetLimits = 0;
  static constexpr uint32_t kGainLimits = 1;

  // True only when the value lies strictly inside the range's limits.  A
  // range without limits, or a status holding an error, gives false; the
  // limit lookup's errors go into the status.
  static bool checkLimits(double value, const nQVTARNRLP100::tInterval& range, uint32_t limitIndex,
                          const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
  // Whether the DAC codes for both ends of the AO range fit the DAC.
  // Polarity 0 is unipolar, 1 bipolar.
  static bool checkClipping(double gain, double offset, uint32_t aoRangeCode, uint32_t polarity,
                            const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
};

// The metric prefix of a decimal exponent: "f" .. "M" for -15 .. 6 in steps
// of 3, "" for 0, "<invalid>" for any other exponent.
const char* exponentPrefix(int32_t exponent) noexcept;

// A constant's name or a part of one, in a fixed buffer: building it never
// allocates, so an error report can always be named.
struct tConstantName {
  static constexpr uint32_t kCapacity = 64;
  char text[kCapacity] = {};
  uint32_t length = 0;

  void append(const char* s) noexcept;
  bool operator==(const char* s) const noexcept;
};

// "%d%s%s" of |mantissa|, the exponent's prefix and the unit's text, cut to
// 15 characters as the 16-byte buffer of the stored names allows.
tConstantName physicalValueText(const nQVTARNRLP100::tPhysicalValue& value) noexcept;
// "k", then "0" when the low end is not negative or else its text, "_" and
// the high end's text: k10V_10V, k200mV_200mV, k0_10V.
tConstantName rangeConstantName(const nQVTARNRLP100::tInterval& range, nQVTRAX100::tStatus2& status);

// Adds the name, widened, as report item 25; a failed allocation stays in
// the description's item status.
void addNameReportItem(nQVKOALA_1_0::tGenericStatusDescription& description, const tConstantName& name);

// Reports code at the line with a description that names the row or
// channel (item 0) and the constant (item 25).  When the description cannot
// be built, -50352 is reported in its place, so a report never goes out
// without its names.
void reportConstantError(nQVTRAX100::tStatus2& status, int32_t code, const char* file, uint32_t line,
                         uint32_t rowOrChannel, const tConstantName& name);

}  // namespace nQVTARNR100
