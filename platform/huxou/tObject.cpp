#include "platform/huxou/tObject.h"

#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

#include "platform/huxou/interfaces.h"
#include "platform/kevau/eventLog.h"

namespace nQVHUXO100 {
namespace {

// Built on first use: registrations run from static initializers of other
// libraries, in an order this library does not control.
struct tRegistry {
  std::shared_mutex mutex;
  std::vector<const tClassImplementation*> records;  // registration order
  std::unordered_map<std::string_view, const tClassImplementation*> byName;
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

tClassImplementation::tClassImplementation(const char* name, tFactory factory, tDestroy destroy,
                                           const void* token, tClassKind kind)
    : mName(name != nullptr ? name : ""),
      mFactory(factory),
      mDestroy(destroy),
      mToken(token),
      mKind(kind) {
  tRegistry& r = registry();
  std::unique_lock<std::shared_mutex> lock(r.mutex);
  if (!mName.empty()) {
    if (r.byName.count(mName) != 0) {
      ++r.duplicates;
      lock.unlock();
      nQVKEVA100::_kevaLogEvent("qvhuxou", "", 10, "", "class \"%s\" is already registered\n",
                                mName.c_str());
      return;
    }
    r.byName.emplace(std::string_view(mName), this);
  }
  r.records.push_back(this);
  mRegistered = true;
}

tClassImplementation::~tClassImplementation() {
  if (!mRegistered) return;
  tRegistry& r = registry();
  std::unique_lock<std::shared_mutex> lock(r.mutex);
  if (!mName.empty()) r.byName.erase(std::string_view(mName));
  for (auto it = r.records.begin(); it != r.records.end(); ++it) {
    if (*it == this) {
      r.records.erase(it);
      break;
    }
  }
}

std::vector<tRegisteredClass> registeredClasses() {
  tRegistry& r = registry();
  std::shared_lock<std::shared_mutex> lock(r.mutex);
  std::vector<tRegisteredClass> out;
  out.reserve(r.records.size());
  for (const tClassImplementation* c : r.records) out.push_back({c->getName(), c->isAbstract(), c});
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
    auto it = r.byName.find(std::string_view(name));
    if (it != r.byName.end()) return {it->second, 0};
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
