// What every broker class of the module supplies, and how objects are
// created, cast and destroyed by name.
//
// In the class body (after the base list, which ends in
// `public virtual nQVHUXO100::tObject` or a broker interface), under public
// access, since the members it declares are called from outside:
//      public:
//       QV_BROKER_CLASS(tAIChannelExpert);
// In the class's .cpp:
//     QV_REGISTER_CLASS(nQVTARNX100::tAIChannelExpert, "nQVTARNX100::tAIChannelExpert",
//                       QV_MODULE_BASES(nQVTARNX100::tScalingChannelExpert),
//                       QV_PLATFORM_BASES(nQVQATA200::iChannelExpert));
//     QV_REGISTER_ABSTRACT_CLASS(...same arguments...);
//
// A cast asks, in order: the class's own token, the module bases it names
// (recursively), each platform base's static cast, then tObject's.
//
// A module class that extends a platform class which already answers casts
// (a line node, a channel group, a settings builder), or such an extension
// of the module, is no broker class: it adds only its own token in front of
// its base's cast.  In the class body,
// under public access:
//      class tCDIOLineNode : public nQVWIXO100::tLineNode {
//       public:
//        QV_EXTENDS_PLATFORM_CLASS(tCDIOLineNode, nQVWIXO100::tLineNode);
// In the class's .cpp:
//     QV_DEFINE_EXTENSION(tCDIOLineNode, nQVWIXO100::tLineNode);
// Its cast asks its own token, then the base's cast; the two macros must
// name the same base, which the definition checks while compiling.
#pragma once

#include <new>
#include <type_traits>

#include "module/runtime/registration/tokenCast.h"
#include "platform/huxou/tObject.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

// ---- shared factory and destroy functions ---------------------------------

// Allocates and default-constructs T; returns its tObject part or null.
template <class T>
nQVHUXO100::tObject* createBrokerInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &status);
  if (p == nullptr) return nullptr;
  T* object = ::new (p) T();
  return static_cast<nQVHUXO100::tObject*>(object);
}

// Runs the object's deleting destructor; does nothing when the status holds
// an error, so callers destroy with a fresh status.
void destroyBrokerObject(nQVHUXO100::tObject* object, int32_t& status);
nQVHUXO100::tObject* abstractClassFactory(int32_t& status);
void abstractClassDestroy(nQVHUXO100::tObject* object, int32_t& status);

// ---- create, cast and destroy by class --------------------------------------

// Destroys an object through its own class with a fresh status, then merges
// that status into the caller's by the plain-code rules.
void destroyThroughClass(nQVHUXO100::tObject* object, int32_t& status);
void destroyThroughClass(nQVHUXO100::tObject* object, nQVTRAX100::tStatus2& status);

// Creates an instance of the class and casts it to T; on a failed cast
// records -89000 (unless an error is there), destroys the object through its
// class and returns null.
template <class T>
T* createInstanceAs(const nQVHUXO100::tClass& cls, int32_t& status) {
  nQVHUXO100::tObject* object = cls.newInstance(status);
  if (status >= 0 && object != nullptr) {
    T* cast = tokenCast<T>(object);
    if (cast != nullptr) return cast;
  }
  if (status >= 0) status = kStatusWrongInterface;
  if (object != nullptr) destroyThroughClass(object, status);
  return nullptr;
}
template <class T>
T* newInstanceAs(const nQVHUXO100::tClass& cls, int32_t& status) {
  return createInstanceAs<T>(cls, status);
}
// The same over a platform status: the broker's code is merged as a bare code.
template <class T>
T* createInstanceAs(const nQVHUXO100::tClass& cls, nQVTRAX100::tStatus2& status);

// A class handle built from a class's own record.
template <class T>
nQVHUXO100::tClass classOf() noexcept {
  return nQVHUXO100::tClass{&T::___myClassImplementation, 0};
}

// ---- registration -----------------------------------------------------------

// The temporary copy of a class name made while registering; an empty name
// when it cannot be allocated (the class then cannot be found by name).
class tRegistrationName {
 public:
  explicit tRegistrationName(const char* name) noexcept;
  ~tRegistrationName();
  tRegistrationName(const tRegistrationName&) = delete;
  tRegistrationName& operator=(const tRegistrationName&) = delete;
  const char* c_str() const noexcept { return mText != nullptr ? mText : ""; }

 private:
  char* mText = nullptr;
};

template <class... B>
struct tModuleBases {};
template <class... P>
struct tPlatformBases {};

template <class T, class... B, class... P>
void* castThroughBases(T* self, const void* token, tModuleBases<B...>, tPlatformBases<P...>) {
  if (token == &T::___classID) return self;
  void* found = nullptr;
  ((found == nullptr ? (found = B::___castLocal(static_cast<B*>(self), token)) : found), ...);
  if (found != nullptr) return found;
  ((found == nullptr ? (found = P::___CPPKRLCast(static_cast<P*>(self), token)) : found), ...);
  return found;
}

template <class T>
nQVHUXO100::tClass fillClassSlot(T* self, int32_t& status) {
  nQVHUXO100::tClass& slot = self->getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &T::___myClassImplementation;
  return slot;
}

}  // namespace nQVTARNR100

#define QV_MODULE_BASES(...) \
  ::nQVTARNR100::tModuleBases<__VA_ARGS__> {}
#define QV_PLATFORM_BASES(...) \
  ::nQVTARNR100::tPlatformBases<__VA_ARGS__> {}

// Declares the broker members in the access in force where it stands, and
// leaves that access as it found it; classes open with `public:` before it.
#define QV_BROKER_CLASS(T)                                            \
  static const void* const ___classID;                                \
  static ::nQVHUXO100::tClassImplementation ___myClassImplementation; \
  static ::nQVHUXO100::tObject* createInstance(int32_t& status);      \
  static void* ___castLocal(T* self, const void* token);              \
  const void* ___CPPKRLDynamicCast(const void* token) const override; \
  void* ___CPPKRLDynamicCast(const void* token) override;             \
  ::nQVHUXO100::tClass getClass(int32_t& status) override;            \
  ::nQVHUXO100::tObject* ___HUXOGetTObject() override { return static_cast<::nQVHUXO100::tObject*>(this); }

#define QV_DEFINE_BROKER_MEMBERS_(T, moduleBases, platformBases)                                                      \
  const void* const T::___classID = &T::___classID;                                                                   \
  void* T::___castLocal(T* self, const void* token) {                                                                 \
    return ::nQVTARNR100::castThroughBases(self, token, moduleBases, platformBases);                                  \
  }                                                                                                                   \
  void* T::___CPPKRLDynamicCast(const void* token) {                                                                  \
    void* found = ___castLocal(this, token);                                                                          \
    return found != nullptr ? found                                                                                   \
                            : ::nQVHUXO100::tObject::___CPPKRLCast(static_cast<::nQVHUXO100::tObject*>(this), token); \
  }                                                                                                                   \
  const void* T::___CPPKRLDynamicCast(const void* token) const {                                                      \
    return const_cast<T*>(this)->___CPPKRLDynamicCast(token);                                                         \
  }                                                                                                                   \
  ::nQVHUXO100::tClass T::getClass(int32_t& status) { return ::nQVTARNR100::fillClassSlot(this, status); }

#define QV_REGISTER_CLASS(T, name, moduleBases, platformBases)                                                         \
  QV_DEFINE_BROKER_MEMBERS_(T, moduleBases, platformBases)                                                             \
  ::nQVHUXO100::tObject* T::createInstance(int32_t& status) { return ::nQVTARNR100::createBrokerInstance<T>(status); } \
  ::nQVHUXO100::tClassImplementation T::___myClassImplementation {                                                     \
    ::nQVTARNR100::tRegistrationName(name).c_str(), &T::createInstance, &::nQVTARNR100::destroyBrokerObject,           \
        &T::___classID                                                                                                 \
  }

#define QV_REGISTER_ABSTRACT_CLASS(T, name, moduleBases, platformBases)                               \
  QV_DEFINE_BROKER_MEMBERS_(T, moduleBases, platformBases)                                            \
  ::nQVHUXO100::tClassImplementation T::___myClassImplementation {                                    \
    ::nQVTARNR100::tRegistrationName(name).c_str(), &::nQVTARNR100::abstractClassFactory,             \
        &::nQVTARNR100::abstractClassDestroy, &T::___classID, ::nQVHUXO100::tClassKind::abstractClass \
  }

// The same for one instance of a class template: every member definition is
// an explicit specialization for that instance.
#define QV_REGISTER_TEMPLATE_INSTANCE(T, name, moduleBases, platformBases)                                            \
  template <>                                                                                                         \
  const void* const T::___classID = &T::___classID;                                                                   \
  template <>                                                                                                         \
  void* T::___castLocal(T* self, const void* token) {                                                                 \
    return ::nQVTARNR100::castThroughBases(self, token, moduleBases, platformBases);                                  \
  }                                                                                                                   \
  template <>                                                                                                         \
  void* T::___CPPKRLDynamicCast(const void* token) {                                                                  \
    void* found = ___castLocal(this, token);                                                                          \
    return found != nullptr ? found                                                                                   \
                            : ::nQVHUXO100::tObject::___CPPKRLCast(static_cast<::nQVHUXO100::tObject*>(this), token); \
  }                                                                                                                   \
  template <>                                                                                                         \
  const void* T::___CPPKRLDynamicCast(const void* token) const {                                                      \
    return const_cast<T*>(this)->___CPPKRLDynamicCast(token);                                                         \
  }                                                                                                                   \
  template <>                                                                                                         \
  ::nQVHUXO100::tClass T::getClass(int32_t& status) {                                                                 \
    return ::nQVTARNR100::fillClassSlot(this, status);                                                                \
  }                                                                                                                   \
  template <>                                                                                                         \
  ::nQVHUXO100::tObject* T::createInstance(int32_t& status) {                                                         \
    return ::nQVTARNR100::createBrokerInstance<T>(status);                                                            \
  }                                                                                                                   \
  template <>                                                                                                         \
  ::nQVHUXO100::tClassImplementation T::___myClassImplementation {                                                    \
    ::nQVTARNR100::tRegistrationName(name).c_str(), &T::createInstance, &::nQVTARNR100::destroyBrokerObject,          \
        &T::___classID                                                                                                \
  }

// Declares the token and the cast of a module class that extends a platform
// class, in the access in force where it stands.
#define QV_EXTENDS_PLATFORM_CLASS(T, Base)                            \
  using ___ExtendedBase = Base;                                       \
  static const void* const ___classID;                                \
  const void* ___CPPKRLDynamicCast(const void* token) const override; \
  void* ___CPPKRLDynamicCast(const void* token) override

#define QV_DEFINE_EXTENSION(T, Base)                                                    \
  const void* const T::___classID = &T::___classID;                                     \
  const void* T::___CPPKRLDynamicCast(const void* token) const {                        \
    if (token == &___classID) return this;                                              \
    return Base::___CPPKRLDynamicCast(token);                                           \
  }                                                                                     \
  void* T::___CPPKRLDynamicCast(const void* token) {                                    \
    if (token == &___classID) return this;                                              \
    return Base::___CPPKRLDynamicCast(token);                                           \
  }                                                                                     \
  static_assert(std::is_same_v<T::___ExtendedBase, Base> && std::is_base_of_v<Base, T>, \
                "QV_DEFINE_EXTENSION names the base its QV_EXTENDS_PLATFORM_CLASS names")
