// The pairing of the linked underflow and overflow behaviour attributes.
#include <gtest/gtest.h>

#include "module/expertbase/toolbox/conflictingAttributes.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTARNX100::checkConflictingAttributes;
using nQVTEST000::Enum;

constexpr char kPath[] = "source\\qvmfxx\\expertToolbox";

// Sets the effective copy of an attribute to a value before each read, so
// the tests see whether it runs.
struct tRetrieval : nQVQATA200::iAttributeRetrievalStrategy {
  uint32_t value = 0;
  int runs = 0;
  // Changes only the effective copy, as a real read would, and counts the call. The cast relies on
  // the strategy being installed on uint32_t attributes alone.
  void retrieve(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2&) override {
    ++runs;
    static_cast<tAttribute<uint32_t>&>(attribute)._effectiveCopy() = value;
  }
};

// The two linked attributes in a chosen state. Their requested copies hold 7, a value outside both
// pairs, so a write to the wrong copy would show.
struct tPair {
  tAttribute<uint32_t> first{0x2961};
  tAttribute<uint32_t> second{0x2EFC};
  tPair(int firstValue, int secondValue) {
    set(first, firstValue);
    set(second, secondValue);
  }
  // A negative value leaves the attribute unset at 0.
  static void set(tAttribute<uint32_t>& a, int value) {
    // State 0 marks the attribute as unset and 1 as set. The check goes by this state, so a set
    // attribute may hold 0 and still count as set.
    a.setValueState(value < 0 ? 0 : 1);
    a._requestedCopy() = 7;
    a._effectiveCopy() = value < 0 ? 0 : static_cast<uint32_t>(value);
  }
};

TEST(ConflictingAttributes, OneSetAttributeDecidesTheOther) {
  // The pairs are 14615 with 15862 and 14616 with 15863. With only the first set to 14616, the
  // second is filled in as 15863; with only the second set to 15862, the first becomes 14615.
  struct tCase {
    int first, second;
    uint32_t firstAfter, secondAfter;
  } cases[] = {
      {14615, -1, 14615, 15862},    {14616, -1, 14616, 15863},    {-1, 15862, 14615, 15862},
      {-1, 15863, 14616, 15863},    {14615, 15862, 14615, 15862}, {14616, 15863, 14616, 15863},
      {12345, 15862, 12345, 15862},  // a first value outside the pairs is accepted with a set second
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ", " << c.second);
    tPair p(c.first, c.second);
    nQVTRAX100::tStatus2 status;
    checkConflictingAttributes(true, p.first, p.second, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(p.first.getEffectiveValue(), c.firstAfter);
    EXPECT_EQ(p.second.getEffectiveValue(), c.secondAfter);
    // Requested copies are never touched.
    EXPECT_EQ(p.first.getRequestedValue(), 7u);
    EXPECT_EQ(p.second.getRequestedValue(), 7u);
  }
}

TEST(ConflictingAttributes, NeitherSetTakesTheDefaultPair) {
  for (bool choice : {true, false}) {
    // With nothing set, the flag chooses the pair: true gives 14615 and 15862, false gives 14616
    // and 15863.
    tPair p(-1, -1);
    nQVTRAX100::tStatus2 status;
    checkConflictingAttributes(choice, p.first, p.second, status);
    EXPECT_EQ(p.first.getEffectiveValue(), choice ? 14615u : 14616u);
    EXPECT_EQ(p.second.getEffectiveValue(), choice ? 15862u : 15863u);
  }
}

TEST(ConflictingAttributes, AMismatchNamesBothAttributes) {
  // Both are set, but 14615 belongs with 15862, so neither can decide the other and the check
  // reports an error.
  tPair p(14615, 15863);
  nQVTRAX100::tStatus2 status;
  checkConflictingAttributes(true, p.first, p.second, status);
  EXPECT_THAT(status, HasCode(-201292));
  EXPECT_THAT(status, At(kPath, 39));
  ASSERT_NE(status.getDescription(), nullptr);
  // The second attribute is described before the first, each as its identifier followed by its
  // value.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{
                  {43, Id(0x2EFC)}, {25, Enum(0x2EFC, {15863})}, {43, Id(0x2961)}, {25, Enum(0x2961, {14615})}}));
}

TEST(ConflictingAttributes, ValuesOutsideThePairs) {
  tPair firstOnly(999, -1);
  nQVTRAX100::tStatus2 status;
  checkConflictingAttributes(true, firstOnly.first, firstOnly.second, status);
  EXPECT_THAT(status, At(kPath, 54));
  // No partner exists for 999, so the unset attribute keeps its 0 while the error is reported.
  EXPECT_EQ(firstOnly.second.getEffectiveValue(), 0u);

  tPair secondOnly(-1, 999);
  nQVTRAX100::tStatus2 second;
  checkConflictingAttributes(true, secondOnly.first, secondOnly.second, second);
  EXPECT_THAT(second, HasCode(-50150));
  EXPECT_THAT(second, At(kPath, 69));

  // An error already present: nothing is read or written.
  tPair untouched(-1, -1);
  // The status still holds the error from the call above. Without it, this unset pair would be
  // given 14615 and 15862.
  checkConflictingAttributes(true, untouched.first, untouched.second, second);
  EXPECT_EQ(untouched.first.getEffectiveValue(), 0u);
}

TEST(ConflictingAttributes, RetrievalStrategiesRunBeforeEachRead) {
  // The first attribute is set but holds a stale 0, which is in neither pair. Only if the strategy
  // runs before the read does the check see 14616 and give the second attribute 15863.
  tPair p(0, -1);
  tRetrieval retrieval;
  retrieval.value = 14616;  // what the first attribute really holds
  p.first.setRetrievalStrategy(&retrieval);
  nQVTRAX100::tStatus2 status;
  checkConflictingAttributes(true, p.first, p.second, status);
  EXPECT_THAT(status, IsClean());
  // A lower bound, because the number of reads is not part of what the check promises.
  EXPECT_GE(retrieval.runs, 1);
  EXPECT_EQ(p.second.getEffectiveValue(), 15863u);
}

}  // namespace
