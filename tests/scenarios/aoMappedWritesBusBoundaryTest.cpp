// The refusal of software-timed mapped writes the application asks for, on
// each condition that triggers it and on the side that passes: a USB bus
// (type 4, the simulated device, whose bus record has the
// memory-mapped-capable byte), the other USB bus type 9 (no product has it:
// a copy of the simulated device's record on that bus, with and without the
// byte) and a board whose byte is clear are refused before anything is
// deployed; a board with the byte deploys the mapped writes.
#include <gtest/gtest.h>

#include "module/expertbase/caps/tBusDescriptor.h"
#include "testsupport/aoDeviceExpert.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::HasCode;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using ::testing::AllOf;

constexpr char kPath[] = "source/qvmfxx/aoRefactor/tAORefactorDeviceExpert";

TEST(AOMappedWritesBusBoundary, RefusedOnEitherUSBBusOrWithoutTheByteAndDeployedOnAMappingBoard) {
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tProductDescriptorRecord* row;
    uint32_t busType;
    uint8_t memoryMappedCapable;
    bool refused;
  };
  const auto* simulated = nQVTEST000::simulatedDeviceRow();
  const auto* board = nQVTEST000::findAORow(nQVTARNRLP100::kBusTypePCIExpress);
  ASSERT_NE(simulated, nullptr);
  ASSERT_NE(board, nullptr);
  const tCase cases[] = {
      {"USB, with the byte", simulated, nQVTARNRLP100::kBusTypeUSB, 1, true},
      {"the other USB bus, with the byte", simulated, nQVTARNRLP100::kBusTypeOtherUSB, 1, true},
      {"the other USB bus, without the byte", simulated, nQVTARNRLP100::kBusTypeOtherUSB, 0, true},
      {"a board without the byte", board, nQVTARNRLP100::kBusTypePCIExpress, 0, true},
      {"a board with the byte", board, nQVTARNRLP100::kBusTypePCIExpress, 1, false},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    tAOBoardProduct product(c.row);
    nQVTARNRLP100::tBusDescriptor bus = *c.row->busDescriptor;
    bus.busType = c.busType;
    bus.memoryMappedCapable = c.memoryMappedCapable;
    product.fixture->product.busDescriptor = &bus;
    tAOBoardTask task(product);
    task.initialize(2, c.row == simulated ? 1 : 0);
    ASSERT_EQ(task.status.getCode(), 0);
    nQVTEST000::configureAOBoardPath(task, nQVTEST000::tAOBoardPath::immediate);
    task.setChannels<uint32_t>(0x188F, 1);
    task.compile();
    if (c.refused) {
      EXPECT_THAT(task.status, AllOf(HasCode(-200169), nQVTEST000::At(kPath, 1313)));
      EXPECT_TRUE(task.supervisors().empty());
    } else {
      EXPECT_EQ(task.status.getCode(), 0);
      EXPECT_EQ(task.expert->isMemoryMapped(), 1u);
      EXPECT_TRUE(task.expert->memoryMappedSettings().isDeployed());
    }
  }
}

}  // namespace
