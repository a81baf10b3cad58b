// The calibration context: an ordered map from 32-bit keys to values that
// the calibration framework hands to the calibration managers.
#pragma once

#include <map>

#include "platform/vtxfu/peva/tValue.h"

namespace nQVVERN110 {

class QV_PLATFORM_API tCalibrationContext {
 public:
  tCalibrationContext();
  ~tCalibrationContext();
  tCalibrationContext(const tCalibrationContext&) = delete;
  tCalibrationContext& operator=(const tCalibrationContext&) = delete;

  // Stores a copy of the value under the key (replacing an earlier one);
  // -50352 when the copy cannot be allocated.
  void set(int32_t key, const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status);
  // The value under the key, or null.
  const nQVPEVA100::iValue* find(int32_t key) const noexcept;

 private:
  std::map<int32_t, nQVPEVA100::iValue*> mValues;
};

}  // namespace nQVVERN110
