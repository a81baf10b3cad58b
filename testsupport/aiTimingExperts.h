// AI timing experts as the AI device expert builds them, on a product row
// of the table or on a copy of one whose data the test completes.
//
// tAITimingProduct copies a row's record with its AI capability, converter,
// timebase and timing-ASIC records, so that a test can fill the converter,
// divisor and timing-record words the product data does not give (the
// experts refuse such a row with -50150) or change a flag.
// tAITimingExpertUnderTest creates the expert by class name through the
// broker, on a fake task facade, the routing stand-in and a device object
// in the configuration store, and runs initializeAITiming with the
// product's real initializers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/korau/tKORACaps.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

inline const uint8_t kAITimingExpertDeviceTail[8] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88};
inline const nQVHUXO100::tGUID kAITimingExpertDevice(0x5EED0025, 0x0003, 0x0004, kAITimingExpertDeviceTail);

// A row's product data, copied so that a test may complete or change it.
struct tAITimingProduct {
  explicit tAITimingProduct(uint32_t row) {
    const nQVTARNRLP100::tProductDescriptorRecord* base = nQVTARNRLP100::kProductTable[row];
    record = *base;
    ai = *base->aiCaps;
    adc = *base->aiCaps->converter.frontEndADC;
    ai.converter.frontEndADC = &adc;
    record.aiCaps = &ai;
    if (base->timingASICCaps != nullptr) {
      kora = *base->timingASICCaps;
      record.timingASICCaps = &kora;
    }
    if (base->busDescriptor != nullptr) {
      bus = *base->busDescriptor;
      record.busDescriptor = &bus;
    }
  }
  tAITimingProduct(const tAITimingProduct&) = delete;
  tAITimingProduct& operator=(const tAITimingProduct&) = delete;

  // Gives every word the timing verification reads that the row leaves
  // out, with values of a 100 MHz multiplexed converter: a minimum ADC
  // divisor of 100 (1 MS/s), convert periods of 100 ticks, 20 extra ticks
  // per scan, delay divisors 2 to 16777215 and convert divisors 2 to 65535.
  tAITimingProduct& completed() {
    using nQVTARNRLP100::known;
    if (!adc.minimumDivisor.isGiven()) adc.minimumDivisor = known<uint32_t>(100);
    if (!adc.maximumDivisor.isGiven()) adc.maximumDivisor = known<uint32_t>(0xFFFFFFFF);
    if (!adc.extraTicksPerScan.isGiven()) adc.extraTicksPerScan = known<uint32_t>(20);
    if (!ai.converter.singleChannelConvertTicks.isGiven()) ai.converter.singleChannelConvertTicks = known<uint32_t>(100);
    if (!ai.converter.multiChannelConvertTicks.isGiven()) ai.converter.multiChannelConvertTicks = known<uint32_t>(100);
    if (!ai.fifo.divisor.isGiven()) ai.fifo.divisor = known<uint32_t>(2);
    if (!ai.singlePoint.words[4].isGiven()) ai.singlePoint.words[4] = known<uint32_t>(4);
    if (!ai.timing.delayDivisorMinimum.isGiven()) ai.timing.delayDivisorMinimum = known<uint32_t>(2);
    if (!ai.timing.delayDivisorMaximum.isGiven()) ai.timing.delayDivisorMaximum = known<uint32_t>(0xFFFFFF);
    if (!ai.timing.convertDivisorMinimum.isGiven()) ai.timing.convertDivisorMinimum = known<uint32_t>(2);
    if (!ai.timing.convertDivisorMaximum.isGiven()) ai.timing.convertDivisorMaximum = known<uint32_t>(0xFFFF);
    if (!ai.timing.evenSpacing.isGiven()) ai.timing.evenSpacing = known<uint8_t>(0);
    if (!ai.updateRateCommittal.isGiven()) ai.updateRateCommittal = known<uint8_t>(0);
    return *this;
  }
  // The timing ASIC without trigger filtering: no filter-line manager.
  tAITimingProduct& withoutFilterLines() {
    kora.triggerFiltering = nullptr;
    return *this;
  }

  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tFrontEndADCRecord adc{};
  nQVKORARLP100::tKORACaps kora{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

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
    digitizer.reset();
    if (expert != nullptr) {
      nQVTRAX100::tStatus2 fresh;
      nQVTARNR100::destroyThroughClass(expert, fresh);
    }
    utilities.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tAITimingExpertUnderTest(const tAITimingExpertUnderTest&) = delete;
  tAITimingExpertUnderTest& operator=(const tAITimingExpertUnderTest&) = delete;

  // initializeAITiming as the AI device expert calls it.
  void initialize(nQVTRAX100::tStatus2& s) {
    if (expert == nullptr) return;
    expert->initializeAITiming(&facade, storedDevice(), &factory, utilities.get(), kAITimingExpertDevice, mProduct,
                               0xFFFFFFFF, s);
  }
  void initialize() { initialize(status); }

  // The outputs of one verification.
  struct tOutputs {
    nQVTARNX100::f64k convertDelay;
    nQVTARNX100::f64k convertRate;
    nQVTARNX100::f64k rate;
    double maximumRate = 0.0;
    uint32_t count190F = 0xDEAD;
    uint32_t singlePoint = 0xDEAD;
    uint32_t referenceTriggerKind = 0;
    uint32_t value2250 = 0;
    uint32_t signal224F = 0;
    uint64_t value2314 = 0;
  };
  struct tInputs {
    bool buffered = false;
    uint32_t channelCount = 1;
    uint32_t syncScanMode = 0;
    double syncConvertPeriod = 0.0;
    double holdTimeA = 0.0;
    double holdTimeB = 0.0;
    uint32_t repeatCount = 1;
    uint32_t value188B = 10241;
    uint32_t value1821 = 10264;
  };
  tOutputs verify(nQVTRAX100::tStatus2& s) { return verify(s, tInputs{}); }
  tOutputs verify(nQVTRAX100::tStatus2& s, const tInputs& in) {
    tOutputs out;
    if (!digitizer) {
      nQVTRAX100::tStatus2 built;
      digitizer.emplace(&facade, storedDevice(), mProduct, nullptr, built);
    }
    expert->verifyTiming(in.buffered, in.channelCount, in.syncScanMode, in.syncConvertPeriod, in.holdTimeA,
                         in.holdTimeB, nullptr, in.repeatCount, in.value188B, &*digitizer, &out.convertDelay,
                         &out.convertRate, &out.rate, &out.maximumRate, &out.count190F, &out.singlePoint,
                         &out.referenceTriggerKind, &out.value2250, &out.signal224F, &out.value2314, in.value1821,
                         s);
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
    a._requestedCopy() = value;
    a._effectiveCopy() = value;
    a.setValueState(nQVQATA200::kValueStateApplication);
  }

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tFakeTaskFacade facade;
  nQVTARNX100::tAITimingExpert* expert = nullptr;
  std::optional<nQVTARNX100::tAIDigitizerSubExpert> digitizer;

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
