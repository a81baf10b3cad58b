/*
 * Checks what a device capabilities object answers about the watchdog, power-up states and product
 * constants after it is initialized from a task and a device object. tCaps joins a fake task,
 * simulated hardware for one product ID and the capabilities object, and initializes the latter in
 * its constructor, so the getters answer for that product. The student device stands for the case
 * without a watchdog or power-up states; products from two buses supply the watchdog figures, and
 * the whole product table is walked for power-up support. The remaining tests work without tCaps:
 * they make initialization fail, or create the object by its class name and query it
 * uninitialized.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "module/devices/tNEXUDeviceCapabilities.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNR100::tNEXUDeviceCapabilities;
using nQVTRAX100::tStatus2;

// Members are built in the order declared and destroyed in reverse, so the task and the hardware
// outlive caps. The constructor body runs initialize() once all are built; a test should look at
// status before it relies on a getter.
struct tCaps {
  nQVTEST000::tFakeTaskFacade task;
  std::unique_ptr<nQVTEST000::tDigitalHardware> hardware;
  tNEXUDeviceCapabilities caps;
  tStatus2 status;
  explicit tCaps(uint32_t productID) : hardware(std::make_unique<nQVTEST000::tDigitalHardware>(productID)) {
    caps.initialize(task, hardware->object(), status);
  }
};

TEST(NEXUDeviceCapabilities, TheStudentDeviceHasNoWatchdogAndNoPowerupStates) {
  tCaps c(nQVTEST000::kStudentDeviceID);
  ASSERT_TRUE(c.status.isSuccess()) << c.status.getCode();
  EXPECT_EQ(c.caps.getProductNumber(), nQVTEST000::kStudentDeviceID);
  EXPECT_EQ(c.caps.getWatchdogPresent(), 0u);
  EXPECT_EQ(c.caps.getPowerupStatesSupported(), 0u);
  EXPECT_EQ(c.caps.getPowerupStatesNotSupported(), 1u);
  EXPECT_EQ(c.caps.getProductConstant(), 300.0);
  EXPECT_EQ(c.caps.getReservedOne(), 1u);
  EXPECT_EQ(c.caps.getReservedZero(), 0u);
  EXPECT_EQ(c.caps.getSecondPortFeaturePresent(), 0u);

  tStatus2 status;
  EXPECT_STREQ(c.caps.getWatchdogRangeInitializer(status).c_str(), "INVALID WATCHDOG INITIALIZER");
  EXPECT_EQ(status.getCode(), -50150);
  // Every watchdog query reports the absence and still answers its member.
  const auto queries = {
      +[](const tNEXUDeviceCapabilities& x, tStatus2& s) { return double(x.getWatchdogPresentChecked(s)); },
      +[](const tNEXUDeviceCapabilities& x, tStatus2& s) { return double(x.getWatchdogPresentChecked2(s)); },
      +[](const tNEXUDeviceCapabilities& x, tStatus2& s) { return x.getWatchdogTimebaseRate(s); },
      +[](const tNEXUDeviceCapabilities& x, tStatus2& s) { return x.getMinimumWatchdogTimeout(s); },
      +[](const tNEXUDeviceCapabilities& x, tStatus2& s) { return x.getMaximumWatchdogTimeout(s); }};
  // Counts the queries: 0 and 1 ask for presence and answer 0, the other three answer -1 for rate,
  // minimum and maximum.
  int i = 0;
  for (auto query : queries) {
    tStatus2 s;
    const double value = query(c.caps, s);
    EXPECT_EQ(s.getCode(), -50150) << i;
    EXPECT_EQ(value, i < 2 ? 0.0 : -1.0) << i;
    tStatus2 earlier;
    nQVTRAX100::recordPlatformStatus(earlier, -7, "test", "here", 1);
    query(c.caps, earlier);
    EXPECT_EQ(earlier.getCode(), -7) << "an earlier error stays";
    ++i;
  }
}

TEST(NEXUDeviceCapabilities, WatchdogOfTheBoardsAndTheUSBDevices) {
  struct tCase {
    uint32_t bus;
    double rate, minimum, maximum;
  };
  // The minimum is one tick of the timebase, 1 / 1.25e8 = 8e-9 s, and the maximum is 4294967295
  // ticks, 4294967295 * 8e-9 = 34.35973836 s. At 2.5e7 the tick is 4e-8 s and the maximum
  // 171.7986918 s.
  for (const tCase& k : {tCase{7, 1.25e8, 8e-9, 34.359738360}, tCase{4, 2.5e7, 4e-8, 171.79869180}}) {
    const nQVTARNRLP100::tProductDescriptorRecord* product = nQVTEST000::firstProductOnBus(k.bus);
    ASSERT_NE(product, nullptr);
    tCaps c(product->productID);
    ASSERT_TRUE(c.status.isSuccess()) << c.status.getCode();
    tStatus2 s;
    EXPECT_EQ(c.caps.getWatchdogPresentChecked(s), 1u);
    EXPECT_EQ(c.caps.getWatchdogTimebaseRate(s), k.rate);
    // The minimum is itself about 1e-8, so the 1e-9 used for the maximum would be far too loose
    // here.
    EXPECT_NEAR(c.caps.getMinimumWatchdogTimeout(s), k.minimum, 1e-20);
    EXPECT_NEAR(c.caps.getMaximumWatchdogTimeout(s), k.maximum, 1e-9);
    EXPECT_STREQ(c.caps.getWatchdogRangeInitializer(s).c_str(),
                 "nQVNEXU000::tWatchdogDeviceWithKBUSAttributeRangeInitializer");
    EXPECT_TRUE(s.isSuccess());
    EXPECT_EQ(c.caps.getProductConstant(), 900.0);
    EXPECT_EQ(c.caps.getProductNumber(), product->productID);
  }
}

TEST(NEXUDeviceCapabilities, EveryProductButTheStudentDeviceSupportsPowerupStates) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : nQVTARNRLP100::kProductTable) {
    SCOPED_TRACE(product->modelName);
    tCaps c(product->productID);
    ASSERT_TRUE(c.status.isSuccess()) << c.status.getCode();
    const bool student = product->productID == nQVTEST000::kStudentDeviceID;
    // The two getters are asked separately and must come out as opposites.
    EXPECT_EQ(c.caps.getPowerupStatesSupported(), student ? 0u : 1u);
    EXPECT_EQ(c.caps.getPowerupStatesNotSupported(), student ? 1u : 0u);
  }
}

TEST(NEXUDeviceCapabilities, InitializationFailures) {
  nQVTEST000::tFakeTaskFacade task;
  {  // no device object
    tNEXUDeviceCapabilities caps;
    tStatus2 status;
    caps.initialize(task, nQVVTS000::IvtsObjectEZPtr(), status);
    EXPECT_EQ(status.getCode(), -50004);
  }
  {  // a product number the table does not know
    nQVTEST000::tDigitalHardware hardware(0x1234);
    tNEXUDeviceCapabilities caps;
    tStatus2 status;
    caps.initialize(task, hardware.object(), status);
    EXPECT_EQ(status.getCode(), -50150);
  }
  {  // the device object's GUID query fails: a missing property is -50401,
     // another failure its own code
    struct tCase {
      nQVWIN000::HRESULT hr;
      int32_t code;
    };
    // 0x80040309 is translated to -50401. 0x80004005 passes through with its bits unchanged and
    // reads as -2147467259 when signed.
    for (const tCase k : {tCase{static_cast<nQVWIN000::HRESULT>(0x80040309u), -50401},
                          tCase{static_cast<nQVWIN000::HRESULT>(0x80004005u), static_cast<int32_t>(0x80004005u)}}) {
      nQVTEST000::tDigitalHardware hardware(nQVTEST000::kStudentDeviceID);
      // Planted after the hardware exists, since its GUID names the object that fails, and before
      // initialize() asks for it.
      nQVVTS000::vtsStoreForHost(nullptr).failOperation(hardware.guid(), nQVVTS000::keyOf(nQVVTS000::tVtsQuery::guid),
                                                        k.hr);
      tNEXUDeviceCapabilities caps;
      tStatus2 status;
      caps.initialize(task, hardware.object(), status);
      EXPECT_EQ(status.getCode(), k.code);
    }
  }
}

TEST(NEXUDeviceCapabilities, IsCreatedByItsRegisteredName) {
  int32_t status = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNR100::tNEXUDeviceCapabilities", status);
  nQVHUXO100::tObject* object = cls.newInstance(status);
  ASSERT_NE(object, nullptr);
  auto* caps = static_cast<nQVNEXU000::iNEXUDeviceCapabilities*>(
      object->___CPPKRLDynamicCast(&nQVNEXU000::iNEXUDeviceCapabilities::___classID));
  ASSERT_NE(caps, nullptr);
  EXPECT_EQ(caps->getPowerupStatesNotSupported(), 1u);
  EXPECT_EQ(caps->getPowerupStatesSupported(), 0u);  // neither until a product says so
  EXPECT_NE(object->___CPPKRLDynamicCast(&nQVWIXO100::tDigDeviceCapabilities::___classID), nullptr);
  // The object came from newInstance(), so it is given back through its class and not with delete.
  nQVTARNR100::destroyThroughClass(object, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
