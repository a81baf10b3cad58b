// Which of the configuration tool's registry values names the install
// directory when several are present: each value against every one it
// outranks.
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/configdb/configDatabaseLoader.h"
#include "platform/win32/registry.h"
#include "testsupport/printers.h"

namespace {

using namespace nQVWIN000;

constexpr char16_t kKey[] = u"Software\\Quellwerk\\Meridex";
constexpr char16_t kKey32[] = u"SOFTWARE\\Wow6432Node\\Quellwerk\\Meridex";

struct tValue {
  const char16_t* key;
  const char16_t* name;
  const char16_t* text;
};

class InstallDirectoryPrecedence : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
};

TEST_F(InstallDirectoryPrecedence, TheHigherRankedValueWins) {
  const tValue databasePath{kKey, u"SelfRegisteredVtsPath", u"A\\"};
  const tValue currentDatabasePath{kKey, u"CurrentVtsPath", u"B\\"};
  const tValue toolPath{kKey, u"SelfRegisteredPath", u"C\\"};
  const tValue currentToolPath{kKey, u"CurrentPath", u"D\\"};
  const tValue toolPath32{kKey32, u"SelfRegisteredPath", u"E\\"};
  const tValue currentToolPath32{kKey32, u"CurrentPath", u"F\\"};
  struct tCase {
    const char* what;
    std::initializer_list<tValue> values;
    std::u16string directory;
  };
  const tCase cases[] = {
      {"every value: the database path",
       {databasePath, currentDatabasePath, toolPath, currentToolPath, toolPath32, currentToolPath32},
       u"A\\"},
      {"the database path over the current database path", {databasePath, currentDatabasePath}, u"A\\"},
      {"the database path over the tool's path", {databasePath, toolPath}, u"A\\"},
      {"the current database path over the tool's paths", {currentDatabasePath, toolPath, currentToolPath}, u"B\\"},
      {"the tool's path over its current path", {toolPath, currentToolPath}, u"C\\"},
      {"the tool's path over its path in the 32-bit view", {toolPath, toolPath32}, u"C\\"},
      {"the tool's path in the 32-bit view over the current path", {currentToolPath, toolPath32}, u"E\\"},
      {"the current path over the current path in the 32-bit view", {currentToolPath, currentToolPath32}, u"D\\"},
  };
  for (const tCase& c : cases) {
    registryClear();
    registryCreateKey(kKey);
    for (const tValue& v : c.values) registrySetString(v.key, v.name, v.text);
    nQVTARNR100::tConfigurationDatabaseLoader loader;
    loader.readConfigurationInstallPaths();
    EXPECT_EQ(std::u16string(loader.installDirectory()), c.directory) << c.what;
  }
}

}  // namespace
