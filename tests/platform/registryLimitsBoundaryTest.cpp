// The registry's name limits at their boundary, each on both sides and on
// both ways in (a seed text and a value set directly): a key name component
// of 255 characters and a value name of 16383 characters are kept and
// readable; one character more is refused by the seed with its reason and is
// never set.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/registry.h"

namespace {

using namespace nQVWIN000;

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The DWORD under the name, or -1 when the key or the value is not there.
int64_t readDword(const std::string& keyPath, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(keyPath).c_str(), 0, KEY_READ, &key) != 0) return -1;
  uint32_t value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const LONG r = RegQueryValueExW(key, wide(name).c_str(), nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size);
  RegCloseKey(key);
  return r == 0 && type == REG_DWORD ? int64_t{value} : -1;
}

struct tCase {
  const char* what;
  std::string keyPath;
  std::string valueName;
  std::string refusal;  // empty: kept
};

const tCase kCases[] = {
    {"key name at the limit", "SOFTWARE\\" + std::string(255, 'k'), "V", ""},
    {"key name one longer", "SOFTWARE\\" + std::string(256, 'k'), "V",
     "seed:1: key name of 256 characters; at most 255 characters"},
    {"value name at the limit", "SOFTWARE\\N", std::string(16383, 'v'), ""},
    {"value name one longer", "SOFTWARE\\N", std::string(16384, 'v'),
     "seed:2: value name of 16384 characters; at most 16383 characters"},
};

class RegistryLimitsBoundary : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
};

TEST_F(RegistryLimitsBoundary, ASeedAtTheLimitIsTakenAndOneMoreIsRefused) {
  for (const tCase& c : kCases) {
    SCOPED_TRACE(c.what);
    registryClear();
    const tRegistrySeedResult r = registryLoadSeedText("[" + c.keyPath + "]\n" + c.valueName + " = dword:7\n", "seed");
    EXPECT_EQ(r.ok, c.refusal.empty());
    EXPECT_EQ(r.message, c.refusal);
    EXPECT_EQ(readDword(c.keyPath, c.valueName), c.refusal.empty() ? 7 : -1);
  }
}

TEST_F(RegistryLimitsBoundary, AValueSetAtTheLimitIsKeptAndOneMoreIsNotSet) {
  for (const tCase& c : kCases) {
    SCOPED_TRACE(c.what);
    registryClear();
    registrySetDword(wide(c.keyPath).c_str(), wide(c.valueName).c_str(), 9);
    EXPECT_EQ(readDword(c.keyPath, c.valueName), c.refusal.empty() ? 9 : -1);
  }
}

}  // namespace
