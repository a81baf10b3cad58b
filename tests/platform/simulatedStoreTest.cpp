// The simulated devices' entries in the configuration store and the
// calibration blobs seeded with them.
#include <gtest/gtest.h>
#include "module/runtime/constants/attributeIDs.h"

#include <bit>
#include <cstring>

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/calibrationBlob.h"
#include "sim/store/simStore.h"

namespace {

using nQVVTS000::IvtsObject;
using nQVVTS000::IvtsObjectEZPtr;

const nQVHUXO100::tGUID kDevice(0x5170AAAA, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kAccessory(0x5170BBBB, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kConnection(0x5170CCCC, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kSensor(0x5170DDDD, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kBoard(0x5170EEEE, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
// The store is looked up by host name, so seeding and the fixture must use this same name to meet
// in one store.
constexpr char16_t kHost[] = u"simstoretest";

// Starts each test with an empty store and ends it by checking that the references handed out have
// all been given back. Smart pointers local to a test are gone before TearDown, so what remains
// there is a raw pointer that was neither released nor adopted.
class SimulatedStore : public ::testing::Test {
 protected:
  void SetUp() override { store().removeAll(); }
  void TearDown() override { EXPECT_EQ(store().outstandingReferences(), 0); }
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(kHost); }
  static uint64_t read(const IvtsObjectEZPtr& object, uint32_t id) {
    // A start value other than 0 keeps a read that writes nothing from passing as a stored 0.
    uint64_t v = 0xDEAD;
    EXPECT_EQ(object->GetPropertyU64(id, &v), 0) << std::hex << id;
    return v;
  }
};

TEST_F(SimulatedStore, TheDefaultDeviceIsTheSimulatedProduct) {
  const IvtsObjectEZPtr device = nQVSIM000::seedSimulatedDevice(kDevice, kHost);
  ASSERT_TRUE(device);
  EXPECT_EQ(read(device, nQVSIM000::kProductNumberProperty), 0x7870u);
  EXPECT_NE(read(device, nQVSIM000::kSimulatedProperty), 0u);
  // Only the low 32 bits of the 64-bit value count as the flag.
  EXPECT_NE(read(device, nQVSIM000::kDevicePresentProperty) & 0xFFFFFFFFu, 0u);
  EXPECT_EQ(read(device, nQVSIM000::kStoredStatusProperty), 0u);
  uint64_t v = 0;
  // The flag is absent by default, which is reported as not found and is different from a stored
  // 0.
  EXPECT_EQ(device->GetPropertyU64(nQVTARNR100::nAttributes::kStoredDeviceFlag, &v), nQVVTS000::kVtsPropertyNotFound);
  // the calibration capability is there with an empty blob until one is written
  IvtsObjectEZPtr capability;
  ASSERT_TRUE(
      nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(device, nQVSIM000::kCalibrationCapabilityClass, capability));
  ASSERT_TRUE(capability);
  EXPECT_TRUE(
      store().streamProperty(nQVSIM000::calibrationCapabilityOf(kDevice), nQVSIM000::kCalibrationBlobProperty).empty());
  nQVVTS000::IvtsStream* stream = nullptr;
  // The property exists even while its blob is empty, so a stream is returned. It is a raw
  // reference and must be released by hand.
  ASSERT_EQ(capability->GetPropertyStream(nQVSIM000::kCalibrationBlobProperty, &stream), 0);
  stream->Release();
  capability.reset();

  nQVSIM000::tSimDeviceRecord bare;
  bare.guid = kDevice;
  bare.calibrationCapability = false;
  // Seeds the same GUID again, this time without the capability; the lookup below must fail and
  // leave its output pointer empty.
  const IvtsObjectEZPtr without = nQVSIM000::seedDevice(bare, kHost);
  IvtsObjectEZPtr none;
  EXPECT_FALSE(
      nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(without, nQVSIM000::kCalibrationCapabilityClass, none));
  EXPECT_FALSE(none);
}

TEST_F(SimulatedStore, ABlobIsReadBackWordForWordThroughTheCapability) {
  nQVSIM000::tCalibrationBlobBuilder blob(2, 1);
  blob.aiCount(1, 0, 2).aiCoefficients(1, 0, {0.5f, 2.0f, 0.0f, 0.0f}).aiRange(1, 6, 1.25f, -0.5f);
  blob.aoPair(0, 3, 5000.0f, 7.0f);
  // Two analog input records of 34 words each and one analog output record of 13 words make 81
  // words.
  ASSERT_EQ(blob.words().size(), 2u * 34 + 13);

  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = kDevice;
  seeded.productNumber = 0x1234;
  seeded.simulated = 0;
  seeded.storedStatus = 200046;
  seeded.storedDeviceFlag = true;
  seeded.calibrationBlob = blob.bytes();
  const IvtsObjectEZPtr device = nQVSIM000::seedDevice(seeded, kHost);
  EXPECT_EQ(read(device, nQVSIM000::kSimulatedProperty), 0u);
  EXPECT_EQ(read(device, nQVSIM000::kStoredStatusProperty), 200046u);
  EXPECT_EQ(read(device, nQVTARNR100::nAttributes::kStoredDeviceFlag), 1u);

  IvtsObjectEZPtr capability;
  ASSERT_TRUE(
      nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(device, nQVSIM000::kCalibrationCapabilityClass, capability));
  ASSERT_TRUE(capability);
  nQVVTS000::IvtsStream* stream = nullptr;
  ASSERT_EQ(capability->GetPropertyStream(nQVSIM000::kCalibrationBlobProperty, &stream), 0);
  // One word longer than the blob: the read must stop at 324 of the 328 bytes asked for, which
  // shows that the stream ends with the blob.
  std::vector<uint32_t> words(blob.words().size() + 1);
  uint32_t got = 0;
  ASSERT_EQ(stream->Read(words.data(), static_cast<uint32_t>(words.size() * 4), &got), 0);
  stream->Release();
  ASSERT_EQ(got, blob.words().size() * 4);
  // The blob mixes integer counts and floats in 32-bit words, so a float is recovered from its bit
  // pattern, not converted from the integer.
  const auto f = [&](uint32_t i) { return std::bit_cast<float>(words[i]); };
  EXPECT_EQ(words[34 + 0], 2u);  // record 1, set 0: count
  EXPECT_EQ(f(34 + 1), 0.5f);
  EXPECT_EQ(f(34 + 2), 2.0f);
  // Ranges are gain and offset pairs starting at word 20 of a record. Index 6 therefore lies at 20
  // + 2 * 6 = 32 and 33, the last two words of the record.
  EXPECT_EQ(f(34 + 20 + 12), 1.25f);  // range index 6: gain, offset
  EXPECT_EQ(f(34 + 21 + 12), -0.5f);
  EXPECT_EQ(words[68], 1u);           // AO channel 0: count
  // Output pairs start at word 5 of their record, so pair 3 is at words 11 and 12, the end of the
  // 13.
  EXPECT_EQ(f(68 + 5 + 6), 5000.0f);  // pair 3 (10 V): gain, offset
  EXPECT_EQ(f(68 + 6 + 6), 7.0f);
  // Record 0 was not touched by the builder calls, so it shows the defaults: a count of 3, and a
  // gain of 1 for the first range.
  EXPECT_EQ(words[0], 3u);  // defaults elsewhere
  EXPECT_EQ(f(20), 1.0f);
  // The size argument cuts the blob at a byte count, here in the middle of the third word.
  EXPECT_EQ(blob.bytes(10).size(), 10u);
}

TEST_F(SimulatedStore, AccessoriesAreCabledThroughTheirConnectionObjects) {
  nQVSIM000::seedSimulatedDevice(kDevice, kHost);
  nQVSIM000::tSimAccessory accessory;
  accessory.accessory = kAccessory;
  accessory.productNumber = 0x7A5C;
  accessory.connection = kConnection;
  accessory.connectorNumber = 1;
  // Each child has a GUID, a pass-over flag and a sensor-present value; the checks below find the
  // flag through IsKindOf and the sensor value as a property.
  accessory.children = {{kBoard, true, 0}, {kSensor, false, 1}};
  nQVSIM000::seedAccessory(kDevice, accessory, kHost);

  ASSERT_EQ(store().accessoriesOf(kDevice).size(), 1u);
  IvtsObject* raw = nullptr;
  ASSERT_EQ(store().findObject(kConnection, &raw), 0);
  // adopt takes over the reference that findObject returned, so the smart pointer's release is the
  // one that balances it.
  const IvtsObjectEZPtr connection = IvtsObjectEZPtr::adopt(raw);
  EXPECT_EQ(read(connection, nQVSIM000::kConnectorNumberProperty), 1u);
  IvtsObject* cabledTo = nullptr;
  ASSERT_EQ(connection->GetPropertyObject(nQVSIM000::kConnectedDeviceProperty, &cabledTo), 0);
  ASSERT_NE(cabledTo, nullptr);
  EXPECT_EQ(read(IvtsObjectEZPtr::adopt(cabledTo), nQVSIM000::kProductNumberProperty), 0x7870u);
  IvtsObject* children[2] = {};
  uint32_t count = 0;
  ASSERT_EQ(connection->GetPropertyObjectList(nQVSIM000::kChildObjectsProperty, children, 2, &count), 0);
  ASSERT_EQ(count, 2u);
  // Neither 0 nor 1, so the first answer must really have been written.
  uint32_t passOver = 9;
  EXPECT_EQ(children[0]->IsKindOf(1, nQVSIM000::kPassOverClass, &passOver), 0);
  EXPECT_EQ(passOver, 1u);
  EXPECT_EQ(children[1]->IsKindOf(1, nQVSIM000::kPassOverClass, &passOver), 0);
  EXPECT_EQ(passOver, 0u);
  // The temporary takes over this child's reference and drops it at the end of the statement. The
  // other child is released by hand below; without that the count in TearDown would not be zero.
  EXPECT_EQ(read(IvtsObjectEZPtr::adopt(children[1]), nQVSIM000::kSensorPresentProperty), 1u);
  children[0]->Release();
}

}  // namespace
