// The configuration store's objects and the hardware configuration over
// them: reference counts, missing properties, save and revert.
#include <gtest/gtest.h>

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kelpu/tPhysicalChannelInfo.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

// The two ids differ by one in their first field. SetUp stores kDevice and leaves kOther out, so
// looking up kOther gives the not-found answer.
const nQVHUXO100::tGUID kDevice(0xA1B2C3D4, 0x1, 0x2, {9, 8, 7, 6, 5, 4, 3, 2});
const nQVHUXO100::tGUID kOther(0xA1B2C3D5, 0x1, 0x2, {9, 8, 7, 6, 5, 4, 3, 2});

// Each test starts from a store holding one device with one property, and ends with a check that
// the references it took were given back. The store is found by host name and outlives a test, so
// SetUp has to empty it first.
class HardwareConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    store().removeAll();
    store().addObject(kDevice, 7);
    store().setProperty(kDevice, nQVKELP100::kProductNumberProperty, 0x7870);
    nQVKELP100::clearHardwareConfigurationCalls();
    // The library-wide count is compared with this starting value, while the store's own count
    // must return to zero.
    references = nQVVTS000::vtsOutstandingReferences();
  }
  void TearDown() override {
    // TearDown runs after the test body's locals are gone, so a reference still counted here was
    // leaked and not merely held by a smart pointer in scope.
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), references);
  }
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(u"hwconfigtest"); }
  int64_t references = 0;
};

TEST_F(HardwareConfiguration, ObjectReferencesCountAndBalance) {
  nQVVTS000::IvtsObject* raw = nullptr;
  ASSERT_EQ(store().findObject(kDevice, &raw), 0);
  EXPECT_EQ(store().outstandingReferences(), 1);
  {
    // adopt takes over the reference that findObject handed out and adds none. The copy on the
    // next line adds one, which makes two, and the end of the block drops both.
    auto held = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
    nQVVTS000::IvtsObjectEZPtr copy = held;  // passed by value: its own reference
    EXPECT_EQ(store().outstandingReferences(), 2);
    EXPECT_EQ(copy->GetClassID(), 7u);
    uint64_t number = 0;
    EXPECT_EQ(copy->GetPropertyU64(nQVKELP100::kProductNumberProperty, &number), 0);
    EXPECT_EQ(number, 0x7870u);
    EXPECT_EQ(copy->GetPropertyU64(0x1234, &number), nQVVTS000::kVtsPropertyNotFound);
  }
  EXPECT_EQ(store().outstandingReferences(), 0);
  // raw still holds the address from the first lookup, so the null check below shows that a failed
  // lookup overwrites the out pointer.
  EXPECT_EQ(store().findObject(kOther, &raw), nQVVTS000::kVtsObjectNotFound);
  EXPECT_EQ(raw, nullptr);
}

TEST_F(HardwareConfiguration, ProductNumbersAndTheirFailures) {
  nQVKELP100::tMHWConfiguration configuration;
  nQVTRAX100::tStatus2 status;
  configuration.initialize(u"HWCONFIGTEST", 0, status);  // host names compare case-insensitively
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(configuration.getDeviceConfiguration().getProductNumber(kDevice, status), 0x7870u);
  EXPECT_THAT(status, IsClean());
  // A product number of 0 stands for failure here, and the status tells why. The later failures
  // use a fresh status each, so that every code seen comes from its own call.
  EXPECT_EQ(configuration.getDeviceConfiguration().getProductNumber(kOther, status), 0u);
  EXPECT_THAT(status, HasCode(nQVVTS000::kVtsObjectNotFound));

  store().removeProperty(kDevice, nQVKELP100::kProductNumberProperty);
  nQVTRAX100::tStatus2 missing;
  EXPECT_EQ(configuration.getDeviceConfiguration().getProductNumber(kDevice, missing), 0u);
  // The literal has its top bit set and is therefore unsigned. The cast turns it into the negative
  // int32_t that a status carries.
  EXPECT_THAT(missing, HasCode(static_cast<int32_t>(0x80040309u)));

  // The device is still in the store, so the code that comes back is the injected one, passed on
  // unchanged, and not a not-found answer.
  store().failLookups(static_cast<int32_t>(0x80004005u));
  nQVTRAX100::tStatus2 injected;
  EXPECT_EQ(configuration.getDeviceConfiguration().getProductNumber(kDevice, injected), 0u);
  EXPECT_THAT(injected, HasCode(static_cast<int32_t>(0x80004005u)));
  configuration.finalize(status);

  // A configuration that was never initialized answers 0 with a fatal status.
  nQVKELP100::tMHWConfiguration closed;
  nQVTRAX100::tStatus2 notOpen;
  EXPECT_EQ(closed.getDeviceConfiguration().getProductNumber(kDevice, notOpen), 0u);
  EXPECT_TRUE(notOpen.isFatal());
}

TEST_F(HardwareConfiguration, RevertUndoesChangesSinceTheLastSave) {
  nQVKELP100::tMHWConfiguration configuration;
  nQVTRAX100::tStatus2 status;
  configuration.initialize(u"hwconfigtest", 0, status);
  auto object = configuration.getDeviceConfiguration().getDeviceObject(kDevice, status);
  ASSERT_TRUE(object);
  // SetUp does not store property 0x100, so this call creates it. The save fixes it at 5, the
  // later 6 is dropped by the revert, and the object obtained before the save reads 5 again.
  object->SetPropertyU64(0x100, 5);
  configuration.save(status);
  object->SetPropertyU64(0x100, 6);
  // The product number was stored before the configuration was opened. The revert must bring back
  // 0x7870 although this test had not touched it before the save.
  object->SetPropertyU64(nQVKELP100::kProductNumberProperty, 1);
  configuration.revert(status);
  uint64_t value = 0;
  EXPECT_EQ(object->GetPropertyU64(0x100, &value), 0);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(configuration.getDeviceConfiguration().getProductNumber(kDevice, status), 0x7870u);
  object.reset();
  configuration.finalize(status);
  EXPECT_THAT(status, IsClean());
  // SetUp cleared the call log, so it holds this test's calls alone, in order. Fetching the object
  // and setting its properties leave no entry.
  EXPECT_EQ(nQVKELP100::hardwareConfigurationCalls(),
            (std::vector<std::string>{"initialize", "save", "revert", "finalize"}));
  EXPECT_FALSE(configuration.isOpen());
}

TEST_F(HardwareConfiguration, AConfigurationLeftOpenIsFinalizedAtItsEnd) {
  const int64_t open = nQVKELP100::openHardwareConfigurations();
  {
    nQVKELP100::tMHWConfiguration configuration;
    // Locals are destroyed in reverse order, so this status is gone before the configuration is.
    // The closing at the end of the block cannot report through it.
    nQVTRAX100::tStatus2 status;
    configuration.initialize(u"hwconfigtest", 0, status);
    EXPECT_EQ(nQVKELP100::openHardwareConfigurations(), open + 1);
  }
  EXPECT_EQ(nQVKELP100::openHardwareConfigurations(), open);
}

TEST(PhysicalChannelInfo, SettersKeepCopiesAndReportMemoryFull) {
  nQVTRAX100::tStatus2 status;
  nQVKELP100::tPhysicalChannelInfo info(status);
  info.setName(u"ai0", status);
  info.setExpert("nQVTARNX100::tAIDeviceExpert", status);
  nQVSTL100::tVector<nQVSTL100::tWString> aliases;
  aliases.push_back(nQVSTL100::tWString(u"line0"));
  info.setAliases(aliases, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(std::u16string(info.getName().data()), u"ai0");
  EXPECT_EQ(info.getAliases().size(), 1u);
  {
    // The new name is longer than the stored one, so keeping it needs fresh storage, which is
    // refused while this object lives. The setter must not give up the old name before it has the
    // new copy.
    nQVTEST000::tFailAllAllocations fail;
    info.setName(u"a much longer name than before", status);
  }
  // The checks wait until the block has ended, because the matcher and the string built below may
  // allocate too.
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_EQ(std::u16string(info.getName().data()), u"ai0");
}

}  // namespace
