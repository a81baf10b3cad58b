/*
 * Checks the runtime that writes generated default values into attributes. A fake provider finds
 * an attribute by identifier, the runtime stores the value in its default, requested and effective
 * copies, and failures go into a status. Injected allocation faults pin down which temporary or
 * copy was being built when a report was raised, so their ordinals depend on the order in which
 * the runtime allocates. The last tests set an observable attribute, whose observer may refuse the
 * new value and so force the old state back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "module/expertbase/generator/rviGen.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nRVIGen;
using nQVQATA200::tAttributeEnum;
using nQVQATA200::tAttributeObservable;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tWideStringList;
using nQVTESTATTR::tFakeObserver;
using nQVTESTATTR::tFakeProvider;

// The two paths separate the layers: a failure in the runtime's own work is located here, one
// while an attribute copies a string or list is located in the path below.
constexpr const char* kRuntimePath = "dep_mirror\\deps\\qvrvigentool\\includes\\qvrvigen\\implementation";
constexpr const char* kAttributePath = "qvqata\\tAttribute";

// Built from pointer and length, which gives a standard string that compares directly with a
// literal.
std::u16string text(const tCIString& s) { return std::u16string(s.c_str(), s.size()); }

// What a successful write leaves behind: three equal copies, with state and verification word at
// 0. An attribute not yet written has state 3, which the refusal tests rely on. Callers name T
// where the literal's type differs, as with the int 1000 for a uint64_t attribute.
template <class T>
void expectCopies(const tAttribute<T>& a, const T& value) {
  EXPECT_EQ(a.getDefaultValue(), value);
  EXPECT_EQ(a.getRequestedValue(), value);
  EXPECT_EQ(a.getEffectiveValue(), value);
  EXPECT_EQ(a.getValueState(), 0u);
  EXPECT_EQ(a.getVerificationWord(), 0u);
}

TEST(GeneratorRuntime, ThirtyTwoAndSixtyFourBitDefaultsGoIntoAllThreeCopies) {
  tAttribute<uint32_t> divisor(6379);
  tAttributeEnum<nQVVTXA100::tEdge> edge(4865);
  tAttribute<double> rate(4932);
  tAttribute<uint64_t> samples(4880);
  // Set to a nonzero value so that expectCopies proves the write resets it.
  divisor.setVerificationWord(7);
  tFakeProvider provider;
  // The element type is spelled out because the four pointers have different types and nothing
  // could be deduced from them.
  for (nQVQATA200::tAttributeBase* a :
       std::initializer_list<nQVQATA200::tAttributeBase*>{&divisor, &edge, &rate, &samples}) {
    provider.add(*a);
  }
  tStatus2 status;
  EXPECT_EQ(initU32Attribute(&provider, 6379, 4294967295u, nullptr, status), &divisor);
  // Signed enumeration values travel as their 32-bit pattern: -10171 is passed as 4294957125 and
  // must read back as -10171.
  EXPECT_EQ(initU32Attribute(&provider, 4865, std::bit_cast<uint32_t>(int32_t{-10171}), nullptr, status), &edge);
  // The 64-bit entry point serves doubles as well as integers, so a double is passed by its bit
  // pattern; converting 1000.0 to an integer would store a different number.
  EXPECT_EQ(initU64Attribute(&provider, 4932, std::bit_cast<uint64_t>(1000.0), nullptr, status), &rate);
  EXPECT_EQ(initU64Attribute(&provider, 4880, 1000, nullptr, status), &samples);
  EXPECT_EQ(status.getCode(), 0);
  expectCopies(divisor, 4294967295u);
  expectCopies<int32_t>(edge, -10171);
  expectCopies(rate, 1000.0);
  expectCopies<uint64_t>(samples, 1000);
  // The plain entry points attach no range.
  EXPECT_EQ(divisor.getRange(), nullptr);
  EXPECT_EQ(initU32Attribute(&provider, 9999, 1, nullptr, status), nullptr);  // missing: skipped
  EXPECT_EQ(status.getCode(), 0);
}

// Each case aims an entry point at an attribute that exists under that identifier but holds
// another type. The refusal must be a runtime report, and neither attribute may change.
TEST(GeneratorRuntime, AnAttributeOfAnotherWidthOrTypeIsRefusedAndUntouched) {
  tAttribute<double> rate(4932);
  tAttribute<uint32_t> divisor(6379);
  tFakeProvider provider;
  provider.add(rate);
  provider.add(divisor);
  // Static storage lets the lambdas below use it without a capture, and only lambdas without
  // captures convert to the plain function pointer in tCase.
  static constexpr tContinuousRangeFlyweight<uint32_t> kDivisors{2, 5000, 0, 0};

  struct tCase {
    const char* what;
    void (*run)(tFakeProvider&, tStatus2&);
  };
  const tCase cases[] = {
      {"u32 on double", [](tFakeProvider& p, tStatus2& s) { initU32Attribute(&p, 4932, 5, nullptr, s); }},
      {"u64 on u32", [](tFakeProvider& p, tStatus2& s) { initU64Attribute(&p, 6379, 5, nullptr, s); }},
      {"i32 list on u32",
       [](tFakeProvider& p, tStatus2& s) {
         static constexpr int32_t kOne[] = {1};
         static constexpr tDiscreteRangeFlyweight<int32_t> kList{kOne, 1, 0, 0};
         initI32DiscreteRangeAttribute(&p, 6379, 1, nullptr, &kList, s);
       }},
      {"u32 range on double",
       [](tFakeProvider& p, tStatus2& s) { initU32ContinuousRangeAttribute(&p, 4932, 5, nullptr, &kDivisors, s); }},
      {"string on u32", [](tFakeProvider& p, tStatus2& s) { initStringAttribute(&p, 6379, u"x", nullptr, s); }},
  };
  for (const tCase& c : cases) {
    // The attributes are shared by the cases but the status is not, so each refusal is seen by
    // itself.
    tStatus2 status;
    c.run(provider, status);
    EXPECT_THAT(status, HasCode(-50150)) << c.what;
    EXPECT_THAT(status, AtFile(kRuntimePath)) << c.what;
    // State 3 shows that no value has been written since construction, in this case or an earlier
    // one.
    EXPECT_EQ(rate.getValueState(), 3u) << c.what;
    EXPECT_EQ(divisor.getValueState(), 3u) << c.what;
    EXPECT_EQ(divisor.getRange(), nullptr) << c.what;
  }
}

// The attribute keeps the address of the range description, so a description has to live as long
// as the attribute; the static constants here do.
TEST(GeneratorRuntime, RangedEntriesStoreTheDescriptionAndTheSharedRangeObject) {
  static constexpr tContinuousRangeFlyweight<double> kRates{20000, 5e7, 0, 0};
  static constexpr uint32_t kSwitch[] = {0, 1};
  static constexpr tDiscreteRangeFlyweight<uint32_t> kOnOff{kSwitch, 2, 0, 0};
  tAttribute<double> rate(4932);
  tAttribute<uint32_t> flag(8734);
  tFakeProvider provider;
  provider.add(rate);
  provider.add(flag);
  tStatus2 status;
  EXPECT_EQ(initF64ContinuousRangeAttribute(&provider, 4932, 1000, nullptr, &kRates, status), &rate);
  EXPECT_EQ(initU32DiscreteRangeAttribute(&provider, 8734, 0, nullptr, &kOnOff, status), &flag);
  ASSERT_EQ(status.getCode(), 0);
  expectCopies(rate, 1000.0);  // a default outside its range is written as it is
  EXPECT_EQ(rate.getRangeDescription(), &kRates);
  // Asking the factory again for the same description yields the very object the attribute holds,
  // so range objects are shared and not made per attribute.
  EXPECT_EQ(rate.getRange(), nQVQATA200::tRangeFactory::getRangeInstancePtr(kRates, status));
  EXPECT_EQ(flag.getRangeDescription(), &kOnOff);
  EXPECT_NE(flag.getRange(), nullptr);
}

TEST(GeneratorRuntime, AFailedRangeRequestKeepsTheDefaultAndTheDescription) {
  // No other test here uses this description. Had its range object been made already, the request
  // might need no allocation and the fault would not show.
  static constexpr tContinuousRangeFlyweight<double> kFresh{0, 1, 0, 0};
  tAttribute<double> level(5014);
  tFakeProvider provider;
  provider.add(level);
  tStatus2 status;
  {
    // Fails every allocation, so the test does not depend on how many a range request makes.
    nQVTEST000::tFailAllAllocations fail;
    initF64ContinuousRangeAttribute(&provider, 5014, 0.5, nullptr, &kFresh, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  // The value and description are in place although the range request failed; only the range
  // pointer stays null.
  expectCopies(level, 0.5);
  EXPECT_EQ(level.getRangeDescription(), &kFresh);
  EXPECT_EQ(level.getRange(), nullptr);
}

TEST(GeneratorRuntime, StringLiteralsIncludingTheEmptyOneGoIntoAllThreeCopies) {
  tAttribute<tCIString> source(6226);
  tFakeProvider provider;
  provider.add(source);
  tStatus2 status;
  EXPECT_EQ(initStringAttribute(&provider, 6226, u"di/SampleClockTimebase", nullptr, status), &source);
  EXPECT_EQ(text(source.getDefaultValue()), u"di/SampleClockTimebase");
  EXPECT_EQ(text(source.getRequestedValue()), u"di/SampleClockTimebase");
  EXPECT_EQ(text(source.getEffectiveValue()), u"di/SampleClockTimebase");
  EXPECT_EQ(source.getValueState(), 0u);
  // Written over a nonempty value, so empty copies prove that the old text was replaced and the
  // empty literal was not skipped.
  initStringAttribute(&provider, 6226, u"", nullptr, status);
  EXPECT_TRUE(source.getDefaultValue().empty() && source.getRequestedValue().empty() &&
              source.getEffectiveValue().empty());
  // This entry point takes no literal from the caller; it supplies the text APFI0 itself.
  initApfi0Attribute(&provider, 6226, nullptr, nullptr, status);
  EXPECT_EQ(text(source.getEffectiveValue()), u"APFI0");
  EXPECT_EQ(status.getCode(), 0);
}

// The assign functions are called directly, without a provider, so the ordinals count only the
// allocations of the assignment.
TEST(GeneratorRuntime, StringAllocationFailuresReportTheirOwnLines) {
  // The attribute's copies start with 8-unit buffers; a longer literal needs new storage.
  const char16_t* kLong = u"di/SampleClockTimebase";
  {
    tAttribute<tCIString> source(6226);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);  // the temporary string
      assignStringLiteral(source, kLong, status);
    }
    EXPECT_THAT(status, At(kRuntimePath, 59));
    EXPECT_EQ(source.getValueState(), 3u);  // left as it was
  }
  {
    tAttribute<tCIString> source(6226);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(2);  // the default copy
      assignStringLiteral(source, kLong, status);
    }
    // The temporary was built, so the report now comes from the attribute's own path.
    EXPECT_THAT(status, At(kAttributePath, 445));
    EXPECT_EQ(text(source.getRequestedValue()), kLong);  // the other copies are still written
    EXPECT_EQ(text(source.getEffectiveValue()), kLong);
  }
  {
    tAttribute<tCIString> source(6226);
    // Built before the fault is armed. The value already exists, so the first allocation counted
    // is the default copy, where the literal form has its temporary first.
    const tCIString value(kLong);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);  // the default copy
      assignStringValue(source, value, status);
    }
    EXPECT_THAT(status, At(kAttributePath, 454));
    EXPECT_EQ(text(source.getEffectiveValue()), kLong);
  }
  {
    tAttribute<tCIString> source(6226);
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);  // "APFI0" fits the buffers; only the temporary needs storage
      assignApfi0(source, nullptr, status);
    }
    EXPECT_THAT(status, AtFile(kRuntimePath));
    EXPECT_THAT(status, HasCode(-50352));
    // With the temporary missing nothing is copied, so the attribute still counts as unwritten.
    EXPECT_EQ(source.getValueState(), 3u);
  }
}

TEST(GeneratorRuntime, StringListsHoldExactlyOneEmptyStringAndReportTheirFailures) {
  tAttribute<tWideStringList> terminals(1412);
  tFakeProvider provider;
  provider.add(terminals);
  tStatus2 status;
  EXPECT_EQ(initStringListAttribute(&provider, 1412, nullptr, nullptr, status), &terminals);
  ASSERT_EQ(status.getCode(), 0);
  // Pointers, so that the three lists are inspected in place and not copied.
  for (const tWideStringList* copy :
       {&terminals.getDefaultValue(), &terminals.getRequestedValue(), &terminals.getEffectiveValue()}) {
    ASSERT_EQ(copy->size(), 1u);
    EXPECT_TRUE((*copy)[0].empty());
  }
  EXPECT_EQ(terminals.getValueState(), 0u);

  // Used for both failures below: the first must leave it unwritten, which makes it a valid start
  // for the second.
  tAttribute<tWideStringList> fresh(1412);
  tStatus2 listFailed;
  {
    nQVTEST000::tFailNthAllocation fail(1);
    assignEmptyStringList(fresh, nullptr, listFailed);
  }
  EXPECT_THAT(listFailed, At(kRuntimePath, 35));
  EXPECT_EQ(fresh.getValueState(), 3u);
  EXPECT_TRUE(fresh.getDefaultValue().empty());

  // A separate status, because the first one already holds an error.
  tStatus2 copyFailed;
  {
    nQVTEST000::tFailNthAllocation fail(2);  // the default copy's storage
    assignEmptyStringList(fresh, nullptr, copyFailed);
  }
  EXPECT_THAT(copyFailed, At(kAttributePath, 515));
  // A failed default copy does not stop the later ones: the effective list still gets its single
  // string.
  EXPECT_EQ(fresh.getEffectiveValue().size(), 1u);
}

// An observable attribute that counts how often it is asked its identifier.
class tCountingObservable : public tAttributeObservable<int32_t> {
 public:
  using tAttributeObservable<int32_t>::tAttributeObservable;
  // Counts the query and then gives the base class's answer, so behaviour is unchanged.
  nQVVTXA100::tAttributeID getID(tStatus2& status) const override {
    ++idQueries;
    return tAttributeObservable<int32_t>::getID(status);
  }
  // Mutable because getID is const.
  mutable int idQueries = 0;
};

// Puts the attribute into a state that differs from a freshly written one: value 10230, state 1,
// word 5, an observer and a committal strategy. Any field that a rollback misses then shows up.
struct ObservableI32 : ::testing::Test {
  void SetUp() override {
    tStatus2 status;
    // The value goes in first; state, word and the two pointers are then set on top of whatever
    // that write left.
    type._initializeRaw32(10230);
    type.setValueState(1);
    type.setVerificationWord(5);
    type.setObserver(&observer);
    type.setCommittalStrategy(&committal);
  }
  // Compares every property that SetUp gave the attribute, and its identifier, with the starting
  // values.
  void expectUnchanged() {
    EXPECT_EQ(type.getDefaultValue(), 10230);
    EXPECT_EQ(type.getRequestedValue(), 10230);
    EXPECT_EQ(type.getEffectiveValue(), 10230);
    EXPECT_EQ(type.getValueState(), 1u);
    EXPECT_EQ(type.getVerificationWord(), 5u);
    EXPECT_EQ(type.getObserver(), &observer);
    EXPECT_EQ(type.getCommittalStrategy(), &committal);
    EXPECT_EQ(type.id(), 0x1393u);
  }
  tCountingObservable type{0x1393};
  tFakeObserver observer;
  nQVTESTATTR::tFakeCommittal committal;
};

// The observer is called once, with 10230 and state 1 as the former condition and 10150 as the new
// value. On success state and word drop from 1 and 5 to 0.
TEST_F(ObservableI32, TheObserverSeesTheOldStateAndTheNewValue) {
  tStatus2 status;
  const int32_t value = 10150;
  setObservableI32(type, &value, status);
  EXPECT_EQ(status.getCode(), 0);
  expectCopies<int32_t>(type, 10150);
  EXPECT_EQ(observer.previousValues, std::vector<int32_t>{10230});
  EXPECT_EQ(observer.previousStates, std::vector<uint32_t>{1});
  EXPECT_EQ(observer.newValues, std::vector<int32_t>{10150});
  EXPECT_EQ(committal.calls, 0);  // the snapshot owns the strategy pointer, it does not run it
}

TEST_F(ObservableI32, ARefusalPutsTheAttributeBackExactlyAsItWas) {
  // Makes the observer answer with this error, which must reach the caller's status unchanged.
  observer.refuseWith = -200077;
  tStatus2 status;
  const int32_t value = 10150;
  setObservableI32(type, &value, status);
  EXPECT_THAT(status, HasCode(-200077));
  expectUnchanged();
}

TEST_F(ObservableI32, AnErrorOnEntryChangesNothingButTheIdentifierIsStillAsked) {
  tStatus2 status;
  status._setBareCode(-50150);
  // Only the difference matters, so queries made before this point do not count.
  const int idQueriesBefore = type.idQueries;
  const int32_t value = 10150;
  setObservableI32(type, &value, status);
  EXPECT_EQ(type.idQueries, idQueriesBefore + 1);
  // The observer was not consulted at all, so the unchanged attribute is not the result of a
  // rollback.
  EXPECT_TRUE(observer.newValues.empty());
  expectUnchanged();
  status.clear();
}

}  // namespace
