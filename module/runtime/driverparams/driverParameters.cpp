#include "module/runtime/driverparams/driverParameters.h"

#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVPUNT100 {

using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
namespace paths = nQVTARNR100::nSourcePaths;

namespace {

// The lines the reports of this file carry.
constexpr uint32_t kLineEmptyComponent = 63;
constexpr uint32_t kLineOpenKey = 194;
constexpr uint32_t kLineQueryValue = 213;
constexpr uint32_t kLineNotADword = 217;

// The process's provider and cache: the provider needs no construction, the
// cache is built while the module loads and reads nothing until asked.
constinit tRegistryDriverParametersDataProvider gRegistryProvider;
tGlobalDriverParametersImpl gDriverParameters(&gRegistryProvider);

}  // namespace

void tRegistryDriverParametersDataProvider::buildParametersKeyPath(const char* component, nQVSTL100::tWString& path,
                                                                   nQVTRAX100::tStatus2& status) const {
  nQVSTL100::tWString middle;
  for (const char* c = component; c != nullptr && *c != 0; ++c) {
    if (!middle.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)))) {
      setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kRegistryDriverParametersDataProvider, __LINE__);
      return;
    }
  }
  if (middle.empty()) {
    setStatus(status, nQVTARNR100::kStatusBadArgument, paths::kRegistryDriverParametersDataProvider,
              kLineEmptyComponent);
    return;
  }
  // The driver service of component "xyzu" or "xyzk" is "xyzk".
  const char16_t last = middle[middle.size() - 1];
  if (last == u'k' || last == u'u') middle.truncate(middle.size() - 1);
  nQVSTL100::tWString built;
  if (!built.append(mKeyPrefix) || !built.append(middle) || !built.append(mKeySuffix)) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kRegistryDriverParametersDataProvider, __LINE__);
    return;
  }
  path.swap(built);
}

bool tRegistryDriverParametersDataProvider::readDriverParameter(const char* component, const char16_t* name,
                                                                uint32_t* value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  nQVSTL100::tWString path;
  buildParametersKeyPath(component, path, status);
  *value = 0;
  if (status.isFatal()) return false;

  nQVWIN000::HKEY key = nullptr;
  const nQVWIN000::LONG opened = nQVWIN000::RegOpenKeyExW(mRootKey, path.c_str(), 0, nQVWIN000::KEY_READ, &key);
  if (opened == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) return false;
  if (opened != 0) {
    setStatus(status, nQVTARNR100::kStatusRegistryFailed, paths::kRegistryDriverParametersDataProvider, kLineOpenKey);
    return false;
  }
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = sizeof(uint32_t);
  uint32_t read = 0;
  const nQVWIN000::LONG queried =
      nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(&read), &size);
  bool found = false;
  if (queried == static_cast<nQVWIN000::LONG>(nQVWIN000::ERROR_FILE_NOT_FOUND)) {
    // absent: the parameter reads 0
  } else if (queried != 0) {
    setStatus(status, nQVTARNR100::kStatusRegistryFailed, paths::kRegistryDriverParametersDataProvider,
              kLineQueryValue);
  } else if (type != nQVWIN000::REG_DWORD || size != sizeof(uint32_t)) {
    // A DWORD shorter than 4 bytes is malformed as well.
    setStatus(status, nQVTARNR100::kStatusInternalError, paths::kRegistryDriverParametersDataProvider, kLineNotADword);
  } else {
    *value = read;
    found = true;
  }
  nQVWIN000::RegCloseKey(key);
  return found;
}

tGlobalDriverParametersImpl::tGlobalDriverParametersImpl(iGlobalDriverParametersDataProvider* provider)
    : mProvider(provider) {
  nQVWIN000::InitializeCriticalSection(&mLock);
  mLockInitialized = true;
}

tGlobalDriverParametersImpl::~tGlobalDriverParametersImpl() {
  mCache.clear();
  mCache = nQVSTL100::tVector<tEntry>();
  if (mLockInitialized) nQVWIN000::DeleteCriticalSection(&mLock);
  mLockInitialized = false;
}

size_t tGlobalDriverParametersImpl::_lowerBound(const nQVSTL100::tWString& name) const {
  size_t low = 0;
  size_t high = mCache.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (mCache[mid].name < name) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

tGlobalDriverParametersImpl::tEntry* tGlobalDriverParametersImpl::_insertAt(size_t at,
                                                                            const nQVSTL100::tWString& name) {
  tEntry entry;
  if (!entry.name.assign(name.data(), name.size()) || !mCache.push_back(std::move(entry))) return nullptr;
  for (size_t i = mCache.size() - 1; i > at; --i) std::swap(mCache[i], mCache[i - 1]);
  return &mCache[at];
}

void tGlobalDriverParametersImpl::getGlobalDriverParameter(const nQVSTL100::tWString& name, uint32_t& value,
                                                           nQVTRAX100::tStatus2& status, bool forceReread) {
  if (status.isFatal()) return;
  nQVWIN000::EnterCriticalSection(&mLock);
  const size_t at = _lowerBound(name);
  tEntry* cached = at < mCache.size() && mCache[at].name == name ? &mCache[at] : nullptr;
  if (cached != nullptr && !forceReread) {
    value = cached->value;
  } else {
    if (!mProvider->readDriverParameter(kComponent, name.c_str(), &value, status)) value = 0;
    // A failed read leaves the cache as it was, so the next query retries.
    if (!status.isFatal()) {
      tEntry* entry = cached != nullptr ? cached : _insertAt(at, name);
      if (entry == nullptr) {
        setStatus(status, nQVTARNR100::kStatusMemoryFull, paths::kGlobalDriverParametersImpl, __LINE__);
      } else {
        entry->value = value;
      }
    }
  }
  nQVWIN000::LeaveCriticalSection(&mLock);
}

void getGlobalDriverParameter(const nQVSTL100::tWString& name, uint32_t& value, nQVTRAX100::tStatus2& status,
                              bool forceReread) {
  gDriverParameters.getGlobalDriverParameter(name, value, status, forceReread);
}

}  // namespace nQVPUNT100
