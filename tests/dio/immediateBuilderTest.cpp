// The clocked immediate digital settings builder: per-subdevice names, the
// family fields, user-mode and kernel-mode mapping with the two mapped-I/O
// settings, and updates on later commits.
#include <gtest/gtest.h>

#include "module/dio/dioStatus.h"
#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "platform/wirou/digStreamSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIOImmedDigSettingsBuilder;
using tOp = tFakeTaskFacade::tOp;

struct tImmediateTask {
  // An output (or input) task on port 0 and PFI 1 of a PCI Express board;
  // userMode sets the channel's memory-mapping attribute.
  tImmediateTask(uint32_t channelType, bool userMode, uint32_t streamKind = 1)
      : parts(firstProductOnBus(7)->productID) {
    parts.hardware.portLines(0, {0, 1}).portLines(1, {1});
    parts.initialize();
    nQVTARNX100::tCDIOChannelExpert* channel = parts.addChannel(u"ch", u"port0/line0,port0/line1,PFI1", channelType);
    auto* memMap = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
        channel->getAttributePtr(channelType == 0 ? 0x296A : 0x296B, parts.status));
    memMap->setValue(nQVQATA200::kValueStateApplication, userMode ? 1u : 0u, parts.status);
    parts.initializeGroup();
    parts.deviceNode().streamKind = streamKind;
    builder.laneWidth = 2;
    builder.laneIndex = 1;
    builder.initialize(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, "ImmedDigPrim", parts.status);
  }
  const nQVTARNR100::tKORACDIOImmedDigSettings& settingsOf(uint32_t subdevice) {
    for (const auto& e : builder.getSubdeviceSettings()) {
      if (e.subdevice == subdevice) return *nQVTARNR100::tokenCast<nQVTARNR100::tKORACDIOImmedDigSettings>(e.settings);
    }
    std::abort();
  }
  std::vector<std::string> addedSupervisors() const {
    std::vector<std::string> names;
    for (const auto& c : parts.task.callsOf(tOp::add)) names.push_back(c.supervisorClassName);
    return names;
  }
  tDigitalTaskParts parts;
  tKORACDIOImmedDigSettingsBuilder builder;
};

std::string nameOf(const nQVOBLA100::tGeneralIdentifier& id) {
  return std::string(id.getName().data(), id.getName().size());
}

TEST(KORACDIOImmedDigSettingsBuilder, UserModeOutputTaskOnABoard) {
  tImmediateTask t(1, true);
  t.parts.task.clearCalls();
  t.builder.compile(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  const auto& port0 = t.settingsOf(0);
  const nQVWIRO110::tImmedDigSettings& immediate = port0;
  EXPECT_EQ(immediate.directionMode, 7u);
  EXPECT_EQ(port0.laneWidth, 2u);
  EXPECT_EQ(port0.laneIndex, 1u);
  EXPECT_EQ(port0.userModeMappingFlag, 1u);
  EXPECT_EQ(port0.streamCircuitMappedIOPrimitiveID, t.builder.streamCircuitMappedIO().getRuntimePrimitiveID());
  EXPECT_EQ(port0.digitalOutputMappedIOPrimitiveID, t.builder.digitalOutputMappedIO().getRuntimePrimitiveID());
  EXPECT_EQ(port0.primitiveDisabled, 0x5Au);
  EXPECT_EQ(nameOf(immediate.resourceID), "KORAImmedDigPrim");
  EXPECT_EQ(nameOf(t.settingsOf(1).resourceID), nQVWIRO100::kImmedDigPrimName);
  EXPECT_TRUE(t.builder.streamCircuitMappedIO().isDeployed());
  EXPECT_TRUE(t.builder.digitalOutputMappedIO().isDeployed());
  // Port 0: its mapped-I/O settings, its settings for both supervisors;
  // the PFI subdevice has no user-mode supervisor name.
  EXPECT_EQ(
      t.addedSupervisors(),
      (std::vector<std::string>{"nQVKORAR100::tMappedIOSupervisor", "nQVKORAR100::tMappedIOSupervisor",
                                "nQVTARNR100::tKORACDIOImmedDigSupervisor",
                                "nQVTARNR100::tKORACDIOUserImmedDigSupervisor", "nQVTARNR100::tKORAPFIDigSupervisor"}));
}

TEST(KORACDIOImmedDigSettingsBuilder, KernelModeTaskRemovesTheMappedIOSettings) {
  tImmediateTask t(1, true);
  t.builder.compile(t.parts.status);
  auto* memMap = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
      t.parts.channels[0]->getAttributePtr(0x296B, t.parts.status));
  memMap->setValue(nQVQATA200::kValueStateApplication, 0u, t.parts.status);
  t.parts.initializeGroup();
  t.parts.task.clearCalls();
  t.builder.compile(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_EQ(t.settingsOf(0).userModeMappingFlag, 0u);
  EXPECT_FALSE(t.builder.streamCircuitMappedIO().isDeployed());
  EXPECT_FALSE(t.builder.digitalOutputMappedIO().isDeployed());
  // Both mapped-I/O settings go, and so does port 0's user-mode deployment.
  const auto removes = t.parts.task.callsOf(tOp::remove);
  ASSERT_EQ(removes.size(), 3u);
  uint32_t port0 = 0;
  for (const auto& e : t.builder.getSubdeviceSettings()) {
    if (e.subdevice == 0) port0 = e.runtimePrimitiveID;
  }
  EXPECT_EQ(removes[2].id, port0);
  EXPECT_EQ(removes[2].environment, nQVOBLA100::tEnvironmentID(1, 0));
  EXPECT_TRUE(t.parts.task.callsOf(tOp::add).empty());
  ASSERT_EQ(t.parts.task.deployed().count(port0), 1u);
  EXPECT_EQ(t.parts.task.deployed().at(port0).supervisorClassName, "nQVTARNR100::tKORACDIOImmedDigSupervisor");
}

TEST(KORACDIOImmedDigSettingsBuilder, StreamKindWithoutLayoutResetsLaneWidthAndIndex) {
  for (const uint32_t kind : {0u, 3u}) {
    tImmediateTask t(0, false, kind);
    t.builder.compile(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.settingsOf(0).laneWidth, 4u);
    EXPECT_EQ(t.settingsOf(0).laneIndex, 0u);
    EXPECT_EQ(t.builder.laneWidth, 4u);
    EXPECT_EQ(t.builder.laneIndex, 0u);
    const nQVWIRO110::tImmedDigSettings& immediate = t.settingsOf(0);
    EXPECT_EQ(immediate.directionMode, 0u);
  }
}

// Every committed word of port 0's settings, for each direction, mapping
// and stream kind: the direction mode (7 output, 6 input with a layout),
// the lane width and index (4 and 0 without a layout), the user-mode flag,
// the two mapped-I/O primitives (the digital output's only for an output
// task, both only with user-mode mapping) and the device word. The line
// mask, the other words of the library's part and, without a layout, its
// direction mode are the library builder's and are taken from the settings
// as they stand.
TEST(KORACDIOImmedDigSettingsBuilder, CommitsEveryFamilyWordOfEachTaskKind) {
  using S = nQVTARNR100::tKORACDIOImmedDigSettings;
  struct tRow {
    uint32_t channelType;
    bool userMode;
    uint32_t streamKind;
    uint32_t directionMode;  // 0: the library builder's
    uint32_t laneWidth;
    uint32_t laneIndex;
  };
  const tRow rows[] = {{1, true, 1, 7, 2, 1},
                       {0, true, 2, 6, 2, 1},
                       {0, false, 1, 6, 2, 1},
                       {1, false, 0, 0, 4, 0},
                       {1, true, 3, 0, 4, 0}};
  for (const tRow& row : rows) {
    SCOPED_TRACE("channel type " + std::to_string(row.channelType) + (row.userMode ? ", user" : ", kernel") +
                 " mapping, stream kind " + std::to_string(row.streamKind));
    tImmediateTask t(row.channelType, row.userMode, row.streamKind);
    t.builder.compile(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    const S& live = t.settingsOf(0);
    S expected;
    expected = live;
    if (row.directionMode != 0) expected.directionMode = row.directionMode;
    expected.laneWidth = row.laneWidth;
    expected.laneIndex = row.laneIndex;
    expected.userModeMappingFlag = row.userMode ? 1 : 0;
    expected.streamCircuitMappedIOPrimitiveID =
        row.userMode ? t.builder.streamCircuitMappedIO().getRuntimePrimitiveID() : 0xFFFFFFFF;
    expected.digitalOutputMappedIOPrimitiveID =
        row.userMode && row.channelType == 1 ? t.builder.digitalOutputMappedIO().getRuntimePrimitiveID() : 0xFFFFFFFF;
    expected.primitiveDisabled = 0x5A;
    size_t compared = 0;
    for (const auto& [id, deployed] : t.parts.task.deployed()) {
      if (deployed.className != "nQVTARNR100::tKORACDIOImmedDigSettings") continue;
      bool port0 = false;
      for (const auto& r : deployed.records) port0 = port0 || r.text == "KORAImmedDigPrim";
      if (!port0) continue;
      ++compared;
      EXPECT_TRUE(committedAs(deployed, expected)) << deployed.supervisorClassName;
    }
    EXPECT_EQ(compared, 1u);
  }
}

// A later compile updates what the first added: each subdevice's settings
// in each environment with changed 1 exactly when they differ from what was
// last deployed there, the mapped-I/O settings of a user-mode task always
// with 1, their content being fixed at initialize.
TEST(KORACDIOImmedDigSettingsBuilder, LaterCompilesUpdateChangedExactlyWhatDiffers) {
  struct tRow {
    uint32_t channelType;
    bool userMode;
  };
  for (const tRow row : {tRow{0, false}, tRow{1, true}}) {
    SCOPED_TRACE(row.userMode ? "user-mode output" : "kernel-mode input");
    tImmediateTask t(row.channelType, row.userMode);
    t.builder.compile(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    const size_t adds = t.parts.task.callsOf(tOp::add).size();
    uint32_t port0 = 0;
    for (const auto& e : t.builder.getSubdeviceSettings()) {
      if (e.subdevice == 0) port0 = e.runtimePrimitiveID;
    }
    const uint32_t streamCircuit = t.builder.streamCircuitMappedIO().getRuntimePrimitiveID();
    const uint32_t digitalOutput = t.builder.digitalOutputMappedIO().getRuntimePrimitiveID();
    // "id environment changed" of each update of a compile.
    const auto updates = [&] {
      t.parts.task.clearCalls();
      t.builder.compile(t.parts.status);
      std::vector<std::string> out;
      for (const auto& c : t.parts.task.callsOf(tOp::update)) {
        const std::string who = c.id == port0           ? "port0"
                                : c.id == streamCircuit ? "stream circuit"
                                : c.id == digitalOutput ? "digital output"
                                                        : "PFI";
        out.push_back(who + " " + std::to_string(c.environment.getKind()) + " " + std::to_string(c.changed));
      }
      return out;
    };
    // The mapped-I/O settings go with each subdevice's.
    const std::vector<std::string> unchanged =
        row.userMode ? std::vector<std::string>{"stream circuit 2 1", "digital output 2 1", "port0 2 0", "port0 1 0",
                                                "stream circuit 2 1", "digital output 2 1", "PFI 2 0"}
                     : std::vector<std::string>{"port0 2 0", "PFI 2 0"};
    EXPECT_EQ(updates(), unchanged);
    // The lane index is a field of every subdevice's settings.
    t.builder.laneIndex = 0;
    std::vector<std::string> changed = unchanged;
    for (std::string& u : changed) {
      if (u.rfind("port0", 0) == 0 || u.rfind("PFI", 0) == 0) u.back() = '1';
    }
    EXPECT_EQ(updates(), changed);
    EXPECT_EQ(updates(), unchanged);
    EXPECT_EQ(t.parts.task.callsOf(tOp::add).size(), 0u);
    EXPECT_EQ(adds, row.userMode ? 5u : 2u);
    ASSERT_THAT(t.parts.status, IsClean());
  }
}

TEST(MappedIOSettingsManager, FailedReservationReportsTheResourcesCode) {
  tFakeTaskFacade task;
  nQVTRAX100::tStatus2 status;
  nQVKORAX100::tMappedIOSettingsManager manager;
  manager.setReservationFailureCode(-201124);
  task.failNext(tOp::reserve, -50352);
  const nQVOBLA100::tGeneralIdentifier id(nQVHUXO100::tGUID(), "DOMappedIO", 1, status);
  manager.initialize(&task, id, 0, status);
  EXPECT_THAT(status, HasCode(-201124));
  EXPECT_EQ(manager.getRuntimePrimitiveID(), 0xFFFFFFFFu);
}

}  // namespace
