/*
 * Builds status descriptions and compares the ordered list of items, each an id with a typed
 * value, that describeItems reads from them. Generic and conflicting descriptions are filled by
 * setters that keep their failures in itemStatus, while range descriptions are filled by their
 * constructor, which reports into the status passed in. setStatus then stores a copy in the
 * status, independent of the description it was given. The last test repeats these paths with
 * allocations failing.
 */
#include <gtest/gtest.h>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "tests/runtime/testPrelude.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNR100::nQVKOALA_1_0;
using nQVTEST000::Enum;
using nQVTEST000::F64;
using nQVTEST000::U32;
using nQVTEST000::U64;
using nQVTEST000::WStr;
using Items = std::vector<tItem>;

// Each attribute setter adds two items, 43 with the attribute id and then 83 with the value. An
// enum value also carries its attribute id, so the same number under another attribute is a
// different item.
TEST(StatusDescriptions, GenericSettersAddTheIdThenTheValue) {
  tGenericStatusDescription d;
  d.addEnumAttribute(0x1234, 10050);
  // A negative number cannot be an enum value here, so -1 is stored as the unsigned 4294967295.
  d.addEnumOrNumberAttribute(0x1235, -1);
  d.addDoubleAttribute(0x1236, 2.5);
  d.addWStringAttribute(0x1237, nQVSTL100::tWString(u"PFI0"));
  // The item setters add a single item under the id they are given, with no 43 item before it.
  d.addWStringItem(205, nQVSTL100::tWString(u"Dev1/ai0"));
  d.addU32ReportItem(45, 7);
  // The text form splits these eight bytes after the second: 0102, then 030405060708.
  const uint8_t tail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  d.addDeviceGUIDReportItem(nQVHUXO100::tGUID(0x01020304, 0x0506, 0x0708, tail));
  EXPECT_EQ(describeItems(d), (Items{{43, Id(0x1234)},
                                     {83, Enum(0x1234, {10050})},
                                     {43, Id(0x1235)},
                                     {83, U32({4294967295u})},
                                     {43, Id(0x1236)},
                                     {83, F64({2.5})},
                                     {43, Id(0x1237)},
                                     {83, WStr({u"PFI0"})},
                                     {205, WStr({u"Dev1/ai0"})},
                                     {45, U32({7})},
                                     {1, "guid{01020304-0506-0708-0102-030405060708}"}}));
  EXPECT_EQ(d.itemStatus.getCode(), 0);
}

// Item 43 names the attribute and 36 holds the rejected value. A continuous range follows with 115
// for the upper limit and 116 for the lower, although the constructor takes the lower one first; a
// discrete range follows with the allowed values in one item, 19.
TEST(StatusDescriptions, RangeDescriptionsListTheirItemsInOrder) {
  tStatus2 s;
  EXPECT_EQ(describeItems(tContinuousRangeErrorDescription<double>(12.0, 0x1000, -10.0, 10.0, s)),
            (Items{{43, Id(0x1000)}, {36, F64({12.0})}, {115, F64({10.0})}, {116, F64({-10.0})}}));
  EXPECT_EQ(describeItems(tContinuousRangeErrorDescription<uint64_t>(9, 0x1001, 1, 8, s)),
            (Items{{43, Id(0x1001)}, {36, U64({9})}, {115, U64({8})}, {116, U64({1})}}));
  // The element type picks the item type: int32_t values become enum values of the attribute,
  // doubles stay plain numbers.
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<int32_t>(5, 0x1002, {1, 2}, s)),
            (Items{{43, Id(0x1002)}, {36, Enum(0x1002, {5})}, {19, Enum(0x1002, {1, 2})}}));
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<double>(0.5, 0x1003, {1.0, 2.0}, s)),
            (Items{{43, Id(0x1003)}, {36, F64({0.5})}, {19, F64({1.0, 2.0})}}));
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> names;
  names.push_back(nQVVTXS100::tCaseInsensitiveBasicString(u"PFI0"));
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<nQVVTXS100::tCaseInsensitiveBasicString>(
                nQVVTXS100::tCaseInsensitiveBasicString(u"x"), 0x1004, names, s)),
            (Items{{43, Id(0x1004)}, {36, WStr({u"x"})}, {19, WStr({u"PFI0"})}}));
  // Building a description of an error is not itself an error, so the shared status is still 0
  // after all five.
  EXPECT_EQ(s.getCode(), 0);
}

TEST(StatusDescriptions, UnsignedDiscreteListsAreEnumValuesOnlyWhenNoneIsNegative) {
  tStatus2 s;
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<uint32_t>(4, 0x20, {0, 1, 2, 3}, s)),
            (Items{{43, Id(0x20)}, {36, Enum(0x20, {4})}, {19, Enum(0x20, {0, 1, 2, 3})}}));
  // Read as signed, 0xFFFFFFFF is -1 and 0x80000000 is the lowest int32_t, so both the value and
  // the list turn into plain U32 items. The list stays one type: its 1 is a number too, not an
  // enum value.
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<uint32_t>(0xFFFFFFFF, 0x20, {0x80000000u, 1}, s)),
            (Items{{43, Id(0x20)}, {36, U32({0xFFFFFFFF})}, {19, U32({0x80000000u, 1})}}));
  // An empty list has no negative member, so it still counts as enum values and its item is added
  // without any.
  EXPECT_EQ(describeItems(tDiscreteRangeErrorDescription<uint32_t>(1, 0x20, {}, s)),
            (Items{{43, Id(0x20)}, {36, Enum(0x20, {1})}, {19, Enum(0x20, {})}}));
}

// The pairs have the same shape as the generic ones, but the value goes under id 25 instead of 83.
TEST(StatusDescriptions, ConflictingAttributesAddTheIdThenValue25) {
  tConflictingAttributesStatusDescription d;
  d.addConflictingEnumAttribute(1, 10);
  d.addConflictingU32Attribute(2, 20);
  d.addConflictingF64Attribute(3, 0.25);
  d.addConflictingU64Attribute(4, 40);
  d.addConflictingWStringAttribute(5, nQVSTL100::tWString(u"w"));
  EXPECT_EQ(describeItems(d), (Items{{43, Id(1)},
                                     {25, Enum(1, {10})},
                                     {43, Id(2)},
                                     {25, U32({20})},
                                     {43, Id(3)},
                                     {25, F64({0.25})},
                                     {43, Id(4)},
                                     {25, U64({40})},
                                     {43, Id(5)},
                                     {25, WStr({u"w"})}}));
}

TEST(StatusDescriptions, TheRecordedCopyIsAPlainDescriptionWithEqualItems) {
  tGenericStatusDescription d;
  d.addEnumAttribute(0x99, 3);
  tStatus2 status;
  // The status takes a copy of d, so d keeps its items and can be compared with the copy below.
  setStatus(status, -200077, "source\\qvmfxx\\x", 10, &d);
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_EQ(describeItems(*status.getDescription()), describeItems(d));
  int32_t code = 0;
  // The copy has the base class whatever class was passed in. The cast is needed because getClass
  // is not const while getDescription returns a pointer to const.
  EXPECT_STREQ(const_cast<nQVTRAX100::tStatus2Description*>(status.getDescription())->getClass(code).getName(),
               "nQVTRAX100::tStatus2Description");
  tStatus2 scratch;
  const auto* clone = status.getDescription()->cloneDescription(scratch);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(describeItems(*clone), describeItems(d));
  // The clone belongs to the caller, apart from the status, and has to be deleted here or it would
  // leak.
  delete static_cast<const nQVHUXO100::tObject*>(clone);
}

TEST(StatusDescriptions, AllocationFailuresLandInTheItemStatusAndLeakNothing) {
  // The member setters keep failures in itemStatus; the report itself goes
  // on with the items that could be added.
  nQVTEST000::sweepAllocationFailures([] {
    tGenericStatusDescription d;
    d.addWStringAttribute(0x10, nQVSTL100::tWString(u"some/terminal"));
    d.addEnumAttribute(0x11, 1);
    tStatus2 status;
    setStatus(status, -200077, "f", 1, &d);
    // Losing items must not lose the error: the status has its code in every run.
    EXPECT_EQ(status.getCode(), -200077);
    // A description short of items says so in its own status.
    if (d.itemCount() < 4) return nQVTEST000::tSweepOutcome<size_t>{d.itemStatus.getCode(), 0};
    return nQVTEST000::tSweepOutcome<size_t>{d.itemStatus.getCode(), d.itemCount()};
  });

  // A range description built on the operation's own status passes -50352
  // on, so it comes first and the error about to be reported is dropped.
  const auto summary = nQVTEST000::sweepAllocationFailures([] {
    tStatus2 status;
    {
      tContinuousRangeErrorDescription<double> d(12.0, 0x1000, -10.0, 10.0, status);
      setStatus(status, -200077, "f", 1, &d);
    }
    return nQVTEST000::tSweepOutcome<int>{status.getCode(), 0};
  });
  // Without at least one allocation the sweep would have had nothing to fail and would prove
  // nothing.
  EXPECT_GT(summary.allocations, 0u);

  // A string list's description copies the allowed names first; a copy that
  // cannot be made is reported, never a description without its list.
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> names;
  // The names and the value are made outside the sweep, so only the description's own allocations
  // are made to fail.
  names.push_back(nQVVTXS100::tCaseInsensitiveBasicString(u"PFI0"));
  names.push_back(nQVVTXS100::tCaseInsensitiveBasicString(u"PFI1"));
  const nQVVTXS100::tCaseInsensitiveBasicString value(u"x");
  nQVTEST000::sweepAllocationFailures([&names, &value] {
    tStatus2 status;
    tDiscreteRangeErrorDescription<nQVVTXS100::tCaseInsensitiveBasicString> d(value, 0x1004, names, status);
    // describeItems allocates as well, so the planned failure has to end before it runs; otherwise
    // it could hit the reading instead of the constructor.
    nQVTEST000::endPlannedFailure();
    return nQVTEST000::tSweepOutcome<Items>{status.getCode(), describeItems(d)};
  });
}

}  // namespace
