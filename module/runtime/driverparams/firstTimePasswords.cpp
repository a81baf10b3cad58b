#include "module/runtime/driverparams/firstTimePasswords.h"

#include "module/runtime/driverparams/driverParameters.h"
#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVPUNT100 {

namespace {

using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
namespace paths = nQVTARNR100::nSourcePaths;

constexpr uint32_t kLineOpen = 61;
constexpr uint32_t kLineQuery = 68;
constexpr uint32_t kLineTooLong = 72;
constexpr uint32_t kLineNotString = 76;
constexpr uint32_t kLineAllocation = 84;

struct tPasswordSetting {
  const char16_t* valueName;
  const char16_t* defaultValue;
};

// The defaults a blank board receives when nothing is configured.
constexpr tPasswordSetting kSettings[] = {
    {kFirstTimeExternalPasswordSetting, u"k9"},
    {kFirstTimeFactoryPasswordSetting, u"w7zq"},
};

}  // namespace

void readFirstTimePassword(tFirstTimePassword which, nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tPasswordSetting& setting = kSettings[which == tFirstTimePassword::factory ? 1 : 0];

  tRegistryDriverParametersDataProvider provider;
  nQVSTL100::tWString path;
  provider.buildParametersKeyPath(kComponent, path, status);
  if (status.isFatal()) return;

  // One unit more than an item holds, and the terminator: a longer value
  // does not fit and is refused rather than cut.
  char16_t buffer[kPasswordItemCapacity + 2] = {};
  size_t units = 0;
  bool configured = false;
  nQVWIN000::HKEY key = nullptr;
  const nQVWIN000::LONG opened =
      nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, path.c_str(), 0, nQVWIN000::KEY_READ, &key);
  if (opened == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) {
    // no key: the default
  } else if (opened != 0) {
    setStatus(status, nQVTARNR100::kStatusRegistryFailed, paths::kRegistryDriverParametersDataProvider, kLineOpen);
    return;
  } else {
    nQVWIN000::DWORD type = 0;
    nQVWIN000::DWORD size = static_cast<nQVWIN000::DWORD>(sizeof(buffer) - sizeof(char16_t));
    const nQVWIN000::LONG queried =
        nQVWIN000::RegQueryValueExW(key, setting.valueName, nullptr, &type, reinterpret_cast<uint8_t*>(buffer), &size);
    nQVWIN000::RegCloseKey(key);
    if (queried == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) {
      // no value: the default
    } else if (queried == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_MORE_DATA)) {
      setStatus(status, nQVTARNR100::kStatusInternalError, paths::kRegistryDriverParametersDataProvider, kLineTooLong);
      return;
    } else if (queried != 0) {
      setStatus(status, nQVTARNR100::kStatusRegistryFailed, paths::kRegistryDriverParametersDataProvider, kLineQuery);
      return;
    } else if (type != nQVWIN000::REG_SZ) {
      setStatus(status, nQVTARNR100::kStatusInternalError, paths::kRegistryDriverParametersDataProvider,
                kLineNotString);
      return;
    } else {
      // The text ends at the first terminator within the bytes returned.
      const size_t returned = size / sizeof(char16_t);
      buffer[kPasswordItemCapacity + 1] = 0;
      while (units < returned && buffer[units] != 0) ++units;
      configured = true;
    }
  }
  if (configured && units > kPasswordItemCapacity) {
    setStatus(status, nQVTARNR100::kStatusInternalError, paths::kRegistryDriverParametersDataProvider, kLineTooLong);
    return;
  }
  const bool assigned = configured ? password.assign(buffer, units) : password.assign(setting.defaultValue);
  if (!assigned)
    setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kRegistryDriverParametersDataProvider, kLineAllocation);
}

}  // namespace nQVPUNT100
