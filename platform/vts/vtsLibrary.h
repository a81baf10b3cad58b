// The configuration database library ("vts.dll" with "vtsutils.dll") as fake
// modules of the loader stand-in.  installConfigurationDatabase registers
// both under the install directory that the registry names, as the tool's
// installer would have; "vts.dll" exports vtsInitialize and
// vtsGetConfiguration over an in-memory store with one (empty)
// configuration per host.
#pragma once

#include <string>
#include <vector>

#include "platform/vts/vtsConfiguration.h"
#include "platform/win32/winTypes.h"

namespace nQVVTS000 {

// The exports of "vts.dll".
using tVtsInitialize = nQVWIN000::HRESULT (*)(uint32_t reserved);
using tVtsGetConfiguration = nQVWIN000::HRESULT (*)(const char16_t* machine, uint32_t flags,
                                                    IvtsConfiguration** configuration);

QV_PLATFORM_API nQVWIN000::HRESULT vtsInitialize(uint32_t reserved);
// Stores an added reference to the host's configuration (null machine or an
// empty name: the local computer).
QV_PLATFORM_API nQVWIN000::HRESULT vtsGetConfiguration(const char16_t* machine, uint32_t flags,
                                                       IvtsConfiguration** configuration);

// An added reference to the host's configuration, as a store object's
// storage query answers it (no request is recorded, no script applies).
QV_PLATFORM_API IvtsConfiguration* vtsConfigurationOf(const char16_t* host);

// The registry key and values of the install directory (HKEY_LOCAL_MACHINE).
inline constexpr char16_t kInstallKey[] = u"Software\\Quellwerk\\Meridex";
inline constexpr char16_t kInstallValue[] = u"SelfRegisteredVtsPath";
inline constexpr char16_t kCurrentInstallValue[] = u"CurrentVtsPath";

// Where the module looks for the libraries, read from the registry as it
// reads it: "SelfRegisteredVtsPath", or "CurrentVtsPath" when that is
// absent; when the result is empty, the tool's "SelfRegisteredPath" (or
// "CurrentPath", each in either registry view).  A value that is not text
// or has 260 characters or more counts as absent; an empty one is there.
struct tInstallDirectory {
  std::u16string directory;  // the text the module appends the file names to; empty: none
  bool named = false;        // the registry holds at least one of those values
  std::string problem;       // why the module will not find the libraries; empty when it will
};
QV_PLATFORM_API tInstallDirectory configurationDatabaseInstallDirectory();

// Registers "vts.dll" and "vtsutils.dll" with the loader in the directory
// the module reads (configurationDatabaseInstallDirectory; "<dir>vts.dll"
// when dir ends with its separator, as the registry value must,
// "<dir>\vts.dll" when it does not).  With a directory given, that directory
// is written to "SelfRegisteredVtsPath" first.  Returns the directory as
// the registry names it, empty when the module reads none (then nothing is
// registered).
QV_PLATFORM_API std::u16string installConfigurationDatabase(const char16_t* directory = nullptr);
// Installs under the directory the registry names (a seed's), or under
// `otherwise` when it holds none of the install values.
QV_PLATFORM_API std::u16string installConfigurationDatabaseWhereNamed(const char16_t* otherwise);
// Unregisters the fake modules of the last install.
QV_PLATFORM_API void uninstallConfigurationDatabase();

// ---- scripting and introspection (tests) ---------------------------------
struct tVtsRequest {
  std::u16string machine;  // as passed ("" for null)
  bool machineWasNull = true;
  uint32_t flags = 0;
};
// The result vtsInitialize returns (0 by default).
QV_PLATFORM_API void setVtsInitializeResult(nQVWIN000::HRESULT result);
// Requests with these flags answer result; with nullConfiguration a
// successful result stores no configuration.
QV_PLATFORM_API void scriptVtsGetConfiguration(uint32_t flags, nQVWIN000::HRESULT result,
                                               bool nullConfiguration = false);
QV_PLATFORM_API uint32_t vtsInitializeCalls();
QV_PLATFORM_API uint32_t lastVtsInitializeArgument();
QV_PLATFORM_API std::vector<tVtsRequest> vtsConfigurationRequests();
// Forgets the requests kept so far (the scripts stay).
QV_PLATFORM_API void clearVtsConfigurationRequests();
// References held by callers on all configurations (0 when every pointer
// handed out was released).
QV_PLATFORM_API int64_t vtsOutstandingReferences();
// Forgets calls and scripts (the configurations stay; references are kept).
QV_PLATFORM_API void resetVtsLibrary();

}  // namespace nQVVTS000
