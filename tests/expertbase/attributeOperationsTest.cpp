/*
 * Checks how typed attributes take in, reject and restore values. An attribute holds a default, a
 * requested and an effective value, a state number and a verification word; setValue coerces
 * through an optional range and hands over to an optional committal strategy, while
 * initializeValue and updateValue are the other ways in. The tests drive these paths with a
 * clamping range, a fake committal that can be told to fail, a fake task facade that can lock
 * attributes, and injected allocation failures. After each failure they look at both the status
 * and what the attribute still holds. The last test creates objects by registered class name and
 * uses live counts to see that none is left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTESTOPS {

// A range initializer created by class name, and a broker class that is not one.
class tProbeRangeInitializer : public virtual nQVQATA200::iAttributeRangeInitializer {
 public:
  QV_BROKER_CLASS(tProbeRangeInitializer);
  // Counts the objects now alive, so that a test can see a creation or a destruction that happens
  // inside the code it calls.
  static inline int live = 0;
  tProbeRangeInitializer() { ++live; }
  ~tProbeRangeInitializer() override { --live; }
  void initializeRanges(nQVQATA200::iAttributeProvider*, nQVTRAX100::tStatus2&) override {}
};
class tNotARangeInitializer : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tNotARangeInitializer);
  static inline int live = 0;
  tNotARangeInitializer() { ++live; }
  ~tNotARangeInitializer() override { --live; }
};

}  // namespace nQVTESTOPS

// The registered name is what tClass::forName looks up, and the platform base listed here is the
// type the last test asks for.
QV_REGISTER_CLASS(nQVTESTOPS::tProbeRangeInitializer, "nQVTESTOPS::tProbeRangeInitializer", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVQATA200::iAttributeRangeInitializer));
// Both base lists are empty, so the class can be created by name but offers no
// iAttributeRangeInitializer to cast to.
QV_REGISTER_CLASS(nQVTESTOPS::tNotARangeInitializer, "nQVTESTOPS::tNotARangeInitializer", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES());

namespace {

using nQVQATA200::iRange;
using nQVQATA200::tDoubleVector;
using nQVTESTATTR::tFakeCommittal;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr const char* kAttributePath = "qvqata\\tAttribute";

// A range that counts its coercions and clamps to [0, 100].
template <class T>
class tCountingRange final : public iRange<T> {
 public:
  // The call is counted before the refusal, so calls includes refused ones. A refusal sets -200077
  // and returns with the value unchanged. Otherwise a value above 100 is cut down: 250 becomes
  // 100, while 50 stays 50.
  void coerce(T& value, nQVVTXA100::tAttributeID, const void*, tStatus2& status) const override {
    ++calls;
    if (refuse) {
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, -200077, "range", 1);
      return;
    }
    if (value > T(100)) value = T(100);
  }
  nQVQATA200::tRangeKind kind() const noexcept override { return nQVQATA200::tRangeKind::continuous; }
  bool contains(const T&) const noexcept override { return true; }
  uint64_t count() const noexcept override { return 0; }
  T valueAt(uint64_t) const noexcept override { return T{}; }
  T minimum() const noexcept override { return T{}; }
  T maximum() const noexcept override { return T(100); }
  T step() const noexcept override { return T{}; }
  uint32_t coercionA() const noexcept override { return 0; }
  uint32_t coercionB() const noexcept override { return 0; }
  // Mutable because coerce is const and still has to count.
  mutable int calls = 0;
  bool refuse = false;
};

// Converts to a plain string so that comparisons see letter case; tCIString itself treats PFI6 and
// pfi6 as equal.
std::u16string text(const tCIString& s) { return std::u16string(s.c_str(), s.size()); }

TEST(AttributeSet, StoresTheRequestedValueAndItsCoercedEffectiveCopy) {
  tAttribute<uint32_t> divisor(6379);
  tCountingRange<uint32_t> range;
  divisor.setRange(&range);
  // A non-zero word is put in first, so that the 0 read after setValue shows that the set cleared
  // it.
  divisor.setVerificationWord(9);
  tStatus2 status;
  EXPECT_EQ(divisor.setValue(2, 250, status), 1u);
  EXPECT_EQ(divisor.getRequestedValue(), 250u);
  EXPECT_EQ(divisor.getEffectiveValue(), 100u);
  EXPECT_EQ(divisor.getDefaultValue(), 0u);
  EXPECT_EQ(divisor.getValueState(), 2u);
  EXPECT_EQ(divisor.getVerificationWord(), 0u);

  // 50 is within the clamp, so the result 0 can only come from the refusal. The requested value
  // stays at 250 from the first set.
  range.refuse = true;
  EXPECT_EQ(divisor.setValue(2, 50, status), 0u);
  EXPECT_THAT(status, HasCode(-200077));
  EXPECT_EQ(divisor.getRequestedValue(), 250u);  // nothing stored
}

// The state passed to setValue is not always the one stored. The int32 and uint64 attributes are
// asked for 2 and report 1, the double, uint32 and string ones keep 2, and the vector is asked for
// 1 and reports 2.
TEST(AttributeSet, TheStoredStateDependsOnTheValueType) {
  tStatus2 status;
  tAttribute<int32_t> i32(1);
  tAttribute<uint64_t> u64(2);
  tAttribute<double> f64(3);
  tAttribute<uint32_t> u32(4);
  tAttribute<tCIString> string(5);
  tAttribute<tDoubleVector> vector(6, status);
  i32.setValue(2, 7, status);
  u64.setValue(2, 7, status);
  f64.setValue(2, 7, status);
  u32.setValue(2, 7, status);
  string.setValue(2, tCIString(u"x"), status);
  vector.setValue(1, tDoubleVector{1.0}, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(i32.getValueState(), 1u);
  EXPECT_EQ(u64.getValueState(), 1u);
  EXPECT_EQ(f64.getValueState(), 2u);
  EXPECT_EQ(u32.getValueState(), 2u);
  EXPECT_EQ(string.getValueState(), 2u);
  EXPECT_EQ(vector.getValueState(), 2u);
}

TEST(AttributeSet, AnUnchangedValueInTheSameStateIsNoChange) {
  tStatus2 status;
  tAttribute<int32_t> edge(4865);
  tCountingRange<int32_t> range;
  edge.setRange(&range);
  EXPECT_EQ(edge.setValue(1, 10171, status), 1u);
  // The check for no change must look at the requested value and come before coercion: the
  // effective copy is 100 after clamping, which differs from 10171, yet the second call returns 0
  // and never reaches the range.
  EXPECT_EQ(edge.setValue(1, 10171, status), 0u);
  EXPECT_EQ(range.calls, 1);  // not coerced again

  tAttribute<uint32_t> divisor(6379);
  EXPECT_EQ(divisor.setValue(2, 5, status), 1u);
  EXPECT_EQ(divisor.setValue(1, 5, status), 1u);  // another state is a change
  EXPECT_EQ(divisor.getValueState(), 1u);

  tAttribute<tCIString> source(6226);
  EXPECT_EQ(source.setValue(1, tCIString(u"PFI6"), status), 1u);
  EXPECT_EQ(source.setValue(1, tCIString(u"pfi6"), status), 0u);  // equal under case folding
  // The spelling of the first set survives, because the second was taken as no change and stored
  // nothing.
  EXPECT_EQ(text(source.getRequestedValue()), u"PFI6");

  tAttribute<double> rate(4932);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(rate.setValue(1, nan, status), 1u);
  EXPECT_EQ(rate.setValue(1, nan, status), 1u);  // NaN never equals itself
  EXPECT_EQ(status.getCode(), 0);
}

// Each case makes one set that succeeds, to have a known earlier value, and then one that the
// committal fails. The second must return 0 and leave what the first had stored.
TEST(AttributeSet, AFailedCommitmentRollsTheAttributeBack) {
  struct tCase {
    const char* type;
    // The committal belongs to the loop below and is passed in, so its call count can still be
    // read after the attribute in the case is gone.
    void (*run)(tFakeCommittal&);
  };
  const tCase cases[] = {
      {"u32",
       [](tFakeCommittal& committal) {
         tAttribute<uint32_t> a(1);
         a.setCommittalStrategy(&committal);
         tStatus2 status;
         a.setValue(2, 5, status);
         // Set after the first setValue, since a successful set clears the word. The failed set
         // must bring back 4, not 0.
         a.setVerificationWord(4);
         committal.failWith = -200010;
         EXPECT_EQ(a.setValue(1, 6, status), 0u);
         EXPECT_THAT(status, HasCode(-200010));
         EXPECT_EQ(a.getRequestedValue(), 5u);
         EXPECT_EQ(a.getEffectiveValue(), 5u);
         EXPECT_EQ(a.getValueState(), 2u);
         EXPECT_EQ(a.getVerificationWord(), 4u);
       }},
      {"string",
       [](tFakeCommittal& committal) {
         tAttribute<tCIString> a(2);
         a.setCommittalStrategy(&committal);
         tStatus2 status;
         a.setValue(2, tCIString(u"before"), status);
         committal.failWith = -200010;
         // The new text differs in content and length, so a rollback that restored just one of the
         // two would show.
         EXPECT_EQ(a.setValue(1, tCIString(u"after, and longer than before"), status), 0u);
         EXPECT_THAT(status, HasCode(-200010));
         EXPECT_EQ(text(a.getRequestedValue()), u"before");
         EXPECT_EQ(text(a.getEffectiveValue()), u"before");
         EXPECT_EQ(a.getValueState(), 2u);
       }},
      {"double vector",
       [](tFakeCommittal& committal) {
         tStatus2 status;
         tAttribute<tDoubleVector> a(3, status);
         a.setCommittalStrategy(&committal);
         a.setValue(2, tDoubleVector{1, 2}, status);
         committal.failWith = -200010;
         EXPECT_EQ(a.setValue(2, tDoubleVector{3}, status), 0u);
         EXPECT_THAT(status, HasCode(-200010));
         EXPECT_FALSE(nQVQATA200::doubleVectorsDiffer(a.getEffectiveValue(), tDoubleVector{1, 2}));
       }},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.type);
    tFakeCommittal committal;
    // A result other than 0 and 1 makes the origin of a return value visible: a failed set has to
    // return 0 even though the strategy is set up with 77.
    committal.result = 77;
    c.run(committal);
    // One call for the set that succeeded and one for the set that failed, so the failure did come
    // from the committal.
    EXPECT_EQ(committal.calls, 2);
  }

  tFakeCommittal committal;
  committal.result = 77;
  tAttribute<double> rate(4932);
  rate.setCommittalStrategy(&committal);
  tStatus2 status;
  EXPECT_EQ(rate.setValue(1, 1000, status), 77u);  // the strategy's own result
}

// With the facade locked, an attribute without a committal strategy is refused with -200557, while
// one that has a strategy goes through it and is changed.
TEST(AttributeSet, LockedAttributesRefuseChangesUnlessTheyCommitThemselves) {
  nQVTEST000::tFakeTaskFacade facade;
  facade.attributesLocked = true;
  tAttribute<uint32_t> plain(6379);
  plain.setTaskFacade(&facade);
  tStatus2 status;
  EXPECT_EQ(plain.setValue(1, 5, status), 0u);
  EXPECT_THAT(status, HasCode(-200557));
  EXPECT_STREQ(status.getFile(), kAttributePath);
  EXPECT_EQ(describeItems(*status.getDescription()), (std::vector<tItem>{{43, Id(6379)}}));
  // 3 is the state a newly built attribute reports, so the refused set has not moved it.
  EXPECT_EQ(plain.getValueState(), 3u);

  tFakeCommittal committal;
  tAttribute<double> rate(4932);
  rate.setTaskFacade(&facade);
  rate.setCommittalStrategy(&committal);
  // A separate status, because the first one still holds the refusal and could not show that this
  // call succeeded.
  tStatus2 clean;
  rate.setValue(1, 1000, clean);
  EXPECT_EQ(clean.getCode(), 0);
  EXPECT_EQ(rate.getEffectiveValue(), 1000.0);
  EXPECT_EQ(committal.calls, 1);

  facade.attributesLocked = false;
  // Also shows that the refusal stored nothing: had 5 been kept in state 1, this same set would
  // count as no change and return 0.
  EXPECT_EQ(plain.setValue(1, 5, clean), 1u);
}

// Each fault lives in its own inner block, which ends before the checks run, so that their
// allocations succeed. Values that the calls take by name are built before the fault starts and do
// not use up its count.
TEST(AttributeStorage, StringAndVectorCopiesThatFailReportTheirLines) {
  const tCIString longText(u"a value longer than the initial buffer");
  {
    tAttribute<tCIString> source(6226);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);  // the coerced copy
      EXPECT_EQ(source.setValue(1, longText, status), 0u);
    }
    EXPECT_THAT(status, At(kAttributePath, 445));
    EXPECT_EQ(source.getValueState(), 3u);
  }
  {
    tAttribute<tCIString> source(6226);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);
      // Unlike setValue above, initializeValue reports the failed copy and still leaves the long
      // text as the effective value. A caller can't take an error here to mean that nothing
      // changed.
      source.initializeValue(longText, status);
    }
    EXPECT_THAT(status, At(kAttributePath, 445));
    EXPECT_EQ(text(source.getEffectiveValue()), text(longText));
  }
  {
    tStatus2 status;
    tAttribute<tDoubleVector> coefficients(6448, status);
    {
      nQVTEST000::tFailNthAllocation fail(2);  // the requested copy
      coefficients.setDefaultValue(tDoubleVector{1, 2, 3}, status);
    }
    EXPECT_THAT(status, At(kAttributePath, 503));
    tStatus2 check;
    // The failure stays with the attribute: a later check with a fresh status reports the same
    // place again.
    coefficients._checkAllocation(check);
    EXPECT_THAT(check, At(kAttributePath, 503));
  }
  {
    tStatus2 status;
    tAttribute<tDoubleVector> coefficients(6448, status);
    const tDoubleVector value{4};
    {
      nQVTEST000::tFailAllAllocations fail;
      // The return value says only that the vectors differ. That the copy failed can be seen in
      // the status alone.
      EXPECT_TRUE(coefficients.updateValue(value, status));
    }
    EXPECT_THAT(status, HasCode(-50352));
  }
}

TEST(AttributeStorage, TheConstructorsOfStringAndVectorAttributes) {
  tAttribute<tCIString> source;
  EXPECT_EQ(source.id(), 0u);
  EXPECT_EQ(source.getValueState(), 3u);
  EXPECT_GE(source.getDefaultValue().capacity(), 8u);
  EXPECT_TRUE(source.getEffectiveValue().empty());
  {
    nQVTEST000::tFailAllAllocations fail;
    // This constructor takes no status, so a failed allocation is left as a mark on the stored
    // string, to be asked for with allocationFailed.
    tAttribute<tCIString> starved(6226);
    EXPECT_TRUE(starved.getRequestedValue().allocationFailed());
  }
  tAttribute<tDoubleVector> coefficients;
  // The default identifiers differ by type: 0 for the string attribute, 6448 for the vector
  // attribute.
  EXPECT_EQ(coefficients.id(), 6448u);
  EXPECT_EQ(coefficients.getValueState(), 3u);
  EXPECT_TRUE(coefficients.getDefaultValue().empty());
}

TEST(AttributeUpdate, ADifferingValueBecomesTheEffectiveCopyOnly) {
  tStatus2 status;
  tAttribute<tCIString> source(6226);
  source.setVerificationWord(5);
  source.initializeValue(tCIString(u"OnboardClock"), status);
  EXPECT_EQ(source.getVerificationWord(), 0u);
  EXPECT_EQ(source.getValueState(), nQVQATA200::kValueStateInitialized);
  // Differs from the stored text in case only, so it counts as equal and the update returns 0.
  EXPECT_EQ(source.updateValue(tCIString(u"onboardclock"), status), 0u);
  EXPECT_EQ(source.updateValue(tCIString(u"10MHzRefClock"), status), 1u);
  EXPECT_EQ(text(source.getEffectiveValue()), u"10MHzRefClock");
  EXPECT_EQ(text(source.getRequestedValue()), u"OnboardClock");

  tAttribute<tDoubleVector> coefficients(6448, status);
  EXPECT_FALSE(coefficients.updateValue(tDoubleVector{}, status));
  EXPECT_TRUE(coefficients.updateValue(tDoubleVector{0.5}, status));
  EXPECT_TRUE(coefficients.getRequestedValue().empty());
  EXPECT_EQ(status.getCode(), 0);
}

TEST(AttributeUpdate, DoubleVectorsDifferInLengthOrInAnyUnequalPair) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct tCase {
    tDoubleVector a;
    tDoubleVector b;
    bool differ;
  };
  // Elements are compared as numbers, not as bits: two NaNs differ although they may be the same
  // bit for bit, and 0.0 equals -0.0 although their sign bits differ.
  const tCase cases[] = {
      {{}, {}, false},        {{1, 2}, {1, 2}, false}, {{1, 2}, {1}, true},
      {{1, 2}, {1, 3}, true}, {{nan}, {nan}, true},    {{0.0}, {-0.0}, false},
  };
  for (const tCase& c : cases) EXPECT_EQ(nQVQATA200::doubleVectorsDiffer(c.a, c.b), c.differ);
}

TEST(CreateAndCast, ARangeInitializerIsCreatedAndCastAndAnythingElseIsDestroyed) {
  using nQVTESTOPS::tNotARangeInitializer;
  using nQVTESTOPS::tProbeRangeInitializer;
  int32_t status = 0;
  nQVQATA200::iAttributeRangeInitializer* ok = nQVTARNR100::createInstanceAs<nQVQATA200::iAttributeRangeInitializer>(
      nQVHUXO100::tClass::forName("nQVTESTOPS::tProbeRangeInitializer", status), status);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tProbeRangeInitializer::live, 1);
  // The object is released through the interface pointer, and the count back at 0 shows that the
  // destructor of the probe class ran.
  nQVTARNR100::destroyThroughClass(ok, status);
  EXPECT_EQ(tProbeRangeInitializer::live, 0);

  EXPECT_EQ(nQVTARNR100::createInstanceAs<nQVQATA200::iAttributeRangeInitializer>(
                nQVHUXO100::tClass::forName("nQVTESTOPS::tNotARangeInitializer", status), status),
            nullptr);
  // The caller gets only nullptr and could not release the object itself, so the count must be 0
  // here without any call to destroy it.
  EXPECT_EQ(status, -89000);
  EXPECT_EQ(tNotARangeInitializer::live, 0);
}

}  // namespace
