#include "module/runtime/driverparams/firstTimePasswords.h"

#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/driverparams/driverParameters.h"
#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVPUNT100 {

namespace {

using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
namespace paths = nQVTARNR100::nSourcePaths;

constexpr uint32_t kLineOpen = 61;
constexpr uint32_t kLineQuery = 68;
constexpr uint32_t kLineTooLong = 72;
constexpr uint32_t kLineNotString = 76;
constexpr uint32_t kLineNotText = 79;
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

// A setting that cannot be used: the error names the setting, never its
// value.
void refuse(nQVTRAX100::tStatus2& status, const tPasswordSetting& setting, uint32_t line) {
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  description.addWStringItem(nQVTARNR100::nReportItems::kSettingName, nQVSTL100::tWString(setting.valueName));
  if (description.itemStatus.isFatal()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kRegistryDriverParametersDataProvider, kLineAllocation);
    return;
  }
  setStatus(status, nQVTARNR100::kStatusInternalError, paths::kRegistryDriverParametersDataProvider, line,
            &description);
}

}  // namespace

void readFirstTimePassword(tFirstTimePassword which, nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tPasswordSetting& setting = kSettings[which == tFirstTimePassword::factory ? 1 : 0];

  tRegistryDriverParametersDataProvider provider;
  nQVSTL100::tWString path;
  provider.buildParametersKeyPath(kComponent, path, status);
  if (status.isFatal()) return;

  // Room for one unit more than an item holds and its terminator: a
  // longer value does not fit and is refused rather than cut.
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
    nQVWIN000::DWORD size = static_cast<nQVWIN000::DWORD>(sizeof(buffer));
    const nQVWIN000::LONG queried =
        nQVWIN000::RegQueryValueExW(key, setting.valueName, nullptr, &type, reinterpret_cast<uint8_t*>(buffer), &size);
    nQVWIN000::RegCloseKey(key);
    if (queried == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) {
      // no value: the default
    } else if (queried == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_MORE_DATA)) {
      refuse(status, setting, kLineTooLong);
      return;
    } else if (queried != 0) {
      setStatus(status, nQVTARNR100::kStatusRegistryFailed, paths::kRegistryDriverParametersDataProvider, kLineQuery);
      return;
    } else if (type != nQVWIN000::REG_SZ) {
      refuse(status, setting, kLineNotString);
      return;
    } else if (size % sizeof(char16_t) != 0 || size > sizeof(buffer)) {
      refuse(status, setting, kLineNotText);
      return;
    } else {
      // The text is every unit returned but one terminator at its end; a
      // NUL before that end would cut it and is refused.
      units = size / sizeof(char16_t);
      if (units > 0 && buffer[units - 1] == 0) --units;
      for (size_t i = 0; i < units; ++i) {
        if (buffer[i] == 0) {
          refuse(status, setting, kLineNotText);
          return;
        }
      }
      configured = true;
    }
  }
  if (configured && units > kPasswordItemCapacity) {
    refuse(status, setting, kLineTooLong);
    return;
  }
  const bool assigned = configured ? password.assign(buffer, units) : password.assign(setting.defaultValue);
  if (!assigned)
    setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kRegistryDriverParametersDataProvider, kLineAllocation);
}

}  // namespace nQVPUNT100
