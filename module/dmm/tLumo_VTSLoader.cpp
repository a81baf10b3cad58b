/*
 * Extends a device's calibration blob with the multimeter's gain and offset pairs. updateBlob
 * first lets the family loader write its part, then reads the pairs from the EEPROM into a
 * 152-byte block, and appendToBlob puts that block behind the blob's present content in the host's
 * configuration. The order matters because the pairs must follow the family's words. One status
 * runs through all steps, and the configuration is committed only if none of them failed.
 */
#include "module/dmm/tLumo_VTSLoader.h"

#include <cstring>

#include "module/calibration/calibrationConstantKinds.h"
#include "module/calibration/tZCalVTSLoader.h"
#include "module/dmm/dmmSourcePaths.h"
#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/runtime/configdb/openVTSConfiguration.h"
#include "module/runtime/constants/capabilityClasses.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/memory.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/dovr/storageSessions.h"

QV_REGISTER_CLASS(nQVTARNR100::tLumo_VTSLoader, "nQVTARNR100::tLumo_VTSLoader",
                  QV_MODULE_BASES(nQVTARNR100::iVTSCalBlobUpdater), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::setStatus;

constexpr const char* kPath = kLumoVTSLoaderPath;

constexpr uint32_t kFunctionDMM = 4;
// 8 x 19 gives 152 bytes.
constexpr uint32_t kPairBytes = 8 * kDMMCalibrationRangeCount;  // 19 pairs of two f32

// Report lines.
constexpr uint32_t kLineFamilyLoader = 62;
constexpr uint32_t kLineNoPairs = 80;
constexpr uint32_t kLineNoConfiguration = 121;
constexpr uint32_t kLineDevice = 133;
constexpr uint32_t kLineNoCapability = 143;
constexpr uint32_t kLineNullCapability = 146;
constexpr uint32_t kLineNoBlob = 150;
constexpr uint32_t kLineBlobRead = 156;
constexpr uint32_t kLineAppend = 166;
constexpr uint32_t kLineSave = 171;

// Negative HRESULTs are failures, and zero or positive ones pass as success. A missing property
// gets the module's own status code, while other failures are stored unchanged.
bool storeResult(nQVWIN000::HRESULT hr, nQVTRAX100::tStatus2& status, uint32_t line) {
  if (hr >= 0) return true;
  setStatus(status, hr == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : hr, kPath, line);
  return false;
}

// Flattens the range into the positional form the EEPROM lookup takes, low end first. The 200 mV
// range becomes -200, -3, volts, 200, -3, volts.
tConstantInterval constantInterval(const nQVTARNRLP100::tInterval& range) {
  return {range.low.mantissa,  range.low.exponent,  range.low.unitCode,
          range.high.mantissa, range.high.exponent, range.high.unitCode};
}

// Frees the block on whichever path updateBlob returns.
struct tMemory {
  void* p = nullptr;
  ~tMemory() {
    if (p != nullptr) nQVKEVA100::_memDelete(p);
  }
};

// Appends the pairs to the blob of the device's calibration capability and
// saves the host's configuration, or reverts it when anything failed.
void appendToBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host, const uint8_t* pairs,
                  nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString wideHost;
  nQVKOALA_1_0::nString::toWideString(host, wideHost, status);
  if (status.isFatal()) return;
  // The host name is only ever the address of the store to open.
  const nQVDOVR100::tURL url(wideHost);
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, status);
  {
    // The surrounding block ends the writer's lifetime, and with it the lock, before the session
    // is released at the end of the function.
    nQVDOVR100::tStorageSessionWriterWithLock writer(session);
    nQVVTS000::IvtsConfiguration* configuration = nullptr;
    if (status.isNotFatal()) {
      int32_t code = 0;
      // An empty host is passed on as a null name, not as an empty string.
      openVTSConfiguration(configuration, host.empty() ? nullptr : wideHost.c_str(), code);
      nQVKOALA_1_0::setBareCode(status, code);
      // An open that reports no error but yields no configuration is turned into an error here, so
      // it cannot pass for a finished update.
      if (status.isNotFatal() && configuration == nullptr) {
        setStatus(status, kStatusNullObject, kPath, kLineNoConfiguration);
      }
    }
    // From here on no step returns early. Each one is guarded by the status instead, so that the
    // revert and the releases at the end of this block are reached on every path.
    if (configuration != nullptr) {
      nQVVTS000::IvtsObjectEZPtr deviceObject;
      if (status.isNotFatal()) {
        nQVVTS000::IvtsObject* raw = nullptr;
        const nQVWIN000::HRESULT hr = configuration->GetObjectByGUID(device, &raw);
        // The pointer gets its owner before the result code is examined, so it is looked after in
        // both cases.
        deviceObject = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
        storeResult(hr, status, kLineDevice);
      }
      nQVVTS000::IvtsObjectEZPtr capability;
      if (status.isNotFatal()) {
        // Two failures are kept apart: no such capability on the device, and a capability reported
        // as found but without an object.
        if (!nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(deviceObject, kCalibrationCapabilityClass,
                                                                 capability)) {
          setStatus(status, kStatusNotFound, kPath, kLineNoCapability);
        } else if (!capability) {
          setStatus(status, kStatusNullObject, kPath, kLineNullCapability);
        }
      }
      nQVVTS000::IvtsStream* property = nullptr;
      if (status.isNotFatal()) {
        const nQVWIN000::HRESULT hr = capability->GetPropertyStream(nProperties::kCalibrationBlob, &property);
        // A missing property and a successful call without a stream mean the same here: there is
        // no blob to append to. A new one is not started, since the pairs would then lack the
        // words in front of them.
        if (hr == nQVVTS000::kVtsPropertyNotFound || (hr >= 0 && property == nullptr)) {
          setStatus(status, kStatusNotFound, kPath, kLineNoBlob);
        } else {
          storeResult(hr, status, kLineNoBlob);
        }
      }
      // The property's value with the pairs behind it.
      nQVSTL100::tVector<uint8_t> blob;
      const auto append = [&](const uint8_t* from, size_t count) {
        for (size_t i = 0; i < count; ++i) {
          if (!blob.push_back(from[i])) {
            setStatus(status, kStatusMemoryFull, kPath, kLineAppend);
            return false;
          }
        }
        return true;
      };
      if (status.isNotFatal()) {
        uint8_t chunk[256];
        // Reads until a call delivers no bytes. With full chunks a blob of 600 bytes comes as 256,
        // 256 and 88, and the next read ends the loop.
        for (;;) {
          uint32_t got = 0;
          if (!storeResult(property->Read(chunk, sizeof chunk, &got), status, kLineBlobRead) || got == 0) break;
          // The count is capped at the chunk size, so a larger answer from the stream cannot make
          // append run past the array.
          if (!append(chunk, got < sizeof chunk ? got : sizeof chunk)) break;
        }
      }
      // The loop above also ends on a failed read or a full memory, so the status is tested again;
      // otherwise a truncated blob would replace the complete one.
      if (status.isNotFatal() && append(pairs, kPairBytes)) {
        storeResult(capability->SetPropertyBytes(nProperties::kCalibrationBlob, blob.data(),
                                                 static_cast<uint32_t>(blob.size())),
                    status, kLineAppend);
      }
      if (status.isNotFatal()) storeResult(configuration->Commit(), status, kLineSave);
      // This test comes after the commit so that a failed commit is reverted as well.
      if (status.isFatal()) configuration->Revert();
      if (property != nullptr) property->Release();
      // The objects obtained through the configuration are let go before the configuration itself.
      capability.reset();
      deviceObject.reset();
      configuration->Release();
    }
  }
  // The outcome of releasing the session is discarded; the caller sees only the result of the
  // update.
  nQVTRAX100::tStatus2 dropped;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, dropped);
}

}  // namespace

void tLumo_VTSLoader::updateBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                 tMFXEEPROMRuntimeManager& storage,
                                 const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The family's words first.  A family loader that cannot be had is an
  // error: the blob would otherwise be left without the words the pairs
  // must follow.
  {
    int32_t code = 0;
    const nQVHUXO100::tClass family = nQVHUXO100::tClass::forName("nQVTARNR100::tZCalVTSLoader", code);
    nQVKOALA_1_0::setBareCode(status, code);
    iVTSCalBlobUpdater* loader = status.isNotFatal() ? createInstanceAs<iVTSCalBlobUpdater>(family, status) : nullptr;
    if (loader == nullptr) {
      setStatus(status, kStatusNullObject, kPath, kLineFamilyLoader);
      return;
    }
    loader->updateBlob(device, host, storage, record, status);
    // The loader is destroyed whether or not its update worked, and under a fresh status, so a
    // failure already in the caller's status has no influence on the clean-up.
    nQVTRAX100::tStatus2 fresh;
    destroyThroughClass(loader->___HUXOGetTObject(), fresh);
  }
  // The area is selected after the family loader has worked with the same storage object, so the
  // reads below do not depend on the area it left selected. The check that follows also stops on a
  // failure of the family loader, which is not tested separately.
  storage.selectArea(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, status);
  if (status.isFatal()) return;
  tMemory pairs;
  int32_t code = 0;
  pairs.p = nQVKEVA100::_memNewUsingCRT(kPairBytes, 0, &code);
  if (pairs.p == nullptr) {
    setStatus(status, kStatusMemoryFull, kPath, kLineNoPairs);
    return;
  }
  auto* bytes = static_cast<uint8_t*>(pairs.p);
  std::memset(bytes, 0, kPairBytes);
  // Range i occupies bytes 8 x i to 8 x i + 7, gain first. The 200 mV range, index 3, has its gain
  // in bytes 24 to 27 and its offset in bytes 28 to 31. The four bytes of each constant are copied
  // as they were read, without conversion.
  for (uint32_t i = 0; i < kDMMCalibrationRangeCount && status.isNotFatal(); ++i) {
    const tConstantInterval interval = constantInterval(kDMMCalibrationRanges[i]);
    uint8_t gain[4] = {};
    uint8_t offset[4] = {};
    storage.readCalibrationConstant(gain, kConstantGain, kFunctionDMM, 0, interval, 0, status);
    storage.readCalibrationConstant(offset, kConstantOffset, kFunctionDMM, 0, interval, 0, status);
    if (status.isNotFatal()) {
      std::memcpy(bytes + 8 * i, gain, 4);
      std::memcpy(bytes + 8 * i + 4, offset, 4);
    }
  }
  // One failed constant is enough to leave the blob without any pairs, so a partly filled block is
  // never appended.
  if (status.isNotFatal()) appendToBlob(device, host, bytes, status);
}

}  // namespace nQVTARNR100
