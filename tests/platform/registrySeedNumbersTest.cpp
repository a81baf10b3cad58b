// The registry seed's numbers at their bounds, its strings beyond the basic
// plane, and text it refuses: invalid UTF-8, a NUL inside a name, UTF-16,
// and the forms of other registry files that would set what nothing reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win32/registry.h"

namespace {

using namespace nQVWIN000;

class RegistrySeed : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
};

// The largest value of each width is taken, one more is a bad number
// whether written in decimal or in hex.
TEST_F(RegistrySeed, ANumberBeyondItsWidthIsABadNumberInDecimalAndInHex) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {
      {"dword:4294967295", true},           {"dword:0xFFFFFFFF", true},
      {"dword:4294967296", false},          {"dword:0x100000000", false},
      {"dword:42949672950", false},         {"qword:18446744073709551615", true},
      {"qword:0xFFFFFFFFFFFFFFFF", true},   {"qword:18446744073709551616", false},
      {"qword:0x10000000000000000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    registryClear();
    const std::string text = std::string("[SOFTWARE\\N]\nV = ") + c.value + "\n";
    const tRegistrySeedResult r = registryLoadSeedText(text, "seed");
    EXPECT_EQ(r.ok, c.ok) << r.message;
    if (!c.ok) {
      EXPECT_EQ(r.message, "seed:2: bad number");
    }
  }
}

// UTF-8 of a character beyond the basic plane becomes its UTF-16 pair.
TEST_F(RegistrySeed, ACharacterBeyondTheBasicPlaneBecomesItsSurrogatePair) {
  const tRegistrySeedResult r = registryLoadSeedText("[SOFTWARE\\S]\nV = sz:a\xF0\x9F\x98\x80z\n", "seed");
  ASSERT_TRUE(r.ok) << r.message;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\S", 0, KEY_READ, &key), 0);
  char16_t text[16] = {};
  DWORD size = sizeof text;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, &type, reinterpret_cast<uint8_t*>(text), &size), 0);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::u16string(text), (std::u16string{u'a', char16_t{0xD83D}, char16_t{0xDE00}, u'z'}));
  EXPECT_EQ(size, 2 * (4u + 1));
  RegCloseKey(key);
}

// Text that is not what the system would read is refused with its line and
// sets nothing: a NUL would cut a name where it is read (the value would be
// set under "Override"), invalid UTF-8 has no UTF-16 form, a UTF-16 file is
// not read as bytes, and a byte-order mark in a name, a quoted name or a
// hive prefix would name a key or value other than the one meant.
TEST_F(RegistrySeed, InvalidUtf8ANulInANameUtf16AndOtherRegistryFilesFormsAreRefusedWithTheirLine) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"[SOFTWARE\\T]\nOverride\0DisabledDevices = dword:1\n"s, "seed:2: value name holds a NUL character"},
      {"[SOFTWARE\\T\0X]\nV = dword:1\n"s, "seed:1: key path holds a NUL character"},
      {"[SOFTWARE\\T]\nV = sz:\xC0\xAF\n", "seed:2: text is not valid UTF-8"},               // overlong '/'
      {"[SOFTWARE\\T]\nV = sz:\xE0\x80\xAF\n", "seed:2: text is not valid UTF-8"},           // overlong, 3 bytes
      {"[SOFTWARE\\T]\n\xED\xA0\x80 = dword:1\n", "seed:2: value name is not valid UTF-8"},  // U+D800
      {"[SOFTWARE\\T]\nV = sz:\xED\xBF\xBF\n", "seed:2: text is not valid UTF-8"},           // U+DFFF
      {"[SOFTWARE\\T\xF4\x90\x80\x80]\n", "seed:1: key path is not valid UTF-8"},            // U+110000
      {"[SOFTWARE\\T]\nV = sz:\xF8\x88\x80\x80\x80\n", "seed:2: text is not valid UTF-8"},   // five bytes
      {"\xFF\xFE[\0S\0]\0\n\0"s, "seed:1: UTF-16 text; the seed file is read as UTF-8"},
      {"\xFE\xFF\0[\0S\0]\0\n"s, "seed:1: UTF-16 text; the seed file is read as UTF-8"},
      {"[\0S\0]\0\n\0"s, "seed:1: UTF-16 text; the seed file is read as UTF-8"},
      // What looks like a seed line but would set a key or value nothing
      // reads: a byte-order mark past the file's start (a second file
      // appended) or inside a name, the quoted names and hive prefixes of
      // other registry files.
      {"\xEF\xBB\xBF\xEF\xBB\xBF[SOFTWARE\\T]\n",
       "seed:1: a byte-order mark (U+FEFF) before the key path; it would be part of the name"},
      {"[SOFTWARE\\U]\nV = dword:1\n\xEF\xBB\xBF[SOFTWARE\\T]\n",
       "seed:3: a byte-order mark (U+FEFF) before the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\n \xEF\xBB\xBFV = dword:1\n",
       "seed:2: a byte-order mark (U+FEFF) before the value name; it would be part of the name"},
      {"[SOFTWARE\\\xEF\xBB\xBFT]\n",
       "seed:1: a byte-order mark (U+FEFF) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\nV\xEF\xBB\xBF = dword:1\n",
       "seed:2: a byte-order mark (U+FEFF) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\T]\n\"V\"=dword:00000001\n",
       "seed:2: a quoted value name; names are written without quotes: Name = dword:1"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (HKEY_LOCAL_MACHINE); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[hkey_current_user\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (hkey_current_user); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[HKLM\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (HKLM); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      // The same hive behind a leading separator, with a forward slash, as
      // a drive, behind the editor's "Computer", as a provider path and as
      // the kernel names it.
      {"[\\HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (\\HKEY_LOCAL_MACHINE); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[\\\\HKLM\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (\\\\HKLM); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[HKLM/SOFTWARE/T]\n",
       "seed:1: a hive prefix (HKLM); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[hklm:\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (hklm:); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (Computer\\HKEY_LOCAL_MACHINE); key paths are relative to HKEY_LOCAL_MACHINE: "
       "[SOFTWARE\\...]"},
      {"[Registry::HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (Registry::HKEY_LOCAL_MACHINE); key paths are relative to HKEY_LOCAL_MACHINE: "
       "[SOFTWARE\\...]"},
      {"[\\Registry\\Machine\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (\\Registry\\Machine); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      // A deletion, and names and texts in quotes, straight or typographic.
      {"[-SOFTWARE\\T]\n", "seed:1: a key deletion ([-...]); the seed sets keys and values and deletes none"},
      {"[SOFTWARE\\T]\n'V' = dword:1\n",
       "seed:2: a quoted value name; names are written without quotes: Name = dword:1"},
      {"[SOFTWARE\\T]\n\xE2\x80\x9CV\xE2\x80\x9D = dword:1\n",
       "seed:2: a quoted value name; names are written without quotes: Name = dword:1"},
      {"[\"SOFTWARE\\T\"]\n", "seed:1: a quoted key name; key names are written without quotes: [SOFTWARE\\...]"},
      {"[SOFTWARE\\T]\nV = sz:\"C:\\Program Files\\\"\n",
       "seed:2: a quoted text; texts are written without quotes: Path = sz:C:\\Program Files\\"},
      {"[SOFTWARE\\T]\nV = expand_sz:\xE2\x80\x9E%X%\xE2\x80\x9C\n",
       "seed:2: a quoted text; texts are written without quotes: Path = sz:C:\\Program Files\\"},
      // Characters that show as nothing or as a space.
      {"[SOFTWARE\\T]\nV\xE2\x80\x8B = dword:1\n",
       "seed:2: an invisible character (U+200B) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\T]\nNo\xC2\xA0"
       "Break = dword:1\n",
       "seed:2: an invisible character (U+00A0) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\\xE2\x81\xA0T]\n",
       "seed:1: an invisible character (U+2060) inside the key path; it would be part of the name"},
      // The last of the invisible spaces and marks, U+200F.
      {"[SOFTWARE\\T\xE2\x80\x8F]\n",
       "seed:1: an invisible character (U+200F) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\nV\xE2\x80\x8F = dword:1\n",
       "seed:2: an invisible character (U+200F) inside the value name; it would be part of the name"},
      // The hive behind a space or a tab, with a space after it, behind the
      // shell's provider and behind a computer's name.
      {"[ HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix ( HKEY_LOCAL_MACHINE); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[\tHKLM\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (\tHKLM); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[HKLM \\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (HKLM ); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[Microsoft.PowerShell.Core\\Registry::HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (Microsoft.PowerShell.Core\\Registry::HKEY_LOCAL_MACHINE); key paths are relative to "
       "HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      {"[\\\\server\\HKLM\\SOFTWARE\\T]\n",
       "seed:1: a hive prefix (\\\\server\\HKLM); key paths are relative to HKEY_LOCAL_MACHINE: [SOFTWARE\\...]"},
      // A space around a key name, and by class every control, format and
      // separator character and every default-ignorable one: a control
      // character, the Arabic letter mark, the Hangul fillers (letters by
      // class), a tag character and a variation selector.
      {"[ SOFTWARE\\T]\n", "seed:1: a space at the start or end of a key name; it would be part of the name"},
      {"[SOFTWARE\\T ]\n", "seed:1: a space at the start or end of a key name; it would be part of the name"},
      {"[SOFTWARE\\T\x01]\n", "seed:1: a control character (U+0001) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\nA\tB = dword:1\n",
       "seed:2: a control character (U+0009) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\T]\nA\xC2\x85 = dword:1\n",
       "seed:2: a control character (U+0085) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\T]\nV\xD8\x9C = dword:1\n",
       "seed:2: an invisible character (U+061C) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\\xE3\x85\xA4T]\n",
       "seed:1: an invisible character (U+3164) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\n\xE1\x85\x9FV = dword:1\n",
       "seed:2: an invisible character (U+115F) inside the value name; it would be part of the name"},
      {"[SOFTWARE\\T\xEF\xBE\xA0]\n",
       "seed:1: an invisible character (U+FFA0) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T\xF3\xA0\x81\x81]\n",
       "seed:1: an invisible character (U+E0041) inside the key path; it would be part of the name"},
      {"[SOFTWARE\\T]\nV\xEF\xB8\x8F = dword:1\n",
       "seed:2: an invisible character (U+FE0F) inside the value name; it would be part of the name"},
      // Quotation marks of other scripts.
      {"[\xE3\x80\x8CSOFTWARE\\T\xE3\x80\x8D]\n",
       "seed:1: a quoted key name; key names are written without quotes: [SOFTWARE\\...]"},
      {"[SOFTWARE\\T]\n\xEF\xBC\x82V\xEF\xBC\x82 = dword:1\n",
       "seed:2: a quoted value name; names are written without quotes: Name = dword:1"},
      {"[SOFTWARE\\T]\nV = sz:\xE2\xB9\x82"
       "C:\\X\\\n",
       "seed:2: a quoted text; texts are written without quotes: Path = sz:C:\\Program Files\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    registryClear();
    const tRegistrySeedResult r = registryLoadSeedText(c.text, "seed");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.values, 0u);
    EXPECT_EQ(r.message, c.message);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\T", 0, KEY_READ, &key),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  }
  // The largest character and the last one before the surrogates are text;
  // a quote inside a value name, a key named as a hive below the root or
  // as the editor's "Computer" above none, a separator before a key path
  // that names no hive, and a byte-order mark, quotes and a no-break space
  // inside text data are the user's; so is the hyphen U+2010 after the
  // invisible marks.
  for (const char* text : {"[SOFTWARE\\T]\nA\xE2\x80\x90"
                           "B = dword:1\n",
                           "[SOFTWARE\\T]\nV = sz:\xF4\x8F\xBF\xBF\xED\x9F\xBF\n",
                           "[SOFTWARE\\T]\nA\"B = dword:1\n[SOFTWARE\\HKLM]\n[SOFTWARE\\T]\nV = sz:\xEF\xBB\xBFx\n",
                           "[Computer\\T]\n[\\SOFTWARE\\T]\nV = sz:a \"b\"\xC2\xA0"
                           "c\n",
                           // A plain space inside names, a character beyond the first plane, and
                           // a tab and a Hangul filler in text data.
                           "[SOFTWARE\\My Key\\T\xF0\x9F\x98\x80]\nA B = sz:x\ty\xE3\x85\xA4\n[SOFTWARE\\T]\n"}) {
    registryClear();
    const tRegistrySeedResult r = registryLoadSeedText(text, "seed");
    EXPECT_TRUE(r.ok) << r.message;
  }
}

}  // namespace
