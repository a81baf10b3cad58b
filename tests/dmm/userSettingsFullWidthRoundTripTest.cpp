// The multimeter's reading settings with values that fill every byte of
// every field (an i32 usage whose high 16 bits are not the sign of its low
// 16, doubles of 64 set bits, an identifier of sixteen different bytes and
// characters), read word by word on a recording writer and back through the
// bytes into a new object.
#include <bit>
#include <string>
#include <vector>

#include "module/dmm/tLumo_DMMUserSettings.h"
#include "platform/huxou/objectStream.h"
#include "platform/traxu/objectStreams.h"
#include "testPrelude.h"

namespace {

using nQVTARNR100::tLumo_DMMUserSettings;
using tRecord = nQVHUXO100::tRecordingObjectWriter::tRecord;
using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;

// Fills the settings with values whose bytes would reveal truncation, swapping or a wrong sign
// extension, then checks them twice against one expected list. recordsOf() first captures the
// writer calls of the source; the source is then written as bytes, read into a fresh object, and
// that object's calls are captured too. The list must be kept in the exact order writeExternal
// uses.
tRecord word(tOp op, uint64_t bits) { return {op, bits, {}, {}, {}}; }
// Widens by way of int64_t so that the sign fills the upper half: 0xA5B6C7D8 is negative and
// becomes 0xFFFFFFFFA5B6C7D8.
uint64_t signExtended(int32_t v) { return static_cast<uint64_t>(int64_t{v}); }

std::vector<tRecord> recordsOf(const tLumo_DMMUserSettings& s) {
  nQVHUXO100::tRecordingObjectWriter writer;
  tStatus2 status;
  s.writeExternal(writer, status);
  EXPECT_EQ(status.getCode(), 0);
  return writer.records();
}

TEST(DMMUserSettingsFullWidth, EveryWordIsWrittenWholeAndComesBack) {
  tLumo_DMMUserSettings source;
  source.firstWord = 0xA1B2C3D4;
  source.secondWord = 0xB2C3D4E5;
  std::vector<uint8_t> guid;
  // Gives the bytes 0x91 to 0xA0, all different, so any reordering shows.
  for (uint8_t b = 0; b < 16; ++b) guid.push_back(static_cast<uint8_t>(0x91 + b));
  source.reading.identifier.setGUID(nQVHUXO100::tGUID::fromBytes(guid.data()));
  source.reading.identifier.setName(nQVSTL100::tString("ABCDEFGHIJKLMNOP"));
  source.reading.identifier.setNumber(static_cast<int32_t>(0xA5B6C7D8u));
  source.reading.dmmPrimitiveID = 0xC3D4E5F6;
  source.reading.applyCalibration = 0xD4E5F607;
  // The low half, 0xFC8D, has its top bit set while the whole value is positive. Passing through
  // 16 bits would yield 0xFFFFFC8D instead.
  source.reading.usageType = 0x5A6BFC8D;
  source.reading.calibration.valid = 1;
  std::vector<tRecord> expected = {word(tOp::u32, 0xA1B2C3D4),
                                   word(tOp::u32, 0xB2C3D4E5),
                                   {tOp::bytes, 16, {}, {}, guid},
                                   {tOp::string, 16, "ABCDEFGHIJKLMNOP", {}, {}},
                                   word(tOp::i32, signExtended(static_cast<int32_t>(0xA5B6C7D8u))),
                                   word(tOp::u32, 0xC3D4E5F6),
                                   word(tOp::u32, 0xD4E5F607),
                                   word(tOp::i32, 0x5A6BFC8D),
                                   word(tOp::u32, 1)};
  for (uint32_t i = 0; i < nQVTARNR100::kDMMCalibrationRangeCount; ++i) {
    // Each step changes the six low bytes by one without a carry, so gain 1 is 0x3FF1233445566778
    // and no two pairs are alike. Comparing bits avoids any rounding.
    const uint64_t gain = 0x3FF1223344556677ull + 0x0000010101010101ull * i;
    const uint64_t offset = 0xBFE8796A5B4C3D2Eull - 0x0000010101010101ull * i;
    source.reading.calibration.pairs[i] = {std::bit_cast<double>(gain), std::bit_cast<double>(offset)};
    expected.push_back(word(tOp::u64, gain));
    expected.push_back(word(tOp::u64, offset));
  }
  tStatus2 status;
  source.setRuntimePrimitiveID(0xE5F60718, status);
  // The runtime identifier comes after the calibration pairs, so it is appended last.
  expected.push_back(word(tOp::u32, 0xE5F60718));
  EXPECT_EQ(recordsOf(source), expected);

  nQVHUXO100::tBinaryObjectWriter bytes;
  source.writeExternal(bytes, status);
  tLumo_DMMUserSettings read;
  nQVHUXO100::tBinaryObjectReader reader(bytes.bytes().data(), bytes.bytes().size());
  read.readExternal(reader, status);
  EXPECT_EQ(status.getCode(), 0);
  // Leftover bytes would mean that the reader consumed less than the writer produced, even if the
  // fields matched.
  EXPECT_EQ(reader.bytesLeft(), 0u);
  EXPECT_EQ(recordsOf(read), expected);
}

}  // namespace
