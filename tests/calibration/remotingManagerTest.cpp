/*
 * Drives a tRemotingCalibrationManager against a simulated remote side and checks the codes it
 * sends, the values it unpacks from the replies and the statuses it returns. Each test binds a
 * manager of its own with bindTo, then sets the simulated replies through remote() or plans a
 * runtime failure. Outcomes are read from the return value, the status and the runtime log. The
 * simulated record and the log live outside the fixture, so SetUp resets the one and bindTo
 * empties the other before a test's own calls.
 */
#include <gmock/gmock.h>

#include "module/calibration/tRemotingCalibrationManager.h"
#include "sim/runtimes/calibration/simRemoteCalibration.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tRemotingCalibrationManager;

// Source path that a status carries when the manager itself raises the error; AtFile compares
// against it, which a code alone could not settle because -50150 also serves here as a planned
// runtime failure.
constexpr char kRemotingPath[] = "source\\qvmfxr\\tRemotingCalibrationManager";

class tRemotingManagerTest : public tCalibrationTest {
 protected:
  void SetUp() override {
    tCalibrationTest::SetUp();
    nQVSIM000::resetSimRemoteCalibration();
  }
  // A manager bound to the board on the given host.
  void bindTo(tRemotingCalibrationManager& m, const std::string& host) {
    // The host goes into the model before addDevice, and the proxy is built from the same guid and
    // host. An empty host stands for the local machine.
    model.host = host;
    addDevice();
    tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid, host);
    m.initializeFromProxy(&proxy, status);
    m.setCalibrationManagerClassName("nQVTARNR100::tZCalCalibrationManager", status);
    ASSERT_THAT(status, IsClean());
    nQVOBLA110::clearRuntimeLog();
  }
  static nQVSIM000::tSimRemoteCalibration& remote() { return nQVSIM000::simRemoteCalibration(); }
};

TEST_F(tRemotingManagerTest, CommandsReachTheRemoteSupervisorAndTheirRepliesAreUnpacked) {
  tRemotingCalibrationManager m;
  bindTo(m, "benchpc");
  // The reply holds the time as four words, high half first: word 1 comes back as time.high (0x10)
  // and word 3 as time.low (0x20). Swapped halves would fail both checks below.
  remote().timeWords[0] = 0;
  remote().timeWords[1] = 0x10;
  remote().timeWords[2] = 0;
  remote().timeWords[3] = 0x20;
  remote().temperature = 31.5;
  tStatus2 status;
  const nQVPLOV100::tFixed128 time = m.getLastCalibrationTime(1, status);
  EXPECT_EQ(time.low, 0x20u);
  EXPECT_EQ(time.high, 0x10u);
  EXPECT_EQ(remote().lastKind, 1u);
  EXPECT_EQ(m.getLastCalibrationTemperature(0, status), 31.5);
  EXPECT_EQ(m.queryConstantCode(status), 5u);
  EXPECT_EQ(m.queryDescriptorWord(status), 24u);
  EXPECT_TRUE(m.isSelfCalibrationSupported());
  m.setCalibrationLabel(u"ab12", status);
  EXPECT_EQ(m.getCalibrationLabel(status), nQVSTL100::tWString(u"ab12"));
  m.selfCalibrate(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(remote().selfCalibrations, 1u);
  EXPECT_EQ(remote().managerClassName, "nQVTARNR100::tZCalCalibrationManager");
  EXPECT_FALSE(m.isDeployed());
  // Eight calls give nine codes, because getCalibrationLabel sends two: 506, the same query
  // queryConstantCode makes, and then 505. The other calls send one code each, in the order they
  // appear above.
  EXPECT_THAT(controlCodes(), ElementsAre(502, 503, 506, 509, 507, 513, 506, 505, 508));
  // Each forwarded operation deploys the forwarding primitive anew, in user
  // mode on the device's host.
  std::vector<std::string> added;
  for (const std::string& line : nQVOBLA110::runtimeLog()) {
    if (line.rfind("add ", 0) == 0) added.push_back(line);
  }
  // Eight entries against nine codes: both commands of the label read travel through one
  // deployment.
  EXPECT_EQ(added, std::vector<std::string>(8,
                                            "add nQVTARNR100::tRemotingCalibrationManagerSettings "
                                            "nQVTARNR100::tRemotingCalibrationManagerSupervisor {1,0,benchpc} "
                                            "id=1 bytes=64"));
}

TEST_F(tRemotingManagerTest, FailuresGiveTheFailureResultsAndLeaveTheRuntimeReleased) {
  tRemotingCalibrationManager m;
  bindTo(m, "benchpc");
  nQVOBLA110::failRuntimeControl(503, -50150);
  tStatus2 temperature;
  EXPECT_EQ(m.getLastCalibrationTemperature(0, temperature), -1.0);
  EXPECT_THAT(temperature, HasCode(-50150));

  nQVOBLA110::failRuntimeControl(506, -50150);
  nQVOBLA110::clearRuntimeLog();
  tStatus2 label;
  EXPECT_TRUE(m.getCalibrationLabel(label).empty());
  // The failed 506 ends the read, so 505 is not sent, yet the log must still show the runtime
  // being unreserved.
  EXPECT_THAT(controlCodes(), ElementsAre(506));
  EXPECT_FALSE(m.isDeployed());
  EXPECT_THAT(nQVOBLA110::runtimeLog(), ::testing::Contains("unreserve"));

  // The remote result -200157 is not passed through; the caller sees -200545, raised in the
  // manager's own source.
  remote().selfCalibrationResult = -200157;
  tStatus2 self;
  m.selfCalibrate(self);
  EXPECT_THAT(self, AllOf(HasCode(-200545), AtFile(kRemotingPath)));

  // The unary plus turns each captureless lambda into a plain function pointer, which gives the
  // braced list a single element type.
  for (auto unsupported : {+[](tRemotingCalibrationManager&r, tStatus2&s) {
                             uint32_t t = 0;
                             r.openSession(u"", t, s);
                           },
                           +[](tRemotingCalibrationManager&r, tStatus2&s) { r.restoreCalibration(s); }}) {
    tStatus2 s;
    unsupported(m, s);
    EXPECT_THAT(s, AllOf(HasCode(-50256), AtFile(kRemotingPath)));
  }

  tStatus2 failed;
  // A status that has already failed on entry makes both queries return their failure value,
  // 0xFFFFFFFF.
  nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -50150, "x", 1);
  EXPECT_EQ(m.queryConstantCode(failed), 0xFFFFFFFFu);
  EXPECT_EQ(m.queryDescriptorWord(failed), 0xFFFFFFFFu);

  // A release that cannot stop the supervisor is reported.
  nQVOBLA110::failRuntimeStep("stop", -50150);
  tStatus2 stop;
  EXPECT_EQ(m.getCalibrationLabel(stop), nQVSTL100::tWString(u""));
  EXPECT_THAT(stop, HasCode(-50150));
  EXPECT_FALSE(m.isDeployed());
}

// A class name the manager cannot copy for want of memory is reported, not
// kept as an empty or shortened name.
TEST_F(tRemotingManagerTest, AClassNameThatCannotBeCopiedIsReported) {
  tRemotingCalibrationManager m;
  bindTo(m, "benchpc");
  // Built ahead of the fault scope, so that the first allocation inside the scope belongs to the
  // setter and not to this argument.
  const nQVSTL100::tString name("nQVTARNR100::tZCalCalibrationManagerWithALongerName");
  tStatus2 status;
  {
    tFailNthAllocation fail(1);
    m.setCalibrationManagerClassName(name, status);
  }
  EXPECT_THAT(status, AllOf(HasCode(-50352), AtFile(kRemotingPath)));
}

TEST_F(tRemotingManagerTest, HostileLabelLengthsAreRefusedBeforeAnyBlockIsSizedByThem) {
  tRemotingCalibrationManager m;
  bindTo(m, "benchpc");
  remote().label = u"ab";
  // The first two cases give an absurd length in the reply to 506. The third gives a plausible 5
  // there, but the label reply then states 100 units.
  for (const auto& [code, stated] : {std::pair{1000000000u, 0u}, std::pair{0xFFFFFFFFu, 0u}, std::pair{5u, 100u}}) {
    remote().constantCode = code;
    remote().statedLabelUnits = stated;
    nQVOBLA110::clearRuntimeLog();
    tStatus2 status;
    EXPECT_TRUE(m.getCalibrationLabel(status).empty());
    EXPECT_THAT(status, AllOf(HasCode(-50150), AtFile(kRemotingPath))) << code << " " << stated;
    EXPECT_FALSE(m.isDeployed());
  }
}

TEST_F(tRemotingManagerTest, ADeviceOnTheLocalHostIsNotForwarded) {
  tRemotingCalibrationManager m;
  bindTo(m, "");
  // Every call gets a fresh status, since a failure left by the call before would by itself
  // produce failure results.
  const auto refused = [](auto call) {
    tStatus2 s;
    call(s);
    EXPECT_THAT(s, AllOf(HasCode(-50150), AtFile(kRemotingPath)));
  };
  // The inner parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  refused([&](tStatus2& s) { EXPECT_EQ(m.getLastCalibrationTime(0, s), (nQVPLOV100::tFixed128{0, 0})); });
  refused([&](tStatus2& s) { EXPECT_EQ(m.getLastCalibrationTemperature(0, s), -1.0); });
  refused([&](tStatus2& s) { EXPECT_TRUE(m.getCalibrationLabel(s).empty()); });
  refused([&](tStatus2& s) { m.setCalibrationLabel(u"x", s); });
  refused([&](tStatus2& s) { EXPECT_EQ(m.queryConstantCode(s), 0xFFFFFFFFu); });
  refused([&](tStatus2& s) { m.selfCalibrate(s); });
  refused([&](tStatus2& s) { EXPECT_EQ(m.queryDescriptorWord(s), 0xFFFFFFFFu); });
  // This query takes no status, so false is its only way to report the refusal.
  EXPECT_FALSE(m.isSelfCalibrationSupported());
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

}  // namespace
}  // namespace nQVTEST000
