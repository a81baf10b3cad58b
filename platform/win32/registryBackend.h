// What the registry front needs of a registry: on Linux an in-memory tree
// that behaves as the system's does, on Windows the system's own registry
// (advapi32).  Kept free of the stand-in's Windows types, so the Windows
// backend can include the real system headers without meeting them.  Paths
// are lists of key names from HKEY_LOCAL_MACHINE (or the root standing in
// for it); results are the system's error codes, 0 for success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nQVWIN000Backend {

// A key the backend opened.
struct tRegistryKeyRef;

inline constexpr int32_t kRegistryKeyDeleted = 1018;  // ERROR_KEY_DELETED

// The variable naming the private root on Windows (registry.h,
// kRegistryTestRootVariable).
inline constexpr char16_t kRegistryTestRootVariable[] = u"QV_REGISTRY_TEST_ROOT";

// Opens path below parent (null: the root).  With view32 the 32-bit view's
// redirection applies.  access is the caller's access mask without the view
// flags.
int32_t registryOpenKey(tRegistryKeyRef* parent, const std::vector<std::u16string>& path, bool view32, uint32_t access,
                        tRegistryKeyRef** key);
void registryCloseKey(tRegistryKeyRef* key);
// Of key (null: the root), as RegQueryValueExW answers: data null asks for
// the size; a small buffer gives ERROR_MORE_DATA and the size needed.
int32_t registryQueryValue(tRegistryKeyRef* key, const std::u16string& name, uint32_t* type, uint8_t* data,
                           uint32_t* size);
// The index-th subkey's name; length holds the buffer's size in units and
// receives the name's length without its terminator.
int32_t registryEnumKey(tRegistryKeyRef* key, uint32_t index, char16_t* name, uint32_t* length);

// Seeding: paths from the root taken as written (no view redirection);
// missing keys are created.
int32_t registrySetValue(const std::vector<std::u16string>& keyPath, const std::u16string& name, uint32_t type,
                         const uint8_t* data, size_t size);
int32_t registryCreateKey(const std::vector<std::u16string>& keyPath);
void registryDeleteKey(const std::vector<std::u16string>& keyPath);  // with its subtree
void registryDeleteValue(const std::vector<std::u16string>& keyPath, const std::u16string& name);
// Removes every key and value below the root.  False where the root is the
// system's own HKEY_LOCAL_MACHINE, which is never cleared.
bool registryClear();

// ---- path rules shared by the front and the backends ---------------------

// ASCII case folding: key and value names compare case-insensitively.
inline std::u16string foldRegistryName(std::u16string_view s) {
  std::u16string r(s);
  for (char16_t& c : r) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return r;
}

// Splits at backslashes, dropping empty components.
inline std::vector<std::u16string> splitRegistryPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::u16string current;
  for (const char16_t c : path) {
    if (c == u'\\') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

inline std::u16string joinRegistryPath(const std::vector<std::u16string>& parts) {
  std::u16string joined;
  for (const std::u16string& p : parts) {
    if (!joined.empty()) joined.push_back(u'\\');
    joined += p;
  }
  return joined;
}

// The 32-bit view: SOFTWARE\X becomes SOFTWARE\Wow6432Node\X; a path that
// already names Wow6432Node is taken as written.
inline void redirectRegistryPath32(std::vector<std::u16string>& path) {
  if (path.empty() || foldRegistryName(path[0]) != u"software") return;
  for (const std::u16string& p : path) {
    if (foldRegistryName(p) == u"wow6432node") return;
  }
  path.insert(path.begin() + 1, u"Wow6432Node");
}

}  // namespace nQVWIN000Backend
