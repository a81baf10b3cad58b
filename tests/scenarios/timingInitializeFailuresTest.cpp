// Every timing class initialized with each of its allocations failed in
// turn, and with each attach call of the routing library refused in turn.
// A device expert keeps a timing expert whose initialize failed, so after
// every run each attribute its map hands out is read: a part dropped on the
// failure must have taken its attributes out of the map (under the address
// sanitizer a pointer into a dropped part is a use after free here).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ai/tAITimingExpert.h"
#include "module/ao/tAORefactorTimingExpert.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "testsupport/aiTimingExperts.h"
#include "testsupport/aoTimingExperts.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/routingFailureSweep.h"

namespace {

using nQVTRAX100::tStatus2;

// The identifiers the map answers after a run, each read through its
// attribute, which must carry that identifier.
std::vector<uint32_t> registeredAttributes(nQVTARNX100::tMFXAttributeMap& map, const std::string& what) {
  std::vector<uint32_t> ids;
  tStatus2 status;
  const nQVTARNX100::iAttributeHash& hash = *map.getHash();
  for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
    const nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute == nullptr) continue;
    EXPECT_EQ(attribute->getID(status), *id) << what;
    ids.push_back(*id);
  }
  EXPECT_EQ(status.getCode(), 0) << what;
  return ids;
}

// One timing class on a product, made fresh for each run.
class tTimingClass {
 public:
  virtual ~tTimingClass() = default;
  virtual const char* name() const = 0;
  virtual void make() = 0;
  // Initializes the expert as its device expert does; the code it reports.
  virtual int32_t initialize() = 0;
  virtual nQVTARNX100::tMFXAttributeMap& map() = 0;
};

// An AI or AO timing expert of a class on a product row, through its test
// fixture (tAITimingExpertUnderTest, tAOTimingExpertUnderTest).
template <class tUnderTest>
class tRowClass : public tTimingClass {
 public:
  tRowClass(uint32_t row, const char* className) : mRow(row), mClassName(className) {}
  const char* name() const override { return mClassName; }
  void make() override {
    mExpert.reset();
    mExpert.emplace(*nQVTARNRLP100::kProductTable[mRow], mClassName);
  }
  int32_t initialize() override {
    tStatus2 status;
    mExpert->initialize(status);
    return status.getCode();
  }
  nQVTARNX100::tMFXAttributeMap& map() override { return mExpert->expert->getAttributeMap(); }

 private:
  uint32_t mRow;
  const char* mClassName;
  std::optional<tUnderTest> mExpert;
};
using tAIClass = tRowClass<nQVTEST000::tAITimingExpertUnderTest>;
using tAOClass = tRowClass<nQVTEST000::tAOTimingExpertUnderTest>;

template <class tExpert>
class tDigitalClass : public tTimingClass {
 public:
  tDigitalClass(const nQVTEST000::tClockedDigitalProduct& product, const char* className)
      : mProduct(product), mClassName(className) {}
  const char* name() const override { return mClassName; }
  void make() override {
    mExpert.reset();
    mExpert = std::make_unique<nQVTEST000::tCDIOTimingExpertUnderTest<tExpert>>(mProduct, mClassName);
  }
  int32_t initialize() override {
    mExpert->initialize();
    return mExpert->status.getCode();
  }
  nQVTARNX100::tMFXAttributeMap& map() override { return mExpert->expert->getAttributeMap(); }

 private:
  const nQVTEST000::tClockedDigitalProduct& mProduct;
  const char* mClassName;
  std::unique_ptr<nQVTEST000::tCDIOTimingExpertUnderTest<tExpert>> mExpert;
};

const nQVTEST000::tClockedDigitalProduct& digitalProduct() {
  static const nQVTEST000::tClockedDigitalProduct product(7, 1e7);
  return product;
}

// Every timing class, each on a product it is built for.
std::vector<std::unique_ptr<tTimingClass>> everyTimingClass() {
  std::vector<std::unique_ptr<tTimingClass>> classes;
  classes.push_back(std::make_unique<tAIClass>(36, "nQVTARNX100::tKORAAISampleLevelTimingExpert"));
  classes.push_back(std::make_unique<tAIClass>(22, "nQVTARNX100::tAISampleLevelTimingExpert"));
  classes.push_back(std::make_unique<tAIClass>(32, "nQVTARNX100::tTovanKORAAISampleLevelTimingExpert"));
  classes.push_back(std::make_unique<tAIClass>(15, "nQVTARNX100::tAIConversionLevelTimingExpert"));
  classes.push_back(std::make_unique<tAIClass>(1, "nQVTARNX100::tKORAAIConversionLevelTimingExpert"));
  classes.push_back(std::make_unique<tAOClass>(36, "nQVTARNX100::tKORAAORefactorTimingExpert"));
  classes.push_back(std::make_unique<tAOClass>(36, "nQVTARNX100::tAORefactorTimingExpert"));
  classes.push_back(std::make_unique<tDigitalClass<nQVTARNX100::tKORACDIOInputTimingExpert>>(
      digitalProduct(), "nQVTARNX100::tKORACDIOInputTimingExpert"));
  classes.push_back(std::make_unique<tDigitalClass<nQVTARNX100::tKORACDIOOutputTimingExpert>>(
      digitalProduct(), "nQVTARNX100::tKORACDIOOutputTimingExpert"));
  return classes;
}

TEST(TimingInitializeFailures, EachFailedAllocationLeavesOnlyLiveAttributesInTheMap) {
  for (auto& c : everyTimingClass()) {
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] { c->make(); },
        [&] {
          const int32_t code = c->initialize();
          nQVTEST000::endPlannedFailure();
          return nQVTEST000::tSweepOutcome<std::vector<uint32_t>>{code, registeredAttributes(c->map(), c->name())};
        });
    EXPECT_EQ(summary.cleanCode, 0) << c->name();
    EXPECT_GT(summary.reported, 0u) << c->name();
    c.reset();
  }
}

TEST(TimingInitializeFailures, EachRefusedAttachLeavesOnlyLiveAttributesInTheMap) {
  constexpr int32_t kRefused = -200170;
  for (auto& c : everyTimingClass()) {
    const uint32_t runs = nQVTEST000::sweepRoutingCallFailures(
        {"attachAttributeToSource", "attachAttributeToPolarity", "attachAttributeToDestination"}, kRefused,
        [&] { c->make(); },
        [&](int32_t code) {
          EXPECT_EQ(c->initialize(), code) << c->name();
          registeredAttributes(c->map(), c->name());
        });
    EXPECT_GT(runs, 0u) << c->name();
    c.reset();
  }
}

}  // namespace
