#include "platform/huxou/tObject.h"

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <vector>

#include "platform/base/recordLog.h"
#include "platform/huxou/interfaces.h"
#include "platform/kevau/eventLog.h"

namespace nQVHUXO100 {
namespace {

// What the broker keeps of a registration: its own copy of the record's
// name and kind beside the record's address, so that listing and looking up
// the registrations never reads a record.  A record whose withdrawal never
// ran (the C library had no room to note its destructor when its library
// was loaded) stays registered after its library is unloaded, and its
// memory is gone: the broker still names it, and the caller that finds it
// says so.
using tEntry = tRegisteredClass;

// The registrations by name: an open-addressing table whose storage is made once
// with room for every class a process registers, so that loading and
// unloading a library adds and withdraws entries without allocating or
// rebuilding anything.  A withdrawn entry leaves a marker that later
// additions reuse; only a table more than half full of entries and markers
// is rebuilt, twice as large.
class tNameTable {
 public:
  static constexpr size_t kInitialSlots = 4096;

  tNameTable() : mSlots(kInitialSlots, nullptr) {}

  const tEntry* find(std::string_view name) const {
    const size_t mask = mSlots.size() - 1;
    for (size_t i = _hash(name) & mask;; i = (i + 1) & mask) {
      const tEntry* slot = mSlots[i];
      if (slot == nullptr) return nullptr;
      if (slot != kWithdrawn() && name == slot->name) return slot;
    }
  }
  // The name must not be in the table.
  void add(std::string_view name, const tEntry* record) {
    if (2 * (mUsed + 1) > mSlots.size()) _rebuild(2 * mSlots.size());
    const size_t mask = mSlots.size() - 1;
    for (size_t i = _hash(name) & mask;; i = (i + 1) & mask) {
      if (mSlots[i] == nullptr || mSlots[i] == kWithdrawn()) {
        if (mSlots[i] == nullptr) ++mUsed;
        mSlots[i] = record;
        return;
      }
    }
  }
  void withdraw(std::string_view name, const tEntry* record) {
    const size_t mask = mSlots.size() - 1;
    for (size_t i = _hash(name) & mask; mSlots[i] != nullptr; i = (i + 1) & mask) {
      if (mSlots[i] == record) {
        mSlots[i] = kWithdrawn();
        return;
      }
    }
  }

 private:
  static const tEntry* kWithdrawn() {
    static const char marker = 0;
    return reinterpret_cast<const tEntry*>(&marker);
  }
  static size_t _hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
  void _rebuild(size_t slots) {
    std::vector<const tEntry*> old(slots, nullptr);
    old.swap(mSlots);
    mUsed = 0;
    for (const tEntry* record : old) {
      if (record != nullptr && record != kWithdrawn()) add(record->name, record);
    }
  }

  std::vector<const tEntry*> mSlots;
  size_t mUsed = 0;  // slots holding an entry or a marker
};

// Built on first use: registrations run from static initializers of other
// libraries, in an order this library does not control.
struct tRegistry {
  tRegistry() { records.reserve(tNameTable::kInitialSlots / 2); }
  std::shared_mutex mutex;
  std::vector<std::unique_ptr<tEntry>> records;  // registration order
  tNameTable byName;
  uint64_t duplicates = 0;
};
tRegistry& registry() {
  static tRegistry* r = new tRegistry();  // never destroyed: records withdraw at any time
  return *r;
}

void recordError(int32_t& status, int32_t code) {
  if (status >= 0) status = code;
}

}  // namespace

// ---- tClassImplementation ----------------------------------------------

tClassImplementation::tClassImplementation(const char* name, tFactory factory, tDestroy destroy, const void* token,
                                           tClassKind kind)
    : mName(name != nullptr ? name : ""), mFactory(factory), mDestroy(destroy), mToken(token), mKind(kind) {
  auto entry = std::make_unique<tEntry>(tEntry{mName, isAbstract(), this});
  tRegistry& r = registry();
  std::unique_lock<std::shared_mutex> lock(r.mutex);
  if (!mName.empty()) {
    if (r.byName.find(mName) != nullptr) {
      ++r.duplicates;
      lock.unlock();
      nQVKEVA100::_kevaLogEvent("qvhuxou", "", 10, "", "class \"%s\" is already registered\n", mName.c_str());
      return;
    }
    r.byName.add(mName, entry.get());
  }
  r.records.push_back(std::move(entry));
  mRegistered = true;
}

tClassImplementation::~tClassImplementation() {
  if (!mRegistered) return;
  tRegistry& r = registry();
  std::unique_lock<std::shared_mutex> lock(r.mutex);
  // Libraries withdraw their records in the reverse order of registration,
  // so the search starts from the latest.
  for (auto it = r.records.end(); it != r.records.begin();) {
    --it;
    if ((*it)->record == this) {
      if (!mName.empty()) r.byName.withdraw(mName, it->get());
      r.records.erase(it);
      break;
    }
  }
}

std::vector<tRegisteredClass> registeredClasses() {
  tRegistry& r = registry();
  std::shared_lock<std::shared_mutex> lock(r.mutex);
  std::vector<tRegisteredClass> out;
  // The list and its names are made only when the heap has room for all of
  // them at once; otherwise the list is empty and the refusal is noted, so
  // the reader's run ends naming it instead of aborting.
  size_t bytes = r.records.size() * sizeof(tRegisteredClass);
  for (const auto& entry : r.records) bytes += entry->name.size() + 1;
  if (!nQVBASE000::heapHasRoomFor(bytes)) return out;
  out.reserve(r.records.size());
  for (const auto& entry : r.records) out.push_back(*entry);
  return out;
}

uint64_t duplicateRegistrationCount() {
  tRegistry& r = registry();
  std::shared_lock<std::shared_mutex> lock(r.mutex);
  return r.duplicates;
}

// ---- tClass -------------------------------------------------------------

tClass tClass::forName(const char* name, int32_t& status) {
  if (status < 0) return {};
  if (name != nullptr && name[0] != 0) {
    tRegistry& r = registry();
    std::shared_lock<std::shared_mutex> lock(r.mutex);
    if (const tEntry* found = r.byName.find(std::string_view(name))) return {found->record, 0};
  }
  recordError(status, kStatusClassNotFound);
  return {};
}

tObject* tClass::newInstance(int32_t& status) const {
  if (status < 0) return nullptr;
  if (record == nullptr) {
    recordError(status, kStatusClassNotFound);
    return nullptr;
  }
  return record->getFactory()(status);
}

void tClass::deleteInstance(tObject* object, int32_t& status) const {
  if (record == nullptr) {
    recordError(status, kStatusClassNotFound);
    return;
  }
  record->getDestroy()(object, status);
}

const char* tClass::getName() const noexcept { return record != nullptr ? record->getName() : ""; }

// ---- tObject ------------------------------------------------------------

const void* const tObject::___classID = &tObject::___classID;

tObject::~tObject() = default;

const void* tObject::___CPPKRLDynamicCast(const void* token) const { return ___CPPKRLCast(this, token); }
void* tObject::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

tClass tObject::getClass(int32_t& status) { return getTObjectClass(status); }
tObject* tObject::___HUXOGetTObject() { return this; }

tClass& tObject::getTObjectClass(int32_t& /*status*/) { return mClass; }

void* tObject::___CPPKRLCast(tObject* object, const void* token) {
  if (object == nullptr || token == nullptr) return nullptr;
  if (token == &tObject::___classID) return object;
  // The broker's own interfaces.  The stand-in may use the language's casts.
  if (token == &iCloneableExternalizable::___classID) return dynamic_cast<iCloneableExternalizable*>(object);
  if (token == &iCloneable::___classID) return dynamic_cast<iCloneable*>(object);
  if (token == &iExternalizable::___classID) return dynamic_cast<iExternalizable*>(object);
  return nullptr;
}

const void* tObject::___CPPKRLCast(const tObject* object, const void* token) {
  return ___CPPKRLCast(const_cast<tObject*>(object), token);
}

// ---- broker interfaces --------------------------------------------------

const void* const iCloneable::___classID = &iCloneable::___classID;
const void* const iExternalizable::___classID = &iExternalizable::___classID;
const void* const iCloneableExternalizable::___classID = &iCloneableExternalizable::___classID;

void* iCloneable::___CPPKRLCast(iCloneable* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iCloneable::___classID) return object;
  return tObject::___CPPKRLCast(static_cast<tObject*>(object), token);
}
void* iExternalizable::___CPPKRLCast(iExternalizable* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iExternalizable::___classID) return object;
  return tObject::___CPPKRLCast(static_cast<tObject*>(object), token);
}
void* iCloneableExternalizable::___CPPKRLCast(iCloneableExternalizable* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iCloneableExternalizable::___classID) return object;
  if (token == &iCloneable::___classID) return static_cast<iCloneable*>(object);
  if (token == &iExternalizable::___classID) return static_cast<iExternalizable*>(object);
  return tObject::___CPPKRLCast(static_cast<tObject*>(object), token);
}

}  // namespace nQVHUXO100
