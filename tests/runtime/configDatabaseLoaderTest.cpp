/*
 * Exercises the loader that finds the configuration database's install directory in the registry,
 * loads its two libraries and requests configurations, and openVTSConfiguration, which runs on top
 * of it. The registry, the modules and the database library are fakes with process-wide state, so
 * the fixture resets them around each test, and tests that loop over cases reset what they need
 * again. Tests first seed or install, then create a loader, because a loader keeps the outcome of
 * its first load. Configurations are reference counted, and each one handed out must be released
 * before the test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/configdb/configDatabaseLoader.h"
#include "module/runtime/configdb/openVTSConfiguration.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/win32/registry.h"
#include "testsupport/printers.h"

namespace {

using namespace nQVWIN000;
using nQVTARNR100::tConfigurationDatabaseLoader;

constexpr char16_t kKey[] = u"Software\\Quellwerk\\Meridex";
// The 32-bit view is addressed by its explicit path, so a test can seed it independently of kKey.
constexpr char16_t kKey32[] = u"SOFTWARE\\Wow6432Node\\Quellwerk\\Meridex";
// Differs from E_FAIL, which the loader reports for its own failures, so a test can tell a result
// passed through from one the loader made.
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80040309u);

// An install directory as long as the loader's path buffer less the 12
// units of "vtsutils.dll" (and less shorter).
std::u16string fullDirectory(size_t shorter = 0) {
  // The 4 covers "C:\" and the closing separator. With a capacity of 264 that leaves 248 letters
  // and a directory of 252 units, so adding "vtsutils.dll" fills all 264 and leaves no place for a
  // terminator.
  return u"C:\\" + std::u16string(tConfigurationDatabaseLoader::kLibraryPathCapacity - 12 - 4 - shorter, u'd') + u"\\";
}

class ConfigurationDatabase : public ::testing::Test {
 protected:
  // Also called from inside a test that loops over cases, so it must work repeatedly and not
  // assume a fresh process.
  void SetUp() override {
    registryClear();
    nQVVTS000::uninstallConfigurationDatabase();
    nQVVTS000::resetVtsLibrary();
  }
  void TearDown() override {
    nQVVTS000::uninstallConfigurationDatabase();
    registryClear();
    // The loaders are locals of the test bodies and already destroyed here, so a remaining
    // reference or open key is a leak.
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0);
    EXPECT_EQ(openRegistryKeys(), 0);
  }
  // Runs the registry step by itself, without requesting a database, so no library has to be
  // installed.
  static std::u16string directoryOf(tConfigurationDatabaseLoader& loader) {
    loader.readConfigurationInstallPaths();
    return loader.installDirectory();
  }
};

TEST_F(ConfigurationDatabase, InstallDirectoryFromTheRegistry) {
  const std::u16string tooLong(260, u'x');  // 520 bytes without a terminator
  struct tCase {
    const char* what;
    // The seeds are plain function pointers and cannot capture, so the long text reaches them as
    // an argument.
    void (*seed)(const std::u16string&);
    std::u16string directory;
  };
  // Under the main key the database paths come before the tool's paths, and the 32-bit view comes
  // last. An absent or unusable first value leads on to CurrentVtsPath, while one that is present
  // but empty skips it. The buffer holds 260 units: 259 and a terminator fit, 260 without a
  // terminator are refused.
  const tCase cases[] = {
      {"database path", [](const std::u16string&) { registrySetString(kKey, u"SelfRegisteredVtsPath", u"A\\"); },
       u"A\\"},
      {"current database path", [](const std::u16string&) { registrySetString(kKey, u"CurrentVtsPath", u"B\\"); },
       u"B\\"},
      {"an empty database path falls through to the tool's path, not the current database path",
       [](const std::u16string&) {
         registrySetString(kKey, u"SelfRegisteredVtsPath", u"");
         registrySetString(kKey, u"CurrentVtsPath", u"B\\");
         registrySetString(kKey, u"SelfRegisteredPath", u"C\\");
       },
       u"C\\"},
      {"tool's current path", [](const std::u16string&) { registrySetString(kKey, u"CurrentPath", u"D\\"); }, u"D\\"},
      {"tool's path in the 32-bit view",
       [](const std::u16string&) {
         // The main key must exist, even without values, before the 32-bit view is consulted; a
         // later case shows that the view alone gives no directory.
         registryCreateKey(kKey);
         registrySetString(kKey32, u"SelfRegisteredPath", u"E\\");
         registrySetString(kKey32, u"CurrentPath", u"F\\");
       },
       u"E\\"},
      {"tool's current path in the 32-bit view",
       [](const std::u16string&) {
         registryCreateKey(kKey);
         registrySetString(kKey32, u"CurrentPath", u"F\\");
       },
       u"F\\"},
      {"no key, even with the 32-bit view seeded",
       [](const std::u16string&) { registrySetString(kKey32, u"SelfRegisteredPath", u"E\\"); }, u""},
      {"key refused",
       [](const std::u16string&) {
         registrySetString(kKey, u"SelfRegisteredVtsPath", u"A\\");
         // The value is there but the key cannot be opened, which must end like a missing key.
         registryDenyAccess(kKey, true);
       },
       u""},
      {"a value without terminator that fills the buffer counts as absent",
       [](const std::u16string& t) {
         // Written as raw bytes, because the point is a value whose 260 units come without a
         // terminator.
         registrySetValue(kKey, u"SelfRegisteredVtsPath", REG_SZ, t.data(), t.size() * 2);
         registrySetString(kKey, u"CurrentVtsPath", u"B\\");
       },
       u"B\\"},
      {"a value that does not fit counts as absent",
       [](const std::u16string& t) {
         registrySetString(kKey, u"SelfRegisteredVtsPath", (t + u"y").c_str());
         registrySetString(kKey, u"CurrentVtsPath", u"B\\");
       },
       u"B\\"},
      {"a value that is not text counts as absent",
       [](const std::u16string&) {
         registrySetDword(kKey, u"SelfRegisteredVtsPath", 0x5C0041);
         registrySetString(kKey, u"CurrentVtsPath", u"B\\");
       },
       u"B\\"},
      {"expandable text is text",
       [](const std::u16string&) { registrySetString(kKey, u"SelfRegisteredVtsPath", u"G\\", REG_EXPAND_SZ); }, u"G\\"},
      {"the longest directory",
       [](const std::u16string& t) { registrySetString(kKey, u"SelfRegisteredVtsPath", t.substr(0, 259).c_str()); },
       std::u16string(259, u'x')},
  };
  for (const tCase& c : cases) {
    // SetUp runs once per test, not per case, so values left by the previous case would otherwise
    // change which path wins.
    registryClear();
    c.seed(tooLong);
    tConfigurationDatabaseLoader loader;
    EXPECT_EQ(directoryOf(loader), c.directory) << c.what;
  }
}

TEST_F(ConfigurationDatabase, LoadsOnceAndInitializesOnce) {
  nQVVTS000::installConfigurationDatabase(u"C:\\Program Files\\Meridex\\");
  nQVVTS000::setVtsInitializeResult(static_cast<HRESULT>(0x80004001u));
  tConfigurationDatabaseLoader loader;
  // Starts at a value other than the expected 0, so the check below proves that the loader wrote
  // it.
  HRESULT result = 1;
  nQVVTS000::IvtsConfiguration* c = loader.getConfigurationDatabase(0x840, u"host", &result);
  ASSERT_NE(c, nullptr);
  c->Release();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(nQVVTS000::vtsInitializeCalls(), 0u);  // a request does not initialize
  EXPECT_EQ(loader.initializeConfigurationDatabase(), static_cast<HRESULT>(0x80004001u));
  // The first call used up the only attempt, so the second reports success although the
  // initialization failed; callers must look at the first result.
  EXPECT_EQ(loader.initializeConfigurationDatabase(), 0);  // once, failing or not
  EXPECT_EQ(nQVVTS000::vtsInitializeCalls(), 1u);
  EXPECT_EQ(nQVVTS000::lastVtsInitializeArgument(), 0u);
  EXPECT_EQ(fakeModuleLoadCount(u"C:\\Program Files\\Meridex\\vts.dll"), 1u);
  EXPECT_EQ(fakeModuleLoadCount(u"C:\\Program Files\\Meridex\\vtsutils.dll"), 1u);
  const auto requests = nQVVTS000::vtsConfigurationRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].flags, 0x840u);
  EXPECT_EQ(requests[0].machine, u"host");
}

TEST_F(ConfigurationDatabase, MissingLibrariesMeanNoDatabase) {
  // With "vts.dll" the path comes to 258 + 7 = 265 units, beyond the buffer of 264 even before the
  // terminator.
  const std::u16string longDirectory = u"C:\\" + std::u16string(254, u'd') + u"\\";  // 258 units
  struct tCase {
    const char* what;
    void (*setUp)(const std::u16string&);
  };
  const tCase cases[] = {
      {"nothing installed", [](const std::u16string&) {}},
      {"vtsutils.dll missing",
       [](const std::u16string&) {
         nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
         // vts.dll stays installed, which shows that one library alone is not enough.
         unregisterFakeModule(u"C:\\M\\vtsutils.dll");
       }},
      {"no trailing separator",
       [](const std::u16string&) {
         nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
         // The loader adds no separator of its own, so the directory without one does not lead to
         // the installed libraries.
         registrySetString(kKey, u"SelfRegisteredVtsPath", u"C:\\M");
       }},
      // Installed into the directory named, where the path the loader
      // builds does not lead.
      {"no trailing separator, installed so",
       [](const std::u16string&) { nQVVTS000::installConfigurationDatabase(u"C:\\M"); }},
      {"a library path longer than its buffer",
       [](const std::u16string& dir) { nQVVTS000::installConfigurationDatabase(dir.c_str()); }},
      // 252 units: "vts.dll" fits with its terminator, "vtsutils.dll" would
      // need the 265th.
      {"a vtsutils.dll path that leaves no room for its terminator",
       [](const std::u16string&) { nQVVTS000::installConfigurationDatabase(fullDirectory().c_str()); }},
  };
  for (const tCase& c : cases) {
    // Clears the registry, the installation and the call counters, so that each case starts with
    // nothing installed.
    SetUp();
    c.setUp(longDirectory);
    tConfigurationDatabaseLoader loader;
    HRESULT result = 0;
    EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, &result), nullptr) << c.what;
    EXPECT_EQ(result, E_FAIL) << c.what;
    // With no database there is nothing to initialize, and that counts as success; the next check
    // confirms that the library was not called.
    EXPECT_EQ(loader.initializeConfigurationDatabase(), 0) << c.what;
    EXPECT_EQ(nQVVTS000::vtsInitializeCalls(), 0u) << c.what;
  }
  EXPECT_EQ(fakeModuleLoadCount((longDirectory + u"vts.dll").c_str()), 0u);
  // The path that does not fit must not be tried at all, neither cut short nor unterminated.
  EXPECT_EQ(fakeModuleLoadCount((fullDirectory() + u"vtsutils.dll").c_str()), 0u);
  // One unit shorter, both paths fit.
  SetUp();
  // 251 units, the 12 of "vtsutils.dll" and the terminator make exactly 264.
  const std::u16string fitting = fullDirectory(1);
  nQVVTS000::installConfigurationDatabase(fitting.c_str());
  tConfigurationDatabaseLoader loader;
  HRESULT result = 1;
  nQVVTS000::IvtsConfiguration* c = loader.getConfigurationDatabase(0x840, nullptr, &result);
  ASSERT_NE(c, nullptr);
  c->Release();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(fakeModuleLoadCount((fitting + u"vtsutils.dll").c_str()), 1u);
}

TEST_F(ConfigurationDatabase, AFailedLoadIsNotRetried) {
  tConfigurationDatabaseLoader loader;
  HRESULT result = 0;
  EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, &result), nullptr);
  // Installing now comes too late for this loader, which remembers its failed attempt. The memory
  // belongs to the loader object, so a new one would look again.
  nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
  EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, &result), nullptr);
  EXPECT_EQ(result, E_FAIL);
  EXPECT_EQ(fakeModuleLoadCount(u"C:\\M\\vts.dll"), 0u);
}

TEST_F(ConfigurationDatabase, RequestResultsPassThrough) {
  nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
  tConfigurationDatabaseLoader loader;
  nQVVTS000::scriptVtsGetConfiguration(0x840, kNotFound);
  HRESULT result = 0;
  EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, &result), nullptr);
  EXPECT_EQ(result, kNotFound);
  // The result 1 is a success code, but no configuration comes with it. The loader turns that into
  // E_FAIL, so a caller that checks only the result does not go on to use a null pointer.
  nQVVTS000::scriptVtsGetConfiguration(0x840, 1, true);  // success without a configuration
  EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, &result), nullptr);
  EXPECT_EQ(result, E_FAIL);
  EXPECT_EQ(loader.getConfigurationDatabase(0x840, nullptr, nullptr), nullptr);  // no result wanted
}

TEST_F(ConfigurationDatabase, OpenForLocalAndRemoteHosts) {
  nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
  tConfigurationDatabaseLoader loader;
  const char16_t* const hosts[] = {nullptr, u"", u"localhost", u"127.0.0.1", u"LocalHost", u"lab-7"};
  for (const char16_t* host : hosts) {
    int32_t status = 0;
    nQVVTS000::IvtsConfiguration* c = nullptr;
    nQVTARNR100::openVTSConfiguration(loader, c, host, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(c, nullptr);
    // The first open makes two requests, so a count of one shows that the auxiliary configuration
    // was already released inside the open.
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 1);  // the caller's only
    c->Release();
  }
  EXPECT_EQ(nQVVTS000::vtsInitializeCalls(), 1u);
  const auto requests = nQVVTS000::vtsConfigurationRequests();
  // Six opens make seven requests: the auxiliary one follows the first open's own at index 1,
  // which shifts the remaining hosts to indexes 2 to 6.
  ASSERT_EQ(requests.size(), 7u);
  EXPECT_EQ(requests[0].flags, 0x840u);
  EXPECT_TRUE(requests[0].machineWasNull);
  EXPECT_EQ(requests[1].flags, 0x40u);  // once per process
  EXPECT_TRUE(requests[1].machineWasNull);
  for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(requests[i].machineWasNull) << i;
  EXPECT_EQ(requests[5].machine, u"LocalHost");  // the test is case-sensitive
  EXPECT_EQ(requests[6].machine, u"lab-7");
  for (size_t i = 2; i < 7; ++i) EXPECT_EQ(requests[i].flags, 0x840u) << i;
}

TEST_F(ConfigurationDatabase, AFailingOpenLeavesNoReference) {
  nQVVTS000::installConfigurationDatabase(u"C:\\M\\");
  struct tCase {
    const char* what;
    uint32_t failingFlags;
    int32_t statusBefore;
    int32_t statusAfter;
  };
  const tCase cases[] = {
      {"the configuration request fails", 0x840, 0, kNotFound},
      {"the auxiliary request fails", 0x40, 0, kNotFound},
      {"the failure replaces a warning", 0x40, 200, kNotFound},
      {"an error already present", 0x40, -1, -1},
  };
  for (const tCase& c : cases) {
    // Drops the previous case's script and counters but keeps the installation, so one install
    // before the loop serves all cases.
    nQVVTS000::resetVtsLibrary();
    nQVVTS000::scriptVtsGetConfiguration(c.failingFlags, kNotFound);
    tConfigurationDatabaseLoader loader;
    int32_t status = c.statusBefore;
    // A non-null address that is never followed: the null check below then proves that the open
    // cleared the caller's pointer, even when it starts with an error.
    nQVVTS000::IvtsConfiguration* c1 = reinterpret_cast<nQVVTS000::IvtsConfiguration*>(&status);
    nQVTARNR100::openVTSConfiguration(loader, c1, u"lab-7", status);
    // A failure overwrites 0 and the warning 200, but the earlier error -1 stays.
    EXPECT_EQ(status, c.statusAfter) << c.what;
    EXPECT_EQ(c1, nullptr) << c.what;
    // When only the auxiliary request fails, the configuration obtained before it has to be
    // released again.
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0) << c.what;
    EXPECT_EQ(nQVVTS000::vtsInitializeCalls(), 1u) << c.what;  // initialized even with an error
  }
}

TEST_F(ConfigurationDatabase, WithoutTheDatabaseTheOpenFails) {
  int32_t status = 0;
  nQVVTS000::IvtsConfiguration* c = nullptr;
  tConfigurationDatabaseLoader loader;
  nQVTARNR100::openVTSConfiguration(loader, c, nullptr, status);
  // The loader's E_FAIL reaches the status, here for the local machine with nothing installed.
  EXPECT_EQ(status, E_FAIL);
  EXPECT_EQ(c, nullptr);
}

}  // namespace
