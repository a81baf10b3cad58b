#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "platform/win32/files.h"
#include "platform/win32/registry.h"
#include "testsupport/environment.h"

namespace {

using namespace nQVWIN000;

// The handle count is checked after the clear, so clearing does not excuse a test from closing
// what it opened, handles of deleted keys included.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
  // Opens a key below HKEY_LOCAL_MACHINE and checks the result code. A mismatch is recorded
  // without ending the test, and a refused open returns null, so callers that expect success must
  // close the handle and callers that expect an error have nothing to close.
  static HKEY open(const char16_t* path, DWORD access = KEY_READ, LONG expected = 0) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, access, &key), expected);
    return key;
  }
};

TEST_F(Registry, NamesCompareCaseInsensitivelyAndSizesAreExact) {
  registrySetDword(u"SOFTWARE\\Quellwerk\\X", u"Value", 7);
  HKEY key = open(u"software\\QUELLWERK\\x");
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  DWORD size = 0;
  // With no data buffer the call reports the type and the size needed, 4 bytes for a DWORD.
  EXPECT_EQ(RegQueryValueExW(key, u"VALUE", nullptr, &type, nullptr, &size), 0);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  uint8_t small[2];
  size = 2;
  // Two bytes cannot hold the DWORD; the call fails but still writes the needed size, so a caller
  // can retry with a larger buffer.
  EXPECT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, small, &size), static_cast<LONG>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 4u);
  uint32_t v = 0;
  size = 8;
  EXPECT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, reinterpret_cast<uint8_t*>(&v), &size), 0);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(RegQueryValueExW(key, u"other", nullptr, &type, nullptr, &size), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), 0);
  // A handle is good for one close; the second is answered with an error.
  EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));

  // A string stored without its terminator comes back as stored, its size
  // the stored size; a buffer with room past it gets a terminator there, as
  // the system writes one.
  registrySetValue(u"SOFTWARE\\Quellwerk\\X", u"Text", REG_SZ, u"ab", 4);
  registrySetValue(u"SOFTWARE\\Quellwerk\\X", u"Bytes", REG_BINARY, "ab", 2);
  key = open(u"SOFTWARE\\Quellwerk\\X");
  const struct {
    const char16_t* name;
    DWORD buffer;
    DWORD stored;
    char16_t past;  // the unit after the stored bytes
  } reads[] = {{u"Text", 8, 4, u'\0'}, {u"Text", 6, 4, u'\0'}, {u"Text", 4, 4, u'z'}, {u"Bytes", 8, 2, u'z'}};
  for (const auto& r : reads) {
    char16_t text[4] = {u'z', u'z', u'z', u'z'};
    size = r.buffer;
    EXPECT_EQ(RegQueryValueExW(key, r.name, nullptr, &type, reinterpret_cast<uint8_t*>(text), &size), 0);
    EXPECT_EQ(size, r.stored);
    EXPECT_EQ(text[r.stored / 2], r.past) << r.buffer;
  }
  RegCloseKey(key);
}

// A handle holds its key: once the key is deleted it answers
// ERROR_KEY_DELETED, even when a key of the same name is made again, and
// the value of a closed handle is the next one handed out.
TEST_F(Registry, AKeyDeletedUnderAnOpenHandleAnswersKeyDeleted) {
  registrySetDword(u"SOFTWARE\\D\\Sub", u"v", 1);
  HKEY key = open(u"SOFTWARE\\D");
  HKEY sub = open(u"SOFTWARE\\D\\Sub");
  ASSERT_NE(sub, nullptr);
  // Deleting the parent takes Sub with it, so both open handles are now stale. The next line makes
  // the same path again with another value, which must not bring the old handles back to life.
  registryDeleteKey(u"SOFTWARE\\D");
  registrySetDword(u"SOFTWARE\\D\\Sub", u"v", 2);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(sub, u"v", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_KEY_DELETED));
  char16_t name[8];
  DWORD length = 8;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_KEY_DELETED));
  // A handle to a deleted key still has to be closed, and closing it succeeds.
  EXPECT_EQ(RegCloseKey(sub), 0);
  EXPECT_EQ(RegCloseKey(key), 0);

  HKEY again = open(u"SOFTWARE\\D\\Sub");
  // The reused handle value must reach the new key: the query below reads 2, where the deleted key
  // held 1.
  EXPECT_EQ(again, key);
  uint32_t v = 0;
  size = sizeof v;
  EXPECT_EQ(RegQueryValueExW(again, u"v", nullptr, nullptr, reinterpret_cast<uint8_t*>(&v), &size), 0);
  EXPECT_EQ(v, 2u);
  RegCloseKey(again);
}

TEST_F(Registry, TheThirtyTwoBitViewIsRedirected) {
  // Three different values, so the number read back tells which key was really opened.
  registrySetDword(u"SOFTWARE\\Wow6432Node\\Quellwerk", u"v", 32);
  registrySetDword(u"SOFTWARE\\Quellwerk", u"v", 64);
  registrySetDword(u"SYSTEM\\Other", u"v", 1);
  const struct {
    const char16_t* path;
    DWORD access;
    uint32_t value;  // 0: not found
  } cases[] = {
      {u"SOFTWARE\\Quellwerk", KEY_READ, 64},
      {u"Software\\Quellwerk", KEY_QUERY_VALUE | KEY_WOW64_32KEY, 32},
      {u"SOFTWARE\\Wow6432Node\\Quellwerk", KEY_READ | KEY_WOW64_32KEY, 32},  // taken as written
      {u"SYSTEM\\Other", KEY_READ | KEY_WOW64_32KEY, 1},                      // only SOFTWARE moves
      {u"SOFTWARE\\Missing", KEY_READ | KEY_WOW64_32KEY, 0},
  };
  for (const auto& c : cases) {
    HKEY key = nullptr;
    const LONG r = RegOpenKeyExW(HKEY_LOCAL_MACHINE, c.path, 0, c.access, &key);
    // A failed open gives no handle, so this case ends before the query and the close.
    if (c.value == 0) {
      EXPECT_EQ(r, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
      continue;
    }
    ASSERT_EQ(r, 0);
    uint32_t v = 0;
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<uint8_t*>(&v), &size), 0);
    EXPECT_EQ(v, c.value);
    RegCloseKey(key);
  }
}

TEST_F(Registry, EnumerationAndInjectedFailures) {
  registryCreateKey(u"SOFTWARE\\F\\beta");
  registryCreateKey(u"SOFTWARE\\F\\Alpha");
  HKEY key = open(u"SOFTWARE\\F");
  char16_t name[8];
  DWORD length = 8;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), 0);
  // beta was created first, yet Alpha comes at index 0: subkeys are listed by name and not by
  // creation.
  EXPECT_EQ(std::u16string(name), u"Alpha");
  // The length comes back in characters without the terminator, but going in it must count the
  // terminator too: 4 is too small for "beta", which needs 5.
  EXPECT_EQ(length, 5u);
  length = 4;
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_MORE_DATA));
  // The length is both input and output, so it is set again before each call.
  length = 8;
  EXPECT_EQ(RegEnumKeyExW(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_NO_MORE_ITEMS));
  RegCloseKey(key);

  registrySetDword(u"SOFTWARE\\F\\beta", u"v", 1);
  // Denying a key also denies the keys below it; beta itself was never named.
  registryDenyAccess(u"SOFTWARE\\F", true);
  EXPECT_EQ(open(u"SOFTWARE\\F\\beta", KEY_READ, static_cast<LONG>(ERROR_ACCESS_DENIED)), nullptr);
  registryDenyAccess(u"SOFTWARE\\F", false);
  // The value exists and its key opens normally, so the 1234 can only be the injected code, handed
  // back unchanged.
  registryFailQuery(u"SOFTWARE\\F\\beta", u"v", 1234);
  key = open(u"SOFTWARE\\F\\beta");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, &size), 1234);
  RegCloseKey(key);
}

TEST_F(Registry, SeedFiles) {
  const std::string path = ::testing::TempDir() + "registry-seed.txt";
  {
    // The stream lives in its own block so that it is flushed and closed before the file is
    // loaded.
    std::ofstream f(path);
    f << "# driver parameters\n"
         "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n"
         "OverrideDisabledDevices = dword:1\n"
         "DisableAutoUpdate=dword:0x10\n"
         "\n"
         "; install paths\n"
         "[Software\\Quellwerk\\Meridex]\n"
         "SelfRegisteredVtsPath = sz:C:\\Program Files\\Meridex\\\n"
         "@ = expand_sz:\xC3\xA9t\xC3\xA9\n"
         "Big = qword:4294967296\n"
         "Raw = hex(3):01,ff\n";
  }
  const tRegistrySeedResult r = registryLoadSeedFile(path.c_str());
  EXPECT_TRUE(r.ok) << r.message;
  // Two values under the first key and four under the second; comment lines, blank lines and key
  // lines do not count.
  EXPECT_EQ(r.values, 6u);
  HKEY key = open(u"SOFTWARE\\Quellwerk\\Meridex");
  char16_t text[64] = {};
  DWORD size = sizeof text;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"SelfRegisteredVtsPath", nullptr, &type, reinterpret_cast<uint8_t*>(text), &size),
            0);
  EXPECT_EQ(std::u16string(text), u"C:\\Program Files\\Meridex\\");
  // Sizes are in bytes with the terminator: 25 characters and one NUL, 2 bytes each, make 52.
  EXPECT_EQ(size, 2 * (25u + 1));
  size = sizeof text;
  // A null value name reads the key's default value, which the seed writes as @.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<uint8_t*>(text), &size), 0);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(std::u16string(text), u"\u00E9t\u00E9");
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"Raw", nullptr, &type, reinterpret_cast<uint8_t*>(text), &size), 0);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 2u);
  RegCloseKey(key);

  // A bad line names itself and nothing of the file is applied.
  registryClear();
  {
    std::ofstream f(path);
    // The number needs 33 bits, one more than a dword has. The good line before it must not be
    // applied either, so the key itself is absent afterwards.
    f << "[SOFTWARE\\A]\nGood = dword:1\nBad = dword:0x100000000\n";
  }
  const tRegistrySeedResult bad = registryLoadSeedFile(path.c_str());
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.message, path + ":3: bad number");
  EXPECT_EQ(open(u"SOFTWARE\\A", KEY_READ, static_cast<LONG>(ERROR_FILE_NOT_FOUND)), nullptr);

  nQVTEST::setEnvironmentVariable(kRegistrySeedVariable, "/no/such/file");
  EXPECT_FALSE(registryLoadSeedFromEnvironment().ok);
  nQVTEST::clearEnvironmentVariable(kRegistrySeedVariable);
  // Without the variable there is nothing to load, and that counts as success; a variable naming a
  // missing file is a failure.
  EXPECT_TRUE(registryLoadSeedFromEnvironment().ok);
  std::remove(path.c_str());
}

// One rule for comments on every kind of line: # or ; after a space (or at
// the start) ends the line's data; without the space it is data.
TEST_F(Registry, SeedFileCommentsByteOrderMarkAndUnreadablePaths) {
  const std::string path = ::testing::TempDir() + "registry-seed-comments.txt";
  // Returns the text up to its first NUL. The buffer starts zeroed, so a failed query is recorded
  // and gives an empty string.
  auto readString = [&](const char16_t* name) {
    HKEY key = open(u"SOFTWARE\\C");
    char16_t text[64] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(text), &size), 0);
    RegCloseKey(key);
    return std::u16string(text);
  };
  {
    std::ofstream f(path, std::ios::binary);
    f << "\xEF\xBB\xBF[SOFTWARE\\C]   # the key\n"
         "D = dword:7 # seven\n"
         "Q = qword:0x10\t; sixteen\n"
         "T = sz:C:\\Program Files\\C#\\   ; the install path\n"
         "U = expand_sz:a;b #c\n"
         "H = hex(1):41,00,20,00,23,00,00,00 ; \"A #\"\n";
  }
  const tRegistrySeedResult r = registryLoadSeedFile(path.c_str());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.values, 5u);
  // The # directly after C is data, while the spaces before the ; are dropped along with the
  // comment.
  EXPECT_EQ(readString(u"T"), u"C:\\Program Files\\C#\\");
  EXPECT_EQ(readString(u"U"), u"a;b");
  // The bytes are UTF-16 with the low byte first: 41,00 is A, 20,00 a space, 23,00 a # and 00,00
  // the terminator. A space and # spelled as bytes do not start a comment.
  EXPECT_EQ(readString(u"H"), u"A #");
  HKEY key = open(u"SOFTWARE\\C");
  // The 64-bit variable starts at zero, so a dword that fills only its low four bytes still
  // compares equal; the size tells the two widths apart.
  for (const auto& [name, expected, bytes] : {std::tuple{u"D", uint64_t{7}, 4u}, std::tuple{u"Q", uint64_t{16}, 8u}}) {
    uint64_t value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<uint8_t*>(&value), &size), 0);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(size, bytes);
  }
  RegCloseKey(key);

  // A path that is no readable file fails with its cause and seeds nothing.
  registryClear();
  const std::string directory = ::testing::TempDir();
  for (const auto& [file, message] :
       {std::pair{directory, directory + ": cannot be read: is a directory"},
        std::pair{directory + "no-such-seed", directory + "no-such-seed: cannot be read: No such file or directory"},
        std::pair{std::string(), std::string("(no path): cannot be read: no file named")}}) {
    // An empty path has no name to report, so its message says (no path) instead.
    const tRegistrySeedResult bad = registryLoadSeedFile(file.c_str());
    EXPECT_FALSE(bad.ok) << file;
    EXPECT_EQ(bad.values, 0u);
    EXPECT_EQ(bad.message, message);
  }
  std::remove(path.c_str());
}

}  // namespace

namespace {

// Names resolve inside the sandbox as the system resolves them from a
// drive's root: ".." never climbs above the root, whichever separators and
// however many.
TEST(FileSandbox, DotsAndSeparatorsResolveAndDotDotStopsAtTheRoot) {
  const struct {
    const char16_t* path;
    const char* mapped;
  } cases[] = {
      {u"C:\\..\\..\\tmp\\x", "/sandbox/root/tmp/x"},
      {u"C:/../tmp/x", "/sandbox/root/tmp/x"},
      {u"C:\\..", "/sandbox/root/"},
      {u"..\\..\\x", "/sandbox/root/x"},
      {u"C:\\a\\..\\..\\..\\b", "/sandbox/root/b"},
      {u"C:\\a\\b\\..\\c", "/sandbox/root/a/c"},
      {u"C:\\a\\.\\b\\.", "/sandbox/root/a/b"},
      {u"C:\\\\a//b\\/c", "/sandbox/root/a/b/c"},
      {u"C:\\a/b\\", "/sandbox/root/a/b/"},
      {u"C:\\..b\\.x", "/sandbox/root/..b/.x"},
      {u"C:", "/sandbox/root/"},
  };
  // A root given with or without its trailing slash must map each path to the same result. In
  // C:\a\..\..\..\b the first .. removes a, the other two stop at the root, and b lands directly
  // below it.
  for (const char* root : {"/sandbox/root", "/sandbox/root/"}) {
    nQVWIN000::setFileSandboxRoot(root);
    for (size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(nQVWIN000::sandboxPathOf(cases[i].path), cases[i].mapped) << "case " << i << ", root " << root;
    }
  }
  nQVWIN000::setFileSandboxRoot("");
}

// The file stand-in maps Windows paths into its sandbox and makes the C
// runtime's own calls on real files.
TEST(FileSandbox, WindowsPathsMapIntoTheRootAndFaultsHitTheNextCall) {
  nQVWIN000::setFileSandboxRoot("/sandbox/root");
  EXPECT_EQ(nQVWIN000::sandboxPathOf(u"C:\\Program Files\\x\\fpgaFiles/mfxusb/a.bin"),
            "/sandbox/root/Program Files/x/fpgaFiles/mfxusb/a.bin");
  EXPECT_EQ(nQVWIN000::sandboxPathOf(u"rel\\b.bin"), "/sandbox/root/rel/b.bin");
  const std::string root = ::testing::TempDir() + "qv-file-sandbox";
  std::filesystem::create_directories(root);
  nQVWIN000::setFileSandboxRoot(root);
  { std::ofstream(root + "/f.bin", std::ios::binary) << "abcdef"; }
  // Counted as a difference from this starting number, so files opened elsewhere do not disturb
  // the check.
  const int64_t open = nQVWIN000::openFiles();
  // The drive letter is dropped, so D:\f.bin finds the f.bin written directly into the root.
  FILE* f = nQVWIN000::_wfopen(u"D:\\f.bin", u"rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(nQVWIN000::openFiles(), open + 1);
  // The fault is spent by one call: the first seek fails and the same seek then succeeds. The end
  // position, 6, is the length of "abcdef".
  nQVWIN000::failNextFileSeeks(1);
  EXPECT_EQ(nQVWIN000::fseek(f, 0, SEEK_END), -1);
  EXPECT_EQ(nQVWIN000::fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(nQVWIN000::ftell(f), 6);
  nQVWIN000::failNextFileTells(1);
  EXPECT_EQ(nQVWIN000::ftell(f), -1);
  EXPECT_EQ(nQVWIN000::fseek(f, 0, SEEK_SET), 0);
  char buffer[6];
  // The short read moves the position by just the 2 bytes it returned, so the next request for 6
  // gets the remaining 4.
  nQVWIN000::shortenNextFileRead(2);
  EXPECT_EQ(nQVWIN000::fread(buffer, 1, 6, f), 2u);
  EXPECT_EQ(nQVWIN000::fread(buffer, 1, 6, f), 4u);
  EXPECT_EQ(nQVWIN000::fclose(f), 0);
  EXPECT_EQ(nQVWIN000::openFiles(), open);
  EXPECT_EQ(nQVWIN000::_wfopen(u"C:\\missing.bin", u"rb"), nullptr);
  nQVWIN000::setFileSandboxRoot("");
  std::filesystem::remove_all(root);
}

}  // namespace
