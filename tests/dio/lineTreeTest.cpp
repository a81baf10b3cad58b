// The clocked digital line tree: its nodes made through the family's
// factories in tree order, and the filter specifications of the device node.
#include <gtest/gtest.h>

#include <optional>

#include "module/dio/dioStatus.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIOLineTree.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/wixou/hookLog.h"
#include "testsupport/allocFaults.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::tokenCast;
using nQVTARNX100::tCDIODeviceNode;
using nQVTARNX100::tCDIOLineNode;
using nQVTARNX100::tCDIOLineTree;

// Capabilities are initialized from the simulated hardware first and then handed to the tree, so
// the two calls can't change places. Both report into the same status that the tests go on using,
// so a test's first check of f.status covers the set-up too.
struct tTreeFixture {
  tTreeFixture() : hardware(firstProductOnBus(7)->productID) {
    hardware.portLines(0, {0, 1, 2, 3, 5}).portLines(1, {0, 1, 11}).port(u"port0", 0);
    caps.initialize(hardware.object(), status);
    tree.initialize(caps, status);
  }
  tDigitalHardware hardware;
  nQVTARNX100::tCDIODeviceCapabilities caps;
  tCDIOLineTree tree;
  nQVTRAX100::tStatus2 status;
};

TEST(LineTree, MakesFamilyNodesInTreeOrder) {
  tTreeFixture f;
  // Cleared after the fixture is built, so that the log holds only what the addPhysicalChannel
  // calls below cause.
  nQVWIXO100::clearHookCalls();
  f.tree.addPhysicalChannel(u"PFI11", f.status);
  f.tree.addPhysicalChannel(u"port0/line3", f.status);
  f.tree.addPhysicalChannel(u"port0/line1", f.status);
  // The same line as two calls above in other letter case. It is matched without regard to case
  // and makes no second node, which is why the log ends after five entries: two for PFI11, two for
  // line3 with its new subdevice, and one for line1.
  f.tree.addPhysicalChannel(u"PORT0/LINE3", f.status);
  ASSERT_THAT(f.status, IsClean());
  EXPECT_EQ(nQVWIXO100::hookCalls(),
            (std::vector<std::string>{"tLineTree::_createSubdeviceNode", "tLineTree::_createLineNode",
                                      "tLineTree::_createSubdeviceNode", "tLineTree::_createLineNode",
                                      "tLineTree::_createLineNode"}));
  ASSERT_NE(tokenCast<tCDIODeviceNode>(f.tree.getDeviceNodeRef()), nullptr);
  std::vector<std::pair<uint32_t, uint32_t>> order;
  for (nQVWIXO100::tSubdeviceIterator s = f.tree.subdevices(); !s.atEnd(); ++s) {
    for (nQVWIXO100::tLineNode* line : s->getLines()) {
      const tCDIOLineNode* node = tokenCast<tCDIOLineNode>(line);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->firstChangeFlag, 0u);
      EXPECT_EQ(node->secondChangeFlag, 0u);
      EXPECT_EQ(node->attributes.filterEnable, nullptr);
      EXPECT_EQ(node->attributes.inputFilter, nullptr);
      order.emplace_back(s->getSubdeviceNumber(), line->getLineNumber());
    }
  }
  EXPECT_EQ(order, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {0, 3}, {1, 11}}));
  EXPECT_EQ(f.tree.find(u"pfi11")->getLineNumber(), 11u);
  EXPECT_EQ(f.tree.find(u"port0/line7"), nullptr);
}

TEST(LineTree, PortNameAddsEveryLineAndUnknownNameIsRefused) {
  tTreeFixture f;
  f.tree.addPhysicalChannel(u"port0", f.status);
  ASSERT_THAT(f.status, IsClean());
  ASSERT_EQ(f.tree.subdeviceCount(), 1u);
  EXPECT_EQ((*f.tree.subdevices())->getLineMask(), 0x2Fu);
  f.tree.addPhysicalChannel(u"port9/line0", f.status);
  EXPECT_THAT(f.status, HasCode(nQVWIXO100::kStatusUnknownPhysicalChannel));
}

TEST(LineTree, LineNodeIsNotMadeOverAnError) {
  tTreeFixture f;
  nQVWIXO100::tSubdeviceNode subdevice(0, 4, f.status);
  // The error sits in a status of its own, so the subdevice above is still made under a clean one
  // and only the line node's factory sees the failure.
  nQVTRAX100::tStatus2 failed;
  failed._setBareCode(-1);
  // Counting starts after the subdevice and the failed status exist, so that zero attempts means
  // the factory itself returned before allocating.
  tAllocationCounter counter;
  EXPECT_EQ(f.tree._createLineNode(nullptr, 3, &subdevice, failed), nullptr);
  EXPECT_EQ(counter.attempts(), 0u);
}

// The addresses are made up and must never be read through; they serve only for comparing
// pointers. Each differs from the others, so a specification that took the wrong attribute would
// fail its comparison.
nQVTARNX100::tLineAttributes someAttributes() {
  nQVTARNX100::tLineAttributes a;
  a.filterEnable = reinterpret_cast<nQVQATA200::tAttribute<uint32_t>*>(0x10);
  a.filterInterval = reinterpret_cast<nQVQATA200::tAttribute<double>*>(0x20);
  a.triggerFilterEnable = reinterpret_cast<nQVQATA200::tAttribute<uint32_t>*>(0x30);
  a.filterTimebase = reinterpret_cast<nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>*>(0x40);
  a.filterTimebaseRate = reinterpret_cast<nQVQATA200::tAttribute<double>*>(0x50);
  a.inputFilter = reinterpret_cast<nQVQATA200::tAttribute<uint32_t>*>(0x60);
  return a;
}

TEST(DeviceNode, StartsWithTheDocumentedValues) {
  nQVTRAX100::tStatus2 status;
  tCDIODeviceNode node(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(node.acquisitionType, 10178u);
  EXPECT_EQ(node.waitMode, 12525u);
  EXPECT_EQ(node.inputTransferMechanism.value, 10054u);
  EXPECT_EQ(node.inputTransferCondition.value, 10241u);
  EXPECT_EQ(node.outputTransferCondition.value, 10242u);
  EXPECT_EQ(node.referenceTriggerKind, 10425u);
  EXPECT_EQ(node.changeDetectionPrimitiveID, 0xFFFFFFFFu);
  EXPECT_EQ(node.lineValueCopy, 0xFFFFFFFFu);
  EXPECT_EQ(node.changeDetectionPortSettingsEnable, 1u);
  // The room is reserved up front, before a line is added. The growth test below depends on the
  // 32.
  EXPECT_EQ(node.inputFilterLines.capacity(), 32u);
  EXPECT_EQ(node.triggerFilterLines.capacity(), 16u);
}

TEST(DeviceNode, FilterLinesByKindOfSubdevice) {
  nQVTRAX100::tStatus2 status;
  tCDIODeviceNode node(status);
  const nQVTARNX100::tLineAttributes a = someAttributes();
  // The subdevice number picks the list: 1 leads to the trigger filter lines, 0 to the input
  // filter lines. The interval and enable attributes go to both, the trigger enable and timebases
  // only to the first.
  node.addFilterLine(1, 11, a, status);
  node.addFilterLine(0, 5, a, status);
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(node.triggerFilterLines.size(), 1u);
  const auto& trigger = node.triggerFilterLines[0];
  EXPECT_EQ(trigger.lineNumber, 11u);
  EXPECT_EQ(trigger.portIndex, 2u);
  EXPECT_EQ(trigger.bitInPort, 3u);
  EXPECT_EQ(trigger.enable, a.filterEnable);
  EXPECT_EQ(trigger.triggerEnable, a.triggerFilterEnable);
  EXPECT_EQ(trigger.interval, a.filterInterval);
  EXPECT_EQ(trigger.timebase, a.filterTimebase);
  EXPECT_EQ(trigger.timebaseRate, a.filterTimebaseRate);
  ASSERT_EQ(node.inputFilterLines.size(), 1u);
  const auto& input = node.inputFilterLines[0];
  EXPECT_EQ(input.lineNumber, 5u);
  EXPECT_EQ(input.bitInPort, 5u);
  EXPECT_EQ(input.enable, a.filterEnable);
  EXPECT_EQ(input.interval, a.filterInterval);
  EXPECT_EQ(input.inputFilter, a.inputFilter);
}

TEST(DeviceNode, InputFilterListGrowsPastItsRoomAndReportsAFailedGrowth) {
  nQVTRAX100::tStatus2 status;
  tCDIODeviceNode node(status);
  // The 33rd line no longer fits the 32 reserved places, and the capacity doubles to 64.
  for (uint32_t line = 0; line < 33; ++line) node.addFilterLine(0, line, someAttributes(), status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(node.inputFilterLines.size(), 33u);
  EXPECT_EQ(node.inputFilterLines.capacity(), 64u);
  EXPECT_EQ(node.inputFilterLines[32].lineNumber, 32u);
  // Fills the list to exactly 64 of 64, so that the next line has to allocate. With one place left
  // the planned failure would hit nothing.
  for (uint32_t line = 33; line < 64; ++line) node.addFilterLine(0, line, someAttributes(), status);
  {
    tFailNthAllocation fail(1);
    node.addFilterLine(0, 64, someAttributes(), status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  // The failed growth leaves the list at its old size, with no half-added entry.
  EXPECT_EQ(node.inputFilterLines.size(), 64u);
}

}  // namespace

#include "testsupport/failureSweep.h"

namespace {

// The capabilities and a tree of three lines built with each allocation
// failed in turn: the failure is reported or the tree is whole.
TEST(LineTree, AllocationFailuresAreReportedOrLeaveTheWholeTree) {
  std::optional<tTreeFixture> f;
  const auto summary = sweepAllocationFailures(
      [&] {
        f.reset();
        f.emplace();
      },
      [&] {
        tCDIOLineTree tree;
        nQVTRAX100::tStatus2 status;
        nQVTARNX100::tCDIODeviceCapabilities caps;
        caps.initialize(f->hardware.object(), status);
        tree.initialize(caps, status);
        for (const char16_t* name : {u"port0/line3", u"port0/line1", u"PFI11"}) tree.addPhysicalChannel(name, status);
        std::vector<uint32_t> lines;
        for (auto s = tree.subdevices(); !s.atEnd(); ++s) {
          for (nQVWIXO100::tLineNode* l : s->getLines())
            lines.push_back(s->getSubdeviceNumber() * 100 + l->getLineNumber());
        }
        // The planned failure ends before the outcome is made, because copying the list of lines
        // into it allocates as well.
        endPlannedFailure();
        return tSweepOutcome<std::vector<uint32_t>>{status.getCode(), lines};
      });
  // Guards against a sweep that passes because it had next to nothing to fail.
  EXPECT_GT(summary.allocations, 3u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace
