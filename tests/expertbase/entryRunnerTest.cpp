/*
 * Runs packed lists of attribute entries against a fake provider and checks what each run leaves
 * behind. applyEntries takes the entries in list order, looks each identifier up in the provider
 * and, where an attribute is found, gives it its default and, for a ranged entry, a range
 * description and the range object made from it. One status travels through the run: an error
 * already in it, or raised by an entry, stops everything after that point, while a warning does
 * not. The tests tell attributes that a run has set from untouched ones by the value state, 0
 * against 3.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "module/expertbase/generator/entries.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nRVIGen;
using nQVQATA200::tAttributeBase;
using nQVQATA200::tAttributeEnum;
using nQVQATA200::tAttributeObservable;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;
using nQVQATA200::tWideStringList;
using nQVTESTATTR::tFakeObserver;
using nQVTESTATTR::tFakeProvider;

constexpr double kMax = std::numeric_limits<double>::max();

constexpr int32_t kEdges[] = {10280, 10171};
// The tests compare description addresses, not contents, so an entry and its expectation must name
// this same object; an equal copy would fail.
constexpr tDiscreteRangeFlyweight<int32_t> kEdgeList{kEdges, 2, 0, 0};
constexpr int32_t kTypes[] = {10150, 10230};
constexpr tDiscreteRangeFlyweight<int32_t> kTypeList{kTypes, 2, 0, 0};
constexpr uint32_t kOnOff[] = {0, 1};
constexpr tDiscreteRangeFlyweight<uint32_t> kOnOffList{kOnOff, 2, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kDivisors{2, 4294967295u, 0, 0};
// The default paired with this range is 1536 = 1024 + 512, so it tests a value between the two
// ends and not an end itself.
constexpr tIntervalRangeFlyweight<uint32_t> kBuffer = nQVQATA200::makeIntervalRange(1024, 524288, 512);
constexpr tContinuousRangeFlyweight<double> kAllDoubles{-kMax, kMax, 0, 0};
constexpr double kLimits[] = {0.1, 1, 10};
constexpr tDiscreteRangeFlyweight<double> kUpperLimits{kLimits, 3, 2, 1};
constexpr tContinuousRangeFlyweight<uint64_t> kCounts{2, 1000000, 0, 0};
constexpr uint64_t kSizes[] = {4, 8};
constexpr tDiscreteRangeFlyweight<uint64_t> kSizeList{kSizes, 2, 0, 0};
constexpr const char16_t* kSources[] = {u"PFI0", u"PFI6"};
constexpr tDiscreteRangeFlyweight<tCIString> kSourceList{kSources, 2, 0, 0};

// One entry of every kind, identifiers 1 to 15 in order.
constexpr std::array<tEntry, 15> kEveryKind = {{
    u32Entry(1, 0xFFFFFFFF),
    f64Entry(2, 2.5),
    i32Discrete(3, 10171, kEdgeList),
    u32Discrete(4, 1, kOnOffList),
    u32Continuous(5, 100, kDivisors),
    u32Interval(6, 1536, kBuffer),
    f64Continuous(7, 0.0, kAllDoubles),
    f64Discrete(8, 10, kUpperLimits),
    u64Continuous(9, 1000, kCounts),
    u64Discrete(10, 8, kSizeList),
    stringEntry(11, u"PFI6"),
    stringDiscrete(12, u"PFI0", kSourceList),
    apfi0Entry(13),
    stringListEntry(14),
    observableI32Discrete(15, 10230, kTypeList),
}};

// A complete provider for kEveryKind.
struct tEveryKind {
  // The body runs after all members are built, so the provider receives addresses of finished
  // attributes. Those addresses point into this same object, so a copy of it would have a provider
  // that still refers to the source's attributes.
  tEveryKind() {
    for (tAttributeBase* a : all()) provider.add(*a);
  }
  // Lists the attributes in identifier order. It goes on returning all fifteen after a test has
  // erased or replaced some in the provider, which is how the tests can look at attributes that a
  // run could not reach.
  std::vector<tAttributeBase*> all() {
    return {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10, &a11, &a12, &a13, &a14, &a15};
  }
  tAttribute<uint32_t> a1{1};
  tAttribute<double> a2{2};
  tAttributeEnum<nQVVTXA100::tEdge> a3{3};
  tAttribute<uint32_t> a4{4};
  tAttribute<uint32_t> a5{5};
  tAttribute<uint32_t> a6{6};
  tAttribute<double> a7{7};
  tAttribute<double> a8{8};
  tAttribute<uint64_t> a9{9};
  tAttribute<uint64_t> a10{10};
  tAttribute<tCIString> a11{11};
  tAttribute<tCIString> a12{12};
  tAttribute<tCIString> a13{13};
  tAttribute<tWideStringList> a14{14};
  tAttributeObservable<int32_t> a15{15};
  tFakeProvider provider;
};

// Copies by the stored length, so the comparisons are by content and an embedded null would not
// cut the text short.
std::u16string text(const tCIString& s) { return std::u16string(s.c_str(), s.size()); }

TEST(EntryRunner, AppliesEveryKindOnACompleteProvider) {
  tEveryKind e;
  tFakeObserver observer;
  e.a15.setObserver(&observer);
  tStatus2 status;
  applyEntries(kPacked<kEveryKind>, &e.provider, status);
  // A fatal check, because the expectations below mean nothing if the run stopped part of the way.
  ASSERT_EQ(status.getCode(), 0);
  for (tAttributeBase* a : e.all()) {
    EXPECT_EQ(a->getValueState(), 0u) << a->id();
    EXPECT_EQ(a->getVerificationWord(), 0u) << a->id();
  }
  // The largest 32-bit value shows that the default survives packing without being narrowed or
  // taken as signed.
  EXPECT_EQ(e.a1.getEffectiveValue(), 0xFFFFFFFFu);
  EXPECT_EQ(e.a2.getRequestedValue(), 2.5);
  EXPECT_EQ(e.a3.getEffectiveValue(), 10171);
  EXPECT_EQ(e.a6.getDefaultValue(), 1536u);
  EXPECT_EQ(e.a9.getEffectiveValue(), 1000u);
  EXPECT_EQ(text(e.a11.getEffectiveValue()), u"PFI6");
  EXPECT_EQ(text(e.a12.getEffectiveValue()), u"PFI0");
  EXPECT_EQ(text(e.a13.getEffectiveValue()), u"APFI0");
  EXPECT_EQ(e.a14.getDefaultValue().size(), 1u);
  EXPECT_EQ(e.a15.getEffectiveValue(), 10230);
  // A vector with one element also proves that the observer was told exactly once.
  EXPECT_EQ(observer.newValues, std::vector<int32_t>{10230});

  // Every ranged entry holds its description and its range, and its default lies in it.
  EXPECT_EQ(e.a3.getRangeDescription(), &kEdgeList);
  EXPECT_EQ(e.a6.getRangeDescription(), &kBuffer);
  EXPECT_EQ(e.a12.getRangeDescription(), &kSourceList);
  EXPECT_EQ(e.a15.getRangeDescription(), &kTypeList);
  EXPECT_TRUE(e.a3.getRange()->contains(e.a3.getDefaultValue()));
  EXPECT_TRUE(e.a4.getRange()->contains(e.a4.getDefaultValue()));
  EXPECT_TRUE(e.a5.getRange()->contains(e.a5.getDefaultValue()));
  EXPECT_TRUE(e.a6.getRange()->contains(e.a6.getDefaultValue()));
  EXPECT_TRUE(e.a7.getRange()->contains(e.a7.getDefaultValue()));
  EXPECT_TRUE(e.a8.getRange()->contains(e.a8.getDefaultValue()));
  EXPECT_TRUE(e.a9.getRange()->contains(e.a9.getDefaultValue()));
  EXPECT_TRUE(e.a10.getRange()->contains(e.a10.getDefaultValue()));
  EXPECT_TRUE(e.a12.getRange()->contains(e.a12.getDefaultValue()));
  EXPECT_TRUE(e.a15.getRange()->contains(e.a15.getDefaultValue()));
  // Plain entries carry no description, so their attributes end up without a range object.
  EXPECT_EQ(e.a1.getRange(), nullptr);
  EXPECT_EQ(e.a11.getRange(), nullptr);
}

TEST(EntryRunner, SkipsMissingAttributesSilentlyAndSetsAllOthers) {
  tEveryKind e;
  // Erasing removes only the provider's way to the attribute; the object stays alive in the
  // fixture, so its state can still be read below.
  e.provider.attributes.erase(3);
  e.provider.attributes.erase(11);
  e.provider.attributes.erase(15);
  tStatus2 status;
  applyEntries(kPacked<kEveryKind>, &e.provider, status);
  EXPECT_EQ(status.getCode(), 0);
  // The three absent identifiers are looked up as well: absence is discovered by the lookup and
  // does not shorten the run.
  EXPECT_EQ(e.provider.lookups.size(), 15u);
  for (tAttributeBase* a : e.all()) {
    const bool missing = a->id() == 3 || a->id() == 11 || a->id() == 15;
    EXPECT_EQ(a->getValueState(), missing ? 3u : 0u) << a->id();
  }
}

TEST(EntryRunner, AWarningStopsNothingAndAnErrorOnEntryLooksNothingUp) {
  tEveryKind warned;
  tStatus2 warning;
  warning._setBareCode(200017);
  applyEntries(kPacked<kEveryKind>, &warned.provider, warning);
  // The run neither clears nor replaces a warning that the caller brought along.
  EXPECT_EQ(warning.getCode(), 200017);
  // Attribute 15 belongs to the last entry, so its state shows that the whole list ran.
  EXPECT_EQ(warned.a15.getValueState(), 0u);

  tEveryKind e;
  tStatus2 error;
  error._setBareCode(-50150);
  applyEntries(kPacked<kEveryKind>, &e.provider, error);
  EXPECT_TRUE(e.provider.lookups.empty());
  for (tAttributeBase* a : e.all()) EXPECT_EQ(a->getValueState(), 3u);
  error.clear();
}

TEST(EntryRunner, AfterAnErrorNoLaterEntryTouchesAnyAttribute) {
  // Entry 5 meets an attribute of the wrong type; entries 6 to 15 must stay untouched.
  tEveryKind e;
  tAttribute<double> wrong(5);
  // This takes over the slot of e.a5, which the run can then no longer reach. That is why
  // attribute 5 counts as untouched in the loop below, along with 6 to 15.
  e.provider.attributes[5] = &wrong;
  tStatus2 status;
  applyEntries(kPacked<kEveryKind>, &e.provider, status);
  EXPECT_THAT(status, HasCode(-50150));
  // Identifier 5 is in the log because the type can be found wrong only after the lookup; 6 is
  // not, because the error stops the run first.
  EXPECT_EQ(e.provider.lookups, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  for (tAttributeBase* a : e.all()) {
    EXPECT_EQ(a->getValueState(), a->id() < 5 ? 0u : 3u) << a->id();
  }
  EXPECT_EQ(wrong.getValueState(), 3u);
}

// The value 10150 is in kTypeList, so only the observer can cause the refusal. The plain entry
// comes second as a witness: if the run went on, attribute 1 would change state.
constexpr std::array<tEntry, 2> kRefusedThenPlain = {{observableI32Discrete(15, 10150, kTypeList), u32Entry(1, 7)}};

TEST(EntryRunner, AnObservableEntryWhoseObserverRefusesLeavesItAsBeforeAndStopsTheRest) {
  tEveryKind e;
  // The earlier value differs from the entry's 10150, and state 1 differs from both the set state
  // 0 and the untouched state 3, so a partial write or a reset would show.
  e.a15._initializeRaw32(10230);
  e.a15.setValueState(1);
  tFakeObserver observer;
  observer.refuseWith = -200077;
  e.a15.setObserver(&observer);
  tStatus2 status;
  applyEntries(kPacked<kRefusedThenPlain>, &e.provider, status);
  EXPECT_THAT(status, HasCode(-200077));
  EXPECT_EQ(e.a15.getEffectiveValue(), 10230);
  EXPECT_EQ(e.a15.getDefaultValue(), 10230);
  EXPECT_EQ(e.a15.getValueState(), 1u);
  EXPECT_EQ(e.a15.getRangeDescription(), nullptr);  // no range after a refusal
  EXPECT_EQ(e.a1.getValueState(), 3u);
}

// A description the range factory has not met before, so it must allocate.
constexpr tContinuousRangeFlyweight<double> kFresh{-1, 1, 0, 0};
constexpr std::array<tEntry, 2> kFreshRangeThenPlain = {{f64Continuous(7, 0.25, kFresh), u32Entry(1, 7)}};

TEST(EntryRunner, AFailedRangeRequestKeepsDefaultAndDescriptionAndStopsTheRest) {
  tEveryKind e;
  tStatus2 status;
  {
    // The block ends the allocation failures before the expectations run, since those build
    // vectors and may build messages. The fixture and the status are made before the failures
    // begin.
    nQVTEST000::tFailAllAllocations fail;
    applyEntries(kPacked<kFreshRangeThenPlain>, &e.provider, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  // Unlike a refusal by an observer, a failed range request undoes nothing: the default and the
  // description stay, and only the range object is absent.
  EXPECT_EQ(e.a7.getEffectiveValue(), 0.25);
  EXPECT_EQ(e.a7.getRangeDescription(), &kFresh);
  EXPECT_EQ(e.a7.getRange(), nullptr);
  EXPECT_EQ(e.a1.getValueState(), 3u);
  EXPECT_EQ(e.provider.lookups, std::vector<uint32_t>{7});
}

// More descriptions than a run keeps at once, each named by two entries, so
// that descriptions share the run's places for the range objects.
constexpr size_t kManyRanges = 20;
// Description i runs from i to 1000 + i, so the twenty differ in content, as in 0 to 1000, 1 to
// 1001 and so on up to 19 to 1019, and a mix-up between two of them can be seen.
constexpr std::array<tContinuousRangeFlyweight<uint32_t>, kManyRanges> kManyDivisors = [] {
  std::array<tContinuousRangeFlyweight<uint32_t>, kManyRanges> out{};
  for (uint32_t i = 0; i < kManyRanges; ++i) out[i] = {i, 1000 + i, 0, 0};
  return out;
}();
// Entry k names description k % 20, so the two uses of one description lie 20 entries apart with
// all the others between them: entries 0 and 20 share the first. Each default lies in its range,
// for example 39 in 19 to 1019.
constexpr std::array<tEntry, 2 * kManyRanges> kEachRangeTwice = [] {
  std::array<tEntry, 2 * kManyRanges> out{};
  for (uint32_t k = 0; k < out.size(); ++k) out[k] = u32Continuous(100 + k, k, kManyDivisors[k % kManyRanges]);
  return out;
}();

// A description in writable data, filled while loading.
tContinuousRangeFlyweight<double> filledAtLoad{-1, 1, 0, 0};
// The entries refer to filledAtLoad by address, so its bounds are read when the list runs and not
// when the list is built.
constexpr std::array<tEntry, 2> kTwice = {{f64Continuous(2, 0.5, filledAtLoad), f64Continuous(7, 0.5, filledAtLoad)}};

TEST(EntryRunner, EveryRangedEntryGetsTheFactorysObjectForItsOwnDescription) {
  // The provider keeps pointers to the attributes while more are appended. A deque leaves its
  // elements in place when it grows at the end; a vector could move them and leave those pointers
  // dangling.
  std::deque<tAttribute<uint32_t>> attributes;
  tFakeProvider provider;
  for (uint32_t k = 0; k < kEachRangeTwice.size(); ++k) provider.add(attributes.emplace_back(100 + k));
  tStatus2 status;
  applyEntries(kPacked<kEachRangeTwice>, &provider, status);
  ASSERT_EQ(status.getCode(), 0);
  for (uint32_t k = 0; k < attributes.size(); ++k) {
    const auto& description = kManyDivisors[k % kManyRanges];
    EXPECT_EQ(attributes[k].getRangeDescription(), &description) << k;
    // Asking the factory again for the same description must give the same pointer, so this
    // compares object identity and not merely equal bounds.
    EXPECT_EQ(attributes[k].getRange(), nQVQATA200::tRangeFactory::getRangeInstancePtr(description, status)) << k;
  }

  // A description in writable data that reads differently by the next run
  // gets the factory's fresh object there.
  filledAtLoad.maximum = 1;
  tEveryKind e;
  applyEntries(kPacked<kTwice>, &e.provider, status);
  nQVQATA200::iRange<double>* first = e.a7.getRange();
  // The address stays the same and only the content changes, so an object remembered by address
  // from the previous run would be the wrong one.
  filledAtLoad.maximum = 2;
  applyEntries(kPacked<kTwice>, &e.provider, status);
  // One check covers all the runs above: an error from an earlier one would stay in the status and
  // make the later ones do nothing.
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_NE(e.a2.getRange(), first);
  EXPECT_EQ(e.a2.getRange()->maximum(), 2.0);
  EXPECT_EQ(e.a7.getRange(), e.a2.getRange());
}

TEST(EntryRunner, ASecondRunRestoresEveryDefault) {
  tEveryKind e;
  tStatus2 status;
  applyEntries(kPacked<kEveryKind>, &e.provider, status);
  // The value and the state are changed directly in the attribute, so the checks below pass only
  // if the second run writes both again.
  e.a5._requestedCopy() = 42;
  e.a5.setValueState(1);
  e.a11._effectiveCopy().assign(u"PFI9");
  applyEntries(kPacked<kEveryKind>, &e.provider, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(e.a5.getRequestedValue(), 100u);
  EXPECT_EQ(e.a5.getValueState(), 0u);
  EXPECT_EQ(text(e.a11.getEffectiveValue()), u"PFI6");
}

// Lists packed one after the other in one block over one pool, their texts
// shared by content: each list runs its own entries with its own texts.
constexpr std::array<tEntry, 2> kTextThenPlain = {{stringEntry(11, u"PFI6"), u32Entry(1, 7)}};
// The identifiers run 12, 11, 3, so a run that sorted them would be noticed. Attribute 11 gets
// PFI0 here but PFI6 in the other two lists, which exposes a text taken from the wrong list.
constexpr std::array<tEntry, 3> kOtherTexts = {
    {stringDiscrete(12, u"PFI0", kSourceList), stringEntry(11, u"PFI0"), i32Discrete(3, 10280, kEdgeList)}};
using tBlock = tPackedFamily<kTextThenPlain, kOtherTexts, kEveryKind>;
// The test below finds its expected values by list index, so the order of the lists in the block
// is pinned at compile time.
static_assert(tBlock::count == 3 && tBlock::indexOf<kTextThenPlain>() == 0 && tBlock::indexOf<kOtherTexts>() == 1 &&
              tBlock::indexOf<kEveryKind>() == 2);

TEST(EntryRunner, EachListOfOneBlockRunsItsOwnEntriesAndTexts) {
  const std::vector<std::vector<uint32_t>> lookups = {
      {11, 1}, {12, 11, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
  // Each pair holds the text of attribute 11, then that of attribute 12. The first list has no
  // entry for 12.
  const std::vector<std::pair<std::u16string, std::u16string>> texts = {
      {u"PFI6", u""}, {u"PFI0", u"PFI0"}, {u"PFI6", u"PFI0"}};
  for (size_t i = 0; i < tBlock::count; ++i) {
    // A new fixture for each list keeps values set by one list from hiding an entry that the next
    // one fails to apply.
    tEveryKind e;
    tStatus2 status;
    applyEntries(tBlock::list(i), &e.provider, status);
    ASSERT_EQ(status.getCode(), 0) << i;
    EXPECT_EQ(e.provider.lookups, lookups[i]) << i;
    EXPECT_EQ(text(e.a11.getEffectiveValue()), texts[i].first) << i;
    EXPECT_EQ(text(e.a12.getEffectiveValue()), texts[i].second) << i;
  }
}

}  // namespace
