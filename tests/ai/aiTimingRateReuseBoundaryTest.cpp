// The reused-expert rule of both AI timing experts on each condition that
// triggers it: one expert verified through settings where the sample clock
// rate 0x1344 is set and where it is unset (left at its default while the
// expert itself wrote its effective value from a divisor the application
// set and then took back) gives at every step what a fresh expert given the
// same settings gives: the code, the rate and divisor it settles on, and
// the divisor of the timing record.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/ai/tAISampleLevelTimingExpert.h"
#include "module/runtime/registration/tokenCast.h"
#include "testPrelude.h"
#include "testsupport/aiTimingExperts.h"

namespace {

using nQVTEST000::tAITimingExpertUnderTest;
using nQVTEST000::tAITimingProduct;

struct tResult {
  int32_t code;
  double rate;       // 0x1344
  uint32_t divisor;  // 0x18EB
  uint32_t recordDivisor;
};

struct tBuilt {
  explicit tBuilt(uint32_t row) : product(row) {
    product.completed();
    t.emplace(product.record);
    t->initialize();
    EXPECT_EQ(t->status.getCode(), 0);
    t->set<int32_t>(0x1347, 10388);
  }
  tResult verify() {
    tStatus2 s;
    tAITimingExpertUnderTest::tInputs in;
    in.channelCount = 2;
    t->verify(s, in);
    nQVHUXO100::tObject* object = static_cast<nQVHUXO100::tObject*>(t->expert);
    nQVTARNX100::tAITimingExpertOnParts* e = nQVTARNR100::tokenCast<nQVTARNX100::tAISampleLevelTimingExpert>(object);
    if (e == nullptr) e = nQVTARNR100::tokenCast<nQVTARNX100::tAIConversionLevelTimingExpert>(object);
    EXPECT_NE(e, nullptr);
    return {s.getCode(), t->at<double>(0x1344).getEffectiveValue(), t->at<uint32_t>(0x18EB).getEffectiveValue(),
            e != nullptr ? e->parts().strategy->settings().record.divisor : 0u};
  }
  tAITimingProduct product;
  std::optional<tAITimingExpertUnderTest> t;
};

TEST(AITimingRateReuseBoundary, AReusedExpertGivesAFreshOnesRateWithTheRateSetAndUnset) {
  using tStep = std::function<void(tAITimingExpertUnderTest&)>;
  const std::vector<std::pair<const char*, tStep>> steps = {
      {"a divisor of 5000, the rate unset", [](auto& e) { e.template set<uint32_t>(0x18EB, 5000u); }},
      {"the divisor taken back, the rate still unset", [](auto& e) { e.template reset<uint32_t>(0x18EB); }},
      {"the rate set to 2 kHz", [](auto& e) { e.template set<double>(0x1344, 2000.0); }},
      {"the rate taken back", [](auto& e) { e.template reset<double>(0x1344); }},
      {"a divisor of 400, the rate unset", [](auto& e) { e.template set<uint32_t>(0x18EB, 400u); }},
      {"the rate set to 2 kHz beside the divisor", [](auto& e) { e.template set<double>(0x1344, 2000.0); }},
      {"the divisor taken back, the rate set", [](auto& e) { e.template reset<uint32_t>(0x18EB); }},
  };
  // The sample-level expert of the simulated device and the conversion-level
  // expert of a PXI Express board.
  // (One expert at a time: each builds the routing stand-in's device of
  // its own.)
  for (uint32_t row : {36u, 16u}) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    std::vector<tResult> reused;
    {
      tBuilt one(row);
      for (const auto& step : steps) {
        step.second(*one.t);
        reused.push_back(one.verify());
      }
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(steps[i].first);
      tBuilt fresh(row);
      for (size_t j = 0; j <= i; ++j) steps[j].second(*fresh.t);
      const tResult f = fresh.verify();
      const tResult& r = reused[i];
      EXPECT_EQ(r.code, f.code);
      EXPECT_DOUBLE_EQ(r.rate, f.rate);
      EXPECT_EQ(r.divisor, f.divisor);
      if (f.code >= 0) {
        EXPECT_EQ(r.recordDivisor, f.recordDivisor);
      }
    }
  }
}

}  // namespace
