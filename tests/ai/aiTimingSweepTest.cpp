// Every allocation of the AI timing experts' initialization and
// verification failed in turn: each run reports -50352 or leaves exactly
// what the clean run leaves, nothing leaks, and every reference to the
// device object is given back.
#include <bit>
#include <memory>
#include <optional>
#include <vector>

#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/ai/tAISampleLevelTimingExpert.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "testPrelude.h"
#include "testsupport/aiTimingExperts.h"

namespace {

using nQVTEST000::tAITimingExpertUnderTest;
using nQVTEST000::tAITimingProduct;
using nQVTEST000::tSweepOutcome;

// What an expert shows after a run: the current values of attributes its
// steps write, as bits, and the references still held once it is gone.
std::vector<uint64_t> footprint(tAITimingExpertUnderTest& t, std::initializer_list<uint32_t> ids) {
  std::vector<uint64_t> out;
  nQVTRAX100::tStatus2 s;
  for (uint32_t id : ids) {
    nQVQATA200::tAttributeBase* a = t.expert->getAttributeMap().getAttribute(id, s);
    if (a == nullptr) {
      out.push_back(~uint64_t{0});
      continue;
    }
    if (auto* d = static_cast<nQVQATA200::tAttribute<double>*>(
            a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<double>::___classID))) {
      out.push_back(std::bit_cast<uint64_t>(d->getEffectiveValue()));
    } else if (auto* u = static_cast<nQVQATA200::tAttribute<uint32_t>*>(
                   a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<uint32_t>::___classID))) {
      out.push_back(u->getEffectiveValue());
    } else if (auto* i = static_cast<nQVQATA200::tAttribute<int32_t>*>(
                   a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<int32_t>::___classID))) {
      out.push_back(static_cast<uint32_t>(i->getEffectiveValue()));
    }
  }
  return out;
}

struct tClassOnRow {
  uint32_t row;
  const char* className;
};

TEST(AITimingSweeps, EachAllocationOfInitializationFailedInTurn) {
  const tClassOnRow cases[] = {{36, "nQVTARNX100::tKORAAISampleLevelTimingExpert"},
                               {22, "nQVTARNX100::tAISampleLevelTimingExpert"},
                               {32, "nQVTARNX100::tTovanKORAAISampleLevelTimingExpert"},
                               {15, "nQVTARNX100::tAIConversionLevelTimingExpert"},
                               {1, "nQVTARNX100::tKORAAIConversionLevelTimingExpert"}};
  for (const tClassOnRow& c : cases) {
    std::unique_ptr<tAITimingExpertUnderTest> t;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          t.reset();
          t = std::make_unique<tAITimingExpertUnderTest>(*nQVTARNRLP100::kProductTable[c.row], c.className);
        },
        [&] {
          tStatus2 s;
          t->initialize(s);
          nQVTEST000::endPlannedFailure();
          std::vector<uint64_t> result = footprint(*t, {0x1300, 0x1347, 0x186B, 0x22C8, 0x306F, 0x1344, 0x18EB});
          t->release();
          result.push_back(static_cast<uint64_t>(tAITimingExpertUnderTest::outstandingReferences()));
          return tSweepOutcome<std::vector<uint64_t>>{s.getCode(), result};
        });
    EXPECT_EQ(summary.cleanCode, 0) << c.className;
    EXPECT_GT(summary.reported, 0u) << c.className;
  }
}

TEST(AITimingSweeps, EachAllocationOfVerificationFailedInTurn) {
  struct tCase {
    uint32_t row;
    uint32_t channels;
  };
  for (const tCase& c : {tCase{36, 1}, tCase{16, 4}}) {
    std::optional<tAITimingProduct> product;
    std::unique_ptr<tAITimingExpertUnderTest> t;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          t.reset();
          product.emplace(c.row);
          product->completed();
          t = std::make_unique<tAITimingExpertUnderTest>(product->record);
          t->initialize();
          t->set<int32_t>(0x1347, 10388);
          t->set<double>(0x1344, 1000.0);
          t->set<int32_t>(0x1300, 10178);
          t->set<int32_t>(0x1393, 10150);
          t->set<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407,
                                                          nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
          tStatus2 built;
          t->makeDigitizer(nQVVTS000::IvtsObjectEZPtr(), built);
        },
        [&] {
          tStatus2 s;
          tAITimingExpertUnderTest::tInputs in;
          in.channelCount = c.channels;
          const auto out = t->verify(s, in);
          nQVTEST000::endPlannedFailure();
          std::vector<uint64_t> result =
              footprint(*t, {0x1344, 0x18EB, 0x22C8, 0x2F80, 0x1335, 0x1339, 0x1848, 0x1317, 0x22C9});
          result.push_back(std::bit_cast<uint64_t>(out.rate.value));
          result.push_back(out.referenceTriggerKind);
          t->release();
          result.push_back(static_cast<uint64_t>(tAITimingExpertUnderTest::outstandingReferences()));
          return tSweepOutcome<std::vector<uint64_t>>{s.getCode(), result};
        });
    EXPECT_FALSE(summary.cleanCode < 0) << c.row << " " << summary.cleanCode;
    EXPECT_GT(summary.allocations, 0u) << c.row;
  }
}

}  // namespace
