#include <gtest/gtest.h>

#include <set>
#include <string>

#include "module/runtime/constants/nameConstants.h"
#include "testsupport/printers.h"

namespace {

using namespace nQVTARNX100;

TEST(NameConstants, HoldTheirLiteralsAndAreDistinct) {
  size_t wide = 0;
  size_t narrow = 0;
  std::set<std::string> seen;
  for (size_t i = 0; i < kNameConstantCount; ++i) {
    const tNameConstant& c = kNameConstants[i];
    const std::string text = c.wide != nullptr ? nQVTEST000::narrow(*c.wide) : std::string(c.narrow->c_str());
    EXPECT_EQ(text, c.literal);
    EXPECT_FALSE(c.wide != nullptr ? c.wide->allocationFailed() : c.narrow->allocationFailed());
    EXPECT_TRUE(seen.insert((c.wide != nullptr ? "w:" : "n:") + text).second) << text;
    (c.wide != nullptr ? wide : narrow) += 1;
  }
  EXPECT_EQ(wide, 55u);
  EXPECT_EQ(narrow, 24u);
}

TEST(NameConstants, EdgeCases) {
  EXPECT_EQ(kwNoValue.size(), 1u);
  EXPECT_EQ(kwNoValue[0], u'-');
  EXPECT_EQ(kwBraqPxiTrig0, u"_braqPxiTrig0");
  EXPECT_EQ(kwEmpty.size(), 0u);
  EXPECT_EQ(knEmpty.size(), 0u);
  EXPECT_EQ(kwPXIe_Clk100, u"PXIe_Clk100");
  EXPECT_EQ(kwPXI_Clk10, u"PXI_Clk10");
}

}  // namespace
