#include "platform/vts/vtsLibrary.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/vts/vtsStore.h"
#include "platform/win32/loader.h"
#include "platform/win32/registry.h"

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

// A registry text value, or empty.
std::u16string readText(nQVWIN000::HKEY key, const char16_t* name) {
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = 0;
  if (nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != 0 ||
      (type != nQVWIN000::REG_SZ && type != nQVWIN000::REG_EXPAND_SZ)) {
    return {};
  }
  // UTF-16 text has an even byte count; an odd one is not text.
  if (size % 2 != 0) return {};
  std::u16string text(size / 2 + 1, u'\0');
  if (nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(text.data()), &size) != 0 ||
      size % 2 != 0 || size / 2 >= text.size()) {
    return {};
  }
  text.resize(size / 2);  // the terminator is searched only in what was read
  const size_t end = text.find(u'\0');
  if (end != std::u16string::npos) text.resize(end);
  return text;
}

}  // namespace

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
  std::u16string dir;
  nQVWIN000::HKEY key = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kInstallKey, 0, nQVWIN000::KEY_READ, &key) == 0) {
    dir = readText(key, kInstallValue);
    if (dir.empty()) dir = readText(key, kCurrentInstallValue);
    nQVWIN000::RegCloseKey(key);
  }
  uninstallConfigurationDatabase();
  if (dir.empty()) return dir;
  // The libraries go into the directory named, as an installer puts them:
  // a value without its closing separator still names the directory, and
  // the paths a loader builds from it by appending the file names do not
  // exist.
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
  const std::u16string named = installConfigurationDatabase();
  return named.empty() ? installConfigurationDatabase(otherwise) : named;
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
