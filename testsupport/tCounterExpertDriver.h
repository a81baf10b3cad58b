// Plays the timing-ASIC library's counter and frequency-output experts: they
// create an initializer class by its registered name, cast it to the
// library's interface and call it with a counter index, a form and the
// product's timing-ASIC capability record.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/korau/rviInitializers.h"

namespace nQVTEST000 {

// An object created by class name and cast to I; destroyed through its
// class with a fresh status.
template <class I>
class tCreatedByName {
 public:
  tCreatedByName(const char* className, nQVTRAX100::tStatus2& status) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
    if (code < 0) {
      status._setBareCode(code);
      return;
    }
    mObject = nQVTARNR100::createInstanceAs<I>(cls, status);
  }
  ~tCreatedByName() {
    if (mObject == nullptr) return;
    int32_t fresh = 0;
    nQVTARNR100::destroyThroughClass(mObject->___HUXOGetTObject(), fresh);
  }
  tCreatedByName(const tCreatedByName&) = delete;
  tCreatedByName& operator=(const tCreatedByName&) = delete;

  I* get() const { return mObject; }
  I* operator->() const { return mObject; }

 private:
  I* mObject = nullptr;
};

// The capability record of a product of the product table, or null.
inline const nQVKORARLP100::tKORACaps* korauCapsOf(uint32_t productID) {
  nQVTRAX100::tStatus2 status;
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forStatus2(status));
  return record != nullptr ? record->timingASICCaps : nullptr;
}

class tCounterExpertDriver {
 public:
  using tCaps = nQVKORARLP100::tKORACaps;

  tCounterExpertDriver(const char* className, nQVTRAX100::tStatus2& status) : mObject(className, status) {}

  nQVKORAX100::iCounterRVIInitializer* initializer() const { return mObject.get(); }

  // Kind 0 stands for the three task-level operations in their order.
  void run(uint32_t kind, uint32_t counter, uint32_t form, const tCaps* caps, nQVQATA200::iAttributeProvider* provider,
           nQVTRAX100::tStatus2& status) const {
    nQVKORAX100::iCounterRVIInitializer* c = mObject.get();
    switch (kind) {
      case 0:
        c->initializeDeviceAttributes(0, provider, status);
        c->initializeTimingAttributes(0, provider, status);
        c->initializeChannelAttributes(0, 0, provider, status);
        break;
      case 1:
        c->initializeCounterKind1(counter, caps, provider, status);
        break;
      case 2:
        c->initializeCounterKind2(counter, form, caps, provider, status);
        break;
      case 3:
        c->initializeCounterKind3(counter, caps, provider, status);
        break;
      case 4:
        c->initializeCounterKind4(counter, caps, provider, status);
        break;
      case 5:
        c->initializeCounterKind5(counter, caps, provider, status);
        break;
      case 6:
        c->initializeCounterKind6(counter, caps, provider, status);
        break;
      case 7:
        c->initializeCounterKind7(counter, caps, provider, status);
        break;
      case 8:
        c->initializeCounterKind8(counter, caps, provider, status);
        break;
      case 9:
        c->initializeCounterKind9(counter, caps, provider, status);
        break;
      default:
        c->initializeCounterKind10(counter, form, caps, provider, status);
        break;
    }
  }

 private:
  tCreatedByName<nQVKORAX100::iCounterRVIInitializer> mObject;
};

}  // namespace nQVTEST000
