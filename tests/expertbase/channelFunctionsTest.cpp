/*
 * Checks the free functions that the channel experts share: splitting and qualifying terminal
 * names, narrowing text, converting doubles to 32-bit counts, adding report items, searching a
 * product's channel lists and casting attributes. Most tests call one function on a table of
 * inputs and compare its result with the status code it leaves. Where a function takes a status, a
 * second call with an error already in it shows what is returned then. The terminal tests need
 * more: their fixture registers two devices and creates the terminal utilities that resolve device
 * names to identifiers. Split records are owned by the caller, so each test that gets one hands it
 * to deleteSplitName.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/win32/codePages.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVHUXO100::tGUID;
using nQVSTL100::tWString;
using nQVTEST000::F64;

// Built from data and size rather than from a terminated pointer, so a failed or empty string
// compares as empty text.
std::u16string text(const tWString& s) { return std::u16string(s.data(), s.size()); }

const uint8_t kTail1[8] = {1, 1, 1, 1, 1, 1, 1, 1};
const uint8_t kTail2[8] = {2, 2, 2, 2, 2, 2, 2, 2};
const tGUID kDev1(0x10, 1, 1, kTail1);
const tGUID kDev2(0x20, 2, 2, kTail2);

// Gives each test two known devices and working terminal utilities. The utilities outlive the
// factory that makes them but are created over mManager, which is declared first and therefore
// destroyed last.
class ChannelTerminalNames : public ::testing::Test {
 protected:
  void SetUp() override {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDev1, u"Dev1");
    nQVROVA220::registerRoutingDevice(kDev2, u"Dev2");
    nQVSWERVE000::tROVARoutingFactory factory(&mManager, mStatus);
    factory.createTerminalUtilities(mUtilities, mStatus);
  }
  // The device registry is shared by the process, so the devices are taken out again before
  // another test runs.
  void TearDown() override { nQVROVA220::clearRoutingDevices(); }

  nQVROVA220::tRoutingSettingsManager mManager;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> mUtilities;
  tStatus2 mStatus;
};

TEST(ChannelFunctions, SplitAtTheFirstSlash) {
  struct tCase {
    const char16_t* name;
    const char16_t* terminal;
    const char16_t* device;  // null: no device part
  };
  // Only the first slash separates: "Dev1/ai/SampleClock" keeps "ai/SampleClock" whole. A leading
  // slash gives a device part that is present but empty, which is not the same as the null of a
  // name without a slash.
  const tCase cases[] = {
      {u"Dev1/PFI0", u"PFI0", u"Dev1"},
      {u"PFI0", u"PFI0", nullptr},
      {u"Dev1/ai/SampleClock", u"ai/SampleClock", u"Dev1"},
      {u"/PFI0", u"PFI0", u""},
      {u"", u"", nullptr},
  };
  for (const tCase& c : cases) {
    tStatus2 s;
    tSplitName* split = splitAtSlash(tWString(c.name), s);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(text(*split->terminalPart), c.terminal);
    if (c.device == nullptr) {
      EXPECT_EQ(split->devicePart, nullptr);
    } else {
      ASSERT_NE(split->devicePart, nullptr);
      EXPECT_EQ(text(*split->devicePart), c.device);
    }
    deleteSplitName(split);
  }
}

TEST(ChannelFunctions, AFailedSplitHandsOutNothing) {
  // The split allocates the record, the terminal part and its characters,
  // then the device part and its characters.  A failed record or string
  // object gives null and leaks nothing; a failed character buffer only
  // flags that string.
  const int64_t live = nQVKEVA100::liveAllocations();
  for (uint64_t n = 1; n <= 5; ++n) {
    // Built before the fault is armed, so its own allocation is not counted and n = 1 is the split
    // record.
    tWString name(u"Dev1/PFI0");
    tStatus2 s;
    tSplitName* split;
    {
      // The inner block ends the fault before the checks, which may allocate themselves.
      nQVTEST000::tFailNthAllocation fail(n);
      split = splitAtSlash(std::move(name), s);
    }
    // Allocations 3 and 5 are the character buffers. The status stays 0 for them, so a caller has
    // to ask each part whether its allocation failed.
    if (n == 3 || n == 5) {
      ASSERT_NE(split, nullptr) << n;
      EXPECT_TRUE((n == 3 ? split->terminalPart : split->devicePart)->allocationFailed());
      EXPECT_EQ(s.getCode(), 0);
      deleteSplitName(split);
    } else {
      EXPECT_EQ(split, nullptr) << n;
      EXPECT_THAT(s, HasCode(-50352));
    }
    // Holds on both paths: after the delete for a returned record, and straight away for a null
    // one.
    EXPECT_EQ(nQVKEVA100::liveAllocations(), live) << n;
  }
  tStatus2 failed;
  failed._setBareCode(-50150);
  EXPECT_EQ(splitAtSlash(tWString(u"Dev1/PFI0"), failed), nullptr);
}

TEST_F(ChannelTerminalNames, TerminalsWithoutDeviceBelongToTheDevice) {
  tSplitName* bare = splitAtSlash(tWString(u"PFI3"), mStatus);
  // Lower case on purpose: "dev1" must still resolve to the device registered as "Dev1".
  tSplitName* own = splitAtSlash(tWString(u"dev1/PFI3"), mStatus);
  tSplitName* other = splitAtSlash(tWString(u"Dev2/PFI3"), mStatus);
  const size_t callsBefore = nQVROVA220::routingCalls().size();
  EXPECT_EQ(isTerminalOnDevice(*bare, kDev2, *mUtilities, mStatus), 1u);
  EXPECT_EQ(nQVROVA220::routingCalls().size(), callsBefore);  // the utilities were not asked
  EXPECT_EQ(isTerminalOnDevice(*own, kDev1, *mUtilities, mStatus), 1u);
  EXPECT_EQ(isTerminalOnDevice(*other, kDev1, *mUtilities, mStatus), 0u);
  EXPECT_EQ(mStatus.getCode(), 0);

  // With an error the resolved device stays all zero.
  tStatus2 failed;
  failed._setBareCode(-50150);
  // The zero identifier is still compared: it differs from kDev1 and gives 0, but equals a default
  // tGUID and gives 1. A result of 1 therefore means nothing unless the status is checked too.
  EXPECT_EQ(isTerminalOnDevice(*own, kDev1, *mUtilities, failed), 0u);
  EXPECT_EQ(isTerminalOnDevice(*own, tGUID(), *mUtilities, failed), 1u);

  EXPECT_EQ(text(makeQualifiedTerminalName(*bare, kDev2, *mUtilities, mStatus)), u"Dev2/PFI3");
  // The given device replaces the one in the name, so "dev1/PFI3" becomes "Dev2/PFI3" and is not
  // prefixed a second time.
  EXPECT_EQ(text(makeQualifiedTerminalName(*own, kDev2, *mUtilities, mStatus)), u"Dev2/PFI3");
  EXPECT_EQ(text(makeQualifiedTerminalName(*bare, kDev2, *mUtilities, failed)), u"");
  EXPECT_EQ(mStatus.getCode(), 0);
  for (tSplitName* s : {bare, own, other}) deleteSplitName(s);
}

TEST(ChannelFunctions, NarrowingUsesTheAnsiCodePage) {
  tStatus2 s;
  nQVSTL100::tString out;
  // The euro sign and the e with acute accent each become one byte, 0x80 and 0xE9, as in
  // Windows-1252; UTF-8 would need three and two bytes.
  toNarrowString(tWString(u"PFI\u20AC\u00E9"), out, s);
  EXPECT_EQ(std::string(out.c_str()), "PFI\x80\xE9");
  EXPECT_EQ(s.getCode(), 0);

  // Makes just the next conversion fail, so that plain ASCII text is enough to reach the error
  // path.
  nQVWIN000::failNextCodePageConversions(nQVWIN000::ERROR_INVALID_PARAMETER, 1);
  toNarrowString(tWString(u"PFI0"), out, s);
  EXPECT_THAT(s, HasCode(-200810));
  EXPECT_THAT(s, AtFile(std::string("dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nstring")));
}

TEST(ChannelFunctions, DoubleConversionsSaturateAndMapNaNToZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct tCase {
    double x;
    uint32_t ceiling;
    uint32_t floor;
  };
  // Rounding comes before the limits matter: 4294967294.5 rounds up to exactly the largest
  // uint32_t, while 4294967295.9 would round up to 4294967296 and is held at 4294967295. Likewise
  // -0.5 rounds down to -1 and is held at 0. Converting an out-of-range double or a NaN directly
  // is undefined in C++, so these rows guard the checks made before the cast.
  const tCase cases[] = {
      {-0.5, 0, 0},
      {0.5, 1, 0},
      {7.0, 7, 7},
      {4294967295.9, 4294967295u, 4294967295u},
      {4294967294.5, 4294967295u, 4294967294u},
      {1e300, 4294967295u, 4294967295u},
      {-1e300, 0, 0},
      {inf, 4294967295u, 4294967295u},
      {-inf, 0, 0},
      {nan, 0, 0},
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(ceilToUInt32(c.x), c.ceiling) << c.x;
    EXPECT_EQ(floorToUInt32(c.x), c.floor) << c.x;
  }
}

TEST(ChannelFunctions, ReportItemsAndSmallStringHelpers) {
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription d;
  addPropertyIDReportItem(d, 166, 0x1234);
  addDoubleReportItem(d, 36, 10.5);
  EXPECT_EQ(nQVTEST000::describeItems(d), (std::vector<tItem>{{166, Id(0x1234)}, {36, F64({10.5})}}));
  EXPECT_EQ(d.itemStatus.getCode(), 0);

  EXPECT_EQ(text(appendSlash(tWString(u"Dev1"))), u"Dev1/");
  tWString failed(u"Dev");
  {
    // The append needs memory it cannot get, which marks the string as failed. The mark must
    // survive appendSlash, or the caller would take a truncated name for a good one.
    nQVTEST000::tFailAllAllocations fail;
    failed.append(u"ice1");
  }
  EXPECT_TRUE(appendSlash(failed).allocationFailed());
  EXPECT_FALSE(isNonEmptyWString(tWString()));
  EXPECT_TRUE(isNonEmptyWString(tWString(u"x")));
}

TEST(ChannelFunctions, ChannelNamesAreFoundInEveryListOfTheProduct) {
  using namespace nQVTARNRLP100;
  const tAOChannelRecord ao0{{kChannelKindAO, u"ao0", 0, nullptr, nullptr, "", 0}, 0};
  // Each channel list ends with a null pointer, which is what stops the search.
  const tAOChannelRecord* const aoList[] = {&ao0, nullptr};
  const tChannelRecord ctr1{kChannelKindCounter, u"ctr1", 0, nullptr, nullptr, "", 0};
  const tChannelRecord* const counterList[] = {&ctr1, nullptr};
  tDigitalChannelRecord line{};
  line.kind = kChannelKindDigital;
  line.name = u"port0/line3";
  const tDigitalChannelRecord* const digitalList[] = {&line, nullptr};
  // Value initialisation sets the lists not assigned below to null, so the search must also step
  // over a missing list.
  tPhysicalChannelDescriptor channels{};
  channels.aoChannels = aoList;
  channels.counterChannels = counterList;
  channels.digitalChannels = digitalList;  // the analog-input and internal lists are null
  tProductDescriptorRecord product{};
  product.physicalChannelDescriptor = &channels;

  tStatus2 s;
  // One name from each list, with the case changed in three of the four, shows that the comparison
  // ignores case.
  for (const char16_t* name : {u"ao0", u"AO0", u"CTR1", u"Port0/Line3"}) {
    EXPECT_EQ(isNameInCapsList(tWString(name), product, s), 1u);
  }
  // Whole names must match: "ao" is only the start of "ao0", and "ctr10" only begins with "ctr1".
  for (const char16_t* name : {u"ai0", u"ao", u"ctr10", u""})
    EXPECT_EQ(isNameInCapsList(tWString(name), product, s), 0u);
  EXPECT_EQ(s.getCode(), 0);
  tStatus2 failed;
  failed._setBareCode(-50150);
  EXPECT_EQ(isNameInCapsList(tWString(u"ao0"), product, failed), 0u);
}

TEST(ChannelFunctions, AttributesCastByTheirValueType) {
  nQVQATA200::tAttribute<double> level(0x1234);
  nQVQATA200::tAttribute<uint32_t> count(0x1235);
  int32_t code = 0;
  EXPECT_EQ(castToAttribute<double>(&level, code), &level);
  EXPECT_EQ(code, 0);
  // The cast goes by the value type, so a uint32_t attribute asked for as double gives null and
  // sets the code; a null attribute ends the same way below.
  EXPECT_EQ(castToAttribute<double>(&count, code), nullptr);
  EXPECT_EQ(code, -89000);
  int32_t earlier = -50150;
  EXPECT_EQ(castToAttribute<double>(&level, earlier), nullptr);  // nothing once the code is negative
  EXPECT_EQ(earlier, -50150);
  int32_t none = 0;
  EXPECT_EQ(castToAttribute<double>(nullptr, none), nullptr);
  EXPECT_EQ(none, -89000);
}

TEST(ChannelFunctions, TolerantFloorSaturatesToo) {
  EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(2.9999999, 1e-6), 3u);
  EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(2.5, 0.1), 2u);
  EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(-3.0, 1.0), 0u);
  EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(1e12, 0.0), 4294967295u);
  EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(std::numeric_limits<double>::quiet_NaN(), 0.0), 0u);
}

}  // namespace
