// Product records with a calibration limits block (the product data gives
// none for the real products), devices seeded into the configuration store,
// and retrievers created and destroyed by class name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/calibrationBlob.h"
#include "sim/store/simStore.h"

namespace nQVTEST000 {

using nQVTARNRLP100::tInterval;

inline constexpr uint16_t kVolts = 1;
inline constexpr tInterval volts(int32_t mantissa, int16_t exponent = 0) {
  return {{-mantissa, exponent, kVolts}, {mantissa, exponent, kVolts}};
}
inline constexpr tInterval kRange10V = volts(10);
inline constexpr tInterval kRange5V = volts(5);
inline constexpr tInterval kRange3V = volts(3);  // listed, but not an input range of the converter
inline constexpr tInterval kRange500mV = volts(500, -3);

// The bounds the products state for +/-10 V and for the AO codes 0 and 1.
inline constexpr nQVTARNRLP100::tCalibrationBounds kAIBounds10V = {0.4, 0.0, -0.4, 0.0004578, 0.0003082, 0.0001526};
inline constexpr nQVTARNRLP100::tCalibrationBounds kAIBounds5V = {0.2, 0.0, -0.2, 0.0002289, 0.0001541, 0.0000763};
inline constexpr nQVTARNRLP100::tCalibrationBounds kAOBounds10V = {1000.0, 0.0, -1000.0, 4915.2, 3244.4, 1638.4};
inline constexpr nQVTARNRLP100::tCalibrationBounds kAOBounds5V = {1000.0, 0.0, -1000.0, 9830.4, 6488.7, 3276.8};
inline constexpr nQVTARNRLP100::tAIRangeLimitEntry kAIRanges[] = {
    {&kRange10V, &kAIBounds10V}, {&kRange5V, &kAIBounds5V}, {&kRange3V, &kAIBounds10V}, {nullptr, nullptr}};
inline constexpr nQVTARNRLP100::tAOCodeLimitEntry kAOCodes[] = {{0, &kAOBounds10V}, {1, &kAOBounds5V}, {-1, nullptr}};

// The simulated device's row, made a product with the given numbers of AI
// calibration records and AO channels and with the limits above.
struct tCalibratedProduct {
  explicit tCalibratedProduct(uint32_t aiRecords, uint32_t aoChannels = 2) {
    const nQVTARNRLP100::tProductDescriptorRecord* base = nQVTARNRLP100::kProductTable[36];
    record = *base;
    ai = *base->aiCaps;
    ai.calibrationRecordCount = nQVTARNRLP100::known<uint32_t>(aiRecords);
    ao = *base->aoCaps;
    ao.channelCount = aoChannels;
    calibration = *base->calibrationDescriptor;
    calibration.aiWords = nQVTARNRLP100::known<uint32_t>(aiRecords * nQVSIM000::kAIRecordWords);
    calibration.aoWords = nQVTARNRLP100::known<uint32_t>(aoChannels * nQVSIM000::kAOChannelWords);
    limits = {kAIRanges, 3, 1, kAOCodes, 1};
    calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&limits);
    record.aiCaps = &ai;
    record.aoCaps = &ao;
    record.calibrationDescriptor = &calibration;
  }
  tCalibratedProduct(const tCalibratedProduct&) = delete;

  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tAOCaps ao{};
  nQVTARNRLP100::tCalibrationDescriptor calibration{};
  nQVTARNRLP100::tCalibrationLimits limits{};
};

inline const nQVHUXO100::tGUID kCalibratedDevice(0xCA11B000, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});

inline nQVTARNRLP100::tProductDescriptorRecord const* productRow(size_t row) {
  return nQVTARNRLP100::kProductTable[row];
}

// A device with calibration data (not simulated) and the given blob.
inline nQVVTS000::IvtsObjectEZPtr seedCalibratedDevice(std::vector<uint8_t> blob) {
  nQVSIM000::tSimDeviceRecord device;
  device.guid = kCalibratedDevice;
  device.simulated = 0;
  device.calibrationBlob = std::move(blob);
  return nQVSIM000::seedDevice(device);
}

inline nQVVTS000::tVtsObjectStore& localStore() { return nQVVTS000::vtsStoreForHost(nullptr); }

// Creates the class by name as T; the test fails when that does not work.
template <class T>
T* createByName(const char* name) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
  T* object = nQVTARNR100::createInstanceAs<T>(cls, code);
  EXPECT_EQ(code, 0) << name;
  return object;
}

// Destroys through the object's class, with a fresh status.
inline void destroy(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
  EXPECT_EQ(code, 0);
}

// The store starts empty and gets every reference back.
class tStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { localStore().removeAll(); }
  void TearDown() override {
    EXPECT_EQ(localStore().outstandingReferences(), 0);
    localStore().removeAll();
  }
};

}  // namespace nQVTEST000
