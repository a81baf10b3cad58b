// A simulated board with its analog model, named "Dev1" in the
// configuration store, and product data that list the calibration
// channels (the product table lists none): the internal calibration and
// sensor channels by their code pairs, and sixteen AI channels.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovrai/taskEngine.h"
#include "sim/devices/tSimAnalogModel.h"
#include "sim/store/simStore.h"
#include "tests/calibration/calibrationTestSupport.h"

namespace nQVTEST000 {

// Builds an interval symmetric about zero: volts(10) runs from -10 to 10. The mantissa must not be
// INT32_MIN, whose negation overflows.
inline constexpr nQVTARNRLP100::tInterval volts(int32_t mantissa, int16_t exponent = 0) {
  return {{-mantissa, exponent, 1}, {mantissa, exponent, 1}};
}

// Limits for the ranges the procedures store.
inline constexpr nQVTARNRLP100::tInterval kLimitRanges[] = {volts(10), volts(5), volts(1)};
// Rows stand in the order of kLimitRanges and are joined to them by pointer below. The last three
// values follow the range: 0.0004578 at 10 V, half of it at 5 V and a tenth, rounded, at 1 V.
inline constexpr nQVTARNRLP100::tCalibrationBounds kLimitBounds[] = {
    {0.415, 0.0, -0.415, 0.0004578, 0.0003082, 0.0001526},
    {0.2, 0.0, -0.2, 0.0002289, 0.0001541, 0.0000763},
    {0.04, 0.0, -0.04, 0.0000458, 0.0000308, 0.0000153}};
// The pair of null pointers ends the list. A new range needs a row in all three arrays and a
// higher count in kCalibrationLimits, which leaves the end entry out.
inline constexpr nQVTARNRLP100::tAIRangeLimitEntry kLimitEntries[] = {{&kLimitRanges[0], &kLimitBounds[0]},
                                                                      {&kLimitRanges[1], &kLimitBounds[1]},
                                                                      {&kLimitRanges[2], &kLimitBounds[2]},
                                                                      {nullptr, nullptr}};
inline constexpr nQVTARNRLP100::tCalibrationBounds kAOLimitBounds = {1000.0, 0.0, -1000.0, 4915.2, 3244.4, 1638.4};
// Code 0 is a real entry, so the end is marked by -1 with a null pointer.
inline constexpr nQVTARNRLP100::tAOCodeLimitEntry kAOLimitEntries[] = {{0, &kAOLimitBounds}, {-1, nullptr}};
inline constexpr nQVTARNRLP100::tCalibrationLimits kCalibrationLimits = {kLimitEntries, 3, 1, kAOLimitEntries, 1};

// Holds the channel records together with null-terminated pointer lists into its own arrays. A
// copied table would still point into the one it was copied from.
struct tChannelTable {
  tChannelTable() {
    static constexpr const char16_t* kAINames[16] = {u"ai0",  u"ai1",  u"ai2",  u"ai3", u"ai4",  u"ai5",
                                                     u"ai6",  u"ai7",  u"ai8",  u"ai9", u"ai10", u"ai11",
                                                     u"ai12", u"ai13", u"ai14", u"ai15"};
    for (uint32_t i = 0; i < 16; ++i) {
      // The negative input lies 8 above the positive one: ai0 is 0/8, ai3 is 3/11 and ai15 is
      // 15/23.
      ai[i] = record(kAINames[i], i, i + 8);
      aiList[i] = &ai[i];
    }
    aiList[16] = nullptr;
    struct tInternal {
      const char16_t* name;
      uint32_t positive, negative;
    };
    // No pair occurs twice, so a pair names one channel. The order within a pair matters: 257/274
    // and 274/257 are different channels.
    static constexpr tInternal kInternal[] = {
        {u"_calSrcHi_vs_aignd", 274, 257},  {u"_calSrcMid_vs_aignd", 273, 257}, {u"_calSrcLo_vs_aignd", 272, 257},
        {u"_calref_vs_aignd", 261, 257},    {u"_aignd_vs_aignd", 257, 257},     {u"_aignd_vs_calSrcHi", 257, 274},
        {u"_calref_vs_calSrcHi", 261, 274}, {u"_ai0_vs_calSrcHi", 0, 274},      {u"_ai8_vs_calSrcHi", 8, 274},
        {u"_ao0_vs_aognd", 300, 256},       {u"_ao1_vs_aognd", 301, 256}};
    // The loop runs over kInternal but writes into fixed arrays of 11 records and 12 pointers, so
    // another row needs both arrays enlarged.
    for (uint32_t i = 0; i < std::size(kInternal); ++i) {
      internal[i] = record(kInternal[i].name, kInternal[i].positive, kInternal[i].negative);
      internalList[i] = &internal[i];
    }
    internalList[std::size(kInternal)] = nullptr;
    // 266/257 stands in the sensor list and not among the internal channels, so finding it proves
    // that the sensor list was searched.
    sensor = record(u"_boardTempSensor_vs_aignd", 266, 257);
    sensorList[0] = &sensor;
    sensorList[1] = nullptr;
  }
  // Members not set here are zero through the value initialization. The positive code doubles as
  // the channel number.
  static nQVTARNRLP100::tAIChannelRecord record(const char16_t* name, uint32_t positive, uint32_t negative) {
    nQVTARNRLP100::tAIChannelRecord r{};
    r.kind = nQVTARNRLP100::kChannelKindAI;
    r.name = name;
    r.channelNumber = positive;
    r.negativeInput = negative;
    r.senseInput = 0xFFFFFFFF;
    return r;
  }
  std::array<nQVTARNRLP100::tAIChannelRecord, 16> ai{};
  std::array<const nQVTARNRLP100::tAIChannelRecord*, 17> aiList{};
  std::array<nQVTARNRLP100::tAIChannelRecord, 11> internal{};
  std::array<const nQVTARNRLP100::tAIChannelRecord*, 12> internalList{};
  nQVTARNRLP100::tAIChannelRecord sensor{};
  std::array<const nQVTARNRLP100::tAIChannelRecord*, 2> sensorList{};
};

// A product's record with the channel lists above, the limits above and
// the given number of AI calibration rows.
struct tAnalogProduct {
  // Copies the product's record and the three descriptors it changes, then turns the record's
  // pointers to those copies, so the shared product table stays as it was. The product id must be
  // a known one, because the lookup's result is dereferenced at once.
  tAnalogProduct(uint32_t productID, uint32_t rows) {
    nQVBRISK000::tStatus s;
    record = *nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forRecord(s));
    ai = *record.aiCaps;
    ai.calibrationRecordCount = nQVTARNRLP100::known<uint32_t>(rows);
    calibration = *record.calibrationDescriptor;
    calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kCalibrationLimits);
    channels = *record.physicalChannelDescriptor;
    channels.aiChannels = table.aiList.data();
    channels.internalCalibrationChannels = table.internalList.data();
    channels.internalSensorChannels = table.sensorList.data();
    record.aiCaps = &ai;
    record.calibrationDescriptor = &calibration;
    record.physicalChannelDescriptor = &channels;
  }
  // The record points at members of this same object, so a copy-constructed product would refer to
  // the descriptors of its source.
  tAnalogProduct(const tAnalogProduct&) = delete;
  tChannelTable table;
  nQVTARNRLP100::tProductDescriptorRecord record;
  nQVTARNRLP100::tAICaps ai;
  nQVTARNRLP100::tCalibrationDescriptor calibration;
  nQVTARNRLP100::tPhysicalChannelDescriptor channels;
};

// The board of tCalibrationTest, named Dev1, with its analog model; every
// task is destroyed by the end of a test.
class tAnalogCalibrationTest : public tCalibrationTest {
 protected:
  void SetUp() override {
    tCalibrationTest::SetUp();
    nQVDOVRAI100::resetTaskEngine();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::tSimDeviceRecord seeded;
    // The stored device and the simulated driver device both take their identity from model, which
    // lets the guid lead to the same board in both.
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.simulated = 0;
    (void)nQVSIM000::seedDevice(seeded);
    driver = &addDevice();
    analog = std::make_unique<nQVSIM000::tSimAnalogModel>(u"Dev1", driver);
  }
  void TearDown() override {
    // Counted before the engine is reset. The locals of the test body are gone by now, so a
    // manager must have given up its task by its destructor at the latest.
    EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
    analog.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVDOVRAI100::resetTaskEngine();
    tCalibrationTest::TearDown();
  }
  // The engine's log lines that start with the prefix.
  static std::vector<std::string> engineLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : nQVDOVRAI100::taskEngineLog()) {
      // Searching backwards from position 0 can match only at the start of the line. The prefix
      // need not end at a word, so "channel 100" would also match a line for channel 1000.
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  nQVSIM000::tSimDriverDevice* driver = nullptr;
  // A test may reset this early to make the device disappear; the second reset in TearDown then
  // does nothing.
  std::unique_ptr<nQVSIM000::tSimAnalogModel> analog;
};

}  // namespace nQVTEST000
