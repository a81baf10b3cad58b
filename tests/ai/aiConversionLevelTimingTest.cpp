// The conversion-level AI timing expert and its timing-ASIC subclass: built
// by class name on real rows with their initializers, the convert clock's
// timebase, divisor and delay, the rates of software timing, the
// synchronization strategies and the convert clock's filter line.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/ai/tKORAAIConversionLevelTimingExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/korau/filterLines.h"
#include "testPrelude.h"
#include "tests/ai/aiTimingReuse.h"
#include "testsupport/aiTimingExperts.h"
#include "testsupport/committedSettings.h"
#include "testsupport/routingFailureSweep.h"

namespace {

using nQVTARNX100::tAIConversionLevelTimingExpert;
using nQVTARNX100::tKORAAIConversionLevelTimingExpert;
using nQVTEST000::tAITimingExpertUnderTest;
using nQVTEST000::tAITimingProduct;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr uint32_t kStudentRow = 0;
constexpr uint32_t kBrenPCIeRow = 1;
constexpr uint32_t kPlainPXIeRow = 15;  // the one product naming the plain class
constexpr uint32_t kBrenPXIeRow = 16;
constexpr uint32_t kBrenUSBRow = 37;

template <class T>
T& as(tAITimingExpertUnderTest& t) {
  auto* e = nQVTARNR100::tokenCast<T>(static_cast<nQVHUXO100::tObject*>(t.expert));
  EXPECT_NE(e, nullptr);
  return *e;
}

bool isConversionLevel(const nQVTARNRLP100::tProductDescriptorRecord& product) {
  return product.aiCaps != nullptr && std::strstr(product.aiCaps->names.timingExpert, "ConversionLevel") != nullptr;
}

// ---- building ------------------------------------------------------------------------------

TEST(AIConversionLevelTiming, EveryConversionLevelRowBuildsItsNamedClassWithTheRealInitializer) {
  const auto& hash = nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash;
  ASSERT_EQ(hash.end() - hash.begin(), 150);
  size_t plain = 0;
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    const auto& product = *nQVTARNRLP100::kProductTable[row];
    if (!isConversionLevel(product)) continue;
    tAITimingExpertUnderTest t(product);
    ASSERT_NE(t.expert, nullptr) << row;
    t.initialize();
    ASSERT_THAT(t.status, IsClean()) << "row " << row;
    if (std::strcmp(product.aiCaps->names.timingExpert, "nQVTARNX100::tAIConversionLevelTimingExpert") == 0) ++plain;
    EXPECT_TRUE(t.expert->hasConvertClock());
    // Every identifier a part registers: all but three no part has, the
    // export list of the signal the product does not export and, on the
    // student device, the reference clock's.
    const bool refClock = product.timebaseCaps->hasReferenceClock != 0;
    const uint32_t otherExport = product.timebaseCaps->exports20MHzTimebase != 0 ? 0x226E : 0x1657;
    for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
      const bool refClockID = *id == 0x1316 || *id == 0x1315 || *id == 0x226E;
      bool registered = *id != 0x1305 && *id != 0x1343 && *id != 0x1495 && *id != otherExport;
      if (!refClock && refClockID) registered = false;
      EXPECT_EQ(t.find(*id) != nullptr, registered) << "row " << row << " id " << std::hex << *id;
    }
    EXPECT_EQ(t.at<uint32_t>(0x306F).getEffectiveValue(), 2u);
  }
  EXPECT_EQ(plain, 1u);
}

// A convert clock source route whose attach is refused is dropped with what
// it filed: after every refusal the map holds the source and the edge of the
// convert clock together or neither of them.
TEST(AIConversionLevelTiming, ARefusedAttachLeavesTheConvertSourceAndEdgeTogether) {
  constexpr int32_t kRefused = -200170;
  std::optional<tAITimingExpertUnderTest> t;
  const uint32_t runs = nQVTEST000::sweepRoutingCallFailures(
      {"attachAttributeToSource", "attachAttributeToPolarity"}, kRefused,
      [&] {
        t.reset();
        t.emplace(*nQVTARNRLP100::kProductTable[kBrenPCIeRow]);
      },
      [&](int32_t code) {
        tStatus2 status;
        t->initialize(status);
        EXPECT_EQ(status.getCode(), code);
        EXPECT_EQ(t->find(0x1502) != nullptr, t->find(0x1853) != nullptr) << "refused with " << code;
      });
  EXPECT_GT(runs, 0u);
}

TEST(AIConversionLevelTiming, SynchronizationStrategiesFollowChipBusAndTheStudentDevice) {
  struct tCase {
    uint32_t row;
    std::vector<std::string> names;
  };
  const tCase cases[] = {
      {kBrenPCIeRow, {"nQVKASK100::tTarnelSyncStrategy", "nQVZOBB100::tResamplingMasterSlaveTavraSyncStrategy"}},
      {kBrenUSBRow, {}},
      {kStudentRow, {"nQVKASK100::tSorba2SyncStrategy"}},
  };
  for (const tCase& c : cases) {
    tAITimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[c.row]);
    t.initialize();
    auto* sync =
        nQVTARNR100::tokenCast<nQVQATA200::iSupportedSyncStrategies>(static_cast<nQVHUXO100::tObject*>(t.expert));
    ASSERT_NE(sync, nullptr);
    nQVQATA200::tSyncStrategyNameCollector collector;
    tStatus2 s;
    sync->getSupportedSyncStrategies(collector, s);
    std::vector<std::string> names;
    for (const auto& n : collector.names()) names.emplace_back(n.data(), n.size());
    EXPECT_EQ(names, c.names) << "row " << c.row;
  }
}

TEST(AIConversionLevelTiming, WithoutAFilterLineManagerTheFourLinesStayUnset) {
  tAITimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kStudentRow]);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  auto& e = as<tKORAAIConversionLevelTimingExpert>(t);
  EXPECT_EQ(e.getFilterLineManager(), nullptr);
  for (uint32_t line :
       {e.getConvertClockFilterLine(), e.getStartFilterLine(), e.getPauseFilterLine(), e.getReferenceFilterLine()}) {
    EXPECT_EQ(line, 0xFFFFFFFFu);
  }
}

// ---- verification ------------------------------------------------------------------------------

class ConversionLevelVerification : public ::testing::Test {
 protected:
  // A row with the converter of the tests in place of its own (convert
  // periods of 100 ticks, c0 = 1e6 at the 100 MHz timebase, convert
  // divisors 2 to 65535), sample-clock timed.
  void build(uint32_t row = kBrenPXIeRow) {
    product.emplace(row);
    product->withTestConverter();
    t.emplace(product->record);
    t->initialize();
    ASSERT_THAT(t->status, IsClean());
    t->set<int32_t>(0x1347, 10388);
  }
  nQVTARNR100::tInputTimingRecord& record() {
    return as<tAIConversionLevelTimingExpert>(*t).parts().strategy->settings().record;
  }
  tAITimingExpertUnderTest::tOutputs verify(tStatus2& s, uint32_t channels = 4) {
    tAITimingExpertUnderTest::tInputs in;
    in.channelCount = channels;
    return t->verify(s, in);
  }

  std::optional<tAITimingProduct> product;
  std::optional<tAITimingExpertUnderTest> t;
};

TEST_F(ConversionLevelVerification, TheAutomaticConvertRateOfFourChannelsAt1kHz) {
  build();
  t->set<double>(0x1344, 1000.0);
  t->set<double>(0x2554, 0.5);
  tStatus2 s;
  const auto out = verify(s);
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  EXPECT_EQ(t->at<uint32_t>(0x1335).getEffectiveValue(), 1100u);
  EXPECT_EQ(record().convertDivisor, 1100u);
  EXPECT_DOUBLE_EQ(out.convertRate.value, 1e8 / 1100);
  // Divisor 1 of the 100 MHz master timebase: its own timebase is routed.
  EXPECT_EQ(t->at<int32_t>(0x1339).getEffectiveValue(), 15857);
  bool routed = false;
  for (const auto& r : nQVROVA220::routeRequests()) {
    if (r.source.find(u"100MHzTimebase") != std::u16string::npos && !r.destinations.empty() &&
        r.destinations[0].find(u"ai/ConvertClockTimebase") != std::u16string::npos) {
      routed = true;
    }
  }
  EXPECT_TRUE(routed);
  EXPECT_EQ(as<tAIConversionLevelTimingExpert>(*t).parts().strategy->settings().trailing4, 0x800001F4u);
  EXPECT_EQ(t->at<double>(0x22C9).getEffectiveValue(), 1e6);
}

// Synchronous scanning sets the highest sample rate from the convert
// period it asks for; a single channel without hold times scans as without
// it (its mode then counts as 0 throughout the verification).
TEST_F(ConversionLevelVerification, SynchronousScanningSetsTheHighestSampleRate) {
  struct tCase {
    uint32_t mode;
    uint32_t channels;
    double period;
    double holdA;
    double holdB;
    double maximum;
  };
  const double p0 = 1e-6;  // 1 / c0
  const tCase cases[] = {
      {1, 4, 1e-5, 0.0, 0.0, 1.0 / ((1e-5 + 2e-5) * 4)},      // 16 bits, several channels, a period
      {3, 4, 0.0, 0.0, 0.0, 1.0 / (4 * p0)},                  // no period, no hold times
      {3, 4, 0.0, 2e-6, 3e-6, 1.0 / (3 * p0 + 3e-6 + 2e-6)},  // the hold times
      {1, 1, 0.0, 0.0, 0.0, 1e6},                             // one channel: as without
  };
  for (const tCase& c : cases) {
    build();
    t->set<double>(0x1344, 100.0);
    tAITimingExpertUnderTest::tInputs in;
    in.channelCount = c.channels;
    in.syncScanMode = c.mode;
    in.syncConvertPeriod = c.period;
    in.holdTimeA = c.holdA;
    in.holdTimeB = c.holdB;
    tStatus2 s;
    const auto out = t->verify(s, in);
    EXPECT_FALSE(s.isFatal()) << c.mode << " " << c.channels << " " << s.getCode();
    EXPECT_DOUBLE_EQ(out.maximumRate, c.maximum) << c.mode << " " << c.channels;
    EXPECT_EQ(as<tAIConversionLevelTimingExpert>(*t).isConvertPeriodFree(),
              c.mode != 0 && c.channels > 1 && c.period == 0.0 ? 1u : 0u);
  }
}

// The delay in ticks floors with a tolerance; in seconds it is truncated to
// whole nanoseconds with one, so 31 ns does not become 30.
TEST_F(ConversionLevelVerification, TheConvertDelayBecomesWholeTicks) {
  struct tCase {
    int32_t units;
    double delay;
    uint32_t ticks;
  };
  const tCase cases[] = {{10304, 2.9999999, 3}, {10364, 30e-9, 3}, {10364, 31e-9, 4}, {10364, 1.5e-7, 15}};
  for (const tCase& c : cases) {
    build();
    t->set<int32_t>(0x1304, c.units);
    t->set<double>(0x1317, c.delay);
    tStatus2 s;
    verify(s);
    EXPECT_FALSE(s.isFatal()) << c.delay << " " << s.getCode();
    EXPECT_EQ(record().convertDelayTicks, c.ticks) << c.delay;
  }
}

// A single-point scan of two channels at 1 kHz whose convert delay of
// 0.995 ms (with the converter's 20 extra ticks) leaves 4.8 us for the
// second conversion: the convert period is half of what remains, 2.4 us.
TEST_F(ConversionLevelVerification, ASinglePointScanSqueezedByItsDelaySplitsWhatRemains) {
  build();
  t->set<int32_t>(0x1300, 12522);
  t->set<double>(0x1344, 1000.0);
  t->set<int32_t>(0x1304, 10364);
  t->set<double>(0x1317, 0.995e-3);
  tStatus2 s;
  const auto out = verify(s, 2);
  EXPECT_THAT(s, IsClean());
  EXPECT_EQ(t->at<uint32_t>(0x1335).getEffectiveValue(), 240u);
  EXPECT_EQ(record().convertDivisor, 240u);
  EXPECT_DOUBLE_EQ(out.convertRate.value, 1e8 / 240);
}

// A delay the application set outside the delay divisors is refused; so is
// any delay with an external convert clock.
TEST_F(ConversionLevelVerification, ADelayOutsideItsRangeOrWithAnExternalConvertClockIsRefused) {
  struct tCase {
    const char16_t* source;
    double ticks;
    int32_t code;
  };
  const tCase cases[] = {{u"", 1.0, -200336}, {u"", 1e9, -200337}, {u"/Dev1/PFI0", 10.0, -200435}};
  for (const tCase& c : cases) {
    build();
    if (c.source[0] != 0) t->set<tCIString>(0x1502, tCIString(c.source));
    t->set<int32_t>(0x1304, 10304);
    t->set<double>(0x1317, c.ticks);
    tStatus2 s;
    verify(s);
    EXPECT_THAT(s, AllOf(HasCode(c.code), AtFile("source/qvmfxx/ai/tAIConversionLevelTimingExpert"))) << c.ticks;
  }
}

TEST_F(ConversionLevelVerification, AConvertRateSetByTheApplicationIsHeldWithinTheDivisors) {
  struct tCase {
    double rate;
    int32_t code;
    uint32_t divisor;
  };
  const tCase cases[] = {
      {1e6, 0, 100},                  // within
      {1.0, 200018, 65535},           // above the largest divisor: a warning and the largest
      {2.22507e-308, 200018, 65535},  // a quotient beyond 32 bits, clamped before any conversion
      {1e8, -200335, 0},              // below the smallest divisor
  };
  for (const tCase& c : cases) {
    build();
    t->set<double>(0x1344, 1000.0);
    t->set<double>(0x1848, c.rate);
    tStatus2 s;
    verify(s, 1);
    EXPECT_EQ(s.getCode(), c.code) << c.rate;
    if (c.divisor != 0) {
      EXPECT_EQ(t->at<uint32_t>(0x1335).getEffectiveValue(), c.divisor) << c.rate;
    }
  }
}

// A convert rate the application set picks the fastest of the timebases
// (100 MHz, 20 MHz, 100 kHz) whose convert divisors [2, 65535] reach it; on
// a slower one the sample clock's timebase, which the application left at
// its default, runs at that divisor too, so the rate comes out exact.
TEST_F(ConversionLevelVerification, TheConvertRateRunsOnTheTimebaseItsDivisorWasChosenFor) {
  struct tCase {
    double rate;
    int32_t code;
    int32_t source;  // 0x1339
    double timebase;
    uint32_t divisor;
  };
  const tCase cases[] = {
      {5e7, 200012, 15857, 1e8, 2},  // the top of 100 MHz, above the converter
      {1e8 / 65535, 0, 15857, 1e8, 65535},
      {2e7 / 13108, 0, 10284, 2e7, 13108},  // the top of 20 MHz, just below 100 MHz's span
      {1000.0, 0, 10284, 2e7, 20000},
      {2e7 / 65535, 0, 10284, 2e7, 65535},
      {1e5 / 328, 0, 10284, 1e5, 328},  // the top of 100 kHz
      {1e5 / 65535, 0, 10284, 1e5, 65535},
  };
  for (const tCase& c : cases) {
    build();
    t->set<double>(0x1344, 1.0);
    t->set<double>(0x1848, c.rate);
    tStatus2 s;
    const auto out = verify(s, 1);
    EXPECT_EQ(s.getCode(), c.code) << c.rate << " " << s.getFile() << ":" << s.getLine();
    EXPECT_EQ(t->at<int32_t>(0x1339).getEffectiveValue(), c.source) << c.rate;
    EXPECT_EQ(t->at<uint32_t>(0x1335).getEffectiveValue(), c.divisor) << c.rate;
    EXPECT_DOUBLE_EQ(out.convertRate.value, c.timebase / c.divisor) << c.rate;
    if (c.source == 10284) {
      EXPECT_DOUBLE_EQ(t->at<double>(0x1303).getEffectiveValue(), c.timebase) << c.rate;
    }
  }
}

// The sample clock's timebase named by the application stays as named: the
// convert rate is then divided from its 100 MHz and held at the largest
// divisor with a warning.  Left to its default, it follows the convert
// clock and comes back when the convert clock no longer runs on it.
TEST_F(ConversionLevelVerification, TheSampleClockTimebaseFollowsTheConvertClockOnlyWhenLeftToItsDefault) {
  build();
  t->set<double>(0x1344, 1.0);
  t->set<double>(0x1848, 1000.0);
  t->set<tCIString>(0x1308, tCIString(u"100MHzTimebase"));
  tStatus2 named;
  const auto out = verify(named, 1);
  EXPECT_EQ(named.getCode(), 200018);
  EXPECT_EQ(t->at<uint32_t>(0x1335).getEffectiveValue(), 65535u);
  EXPECT_DOUBLE_EQ(out.convertRate.value, 1e8 / 65535);

  build();
  t->set<double>(0x1344, 1.0);
  t->set<double>(0x1848, 1000.0);
  tStatus2 followed;
  verify(followed, 1);
  EXPECT_THAT(followed, IsClean());
  EXPECT_DOUBLE_EQ(t->at<double>(0x1303).getEffectiveValue(), 2e7);
  // The convert clock moves to the 100 MHz timebase: so does the sample clock.
  t->set<double>(0x1848, 1e6);
  tStatus2 back;
  verify(back, 1);
  EXPECT_THAT(back, IsClean());
  EXPECT_EQ(t->at<int32_t>(0x1339).getEffectiveValue(), 15857);
  EXPECT_DOUBLE_EQ(t->at<double>(0x1303).getEffectiveValue(), 1e8);
}

// One expert verified and committed through a sequence of settings hands on
// at every step what a fresh expert given the same settings hands on: no
// verification reads back a value the last one wrote (0x1848's coerced rate,
// 0x1317's ticks, 0x1344 lowered to an earlier rate limit, the timebase the
// sample clock's timebase sub-expert chose for the onboard clock), and the
// external convert clock writes every word and value the internal one does.
TEST(ConversionLevelReuse, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTESTAIREUSE::tStep;
  const auto hz = [](double v) { return nQVTESTAIREUSE::tSetting{0x1848, v}; };
  const auto rate = [](double v) { return nQVTESTAIREUSE::tSetting{0x1344, v}; };
  const auto timebase = [](const char16_t* v) { return nQVTESTAIREUSE::tSetting{0x1308, std::u16string(v)}; };
  const auto tb = [](double v) { return nQVTESTAIREUSE::tSetting{0x1303, v}; };
  const auto convertSource = [](const char16_t* v) { return nQVTESTAIREUSE::tSetting{0x1502, std::u16string(v)}; };
  const nQVTESTAIREUSE::tSetting seconds{0x1304, int32_t{10364}};
  const nQVTESTAIREUSE::tSetting delay330ns{0x1317, 330e-9};
  const std::vector<tStep> steps = {
      {"1000 Hz on the named 100 MHz timebase", {rate(1.0), hz(1000.0), timebase(u"100MHzTimebase")}, 4},
      {"0x1308 reset", {rate(1.0), hz(1000.0)}, 4},
      {"0x1308 named 100 MHz again", {rate(1.0), hz(1000.0), timebase(u"100MHzTimebase")}, 4},
      {"0x1308 the onboard clock", {rate(1.0), hz(1000.0), timebase(u"OnboardClock")}, 4},
      {"a delay of 330 ns on the 20 MHz timebase", {rate(1.0), hz(1000.0), seconds, delay330ns}, 4},
      {"the same delay on the 100 MHz timebase", {rate(1.0), hz(1e6), seconds, delay330ns}, 4},
      {"the delay reset", {rate(1.0), hz(1e6), seconds}, 4},
      {"0x1344 reset under a slow convert clock", {hz(1000.0), seconds}, 4},
      {"0x1344 still reset under a fast convert clock", {hz(1e6), seconds}, 4},
      {"the onboard clock at 0.25 Hz and 1e4 Hz", {rate(0.25), hz(1e4), timebase(u"OnboardClock")}, 4},
      {"the onboard clock at 0.25 Hz and 1000 Hz", {rate(0.25), hz(1000.0), timebase(u"OnboardClock")}, 4},
      {"an external convert clock", {rate(0.25), convertSource(u"PFI2")}, 4},
      {"an external convert clock with a delay, refused", {rate(0.25), convertSource(u"PFI2"), delay330ns}, 4},
      {"the internal convert clock at 1000 Hz again", {rate(0.25), hz(1000.0)}, 4},
      {"the onboard clock at 0.25 Hz and 305 Hz", {rate(0.25), hz(305.0), timebase(u"OnboardClock")}, 4},
      {"one channel at 1e6 Hz", {rate(1.0), hz(1e6)}, 1},
      {"the onboard clock at a timebase rate of 2.1e7", {rate(1.0), hz(1e6), timebase(u"OnboardClock"), tb(2.1e7)}, 4},
      {"the 20 MHz timebase named at 2.1e7, refused", {rate(1.0), hz(1e6), timebase(u"20MHzTimebase"), tb(2.1e7)}, 4},
  };
  for (uint32_t row : {kPlainPXIeRow, kBrenPXIeRow}) {
    SCOPED_TRACE(row);
    const auto family = nQVTESTAIREUSE::family(
        row, nullptr, {{0x1347, int32_t{10388}}}, [](tAITimingExpertUnderTest & e) -> const auto& {
          return as<tAIConversionLevelTimingExpert>(e).parts().strategy->settings();
        });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    const auto value = [&reused](size_t step, const char* id) { return reused[step][0].values.at(id); };
    // Only the default rate under the slow convert clock is too fast a
    // scan; a delay with an external convert clock is refused, and so is a
    // timebase rate that is not the named timebase's.
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(reused[i][0].code < 0, i == 7 || i == 12 || i == 17) << steps[i].what << " " << reused[i][0].code;
    }
    // The named timebase gives the largest divisor with its warning; taken
    // back, or named as the onboard clock, the exact rate on 20 MHz.
    EXPECT_EQ(reused[0][0].code, 200018);
    EXPECT_EQ(value(0, "0x1335"), "65535");
    for (size_t i : {size_t{1}, size_t{3}, size_t{10}, size_t{13}}) {
      EXPECT_EQ(reused[i][0].code, 0) << steps[i].what;
      EXPECT_EQ(value(i, "0x1339"), "10284") << steps[i].what;
      EXPECT_EQ(value(i, "0x1335"), "20000") << steps[i].what;
      EXPECT_EQ(value(i, "out convert rate").substr(0, 11), "1000.000000") << steps[i].what;
    }
    // 305 Hz: the 100 kHz timebase, divisor 327.
    EXPECT_EQ(reused[14][0].code, 0);
    EXPECT_EQ(value(14, "0x1335"), "327");
    // The external convert clock commits no convert divisor and no delay
    // ticks.
    using S = nQVTARNR100::tInputTimingControllerSettings;
    ASSERT_EQ(reused[11].size(), 2u);
    const nQVTEST000::tSettingsSnapshot* committed = nullptr;
    for (const auto& [name, settings] : reused[11][1].settings) {
      if (name.starts_with("deployed") && settings.className == "nQVTARNR100::tInputTimingControllerSettings") {
        committed = &settings;
      }
    }
    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(nQVTEST000::committedField<S>(*committed, [](S& x, uint32_t m) { x.record.convertDivisor = m; }), 0u);
    EXPECT_EQ(nQVTEST000::committedField<S>(*committed, [](S& x, uint32_t m) { x.record.convertDelayTicks = m; }), 0u);
  }
}

// The sequences that once kept a value of the step before: the convert
// timebase the expert chose for an internal convert clock read by the
// sample clock's timebase under an external one, the pretrigger count and
// the start count of a finite task under a continuous one, and the sample
// clock divisor of a hardware-timed task under a software-timed one.
TEST(ConversionLevelReuse, NoStepKeepsWhatTheStepBeforeChoseOrCounted) {
  using nQVTESTAIREUSE::tSetting;
  using nQVTESTAIREUSE::tStep;
  const auto hz = [](double v) { return tSetting{0x1848, v}; };
  const auto rate = [](double v) { return tSetting{0x1344, v}; };
  const auto timebase = [](const char16_t* v) { return tSetting{0x1308, std::u16string(v)}; };
  const std::vector<tSetting> twentyMHz = {rate(1.0), hz(1000.0), timebase(u"20MHzTimebase")};
  const std::vector<tSetting> onboard = {rate(0.01), hz(1000.0), timebase(u"OnboardClock")};
  const std::vector<tSetting> external = {{0x1502, std::u16string(u"PFI2")}, {0x1852, std::u16string(u"/Dev1/PFI0")}};
  const std::vector<tSetting> finite = {{0x1300, int32_t{10178}}, {0x1310, uint64_t{1000}}};
  const std::vector<tSetting> pretrigger = {
      {0x1419, int32_t{10150}}, {0x1434, std::u16string(u"/Dev1/PFI1")}, {0x1445, uint32_t{20}}};
  const std::vector<tSetting> startCount = {
      {0x1393, int32_t{10150}}, {0x1407, std::u16string(u"/Dev1/PFI3")}, {0x190F, uint32_t{1}}};
  const auto with = [](std::vector<tSetting> a, const std::vector<tSetting>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<tStep> steps = {
      {"the 20 MHz timebase named at 1 Hz and 1000 Hz", twentyMHz, 4},
      {"then external convert and sample clocks", with(twentyMHz, external), 4},
      {"the onboard clock at 0.01 Hz and 1000 Hz", onboard, 4},
      {"then external convert and sample clocks", with(onboard, external), 4},
      {"finite with 20 pretrigger samples", with(finite, pretrigger), 4},
      {"continuous", {}, 4},
      {"finite with a start count of 1", with(finite, startCount), 4},
      {"continuous again", {}, 4},
      {"hardware timed at 10 Hz", {rate(10.0)}, 4},
      {"software timed", {{0x1347, int32_t{10390}}}, 4},
  };
  for (uint32_t row : {kPlainPXIeRow, kBrenPXIeRow, kBrenPCIeRow}) {
    SCOPED_TRACE(row);
    const auto family = nQVTESTAIREUSE::family(
        row, nullptr, {{0x1347, int32_t{10388}}}, [](tAITimingExpertUnderTest & e) -> const auto& {
          return as<tAIConversionLevelTimingExpert>(e).parts().strategy->settings();
        });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_GE(reused[i][0].code, 0) << steps[i].what;
    // The internal convert clock runs on the sample clock's timebase by the
    // expert's choice; the external one leaves the sample clock on the master.
    for (size_t i : {size_t{0}, size_t{2}}) EXPECT_EQ(reused[i][0].values.at("0x1339"), "10284") << steps[i].what;
    for (size_t i : {size_t{1}, size_t{3}}) {
      EXPECT_EQ(reused[i][0].values.at("0x1303").substr(0, 9), "100000000") << steps[i].what;
      EXPECT_EQ(reused[i][0].values.at("0x1308"), "\"/Dev1/100MHzTimebase\"") << steps[i].what;
    }
    EXPECT_EQ(reused[9][0].values.at("0x18EB"), "100000");
  }
}

TEST_F(ConversionLevelVerification, SoftwareTimingTakesTheRateFromTheConvertClock) {
  build();
  t->set<int32_t>(0x1347, 10390);
  tStatus2 s;
  const auto out = verify(s);
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  EXPECT_DOUBLE_EQ(out.rate.value, 1.0 / (4 / 1e6));
  bool software = false;
  bool pulse = false;
  for (const auto& r : nQVROVA220::routeRequests()) {
    if (r.source.find(u"Software") != std::u16string::npos) software = true;
    if (!r.destinations.empty() && r.destinations[0].find(u"ai/SamplePulse") != std::u16string::npos) pulse = true;
  }
  EXPECT_TRUE(software);
  EXPECT_TRUE(pulse);

  t->set<int32_t>(0x1300, 12522);
  tStatus2 single;
  verify(single);
  EXPECT_THAT(single, AllOf(HasCode(-200997), nQVTEST000::At("source/qvmfxx/ai/tAIConversionLevelTimingExpert", 2646)));
}

// A rate above the scan's highest only warns, except on the student device.
TEST_F(ConversionLevelVerification, ARateAboveTheHighestFailsOnlyOnTheStudentDevice) {
  struct tCase {
    uint32_t row;
    int32_t code;
  };
  // (On the board the convert clock's own warning against the converter
  // comes first.)
  for (const tCase& c : {tCase{kBrenPXIeRow, 200012}, tCase{kStudentRow, -200081}}) {
    build(c.row);
    const double highest = 1e8 / product->ai.converter.singleChannelConvertTicks.value;
    t->set<double>(0x1344, highest * 1.5);
    tStatus2 s;
    verify(s, 1);
    EXPECT_EQ(s.getCode(), c.code) << c.row;
  }
}

// The conversion-level rows of the boards hold their converter figures but
// neither the FIFO divisor nor the even-spacing flag: the real row is
// refused, first for the FIFO divisor of the timing parameters, then for the
// flag.  Given only those two, each row verifies on its own figures: at
// 1 kHz with four channels the automatic convert period is its fastest
// period of several channels plus 10 us, the highest sample rate that over
// four such periods, and 0x22C9 the timebase over that period's ticks.
TEST_F(ConversionLevelVerification, TheBoardsRowsVerifyOnTheirOwnFiguresOnceTheTwoMissingWordsAreGiven) {
  const auto verifyRow = [](const nQVTARNRLP100::tProductDescriptorRecord& record, tStatus2& s,
                            tAITimingExpertUnderTest::tOutputs* out, uint32_t* divisor, double* highest) {
    tAITimingExpertUnderTest e(record);
    e.initialize();
    ASSERT_THAT(e.status, IsClean());
    e.set<int32_t>(0x1347, 10388);
    e.set<double>(0x1344, 1000.0);
    tAITimingExpertUnderTest::tInputs in;
    in.channelCount = 4;
    const auto o = e.verify(s, in);
    if (out != nullptr) *out = o;
    if (divisor != nullptr) *divisor = e.at<uint32_t>(0x1335).getEffectiveValue();
    if (highest != nullptr) *highest = e.at<double>(0x22C9).getEffectiveValue();
  };
  tStatus2 real;
  verifyRow(*nQVTARNRLP100::kProductTable[kBrenPXIeRow], real, nullptr, nullptr, nullptr);
  EXPECT_THAT(real, AllOf(HasCode(-50150), AtFile("source/qvmfxx/ai/tInputTimingSettingsStrategy")));
  tAITimingProduct withFIFO(kBrenPXIeRow);
  withFIFO.ai.fifo.divisor = nQVTARNRLP100::known<uint32_t>(2);
  tStatus2 spacing;
  verifyRow(withFIFO.record, spacing, nullptr, nullptr, nullptr);
  EXPECT_THAT(spacing, AllOf(HasCode(-50150), AtFile("source/qvmfxx/ai/tAIConversionLevelTimingExpert")));

  struct tCase {
    uint32_t row;
    uint32_t ticks;  // the fastest convert period of several channels
  };
  const tCase cases[] = {{14, 100}, {15, 400}, {16, 200}, {17, 200}, {18, 200}, {21, 100},
                         {24, 100}, {25, 100}, {26, 100}, {29, 100}, {34, 100}, {35, 100}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row);
    tAITimingProduct row(c.row);
    row.ai.fifo.divisor = nQVTARNRLP100::known<uint32_t>(2);
    row.ai.timing.evenSpacing = nQVTARNRLP100::known<uint8_t>(0);
    tStatus2 s;
    tAITimingExpertUnderTest::tOutputs out{};
    uint32_t divisor = 0;
    double highest = 0.0;
    verifyRow(row.record, s, &out, &divisor, &highest);
    EXPECT_THAT(s, IsClean());
    EXPECT_EQ(divisor, c.ticks + 1000);
    EXPECT_DOUBLE_EQ(out.maximumRate, 1e8 / (4.0 * c.ticks));
    EXPECT_DOUBLE_EQ(highest, 1e8 / c.ticks);
  }
}

TEST_F(ConversionLevelVerification, AConvertClockWithoutFilteringIsRoutedPlainAndHandsOverNothing) {
  build();
  auto& e = as<tKORAAIConversionLevelTimingExpert>(*t);
  e.setFilterOnlyWhenEnabled(1);
  nQVKORAX100::tRecordingFilterLineManager* manager = nQVKORAX100::lastCreatedFilterLineManager();
  ASSERT_NE(manager, nullptr);
  manager->clearLog();
  tStatus2 s;
  verify(s);
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  for (const auto& spec : manager->specifications()) EXPECT_NE(spec.filterLine, e.getConvertClockFilterLine());
  for (const auto& r : nQVROVA220::routeRequests()) EXPECT_TRUE(r.passthroughGroup.empty()) << r.passthroughGroup;
}

TEST_F(ConversionLevelVerification, AFilteredConvertClockFromTheOnboardClockGoesThroughTheFilterableGroup) {
  build();
  auto& e = as<tKORAAIConversionLevelTimingExpert>(*t);
  t->set<uint32_t>(0x2EDC, 1u);
  tStatus2 s;
  verify(s);
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  EXPECT_EQ(e.getConvertSourceLine().line, 0xFFFFFFFFu);
  bool filtered = false;
  for (const auto& r : nQVROVA220::routeRequests()) {
    if (!r.destinations.empty() && r.destinations[0].find(u"ai/ConvertClock") != std::u16string::npos &&
        r.destinations[0].find(u"Timebase") == std::u16string::npos) {
      filtered = r.passthroughGroup == "FilterableInternalTrigger";
    }
  }
  EXPECT_TRUE(filtered);
}

// ---- the verification's refusals ---------------------------------------------------------------

constexpr char kPath[] = "source/qvmfxx/ai/tAIConversionLevelTimingExpert";

// Sample counts of a small buffer: 2 to 100 samples after the pretrigger
// samples, at most 100 of these.
void limitSamples(tAITimingProduct& p) {
  p.ai.timing.minimumPostTriggerSamples = 2;
  p.ai.timing.maximumPostTriggerSamples = 100;
  p.ai.timing.maximumPretriggerSamples = 100;
}
// A finite acquisition with a digital reference trigger and that many
// pretrigger samples.
void pretrigger(tAITimingExpertUnderTest& e, uint32_t samples) {
  e.set<int32_t>(0x1300, 10178);
  e.set<int32_t>(0x1419, 10150);
  e.set<tCIString>(0x1434, tCIString(u"/Dev1/PFI1"));
  e.set<uint32_t>(0x1445, samples);
}

// Every refusal of the conversion-level verification on a completed board
// row (on the student device where it is the student device's own): its
// code, source and report items.
TEST_F(ConversionLevelVerification, EachRefusalReportsItsCodeAndItems) {
  const double nan = std::nan("");
  using tSetup = std::function<void(tAITimingExpertUnderTest&, tAITimingProduct&)>;
  struct tCase {
    const char* what;
    tSetup setup;
    uint32_t channels;
    int32_t code;
    std::vector<tItem> items;
    uint32_t row = kBrenPXIeRow;
    const char* path = kPath;
    tAITimingExpertUnderTest::tInputs in = {};
  };
  // The master timebase as the convert timebase, whose rate this row does
  // not know, and delays in the given units.
  const auto masterTimebaseWithDelayUnits = [](int32_t units) {
    return [units](tAITimingExpertUnderTest& e, tAITimingProduct&) {
      e.set<int32_t>(0x1339, 10282);
      e.set<int32_t>(0x1304, units);
    };
  };
  const tCase cases[] = {
      {"software timed with 0x2314",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1347, 10390);
         e.set<uint64_t>(0x2314, 5u);
       },
       4, -200848, {}},
      {"convert timebase source", [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<int32_t>(0x1339, 12345); }, 4, -50150, {}},
      {"delay units", [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<int32_t>(0x1304, 12345); }, 4, -50150, {}},
      {"a cut-off table of more than one cut-off",
       [](tAITimingExpertUnderTest&, tAITimingProduct& p) {
         static const double kCutOffs[] = {1e3, 1e4};
         static nQVTARNRLP100::tFrontEndCaps frontEnd;
         frontEnd = *p.ai.converter.frontEnd;
         frontEnd.cutOffTable = kCutOffs;
         frontEnd.cutOffCount = 2;
         p.ai.converter.frontEnd = &frontEnd;
       },
       4, -50150, {}},
      {"sample output signal", [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<int32_t>(0x186B, 12345); }, 4, -50150, {}},
      {"timing engine", [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<int32_t>(0x2F80, 12345); }, 4, -50150, {},
       kBrenPXIeRow, "source/qvmfxx/ai/tInputTimingSettingsStrategy"},
      {"delay in seconds without a convert timebase rate", masterTimebaseWithDelayUnits(10364), 4, -200149,
       {{43, nQVTEST000::Id(0x1339)},
        {25, nQVTEST000::Enum(0x1339, {10282})},
        {43, nQVTEST000::Id(0x1495)},
        {25, nQVTEST000::F64({nan})},
        {43, nQVTEST000::Id(0x1304)},
        {25, nQVTEST000::Enum(0x1304, {10364})}}},
      {"divisor without a convert timebase rate", masterTimebaseWithDelayUnits(10304), 4, -200132,
       {{43, nQVTEST000::Id(0x1339)},
        {25, nQVTEST000::Enum(0x1339, {10282})},
        {43, nQVTEST000::Id(0x1495)},
        {25, nQVTEST000::F64({nan})}}},
      {"pulse period without a convert timebase rate",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1339, 10282);
         e.set<int32_t>(0x1304, 10304);
         e.set<uint32_t>(0x1335, 10u);
         e.set<uint32_t>(0x2250, 0u);
         e.set<int32_t>(0x224F, 12530);
       },
       4, -201096,
       {{43, nQVTEST000::Id(0x1339)},
        {25, nQVTEST000::Enum(0x1339, {10282})},
        {43, nQVTEST000::Id(0x1495)},
        {25, nQVTEST000::F64({nan})}}},
      {"delay below its divisors",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1304, 10304);
         e.set<double>(0x1317, 1.0);
       },
       4, -200336, {{43, nQVTEST000::Id(0x1317)}, {25, nQVTEST000::F64({1.0})}, {116, nQVTEST000::F64({2.0})}}},
      {"delay above its divisors",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1304, 10304);
         e.set<double>(0x1317, 1e9);
       },
       4, -200337,
       {{43, nQVTEST000::Id(0x1317)}, {25, nQVTEST000::F64({1e9})}, {115, nQVTEST000::F64({16777215.0})}}},
      {"convert rate below the smallest divisor",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<double>(0x1344, 1000.0);
         e.set<double>(0x1848, 1e8);
       },
       1, -200335, {{43, nQVTEST000::Id(0x1848)}, {25, nQVTEST000::F64({1e8})}, {115, nQVTEST000::F64({5e7})}}},
      {"delay with an external convert clock",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<tCIString>(0x1502, tCIString(u"/Dev1/PFI0"));
         e.set<int32_t>(0x1304, 10304);
         e.set<double>(0x1317, 10.0);
       },
       4, -200435,
       {{43, nQVTEST000::Id(0x1502)},
        {25, nQVTEST000::WStr({u"/Dev1/PFI0"})},
        {43, nQVTEST000::Id(0x1317)},
        {25, nQVTEST000::F64({10.0})},
        {43, nQVTEST000::Id(0x1304)},
        {25, nQVTEST000::Enum(0x1304, {10304})}}},
      {"convert rate beyond the converter",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<double>(0x1344, 1000.0);
         e.set<double>(0x1848, 2e6);
       },
       1, 200012, {}},
      {"convert rate beyond the convert clock",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         p.adc.minimumDivisor = nQVTARNRLP100::known<uint32_t>(50);
         e.set<double>(0x1344, 1000.0);
         e.set<double>(0x1848, 1.5e6);
       },
       1, 200011, {}},
      {"convert rate set above the largest divisor",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<double>(0x1344, 1000.0);
         e.set<double>(0x1848, 1.0);
       },
       1, 200018, {}},
      {"rate above the scan's highest with fixed delay divisors",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         p.ai.timing.delayDivisorMaximum = p.ai.timing.delayDivisorMinimum;
         p.ai.timing.startDelayDivisorMaximum = 0;
         e.set<double>(0x1344, 1e6);
       },
       4, -200081,
       {{45, nQVTEST000::U32({4})}, {81, nQVTEST000::F64({1e6})}, {136, nQVTEST000::F64({250000.0})}}},
      {"rate above what the scan allows",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<double>(0x1344, 1e5);
         e.set<double>(0x1848, 1e6);
         e.set<int32_t>(0x1304, 10304);
         e.set<double>(0x1317, 1000.0);
       },
       4, -200081,
       {{45, nQVTEST000::U32({4})},
        {81, nQVTEST000::F64({1e5})},
        {136, nQVTEST000::F64({std::floor(1e8 / 1320 / 1e-9) * 1e-9})},
        {43, nQVTEST000::Id(0x1304)},
        {25, nQVTEST000::Enum(0x1304, {10304})},
        {43, nQVTEST000::Id(0x1317)},
        {25, nQVTEST000::F64({1000.0})},
        {208, nQVTEST000::U32({0})},
        {136, nQVTEST000::F64({250000.0})},
        {209, nQVTEST000::U32({0})},
        {136, nQVTEST000::F64({250000.0})}}},
      {"rate above the highest on the student device",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         e.set<double>(0x1344, 1.5e8 / p.ai.converter.singleChannelConvertTicks.value);
       },
       1, -200081, {}, kStudentRow},
      {"rate above the synchronous scan's limit",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<double>(0x1344, 1e5); }, 4, -200332,
       {{43, nQVTEST000::Id(0x1344)}, {25, nQVTEST000::F64({1e5})}, {115, nQVTEST000::F64({1.0 / (4 * 1e-5)})}},
       kBrenPXIeRow, kPath, {.syncScanMode = 1, .syncConvertPeriod = 1e-5}},
      {"start count without a start trigger",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<uint32_t>(0x190F, 2u); }, 4, -201320,
       {{43, nQVTEST000::Id(0x1393)},
        {25, nQVTEST000::Enum(0x1393, {10230})},
        {43, nQVTEST000::Id(0x190F)},
        {25, nQVTEST000::U32({2})}}},
      {"start count of a continuous acquisition",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1393, 10150);
         e.set<tCIString>(0x1407, tCIString(u"/Dev1/PFI0"));
         e.set<int32_t>(0x1300, 10123);
         e.set<uint32_t>(0x190F, 2u);
       },
       4, -201320,
       {{43, nQVTEST000::Id(0x1300)},
        {25, nQVTEST000::Enum(0x1300, {10123})},
        {43, nQVTEST000::Id(0x190F)},
        {25, nQVTEST000::U32({2})}}},
      {"too few samples",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         limitSamples(p);
         e.set<int32_t>(0x1300, 10178);
         e.set<uint64_t>(0x1310, 1u);
       },
       4, -200077,
       {{43, nQVTEST000::Id(0x1310)},
        {36, nQVTEST000::U64({1})},
        {115, nQVTEST000::U64({200})},
        {116, nQVTEST000::U64({2})}}},
      {"hardware-timed single point without the capability",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         p.ai.singlePointTiming = nQVTARNRLP100::known<uint8_t>(0);
         e.set<int32_t>(0x1300, 12522);
       },
       4, -200821, {{43, nQVTEST000::Id(0x1300)}, {25, nQVTEST000::Enum(0x1300, {12522})}}},
      {"fewer samples than the pretrigger samples need",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         limitSamples(p);
         pretrigger(e, 100);
         e.set<uint64_t>(0x1310, 101u);
       },
       4, -200213,
       {{43, nQVTEST000::Id(0x1445)},
        {83, nQVTEST000::U64({100})},
        {43, nQVTEST000::Id(0x1310)},
        {83, nQVTEST000::U64({101})},
        {85, nQVTEST000::U64({2})}}},
      {"more samples than a buffer without pretrigger samples holds",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         limitSamples(p);
         e.set<int32_t>(0x1300, 10178);
         e.set<uint64_t>(0x1310, 150u);
       },
       4, -200306, {{43, nQVTEST000::Id(0x1310)}, {83, nQVTEST000::U64({150})}, {153, nQVTEST000::U64({100})}}},
      {"more samples after the pretrigger samples than the buffer holds",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         limitSamples(p);
         pretrigger(e, 10);
         e.set<uint64_t>(0x1310, 150u);
       },
       4, -200575,
       {{43, nQVTEST000::Id(0x1445)},
        {83, nQVTEST000::U64({10})},
        {205, nQVTEST000::U64({100})},
        {43, nQVTEST000::Id(0x1310)},
        {83, nQVTEST000::U64({150})},
        {153, nQVTEST000::U64({110})}}},
      {"software-timed single point",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1347, 10390);
         e.set<int32_t>(0x1300, 12522);
       },
       4, -200997,
       {{166, nQVTEST000::Id(0x1347)},
        {83, nQVTEST000::Enum(0x1347, {10390})},
        {-1, "newline"},
        {166, nQVTEST000::Id(0x1300)},
        {83, nQVTEST000::Enum(0x1300, {12522})}}},
  };
  for (const tCase& c : cases) {
    build(c.row);
    if (c.setup) c.setup(*t, *product);
    tAITimingExpertUnderTest::tInputs in = c.in;
    in.channelCount = c.channels;
    tStatus2 s;
    t->verify(s, in);
    EXPECT_THAT(s, AllOf(HasCode(c.code), AtFile(c.path))) << c.what;
    const std::vector<tItem> items =
        s.getDescription() != nullptr ? describeItems(*s.getDescription()) : std::vector<tItem>{};
    EXPECT_EQ(items, c.items) << c.what;
  }
}

}  // namespace

TEST(ConversionLevelReuse, AVerificationReadsNoSourceOrDeviceValueAnEarlierOneRewrote) {
  using nQVTESTAIREUSE::tSetting;
  using nQVTESTAIREUSE::tStep;
  const tSetting onboardReference{0x1316, std::u16string(u"OnboardClock")};
  const std::vector<tStep> steps = {
      {"nothing set", {}},
      // The convert clock's source as named, not as the last route compile qualified it.
      {"the convert clock's digital filter", {{0x2EE0, uint32_t{1}}}},
      {"the onboard reference clock", {onboardReference}},
      // The reference clock counts as onboard again, not as the rate clock it was rewritten to.
      {"the onboard reference clock again", {onboardReference}},
      {"the device kind set", {{0x306F, uint32_t{1}}}},
      // Taken back: the product's device kind again.
      {"the device kind taken back", {}},
  };
  for (uint32_t row : {kPlainPXIeRow, kBrenPXIeRow, kBrenPCIeRow}) {
    SCOPED_TRACE(row);
    const auto family = nQVTESTAIREUSE::family(
        row, nullptr, {{0x1347, int32_t{10388}}}, [](tAITimingExpertUnderTest & e) -> const auto& {
          return as<tAIConversionLevelTimingExpert>(e).parts().strategy->settings();
        });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_GE(reused[i][0].code, 0) << steps[i].what;
    EXPECT_EQ(reused[5][0].values.at("0x306F"), "2");
  }
}

// On a copy whose controller takes a rate change while the task runs, a
// verification that programs no rate (an external sample clock) leaves the
// update-rate committal without the rate and bounds an earlier one gave it
// (bounds taken from the known timebase rate over the task's maximum rate).
TEST(ConversionLevelReuse, AVerificationWithoutAProgrammedRateLeavesNoneInTheUpdateRateCommittal) {
  nQVTEST000::tAITimingProduct product(kBrenPCIeRow);
  product.withTestConverter();
  product.ai.updateRateCommittal = nQVTARNRLP100::known<uint8_t>(1);
  tAITimingExpertUnderTest t(product.record);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  const auto& committal = as<tAIConversionLevelTimingExpert>(t).parts().updateRate;
  t.set<int32_t>(0x1347, 10388);
  t.set<double>(0x1344, 1000.0);
  tAITimingExpertUnderTest::tInputs four;
  four.channelCount = 4;
  tStatus2 timed;
  t.verify(timed, four);
  ASSERT_THAT(timed, IsClean());
  ASSERT_DOUBLE_EQ(committal.getCurrentRate(), 1000.0);
  // Four channels at most 250 kHz on the 100 MHz timebase: the smallest divisor is 400.
  EXPECT_DOUBLE_EQ(committal.getRateRange().maximum.value, 1e8 / 400);
  EXPECT_DOUBLE_EQ(committal.getRateRange().minimum.value, 1e8 / 4294967295.0);
  t.set<nQVVTXS100::tCaseInsensitiveBasicString>(0x1852, nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
  tStatus2 external;
  t.verify(external);
  EXPECT_GE(external.getCode(), 0);
  EXPECT_EQ(committal.getCurrentRate(), 0.0);
  EXPECT_FALSE(committal.getRateRange().minimum.known);
}

// A set divisor is read against the timebase this verification settles on,
// never the rate an earlier one left known: the delay refused below its
// minimum reports the minimum a fresh expert reports.
TEST(ConversionLevelReuse, ADivisorIsNotReadAgainstTheTimebaseAnEarlierVerificationChose) {
  using nQVTESTAIREUSE::tSetting;
  using nQVTESTAIREUSE::tStep;
  const std::vector<tStep> steps = {
      {"nothing set", {}},
      {"a divisor with a delay below the minimum, refused",
       {{0x1304, int32_t{10364}}, {0x1317, -1.0}, {0x18EB, uint32_t{2}}}},
  };
  for (uint32_t row : {kPlainPXIeRow, kBrenPXIeRow, kBrenPCIeRow}) {
    SCOPED_TRACE(row);
    const auto family = nQVTESTAIREUSE::family(
        row, nullptr, {{0x1347, int32_t{10388}}}, [](tAITimingExpertUnderTest & e) -> const auto& {
          return as<tAIConversionLevelTimingExpert>(e).parts().strategy->settings();
        });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    EXPECT_LT(reused[1][0].code, 0);
  }
}
