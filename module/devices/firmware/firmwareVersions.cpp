#include "module/devices/firmware/firmwareVersions.h"

#include <algorithm>

#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kevau/memory.h"

namespace nQVTARNR100 {
namespace {

constexpr uint32_t kNameUnits = 255;       // subkey name buffer, terminator included
constexpr uint32_t kFirstStringBytes = 8;  // the first query of a text value

constexpr uint32_t kLineNoRecord = 38;
constexpr uint32_t kLineOpenProduct = 70;
constexpr uint32_t kLineKeyPath = 61;
constexpr uint32_t kLineEnumerate = 88;
constexpr uint32_t kLineOpenImage = 103;
constexpr uint32_t kLineDword = 120;
constexpr uint32_t kLineString = 150;
constexpr uint32_t kLinePathCopy = 157;
constexpr uint32_t kLineGrow = 177;
constexpr uint32_t kLineNotInstalled = 203;

void failEnumerator(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kWindowsFirmwareVersionEnumerator, line);
}
void failProvider(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kCachingFirmwareVersionProvider, line);
}

constexpr nQVWIN000::DWORD kReadAccess = nQVWIN000::KEY_READ | nQVWIN000::KEY_WOW64_32KEY;

}  // namespace

bool sortsBefore(const tFirmwareVersionRecord& a, const tFirmwareVersionRecord& b) noexcept {
  if (a.ssVersion != b.ssVersion) return a.ssVersion > b.ssVersion;
  if (a.hardwareVersion != b.hardwareVersion) return a.hardwareVersion > b.hardwareVersion;
  if (a.oldestCompatibleVersion != b.oldestCompatibleVersion) {
    return a.oldestCompatibleVersion > b.oldestCompatibleVersion;
  }
  return std::lexicographical_compare(b.firmwarePath.data(), b.firmwarePath.data() + b.firmwarePath.size(),
                                      a.firmwarePath.data(), a.firmwarePath.data() + a.firmwarePath.size());
}

bool operator==(const tFirmwareVersionRecord& a, const tFirmwareVersionRecord& b) noexcept {
  return a.ssVersion == b.ssVersion && a.hardwareVersion == b.hardwareVersion &&
         a.oldestCompatibleVersion == b.oldestCompatibleVersion &&
         std::equal(a.firmwarePath.data(), a.firmwarePath.data() + a.firmwarePath.size(), b.firmwarePath.data(),
                    b.firmwarePath.data() + b.firmwarePath.size());
}

tWindowsFirmwareVersionEnumerator::tWindowsFirmwareVersionEnumerator(
    const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status)
    : mRecord(record) {
  if (status.isNotFatal() && record == nullptr) failEnumerator(status, kStatusNullObject, kLineNoRecord);
}

tWindowsFirmwareVersionEnumerator::~tWindowsFirmwareVersionEnumerator() { _close(); }

void tWindowsFirmwareVersionEnumerator::_close() {
  if (mProductKey != nullptr) nQVWIN000::RegCloseKey(mProductKey);
  mProductKey = nullptr;
}

void tWindowsFirmwareVersionEnumerator::reset(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  _close();
  if (mRecord == nullptr) {
    failEnumerator(status, kStatusNullObject, kLineNoRecord);
    return;
  }
  const char* keyName = mRecord->imageDescriptor != nullptr ? mRecord->imageDescriptor->firmwareKeyName : nullptr;
  if (keyName == nullptr || keyName[0] == 0) keyName = mRecord->modelName != nullptr ? mRecord->modelName : "";
  nQVSTL100::tWString path(kFirmwareImagesKey);
  bool grown = !path.allocationFailed();
  for (const char* c = keyName; grown && *c != 0; ++c) {
    grown = path.push_back(static_cast<char16_t>(static_cast<uint8_t>(*c)));
  }
  if (!grown) {
    failEnumerator(status, kStatusMemoryFull, kLineKeyPath);
    return;
  }
  const nQVWIN000::LONG result =
      nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, path.c_str(), 0, kReadAccess, &mProductKey);
  if (result == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_SUCCESS)) {
    mIndex = 0;
    return;
  }
  mProductKey = nullptr;
  if (result != static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) {
    failEnumerator(status, kStatusRegistryFailed, kLineOpenProduct);
  }
}

bool tWindowsFirmwareVersionEnumerator::next(tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mProductKey == nullptr) return false;
  for (;;) {
    char16_t name[kNameUnits] = {};
    nQVWIN000::DWORD length = kNameUnits;
    const nQVWIN000::LONG result =
        nQVWIN000::RegEnumKeyExW(mProductKey, mIndex, name, &length, nullptr, nullptr, nullptr, nullptr);
    ++mIndex;
    if (result != static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_SUCCESS)) {
      _close();
      if (result != static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_NO_MORE_ITEMS)) {
        failEnumerator(status, kStatusRegistryFailed, kLineEnumerate);
      }
      return false;
    }
    name[kNameUnits - 1] = 0;
    nQVTRAX100::tStatus2 local;
    readImage(name, record, local);
    if (local.isNotFatal()) return true;
    // A damaged image key is skipped without an error; an image that could
    // not be held is not damaged, and is not dropped from the list.
    if (local.getCode() == kStatusMemoryFull) {
      nQVKOALA_1_0::mergeStatus(status, local);
      _close();
      return false;
    }
  }
}

void tWindowsFirmwareVersionEnumerator::readImage(const char16_t* subkeyName, tFirmwareVersionRecord& record,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIN000::HKEY key = nullptr;
  if (nQVWIN000::RegOpenKeyExW(mProductKey, subkeyName, 0, kReadAccess, &key) !=
      static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_SUCCESS)) {
    failEnumerator(status, kStatusRegistryFailed, kLineOpenImage);
    return;
  }
  record.ssVersion = readDWORDValue(key, u"SSVersion", status);
  record.hardwareVersion = readDWORDValue(key, u"HardwareVersion", status);
  record.oldestCompatibleVersion = readDWORDValue(key, u"OldestCompatibleVersion", status);
  record.firmwarePath.clear();
  readStringValue(key, u"FirmwarePath", record.firmwarePath, status);
  nQVWIN000::RegCloseKey(key);
}

uint32_t tWindowsFirmwareVersionEnumerator::readDWORDValue(nQVWIN000::HKEY key, const char16_t* valueName,
                                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  uint8_t data[4] = {};
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = sizeof data;
  if (nQVWIN000::RegQueryValueExW(key, valueName, nullptr, &type, data, &size) !=
          static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_SUCCESS) ||
      type != nQVWIN000::REG_DWORD || size != 4) {
    failEnumerator(status, kStatusRegistryFailed, kLineDword);
    return 0;
  }
  return uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
}

void tWindowsFirmwareVersionEnumerator::readStringValue(nQVWIN000::HKEY key, const char16_t* valueName,
                                                        nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint8_t first[kFirstStringBytes] = {};
  uint8_t* data = first;
  uint8_t* grown = nullptr;
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = sizeof first;
  nQVWIN000::LONG result = nQVWIN000::RegQueryValueExW(key, valueName, nullptr, &type, data, &size);
  if (result == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_MORE_DATA)) {
    int32_t code = 0;
    grown = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(size, 0, &code));
    if (grown == nullptr) {
      failEnumerator(status, kStatusMemoryFull, kLineString);
      return;
    }
    data = grown;
    result = nQVWIN000::RegQueryValueExW(key, valueName, nullptr, &type, data, &size);
  }
  if (result != static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_SUCCESS) || type != nQVWIN000::REG_SZ) {
    failEnumerator(status, kStatusRegistryFailed, kLineString);
  } else {
    // The text ends at the first NUL within the bytes returned, or with them.
    const size_t units = size / 2;
    size_t length = 0;
    while (length < units && (data[2 * length] | data[2 * length + 1]) != 0) ++length;
    value.clear();
    bool ok = true;
    for (size_t i = 0; ok && i < length; ++i) {
      ok = value.push_back(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    }
    if (!ok) failEnumerator(status, kStatusMemoryFull, kLinePathCopy);
  }
  nQVKEVA100::_memDelete(grown);
}

void tCachingFirmwareVersionProvider::fill(iFirmwareEnumerator& enumerator, nQVTRAX100::tStatus2& status) {
  enumerator.reset(status);
  while (status.isNotFatal()) {
    tFirmwareVersionRecord record;
    if (!enumerator.next(record, status)) break;
    if (mRecords.size() == mRecords.capacity() && !mRecords.reserve(mRecords.empty() ? 4 : 2 * mRecords.size())) {
      failProvider(status, kStatusMemoryFull, kLineGrow);
      break;
    }
    if (!mRecords.push_back(static_cast<tFirmwareVersionRecord&&>(record)) || record.firmwarePath.allocationFailed()) {
      failProvider(status, kStatusMemoryFull, kLineGrow);
      break;
    }
  }
  if (status.isNotFatal()) std::sort(mRecords.begin(), mRecords.end(), sortsBefore);
}

void tCachingFirmwareVersionProvider::getVersions(nQVSTL100::tVector<uint32_t>& out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!out.reserve(out.size() + mRecords.size())) {
    failProvider(status, kStatusMemoryFull, kLineGrow);
    return;
  }
  for (const tFirmwareVersionRecord& r : mRecords) out.push_back(r.ssVersion);
}

void tCachingFirmwareVersionProvider::findVersion(const uint32_t& ssVersion, tFirmwareVersionRecord& record,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  for (const tFirmwareVersionRecord& r : mRecords) {
    if (r.ssVersion != ssVersion) continue;
    record.ssVersion = r.ssVersion;
    record.hardwareVersion = r.hardwareVersion;
    record.oldestCompatibleVersion = r.oldestCompatibleVersion;
    if (!record.firmwarePath.assign(r.firmwarePath.data(), r.firmwarePath.size())) {
      failProvider(status, kStatusMemoryFull, kLineGrow);
    }
    return;
  }
  failProvider(status, kStatusVersionNotInstalled, kLineNotInstalled);
}

}  // namespace nQVTARNR100
