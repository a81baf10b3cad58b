// The installed firmware images: the enumerator over the registry's 32-bit
// view and the provider's cache.
#include <gmock/gmock.h>

#include "module/devices/firmware/firmwareVersions.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tCachingFirmwareVersionProvider;
using nQVTARNR100::tFirmwareVersionRecord;
using nQVTARNR100::tWindowsFirmwareVersionEnumerator;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;

// Each test gets a new fixture and so an empty provider. versions() fills that member, which lets
// a test look further into records() or findVersion() once the list is checked.
class tFirmwareVersionsTest : public tFirmwareBoardTest {
 protected:
  std::u16string key(const char* subkey) {
    // Widens the subkey one char to one UTF-16 unit, which holds for the ASCII names used here.
    return nQVSIM000::firmwareProductKey(kFirmwareKey) + u"\\" + std::u16string(subkey, subkey + strlen(subkey));
  }
  // Writes a complete image key. A test with a damaged value calls this first and then overwrites
  // that one value, so the other three stay valid and cannot be the reason for a skip.
  void image(const char* subkey, uint32_t ss, uint32_t hw, uint32_t oldest, const char16_t* path) {
    const std::u16string k = key(subkey);
    nQVWIN000::registrySetDword(k.c_str(), u"SSVersion", ss);
    nQVWIN000::registrySetDword(k.c_str(), u"HardwareVersion", hw);
    nQVWIN000::registrySetDword(k.c_str(), u"OldestCompatibleVersion", oldest);
    nQVWIN000::registrySetString(k.c_str(), u"FirmwarePath", path);
  }
  // One status runs through construction, fill and getVersions, so an error from any of these
  // steps reaches the test. The enumerator dies on return, before a caller counts open registry
  // keys.
  std::vector<uint32_t> versions(tStatus2& status) {
    tWindowsFirmwareVersionEnumerator enumerator(record, status);
    provider.fill(enumerator, status);
    nQVSTL100::tVector<uint32_t> out;
    provider.getVersions(out, status);
    return std::vector<uint32_t>(out.begin(), out.end());
  }
  tCachingFirmwareVersionProvider provider;
};

TEST_F(tFirmwareVersionsTest, NoProductKeyListsNothingWithoutAnError) {
  tStatus2 status;
  EXPECT_TRUE(versions(status).empty());
  EXPECT_THAT(status, IsClean());
}

TEST_F(tFirmwareVersionsTest, ImagesAreListedNewestFirstAndDamagedKeysSkipped) {
  // The damaged images d to g carry 0x30000000, above both good versions, so one wrongly accepted
  // would stand first in the list.
  image("a", 0x02004000, 1, 1, u"C:\\a.bin");
  image("b", 0x1680C0D1, 2, 1, u"C:\\b.bin");
  image("c", 0x1680C0D1, 3, 1, u"C:\\c-a-longer-path.bin");  // read on the second query
  image("d", 0x30000000, 1, 1, u"C:\\d.bin");
  nQVWIN000::registrySetString(key("d").c_str(), u"SSVersion", u"3");  // text where a number belongs
  image("e", 0x30000000, 1, 1, u"C:\\e.bin");
  nQVWIN000::registrySetString(key("e").c_str(), u"FirmwarePath", u"C:\\e.bin", nQVWIN000::REG_EXPAND_SZ);
  image("f", 0x30000000, 1, 1, u"C:\\f.bin");
  // Five bytes under a type whose values are four bytes long.
  nQVWIN000::registrySetValue(key("f").c_str(), u"HardwareVersion", nQVWIN000::REG_DWORD, "\1\0\0\0\0", 5);
  image("g", 0x30000000, 1, 1, u"C:\\g.bin");
  nQVWIN000::registryDenyAccess(key("g").c_str(), true);  // an image key that cannot be opened
  const int64_t openBefore = nQVWIN000::openRegistryKeys();
  tStatus2 status;
  EXPECT_EQ(versions(status), (std::vector<uint32_t>{0x1680C0D1, 0x1680C0D1, 0x02004000}));
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(nQVWIN000::openRegistryKeys(), openBefore);  // every image key and the product key closed
  tFirmwareVersionRecord found;
  // Two images share this version number: b with hardware version 2 and c with 3. The lookup
  // returns c.
  provider.findVersion(0x1680C0D1, found, status);
  EXPECT_EQ(found.hardwareVersion, 3u);
  EXPECT_EQ(std::u16string(found.firmwarePath.c_str()), u"C:\\c-a-longer-path.bin");
  provider.findVersion(0x12345678, found, status);
  EXPECT_THAT(status, AllOf(HasCode(-201378), AtFile("source\\qvmfxr\\firmware\\tCachingFirmwareVersionProvider")));
}

TEST_F(tFirmwareVersionsTest, APathWithoutTerminatorEndsWithTheBytesReturned) {
  image("a", 7, 1, 1, u"");
  // Six units, 12 bytes by sizeof, with no zero at the end. The reader has to take the length from
  // the byte count, since looking for a terminator would run past the data.
  const char16_t unterminated[] = {u'C', u':', u'\\', u'x', u'y', u'z'};
  nQVWIN000::registrySetValue(key("a").c_str(), u"FirmwarePath", nQVWIN000::REG_SZ, unterminated, sizeof unterminated);
  tStatus2 status;
  EXPECT_EQ(versions(status), std::vector<uint32_t>{7});
  EXPECT_EQ(std::u16string(provider.records()[0].firmwarePath.c_str()), u"C:\\xyz");
}

// Image keys are named in a buffer of 255 units with its terminator: a name
// of 254 units is read, a longer one ends the enumeration with an error.
TEST_F(tFirmwareVersionsTest, AnImageKeyNameMustFitTheNameBuffer) {
  for (const auto& [units, code] : {std::pair{254u, 0}, std::pair{255u, -50202}}) {
    // Removes the previous round's image, which would otherwise be listed too; the provider is a
    // new one for the same reason.
    nQVWIN000::registryClear();
    const std::string name(units, 'k');
    image(name.c_str(), 7, 1, 1, u"C:\\a.bin");
    tCachingFirmwareVersionProvider fresh;
    tStatus2 status;
    tWindowsFirmwareVersionEnumerator enumerator(record, status);
    fresh.fill(enumerator, status);
    if (code == 0) {
      EXPECT_THAT(status, IsClean()) << units;
      EXPECT_EQ(fresh.records().size(), 1u) << units;
    } else {
      EXPECT_THAT(status, AllOf(HasCode(code), At("source\\qvmfxr\\firmware\\tWindowsFirmwareVersionEnumerator", 88)))
          << units;
    }
  }
}

// A path that cannot be held ends the enumeration with the error: the
// product key is closed at once, and a later call with a clean status
// lists nothing more.
TEST_F(tFirmwareVersionsTest, AnImagePathThatCannotBeHeldEndsTheEnumeration) {
  image("a", 7, 1, 1, u"C:\\a-path-longer-than-the-first-read.bin");
  // A second, intact image, so that the empty answer at the end shows an ended enumeration and not
  // an exhausted one.
  image("b", 8, 1, 1, u"C:\\b.bin");
  const int64_t openBefore = nQVWIN000::openRegistryKeys();
  tStatus2 status;
  tWindowsFirmwareVersionEnumerator enumerator(record, status);
  enumerator.reset(status);
  tFirmwareVersionRecord found;
  {
    // Covers the one next() call; the checks below may allocate and need working memory.
    nQVTEST000::tFailAllAllocations fail;
    EXPECT_FALSE(enumerator.next(found, status));
  }
  EXPECT_THAT(status, HasCode(-50352));
  // The enumerator is still alive here, so its destructor cannot be what closed the key.
  EXPECT_EQ(nQVWIN000::openRegistryKeys(), openBefore);
  tStatus2 after;
  EXPECT_FALSE(enumerator.next(found, after));
  EXPECT_THAT(after, IsClean());
}

TEST_F(tFirmwareVersionsTest, ARegistryFailureOtherThanAMissingKeyIsAnError) {
  image("a", 7, 1, 1, u"C:\\a.bin");
  // The product key exists but cannot be opened. A missing one gives an empty list and a clean
  // status instead.
  nQVWIN000::registryDenyAccess(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str(), true);
  tStatus2 status;
  EXPECT_TRUE(versions(status).empty());
  EXPECT_THAT(status, AllOf(HasCode(-50202), AtFile("source\\qvmfxr\\firmware\\tWindowsFirmwareVersionEnumerator")));
  nQVWIN000::registryDenyAccess(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str(), false);
  tStatus2 none;
  // With no record there is no product to look up, and construction itself reports the error.
  tWindowsFirmwareVersionEnumerator withoutRecord(nullptr, none);
  EXPECT_THAT(none, HasCode(-50004));
}

}  // namespace
}  // namespace nQVTEST000
