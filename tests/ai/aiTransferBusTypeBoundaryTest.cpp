// The AI transfer rules that tell the buses apart, on each bus type: the
// simulated device's record on its own USB bus (4), on the other USB bus
// type 9 (no product has it: a copy) and on a PCI Express bus (7, a copy).
// Bus type 9 follows the USB-like rules (the smallest default buffer of 34
// samples, no timed unbuffered task) but not the options of bus type 4
// alone (the USB transfer size).
#include "module/ai/aiTransferDecision.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "testPrelude.h"

namespace {

using nQVTARNX100::tAITransferDecision;
using nQVTARNX100::tAITransferPass;

// The simulated device's record on another bus.
struct tOnBus {
  explicit tOnBus(uint32_t busType) {
    for (const auto* row : nQVTARNRLP100::kProductTable) {
      if (row != nullptr && row->productID == 0x7870) record = *row;
    }
    bus = *record.busDescriptor;
    bus.busType = busType;
    record.busDescriptor = &bus;
  }
  tOnBus(const tOnBus&) = delete;
  tOnBus& operator=(const tOnBus&) = delete;
  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

tAITransferPass timedFinite(uint64_t samples) {
  tAITransferPass pass;
  pass.timed = true;
  pass.timingType = 10388;
  pass.samplesPerChannel = samples;
  pass.requestedRate = nQVTARNX100::f64k::of(1000.0);
  return pass;
}

int32_t codeOf(const nQVTARNRLP100::tProductDescriptorRecord& product, const tAITransferPass& pass,
               tAITransferDecision* decision = nullptr) {
  tAITransferDecision local;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(product, pass, decision != nullptr ? *decision : local, status);
  return status.getCode();
}

TEST(AITransferBusTypeBoundary, TheOtherUSBBusFollowsTheUSBLikeRulesButNotTheUSBOptions) {
  struct tRow {
    uint32_t busType;
    uint64_t smallestBuffer;
    int32_t timedUnbuffered;
    int32_t usbTransferSize;
  };
  const tRow rows[] = {
      {nQVTARNRLP100::kBusTypeUSB, 34, -201025, 0},
      {nQVTARNRLP100::kBusTypeOtherUSB, 34, -201025, -201262},
      {nQVTARNRLP100::kBusTypePCIExpress, 2, 0, -201262},
  };
  for (const tRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "bus type " << r.busType);
    const tOnBus product(r.busType);
    EXPECT_EQ(nQVTARNX100::isUSBLikeBus(product.record), r.busType != nQVTARNRLP100::kBusTypePCIExpress);

    tAITransferDecision decision;
    ASSERT_EQ(codeOf(product.record, timedFinite(1), &decision), 0);
    EXPECT_EQ(decision.kind, nQVTARNX100::kTransferBuffered);
    EXPECT_EQ(decision.bufferSize, r.smallestBuffer);

    tAITransferPass unbuffered = timedFinite(100);
    unbuffered.bufferRequest = nQVTARNX100::kTransferUnbuffered;
    EXPECT_EQ(codeOf(product.record, unbuffered), r.timedUnbuffered);

    tAITransferPass sized = timedFinite(10);
    sized.transfer.usbTransferSizeSet = 1;
    EXPECT_EQ(codeOf(product.record, sized), r.usbTransferSize);
  }
}

}  // namespace
