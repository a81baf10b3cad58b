#include "platform/vts/vtsStore.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

namespace nQVVTS000 {
namespace {

std::atomic<int64_t> gOutstandingObjects{0};

using tKey = std::array<uint8_t, 16>;
tKey keyOf(const nQVHUXO100::tGUID& g) {
  tKey k;
  std::memcpy(k.data(), g.bytes(), 16);
  return k;
}

using tValue = std::variant<uint64_t, std::u16string>;
using tProperties = std::map<uint32_t, tValue>;

// One store object.  The store keeps it alive; callers count their
// references through AddRef and Release.
class tObjectImpl final : public IvtsObject {
 public:
  tObjectImpl(const nQVHUXO100::tGUID& guid, uint32_t classID, std::atomic<int64_t>& storeCount)
      : mGUID(guid), mClassID(classID), mStoreCount(storeCount) {}

  uint32_t AddRef() override {
    gOutstandingObjects.fetch_add(1);
    mStoreCount.fetch_add(1);
    return mReferences.fetch_add(1) + 1;
  }
  uint32_t Release() override {
    gOutstandingObjects.fetch_sub(1);
    mStoreCount.fetch_sub(1);
    return mReferences.fetch_sub(1) - 1;
  }
  void GetGUID(nQVHUXO100::tGUID* out) const override {
    if (out != nullptr) *out = mGUID;
  }
  uint32_t GetClassID() const override { return mClassID; }

  nQVWIN000::HRESULT GetPropertyU32(uint32_t id, uint32_t* out) const override {
    uint64_t v = 0;
    const nQVWIN000::HRESULT hr = GetPropertyU64(id, &v);
    if (hr == 0 && out != nullptr) *out = static_cast<uint32_t>(v);
    return hr;
  }
  nQVWIN000::HRESULT GetPropertyU64(uint32_t id, uint64_t* out) const override {
    std::lock_guard<std::mutex> g(mMutex);
    const auto it = mCurrent.find(id);
    if (it == mCurrent.end()) return kVtsPropertyNotFound;
    const uint64_t* v = std::get_if<uint64_t>(&it->second);
    if (v == nullptr) return kVtsWrongType;
    if (out != nullptr) *out = *v;
    return 0;
  }
  nQVWIN000::HRESULT GetPropertyString(uint32_t id, char16_t* buffer, uint32_t capacity,
                                       uint32_t* length) const override {
    std::lock_guard<std::mutex> g(mMutex);
    const auto it = mCurrent.find(id);
    if (it == mCurrent.end()) return kVtsPropertyNotFound;
    const std::u16string* s = std::get_if<std::u16string>(&it->second);
    if (s == nullptr) return kVtsWrongType;
    if (length != nullptr) *length = static_cast<uint32_t>(s->size());
    if (buffer == nullptr || capacity < s->size() + 1) return kVtsBufferTooSmall;
    std::memcpy(buffer, s->data(), s->size() * sizeof(char16_t));
    buffer[s->size()] = 0;
    return 0;
  }
  nQVWIN000::HRESULT SetPropertyU64(uint32_t id, uint64_t value) override {
    std::lock_guard<std::mutex> g(mMutex);
    mCurrent[id] = value;
    return 0;
  }

  // Seeding writes both the committed and the current state.
  void seed(uint32_t id, tValue value) {
    std::lock_guard<std::mutex> g(mMutex);
    mCommitted[id] = value;
    mCurrent[id] = std::move(value);
  }
  void unseed(uint32_t id) {
    std::lock_guard<std::mutex> g(mMutex);
    mCommitted.erase(id);
    mCurrent.erase(id);
  }
  void commit() {
    std::lock_guard<std::mutex> g(mMutex);
    mCommitted = mCurrent;
  }
  void revert() {
    std::lock_guard<std::mutex> g(mMutex);
    mCurrent = mCommitted;
  }

 private:
  nQVHUXO100::tGUID mGUID;
  uint32_t mClassID;
  std::atomic<int64_t>& mStoreCount;
  std::atomic<uint32_t> mReferences{0};
  mutable std::mutex mMutex;
  tProperties mCommitted;
  tProperties mCurrent;
};

}  // namespace

struct tVtsObjectStore::tImpl {
  std::mutex mutex;
  // Objects are never destroyed while the process runs, so a reference a
  // caller forgot to release cannot dangle.
  std::map<tKey, std::unique_ptr<tObjectImpl>> objects;
  std::vector<std::unique_ptr<tObjectImpl>> removed;
  std::atomic<int64_t> references{0};
  nQVWIN000::HRESULT failResult = 0;
  uint32_t failCount = 0;
  uint32_t commits = 0;
  uint32_t reverts = 0;

  tObjectImpl& object(const nQVHUXO100::tGUID& guid) {
    auto& slot = objects[keyOf(guid)];
    if (!slot) slot = std::make_unique<tObjectImpl>(guid, 0, references);
    return *slot;
  }
};

tVtsObjectStore::tVtsObjectStore() : mImpl(new tImpl()) {}
tVtsObjectStore::~tVtsObjectStore() { delete mImpl; }

void tVtsObjectStore::addObject(const nQVHUXO100::tGUID& guid, uint32_t classID) {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  auto& slot = mImpl->objects[keyOf(guid)];
  if (slot) mImpl->removed.push_back(std::move(slot));
  slot = std::make_unique<tObjectImpl>(guid, classID, mImpl->references);
}

void tVtsObjectStore::setProperty(const nQVHUXO100::tGUID& guid, uint32_t id, uint64_t value) {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, value);
}

void tVtsObjectStore::setStringProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::u16string& value) {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, value);
}

void tVtsObjectStore::removeProperty(const nQVHUXO100::tGUID& guid, uint32_t id) {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  mImpl->object(guid).unseed(id);
}

void tVtsObjectStore::removeAll() {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) mImpl->removed.push_back(std::move(object));
  mImpl->objects.clear();
  mImpl->failCount = 0;
}

nQVWIN000::HRESULT tVtsObjectStore::findObject(const nQVHUXO100::tGUID& guid, IvtsObject** out) {
  if (out == nullptr) return nQVWIN000::E_FAIL;
  *out = nullptr;
  std::lock_guard<std::mutex> g(mImpl->mutex);
  if (mImpl->failCount > 0) {
    --mImpl->failCount;
    return mImpl->failResult;
  }
  const auto it = mImpl->objects.find(keyOf(guid));
  if (it == mImpl->objects.end()) return kVtsObjectNotFound;
  it->second->AddRef();
  *out = it->second.get();
  return 0;
}

void tVtsObjectStore::failLookups(nQVWIN000::HRESULT result, uint32_t count) {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  mImpl->failResult = result;
  mImpl->failCount = result != 0 ? count : 0;
}

void tVtsObjectStore::commit() {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) object->commit();
  ++mImpl->commits;
}

void tVtsObjectStore::revert() {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) object->revert();
  ++mImpl->reverts;
}

uint32_t tVtsObjectStore::commits() const {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  return mImpl->commits;
}

uint32_t tVtsObjectStore::reverts() const {
  std::lock_guard<std::mutex> g(mImpl->mutex);
  return mImpl->reverts;
}

int64_t tVtsObjectStore::outstandingReferences() const { return mImpl->references.load(); }

int64_t vtsOutstandingObjectReferences() { return gOutstandingObjects.load(); }

}  // namespace nQVVTS000

namespace nQVVTS000 {

tVtsObjectStore& vtsStoreForHost(const char16_t* host) {
  static std::mutex mutex;
  static auto* stores = new std::map<std::u16string, std::unique_ptr<tVtsObjectStore>>();  // process lifetime
  std::u16string key = host != nullptr ? host : u"";
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  std::lock_guard<std::mutex> g(mutex);
  auto& slot = (*stores)[key];
  if (!slot) slot = std::make_unique<tVtsObjectStore>();
  return *slot;
}

}  // namespace nQVVTS000
