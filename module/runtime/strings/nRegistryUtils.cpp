#include "module/runtime/strings/nRegistryUtils.h"

#include <cstring>

#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kevau/memory.h"
#include "platform/win32/registry.h"

namespace nQVKOALA_1_0::nRegistryUtils {

namespace {

// A registry value that cannot be read reports the code of a file that
// cannot be opened.
constexpr int32_t kRegistryReadFailed = nQVTARNR100::kStatusFileNotOpened;

#define QV_REPORT(status, code)                                                           \
  nQVBRISK000::setStatusWithLocation(status, code, nQVTARNR100::nQVKOALA_1_0::kComponent, \
                                     nQVTARNR100::nSourcePaths::kRegistryUtils, __LINE__)

bool isText(nQVWIN000::DWORD type) { return type == nQVWIN000::REG_SZ || type == nQVWIN000::REG_EXPAND_SZ; }

}  // namespace

void readRegistryString(const char16_t* subkey, const char16_t* valueName, nQVSTL100::tWString& out,
                        nQVBRISK000::tStatus& status) {
  if (status.code < 0) return;
  nQVWIN000::HKEY key = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, subkey, 0, nQVWIN000::KEY_READ, &key) != 0) {
    QV_REPORT(status, kRegistryReadFailed);
    return;
  }
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = 0;
  if (nQVWIN000::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != 0 || !isText(type)) {
    QV_REPORT(status, kRegistryReadFailed);
    size = 0;
  }
  // One unit more than the bytes need, zero-filled: the text always ends
  // within the buffer, whatever the stored data holds.
  const size_t units = static_cast<size_t>(size) + 1;
  auto* buffer = static_cast<char16_t*>(nQVKEVA100::_memNewUsingCRT(units * sizeof(char16_t), 0, nullptr));
  if (buffer == nullptr) {
    // Without a buffer nothing was read: the caller's text stays as it was.
    QV_REPORT(status, nQVTARNR100::kStatusMemoryFull);
    nQVWIN000::RegCloseKey(key);
    return;
  }
  std::memset(buffer, 0, units * sizeof(char16_t));
  if (size > 0) {
    nQVWIN000::DWORD given = size + 1;
    if (nQVWIN000::RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<uint8_t*>(buffer), &given) != 0 ||
        !isText(type)) {
      QV_REPORT(status, kRegistryReadFailed);
      std::memset(buffer, 0, units * sizeof(char16_t));
    }
  }
  size_t length = units;
  while (length > 0 && buffer[length - 1] == 0) --length;
  if (!out.assign(buffer, length)) QV_REPORT(status, nQVTARNR100::kStatusMemoryFull);
  nQVWIN000::RegCloseKey(key);
  nQVKEVA100::_memDelete(buffer);
}

}  // namespace nQVKOALA_1_0::nRegistryUtils
