// The checks of a clocked digital task's compile, each run on the parts of
// a task: the filter switch of the channels, the transfer mechanisms, the
// signal attribute, unbuffered and single-point tasks, the buffer sizes,
// change detection, the memory mapping and the data layout of a sample.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "module/dio/cdioCompileRules.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
namespace rules = nQVTARNX100::nCDIOCompile;
using nQVTARNX100::tKORACDIOInputTimingExpert;
using nQVTARNX100::tKORACDIOOutputTimingExpert;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;

// The path is compared together with a position in At(kPath, n), so these tests pin where a
// refusal is reported as well as its code. Moving a check in the device expert's numbering
// therefore means changing the numbers expected here too.
constexpr char kPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIODeviceExpert";

// A task keeps a pointer to the record inside the product it is given, so the product has to
// outlive the task. These two live as long as the program; a test that builds its own product must
// declare it before the task.
const tClockedPortProduct kPCIe(7);
const tClockedPortProduct kUSB(4);

// "port0/lineF,...,port0/lineL".
std::u16string lineRange(uint32_t first, uint32_t last) {
  // Both ends are included: lineRange(8, 10) gives "port0/line8,port0/line9,port0/line10". A first
  // above last gives an empty string.
  std::u16string names;
  for (uint32_t line = first; line <= last; ++line) {
    // The comma goes before each name but the first, so none trails at the end. The constructor of
    // tTask splits at commas and would take a trailing one as a further channel with an empty
    // name.
    if (!names.empty()) names += u",";
    names += u"port0/line" + tDigitalHardware::number(line);
  }
  return names;
}

// The building steps the checks call, recorded; the single-point set-up
// runs its checks as the device expert's does.
struct tRecordingSteps final : rules::iCompileSteps {
  void specifyFilterLines(tStatus2&) override { calls.push_back("filter lines"); }
  // This step cannot just be recorded, because the stream check that calls it goes on from its
  // outcome: the status may be refused here, and the mapping decides the wait mode. The name is
  // pushed first, so the call is on record even when the check refuses the task.
  void setUpInputSinglePoint(tStatus2& status) override {
    calls.push_back("input single point");
    mapping = rules::checkInputSinglePoint(*parts, status);
  }
  void setUpOutputSinglePoint(tStatus2& status) override {
    calls.push_back("output single point");
    mapping = rules::checkOutputSinglePoint(*parts, status);
  }
  void removeKernelInputSinglePoint(tStatus2&) override { calls.push_back("remove kernel input"); }
  void removeKernelOutputSinglePoint(tStatus2&) override { calls.push_back("remove kernel output"); }

  // Has to be set before a single-point step runs, since both dereference it unchecked; the
  // constructor of tTask does so.
  rules::tCompileParts* parts = nullptr;
  // Tests compare the whole vector, so an extra, missing or reordered step fails them just as a
  // wrong one does.
  std::vector<std::string> calls;
  // Starts at a value that is neither 0 nor 1, the two mappings the tests expect, so a test for
  // mapping 0 cannot pass when the single-point step was not reached.
  uint32_t mapping = 0xFFFFFFFF;
};

// The device expert's attributes, each as after its product default.
template <class T>
struct tDefaulted : nQVQATA200::tAttribute<T> {
  // Writes the default, requested and effective copies directly and then marks the state as
  // initialized. Going through setApplicationValue instead would make the value look like the
  // application's own choice, which the checks treat differently from a default. The this-> is
  // needed because the base class depends on T.
  tDefaulted(uint32_t id, T value) : nQVQATA200::tAttribute<T>(id) {
    this->_defaultCopy() = value;
    this->_requestedCopy() = value;
    this->_effectiveCopy() = value;
    this->setValueState(nQVQATA200::kValueStateInitialized);
  }
};

// A clocked digital task on port 0 of a device: its lines, both timing
// experts made by class name and initialized on the product's initializers,
// the channel group of one direction and the device expert's attributes.
class tTask {
 public:
  // channels: the physical channels of each channel of the task.
  tTask(const tClockedPortProduct& product, uint32_t direction, std::vector<std::u16string> channels,
        bool withAllLines = true)
      : parts(product.record.productID), mProduct(product) {
    // The lines are declared before parts.initialize() reads the hardware. A test that adds lines
    // later, as those with PFI3 do, has to initialize the capabilities again.
    if (withAllLines)
      parts.hardware.portLines(0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                   16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
    parts.initialize();
    device = parts.hardware.object();
    // The routing records are shared by the whole process, so what an earlier task left is dropped
    // before this task's device is registered. It follows that building or destroying a second
    // task also affects the records of one that is still alive.
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(tDigitalHardware::defaultDevice(), u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    input = newByName<tKORACDIOInputTimingExpert>("nQVTARNX100::tKORACDIOInputTimingExpert", status);
    output = newByName<tKORACDIOOutputTimingExpert>("nQVTARNX100::tKORACDIOOutputTimingExpert", status);
    // When either expert could not be made, neither is initialized and the failure stays in
    // status. Tests that check for a clean status right after construction catch this before they
    // use the pointers.
    if (input && output) {
      // The GUID and the context that points to it exist just for this block, and both initialize
      // calls are made within it.
      const nQVHUXO100::tGUID deviceGUID = tDigitalHardware::defaultDevice();
      nQVTARNX100::tExpertContext context;
      context.taskFacade = &parts.task;
      context.routingFactory = &factory;
      context.terminalUtilities = utilities.get();
      context.device = &device;
      context.deviceGUID = &deviceGUID;
      context.product = &product.record;
      input->initialize(context, &parts.deviceNode(), &parts.caps, status);
      output->initialize(context, &parts.deviceNode(), &parts.caps, status);
    }
    uint32_t n = 0;
    for (const std::u16string& lines : channels) {
      // Splits one channel's list at its commas. For "port0/line0,port0/line1", 23 characters
      // long, the first pass finds the comma at 11, adds the first 11 characters and moves on to
      // 12; the second finds none, so min turns npos into 23, the rest is added, and 24 ends the
      // loop. An empty list still makes one pass and adds an empty name.
      for (size_t at = 0; at <= lines.size();) {
        const size_t comma = std::min(lines.find(u',', at), lines.size());
        parts.tree.addPhysicalChannel(nQVSTL100::tWString(lines.data() + at, comma - at), status);
        at = comma + 1;
      }
      // One entry of channels makes one channel, named ch0, ch1 and so on, and it gets the unsplit
      // list. Two entries with a line each are thus two channels, while one entry
      // "port0/line0,port0/line1" is a single channel with two lines.
      parts.addChannel(u"ch" + tDigitalHardware::number(n++), lines, direction);
    }
    parts.initializeGroup(direction);
    // The recorder and the parts refer to each other: the checks reach the steps through compile,
    // and the single-point steps reach the parts through this pointer.
    steps.parts = &compile;
    compile.node = &parts.deviceNode();
    compile.lineTree = &parts.tree;
    compile.group = &parts.group;
    compile.caps = &parts.caps;
    compile.product = &product.record;
    compile.task = &parts.task;
    compile.device = device.get();
    compile.input = input.get();
    compile.output = output.get();
    compile.steps = &steps;
    // The list is matched by position: buffer size, limit, overwrite or regeneration, wait mode
    // and wait time, first for input and then for output. Several neighbours have the same type,
    // so a swap of buffer size and limit would still compile and mix up the two.
    compile.attributes = {&inputBufferSize,  &inputLimit,  &overwrite,    &inputWaitMode,  &inputWaitTime,
                          &outputBufferSize, &outputLimit, &regeneration, &outputWaitMode, &outputWaitTime};
    compile.deviceGUID = tDigitalHardware::defaultDevice();
    compile.rebuildRequest = &rebuildRequest;
    compile.userModeSinglePoint = &userModeSinglePoint;
  }
  ~tTask() {
    // The experts go first, then the terminal utilities they were initialized with, and the
    // routing records last. Left to the member destructors, the experts would still be alive while
    // the records are cleared.
    input.reset();
    output.reset();
    utilities.reset();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  // compile holds the addresses of this object's own attributes, steps and request words. A copy
  // would work on the members of the task it was copied from.
  tTask(const tTask&) = delete;
  tTask& operator=(const tTask&) = delete;

  template <class T>
  nQVQATA200::tAttribute<T>& timing(nQVTARNX100::tTimingExpert& expert, uint32_t id) {
    // The lookup reports into a status of its own, so it leaves the status under test alone. A
    // wrong id or a T that differs from the attribute's type is a mistake in the test, and as a
    // reference has to be returned, the program stops.
    tStatus2 s;
    nQVQATA200::tAttributeBase* a = expert.getAttributeMap().getAttribute(id, s);
    auto* typed = a != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(a) : nullptr;
    if (typed == nullptr) std::abort();  // the expert has no attribute of that type
    return *typed;
  }
  template <class T>
  nQVQATA200::tAttribute<T>& in(uint32_t id) {
    return timing<T>(*input, id);
  }
  template <class T>
  nQVQATA200::tAttribute<T>& out(uint32_t id) {
    return timing<T>(*output, id);
  }
  // The index follows the order in which the constructor was given the channels, from 0. As with
  // timing, a lookup that fails stops the program and does not touch the task's status.
  nQVQATA200::tAttribute<uint32_t>& channelAttribute(size_t channel, uint32_t id) {
    tStatus2 s;
    auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
        parts.channels[channel]->queryChannelAttributePtr(id, s));
    if (typed == nullptr) std::abort();
    return *typed;
  }
  nQVTARNX100::tCDIODeviceNode& node() { return parts.deviceNode(); }
  // Takes the first subdevice in the tree, so it is port 0 just for tasks whose lines lie on port
  // 0. A task built without channels must add a line before this is called.
  nQVWIXO100::tSubdeviceNode& port0() { return **parts.tree.subdevices(); }
  nQVTARNX100::tCDIOLineNode& line(uint32_t number) {
    auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(
        parts.tree.find(nQVSTL100::tWString(u"port0/line" + tDigitalHardware::number(number))));
    if (node == nullptr) std::abort();
    return *node;
  }
  // Dereferences the description unchecked, so it is meant for use after a refusal, when the
  // status carries one.
  const nQVTRAX100::tStatus2Description& description() const { return *status.getDescription(); }

  tDigitalTaskParts parts;
  // An alias of the status inside parts, so errors from the construction and from the check under
  // test end up in the same place. parts has to stay declared above it.
  tStatus2& status = parts.status;
  nQVVTS000::IvtsObjectEZPtr device;
  nQVROVA220::tRoutingSettingsManager manager;
  // Built from the manager and the status in its initializer, so both must be declared before it;
  // members are constructed in the order of declaration.
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tBrokerPtr<tKORACDIOInputTimingExpert> input;
  tBrokerPtr<tKORACDIOOutputTimingExpert> output;
  // The first value is the attribute's id, by which the expected descriptions name it, and the
  // second is what a check finds when a test sets nothing. With a size of 0 a task counts as
  // unbuffered until a test or a check gives it a buffer.
  tDefaulted<uint64_t> inputBufferSize{0x186C, 0};
  tDefaulted<uint64_t> inputLimit{0x230A, 0};
  tDefaulted<int32_t> overwrite{0x1211, 10159};
  // This default is not what a task ends up with when the application sets nothing: the tests
  // expect 12547 on the node for a buffered task, and 12523 or 12524 for a single-point one,
  // depending on the mapping.
  tDefaulted<int32_t> inputWaitMode{0x2232, 12525};
  tDefaulted<double> inputWaitTime{0x22B0, 0.001};
  tDefaulted<uint64_t> outputBufferSize{0x186D, 0};
  tDefaulted<uint64_t> outputLimit{0x230B, 0};
  tDefaulted<int32_t> regeneration{0x1453, 10097};
  tDefaulted<int32_t> outputWaitMode{0x22B1, 12525};
  tDefaulted<double> outputWaitTime{0x22B2, 0.001};
  tRecordingSteps steps;
  // Written through the pointer in compile and distinct from the compile.rebuild member: the
  // single-point test reads this one, and the unbuffered and buffered tests read the other.
  uint32_t rebuildRequest = 0;
  uint32_t userModeSinglePoint = 0;
  rules::tCompileParts compile;

 private:
  const tClockedPortProduct& mProduct;
};

const std::u16string kPort0Line0 = u"port0/line0";

// ---- the filter switch ------------------------------------------------------------------------

TEST(CDIODeviceVerification, ChannelsThatDisagreeOnTheFilterSwitchAreRefused) {
  tTask t(kPCIe, 0, {u"port0/line0", u"port0/line1"});
  ASSERT_THAT(t.status, IsClean());
  // Each channel gets a value of its own, 0 and 1, so there is no single value the task could
  // take. The refusal names the device and the attribute's id.
  t.channelAttribute(0, 0x2EC8).setApplicationValue(0);
  t.channelAttribute(1, 0x2EC8).setApplicationValue(1);
  rules::applyFilterSwitch(t.compile, t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200106), At(kPath, 460)));
  EXPECT_THAT(t.description(),
              ItemsAre(std::vector<tItem>{
                  {1, Guid(tDigitalHardware::defaultDevice().bytes())}, {-1, "newline"}, {43, Id(0x2EC8)}}));
}

TEST(CDIODeviceVerification, ChannelsWithoutAFilterSwitchTakeTheConfigurationDefault) {
  tTask t(kPCIe, 0, {u"port0/line0", u"port0/line1"});
  // The value 1 is chosen in the configuration alone and has to arrive in the task's parts and in
  // both channels. The state expected below is the driver's and not the application's, so a value
  // filled in here can be told from one the user set.
  t.compile.configurationDefault = 1;
  rules::applyFilterSwitch(t.compile, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.compile.taskFilterSwitch, 1u);
  for (size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(t.channelAttribute(c, 0x2EC8).getEffectiveValue(), 1u) << c;
    EXPECT_EQ(t.channelAttribute(c, 0x2EC8).getValueState(), nQVQATA200::kValueStateDriver) << c;
  }
  // The first channel's own value is the task's; an unset second one follows.
  tTask u(kPCIe, 0, {u"port0/line0", u"port0/line1"});
  u.channelAttribute(0, 0x2EC8).setApplicationValue(0);
  u.compile.configurationDefault = 0;
  rules::applyFilterSwitch(u.compile, u.status);
  EXPECT_THAT(u.status, IsClean());
  EXPECT_EQ(u.compile.taskFilterSwitch, 0u);
}

// ---- transfer mechanisms ---------------------------------------------------------------------------

TEST(CDIODeviceVerification, TransferMechanismDefaultsAndTheInterruptCoercion) {
  struct tCase {
    const tClockedPortProduct* product;
    // The second member tells whether the value was set. {10264, 0} is a default and gives way to
    // DMA on the PCIe product, while {10264, 1} is kept.
    nQVTARNX100::tGroupValue input;
    nQVTARNX100::tGroupValue output;
    uint32_t inputAfter;
    uint32_t outputAfter;
  };
  // In the first row the input is changed because interrupts were set and the output because it
  // was still open, so both end at 10054 for different reasons. The second row has the roles
  // exchanged. The last shows that the open values of the first rows stay as they are on USB.
  const tCase cases[] = {
      {&kPCIe, {10204, 1}, {10264, 0}, 10054, 10054},  // set interrupt transfer becomes DMA
      {&kPCIe, {10264, 0}, {10204, 1}, 10054, 10054},  // output coerced only when input is not
      {&kPCIe, {10264, 1}, {10264, 1}, 10264, 10264},  // set values stay
      {&kUSB, {10264, 0}, {10264, 0}, 10264, 10264},   // no DMA default on USB
  };
  for (const tCase& c : cases) {
    tTask t(*c.product, 0, {kPort0Line0});
    t.in<int32_t>(0x1347).setApplicationValue(10388);
    t.node().inputTransferMechanism = c.input;
    t.node().outputTransferMechanism = c.output;
    rules::applyTransferDefaults(t.compile, t.status);
    EXPECT_THAT(t.status, IsClean());
    EXPECT_EQ(t.node().inputTransferMechanism.value, c.inputAfter) << c.input.value << " " << c.output.value;
    EXPECT_EQ(t.node().outputTransferMechanism.value, c.outputAfter) << c.input.value << " " << c.output.value;
  }
}

// ---- the signal attribute -----------------------------------------------------------------------

TEST(CDIODeviceVerification, TheSignalMustMatchTheTimingType) {
  struct tCase {
    int32_t timing;
    int32_t signal;
    int32_t code;
    uint32_t line;
    int32_t allowed;
  };
  // The two rows mirror each other: the signal that a sample clock (10388) requires is the one
  // change detection (12504) refuses, and the other way round. The first row sets 12511, so the
  // description must give 12511 as the requested value and 12487 as the allowed one.
  const tCase cases[] = {
      {10388, 12511, -200987, 736, 12487},
      {12504, 12487, -200987, 541, 12511},
  };
  for (const tCase& c : cases) {
    tTask t(kPCIe, 0, {kPort0Line0});
    t.in<int32_t>(0x1347).setApplicationValue(c.timing);
    t.in<int32_t>(0x224F).setApplicationValue(c.signal);
    rules::verifyInputBranch(t.compile, t.status);
    EXPECT_THAT(t.status, AllOf(HasCode(c.code), At(kPath, c.line))) << c.timing;
    EXPECT_THAT(
        t.description(),
        ItemsAre(std::vector<tItem>{{43, Id(0x224F)}, {36, Enum(0x224F, {c.signal})}, {19, Enum(0x224F, {c.allowed})}}))
        << c.timing;
    EXPECT_EQ(t.node().lineValueCopy, 0xFFFFFFFFu);
  }
}

// ---- unbuffered and single-point tasks -------------------------------------------------------------

TEST(CDIODeviceVerification, SinglePointWithoutASampleClockIsRefusedBeforeTheTimingIsVerified) {
  tTask t(kPCIe, 0, {kPort0Line0});
  t.in<int32_t>(0x1347).setApplicationValue(10390);
  // A single-point acquisition needs a sample clock, which timing type 10390 does not give. The
  // buffer size of 0 in the description is the attribute's default, as the test sets none.
  t.in<int32_t>(0x1300).setApplicationValue(12522);
  rules::verifyInputBranch(t.compile, t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200997), At(kPath, 979)));
  EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{
                                   {43, Id(0x1347)}, {25, Enum(0x1347, {10390})}, {43, Id(0x186C)}, {25, U64({0})}}));
  // An empty record shows that the refusal came before the single-point set-up, the removal of
  // kernel settings and the filter lines.
  EXPECT_TRUE(t.steps.calls.empty());
}

TEST(CDIODeviceVerification, AnUnbufferedInputTaskUsesProgrammedIOAndTheLibrarysBuilder) {
  tTask t(kPCIe, 0, {kPort0Line0});
  // Stands for a node last built with a stream. The task is unbuffered now, so its kind becomes 0,
  // and the difference between 1 and 0 is what makes rebuild 1. The buffered test starts from the
  // same 1, keeps it and expects no rebuild.
  t.node().streamKind = 1;
  rules::verifyInputBranch(t.compile, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.node().inputTransferMechanism.value, 10264u);
  EXPECT_EQ(t.node().outputTransferMechanism.value, 10264u);
  EXPECT_EQ(t.compile.streamKind, 0u);
  EXPECT_EQ(t.compile.rebuild, 1u);
  // A static task takes back the single-point settings of an earlier one.
  EXPECT_EQ(t.steps.calls, (std::vector<std::string>{"remove kernel input", "filter lines"}));
}

TEST(CDIODeviceVerification, ASinglePointInputTaskRefusesTheIntervalWaitMode) {
  tTask t(kPCIe, 0, {kPort0Line0});
  t.in<int32_t>(0x1347).setApplicationValue(10388);
  t.in<int32_t>(0x1300).setApplicationValue(12522);
  // The interval mode is what a buffered task gets by default, but a single-point task has no
  // buffer to wait on. The refusal lists the three modes it would have taken.
  t.inputWaitMode.setApplicationValue(12547);
  rules::verifyInputBranch(t.compile, t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200924), At(kPath, 2425)));
  EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{{36, Enum(0x2232, {12547})},
                                                           {197, Enum(0x2232, {12523})},
                                                           {197, Enum(0x2232, {12524})},
                                                           {197, Enum(0x2232, {12525})}}));
  // The refusal comes late: the single-point set-up has run and the kernel output settings are
  // removed, but the filter lines are not reached. The rebuild request is raised as well, although
  // the compile fails.
  EXPECT_EQ(t.steps.calls, (std::vector<std::string>{"input single point", "remove kernel output"}));
  EXPECT_EQ(t.rebuildRequest, 1u);
}

TEST(CDIODeviceVerification, ASinglePointInputTaskChoosesItsWaitModeByTheMapping) {
  struct tCase {
    bool kernelTask;
    uint32_t mapping;
    int32_t waitMode;
  };
  // With a kernel-mode task the mapping is 0 and the wait mode 12523; with user-mode mapping it is
  // 1 and 12524. Neither row sets a wait mode, so the value comes from the mapping alone.
  for (const tCase c : {tCase{true, 0, 12523}, tCase{false, 1, 12524}}) {
    tTask t(kPCIe, 0, {kPort0Line0});
    t.parts.task.kernelMode = c.kernelTask;
    // This is the application's request for user-mode mapping. Turning kernelMode off describes
    // the task; the group still maps in kernel mode unless the request is made.
    if (!c.kernelTask) t.parts.group.setUserMemMapType(0);
    t.in<int32_t>(0x1347).setApplicationValue(10388);
    t.in<int32_t>(0x1300).setApplicationValue(12522);
    rules::verifyInputStream(t.compile, t.status);
    ASSERT_THAT(t.status, IsClean()) << c.kernelTask;
    EXPECT_EQ(t.steps.mapping, c.mapping);
    // The chosen mode has to agree in three places: the device expert's attribute, the input
    // timing expert's attribute 0x22EF and the word in the device node.
    EXPECT_EQ(t.inputWaitMode.getEffectiveValue(), c.waitMode);
    EXPECT_EQ(t.in<int32_t>(0x22EF).getEffectiveValue(), c.waitMode);
    EXPECT_EQ(t.node().waitMode, static_cast<uint32_t>(c.waitMode));
    EXPECT_EQ(t.node().inputTransferMechanism.value, 10054u);
    EXPECT_EQ(t.inputBufferSize.getEffectiveValue(), 0u);
  }
}

TEST(CDIODeviceVerification, UserModeMappingNeedsTheBusToAllowIt) {
  // Works on a copy of the bus descriptor, so the record that kPCIe shares with the other tests
  // stays unchanged. The product points to this local copy, which is why it is declared before
  // both the product and the task.
  nQVTARNRLP100::tBusDescriptor bus = *kPCIe.record.busDescriptor;
  bus.memoryMappedCapable = 0;
  tClockedPortProduct noMapping(7);
  noMapping.record.busDescriptor = &bus;
  tTask t(noMapping, 0, {kPort0Line0});
  t.parts.group.setUserMemMapType(0);
  EXPECT_EQ(rules::chooseMemoryMapping(t.compile, t.status), 0u);
  EXPECT_THAT(t.status, HasCode(-200679));
  // Without the application's choice the group maps in kernel mode.
  tTask k(kPCIe, 0, {kPort0Line0});
  // The two numbers run in opposite directions: chooseMemoryMapping returns 0 for kernel mode and
  // 1 for user mode, while the group's own type is 1 for kernel mode and 0 for user mode.
  EXPECT_EQ(rules::chooseMemoryMapping(k.compile, k.status), 0u);
  EXPECT_THAT(k.status, IsClean());
  EXPECT_EQ(k.parts.group.getMemMapType(), 1u);
}

TEST(CDIODeviceVerification, ASinglePointOutputTaskRefusesABufferSize) {
  tTask t(kPCIe, 1, {kPort0Line0});
  t.out<int32_t>(0x1347).setApplicationValue(10388);
  t.out<int32_t>(0x1300).setApplicationValue(12522);
  // A single-point task moves one sample at a time and has no buffer, so a size the application
  // asks for is refused and not quietly dropped. The output is on programmed I/O by the time the
  // refusal is reported.
  t.outputBufferSize.setApplicationValue(100);
  rules::verifyOutputStream(t.compile, t.status);
  EXPECT_THAT(t.status, HasCode(-200690));
  EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{
                                   {43, Id(0x1300)}, {25, Enum(0x1300, {12522})}, {43, Id(0x186D)}, {25, U64({100})}}));
  EXPECT_EQ(t.node().outputTransferMechanism.value, 10264u);
}

// The output timing expert's wait mode follows the mapping; the blocking
// mode an application sets cannot go with a user-mode mapped output.
TEST(CDIODeviceVerification, ASinglePointOutputTaskChoosesItsWaitModeByTheMapping) {
  struct tCase {
    bool kernelTask;
    int32_t setWaitMode;  // 0: not set
    int32_t code;
    int32_t waitMode;
  };
  // The first two rows leave the wait mode open and see it follow the mapping. The third sets
  // 12523, the mode a kernel-mode mapping would choose, on a user-mode mapped output: the value is
  // kept as set and the compile refuses it.
  for (const tCase c : {tCase{true, 0, 0, 12523}, tCase{false, 0, 0, 12524}, tCase{false, 12523, -200924, 12523}}) {
    tTask t(kPCIe, 1, {kPort0Line0});
    t.parts.task.kernelMode = c.kernelTask;
    if (!c.kernelTask) t.parts.group.setUserMemMapType(0);
    t.out<int32_t>(0x1347).setApplicationValue(10388);
    t.out<int32_t>(0x1300).setApplicationValue(12522);
    if (c.setWaitMode != 0) t.out<int32_t>(0x22EF).setApplicationValue(c.setWaitMode);
    rules::verifyOutputStream(t.compile, t.status);
    EXPECT_EQ(t.out<int32_t>(0x22EF).getValue(t.status), c.waitMode) << c.kernelTask << " " << c.setWaitMode;
    if (c.code == 0) {
      EXPECT_THAT(t.status, IsClean()) << c.kernelTask;
      EXPECT_EQ(t.steps.calls, (std::vector<std::string>{"output single point", "remove kernel input"}));
      // The recorded mapping is 1 for user mode, so the wait mode above is known to come from the
      // mapping under test and not from a default that happens to match.
      EXPECT_EQ(t.steps.mapping, c.kernelTask ? 0u : 1u);
      continue;
    }
    EXPECT_THAT(t.status, AllOf(HasCode(c.code), At(kPath, 2520)));
    EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{
                                     {43, Id(0x296B)}, {25, U32({1})}, {43, Id(0x22EF)}, {25, Enum(0x22EF, {12523})}}));
  }
}

TEST(CDIODeviceVerification, ABufferedTaskNeedsClockedPorts) {
  // The function lines (subdevice 1) have no clocked stream: the check alone
  // and the stream checks of either direction, which begin with it, refuse them.
  struct tCase {
    uint32_t direction;
    // The three functions share one signature, so the same set-up can be run against the check
    // alone and against both stream checks.
    void (*check)(rules::tCompileParts&, tStatus2&);
  };
  for (const tCase& c :
       {tCase{0, rules::verifyClockedPorts}, tCase{0, rules::verifyInputStream}, tCase{1, rules::verifyOutputStream}}) {
    // No channel on port 0 is added, since a task should hold just the function line here.
    // Subdevice 1 gets its line after construction, so the capabilities are initialized a second
    // time before PFI3 is added to the tree.
    tTask t(kPCIe, c.direction, {});
    t.parts.hardware.portLines(1, {3});
    t.parts.caps.initialize(t.parts.hardware.object(), t.status);
    t.parts.tree.addPhysicalChannel(nQVSTL100::tWString(u"PFI3"), t.status);
    ASSERT_THAT(t.status, IsClean());
    c.check(t.compile, t.status);
    EXPECT_THAT(t.status, HasCode(-201062)) << c.direction;
    EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{{1, Guid(tDigitalHardware::defaultDevice().bytes())},
                                                             {108, WStr({u"PFI3"})}}))
        << c.direction;
  }
  // Port 0 with its clocked flag.
  tTask p(kPCIe, 0, {kPort0Line0});
  rules::verifyClockedPorts(p.compile, p.status);
  EXPECT_THAT(p.status, IsClean());
}

// ---- buffer sizes -----------------------------------------------------------------------------------------

TEST(CDIODeviceVerification, TheDefaultInputBufferSizeFollowsTheAcquisitionType) {
  struct tCase {
    int32_t acquisition;
    uint64_t samples;
    double rate;  // 0: not set
    uint64_t expected;
  };
  // The continuous rows come in pairs on either side of a minimum. Without a rate it is 10000, so
  // 100 samples are raised to 10000 and 20000 are kept. At 1e6 it is 100000, so 100 samples give
  // 100000 and 200000 are kept.
  const tCase cases[] = {
      {10178, 5000, 0, 5000},       // finite: the samples
      {12522, 5000, 0, 0},          // single point: no buffer
      {10123, 100, 0, 10000},       // continuous without a rate: at least 10000
      {10123, 20000, 0, 20000},     // continuous: more samples than that
      {10123, 100, 1e6, 100000},    // continuous at a set rate: the size that rate asks for
      {10123, 200000, 1e6, 200000}  // and more samples than that
  };
  for (const tCase& c : cases) {
    tTask t(kPCIe, 0, {kPort0Line0});
    t.in<int32_t>(0x1300).setApplicationValue(c.acquisition);
    t.in<uint64_t>(0x1310).setApplicationValue(c.samples);
    if (c.rate != 0) t.in<double>(0x1344).setApplicationValue(c.rate);
    rules::verifyInputBufferSize(t.compile, t.status);
    EXPECT_THAT(t.status, IsClean());
    EXPECT_EQ(t.inputBufferSize.getEffectiveValue(), c.expected) << c.acquisition << " " << c.samples << " " << c.rate;
    // The computed size changes the effective value but leaves the state as initialized, so it
    // still counts as a default and not as the application's choice.
    EXPECT_EQ(t.inputBufferSize.getValueState(), nQVQATA200::kValueStateInitialized);
    EXPECT_EQ(t.inputBufferSize.getVerificationWord(), 1u);
  }
}

TEST(CDIODeviceVerification, ABufferedInputTaskGetsItsBufferAndVerifiedTiming) {
  tTask t(kPCIe, 0, {kPort0Line0});
  t.in<int32_t>(0x1347).setApplicationValue(10388);
  t.in<int32_t>(0x1300).setApplicationValue(10178);
  t.in<uint64_t>(0x1310).setApplicationValue(5000);
  t.in<double>(0x1344).setApplicationValue(1000.0);
  // The node already has the kind this compile arrives at, so the parts must report no rebuild.
  t.node().streamKind = 1;
  rules::verifyInputBranch(t.compile, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.inputBufferSize.getEffectiveValue(), 5000u);
  EXPECT_EQ(t.node().bufferSize, 5000u);
  EXPECT_EQ(t.node().inputTransferMechanism.value, 10054u);
  EXPECT_EQ(t.overwrite.getEffectiveValue(), 10159);
  EXPECT_EQ(t.node().overwriteFlag, 0u);
  // An unset wait mode of a buffered task is the interval mode.
  EXPECT_EQ(t.node().waitMode, 12547u);
  // The wait time was not set either: the default of 0.001 seconds reaches the node as 1
  // millisecond.
  EXPECT_EQ(t.node().waitTimeMilliseconds, 1u);
  EXPECT_EQ(t.input->isClocked(), 1u);
  EXPECT_EQ(t.compile.streamKind, 1u);
  EXPECT_EQ(t.compile.rebuild, 0u);
  EXPECT_EQ(t.steps.calls, (std::vector<std::string>{"remove kernel input", "filter lines"}));
}

TEST(CDIODeviceVerification, BufferSizeConflicts) {
  // A zero buffer with DMA transfer on input, or with DMA transfer set on output.
  tTask in(kPCIe, 0, {kPort0Line0});
  in.in<int32_t>(0x1300).setApplicationValue(10178);
  in.inputBufferSize.setApplicationValue(0);
  // The mechanism is marked as set, so it cannot give way to programmed I/O, and DMA with a buffer
  // of size 0 is a contradiction. The output case below sets the same pair.
  in.node().inputTransferMechanism = {10054, 1};
  rules::verifyInputBufferSize(in.compile, in.status);
  EXPECT_THAT(in.status, HasCode(-200216));
  tTask out(kPCIe, 1, {kPort0Line0});
  out.outputBufferSize.setApplicationValue(0);
  out.node().outputTransferMechanism = {10054, 1};
  rules::verifyOutputBufferSize(out.compile, out.status);
  EXPECT_THAT(out.status, HasCode(-200216));
  // A buffered output on programmed I/O.
  tTask pio(kPCIe, 1, {kPort0Line0});
  // No buffer size is set, so it is derived from the 10 samples. The effective value of 10 after
  // the refusal shows that the size is worked out before it is held against the mechanism.
  pio.out<uint64_t>(0x1310).setApplicationValue(10);
  pio.node().outputTransferMechanism = {10264, 1};
  rules::verifyOutputBufferSize(pio.compile, pio.status);
  EXPECT_THAT(pio.status, HasCode(-200216));
  EXPECT_EQ(pio.outputBufferSize.getEffectiveValue(), 10u);
}

// ---- change detection ------------------------------------------------------------------------------------

TEST(CDIODeviceVerification, ChangeDetectionNeedsALineList) {
  tTask t(kPCIe, 0, {kPort0Line0});
  // Neither of the two line lists is set, so nothing could trigger a sample. The description names
  // both attributes, 0x2195 and 0x2196, because either would do.
  t.in<int32_t>(0x1347).setApplicationValue(12504);
  rules::verifyInputBranch(t.compile, t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200751), At(kPath, 1092)));
  EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{{1, Guid(tDigitalHardware::defaultDevice().bytes())},
                                                           {166, Id(0x1347)},
                                                           {83, Enum(0x1347, {12504})},
                                                           {122, Id(0x2195)},
                                                           {122, Id(0x2196)}}));
}

// Makes the value of a line-list attribute from literals; the attribute keeps its names as strings
// compared without regard to case.
nQVQATA200::tWideStringList names(std::initializer_list<const char16_t*> list) {
  nQVQATA200::tWideStringList out;
  for (const char16_t* n : list) out.push_back(nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(n)));
  return out;
}

TEST(CDIODeviceVerification, ChangeDetectionLinesFlagTheTasksLinesAndMaskTheOthers) {
  tTask t(kPCIe, 0, {u"port0/line0,port0/line1"});
  // The named components are kept outside the task, under the device's GUID, so the test must
  // remove them itself.
  nQVKELP100::describeComponents(tDigitalHardware::defaultDevice(),
                                 {{tDigitalHardware::defaultDevice(), {u"port0/line1", u"port0/line5"}, ""}});
  t.in<nQVQATA200::tWideStringList>(0x2196).setApplicationValue(names({u"Dev1/port0/line1", u"Dev1/port0/line5"}));
  t.in<uint32_t>(0x2EFA).setApplicationValue(0);
  t.in<uint64_t>(0x1310).setApplicationValue(7);
  t.line(0).firstChangeFlag = 1;
  rules::prepareChangeDetection(t.compile, t.status);
  // Comes before the assertion, because a failed ASSERT leaves the test at once and the components
  // would stay registered for the tests that follow.
  nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice());
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.line(0).firstChangeFlag, 0u);
  EXPECT_EQ(t.line(1).secondChangeFlag, 1u);
  EXPECT_EQ(t.line(0).secondChangeFlag, 0u);
  EXPECT_EQ(t.node().secondPortMasks, nQVSTL100::tVector<uint32_t>{1u << 5});
  EXPECT_EQ(t.node().firstPortMasks.size(), 0u);
  EXPECT_EQ(t.node().changeDetectionPortSettingsEnable, 0u);
  EXPECT_EQ(t.node().samplesPerChannel, 7u);
}

TEST(CDIODeviceVerification, ChangeDetectionLinesOfAnotherDeviceAreRefused) {
  tTask t(kPCIe, 0, {kPort0Line0});
  const nQVHUXO100::tGUID other(0x00D10D20, 0x0005, 0x0007, {1, 2, 3, 4, 5, 6, 7, 8});
  // Dev2 exists and its lines can be resolved, so the refusal is about the lines being on a device
  // other than the task's. Dev9 further down cannot be resolved at all and gets the other code.
  // The range "line0:1" is reported as it was written, not expanded.
  tDigitalHardware second(kPCIe.record.productID, u"Dev2", other);
  second.portLines(0, {0, 1});
  nQVKELP100::describeComponents(other, {{other, {u"port0/line0", u"port0/line1"}, ""}});
  t.in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(names({u"Dev2/port0/line0:1"}));
  rules::prepareChangeDetection(t.compile, t.status);
  nQVKELP100::forgetComponents(other);
  EXPECT_THAT(t.status, AllOf(HasCode(-200648), At(kPath, 1188)));
  EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{{1, Guid(tDigitalHardware::defaultDevice().bytes())},
                                                           {108, WStr({u"Dev2/port0/line0:1"})}}));
  // A device the configuration does not know.
  tTask u(kPCIe, 0, {kPort0Line0});
  u.in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(names({u"Dev9/port0/line0"}));
  rules::prepareChangeDetection(u.compile, u.status);
  EXPECT_THAT(u.status, HasCode(-200751));
}

TEST(CDIODeviceVerification, ChangeDetectionChoosesItsTransferByTheBufferAndThePorts) {
  struct tCase {
    const char16_t* line;
    int32_t acquisition;
    nQVTARNX100::tGroupValue mechanism;
    // Signed, so that "not set" can be told from a size set to 0: the second row sets 0 and
    // changes to programmed I/O, while -1 leaves the attribute alone.
    int64_t buffer;  // -1: not set
    int32_t code;
    uint32_t mechanismAfter;
    uint32_t kind;
  };
  // The first two rows differ in whether the mechanism may change. Programmed I/O that was set
  // conflicts with a buffer of 1000 and is refused; DMA that was merely a default gives way when
  // the buffer is 0, and the stream kind becomes 3.
  const tCase cases[] = {
      {u"port0/line0", 10178, {10264, 1}, 1000, -200216, 10264, 0},  // a buffer with programmed I/O
      {u"port0/line0", 10178, {10054, 0}, 0, 0, 10264, 3},           // no buffer: programmed I/O
      {u"PFI3", 12522, {10054, 0}, -1, -200452, 10054, 0},           // single point on the function lines
      {u"port0/line0", 10178, {10204, 1}, -1, -200077, 10204, 0},    // interrupts: neither DMA nor programmed I/O
  };
  for (const tCase& c : cases) {
    tTask t(kPCIe, 0, {});
    t.parts.hardware.portLines(1, {3});
    t.parts.caps.initialize(t.parts.hardware.object(), t.status);
    t.parts.tree.addPhysicalChannel(nQVSTL100::tWString(c.line), t.status);
    nQVKELP100::describeComponents(tDigitalHardware::defaultDevice(),
                                   {{tDigitalHardware::defaultDevice(), {u"port0/line0"}, ""}});
    // The line list is valid in each row, so a refusal comes from the buffer, the transfer or the
    // port of the task and not from the list.
    t.in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(names({u"Dev1/port0/line0"}));
    t.in<int32_t>(0x1347).setApplicationValue(12504);
    t.in<int32_t>(0x1300).setApplicationValue(c.acquisition);
    t.node().inputTransferMechanism = c.mechanism;
    if (c.buffer >= 0) t.inputBufferSize.setApplicationValue(static_cast<uint64_t>(c.buffer));
    rules::verifyInputBranch(t.compile, t.status);
    nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice());
    EXPECT_THAT(t.status, HasCode(c.code)) << c.acquisition << " " << c.buffer;
    EXPECT_EQ(t.node().inputTransferMechanism.value, c.mechanismAfter) << c.acquisition << " " << c.buffer;
    if (c.code == 0) {
      EXPECT_EQ(t.compile.streamKind, c.kind) << c.acquisition << " " << c.buffer;
    }
  }
}

TEST(CDIODeviceVerification, AllocationFailuresWhileResolvingChangeDetectionLinesAreReported) {
  // Declared outside both functions, because the first builds the task and the second runs the
  // check on it.
  std::unique_ptr<tTask> t;
  const auto summary = sweepAllocationFailures(
      [&] {
        // The old task has to be gone before the new one is built. With the assignment alone the
        // new task would register its routing device first, and the destructor of the old one
        // would then clear it.
        t.reset();
        t = std::make_unique<tTask>(kPCIe, 0, std::vector<std::u16string>{u"port0/line0,port0/line1"});
        nQVKELP100::describeComponents(tDigitalHardware::defaultDevice(),
                                       {{tDigitalHardware::defaultDevice(), {u"port0/line1", u"port0/line9"}, ""}});
        t->in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(
            names({u"Dev1/port0/line1", u"Dev1/port0/line9"}));
      },
      [&] {
        tSweepOutcome<std::vector<uint32_t>> outcome;
        rules::prepareChangeDetection(t->compile, t->status);
        outcome.code = t->status.getCode();
        // Ends the planned failure before the results are copied, since the vector below allocates
        // as well and a failure there would not come from the code under test.
        endPlannedFailure();
        if (outcome.code == 0) {
          outcome.result.assign(t->node().firstPortMasks.begin(), t->node().firstPortMasks.end());
          outcome.result.push_back(t->line(1).firstChangeFlag);
        }
        return outcome;
      });
  nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice());
  // Without this the test would also pass if no failure had ever been reported, for example
  // because the sweep met no allocation.
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

// ---- wait mode ---------------------------------------------------------------------------------------------

// An input accepts the application's wait mode also for a hardware-timed
// single-point acquisition, which an output refuses even with a buffer.
TEST(CDIODeviceVerification, AnApplicationWaitModeFollowsTheRuleOfItsDirection) {
  struct tCase {
    uint32_t direction;  // 0 input, 1 output
    int32_t timingType;
    uint64_t bufferSize;
    uint32_t acquisition;
    bool accepted;
  };
  // Each direction has two rows that differ just in the acquisition. An input with timing 10390
  // and no buffer is refused for 10178 and accepted for single point (12522); an output with a
  // buffer of 1000 is the reverse.
  const tCase cases[] = {{0, 10390, 0, 10178, false},
                         {0, 10390, 0, 12522, true},
                         {1, 10388, 1000, 12522, false},
                         {1, 10388, 1000, 10178, true}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.timingType) + " " +
                 std::to_string(c.acquisition));
    tTask t(kPCIe, c.direction, {kPort0Line0});
    const bool input = c.direction == 0;
    (input ? t.inputWaitMode : t.outputWaitMode).setApplicationValue(12524);
    // resolveWaitMode takes the buffer size and the acquisition type from the node, so they are
    // set there directly and the attributes stay at their defaults. The same two values come back
    // in the description of a refusal.
    t.node().bufferSize = c.bufferSize;
    t.node().acquisitionType = c.acquisition;
    rules::resolveWaitMode(t.compile, c.timingType, t.status);
    if (c.accepted) {
      EXPECT_THAT(t.status, IsClean());
      EXPECT_EQ(t.node().waitMode, 12524u);
      continue;
    }
    // The refusal names the attributes of the task's own direction, so the ids for wait mode and
    // buffer size are picked to match.
    const uint32_t mode = input ? 0x2232 : 0x22B1;
    const uint32_t buffer = input ? 0x186C : 0x186D;
    EXPECT_THAT(t.status, HasCode(-200923));
    EXPECT_THAT(t.description(), ItemsAre(std::vector<tItem>{{43, Id(mode)},
                                                             {25, Enum(mode, {12524})},
                                                             {43, Id(0x1347)},
                                                             {25, Enum(0x1347, {c.timingType})},
                                                             {43, Id(0x1300)},
                                                             {25, Enum(0x1300, {static_cast<int32_t>(c.acquisition)})},
                                                             {43, Id(buffer)},
                                                             {25, U64({c.bufferSize})}}));
  }
}

TEST(CDIODeviceVerification, TheWaitTimeReachesTheDeviceNodeInWholeMilliseconds) {
  struct tCase {
    double seconds;
    uint32_t milliseconds;
  };
  // 0.0025 seconds are 2.5 milliseconds and the fraction is cut off. A negative time becomes 0,
  // 1e10 seconds exceed 32 bits and become the largest value, and NaN becomes 0. The limits matter
  // because converting a double that does not fit to an unsigned integer is undefined in C++.
  const tCase cases[] = {{0.0025, 2}, {-1.0, 0}, {1e10, 0xFFFFFFFF}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const tCase& c : cases) {
    tTask t(kPCIe, 0, {kPort0Line0});
    // A buffer makes this a buffered task, so the wait mode that is not set resolves to the
    // interval mode, to which the wait time belongs.
    t.node().bufferSize = 1000;
    t.inputWaitTime.setApplicationValue(c.seconds);
    rules::resolveWaitMode(t.compile, 10388, t.status);
    EXPECT_THAT(t.status, IsClean());
    EXPECT_EQ(t.node().waitMode, 12547u);
    EXPECT_EQ(t.node().waitTimeMilliseconds, c.milliseconds) << c.seconds;
  }
}

// ---- data layout -------------------------------------------------------------------------------------------

TEST(CDIODeviceVerification, TheLanesFollowTheLinesOfThePort) {
  struct tCase {
    bool usb;
    uint32_t mask;
    rules::tLaneChoice expected;
  };
  // The narrowest aligned lane that covers the used bytes is chosen. 0x0000FF00 uses byte 1 alone:
  // width 1, index 1, offset 1. 0xFFFF0000 uses bytes 2 and 3: width 2, index 1, offset 2.
  // 0x00010001 uses bytes 0 and 2, which no 2-byte lane covers, so the full 4 bytes are taken, as
  // for an empty mask and on USB.
  const tCase cases[] = {
      {false, 0x0000FF00, {1, 1, 1, 1}}, {false, 0xFF000000, {1, 1, 3, 3}}, {false, 0x00000101, {2, 2, 0, 0}},
      {false, 0xFFFF0000, {2, 2, 1, 2}}, {false, 0x00010001, {4, 4, 0, 0}}, {false, 0, {4, 4, 0, 0}},
      {true, 0x0000FF00, {4, 4, 0, 0}},
  };
  for (const tCase& c : cases) {
    const rules::tLaneChoice got = rules::chooseLanes(c.usb, c.mask, 4);
    // Compared as vectors, so a failure prints the four values together.
    EXPECT_EQ((std::vector<uint32_t>{got.laneWidth, got.sampleWidth, got.laneIndex, got.laneOffset}),
              (std::vector<uint32_t>{c.expected.laneWidth, c.expected.sampleWidth, c.expected.laneIndex,
                                     c.expected.laneOffset}))
        << c.usb << " " << std::hex << c.mask;
  }
}

TEST(CDIODeviceVerification, TheDataLayoutOfASampleAndTheLimitsItGives) {
  struct tCase {
    uint32_t first;
    uint32_t last;
    uint32_t sampleWidth;
    uint32_t laneIndex;
    uint32_t laneOffset;
    uint64_t inputLimit;
    uint64_t outputLimit;
  };
  // Both limits count samples, so they shrink as the sample grows: 1020 divided by widths of 1, 2
  // and 4 gives 1020, 510 and 255 for input, and 8188 gives 8188, 4094 and 2047 for output.
  const tCase cases[] = {
      {8, 15, 1, 1, 1, 1020, 8188},
      {16, 31, 2, 1, 2, 510, 4094},
      {0, 31, 4, 0, 0, 255, 2047},
  };
  // A buffered change-detection task lays its samples out as a clocked one.
  for (const int32_t timing :
       {nQVTARNR100::nValues::kSampleTimingSampleClock, nQVTARNR100::nValues::kSampleTimingChangeDetection})
    for (const tCase& c : cases) {
      SCOPED_TRACE(timing);
      tTask t(kPCIe, 0, {lineRange(c.first, c.last)});
      t.in<int32_t>(0x1347).setApplicationValue(timing);
      // The buffer is what allows a narrow sample. Without one the same lines would take the full
      // port width, as the next test shows.
      t.inputBufferSize.setApplicationValue(1000);
      rules::computeDataLayout(t.compile, t.status);
      ASSERT_THAT(t.status, IsClean()) << c.first;
      EXPECT_EQ(t.compile.layout.sampleWidth, c.sampleWidth) << c.first;
      EXPECT_EQ(t.compile.layout.laneIndex, c.laneIndex) << c.first;
      EXPECT_EQ(t.port0().getRawDataWidthInBytes(), c.sampleWidth) << c.first;
      EXPECT_EQ(t.port0().getRawDataLaneOffsetInBytes(), c.laneOffset) << c.first;
      for (uint32_t i = 0; i < c.sampleWidth; ++i) EXPECT_EQ(t.port0().getStreamByteOffset(i), i) << c.first;
      for (uint32_t line = c.first; line <= c.last; ++line) {
        EXPECT_EQ(t.line(line).getLineOffset(), line - c.first) << line;
      }
      EXPECT_EQ(t.inputLimit.getEffectiveValue(), c.inputLimit) << c.first;
      EXPECT_EQ(t.compile.layout.outputLimit, c.outputLimit) << c.first;
      EXPECT_EQ(t.outputLimit.getEffectiveValue(), c.outputLimit) << c.first;
    }
}

TEST(CDIODeviceVerification, AnUnbufferedTaskKeepsThePortWidthAsItsSample) {
  // These are the lines of the first case above, which a buffered task packs into 1 byte.
  // Unbuffered they keep 4 bytes from lane 0, and the input limit is 1020 / 4 = 255.
  tTask t(kPCIe, 0, {lineRange(8, 15)});
  rules::computeDataLayout(t.compile, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.compile.layout.sampleWidth, 4u);
  EXPECT_EQ(t.compile.layout.laneWidth, 4u);
  EXPECT_EQ(t.compile.layout.laneIndex, 0u);
  EXPECT_EQ(t.inputLimit.getEffectiveValue(), 255u);
}

TEST(CDIODeviceVerification, TheOutputLimitAnApplicationSetsMustFitTheLayout) {
  struct tCase {
    uint64_t requested;
    int32_t code;
  };
  for (const tCase c : {tCase{1, -200077}, tCase{4095, -200077}, tCase{2, 0}, tCase{4094, 0}}) {
    tTask t(kPCIe, 1, {lineRange(16, 31)});
    t.out<int32_t>(0x1347).setApplicationValue(10388);
    t.outputBufferSize.setApplicationValue(100);
    t.outputLimit.setApplicationValue(c.requested);
    // Starts from an existing stream, so that the reset to 0 after an accepted limit and the
    // untouched 1 after a refusal can be told apart.
    t.node().streamKind = 1;
    rules::computeDataLayout(t.compile, t.status);
    EXPECT_THAT(t.status, HasCode(c.code)) << c.requested;
    if (c.code != 0) {
      EXPECT_THAT(
          t.description(),
          ItemsAre(std::vector<tItem>{{43, Id(0x230B)}, {36, U64({c.requested})}, {115, U64({4094})}, {116, U64({2})}}))
          << c.requested;
      EXPECT_EQ(t.node().streamKind, 1u);
    } else {
      EXPECT_EQ(t.compile.layout.outputLimit, c.requested);
      // An accepted limit makes the next build start afresh.
      EXPECT_EQ(t.node().streamKind, 0u);
    }
  }
}

// ---- the lines of the refusals ---------------------------------------------------------------

// Each refusal of the compile that has a line of its own, in the order the
// compile reaches them: the case sets the task up and runs the check.
TEST(CDIODeviceVerification, EachRefusalReportsAtItsLine) {
  const nQVHUXO100::tGUID other(0x00D10D20, 0x0005, 0x0007, {1, 2, 3, 4, 5, 6, 7, 8});
  // Brings a task to the point where user-mode mapping is chosen, so the cases using it differ
  // just in the wait modes they set afterwards.
  const auto singlePointInput = [](tTask& t) {
    t.parts.task.kernelMode = false;
    t.parts.group.setUserMemMapType(0);
    t.in<int32_t>(0x1347).setApplicationValue(10388);
    t.in<int32_t>(0x1300).setApplicationValue(12522);
  };
  struct tCase {
    const char* what;
    // A std::function and not a plain pointer, because some of the cases capture the GUID or the
    // helper above.
    std::function<void(tTask&)> run;
    int32_t code;
    uint32_t line;
  };
  const tCase cases[] = {
      {"channels disagree on the filter switch",
       [](tTask& t) {
         t.channelAttribute(0, 0x2EC8).setApplicationValue(0);
         t.channelAttribute(1, 0x2EC8).setApplicationValue(1);
         rules::applyFilterSwitch(t.compile, t.status);
       },
       -200106, 460},
      {"change detection with another signal",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(12504);
         t.in<int32_t>(0x224F).setApplicationValue(12487);
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200987, 541},
      {"a sample clock with the change-detection signal",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(10388);
         t.in<int32_t>(0x224F).setApplicationValue(12511);
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200987, 736},
      {"single point without a sample clock",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(10390);
         t.in<int32_t>(0x1300).setApplicationValue(12522);
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200997, 979},
      {"a transfer size without a buffer",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(10390);
         // No buffer size is set with this timing type, so a transfer size of 8 has nothing to
         // apply to.
         t.in<uint64_t>(0x2314).setApplicationValue(8);
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200848, 996},
      {"an unbuffered task on DMA",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(10390);
         // Marked as set on purpose: a mechanism that is merely a default would be changed to
         // programmed I/O for an unbuffered task, and nothing would be refused.
         t.node().inputTransferMechanism = {10054, 1};
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200218, 1023},
      {"change detection without lines",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(12504);
         rules::verifyInputBranch(t.compile, t.status);
       },
       -200751, 1092},
      {"change-detection lines of a device the configuration does not know",
       [](tTask& t) {
         t.in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(names({u"Dev9/port0/line0"}));
         rules::prepareChangeDetection(t.compile, t.status);
       },
       -200751, 1143},
      {"change-detection lines of another device",
       [&](tTask& t) {
         // The second device has to exist while the lines are resolved, so it is a local that
         // lives until the check has run.
         tDigitalHardware second(kPCIe.record.productID, u"Dev2", other);
         second.portLines(0, {0, 1});
         nQVKELP100::describeComponents(other, {{other, {u"port0/line0"}, ""}});
         t.in<nQVQATA200::tWideStringList>(0x2195).setApplicationValue(names({u"Dev2/port0/line0"}));
         rules::prepareChangeDetection(t.compile, t.status);
         nQVKELP100::forgetComponents(other);
       },
       -200648, 1188},
      {"a change-detection line the device does not have",
       [](tTask& t) {
         nQVKELP100::describeComponents(tDigitalHardware::defaultDevice(),
                                        {{tDigitalHardware::defaultDevice(), {u"port0/line40"}, ""}});
         t.in<nQVQATA200::tWideStringList>(0x2196).setApplicationValue(names({u"Dev1/port0/line40"}));
         rules::prepareChangeDetection(t.compile, t.status);
         nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice());
       },
       -201020, 1210},
      {"single point with the interval wait mode",
       [](tTask& t) {
         t.in<int32_t>(0x1347).setApplicationValue(10388);
         t.in<int32_t>(0x1300).setApplicationValue(12522);
         t.inputWaitMode.setApplicationValue(12547);
         rules::verifyInputStream(t.compile, t.status);
       },
       -200924, 2425},
      {"user-mode single point with the timing expert polling",
       [&](tTask& t) {
         singlePointInput(t);
         // The wait mode of the input timing expert is set to 12523, which suits a kernel-mode
         // mapping but not the user-mode one prepared here.
         t.in<int32_t>(0x22EF).setApplicationValue(12523);
         rules::verifyInputStream(t.compile, t.status);
       },
       -200924, 2451},
      {"user-mode single point polling",
       [&](tTask& t) {
         singlePointInput(t);
         t.inputWaitMode.setApplicationValue(12523);
         // Gives the timing expert a mode that is accepted, since its check comes first. That
         // leaves the device expert's own wait mode, set to 12523 above, as the one refused.
         t.in<int32_t>(0x22EF).setApplicationValue(12525);
         rules::verifyInputStream(t.compile, t.status);
       },
       -200924, 2463},
  };
  for (const tCase& c : cases) {
    // Each case gets a fresh task, so nothing one of them sets reaches the next. Two channels are
    // made because the filter switch case needs a pair that can disagree.
    tTask t(kPCIe, 0, {u"port0/line0", u"port0/line1"});
    ASSERT_THAT(t.status, IsClean()) << c.what;
    c.run(t);
    EXPECT_THAT(t.status, AllOf(HasCode(c.code), At(kPath, c.line))) << c.what;
  }
}

// ---- the whole compile of the device expert ---------------------------------------------------------

namespace expert {

using nQVTEST000::tCDIODeviceExpertTask;

// The counterpart of tTask::timing for tasks built around the device expert, whose timing experts
// are reached through the expert itself. A wrong id or type stops the program here too.
template <class T>
nQVQATA200::tAttribute<T>& timing(nQVTARNX100::tTimingExpert& e, uint32_t id) {
  tStatus2 s;
  auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(e.getAttributeMap().getAttribute(id, s));
  if (typed == nullptr) std::abort();
  return *typed;
}

TEST(CDIODeviceVerification, CompileRefusesChannelsThatDisagreeOnTheFilterSwitch) {
  tCDIODeviceExpertTask t;
  t.initialize();
  t.addChannel(u"port0/line0", 0);
  t.addChannel(u"port0/line1", 0);
  ASSERT_THAT(t.status, IsClean());
  const auto& channels = t.expert->getChannelExperts();
  for (size_t c = 0; c < 2; ++c) {
    tStatus2 s;
    auto* filterSwitch =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channels[c]->queryChannelAttributePtr(0x2EC8, s));
    ASSERT_NE(filterSwitch, nullptr);
    // The index doubles as the value, so channel 0 asks for 0 and channel 1 for 1.
    filterSwitch->setApplicationValue(static_cast<uint32_t>(c));
  }
  // Runs the complete compile in place of the single check, and expects the same code and position
  // as the direct call to applyFilterSwitch gives.
  t.expert->compile(t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200106), At(kPath, 460)));
}

// The refusals that come before the timing is verified, on the product
// defaults the device's initializers gave.
TEST(CDIODeviceVerification, CompileRefusesTimingTheTaskCannotHave) {
  struct tCase {
    int32_t timing;
    int32_t acquisition;
    int32_t signal;  // 0: not set
    int32_t code;
    uint32_t line;
  };
  // These repeat refusals tested above on hand-built parts. Here the expert fills the parts
  // itself, so the rows show that compile reaches each check in time and with the right values.
  const tCase cases[] = {
      {10390, 12522, 0, -200997, 979},
      {10388, 10178, 12511, -200987, 736},
      {12504, 10178, 0, -200751, 1092},
  };
  for (const tCase& c : cases) {
    tCDIODeviceExpertTask t;
    t.initialize();
    // A single channel that holds all eight lines from 8 to 15.
    t.addChannel(lineRange(8, 15), 0);
    ASSERT_THAT(t.status, IsClean());
    nQVTARNX100::tKORACDIOInputTimingExpert& input = *t.expert->getInputTimingExpert();
    timing<int32_t>(input, 0x1347).setApplicationValue(c.timing);
    timing<int32_t>(input, 0x1300).setApplicationValue(c.acquisition);
    if (c.signal != 0) timing<int32_t>(input, 0x224F).setApplicationValue(c.signal);
    t.expert->compile(t.status);
    EXPECT_THAT(t.status, AllOf(HasCode(c.code), At(kPath, c.line))) << c.timing;
    // The task-wide filter switch was settled before.
    EXPECT_EQ(t.expert->getFilterSwitch(), t.expert->getConfigurationDefault()) << c.timing;
  }
}

}  // namespace expert

}  // namespace
