/*
 * Checks at start-up whether a device can be used and, on a separate call, copies its calibration
 * blob into a caller's word buffer. Failures go into the passed status with the caller's path and
 * a fixed line number, and a status that is already fatal on entry makes either function return at
 * once. The blob read goes from the device to its calibration capability, from there to a property
 * stream and then into the buffer. The stream is released on every return, while the buffer stays
 * with the caller's object.
 */
#include "module/ai/calibrationStore.h"

#include <bit>
#include <cstring>

#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/capabilityClasses.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/readStoredStatusCode.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {

namespace {

namespace nProperties = nQVTARNR100::nProperties;

using nQVTARNR100::kStatusDeviceNotUsable;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr int32_t kStatusAlreadyInitialized = nQVTARNR100::kStatusNotSupported;
constexpr int32_t kStatusNoCalibrationData = nQVTARNR100::kStatusNotFound;
constexpr int32_t kStatusBlobTooShort = nQVTARNR100::kStatusInvalidData;

// Reported lines.
constexpr uint32_t kLineSecondInitialize = 41;
constexpr uint32_t kLineDeviceRead = 47;
constexpr uint32_t kLineNotUsable = 49;
constexpr uint32_t kLineStoredStatus = 55;
constexpr uint32_t kLineSimulatedRead = 60;
constexpr uint32_t kLineLookupFailed = 84;
constexpr uint32_t kLineNoCapability = 88;
constexpr uint32_t kLineStreamMissing = 96;
constexpr uint32_t kLineNoStream = 98;
constexpr uint32_t kLineNoBuffer = 106;
constexpr uint32_t kLineReadFailed = 117;
constexpr uint32_t kLineShortBlob = 124;

// A stream reference released on every return.
struct tStreamRef {
  nQVVTS000::IvtsStream* stream = nullptr;
  ~tStreamRef() {
    if (stream != nullptr) stream->Release();
  }
};

// The code a failed store result is reported as.
int32_t storeResultCode(nQVWIN000::HRESULT result) {
  // Only the store's "no such property" gets a framework code; any other result is passed on as
  // its own number.
  return result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : static_cast<int32_t>(result);
}

}  // namespace

void initializeZCalDevice(tZCalDeviceState& state, const nQVVTS000::IvtsObjectEZPtr& device,
                          const nQVTARNRLP100::tProductDescriptorRecord* productRecord, const char* path,
                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The product record doubles as the "already initialized" mark. It is set before the device is
  // read, so a call that fails further down still counts as the first one, and a repeat is
  // refused.
  if (state.productRecord != nullptr) {
    setStatus(status, kStatusAlreadyInitialized, path, kLineSecondInitialize);
    return;
  }
  state.productRecord = productRecord;
  state.device = device;
  int32_t code = 0;
  const uint64_t usable = readDeviceProperty(device, nProperties::kDeviceUsable, code);
  setStatus(status, code, path, kLineDeviceRead);
  if ((usable & 0xFFFFFFFFu) == 0) {
    setStatus(status, kStatusDeviceNotUsable, path, kLineNotUsable);
    return;
  }
  code = 0;
  const uint32_t stored = nQVTARNR100::nQVKOALA_1_0::readStoredStatusCode(device, code);
  setStatus(status, code, path, kLineStoredStatus);
  // A stored code that is not fatal is reported too, but lets the simulation flag still be read.
  if (stored != 0) setStatus(status, static_cast<int32_t>(stored), path, kLineStoredStatus);
  if (status.isFatal()) return;
  code = 0;
  const uint64_t simulated = readDeviceProperty(device, nProperties::kSimulatedDevice, code);
  setStatus(status, code, path, kLineSimulatedRead);
  if (status.isNotFatal() && simulated != 0) state.simulated = 1;
}

tBlobWords::~tBlobWords() {
  if (mWords != nullptr) nQVKEVA100::_memDelete(mWords);
}

// Reinterprets the bits rather than converting the number: the word 0x3F800000 gives 1.0. No word
// count is kept here, so the caller must have filled the buffer and must keep index below the
// count it read.
float tBlobWords::wordAsFloat(uint64_t index) const noexcept { return std::bit_cast<float>(mWords[index]); }

bool readCalibrationBlob(const nQVVTS000::IvtsObjectEZPtr& device, uint64_t wordCount, tBlobWords& out,
                         const char* path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  nQVVTS000::IvtsObjectEZPtr capability;
  if (!nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(device, nQVTARNR100::kCalibrationCapabilityClass,
                                                           capability)) {
    setStatus(status, kStatusNoCalibrationData, path, kLineLookupFailed);
    return false;
  }
  if (!capability) {
    setStatus(status, kStatusNullObject, path, kLineNoCapability);
    return false;
  }
  tStreamRef stream;
  const nQVWIN000::HRESULT opened = capability->GetPropertyStream(nProperties::kCalibrationBlob, &stream.stream);
  if (opened == nQVVTS000::kVtsPropertyNotFound) {
    setStatus(status, kStatusPropertyMissing, path, kLineStreamMissing);
    return false;
  }
  if (opened < 0 || stream.stream == nullptr) {
    setStatus(status, kStatusNoCalibrationData, path, kLineNoStream);
    return false;
  }
  // The word count comes from the product data; one read can ask for at
  // most 4 GiB.
  const uint64_t byteCount = wordCount * 4;
  // Keeps the narrowing cast in the read loop exact: 0x3FFFFFFF words make 0xFFFFFFFC bytes and
  // pass, one word more makes 0x100000000 and is refused.
  if (byteCount > 0xFFFFFFFFu) {
    setStatus(status, kStatusBlobTooShort, path, kLineShortBlob);
    return false;
  }
  int32_t code = 0;
  // A count of zero still allocates one word, so success leaves a non-null buffer even though the
  // read loop never runs.
  auto* words = static_cast<uint32_t*>(nQVKEVA100::_memNewUsingCRT(byteCount == 0 ? 4 : byteCount, 0, &code));
  if (words == nullptr) {
    setStatus(status, code < 0 ? code : kStatusMemoryFull, path, kLineNoBuffer);
    return false;
  }
  // The old buffer goes only once the new one exists, so up to here a failure leaves the earlier
  // words in place. After this point a failed read leaves a partly filled buffer, and only the
  // return value tells the two apart.
  if (out.mWords != nullptr) nQVKEVA100::_memDelete(out.mWords);
  out.mWords = words;
  auto* bytes = reinterpret_cast<unsigned char*>(words);
  uint64_t arrived = 0;
  // A read may deliver less than was asked: for 40 bytes, 24 may arrive first and the next call
  // asks for the remaining 16.
  while (arrived < byteCount) {
    uint32_t got = 0;
    const nQVWIN000::HRESULT result =
        stream.stream->Read(bytes + arrived, static_cast<uint32_t>(byteCount - arrived), &got);
    if (result < 0) {
      setStatus(status, storeResultCode(result), path, kLineReadFailed);
      return false;
    }
    // No bytes means the stream has ended. A count above what was asked would push arrived past
    // byteCount, so it also ends the loop and is reported as a short blob.
    if (got == 0 || got > byteCount - arrived) break;
    arrived += got;
  }
  if (arrived < byteCount) {
    setStatus(status, kStatusBlobTooShort, path, kLineShortBlob);
    return false;
  }
  return true;
}

}  // namespace nQVTARNX100
