// The AO timing expert and the AO task (device, channel and timing experts
// together) against fresh ones over sequences the comparison draws itself:
// the timing expert on the PCI Express board row and the simulated device
// row; the task on the board with the FIFO transfer, the AO-only board with
// banked DACs (each real and simulated) and the simulated device.
#include "testPrelude.h"
#include "testsupport/reuse/families/aoDeviceFamily.h"
#include "testsupport/reuse/families/aoTimingFamily.h"

namespace {

using namespace nQVTEST000::nReuseFamilies;

TEST(AOTimingGeneratedReuse, OnTheBoardRow) { nQVTEST000::runGeneratedReuse(aoTimingFamily(2), 81, 1500, 10); }
TEST(AOTimingGeneratedReuse, OnTheSimulatedDeviceRow) {
  nQVTEST000::runGeneratedReuse(aoTimingFamily(36), 81, 1500, 10);
}

TEST(AOTaskGeneratedReuse, OnTheBoardWithTheFIFOTransfer) {
  nQVTEST000::runGeneratedReuse(aoTaskFamily("the FIFO board", aoFifoBoard(), 0), 81, 300, 8);
  nQVTEST000::runGeneratedReuse(aoTaskFamily("the simulated FIFO board", aoFifoBoard(), 1), 81, 300, 8);
}
TEST(AOTaskGeneratedReuse, OnTheAOOnlyBoard) {
  nQVTEST000::runGeneratedReuse(aoTaskFamily("the AO-only board", aoBankedBoard(), 0), 81, 300, 8);
}
TEST(AOTaskGeneratedReuse, OnTheSimulatedDevice) {
  nQVTEST000::runGeneratedReuse(aoTaskFamily("the simulated device", aoSimulatedDevice(), 1), 81, 300, 8);
}

}  // namespace
