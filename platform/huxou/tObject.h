// The object broker: class records registered by name, class handles,
// creation and destruction by name, and casts by identity token.
//
// A class's identity token is a static pointer that holds its own address;
// only the address matters.  Every broker object derives virtually from
// `tObject`, whose class-scope allocation operators send every deleting
// destructor to the platform allocator, so no object is ever allocated or
// freed through the global operators.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"
#include "platform/kevau/memory.h"

namespace nQVHUXO100 {

class tObject;
class tClassImplementation;

using tFactory = tObject* (*)(int32_t& status);
using tDestroy = void (*)(tObject* object, int32_t& status);

enum class tClassKind : uint8_t { concrete, abstractClass };

// Recorded by `forName` for a name that is not registered (the stand-in's
// own code).
inline constexpr int32_t kStatusClassNotFound = -88399;

// A class handle: the address of the class's registration record and a word
// that belongs to the broker.
//
// Asking for an interface by class handle (a device expert's
// queryExpertInterface, a driver client's getInterface) names the interface
// in one of two forms, and the one asked answers both alike: a handle with
// a record names the interface the record is registered under (compared by
// the record's name), a handle without one names it by the identity token
// in the broker's word (`forInterface`).  The comparison copies nothing.
class QV_PLATFORM_API tClass {
 public:
  static tClass forName(const char* name, int32_t& status);
  tObject* newInstance(int32_t& status) const;
  void deleteInstance(tObject* object, int32_t& status) const;
  const char* getName() const noexcept;

  // The class handle of a framework interface: no registration record, the
  // interface's identity token in the broker's word.
  static tClass forInterface(const void* token) noexcept {
    return tClass{nullptr, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(token))};
  }
  friend bool operator==(const tClass& a, const tClass& b) noexcept {
    return a.record == b.record && (a.record != nullptr || a.brokerWord == b.brokerWord);
  }

  const tClassImplementation* record = nullptr;
  uint64_t brokerWord = 0;
};
static_assert(sizeof(tClass) == 16, "a class handle is two 64-bit words");

// The registration record of one class.  Constructing it registers the
// class under its name; destroying it withdraws the registration.
class QV_PLATFORM_API tClassImplementation {
 public:
  tClassImplementation(const char* name, tFactory factory, tDestroy destroy, const void* token,
                       tClassKind kind = tClassKind::concrete);
  ~tClassImplementation();
  tClassImplementation(const tClassImplementation&) = delete;
  tClassImplementation& operator=(const tClassImplementation&) = delete;

  const char* getName() const noexcept { return mName.c_str(); }
  tFactory getFactory() const noexcept { return mFactory; }
  tDestroy getDestroy() const noexcept { return mDestroy; }
  const void* getToken() const noexcept { return mToken; }
  bool isAbstract() const noexcept { return mKind == tClassKind::abstractClass; }
  // Whether the broker accepted the registration (a duplicate name is refused).
  bool isRegistered() const noexcept { return mRegistered; }

 private:
  std::string mName;
  tFactory mFactory;
  tDestroy mDestroy;
  const void* mToken;
  tClassKind mKind;
  bool mRegistered = false;
};

class QV_PLATFORM_API tObject {
 public:
  static const void* const ___classID;

  virtual const void* ___CPPKRLDynamicCast(const void* token) const;
  virtual void* ___CPPKRLDynamicCast(const void* token);
  virtual tClass getClass(int32_t& status);
  virtual tObject* ___HUXOGetTObject();
  virtual ~tObject();

  // The object's class slot, filled by the object's first `getClass`.
  tClass& getTObjectClass(int32_t& status);

  // The last step of every cast: answers for tObject and the broker's own
  // interfaces, else null.
  static void* ___CPPKRLCast(tObject* object, const void* token);
  static const void* ___CPPKRLCast(const tObject* object, const void* token);

  static void* operator new(size_t, void* where) noexcept { return where; }
  static void operator delete(void* p) noexcept { nQVKEVA100::_memDelete(p); }
  static void operator delete(void*, void*) noexcept {}
  static void* operator new(size_t) = delete;
  static void* operator new[](size_t) = delete;

 protected:
  tObject() noexcept = default;
  tObject(const tObject&) noexcept {}
  tObject& operator=(const tObject&) noexcept { return *this; }

 private:
  tClass mClass;
};

// ---- registry introspection (tests, host program) -----------------------
struct tRegisteredClass {
  std::string name;
  bool isAbstract;
  const tClassImplementation* record;
};
// The registered classes in registration order.  Made from the broker's own
// copies of the names and kinds, never from the records, so a record left
// registered by a library already unloaded is listed by its name.
QV_PLATFORM_API std::vector<tRegisteredClass> registeredClasses();
// Registrations refused because the name was already registered.
QV_PLATFORM_API uint64_t duplicateRegistrationCount();

}  // namespace nQVHUXO100
