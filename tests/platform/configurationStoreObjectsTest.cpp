// The configuration store's object-valued, object-list and byte-stream
// properties, capabilities, the class test and the identity and storage
// queries, with the hardware configuration's operations over them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVVTS000::IvtsObject;
using nQVVTS000::IvtsObjectEZPtr;
using nQVWIN000::HRESULT;

// The GUIDs of the test objects differ in their first field, which is enough to keep them apart.
const nQVHUXO100::tGUID kDevice(0x11111111, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kCapability(0x22222222, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kChildA(0x33333333, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kChildB(0x44444444, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
// Not added to the store by SetUp, yet named in the middle of the list property, so that a list
// read meets an object that does not exist.
const nQVHUXO100::tGUID kGone(0x55555555, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const nQVHUXO100::tGUID kCalibrationClass(0xd516205e, 0x2fe4, 0x3803, {0x11, 0x5b, 0x8b, 0xef, 0x28, 0x87, 0x5d, 0x96});
const nQVHUXO100::tGUID kSensorClass(0xf217faf1, 0x4d84, 0x3fd9, {0x39, 0xe8, 0xcf, 0x0a, 0xf3, 0xa0, 0xee, 0x83});

// One key for each kind of value. Reads that must find nothing use 0x1234, which SetUp leaves
// unset.
constexpr uint32_t kObjectProperty = 0x20C0001F;
constexpr uint32_t kListProperty = 0xEEC00020;
constexpr uint32_t kStreamProperty = 0xE2C00014;

// Gives each test the same small object graph: a device with an object property, a list, a
// capability and an identifier, and a capability object with a byte stream. TearDown then checks
// that every counted reference taken by the test has been given back.
class StoreObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is reached by host name and outlives a single test, so what an earlier test put
    // there has to go first.
    store().removeAll();
    for (const auto& g : {kDevice, kCapability, kChildA, kChildB}) store().addObject(g, 1);
    store().setObjectProperty(kDevice, kObjectProperty, kChildA);
    store().setObjectListProperty(kDevice, kListProperty, {kChildA, kGone, kChildB});
    store().setCapability(kDevice, kCalibrationClass, kCapability);
    store().setStreamProperty(kCapability, kStreamProperty, {1, 2, 3, 4, 5, 6});
    store().setClasses(kChildA, {kSensorClass});
    store().setStringProperty(kDevice, nQVKELP100::kDeviceIdentifierProperty, u"Dev3");
    nQVKELP100::clearHardwareConfigurationCalls();
    // Read at the end of the setup; TearDown compares against this value, so references held
    // elsewhere beforehand do not matter.
    configurations = nQVVTS000::vtsOutstandingReferences();
  }
  void TearDown() override {
    // Smart pointers local to a test body are gone by now. What can still count here is a raw
    // pointer that the test did not release.
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), configurations);
  }
  // The fixed host name leads each call to the same store, which the storage test relies on when
  // it compares addresses.
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(u"objectstest"); }
  // findObject hands over a reference that is already counted, and adopt takes it without counting
  // again. A test that holds just the device therefore sees one outstanding reference.
  static IvtsObjectEZPtr device() {
    IvtsObject* raw = nullptr;
    store().findObject(kDevice, &raw);
    return IvtsObjectEZPtr::adopt(raw);
  }
  int64_t configurations = 0;
};

TEST_F(StoreObjects, ObjectAndListPropertiesHandOutCountedReferences) {
  IvtsObjectEZPtr d = device();
  IvtsObject* one = nullptr;
  ASSERT_EQ(d->GetPropertyObject(kObjectProperty, &one), 0);
  EXPECT_EQ(store().referencesOf(kChildA), 1u);
  nQVHUXO100::tGUID guid;
  EXPECT_EQ(one->QueryGUID(&guid), 0);
  EXPECT_EQ(guid, kChildA);
  one->Release();

  uint32_t count = 0;
  // With a null array and zero capacity the call reports the length alone. The vanished object is
  // counted too, so the answer is 3, not 2.
  ASSERT_EQ(d->GetPropertyObjectList(kListProperty, nullptr, 0, &count), 0);
  ASSERT_EQ(count, 3u);
  IvtsObject* list[4] = {};
  // The array has one slot more than the list. Positions are kept: the missing object leaves a
  // null at index 1 instead of moving kChildB forward.
  ASSERT_EQ(d->GetPropertyObjectList(kListProperty, list, 4, &count), 0);
  EXPECT_NE(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr);  // its object no longer exists
  EXPECT_NE(list[2], nullptr);
  EXPECT_EQ(list[3], nullptr);  // past the list
  EXPECT_EQ(store().referencesOf(kChildA), 1u);
  EXPECT_EQ(store().referencesOf(kChildB), 1u);
  // Each non-null entry carries its own reference, which the caller has to release; the nulls
  // carry none.
  for (IvtsObject* o : list) {
    if (o != nullptr) o->Release();
  }
}

TEST_F(StoreObjects, StreamsReadTheirBytesInPiecesAndReportTheCount) {
  IvtsObject* capability = nullptr;
  ASSERT_EQ(store().findObject(kCapability, &capability), 0);
  nQVVTS000::IvtsStream* stream = nullptr;
  ASSERT_EQ(capability->GetPropertyStream(kStreamProperty, &stream), 0);
  uint8_t buffer[8] = {};
  uint32_t read = 0;
  // The stream keeps its position between reads: of its six bytes the first call takes four, and
  // the second asks for four and gets the remaining two.
  EXPECT_EQ(stream->Read(buffer, 4, &read), 0);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(stream->Read(buffer + 4, 4, &read), 0);
  EXPECT_EQ(read, 2u);  // the end: fewer bytes, no error
  const uint8_t expected[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(std::memcmp(buffer, expected, 6), 0);
  // A stream's read failures are planned on the object that the stream came from, here the
  // capability.
  store().failOperation(kCapability, nQVVTS000::keyOf(nQVVTS000::tVtsQuery::streamRead),
                        nQVVTS000::kVtsPropertyNotFound);
  EXPECT_EQ(stream->Read(buffer, 4, &read), nQVVTS000::kVtsPropertyNotFound);
  // The failed read resets the count, which still held 2 from the read before.
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(store().outstandingReferences(), 2);  // the capability and the stream
  stream->Release();
  capability->Release();
}

TEST_F(StoreObjects, AMissingPropertyIsTheSameResultForEveryKindOfRead) {
  IvtsObjectEZPtr d = device();
  // The output variables are left uninitialised on purpose of no value being read back: the test
  // looks at the result code alone.
  const std::vector<std::function<HRESULT()>> reads = {
      [&] {
        uint64_t v;
        return d->GetPropertyU64(0x1234, &v);
      },
      [&] {
        uint32_t v;
        return d->GetPropertyU32(0x1234, &v);
      },
      [&] {
        IvtsObject* o;
        return d->GetPropertyObject(0x1234, &o);
      },
      [&] {
        uint32_t n;
        return d->GetPropertyObjectList(0x1234, nullptr, 0, &n);
      },
      [&] {
        nQVVTS000::IvtsStream* s;
        return d->GetPropertyStream(0x1234, &s);
      },
  };
  for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i](), nQVVTS000::kVtsPropertyNotFound) << i;
  // The one reference is the device's own, so the failed object, list and stream reads left none
  // behind.
  EXPECT_EQ(store().outstandingReferences(), 1);
}

TEST_F(StoreObjects, InjectedFailuresAnswerOnceAndAreLogged) {
  IvtsObjectEZPtr d = device();
  constexpr HRESULT kRefused = static_cast<HRESULT>(0x80040399u);
  // Pairs the key under which the store plans and logs an operation with a call that performs it.
  struct tCase {
    uint32_t key;
    std::function<HRESULT()> call;
  };
  const std::vector<tCase> cases = {
      {nQVVTS000::keyOf(nQVVTS000::tVtsQuery::guid),
       [&] {
         nQVHUXO100::tGUID g;
         return d->QueryGUID(&g);
       }},
      {nQVVTS000::keyOf(nQVVTS000::tVtsQuery::storage),
       [&] {
         nQVVTS000::IvtsConfiguration* c = nullptr;
         const HRESULT hr = d->QueryStorage(&c);
         // The pointer stays null on the refused call. The call that succeeds hands out a
         // reference, which must be released or TearDown fails.
         if (c != nullptr) c->Release();
         return hr;
       }},
      {nQVVTS000::keyOf(nQVVTS000::tVtsQuery::capability),
       [&] {
         IvtsObject* o = nullptr;
         const HRESULT hr = d->GetCapability(kCalibrationClass, &o);
         if (o != nullptr) o->Release();
         return hr;
       }},
      {kObjectProperty,
       [&] {
         IvtsObject* o = nullptr;
         const HRESULT hr = d->GetPropertyObject(kObjectProperty, &o);
         if (o != nullptr) o->Release();
         return hr;
       }},
  };
  for (const auto& c : cases) {
    // A planned failure is used up by the first matching call, so the same call made again
    // succeeds.
    store().failOperation(kDevice, c.key, kRefused);
    EXPECT_EQ(c.call(), kRefused) << std::hex << c.key;
    EXPECT_EQ(c.call(), 0) << std::hex << c.key;
    const auto calls = store().calls();
    ASSERT_GE(calls.size(), 2u);
    // The two calls just made are the last two log entries, so the refused one is second from the
    // end.
    EXPECT_EQ(calls[calls.size() - 2].result, kRefused);
    EXPECT_EQ(calls[calls.size() - 2].key, c.key);
  }
}

TEST_F(StoreObjects, CapabilitiesAndTheClassTest) {
  IvtsObjectEZPtr d = device();
  IvtsObjectEZPtr capability;
  // The result says whether a capability was found, and the reference arrives in the smart
  // pointer, which then accounts for the single count on kCapability.
  EXPECT_TRUE(nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(d, kCalibrationClass, capability));
  ASSERT_TRUE(capability);
  EXPECT_EQ(store().referencesOf(kCapability), 1u);
  // none of that class: not found
  EXPECT_FALSE(nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(d, kSensorClass, capability));
  EXPECT_FALSE(capability);
  EXPECT_EQ(store().referencesOf(kCapability), 0u);
  // no device, or a refused lookup: the lookup failed
  EXPECT_FALSE(nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(IvtsObjectEZPtr(), kCalibrationClass, capability));
  store().failOperation(kDevice, nQVVTS000::keyOf(nQVVTS000::tVtsQuery::capability), nQVWIN000::E_FAIL);
  EXPECT_FALSE(nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(d, kCalibrationClass, capability));
  EXPECT_FALSE(capability);

  IvtsObject* a = nullptr;
  ASSERT_EQ(store().findObject(kChildA, &a), 0);
  // Starts at a value that is neither answer, so a call that wrote nothing would be noticed.
  uint32_t answer = 7;
  EXPECT_EQ(a->IsKindOf(1, kSensorClass, &answer), 0);
  EXPECT_EQ(answer, 1u);
  // Not being of the class is a normal answer: the call succeeds and writes 0.
  EXPECT_EQ(d->IsKindOf(1, kSensorClass, &answer), 0);
  EXPECT_EQ(answer, 0u);
  a->Release();
}

TEST_F(StoreObjects, TheHardwareConfigurationOpensOverADeviceObjectsStorage) {
  IvtsObjectEZPtr d = device();
  nQVVTS000::IvtsConfiguration* storage = nullptr;
  ASSERT_EQ(d->QueryStorage(&storage), 0);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(&storage->objectStore(), &store());
  nQVTRAX100::tStatus2 status;
  {
    nQVKELP100::tMHWConfiguration configuration;
    configuration.initialize2(storage, status);
    configuration.initialize2(storage, status);  // the same one: kept
    // Gives back the reference from QueryStorage. The configuration is used further below, so it
    // has to hold a reference of its own.
    storage->Release();
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(nQVKELP100::openHardwareConfigurations(), 1);

    nQVSTL100::tWString name;
    configuration.getDeviceConfiguration().getDeviceIdentifier(kDevice, name, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(std::u16string(name.c_str()), u"Dev3");
    // kChildB exists but was given no identifier. The lookup fails and leaves the name from the
    // previous call in place.
    configuration.getDeviceConfiguration().getDeviceIdentifier(kChildB, name, status);
    EXPECT_THAT(status, HasCode(static_cast<int32_t>(0x80040309u)));
    EXPECT_EQ(std::u16string(name.c_str()), u"Dev3");  // unchanged

    // The other status now holds the failed lookup's error, so the accessory query starts with a
    // fresh one.
    nQVTRAX100::tStatus2 clean;
    // The two result vectors run in parallel: accessories[i] belongs with connections[i], in the
    // order in which the pairs were connected here.
    store().connectAccessory(kDevice, kChildA, kChildB);
    store().connectAccessory(kDevice, kChildB, kChildA);
    nQVSTL100::tVector<nQVHUXO100::tGUID> accessories;
    nQVSTL100::tVector<nQVHUXO100::tGUID> connections;
    configuration.getDeviceConfiguration().getConnectedAccessoriesForDevice(kDevice, accessories, connections, clean);
    EXPECT_THAT(clean, IsClean());
    ASSERT_EQ(accessories.size(), 2u);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(accessories[0], kChildA);
    EXPECT_EQ(connections[0], kChildB);
    EXPECT_EQ(accessories[1], kChildB);
    EXPECT_EQ(connections[1], kChildA);
  }
  // Leaving the block destroys the configuration, which closes it and logs "finalize" last.
  EXPECT_EQ(nQVKELP100::openHardwareConfigurations(), 0);
  const auto calls = nQVKELP100::hardwareConfigurationCalls();
  EXPECT_EQ(calls.front(), "initialize2");
  EXPECT_EQ(calls.back(), "finalize");
}

}  // namespace
