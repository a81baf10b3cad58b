// The registry seed's hex(N) data: each byte is written as exactly two hex
// digits, and any other spelling is a bad byte on its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win32/registry.h"

namespace {

using namespace nQVWIN000;

// Seeded keys stay in the registry until it is cleared, so the test starts and ends with a clear;
// the check after the last clear fails a test that left a key handle open.
class RegistrySeedBytes : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
};

TEST_F(RegistrySeedBytes, EachByteIsTwoHexDigitsAndAnyOtherIsABadByteOfItsLine) {
  const struct {
    const char* data;
    bool ok;
  } cases[] = {
      {"hex(3):01,02", true},   {"hex(3):1,02", false},  {"hex(3):01,2", false},
      {"hex(3):001,02", false}, {"hex(3):0g,02", false}, {"hex(3):01,,02", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    registryClear();
    // The data sits on the second line of the text, which is why a refusal reads seed:2.
    const std::string text = std::string("[SOFTWARE\\B]\nx = ") + c.data + "\n";
    const tRegistrySeedResult r = registryLoadSeedText(text, "seed");
    EXPECT_EQ(r.ok, c.ok) << r.message;
    if (c.ok) {
      HKEY key = nullptr;
      ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\B", 0, KEY_READ, &key), 0);
      // The buffer has room for four bytes, so a size of 2 afterwards comes from the stored value
      // and shows that hex(3):01,02 gave two bytes in the order written.
      uint8_t bytes[4] = {};
      DWORD size = sizeof bytes;
      DWORD type = 0;
      EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, &type, bytes, &size), 0);
      EXPECT_EQ(type, REG_BINARY);
      EXPECT_EQ(size, 2u);
      EXPECT_EQ(bytes[0], 0x01);
      EXPECT_EQ(bytes[1], 0x02);
      RegCloseKey(key);
    } else {
      EXPECT_EQ(r.message, "seed:2: bad byte");
    }
  }
}

}  // namespace
