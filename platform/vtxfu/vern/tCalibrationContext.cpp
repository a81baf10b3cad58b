/*
 * Owns heap clones of values under integer keys: storing clones the argument, lookup lends out the
 * stored pointer.
 */
#include "platform/vtxfu/vern/tCalibrationContext.h"

namespace nQVVERN110 {

tCalibrationContext::tCalibrationContext() = default;

tCalibrationContext::~tCalibrationContext() {
  for (auto& [key, value] : mValues) delete value;
}

void tCalibrationContext::set(int32_t key, const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  nQVPEVA100::iValue* copy = value.clone(status);
  // A failed clone leaves any earlier value under this key in place.
  if (copy == nullptr) return;
  auto [it, inserted] = mValues.emplace(key, copy);
  if (!inserted) {
    // Pointers that find returned for this key end here.
    delete it->second;
    it->second = copy;
  }
}

const nQVPEVA100::iValue* tCalibrationContext::find(int32_t key) const noexcept {
  const auto it = mValues.find(key);
  return it == mValues.end() ? nullptr : it->second;
}

}  // namespace nQVVERN110
