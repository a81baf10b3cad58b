// The AI device expert and its channel experts against fresh ones over
// sequences the comparison draws itself: on the PCI Express, PXI Express
// and USB rows' copies and the simulated device, the channel expert also
// on a copy with an excitation table.
#include "module/expertbase/caps/tBusDescriptor.h"
#include "testPrelude.h"
#include "testsupport/reuse/families/aiDeviceFamily.h"

namespace {

using nQVTEST000::nAIDeviceReuse::tCase;

constexpr size_t kSequences = 1500;
constexpr size_t kLength = 10;

TEST(AIDeviceGeneratedReuse, OnAPCIExpressBoard) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::deviceFamily({nQVTARNRLP100::kBusTypePCIExpress}), 81,
                                kSequences, kLength);
}
TEST(AIDeviceGeneratedReuse, OnAPXIExpressModule) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::deviceFamily({nQVTARNRLP100::kBusTypePXIExpress}), 81,
                                kSequences, kLength);
}
TEST(AIDeviceGeneratedReuse, OnAUSBProduct) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::deviceFamily({nQVTARNRLP100::kBusTypeUSB}), 81, kSequences,
                                kLength);
}
TEST(AIDeviceGeneratedReuse, OnTheSimulatedDevice) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::deviceFamily({0}), 81, kSequences, kLength);
}
TEST(AIChannelGeneratedReuse, OnAPCIExpressBoard) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::channelFamily({nQVTARNRLP100::kBusTypePCIExpress}), 81,
                                kSequences, kLength);
}
TEST(AIChannelGeneratedReuse, OnTheSimulatedDevice) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::channelFamily({0}), 81, kSequences, kLength);
}
TEST(AIChannelGeneratedReuse, OnABoardWithAnExcitationTable) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nAIDeviceReuse::channelFamily({nQVTARNRLP100::kBusTypePCIExpress, true}),
                                81, kSequences, kLength);
}

}  // namespace
