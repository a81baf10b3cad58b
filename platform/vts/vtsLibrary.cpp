#include "platform/vts/vtsLibrary.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/vts/vtsStore.h"
#include "platform/win32/loader.h"
#include "platform/win32/registry.h"
#include "platform/win32/unicode.h"

namespace nQVVTS000 {
namespace {

std::atomic<int64_t> gOutstanding{0};

// A host's configuration; the store holds one reference for its lifetime.
class tConfiguration final : public IvtsConfiguration {
 public:
  explicit tConfiguration(const std::u16string& host) : mStore(vtsStoreForHost(host.c_str())) {}
  uint32_t AddRef() override {
    gOutstanding.fetch_add(1);
    return mReferences.fetch_add(1) + 1;
  }
  uint32_t Release() override {
    gOutstanding.fetch_sub(1);
    return mReferences.fetch_sub(1) - 1;
  }
  nQVWIN000::HRESULT GetObjectByGUID(const nQVHUXO100::tGUID& guid, IvtsObject** out) override {
    return mStore.findObject(guid, out);
  }
  tVtsObjectStore& objectStore() override { return mStore; }
  nQVWIN000::HRESULT Commit() override { return mStore.commitThroughConfiguration(); }
  nQVWIN000::HRESULT Revert() override {
    mStore.revert();
    return 0;
  }

 private:
  tVtsObjectStore& mStore;
  std::atomic<uint32_t> mReferences{1};
};

struct tScript {
  nQVWIN000::HRESULT result = 0;
  bool nullConfiguration = false;
};

struct tState {
  std::mutex mutex;
  std::map<std::u16string, std::unique_ptr<tConfiguration>> configurations;  // by folded host
  std::map<uint32_t, tScript> scripts;
  std::vector<tVtsRequest> requests;
  nQVWIN000::HRESULT initializeResult = 0;
  uint32_t initializeCalls = 0;
  uint32_t lastInitializeArgument = 0;
  std::u16string installedDirectory;
};
tState& state() {
  static auto* s = new tState();  // configurations live for the process
  return *s;
}

std::u16string fold(const std::u16string& s) {
  std::u16string r = s;
  for (char16_t& c : r) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return r;
}

// The longest text a reader of the install values takes, its terminator
// included (a longer one counts as absent), and the longest library path it
// builds from the directory, terminator included.
constexpr size_t kTextCapacity = 260;
constexpr size_t kLibraryPathCapacity = 264;
constexpr char16_t kToolValue[] = u"SelfRegisteredPath";
constexpr char16_t kCurrentToolValue[] = u"CurrentPath";

std::string narrowText(const std::u16string& s) {
  std::string r;
  nQVWIN000::utf16ToUtf8(s, r);
  return r;
}

// One install value as the module reads it: absent (missing, not text, or
// too long for its buffer: why says which when it is there) or a text,
// perhaps empty.
struct tRead {
  bool present = false;
  std::u16string text;
  std::string why;  // of a value that is there but counts as absent
};

tRead readText(nQVWIN000::HKEY key, const char16_t* name) {
  tRead read;
  if (key == nullptr) return read;
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = 0;
  if (nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != 0) return read;
  if (type != nQVWIN000::REG_SZ && type != nQVWIN000::REG_EXPAND_SZ) {
    read.why = narrowText(name) + " is no text";
    return read;
  }
  // UTF-16 text has an even byte count; an odd one is not text.
  std::u16string text(size / 2 + 1, u'\0');
  if (size % 2 != 0 ||
      nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(text.data()), &size) != 0 ||
      size % 2 != 0 || size / 2 >= text.size()) {
    read.why = narrowText(name) + " is no text";
    return read;
  }
  const size_t units = size / 2;
  text.resize(units);  // the terminator is searched only in what was read
  const size_t end = text.find(u'\0');
  if (end != std::u16string::npos) text.resize(end);
  // The reader's buffer must hold all the value's data, its terminator
  // included.
  const size_t needed = units + (end == std::u16string::npos ? 1 : 0);
  if (needed > kTextCapacity) {
    read.why = narrowText(name) + " has " + std::to_string(needed) + " characters with its terminator, more than the " +
               std::to_string(kTextCapacity) + " the module reads";
    return read;
  }
  read.present = true;
  read.text = text;
  return read;
}

// Whether the key holds the value at all.
bool holds(nQVWIN000::HKEY key, const char16_t* name) {
  nQVWIN000::DWORD size = 0;
  return key != nullptr && nQVWIN000::RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == 0;
}

void addReason(std::string& reasons, const std::string& reason) {
  if (reason.empty()) return;
  if (!reasons.empty()) reasons += "; ";
  reasons += reason;
}

}  // namespace

tInstallDirectory configurationDatabaseInstallDirectory() {
  tInstallDirectory place;
  nQVWIN000::HKEY primary = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kInstallKey, 0, nQVWIN000::KEY_QUERY_VALUE, &primary) !=
      0) {
    return place;
  }
  nQVWIN000::HKEY view32 = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kInstallKey, 0,
                               nQVWIN000::KEY_QUERY_VALUE | nQVWIN000::KEY_WOW64_32KEY, &view32) != 0) {
    view32 = nullptr;
  }
  for (const char16_t* name : {kInstallValue, kCurrentInstallValue, kToolValue, kCurrentToolValue}) {
    place.named = place.named || holds(primary, name) || holds(view32, name);
  }
  // The database's own directory, its current one only when that is
  // absent; the tool's directory (either view, its current one only when
  // absent in both) only when the database's is empty.
  std::string reasons;
  const tRead currentVts = readText(primary, kCurrentInstallValue);
  tRead vts = readText(primary, kInstallValue);
  if (vts.present && vts.text.empty() && !currentVts.text.empty()) {
    addReason(reasons, narrowText(kInstallValue) + " is empty, so " + narrowText(kCurrentInstallValue) + ", " +
                           narrowText(currentVts.text) + ", is not read");
  }
  if (!vts.present) {
    addReason(reasons, vts.why);
    addReason(reasons, currentVts.why);
    vts.text = currentVts.text;
  }
  if (!vts.text.empty()) {
    place.directory = vts.text;
  } else {
    tRead current = readText(primary, kCurrentToolValue);
    if (!current.present) current = readText(view32, kCurrentToolValue);
    tRead tool = readText(primary, kToolValue);
    if (!tool.present) tool = readText(view32, kToolValue);
    if (!tool.present) tool.text = current.text;
    place.directory = tool.text;
  }
  nQVWIN000::RegCloseKey(primary);
  if (view32 != nullptr) nQVWIN000::RegCloseKey(view32);
  if (place.directory.empty()) {
    addReason(reasons, "no other value names one");
    place.problem = "the module reads no install directory (" + reasons + ")";
  } else if (place.directory.size() + std::char_traits<char16_t>::length(u"vtsutils.dll") >= kLibraryPathCapacity) {
    place.problem = "the module does not load its libraries from " + narrowText(place.directory) +
                    ": with vtsutils.dll the path would be longer than the " +
                    std::to_string(kLibraryPathCapacity - 1) + " characters it takes";
  } else if (place.directory.back() != u'\\' && place.directory.back() != u'/') {
    place.problem = "the module looks for " + narrowText(place.directory) + "vts.dll, which does not exist";
  }
  return place;
}

nQVWIN000::HRESULT vtsInitialize(uint32_t reserved) {
  tState& s = state();
  std::lock_guard<std::mutex> g(s.mutex);
  ++s.initializeCalls;
  s.lastInitializeArgument = reserved;
  return s.initializeResult;
}

nQVWIN000::HRESULT vtsGetConfiguration(const char16_t* machine, uint32_t flags, IvtsConfiguration** configuration) {
  if (configuration == nullptr) return nQVWIN000::E_FAIL;
  tState& s = state();
  std::lock_guard<std::mutex> g(s.mutex);
  tVtsRequest request;
  request.machineWasNull = machine == nullptr;
  if (machine != nullptr) request.machine = machine;
  request.flags = flags;
  s.requests.push_back(request);
  const auto script = s.scripts.find(flags);
  if (script != s.scripts.end() && (script->second.result < 0 || script->second.nullConfiguration)) {
    return script->second.result;
  }
  auto& slot = s.configurations[fold(request.machine)];
  if (!slot) slot = std::make_unique<tConfiguration>(fold(request.machine));
  slot->AddRef();
  *configuration = slot.get();
  return script != s.scripts.end() ? script->second.result : 0;
}

IvtsConfiguration* vtsConfigurationOf(const char16_t* host) {
  tState& s = state();
  std::lock_guard<std::mutex> g(s.mutex);
  const std::u16string key = fold(host != nullptr ? host : u"");
  auto& slot = s.configurations[key];
  if (!slot) slot = std::make_unique<tConfiguration>(key);
  slot->AddRef();
  return slot.get();
}

std::u16string installConfigurationDatabase(const char16_t* directory) {
  if (directory != nullptr) nQVWIN000::registrySetString(kInstallKey, kInstallValue, directory);
  const std::u16string dir = configurationDatabaseInstallDirectory().directory;
  uninstallConfigurationDatabase();
  if (dir.empty()) return dir;
  // The libraries go into the directory the module reads, as an installer
  // puts them: a value without its closing separator still names the
  // directory, and the paths a loader builds from it by appending the file
  // names do not exist.
  std::u16string inside = dir;
  if (inside.back() != u'\\' && inside.back() != u'/') inside.push_back(u'\\');
  nQVWIN000::registerFakeModule((inside + u"vts.dll").c_str(),
                                {{"vtsInitialize", reinterpret_cast<nQVWIN000::FARPROC>(&vtsInitialize)},
                                 {"vtsGetConfiguration", reinterpret_cast<nQVWIN000::FARPROC>(&vtsGetConfiguration)}});
  nQVWIN000::registerFakeModule((inside + u"vtsutils.dll").c_str(), {});
  std::lock_guard<std::mutex> g(state().mutex);
  state().installedDirectory = inside;
  return dir;
}

std::u16string installConfigurationDatabaseWhereNamed(const char16_t* otherwise) {
  // A registry that holds any of the install values decides, even when the
  // module reads no directory from them.
  return configurationDatabaseInstallDirectory().named ? installConfigurationDatabase()
                                                       : installConfigurationDatabase(otherwise);
}

void uninstallConfigurationDatabase() {
  std::u16string dir;
  {
    std::lock_guard<std::mutex> g(state().mutex);
    dir.swap(state().installedDirectory);
  }
  if (dir.empty()) return;
  nQVWIN000::unregisterFakeModule((dir + u"vts.dll").c_str());
  nQVWIN000::unregisterFakeModule((dir + u"vtsutils.dll").c_str());
}

void setVtsInitializeResult(nQVWIN000::HRESULT result) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().initializeResult = result;
}

void scriptVtsGetConfiguration(uint32_t flags, nQVWIN000::HRESULT result, bool nullConfiguration) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().scripts[flags] = {result, nullConfiguration};
}

uint32_t vtsInitializeCalls() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().initializeCalls;
}

uint32_t lastVtsInitializeArgument() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().lastInitializeArgument;
}

std::vector<tVtsRequest> vtsConfigurationRequests() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().requests;
}

void clearVtsConfigurationRequests() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().requests.clear();
}

int64_t vtsOutstandingReferences() { return gOutstanding.load(); }

void resetVtsLibrary() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().scripts.clear();
  state().requests.clear();
  state().initializeResult = 0;
  state().initializeCalls = 0;
  state().lastInitializeArgument = 0;
}

}  // namespace nQVVTS000
