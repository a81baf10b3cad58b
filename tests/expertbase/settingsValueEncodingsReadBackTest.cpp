// The encodings of settings values read back: physical values and intervals
// word by word with values that fill every byte, u32 vectors round-tripped,
// and the count check of a read at its boundary on both sides.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/settings/settingsValueEncodings.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTESTSET;
using namespace nQVTARNR100;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;

// Writes settings values, checks the single operations with a recording writer, then reads the
// binary form back with a reader over the same bytes. The reads have to follow the order of the
// writes, since the position in the stream is all that tells the values apart. kInterval is the
// shared sample: its low end has a negative mantissa and exponent, and both unit codes have their
// top bit set, so lost signs or swapped ends show up. The last test covers the check that guards a
// read against an element count the stream cannot hold.
constexpr tInterval kInterval = {{-0x12345678, -0x2A3B, 0xC1D2}, {0x5E6F7A8B, 0x1C2D, 0x9E8F}};

TEST(SettingsValueEncodings, PhysicalValuesAndIntervalsWordByWordAndBack) {
  tStatus2 status;
  nQVHUXO100::tRecordingObjectWriter recording;
  writePhysicalValue(kInterval.low, recording, status);
  writeInterval(kInterval, recording, status);
  // The unit code goes out as a signed 16-bit word, so 0xC1D2 is expected as -15918. An interval
  // is its low value followed by its high value, with nothing in between.
  EXPECT_EQ(render(recording.records()), render(seq({Phys(-0x12345678, -0x2A3B, static_cast<int16_t>(0xC1D2)),
                                                     Phys(-0x12345678, -0x2A3B, static_cast<int16_t>(0xC1D2)),
                                                     Phys(0x5E6F7A8B, 0x1C2D, static_cast<int16_t>(0x9E8F))})));

  nQVHUXO100::tBinaryObjectWriter binary;
  writePhysicalValue(kInterval.high, binary, status);
  writeInterval(kInterval, binary, status);
  ASSERT_EQ(status.getCode(), 0);
  const std::vector<uint8_t> bytes = binary.bytes();
  // A physical value takes 4 + 2 + 2 = 8 bytes, so one value and one interval make 24.
  ASSERT_EQ(bytes.size(), 24u);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  tPhysicalValue value{};
  tInterval interval{};
  readPhysicalValue(value, reader, status);
  readInterval(interval, reader, status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(reader.bytesLeft(), 0u);
  for (const auto& [read, given] : {std::pair{value, kInterval.high}, std::pair{interval.low, kInterval.low},
                                    std::pair{interval.high, kInterval.high}}) {
    EXPECT_EQ(read.mantissa, given.mantissa);
    EXPECT_EQ(read.exponent, given.exponent);
    EXPECT_EQ(read.unitCode, given.unitCode);
  }
}

TEST(SettingsValueEncodings, U32VectorsRoundTripIncludingAnEmptyOneThatEndsTheStream) {
  nQVSTL100::tVector<uint32_t> values;
  for (uint32_t v : {0x01020304u, 0xA5B6C7D8u, 0xFFFFFFFEu}) values.push_back(v);
  const nQVSTL100::tVector<uint32_t> empty;
  tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter binary;
  writeU32Vector(values, binary, status);
  writeU32Vector(empty, binary, status);
  const std::vector<uint8_t> bytes = binary.bytes();
  // Each vector is a 4-byte count followed by 4 bytes per element: 4 + 12 for the three values and
  // 4 for the empty vector. The second count is therefore the end of the stream and must still be
  // accepted.
  ASSERT_EQ(bytes.size(), 20u);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  nQVSTL100::tVector<uint32_t> back;
  nQVSTL100::tVector<uint32_t> backEmpty;
  backEmpty.push_back(7);  // replaced by the empty vector read
  readU32Vector(back, reader, status);
  readU32Vector(backEmpty, reader, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(std::vector<uint32_t>(back.begin(), back.end()),
            (std::vector<uint32_t>{0x01020304u, 0xA5B6C7D8u, 0xFFFFFFFEu}));
  EXPECT_EQ(backEmpty.size(), 0u);
}

TEST(SettingsValueEncodings, ACountIsRefusedOnlyWhenTheBytesLeftCannotHoldItsOperations) {
  struct tCase {
    uint32_t count;
    uint32_t operationsPerElement;
    size_t bytesAfterCount;
    bool accepted;
  };
  // Each operation is taken to need at least one byte: 3 elements of 4 operations pass with 12
  // bytes and fail with 11. The last case would need 8589934590 bytes, a product that does not fit
  // 32 bits.
  const tCase cases[] = {
      {0, 1, 0, true}, {0, 9, 0, true},  {3, 4, 12, true}, {3, 4, 11, false},
      {1, 9, 9, true}, {1, 9, 8, false}, {2, 1, 1, false}, {0xFFFFFFFF, 2, 16, false},
  };
  for (const tCase& c : cases) {
    std::vector<uint8_t> stream = encode({U32(c.count)});
    // Only the number of filler bytes matters here; the count check does not depend on their
    // value.
    stream.resize(stream.size() + c.bytesAfterCount, 0xAB);
    nQVHUXO100::tBinaryObjectReader reader(stream.data(), stream.size());
    tStatus2 status;
    // The odd starting value shows that a refusal sets the count to 0, so a caller looping up to
    // it would read no elements.
    uint32_t count = 12345;
    const bool accepted = readElementCount(reader, c.operationsPerElement, count, status);
    EXPECT_EQ(accepted, c.accepted) << c.count << " of " << c.operationsPerElement << " in " << c.bytesAfterCount;
    EXPECT_EQ(count, c.accepted ? c.count : 0u);
    EXPECT_EQ(status.getCode(), c.accepted ? 0 : kStatusSettingsStreamInvalid);
  }
}

}  // namespace
