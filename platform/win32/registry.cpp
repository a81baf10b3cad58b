#include "platform/win32/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/recordLog.h"
#include "platform/win32/registryBackend.h"
#include "platform/win32/unicode.h"

namespace nQVWIN000 {

namespace nB = nQVWIN000Backend;

namespace {
constexpr bool sameName(const char* narrow, const char16_t* wide) {
  for (; *narrow != 0 || *wide != 0; ++narrow, ++wide) {
    if (static_cast<char16_t>(*narrow) != *wide) return false;
  }
  return true;
}
}  // namespace
static_assert(sameName(kRegistryTestRootVariable, nB::kRegistryTestRootVariable));

// The predefined root and every opened handle: the backend's key and the
// path the handle resolved to, folded, which the injected faults name.
struct tRegistryKey {
  nB::tRegistryKeyRef* ref = nullptr;
  std::vector<std::u16string> path;
};
tRegistryKey gLocalMachineKey;

namespace {

using tPath = std::vector<std::u16string>;

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::set<const tRegistryKey*>& liveHandles() {
  static auto* s = new std::set<const tRegistryKey*>();
  return *s;
}
// Closed handles, the most recently closed last: as on the system, the
// value of a closed handle is the next one handed out.
std::vector<tRegistryKey*>& closedHandles() {
  static auto* v = new std::vector<tRegistryKey*>();
  return *v;
}
// Injected faults, by folded key path (and value name).
std::set<tPath>& deniedKeys() {
  static auto* s = new std::set<tPath>();
  return *s;
}
std::map<std::pair<tPath, std::u16string>, LONG>& failedQueries() {
  static auto* m = new std::map<std::pair<tPath, std::u16string>, LONG>();
  return *m;
}
std::atomic<int64_t> gOpenKeys{0};

std::u16string_view orEmpty(const char16_t* s) { return s != nullptr ? std::u16string_view(s) : std::u16string_view(); }

tPath folded(tPath path) {
  for (std::u16string& p : path) p = nB::foldRegistryName(p);
  return path;
}

bool startsWith(const tPath& path, const tPath& prefix) {
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Within the system registry's limits of depth and name length.
bool withinLimits(const tPath& path) {
  if (path.size() > kMaxRegistryKeyDepth) return false;
  for (const std::u16string& p : path) {
    if (p.size() > kMaxRegistryKeyNameLength) return false;
  }
  return true;
}

bool deniedAlong(const tPath& path) {
  for (const tPath& denied : deniedKeys()) {
    if (startsWith(path, denied)) return true;
  }
  return false;
}

template <class tMap>
void eraseBelow(tMap& entries, const tPath& prefix) {
  for (auto it = entries.begin(); it != entries.end();) {
    if constexpr (std::is_same_v<typename tMap::key_type, tPath>) {
      it = startsWith(*it, prefix) ? entries.erase(it) : std::next(it);
    } else {
      it = startsWith(it->first.first, prefix) ? entries.erase(it) : std::next(it);
    }
  }
}

bool validHandle(HKEY key) { return key == HKEY_LOCAL_MACHINE || liveHandles().count(key) != 0; }

// Whether the heap has room for the copies a call makes of a key's path and
// a name (split, folded, redirected and looked up: a few copies of each
// unit and of each part); a refusal is noted and the call answers
// ERROR_NOT_ENOUGH_MEMORY, as the system's registry does, instead of
// failing inside a copy.
bool roomForPathWork(HKEY key, std::u16string_view name) {
  size_t units = name.size() + 1;
  size_t parts = 2;
  if (key != nullptr && key != HKEY_LOCAL_MACHINE) {
    for (const std::u16string& part : key->path) units += part.size() + 1;
    parts += key->path.size();
  }
  for (const char16_t c : name) parts += c == u'\\' ? 1 : 0;
  // The copies are many small blocks; the heap is asked for a block beyond
  // their sum and beyond the step by which the C heap grows (a smaller one
  // given back can shrink the heap below what its next growth asks for), so
  // that a yes still holds once the heap has to grow.
  constexpr size_t kLeastRoom = 256 * 1024;
  const size_t estimate = 8 * (units * sizeof(char16_t) + parts * 64);
  return nQVBASE000::heapHasRoomFor(estimate > kLeastRoom ? estimate : kLeastRoom);
}

}  // namespace

LONG RegOpenKeyExW(HKEY rootKey, LPCWSTR subKey, DWORD /*options*/, DWORD access, HKEY* result) {
  if (result == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(rootKey)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  if (!roomForPathWork(rootKey, orEmpty(subKey))) return static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY);
  const tPath parts = nB::splitRegistryPath(orEmpty(subKey));
  const bool view32 = (access & KEY_WOW64_32KEY) != 0;
  tPath path = rootKey->path;
  path.insert(path.end(), parts.begin(), parts.end());
  if (view32) nB::redirectRegistryPath32(path);
  path = folded(std::move(path));
  nB::tRegistryKeyRef* ref = nullptr;
  const int32_t opened =
      nB::registryOpenKey(rootKey->ref, parts, view32, access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY), &ref);
  if (opened != 0) return opened;
  if (deniedAlong(path)) {
    nB::registryCloseKey(ref);
    return static_cast<LONG>(ERROR_ACCESS_DENIED);
  }
  tRegistryKey* handle = nullptr;
  if (closedHandles().empty()) {
    handle = new tRegistryKey();
  } else {
    handle = closedHandles().back();
    closedHandles().pop_back();
  }
  handle->ref = ref;
  handle->path = std::move(path);
  liveHandles().insert(handle);
  gOpenKeys.fetch_add(1);
  *result = handle;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* /*reserved*/, DWORD* type, uint8_t* data, DWORD* dataSize) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  if (!roomForPathWork(key, orEmpty(valueName))) return static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY);
  const std::u16string name(orEmpty(valueName));
  // The failures a test set are looked up only when there are any, so a
  // run without them copies no key path on each query.
  const auto failed =
      failedQueries().empty() ? failedQueries().end() : failedQueries().find({key->path, nB::foldRegistryName(name)});
  if (failed != failedQueries().end()) {
    // The failure is the value's: a missing value is still not found.
    const int32_t found = nB::registryQueryValue(key->ref, name, nullptr, nullptr, nullptr);
    return found != 0 ? found : failed->second;
  }
  if (data != nullptr && dataSize == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  return nB::registryQueryValue(key->ref, name, type, data, dataSize);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD* /*reserved*/,
                   char16_t* /*className*/, DWORD* classLength, void* /*lastWriteTime*/) {
  if (name == nullptr || nameLength == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(registryMutex());
  if (!validHandle(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  const int32_t r = nB::registryEnumKey(key->ref, index, name, nameLength);
  if (r == 0 && classLength != nullptr) *classLength = 0;
  return r;
}

LONG RegCloseKey(HKEY key) {
  std::lock_guard<std::mutex> g(registryMutex());
  if (key == HKEY_LOCAL_MACHINE) return static_cast<LONG>(ERROR_SUCCESS);
  if (liveHandles().erase(key) == 0) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  nB::registryCloseKey(key->ref);
  key->ref = nullptr;
  key->path.clear();
  closedHandles().push_back(key);
  gOpenKeys.fetch_sub(1);
  return static_cast<LONG>(ERROR_SUCCESS);
}

// ---- seeding -----------------------------------------------------------

void registrySetValue(const char16_t* keyPath, const char16_t* valueName, DWORD type, const void* data, size_t size) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  const std::u16string name(orEmpty(valueName));
  if (!withinLimits(path) || name.size() > kMaxRegistryValueNameLength) return;  // beyond the registry's limits
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registrySetValue(path, name, type, static_cast<const uint8_t*>(data), size);
}

void registrySetDword(const char16_t* keyPath, const char16_t* valueName, uint32_t value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  registrySetValue(keyPath, valueName, REG_DWORD, bytes, 4);
}

void registrySetString(const char16_t* keyPath, const char16_t* valueName, const char16_t* text, DWORD type) {
  const std::u16string s(orEmpty(text));
  registrySetValue(keyPath, valueName, type, s.c_str(), (s.size() + 1) * sizeof(char16_t));
}

void registryCreateKey(const char16_t* keyPath) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  if (!withinLimits(path)) return;
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registryCreateKey(path);
}

void registryDeleteKey(const char16_t* keyPath) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  if (path.empty()) return;
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registryDeleteKey(path);
  const tPath gone = folded(path);
  eraseBelow(deniedKeys(), gone);
  eraseBelow(failedQueries(), gone);
}

void registryDeleteValue(const char16_t* keyPath, const char16_t* valueName) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  const std::u16string name(orEmpty(valueName));
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registryDeleteValue(path, name);
  failedQueries().erase({folded(path), nB::foldRegistryName(name)});
}

void registryClear() {
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registryClear();
  deniedKeys().clear();
  failedQueries().clear();
}

void registryDenyAccess(const char16_t* keyPath, bool denied) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  if (!withinLimits(path)) return;
  std::lock_guard<std::mutex> g(registryMutex());
  nB::registryCreateKey(path);
  if (denied) {
    deniedKeys().insert(folded(path));
  } else {
    deniedKeys().erase(folded(path));
  }
}

void registryFailQuery(const char16_t* keyPath, const char16_t* valueName, LONG error) {
  const tPath path = nB::splitRegistryPath(orEmpty(keyPath));
  const std::u16string name(orEmpty(valueName));
  std::lock_guard<std::mutex> g(registryMutex());
  auto entry = std::make_pair(folded(path), nB::foldRegistryName(name));
  if (error == 0) {
    failedQueries().erase(entry);
    return;
  }
  // Only a value that exists is made to fail.
  nB::tRegistryKeyRef* ref = nullptr;
  if (nB::registryOpenKey(nullptr, path, false, KEY_QUERY_VALUE, &ref) != 0) return;
  const bool exists = nB::registryQueryValue(ref, name, nullptr, nullptr, nullptr) == 0;
  nB::registryCloseKey(ref);
  if (exists) failedQueries()[std::move(entry)] = error;
}

int64_t openRegistryKeys() { return gOpenKeys.load(); }

// ---- seed files ----------------------------------------------------------

namespace {

// The text of a key path, value name or string value as UTF-16; an error
// text, or "" when it converts.  A NUL inside a key path or value name
// would cut the name where the system's interfaces read it, so it is
// refused there.
std::string seedText(std::string_view in, const char* what, bool name, std::u16string& out) {
  if (!utf8ToUtf16(in, out)) return std::string(what) + " is not valid UTF-8";
  if (name && out.find(u'\0') != std::u16string::npos) return std::string(what) + " holds a NUL character";
  return "";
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
  const std::vector<std::u16string> parts = nB::splitRegistryPath(path);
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string upperCase(std::string_view s) {
  std::string upper;
  for (const char c : s) upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return upper;
}

// Whether a name is a hive's: HKEY_LOCAL_MACHINE and the other HKEY_
// names, or a short form as HKLM (upper case).
bool isHiveName(const std::string& upper) {
  if (upper.rfind("HKEY_", 0) == 0) return true;
  for (const char* hive : {"HKLM", "HKCU", "HKCR", "HKU", "HKCC"}) {
    if (upper == hive) return true;
  }
  return false;
}

// The hive a key path names before its keys, as written (for the message);
// empty when it names none.  A hive is named however registry tools spell
// it, in any case: HKEY_LOCAL_MACHINE\... or a short form as HKLM\..., also
// behind leading separators (\HKLM\...), spaces or tabs, with spaces after
// its name (HKLM \...), followed by a forward slash (HKLM/...), as a drive
// (HKLM:\...), behind the editor's "Computer\"
// (Computer\HKEY_LOCAL_MACHINE\...), behind a computer's name
// (\\server\HKLM\...), as a provider path (Registry::HKEY_LOCAL_MACHINE\...,
// also behind the shell's Microsoft.PowerShell.Core\) or as the kernel names
// the machine's and the users' keys (\Registry\Machine\...,
// \Registry\User\...).
std::string_view hivePrefix(std::string_view path) {
  const auto separator = [&](size_t at) { return at < path.size() && (path[at] == '\\' || path[at] == '/'); };
  const auto blank = [&](size_t at) { return at < path.size() && (path[at] == ' ' || path[at] == '\t'); };
  const auto skip = [&](size_t at) {
    while (separator(at) || blank(at)) ++at;
    return at;
  };
  // The end of the name that starts at `at`, and the name in upper case
  // without the blanks around it.
  const auto nameEnd = [&](size_t at) {
    while (at < path.size() && !separator(at) && path[at] != ':') ++at;
    return at;
  };
  const auto nameAt = [&](size_t at, size_t end) {
    while (end > at && blank(end - 1)) --end;
    return upperCase(path.substr(at, end - at));
  };
  size_t at = skip(0);
  size_t end = nameEnd(at);
  std::string name = nameAt(at, end);
  const auto next = [&]() {
    at = skip(end + (path.substr(end, 2) == "::" ? 2 : 0));
    end = nameEnd(at);
    name = nameAt(at, end);
  };
  // A computer's name behind two separators, then the hive on it.
  size_t lead = 0;
  while (blank(lead)) ++lead;
  if (separator(lead) && separator(lead + 1) && !isHiveName(name) && separator(end)) next();
  if (name == "MICROSOFT.POWERSHELL.CORE" && separator(end)) next();
  if ((name == "COMPUTER" && separator(end)) || (name == "REGISTRY" && path.substr(end, 2) == "::")) {
    next();
  } else if (name == "REGISTRY" && separator(end)) {
    const size_t kernelAt = skip(end);
    const size_t kernelEnd = nameEnd(kernelAt);
    const std::string kernel = nameAt(kernelAt, kernelEnd);
    if (kernel == "MACHINE" || kernel == "USER") return path.substr(0, kernelEnd);
  }
  if (!isHiveName(name)) return {};
  // A drive's colon belongs to the hive's name.
  return path.substr(0, end < path.size() && path[end] == ':' ? end + 1 : end);
}

// A range of code points, first to last.
struct tCodeRange {
  char32_t first;
  char32_t last;
};

// Whether c lies in one of the sorted ranges.
template <size_t n>
bool inRanges(char32_t c, const tCodeRange (&ranges)[n]) {
  const tCodeRange* after =
      std::upper_bound(ranges, ranges + n, c, [](char32_t value, const tCodeRange& r) { return value < r.first; });
  return after != ranges && c <= (after - 1)->last;
}

// The code point at `at` of UTF-16 text (a surrogate pair as one), and how
// many units it takes.
char32_t codePointAt(std::u16string_view s, size_t at, size_t& units) {
  const char32_t c = s[at];
  units = 1;
  if (c >= 0xD800 && c <= 0xDBFF && at + 1 < s.size() && s[at + 1] >= 0xDC00 && s[at + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((c - 0xD800) << 10) + (s[at + 1] - 0xDC00);
  }
  return c;
}

// Every quotation mark (the Quotation_Mark property of the Unicode
// Character Database, 14.0).
constexpr tCodeRange kQuotationMarks[] = {{0x0022, 0x0022}, {0x0027, 0x0027}, {0x00AB, 0x00AB}, {0x00BB, 0x00BB},
                                          {0x2018, 0x201F}, {0x2039, 0x203A}, {0x2E42, 0x2E42}, {0x300C, 0x300F},
                                          {0x301D, 0x301F}, {0xFE41, 0xFE44}, {0xFF02, 0xFF02}, {0xFF07, 0xFF07},
                                          {0xFF62, 0xFF63}};

// Whether a name starts with a quotation mark, straight, typographic or of
// any other script: the quoted names and texts of other registry files,
// where here the quotes would be part of the name or text.
bool startsQuoted(std::u16string_view s) {
  size_t units = 0;
  return !s.empty() && inRanges(codePointAt(s, 0, units), kQuotationMarks);
}

// The characters that show as nothing, as a plain space or not at all, which
// text copied from elsewhere carries unseen: by class, every control (Cc),
// format (Cf) and separator (Zs, Zl, Zp) character and every
// Default_Ignorable_Code_Point (the Hangul fillers among them, letters by
// class), as the Unicode Character Database (14.0) gives them, merged.  The
// plain space (U+0020) is a separator a name may hold inside it.
constexpr tCodeRange kControls[] = {{0x0000, 0x001F}, {0x007F, 0x009F}};
constexpr tCodeRange kInvisible[] = {{0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
                                     {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
                                     {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
                                     {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
                                     {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
                                     {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
                                     {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};

// Why a key or value name holds a character it would keep unseen, naming
// it by its code point; empty when none.
std::string unseenCharacterProblem(std::u16string_view s, const char* where) {
  for (size_t at = 0, units = 0; at < s.size(); at += units) {
    const char32_t c = codePointAt(s, at, units);
    const bool control = inRanges(c, kControls);
    if (!control && !inRanges(c, kInvisible)) continue;
    char code[12];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
    return std::string(control ? "a control character" : "an invisible character") + " (U+" + code + ") inside the " +
           where + "; it would be part of the name";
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
    const std::string problem = seedText(data, "text", false, text);
    if (!problem.empty()) return problem;
    // The quoted texts of other registry files: here the quotes would be
    // part of the text (a text that starts with a quote is given as hex(1)).
    if (startsQuoted(std::u16string_view(text).substr(std::min(text.find_first_not_of(u" \t"), text.size())))) {
      return "a quoted text; texts are written without quotes: Path = sz:C:\\Program Files\\";
    }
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
    result.message = (file.empty() ? std::string("(no path)") : file) +
                     ": cannot be read: " + (file.empty() ? std::string("no file named") : cause);
    return result;
  }
  return registryLoadSeedText(text, file.c_str());
}

tRegistrySeedResult registryLoadSeedText(std::string_view text, const char* sourceName) {
  tRegistrySeedResult result;
  const std::string file = sourceName != nullptr ? sourceName : "";
  std::string_view rest = text;
  // UTF-16 text (a byte-order mark of either order, or a first character
  // with a zero byte) is not read as if it were UTF-8.
  const bool utf16 = rest.substr(0, 2) == "\xFF\xFE" || rest.substr(0, 2) == "\xFE\xFF" ||
                     (rest.size() >= 2 && (rest[0] == 0) != (rest[1] == 0));
  if (utf16) {
    result.ok = false;
    result.message = file + ":1: UTF-16 text; the seed file is read as UTF-8";
    return result;
  }
  if (rest.substr(0, 3) == kByteOrderMark) rest.remove_prefix(3);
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
    // A byte-order mark inside the file (one file appended to another) or
    // inside a name would become part of that name: the key or value it
    // sets is one nothing reads.
    if (s.substr(0, 3) == kByteOrderMark) {
      return fail(std::string("a byte-order mark (U+FEFF) before the ") +
                  (trim(s.substr(3)).substr(0, 1) == "[" ? "key path" : "value name") +
                  "; it would be part of the name");
    }
    if (s[0] == '[') {
      if (s.back() != ']' || s.size() < 3) return fail("expected [key path]");
      const std::string_view path = s.substr(1, s.size() - 2);
      if (path.find(kByteOrderMark) != std::string_view::npos) {
        return fail("a byte-order mark (U+FEFF) inside the key path; it would be part of the name");
      }
      // Other registry files delete a key so; here it would name a key.
      if (path.front() == '-') return fail("a key deletion ([-...]); the seed sets keys and values and deletes none");
      // Key paths are relative to HKEY_LOCAL_MACHINE; one that names its
      // hive would make a key of that name below it.
      const std::string_view hive = hivePrefix(path);
      if (!hive.empty()) {
        return fail("a hive prefix (" + std::string(hive) +
                    "); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]");
      }
      const std::string unreadable = seedText(path, "key path", true, key);
      if (!unreadable.empty()) return fail(unreadable);
      const std::string unseen = unseenCharacterProblem(key, "key path");
      if (!unseen.empty()) return fail(unseen);
      for (const std::u16string& part : nB::splitRegistryPath(key)) {
        if (startsQuoted(part)) return fail("a quoted key name; key names are written without quotes: [SOFTWARE\\...]");
        // A plain space is a name's only inside it.
        if (!part.empty() && (part.front() == u' ' || part.back() == u' ')) {
          return fail("a space at the start or end of a key name; it would be part of the name");
        }
      }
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
    if (name.find(kByteOrderMark) != std::string_view::npos) {
      return fail("a byte-order mark (U+FEFF) inside the value name; it would be part of the name");
    }
    if (name != "@") {
      const std::string problem = seedText(name, "value name", true, v.name);
      if (!problem.empty()) return fail(problem);
    }
    // The quoted names of other registry files: here the quotes would be
    // part of the name.
    if (startsQuoted(v.name)) return fail("a quoted value name; names are written without quotes: Name = dword:1");
    const std::string unseen = unseenCharacterProblem(v.name, "value name");
    if (!unseen.empty()) return fail(unseen);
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
    for (const std::u16string& part : nB::splitRegistryPath(v.key)) identity += nB::foldRegistryName(part) + u'\\';
    identity += u'\0' + nB::foldRegistryName(v.name);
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
