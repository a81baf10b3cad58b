// The AI front-end interval constraint algorithm.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/caps/tAIFrontEndIntervalConstraintAlgorithm.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNRLP100;
using nQVBRISK000::tStatusRef;

// Reports are matched on this file path together with a position number, so the numbers used below
// are part of what is tested.
constexpr char kPath[] = "source\\qvmfxrlp\\tAIFrontEndIntervalConstraintAlgorithm";

// The bounds are nested, but the expected lists compare pointers, so an interval is recognised by
// its address and not by its ends.
const tInterval kA{{-10, 0, 1}, {10, 0, 1}}, kB{{-5, 0, 1}, {5, 0, 1}}, kC{{-1, 0, 1}, {1, 0, 1}};
const tInterval kOutside{{-7, 0, 1}, {7, 0, 1}};
// The null pointer ends the list. Survivors are expected in this order.
const tInterval* const kOffered[] = {&kA, &kB, &kC, nullptr};

// Copies only the pointers, so the result can be compared with a list of the constants above.
std::vector<const tInterval*> allowedOf(const tAIFrontEndIntervalConstraintAlgorithm& a) {
  return {a.allowed.begin(), a.allowed.end()};
}

// Runs one algorithm over the three offered intervals with the given rules and operands; s0, s3
// and s4 keep their defaults. The caller's status is passed straight in, so a status reused over
// several calls carries an error from one into the next.
std::vector<const tInterval*> run(std::vector<tAIConstraintRule> rules, uint32_t s1, nQVTRAX100::tStatus2& status,
                                  uint64_t k = 0, const char16_t* name = u"_external_channel",
                                  uint32_t s2 = 0xFFFFFFFF) {
  std::vector<const tAIConstraintRule*> pointers;
  // The loop variable must be a reference: the stored addresses have to be those of the elements
  // in rules, which live until the function returns.
  for (const tAIConstraintRule& r : rules) pointers.push_back(&r);
  // Even with no rules the algorithm gets a valid list, holding just this terminator.
  pointers.push_back(nullptr);
  const tFrontEndIntervalCaps caps{kOffered, nullptr, pointers.data(), true};
  tAIFrontEndIntervalConstraintAlgorithm algorithm(&caps);
  algorithm.s1 = s1;
  algorithm.s2 = s2;
  algorithm.k = k;
  algorithm.name = name;
  algorithm.computeAllowedIntervals(tStatusRef::forStatus2(status));
  // The returned pointers lead to file-level constants, so they outlive the local algorithm.
  return allowedOf(algorithm);
}

using tList = std::vector<const tInterval*>;

// Uses the constraint table of the first product instead of rules made here. With s1 at 2 or 3 the
// interval ending at 10 is dropped; the other values tried, 0xFFFFFFFF included, keep both.
TEST(FrontEndConstraints, StudentDevice) {
  const tFrontEndIntervalCaps* caps = kProductTable[0]->aiCaps->converter.frontEnd->constraintTable;
  for (uint32_t s1 : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
    tAIFrontEndIntervalConstraintAlgorithm algorithm(caps);
    algorithm.s1 = s1;
    nQVTRAX100::tStatus2 status;
    algorithm.computeAllowedIntervals(tStatusRef::forStatus2(status));
    EXPECT_THAT(status, IsClean());
    std::vector<double> highEnds;
    // The table's interval objects have no names here, so they are told apart by their upper ends.
    for (const tInterval* i : algorithm.allowed) highEnds.push_back(tPhysicalValue::toDouble(i->high));
    const std::vector<double> expected =
        (s1 == 2 || s1 == 3) ? std::vector<double>{2.0} : std::vector<double>{10.0, 2.0};
    EXPECT_EQ(highEnds, expected) << s1;
  }
}

// A rule reads as kind, interval, first operand, second operand, name. A rule whose condition is
// not met leaves the list alone.
TEST(FrontEndConstraints, RuleKindsAndOrder) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(run({}, 0, status), (tList{&kA, &kB, &kC}));
  // Kind 0 compares s1 with the first operand: 7 against 7 removes kB, while 8 against 7 below
  // keeps it.
  EXPECT_EQ(run({{0, &kB, 7, 0, nullptr}}, 7, status), (tList{&kA, &kC}));
  EXPECT_EQ(run({{0, &kB, 7, 0, nullptr}}, 8, status), (tList{&kA, &kB, &kC}));
  EXPECT_EQ(run({{5, &kC, 7, 0, nullptr}}, 7, status), (tList{&kC}));
  // Rules act on the survivors: keep-only of a removed interval empties the list.
  EXPECT_EQ(run({{0, &kC, 7, 0, nullptr}, {5, &kC, 7, 0, nullptr}}, 7, status), tList{});
  // An interval that was never offered cannot survive a keep-only rule, so nothing is left.
  EXPECT_EQ(run({{5, &kOutside, 7, 0, nullptr}}, 7, status), tList{});
  // Kind 3 tests s1 and s3 (5 by default).
  EXPECT_EQ(run({{3, &kA, 7, 5, nullptr}}, 7, status), (tList{&kB, &kC}));
  EXPECT_EQ(run({{3, &kA, 7, 4, nullptr}}, 7, status), (tList{&kA, &kB, &kC}));
  // Kind 12 reads both operands as one 64-bit value, the first being the low half.
  EXPECT_EQ(run({{12, &kB, 2, 1, nullptr}}, 0, status, 0x100000002ull), (tList{&kA, &kC}));
  // The value 0x100000002 has low half 2 and high half 1. Swapped operands describe 0x200000001,
  // which does not match.
  EXPECT_EQ(run({{12, &kB, 1, 2, nullptr}}, 0, status, 0x100000002ull), (tList{&kA, &kB, &kC}));
  // Kind 13 compares the names case-insensitively.
  EXPECT_EQ(run({{13, &kB, 7, 0, u"_AIGND_vs_AIGND"}}, 7, status, 0, u"_aignd_vs_aignd"), (tList{&kB}));
  EXPECT_EQ(run({{13, &kB, 7, 0, u"ai1"}}, 7, status, 0, u"ai0"), (tList{&kA, &kB, &kC}));
  // Each kind on kB with s1 = 11, s2 = 12 and the defaults s0 = 4, s3 = 5,
  // s4 = 41: the operands that meet its condition, and ones that miss it.
  const tList removed{&kA, &kC}, keptOnly{&kB}, untouched{&kA, &kB, &kC};
  // Kinds 0 to 4, 10 and 11 remove the interval; 5 to 9 keep only it. Kinds 0 and 5 test s1, 1 and
  // 6 test s2, 2 and 7 test s3, 3 and 8 test s1 with s3, 4 and 9 test s2 with s3, 10 tests s4 and
  // 11 tests s0.
  const struct {
    int32_t kind;
    uint32_t first, second;
    // Refers to one of the three lists above, which therefore have to outlive the table.
    const tList& expected;
  } cases[] = {
      {0, 11, 0, removed},   {0, 12, 0, untouched},  {1, 12, 0, removed},   {1, 11, 0, untouched},
      {2, 5, 0, removed},    {2, 11, 0, untouched},  {3, 11, 5, removed},   {3, 11, 4, untouched},
      {3, 12, 5, untouched}, {4, 12, 5, removed},    {4, 12, 4, untouched}, {4, 11, 5, untouched},
      {5, 11, 0, keptOnly},  {5, 12, 0, untouched},  {6, 12, 0, keptOnly},  {6, 11, 0, untouched},
      {7, 5, 0, keptOnly},   {7, 11, 0, untouched},  {8, 11, 5, keptOnly},  {8, 11, 4, untouched},
      {8, 12, 5, untouched}, {9, 12, 5, keptOnly},   {9, 12, 4, untouched}, {9, 11, 5, untouched},
      {10, 41, 0, removed},  {10, 40, 0, untouched}, {11, 4, 0, removed},   {11, 5, 0, untouched},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({{c.kind, &kB, c.first, c.second, nullptr}}, 11, status, 0, u"_external_channel", 12), c.expected)
        << "kind " << c.kind << " operands " << c.first << ", " << c.second;
  }
  EXPECT_THAT(status, IsClean());
}

// A kind without a handler and a name rule lacking one of its two names are reported at different
// positions. The list stays complete in the cases that check it.
TEST(FrontEndConstraints, UnknownKindsAreReportedAndTheLoopGoesOn) {
  nQVTRAX100::tStatus2 status;
  // After the report, removals and keep-only steps do nothing.
  EXPECT_EQ(run({{14, &kA, 0, 0, nullptr}, {0, &kB, 7, 0, nullptr}}, 7, status), (tList{&kA, &kB, &kC}));
  EXPECT_THAT(status, HasCode(-50150));
  EXPECT_THAT(status, At(kPath, 244));
  // A new status for each case, so that the position checked comes from this run.
  nQVTRAX100::tStatus2 unnamed;
  EXPECT_EQ(run({{13, &kA, 7, 0, nullptr}}, 7, unnamed), (tList{&kA, &kB, &kC}));
  EXPECT_THAT(unnamed, At(kPath, 235));
  // Here the rule has its name and the channel's is null; the report is the same as for the
  // reverse.
  nQVTRAX100::tStatus2 noChannelName;
  run({{13, &kA, 7, 0, u"ai0"}}, 7, noChannelName, 0, nullptr);
  EXPECT_THAT(noChannelName, At(kPath, 235));
}

TEST(FrontEndConstraints, ErrorsOnEntryAndAllocationFailures) {
  const tFrontEndIntervalCaps caps{kOffered, nullptr, nullptr, true};
  tAIFrontEndIntervalConstraintAlgorithm algorithm(&caps);
  // Seeded with an interval that is not on offer, so clearing or refilling the list would show.
  algorithm.allowed.push_back(&kOutside);
  int32_t code = -1;
  algorithm.computeAllowedIntervals(tStatusRef::forCode(code));
  EXPECT_EQ(allowedOf(algorithm), tList{&kOutside});

  nQVTRAX100::tStatus2 status;
  {
    // Built before the fault is armed, so that the first allocation counted is one made by the
    // computation.
    tAIFrontEndIntervalConstraintAlgorithm fresh(&caps);
    nQVTEST000::tFailNthAllocation fail(1);  // the result array's storage
    fresh.computeAllowedIntervals(tStatusRef::forStatus2(status));
  }
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_THAT(status, At("dep_mirror\\deps\\qvladle\\includes\\qvladle/status/stlCheckStatus", 26));
}

}  // namespace
