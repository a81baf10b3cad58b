#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "generated/hashes/cdioTimingAttributeIDs.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTARNX100::tKORACDIOOutputTimingExpert;
using nQVTARNX100::tSampleCountSplit;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::tItem;
using tFacade = nQVTEST000::tFakeTaskFacade;

constexpr char kPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputTimingExpert";
constexpr char kClassName[] = "nQVTARNX100::tKORACDIOOutputTimingExpert";

struct tOutput : nQVTEST000::tCDIOTimingExpertUnderTest<tKORACDIOOutputTimingExpert> {
  explicit tOutput(const nQVTARNRLP100::tProductDescriptorRecord& product)
      : tCDIOTimingExpertUnderTest(product, kClassName) {}
  void clockedFinite(uint64_t samples) {
    set<int32_t>(0x1347, 10388);
    set<int32_t>(0x1300, 10178);
    set<uint64_t>(0x1310, samples);
    set<double>(0x1344, 1000.0);
  }
  void verify(uint64_t bufferSize = 1000) { expert->verifyAndCommit(bufferSize, status); }
  nQVTARNR100::tOutputTimingRecord& record() { return expert->settings().record; }
  tSampleCountSplit split() { return {record().lastBlockSamples, record().blockSize, record().blockCount}; }
};

const nQVTEST000::tClockedDigitalProduct kPCIe(7, 1e7);
const nQVTEST000::tClockedDigitalProduct kUSB(4, 1e6);

TEST(CDIOOutputTimingExpert, InitializesOnTheProductsInitializerWithEveryAttributeOfItsHash) {
  for (const nQVTEST000::tClockedDigitalProduct* product : {&kPCIe, &kUSB}) {
    tOutput t(product->record);
    ASSERT_TRUE(t.expert);
    t.initialize();
    ASSERT_THAT(t.status, IsClean()) << product->record.productID;
    for (uint32_t id : nQVTARNX100::nAttributeIDs::kCDIOOutputTimingExpert) {
      EXPECT_NE(t.find(id), nullptr) << product->record.productID << " " << id;
    }
    EXPECT_EQ(t.find(0x1419), nullptr);  // no reference trigger
    EXPECT_NE(t.expert->getTimingPrimitiveID(), 0xFFFFFFFFu);
    EXPECT_TRUE(t.parts.task.deployed().empty());
  }
}

TEST(CDIOOutputTimingExpert, SplitsTheSampleCountIntoThreeCounts) {
  struct tCase {
    uint64_t samples;
    tSampleCountSplit split;
  };
  const tCase cases[] = {{10000000000u, {1410065410, 4294967295u, 3}},
                         {8589934590u, {4294967295u, 4294967295u, 2}},
                         {1000, {1000, 0, 1}},
                         {4294967295u, {4294967295u, 0, 1}},
                         {18446744065119617024u, {4294967294u, 4294967295u, 4294967295u}}};
  for (const tCase& c : cases) {
    EXPECT_EQ(nQVTARNX100::splitSampleCount(c.samples), c.split) << c.samples;
  }
  // Through the expert, and continuous tasks whatever the count.
  for (const tCase& c : {cases[0], cases[2]}) {
    tOutput t(kPCIe);
    t.initialize();
    t.clockedFinite(c.samples);
    t.verify();
    ASSERT_THAT(t.status, IsClean()) << c.samples;
    EXPECT_EQ(t.split(), c.split) << c.samples;
    EXPECT_EQ(t.parts.task.deployed().size(), 1u);
  }
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  t.set<int32_t>(0x1300, 10123);
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.split(), (tSampleCountSplit{0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE}));
}

TEST(CDIOOutputTimingExpert, AFiniteBufferedTaskNeedsTwoSamples) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1);
  t.verify(1000);
  EXPECT_THAT(t.status, HasCode(-200077));
  EXPECT_THAT(t.status, At(kPath, 904));
  const auto items = nQVTEST000::describeItems(*t.status.getDescription());
  EXPECT_THAT(items, ::testing::Contains(tItem{116, nQVTEST000::U64({2})}));
  EXPECT_THAT(items, ::testing::Contains(tItem{115, nQVTEST000::U64({18446744065119617024u})}));
  EXPECT_TRUE(t.parts.task.deployed().empty());
}

TEST(CDIOOutputTimingExpert, UnderflowAndOverflowBehaviourMustPairUp) {
  struct tCase {
    int32_t underflow;
    int32_t overflow;
    int32_t code;
  };
  for (const tCase& c : {tCase{14615, 15863, -201292}, tCase{14616, 15863, 0}, tCase{14615, 15862, 0}}) {
    tOutput t(kPCIe);
    t.initialize();
    t.clockedFinite(1000);
    t.set<int32_t>(0x2961, c.underflow);
    t.set<int32_t>(0x2EFC, c.overflow);
    t.verify();
    EXPECT_THAT(t.status, HasCode(c.code)) << c.underflow << " " << c.overflow;
    if (c.code == 0) {
      EXPECT_EQ(t.record().underflowNotPause, c.underflow == 14616 ? 0 : 1);
    }
  }
}

TEST(CDIOOutputTimingExpert, RecordFieldsAndStartStopSuppression) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.record().notFinite, 0);          // finite
  EXPECT_EQ(t.record().noStartCount, 1);       // no start count
  EXPECT_EQ(t.record().bufferedTransfer, 1u);  // buffered
  EXPECT_EQ(t.record().fifoSource, 0u);
  EXPECT_EQ(t.expert->isStartStopSuppressed(), 1u);
  // An unbuffered sample-clocked task on USB.
  tOutput u(kUSB);
  u.initialize();
  u.clockedFinite(1000);
  u.set<int32_t>(0x1300, 10123);
  u.verify(0);
  ASSERT_THAT(u.status, IsClean());
  EXPECT_EQ(u.record().fifoSource, 1u);
  EXPECT_EQ(u.expert->settings().trailing3, 1u);
  EXPECT_EQ(u.expert->isStartStopSuppressed(), 0u);
}

// As the timing expert of the task's direction the output expert writes
// the device node's per-task timing values; the output samples per channel
// beside the output-is-finite flag stay the device expert's.
TEST(CDIOOutputTimingExpert, WritesThePerTaskTimingValuesOfTheDeviceNode) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1500);
  t.set<uint64_t>(0x2315, 500);
  nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
  node.outputIsFinite = 1;
  node.outputSamplesPerChannel = 7;
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(node.samplesPerChannel, 1500u);
  EXPECT_EQ(node.sampleClockRate, 1000.0);
  EXPECT_EQ(node.outputValue2315, 500u);
  EXPECT_EQ(node.acquisitionType, 10178u);
  EXPECT_EQ(node.outputIsFinite, 1u);
  EXPECT_EQ(node.outputSamplesPerChannel, 7u);
}

TEST(CDIOOutputTimingExpert, UnclockedTasksRefuseTriggers) {
  tOutput t(kPCIe);
  t.initialize();
  t.set<int32_t>(0x1347, 10390);
  t.set<int32_t>(0x1366, 10152);
  t.verify();
  EXPECT_THAT(t.status, HasCode(-200262));
  EXPECT_THAT(t.status, At(kPath, 767));
}

TEST(CDIOOutputTimingExpert, AllocationFailuresOfInitializeAndVerifyAreReported) {
  std::unique_ptr<tOutput> t;
  struct tResult {
    uint32_t deployed = 0;
    uint32_t lastBlockSamples = 0;
    std::string resource;  // the timing settings' resource name
    bool operator==(const tResult&) const = default;
  };
  nQVTEST000::sweepAllocationFailures(
      [&] {
        t.reset();
        t = std::make_unique<tOutput>(kPCIe);
      },
      [&] {
        nQVTEST000::tSweepOutcome<tResult> outcome;
        t->initialize();
        if (t->status.isNotFatal()) {
          t->clockedFinite(1000);
          t->verify();
        }
        outcome.code = t->status.getCode();
        nQVTEST000::endPlannedFailure();
        if (outcome.code == 0) {
          outcome.result = {static_cast<uint32_t>(t->parts.task.deployed().size()), t->record().lastBlockSamples,
                            t->expert->settings().resourceID.getName().c_str()};
        }
        return outcome;
      });
}

}  // namespace
