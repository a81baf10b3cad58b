// Owns one object created through the object broker and destroys it through
// its own class.  One pointer; null when empty.
#pragma once

#include "module/runtime/registration/brokerClass.h"

namespace nQVTARNX100 {

template <class T>
class tBrokerObjectPtr {
 public:
  tBrokerObjectPtr() noexcept = default;
  explicit tBrokerObjectPtr(T* object) noexcept : mObject(object) {}
  tBrokerObjectPtr(const tBrokerObjectPtr&) = delete;
  tBrokerObjectPtr& operator=(const tBrokerObjectPtr&) = delete;
  ~tBrokerObjectPtr() { _destroy(mObject); }

  // Destroys the held object when the new pointer differs, then keeps the
  // new one.
  void reset(T* object = nullptr) noexcept {
    if (object == mObject) return;
    _destroy(mObject);
    mObject = object;
  }

  T* get() const noexcept { return mObject; }
  T* operator->() const noexcept { return mObject; }
  T& operator*() const noexcept { return *mObject; }
  explicit operator bool() const noexcept { return mObject != nullptr; }

 private:
  // Hands the object back to its class; the outcome is not reported.
  static void _destroy(T* object) noexcept {
    if (object == nullptr) return;
    int32_t discarded = 0;
    nQVTARNR100::destroyThroughClass(object->___HUXOGetTObject(), discarded);
  }

  T* mObject = nullptr;
};

}  // namespace nQVTARNX100
