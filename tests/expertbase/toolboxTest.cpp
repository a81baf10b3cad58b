// Optional numbers, range mapping, tolerance comparisons and the wait-mode
// index of the expert toolbox.
#include <gtest/gtest.h>

#include "module/expertbase/toolbox/expertToolbox.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/status/setStatus.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;

constexpr char kF64kPath[] = "source\\qvmfxx\\f64k";

TEST(F64k, UnsetValuesReportOnRead) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(f64k::of(2.5).getValue(status), 2.5);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(f64k{}.getValue(status), 0.0);
  EXPECT_THAT(status, HasCode(-213706));
  EXPECT_THAT(status, At(kF64kPath, 53));

  const tF64kRange noMaximum{f64k::of(1), {}};
  nQVTRAX100::tStatus2 range;
  EXPECT_FALSE(noMaximum.hasPositiveSpan(range));
  EXPECT_THAT(range, IsClean());
  EXPECT_EQ(noMaximum.getMaximum(range), 0.0);
  EXPECT_THAT(range, HasCode(-213706));
  EXPECT_TRUE((tF64kRange{f64k::of(1), f64k::of(2)}.hasPositiveSpan(status)) == false);  // error present
  nQVTRAX100::tStatus2 clean;
  EXPECT_TRUE((tF64kRange{f64k::of(1), f64k::of(2)}.hasPositiveSpan(clean)));
  EXPECT_FALSE((tF64kRange{f64k::of(2), f64k::of(2)}.hasPositiveSpan(clean)));
}

TEST(F64k, RangesDifferWithoutTouchingAStatus) {
  const tF64kRange a{f64k::of(0), f64k::of(10)};
  EXPECT_FALSE(tF64kRange::differs(a, a));
  EXPECT_TRUE(tF64kRange::differs(a, {f64k::of(0), f64k::of(11)}));
  EXPECT_TRUE(tF64kRange::differs(a, {f64k::of(1), f64k::of(10)}));
  // The first maximum unset: it and every end after it count as 0.0.
  EXPECT_FALSE(tF64kRange::differs({f64k::of(0), {}}, a));
  EXPECT_FALSE(tF64kRange::differs({f64k::of(1), f64k::of(0)}, {f64k::of(5), {}}));
  EXPECT_TRUE(tF64kRange::differs({f64k::of(1), f64k::of(3)}, {f64k::of(5), f64k::of(3)}));
}

TEST(Toolbox, MapRange) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(mapRange(5, {f64k::of(0), f64k::of(10)}, {f64k::of(100), f64k::of(200)}, status), 150.0);
  EXPECT_EQ(mapRange(-10, {f64k::of(-10), f64k::of(10)}, {f64k::of(0), f64k::of(65536)}, status), 0.0);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(mapRange(5, {f64k::of(0), f64k::of(10)}, {f64k::of(100), {}}, status), 0.0);
  EXPECT_THAT(status, At(kF64kPath, 53));
}

TEST(Toolbox, ToleranceComparisons) {
  const tTolerantValue one{1.0, 1e-7};
  EXPECT_FALSE(one.isLess(1.00000005));
  EXPECT_TRUE(one.isLess(1.0000002));
  EXPECT_FALSE(one.isLess(0.5));
  EXPECT_TRUE(one.isGreater(0.9999998));
  EXPECT_FALSE(one.isGreater(0.99999995));
  EXPECT_FALSE(one.isGreater(1.0));
  EXPECT_FALSE(tTolerantValue::differs(one, {1.00000005, 1e-3}));
  EXPECT_TRUE(tTolerantValue::differs(one, {1.0000002, 1e-3}));
  EXPECT_TRUE(isAtMostWithinTolerance(one, 1.00000005));
  EXPECT_TRUE(isAtMostWithinTolerance(one, 0.5));
  EXPECT_FALSE(isAtMostWithinTolerance(one, 1.0000002));
}

TEST(Toolbox, EnumToIndex) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(enumToIndex(12523, status), 0);
  EXPECT_EQ(enumToIndex(12524, status), 1);
  EXPECT_EQ(enumToIndex(12525, status), 2);
  EXPECT_EQ(enumToIndex(12547, status), 3);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(enumToIndex(12526, status), 1);
  EXPECT_THAT(status, HasCode(-50003));
  EXPECT_THAT(status, At("source\\qvmfxx\\expertToolbox", 103));
}

}  // namespace

namespace {

TEST(Toolbox, ToWideStringConvertsByteByByte) {
  nQVTRAX100::tStatus2 status;
  nQVSTL100::tWString out;
  nQVTARNX100::toWideString(nQVSTL100::tString("ai0/line\xE9"), out, status);
  EXPECT_THAT(status, nQVTEST000::IsClean());
  EXPECT_EQ(std::u16string(out.data(), out.size()), u"ai0/line\uFFE9");

  // An earlier error stays and nothing is converted.
  nQVTRAX100::tStatus2 failed;
  nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -1, "earlier", 1);
  nQVSTL100::tWString untouched;
  nQVTARNX100::toWideString(nQVSTL100::tString("x"), untouched, failed);
  EXPECT_TRUE(untouched.empty());
  EXPECT_THAT(failed, nQVTEST000::At("earlier", 1));
}

}  // namespace

namespace {

TEST(ToolboxTerminalNumber, AsksTheFilterablePropertyOfTheNamedTerminal) {
  const nQVHUXO100::tGUID dev1(0x11, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});
  const nQVHUXO100::tGUID dev2(0x22, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2});
  nQVROVA220::registerRoutingDevice(dev1, u"Dev1");
  nQVROVA220::registerRoutingDevice(dev2, u"Dev2");
  nQVROVA220::setTerminalProperty(dev1, u"PFI3", "FilterableUserTerminal", 7);
  nQVROVA220::setTerminalProperty(dev2, u"PFI3", "FilterableUserTerminal", 9);
  nQVTRAX100::tStatus2 status;
  nQVROVA220::iTerminalUtilities* utilities =
      nQVROVA220::tTerminalUtilitiesFactory::createTerminalUtilities(0, nQVSTL100::tWString(), status);
  ASSERT_NE(utilities, nullptr);

  // A local name is a terminal of the default device; a qualified one names its own.
  EXPECT_EQ(nQVTARNX100::lookupTerminalNumber(nQVSTL100::tWString(u"PFI3"), utilities, dev1, status), 7u);
  EXPECT_EQ(nQVTARNX100::lookupTerminalNumber(nQVSTL100::tWString(u"/Dev2/PFI3"), utilities, dev1, status), 9u);
  EXPECT_EQ(nQVTARNX100::lookupTerminalNumber(nQVSTL100::tWString(u"PFI4"), utilities, dev1, status), 0u);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(nQVTARNX100::lookupTerminalNumber(nQVSTL100::tWString(u"/Nowhere/PFI3"), utilities, dev1, status), 0u);
  EXPECT_LT(status.getCode(), 0);

  nQVTRAX100::tStatus2 none;
  EXPECT_EQ(nQVTARNX100::lookupTerminalNumber(nQVSTL100::tWString(u"PFI3"), nullptr, dev1, none), 0u);
  EXPECT_EQ(none.getCode(), -50004);

  nQVTRAX100::tStatus2 destroyed;
  nQVROVA220::tTerminalUtilitiesFactory::destroyTerminalUtilities(utilities, destroyed);
  nQVROVA220::unregisterRoutingDevice(dev1);
  nQVROVA220::unregisterRoutingDevice(dev2);
}

}  // namespace
