#include "module/devices/images/tFileReader.h"

#include "module/devices/sourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "module/runtime/strings/nRegistryUtils.h"
#include "platform/kevau/memory.h"
#include "platform/win32/files.h"

namespace nQVTARNR100 {
namespace {

constexpr int32_t kStatusSeekFailed = -50206;
constexpr int32_t kStatusShortRead = -50207;

constexpr uint32_t kLineWideName = 58;
constexpr uint32_t kLinePath = 75;
constexpr uint32_t kLineOpen = 81;
constexpr uint32_t kLineSeekEnd = 86;
constexpr uint32_t kLineLength = 91;
constexpr uint32_t kLineSeekStart = 96;
constexpr uint32_t kLineRead = 108;
constexpr uint32_t kLineInstallPath = 131;
constexpr uint32_t kLineSharedDirectory = 141;

constexpr char16_t kInstallKey[] = u"SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\CurrentVersion";
constexpr char16_t kInstallValue[] = u"Path";
constexpr char16_t kSharedKey[] = u"SOFTWARE\\Wow6432Node\\Quellwerk\\Common\\Installer";
constexpr char16_t kSharedValue[] = u"QVSHAREDDIR";
constexpr char16_t kFPGADirectory[] = u"fpgaFiles/";
// No device of the family holds an FPGA image anywhere near this size; an
// image outside (0, bound] is refused before it is read.
constexpr uint32_t kMaxFPGAImageBytes = 64u << 20;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kFileReader, line);
}

// A registry text read on a local record, merged with the record's
// location when it carries a code and the caller's status allows it.
void readPathValue(const char16_t* key, const char16_t* value, nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status,
                   uint32_t line) {
  if (status.isFatal()) return;
  nQVBRISK000::tStatus local;
  nQVKOALA_1_0::nRegistryUtils::readRegistryString(key, value, path, local);
  if (local.code != 0 && local.file[0] == 0) {
    nQVBRISK000::setStatusWithLocation(local, local.code, nQVKOALA_1_0::kComponent, nSourcePaths::kFileReader, line);
  }
  nQVBRISK000::mergeStatusRecord(status, local);
}

}  // namespace

tFileReader::~tFileReader() {
  closeFile();
  freeData();
}

void tFileReader::closeFile() {
  if (mFile != nullptr) nQVWIN000::fclose(mFile);
  mFile = nullptr;
  mLength = 0;
}

void tFileReader::freeData() {
  if (mData != nullptr) nQVKEVA100::_memDelete(mData);
  mData = nullptr;
  mDataSize = 0;
}

uint8_t* tFileReader::read(const char* name, uint32_t& size, nQVTRAX100::tStatus2& status) {
  size = 0;
  if (status.isFatal()) return nullptr;
  nQVSTL100::tWString wide;
  for (const char* c = name != nullptr ? name : ""; *c != 0; ++c) {
    if (!wide.push_back(static_cast<char16_t>(static_cast<uint8_t>(*c)))) {
      fail(status, kStatusMemoryFull, kLineWideName);
      return nullptr;
    }
  }
  return readFile(wide.c_str(), size, status, kFileInFPGADirectory);
}

// The error, with the path of the file it concerns.
void tFileReader::_fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::tGenericStatusDescription description;
  description.addWStringItem(nReportItems::kFilePath, mPath);
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kFileReader, line, &description);
  closeFile();
  freeData();
}

uint8_t* tFileReader::readFile(const char16_t* name, uint32_t& size, nQVTRAX100::tStatus2& status, uint32_t location) {
  size = 0;
  uint32_t length = 0;
  if (!open(name, location, length, status)) return nullptr;
  if (location == kFileInFPGADirectory && (length == 0 || length > kMaxFPGAImageBytes)) {
    _fail(status, kStatusInternalError, __LINE__);
    return nullptr;
  }
  return readOpened(size, status);
}

bool tFileReader::open(const char16_t* name, uint32_t location, uint32_t& length, nQVTRAX100::tStatus2& status) {
  length = 0;
  if (status.isFatal()) return false;
  closeFile();
  freeData();
  mPath.clear();
  if (location == kFileInInstallPath || location == kFileInFPGADirectory) readInstallPath(mPath, status);
  if (location == kFileInSharedDirectory) readSharedDirectory(mPath, status);
  if (status.isFatal()) return false;
  if ((location == kFileInFPGADirectory && !mPath.append(kFPGADirectory)) ||
      !mPath.append(name != nullptr ? name : u"")) {
    fail(status, kStatusMemoryFull, kLinePath);
    return false;
  }

  mFile = nQVWIN000::_wfopen(mPath.c_str(), u"rb");
  if (mFile == nullptr) {
    _fail(status, kStatusFileNotOpened, kLineOpen);
    return false;
  }
  if (nQVWIN000::fseek(mFile, 0, SEEK_END) != 0) {
    _fail(status, kStatusSeekFailed, kLineSeekEnd);
    return false;
  }
  const int64_t position = nQVWIN000::ftell(mFile);
  // A length that a 32-bit count cannot hold is as unknown as a failed tell.
  if (position < 0 || position >= 0xFFFFFFFFll) {
    _fail(status, kStatusLengthUnknown, kLineLength);
    return false;
  }
  if (nQVWIN000::fseek(mFile, 0, SEEK_SET) != 0) {
    _fail(status, kStatusSeekFailed, kLineSeekStart);
    return false;
  }
  mLength = static_cast<uint32_t>(position);
  length = mLength;
  return true;
}

bool tFileReader::readHead(uint8_t* buffer, uint32_t n, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  if (mFile == nullptr || n > mLength) {
    _fail(status, kStatusShortRead, kLineRead);
    return false;
  }
  const size_t got = n == 0 ? 0 : nQVWIN000::fread(buffer, 1, n, mFile);
  if (got != n) {
    _fail(status, kStatusShortRead, kLineRead);
    return false;
  }
  if (nQVWIN000::fseek(mFile, 0, SEEK_SET) != 0) {
    _fail(status, kStatusSeekFailed, kLineSeekStart);
    return false;
  }
  return true;
}

uint8_t* tFileReader::readOpened(uint32_t& size, nQVTRAX100::tStatus2& status) {
  size = 0;
  if (status.isFatal()) return nullptr;
  if (mFile == nullptr) {
    _fail(status, kStatusFileNotOpened, kLineOpen);
    return nullptr;
  }
  freeData();
  const uint32_t length = mLength;
  mData = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(length, 0, nullptr));
  if (mData == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    closeFile();
    return nullptr;
  }
  mDataSize = length;
  const size_t got = length == 0 ? 0 : nQVWIN000::fread(mData, 1, length, mFile);
  if (got != length) {
    _fail(status, kStatusShortRead, kLineRead);
    return nullptr;
  }
  size = length;
  return mData;
}

void tFileReader::readInstallPath(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status) {
  readPathValue(kInstallKey, kInstallValue, path, status, kLineInstallPath);
}

void tFileReader::readSharedDirectory(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status) {
  readPathValue(kSharedKey, kSharedValue, path, status, kLineSharedDirectory);
}

}  // namespace nQVTARNR100
