// The registry seed's numbers at their bounds and its strings beyond the
// basic plane.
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

}  // namespace
