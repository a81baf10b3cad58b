// The custom user information section's fields in both byte orders, with
// values whose bytes all differ: each write lays its bytes out in the
// flag's order, each read takes them back, and a record's value round-trips
// through its typed accessor.
#include <gmock/gmock.h>

#include <vector>

#include "module/devices/firmware/tCustomUserInformationSection.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tCustomUserInformationSection;
using nQVTRAX100::tStatus2;

std::vector<uint8_t> bytesOf(const tCustomUserInformationSection& s, uint32_t from, uint32_t to) {
  return std::vector<uint8_t>(s.bytes() + from, s.bytes() + to);
}

TEST(CustomUserInformationSectionByteOrder, FieldsWrittenAndReadInTheFlagsOrder) {
  struct tCase {
    uint32_t littleEndian;
    std::vector<uint8_t> u16Bytes, u32Bytes;
  };
  const tCase cases[] = {{1, {0xB2, 0xA1}, {0x44, 0x33, 0x22, 0x11}}, {0, {0xA1, 0xB2}, {0x11, 0x22, 0x33, 0x44}}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.littleEndian != 0 ? "little-endian" : "big-endian");
    tStatus2 status;
    tCustomUserInformationSection s(9, c.littleEndian, status);
    // At odd offsets, so no field sits on its natural alignment.
    s.writeU16(1, 0xA1B2, status);
    s.writeU32(3, 0x11223344, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(bytesOf(s, 1, 3), c.u16Bytes);
    EXPECT_EQ(bytesOf(s, 3, 7), c.u32Bytes);
    EXPECT_EQ(s.readU16(1, status), 0xA1B2);
    EXPECT_EQ(s.readU32(3, status), 0x11223344u);
    // Read across the fields, so each byte's place in a word shows.
    EXPECT_EQ(s.readU32(2, status), c.littleEndian != 0 ? 0x223344A1u : 0xB2112233u);
    EXPECT_EQ(s.readU16(6, status), c.littleEndian != 0 ? 0x0011 : 0x4400);
    EXPECT_THAT(status, IsClean());
  }
}

TEST(CustomUserInformationSectionByteOrder, BothRecordsRoundTripInEitherOrder) {
  for (const uint32_t littleEndian : {1u, 0u}) {
    SCOPED_TRACE(littleEndian);
    tStatus2 status;
    tCustomUserInformationSection s(14, littleEndian, status);
    // The two records, tag and length in the section's own byte order.
    s.writeU16(0, 0x5541, status);
    s.writeU16(2, 2, status);
    s.writeU16(6, 0x5356, status);
    s.writeU16(8, 4, status);
    s.setAutoUpdateRecord(0xC3D4, status);
    s.setFirmwareVersionRecord(0x1A80C0D1, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(s.getRecordLength(0x5356, status), 4);
    EXPECT_EQ(s.getAutoUpdateRecord(status), 0xC3D4);
    EXPECT_EQ(s.getFirmwareVersionRecord(status), 0x1A80C0D1u);
    EXPECT_EQ(bytesOf(s, 10, 14), littleEndian != 0 ? (std::vector<uint8_t>{0xD1, 0xC0, 0x80, 0x1A})
                                                    : (std::vector<uint8_t>{0x1A, 0x80, 0xC0, 0xD1}));
    EXPECT_THAT(status, IsClean());
  }
}

}  // namespace
}  // namespace nQVTEST000
