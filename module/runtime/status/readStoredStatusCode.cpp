#include "module/runtime/status/readStoredStatusCode.h"

#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100::nQVKOALA_1_0 {

namespace {
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
}  // namespace

uint32_t readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr object, int32_t& status) {
  if (!object) {
    setStatus(status, kStatusNullObject);
    return 0;
  }
  if (status < 0) return 0;
  uint32_t value = 0;
  const nQVWIN000::HRESULT result = object->GetPropertyU32(nQVTARNR100::nProperties::kStoredStatusCode, &value);
  if (result < 0) {
    setStatus(status, result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : result);
    return 0;
  }
  return value;
}

}  // namespace nQVTARNR100::nQVKOALA_1_0
