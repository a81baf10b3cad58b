/*
 * Covers the string helpers: code page and byte-wise conversion, number parsing and printing,
 * printf-like formatting, local host names, and reading text from the registry. The helpers take a
 * status and do nothing once it holds an error. System failures are planned through the win32
 * layer just before the call under test, and allocation failures through sweeps. Registry tests
 * share one key, which their fixture clears before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/strings/nRegistryUtils.h"
#include "module/runtime/strings/nString.h"
#include "platform/win32/codePages.h"
#include "platform/win32/registry.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"

namespace {

namespace nString = nQVKOALA_1_0::nString;
using Record = ::nQVBRISK000::tStatus;

constexpr char kStringPath[] = "dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nstring";
constexpr char kRegistryPath[] = "dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nregistryutils";

// Copying by size instead of up to a terminator keeps embedded zeros visible to the comparisons.
std::u16string wide(const nQVSTL100::tWString& s) { return {s.data(), s.size()}; }
std::string narrow(const nQVSTL100::tString& s) { return {s.data(), s.size()}; }

TEST(StringConversions, AnsiCodePageBothWays) {
  Record status;
  nQVSTL100::tWString w;
  // In code page 1252 the byte 0x80 is the euro sign, while the unassigned 0x81 passes through as
  // U+0081.
  nString::multiByteToWide("A\x80\xE9\x81z", 5, w, status);
  EXPECT_EQ(wide(w), u"A\u20AC\u00E9\u0081z");
  nQVSTL100::tString n;
  nString::wideToMultiByte(u"\u20AC\u00E9\u0141", 3, n, status);
  EXPECT_EQ(narrow(n), "\x80\xE9?");  // no byte for U+0141
  EXPECT_EQ(status.code, 0);
  // An empty input empties the output; the text of the earlier conversion must not remain.
  nString::multiByteToWide("", 0, w, status);
  EXPECT_TRUE(w.empty());

  EXPECT_EQ(nString::codePageFor(0), 0u);
  EXPECT_EQ(nString::codePageFor(3), 1252u);
  EXPECT_EQ(nString::codePageFor(6), 936u);
  EXPECT_EQ(nString::codePageFor(7), 65535u);
}

TEST(StringConversions, ByteWiseForms) {
  Record status;
  nQVSTL100::tWString w;
  nString::bytesToWide("a\xE9", 2, w, status);
  // The byte 0xE9 is -23 as a signed char, which widens to 0xFFE9 and not to U+00E9.
  EXPECT_EQ(wide(w), u"a\uFFE9");  // sign-extended
  nQVSTL100::tString n;
  nString::wideToBytes(u"\u00E9\u0141", 2, n, status);
  // Narrowing keeps the low byte only, so U+0141 becomes 0x41, the letter A, with no error.
  EXPECT_EQ(narrow(n), "\xE9\x41");

  nQVTRAX100::tStatus2 s2;
  // These two are not inverses. Narrowing the euro sign gives its low byte 0xAC, which the code
  // page would widen to U+00AC.
  nString::toNarrowString(nQVSTL100::tWString(u"\u20ACx"), n, s2);
  EXPECT_EQ(narrow(n),
            "\xAC"
            "x");  // the low byte, not the code page
  nString::toWideString(nQVSTL100::tString("\x80"), w, s2);
  EXPECT_EQ(wide(w), u"\u20AC");  // the code page
  EXPECT_EQ(s2.getCode(), 0);
}

TEST(StringConversions, FailuresOfTheSystemConversion) {
  const struct {
    nQVWIN000::DWORD error;
    uint32_t failures;  // 1: the sizing call fails, 2: the conversion too
    int32_t toWide;
    int32_t toNarrow;
  } cases[] = {
      {nQVWIN000::ERROR_INSUFFICIENT_BUFFER, 1, -52019, -52019},
      {nQVWIN000::ERROR_INVALID_PARAMETER, 1, -200811, -200810},
  };
  for (const auto& c : cases) {
    Record a;
    nQVSTL100::tWString w(u"kept");
    // A conversion asks the system for the size first and converts in a second call. One planned
    // failure therefore hits the sizing, before the output is resized.
    nQVWIN000::failNextCodePageConversions(c.error, 1);
    nString::multiByteToWide("abc", 3, w, a);
    EXPECT_EQ(a.code, c.toWide);
    EXPECT_STREQ(a.file, kStringPath);
    EXPECT_EQ(wide(w), u"kept");  // the sizing failed: out unchanged

    Record b;
    nQVSTL100::tString n("kept");
    nQVWIN000::failNextCodePageConversions(c.error, 1);
    nString::wideToMultiByte(u"abc", 3, n, b);
    // An invalid parameter has a code of its own for each direction, while a short buffer gives
    // -52019 in both.
    EXPECT_EQ(b.code, c.toNarrow);
    EXPECT_EQ(narrow(n), "kept");
  }
  // The conversion itself failing leaves the resized string (new units zero).
  const struct {
    nQVWIN000::DWORD error;
    int32_t code;
  } second[] = {{nQVWIN000::ERROR_INVALID_PARAMETER, -200811}, {nQVWIN000::ERROR_INSUFFICIENT_BUFFER, -52019}};
  for (const auto& c : second) {
    Record status;
    nQVSTL100::tWString w(u"x");
    // The last argument lets one call through, so the sizing succeeds and the conversion fails. By
    // then "x" has been resized to three units, and the two new ones are zero.
    nQVWIN000::failNextCodePageConversions(c.error, 1, 1);
    nString::multiByteToWide("abc", 3, w, status);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(wide(w), std::u16string(u"x\0\0", 3));
  }
}

TEST(StringConversions, AnErrorInTheRecordLeavesTheOutputAlone) {
  Record status;
  ::nQVBRISK000::setStatusWithLocation(status, -1, "c", "f", 1);
  nQVSTL100::tWString w(u"kept");
  nQVSTL100::tString n("kept");
  nString::multiByteToWide("abc", 3, w, status);
  nString::bytesToWide("abc", 3, w, status);
  nString::wideToMultiByte(u"abc", 3, n, status);
  nString::wideToBytes(u"abc", 3, n, status);
  EXPECT_EQ(wide(w), u"kept");
  EXPECT_EQ(narrow(n), "kept");
  EXPECT_EQ(status.code, -1);
  // With an error in the record the answer is false even for a name that is local, so false alone
  // does not mean remote.
  EXPECT_FALSE(nString::isLocalHost("localhost", status));
}

TEST(StringConversions, OversizedLengthsAndFullMemory) {
  Record big;
  nQVSTL100::tWString w;
  // The length is one more than a signed 32-bit integer can hold. It has to be refused before any
  // reading, since the text has just one character.
  nString::multiByteToWide("a", size_t{0x80000000}, w, big);
  EXPECT_EQ(big.code, -52005);

  nQVTEST000::sweepAllocationFailures([] {
    Record r;
    nQVSTL100::tWString out;
    nString::multiByteToWide("abcdef", 6, out, r);
    if (r.code != 0) {
      EXPECT_STREQ(r.file, kStringPath);
    }
    return nQVTEST000::tSweepOutcome<std::string>{r.code, nQVTEST000::narrow(out)};
  });
}

TEST(Numbers, ParseIntAndItsRadixForms) {
  // The sign may be followed by blanks, but a plus or a second minus gives 0. Only a lower-case 0x
  // starts a hexadecimal number. Decimal digits before # are the radix, so 36#z is 35, and radix 0
  // or 1 gives 0; after 0x the # merely ends the number, so 0x10#5 is 16. Parsing stops at the
  // first character that does not fit, and values wrap at 32 bits: 4294967296 becomes 0.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {" \t-0x1A", -26}, {"0X1A", 0}, {"36#z", 35},  {"12abc", 12},      {"16#FF", 255},    {"2#101", 5},
      {"1#1", 0},        {"0#5", 0},  {"10#19", 19}, {"16#ff#1", 255},   {"0x10#5", 16},    {"+5", 0},
      {"- 7", -7},       {"", 0},     {"abc", 0},    {"4294967295", -1}, {"4294967296", 0}, {"\n\v\f\r 42", 42},
      {"-", 0},          {"\xB2", 0}, {"0x", 0},     {"0xg", 0},         {"--1", 0},        {"99#a", 10},
  };
  for (const auto& c : cases) EXPECT_EQ(nString::parseInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(nString::parseUnsignedInt("4294967295"), 4294967295u);
  EXPECT_EQ(nString::parseInt(nullptr), 0);
}

TEST(Numbers, DecimalDigits) {
  // Ten digits for the largest value and the terminator.
  char buffer[11];
  const struct {
    uint32_t value;
    const char* text;
  } cases[] = {{4294967295u, "4294967295"}, {0, "0"}, {10, "10"}, {7, "7"}};
  for (const auto& c : cases) {
    char* end = nString::u32ToDecimal(buffer, c.value);
    EXPECT_STREQ(buffer, c.text);
    // The returned pointer is at the terminator, so a caller can append there without measuring
    // the text.
    EXPECT_EQ(end, buffer + std::char_traits<char>::length(c.text));
  }
}

TEST(Formatting, NarrowAndWide) {
  char n[16];
  // The result counts characters without the terminator, but the size must include it: 8
  // characters need room for 9.
  EXPECT_EQ(nString::formatNarrow(n, sizeof n, "AIGND/%d", 12), 8);
  EXPECT_STREQ(n, "AIGND/12");
  EXPECT_EQ(nString::formatNarrow(n, 8, "AIGND/%d", 12), -1);  // no room for the terminator
  EXPECT_EQ(nString::formatNarrow(n, 0, "x"), -1);

  char16_t w[32];
  // %lu takes a 32-bit value, as long is on Windows, so the argument must be a uint32_t on every
  // platform.
  EXPECT_EQ(nString::formatWide(w, 32, u"Connector %lu", uint32_t{4000000000u}), 20);
  EXPECT_EQ(std::u16string(w), u"Connector 4000000000");
  EXPECT_EQ(nString::formatWide(w, 32, u"%d%s%s", -3, u"ai", u"/x"), 6);
  EXPECT_EQ(std::u16string(w), u"-3ai/x");
  EXPECT_EQ(nString::formatWide(w, 32, u"line%d", 7), 5);
  EXPECT_EQ(std::u16string(w), u"line7");
  // %hs takes a narrow string inside the wide format, and %% prints a single percent sign. 2.25
  // lies exactly between two results and becomes 2.2, which the zero padding fills to five
  // characters.
  EXPECT_EQ(nString::formatWide(w, 32, u"[%-4hs|%3c|%05.1f|%x|%%]", "ab", int{u'\u00E9'}, 2.25, 255u), 21);
  EXPECT_EQ(std::u16string(w), u"[ab  |  \u00E9|002.2|ff|%]");
  EXPECT_EQ(nString::formatWide(w, 32, u"%I64u", uint64_t{1} << 40), 13);
  EXPECT_EQ(nString::formatWide(w, 32, u"%llu|%lld", uint64_t{1} << 40, int64_t{-5}), 16);
  EXPECT_EQ(std::u16string(w), u"1099511627776|-5");
  EXPECT_EQ(nString::formatWide(w, 32, u"[%*d|%*s]", -4, 7, -3, u"a"), 10);
  EXPECT_EQ(std::u16string(w), u"[7   |a  ]") << "a negative width aligns left";
  // The size counts char16_t units. "line7" needs six, so the call fails but still leaves the
  // terminated text "line".
  EXPECT_EQ(nString::formatWide(w, 5, u"line%d", 7), -1);
  EXPECT_EQ(w[4], 0);  // truncated and terminated
  // An unknown conversion and a percent sign at the end of the format are both failures, not
  // copied as text.
  EXPECT_EQ(nString::formatWide(w, 32, u"%q", 1), -1);
  EXPECT_EQ(nString::formatWide(w, 32, u"50%"), -1);
  // One conversion is formatted in 128 characters: a longer one fails even
  // where the buffer would hold it.
  char16_t wide[300];
  // 127 characters and a terminator just fill that space.
  EXPECT_EQ(nString::formatWide(wide, 300, u"%127d", 7), 127);
  EXPECT_EQ(wide[126], u'7');
  EXPECT_EQ(nString::formatWide(wide, 300, u"%200d", 7), -1);
}

TEST(Hosts, LocalNames) {
  Record status;
  // The cast picks the narrow overload, since a bare nullptr would fit the wide one as well.
  EXPECT_TRUE(nString::isLocalHost(static_cast<const char*>(nullptr), status));
  EXPECT_TRUE(nString::isLocalHost("", status));
  EXPECT_TRUE(nString::isLocalHost("localhost", status));
  EXPECT_TRUE(nString::isLocalHost(u"127.0.0.1", status));
  // The comparison is exact: case, a longer name and a trailing blank each make the name foreign.
  EXPECT_FALSE(nString::isLocalHost("LocalHost", status));
  EXPECT_FALSE(nString::isLocalHost(u"localhost2", status));
  EXPECT_FALSE(nString::isLocalHost("127.0.0.1 ", status));
  EXPECT_EQ(status.code, 0);
  nQVTRAX100::tStatus2 s2;
  EXPECT_TRUE(nString::isDeviceHostLocal(nQVSTL100::tString(""), s2));
  EXPECT_FALSE(nString::isDeviceHostLocal(nQVSTL100::tString("lab-7"), s2));
  s2._setBareCode(-1);
  // The empty host was local above; a failing status turns the answer to false.
  EXPECT_FALSE(nString::isDeviceHostLocal(nQVSTL100::tString(""), s2));
}

class RegistryStrings : public ::testing::Test {
 protected:
  void SetUp() override { nQVWIN000::registryClear(); }
  void TearDown() override {
    nQVWIN000::registryClear();
    // A key left open on any path of the read, failures included, shows up here.
    EXPECT_EQ(nQVWIN000::openRegistryKeys(), 0);
  }
  static constexpr char16_t kKey[] = u"SOFTWARE\\Quellwerk\\QV";
};

TEST_F(RegistryStrings, TextValuesAndTheirFailures) {
  // Registry data is raw bytes and need not end with a terminator, so the read must rely on the
  // size. Terminators at the end are dropped, but one inside the text stays.
  const char16_t unterminated[] = {u'a', u'b', u'c'};
  const char16_t padded[] = {u'p', u'a', u't', u'h', 0, 0, 0};
  const char16_t embedded[] = {u'a', 0, u'b', 0};
  // The last byte is half a unit and is completed with a zero byte: 0x62 becomes the letter b.
  const char odd[] = {'a', 0, 'b'};  // 3 bytes
  struct tCase {
    const char* what;
    const void* data;
    size_t size;
    uint32_t type;
    std::u16string text;
    int32_t code;
  };
  const tCase cases[] = {
      {"unterminated", unterminated, sizeof unterminated, nQVWIN000::REG_SZ, u"abc", 0},
      {"trailing terminators", padded, sizeof padded, nQVWIN000::REG_EXPAND_SZ, u"path", 0},
      {"an embedded terminator stays", embedded, sizeof embedded, nQVWIN000::REG_SZ, std::u16string(u"a\0b", 3), 0},
      {"an odd byte count", odd, sizeof odd, nQVWIN000::REG_SZ, u"ab", 0},
      {"empty", nullptr, 0, nQVWIN000::REG_SZ, u"", 0},
      {"not text", unterminated, 4, nQVWIN000::REG_DWORD, u"", -50204},
  };
  for (const tCase& c : cases) {
    nQVWIN000::registrySetValue(kKey, u"Path", c.type, c.data, c.size);
    Record status;
    // The old text shows whether the output was written: an empty value and a value of the wrong
    // type both have to replace it with nothing.
    nQVSTL100::tWString out(u"old");
    nQVKOALA_1_0::nRegistryUtils::readRegistryString(kKey, u"Path", out, status);
    EXPECT_EQ(wide(out), c.text) << c.what;
    EXPECT_EQ(status.code, c.code) << c.what;
    if (c.code != 0) {
      EXPECT_STREQ(status.file, kRegistryPath);
      EXPECT_EQ(status.line, 37u) << "refused at the size query";
    }
  }
}

TEST_F(RegistryStrings, MissingKeyAndMissingValue) {
  Record noKey;
  nQVSTL100::tWString out(u"old");
  nQVKOALA_1_0::nRegistryUtils::readRegistryString(kKey, u"Path", out, noKey);
  EXPECT_EQ(noKey.code, -50204);
  EXPECT_STREQ(noKey.file, kRegistryPath);
  // When the key cannot be opened the output is left alone. When the key exists without the value,
  // the output is emptied before the error is reported.
  EXPECT_EQ(wide(out), u"old");

  nQVWIN000::registryCreateKey(kKey);
  Record noValue;
  nQVKOALA_1_0::nRegistryUtils::readRegistryString(kKey, u"Path", out, noValue);
  EXPECT_EQ(noValue.code, -50204);
  EXPECT_EQ(wide(out), u"");
}

// A read whose buffer or output cannot be allocated reports the shortage
// and leaves the caller's text as it was, never an empty or partial text.
TEST_F(RegistryStrings, AllocationFailuresLeaveTheTextUnchanged) {
  const char16_t path[] = {u'C', u':', u'\\', u'Q', u'V', 0};
  nQVWIN000::registrySetValue(kKey, u"Path", nQVWIN000::REG_SZ, path, sizeof path);
  nQVSTL100::tWString out;
  // A successful run overwrites the text, so the old one is put back before each run.
  const auto setup = [&] { ASSERT_TRUE(out.assign(u"old", 3)); };
  const auto summary = nQVTEST000::sweepAllocationFailures(setup, [&] {
    Record status;
    nQVKOALA_1_0::nRegistryUtils::readRegistryString(kKey, u"Path", out, status);
    // The checks build strings of their own, which must not meet the planned failure.
    nQVTEST000::endPlannedFailure();
    if (status.code != 0) {
      EXPECT_EQ(wide(out), u"old");
      EXPECT_STREQ(status.file, kRegistryPath);
    }
    return nQVTEST000::tSweepOutcome<std::string>{status.code, nQVTEST000::narrow(out)};
  });
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GE(summary.reported, 1u);
  // Every failed allocation has to surface as an error code; a smaller number of reports would
  // mean that one was swallowed.
  EXPECT_EQ(summary.reported, summary.allocations);
}

}  // namespace
