#include <gmock/gmock.h>

#include <vector>

#include "module/devices/firmware/tCustomUserInformationSection.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tCustomUserInformationSection;
using nQVTRAX100::tStatus2;

constexpr char kPath[] = "source\\qvmfxr\\kora\\cal\\tCustomUserInformationSection";

tCustomUserInformationSection sectionOf(const std::vector<uint8_t>& bytes, uint32_t littleEndian = 1) {
  tStatus2 status;
  tCustomUserInformationSection s(static_cast<uint32_t>(bytes.size()), littleEndian, status);
  std::copy(bytes.begin(), bytes.end(), s.bytes());
  return s;
}

TEST(CustomUserInformationSection, RecordsAreFoundByTagInTheFlagsByteOrder) {
  struct tCase {
    std::vector<uint8_t> bytes;
    uint32_t littleEndian;
  };
  for (const tCase& c :
       {tCase{{0x41, 0x55, 0x02, 0x00, 0x34, 0x12}, 1}, tCase{{0x55, 0x41, 0x00, 0x02, 0x12, 0x34}, 0}}) {
    const tCustomUserInformationSection s = sectionOf(c.bytes, c.littleEndian);
    tStatus2 status;
    EXPECT_EQ(s.getAutoUpdateRecord(status), 0x1234);
    EXPECT_THAT(status, IsClean());
  }
  // Two records of one tag: the first counts; the version record follows.
  tCustomUserInformationSection s =
      sectionOf({0x41, 0x55, 2, 0, 7, 0, 0x41, 0x55, 2, 0, 9, 0, 0x56, 0x53, 4, 0, 0xD1, 0xC0, 0x80, 0x16});
  tStatus2 status;
  EXPECT_EQ(s.getAutoUpdateRecord(status), 7);
  EXPECT_EQ(s.getFirmwareVersionRecord(status), 0x1680C0D1u);
  s.setFirmwareVersionRecord(0x01020304, status);
  s.setAutoUpdateRecord(0, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(std::vector<uint8_t>(s.bytes() + 16, s.bytes() + 20), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(s.bytes()[4], 0);
  EXPECT_EQ(s.bytes()[10], 9);
}

TEST(CustomUserInformationSection, ErasedCutShortAndMisSizedRecordsFailWithoutReadingPastTheEnd) {
  struct tCase {
    const char* what;
    std::vector<uint8_t> bytes;
    uint16_t tag;
  };
  std::vector<uint8_t> erased(256, 0xFF);
  const tCase cases[] = {
      {"erased, auto-update", erased, 0x5541},
      {"erased, version", erased, 0x5356},
      {"empty", {}, 0x5541},
      {"length cut short", {0x41, 0x55, 2, 0, 1, 0, 0x56, 0x53}, 0x5356},
      {"tag cut short", {0x41, 0x55, 2, 0, 1, 0, 0x56}, 0x5356},
      {"value cut short", {0x56, 0x53, 4, 0, 1, 2}, 0x5356},
      {"auto-update of length 4", {0x41, 0x55, 4, 0, 0, 0, 0, 0}, 0x5541},
      {"version of length 2", {0x56, 0x53, 2, 0, 0, 0}, 0x5356},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    tCustomUserInformationSection s = sectionOf(c.bytes);
    const std::vector<uint8_t> before(s.bytes(), s.bytes() + s.size());
    tStatus2 read;
    const uint32_t value = c.tag == 0x5541 ? s.getAutoUpdateRecord(read) : s.getFirmwareVersionRecord(read);
    EXPECT_THAT(read, ::testing::AllOf(HasCode(-50150), AtFile(kPath)));
    EXPECT_EQ(value, c.tag == 0x5541 ? 0xFFFFu : 0xFFFFFFFFu);
    tStatus2 write;
    if (c.tag == 0x5541) {
      s.setAutoUpdateRecord(0, write);
    } else {
      s.setFirmwareVersionRecord(0, write);
    }
    EXPECT_THAT(write, HasCode(-50150));
    EXPECT_EQ(std::vector<uint8_t>(s.bytes(), s.bytes() + s.size()), before);
  }
  // A record of the wrong width is still found.
  tStatus2 status;
  EXPECT_EQ(sectionOf({0x41, 0x55, 4, 0, 0, 0, 0, 0}).findRecord(0x5541, status), 0u);
  EXPECT_THAT(status, IsClean());
}

TEST(CustomUserInformationSection, FieldBoundsDoNotWrapNearTheTopOfTheOffsets) {
  tCustomUserInformationSection s = sectionOf(std::vector<uint8_t>(16, 0));
  for (const uint32_t offset : {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFCu, 13u}) {
    tStatus2 status;
    EXPECT_EQ(s.readU32(offset, status), 0xFFFFFFFFu);
    EXPECT_THAT(status, HasCode(-50150));
    tStatus2 u16;
    s.writeU16(offset == 13u ? 15u : offset, 1, u16);
    EXPECT_THAT(u16, HasCode(-50150));
  }
}

}  // namespace
}  // namespace nQVTEST000
