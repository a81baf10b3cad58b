/*
 * Drives the AO runtime manager through initialize, configure, write and release against simulated
 * runtimes, and compares the primitives added and removed, the commands sent and the voltages that
 * reach the analog model. The manager's state shows how far a configuration got: 1 after
 * initialize, 2 when the changes are applied, 3 once reserved and 5 when running. Planned failures
 * stop it in between, and release or the destructor must then undo just what was done. The
 * simulated supervisors and logs are shared by all managers of a test, so the tests clear them
 * before the part they want to examine.
 */
#include <gmock/gmock.h>

#include "module/calibration/tAORefactorRuntimeManager.h"
#include "platform/joltu/runtimes.h"
#include "sim/runtimes/calibration/simAOSupervisors.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tAORefactorRuntimeManager;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kRefactorPath[] = "source\\qvmfxr\\cal\\aoRefactor\\tAORefactorRuntimeManager";

// Primitive ids of a fresh runtime: channel entries reserve their DAC and
// immediate-transfer ids, the proxies then the dispatcher's and the
// proxy's.
constexpr uint32_t kFirstDAC = 1;

class tAORefactorRuntimeTest : public tAnalogCalibrationTest {
 protected:
  // The record is turned to the fixture's own copy of the AO capabilities, so a test can change
  // the channel count or class names by writing to ao without touching the product table.
  void SetUp() override {
    tAnalogCalibrationTest::SetUp();
    nQVSIM000::resetSimAOSupervisors();
    ao = *product.record.aoCaps;
    product.record.aoCaps = &ao;
  }
  void TearDown() override {
    nQVSIM000::resetSimAOSupervisors();
    tAnalogCalibrationTest::TearDown();
  }
  // Does for the runtime log what engineLines does for the task engine's: it keeps the lines that
  // begin with the prefix, in logged order.
  static std::vector<std::string> logLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : nQVOBLA110::runtimeLog()) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  // (primitive id, code) of every runtime command sent.
  static std::vector<std::pair<uint32_t, uint32_t>> commands() {
    std::vector<std::pair<uint32_t, uint32_t>> r;
    for (const auto& c : nQVOBLA110::runtimeControls()) r.emplace_back(c.runtimePrimitiveID, c.code);
    return r;
  }
  tAnalogProduct product{kOneRowBoard, 1};
  nQVTARNRLP100::tAOCaps ao;
};

TEST_F(tAORefactorRuntimeTest, AConfiguredChannelRunsItsPrimitivesAndItsCodesReachTheOutput) {
  tStatus2 status;
  {
    tAORefactorRuntimeManager m;
    m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
    EXPECT_EQ(m.state(), 1u);
    // Channel 1 is configured alone: it reaches state 5 together with the manager, while channel 0
    // stays at 0.
    m.configure(1, 0, 1, 0, 0, 9, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(m.state(), 5u);
    EXPECT_EQ(m.channelState(1), 5u);
    EXPECT_EQ(m.channelState(0), 0u);
    // Ids are given out in order of adding: the DAC and the immediate transfer of the channel get
    // 1 and 2, its two proxies 3 and 4. The later expectations on commands and removals rely on
    // these numbers.
    EXPECT_THAT(logLines("add "),
                ElementsAre(HasSubstr("tAORefactorDACSettings nQVTARNR100::tAO_DACSupervisor {2,0,} id=1"),
                            HasSubstr("tAOImmedTransferSettings nQVTARNR100::tAOImmedTransferSupervisor {2,0,} id=2"),
                            HasSubstr("nQVFENNRL100::tUserKernelProxyPrimitiveSettings "
                                      "nQVFENNRL100::tOutputStreamDispatcherPrimitiveSupervisor {2,0,} id=3"),
                            HasSubstr("nQVFENNRL100::tUserKernelProxyPrimitiveSettings "
                                      "nQVFENNRL100::tOutputStreamProxyPrimitiveSupervisor {1,0,} id=4")));
    // Command code 1 enables the DAC and code 4 disables it. Nothing is sent to the other three
    // primitives.
    EXPECT_THAT(commands(), ElementsAre(std::pair{kFirstDAC, 1u}));

    m.write(1, 16384, status);
    // The code travels as 16 unsigned bits but is read as signed: -8192 becomes 57344 on the way
    // and yields -8192 * 10 / 32768 = -2.5 V, replacing the 5 V of the write before.
    m.write(1, static_cast<uint16_t>(-8192), status);
    ASSERT_THAT(status, IsClean());
    EXPECT_DOUBLE_EQ(analog->aoOutputs[1], -2.5);
    EXPECT_THAT(nQVSIM000::simAOProxyCopyModes(), ElementsAre(2u, 2u));
    EXPECT_EQ(logLines("getPrimitiveSupervisor").size(), 1u);  // the stream is kept

    // A channel never configured takes no write and reports nothing.
    m.write(0, 100, status);
    EXPECT_THAT(status, IsClean());
    // The count stays at the two writes to channel 1, so the write to channel 0 was dropped before
    // it reached a DAC.
    EXPECT_EQ(nQVSIM000::simDACWrites().size(), 2u);

    // Clears the recorded commands along with the log, so the list below holds the disable alone
    // and not the enable from the configuration.
    nQVOBLA110::clearRuntimeLog();
    m.release(status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(m.state(), 0u);
    EXPECT_THAT(commands(), ElementsAre(std::pair{kFirstDAC, 4u}));
    // The proxies go first, the one added last leading, and then the channel's DAC and immediate
    // transfer.
    EXPECT_THAT(logLines("removeRuntimePrimitive"),
                ElementsAre("removeRuntimePrimitive 4", "removeRuntimePrimitive 3", "removeRuntimePrimitive 1",
                            "removeRuntimePrimitive 2"));
    EXPECT_THAT(nQVOBLA110::runtimeLog(), Contains("stop"));
    EXPECT_THAT(nQVOBLA110::runtimeLog(), Contains("unreserve"));
    // The runtime is already gone after release, while the manager still exists. The change lists
    // are counted after the block, when its destructor has run as well.
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  }
  EXPECT_EQ(nQVOBLA110::liveChangeLists(), 0);
}

TEST_F(tAORefactorRuntimeTest, ReconfiguringARunningChannelDisablesUpdatesAndEnablesItsDAC) {
  tStatus2 status;
  tAORefactorRuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  m.configure(0, 0, 1, 0, 0, 0, status);
  m.write(0, 1000, status);
  nQVOBLA110::clearRuntimeLog();
  m.configure(0, 0, 0, 0, 1, 0, status);
  ASSERT_THAT(status, IsClean());
  // The DAC is disabled before the update and enabled again after it, so its settings change while
  // it is not running.
  EXPECT_THAT(commands(), ElementsAre(std::pair{kFirstDAC, 4u}, std::pair{kFirstDAC, 1u}));
  // Of the channel's primitives just the DAC is updated, and it keeps its id.
  EXPECT_THAT(logLines("update"), ElementsAre(HasSubstr("tAORefactorDACSettings id=1")));
  // The stream is there: no proxies are deployed again.
  EXPECT_TRUE(logLines("add").empty());
  m.write(0, 2000, status);
  // The update reached the DAC: range code 1 is the +/-5 V range.
  EXPECT_DOUBLE_EQ(analog->aoOutputs[0], 2000 * 5.0 / 32768.0);
  m.release(status);
  EXPECT_THAT(status, IsClean());
}

TEST_F(tAORefactorRuntimeTest, ReleaseDisablesOnlyRunningChannelsAndRemovesThePrimitivesOfAll) {
  tStatus2 status;
  tAORefactorRuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  m.configure(0, 0, 1, 0, 0, 0, status);
  ASSERT_THAT(status, IsClean());
  // Planned after channel 0 is running, so the failure strikes the enable command of channel 1.
  // That channel stops at state 4, one short of running, with its primitives already added.
  nQVOBLA110::failRuntimeControl(1, -50150);  // channel 1's DAC is never enabled
  // The failure gets a status of its own, so the one handed to release later is still without
  // error.
  tStatus2 refused;
  m.configure(1, 0, 1, 0, 0, 0, refused);
  EXPECT_THAT(refused, HasCode(-50150));
  EXPECT_EQ(m.channelState(1), 4u);
  nQVOBLA110::clearRuntimeLog();
  m.release(status);
  EXPECT_THAT(status, IsClean());
  // The one disable goes to id 1, the DAC of channel 0; channel 1 was never enabled and gets none.
  // Both channels have four primitives to remove, which makes the 8 below.
  EXPECT_THAT(commands(), ElementsAre(std::pair{kFirstDAC, 4u}));
  EXPECT_EQ(logLines("removeRuntimePrimitive").size(), 8u);
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

TEST_F(tAORefactorRuntimeTest, MisuseAndChannelsBeyondTheProductAreRefused) {
  struct tCase {
    const char* what;
    void (*call)(tAORefactorRuntimeManager&, tStatus2&);
    uint32_t line;  // 0: not asserted
  };
  const tCase cases[] = {
      {"configure without runtime", [](tAORefactorRuntimeManager& m, tStatus2& s) { m.configure(0, 0, 1, 0, 0, 0, s); },
       138},
      {"write without runtime", [](tAORefactorRuntimeManager& m, tStatus2& s) { m.write(0, 1, s); }, 252},
      {"release without runtime", [](tAORefactorRuntimeManager& m, tStatus2& s) { m.release(s); }, 309},
  };
  for (const tCase& c : cases) {
    // A new manager for each case, never initialized, so each call meets the state without a
    // runtime.
    tAORefactorRuntimeManager m;
    tStatus2 status;
    c.call(m, status);
    EXPECT_THAT(status, AllOf(HasCode(-50150), At(kRefactorPath, c.line))) << c.what;
  }
  tAORefactorRuntimeManager m;
  tStatus2 status;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  // The product has channels 0 and 1, so 2 is the first one beyond it. 0xFFFFFFFF would become 0
  // if a bounds check added one to it.
  for (uint32_t channel : {2u, 0xFFFFFFFFu}) {
    tStatus2 configured;
    m.configure(channel, 0, 1, 0, 0, 0, configured);
    EXPECT_THAT(configured, HasCode(-50150)) << channel;
    tStatus2 written;
    m.write(channel, 1, written);
    EXPECT_THAT(written, HasCode(-50150)) << channel;
  }
  EXPECT_TRUE(logLines("add").empty());

  // A product whose AO capability names no DAC supervisor, no
  // immediate-transfer supervisor or no transfer factory is refused.
  const nQVTARNRLP100::tAOCaps named = ao;
  for (uint32_t slot : {nQVTARNRLP100::kAODACSupervisor, nQVTARNRLP100::kAOImmedTransferSupervisor,
                        nQVTARNRLP100::kAOImmedTransferPrimitiveFactory}) {
    // Restores all names before one is taken away, so exactly one is missing in each pass.
    ao = named;
    ao.classNames[slot] = nullptr;
    tAORefactorRuntimeManager unnamed;
    tStatus2 refused;
    unnamed.initialize(model.guid, nQVSTL100::tString(), &product.record, refused);
    unnamed.configure(0, 0, 1, 0, 0, 0, refused);
    EXPECT_THAT(refused, AllOf(HasCode(-50150), At(kRefactorPath, 119))) << slot;
    EXPECT_TRUE(logLines("add").empty()) << slot;
  }
}

TEST_F(tAORefactorRuntimeTest, TheProxiesAreNamedByChannelAndDevice) {
  // Has to be set before the manager is initialized with the record; without it channel 12 would
  // lie beyond the product.
  ao.channelCount = 16;
  tStatus2 status;
  tAORefactorRuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  m.configure(12, 0, 1, 0, 0, 0, status);
  ASSERT_THAT(status, IsClean());
  // A guid in braces has 38 characters, and the terminating null makes 39.
  char guid[39];
  model.guid.toString(guid);
  const std::string name = std::string("nQVTARNR100::tAORefactorRuntimeManager::12::") + guid;
  EXPECT_THAT(nQVSIM000::simAOProxyNames(), ElementsAre(name));
  m.write(12, 3276, status);
  // 3276 * 10 / 32768 is 0.99976 V, within the tolerance of 1 mV.
  EXPECT_NEAR(analog->aoOutputs[12], 1.0, 1e-3);
}

TEST_F(tAORefactorRuntimeTest, ADeviceOnAnotherHostIsReachedThroughNetworkProxies) {
  // The copy keeps the guid and changes the host, so the host name passed to initialize is what
  // tells the two boards apart.
  nQVSIM000::tSimDriverDeviceModel remote = model;
  remote.host = "benchpc";
  nQVSIM000::tSimDriverDevice& device = nQVSIM000::addSimDriverDevice(remote);
  nQVSIM000::tSimAnalogModel remoteAnalog(u"Dev9", &device);
  tStatus2 status;
  tAORefactorRuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString("benchpc"), &product.record, status);
  m.configure(0, 0, 1, 0, 0, 0, status);
  ASSERT_THAT(status, IsClean());
  // The prefix picks out the two network proxies. They take ids 3 and 4, the same places the local
  // proxies have.
  EXPECT_THAT(logLines("add nQVPLOV100"),
              ElementsAre(HasSubstr("nQVPLOV100::tOutputStreamNetworkDispatcherPrimitiveSupervisor {2,0,} id=3"),
                          HasSubstr("nQVPLOV100::tOutputStreamNetworkProxyPrimitiveSupervisor {1,10,} id=4")));
  EXPECT_THAT(logLines("createRuntime"), ElementsAre("createRuntime benchpc"));
  m.write(0, 16384, status);
  EXPECT_DOUBLE_EQ(remoteAnalog.aoOutputs[0], 5.0);
  // The board with the same guid on the local host must see nothing of the write.
  EXPECT_DOUBLE_EQ(analog->aoOutputs[0], 0.0);
  m.release(status);
  EXPECT_THAT(status, IsClean());
}

TEST_F(tAORefactorRuntimeTest, ARefusedStartOrReserveLeavesNothingBehind) {
  // A start the runtime refuses is reported as the manager's own error; any
  // other failure of the start or of emptying the change list passes through
  // and stops the channel at the state it reached.
  struct tCase {
    const char* step;
    int32_t failure;
    int32_t code;
    uint32_t line;
    uint32_t state;
  };
  for (const tCase& c : {tCase{"start", -88708, -200324, 615, 3}, tCase{"start", -50150, -50150, 0, 3},
                         tCase{"clear", -50150, -50150, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.step << " " << c.failure);
    nQVOBLA110::resetRuntimeStandIn();
    {
      nQVOBLA110::failRuntimeStep(c.step, c.failure);
      tStatus2 status;
      tAORefactorRuntimeManager m;
      m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
      m.configure(0, 0, 1, 0, 0, 0, status);
      EXPECT_THAT(status, HasCode(c.code));
      if (c.line != 0) {
        EXPECT_THAT(status, At(kRefactorPath, c.line));
      }
      // Read inside the block, since the destructor that follows takes the state down again.
      EXPECT_EQ(m.state(), c.state);
    }  // the destructor releases: unreserve when reserved, removal, runtime destroyed
    // Value turns the matcher into a bool, so one line covers both outcomes: unreserve must appear
    // after a failed start, at state 3, and must be absent after a failed clear, at state 1.
    EXPECT_EQ(::testing::Value(nQVOBLA110::runtimeLog(), Contains("unreserve")), c.state >= 3);
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  }

  // Applied but never reserved: the primitives and the runtime still go.
  nQVOBLA110::clearRuntimeLog();
  nQVOBLA110::failRuntimeStep("reserve", -50150);
  tStatus2 status;
  tAORefactorRuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  m.configure(0, 0, 1, 0, 0, 0, status);
  EXPECT_THAT(status, HasCode(-50150));
  EXPECT_EQ(m.state(), 2u);
  // Release gets a fresh status, so the -50150 from the configuration can't be mistaken for an
  // error of the release.
  tStatus2 released;
  m.release(released);
  EXPECT_THAT(released, IsClean());
  EXPECT_THAT(nQVOBLA110::runtimeLog(), Not(Contains("unreserve")));
  EXPECT_EQ(logLines("removeRuntimePrimitive").size(), 4u);
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

TEST_F(tAORefactorRuntimeTest, AnAllocationFailureIsReportedAndLeavesNothingBehind) {
  // The DAC codes written and the names the proxies were given.
  using tResult = std::pair<std::vector<uint32_t>, std::vector<std::string>>;
  // The first callable restores the simulated supervisors, the second is the run itself and
  // returns its code with what reached the outside: the DAC codes and the proxy names.
  const auto summary = sweepAllocationFailures(
      [&] { nQVSIM000::resetSimAOSupervisors(); },
      [&] {
        nQVOBLA110::clearRuntimeLog();
        tStatus2 status;
        {
          tAORefactorRuntimeManager m;
          m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
          m.configure(1, 0, 1, 0, 0, 0, status);
          m.write(1, 77, status);
          m.release(status);
        }
        endPlannedFailure();
        // Proxies never deployed have no id to remove.
        EXPECT_THAT(logLines("removeRuntimePrimitive"), Not(Contains("removeRuntimePrimitive 4294967295")));
        tResult codes;
        for (const auto& w : nQVSIM000::simDACWrites()) codes.first.push_back(w.code);
        codes.second = nQVSIM000::simAOProxyNames();
        // Must hold after every run, whichever allocation failed: neither a runtime nor a change
        // list may survive the manager.
        EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
        EXPECT_EQ(nQVOBLA110::liveChangeLists(), 0);
        return tSweepOutcome<tResult>{status.getCode(), codes};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // Shows that the sweep really struck the code: at least one failed allocation came back as an
  // error.
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
