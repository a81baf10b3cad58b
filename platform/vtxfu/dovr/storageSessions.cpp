#include "platform/vtxfu/dovr/storageSessions.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/vts/vtsStore.h"

namespace nQVDOVR100 {

class tStorageSession {
 public:
  explicit tStorageSession(std::u16string host) : mHost(std::move(host)) {}
  const std::u16string& host() const noexcept { return mHost; }
  std::recursive_mutex& lock() noexcept { return mLock; }
  uint32_t references = 0;

 private:
  std::u16string mHost;
  std::recursive_mutex mLock;
};

namespace {

constexpr char kComponent[] = "qvvtxfu";
constexpr char kPath[] = "qvdovr\\tStorageSession";
constexpr int32_t kNoSession = static_cast<int32_t>(0x80004005u);
// The device's name in the configuration (the hardware configuration's
// device identifier property).
constexpr uint32_t kDeviceNameProperty = 0x10C00001;

struct tState {
  std::mutex mutex;
  std::map<std::u16string, std::unique_ptr<tStorageSession>> sessions;
  std::vector<std::string> calls;
  int32_t failNext = 0;
};
tState& state() {
  static auto* s = new tState();  // sessions live for the process
  return *s;
}
std::atomic<int64_t> gOutstanding{0};

std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

void logCall(std::string line) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().calls.push_back(std::move(line));
}

}  // namespace

tURL::~tURL() = default;
tURL::tURL(const tURL&) = default;
tURL& tURL::operator=(const tURL&) = default;

tURL::tURL(const nQVSTL100::tWString& text) : mText(text.c_str(), text.size()) {}
tURL::tURL(const char16_t* text) : mText(text != nullptr ? text : u"") {}

std::u16string tURL::host() const {
  std::u16string h = mText;
  for (char16_t& c : h) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return h == u"local" ? std::u16string() : h;
}

tStorageSession* tStorageSessionBuilderAndBroker::getSession(const tURL& url, nQVTRAX100::tStatus2& status) {
  const std::u16string host = url.host();
  logCall("getSession " + narrow(host));
  if (status.isFatal()) return nullptr;
  tState& s = state();
  std::lock_guard<std::mutex> g(s.mutex);
  if (s.failNext != 0) {
    nQVTRAX100::recordPlatformStatus(status, std::exchange(s.failNext, 0), kComponent, kPath, __LINE__);
    return nullptr;
  }
  auto& slot = s.sessions[host];
  if (!slot) slot = std::make_unique<tStorageSession>(host);
  ++slot->references;
  ++gOutstanding;
  return slot.get();
}

void tStorageSessionBuilderAndBroker::releaseSession(tStorageSession* session, nQVTRAX100::tStatus2& /*status*/) {
  if (session == nullptr) return;
  logCall("releaseSession " + narrow(session->host()));
  std::lock_guard<std::mutex> g(state().mutex);
  if (session->references > 0) {
    --session->references;
    --gOutstanding;
  }
}

tStorageSessionReaderWithLock::tStorageSessionReaderWithLock(tStorageSession* session) : mSession(session) {
  if (mSession != nullptr) mSession->lock().lock();
}

tStorageSessionWriterWithLock::tStorageSessionWriterWithLock(tStorageSession* session) : mSession(session) {
  logCall("writerLock");
  if (mSession != nullptr) mSession->lock().lock();
}

tStorageSessionWriterWithLock::~tStorageSessionWriterWithLock() {
  if (mSession != nullptr) mSession->lock().unlock();
  logCall("writerUnlock");
}

tStorageSessionReaderWithLock::~tStorageSessionReaderWithLock() {
  if (mSession != nullptr) mSession->lock().unlock();
}

bool tStorageSessionReaderWithLock::getAttributeBool(const nQVHUXO100::tGUID& device, uint32_t attribute,
                                                     nQVTRAX100::tStatus2& status) {
  char line[48];
  std::snprintf(line, sizeof line, "getAttributeBool 0x%X", attribute);
  logCall(line);
  if (status.isFatal()) return false;
  if (mSession == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSession, kComponent, kPath, __LINE__);
    return false;
  }
  nQVVTS000::IvtsObject* raw = nullptr;
  nQVWIN000::HRESULT hr = nQVVTS000::vtsStoreForHost(mSession->host().c_str()).findObject(device, &raw);
  const nQVVTS000::IvtsObjectEZPtr object = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
  uint64_t value = 0;
  if (hr >= 0) hr = object->GetPropertyU64(attribute, &value);
  if (hr < 0) {
    nQVTRAX100::recordPlatformStatus(status, hr, kComponent, kPath, __LINE__);
    return false;
  }
  return value != 0;
}

void tStorageSessionReaderWithLock::getObjectGUIDFromName(uint32_t storageClass, const nQVSTL100::tWString& name,
                                                          nQVHUXO100::tGUID& out, nQVTRAX100::tStatus2& status) {
  logCall("getObjectGUIDFromName " + std::to_string(storageClass));
  if (status.isFatal()) return;
  if (mSession == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSession, kComponent, kPath, __LINE__);
    return;
  }
  nQVHUXO100::tGUID found{};
  if (!nQVVTS000::vtsStoreForHost(mSession->host().c_str())
           .findObjectInStorageClass(storageClass, kDeviceNameProperty, std::u16string(name.c_str(), name.size()),
                                     found)) {
    nQVTRAX100::recordPlatformStatus(status, nQVVTS000::kVtsObjectNotFound, kComponent, kPath, __LINE__);
    return;
  }
  out = found;
}

uint32_t tStorageSessionReaderWithLock::getClassIDForObject(const nQVHUXO100::tGUID& object,
                                                            nQVTRAX100::tStatus2& status) {
  logCall("getClassIDForObject");
  if (status.isFatal()) return 0;
  if (mSession == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSession, kComponent, kPath, __LINE__);
    return 0;
  }
  uint32_t classID = 0;
  if (!nQVVTS000::vtsStoreForHost(mSession->host().c_str()).classOfObject(object, classID)) {
    nQVTRAX100::recordPlatformStatus(status, nQVVTS000::kVtsObjectNotFound, kComponent, kPath, __LINE__);
  }
  return classID;
}

int32_t tCapabilitiesAccessor::getClassI32Attribute(uint32_t classID, uint32_t attribute, int32_t defaultValue,
                                                    nQVTRAX100::tStatus2& status) {
  logCall("getClassI32Attribute " + std::to_string(classID) + " " + std::to_string(attribute));
  if (status.isFatal()) return defaultValue;
  int32_t value = defaultValue;
  nQVVTS000::vtsStoreForHost(nullptr).findClassAttribute(classID, attribute, value);
  return value;
}

void tStorageSessionReaderWithLock::getName(const nQVHUXO100::tGUID& device, nQVSTL100::tWString& name,
                                            nQVTRAX100::tStatus2& status) {
  logCall("getName");
  if (status.isFatal()) return;
  if (mSession == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSession, kComponent, kPath, __LINE__);
    return;
  }
  nQVVTS000::IvtsObject* raw = nullptr;
  nQVWIN000::HRESULT hr = nQVVTS000::vtsStoreForHost(mSession->host().c_str()).findObject(device, &raw);
  const nQVVTS000::IvtsObjectEZPtr object = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
  char16_t text[256] = {};
  uint32_t length = 0;
  constexpr uint32_t kIdentifierProperty = 0x10C00001;
  if (hr >= 0) hr = object->GetPropertyString(kIdentifierProperty, text, 256, &length);
  if (hr < 0) {
    nQVTRAX100::recordPlatformStatus(status, hr, kComponent, kPath, __LINE__);
    return;
  }
  nQVSTL100::tWString copy(text, length < 256 ? length : 255);
  if (copy.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, -50352, kComponent, kPath, __LINE__);
    return;
  }
  name = std::move(copy);
}

std::vector<std::string> storageSessionCalls() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().calls;
}

void clearStorageSessionCalls() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().calls.clear();
}

void failNextGetSession(int32_t code) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().failNext = code;
}

int64_t outstandingStorageSessions() { return gOutstanding.load(); }

}  // namespace nQVDOVR100
