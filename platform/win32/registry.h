// The Windows registry under HKEY_LOCAL_MACHINE: a front (handles, injected
// faults, the seed files) over the system's registry on Windows and an
// in-memory tree that keeps the system's rules on Linux.  Key and value
// names compare case-insensitively (ASCII), values keep their type and their
// exact bytes (a string may be stored without its terminator or under a
// wrong type), and the 32-bit view redirects HKLM\SOFTWARE\X to
// HKLM\SOFTWARE\Wow6432Node\X unless the path already names Wow6432Node.
// A string read into a buffer with room past the stored bytes gets a
// terminator there (the size answered stays the stored size); a key deleted
// under an open handle answers ERROR_KEY_DELETED; the value of a closed
// handle is handed out again by the next open.  Tests seed the registry
// from code; a host program seeds it from the text file named by
// QV_REGISTRY_SEED (format below).
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

struct tRegistryKey;
using HKEY = tRegistryKey*;
QV_PLATFORM_API extern tRegistryKey gLocalMachineKey;
inline constexpr HKEY HKEY_LOCAL_MACHINE = &gLocalMachineKey;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD ERROR_KEY_DELETED = 1018;

inline constexpr DWORD KEY_QUERY_VALUE = 0x0001;
inline constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_WOW64_64KEY = 0x0100;
inline constexpr DWORD KEY_WOW64_32KEY = 0x0200;

// Opens root\subKey (null or empty: root itself).  ERROR_FILE_NOT_FOUND for
// a missing key, ERROR_ACCESS_DENIED for a key made to refuse access.
QV_PLATFORM_API LONG RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD options, DWORD access, HKEY* result);
// With data null, answers the size (and type).  With a buffer smaller than
// the value, ERROR_MORE_DATA and the size needed, nothing copied.  The bytes
// are copied as stored: no terminator is added.
QV_PLATFORM_API LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, uint8_t* data,
                                      DWORD* dataSize);
// The index-th subkey in case-insensitive name order; nameLength holds the
// buffer size in units and receives the length without terminator.
// ERROR_NO_MORE_ITEMS past the last one, ERROR_MORE_DATA for a small buffer.
QV_PLATFORM_API LONG RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD* reserved,
                                   char16_t* className, DWORD* classLength, void* lastWriteTime);
QV_PLATFORM_API LONG RegCloseKey(HKEY key);

// ---- seeding and fault injection (tests, host program) ------------------
// Paths are relative to HKEY_LOCAL_MACHINE and taken as written (seed the
// 32-bit view under SOFTWARE\Wow6432Node).  Missing keys are created.
QV_PLATFORM_API void registrySetValue(const char16_t* keyPath, const char16_t* valueName, DWORD type, const void* data,
                                      size_t size);
QV_PLATFORM_API void registrySetDword(const char16_t* keyPath, const char16_t* valueName, uint32_t value);
// The text with its terminator.
QV_PLATFORM_API void registrySetString(const char16_t* keyPath, const char16_t* valueName, const char16_t* text,
                                       DWORD type = REG_SZ);
QV_PLATFORM_API void registryCreateKey(const char16_t* keyPath);
QV_PLATFORM_API void registryDeleteKey(const char16_t* keyPath);  // with its subtree
QV_PLATFORM_API void registryDeleteValue(const char16_t* keyPath, const char16_t* valueName);
QV_PLATFORM_API void registryClear();  // every key and value, and the injected faults
// Opening the key (or a key below it) fails with ERROR_ACCESS_DENIED while set.
QV_PLATFORM_API void registryDenyAccess(const char16_t* keyPath, bool denied);
// Queries of the value fail with error while it is not 0.
QV_PLATFORM_API void registryFailQuery(const char16_t* keyPath, const char16_t* valueName, LONG error);
// Handles opened and not yet closed, process-wide.
QV_PLATFORM_API int64_t openRegistryKeys();

// Seed file: UTF-8 text (a byte-order mark is skipped; UTF-16 text, text
// that is not valid UTF-8 and a NUL inside a key path or value name are
// refused with their line), one item a line.  What other registry files
// write but would here set a key or value nothing reads is refused with its
// line too: a byte-order mark anywhere but at the file's start before or
// inside a key path or value name, a quoted value name ("Name"=...) and a
// key path that names its hive (HKEY_LOCAL_MACHINE\..., HKLM\...).  A
// # or ; at the start of a line or after a space or tab starts a comment
// that runs to the end of the line, after a key or a value too; blank lines
// are skipped.
//   [SYSTEM\CurrentControlSet\Services\qvtarnrk\Parameters]   a key (created)
//   OverrideDisabledDevices = dword:1                          a value of that key
//   Path = sz:C:\Program Files\Quellwerk\                     (to the end of the line or comment)
//   Other = expand_sz:...   Big = qword:0x10   Raw = hex(4):01,00,00,00
// Numbers are decimal or 0x hexadecimal; @ names the default value.  A text
// that must hold " #" or " ;" is written as hex(1) bytes.  The file is
// applied only when every line is valid.  A file that cannot be read (a
// directory, a missing file) fails with "path: cannot be read: cause".
inline constexpr char kRegistrySeedVariable[] = "QV_REGISTRY_SEED";
// On Windows, a key under HKEY_CURRENT_USER (e.g. Software\qvtest): when
// set, the process works under a volatile key of its own below it, named by
// its process id, in place of HKEY_LOCAL_MACHINE, and removes it when it
// ends; registryClear() empties it.  Unset, the registry is the system's
// HKEY_LOCAL_MACHINE, which registryClear() leaves alone.  Every test
// program sets it; the processes a test starts inherit it.  On Linux the
// registry is the process's own memory in any case.
inline constexpr char kRegistryTestRootVariable[] = "QV_REGISTRY_TEST_ROOT";
// The system registry's limits, which the stand-in keeps: a key name
// component of at most 255 characters, at most 512 levels of nesting and
// value names of at most 16383 characters.  A seed file is read only when
// it is a regular file of at most 1 MiB.
inline constexpr size_t kMaxRegistryKeyNameLength = 255;
inline constexpr size_t kMaxRegistryKeyDepth = 512;
inline constexpr size_t kMaxRegistryValueNameLength = 16383;
inline constexpr uint64_t kMaxRegistrySeedBytes = 1u << 20;
struct tRegistrySeedResult {
  bool ok = true;
  size_t values = 0;    // values set
  std::string message;  // on failure: "file:line: what"
};
QV_PLATFORM_API tRegistrySeedResult registryLoadSeedFile(const char* path);
// The same for text already read; sourceName stands for the file in messages.
QV_PLATFORM_API tRegistrySeedResult registryLoadSeedText(std::string_view text, const char* sourceName);
// The file named by QV_REGISTRY_SEED; nothing (ok, 0 values) when unset or empty.
QV_PLATFORM_API tRegistrySeedResult registryLoadSeedFromEnvironment();

}  // namespace nQVWIN000
