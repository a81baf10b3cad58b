// The registry stand-in's limits at their bounds, as the system keeps them:
// a key name of 255 characters, a key 512 levels deep and a value name of
// 16383 characters are stored and read back; one more of each is not stored.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/registry.h"

namespace {

using namespace nQVWIN000;

class RegistryLimits : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
  // The value stored under the key, or 0 when the key or value is missing.
  static uint32_t read(const std::u16string& keyPath, const std::u16string& valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != 0) return 0;
    uint32_t value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size);
    RegCloseKey(key);
    return result == 0 ? value : 0;
  }
};

std::u16string nested(size_t depth) {
  std::u16string path = u"K";
  for (size_t i = 1; i < depth; ++i) path += u"\\K";
  return path;
}

TEST_F(RegistryLimits, EachLimitHoldsAtItsBoundAndRefusesOneMore) {
  struct tCase {
    const char* what;
    std::u16string key, value;
    uint32_t stored;
  };
  const tCase cases[] = {
      {"a key name of 255 characters", u"SOFTWARE\\" + std::u16string(kMaxRegistryKeyNameLength, u'k'), u"V", 7},
      {"a key name of 256 characters", u"SOFTWARE\\" + std::u16string(kMaxRegistryKeyNameLength + 1, u'k'), u"V", 0},
      {"a key 512 levels deep", nested(kMaxRegistryKeyDepth), u"V", 7},
      {"a key 513 levels deep", nested(kMaxRegistryKeyDepth + 1), u"V", 0},
      {"a value name of 16383 characters", u"SOFTWARE\\Q", std::u16string(kMaxRegistryValueNameLength, u'v'), 7},
      {"a value name of 16384 characters", u"SOFTWARE\\Q", std::u16string(kMaxRegistryValueNameLength + 1, u'v'), 0},
  };
  for (const tCase& c : cases) {
    registryClear();
    registrySetDword(c.key.c_str(), c.value.c_str(), 7);
    EXPECT_EQ(read(c.key, c.value), c.stored) << c.what;
  }
}

}  // namespace
