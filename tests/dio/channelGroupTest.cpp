// The clocked digital channel group: the data-transfer attributes of one
// direction agree or the conflict names the attribute and the channel;
// the group values reach the device node; the input group rebuilds the
// filter line specifications.
#include <gtest/gtest.h>

#include "module/dio/dioStatus.h"
#include "platform/korau/digitalFilterLines.h"
#include "testsupport/allocFaults.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tCDIOChannelExpert;
using nQVTARNX100::tGroupValue;

// Builds small digital tasks, compiles their channel group and checks what reaches the device node
// or the status. Channels are added first, setByApplication plants user values in their
// attributes, initializeGroup prepares the group, and group.compile then writes the group values
// and the filter line lists. One status object, task.parts.status, runs through these steps, so an
// error from an early step is still in it at the final check. The closing tests pass the node's
// lists on to a filter line manager and count allocations during a second compile.
constexpr char kPath[] = "source\\qvmfxx\\cdio\\tCDIOChannelGroup";

// Compares the flag as well as the value, so {10237, 1} and {10237, 0} differ. The tests write
// EXPECT_TRUE(a == b) because the templates behind EXPECT_EQ look for the operator in the
// argument's own namespace and would not find this one.
bool operator==(const tGroupValue& a, const tGroupValue& b) { return a.value == b.value && a.setByUser == b.setByUser; }

struct tTask {
  explicit tTask(uint32_t bus = 7) : parts(firstProductOnBus(bus)->productID) {
    parts.hardware.portLines(0, {0, 1, 2, 3, 5}).portLines(1, {0, 1, 11});
    parts.initialize();
  }
  tDigitalTaskParts parts;
};

// T must be the type the attribute stores, such as int32_t for 0x2264 and uint32_t for 0x2EC8. A
// failed ASSERT_NE leaves this helper alone, so the calling test carries on with the attribute
// unset.
template <class T>
void setByApplication(nQVQATA200::tAttributeBase* attribute, T value, nQVTRAX100::tStatus2& status) {
  auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(attribute);
  ASSERT_NE(typed, nullptr);
  typed->setValue(nQVQATA200::kValueStateApplication, value, status);
}

TEST(CDIOChannelGroup, ConflictingUserValueNamesAttributeDeviceAndChannel) {
  struct tCase {
    uint32_t bus;
    uint32_t direction;
    nQVVTXA100::tAttributeID id;
    uint32_t line;
  };
  // The input attribute is reported at 206 on both bus 7 and bus 8, while the output attribute
  // 0x2266 is reported at 410.
  for (const tCase c : {tCase{7, 0, 0x2263, 206}, tCase{8, 0, 0x2263, 206}, tCase{7, 1, 0x2266, 410}}) {
    tTask task(c.bus);
    task.parts.addChannel(u"first", u"port0/line0", c.direction);
    tCDIOChannelExpert* second = task.parts.addChannel(u"second", u"port0/line1", c.direction);
    // Only the second channel departs from the default, and the description is expected to name it
    // and not the first, against which it is compared.
    setByApplication<int32_t>(second->getAttributePtr(c.id, task.parts.status), 10264, task.parts.status);
    task.parts.initializeGroup();
    ASSERT_THAT(task.parts.status, IsClean());
    // Taken after initializeGroup and before compile, so that the last check shows a refused
    // compile leaving the input mechanism on the node as it was.
    const tGroupValue before = task.parts.deviceNode().inputTransferMechanism;
    task.parts.group.compile(task.parts.status);
    EXPECT_THAT(task.parts.status, HasCode(nQVTARNR100::kStatusChannelsDiffer));
    EXPECT_THAT(task.parts.status, At(kPath, c.line));
    EXPECT_THAT(*task.parts.status.getDescription(),
                ItemsAre(std::vector<tItem>{
                    {43, Id(c.id)}, {1, Guid(task.parts.hardware.guid().bytes())}, {0, WStr({u"second"})}}));
    EXPECT_TRUE(task.parts.deviceNode().inputTransferMechanism == before);
  }
}

TEST(CDIOChannelGroup, FirstChannelGivesTheValuesAndLaterUserSettingsSetTheFlags) {
  tTask task;
  tCDIOChannelExpert* first = task.parts.addChannel(u"first", u"port0/line0", 0);
  task.parts.addChannel(u"second", u"port0/line1", 0);
  // The user value sits on the first channel and the second stays untouched. That is no conflict:
  // the group takes 10237 with flag 1, while the mechanism that nobody set comes out as 10054 with
  // flag 0.
  setByApplication<int32_t>(first->getAttributePtr(0x2264, task.parts.status), 10237, task.parts.status);
  task.parts.initializeGroup();
  task.parts.group.compile(task.parts.status);
  ASSERT_THAT(task.parts.status, IsClean());
  EXPECT_TRUE((task.parts.deviceNode().inputTransferCondition == tGroupValue{10237, 1}));
  EXPECT_TRUE((task.parts.deviceNode().inputTransferMechanism == tGroupValue{10054, 0}));
}

TEST(CDIOChannelGroup, GroupWithoutChannelsWritesItsStartingValues) {
  for (const uint32_t bus : {7u, 4u}) {
    tTask task(bus);
    // The argument picks the direction: 1 fills the output fields checked below, 0 the input ones
    // checked at the end.
    task.parts.initializeGroup(1);
    task.parts.group.compile(task.parts.status);
    ASSERT_THAT(task.parts.status, IsClean());
    const nQVTARNX100::tCDIODeviceNode& n = task.parts.deviceNode();
    // Of the five values, the USB transfer count alone depends on the bus: 16 on bus 4 and 0 on
    // bus 7. The transfer size is 32768 on both.
    const uint32_t usbDefault = bus == 4 ? 16 : 0;
    EXPECT_TRUE((n.outputTransferMechanism == tGroupValue{10264, 0}));
    EXPECT_TRUE((n.outputTransferCondition == tGroupValue{10240, 0}));
    EXPECT_TRUE((n.outputUSBTransferCount == tGroupValue{usbDefault, 0}));
    EXPECT_TRUE((n.outputUSBTransferSize == tGroupValue{32768, 0}));
    EXPECT_TRUE((n.outputOnboardOnly == tGroupValue{0, 0}));
  }
  tTask usb(4);
  usb.parts.initializeGroup(0);
  usb.parts.group.compile(usb.parts.status);
  EXPECT_TRUE((usb.parts.deviceNode().inputUSBTransferCount == tGroupValue{16, 0}));
}

TEST(CDIOChannelGroup, FilterSwitchDecidesWhichLinesGetSpecifications) {
  // Switch value 0 yields specifications and 1 yields none. With 0, the four port 0 lines go to
  // inputFilterLines and the two PFI lines to triggerFilterLines.
  for (const uint32_t filterSwitch : {0u, 1u}) {
    tTask task;
    tCDIOChannelExpert* port0 = task.parts.addChannel(u"a", u"port0/line0,port0/line1,port0/line2,port0/line3", 0);
    tCDIOChannelExpert* pfi = task.parts.addChannel(u"b", u"PFI0,PFI11", 0);
    for (tCDIOChannelExpert* c : {port0, pfi}) {
      setByApplication<uint32_t>(c->getAttributePtr(0x2EC8, task.parts.status), filterSwitch, task.parts.status);
      c->compile(task.parts.status);
    }
    task.parts.initializeGroup();
    task.parts.group.compile(task.parts.status);
    ASSERT_THAT(task.parts.status, IsClean());
    const nQVTARNX100::tCDIODeviceNode& n = task.parts.deviceNode();
    EXPECT_EQ(n.inputFilterLines.size(), filterSwitch == 0 ? 4u : 0u);
    // An ASSERT, because the entry at index 1 is read next.
    ASSERT_EQ(n.triggerFilterLines.size(), filterSwitch == 0 ? 2u : 0u);
    if (filterSwitch == 0) {
      // PFI11 is the second trigger line. Its bit is not its line number: 11 - 8 = 3, under port
      // index 2.
      EXPECT_EQ(n.triggerFilterLines[1].lineNumber, 11u);
      EXPECT_EQ(n.triggerFilterLines[1].portIndex, 2u);
      EXPECT_EQ(n.triggerFilterLines[1].bitInPort, 3u);
    }
  }
}

TEST(CDIOChannelGroup, FilterAttributesOutOfPlaceAreRefused) {
  struct tCase {
    const char16_t* line;
    nQVVTXA100::tAttributeID id;
    int32_t code;
  };
  // Each row puts a filter attribute on the wrong kind of line: 0x2ED6 on a port 0 line and 0x2EFE
  // on a PFI line.
  for (const tCase c : {tCase{u"port0/line2", 0x2ED6, nQVTARNX100::kStatusPort0TriggerFilter},
                        tCase{u"PFI1", 0x2EFE, nQVTARNX100::kStatusInvalidAttributeValue}}) {
    tTask task;
    tCDIOChannelExpert* channel = task.parts.addChannel(u"a", c.line, 0);
    nQVWIXO100::tAttributeList list;
    channel->queryChannelAttributePtr(c.id, list, task.parts.status);
    ASSERT_EQ(list.size(), 1u);
    setByApplication<uint32_t>(list[0], 1, task.parts.status);
    channel->compile(task.parts.status);
    task.parts.initializeGroup();
    // The channel's own compile accepts the misplaced attribute; the refusal has to come from the
    // group's compile that follows.
    ASSERT_THAT(task.parts.status, IsClean());
    task.parts.group.compile(task.parts.status);
    EXPECT_THAT(task.parts.status, HasCode(c.code));
    const std::vector<tItem> items = describeItems(*task.parts.status.getDescription());
    ASSERT_GE(items.size(), 2u);
    // The tail of the description is compared: the device, then the line name. The size check
    // above keeps the subtraction from wrapping below zero.
    EXPECT_EQ(items[items.size() - 2], (tItem{1, Guid(task.parts.hardware.guid().bytes())}));
    EXPECT_EQ(items.back(), (tItem{30, WStr({c.line})}));
  }
}

}  // namespace

namespace {

// The device node's specifications reach the filter-line manager of a
// clocked digital device exactly as they were built.
TEST(DigitalFilterLineManager, RecordsTheDigitalSpecificationsAsHandedOver) {
  tTask task;
  // One line of each kind, so each of the manager's two lists must end up with exactly one entry.
  tCDIOChannelExpert* channel = task.parts.addChannel(u"a", u"port0/line5,PFI11", 0);
  channel->compile(task.parts.status);
  task.parts.initializeGroup();
  task.parts.group.compile(task.parts.status);
  nQVKORAX100::tDigitalInputFilterLineManagerParameter parameter;
  parameter.device = task.parts.hardware.guid();
  parameter.taskFacade = &task.parts.task;
  nQVKORAX100::iFilterLineManager* manager =
      nQVKORAX100::tFilterLineManagerFactory::createFilterLineManager(parameter, task.parts.status);
  ASSERT_NE(manager, nullptr);
  const nQVTARNX100::tCDIODeviceNode& node = task.parts.deviceNode();
  for (const auto& s : node.inputFilterLines) manager->addSpecification(s, task.parts.status);
  for (const auto& s : node.triggerFilterLines) manager->addSpecification(s, task.parts.status);
  // Called after both lists are handed over, and expected below as the last recorded operation.
  manager->finish(task.parts.status);
  ASSERT_THAT(task.parts.status, IsClean());
  const nQVKORAX100::tRecordingFilterLineManager* recording = nQVKORAX100::lastCreatedFilterLineManager();
  ASSERT_TRUE(recording->isDigital());
  EXPECT_TRUE(recording->digitalParameter().device == task.parts.hardware.guid());
  ASSERT_EQ(recording->digitalInputSpecifications().size(), 1u);
  EXPECT_EQ(recording->digitalInputSpecifications()[0].lineNumber, 5u);
  EXPECT_EQ(recording->digitalInputSpecifications()[0].bitInPort, 5u);
  EXPECT_EQ(recording->digitalInputSpecifications()[0].enable, node.inputFilterLines[0].enable);
  ASSERT_EQ(recording->digitalTriggerSpecifications().size(), 1u);
  EXPECT_EQ(recording->digitalTriggerSpecifications()[0].portIndex, 2u);
  EXPECT_EQ(recording->calls().back().operation, nQVKORAX100::tFilterLineOperation::finish);
  nQVKORAX100::tFilterLineManagerFactory::destroyFilterLineManager(manager, task.parts.status);
}

}  // namespace

namespace {

// Compiling a task's channels and their group again, as every compile of
// the task does, takes no allocation.
TEST(CDIOChannelGroup, RecompilingChannelsAndGroupAllocatesNothing) {
  tTask task;
  tCDIOChannelExpert* a = task.parts.addChannel(u"a", u"port0/line0,port0/line1,PFI0", 0);
  tCDIOChannelExpert* b = task.parts.addChannel(u"b", u"port0/line2,PFI11", 0);
  // The first round of compiles lets the lists grow to their size, so the counter created
  // afterwards sees the second round alone.
  task.parts.initializeGroup();
  a->compile(task.parts.status);
  b->compile(task.parts.status);
  task.parts.group.compile(task.parts.status);
  ASSERT_THAT(task.parts.status, IsClean());
  tAllocationCounter counter;
  a->compile(task.parts.status);
  b->compile(task.parts.status);
  task.parts.group.compile(task.parts.status);
  a->setCoercedAndMarkVerified(task.parts.status);
  // The count is read before the status is matched, so nothing the matcher allocates can enter it.
  EXPECT_EQ(counter.attempts(), 0u);
  EXPECT_THAT(task.parts.status, IsClean());
}

}  // namespace
