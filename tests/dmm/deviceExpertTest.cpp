// The student device's multimeter device expert on a simulated student
// device: the fixed timing, the two supervisors' settings and their
// control operations, the one channel, and the calibration switch reaching
// both supervisors.
#include <memory>
#include <string>
#include <vector>

#include "module/dmm/tLumo_DMMChannelExpert.h"
#include "module/dmm/tLumo_DMMDeviceExpert.h"
#include "testPrelude.h"
#include "tests/ai/calibrationFixtures.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/interfaceHandles.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVOBLA100::tControlOperation;
using nQVTARNX100::tLumo_DMMDeviceExpert;
using nQVTEST000::tFakeTaskFacade;
using tOp = tFakeTaskFacade::tOp;

// The path is compared as the status reports it, backslashes included. The refusal of a second
// channel is expected from here, while a failed GUID query during that refusal is expected from
// the path of tDMMDeviceExpert, which is written with forward slashes.
constexpr char kDeviceExpertPath[] = "source\\qvmfxx\\lumo\\dmm\\tLumo_DMMDeviceExpert";
constexpr uint32_t kStudentDevice = 0x755B;
const nQVHUXO100::tGUID kMeterDevice(0xD0000001, 0x2, 0x3, {8, 7, 6, 5, 4, 3, 2, 1});

// Keeps the operations in the order they are offered, so that a test can compare a whole control
// list, order included.
class tOperationList final : public nQVQATA200::tControlOperationAdder {
 public:
  void add(const tControlOperation& item, tStatus2& status) override {
    // An operation offered under a fatal status is dropped, so the list holds what was added while
    // the status was still good.
    if (status.isNotFatal()) items.push_back(item);
  }
  std::vector<tControlOperation> items;
};

// The simulated student device: its calibration is the identity and its
// data format selector 1.
nQVVTS000::IvtsObjectEZPtr seedMeterDevice(uint32_t product = kStudentDevice) {
  // Each call seeds its record under the same GUID. The tests use that GUID again to recognize the
  // device in the kernel settings and to make its GUID query fail.
  nQVSIM000::tSimDeviceRecord device;
  device.guid = kMeterDevice;
  device.productNumber = product;
  device.simulated = 1;
  return nQVSIM000::seedDevice(device);
}

// The fixture owns expert through a raw pointer. A test that destroys it midway must set it to
// null at once, because TearDown destroys whatever the pointer still holds; after such a test
// destroy is called with null.
class DMMDeviceExpert : public nQVTEST000::tStoreTest {
 protected:
  void TearDown() override {
    // The expert goes before the base teardown, so it does not outlive the store fixture it was
    // initialized under.
    nQVTEST000::destroy(expert);
    expert = nullptr;
    nQVTEST000::tStoreTest::TearDown();
  }
  // Replaces the pointer without destroying an expert already there, so a caller that wants a
  // second one destroys the first beforehand. Creation has to succeed here; a run in which it may
  // fail goes through make instead. The reference comes back even when initialization failed, with
  // the reason in status.
  tLumo_DMMDeviceExpert& initialized(tStatus2& status, uint32_t product = kStudentDevice) {
    expert = nQVTEST000::createByName<tLumo_DMMDeviceExpert>("nQVTARNX100::tLumo_DMMDeviceExpert");
    expert->initialize(&facade, seedMeterDevice(product), status);
    return *expert;
  }
  void SetUp() override {
    nQVTEST000::tStoreTest::SetUp();
    // The configuration lists one physical channel, dmm, and has to be filled before channel
    // passes an iterator over it to the device expert.
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    (void)names.push_back(nQVSTL100::tWString(u"dmm"));
    tStatus2 s;
    configuration.setPhysicalChannelNames(names, s);
  }
  // The expert by its class name; null with the code of a failed creation.
  static tLumo_DMMDeviceExpert* make(tStatus2& status) {
    // One code runs through the class lookup and the creation and ends in status, so a failure of
    // either step reaches the caller the same way.
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tLumo_DMMDeviceExpert", code);
    auto* made = nQVTARNR100::createInstanceAs<tLumo_DMMDeviceExpert>(cls, code);
    nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
    return made;
  }
  // The pointer from createChannelExpert only tells whether the channel was accepted; what is
  // handed back is the expert the device expert holds. The check matters for a refused second
  // channel: getChannelExpert would still give the first one, and the caller would take the
  // refusal for a success.
  nQVTARNX100::tLumo_DMMChannelExpert* channel(tStatus2& status, const char16_t* name = u"Dev1/dmm") {
    nQVQATA200::iChannelExpert* made = expert->createChannelExpert(
        nQVSTL100::tWString(name), nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
    return made != nullptr ? static_cast<nQVTARNX100::tLumo_DMMChannelExpert*>(expert->getChannelExpert()) : nullptr;
  }
  // Runs one of the four control-list methods, given as a member pointer, on an empty list and a
  // status of its own. An empty result therefore cannot come from an error left in the test's
  // status.
  std::vector<tControlOperation> list(void (tLumo_DMMDeviceExpert::*add)(nQVQATA200::tControlOperationAdder&,
                                                                         tStatus2&)) {
    tOperationList l;
    tStatus2 s;
    (expert->*add)(l, s);
    EXPECT_THAT(s, IsClean());
    return l.items;
  }

  // Handed to the expert at initialization. It records the calls made to it and can be told to
  // refuse one. The record grows over the whole test unless clearCalls is called, so counts
  // include earlier commits.
  tFakeTaskFacade facade;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  tLumo_DMMDeviceExpert* expert = nullptr;
};

TEST_F(DMMDeviceExpert, InitializationFixesTheTimingAndNamesBothSupervisors) {
  tStatus2 status;
  auto& e = initialized(status);
  ASSERT_THAT(status, IsClean());
  // The timing leaves no choice: default, requested and effective value agree, and the range holds
  // 10390 alone.
  auto& timing = e.sampleTimingType();
  EXPECT_EQ(timing.getDefaultValue(), 10390);
  EXPECT_EQ(timing.getRequestedValue(), 10390);
  EXPECT_EQ(timing.getEffectiveValue(), 10390);
  ASSERT_NE(timing.getRange(), nullptr);
  EXPECT_EQ(timing.getRange()->count(), 1u);
  EXPECT_TRUE(timing.getRange()->contains(10390));
  EXPECT_EQ(e.getAttribute(4935, status), static_cast<nQVHUXO100::tObject*>(&timing));
  EXPECT_EQ(e.attributeProvider().getAttribute(4935, status), &timing);
  // An identifier the device expert does not serve gives null and leaves the status clean.
  EXPECT_EQ(e.getAttribute(4936, status), nullptr);
  EXPECT_THAT(status, IsClean());

  EXPECT_EQ(std::string(e.userSettings().getSupervisorClassName().c_str()), "nQVTARNR100::tMX981DMMUserSupervisor");
  EXPECT_EQ(e.userSettings().getEnvironment(), nQVOBLA100::tEnvironmentID(1, 0));
  EXPECT_EQ(std::string(e.dmmSettings().getSupervisorClassName().c_str()), "nQVTARNR100::tMX981DMMKernelSupervisor");
  EXPECT_EQ(e.dmmSettings().getEnvironment(), nQVOBLA100::tEnvironmentID(2, 0));
  // A control operation names its settings by this ID alone, so equal IDs would make the control
  // lists ambiguous.
  EXPECT_NE(e.userSettings().runtimePrimitiveID, e.dmmSettings().runtimePrimitiveID);
  EXPECT_EQ(e.dmmSettings().settings.resourceID.getGUID(), kMeterDevice);
  ASSERT_NE(e.getRetriever(), nullptr);
  // The device was seeded as simulated, and the retriever then reports that there is no
  // calibration. A device seeded with simulated at 0 takes the other path, where initialization
  // fails on the blob.
  EXPECT_EQ(e.getRetriever()->noCalibration(), 1u);
}

// The expert is the task's terminal, control and timing provider, asked by
// each interface's class record or by its identity token alike.
TEST_F(DMMDeviceExpert, EachInterfaceIsAnsweredByItsRecordAndByItsToken) {
  tStatus2 status;
  tLumo_DMMDeviceExpert& e = initialized(status);
  ASSERT_THAT(status, IsClean());
  // The cast goes through iTimingExpert to pick one tObject base. The four supported interfaces
  // must all be answered with this same pointer, whichever of them was asked for.
  auto* self = static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iTimingExpert*>(&e));
  const struct {
    const char* name;
    const void* token;
    nQVHUXO100::tObject* answer;
  } cases[] = {
      {"nQVQUIB200::iTerminalProviderExpert", &nQVQUIB200::iTerminalProviderExpert::___classID, self},
      {"nQVQATA200::iControlProviderExpert", &nQVQATA200::iControlProviderExpert::___classID, self},
      {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, self},
      {"nQVQATA200::iSupportedSyncStrategies", &nQVQATA200::iSupportedSyncStrategies::___classID, self},
      {"nQVQATA200::iWaitForNextSampleClockExpert", &nQVQATA200::iWaitForNextSampleClockExpert::___classID, nullptr},
  };
  for (const auto& c : cases) {
    const nQVTEST000::tInterfaceHandles handles(c.name, c.token);
    EXPECT_EQ(e.queryExpertInterface(handles.byRecord(), status), c.answer) << c.name;
    EXPECT_EQ(e.queryExpertInterface(handles.byToken(), status), c.answer) << c.name;
  }
  // The unsupported iWaitForNextSampleClockExpert is answered with null and no error, so the
  // status shared by all ten queries is still clean.
  EXPECT_THAT(status, IsClean());
}

TEST_F(DMMDeviceExpert, CommitDeploysBothSettingsOnceThenUpdatesThem) {
  tStatus2 status;
  auto& e = initialized(status);
  ASSERT_NE(channel(status), nullptr);
  ASSERT_THAT(status, IsClean());
  // Nothing is deployed before the first commit, so all four lists are empty although the channel
  // already exists.
  for (auto add :
       {&tLumo_DMMDeviceExpert::addCommitControlOperations, &tLumo_DMMDeviceExpert::addStartControlOperations,
        &tLumo_DMMDeviceExpert::addStopControlOperations, &tLumo_DMMDeviceExpert::addUncommitControlOperations}) {
    EXPECT_TRUE(list(add).empty());
  }
  e.verifyAndCommit(status);
  ASSERT_THAT(status, IsClean());
  const uint32_t user = e.userSettings().runtimePrimitiveID;
  const uint32_t dmm = e.dmmSettings().runtimePrimitiveID;
  // The first commit adds the user settings before the kernel settings, and the indexes below rely
  // on that order.
  const auto added = facade.callsOf(tOp::add);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].supervisorClassName, "nQVTARNR100::tMX981DMMUserSupervisor");
  EXPECT_EQ(added[1].supervisorClassName, "nQVTARNR100::tMX981DMMKernelSupervisor");
  EXPECT_EQ(added[1].environment, nQVOBLA100::tEnvironmentID(2, 0));
  // Commit names the user settings first and uncommit names them last, so the two are undone in
  // reverse. Start and stop name the user settings alone. The second number is the operation: 1 in
  // the commit list, 2 in start, 3 in stop and 4 in uncommit.
  EXPECT_THAT(list(&tLumo_DMMDeviceExpert::addCommitControlOperations),
              ElementsAre(tControlOperation{user, 1}, tControlOperation{dmm, 1}));
  EXPECT_THAT(list(&tLumo_DMMDeviceExpert::addStartControlOperations), ElementsAre(tControlOperation{user, 2}));
  EXPECT_THAT(list(&tLumo_DMMDeviceExpert::addStopControlOperations), ElementsAre(tControlOperation{user, 3}));
  EXPECT_THAT(list(&tLumo_DMMDeviceExpert::addUncommitControlOperations),
              ElementsAre(tControlOperation{dmm, 4}, tControlOperation{user, 4}));
  EXPECT_EQ(e.dmmSettings().settings.rangeIndex, 1u);  // [-10, 10] V requested: the 20 V range
  // The commit has also given the terminal the primitive ID of the user settings, the ones that
  // start and stop act on.
  EXPECT_EQ(e.getTerminal().getPrimitiveID(), user);
  EXPECT_EQ(e.getTerminal().getRawDataWidth(), 8u);

  e.verifyAndCommit(status);
  ASSERT_THAT(status, IsClean());
  // The record still holds the two additions of the first commit. A count of 2 therefore means
  // that the second commit added nothing and reached both settings through an update.
  EXPECT_EQ(facade.callsOf(tOp::add).size(), 2u);
  const auto updated = facade.callsOf(tOp::update);
  ASSERT_EQ(updated.size(), 2u);
  // Committed again as they were: neither changed.
  EXPECT_EQ(updated[0].changed, 0u);
  EXPECT_EQ(updated[1].changed, 0u);
}

// Settings whose addition the task refused are not deployed: the control
// lists name nothing of them, and the next commit adds them again.
TEST_F(DMMDeviceExpert, SettingsTheTaskRefusedAreNotNamedAndTheNextCommitAddsThem) {
  tStatus2 status;
  auto& e = initialized(status);
  ASSERT_NE(channel(status), nullptr);
  ASSERT_THAT(status, IsClean());
  // The refusal strikes the next addition alone. The user settings are added first, so they are
  // the ones refused.
  facade.failNext(tOp::add, -50103);
  e.verifyAndCommit(status);
  EXPECT_THAT(status, HasCode(-50103));
  EXPECT_FALSE(e.userSettings().isDeployed());
  const uint32_t user = e.userSettings().runtimePrimitiveID;
  for (auto add :
       {&tLumo_DMMDeviceExpert::addCommitControlOperations, &tLumo_DMMDeviceExpert::addStartControlOperations,
        &tLumo_DMMDeviceExpert::addStopControlOperations, &tLumo_DMMDeviceExpert::addUncommitControlOperations}) {
    // This checks that the refused settings are absent, not that the list is empty; an empty list
    // passes as well.
    for (const tControlOperation& op : list(add)) EXPECT_NE(op.runtimePrimitiveID, user);
  }

  // The status still carries -50103 and would fail the check for a clean second commit.
  status.clear();
  e.verifyAndCommit(status);
  ASSERT_THAT(status, IsClean());
  const auto added = facade.callsOf(tOp::add);
  // The three additions are the refused one, then the user and the kernel settings of the second
  // commit. The kernel settings were thus not tried after the refusal; had they been deployed
  // then, the second commit would have updated them.
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(added[1].supervisorClassName, "nQVTARNR100::tMX981DMMUserSupervisor") << "added again";
  EXPECT_TRUE(facade.callsOf(tOp::update).empty());
  EXPECT_THAT(list(&tLumo_DMMDeviceExpert::addStartControlOperations), ElementsAre(tControlOperation{user, 2}));
}

TEST_F(DMMDeviceExpert, TheCalibrationSwitchReachesBothSupervisorsAndTheChain) {
  // Each round builds its own expert, so the value 1 is not tested on top of what the round with 0
  // left behind.
  for (const uint32_t readerCalibrates : {0u, 1u}) {
    SCOPED_TRACE(readerCalibrates);
    tStatus2 status;
    auto& e = initialized(status);
    auto* c = channel(status);
    ASSERT_NE(c, nullptr);
    // The switch is set once, on the channel. The commit has to carry it to applyCalibration in
    // the user settings and to calibrationSwitch in the kernel settings, both checked below.
    nQVTEST000::setByApplication<uint32_t>(&c->calibrationSwitch(), readerCalibrates);
    nQVTEST000::setByApplication<int32_t>(c->map().getAttribute(1685, status), 10350);
    nQVTEST000::setByApplication<double>(c->map().getAttribute(6110, status), 0.5);
    nQVTEST000::setByApplication<double>(c->map().getAttribute(6109, status), 1.0);
    e.verifyAndCommit(status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(e.userSettings().settings.reading.applyCalibration, readerCalibrates);
    EXPECT_EQ(e.userSettings().settings.reading.usageType, 10350);
    // The user settings refer to the kernel settings by primitive ID, so the reading must carry
    // the ID those settings really have.
    EXPECT_EQ(e.userSettings().settings.reading.dmmPrimitiveID, e.dmmSettings().runtimePrimitiveID);
    EXPECT_EQ(e.dmmSettings().settings.calibrationSwitch, readerCalibrates);
    // Usage type 10350 with 0.5 to 1.0 selects the range from -2 to 2, which has index 4 in the
    // student device's table.
    EXPECT_EQ(e.dmmSettings().settings.rangeIndex, 4u);
    const auto& coefficients = c->polynomialExpression().getScalingValues();
    // An offset of 0 and a gain of 1 leave a value as it is. A simulated device gives this
    // identity in both rounds, whichever side is to calibrate.
    EXPECT_THAT(std::vector<double>(coefficients.begin(), coefficients.end()), ElementsAre(0.0, 1.0));
    EXPECT_EQ(c->dataSpecification().getDataType(), 6u);
    // The next round's call of initialized would overwrite the pointer, and after the last round
    // TearDown would destroy the same expert again.
    nQVTEST000::destroy(expert);
    expert = nullptr;
  }
}

TEST_F(DMMDeviceExpert, ASecondChannelIsRefusedNamingTheDeviceAndTheFirstStays) {
  tStatus2 status;
  auto& e = initialized(status);
  auto* first = channel(status);
  ASSERT_NE(first, nullptr);
  // The refusal gets a status of its own, so that the outer one can still show at the end that
  // destroying the channel went cleanly.
  tStatus2 second;
  EXPECT_EQ(channel(second, u"Dev1/other"), nullptr);
  EXPECT_THAT(second, AllOf(HasCode(-200371), At(kDeviceExpertPath, 223)));
  ASSERT_NE(second.getDescription(), nullptr);
  EXPECT_EQ(nQVTEST000::describeItems(*second.getDescription()).at(0).key, 1);
  EXPECT_EQ(static_cast<nQVTARNX100::tDMMChannelExpert*>(first), e.getChannelExpert());

  // A device that cannot give its GUID for the refusal says why instead.
  const uint32_t guidQuery = nQVVTS000::keyOf(nQVVTS000::tVtsQuery::guid);
  // The first result code is translated to -50401; the second is handed on unchanged. In both
  // rounds the failed query hides the refusal itself, because the GUID is needed to describe it.
  for (const auto& [hr, code] : {std::pair{static_cast<int32_t>(0x80040309u), -50401},
                                 std::pair{static_cast<int32_t>(0x80004005u), static_cast<int32_t>(0x80004005u)}}) {
    nQVTEST000::localStore().failOperation(kMeterDevice, guidQuery, hr);
    tStatus2 third;
    EXPECT_EQ(channel(third, u"Dev1/other"), nullptr);
    EXPECT_THAT(third, AllOf(HasCode(code), At("source/qvmfxx/dmm/tDMMDeviceExpert", 102))) << hr;
  }
  EXPECT_EQ(static_cast<nQVTARNX100::tDMMChannelExpert*>(first), e.getChannelExpert());

  // The stored name in other letters destroys it.
  e.destroyChannelExpert(nQVSTL100::tWString(u"DEV1/DMM"), status);
  EXPECT_EQ(e.getChannelExpert(), nullptr);
  EXPECT_THAT(status, IsClean());
}

TEST_F(DMMDeviceExpert, AChannelThatCouldNotBeBuiltIsDeletedAndLeavesRoomForTheNext) {
  tStatus2 status;
  initialized(status);
  ASSERT_THAT(status, IsClean());
  // The first function gives a run a fresh expert without a channel; the second is the run itself,
  // which creates the channel while an allocation may fail.
  const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        nQVTEST000::destroy(expert);
        expert = nullptr;
        tStatus2 s;
        initialized(s);
      },
      [&] {
        tStatus2 s;
        auto* made = channel(s);
        // The planned failure has to end before the checks and the retry, since the retry is
        // expected to succeed.
        nQVTEST000::endPlannedFailure();
        nQVTEST000::tSweepOutcome<bool> outcome{s.getCode(), made != nullptr};
        if (s.isFatal()) {
          EXPECT_EQ(made, nullptr);
          // A half-built channel must not stay behind. The device expert takes only one, so a
          // leftover would turn the retry into a refused second channel.
          EXPECT_EQ(expert->getChannelExpert(), nullptr);
          tStatus2 retry;
          EXPECT_NE(channel(retry), nullptr);
          EXPECT_THAT(retry, IsClean());
        }
        return outcome;
      });
  // At least one failure must have come out as an error; otherwise the branch with the retry would
  // have proved nothing.
  EXPECT_GT(summary.reported, 0u);
}

TEST_F(DMMDeviceExpert, InitializeAndOneCommitUnderAllocationFailures) {
  nQVTEST000::sweepAllocationFailures(
      [&] {
        // Expert, store and recorded calls are all reset, so that one run's outcome does not
        // depend on the run before it.
        nQVTEST000::destroy(expert);
        expert = nullptr;
        nQVTEST000::localStore().removeAll();
        facade.clearCalls();
      },
      [&] {
        tStatus2 s;
        // Creation itself can fail here, so the expert comes from make and is used only when it is
        // not null.
        expert = make(s);
        if (expert != nullptr) {
          expert->initialize(&facade, seedMeterDevice(), s);
          // The returned pointer is not needed. A failure stays in s, which the commit receives
          // too.
          channel(s);
          expert->verifyAndCommit(s);
        }
        nQVTEST000::endPlannedFailure();
        nQVTEST000::tSweepOutcome<uint64_t> outcome{s.getCode(), 0};
        if (expert != nullptr) {
          // Packs the result into one number: the range index from bit 8 up, then 2 for deployed
          // user settings and 1 for deployed kernel settings. With range index 1 and both deployed
          // this is 256 + 2 + 1 = 259; without an expert it stays 0.
          outcome.result = (static_cast<uint64_t>(expert->dmmSettings().settings.rangeIndex) << 8) |
                           (expert->userSettings().isDeployed() ? 2u : 0u) |
                           (expert->dmmSettings().isDeployed() ? 1u : 0u);
        }
        return outcome;
      });
}

}  // namespace

namespace {

// The student device's own record does not give the calibration blob's
// layout in full, so a device of it that is not simulated cannot have its
// blob read: initialization says so instead of running on made-up pairs.
TEST_F(DMMDeviceExpert, ARealStudentDevicesBlobCannotBeReadAndInitializationSaysSo) {
  // The record is filled in by hand because seedMeterDevice seeds a simulated device, which never
  // gets as far as reading a blob.
  nQVSIM000::tSimDeviceRecord device;
  device.guid = kMeterDevice;
  device.productNumber = kStudentDevice;
  device.simulated = 0;
  // A blob of 800 bytes is present, so the expected error is about reading it and not about its
  // absence.
  device.calibrationBlob = std::vector<uint8_t>(4 * 200, 0);
  tStatus2 status;
  expert = make(status);
  expert->initialize(&facade, nQVSIM000::seedDevice(device), status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At(kRetrieverPath, 118)));
  EXPECT_FALSE(expert->userSettings().isDeployed());
  // A completed initialization names the supervisor class. The empty name shows that this one
  // stopped before it set up the user settings.
  EXPECT_EQ(expert->userSettings().getSupervisorClassName().size(), 0u);
}

}  // namespace

namespace {

// Reduces each terminal to its primitive ID, which is what tells one description from the next in
// the test below.
class tTerminalList final : public nQVQUIB200::tTerminalAdder {
 public:
  void add(const nQVQUIB200::tTerminal& item, tStatus2& status) override {
    if (status.isNotFatal()) primitives.push_back(item.getPrimitiveID());
  }
  std::vector<uint32_t> primitives;
};

// The terminal is handed out with its changed flag, which stays clear until
// its description really changes.
TEST_F(DMMDeviceExpert, TheTerminalReportsAChangeOnlyWhenItsDescriptionChanges) {
  tStatus2 status;
  auto& e = initialized(status);
  ASSERT_THAT(status, IsClean());
  e.updateStreamDescription(nQVOBLA100::tEnvironmentID(1, 0), 7, status);
  tTerminalList terminals;
  uint32_t changed = 0;
  // Handing out the terminals reports the flag and clears it: changed is 1 here, and
  // isTerminalChanged is 0 right after.
  e.getTerminals(terminals, changed, status);
  EXPECT_EQ(changed, 1u);
  EXPECT_THAT(terminals.primitives, ElementsAre(7u));
  EXPECT_EQ(e.isTerminalChanged(), 0u);
  // The same environment and ID 7 again are no change, so the flag stays 0; ID 8 below is one and
  // sets it to 1.
  e.updateStreamDescription(nQVOBLA100::tEnvironmentID(1, 0), 7, status);
  EXPECT_EQ(e.isTerminalChanged(), 0u);
  e.updateStreamDescription(nQVOBLA100::tEnvironmentID(1, 0), 8, status);
  EXPECT_EQ(e.isTerminalChanged(), 1u);
  EXPECT_EQ(e.getTerminal().getPrimitiveID(), 8u);
  EXPECT_EQ(e.getTerminal().getStreamFlavor(), e.getStreamFlavor());
  EXPECT_THAT(status, IsClean());

  nQVQATA200::tSyncStrategyNameCollector strategies;
  e.getSupportedSyncStrategies(strategies, status);
  ASSERT_EQ(strategies.names().size(), 1u);
  EXPECT_EQ(std::string(strategies.names()[0].c_str()), "nQVKASK100::tSorba2SyncStrategy");
}

// ---- a reused expert against a fresh one ----------------------------------------------------

struct tMeterStep {
  // More than a label: the reuse test expects a negative status code exactly for the steps whose
  // text ends with "refused".
  const char* what;
  // The complete settings of the step, not a difference from the last one. An attribute set
  // earlier and not listed here goes back to its default.
  std::vector<nQVTEST000::tSetting> channel;
};

// The device expert with its channel on a simulated student device; the
// application's values as the last step left them.
struct tMeter {
  // Builds without a test fixture what DMMDeviceExpert builds with one, so that the comparison can
  // make a fresh meter whenever it needs one.
  tMeter() {
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    (void)names.push_back(nQVSTL100::tWString(u"dmm"));
    tStatus2 s;
    configuration.setPhysicalChannelNames(names, s);
    expert = nQVTEST000::createByName<tLumo_DMMDeviceExpert>("nQVTARNX100::tLumo_DMMDeviceExpert");
    expert->initialize(&facade, seedMeterDevice(), s);
    expert->createChannelExpert(nQVSTL100::tWString(u"Dev1/dmm"),
                                nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), s);
    channel = static_cast<nQVTARNX100::tLumo_DMMChannelExpert*>(expert->getChannelExpert());
    EXPECT_THAT(s, IsClean());
  }
  ~tMeter() {
    // The expert is destroyed first. After that the local store is emptied of everything, not of
    // this meter's device alone.
    nQVTEST000::destroy(expert);
    nQVTEST000::localStore().removeAll();
  }
  // A copy would destroy the same expert twice, and the expert was initialized with the address of
  // this object's own facade.
  tMeter(const tMeter&) = delete;
  tMeter& operator=(const tMeter&) = delete;

  tFakeTaskFacade facade;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  tLumo_DMMDeviceExpert* expert = nullptr;
  // Borrowed from the device expert and never destroyed here.
  nQVTARNX100::tLumo_DMMChannelExpert* channel = nullptr;
  // Lets applyAsApplication see which settings of the last step the next one no longer has.
  std::vector<nQVTEST000::tSetting> applied;
};

// What a verification and commit hands on: the status, every effective
// value of the device and channel experts, the deployed settings and the
// four control lists.  A refused step hands on its status alone.
nQVTEST000::tReuseFamily<tMeter, tMeterStep> meterFamily() {
  nQVTEST000::tReuseFamily<tMeter, tMeterStep> f;
  f.makeFresh = [] { return std::make_unique<tMeter>(); };
  f.run = [](tMeter& m, const tMeterStep& step) {
    EXPECT_TRUE(nQVTEST000::applyAsApplication(m.channel->map(), m.applied, step.channel)) << step.what;
    // A commit yields a single phase, which is why the tests read each step's result at index 0.
    std::vector<nQVTEST000::tHandedOn> phases(1);
    nQVTEST000::tHandedOn& h = phases[0];
    tStatus2 status;
    m.expert->verifyAndCommit(status);
    // The status is taken before the early return, so a refused step can still be compared by its
    // code and place.
    nQVTEST000::takeStatus(h, status);
    if (status.isFatal()) return phases;
    nQVQATA200::iDeviceExpertAccessor& accessor = *m.expert;
    // The identifiers come from the expert's own enumeration, so an attribute added to the device
    // expert is compared without a change here.
    nQVTEST000::takeEnumeratedValues(
        h, "device ", [&](auto& adder, tStatus2& s) { accessor.enumerateAttributeIDs(adder, s); },
        [&](uint32_t id, tStatus2& s) { return accessor.queryDeviceAttributePtr(id, s); });
    nQVTEST000::takeValues(h, m.channel->map(), "channel ");
    nQVTEST000::takeDeployed(h, m.facade);
    nQVTEST000::takeControls(h, "commit", *m.expert, &tLumo_DMMDeviceExpert::addCommitControlOperations);
    nQVTEST000::takeControls(h, "start", *m.expert, &tLumo_DMMDeviceExpert::addStartControlOperations);
    nQVTEST000::takeControls(h, "stop", *m.expert, &tLumo_DMMDeviceExpert::addStopControlOperations);
    nQVTEST000::takeControls(h, "uncommit", *m.expert, &tLumo_DMMDeviceExpert::addUncommitControlOperations);
    return phases;
  };
  return f;
}

// One meter verified and committed through every ordered pair of its
// measurements (DC volts, Vrms, ohms), a measurement changed alone,
// ranges across the table and back, the calibration switch and a refused
// range hands on at every step what a
// fresh meter given the same settings hands on.
TEST_F(DMMDeviceExpert, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  const auto usage = [](int32_t type) { return tSetting{1685, type}; };
  // These are the ends of the requested range, 6166 low and 6165 high. The lambda limits below
  // sets another pair, the minimum 6110 and the maximum 6109.
  const auto range = [](double low, double high) { return std::vector<tSetting>{{6166, low}, {6165, high}}; };
  const auto with = [](std::vector<tSetting> a, std::vector<tSetting> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto limits = [](double minimum, double maximum) {
    return std::vector<tSetting>{{6110, minimum}, {6109, maximum}};
  };
  // Source 10200 with the value 0.001 counts as excitation in use, which the resistance
  // measurement needs for its ranges.
  const std::vector<tSetting> excited = {{6132, int32_t{10200}}, {6133, 0.001}};
  const std::vector<tMeterStep> kinds = {
      {"DC volts", {usage(10322)}},
      {"Vrms", with({usage(10350)}, limits(0.5, 1.0))},
      {"ohms", with(with({usage(10278)}, limits(0.0, 150.0)), excited)},
  };
  std::vector<tMeterStep> steps = nQVTEST000::everyOrderedPair(kinds);
  // These steps follow the pairs on the same meter. The first three change the usage type while
  // the limits stay at 0.5 and 1.0. The refused request, whose upper end of 70 lies beyond the
  // widest range of 60, is followed by a valid one to show that the refusal leaves nothing behind.
  const std::vector<tMeterStep> more = {
      {"DC volts on the limits of Vrms", with({usage(10322)}, limits(0.5, 1.0))},
      kinds[1],
      {"DC volts on the limits of Vrms again", with({usage(10322)}, limits(0.5, 1.0))},
      {"DC volts within 0.2 V", with({usage(10322)}, range(-0.1, 0.1))},
      {"DC volts within 2 V", with({usage(10322)}, range(-0.3, 0.3))},
      {"DC volts beyond every range, refused", with({usage(10322)}, range(-10, 70))},
      {"DC volts within 0.2 V again", with({usage(10322)}, range(-0.1, 0.1))},
      {"DC volts calibrated by the reader", {usage(10322), {0x2FF8, uint32_t{1}}}},
      {"DC volts", {usage(10322)}},
      // The excitation the ohm range's entry gave an unset 6133 is not the
      // next task's: nothing set, it reads the default again.
      {"4-wire ohms with the excitation at its default",
       {usage(10302), {6109, 0.0}, {6110, 0.0}, {6165, 60.0}, {6166, 0.15}}},
      {"nothing set", {}},
  };
  steps.insert(steps.end(), more.begin(), more.end());
  const auto reused = nQVTEST000::expectReuseActsAsFresh(meterFamily(), steps);
  ASSERT_EQ(reused.size(), steps.size());
  // Agreement with a fresh meter is not enough, since both could fail alike. This loop also pins
  // which steps are refused and which succeed.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(reused[i][0].code < 0, std::string(steps[i].what).ends_with("refused"))
        << steps[i].what << " " << reused[i][0].code;
  }
}

// The excitation check's earlier result stands only while every input it
// came from is unchanged: a usage type that selects another range, and
// 12369 set alone, are checked again as a fresh meter checks them.
TEST_F(DMMDeviceExpert, TheExcitationCheckIsMadeAgainWhenTheUsageTypeOrTheLowResistanceModeChanges) {
  using nQVTEST000::tSetting;
  const auto usage = [](int32_t type) { return tSetting{1685, type}; };
  const auto with = [](std::vector<tSetting> a, std::vector<tSetting> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<tSetting> limits = {{6166, -1.0}, {6165, 1.0}, {6110, 0.0}, {6109, 0.3}};
  const std::vector<tSetting> ohms = {{6166, 0.0}, {6165, 150.0}, {6110, 0.0}, {6109, 0.3}};
  // With the excitation value at its default the ohm range's scale factor
  // is 0 until the check gives it the range's excitation: minimum and
  // maximum at 0 pass the scaled limits of [0, 0].
  const std::vector<tSetting> unscaled = {{6166, -1.0}, {6165, 1.0}, {6110, 0.0}, {6109, 0.0}};
  const std::vector<tSetting> unscaledOhms = {{6166, 0.0}, {6165, 150.0}, {6110, 0.0}, {6109, 0.0}};
  // With source 10230 the excitation is not in use, so the DC voltage step passes although no ohm
  // range carries the value 0.002.
  const std::vector<tSetting> noSource = {{6132, int32_t{10230}}, {6133, 0.002}};
  const std::vector<tSetting> excited = {{6132, int32_t{10200}}, {6133, 0.001}};
  struct tCase {
    const char* what;
    std::vector<tMeterStep> steps;
    int32_t lastCode;
    uint32_t lastLine;
  };
  // Each case has two steps on one meter. The first passes and leaves an excitation result behind;
  // the second changes an input of that result and must not be judged by it.
  const tCase cases[] = {
      {"an excitation value the ohm range does not carry",
       {{"DC volts without a source", with(with({usage(10322)}, limits), noSource)},
        {"ohms at 0.002, refused", with(with({usage(10278)}, ohms), noSource)}},
       -200077,
       496},
      {"the excitation value left at its default",
       {{"DC volts without a source", with(with({usage(10322)}, unscaled), {{6132, int32_t{10230}}})},
        {"ohms", with(with({usage(10278)}, unscaledOhms), {{6132, int32_t{10230}}})}},
       0,
       0},
      {"the low-resistance mode set alone",
       {{"DC volts excited", with(with({usage(10322)}, limits), excited)},
        {"DC volts in low-resistance mode, refused",
         with(with(with({usage(10322)}, limits), excited), {{0x3051, uint32_t{1}}})}},
       -200077,
       516},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(meterFamily(), c.steps);
    ASSERT_EQ(reused.size(), 2u);
    // The first step has to succeed, or there would be no earlier result for the second one to
    // reuse wrongly.
    EXPECT_EQ(reused[0][0].code, 0);
    EXPECT_EQ(reused[1][0].code, c.lastCode) << reused[1][0].where;
    // A clean status has no place to compare. For an error, where ends with a colon and the number
    // expected here, which tells apart two refusals that share the code -200077.
    if (c.lastCode != 0) {
      EXPECT_TRUE(reused[1][0].where.ends_with(":" + std::to_string(c.lastLine))) << reused[1][0].where;
    }
  }
}

}  // namespace
