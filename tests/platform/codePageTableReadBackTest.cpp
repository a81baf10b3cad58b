// The Windows-1252 table of the code-page conversions read back whole: each
// of the 256 bytes gives its UTF-16 unit, named as the ANSI code page and as
// 1252, and each of those units gives its byte back without the default
// character; units without a byte give the default character.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/codePages.h"
#include "platform/win32/lastError.h"

namespace {

using nQVWIN000::BOOL;
using nQVWIN000::CP_ACP;

// Bytes 0x80 to 0x9F; the five that the code page leaves undefined stand
// for the C1 control of their own value.  Every other byte is its own unit.
constexpr char16_t kBytes80To9F[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',  // 0x88
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',  // 0x98
};

char16_t unitOf(unsigned byte) { return byte >= 0x80 && byte <= 0x9F ? kBytes80To9F[byte - 0x80] : char16_t(byte); }

TEST(CodePageTableReadBack, EveryByteGivesItsUnitAndBack) {
  std::string bytes;
  std::u16string units;
  for (unsigned b = 0; b < 256; ++b) {
    bytes.push_back(static_cast<char>(b));
    units.push_back(unitOf(b));
  }
  ASSERT_EQ(units.substr(0x91, 2), u"\u2018\u2019");
  for (uint32_t codePage : {CP_ACP, nQVWIN000::kAnsiCodePage}) {
    SCOPED_TRACE(codePage);
    std::u16string wide(256, u'\0');
    ASSERT_EQ(nQVWIN000::MultiByteToWideChar(codePage, 0, bytes.data(), 256, wide.data(), 256), 256);
    for (unsigned b = 0; b < 256; ++b) EXPECT_EQ(uint32_t{wide[b]}, uint32_t{units[b]}) << "byte " << b;

    std::string back(256, '\0');
    BOOL usedDefault = 1;
    ASSERT_EQ(nQVWIN000::WideCharToMultiByte(codePage, 0, units.data(), 256, back.data(), 256, "#", &usedDefault), 256);
    EXPECT_EQ(usedDefault, 0);
    for (unsigned b = 0; b < 256; ++b)
      EXPECT_EQ(static_cast<unsigned char>(back[b]), b) << "unit " << uint32_t{units[b]};
  }
}

TEST(CodePageTableReadBack, UnitsWithoutAByteGiveTheDefaultCharacter) {
  // Neighbours of mapped units, units that 0x80 to 0x9F stand in for as
  // Latin-1 would have it, and units far above the table.
  const std::u16string without = u"\u0100\u0141\u017F\u0193\u02C7\u2017\u201B\u20AD\u2123\uFFFD";
  std::string out(without.size(), '\0');
  BOOL usedDefault = 0;
  const int32_t n = static_cast<int32_t>(without.size());
  ASSERT_EQ(nQVWIN000::WideCharToMultiByte(CP_ACP, 0, without.data(), n, out.data(), n, "#", &usedDefault), n);
  EXPECT_EQ(out, std::string(without.size(), '#'));
  EXPECT_EQ(usedDefault, 1);
}

}  // namespace
