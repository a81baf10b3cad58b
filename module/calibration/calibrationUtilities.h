// Small utilities of the calibration managers: a 32-bit value of a
// calibration context, and the rounding of the platform's 64.64
// fixed-point time to whole units.
#pragma once

#include <cstdint>

#include "module/runtime/timing/timerFunctions.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vern/tCalibrationContext.h"

namespace nQVTARNR100 {

// The driver control that reads a device's product number.
inline constexpr uint32_t kProductNumberControl = 11;
// What a calibration manager of this module answers for its constant code.
inline constexpr uint32_t kConstantCode = 5;

// The value under the key as a 32-bit number; 0xFFFFFFFF when the status
// holds an error, or with -50150 when the key is missing.
uint32_t getLongValue(const nQVVERN110::tCalibrationContext& context, int32_t key, nQVTRAX100::tStatus2& status);
// The value under the key as a double; 0 when the status holds an error,
// or with -50150 when the key is missing.
double getDoubleValue(const nQVVERN110::tCalibrationContext& context, int32_t key, nQVTRAX100::tStatus2& status);

// Rounds the signed 64.64 value (low word the fraction, high word the
// integer part) to a whole number, half to even; the result has no
// fraction.  A result outside [minimum, maximum], or one whose sign the
// rounding flipped, sets -50175 unless the status holds an error.
tInt128 roundFixed64ToInt64(const void* unused, const tInt128& maximum, const tInt128& minimum, const tInt128& value,
                            int32_t& status);

}  // namespace nQVTARNR100
