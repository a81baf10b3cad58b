// AO timing experts as the AO device expert builds them, on a product row of
// the table or on a copy of one whose AO data the test completes.
//
// tAOTimingProduct copies a row's record with its AO capability, bus and
// timing-ASIC records, so that a test can fill the AO timing words the
// product data does not give (the expert refuses such a row with -50150).
// tAOTimingExpertUnderTest creates the expert by class name through the
// broker, on a fake task facade, the routing stand-in and a device object
// in the configuration store, and runs initializeAOTiming with the
// product's real initializers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "module/ao/tAORefactorTimingExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/korau/tKORACaps.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

inline const uint8_t kAOTimingExpertDeviceTail[8] = {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98};
inline const nQVHUXO100::tGUID kAOTimingExpertDevice(0x5EED0028, 0x0005, 0x0006, kAOTimingExpertDeviceTail);

struct tAOTimingProduct {
  explicit tAOTimingProduct(uint32_t row) {
    const nQVTARNRLP100::tProductDescriptorRecord* base = nQVTARNRLP100::kProductTable[row];
    record = *base;
    ao = *base->aoCaps;
    record.aoCaps = &ao;
    if (base->timingASICCaps != nullptr) {
      kora = *base->timingASICCaps;
      record.timingASICCaps = &kora;
    }
    if (base->busDescriptor != nullptr) {
      bus = *base->busDescriptor;
      record.busDescriptor = &bus;
    }
  }
  tAOTimingProduct(const tAOTimingProduct&) = delete;
  tAOTimingProduct& operator=(const tAOTimingProduct&) = delete;

  // The maximum-rate divisor (and the shared-bank divisor where the row
  // leaves it out) that the product data does not give.
  tAOTimingProduct& withMaximumRateDivisor(uint32_t divisor) {
    ao.maximumRateDivisor = nQVTARNRLP100::known<uint32_t>(divisor);
    if (!ao.sharedBankDivisor.isGiven()) ao.sharedBankDivisor = nQVTARNRLP100::known<uint32_t>(divisor);
    return *this;
  }

  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAOCaps ao{};
  nQVKORARLP100::tKORACaps kora{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

class tAOTimingExpertUnderTest {
 public:
  explicit tAOTimingExpertUnderTest(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                    const char* className = "nQVTARNX100::tKORAAORefactorTimingExpert")
      : mProduct(&product) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAOTimingExpertDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
    EXPECT_EQ(code, 0) << className;
    expert = nQVTARNR100::createInstanceAs<nQVTARNX100::tAORefactorTimingExpert>(cls, status);
  }
  ~tAOTimingExpertUnderTest() {
    if (expert != nullptr) {
      nQVTRAX100::tStatus2 fresh;
      nQVTARNR100::destroyThroughClass(expert, fresh);
    }
    utilities.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tAOTimingExpertUnderTest(const tAOTimingExpertUnderTest&) = delete;
  tAOTimingExpertUnderTest& operator=(const tAOTimingExpertUnderTest&) = delete;

  void initialize(nQVTRAX100::tStatus2& s) {
    if (expert == nullptr) return;
    const nQVVTS000::IvtsObjectEZPtr device = storedDevice();
    nQVTARNX100::tExpertContext context;
    context.taskFacade = &facade;
    context.routingFactory = &factory;
    context.terminalUtilities = utilities.get();
    context.device = &device;
    context.deviceGUID = &kAOTimingExpertDevice;
    context.product = mProduct;
    expert->initializeAOTiming(context, 0xFFFFFFFF, s);
  }
  void initialize() { initialize(status); }

  struct tOutputs {
    uint32_t hardwareTimed = 0xDEAD;
    uint32_t autoUpdate = 0xDEAD;
  };
  tOutputs verify(nQVTRAX100::tStatus2& s, const std::vector<uint32_t>& channels, uint32_t totalSamples = 0) {
    tOutputs out;
    expert->verifyAOTiming(channels, totalSamples, &out.hardwareTimed, &out.autoUpdate, nullptr, s);
    return out;
  }

  nQVQATA200::tAttributeBase* find(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return expert->getAttributeMap().getAttribute(id, s);
  }
  template <class T>
  nQVQATA200::tAttribute<T>& at(uint32_t id) {
    nQVQATA200::tAttributeBase* a = find(id);
    EXPECT_NE(a, nullptr) << id;
    auto* typed =
        static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
    EXPECT_NE(typed, nullptr) << id;
    return *typed;
  }
  // Writes a value as an application would: requested and effective
  // copies, value state 1.
  template <class T, class V>
  void set(uint32_t id, const V& value) {
    auto& a = at<T>(id);
    a._requestedCopy() = static_cast<T>(value);
    a._effectiveCopy() = static_cast<T>(value);
    a.setValueState(nQVQATA200::kValueStateApplication);
  }

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tFakeTaskFacade facade;
  nQVTARNX100::tAORefactorTimingExpert* expert = nullptr;

 private:
  nQVVTS000::IvtsObjectEZPtr storedDevice() {
    nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
    nQVVTS000::IvtsObject* object = nullptr;
    if (store.findObject(kAOTimingExpertDevice, &object) != 0 || object == nullptr) {
      store.addObject(kAOTimingExpertDevice, 1);
      store.setProperty(kAOTimingExpertDevice, 0x58C00025, uint64_t{0});
      store.findObject(kAOTimingExpertDevice, &object);
    }
    return nQVVTS000::IvtsObjectEZPtr::adopt(object);
  }

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct;
};

}  // namespace nQVTEST000
