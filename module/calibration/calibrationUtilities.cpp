#include "module/calibration/calibrationUtilities.h"

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/peva/tValue.h"

namespace nQVTARNR100 {

namespace {

// The line a context lookup of a missing 32-bit key reports.
constexpr int32_t kLineLongKeyMissing = 315;

}  // namespace

uint32_t getLongValue(const nQVVERN110::tCalibrationContext& context, int32_t key, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0xFFFFFFFF;
  const nQVPEVA100::iValue* stored = context.find(key);
  if (stored == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusInternalError, nSourcePaths::kCalibrationContext, kLineLongKeyMissing);
    return 0xFFFFFFFF;
  }
  const nQVPEVA100::tValue<int32_t> value(*stored, status);
  return static_cast<uint32_t>(value.get());
}

double getDoubleValue(const nQVVERN110::tCalibrationContext& context, int32_t key, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  const nQVPEVA100::iValue* found = context.find(key);
  if (found == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusInternalError, nSourcePaths::kCalibrationContext, __LINE__);
    return 0.0;
  }
  const nQVPEVA100::tValue<double> value(*found, status);
  return value.get();
}

namespace {

bool isNegative(const tInt128& v) { return (v.high >> 63) != 0; }

// Signed 128-bit order.
bool less(const tInt128& a, const tInt128& b) {
  const auto ha = static_cast<int64_t>(a.high);
  const auto hb = static_cast<int64_t>(b.high);
  return ha != hb ? ha < hb : a.low < b.low;
}

}  // namespace

tInt128 roundFixed64ToInt64(const void*, const tInt128& maximum, const tInt128& minimum, const tInt128& value,
                            int32_t& status) {
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const bool negative = isNegative(value);
  // Truncate toward zero, keeping what was removed.
  uint64_t integer = value.high;
  uint64_t removed = value.low;
  if (negative && value.low != 0) {
    integer += 1;
    removed = 0 - value.low;  // one minus the fraction
  }
  if (removed > kHalf || (removed == kHalf && (integer & 1) != 0)) integer += negative ? ~uint64_t{0} : 1;
  const tInt128 result{0, integer};
  // A small negative value that rounds to 0 keeps its value; only a
  // result that wrapped past the integer range flips the sign.
  const bool wrapped = integer != 0 && isNegative(result) != negative;
  if (wrapped || less(maximum, result) || less(result, minimum)) nQVKOALA_1_0::setStatus(status, kStatusTooLarge);
  return result;
}

}  // namespace nQVTARNR100
