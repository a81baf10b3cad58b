/*
 * Checks the range objects that a factory makes from constant descriptions of permitted values:
 * discrete lists, continuous ranges and stepped intervals. A description goes to the factory,
 * which returns a shared object tied to the description's address, and that object coerces a value
 * in place or refuses it with -200077 and a report. The factory keeps its objects, so callers do
 * not delete them, and descriptions here have static storage so that an address is not reused by
 * another one. An error already in the status stops both the request and the coercion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/vtxfu/qata/tRange.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVQATA200::iRange;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;
using nQVQATA200::tRangeFactory;
using nQVTEST000::Enum;
using nQVTEST000::F64;
using nQVTEST000::U32;
using nQVTEST000::U64;
using nQVTEST000::WStr;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// An arbitrary attribute id, which comes back in the reports as item 43.
constexpr uint32_t kID = 0x1234;

// The outcome of one coercion: the value afterwards and the code.
template <class T>
struct tOutcome {
  T value;
  int32_t code;
};

// Coerces its own copy of the value with a status of its own, so an earlier refusal cannot block
// the next case. Returning both lets a test check that a refused value is unchanged.
template <class T>
tOutcome<T> coerce(const iRange<T>* range, T value) {
  tStatus2 status;
  range->coerce(value, kID, nullptr, status);
  return {value, status.getCode()};
}

// Gets the range for a description that is expected to be valid. It uses EXPECT because the fatal
// ASSERT forms work only in functions returning void.
template <class D>
auto* rangeFor(const D& description) {
  tStatus2 status;
  auto* range = tRangeFactory::getRangeInstancePtr(description, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_NE(range, nullptr);
  return range;
}

// Both lists ascend, so raising moves to a later entry and lowering to an earlier one.
constexpr double kUpper[] = {0.1, 0.2, 0.5, 1, 2, 5, 10};
constexpr double kLower[] = {-10, -5, -2, -1, -0.5, -0.2, -0.1};
// The last two numbers are the coercion words. With 2 and 1 a value is raised to the next entry,
// with 1 and 2 it is lowered, and with 0 and 0 it must match an entry.
constexpr tDiscreteRangeFlyweight<double> kUpperLimits{kUpper, 7, 2, 1};
constexpr tDiscreteRangeFlyweight<double> kLowerLimits{kLower, 7, 1, 2};
constexpr tDiscreteRangeFlyweight<double> kExactDoubles{kUpper, 7, 0, 0};

TEST(RangeFactory, DiscreteDoublesRaiseLowerOrMatchByTheirCoercionWords) {
  struct tCase {
    const tDiscreteRangeFlyweight<double>* description;
    double in;
    double out;
    int32_t code;
  };
  // Raising takes 0.3 to 0.5 and -3 to the first entry, 0.1, but 10.5 has no entry above it and is
  // refused. Lowering mirrors this: -3 becomes -5, 4 becomes -0.1, and -11 has nothing below it. A
  // refused value stays as it was.
  const tCase cases[] = {
      {&kUpperLimits, 0.3, 0.5, 0},   {&kUpperLimits, 10, 10, 0},           {&kUpperLimits, 0.05, 0.1, 0},
      {&kUpperLimits, -3, 0.1, 0},    {&kUpperLimits, 10.5, 10.5, -200077}, {&kLowerLimits, -3, -5, 0},
      {&kLowerLimits, -0.1, -0.1, 0}, {&kLowerLimits, 4, -0.1, 0},          {&kLowerLimits, -11, -11, -200077},
      {&kExactDoubles, 2, 2, 0},      {&kExactDoubles, 0.3, 0.3, -200077},
  };
  for (const tCase& c : cases) {
    const tOutcome<double> got = coerce(rangeFor(*c.description), c.in);
    EXPECT_EQ(got.value, c.out) << c.in;
    EXPECT_EQ(got.code, c.code) << c.in;
  }
  // NaN has its own loop that checks the code alone, because NaN is not equal to itself and a
  // comparison of the values would fail.
  for (const auto* d : {&kUpperLimits, &kLowerLimits, &kExactDoubles}) {
    EXPECT_EQ(coerce(rangeFor(*d), kNaN).code, -200077);
  }
}

TEST(RangeFactory, ARefusedDiscreteValueNamesTheAttributeTheValueAndTheList) {
  // The list is deliberately not in ascending order: exact matching does not need it, and the
  // report gives the entries in list order.
  static constexpr int32_t kEdges[] = {10280, 10171};
  static constexpr tDiscreteRangeFlyweight<int32_t> kEdgeList{kEdges, 2, 0, 0};
  int32_t value = 10099;
  tStatus2 status;
  rangeFor(kEdgeList)->coerce(value, kID, &kEdgeList, status);
  ASSERT_THAT(status, HasCode(-200077));
  EXPECT_EQ(value, 10099);
  ASSERT_NE(status.getDescription(), nullptr);
  // Item 43 carries the attribute id, 36 the refused value and 19 the permitted list. The int32_t
  // values appear as Enum entries under the same id, the uint64_t ones further down as plain
  // numbers.
  EXPECT_EQ(describeItems(*status.getDescription()),
            (std::vector<tItem>{{43, Id(kID)}, {36, Enum(kID, {10099})}, {19, Enum(kID, {10280, 10171})}}));

  static constexpr uint64_t kSizes[] = {4, 8};
  static constexpr tDiscreteRangeFlyweight<uint64_t> kSizeList{kSizes, 2, 0, 0};
  EXPECT_EQ(coerce(rangeFor(kSizeList), uint64_t{8}).code, 0);
  tStatus2 u64Status;
  uint64_t size = 5;
  rangeFor(kSizeList)->coerce(size, kID, nullptr, u64Status);
  EXPECT_EQ(describeItems(*u64Status.getDescription()),
            (std::vector<tItem>{{43, Id(kID)}, {36, U64({5})}, {19, U64({4, 8})}}));
}

TEST(RangeFactory, WideStringListsMatchAsciiCaseInsensitivelyAndGiveTheListSpelling) {
  static constexpr const char16_t* kNames[] = {u"PFI0", u"APFI1", u"\u00C9cho"};
  static constexpr tDiscreteRangeFlyweight<tCIString> kList{kNames, 3, 0, 0};
  const iRange<tCIString>* range = rangeFor(kList);

  tCIString value(u"pfi0");
  tStatus2 status;
  range->coerce(value, kID, nullptr, status);
  EXPECT_EQ(status.getCode(), 0);
  // A match rewrites the value to the spelling in the list, so pfi0 becomes PFI0.
  EXPECT_EQ(std::u16string(value.c_str()), u"PFI0");

  // The stand-in folds ASCII only: a non-ASCII letter in other case does not match.
  tCIString accented(u"\u00E9cho");
  range->coerce(accented, kID, nullptr, status);
  ASSERT_THAT(status, HasCode(-200077));
  EXPECT_EQ(
      describeItems(*status.getDescription()),
      (std::vector<tItem>{{43, Id(kID)}, {36, WStr({u"\u00E9cho"})}, {19, WStr({u"PFI0", u"APFI1", u"\u00C9cho"})}}));
  EXPECT_TRUE(range->contains(tCIString(u"apfi1")));
  EXPECT_EQ(std::u16string(range->valueAt(1)), u"APFI1");
  // The list has indexes 0 to 2, and asking for one past the end gives null.
  EXPECT_EQ(range->valueAt(3), nullptr);
}

TEST(RangeFactory, ContinuousRangesIncludeTheirBoundsAndRefuseNaN) {
  static constexpr tContinuousRangeFlyweight<double> kSeconds{0, 1000000, 0, 0};
  static constexpr tContinuousRangeFlyweight<double> kAll{-kInf, kInf, 0, 0};
  static constexpr tContinuousRangeFlyweight<uint32_t> kCounts{2, 4294967295u, 0, 0};
  static constexpr tContinuousRangeFlyweight<uint64_t> kTotals{1, 1000, 0, 0};

  for (double v : {0.0, 1000000.0, 0.5}) EXPECT_EQ(coerce(rangeFor(kSeconds), v).code, 0) << v;
  // There is no tolerance at the edges: -1e-300 is already below 0. NaN compares false with both
  // bounds, so a test for merely below or above would let it pass.
  for (double v : {-1e-300, 1000000.0000001, kNaN}) EXPECT_EQ(coerce(rangeFor(kSeconds), v).code, -200077) << v;
  // Infinite bounds are included like finite ones, so both infinities are accepted, while NaN is
  // still refused below.
  for (double v : {-kInf, kInf, 1e308}) EXPECT_EQ(coerce(rangeFor(kAll), v).code, 0) << v;
  EXPECT_EQ(coerce(rangeFor(kAll), kNaN).code, -200077);
  // The upper bound is the largest uint32_t, where adding one to it would wrap to 0.
  EXPECT_EQ(coerce(rangeFor(kCounts), 4294967295u).code, 0);
  EXPECT_EQ(coerce(rangeFor(kCounts), 1u).code, -200077);
  EXPECT_EQ(coerce(rangeFor(kTotals), uint64_t{1001}).code, -200077);

  double value = -2;
  tStatus2 status;
  rangeFor(kSeconds)->coerce(value, kID, nullptr, status);
  // A refusal by bounds reports the maximum as item 115 and the minimum as item 116, in place of
  // the list in item 19.
  EXPECT_EQ(describeItems(*status.getDescription()),
            (std::vector<tItem>{{43, Id(kID)}, {36, F64({-2})}, {115, F64({1000000})}, {116, F64({0})}}));
}

TEST(RangeFactory, IntervalsRoundUpToTheirStepsWithinTheBounds) {
  static constexpr tIntervalRangeFlyweight<uint32_t> kBuffer = nQVQATA200::makeIntervalRange(1024, 524288, 512);
  // The steps from 0 are 0, 4 and 8, and the maximum of 10 is not one of them.
  static constexpr tIntervalRangeFlyweight<uint32_t> kOffGrid = nQVQATA200::makeIntervalRange(0, 10, 4);
  struct tCase {
    const tIntervalRangeFlyweight<uint32_t>* description;
    uint32_t in;
    uint32_t out;
    int32_t code;
  };
  // Steps count from the minimum, so 1025 goes up to 1024 + 512 = 1536. In the second range 9
  // would go up to 12, which is beyond 10, so it falls back to the last step, 8. Values outside
  // the bounds are refused and not clamped.
  const tCase cases[] = {
      {&kBuffer, 1024, 1024, 0},
      {&kBuffer, 1025, 1536, 0},
      {&kBuffer, 524288, 524288, 0},
      {&kBuffer, 524287, 524288, 0},
      {&kBuffer, 1023, 1023, -200077},
      {&kBuffer, 524289, 524289, -200077},
      {&kOffGrid, 9, 8, 0},
      {&kOffGrid, 5, 8, 0},
      {&kOffGrid, 0, 0, 0},
  };
  for (const tCase& c : cases) {
    const tOutcome<uint32_t> got = coerce(rangeFor(*c.description), c.in);
    EXPECT_EQ(got.value, c.out) << c.in;
    EXPECT_EQ(got.code, c.code) << c.in;
  }
  uint32_t value = 1;
  tStatus2 status;
  rangeFor(kBuffer)->coerce(value, kID, nullptr, status);
  EXPECT_EQ(describeItems(*status.getDescription()),
            (std::vector<tItem>{{43, Id(kID)}, {36, U32({1})}, {115, U32({524288})}, {116, U32({1024})}}));
}

TEST(RangeFactory, AnErrorAlreadyThereIsKeptAndNothingIsCoerced) {
  static constexpr tContinuousRangeFlyweight<uint32_t> kSmall{0, 1, 0, 0};
  tStatus2 status;
  status._setBareCode(-50150);
  uint32_t value = 7;
  // 7 is outside 0 to 1 and would give -200077, but the error already there must survive. rangeFor
  // asks with its own status, so it still gets the object.
  rangeFor(kSmall)->coerce(value, kID, nullptr, status);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(status.getCode(), -50150);
  // The factory answers null as well, although the object for this description already exists.
  EXPECT_EQ(tRangeFactory::getRangeInstancePtr(kSmall, status), nullptr);
  status.clear();

  // A refusal replaces a warning.
  status._setBareCode(88800);
  rangeFor(kSmall)->coerce(value, kID, nullptr, status);
  EXPECT_EQ(status.getCode(), -200077);
}

TEST(RangeFactory, OneSharedObjectPerDescriptionAddress) {
  static constexpr uint32_t kValues[] = {0, 1};
  static constexpr tDiscreteRangeFlyweight<uint32_t> kFirst{kValues, 2, 0, 0};
  // This equals the first description in content but lies at another address, so it gets an object
  // of its own.
  static constexpr tDiscreteRangeFlyweight<uint32_t> kSecond{kValues, 2, 0, 0};
  // Earlier tests in the same process may have left objects in the factory, so only the growth is
  // checked.
  const size_t before = tRangeFactory::rangeObjectCount();
  const iRange<uint32_t>* a = rangeFor(kFirst);
  EXPECT_EQ(rangeFor(kFirst), a);
  EXPECT_NE(rangeFor(kSecond), a);
  EXPECT_EQ(tRangeFactory::rangeObjectCount(), before + 2);

  // Any number of threads asking at once get the same object.
  static constexpr tContinuousRangeFlyweight<double> kShared{0, 1, 0, 0};
  // The vector has its full size before the threads start and each thread writes its own element,
  // so no lock is needed. The elements are read only after the joins.
  std::vector<const iRange<double>*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] {
      tStatus2 status;
      seen[i] = tRangeFactory::getRangeInstancePtr(kShared, status);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const iRange<double>* r : seen) EXPECT_EQ(r, seen[0]);
  EXPECT_NE(seen[0], nullptr);
}

TEST(RangeFactory, ADescriptionThatReadsDifferentlyAtAKnownAddressGetsAFreshObject) {
  // As when a module is unloaded and another description is loaded at the same place.
  static tContinuousRangeFlyweight<uint32_t> reloaded{0, 10, 0, 0};
  const iRange<uint32_t>* before = rangeFor(reloaded);
  // The address stays the same and only the content changes, so a lookup by address alone would
  // return the outdated object. The old one still answers 10, which shows that it keeps its own
  // copy of the bounds.
  reloaded.maximum = 20;
  const iRange<uint32_t>* after = rangeFor(reloaded);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->maximum(), 20u);
  EXPECT_EQ(before->maximum(), 10u);  // still there for whoever holds it
}

TEST(RangeFactory, AFailedRequestAnswersNullWithAnError) {
  // The object itself, then its copy of the list, cannot be had; fresh
  // descriptions each time, since a cached object needs no allocation.
  static constexpr double kValues[] = {1, 2, 3};
  static constexpr tDiscreteRangeFlyweight<double> kFresh[] = {{kValues, 3, 0, 0}, {kValues, 3, 0, 0}};
  // The first round fails the first allocation, for the object, and the second round the second,
  // for its copy of the list.
  for (uint64_t n = 1; n <= 2; ++n) {
    const int64_t live = nQVKEVA100::liveAllocations();
    {
      // The status lives in this outer block so that storage it may hold for the error is gone
      // before the live allocations are compared.
      tStatus2 status;
      {
        nQVTEST000::tFailNthAllocation fail(n);
        EXPECT_EQ(tRangeFactory::getRangeInstancePtr(kFresh[n - 1], status), nullptr) << n;
      }
      EXPECT_THAT(status, HasCode(-50352)) << n;
    }
    EXPECT_EQ(nQVKEVA100::liveAllocations(), live) << n;  // nothing half-made is left
    // The next request, with the storage there, succeeds.
    EXPECT_NE(rangeFor(kFresh[n - 1]), nullptr);
  }

  // These descriptions are malformed in three ways: a step of 0, an interval written by hand
  // instead of through makeIntervalRange, and a count of 3 with no list. Each gives null with
  // -50150, not a range that refuses values.
  static constexpr tIntervalRangeFlyweight<uint32_t> kNoStep = nQVQATA200::makeIntervalRange(0, 10, 0);
  static constexpr tIntervalRangeFlyweight<uint32_t> kWrongForm{0, 10, 1, 0, 0, 0};
  static constexpr tDiscreteRangeFlyweight<int32_t> kNoValues{nullptr, 3, 0, 0};
  for (int i = 0; i < 3; ++i) {
    tStatus2 status;
    // The requests return pointers to different range types, so they are cast to const void* to
    // share one variable.
    const void* range = i == 0   ? static_cast<const void*>(tRangeFactory::getRangeInstancePtr(kNoStep, status))
                        : i == 1 ? static_cast<const void*>(tRangeFactory::getRangeInstancePtr(kWrongForm, status))
                                 : static_cast<const void*>(tRangeFactory::getRangeInstancePtr(kNoValues, status));
    EXPECT_EQ(range, nullptr) << i;
    EXPECT_THAT(status, HasCode(-50150)) << i;
  }
}

TEST(RangeFactory, QueriesAnswerKindBoundsAndContainment) {
  static constexpr tIntervalRangeFlyweight<uint32_t> kBuffer = nQVQATA200::makeIntervalRange(1024, 524288, 512);
  const iRange<uint32_t>* interval = rangeFor(kBuffer);
  EXPECT_EQ(interval->kind(), nQVQATA200::tRangeKind::interval);
  EXPECT_EQ(interval->step(), 512u);
  EXPECT_TRUE(interval->contains(1536));
  // contains tells whether a value is permitted as it stands, not whether it could be coerced.
  // 1537 is within the bounds but off the steps, just as 0.3 below is not in the list although
  // coercion raises it to 0.5.
  EXPECT_FALSE(interval->contains(1537));
  const iRange<double>* upper = rangeFor(kUpperLimits);
  EXPECT_EQ(upper->kind(), nQVQATA200::tRangeKind::discrete);
  EXPECT_EQ(upper->count(), 7u);
  EXPECT_EQ(upper->valueAt(6), 10.0);
  EXPECT_EQ(upper->coercionA(), 2u);
  EXPECT_FALSE(upper->contains(0.3));
}

}  // namespace
