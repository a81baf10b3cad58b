// The timing expert base: what it builds for each kind of product, the
// divisor it selects for a rate, the verification of the sample clock and
// its timebase, filter lines, and the control operations it collects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tFixedFreqTimebaseSubExpert.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "platform/traxu/objectStreams.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/timingTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVOBLA100::tControlOperation;
using nQVTEST000::F64;
using nQVTEST000::kRouteDevice;
using nQVTEST000::text;
using nQVTEST000::WStr;
using tOp = tFakeTaskFacade::tOp;
using tCollector = nQVTEST000::tRecordingCollector<tControlOperation>;
namespace nControlOperations = nQVTARNR100::nControlOperations;

// The largest 32-bit divisor, passed where a case wants no tighter limit; divisors that would
// exceed it are coerced to 4294967295.
constexpr uint32_t kMaximumDivisor = 0xFFFFFFFFu;
const tTerminalName kTarget(u"ao/SampleClock");

// Each test builds an expert with make(), overrides values with setByUser(), and usually runs
// verifyClock(), which verifies the timebase before the clock that depends on it. The results are
// read from the expert's attributes, from mStatus and from the routes and filter line manager the
// fakes record. The facade, factory, terminal utilities and device store are shared by all parts
// of the expert, so the expert has to be destroyed before them.
class TimingExpert : public nQVTEST000::tRouteFixture {
 protected:
  TimingExpert() : tRouteFixture({}) {}
  void SetUp() override {
    tRouteFixture::SetUp();
    // The facade hands out identifiers from here; the start and stop operations of the reference
    // clock are later expected to carry 60.
    facade.nextRuntimePrimitiveID = 60;
  }
  void TearDown() override {
    // The expert goes first, while the stored device, the factory and the terminal utilities it
    // was initialized with still exist. The device store is reached through a function and not
    // owned by the fixture, so it is emptied by hand.
    expert.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    tRouteFixture::TearDown();
  }

  // A timing expert of the product, with the defaults its generated
  // initializer gives (rate 1000, divisor 100000, the 100 MHz timebase).
  tTimingExpert& make(uint32_t productID, const nQVHUXO100::tGUID& device = kRouteDevice) {
    // Destroys any previous expert, so a reference returned by an earlier make() is no longer
    // valid after this.
    expert.emplace();
    tStatus2 status;
    // The store always receives kRouteDevice, while the identifier given to the expert is the
    // caller's; that lets a test pass an empty one and still have a device object. The property
    // value 0x100000005 has bits above the low 32, so a read that keeps only the low half shows as
    // 5.
    expert->initialize(&facade, nQVTEST000::storeDevice(kRouteDevice, 0x100000005ull), &mFactory, mUtilities.get(),
                       device, nQVTEST000::productWithID(productID), &kAORefactorTimingExpertAttributeHash,
                       kwAOSampleClock, status);
    EXPECT_THAT(status, HasCode(0));
    // The defaults come after initialize(), because the attributes they fill belong to parts that
    // initialize() creates.
    defaults();
    return *expert;
  }
  void defaults() {
    nQVTEST000::initializeDouble(expert->rate(), 1000.0);
    expert->divisor()._initializeRaw32(100000);
    // These two are the filter enables; at 0 no filtering is asked for.
    for (uint32_t id : {8734u, 8738u}) attribute<uint32_t>(id)._initializeRaw32(0);
    // Without a device there is no source route or timebase, and the attributes below would not be
    // found.
    if (expert->getSourceRoute() == nullptr) return;
    nQVTEST000::initializeString(expert->getSourceRoute()->getSourceTerminal(), u"ao/SampleClockTimebase");
    nQVTEST000::initializeDouble(attribute<double>(4867), 1e8);
    nQVTEST000::initializeString(attribute<tTerminalName>(4872), u"100MHzTimebase");
    // A product such as the student device has no reference clock, hence no attributes 4886 and
    // 4885.
    if (expert->getRefClkSubExpert() != nullptr) {
      nQVTEST000::initializeString(attribute<tTerminalName>(4886), u"None");
      nQVTEST000::initializeDouble(attribute<double>(4885), 1e7);
    }
  }
  template <class T>
  nQVQATA200::tAttribute<T>& attribute(uint32_t id) {
    // The id must belong to a part that was built, and T must be that attribute's value type,
    // because the result is dereferenced.
    tStatus2 status;
    auto* a = castToAttribute<T>(expert->getAttribute(id, status), status);
    EXPECT_NE(a, nullptr) << id;
    return *a;
  }
  // The timebase verification of an onboard sample clock, then the sample
  // clock's own.
  f64k verifyClock(uint32_t minimumDivisor = 2, uint32_t maximumDivisor = kMaximumDivisor,
                   tTerminalAttribute** external = nullptr) {
    f64k rate;
    // This has to come first: the next call divides the timebase rate settled here. With the 100
    // MHz timebase and a wanted rate of 1e6 it arrives at divisor 100.
    expert->verifySampleTimebase(1, tTerminalName(u"ao/SampleClockTimebase"), mStatus, nullptr, 0, 0);
    expert->verifyTimebase(minimumDivisor, maximumDivisor, kTarget, mStatus, external, &rate, &roundToUInt32, 0);
    return rate;
  }

  // The cursors of selectDivisorForRate() point into this table, so tests subtract its start to
  // get an index. It holds 1, 5 and 1000 at indices 0 to 2, and index 3 is the end.
  const uint32_t* boardDivisors() { return nQVTEST000::boardTimebaseCaps().timebaseDivisors; }

  tFakeTaskFacade facade;
  std::optional<tTimingExpert> expert;
};

// Runs the whole verification once for the onboard clock and once for an external one, with
// allocations made to fail. Every run must either report an error or end in exactly the state of
// the clean run.
TEST_F(TimingExpert, VerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  for (const char16_t* source : {u"ao/SampleClockTimebase", u"PFI3"}) {
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          expert.reset();
          make(nQVTEST000::kBrenBoardID);
          nQVTEST000::setByUser(expert->getSourceRoute()->getSourceTerminal(), source);
          // For the onboard clock 1e8 / 2000 gives divisor 50000, which differs from the default
          // of 100000, so a run that silently skipped the calculation would show in the result.
          nQVTEST000::setByUser(expert->rate(), 2000.0);
        },
        [&] {
          // mStatus belongs to the fixture and outlives a run; an error left in it would make the
          // next run fail from the start.
          mStatus.clear();
          const f64k rate = verifyClock();
          expert->specifyTriggerFilterLines(mStatus);
          // The planned failure ends before the result string is built, since building it
          // allocates as well.
          nQVTEST000::endPlannedFailure();
          const std::string result =
              nQVTEST000::narrow(expert->getSourceRoute()->getSourceTerminal().getEffectiveValue()) + "|" +
              std::to_string(expert->rate().getEffectiveValue()) + "|" +
              std::to_string(expert->divisor().getEffectiveValue()) + "|" + std::to_string(rate.known) + "|" +
              std::to_string(rate.value) + "|" + std::to_string(expert->isClockExternal());
          // Read before clear(), which discards the code.
          const int32_t code = mStatus.getCode();
          mStatus.clear();
          return nQVTEST000::tSweepOutcome<std::string>{code, result};
        });
    EXPECT_EQ(summary.cleanCode, 0) << nQVTEST000::narrow(source);
    EXPECT_GT(summary.allocations, 0u) << nQVTEST000::narrow(source);
  }
}

// ---- selecting a divisor -------------------------------------------------------

TEST_F(TimingExpert, SelectsTheDivisorWhoseCountsCoverTheRate) {
  make(nQVTEST000::kBrenBoardID);
  struct tCase {
    double rate;
    uint32_t divisor;
    uint32_t lowIndex;
    uint32_t highIndex;
  };
  // 1 covers [5.96, 5e7], 5 covers [1.19, 1e7], 1000 covers [0.006, 5e4].
  const tCase cases[] = {{3.0, 5, 1, 3}, {1.0, 1000, 2, 3}, {6e7, 1, 0, 1},      {5e7, 1, 0, 1},
                         {1e7, 1, 0, 2}, {2e4, 1, 0, 3},    {0.001, 1000, 2, 3}, {5e7 + 1e-8, 1, 0, 1}};
  // Null cursors ask for a search of the whole table. Afterwards low points at the first divisor
  // that covers the rate and high one past the last. At 3 Hz divisor 1 is out, as 1e8 / 16777216
  // is 5.96, while 5 and 1000 fit, giving indices 1 and 3. A rate above all ranges, 6e7, settles
  // on the first divisor; one below all, 0.001, on the last.
  const uint32_t* begin = boardDivisors();
  for (const tCase& c : cases) {
    const uint32_t* low = nullptr;
    const uint32_t* high = nullptr;
    EXPECT_EQ(expert->selectDivisorForRate(f64k::of(c.rate), 2.0, 16777216.0, mStatus, &low, &high), c.divisor)
        << c.rate;
    EXPECT_EQ(low - begin, c.lowIndex) << c.rate;
    EXPECT_EQ(high - begin, c.highIndex) << c.rate;
  }
  EXPECT_THAT(mStatus, HasCode(0));
}

// The cursors are input as well as output: a later call searches only the span the earlier one
// left, so narrowing accumulates over several calls.
TEST_F(TimingExpert, ANarrowedSearchContinuesBetweenTheCursorsWithOtherCounts) {
  make(nQVTEST000::kBrenBoardID);
  const uint32_t* begin = boardDivisors();
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(3.0), 2.0, 16777216.0, mStatus, &low, &high), 5u);
  // Between 5 and 1000 with counts 2 .. 1000: 5 covers [2e4, 1e7] and 1000
  // [100, 5e4]; 3 Hz lies below both, so the last divisor is taken.
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(3.0), 2.0, 1000.0, mStatus, &low, &high), 1000u);
  EXPECT_EQ(low - begin, 2);
  EXPECT_EQ(high - begin, 3);

  // Starts by hand with the span holding 5 and 1000. With counts 2 to 1000 these cover 2e4 to 1e7
  // and 100 to 5e4, so 3e4 fits both and the span stays as it is.
  const uint32_t* low2 = begin + 1;
  const uint32_t* high2 = begin + 3;
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(3e4), 2.0, 1000.0, mStatus, &low2, &high2), 5u);
  EXPECT_EQ(low2 - begin, 1) << "5 covers 3e4";
  EXPECT_EQ(high2 - begin, 3) << "and so does 1000";
  // Continues from that unchanged span. 2e7 lies above the 1e7 that divisor 5 reaches, so 5 is
  // returned and the end moves down behind it.
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(2e7), 2.0, 1000.0, mStatus, &low2, &high2), 5u);
  EXPECT_EQ(high2 - begin, 2) << "above the first divisor's range only the first remains";
}

// An unknown rate rules out no divisor and so gives the first, 1. At 1 Hz divisor 5 reaches down
// only to 1.19 and 1000 is taken.
TEST_F(TimingExpert, ARateWithoutAValueTakesTheLowCursorAndTheCursorsMayBeLeftOut) {
  make(nQVTEST000::kBrenBoardID);
  EXPECT_EQ(expert->selectDivisorForRate(f64k{}, 2.0, 16777216.0, mStatus, nullptr, nullptr), 1u);
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(1.0), 2.0, 16777216.0, mStatus, nullptr, nullptr), 1000u);
  EXPECT_THAT(mStatus, HasCode(0));
}

// ---- the timebase and the sample clock ---------------------------------------------

TEST_F(TimingExpert, DerivesTheDivisorAndTheRateOfTheOnboardClock) {
  struct tCase {
    double rate;
    std::optional<uint32_t> userDivisor;
    uint32_t maximumDivisor;
    int32_t code;
    uint32_t divisor;
    double effectiveRate;
  };
  // The smallest positive normal double. Dividing 1e8 by it exceeds the range of a double and
  // gives infinity, as does dividing by the 0.0 of another row, so the divisor has to be limited
  // before it is converted to 32 bits.
  const double tiny = 2.2250738585072014e-308;
  // The divisor is the timebase rate over the wanted rate, rounded, and the rate is then
  // recalculated from it. 1e8 / 3e5 is 333.33, so 333 is stored and the rate becomes about
  // 300300.3. For 1 Hz under a limit of 1000000 the needed 1e8 is cut to the limit, which yields
  // 100 Hz and the warning 200017. A divisor set by the user wins over the rate: 50 gives 2e6
  // although 1e6 was asked for.
  const tCase cases[] = {
      {1e6, {}, kMaximumDivisor, 0, 100, 1e6},
      {3e5, {}, kMaximumDivisor, 0, 333, 1e8 / 333},
      {1.0, {}, 1000000, 200017, 1000000, 100.0},
      {tiny, {}, kMaximumDivisor, 200017, kMaximumDivisor, 1e8 / 4294967295.0},
      {0.0, {}, kMaximumDivisor, 200017, kMaximumDivisor, 1e8 / 4294967295.0},
      {1e6, 50, kMaximumDivisor, 0, 50, 2e6},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const tCase& c = cases[i];
    SCOPED_TRACE(i);
    // A new expert and a cleared status for each row: user values would carry over, and a coercion
    // warning is stored only over success, so an old one would hide the new result.
    make(nQVTEST000::kBrenBoardID);
    mStatus.clear();
    nQVTEST000::setByUser(expert->rate(), c.rate);
    if (c.userDivisor) nQVTEST000::setByUser(expert->divisor(), *c.userDivisor);
    const f64k rate = verifyClock(2, c.maximumDivisor);
    EXPECT_THAT(mStatus, HasCode(c.code));
    EXPECT_EQ(expert->divisor().getEffectiveValue(), c.divisor);
    EXPECT_DOUBLE_EQ(expert->rate().getEffectiveValue(), c.effectiveRate);
    EXPECT_TRUE(rate.known);
    EXPECT_DOUBLE_EQ(rate.value, c.effectiveRate);
  }
}

// With a minimum divisor of 2 the 100 MHz timebase allows at most 5e7. The report carries the
// requested 1e8 and that limit, and the divisor attribute keeps its default of 100000 because
// nothing is written on refusal.
TEST_F(TimingExpert, ARateAboveTheTimebaseAllowsIsRefusedAndNoDivisorIsStored) {
  make(nQVTEST000::kBrenBoardID);
  nQVTEST000::setByUser(expert->rate(), 1e8);
  verifyClock();
  EXPECT_THAT(mStatus, AllOf(HasCode(-200332), AtFile(kTimingExpertPath)));
  EXPECT_THAT(*mStatus.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(4932)}, {83, F64({1e8})}, {115, F64({5e7})}}));
  EXPECT_EQ(expert->divisor().getEffectiveValue(), 100000u);
}

// The status enters with the positive code 4711, which does not stop the verification. The divisor
// is still cut to the limit, but the earlier code must not be overwritten by the coercion warning.
TEST_F(TimingExpert, ACoercedDivisorWarnsOnlyOverSuccess) {
  make(nQVTEST000::kBrenBoardID);
  nQVTEST000::setByUser(expert->rate(), 1.0);
  mStatus._setBareCode(4711);
  verifyClock(2, 1000000);
  EXPECT_THAT(mStatus, HasCode(4711));
  EXPECT_EQ(expert->divisor().getEffectiveValue(), 1000000u);
}

TEST_F(TimingExpert, AnUnknownTimebaseRateIsReportedWithTheThreeAttributes) {
  make(nQVTEST000::kBrenBoardID);
  nQVTEST000::setByUser(attribute<tTerminalName>(4872), u"PFI3");  // an external timebase without its rate
  // The two verifications are called directly because verifyClock() passes 0 for the fifth
  // argument here. Success is asserted in between: an external timebase without a rate is
  // acceptable in itself and becomes an error only when the next call has to divide by it.
  expert->verifySampleTimebase(1, tTerminalName(u"ao/SampleClockTimebase"), mStatus, nullptr, 1, 0);
  ASSERT_THAT(mStatus, HasCode(0));
  f64k rate;
  expert->verifyTimebase(2, kMaximumDivisor, kTarget, mStatus, nullptr, &rate, &roundToUInt32, 0);
  EXPECT_THAT(mStatus, AllOf(HasCode(-200132), AtFile(kTimingExpertPath)));
  // The reported 1e8 and 1000 are the initialized attribute values. They appear in the report
  // although the timebase rate counts as unknown, since the user gave none.
  EXPECT_THAT(
      *mStatus.getDescription(),
      ItemsAre(std::vector<tItem>{
          {43, Id(4867)}, {25, F64({1e8})}, {43, Id(4932)}, {25, F64({1000.0})}, {43, Id(6379)}, {25, WStr({u"-"})}}));
  EXPECT_FALSE(rate.known);
}

// The returned rate and isRateKnown() answer different questions. Without a user rate
// verifyTimebase() hands back a known 0.0 while isRateKnown() says 0, so a caller that needs a
// usable rate has to ask the latter.
TEST_F(TimingExpert, AnExternalClockHasARateOnlyWhenTheUserGaveOne) {
  make(nQVTEST000::kBrenBoardID);
  nQVTEST000::setByUser(expert->getSourceRoute()->getSourceTerminal(), u"PFI0");
  tTerminalAttribute* external = nullptr;
  const f64k rate = verifyClock(2, kMaximumDivisor, &external);
  EXPECT_THAT(mStatus, HasCode(0));
  EXPECT_EQ(expert->isClockExternal(), 1u);
  EXPECT_EQ(expert->isRateKnown(), 0u);
  EXPECT_TRUE(rate.known);
  EXPECT_EQ(rate.value, 0.0);
  // The caller receives the address of the expert's own attribute, valid only as long as the
  // source route exists.
  EXPECT_EQ(external, &expert->getSourceRoute()->getSourceTerminal());
  EXPECT_EQ(text(attribute<tTerminalName>(4872).getEffectiveValue()), u"/Dev1/100MHzTimebase")
      << "an external clock runs the timebase from the master timebase";

  nQVTEST000::setByUser(expert->rate(), 2.5e6);
  // The same expert is verified again, so the earlier unknown rate must not stick once the user
  // supplies one.
  const f64k second = verifyClock();
  EXPECT_EQ(expert->isRateKnown(), 1u);
  EXPECT_EQ(second.value, 2.5e6);
}

TEST_F(TimingExpert, AnExternalClockNamedAfterATimebaseMustRunAtItsRate) {
  struct tCase {
    const char16_t* source;
    double rate;
    int32_t code;
  };
  // A timebase or reference clock name found in the terminal fixes the rate it must run at, in any
  // letter case: 80mhzTimebase demands 8e7 and 10MHzRefClock 1e7. 2e7 + 1e-8 is about three
  // representable steps from 2e7 and still counts as equal. PFI0 names no timebase, so any rate
  // will do.
  const tCase cases[] = {{u"/Dev1/20MHzTimebase", 2e7, 0},        {u"/Dev1/20MHzTimebase", 1e7, -201002},
                         {u"/Dev1/20MHzTimebase", 2e7 + 1e-8, 0}, {u"/Dev1/80mhzTimebase", 8e7, 0},
                         {u"/Dev1/10MHzRefClock", 2e7, -201002},  {u"PFI0", 3e5, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const tCase& c = cases[i];
    SCOPED_TRACE(i);
    make(nQVTEST000::kBrenBoardID);
    mStatus.clear();
    nQVTEST000::setByUser(expert->getSourceRoute()->getSourceTerminal(), c.source);
    nQVTEST000::setByUser(expert->rate(), c.rate);
    verifyClock();
    EXPECT_THAT(mStatus, HasCode(c.code));
    if (c.code != 0) {
      // The report gives the user's rate first and then the terminal exactly as it was set.
      EXPECT_THAT(*mStatus.getDescription(), ItemsAre(std::vector<tItem>{{81, F64({c.rate})}, {5, WStr({c.source})}}));
    }
  }
}

TEST_F(TimingExpert, ATerminalNamingTwoTimebasesIsComparedWithEach) {
  make(nQVTEST000::kBrenBoardID);
  // "100kHzTimebase" is checked first: at 2e7 Hz it is the one that differs.
  nQVTEST000::setByUser(expert->getSourceRoute()->getSourceTerminal(), u"100kHzTimebase_20MHzTimebase");
  // 1e5 agrees with the first name, so the refusal can only come from going on to the second;
  // stopping at the first match would accept the terminal.
  nQVTEST000::setByUser(expert->rate(), 1e5);
  verifyClock();
  EXPECT_THAT(mStatus, HasCode(-201002)) << "at 1e5 Hz the 20 MHz name differs";
}

// ---- what initialize builds ---------------------------------------------------------

TEST_F(TimingExpert, ABoardGetsTheTimingASICReferenceClockTheExportAndAFilterLineManager) {
  make(nQVTEST000::kBrenBoardID);
  EXPECT_EQ(expert->getDevicePropertyValue(), 5u) << "the low 32 bits of the device property";
  EXPECT_NE(dynamic_cast<tKORARefClkSubExpert*>(expert->getRefClkSubExpert()), nullptr);
  EXPECT_NE(expert->getTimebaseSubExpert()->___CPPKRLDynamicCast(&tFixedFreqTimebaseSubExpert::___classID), nullptr);
  ASSERT_NE(expert->getExportRoute(), nullptr);
  EXPECT_EQ(expert->getExportSignal(), &kw10MHzRefClock);
  EXPECT_EQ(expert->getExportRoute()->getTerminals().id(), 8814u);
  EXPECT_EQ(text(expert->terminal().getEffectiveValue()), u"/Dev1/ao/SampleClock");

  // The fake remembers the manager created last, which is the one make() has just caused to be
  // built.
  auto* manager = nQVKORAX100::lastCreatedFilterLineManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(expert->getFilterLineManager(), manager);
  const auto& p = manager->parameter();
  // The manager must receive the same objects the expert was given, hence the comparisons by
  // address for the facade, factory and utilities.
  EXPECT_EQ(p.caps, nQVTEST000::product(nQVTEST000::kBrenBoardID).timingASICCaps);
  EXPECT_EQ(p.device, kRouteDevice);
  EXPECT_EQ(p.taskFacade, &facade);
  EXPECT_EQ(p.word4, 0u);
  EXPECT_EQ(p.word5, 1u);
  EXPECT_EQ(p.routingFactory, &mFactory);
  EXPECT_EQ(p.terminalUtilities, mUtilities.get());
  EXPECT_EQ(p.word8, 0u);
  EXPECT_TRUE(p.name.empty());
  // The expert takes a filter line from the manager during initialize() and keeps it; the same
  // line turns up later in every specification.
  EXPECT_EQ(expert->getFilterLineManagerValue(), manager->reservedLines().front());

  // Destroying the expert must also end everything it built: the filter line manager, its routes
  // and the identifier obtained from the facade. The counts below would show a part that was left
  // behind.
  expert.reset();
  EXPECT_EQ(nQVKORAX100::liveFilterLineManagerCount(), 0u);
  EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 1) << "only the fixture's terminal utilities are left";
  EXPECT_TRUE(facade.callsOf(tOp::release).size() == 1) << "the PLL identifier is given back";
}

TEST_F(TimingExpert, TheTovanBoardsGetTheirOwnReferenceClock) {
  make(nQVTEST000::kTovanModuleID);
  EXPECT_NE(dynamic_cast<tTovanRefClkSubExpert*>(expert->getRefClkSubExpert()), nullptr);
}

// The product descriptor decides which parts exist. The timebase is still there, but start and
// stop collect nothing, and adding their operations has to cope with the absent parts.
TEST_F(TimingExpert, TheStudentDeviceHasNoReferenceClockNoExportAndNoFilterLines) {
  make(nQVTEST000::kStudentDeviceID);
  EXPECT_EQ(expert->getRefClkSubExpert(), nullptr);
  EXPECT_EQ(expert->getExportRoute(), nullptr);
  EXPECT_EQ(expert->getFilterLineManager(), nullptr);
  ASSERT_NE(expert->getTimebaseSubExpert(), nullptr);
  tCollector start;
  tCollector stop;
  expert->addStartControlOperations(start, mStatus);
  expert->addStopControlOperations(stop, mStatus);
  EXPECT_TRUE(start.items.empty());
  EXPECT_TRUE(stop.items.empty());
}

// An empty device identifier is not an error for initialize(), which make() expects to succeed.
// The attributes can be read, while the calls that need routes or a timebase answer -50256.
TEST_F(TimingExpert, WithoutADeviceOnlyTheAttributesExist) {
  make(nQVTEST000::kBrenBoardID, nQVHUXO100::tGUID());
  EXPECT_NE(expert->getAttribute(4932, mStatus), nullptr);
  EXPECT_EQ(expert->getTimebaseSubExpert(), nullptr);
  EXPECT_EQ(expert->getSourceRoute(), nullptr);
  f64k rate;
  expert->verifyTimebase(2, kMaximumDivisor, kTarget, mStatus, nullptr, &rate, &roundToUInt32, 0);
  EXPECT_THAT(mStatus, AllOf(HasCode(-50256), AtFile(kTimingExpertPath)));
  // A new status for each call, because one that already carries the error would not show whether
  // the next call reports it itself. The 0 returned is no usable divisor.
  tStatus2 second;
  EXPECT_EQ(expert->selectDivisorForRate(f64k::of(1.0), 2.0, 3.0, second, nullptr, nullptr), 0u);
  EXPECT_THAT(second, HasCode(-50256));
  tStatus2 third;
  expert->verifySampleTimebase(1, kTarget, third, nullptr, 0, 0);
  EXPECT_THAT(third, HasCode(-50256));
}

// Three separate causes give three codes: a null product -50150, an empty device pointer -50004,
// and a device without the property -50401. Each uses its own expert and status so that no error
// carries over.
TEST_F(TimingExpert, InitializeRefusesAMissingProductAndReportsTheDevicePropertyRead) {
  tStatus2 status;
  tTimingExpert a;
  a.initialize(&facade, nQVTEST000::storeDevice(kRouteDevice, 1), &mFactory, mUtilities.get(), kRouteDevice, nullptr,
               &kAORefactorTimingExpertAttributeHash, kwAOSampleClock, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), AtFile(kTimingExpertPath)));

  tStatus2 noDevice;
  tTimingExpert b;
  b.initialize(&facade, nQVVTS000::IvtsObjectEZPtr(), &mFactory, mUtilities.get(), kRouteDevice,
               nQVTEST000::productWithID(nQVTEST000::kBrenBoardID), &kAORefactorTimingExpertAttributeHash,
               kwAOSampleClock, noDevice);
  EXPECT_THAT(noDevice, HasCode(-50004));

  nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::storeDevice(kRouteDevice, 1);
  // The property is removed after the device is stored, so the device pointer is valid and only
  // the read can fail.
  nQVVTS000::vtsStoreForHost(nullptr).removeProperty(kRouteDevice, 0x58C00025);
  tStatus2 noProperty;
  tTimingExpert c;
  c.initialize(&facade, device, &mFactory, mUtilities.get(), kRouteDevice,
               nQVTEST000::productWithID(nQVTEST000::kBrenBoardID), &kAORefactorTimingExpertAttributeHash,
               kwAOSampleClock, noProperty);
  EXPECT_THAT(noProperty, HasCode(-50401));
}

TEST(ReadDeviceProperty, ReadsThe64BitValueAndMapsTheStoresAnswers) {
  const uint8_t tail[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  const nQVHUXO100::tGUID guid(0xD0D0D0D0, 1, 2, tail);
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  {
    // The value needs more than 32 bits, so a truncated read would show. The device pointer lives
    // in an inner scope because it holds a reference that must be gone before the references are
    // counted below.
    nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::storeDevice(guid, 0x123456789ull);
    int32_t code = 0;
    EXPECT_EQ(readDeviceProperty(device, 0x58C00025, code), 0x123456789ull);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readDeviceProperty(device, 0x1234, code), 0u);
    EXPECT_EQ(code, -50401);
    // code still holds -50401 from the read before; the property that was readable two calls
    // earlier now gives 0.
    EXPECT_EQ(readDeviceProperty(device, 0x58C00025, code), 0u) << "nothing is read over an error";
    int32_t none = 0;
    readDeviceProperty(nQVVTS000::IvtsObjectEZPtr(), 0x58C00025, none);
    EXPECT_EQ(none, -50004);
  }
  EXPECT_EQ(store.outstandingReferences(), 0);
  // No fixture cleans up here, so the test empties the store itself.
  store.removeAll();
}

// ---- routes, filter lines and control operations -----------------------------------------

TEST_F(TimingExpert, AFilteredClockIsRoutedThroughAFilterLine) {
  make(nQVTEST000::kBrenBoardID);
  // Setting this enable makes the route go through a filter line, which shows as the passthrough
  // group in the request.
  attribute<uint32_t>(8734).setValue(1, 1u, mStatus);
  nQVTEST000::setByUser(expert->getSourceRoute()->getSourceTerminal(), u"PFI4");
  takeRequests();
  expert->compileClockRoutes(kwEmpty, kTarget, mStatus, 0);
  ASSERT_THAT(mStatus, HasCode(0));
  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].passthroughGroup, "FilterableInternalTrigger");
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ao/SampleClock"});

  tStatus2 scratch;
  // The expected lines are looked up by name through the same utilities the expert uses, since a
  // filter line is identified by its terminal number and device.
  const uint32_t pfi4 = mUtilities->getTerminalIdentifier(kRouteDevice, nQVSTL100::tString("PFI4"), scratch).terminal;
  const uint32_t target =
      mUtilities->getTerminalIdentifier(kRouteDevice, nQVSTL100::tString("ao/SampleClock"), scratch).terminal;
  EXPECT_EQ(expert->getFilterSourceLine().device, kRouteDevice);
  EXPECT_EQ(expert->getFilterSourceLine().line, pfi4);
  EXPECT_EQ(expert->getFilterTargetLine().device, kRouteDevice);
  EXPECT_EQ(expert->getFilterTargetLine().line, target);

  expert->specifyTriggerFilterLines(mStatus);
  auto* manager = nQVKORAX100::lastCreatedFilterLineManager();
  // compileClockRoutes() only remembers the source and target lines; the specification reaches the
  // manager here, built from those two.
  ASSERT_EQ(manager->specifications().size(), 1u);
  const auto& s = manager->specifications()[0];
  // The manager is given pointers to the expert's attributes and not copies of their values, so
  // these checks compare addresses, and the attributes must outlive the manager's use of them.
  EXPECT_EQ(s.sourceTerminal, &expert->getSourceRoute()->getSourceTerminal());
  EXPECT_EQ(s.enable1, &attribute<uint32_t>(8734));
  EXPECT_EQ(s.enable2, &attribute<uint32_t>(8738));
  EXPECT_EQ(s.value1, &attribute<double>(8735));
  EXPECT_EQ(s.text, &attribute<tTerminalName>(8736));
  EXPECT_EQ(s.value2, &attribute<double>(8737));
  EXPECT_EQ(s.reserved, 0u);
  EXPECT_EQ(s.source.line, pfi4);
  EXPECT_EQ(s.target.line, target);
  EXPECT_EQ(s.filterLine, expert->getFilterLineManagerValue());
  // Resolving comes last, after all specifications have been handed over.
  EXPECT_EQ(manager->calls().back().operation, nQVKORAX100::tFilterLineOperation::resolve);
}

TEST_F(TimingExpert, AFilterableUserTerminalAndTheOnboardClockNeedNoFilterLine) {
  make(nQVTEST000::kBrenBoardID);
  attribute<uint32_t>(8738).setValue(1, 1u, mStatus);
  // Marks PFI5 as a terminal that can be filtered by itself. The route then needs no passthrough
  // group although filtering is enabled, and the modifiers pass through unchanged.
  nQVROVA220::setTerminalProperty(kRouteDevice, u"PFI5", "FilterableUserTerminal", 1);
  takeRequests();
  expert->compileClockRoutes(tTerminalName(u"PFI5"), kTarget, mStatus, 2);
  auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].passthroughGroup, "");
  EXPECT_EQ(requests[0].source, u"PFI5");
  EXPECT_EQ(requests[0].modifiers, 2u);
  EXPECT_EQ(expert->getFilterSourceLine().line, nQVKORAX100::kNoFilterLine);

  // The onboard clock still asks for the passthrough group, but no source line is recorded for it.
  // The earlier call recorded none either, so neither may leave one.
  expert->compileClockRoutes(tTerminalName(u"OnboardClock"), kTarget, mStatus, 0);
  requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].passthroughGroup, "FilterableInternalTrigger");
  EXPECT_EQ(expert->getFilterSourceLine().line, nQVKORAX100::kNoFilterLine) << "the onboard clock has no line";
  EXPECT_THAT(mStatus, HasCode(0));
}

TEST_F(TimingExpert, WithFilteringOnlyWhenEnabledAndBothFlagsOffNothingIsSpecifiedButTheLinesResolve) {
  make(nQVTEST000::kBrenBoardID);
  // Both enables are 0 from defaults(), so with this setting no specification is made. The manager
  // is nevertheless told to resolve.
  expert->setFilterOnlyWhenEnabled(1);
  expert->specifyTriggerFilterLines(mStatus);
  auto* manager = nQVKORAX100::lastCreatedFilterLineManager();
  EXPECT_TRUE(manager->specifications().empty());
  EXPECT_EQ(manager->calls().back().operation, nQVKORAX100::tFilterLineOperation::resolve);
}

TEST_F(TimingExpert, CollectsTheOperationsOfItsPartsInOrder) {
  make(nQVTEST000::kBrenModuleID);
  // This source makes the reference clock need two routes, one for its rate and one for the
  // source. Its verification runs first because the serial numbers expected below follow the order
  // in which routes are made.
  nQVTEST000::setByUser(attribute<tTerminalName>(4886), u"PXIe_Clk100");
  expert->getRefClkSubExpert()->verify(mStatus);
  verifyClock();
  nQVQATA200::tWideStringList terminals;
  terminals.push_back(tTerminalName(u"PFI9"));
  updateValue(expert->getExportRoute()->getTerminals(), terminals, mStatus);
  // The export is compiled last and so gets serial 5, yet it is committed first.
  expert->getExportRoute()->compileExport(tTerminalName(*expert->getExportSignal()), 0, mStatus, nullptr);
  ASSERT_THAT(mStatus, HasCode(0));

  // Route serials in the order the routes were made: the reference clock's
  // rate and source routes, the timebase's route, the sample clock's route,
  // the export.
  const uint32_t base = nQVROVA220::kRouteControlPrimitiveBase;
  tCollector commit;
  // Committing goes from the export over the reference clock and the timebase to the sample clock,
  // so each clock's source is routed before the clock that runs on it.
  expert->addCommitControlOperations(commit, mStatus);
  const std::vector<tControlOperation> expectedCommit = {{base + 5, nQVROVA220::kCommitRouteCode},
                                                         {base + 1, nQVROVA220::kCommitRouteCode},
                                                         {base + 2, nQVROVA220::kCommitRouteCode},
                                                         {base + 3, nQVROVA220::kCommitRouteCode},
                                                         {base + 4, nQVROVA220::kCommitRouteCode}};
  EXPECT_EQ(commit.items, expectedCommit);
  // The exact reverse of the commit order: what was routed last is released first.
  tCollector uncommit;
  expert->addUncommitControlOperations(uncommit, mStatus);
  const std::vector<tControlOperation> expectedUncommit = {{base + 4, nQVROVA220::kUncommitRouteCode},
                                                           {base + 3, nQVROVA220::kUncommitRouteCode},
                                                           {base + 2, nQVROVA220::kUncommitRouteCode},
                                                           {base + 1, nQVROVA220::kUncommitRouteCode},
                                                           {base + 5, nQVROVA220::kUncommitRouteCode}};
  EXPECT_EQ(uncommit.items, expectedUncommit);

  tCollector start;
  tCollector stop;
  // The only operation here belongs to the reference clock, under the identifier 60 the facade
  // gave out, and stop uses the same identifier as start.
  expert->addStartControlOperations(start, mStatus);
  expert->addStopControlOperations(stop, mStatus);
  EXPECT_EQ(start.items, (std::vector<tControlOperation>{{60, nControlOperations::kStart}}));
  EXPECT_EQ(stop.items, (std::vector<tControlOperation>{{60, nControlOperations::kStop}}));
}

TEST_F(TimingExpert, IsCreatedByNameAndExportsTheValuesAnApplicationSet) {
  int32_t code = 0;
  auto* byName = nQVTARNR100::createInstanceAs<nQVQATA200::iTimingExpert>(
      nQVHUXO100::tClass::forName("nQVTARNX100::tTimingExpert", code), code);
  ASSERT_NE(byName, nullptr);
  // The instance was requested as the interface, so its underlying object is fetched first for the
  // class to destroy.
  nQVTARNR100::destroyThroughClass(byName->___HUXOGetTObject(), code);
  EXPECT_EQ(code, 0);

  make(nQVTEST000::kBrenBoardID);
  // The rate and divisor are set as a user would; the other values come from defaults(), which
  // only initializes them and makes them no user choice.
  nQVTEST000::setByUser(expert->rate(), 2e3);
  nQVTEST000::setByUser(expert->divisor(), 7u);
  nQVHUXO100::tRecordingObjectWriter writer;
  expert->exportUserDesiredValues(writer, mStatus);
  EXPECT_THAT(mStatus, HasCode(0));
  ASSERT_EQ(writer.records().size(), 4u);

  tStatus2 failed;
  failed._setBareCode(-1);
  // Attribute 4932 exists, so the null can come only from the failed status.
  EXPECT_EQ(expert->getAttribute(4932, failed), nullptr);
}

}  // namespace

namespace {

using namespace nQVTARNX100;
using nQVTEST000::kRouteDevice;

// Keeps no expert of its own, because each run of the sweep has to create and destroy one inside
// the measured code.
class TimingExpertAllocation : public nQVTEST000::tRouteFixture {
 protected:
  TimingExpertAllocation() : tRouteFixture({}) {}
};

// What an initialized timing expert shows its users.
std::string initializedState(tTimingExpert& expert) {
  // The three digits tell whether the reference clock, the source route and the timebase exist,
  // 111 when all do. A partly built expert that reported success would thus differ from the clean
  // one.
  return nQVTEST000::narrow(expert.terminal().getEffectiveValue()) + "|" +
         nQVTEST000::narrow(expert.terminal().getDefaultValue()) + "|" +
         std::to_string(expert.getRefClkSubExpert() != nullptr) + std::to_string(expert.getSourceRoute() != nullptr) +
         std::to_string(expert.getTimebaseSubExpert() != nullptr) + "|" +
         std::to_string(expert.getFilterSourceLine().line) + "|" + std::to_string(expert.getFilterTargetLine().line);
}

// Every attribute the map hands out after an initialize, failed or not, is
// one of the expert's live parts: a part dropped on failure leaves none of
// its attributes behind (under the address sanitizer a pointer into a
// dropped part is also a use after free here).
void expectOnlyLiveAttributes(tTimingExpert& expert, uint32_t productID) {
  tStatus2 status;
  // Walks every id the expert's hash knows, so attributes of parts the product lacks are asked for
  // too; for those null is a valid answer.
  const iAttributeHash& hash = *expert.getAttributeMap().getHash();
  for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
    const nQVQATA200::tAttributeBase* attribute = expert.getAttributeMap().getAttribute(*id, status);
    if (attribute != nullptr) {
      // Reading the id follows the pointer, which is what exposes an attribute whose owner is
      // gone.
      EXPECT_EQ(attribute->id(), *id) << std::hex << productID;
    }
  }
  // Also applies to the student device, which never has a reference clock, in the clean run as
  // well.
  if (expert.getRefClkSubExpert() == nullptr) {
    for (uint32_t id : {tRefClkSubExpert::kRateID, tRefClkSubExpert::kSourceID}) {
      EXPECT_EQ(expert.getAttribute(id, status), nullptr)
          << id << " of a dropped reference clock, " << std::hex << productID;
    }
  }
  if (expert.getSourceRoute() == nullptr) {
    for (uint32_t id : {6226u, 4865u}) {
      EXPECT_EQ(expert.getAttribute(id, status), nullptr)
          << id << " of a dropped source route, " << std::hex << productID;
    }
  }
  EXPECT_THAT(status, HasCode(0));
}

TEST_F(TimingExpertAllocation, InitializeReportsEveryFailedAllocationOrBuildsTheCleanExpert) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::storeDevice(kRouteDevice, 0);
  // Taken before any expert exists, so each run can be compared with the number of objects the
  // fixture itself keeps alive.
  const int64_t routing = nQVROVA220::liveRoutingObjects();
  for (uint32_t productID : {nQVTEST000::kBrenModuleID, nQVTEST000::kBrenBoardID, nQVTEST000::kTovanModuleID,
                             nQVTEST000::kStudentDeviceID}) {
    const auto summary = nQVTEST000::sweepAllocationFailures([&] {
      tStatus2 status;
      nQVTEST000::tSweepOutcome<std::string> outcome;
      {
        // The expert lives in an inner scope: its state is read while it exists, and the routing
        // objects are counted only after its destructor has run, whether initialize() succeeded or
        // failed.
        tTimingExpert expert;
        expert.initialize(&facade, device, &mFactory, mUtilities.get(), kRouteDevice,
                          nQVTEST000::productWithID(productID), &kAORefactorTimingExpertAttributeHash, kwAOSampleClock,
                          status);
        // Ended before the checks, which allocate strings of their own.
        nQVTEST000::endPlannedFailure();
        expectOnlyLiveAttributes(expert, productID);
        outcome = {status.getCode(), initializedState(expert)};
      }
      EXPECT_EQ(nQVROVA220::liveRoutingObjects(), routing);
      return outcome;
    });
    EXPECT_EQ(summary.cleanCode, 0) << std::hex << productID;
    // Building the parts takes many allocations; a small count would mean that the sweep had not
    // reached them.
    EXPECT_GT(summary.allocations, 20u) << std::hex << productID;
  }
  // This fixture has no TearDown() of its own to remove the stored device.
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
}

}  // namespace
