// The clocked digital device expert reused from one task to another acts
// as a fresh one: driven through every ordered pair of task kinds of a
// direction with a refused verification between them, it hands on after
// each compile what a fresh expert given the same settings alone hands on
// (testsupport/freshReuseComparison.h).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/freshReuseComparison.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIODeviceExpert;
using tAccess = nQVTARNX100::tKORACDIODeviceExpertTestAccess;

// A step: the settings it holds on the device expert and on the timing
// expert of the task's direction; a refused step hands on its status alone.
struct tStep {
  const char* what;
  std::vector<tSetting> device;
  std::vector<tSetting> timing;
  bool refused = false;
  std::vector<tSetting> channel = {};
};

const tClockedPortProduct kBoard(7, 1e7);

// The task's identifiers start at a value no other word of a settings
// object or a control operation takes, so that they can be told apart.
constexpr uint32_t kFirstIdentifier = 0x7D000001;
struct tTaskFacade : tFakeTaskFacade {
  tTaskFacade() { nextRuntimePrimitiveID = kFirstIdentifier; }
};
bool isIdentifier(uint64_t value) { return value >= kFirstIdentifier && value < kFirstIdentifier + 0x10000; }
// A DMA transfer's identifier is derived from the identifier of the
// settings that carry it (platform/fennu/dmaExperts.h).
constexpr uint32_t kTransferIdentifierBase = 0x00D40000;
bool isTransferIdentifier(uint64_t value) {
  return value >= kTransferIdentifierBase && isIdentifier(value - kTransferIdentifierBase);
}

// An identifier (and a transfer identifier derived from one) means nothing
// but the settings it stamps, and a reused
// expert reserves its identifiers in another order than a fresh one (its
// immediate settings before the builders it makes again): the capture
// names each identifier by the settings deployed under it (their class,
// supervisor, environment and every word that is not an identifier, with
// an ordinal among equal ones) and one deployed under none as "not
// deployed", in the deployed settings, their words, the changed flags and
// the control lists.
void nameIdentifiers(tHandedOn& h, const tTaskFacade& facade) {
  std::map<uint32_t, std::string> names;
  std::map<std::string, uint32_t> seen;
  for (const auto& [id, snapshot] : facade.deployed()) {
    std::string name = snapshot.className + " for " + snapshot.supervisorClassName + " in " +
                       std::to_string(snapshot.environment.getKind()) + ":";
    for (const auto& r : snapshot.records) {
      if (!r.text.empty()) {
        name += " " + r.text;
      } else if (!r.wideText.empty()) {
        name += " " + narrow(r.wideText.c_str());
      } else if (!isIdentifier(r.bits) && !isTransferIdentifier(r.bits) && r.data.empty()) {
        name += " " + std::to_string(r.bits);
      }
    }
    names[id] = name + " #" + std::to_string(seen[name]++);
  }
  const auto nameOf = [&names](uint64_t id) {
    const auto found = names.find(static_cast<uint32_t>(id));
    return found != names.end() ? found->second : std::string("not deployed");
  };
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : h.values) {
    const std::string prefix = "deployed in environment ";
    if (key.rfind(prefix, 0) == 0) {
      const size_t space = key.find(' ', prefix.size());
      values[key.substr(0, space + 1) + nameOf(std::stoul(key.substr(space + 1)))] = value;
    } else {
      values[key] = value;
    }
  }
  h.values = std::move(values);
  std::map<std::string, tHandedOnSnapshot> settings;
  for (auto& [key, snapshot] : h.settings) {
    for (auto& r : snapshot.records) {
      if (isIdentifier(r.bits)) {
        r.text = "identifier of " + nameOf(r.bits);
        r.bits = 0;
      } else if (isTransferIdentifier(r.bits)) {
        r.text = "transfer identifier of " + nameOf(r.bits - kTransferIdentifierBase);
        r.bits = 0;
      }
    }
    const std::string prefix = "deployed ";
    settings[key.rfind(prefix, 0) == 0 ? prefix + nameOf(std::stoul(key.substr(prefix.size()))) : key] = snapshot;
  }
  h.settings = std::move(settings);
  std::map<std::string, uint32_t> changed;
  for (const auto& [key, flag] : h.changed) changed["deployed " + nameOf(std::stoul(key.substr(9)))] = flag;
  h.changed = std::move(changed);
  for (auto& [list, operations] : h.controls) {
    std::vector<nQVOBLA100::tControlOperation> named;
    for (const auto& op : operations) {
      if (isIdentifier(op.runtimePrimitiveID)) {
        h.values[list + " operation " + std::to_string(named.size())] =
            nameOf(op.runtimePrimitiveID) + " code " + std::to_string(op.code);
        named.push_back({0, op.code});
      } else {
        named.push_back(op);
      }
    }
    operations = std::move(named);
  }
}

// A task over port-0 lines 0 to 7 of a row (the completed PCI Express copy
// unless another is named; the copy, when given, read in the row's place),
// whose change-detection lines are presented by the hardware configuration.
struct tTask {
  explicit tTask(uint32_t d, const nQVTARNRLP100::tProductDescriptorRecord* row = &kBoard.record,
                 const nQVTARNRLP100::tProductDescriptorRecord* copy = &kBoard.record)
      : direction(d), task(row, copy, tCDIODeviceExpertTaskOn<tTaskFacade>::kAllLines) {
    nQVKELP100::describeComponents(tDigitalHardware::defaultDevice(),
                                   {{tDigitalHardware::defaultDevice(), {u"port0/line0", u"port0/line8"}, ""}});
    task.initialize();
    task.addChannel(tCDIODeviceExpertTaskOn<tTaskFacade>::lines(0, 7), direction);
  }
  ~tTask() { nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice()); }
  tTask(const tTask&) = delete;
  tTask& operator=(const tTask&) = delete;
  nQVTARNX100::tTimingExpert& timing() {
    return direction == 0 ? static_cast<nQVTARNX100::tTimingExpert&>(*task.expert->getInputTimingExpert())
                          : static_cast<nQVTARNX100::tTimingExpert&>(*task.expert->getOutputTimingExpert());
  }
  uint32_t direction;
  tCDIODeviceExpertTaskOn<tTaskFacade> task;
  std::vector<tSetting> appliedDevice;
  std::vector<tSetting> appliedTiming;
  std::vector<tSetting> appliedChannel;
};

// What a compile hands on: the status; when it succeeded, every effective
// value of the device expert and both timing experts, the stream kind and
// the memory-map type, the deployed settings and the four control lists.
tReuseFamily<tTask, tStep> family(uint32_t direction,
                                  const nQVTARNRLP100::tProductDescriptorRecord* row = &kBoard.record,
                                  const nQVTARNRLP100::tProductDescriptorRecord* copy = &kBoard.record) {
  tReuseFamily<tTask, tStep> f;
  f.makeFresh = [direction, row, copy] { return std::make_unique<tTask>(direction, row, copy); };
  f.run = [](tTask& t, const tStep& step) {
    tKORACDIODeviceExpert& e = *t.task.expert;
    EXPECT_TRUE(applyAsApplication(tAccess::map(e), t.appliedDevice, step.device)) << step.what;
    EXPECT_TRUE(applyAsApplication(t.timing().getAttributeMap(), t.appliedTiming, step.timing)) << step.what;
    EXPECT_TRUE(applyAsApplication(*e.getChannelExperts()[0], t.appliedChannel, step.channel)) << step.what;
    nQVTRAX100::tStatus2 status;
    e.compile(status);
    EXPECT_EQ(status.isFatal(), step.refused)
        << step.what << ": " << status.getCode() << " at " << status.getFile() << ":" << status.getLine();
    tHandedOn h;
    takeStatus(h, status);
    if (status.isNotFatal()) {
      takeValues(h, tAccess::map(e), "device ");
      takeValues(h, e.getInputTimingExpert()->getAttributeMap(), "input timing ");
      takeValues(h, e.getOutputTimingExpert()->getAttributeMap(), "output timing ");
      h.values["stream kind"] = std::to_string(e.getDeviceNode()->streamKind);
      h.values["memory-map type"] = std::to_string(e.getChannelGroup()->getMemMapType());
      takeDeployed(h, t.task.task);
      takeControls(h, "commit", e, &tKORACDIODeviceExpert::addCommitControlOperations);
      takeControls(h, "start", e, &tKORACDIODeviceExpert::addStartControlOperations);
      takeControls(h, "stop", e, &tKORACDIODeviceExpert::addStopControlOperations);
      takeControls(h, "uncommit", e, &tKORACDIODeviceExpert::addUncommitControlOperations);
      // The same settings deployed in two environments (kernel and user
      // mode) are one entry of the deployed settings: each environment's
      // deployment is named too.
      for (const auto& [key, snapshot] : t.task.task.deployedInEachEnvironment()) {
        h.values["deployed in environment " + std::to_string(key.second) + " " + std::to_string(key.first)] =
            snapshot.className + " for " + snapshot.supervisorClassName;
      }
      nameIdentifiers(h, t.task.task);
    }
    return std::vector<tHandedOn>{h};
  };
  return f;
}

// Every ordered pair of the kinds follows once directly, then once more
// with the refused step between.
std::vector<tStep> pairsOf(const std::vector<tStep>& kinds, const tStep& refused) {
  std::vector<tStep> steps = everyOrderedPair(kinds);
  for (const tStep& kind : everyOrderedPair(kinds)) {
    steps.push_back(refused);
    steps.push_back(kind);
  }
  return steps;
}

const tSetting kStatic{0x1347, int32_t{10390}};
const tSetting kSampleClock{0x1347, int32_t{10388}};
const tSetting kFinite{0x1300, int32_t{10178}};
const tSetting kSinglePoint{0x1300, int32_t{12522}};
const tSetting kThousandSamples{0x1310, uint64_t{1000}};
const tSetting kOneKilohertz{0x1344, 1000.0};

TEST(CDIOReuse, AReusedInputTaskActsAsAFreshOne) {
  const std::vector<tSetting> changeDetection = {
      {0x1347, int32_t{12504}},
      {0x1300, int32_t{10123}},
      {0x2EFA, uint32_t{1}},
      {0x2195, std::vector<std::u16string>{u"Dev1/port0/line0", u"Dev1/port0/line8"}}};
  const std::vector<tStep> kinds = {
      {"static read", {}, {kStatic}},
      {"buffered finite", {}, {kSampleClock, kFinite, kThousandSamples, kOneKilohertz}},
      {"unbuffered finite", {{0x186C, uint64_t{0}}}, {kSampleClock, kFinite, kThousandSamples, kOneKilohertz}},
      {"single point", {}, {kSampleClock, kSinglePoint, kOneKilohertz}},
      {"buffered change detection", {}, changeDetection},
      {"unbuffered change detection", {{0x186C, uint64_t{0}}}, changeDetection},
  };
  const tStep refused{
      "finite above every rate limit", {}, {kSampleClock, kFinite, kThousandSamples, {0x1344, 1e8}}, true};
  expectReuseActsAsFresh(family(0), pairsOf(kinds, refused));
}

TEST(CDIOReuse, AReusedOutputTaskActsAsAFreshOne) {
  const std::vector<tStep> kinds = {
      {"static write", {}, {kStatic}},
      {"buffered finite", {}, {kSampleClock, kFinite, kThousandSamples, kOneKilohertz}},
      {"unbuffered finite", {{0x186D, uint64_t{0}}}, {kSampleClock, kFinite, kThousandSamples, kOneKilohertz}},
      {"single point", {}, {kSampleClock, kSinglePoint, kOneKilohertz}},
  };
  const tStep refused{
      "finite above every rate limit", {}, {kSampleClock, kFinite, kThousandSamples, {0x1344, 1e8}}, true};
  expectReuseActsAsFresh(family(1), pairsOf(kinds, refused));
}

// A user-mapped single-point task leaves nothing of its user-mode settings
// to a buffered task of the same stream kind that follows: neither the
// single-point settings nor the output builder's mapped I/O stay deployed
// or named in the control lists, and the timing's wait mode is the one a
// fresh expert gives; on the board copy and on the simulated device, in
// both directions.
TEST(CDIOReuse, AUserMappedSinglePointTaskLeavesNothingToABufferedOne) {
  const nQVTARNRLP100::tProductDescriptorRecord* sim = nullptr;
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == kSimulatedDeviceID) sim = r;
  }
  ASSERT_NE(sim, nullptr);
  const struct {
    const char* name;
    const nQVTARNRLP100::tProductDescriptorRecord* row;
    const nQVTARNRLP100::tProductDescriptorRecord* copy;
  } devices[] = {{"board copy", &kBoard.record, &kBoard.record}, {"simulated device", sim, nullptr}};
  for (const auto& d : devices) {
    for (const uint32_t direction : {0u, 1u}) {
      SCOPED_TRACE(std::string(d.name) + (direction == 0 ? ", input" : ", output"));
      const tSetting userMapped{direction == 0 ? 0x296Au : 0x296Bu, uint32_t{1}};
      const tStep singlePoint{
          "user-mapped single point", {}, {kSampleClock, kSinglePoint, kOneKilohertz}, false, {userMapped}};
      const tStep buffered{"buffered finite", {}, {kSampleClock, kFinite, kThousandSamples, kOneKilohertz}};
      expectReuseActsAsFresh(family(direction, d.row, d.copy), {singlePoint, buffered, singlePoint, buffered});
    }
  }
}

// What one compile derives is no input to the next: the late-check count
// a single-point compile raised, the rate a divisor derived (read by the
// default input buffer), the rate a buffered compile raised to its minimum
// (read by the single-point settings), and, on output, the stream kind an
// accepted onboard buffer set back (the builder is made again in that same
// compile, so the immediate settings follow the chosen kind).
TEST(CDIOReuse, WhatACompileDerivesIsNoInputToTheNext) {
  const tSetting lateCheck{0x22ED, uint32_t{1}};
  const tSetting slow{0x1344, 0.001};
  const tSetting slowest{0x1344, 2.2250738585072009e-308};
  expectReuseActsAsFresh(family(0),
                         {{"single point, late check 1", {}, {kSinglePoint, kSampleClock, lateCheck}},
                          {"late check 1 alone", {}, {lateCheck}},
                          {"a divisor of 3 at 0.001 Hz", {}, {slow, kSampleClock, {0x18EB, uint32_t{3}}}},
                          {"0.001 Hz without the divisor", {}, {slow, kSampleClock}},
                          {"below the slowest rate", {}, {slowest, kSampleClock}},
                          {"single point below the slowest rate", {}, {kSinglePoint, slowest, kSampleClock}}});
  expectReuseActsAsFresh(family(1), {{"clocked", {}, {kSampleClock}},
                                     {"clocked with an onboard buffer of 2", {{0x230B, uint64_t{2}}}, {kSampleClock}},
                                     {"clocked again", {}, {kSampleClock}}});
}

}  // namespace
