#include "module/devices/images/tFileReader.h"

#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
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

uint8_t* tFileReader::readFile(const char16_t* name, uint32_t& size, nQVTRAX100::tStatus2& status, uint32_t location) {
  size = 0;
  if (status.isFatal()) return nullptr;
  nQVSTL100::tWString path;
  if (location == kFileInInstallPath || location == kFileInFPGADirectory) readInstallPath(path, status);
  if (location == kFileInSharedDirectory) readSharedDirectory(path, status);
  if (status.isFatal()) return nullptr;
  if ((location == kFileInFPGADirectory && !path.append(kFPGADirectory)) ||
      !path.append(name != nullptr ? name : u"")) {
    fail(status, kStatusMemoryFull, kLinePath);
    return nullptr;
  }

  mFile = nQVWIN000::_wfopen(path.c_str(), u"rb");
  if (mFile == nullptr) {
    fail(status, kStatusFileNotOpened, kLineOpen);
    return nullptr;
  }
  const auto failAfterOpen = [&](int32_t code, uint32_t line) -> uint8_t* {
    fail(status, code, line);
    closeFile();
    freeData();
    return nullptr;
  };
  if (nQVWIN000::fseek(mFile, 0, SEEK_END) != 0) return failAfterOpen(kStatusSeekFailed, kLineSeekEnd);
  const int64_t position = nQVWIN000::ftell(mFile);
  // A length that a 32-bit count cannot hold is as unknown as a failed tell.
  if (position < 0 || position >= 0xFFFFFFFFll) return failAfterOpen(kStatusLengthUnknown, kLineLength);
  const uint32_t length = static_cast<uint32_t>(position);
  if (location == kFileInFPGADirectory && (length == 0 || length > kMaxFPGAImageBytes)) {
    return failAfterOpen(kStatusInternalError, __LINE__);
  }
  if (nQVWIN000::fseek(mFile, 0, SEEK_SET) != 0) return failAfterOpen(kStatusSeekFailed, kLineSeekStart);

  mData = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(length, 0, nullptr));
  if (mData == nullptr) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
    closeFile();
    return nullptr;
  }
  mDataSize = length;
  const size_t got = length == 0 ? 0 : nQVWIN000::fread(mData, 1, length, mFile);
  if (got != length) return failAfterOpen(kStatusShortRead, kLineRead);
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
