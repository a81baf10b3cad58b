// AI timing experts as the AI device expert builds them, on a product row
// of the table or on a copy of one whose data the test completes.
//
// tAITimingProduct (aiTimingProducts.h) completes a row's data where the
// product data leaves words out.
// tAITimingExpertUnderTest creates the expert by class name through the
// broker, on a fake task facade, the routing stand-in and a device object
// in the configuration store, and runs initializeAITiming with the
// product's real initializers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/ownership.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/aiTimingProducts.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

inline const uint8_t kAITimingExpertDeviceTail[8] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88};
inline const nQVHUXO100::tGUID kAITimingExpertDevice(0x5EED0025, 0x0003, 0x0004, kAITimingExpertDeviceTail);

// An AI timing expert made by class name and initialized on a product.
class tAITimingExpertUnderTest {
 public:
  tAITimingExpertUnderTest(const nQVTARNRLP100::tProductDescriptorRecord& product, const char* className)
      : mProduct(&product) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAITimingExpertDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
    EXPECT_EQ(code, 0) << className;
    expert = nQVTARNR100::createInstanceAs<nQVTARNX100::tAITimingExpert>(cls, status);
  }
  // The product's own expert class.
  explicit tAITimingExpertUnderTest(const nQVTARNRLP100::tProductDescriptorRecord& product)
      : tAITimingExpertUnderTest(product, product.aiCaps->names.timingExpert) {}
  ~tAITimingExpertUnderTest() {
    release();
    utilities.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tAITimingExpertUnderTest(const tAITimingExpertUnderTest&) = delete;
  tAITimingExpertUnderTest& operator=(const tAITimingExpertUnderTest&) = delete;

  // Destroys the expert and the digitizer now, handing back what they hold.
  void release() {
    digitizer.reset();
    if (expert != nullptr) {
      nQVTRAX100::tStatus2 fresh;
      nQVTARNR100::destroyThroughClass(expert, fresh);
      expert = nullptr;
    }
  }
  // A digitizer with an empty scan list for the verification.
  void makeDigitizer(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& s) {
    int32_t code = 0;
    digitizer.reset(
        nQVKEVA100::newObject<nQVTARNX100::tAIDigitizerSubExpert>(&code, &facade, device, mProduct, nullptr, s));
  }
  // References to store objects not yet given back.
  static int64_t outstandingReferences() { return nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(); }

  // initializeAITiming as the AI device expert calls it.
  void initialize(nQVTRAX100::tStatus2& s, uint32_t argument = 0xFFFFFFFF) {
    if (expert == nullptr) return;
    expert->initializeAITiming(&facade, storedDevice(), &factory, utilities.get(), kAITimingExpertDevice, mProduct,
                               argument, s);
  }
  void initialize() { initialize(status); }

  // The inputs of one verification that a test chooses, by default one
  // channel scanned once; there is no analog trigger and the digitizer is
  // the fixture's.
  struct tInputs {
    bool buffered = false;
    uint32_t channelCount = 1;
    uint32_t syncScanMode = 0;
    double syncConvertPeriod = 0.0;
    double holdTimeA = 0.0;
    double holdTimeB = 0.0;
    uint32_t repeatCount = 1;
    uint32_t transferCondition = 10241;
    uint32_t transferMechanism = 10264;
  };
  using tOutputs = nQVTARNX100::tAITimingVerification::tOutputs;
  tOutputs verify(nQVTRAX100::tStatus2& s) { return verify(s, tInputs{}); }
  tOutputs verify(nQVTRAX100::tStatus2& s, const tInputs& in) {
    if (!digitizer) {
      nQVTRAX100::tStatus2 built;
      makeDigitizer(storedDevice(), built);
    }
    nQVTARNX100::tAITimingVerification verification;
    nQVTARNX100::tAITimingVerification::tInputs& inputs = verification.inputs;
    inputs.buffered = in.buffered;
    inputs.channelCount = in.channelCount;
    inputs.syncScanMode = in.syncScanMode;
    inputs.syncConvertPeriod = in.syncConvertPeriod;
    inputs.holdTimeA = in.holdTimeA;
    inputs.holdTimeB = in.holdTimeB;
    inputs.repeatCount = in.repeatCount;
    inputs.transferCondition = in.transferCondition;
    inputs.transferMechanism = in.transferMechanism;
    inputs.digitizer = digitizer.get();
    // Marks that show whether the verification writes the start count and
    // the single-point flag.
    verification.outputs.startCount = 0xDEAD;
    verification.outputs.singlePoint = 0xDEAD;
    verification.outputs.referenceTriggerKind = 0;
    verification.outputs.lineValue = 0;
    expert->verifyTiming(verification, s);
    return verification.outputs;
  }

  nQVQATA200::tAttributeBase* find(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return expert->getAttributeMap().getAttribute(id, s);
  }
  // The attribute of that value type, or null.
  template <class T>
  nQVQATA200::tAttribute<T>* as(uint32_t id) {
    nQVQATA200::tAttributeBase* a = find(id);
    if (a == nullptr) return nullptr;
    return static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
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
  // copies, value state 1, no longer verified.
  template <class T, class V>
  void set(uint32_t id, const V& value) {
    auto& a = at<T>(id);
    a._requestedCopy() = value;
    a._effectiveCopy() = value;
    a.setValueState(nQVQATA200::kValueStateApplication);
    a.setVerificationWord(0);
  }

  // Takes an application's value back: the attribute holds its default
  // again, in both copies, counts as not set and is no longer verified.
  template <class T>
  void reset(uint32_t id) {
    auto& a = at<T>(id);
    a._requestedCopy() = a.getDefaultValue();
    a._effectiveCopy() = a.getDefaultValue();
    a.setValueState(nQVQATA200::kValueStateInitialized);
    a.setVerificationWord(0);
  }

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tFakeTaskFacade facade;
  nQVTARNX100::tAITimingExpert* expert = nullptr;
  nQVTARNR100::tHeapObjectPtr<nQVTARNX100::tAIDigitizerSubExpert> digitizer;

 private:
  nQVVTS000::IvtsObjectEZPtr storedDevice() {
    nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
    nQVVTS000::IvtsObject* object = nullptr;
    if (store.findObject(kAITimingExpertDevice, &object) != 0 || object == nullptr) {
      store.addObject(kAITimingExpertDevice, 1);
      store.setProperty(kAITimingExpertDevice, 0x58C00025, uint64_t{0});
      store.findObject(kAITimingExpertDevice, &object);
    }
    return nQVVTS000::IvtsObjectEZPtr::adopt(object);
  }

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct;
};

}  // namespace nQVTEST000
