#include "platform/win32/registry.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

namespace nQVWIN000 {

// The predefined root and every opened handle.  An opened handle names its
// key by path, so a key deleted after the open simply is not found.
struct tRegistryKey {
  std::vector<std::u16string> path;  // folded names from HKEY_LOCAL_MACHINE
};
tRegistryKey gLocalMachineKey;

namespace {

struct tValue {
  DWORD type = REG_NONE;
  std::vector<uint8_t> bytes;
  LONG queryError = 0;  // injected
};

struct tNode {
  std::u16string name;  // as first written
  bool denied = false;
  std::map<std::u16string, std::unique_ptr<tNode>> children;  // by folded name
  std::map<std::u16string, tValue> values;                    // by folded name
};

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
tNode& root() {
  static tNode* r = new tNode();  // lives for the process: handles may outlive tests
  return *r;
}
std::set<const tRegistryKey*>& liveHandles() {
  static auto* s = new std::set<const tRegistryKey*>();
  return *s;
}

std::u16string fold(std::u16string_view s) {
  std::u16string r(s);
  for (char16_t& c : r) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return r;
}

// Splits at backslashes, dropping empty components.
std::vector<std::u16string> split(const char16_t* path) {
  std::vector<std::u16string> parts;
  if (path == nullptr) return parts;
  std::u16string current;
  for (const char16_t* p = path; *p != 0; ++p) {
    if (*p == u'\\') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(*p);
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// Walks the path; with create, missing keys are made.  Reports whether a
// key on the way refuses access.
tNode* walk(const std::vector<std::u16string>& parts, bool create, bool* denied = nullptr) {
  if (create && parts.size() > kMaxRegistryKeyDepth) return nullptr;
  tNode* n = &root();
  for (const std::u16string& part : parts) {
    if (denied != nullptr && n->denied) *denied = true;
    const std::u16string key = fold(part);
    auto it = n->children.find(key);
    if (it == n->children.end()) {
      if (!create || part.size() > kMaxRegistryKeyNameLength) return nullptr;
      auto child = std::make_unique<tNode>();
      child->name = part;
      it = n->children.emplace(key, std::move(child)).first;
    }
    n = it->second.get();
  }
  if (denied != nullptr && n->denied) *denied = true;
  return n;
}

// The 32-bit view: SOFTWARE\X becomes SOFTWARE\Wow6432Node\X.
void redirect32(std::vector<std::u16string>& folded) {
  if (folded.empty() || folded[0] != u"software") return;
  for (const std::u16string& p : folded) {
    if (p == u"wow6432node") return;
  }
  folded.insert(folded.begin() + 1, u"wow6432node");
}

bool validHandle(HKEY key) {
  return key == HKEY_LOCAL_MACHINE || liveHandles().count(key) != 0;
}

std::atomic<int64_t> gOpenKeys{0};

}  // namespace

LONG RegOpenKeyExW(HKEY rootKey, LPCWSTR subKey, DWORD /*options*/, DWORD access, HKEY* result) {
  if (result == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(rootKey)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  std::vector<std::u16string> path = rootKey->path;
  for (const std::u16string& p : split(subKey)) path.push_back(fold(p));
  if ((access & KEY_WOW64_32KEY) != 0) redirect32(path);
  bool denied = false;
  const tNode* n = walk(path, false, &denied);
  if (n == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  if (denied) return static_cast<LONG>(ERROR_ACCESS_DENIED);
  auto* handle = new tRegistryKey{std::move(path)};
  liveHandles().insert(handle);
  gOpenKeys.fetch_add(1);
  *result = handle;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* /*reserved*/, DWORD* type, uint8_t* data,
                      DWORD* dataSize) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const tNode* n = walk(key->path, false);
  if (n == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  const auto it = n->values.find(fold(valueName != nullptr ? valueName : u""));
  if (it == n->values.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  const tValue& v = it->second;
  if (v.queryError != 0) return v.queryError;
  if (data != nullptr && dataSize == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  if (type != nullptr) *type = v.type;
  const auto size = static_cast<DWORD>(v.bytes.size());
  if (data == nullptr) {
    if (dataSize != nullptr) *dataSize = size;
    return static_cast<LONG>(ERROR_SUCCESS);
  }
  if (*dataSize < size) {
    *dataSize = size;
    return static_cast<LONG>(ERROR_MORE_DATA);
  }
  if (size > 0) std::memcpy(data, v.bytes.data(), size);
  *dataSize = size;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD* /*reserved*/,
                   char16_t* /*className*/, DWORD* classLength, void* /*lastWriteTime*/) {
  if (name == nullptr || nameLength == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const tNode* n = walk(key->path, false);
  if (n == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  if (index >= n->children.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
  auto it = n->children.begin();
  std::advance(it, index);
  const std::u16string& child = it->second->name;
  if (child.size() + 1 > *nameLength) return static_cast<LONG>(ERROR_MORE_DATA);
  child.copy(name, child.size());
  name[child.size()] = 0;
  *nameLength = static_cast<DWORD>(child.size());
  if (classLength != nullptr) *classLength = 0;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (key == HKEY_LOCAL_MACHINE) return static_cast<LONG>(ERROR_SUCCESS);
  if (liveHandles().erase(key) == 0) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  delete key;
  gOpenKeys.fetch_sub(1);
  return static_cast<LONG>(ERROR_SUCCESS);
}

// ---- seeding -----------------------------------------------------------

void registrySetValue(const char16_t* keyPath, const char16_t* valueName, DWORD type, const void* data,
                      size_t size) {
  std::lock_guard<std::mutex> g(registryMutex());
  tNode* n = walk(split(keyPath), true);
  const std::u16string_view name(valueName != nullptr ? valueName : u"");
  if (n == nullptr || name.size() > kMaxRegistryValueNameLength) return;  // beyond the registry's limits
  tValue& v = n->values[fold(name)];
  v.type = type;
  const auto* bytes = static_cast<const uint8_t*>(data);
  v.bytes.assign(bytes, bytes + size);
}

void registrySetDword(const char16_t* keyPath, const char16_t* valueName, uint32_t value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  registrySetValue(keyPath, valueName, REG_DWORD, bytes, 4);
}

void registrySetString(const char16_t* keyPath, const char16_t* valueName, const char16_t* text,
                       DWORD type) {
  const std::u16string s(text != nullptr ? text : u"");
  registrySetValue(keyPath, valueName, type, s.c_str(), (s.size() + 1) * sizeof(char16_t));
}

void registryCreateKey(const char16_t* keyPath) {
  std::lock_guard<std::mutex> g(registryMutex());
  walk(split(keyPath), true);
}

void registryDeleteKey(const char16_t* keyPath) {
  std::lock_guard<std::mutex> g(registryMutex());
  std::vector<std::u16string> parts = split(keyPath);
  if (parts.empty()) return;
  const std::u16string last = fold(parts.back());
  parts.pop_back();
  if (tNode* parent = walk(parts, false)) parent->children.erase(last);
}

void registryDeleteValue(const char16_t* keyPath, const char16_t* valueName) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (tNode* n = walk(split(keyPath), false)) n->values.erase(fold(valueName != nullptr ? valueName : u""));
}

void registryClear() {
  std::lock_guard<std::mutex> g(registryMutex());
  root().children.clear();
  root().values.clear();
  root().denied = false;
}

void registryDenyAccess(const char16_t* keyPath, bool denied) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (tNode* n = walk(split(keyPath), true)) n->denied = denied;
}

void registryFailQuery(const char16_t* keyPath, const char16_t* valueName, LONG error) {
  std::lock_guard<std::mutex> g(registryMutex());
  tNode* n = walk(split(keyPath), false);
  if (n == nullptr) return;
  auto it = n->values.find(fold(valueName != nullptr ? valueName : u""));
  if (it != n->values.end()) it->second.queryError = error;
}

int64_t openRegistryKeys() { return gOpenKeys.load(); }

// ---- seed files ----------------------------------------------------------

namespace {

// UTF-8 to UTF-16; false on malformed input.
bool utf8ToUtf16(std::string_view in, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    uint32_t c = 0;
    size_t n = 0;
    if (b < 0x80) {
      c = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1Fu;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0Fu;
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07u;
      n = 4;
    } else {
      return false;
    }
    if (i + n > in.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      const auto cb = static_cast<unsigned char>(in[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      c = (c << 6) | (cb & 0x3Fu);
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += n;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parseNumber(std::string_view s, uint64_t max, uint64_t& out) {
  s = trim(s);
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char ch : s) {
    int d;
    if (ch >= '0' && ch <= '9') {
      d = ch - '0';
    } else if (base == 16 && ch >= 'a' && ch <= 'f') {
      d = ch - 'a' + 10;
    } else if (base == 16 && ch >= 'A' && ch <= 'F') {
      d = ch - 'A' + 10;
    } else {
      return false;
    }
    if (v > (max - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  out = v;
  return true;
}

// The line without its comment: a # or ; at the start of the line or after
// a space or tab starts a comment that runs to the end of the line, on key
// lines and value lines alike (a text that must hold such a sequence is
// written as hex(1) bytes).
std::string_view withoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if ((line[i] == '#' || line[i] == ';') && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Reads the whole file; false with the cause in error.  Only a regular
// file of at most kMaxRegistrySeedBytes is read: a device, a FIFO or an
// endless file is refused rather than read until memory runs out or
// waited on.
bool readWholeFile(const char* path, std::string& text, std::string& error) {
  struct stat info {};
  if (::stat(path, &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "is a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxRegistrySeedBytes) {
    error = "is larger than " + std::to_string(kMaxRegistrySeedBytes) + " bytes";
    return false;
  }
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text.append(buffer, n);
    if (text.size() > kMaxRegistrySeedBytes) break;  // it grew since stat
  }
  const bool failed = std::ferror(f) != 0;
  const int cause = errno;
  std::fclose(f);
  if (failed) {
    error = std::strerror(cause);
    return false;
  }
  if (text.size() > kMaxRegistrySeedBytes) {
    error = "is larger than " + std::to_string(kMaxRegistrySeedBytes) + " bytes";
    return false;
  }
  return true;
}

// The system registry's limits: why a key path breaks them, or "".
std::string keyPathProblem(const std::u16string& path) {
  const std::vector<std::u16string> parts = split(path.c_str());
  if (parts.size() > kMaxRegistryKeyDepth) {
    return "key path nested " + std::to_string(parts.size()) + " levels deep; at most " +
           std::to_string(kMaxRegistryKeyDepth) + " levels";
  }
  for (const std::u16string& part : parts) {
    if (part.size() > kMaxRegistryKeyNameLength) {
      return "key name of " + std::to_string(part.size()) + " characters; at most " +
             std::to_string(kMaxRegistryKeyNameLength) + " characters";
    }
  }
  return "";
}

struct tSeedValue {
  std::u16string key;
  std::u16string name;
  DWORD type;
  std::vector<uint8_t> bytes;
};

// Parses "type:data" into a type and bytes; returns an error text or "".
std::string parseData(std::string_view spec, tSeedValue& v) {
  const size_t colon = spec.find(':');
  if (colon == std::string_view::npos) return "expected type:data";
  const std::string_view type = trim(spec.substr(0, colon));
  const std::string_view data = spec.substr(colon + 1);
  uint64_t number = 0;
  if (type == "dword" || type == "qword") {
    const bool dword = type == "dword";
    if (!parseNumber(data, dword ? 0xFFFFFFFFu : ~uint64_t{0}, number)) return "bad number";
    v.type = dword ? REG_DWORD : REG_QWORD;
    v.bytes.resize(dword ? 4 : 8);
    std::memcpy(v.bytes.data(), &number, v.bytes.size());
    return "";
  }
  if (type == "sz" || type == "expand_sz") {
    std::u16string text;
    if (!utf8ToUtf16(data, text)) return "text is not UTF-8";
    v.type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
    v.bytes.resize((text.size() + 1) * sizeof(char16_t));
    std::memcpy(v.bytes.data(), text.c_str(), v.bytes.size());
    return "";
  }
  if (type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')') {
    if (!parseNumber(type.substr(4, type.size() - 5), 0xFFFFFFFFu, number)) return "bad type number";
    v.type = static_cast<DWORD>(number);
    std::string_view rest = trim(data);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      const std::string_view byte = trim(rest.substr(0, comma));
      uint64_t b = 0;
      if (byte.size() != 2 || !parseNumber(std::string("0x") + std::string(byte), 0xFF, b)) {
        return "bad byte";
      }
      v.bytes.push_back(static_cast<uint8_t>(b));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    return "";
  }
  return "unknown type";
}

}  // namespace

tRegistrySeedResult registryLoadSeedFile(const char* path) {
  const std::string file = path != nullptr ? path : "";
  std::string text;
  std::string cause;
  if (file.empty() || !readWholeFile(file.c_str(), text, cause)) {
    tRegistrySeedResult result;
    result.ok = false;
    result.message = (file.empty() ? std::string("(no path)") : file) + ": cannot be read: " +
                     (file.empty() ? std::string("no file named") : cause);
    return result;
  }
  return registryLoadSeedText(text, file.c_str());
}

tRegistrySeedResult registryLoadSeedText(std::string_view text, const char* sourceName) {
  tRegistrySeedResult result;
  const std::string file = sourceName != nullptr ? sourceName : "";
  std::string_view rest = text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // byte-order mark
  std::vector<std::u16string> keys;
  std::vector<tSeedValue> values;
  std::map<std::u16string, size_t> valueIndex;  // folded key path and name -> values
  std::u16string key;
  bool haveKey = false;
  for (size_t number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::string_view s = trim(withoutComment(line));
    auto fail = [&](const std::string& what) {
      result.ok = false;
      result.message = file + ":" + std::to_string(number) + ": " + what;
      return result;
    };
    if (s.empty()) continue;
    if (s[0] == '[') {
      if (s.back() != ']' || s.size() < 3) return fail("expected [key path]");
      if (!utf8ToUtf16(s.substr(1, s.size() - 2), key)) return fail("key path is not UTF-8");
      const std::string problem = keyPathProblem(key);
      if (!problem.empty()) return fail(problem);
      haveKey = true;
      keys.push_back(key);
      continue;
    }
    if (!haveKey) return fail("value before the first [key path]");
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos) return fail("expected name = type:data");
    tSeedValue v;
    v.key = key;
    const std::string_view name = trim(s.substr(0, eq));
    if (name.empty()) return fail("empty value name (use @ for the default value)");
    if (name != "@" && !utf8ToUtf16(name, v.name)) return fail("value name is not UTF-8");
    if (v.name.size() > kMaxRegistryValueNameLength) {
      return fail("value name of " + std::to_string(v.name.size()) + " characters; at most " +
                  std::to_string(kMaxRegistryValueNameLength) + " characters");
    }
    // Text data runs to the end of the line or its comment, inner spaces
    // included.
    std::string_view spec = s.substr(eq + 1);
    while (!spec.empty() && (spec.front() == ' ' || spec.front() == '\t')) spec.remove_prefix(1);
    const std::string error = parseData(spec, v);
    if (!error.empty()) return fail(error);
    // A value set again replaces its earlier setting: it is held and
    // counted once.
    std::u16string identity;
    for (const std::u16string& part : split(v.key.c_str())) identity += fold(part) + u'\\';
    identity += u'\0' + fold(v.name);
    const auto known = valueIndex.find(identity);
    if (known != valueIndex.end()) {
      values[known->second] = std::move(v);
    } else {
      valueIndex.emplace(identity, values.size());
      values.push_back(std::move(v));
    }
  }
  for (const std::u16string& k : keys) registryCreateKey(k.c_str());
  for (const tSeedValue& v : values) {
    registrySetValue(v.key.c_str(), v.name.c_str(), v.type, v.bytes.data(), v.bytes.size());
  }
  result.values = values.size();
  return result;
}

tRegistrySeedResult registryLoadSeedFromEnvironment() {
  const char* path = std::getenv(kRegistrySeedVariable);
  if (path == nullptr || *path == 0) return {};
  return registryLoadSeedFile(path);
}

}  // namespace nQVWIN000
