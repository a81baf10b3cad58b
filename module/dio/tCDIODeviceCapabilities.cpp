/*
 * Answers two product questions for clocked digital tasks: the limits block, kept as a pointer
 * into the base's record when initialization succeeds, and the data-transfer kind, looked up anew
 * at each call. Both depend on the record the base class holds, so initialize has to come first.
 */
#include "module/dio/tCDIODeviceCapabilities.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
constexpr uint32_t kNoDataTransferKind = 4;
}

QV_DEFINE_EXTENSION(tCDIODeviceCapabilities, tMFXDigDeviceCapabilities);

tCDIODeviceCapabilities::~tCDIODeviceCapabilities() { mParameters = nullptr; }

void tCDIODeviceCapabilities::initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVVTS000::IvtsObjectEZPtr held = device;
  tMFXDigDeviceCapabilities::initialize(held, status);
  // A null record is not reported here. The block pointer then keeps its earlier value, null in a
  // new object.
  if (status.isFatal() || mRecord == nullptr) return;
  mParameters = mRecord->limitsBlock;
}

uint32_t tCDIODeviceCapabilities::getDataTransferKind(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kNoDataTransferKind;
  if (mRecord == nullptr || mRecord->timingASICCaps == nullptr) {
    setStatus(status, kStatusNoDataTransferKind, kCDIODeviceCapabilitiesPath, __LINE__);
    return kNoDataTransferKind;
  }
  return mRecord->timingASICCaps->dataTransferKind;
}

}  // namespace nQVTARNX100
