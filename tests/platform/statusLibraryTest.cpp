/*
 * Covers the status object and its description: how a code is recorded with its location, which of
 * two codes survives, and how description items are copied and serialized. A negative code is an
 * error, a positive one a warning and 0 success. Items are added through a status of their own,
 * and an error in it stops further additions. Several tests make allocations fail inside a scope
 * to show what is kept when memory runs out.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTRAX100::tStatus2Description;

TEST(StatusLibrary, RecordsCodeLocationAndACopyOfTheDescription) {
  tStatus2Description d;
  tStatus2 itemStatus;
  d.addReportItem(43, nQVTRAX100::tPropertyIDReportable(0x1234, itemStatus), itemStatus);
  tStatus2 status;
  // The result is nonzero when the location and description were stored, and 0 when they could not
  // be, as the allocation test below shows.
  EXPECT_NE(status._allocateImplementationObject(-50150, "qvtarnru", "source\\x", 17, &d), 0);
  // Later changes to the caller's description do not reach the copy.
  d.addReportItem(36, nQVTRAX100::tIntrinsicTypeReportable<uint32_t>(5, itemStatus), itemStatus);

  EXPECT_EQ(status.getCode(), -50150);
  EXPECT_STREQ(status.getComponent(), "qvtarnru");
  EXPECT_STREQ(status.getFile(), "source\\x");
  EXPECT_EQ(status.getLine(), 17u);
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_EQ(describeItems(*status.getDescription()), (std::vector<tItem>{{43, nQVTEST000::Id(0x1234)}}));

  int32_t brokerStatus = 0;
  // getClass is not a const method, so the const is cast away just to ask for the name.
  EXPECT_EQ(const_cast<nQVTRAX100::tStatus2Description*>(status.getDescription())->getClass(brokerStatus).getName(),
            std::string("nQVTRAX100::tStatus2Description"));

  tStatus2 copy(status);
  EXPECT_EQ(copy.getLine(), 17u);
  // A copied status owns a description of its own: another address with equal items.
  EXPECT_NE(copy.getDescription(), status.getDescription());
  EXPECT_EQ(describeItems(*copy.getDescription()), describeItems(*status.getDescription()));
}

TEST(StatusLibrary, KeepsTheCodeWhenTheLocationCannotBeAllocated) {
  tStatus2 status;
  {
    nQVTEST000::tFailAllAllocations fail;
    EXPECT_EQ(status._allocateImplementationObject(-50004, "qvtarnru", "f", 1, nullptr), 0);
  }
  EXPECT_EQ(status.getCode(), -50004);
  // Without an implementation object there is no location, and getFile answers with an empty
  // string instead of null.
  EXPECT_EQ(status.getImplementation(), nullptr);
  EXPECT_STREQ(status.getFile(), "");
}

TEST(StatusLibrary, CountsAnErrorOverwrittenWithoutAClear) {
  tStatus2 status;
  status._allocateImplementationObject(-1, "c", "f", 1, nullptr);
  // Clearing in between makes the next error a fresh one, so -2 is not counted, while -3 replaces
  // an uncleared -2 and is.
  status.clear();
  status._allocateImplementationObject(-2, "c", "f", 2, nullptr);
  EXPECT_EQ(nQVTRAX100::errorOverwriteCount(), 0u);
  status._allocateImplementationObject(-3, "c", "f", 3, nullptr);
  EXPECT_EQ(nQVTRAX100::errorOverwriteCount(), 1u);
  // The counter is shared beyond this status object, so it is put back to 0 for the checks of
  // other tests.
  nQVTRAX100::resetErrorOverwriteCount();
}

TEST(StatusLibrary, PlatformReportsFollowThePrecedenceRules) {
  struct tCase {
    int32_t before;
    int32_t code;
    int32_t after;
  };
  // The first error stays: -3 then -5 is still -3. An error replaces a warning, a warning is taken
  // only over 0, so 8 then 7 stays 8, and success changes nothing.
  for (const tCase c : {tCase{0, -5, -5}, tCase{7, -5, -5}, tCase{-3, -5, -3}, tCase{0, 7, 7}, tCase{8, 7, 8},
                        tCase{-3, 7, -3}, tCase{0, 0, 0}, tCase{8, 0, 8}}) {
    tStatus2 status;
    if (c.before != 0) status._setBareCode(c.before);
    nQVTRAX100::recordPlatformStatus(status, c.code, "qvtraxu", "f", 1);
    EXPECT_EQ(status.getCode(), c.after) << c.before << " then " << c.code;
    // The plain integer form must follow the same rules as the status object.
    int32_t plain = c.before;
    nQVTRAX100::recordPlatformCode(plain, c.code);
    EXPECT_EQ(plain, c.after) << c.before << " then " << c.code;
  }
}

TEST(StatusLibrary, AFailedReportableCopyRecordsMemoryFullAndAddsNothing) {
  tStatus2Description d;
  tStatus2 itemStatus;
  // Created before allocations fail, so the failure can only come from the copy that addReportItem
  // makes.
  nQVTRAX100::tIntrinsicTypeReportable<double> value(1.5, itemStatus);
  {
    nQVTEST000::tFailAllAllocations fail;
    d.addReportItem(36, value, itemStatus);
  }
  EXPECT_EQ(itemStatus.getCode(), -50352);
  EXPECT_EQ(d.itemCount(), 0u);
  // With the error in the item status, later items are not added either.
  d.addReportItem(36, value, itemStatus);
  EXPECT_EQ(d.itemCount(), 0u);
}

TEST(StatusLibrary, DescriptionSurvivesASerializedRoundTrip) {
  tStatus2Description d;
  tStatus2 s;
  nQVSTL100::tVector<int32_t> values{1, 2, 3};
  d.addReportItem(43, nQVTRAX100::tPropertyIDReportable(0x10, s), s);
  // The vector is one item's payload, so the round trip also covers an item of variable length.
  d.addReportItem(19, nQVTRAX100::tEnumPropertyReportable(0x10, values, s), s);
  d.addNewline(s);
  d.addReportItem(36, nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString>(u"ai0", s), s);
  nQVHUXO100::tBinaryObjectWriter writer;
  d.writeExternal(writer, s);

  tStatus2Description copy;
  // The reader gets a pointer into the writer's buffer, so the writer must outlive it.
  nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), writer.bytes().size());
  copy.readExternal(reader, s);
  EXPECT_EQ(s.getCode(), 0);
  EXPECT_EQ(describeItems(copy), describeItems(d));

  // A truncated stream gives an error status, never a read past the end.
  for (size_t cut = 0; cut < writer.bytes().size(); ++cut) {
    tStatus2Description partial;
    tStatus2 status;
    nQVHUXO100::tBinaryObjectReader shortReader(writer.bytes().data(), cut);
    partial.readExternal(shortReader, status);
    EXPECT_NE(status.getCode(), 0) << cut;
  }
}

}  // namespace
