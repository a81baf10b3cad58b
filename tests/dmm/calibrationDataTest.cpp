// The multimeter's calibration ranges, calibration data and the settings
// of the reading supervisor: range lookup, serialization through the wire
// (written out and read back into a new object of the class) and clones.
#include <cstring>
#include <optional>

#include "module/dmm/tLumo_DMMUserSettings.h"
#include "platform/huxou/objectStream.h"
#include "platform/traxu/objectStreams.h"
#include "testPrelude.h"
#include "testsupport/failureSweep.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using nQVTARNR100::tLumo_DMMUserCalData;
using nQVTARNR100::tLumo_DMMUserSettings;
using nQVTARNRLP100::tInterval;

TEST(DMMCalibrationRanges, RangesMapToTheirIndexByValueAndUnit) {
  struct tCase {
    const char* name;
    tInterval range;
    int32_t index;  // -1: -200157
  };
  const tCase cases[] = {
      {"0.2 V written in 10^-4", {{-2000, -4, 1}, {2000, -4, 1}}, 3},
      {"2 Vrms", {{-2, 0, 3}, {2, 0, 3}}, 4},
      {"2 V", {{-2, 0, 1}, {2, 0, 1}}, 0},
      {"20 Mohm", {{0, 0, 5}, {20, 6, 5}}, 18},
      {"1 Arms", {{-1000, -3, 4}, {1, 0, 4}}, 12},
      {"the zero interval", {{0, 0, 1}, {0, 0, 1}}, -1},
      {"2 V in amperes", {{-2, 0, 2}, {2, 0, 2}}, -1},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    tStatus2 status;
    const uint32_t index = tLumo_DMMUserCalData::rangeToIndex(&c.range, status);
    if (c.index < 0) {
      EXPECT_THAT(status, AllOf(HasCode(-200157), At(kCalDataPath, 201)));
      EXPECT_EQ(index, 0u);
    } else {
      EXPECT_THAT(status, IsClean());
      EXPECT_EQ(index, static_cast<uint32_t>(c.index));
    }
  }
  tStatus2 status;
  tLumo_DMMUserCalData::rangeToIndex(nullptr, status);
  EXPECT_THAT(status, AllOf(HasCode(-200157), At(kCalDataPath, 201)));
}

TEST(DMMCalibrationData, PairsBeyondTheNineteenAreRefused) {
  tLumo_DMMUserCalData data;
  tStatus2 status;
  data.setPair(19, {2.0, 3.0}, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At(kCalDataPath, 145)));
  tStatus2 reading;
  data.getPair(19, reading);
  EXPECT_THAT(reading, AllOf(HasCode(-50150), At(kCalDataPath, 158)));
}

void fill(tLumo_DMMUserSettings& s, uint32_t valid) {
  {
    s.firstWord = 11;
    s.secondWord = 12;
    s.reading.dmmPrimitiveID = 0x1234;
    s.reading.applyCalibration = 1;
    s.reading.usageType = 10350;
    s.reading.calibration.valid = valid;
    for (uint32_t i = 0; i < 19; ++i) s.reading.calibration.pairs[i] = {1.0 + i / 1000.0, -0.5 * i};
    tStatus2 status;
    s.setRuntimePrimitiveID(77, status);
  }
}

void expectEqual(const tLumo_DMMUserSettings& a, const tLumo_DMMUserSettings& b) {
  EXPECT_EQ(a.firstWord, b.firstWord);
  EXPECT_EQ(a.secondWord, b.secondWord);
  EXPECT_EQ(a.reading.dmmPrimitiveID, b.reading.dmmPrimitiveID);
  EXPECT_EQ(a.reading.applyCalibration, b.reading.applyCalibration);
  EXPECT_EQ(a.reading.usageType, b.reading.usageType);
  EXPECT_EQ(a.reading.calibration.valid, b.reading.calibration.valid);
  for (uint32_t i = 0; i < 19; ++i) {
    EXPECT_EQ(a.reading.calibration.pairs[i].gain, b.reading.calibration.pairs[i].gain) << i;
    EXPECT_EQ(a.reading.calibration.pairs[i].offset, b.reading.calibration.pairs[i].offset) << i;
  }
  EXPECT_EQ(a.runtimePrimitiveID(), b.runtimePrimitiveID());
}

// Settings reach the supervisor through the wire; calibration that is not
// valid (a device without calibration) must arrive as well, still marked
// not valid, so that such a device can run a task.
TEST(DMMUserSettings, TravelThroughTheWireWithAllPairsValidOrNot) {
  for (const uint32_t valid : {1u, 0u}) {
    SCOPED_TRACE(valid);
    nQVTEST000::tSimDevice device;
    nQVTEST000::tSupervisorDriver driver(device);
    tLumo_DMMUserSettings source;
    fill(source, valid);
    tStatus2 status;
    nQVOBLA100::iPrimitiveSettings* copy = driver.transfer(source, status);
    ASSERT_THAT(status, IsClean());
    auto* received = nQVTARNR100::tokenCast<tLumo_DMMUserSettings>(static_cast<nQVHUXO100::tObject*>(copy));
    ASSERT_NE(received, nullptr);
    expectEqual(*received, source);
  }
}

TEST(DMMUserSettings, TheSerializedOrderIsHeaderIdentifierReadingPairsThenBase) {
  tLumo_DMMUserSettings source;
  fill(source, 1);
  nQVHUXO100::tBinaryObjectWriter writer;
  tStatus2 status;
  source.writeExternal(writer, status);
  ASSERT_THAT(status, IsClean());
  nQVHUXO100::tBinaryObjectWriter identifier;
  source.reading.identifier.writeExternal(identifier, status);
  const std::vector<uint8_t>& bytes = writer.bytes();
  const size_t id = identifier.bytes().size();
  // 2 words, the identifier, 3 words, valid, 19 pairs of doubles, the base
  ASSERT_EQ(bytes.size(), 8 + id + 12 + 4 + 19 * 16 + 4);
  const auto u32At = [&](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(u32At(0), 11u);
  EXPECT_EQ(u32At(4), 12u);
  EXPECT_EQ(u32At(8 + id), 0x1234u);
  EXPECT_EQ(u32At(12 + id), 1u);
  EXPECT_EQ(u32At(16 + id), 10350u);
  EXPECT_EQ(u32At(20 + id), 1u);
  double gain18 = 0.0;
  std::memcpy(&gain18, bytes.data() + 24 + id + 18 * 16, 8);
  EXPECT_EQ(gain18, 1.018);
  EXPECT_EQ(u32At(bytes.size() - 4), 77u);
}

TEST(DMMUserSettings, AStreamCutShortLeavesDefaultSettings) {
  tLumo_DMMUserSettings source;
  fill(source, 1);
  nQVHUXO100::tBinaryObjectWriter writer;
  tStatus2 status;
  source.writeExternal(writer, status);
  for (const size_t cut : {size_t{3}, writer.bytes().size() - 20, writer.bytes().size() - 2}) {
    SCOPED_TRACE(cut);
    tLumo_DMMUserSettings target;
    fill(target, 1);
    nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), cut);
    tStatus2 reading;
    target.readExternal(reader, reading);
    EXPECT_TRUE(reading.isFatal());
    const tLumo_DMMUserSettings fresh;
    expectEqual(target, fresh);
  }
}

TEST(DMMUserSettings, AClonesFieldsAreTheSourcesIncludingTheRuntimePrimitiveID) {
  tLumo_DMMUserSettings source;
  fill(source, 1);
  tStatus2 status;
  nQVHUXO100::iCloneable* clone = source.clone(status);
  ASSERT_THAT(status, IsClean());
  auto* copy = nQVTARNR100::tokenCast<tLumo_DMMUserSettings>(static_cast<nQVHUXO100::tObject*>(clone));
  ASSERT_NE(copy, nullptr);
  expectEqual(*copy, source);
  int32_t code = 0;
  nQVTARNR100::destroyThroughClass(copy->___HUXOGetTObject(), code);
}

// An assignment with each allocation failed in turn, then a write and a
// clone of it: an identifier whose name the assignment lost is -50352 from
// both, never written or handed out as an empty name.
TEST(DMMUserSettings, AnAssignmentThatLostTheIdentifiersNameIsNeitherWrittenNorCloned) {
  tLumo_DMMUserSettings source;
  fill(source, 1);
  tStatus2 made;
  source.reading.identifier =
      nQVOBLA100::tGeneralIdentifier(nQVHUXO100::tGUID{}, nQVSTL100::tString("DMMResource0"), 0, made);
  ASSERT_THAT(made, IsClean());
  nQVHUXO100::tBinaryObjectWriter expected;
  source.writeExternal(expected, made);
  std::optional<tLumo_DMMUserSettings> target;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        target.reset();
        target.emplace();
      },
      [&] {
        tStatus2 writeStatus;
        tStatus2 cloneStatus;
        *target = source;
        nQVHUXO100::tBinaryObjectWriter writer;
        target->writeExternal(writer, writeStatus);
        nQVHUXO100::iCloneable* clone = target->clone(cloneStatus);
        nQVTEST000::endPlannedFailure();
        if (writeStatus.getCode() == 0) {
          EXPECT_EQ(writer.bytes(), expected.bytes());
        } else {
          EXPECT_EQ(writeStatus.getCode(), -50352);
        }
        std::vector<uint8_t> cloned;
        if (clone != nullptr) {
          auto* copy = nQVTARNR100::tokenCast<tLumo_DMMUserSettings>(static_cast<nQVHUXO100::tObject*>(clone));
          nQVHUXO100::tBinaryObjectWriter copyWriter;
          tStatus2 copyStatus;
          copy->writeExternal(copyWriter, copyStatus);
          cloned = copyWriter.bytes();
          EXPECT_EQ(cloned, expected.bytes());
          int32_t code = 0;
          nQVTARNR100::destroyThroughClass(copy->___HUXOGetTObject(), code);
        } else {
          EXPECT_EQ(cloneStatus.getCode(), -50352);
        }
        const int32_t code = writeStatus.getCode() != 0 ? writeStatus.getCode() : cloneStatus.getCode();
        return nQVTEST000::tSweepOutcome<std::vector<uint8_t>>{code, cloned};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.reported, 0u);
  target.reset();
}

}  // namespace
