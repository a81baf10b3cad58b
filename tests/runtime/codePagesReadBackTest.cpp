// The code pages of the string conversions read back whole: the index
// table of codePageFor row by row, and the ANSI code page's 256 bytes
// through the library's own conversions in both directions (the quotes
// 0x91 and 0x92 are U+2018 and U+2019).
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/strings/nString.h"

namespace {

namespace nString = nQVKOALA_1_0::nString;
using Record = ::nQVBRISK000::tStatus;

TEST(CodePagesReadBack, EveryIndexGivesItsCodePage) {
  struct tRow {
    uint32_t index;
    uint32_t codePage;
  };
  const tRow rows[] = {{0, 0},   {1, 1252}, {2, 1252},  {3, 1252},           {4, 932},
                       {5, 949}, {6, 936},  {7, 65535}, {0x80000000, 65535}, {0xFFFFFFFF, 65535}};
  for (const tRow& r : rows) EXPECT_EQ(nString::codePageFor(r.index), r.codePage) << "index " << r.index;
}

TEST(CodePagesReadBack, EveryByteOfTheAnsiCodePageThroughTheLibrarysConversions) {
  // Bytes 0x80 to 0x9F of Windows-1252; the others are their own unit.
  const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                             0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                             0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string bytes;
  std::u16string units;
  for (unsigned b = 0; b < 256; ++b) {
    bytes.push_back(static_cast<char>(b));
    units.push_back(b >= 0x80 && b <= 0x9F ? high[b - 0x80] : char16_t(b));
  }
  Record status;
  nQVSTL100::tWString wide;
  nString::multiByteToWide(bytes.data(), bytes.size(), wide, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(std::u16string(wide.data(), wide.size()), units);
  nQVSTL100::tString narrow;
  nString::wideToMultiByte(units.data(), units.size(), narrow, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(std::string(narrow.data(), narrow.size()), bytes);

  nString::multiByteToWide("\x91\x92", 2, wide, status);
  EXPECT_EQ(std::u16string(wide.data(), wide.size()), u"\u2018\u2019");
}

}  // namespace
