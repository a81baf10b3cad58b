// The configuration-database loader: finds the database's install directory
// in the registry, loads "vts.dll" and "vtsutils.dll" from it on first use,
// initializes the database once per process and hands out configurations.
// Loading is tried once; nothing is ever unloaded.  All state changes happen
// under the module's configuration-database lock.
#pragma once

#include "platform/vts/vtsConfiguration.h"
#include "platform/win32/loader.h"
#include "platform/win32/registry.h"

namespace nQVTARNR100 {

class tConfigurationDatabaseLoader {
 public:
  static constexpr size_t kInstallDirectoryCapacity = 260;  // units, terminator included
  static constexpr size_t kLibraryPathCapacity = 264;

  constexpr tConfigurationDatabaseLoader() noexcept = default;

  // The first call loads the libraries if needed and returns vtsInitialize(0)
  // (0 without the entry point); every later call returns 0.
  nQVWIN000::HRESULT initializeConfigurationDatabase();
  // A configuration (one reference for the caller) or null; the result code
  // goes to *result when given (E_FAIL without the database).
  nQVVTS000::IvtsConfiguration* getConfigurationDatabase(uint32_t flags, const char16_t* machine,
                                                         nQVWIN000::HRESULT* result);
  void loadConfigurationLibraries();
  void readConfigurationInstallPaths();

  // True for the first caller only (the once-per-process auxiliary request).
  bool claimAuxiliaryRequest();
  // The install directory found (empty until read or when none).
  const char16_t* installDirectory() const noexcept { return mInstallDirectory; }

 private:
  using tVtsInitialize = nQVWIN000::HRESULT (*)(uint32_t);
  using tVtsGetConfiguration = nQVWIN000::HRESULT (*)(const char16_t*, uint32_t, nQVVTS000::IvtsConfiguration**);

  bool mPathsRead = false;
  bool mLoadAttempted = false;
  bool mInitialized = false;
  bool mAuxiliaryRequested = false;
  char16_t mInstallDirectory[kInstallDirectoryCapacity] = {};
  nQVWIN000::HMODULE mVts = nullptr;
  nQVWIN000::HMODULE mVtsUtils = nullptr;
  tVtsInitialize mInitialize = nullptr;
  tVtsGetConfiguration mGetConfiguration = nullptr;
};

// The process's loader.
tConfigurationDatabaseLoader& configurationDatabaseLoader();
nQVWIN000::HRESULT initializeConfigurationDatabase();
nQVVTS000::IvtsConfiguration* getConfigurationDatabase(uint32_t flags, const char16_t* machine,
                                                       nQVWIN000::HRESULT* result);

}  // namespace nQVTARNR100
