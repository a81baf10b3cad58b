// The clocked digital device expert with its channel, timing experts and
// stream builders against fresh ones over sequences the comparison draws
// itself: each direction on the PCI Express copy with a clocked port and
// on the sim's simulated device.
#include <gtest/gtest.h>

#include "testsupport/reuse/families/cdioDeviceFamily.h"

namespace {

using nQVTEST000::nReuseFamilies::cdioFamily;

TEST(CDIOGeneratedReuse, AnInputTaskOnTheCopyWithAClockedPort) {
  nQVTEST000::runGeneratedReuse(cdioFamily(0, false), 81, 1000, 8);
}
TEST(CDIOGeneratedReuse, AnOutputTaskOnTheCopyWithAClockedPort) {
  nQVTEST000::runGeneratedReuse(cdioFamily(1, false), 81, 1000, 8);
}
TEST(CDIOGeneratedReuse, AnInputTaskOnTheSimulatedDevice) {
  nQVTEST000::runGeneratedReuse(cdioFamily(0, true), 81, 1000, 8);
}
TEST(CDIOGeneratedReuse, AnOutputTaskOnTheSimulatedDevice) {
  nQVTEST000::runGeneratedReuse(cdioFamily(1, true), 81, 1000, 8);
}

}  // namespace
