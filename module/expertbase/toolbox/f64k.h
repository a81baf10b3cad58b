// Optional doubles and ranges with optional ends, and tolerance comparisons
// of rates.
#pragma once

#include "module/expertbase/toolbox/saturatingConversions.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// A double that may be unset; reading an unset one is an error (-213706).
struct f64k {
  double value = 0.0;
  bool known = false;

  static constexpr f64k of(double v) noexcept { return {v, true}; }

  // The value; 0.0 with -213706 when unset (nothing reported, and 0.0, when
  // the status already holds an error).
  double getValue(nQVTRAX100::tStatus2& status) const;
};

struct tF64kRange {
  f64k minimum;
  f64k maximum;

  double getMaximum(nQVTRAX100::tStatus2& status) const;
  // False when either end is unset (no error); otherwise maximum > minimum.
  bool hasPositiveSpan(nQVTRAX100::tStatus2& status) const;
  // Compares maxima, then minima; never touches a caller's status: an
  // unset end, and every end read after it, counts as 0.0.
  static bool differs(const tF64kRange& a, const tF64kRange& b);
  // maximum - minimum; each unset end reports -213706 (at the path the
  // analog experts report) and counts as 0.0; 0.0 with a failed status.
  static double getWidth(const tF64kRange& range, nQVTRAX100::tStatus2& status);
  // minimum > maximum, unset ends as for getWidth; false with a failed status.
  static bool isInverted(const tF64kRange& range, nQVTRAX100::tStatus2& status);
};

// Reads an optional double as the analog experts do: -213706 at their f64k
// path when unset, and 0.0.
double readF64k(const f64k& value, nQVTRAX100::tStatus2& status);

// Maps x linearly from one range onto another; reads from.minimum,
// from.maximum, to.minimum, to.maximum in that order (each unset end
// reports -213706).  0.0 when the status holds an error.
double mapRange(double x, const tF64kRange& from, const tF64kRange& to, nQVTRAX100::tStatus2& status);

// A value with an absolute tolerance in its own unit.
struct tTolerantValue {
  double value;
  double tolerance;

  // True when the values differ by at least the smaller tolerance.
  static bool differs(const tTolerantValue& a, const tTolerantValue& b) noexcept;
  // The value lies below x by at least the tolerance.
  bool isLess(double x) const noexcept;
  // The value lies above x by at least the tolerance.
  bool isGreater(double x) const noexcept;
};

// True when t equals x, lies within the tolerance of it, or lies above it.
bool isAtMostWithinTolerance(const tTolerantValue& t, double x) noexcept;

// 12523 -> 0, 12524 -> 1, 12525 -> 2, 12547 -> 3; any other value reports
// -50003 and gives 1.
int32_t enumToIndex(uint32_t value, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
