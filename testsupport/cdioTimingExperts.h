// A clocked digital timing expert (input or output) made by class name and
// initialized as the clocked digital device expert does it: on the parts of
// a digital task (device, capabilities, line tree with its device node, the
// recording task facade), the routing stand-in and the product's real DI or
// DO timing initializer.
#pragma once

#include <cstdlib>
#include <set>
#include <utility>

#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace nQVTEST000 {

// tTask is the task facade (the recording one by default; a benchmark
// takes a neutral one).
template <class tExpert, class tTask = tFakeTaskFacade>
class tCDIOTimingExpertUnderTest {
 public:
  tCDIOTimingExpertUnderTest(const nQVTARNRLP100::tProductDescriptorRecord& product, const char* className)
      : parts(product.productID), mProduct(&product) {
    parts.initialize();
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(tDigitalHardware::defaultDevice(), u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    expert = newByName<tExpert>(className, status);
  }
  ~tCDIOTimingExpertUnderTest() {
    expert.reset();
    utilities.reset();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tCDIOTimingExpertUnderTest(const tCDIOTimingExpertUnderTest&) = delete;
  tCDIOTimingExpertUnderTest& operator=(const tCDIOTimingExpertUnderTest&) = delete;

  // record replaces the product; without the capabilities the expert's
  // initializer is looked up for the record itself.
  void initialize(const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr, bool withCapabilities = true) {
    if (!expert) return;
    const nQVVTS000::IvtsObjectEZPtr device = parts.hardware.object();
    const nQVHUXO100::tGUID deviceGUID = tDigitalHardware::defaultDevice();
    nQVTARNX100::tExpertContext context;
    context.taskFacade = &parts.task;
    context.routingFactory = &factory;
    context.terminalUtilities = utilities.get();
    context.device = &device;
    context.deviceGUID = &deviceGUID;
    context.product = record != nullptr ? record : mProduct;
    expert->initialize(context, &parts.deviceNode(), withCapabilities ? &parts.caps : nullptr, status);
  }

  // The primitives the expert's commit and uncommit control operations name,
  // each list as a multiset (a primitive may be named more than once).
  std::pair<std::multiset<uint32_t>, std::multiset<uint32_t>> commitAndUncommitPrimitives() {
    tRecordingCollector<nQVOBLA100::tControlOperation> commit, uncommit;
    expert->addCommitControlOperations(commit, status);
    expert->addUncommitControlOperations(uncommit, status);
    std::multiset<uint32_t> committed, uncommitted;
    for (const auto& op : commit.items) committed.insert(op.runtimePrimitiveID);
    for (const auto& op : uncommit.items) uncommitted.insert(op.runtimePrimitiveID);
    return {committed, uncommitted};
  }

  nQVQATA200::tAttributeBase* find(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return expert->getAttributeMap().getAttribute(id, s);
  }
  template <class T>
  nQVQATA200::tAttribute<T>& at(uint32_t id) {
    nQVQATA200::tAttributeBase* a = find(id);
    auto* typed =
        a != nullptr
            ? static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID))
            : nullptr;
    if (typed == nullptr) std::abort();  // the expert has no attribute of that type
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

  tDigitalTaskPartsOn<tTask> parts;
  nQVTRAX100::tStatus2& status = parts.status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tBrokerPtr<tExpert> expert;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct;
};

// A product row of the table on that bus with clocked digital I/O, copied
// with the onboard rate limits the product data leaves out (1e6 or 1e7 on
// the real products).
struct tClockedDigitalProduct {
  tClockedDigitalProduct(uint32_t busType, double onboardLimit) {
    for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
      if (r != nullptr && r->productID != kStudentDeviceID && r->busDescriptor != nullptr &&
          r->busDescriptor->busType == busType && r->limitsBlock != nullptr && r->digitalCaps != nullptr &&
          r->digitalCaps->ports.isGiven()) {
        record = *r;
        limits = *r->limitsBlock;
        break;
      }
    }
    complete(onboardLimit);
  }
  // A copy of that row.
  tClockedDigitalProduct(const nQVTARNRLP100::tProductDescriptorRecord& row, double onboardLimit) : record(row) {
    if (row.limitsBlock != nullptr) limits = *row.limitsBlock;
    complete(onboardLimit);
  }
  tClockedDigitalProduct(const tClockedDigitalProduct&) = delete;
  tClockedDigitalProduct& operator=(const tClockedDigitalProduct&) = delete;
  operator const nQVTARNRLP100::tProductDescriptorRecord&() const noexcept { return record; }

  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tLimitsBlock limits{};

 private:
  void complete(double onboardLimit) {
    limits.inputOnboardRate = nQVTARNRLP100::known(onboardLimit);
    limits.outputOnboardRate = nQVTARNRLP100::known(onboardLimit);
    record.limitsBlock = &limits;
  }
};

// The same copy with port 0 also marked clocked-capable, which the product
// data give no port of the boards: a clocked task on port 0 of it compiles.
// The other ports keep the row's own entries.
struct tClockedPortProduct : tClockedDigitalProduct {
  explicit tClockedPortProduct(uint32_t busType, double onboardLimit = 1e7)
      : tClockedDigitalProduct(busType, onboardLimit) {
    markPort0();
  }
  tClockedPortProduct(const nQVTARNRLP100::tProductDescriptorRecord& row, double onboardLimit)
      : tClockedDigitalProduct(row, onboardLimit) {
    markPort0();
  }
  nQVTARNRLP100::tDigitalCaps digital{};
  nQVTARNRLP100::tDigitalPortEntry port0{};
  const nQVTARNRLP100::tDigitalPortEntry* entries[3] = {nullptr, nullptr, nullptr};

 private:
  void markPort0() {
    digital = *record.digitalCaps;
    port0 = *digital.ports.value[0];
    port0.clockedCapable = nQVTARNRLP100::known<uint8_t>(1);
    entries[0] = &port0;
    entries[1] = digital.ports.value[1];
    digital.ports = nQVTARNRLP100::known<const nQVTARNRLP100::tDigitalPortEntry* const*>(entries);
    record.digitalCaps = &digital;
  }
};

}  // namespace nQVTEST000
