// The digital capabilities of this family's devices: the product found by
// the device's product identifier and what the product's digital block
// says per subdevice.
#include <gtest/gtest.h>

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/runtime/registration/tokenCast.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tCDIODeviceCapabilities;
using nQVTARNX100::tMFXDigDeviceCapabilities;

// One row is one subdevice of the first product on a bus. An empty userModeSupervisor is a real
// expectation: the getter must then answer an empty string and still leave the status clean.
struct tSubdeviceNames {
  uint32_t busType;
  uint32_t subdevice;
  const char* supervisor;
  const char* userModeSupervisor;
};

class CapabilitiesTest : public ::testing::TestWithParam<tSubdeviceNames> {};

// The product is looked up by bus and not by a fixed identifier, so the rows hold for whichever
// product comes first on that bus.
TEST_P(CapabilitiesTest, NamesTheSupervisorsOfEachSubdevice) {
  const tSubdeviceNames c = GetParam();
  const nQVTARNRLP100::tProductDescriptorRecord* product = firstProductOnBus(c.busType);
  ASSERT_NE(product, nullptr);
  tDigitalHardware hardware(product->productID);
  tCDIODeviceCapabilities caps;
  nQVTRAX100::tStatus2 status;
  caps.initialize(hardware.object(), status);
  // The getters below write into the same status, so the test stops here if initialization already
  // failed. Otherwise their results would be judged on an object that was not set up.
  ASSERT_THAT(status, IsClean());
  // This compares addresses: getCaps must hand out the table's own record and not an equal copy.
  EXPECT_EQ(caps.getCaps(status), product);
  EXPECT_STREQ(caps.getSupervisorName(c.subdevice, status).c_str(), c.supervisor);
  EXPECT_STREQ(caps.getUserModeSupervisorName(c.subdevice, status).c_str(), c.userModeSupervisor);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(caps.getDeviceName().plain(), nQVSTL100::tWString(u"Dev1"));
  EXPECT_EQ(caps.getDeviceGUID(), hardware.guid());
}

// Only subdevice 0 on buses 7 and 8 has a user-mode supervisor. These are the same two buses whose
// port entry carries the userMode flag in the next test, so a change to one table usually concerns
// the other.
INSTANTIATE_TEST_SUITE_P(Buses, CapabilitiesTest,
                         ::testing::Values(tSubdeviceNames{7, 0, "nQVTARNR100::tKORACDIOImmedDigSupervisor",
                                                           "nQVTARNR100::tKORACDIOUserImmedDigSupervisor"},
                                           tSubdeviceNames{7, 1, "nQVTARNR100::tKORAPFIDigSupervisor", ""},
                                           tSubdeviceNames{8, 0, "nQVTARNR100::tKORACDIOImmedDigSupervisor",
                                                           "nQVTARNR100::tKORACDIOUserImmedDigSupervisor"},
                                           tSubdeviceNames{4, 0, "nQVTARNR100::tKORACDIOImmedDigSupervisor", ""},
                                           tSubdeviceNames{4, 1, "nQVTARNR100::tKORAPFIDigSupervisor", ""}));

TEST(Capabilities, DataTransferKindAndUserModeFlagFollowTheBus) {
  struct {
    uint32_t busType;
    uint32_t kind;
    uint8_t userMode;
  } const cases[] = {{7, 1, 1}, {8, 2, 1}, {4, 0, 0}};
  for (const auto& c : cases) {
    tDigitalHardware hardware(firstProductOnBus(c.busType)->productID);
    tCDIODeviceCapabilities caps;
    nQVTRAX100::tStatus2 status;
    caps.initialize(hardware.object(), status);
    EXPECT_EQ(caps.getDataTransferKind(status), c.kind) << c.busType;
    // The next line dereferences the entry, so a null one has to end the test here.
    ASSERT_NE(caps.findPortEntry(0), nullptr);
    EXPECT_EQ(caps.findPortEntry(0)->userMode, c.userMode) << c.busType;
    EXPECT_NE(caps.getClockedDigitalParameters(), nullptr);
    EXPECT_THAT(status, IsClean());
  }
}

// Subdevice 0 answers here with the supervisor that is subdevice 1 on buses 7 and 4, so the index
// alone does not tell the kind of subdevice.
TEST(Capabilities, StudentDeviceHasOneFunctionLineSubdevice) {
  tDigitalHardware hardware(kStudentDeviceID);
  tMFXDigDeviceCapabilities caps;
  nQVTRAX100::tStatus2 status;
  caps.initialize(hardware.object(), status);
  EXPECT_STREQ(caps.getSupervisorName(0, status).c_str(), "nQVTARNR100::tKORAPFIDigSupervisor");
  // The status is reused for the refused request below. Checking it first proves that -50004 comes
  // from asking for subdevice 1 and not from an earlier call.
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(caps.getSupervisorName(1, status).size(), 0u);
  EXPECT_THAT(status, HasCode(-50004));
  EXPECT_THAT(status, AtFile(nQVTARNX100::kMFXDigDeviceCapabilitiesPath));
}

TEST(Capabilities, UnknownProductLeavesNoRecord) {
  tDigitalHardware hardware(0x12345678);
  tCDIODeviceCapabilities caps;
  nQVTRAX100::tStatus2 status;
  caps.initialize(hardware.object(), status);
  EXPECT_THAT(status, HasCode(-223747));
  EXPECT_EQ(caps.getClockedDigitalParameters(), nullptr);
  // Each query after the failed initialization gets a fresh status, so the code found in it is the
  // query's own and not the -223747 left by initialize.
  nQVTRAX100::tStatus2 later;
  EXPECT_EQ(caps.getCaps(later), nullptr);
  EXPECT_THAT(later, HasCode(-50004));
  EXPECT_THAT(later, At("source\\qvmfxx\\dio\\tMFXDigDeviceCapabilities", 116));
  nQVTRAX100::tStatus2 kind;
  // On failure the kind is 4, a value that none of the three buses above gives (1, 2 and 0), and
  // it comes together with an error.
  EXPECT_EQ(caps.getDataTransferKind(kind), 4u);
  EXPECT_THAT(kind, HasCode(-50003));
  EXPECT_THAT(kind, AtFile("source\\qvmfxx\\cdio\\tCDIODeviceCapabilities"));
}

TEST(Capabilities, CastWithTheBaseTokenAnswersTheSameObject) {
  tCDIODeviceCapabilities caps;
  nQVWIXO100::tDigDeviceCapabilities* base = &caps;
  // The same base pointer is cast to the middle class, the most derived class and its own class.
  // All three must lead back to the one object.
  EXPECT_EQ(nQVTARNR100::tokenCast<tMFXDigDeviceCapabilities>(base), &caps);
  EXPECT_EQ(nQVTARNR100::tokenCast<tCDIODeviceCapabilities>(base), &caps);
  EXPECT_EQ(nQVTARNR100::tokenCast<nQVWIXO100::tDigDeviceCapabilities>(base), base);
  // This object really is of the middle class, so a cast to the more derived class must give null
  // and report -89000 through the status.
  tMFXDigDeviceCapabilities plain;
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(nQVTARNR100::tokenCast<tCDIODeviceCapabilities>(static_cast<nQVWIXO100::tDigDeviceCapabilities*>(&plain),
                                                            status, "here", 1),
            nullptr);
  EXPECT_THAT(status, HasCode(-89000));
}

TEST(Capabilities, DeviceWithoutDigitalRecordsFailsInTheBase) {
  tDigitalHardware hardware(kStudentDeviceID);
  // The records are dropped after the fixture is built and before initialize runs. The same device
  // identifier initializes cleanly in the student device test, so the failure here is due to the
  // missing records alone.
  nQVWIXO100::forgetDigitalHardware(hardware.guid());
  tMFXDigDeviceCapabilities caps;
  nQVTRAX100::tStatus2 status;
  caps.initialize(hardware.object(), status);
  EXPECT_THAT(status, HasCode(nQVWIXO100::kStatusNoDigitalHardware));
  nQVTRAX100::tStatus2 later;
  EXPECT_EQ(caps.getCaps(later), nullptr);
}

}  // namespace
