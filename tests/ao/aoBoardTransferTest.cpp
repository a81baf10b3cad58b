// The AO device expert's buffered transfer on completed copies of a PCI
// Express and a PXI Express board row: the timing ASIC's data-transfer
// sub-expert receives the regeneration mode, the onboard-only flag and the
// transfer condition in their slots.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "tests/ao/aoBufferedTask.h"
#include "tests/ao/testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/aoDeviceExpertAccess.h"

namespace {

const uint8_t kTail[8] = {0xA0, 0x0D, 0xE7, 0x1C, 0, 0, 0, 4};
const nQVHUXO100::tGUID kDevice(0x5EEDA0E0, 0x0002, 0x0008, kTail);

// The first AO row of the bus with the fixture's AO channels and
// references and the update divisors the rows leave out (2 to 2^32 - 1,
// the fastest rate a tenth of the timebase), without a calibration
// descriptor (the rows give no limits).
struct tBoardRow {
  explicit tBoardRow(uint32_t busType) : row(nQVTEST000::findAORow(busType)) {
    fixture = nQVTEST000::makeAOFixture(*row);
    fixture->product.calibrationDescriptor = nullptr;
    auto& ao = fixture->ao;
    if (!ao.minimumUpdateDivisor.isGiven()) ao.minimumUpdateDivisor = nQVTARNRLP100::known<uint32_t>(2);
    if (!ao.maximumUpdateDivisor.isGiven()) ao.maximumUpdateDivisor = nQVTARNRLP100::known<uint32_t>(0xFFFFFFFF);
    if (!ao.maximumRateDivisor.isGiven()) ao.maximumRateDivisor = nQVTARNRLP100::known<uint32_t>(10);
  }
  const nQVTARNRLP100::tProductDescriptorRecord* row;
  std::unique_ptr<nQVTEST000::tAOFixtureProduct> fixture;
};

// A buffered task on ao0 of the board row's completed copy, compiled.
struct tBoardTask : nQVTEST000::tAOBufferedTask {
  tBoardTask(const tBoardRow& board, int32_t regeneration, uint32_t onboardOnly, std::optional<uint64_t> bufferSize,
             const std::function<void(tAOBufferedTask&, nQVQATA200::iChannelExpert&)>& more = {})
      : tAOBufferedTask(kDevice, board.row, &board.fixture->product, regeneration, onboardOnly, bufferSize, more) {}
};

// Slot 30 takes the regeneration mode 0x1453 and slot 31 the 0x183A copy;
// slot 35 the transfer condition: without regeneration a buffer at most
// half the onboard buffer is 10235, one above it up to the onboard buffer
// 10239; a buffer that fills the onboard buffer, or regeneration, keeps
// 10242.
TEST(AOBoardTransfer, TheSubExpertGetsTheRegenerationModeThe183ACopyAndTheTransferCondition) {
  for (const uint32_t bus : {7u, 8u}) {
    const tBoardRow board(bus);
    uint64_t b = 0;
    {
      const tBoardTask probe(board, 10097, 0, 1000);
      ASSERT_THAT(probe.status, IsClean()) << probe.status.getFile() << ":" << probe.status.getLine();
      b = probe.onboard;
    }
    ASSERT_GT(b, 4u);
    const uint64_t h = b / 2;
    const struct {
      int32_t regeneration;
      uint32_t onboardOnly;
      uint64_t bufferSize;
      uint64_t condition;
    } cases[] = {
        {10158, 0, h / 2, 10235}, {10158, 0, h, 10235}, {10158, 0, h + 1, 10239},
        {10158, 0, b - 1, 10239}, {10158, 0, b, 10242}, {10158, 0, 2 * b, 10242},
        {10097, 0, h, 10242},     {10097, 1, h, 10242}, {10097, 1, b, 10242},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(board.row->modelName) + ", " + std::to_string(c.regeneration) + ", 0x183A " +
                   std::to_string(c.onboardOnly) + ", 0x186D " + std::to_string(c.bufferSize) + " of " +
                   std::to_string(b));
      const tBoardTask t(board, c.regeneration, c.onboardOnly, c.bufferSize);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      ASSERT_NE(t.expert->outputSubExpert(), nullptr);
      EXPECT_EQ(t.slot(30), std::optional<uint64_t>(static_cast<uint64_t>(c.regeneration)));
      EXPECT_EQ(t.slot(31), std::optional<uint64_t>(c.onboardOnly));
      EXPECT_EQ(t.slot(35), std::optional<uint64_t>(c.condition));
      EXPECT_EQ(t.slot(11), std::optional<uint64_t>(c.bufferSize));
    }
  }
}

// A buffered DMA task with the transfer condition the application chose:
// the empty condition is a warning the compile reports, and the timing
// settings keep the not-full code whatever was chosen.
TEST(AOBoardTransfer, AChosenEmptyTransferConditionIsAWarning) {
  const tBoardRow board(7);
  const struct {
    int32_t condition;
    int32_t code;
  } cases[] = {{10235, 209803}, {10239, 0}, {10242, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("0x183C " + std::to_string(c.condition));
    const tBoardTask t(board, 10158, 0, 1000, [&](nQVTEST000::tAOBufferedTask& task, nQVQATA200::iChannelExpert& ch) {
      tStatus2 s;
      task.write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(ch.getAttribute(0x134, s)), 10054);
      task.write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(ch.getAttribute(0x183C, s)), c.condition);
    });
    if (c.code != 0) {
      EXPECT_THAT(t.status,
                  AllOf(HasCode(c.code), nQVTEST000::At("source/qvmfxx/aoRefactor/tAORefactorDeviceExpert", 1158)));
    } else {
      EXPECT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    }
    EXPECT_EQ(t.expert->getTimingExpert()->timingSettings().settings.record.transferCondition, 2);
  }
}

}  // namespace
