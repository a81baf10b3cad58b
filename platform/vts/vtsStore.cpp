#include "platform/vts/vtsStore.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "platform/base/recordLog.h"
#include "platform/vts/vtsLibrary.h"

namespace nQVVTS000 {
namespace {

std::atomic<int64_t> gOutstandingObjects{0};

// The answer of a call whose record or copy the heap had no room for (the
// system's E_OUTOFMEMORY).
constexpr nQVWIN000::HRESULT kVtsOutOfMemory = static_cast<nQVWIN000::HRESULT>(0x8007000Eu);

// A call as the store records it: the operation's name is a literal, so
// keeping the record copies no text.
struct tCallRecord {
  nQVHUXO100::tGUID object;
  const char* operation;
  uint32_t key;
  nQVWIN000::HRESULT result;
};

using tKey = std::array<uint8_t, 16>;
tKey keyOf(const nQVHUXO100::tGUID& g) {
  tKey k;
  std::memcpy(k.data(), g.bytes(), 16);
  return k;
}

struct tObjectRef {
  tKey target;
};
struct tObjectList {
  std::vector<tKey> targets;
};
struct tBytes {
  std::vector<uint8_t> bytes;
};
using tValue = std::variant<uint64_t, std::u16string, tObjectRef, tObjectList, tBytes>;
using tProperties = std::map<uint32_t, tValue>;

class tObjectImpl;

}  // namespace

struct tVtsObjectStore::tImpl {
  explicit tImpl(std::u16string h) : host(std::move(h)) {}
  std::u16string host;
  // One lock for the store and all its objects: calls through objects
  // resolve other objects of the same store.
  mutable std::recursive_mutex mutex;
  // A removed object is destroyed once no caller holds a reference to it;
  // while one does, it is kept, so a reference cannot dangle.
  std::map<tKey, std::unique_ptr<tObjectImpl>> objects;
  std::vector<std::unique_ptr<tObjectImpl>> removed;
  void retire(std::unique_ptr<tObjectImpl> object);
  std::map<tKey, std::vector<tCabling>> cabling;
  std::map<tKey, uint32_t> storageClasses;
  std::map<std::pair<uint32_t, uint32_t>, int32_t> classAttributes;
  std::atomic<int64_t> references{0};
  nQVWIN000::HRESULT failResult = 0;
  uint32_t failCount = 0;
  struct tFailure {
    nQVWIN000::HRESULT result = 0;
    uint32_t count = 0;
  };
  std::map<std::pair<tKey, uint32_t>, tFailure> failures;
  nQVBASE000::tRecordLog<tCallRecord> calls;
  // Records the call; a record the log has no room for turns a success into
  // an out-of-memory answer.
  nQVWIN000::HRESULT record(const nQVHUXO100::tGUID& object, const char* operation, uint32_t key,
                            nQVWIN000::HRESULT hr) {
    if (!calls.append(tCallRecord{object, operation, key, hr}) && hr >= 0) return kVtsOutOfMemory;
    return hr;
  }
  nQVWIN000::HRESULT commitFailResult = 0;
  uint32_t commitFailCount = 0;
  uint32_t commits = 0;
  uint32_t reverts = 0;

  tObjectImpl& object(const nQVHUXO100::tGUID& guid);
  tObjectImpl* find(const tKey& key) {
    const auto it = objects.find(key);
    return it == objects.end() ? nullptr : it->second.get();
  }
  // The injected result of the next call of (object, key), or 0.
  nQVWIN000::HRESULT injected(const tKey& object, uint32_t key) {
    const auto it = failures.find({object, key});
    if (it == failures.end() || it->second.count == 0) return 0;
    --it->second.count;
    return it->second.result;
  }
  void count(int64_t delta) {
    gOutstandingObjects.fetch_add(delta);
    references.fetch_add(delta);
  }
};

namespace {

using tImpl = tVtsObjectStore::tImpl;

// A stream over a copy of a byte-stream property; it frees itself when the
// last reference goes.
class tStreamImpl final : public IvtsStream {
 public:
  tStreamImpl(tImpl& store, const nQVHUXO100::tGUID& owner, std::vector<uint8_t> bytes)
      : mStore(store), mOwner(owner), mBytes(std::move(bytes)) {}

  uint32_t AddRef() override {
    mStore.count(1);
    return ++mReferences;
  }
  uint32_t Release() override {
    mStore.count(-1);
    const uint32_t left = --mReferences;
    if (left == 0) delete this;
    return left;
  }
  nQVWIN000::HRESULT Read(void* buffer, uint32_t count, uint32_t* read) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (read != nullptr) *read = 0;
    nQVWIN000::HRESULT hr = mStore.injected(keyOf(mOwner), keyOf(tVtsQuery::streamRead));
    if (hr == 0 && buffer == nullptr && count > 0) hr = nQVWIN000::E_FAIL;
    if (hr == 0) {
      const size_t n = std::min<size_t>(count, mBytes.size() - mPosition);
      if (n > 0) std::memcpy(buffer, mBytes.data() + mPosition, n);
      mPosition += n;
      if (read != nullptr) *read = static_cast<uint32_t>(n);
    }
    return mStore.record(mOwner, "Read", count, hr);
  }

 private:
  tImpl& mStore;
  nQVHUXO100::tGUID mOwner;
  std::vector<uint8_t> mBytes;
  size_t mPosition = 0;
  std::atomic<uint32_t> mReferences{0};
};

// One store object.  The store keeps it alive; callers count their
// references through AddRef and Release.
class tObjectImpl final : public IvtsObject {
 public:
  tObjectImpl(const nQVHUXO100::tGUID& guid, uint32_t classID, tImpl& store)
      : mGUID(guid), mKey(keyOf(guid)), mClassID(classID), mStore(store) {}

  uint32_t AddRef() override {
    mStore.count(1);
    return mReferences.fetch_add(1) + 1;
  }
  uint32_t Release() override {
    mStore.count(-1);
    return mReferences.fetch_sub(1) - 1;
  }
  uint32_t references() const { return mReferences.load(); }
  void GetGUID(nQVHUXO100::tGUID* out) const override {
    if (out != nullptr) *out = mGUID;
  }
  uint32_t GetClassID() const override { return mClassID; }

  nQVWIN000::HRESULT GetPropertyU32(uint32_t id, uint32_t* out) const override {
    uint64_t v = 0;
    const nQVWIN000::HRESULT hr = readNumber("GetPropertyU32", id, &v);
    if (hr == 0 && out != nullptr) *out = static_cast<uint32_t>(v);
    return hr;
  }
  nQVWIN000::HRESULT GetPropertyU64(uint32_t id, uint64_t* out) const override {
    return readNumber("GetPropertyU64", id, out);
  }
  nQVWIN000::HRESULT GetPropertyString(uint32_t id, char16_t* buffer, uint32_t capacity,
                                       uint32_t* length) const override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    const tValue* value = nullptr;
    nQVWIN000::HRESULT hr = lookup(id, &value);
    const std::u16string* s = hr == 0 ? std::get_if<std::u16string>(value) : nullptr;
    if (hr == 0 && s == nullptr) hr = kVtsWrongType;
    if (hr == 0) {
      if (length != nullptr) *length = static_cast<uint32_t>(s->size());
      if (buffer == nullptr || capacity < s->size() + 1) {
        hr = kVtsBufferTooSmall;
      } else {
        std::memcpy(buffer, s->data(), s->size() * sizeof(char16_t));
        buffer[s->size()] = 0;
      }
    }
    return log("GetPropertyString", id, hr);
  }
  nQVWIN000::HRESULT SetPropertyU64(uint32_t id, uint64_t value) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    nQVWIN000::HRESULT hr = mStore.injected(mKey, id);
    if (hr == 0) mCurrent[id] = value;
    return log("SetPropertyU64", id, hr);
  }
  nQVWIN000::HRESULT SetPropertyU32(uint32_t id, uint32_t value) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    nQVWIN000::HRESULT hr = mStore.injected(mKey, id);
    if (hr == 0) mCurrent[id] = uint64_t{value};
    return log("SetPropertyU32", id, hr);
  }

  nQVWIN000::HRESULT QueryGUID(nQVHUXO100::tGUID* out) const override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    nQVWIN000::HRESULT hr = mStore.injected(mKey, keyOf(tVtsQuery::guid));
    if (hr == 0 && out == nullptr) hr = nQVWIN000::E_FAIL;
    if (hr == 0) *out = mGUID;
    return log("QueryGUID", keyOf(tVtsQuery::guid), hr);
  }
  nQVWIN000::HRESULT QueryStorage(IvtsConfiguration** out) override {
    nQVWIN000::HRESULT hr = 0;
    {
      std::lock_guard<std::recursive_mutex> g(mStore.mutex);
      if (out != nullptr) *out = nullptr;
      hr = mStore.injected(mKey, keyOf(tVtsQuery::storage));
      if (hr == 0 && out == nullptr) hr = nQVWIN000::E_FAIL;
      log("QueryStorage", keyOf(tVtsQuery::storage), hr);
    }
    // The configuration comes from the library, outside the store's lock.
    if (hr == 0) *out = vtsConfigurationOf(mStore.host.c_str());
    return hr;
  }
  nQVWIN000::HRESULT GetPropertyObject(uint32_t id, IvtsObject** out) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (out != nullptr) *out = nullptr;
    const tValue* value = nullptr;
    nQVWIN000::HRESULT hr = lookup(id, &value);
    const tObjectRef* ref = hr == 0 ? std::get_if<tObjectRef>(value) : nullptr;
    if (hr == 0 && ref == nullptr) hr = kVtsWrongType;
    if (hr == 0 && out == nullptr) hr = nQVWIN000::E_FAIL;
    if (hr == 0) *out = hand(ref->target);
    return log("GetPropertyObject", id, hr);
  }
  nQVWIN000::HRESULT GetPropertyObjectList(uint32_t id, IvtsObject** objects, uint32_t capacity,
                                           uint32_t* count) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (count != nullptr) *count = 0;
    const tValue* value = nullptr;
    nQVWIN000::HRESULT hr = lookup(id, &value);
    const tObjectList* list = hr == 0 ? std::get_if<tObjectList>(value) : nullptr;
    if (hr == 0 && list == nullptr) hr = kVtsWrongType;
    if (hr == 0) {
      if (count != nullptr) *count = static_cast<uint32_t>(list->targets.size());
      if (objects != nullptr) {
        for (uint32_t i = 0; i < capacity; ++i) {
          objects[i] = i < list->targets.size() ? hand(list->targets[i]) : nullptr;
        }
      }
    }
    return log("GetPropertyObjectList", id, hr);
  }
  nQVWIN000::HRESULT GetPropertyStream(uint32_t id, IvtsStream** out) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (out != nullptr) *out = nullptr;
    const tValue* value = nullptr;
    nQVWIN000::HRESULT hr = lookup(id, &value);
    const tBytes* bytes = hr == 0 ? std::get_if<tBytes>(value) : nullptr;
    if (hr == 0 && bytes == nullptr) hr = kVtsWrongType;
    if (hr == 0 && out == nullptr) hr = nQVWIN000::E_FAIL;
    // The stream holds a copy of the property's bytes.
    if (hr == 0 && !nQVBASE000::heapHasRoomFor(bytes->bytes.size())) hr = kVtsOutOfMemory;
    if (hr == 0) {
      auto* stream = new tStreamImpl(mStore, mGUID, bytes->bytes);
      stream->AddRef();
      *out = stream;
    }
    return log("GetPropertyStream", id, hr);
  }
  nQVWIN000::HRESULT GetCapability(const nQVHUXO100::tGUID& classID, IvtsObject** out) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (out != nullptr) *out = nullptr;
    nQVWIN000::HRESULT hr = mStore.injected(mKey, keyOf(tVtsQuery::capability));
    if (hr == 0 && out == nullptr) hr = nQVWIN000::E_FAIL;
    if (hr == 0) {
      const auto it = mCapabilities.find(keyOf(classID));
      IvtsObject* capability = it != mCapabilities.end() ? hand(it->second) : nullptr;
      if (capability == nullptr) hr = kVtsNothingFound;
      *out = capability;
    }
    return log("GetCapability", keyOf(tVtsQuery::capability), hr);
  }
  nQVWIN000::HRESULT IsKindOf(uint32_t mode, const nQVHUXO100::tGUID& classID, uint32_t* answer) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    if (answer != nullptr) *answer = 0;
    nQVWIN000::HRESULT hr = mStore.injected(mKey, keyOf(tVtsQuery::classTest));
    if (hr == 0 && answer == nullptr) hr = nQVWIN000::E_FAIL;
    if (hr == 0) {
      bool found = false;
      for (const tKey& c : mClasses) found = found || c == keyOf(classID);
      *answer = found ? 1u : 0u;
    }
    return log(mode == 1 ? "IsKindOf(1)" : "IsKindOf", keyOf(tVtsQuery::classTest), hr);
  }

  nQVWIN000::HRESULT SetPropertyBytes(uint32_t id, const void* data, uint32_t size) override {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    nQVWIN000::HRESULT hr = mStore.injected(mKey, keyOf(tVtsQuery::propertyWrite));
    const auto it = mCurrent.find(id);
    if (hr == 0 && it == mCurrent.end()) hr = kVtsPropertyNotFound;
    if (hr == 0 && std::get_if<tBytes>(&it->second) == nullptr) hr = kVtsWrongType;
    if (hr == 0 && data == nullptr && size > 0) hr = nQVWIN000::E_FAIL;
    if (hr == 0 && !nQVBASE000::heapHasRoomFor(size)) hr = kVtsOutOfMemory;
    if (hr == 0) {
      const auto* p = static_cast<const uint8_t*>(data);
      it->second = tBytes{std::vector<uint8_t>(p, p + size)};
    }
    return log("SetPropertyBytes", id, hr);
  }
  // The current value of a text or byte-stream property (stand-in access).
  const tValue* current(uint32_t id) const {
    const auto it = mCurrent.find(id);
    return it == mCurrent.end() ? nullptr : &it->second;
  }

  // Seeding writes both the committed and the current state.
  void seed(uint32_t id, tValue value) {
    mCommitted[id] = value;
    mCurrent[id] = std::move(value);
  }
  void unseed(uint32_t id) {
    mCommitted.erase(id);
    mCurrent.erase(id);
  }
  void setCapability(const tKey& classID, const tKey& capability) { mCapabilities[classID] = capability; }
  void setClasses(std::vector<tKey> classes) { mClasses = std::move(classes); }
  void commit() { mCommitted = mCurrent; }
  void revert() { mCurrent = mCommitted; }

 private:
  nQVWIN000::HRESULT lookup(uint32_t id, const tValue** value) const {
    const nQVWIN000::HRESULT hr = mStore.injected(mKey, id);
    if (hr != 0) return hr;
    const auto it = mCurrent.find(id);
    if (it == mCurrent.end()) return kVtsPropertyNotFound;
    *value = &it->second;
    return 0;
  }
  nQVWIN000::HRESULT readNumber(const char* operation, uint32_t id, uint64_t* out) const {
    std::lock_guard<std::recursive_mutex> g(mStore.mutex);
    const tValue* value = nullptr;
    nQVWIN000::HRESULT hr = lookup(id, &value);
    const uint64_t* v = hr == 0 ? std::get_if<uint64_t>(value) : nullptr;
    if (hr == 0 && v == nullptr) hr = kVtsWrongType;
    if (hr == 0 && out != nullptr) *out = *v;
    return log(operation, id, hr);
  }
  // An added reference to the object with that key, or null.
  IvtsObject* hand(const tKey& key) const {
    tObjectImpl* target = mStore.find(key);
    if (target != nullptr) target->AddRef();
    return target;
  }
  nQVWIN000::HRESULT log(const char* operation, uint32_t key, nQVWIN000::HRESULT hr) const {
    return mStore.record(mGUID, operation, key, hr);
  }

  nQVHUXO100::tGUID mGUID;
  tKey mKey;
  uint32_t mClassID;
  tImpl& mStore;
  std::atomic<uint32_t> mReferences{0};
  tProperties mCommitted;
  tProperties mCurrent;
  std::map<tKey, tKey> mCapabilities;
  std::vector<tKey> mClasses;
};

}  // namespace

tObjectImpl& tVtsObjectStore::tImpl::object(const nQVHUXO100::tGUID& guid) {
  auto& slot = objects[keyOf(guid)];
  if (!slot) slot = std::make_unique<tObjectImpl>(guid, 0, *this);
  return *slot;
}

void tVtsObjectStore::tImpl::retire(std::unique_ptr<tObjectImpl> object) {
  std::erase_if(removed, [](const std::unique_ptr<tObjectImpl>& o) { return o->references() == 0; });
  if (object->references() != 0) removed.push_back(std::move(object));
}

tVtsObjectStore::tVtsObjectStore(std::u16string host) : mImpl(new tImpl(std::move(host))) {}
tVtsObjectStore::~tVtsObjectStore() { delete mImpl; }

const std::u16string& tVtsObjectStore::host() const noexcept { return mImpl->host; }

void tVtsObjectStore::addObject(const nQVHUXO100::tGUID& guid, uint32_t classID) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  auto& slot = mImpl->objects[keyOf(guid)];
  if (slot) mImpl->retire(std::move(slot));
  slot = std::make_unique<tObjectImpl>(guid, classID, *mImpl);
}

bool tVtsObjectStore::hasObject(const nQVHUXO100::tGUID& guid) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  return mImpl->find(keyOf(guid)) != nullptr;
}

void tVtsObjectStore::setProperty(const nQVHUXO100::tGUID& guid, uint32_t id, uint64_t value) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, value);
}

void tVtsObjectStore::setStringProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::u16string& value) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, value);
}

void tVtsObjectStore::setObjectProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const nQVHUXO100::tGUID& target) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, tObjectRef{keyOf(target)});
}

void tVtsObjectStore::setObjectListProperty(const nQVHUXO100::tGUID& guid, uint32_t id,
                                            const std::vector<nQVHUXO100::tGUID>& targets) {
  tObjectList list;
  for (const auto& t : targets) list.targets.push_back(keyOf(t));
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, std::move(list));
}

void tVtsObjectStore::setStreamProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).seed(id, tBytes{bytes});
}

void tVtsObjectStore::removeProperty(const nQVHUXO100::tGUID& guid, uint32_t id) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).unseed(id);
}

void tVtsObjectStore::setCapability(const nQVHUXO100::tGUID& guid, const nQVHUXO100::tGUID& classID,
                                    const nQVHUXO100::tGUID& capability) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).setCapability(keyOf(classID), keyOf(capability));
}

void tVtsObjectStore::setClasses(const nQVHUXO100::tGUID& guid, const std::vector<nQVHUXO100::tGUID>& classIDs) {
  std::vector<tKey> keys;
  for (const auto& c : classIDs) keys.push_back(keyOf(c));
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->object(guid).setClasses(std::move(keys));
}

void tVtsObjectStore::connectAccessory(const nQVHUXO100::tGUID& device, const nQVHUXO100::tGUID& accessory,
                                       const nQVHUXO100::tGUID& connection) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->cabling[keyOf(device)].push_back({accessory, connection});
}

std::vector<tVtsObjectStore::tCabling> tVtsObjectStore::accessoriesOf(const nQVHUXO100::tGUID& device) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  const auto it = mImpl->cabling.find(keyOf(device));
  return it == mImpl->cabling.end() ? std::vector<tCabling>{} : it->second;
}

void tVtsObjectStore::removeAll() {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) mImpl->retire(std::move(object));
  mImpl->objects.clear();
  mImpl->cabling.clear();
  mImpl->storageClasses.clear();
  mImpl->classAttributes.clear();
  mImpl->failures.clear();
  mImpl->calls.clear();
  mImpl->failCount = 0;
}

nQVWIN000::HRESULT tVtsObjectStore::findObject(const nQVHUXO100::tGUID& guid, IvtsObject** out) {
  if (out == nullptr) return nQVWIN000::E_FAIL;
  *out = nullptr;
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  if (mImpl->failCount > 0) {
    --mImpl->failCount;
    return mImpl->failResult;
  }
  tObjectImpl* object = mImpl->find(keyOf(guid));
  if (object == nullptr) return kVtsObjectNotFound;
  object->AddRef();
  *out = object;
  return 0;
}

void tVtsObjectStore::failLookups(nQVWIN000::HRESULT result, uint32_t count) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->failResult = result;
  mImpl->failCount = result != 0 ? count : 0;
}

void tVtsObjectStore::failOperation(const nQVHUXO100::tGUID& guid, uint32_t key, nQVWIN000::HRESULT result,
                                    uint32_t count) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->failures[{keyOf(guid), key}] = {result, result != 0 ? count : 0};
}

std::vector<tVtsCall> tVtsObjectStore::calls() const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  std::vector<tVtsCall> calls;
  calls.reserve(mImpl->calls.size());
  for (const tCallRecord& c : mImpl->calls) calls.push_back({c.object, c.operation, c.key, c.result});
  return calls;
}

void tVtsObjectStore::clearCalls() {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->calls.clear();
}

void tVtsObjectStore::commit() {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) object->commit();
  ++mImpl->commits;
}

void tVtsObjectStore::revert() {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  for (auto& [key, object] : mImpl->objects) object->revert();
  ++mImpl->reverts;
}

nQVWIN000::HRESULT tVtsObjectStore::commitThroughConfiguration() {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  if (mImpl->commitFailCount > 0) {
    --mImpl->commitFailCount;
    return mImpl->commitFailResult;
  }
  commit();
  return 0;
}

void tVtsObjectStore::failCommit(nQVWIN000::HRESULT result, uint32_t count) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->commitFailResult = result;
  mImpl->commitFailCount = result != 0 ? count : 0;
}

void tVtsObjectStore::setStorageClass(const nQVHUXO100::tGUID& guid, uint32_t storageClass) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->storageClasses[keyOf(guid)] = storageClass;
}

bool tVtsObjectStore::findObjectInStorageClass(uint32_t storageClass, uint32_t id, const std::u16string& value,
                                               nQVHUXO100::tGUID& out) const {
  const auto fold = [](std::u16string t) {
    for (char16_t& c : t) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return t;
  };
  const std::u16string wanted = fold(value);
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  for (const auto& [key, object] : mImpl->objects) {
    const auto sc = mImpl->storageClasses.find(key);
    if (sc == mImpl->storageClasses.end() || sc->second != storageClass) continue;
    const tValue* v = object->current(id);
    const std::u16string* text = v != nullptr ? std::get_if<std::u16string>(v) : nullptr;
    if (text != nullptr && fold(*text) == wanted) {
      object->GetGUID(&out);
      return true;
    }
  }
  return false;
}

bool tVtsObjectStore::classOfObject(const nQVHUXO100::tGUID& guid, uint32_t& classID) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  const tObjectImpl* object = mImpl->find(keyOf(guid));
  if (object == nullptr) return false;
  classID = object->GetClassID();
  return true;
}

void tVtsObjectStore::setClassAttribute(uint32_t classID, uint32_t attribute, int32_t value) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->classAttributes[{classID, attribute}] = value;
}

void tVtsObjectStore::removeClassAttribute(uint32_t classID, uint32_t attribute) {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  mImpl->classAttributes.erase({classID, attribute});
}

bool tVtsObjectStore::findClassAttribute(uint32_t classID, uint32_t attribute, int32_t& value) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  const auto it = mImpl->classAttributes.find({classID, attribute});
  if (it == mImpl->classAttributes.end()) return false;
  value = it->second;
  return true;
}

bool tVtsObjectStore::findObjectByText(uint32_t id, const std::u16string& value, nQVHUXO100::tGUID& out) const {
  const auto fold = [](std::u16string t) {
    for (char16_t& c : t) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return t;
  };
  const std::u16string wanted = fold(value);
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  for (const auto& [key, object] : mImpl->objects) {
    const tValue* v = object->current(id);
    const std::u16string* text = v != nullptr ? std::get_if<std::u16string>(v) : nullptr;
    if (text != nullptr && fold(*text) == wanted) {
      object->GetGUID(&out);
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> tVtsObjectStore::streamProperty(const nQVHUXO100::tGUID& guid, uint32_t id) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  const tObjectImpl* object = mImpl->find(keyOf(guid));
  const tValue* v = object != nullptr ? object->current(id) : nullptr;
  const tBytes* bytes = v != nullptr ? std::get_if<tBytes>(v) : nullptr;
  return bytes != nullptr ? bytes->bytes : std::vector<uint8_t>{};
}

uint32_t tVtsObjectStore::commits() const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  return mImpl->commits;
}

uint32_t tVtsObjectStore::reverts() const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  return mImpl->reverts;
}

int64_t tVtsObjectStore::outstandingReferences() const { return mImpl->references.load(); }

uint32_t tVtsObjectStore::referencesOf(const nQVHUXO100::tGUID& guid) const {
  std::lock_guard<std::recursive_mutex> g(mImpl->mutex);
  const tObjectImpl* object = mImpl->find(keyOf(guid));
  return object != nullptr ? object->references() : 0;
}

int64_t vtsOutstandingObjectReferences() { return gOutstandingObjects.load(); }

tVtsObjectStore& vtsStoreForHost(const char16_t* host) {
  static std::mutex mutex;
  static auto* stores = new std::map<std::u16string, std::unique_ptr<tVtsObjectStore>>();  // process lifetime
  std::u16string key = host != nullptr ? host : u"";
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  std::lock_guard<std::mutex> g(mutex);
  auto& slot = (*stores)[key];
  if (!slot) slot = std::make_unique<tVtsObjectStore>(key);
  return *slot;
}

}  // namespace nQVVTS000
