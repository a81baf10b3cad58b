// Owning pointers with the deleter each kind of object needs, so that
// destructors stay empty and a creation that failed half-way cleans itself
// up by a reset:
//
//   tBrokerObjectPtr<T>  an object made through the object broker: destroyed
//                        through its own class with a fresh status (an error
//                        in the caller's status would leak it)
//   tHeapObjectPtr<T>    an object made by nQVKEVA100::newObject: deleted
//                        through its virtual destructor when it derives from
//                        tHeapObject, else by deleteObject as T
//   tOwningPtr<T, D>     any other: D()(p) destroys p
#pragma once

#include <type_traits>

#include "module/runtime/registration/brokerClass.h"
#include "platform/kevau/memory.h"

namespace nQVTARNR100 {

template <class T, class tDestroy>
class tOwningPtr {
 public:
  tOwningPtr() noexcept = default;
  explicit tOwningPtr(T* object) noexcept : mObject(object) {}
  tOwningPtr(const tOwningPtr&) = delete;
  tOwningPtr& operator=(const tOwningPtr&) = delete;
  ~tOwningPtr() { _destroy(mObject); }

  // Destroys the held object when the new pointer differs, then keeps the
  // new one.
  void reset(T* object = nullptr) noexcept {
    if (object == mObject) return;
    _destroy(mObject);
    mObject = object;
  }

  // Gives the object up without destroying it.
  T* release() noexcept {
    T* object = mObject;
    mObject = nullptr;
    return object;
  }
  T* get() const noexcept { return mObject; }
  T* operator->() const noexcept { return mObject; }
  T& operator*() const noexcept { return *mObject; }
  explicit operator bool() const noexcept { return mObject != nullptr; }

 private:
  static void _destroy(T* object) noexcept {
    if (object != nullptr) tDestroy()(object);
  }

  T* mObject = nullptr;
};

// Hands the object back to its class; the outcome is not reported.
struct tDestroyThroughClass {
  template <class T>
  void operator()(T* object) const noexcept {
    int32_t fresh = 0;
    destroyThroughClass(object->___HUXOGetTObject(), fresh);
  }
};

struct tDeleteHeapObject {
  template <class T>
  void operator()(T* object) const noexcept {
    if constexpr (std::is_base_of_v<nQVKEVA100::tHeapObject, T>) {
      delete object;
    } else {
      nQVKEVA100::deleteObject(object);
    }
  }
};

template <class T>
using tBrokerObjectPtr = tOwningPtr<T, tDestroyThroughClass>;
template <class T>
using tHeapObjectPtr = tOwningPtr<T, tDeleteHeapObject>;

}  // namespace nQVTARNR100
