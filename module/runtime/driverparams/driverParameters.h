// Driver parameters: 32-bit switches that an administrator sets in the
// registry key of the family's kernel-driver service, read on demand and
// cached per process under a critical section.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/win32/criticalSection.h"
#include "platform/win32/registry.h"

namespace nQVPUNT100 {

// Parameter names read by this library.
inline constexpr char16_t kOverrideDisabledDevices[] = u"OverrideDisabledDevices";  // read once
inline constexpr char16_t kDisableAutoUpdate[] = u"DisableAutoUpdate";              // re-read each time

// The source of parameter values.
class iGlobalDriverParametersDataProvider : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iGlobalDriverParametersDataProvider() = default;
  // Sets *value to 0, then returns true with the value when the parameter
  // exists as a 32-bit value, false otherwise.
  virtual bool readDriverParameter(const char* component, const char16_t* name, uint32_t* value,
                                   nQVTRAX100::tStatus2& status) = 0;
};

// Reads HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\<driver>k\Parameters,
// <driver> being the component name without a trailing "k" or "u".
class tRegistryDriverParametersDataProvider final : public iGlobalDriverParametersDataProvider {
 public:
  constexpr tRegistryDriverParametersDataProvider() noexcept = default;

  bool readDriverParameter(const char* component, const char16_t* name, uint32_t* value,
                           nQVTRAX100::tStatus2& status) override;
  // The key path of a component's parameters; path is unchanged on failure.
  void buildParametersKeyPath(const char* component, nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status) const;

 private:
  nQVWIN000::HKEY mRootKey = nQVWIN000::HKEY_LOCAL_MACHINE;
  const char16_t* mKeyPrefix = u"SYSTEM\\CurrentControlSet\\Services\\";
  const char16_t* mKeySuffix = u"k\\Parameters";
};

// The per-process cache.  A name is read from its provider on its first
// query, on a forced re-read and after a failed read; otherwise the cached
// answer is returned.  Names compare exactly (case-sensitive).
class tGlobalDriverParametersImpl {
 public:
  explicit tGlobalDriverParametersImpl(iGlobalDriverParametersDataProvider* provider);
  ~tGlobalDriverParametersImpl();
  tGlobalDriverParametersImpl(const tGlobalDriverParametersImpl&) = delete;
  tGlobalDriverParametersImpl& operator=(const tGlobalDriverParametersImpl&) = delete;

  // value: the parameter, or 0 when it does not exist.  Nothing happens when
  // the status already holds an error.
  void getGlobalDriverParameter(const nQVSTL100::tWString& name, uint32_t& value, nQVTRAX100::tStatus2& status,
                                bool forceReread);

 private:
  struct tEntry {
    nQVSTL100::tWString name;
    uint32_t value = 0;
  };
  // The position of the first entry not ordered before name.
  size_t _lowerBound(const nQVSTL100::tWString& name) const;
  // A new entry for name at that position; null when the cache cannot grow.
  tEntry* _insertAt(size_t at, const nQVSTL100::tWString& name);

  nQVWIN000::CRITICAL_SECTION mLock;
  bool mLockInitialized = false;
  iGlobalDriverParametersDataProvider* mProvider;
  nQVSTL100::tVector<tEntry> mCache;  // sorted by name (UTF-16 code units)
};

// The query of the process's cache over the registry provider.
void getGlobalDriverParameter(const nQVSTL100::tWString& name, uint32_t& value, nQVTRAX100::tStatus2& status,
                              bool forceReread);

}  // namespace nQVPUNT100
