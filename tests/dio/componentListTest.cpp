// The hardware configuration's component list of a device's channel part:
// each component of the device that serves a named channel, with the names
// it serves.
#include <gtest/gtest.h>

#include "platform/kelpu/tMHWConfiguration.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;

// Registers two components for one device, asks the device configuration for a channel list, and
// checks which components come back with which names.
TEST(ComponentList, ExpandsPortsAndCommaListsIntoTheComponentsNames) {
  tDigitalHardware hardware(kStudentDeviceID);
  const nQVHUXO100::tGUID accessory(0xACCE550, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  nQVKELP100::describeComponents(hardware.guid(),
                                 {{hardware.guid(), {u"port0/line0", u"port0/line1", u"PFI2"}, "device"},
                                  {accessory, {u"port0/line1"}, "accessory"}});
  nQVKELP100::tMHWConfiguration configuration;
  nQVTRAX100::tStatus2 status;
  configuration.initialize(u"", 0, status);
  nQVSTL100::tVector<nQVKELP100::_tComponentInfo> components;
  // Case does not matter: PORT0 expands to both port0 lines and pfi2 matches PFI2, so the device
  // has 2 + 1 = 3 names, kept in their registered spelling.
  configuration.getDeviceConfiguration().getComponentList(hardware.guid(), u"PORT0,pfi2", components, status);
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(components.size(), 2u);
  EXPECT_TRUE(components[0].identity == hardware.guid());
  ASSERT_EQ(components[0].physicalChannels.size(), 3u);
  EXPECT_TRUE(components[0].physicalChannels[2] == nQVSTL100::tWString(u"PFI2"));
  EXPECT_TRUE(components[1].identity == accessory);
  nQVSTL100::tVector<nQVKELP100::_tComponentInfo> none;
  // The text is neither a whole port nor a whole line name, so a mere prefix selects nothing.
  configuration.getDeviceConfiguration().getComponentList(hardware.guid(), u"port0/line", none, status);
  EXPECT_TRUE(none.empty());
  // Takes back the registration made above under the same GUID.
  nQVKELP100::forgetComponents(hardware.guid());
}

}  // namespace
