// The AI transfer decision on real rows of both bus kinds (the simulated
// USB device and a PCI Express board) and on fixture copies where a rule
// needs a product value the data does not give.
#include "module/ai/aiTransferDecision.h"
#include "testPrelude.h"

namespace {

using nQVTARNX100::tAITransferDecision;
using nQVTARNX100::tAITransferPass;

// The table may hold empty slots, so each pointer is tested before its identifier is read. The
// result is null when no row has the identifier, and the tests that dereference it directly rely
// on 0x7870 being present.
const nQVTARNRLP100::tProductDescriptorRecord* rowOf(uint32_t id) {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row != nullptr && row->productID == id) return row;
  }
  return nullptr;
}

// The first match wins, so the product returned depends on the order of the table. Expectations
// built on it should hold for the bus and not for one product. Both sub-records are tested before
// the bus type is read, because a row may lack either of them.
const nQVTARNRLP100::tProductDescriptorRecord* firstRowOnBus(uint32_t busType) {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row != nullptr && row->aiCaps != nullptr && row->busDescriptor != nullptr &&
        row->busDescriptor->busType == busType) {
      return row;
    }
  }
  return nullptr;
}

// The helper leaves the mechanism and the buffer request at their defaults, so the decision has to
// choose both. Tests that need a request of their own change the returned copy.
tAITransferPass timedFinite(uint64_t samples) {
  tAITransferPass pass;
  pass.timed = true;
  pass.timingType = 10388;
  pass.samplesPerChannel = samples;
  pass.requestedRate = nQVTARNX100::f64k::of(1000.0);
  return pass;
}

TEST(AITransferDecision, ATimedTaskIsBufferedWithTheDefaultBufferOfItsBus) {
  const auto* usb = rowOf(0x7870);
  const auto* pcie = firstRowOnBus(nQVTARNRLP100::kBusTypePCIExpress);
  ASSERT_NE(usb, nullptr);
  ASSERT_NE(pcie, nullptr);
  struct tCase {
    const nQVTARNRLP100::tProductDescriptorRecord* product;
    uint64_t samples;
    int32_t mechanism;
    uint64_t buffer;
  };
  // One sample is raised to 34 on the USB row and to 2 on the board, while 1000 samples give a
  // buffer of 1000 on both. The bus therefore shows in the size only for small requests, but it
  // shows in the mechanism each time.
  const tCase cases[] = {{usb, 1, 12590, 34}, {pcie, 1, 10054, 2}, {usb, 1000, 12590, 1000}, {pcie, 1000, 10054, 1000}};
  for (const tCase& c : cases) {
    tAITransferDecision decision;
    tStatus2 status;
    nQVTARNX100::decideAITransfer(*c.product, timedFinite(c.samples), decision, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(decision.kind, nQVTARNX100::kTransferBuffered);
    EXPECT_EQ(decision.transfer.mechanism, c.mechanism);
    // The pass asks for no buffer size, so the decision must mark the size as its own choice. The
    // on-demand test expects this flag to stay false.
    EXPECT_TRUE(decision.bufferSizeChosen);
    EXPECT_EQ(decision.bufferSize, c.buffer) << c.product->productID << " " << c.samples;
  }
}

TEST(AITransferDecision, AnOnDemandTaskIsUnbufferedProgrammedIO) {
  tAITransferDecision decision;
  tStatus2 status;
  // A default pass is not timed, which is all it takes to make the task on-demand here.
  nQVTARNX100::decideAITransfer(*rowOf(0x7870), tAITransferPass{}, decision, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(decision.kind, nQVTARNX100::kTransferUnbuffered);
  EXPECT_EQ(decision.transfer.mechanism, nQVTARNR100::nValues::kTransferMechanismProgrammedIO);
  EXPECT_FALSE(decision.bufferSizeChosen);
}

TEST(AITransferDecision, ABufferOfZeroOnATimedUSBTaskConflictsWithTheTimingType) {
  tAITransferPass pass = timedFinite(100);
  // The unbuffered request contradicts the timed pass. It must be refused with a report, not
  // quietly turned into a buffered transfer.
  pass.bufferRequest = nQVTARNX100::kTransferUnbuffered;
  tAITransferDecision decision;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(*rowOf(0x7870), pass, decision, status);
  ASSERT_THAT(status, HasCode(-201025));
  ASSERT_NE(status.getDescription(), nullptr);
  const std::vector<nQVTEST000::tItem> items = nQVTEST000::describeItems(*status.getDescription());
  // The count is asserted first because the next checks index into the list. Only the two
  // attribute names at positions 0 and 2 are compared; the items at 1 and 3 are left open.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], (tItem{43, nQVTEST000::Id(0x1347)}));
  EXPECT_EQ(items[2], (tItem{43, nQVTEST000::Id(0x186C)}));
}

TEST(AITransferDecision, InterruptsAskedByTheChannelsAreTakenAsDMA) {
  tAITransferPass pass = timedFinite(100);
  // A mechanism request takes two fields, a flag that marks it as made and the value itself.
  pass.transfer.mechanismSet = 1;
  pass.transfer.mechanism = nQVTARNR100::nValues::kTransferMechanismInterrupts;
  tAITransferDecision decision;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(*firstRowOnBus(nQVTARNRLP100::kBusTypePCIExpress), pass, decision, status);
  EXPECT_THAT(status, IsClean());
  // The request for interrupts is replaced by DMA with a clean status, so a caller learns of the
  // change only from the decision. The buffer kind is the same as for a task that asked for
  // nothing.
  EXPECT_EQ(decision.transfer.mechanism, nQVTARNR100::nValues::kTransferMechanismDMA);
  EXPECT_EQ(decision.kind, nQVTARNX100::kTransferBuffered);
}

TEST(AITransferDecision, AContinuousTaskWithoutARateGetsTenThousandSamples) {
  tAITransferPass pass = timedFinite(100);
  pass.continuous = true;
  // Without a rate the size has to come from the sample count alone, and the 100 samples of this
  // pass are raised to 10000.
  pass.requestedRate = {};
  tAITransferDecision decision;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(*rowOf(0x7870), pass, decision, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(decision.bufferSize, 10000u);
  tStatus2 direct;
  // Ten thousand acts as a floor and not as a fixed answer: 100 samples rise to 10000 above, while
  // 20000 samples stay at 20000 here.
  EXPECT_EQ(nQVTARNX100::defaultAIBufferSize(true, {}, 20000, false, direct), 20000u);
}

TEST(AITransferDecision, RulesOfUnbufferedAndBufferedTasks) {
  const auto* usb = rowOf(0x7870);
  const auto* pcie = firstRowOnBus(nQVTARNRLP100::kBusTypePCIExpress);
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tProductDescriptorRecord* product;
    tAITransferPass pass;
    int32_t code;
    std::vector<nQVTEST000::tItem> items;
  };
  using nQVTEST000::Enum;
  using nQVTEST000::Id;
  using nQVTEST000::U64;
  // This pass stays untimed but asks for a buffer of 100. The expected report hands the 100 back,
  // followed by the timing type that rules the buffer out.
  tAITransferPass bufferedUntimed;
  bufferedUntimed.bufferRequest = nQVTARNX100::kTransferBuffered;
  bufferedUntimed.bufferSize = 100;
  // Only the flag is raised and no size is written, so having set the option at all is enough for
  // a refusal on a board.
  tAITransferPass optionOffUSB = timedFinite(10);
  optionOffUSB.transfer.usbTransferSizeSet = 1;
  // Untimed DMA is refused with the same code and the same four items on both buses.
  tAITransferPass untimedDMA;
  untimedDMA.transfer.mechanismSet = 1;
  untimedDMA.transfer.mechanism = nQVTARNR100::nValues::kTransferMechanismDMA;
  // The two buses refuse this pass differently. USB answers -201026 and names the timing type with
  // the mechanism, while the board answers -200847 and names the buffer size, 0 because the pass
  // never wrote one.
  tAITransferPass bufferedProgrammedIO = timedFinite(10);
  bufferedProgrammedIO.transfer.mechanismSet = 1;
  bufferedProgrammedIO.transfer.mechanism = nQVTARNR100::nValues::kTransferMechanismProgrammedIO;
  bufferedProgrammedIO.bufferRequest = nQVTARNX100::kTransferBuffered;
  const tCase cases[] = {
      {"buffered untimed",
       pcie,
       bufferedUntimed,
       -200217,
       {{43, Id(0x186C)}, {25, U64({100})}, {43, Id(0x1347)}, {25, Enum(0x1347, {10390})}}},
      {"0x2A8E off USB", pcie, optionOffUSB, -201262, {{43, Id(0x2A8E)}}},
      {"untimed DMA on USB",
       usb,
       untimedDMA,
       -200218,
       {{43, Id(0x1347)}, {25, Enum(0x1347, {10390})}, {43, Id(0x1821)}, {25, Enum(0x1821, {10054})}}},
      {"untimed DMA on a board",
       pcie,
       untimedDMA,
       -200218,
       {{43, Id(0x1347)}, {25, Enum(0x1347, {10390})}, {43, Id(0x1821)}, {25, Enum(0x1821, {10054})}}},
      {"buffered programmed I/O on USB",
       usb,
       bufferedProgrammedIO,
       -201026,
       {{43, Id(0x1347)}, {25, Enum(0x1347, {10388})}, {43, Id(0x1821)}, {25, Enum(0x1821, {10264})}}},
      {"buffered programmed I/O on a board",
       pcie,
       bufferedProgrammedIO,
       -200847,
       {{43, Id(0x186C)}, {25, U64({0})}, {43, Id(0x1821)}, {25, Enum(0x1821, {10264})}}},
  };
  for (const tCase& c : cases) {
    tAITransferDecision decision;
    tStatus2 status;
    nQVTARNX100::decideAITransfer(*c.product, c.pass, decision, status);
    EXPECT_THAT(status, HasCode(c.code)) << c.what;
    // A status without a description counts as an empty list, so a missing report fails as a
    // mismatch with the expected items and does not dereference null.
    EXPECT_EQ(status.getDescription() == nullptr ? std::vector<nQVTEST000::tItem>{}
                                                 : nQVTEST000::describeItems(*status.getDescription()),
              c.items)
        << c.what;
  }
}

// A property error names its attribute by its property identifier; the
// unbuffered-DMA refusal names the device by its GUID.
TEST(AITransferDecision, ReportItemsNameAttributesByIdentifierAndTheDeviceByGUID) {
  const auto* pcie = firstRowOnBus(nQVTARNRLP100::kBusTypePCIExpress);
  ASSERT_NE(pcie, nullptr);
  tAITransferPass optionOffUSB = timedFinite(10);
  // This is the companion of the option tested in the table above. Both give -201262, so only the
  // identifier in the report, 0x3000 here against 0x2A8E there, tells which option was refused.
  optionOffUSB.transfer.usbTransferCountSet = 1;
  tAITransferDecision decision;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(*pcie, optionOffUSB, decision, status);
  ASSERT_THAT(status, HasCode(-201262));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_EQ(nQVTEST000::describeItems(*status.getDescription()),
            (std::vector<nQVTEST000::tItem>{{43, nQVTEST000::Id(0x3000)}}));

  // Unbuffered DMA of a single-point task on a copy of the row without the
  // unbuffered-DMA flag.
  nQVTARNRLP100::tProductDescriptorRecord fixture = *pcie;
  // Copying the row copies only the pointer to its capabilities, so they need a copy of their own
  // before they are changed; the table is constant and shared. Both copies must live until the
  // decision has been made.
  nQVTARNRLP100::tAICaps ai = *fixture.aiCaps;
  ai.flags.unbufferedDMA = nQVTARNRLP100::known<uint8_t>(0);
  // DMA itself stays allowed, so the refusal can come only from the cleared flag for its
  // unbuffered form.
  ai.flags.dma = nQVTARNRLP100::known<uint8_t>(1);
  fixture.aiCaps = &ai;
  const uint8_t tail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const nQVHUXO100::tGUID device(0x01234567, 0x89AB, 0xCDEF, tail);
  tAITransferPass singlePoint = timedFinite(1);
  singlePoint.singlePoint = true;
  singlePoint.deviceGUID = &device;
  tStatus2 dma;
  // The status is new because the first one already holds -201262; the decision object is simply
  // used again.
  nQVTARNX100::decideAITransfer(fixture, singlePoint, decision, dma);
  ASSERT_THAT(dma, HasCode(-200734));
  ASSERT_NE(dma.getDescription(), nullptr);
  EXPECT_EQ(nQVTEST000::describeItems(*dma.getDescription()),
            (std::vector<nQVTEST000::tItem>{{1, nQVTEST000::Guid(device.bytes())}}));
}

TEST(AITransferDecision, AUserModeRequestOnAProductWhoseBufferedUserModeIsNotGivenIs50150) {
  // The simulated device's bus descriptor gives the byte (clear): conflict.
  tAITransferPass pass = timedFinite(10);
  pass.transfer.userModeMappingSet = 1;
  pass.transfer.userModeMapping = 1;
  tAITransferDecision decision;
  tStatus2 status;
  nQVTARNX100::decideAITransfer(*rowOf(0x7870), pass, decision, status);
  EXPECT_THAT(status, HasCode(-200260));
  // A fixture whose bus descriptor leaves the byte open: read through its check.
  nQVTARNRLP100::tProductDescriptorRecord fixture = *rowOf(0x7870);
  nQVTARNRLP100::tBusDescriptor bus = *fixture.busDescriptor;
  // An empty value means "not given", which differs from a known 0. With the same pass, the known
  // clear byte gives -200260 and the open one gives -50150.
  bus.bufferedUserMode = {};
  fixture.busDescriptor = &bus;
  tStatus2 open;
  nQVTARNX100::decideAITransfer(fixture, pass, decision, open);
  EXPECT_THAT(open, HasCode(-50150));
}

}  // namespace
