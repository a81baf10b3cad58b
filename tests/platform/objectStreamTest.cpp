/*
 * Checks the binary object writer and reader against each other, and the writer that records
 * operations instead of bytes. Values go through a writer into a byte buffer, and a reader over
 * that buffer must ask for them in the same order. Each call takes a status: a read past the end
 * sets a warning and yields zero or an empty string, and the recording writer skips its work once
 * the status holds an error.
 */
#include <gtest/gtest.h>

#include "platform/traxu/objectStreams.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"

namespace {

using nQVHUXO100::tBinaryObjectReader;
using nQVHUXO100::tBinaryObjectWriter;
using nQVHUXO100::tRecordingObjectWriter;

TEST(ObjectStream, RoundTripsEveryOperationLittleEndian) {
  tStatus2 s;
  tBinaryObjectWriter w;
  w.writeU32(0x11223344, s);
  w.writeString(nQVSTL100::tString("AOBank"), s);
  w.writeWideString(nQVSTL100::tWString(u"ai/\u00e9"), s);
  w.writeI16(-2, s);
  w.writeU16(0xBEEF, s);
  w.writeI32(-50150, s);
  w.writeU64(0x0102030405060708ull, s);
  w.writeU8(9, s);
  // The lowest byte of 0x11223344 comes first.
  EXPECT_EQ(w.bytes()[0], 0x44);

  tBinaryObjectReader r(w.bytes().data(), w.bytes().size());
  EXPECT_EQ(r.readU32(s), 0x11223344u);
  EXPECT_EQ(r.readString(s), "AOBank");
  EXPECT_EQ(r.readWideString(s), u"ai/\u00e9");
  EXPECT_EQ(r.readI16(s), -2);
  EXPECT_EQ(r.readU16(s), 0xBEEF);
  EXPECT_EQ(r.readI32(s), -50150);
  EXPECT_EQ(r.readU64(s), 0x0102030405060708ull);
  // One byte is left for the final readU8, so the reads before it took exactly what was written.
  EXPECT_EQ(r.bytesLeft(), 1u);
  EXPECT_EQ(r.readU8(s), 9);
  EXPECT_EQ(s.getCode(), 0);
}

TEST(ObjectStream, AStringThatCannotBeHeldIsAFailedReadNeverAnEmptyString) {
  tStatus2 s;
  tBinaryObjectWriter w;
  w.writeString(nQVSTL100::tString("nQVTARNR100::tEEPROMSupervisor"), s);
  w.writeWideString(nQVSTL100::tWString(u"/Dev1/ai/StartTrigger"), s);
  ASSERT_EQ(s.getCode(), 0);
  // The sweep repeats the block with a planned allocation failure. The two allocations it counts
  // are the two strings read, and both failures must show in the status.
  const auto summary = nQVTEST000::sweepAllocationFailures([&] {
    tStatus2 status;
    tBinaryObjectReader r(w.bytes().data(), w.bytes().size());
    const nQVSTL100::tString narrow = r.readString(status);
    const nQVSTL100::tWString wide = r.readWideString(status);
    // Building the outcome allocates as well, so the planned failure has to end before it.
    nQVTEST000::endPlannedFailure();
    return nQVTEST000::tSweepOutcome<std::string>{status.getCode(),
                                                  std::string(narrow.c_str()) + "|" + nQVTEST000::narrow(wide)};
  });
  EXPECT_EQ(summary.allocations, 2u);
  EXPECT_EQ(summary.reported, 2u);
}

TEST(ObjectStream, AnOverrunIsAWarningAndYieldsZero) {
  const uint8_t bytes[] = {1, 2};
  tStatus2 s;
  tBinaryObjectReader r(bytes, sizeof bytes);
  // Four bytes are asked for and two are there. The read yields 0, not a partial value, and uses
  // up the rest.
  EXPECT_EQ(r.readU32(s), 0u);
  EXPECT_EQ(s.getCode(), 88800);
  EXPECT_EQ(r.bytesLeft(), 0u);
}

TEST(ObjectStream, AStringCountBeyondTheStreamReadsNothing) {
  // The count claims 4294967295 units, but only two bytes follow it.
  const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'};
  tStatus2 s;
  tBinaryObjectReader r(bytes, sizeof bytes);
  EXPECT_TRUE(r.readWideString(s).empty());
  EXPECT_EQ(s.getCode(), 88800);
  EXPECT_EQ(r.bytesLeft(), 0u);
}

TEST(ObjectStream, RecordsTheOperationSequenceUntilAnError) {
  tStatus2 s;
  tRecordingObjectWriter w;
  w.writeI32(-1, s);
  w.writeU32(7, s);
  s._setBareCode(-1);
  w.writeU32(8, s);
  s.clear();
  ASSERT_EQ(w.records().size(), 2u);
  EXPECT_EQ(w.records()[0].op, tRecordingObjectWriter::tOp::i32);
  // The comparison holds only if -1 was widened to 64 bits with its sign.
  EXPECT_EQ(static_cast<int64_t>(w.records()[0].bits), -1);
  EXPECT_EQ(w.records()[1].bits, 7u);
}

}  // namespace
