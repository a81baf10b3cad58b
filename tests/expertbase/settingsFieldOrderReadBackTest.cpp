// Settings whose fields have names of their own (what the experts write and
// the supervisors read), each set by its name to a value that fills all of
// its bytes, read back word by word on a recording writer in the order the
// fields are named, and brought back equal by a read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTESTSET;
using namespace nQVTARNR100;

// An identifier whose GUID bytes, name and number are all its own.
void setIdentifier(nQVOBLA100::tGeneralIdentifier& id, uint8_t firstByte, const char* name, int32_t number) {
  uint8_t bytes[16];
  for (uint8_t i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(firstByte + i);
  id.setGUID(nQVHUXO100::tGUID::fromBytes(bytes));
  id.setName(nQVSTL100::tString(name));
  id.setNumber(number);
}
tSeq identifierWords(uint8_t firstByte, const char* name, int32_t number) {
  std::vector<uint8_t> bytes(16);
  for (uint8_t i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(firstByte + i);
  return {Bytes(bytes), Str(name), I32(number)};
}

void stamp(nQVOBLA100::tPrimitiveSettings& settings, uint32_t id) {
  tStatus2 status;
  settings.setRuntimePrimitiveID(id, status);
}

// Writes the object, reads the bytes back into a fresh one and returns it.
template <class T>
void roundTrip(const T& written, T& read) {
  const std::vector<uint8_t> bytes = bytesOf(written);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  tStatus2 status;
  read.readExternal(reader, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(reader.bytesLeft(), 0u);
}

TEST(SettingsFieldOrder, InputSinglePointControllerRecordByName) {
  tInputHWTSPControllerSettings s;
  tHWTSPControllerRecord& r = s.record;
  r.ringWordSize = 0x11121314;
  r.valueWidth = 0x21222324;
  r.valuesPerSample = 0x31323334;
  r.lateCheckAfterReads = 0x41424344;
  r.lateCheckEnabled = 0x51525354;
  r.lateAsWarning = 0x61626364;
  r.entryWaitMode = -0x71727374;
  r.countWaitMode = -0x01020304;
  r.samplePeriod = tInt128{0xA5A6A7A8A9AAABACull, 0x8182838485868788ull};
  r.latestSampleMode = 0xB1B2B3B4;
  setIdentifier(s.resourceID, 0xC0, "HWTSPResource", -0x0D0E0F10);
  s.trailing1 = 0xE1E2E3E4;
  s.trailing2 = 0xF1F2F3F4;
  s.trailing3 = 0x0A0B0C0D;
  stamp(s, 0x1A1B1C1D);

  const tSeq expected = seq({
      {U32(0x11121314), U32(0x21222324), U32(0x31323334), U32(0x41424344), U32(0x51525354), U32(0x61626364)},
      {I32(-0x71727374), I32(-0x01020304)},  // the entry (device) wait, then the count (timing) wait
      Fixed128(0x81828384, 0x85868788, 0xA5A6A7A8, 0xA9AAABAC),
      {U32(0xB1B2B3B4)},
      identifierWords(0xC0, "HWTSPResource", -0x0D0E0F10),
      {U32(0xE1E2E3E4), U32(0xF1F2F3F4), U32(0x0A0B0C0D)},
      Base(0x1A1B1C1D),
  });
  EXPECT_EQ(render(recordOf(s)), render(expected));

  tInputHWTSPControllerSettings back;
  roundTrip(s, back);
  EXPECT_EQ(render(recordOf(back)), render(expected));
  EXPECT_EQ(back.record.entryWaitMode, -0x71727374);
  EXPECT_EQ(back.record.countWaitMode, -0x01020304);
  EXPECT_EQ(back.record.samplePeriod.high, 0x8182838485868788ull);
  EXPECT_EQ(back.record.samplePeriod.low, 0xA5A6A7A8A9AAABACull);
}

TEST(SettingsFieldOrder, OutputSinglePointControllerRecordByName) {
  tOutputHWTSPControllerSettings s;
  tOutputHWTSPControllerRecord& r = s.record;
  r.bytesPerSample = 0x11121314;
  r.lateCheckAfterWrites = 0x21222324;
  r.lateAsWarning = 0x31323334;
  r.reserved4 = -0x41424344;
  r.waitMode = -0x51525354;
  r.channels.push_back(0x61626364);
  r.channels.push_back(0x71727374);
  r.channels.push_back(0x81828384);
  setIdentifier(s.resourceID, 0x90, "AOHWTSP", 0x0B0C0D0E);
  s.trailing1 = 0xA1A2A3A4;
  s.trailing2 = 0xB1B2B3B4;
  s.trailing3 = 0xC1C2C3C4;
  s.trailing4 = 0xD1D2D3D4;
  stamp(s, 0xE1E2E3E4);

  const tSeq expected = seq({
      {U32(0x11121314), U32(0x21222324), U32(0x31323334), I32(-0x41424344), I32(-0x51525354)},
      {U32(3), U32(0x61626364), U32(0x71727374), U32(0x81828384)},
      identifierWords(0x90, "AOHWTSP", 0x0B0C0D0E),
      {U32(0xA1A2A3A4), U32(0xB1B2B3B4), U32(0xC1C2C3C4), U32(0xD1D2D3D4)},
      Base(0xE1E2E3E4),
  });
  EXPECT_EQ(render(recordOf(s)), render(expected));

  tOutputHWTSPControllerSettings back;
  roundTrip(s, back);
  EXPECT_EQ(render(recordOf(back)), render(expected));
}

TEST(SettingsFieldOrder, DACEntriesByNameAndTheThreeSerializedTrailingWords) {
  tAORefactorDACSettings s;
  tStatus2 status;
  for (uint32_t k = 0; k < 2; ++k) {
    tDACSettingsEntry e;
    const int32_t m = static_cast<int32_t>(k) << 4;
    e.channelIndex = 0x11121314u + k;
    e.deviceWord = 0x21222324 + m;
    e.bipolar = -0x31323334 - m;
    e.dacSwitch = 0x41424344 + m;
    e.referenceCode = -0x51525354 - m;
    e.offsetCode = 0x61626364 + m;
    setIdentifier(e.resourceID, static_cast<uint8_t>(0x70 + 0x20 * k), "AO_DAC", static_cast<int32_t>(k) + 0x7A7B7C00);
    s.addEntry(e, status);
  }
  ASSERT_EQ(status.getCode(), 0);
  s.trailing1 = 0x81828384;
  s.trailing2 = 0x91929394;
  s.trailing3 = 0xA1A2A3A4;
  s.trailing4 = 0xB1B2B3B4;  // copied, never written
  stamp(s, 0xC1C2C3C4);

  tSeq expected = {U32(2)};
  for (uint32_t k = 0; k < 2; ++k) {
    const int32_t m = static_cast<int32_t>(k) << 4;
    // channel index, device word, bipolar, DAC switch, reference code, offset code
    const tSeq entry =
        seq({{U32(0x11121314u + k), I32(0x21222324 + m), I32(-0x31323334 - m), I32(0x41424344 + m),
              I32(-0x51525354 - m), I32(0x61626364 + m)},
             identifierWords(static_cast<uint8_t>(0x70 + 0x20 * k), "AO_DAC", static_cast<int32_t>(k) + 0x7A7B7C00)});
    expected.insert(expected.end(), entry.begin(), entry.end());
  }
  expected = seq({expected, {U32(0x81828384), U32(0x91929394), U32(0xA1A2A3A4)}, Base(0xC1C2C3C4)});
  EXPECT_EQ(render(recordOf(s)), render(expected));

  tAORefactorDACSettings back;
  roundTrip(s, back);
  EXPECT_EQ(render(recordOf(back)), render(expected));
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries.begin()[1].bipolar, -0x31323344);
  EXPECT_EQ(back.entries.begin()[1].dacSwitch, 0x41424354);
}

}  // namespace
