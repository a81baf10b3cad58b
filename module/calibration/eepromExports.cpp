/*
 * Gives outside tools raw EEPROM access, first-time initialization and the calibration blob
 * refresh through plain C calls. Each call turns the device name into a GUID and a product record
 * by way of one shared, lazily built configuration and refuses products whose record lacks what
 * the call needs. The byte functions differ only in the body they hand to a common frame, which
 * opens a storage manager, runs the body and closes the manager. First-time initialization needs
 * no manager: it sends one block straight through the driver broker.
 */
#include "module/calibration/eepromExports.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"
#include "platform/joltu/driverProxy.h"
#include "platform/kelpu/tMHWConfiguration.h"

namespace nQVTARNR100 {
namespace {

using nQVTARNRLP100::tProductDescriptorRecord;

// Returned both when no product record is found and when the record has no EEPROM descriptor.
constexpr int32_t kNoRecord = -200152;
// These modes go to _createRuntime: reads and the blob refresh open in read mode, functions that
// change bytes in write mode.
constexpr uint32_t kReadMode = 1;
constexpr uint32_t kWriteMode = 2;

// The configuration every export call shares, made by the first call that
// needs it and kept for the life of the process.  Creation is serialized,
// so concurrent first calls make one; a creation that failed is not kept,
// and the next call tries again.
nQVKELP100::tMHWConfiguration* gCachedConfiguration = nullptr;
// Made on first use: a mutex is not constant-initialized on every platform.
std::mutex& cachedConfigurationMutex() {
  // The language initializes a local static once even when several threads arrive together, so all
  // callers lock the same mutex.
  static std::mutex m;
  return m;
}

nQVKELP100::tMHWConfiguration* cachedConfiguration(nQVTRAX100::tStatus2& status) {
  std::lock_guard<std::mutex> guard(cachedConfigurationMutex());
  // An error already in the status prevents creation, but a configuration made earlier is still
  // returned. Callers must therefore test the status as well as the pointer, as resolveDevice
  // does.
  if (gCachedConfiguration != nullptr || status.isFatal()) return gCachedConfiguration;
  int32_t code = 0;
  auto* configuration = nQVKEVA100::newObject<nQVKELP100::tMHWConfiguration>(&code);
  nQVKOALA_1_0::setBareCode(status, code);
  if (configuration == nullptr) return nullptr;
  configuration->initialize(nullptr, 0, status);
  if (status.isNotFatal()) configuration->enableVTSChangeDetection(status);
  // A half-initialized object is deleted before it reaches the global, so the global only ever
  // holds a configuration whose two setup steps succeeded.
  if (status.isFatal()) {
    nQVKEVA100::deleteObject(configuration);
    return nullptr;
  }
  gCachedConfiguration = configuration;
  return configuration;
}

// Each early return leaves record null, and device changes only once the GUID lookup has
// succeeded. Callers test record separately from the status, because the product lookup hands back
// a pointer as well as a status.
void resolveDevice(const char* name, nQVHUXO100::tGUID& device, const tProductDescriptorRecord*& record,
                   nQVTRAX100::tStatus2& status) {
  record = nullptr;
  const nQVSTL100::tString narrow(name);
  // There is no return here: the error stays in the status, keeps cachedConfiguration from
  // creating anything and ends the function at the check below.
  if (narrow.allocationFailed())
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, nSourcePaths::kEEPROMExports, __LINE__);
  nQVSTL100::tWString wide;
  nQVKOALA_1_0::nString::toWideString(narrow, wide, status);
  nQVKELP100::tMHWConfiguration* configuration = cachedConfiguration(status);
  if (status.isFatal() || configuration == nullptr) return;
  nQVHUXO100::tGUID found;
  configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(wide, found, status);
  if (status.isFatal()) return;
  device = found;
  const uint32_t product = configuration->getDeviceConfiguration().getProductNumber(device, status);
  if (status.isFatal()) return;
  record = nQVTARNRLP100::findCapsByProductID(product, nQVBRISK000::tStatusRef::forStatus2(status));
}

// One export call's EEPROM storage manager, created by the class name the
// product's EEPROM descriptor gives and bound to the device on the local
// host.  The manager is shut down and handed back to its class at the end.
class tExportStorage {
 public:
  // A constructor cannot return a failure, so callers look at get() and at the status. A manager
  // that was created but failed to initialize or to open its runtime stays in mManager, so that
  // close and the destructor still deal with it.
  tExportStorage(const nQVHUXO100::tGUID& device, const tProductDescriptorRecord& record, uint32_t mode,
                 nQVTRAX100::tStatus2& status) {
    int32_t code = 0;
    // The EEPROM descriptor is used unchecked; both callers return kNoRecord beforehand when it is
    // null.
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(record.eepromDescriptor->runtimeManagerClassName, code);
    nQVKOALA_1_0::setBareCode(status, code);
    if (status.isFatal()) return;
    mManager = createInstanceAs<tMFXEEPROMRuntimeManager>(cls, status);
    if (mManager == nullptr) return;
    mManager->_initialize(device, nQVSTL100::tString(), &record, status);
    const nQVSTL100::tWString noPassword;
    mManager->_createRuntime(mode, noPassword, status);
  }
  // A copy would hold the same manager and destroy it a second time, so copying is ruled out.
  tExportStorage(const tExportStorage&) = delete;
  tExportStorage& operator=(const tExportStorage&) = delete;
  // Runs on each exit path, including the early return after a failed creation, where mManager is
  // null and nothing is left to do. The destruction code is dropped, since a destructor has no
  // status to report it in.
  ~tExportStorage() {
    int32_t dropped = 0;
    if (mManager != nullptr) destroyThroughClass(mManager->___HUXOGetTObject(), dropped);
  }

  tMFXEEPROMRuntimeManager* get() const noexcept { return mManager; }

  // Ends the session when the manager holds a runtime (its result is
  // dropped), then shuts the manager down on a fresh status that is merged
  // into the call's, so a failed end of session never skips the shutdown.
  void close(bool endSession, nQVTRAX100::tStatus2& status) {
    if (mManager == nullptr) return;
    if (endSession && mManager->hasRuntime()) {
      nQVTRAX100::tStatus2 dropped;
      mManager->endSession(dropped);
    }
    nQVTRAX100::tStatus2 closing;
    mManager->shutdown(closing);
    nQVKOALA_1_0::mergeStatus(status, closing);
  }

 private:
  tMFXEEPROMRuntimeManager* mManager = nullptr;
};

// Packs address, the number 1 and the value into nine bytes without padding, integers in host byte
// order. On a little-endian host, address 0x10 and value 0xAB give 10 00 00 00 01 00 00 00 AB. A
// plain struct of these fields would usually be padded to twelve bytes, hence the separate copies.
void writeByte(tMFXEEPROMRuntimeManager& storage, uint32_t code, uint32_t address, uint8_t value,
               nQVTRAX100::tStatus2& status) {
  uint8_t in[9];
  const uint32_t one = 1;
  std::memcpy(in, &address, 4);
  std::memcpy(in + 4, &one, 4);
  in[8] = value;
  storage.sendCommand(code, in, sizeof in, nullptr, 0, status);
}

// The common frame of the byte functions: resolve the device, check its
// record, open a storage manager in the mode and run the body; then end
// the session and shut the manager down whatever happened.
template <class tBody>
int32_t runByteFunction(const char* device, uint32_t mode, tBody&& body) {
  if (device == nullptr) return kStatusNullName;
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tGUID guid;
  const tProductDescriptorRecord* record = nullptr;
  resolveDevice(device, guid, record, status);
  if (status.isFatal()) return status.getCode();
  if (record == nullptr || record->eepromDescriptor == nullptr) return kNoRecord;
  // The two tagged boards are refused only when a bus descriptor is present and names a bus other
  // than USB; a record without one passes.
  if ((record->boardTag.equals("kswn") || record->boardTag.equals("tovn")) && record->busDescriptor != nullptr &&
      record->busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB) {
    return kStatusNotSupported;
  }
  tExportStorage storage(guid, *record, mode, status);
  // Without a manager there is nothing to close, so the status can be returned directly.
  if (storage.get() == nullptr) return status.getCode();
  // A failed open skips the body but not the close below, because the manager object exists and
  // still needs its shutdown.
  if (status.isNotFatal()) body(*storage.get(), status);
  storage.close(true, status);
  return status.getCode();
}

}  // namespace

const void* cachedConfigurationForTests() noexcept {
  std::lock_guard<std::mutex> guard(cachedConfigurationMutex());
  return gCachedConfiguration;
}

void resetCachedConfigurationForTests() noexcept {
  std::lock_guard<std::mutex> guard(cachedConfigurationMutex());
  // The global is emptied in the same step that takes the old pointer, so the next call builds a
  // new configuration. The lock does not cover an export that already fetched the pointer, so no
  // export may be running at this moment.
  nQVKEVA100::deleteObject(std::exchange(gCachedConfiguration, nullptr));
}

}  // namespace nQVTARNR100

using nQVTARNR100::tMFXEEPROMRuntimeManager;

extern "C" int32_t writeEEPROM(const char* device, uint32_t address, uint8_t value) {
  return nQVTARNR100::runByteFunction(device, nQVTARNR100::kWriteMode,
                                      [&](tMFXEEPROMRuntimeManager& m, nQVTRAX100::tStatus2& status) {
                                        m.beginWriteSession(status);
                                        nQVTARNR100::writeByte(m, 264, address, value, status);
                                        // Tells the manager about the byte it just sent. The
                                        // functions that send command 265 call commitWrites at
                                        // this point instead.
                                        m.onDataTransferred(address, &value, 1, status);
                                      });
}

extern "C" int32_t writeEEPROM_MultiByte(const char* device, uint32_t address, const uint8_t* data, uint32_t count) {
  // A null pointer is accepted with a count of 0; the call then opens a session and commits it
  // without sending a byte.
  if (data == nullptr && count > 0) return nQVTARNR100::kStatusNullObject;
  return nQVTARNR100::runByteFunction(device, nQVTARNR100::kWriteMode,
                                      [&](tMFXEEPROMRuntimeManager& m, nQVTRAX100::tStatus2& status) {
                                        m.beginWriteSession(status);
                                        // Addresses wrap within the first 64 KiB.
                                        for (uint32_t i = 0; i < count && status.isNotFatal(); ++i) {
                                          // Four bytes from address 0xFFFE go to 0xFFFE, 0xFFFF,
                                          // 0x0000 and 0x0001. Overflow of the 32-bit sum does no
                                          // harm, as only its low 16 bits are kept.
                                          nQVTARNR100::writeByte(m, 265, (address + i) & 0xFFFFu, data[i], status);
                                        }
                                        // Reached even when the loop stopped at a failed byte; the
                                        // error travels along in the status.
                                        m.commitWrites(status);
                                      });
}

extern "C" int32_t readEEPROM_MultiByte(const char* device, uint32_t address, uint8_t* buffer, uint32_t count) {
  if (buffer == nullptr && count > 0) return nQVTARNR100::kStatusNullObject;
  return nQVTARNR100::runByteFunction(device, nQVTARNR100::kReadMode,
                                      [&](tMFXEEPROMRuntimeManager& m, nQVTRAX100::tStatus2& status) {
                                        m.beginReadSession(status);
                                        uint8_t in[12];
                                        // The request is three 32-bit words in host order: 16
                                        // bytes from address 0x20 are asked for as {0x20, 1, 16}.
                                        // The answer goes directly into the caller's buffer, which
                                        // must have room for count bytes.
                                        const uint32_t header[3] = {address, 1, count};
                                        std::memcpy(in, header, sizeof in);
                                        m.sendCommand(268, in, sizeof in, buffer, count, status);
                                      });
}

extern "C" int32_t readEEPROM(const char* device, uint32_t address, uint8_t* value) {
  // The count of 1 makes the shared function refuse a null value pointer.
  return readEEPROM_MultiByte(device, address, value, 1);
}

extern "C" int32_t setEEPROM(const char* device, uint32_t address, const uint8_t* value) {
  if (value == nullptr) return nQVTARNR100::kStatusNullObject;
  return nQVTARNR100::runByteFunction(device, nQVTARNR100::kWriteMode,
                                      [&](tMFXEEPROMRuntimeManager& m, nQVTRAX100::tStatus2& status) {
                                        m.beginWriteSession(status);
                                        // Uses the same command and commit as the multi-byte
                                        // write, but passes the address on as given, without
                                        // reducing it to 16 bits.
                                        nQVTARNR100::writeByte(m, 265, address, *value, status);
                                        m.commitWrites(status);
                                      });
}

extern "C" int32_t manufacturingInitializeForTheVeryFirstTime(const char* device, const uint8_t* data, uint32_t size) {
  using namespace nQVTARNR100;
  // Arguments are checked before the device is looked up, so a bad argument costs no configuration
  // access.
  if (device == nullptr) return kStatusNullName;
  if (data == nullptr) return kStatusNullObject;
  if (size == 0) return kStatusZeroSize;
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tGUID guid;
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  resolveDevice(device, guid, record, status);
  if (status.isFatal()) return status.getCode();
  if (record == nullptr || record->eepromDescriptor == nullptr) return kNoRecord;
  // Unlike the check in runByteFunction, a missing bus descriptor is refused here, whatever the
  // board tag.
  if (record->busDescriptor == nullptr || record->busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB) {
    return kStatusNotSupported;
  }
  if (record->generationCode != nQVTARNRLP100::kGenerationCodeNormal) return kStatusInternalError;
  // [U32 size][size bytes]; a size whose block would not fit 32 bits is
  // refused rather than wrapped.
  const uint64_t blockSize = uint64_t{size} + 4;
  // The sum is formed in 64 bits: a size of 0xFFFFFFFB gives 0xFFFFFFFF and passes, while
  // 0xFFFFFFFC gives 0x100000000 and is refused.
  if (blockSize > 0xFFFFFFFFu) return kStatusInternalError;
  nQVOBLA100::tFixedSizeControlParameterBlock in(static_cast<size_t>(blockSize), status);
  if (status.isFatal()) return status.getCode();
  // The length counts the data alone, not itself: three data bytes make a block of seven that
  // starts with the number 3.
  std::memcpy(in.getBufferPtr(), &size, 4);
  std::memcpy(in.getBufferPtr() + 4, data, size);
  nQVOBLA120::tDriverBroker::controlDriver(guid, 54, &in, nullptr, status);
  return status.getCode();
}

extern "C" int32_t updateBlobFromEEPROM(const char* device) {
  using namespace nQVTARNR100;
  if (device == nullptr) return kStatusNullName;
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tGUID guid;
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  resolveDevice(device, guid, record, status);
  if (status.isFatal()) return status.getCode();
  // The two missing descriptors give different codes, and the calibration descriptor is tested
  // first.
  if (record == nullptr || record->calibrationDescriptor == nullptr) return kStatusInternalError;
  if (record->eepromDescriptor == nullptr) return kNoRecord;
  tExportStorage storage(guid, *record, kReadMode, status);
  if (storage.get() == nullptr) return status.getCode();
  // Needs no status test of its own, because updateCalibrationBlob returns at once on an error and
  // the close below must run either way.
  updateCalibrationBlob(guid, nQVSTL100::tString(), *storage.get(), *record, status);
  // The false leaves out endSession, as this function begins no session itself.
  storage.close(false, status);
  return status.getCode();
}
