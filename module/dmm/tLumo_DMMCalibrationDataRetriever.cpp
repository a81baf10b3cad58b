#include "module/dmm/tLumo_DMMCalibrationDataRetriever.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "module/ai/calibrationStore.h"
#include "module/dmm/dmmSourcePaths.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/capabilityClasses.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/readStoredStatusCode.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr const char* kPath = nQVTARNR100::kLumoDMMCalibrationDataRetrieverPath;

using nQVTARNR100::kStatusDeviceNotUsable;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusInvalidData;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNotFound;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;

// Report lines.
constexpr uint32_t kLineNotUsable = 65;
constexpr uint32_t kLineStoredStatus = 71;
constexpr uint32_t kLineNoProductRecord = 91;
constexpr uint32_t kLineNoCapability = 102;
constexpr uint32_t kLineNullCapability = 104;
constexpr uint32_t kLineNoBlob = 110;
constexpr uint32_t kLineWordCounts = 118;
constexpr uint32_t kLineNoBuffer = 124;
constexpr uint32_t kLineReadFailed = 130;
constexpr uint32_t kLineBlobLength = 136;
constexpr uint32_t kLineAppend = 170;

struct tStreamRef {
  nQVVTS000::IvtsStream* stream = nullptr;
  ~tStreamRef() {
    if (stream != nullptr) stream->Release();
  }
};

struct tBuffer {
  uint8_t* bytes = nullptr;
  ~tBuffer() {
    if (bytes != nullptr) nQVKEVA100::_memDelete(bytes);
  }
};

int32_t storeResultCode(nQVWIN000::HRESULT result) {
  return result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : static_cast<int32_t>(result);
}

}  // namespace

QV_REGISTER_CLASS(tLumo_DMMCalibrationDataRetriever, "nQVTARNX100::tLumo_DMMCalibrationDataRetriever",
                  QV_MODULE_BASES(iAICalibrationDataRetriever), QV_PLATFORM_BASES());

tLumo_DMMCalibrationDataRetriever::~tLumo_DMMCalibrationDataRetriever() { mCalibration.reset(); }

void tLumo_DMMCalibrationDataRetriever::initialize(nQVVTS000::IvtsObjectEZPtr device,
                                                   const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  productRecord = record;
  mDevice = device;
  int32_t code = 0;
  const uint64_t usable = readDeviceProperty(device, nQVTARNR100::nProperties::kDeviceUsable, code);
  setStatus(status, code, kPath, kLineNotUsable);
  if (status.isFatal()) return;
  if (usable == 0) {
    setStatus(status, kStatusDeviceNotUsable, kPath, kLineNotUsable);
    return;
  }
  code = 0;
  const uint32_t stored = nQVTARNR100::nQVKOALA_1_0::readStoredStatusCode(device, code);
  setStatus(status, code, kPath, kLineStoredStatus);
  if (stored != 0) setStatus(status, static_cast<int32_t>(stored), kPath, kLineStoredStatus);
  if (status.isFatal()) return;
  code = 0;
  const uint64_t simulated = readDeviceProperty(device, nQVTARNR100::nProperties::kSimulatedDevice, code);
  setStatus(status, code, kPath, kLineStoredStatus);
  if (status.isNotFatal() && simulated != 0) mNoCalibration = 1;
}

void tLumo_DMMCalibrationDataRetriever::loadCalibrationData(tStatus2& status) {
  if (status.isFatal() || mNoCalibration != 0) return;
  if (productRecord == nullptr || productRecord->calibrationDescriptor == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoProductRecord);
    return;
  }
  nQVVTS000::IvtsObjectEZPtr capability;
  if (!nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(mDevice, nQVTARNR100::kCalibrationCapabilityClass,
                                                           capability)) {
    setStatus(status, kStatusNotFound, kPath, kLineNoCapability);
    return;
  }
  if (!capability) {
    setStatus(status, kStatusNullObject, kPath, kLineNullCapability);
    return;
  }
  tStreamRef blob;
  const nQVWIN000::HRESULT opened =
      capability->GetPropertyStream(nQVTARNR100::nProperties::kCalibrationBlob, &blob.stream);
  if (opened < 0 || blob.stream == nullptr) {
    setStatus(status, kStatusNotFound, kPath, kLineNoBlob);
    return;
  }
  // Where the multimeter's words start is the size of the family part; a
  // product that does not state both of its word counts has no such place.
  const nQVTARNRLP100::tCalibrationDescriptor& descriptor = *productRecord->calibrationDescriptor;
  if (!descriptor.aiWords.isGiven() || !descriptor.aoWords.isGiven()) {
    setStatus(status, kStatusInternalError, kPath, kLineWordCounts);
    return;
  }
  const uint64_t n = uint64_t{descriptor.aiWords.value} + descriptor.aoWords.value;
  const uint64_t expected = (n + kDMMBlobWords) * 4;
  // One byte more than expected is asked for, so a longer blob shows.
  if (expected + 1 > 0xFFFFFFFFu) {
    setStatus(status, kStatusInvalidData, kPath, kLineBlobLength);
    return;
  }
  int32_t code = 0;
  tBuffer buffer;
  buffer.bytes = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(expected + 1, 0, &code));
  if (buffer.bytes == nullptr) {
    setStatus(status, kStatusMemoryFull, kPath, kLineNoBuffer);
    return;
  }
  uint64_t arrived = 0;
  while (arrived < expected + 1) {
    uint32_t got = 0;
    const nQVWIN000::HRESULT result =
        blob.stream->Read(buffer.bytes + arrived, static_cast<uint32_t>(expected + 1 - arrived), &got);
    if (result < 0) {
      setStatus(status, storeResultCode(result), kPath, kLineReadFailed);
      return;
    }
    if (got == 0 || got > expected + 1 - arrived) break;
    arrived += got;
  }
  if (arrived != expected) {
    setStatus(status, kStatusInvalidData, kPath, kLineBlobLength);
    return;
  }
  mCalibration.reset();
  const uint8_t* words = buffer.bytes + n * 4;
  for (uint32_t i = 0; i < nQVTARNR100::kDMMCalibrationRangeCount && status.isNotFatal(); ++i) {
    uint32_t gain = 0, offset = 0;
    std::memcpy(&gain, words + 8 * i, 4);
    std::memcpy(&offset, words + 8 * i + 4, 4);
    const double g = static_cast<double>(std::bit_cast<float>(gain));
    const double o = static_cast<double>(std::bit_cast<float>(offset));
    // An erased EEPROM region reads as 0xFF bytes, a NaN: such constants are
    // bad calibration data, never a valid pair that turns every reading of
    // the range into NaN.
    if (!std::isfinite(g) || !std::isfinite(o)) {
      mCalibration.reset();
      setStatus(status, kStatusInvalidData, kPath, kLineBlobLength);
      return;
    }
    mCalibration.setPair(i, {g, o}, status);
  }
  if (status.isNotFatal()) mCalibration.valid = 1;
}

void tLumo_DMMCalibrationDataRetriever::getScalingCoefficients(nQVSTL100::tVector<double>& coefficients,
                                                               const nQVTARNRLP100::tInterval* range,
                                                               uint32_t /*ignored*/,
                                                               nQVSTL100::tWString /*physicalChannelName*/,
                                                               tStatus2& status) {
  if (status.isFatal()) return;
  double offset = 0.0, gain = 1.0;
  if (mNoCalibration == 0) {
    const uint32_t index = nQVTARNR100::tLumo_DMMUserCalData::rangeToIndex(range, status);
    if (status.isFatal()) return;
    const nQVTARNR100::tLumo_DMMUserCalData::tPair pair = mCalibration.getPair(index, status);
    if (status.isFatal()) return;
    offset = pair.offset;
    gain = pair.gain;
  }
  if (!coefficients.push_back(offset) || !coefficients.push_back(gain)) {
    setStatus(status, kStatusMemoryFull, kPath, kLineAppend);
  }
}

}  // namespace nQVTARNX100
