// The device firmware manager on the sim's firmware board: the update
// decision, the automatic-update setting, the upload with its checks, the
// actions and the recovery from a fault at every step of an update.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/firmware/tFirmwareAction.h"
#include "module/runtime/driverparams/driverParameters.h"
#include "platform/kevau/threads.h"
#include "platform/win32/threads.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/failureSweep.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tDeviceFirmwareManager;
using nQVTEST000::tItem;
using nQVTRAX100::tStatus2;
using ::testing::ElementsAre;

constexpr char16_t kParametersKey[] = u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters";
const nQVSTL100::tWString kTargetText(u"22.8.0m209");
const nQVSTL100::tWString kSecondText(u"22.8.0m207");

class tFirmwareManagerTest : public tFirmwareBoardTest {
 protected:
  void TearDown() override {
    manager.reset();
    tFirmwareBoardTest::TearDown();
  }
  tDeviceFirmwareManager& make(uint32_t simulated = 0) {
    manager.reset(nQVKEVA100::newObject<tDeviceFirmwareManager>(nullptr));
    tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    manager->initialize(record, simulated, proxy, status);
    EXPECT_THAT(status, IsClean());
    return *manager;
  }
  bool needed(nQVSTL100::tWString* target = nullptr) {
    tStatus2 status;
    nQVSTL100::tWString text;
    const bool r = manager->isUpdateNeeded(text, status);
    EXPECT_THAT(status, IsClean());
    if (target != nullptr) *target = text;
    return r;
  }
  // Lines of the event log, as {severity, text}.
  static std::vector<std::pair<uint32_t, std::string>> logLines() {
    std::vector<std::pair<uint32_t, std::string>> r;
    for (const auto& e : nQVKEVA100::eventLogEntries()) {
      if (e.kind == nQVKEVA100::tEventLogEntry::tKind::line) r.emplace_back(e.severity, e.text);
    }
    return r;
  }
  // The device is on the target: its flash holds the target image, the
  // version is recorded and the in-progress word is 0.
  void expectOnTarget() {
    EXPECT_EQ(board().flash(), nQVSIM000::firmwareImage(kImageHardware, kImageOldest, model.flashSize));
    EXPECT_TRUE(board().flashComplete());
    EXPECT_EQ(board().storedFirmwareVersion(), kTargetVersion);
    EXPECT_EQ(board().progressWord(), 0u);
  }
  struct tDelete {
    void operator()(tDeviceFirmwareManager* m) const { nQVKEVA100::deleteObject(m); }
  };
  std::unique_ptr<tDeviceFirmwareManager, tDelete> manager;

 public:
#ifndef _WIN32
  // An image that is a FIFO, for the cases that arrange one.
  std::unique_ptr<tFifoImage> fifo;
#endif

 protected:
  uint32_t ignored = 0;
  tStatus2 ignoredStatus;
};

TEST_F(tFirmwareManagerTest, ASimulatedDeviceHasNothingToDo) {
  addBoard(0);
  installImages();
  tDeviceFirmwareManager& m = make(1);
  EXPECT_FALSE(needed());
  tStatus2 status;
  nQVSTL100::tWString version(u"x");
  m.getCurrentFirmwareVersion(version, status);
  EXPECT_EQ(version.size(), 0u);
  EXPECT_FALSE(m.isAutoUpdateDisabled(status));
  m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
  EXPECT_THAT(status, IsClean());
  board().controls.clear();
  m.uploadFirmware(kTargetText, status);  // an installed version: nothing is flashed
  EXPECT_THAT(status, IsClean());
  EXPECT_TRUE(board().writes.empty());
  EXPECT_TRUE(board().controls.empty());
}

TEST_F(tFirmwareManagerTest, TheDecisionFollowsTheStoredVersionTheDeviceAndTheSettings) {
  struct tCase {
    const char* what;
    void (*arrange)(tFirmwareManagerTest&);
    bool needed;
  };
  const tCase cases[] = {
      {"stored one below the target", [](tFirmwareManagerTest&) {}, true},
      {"stored equal to the target", [](tFirmwareManagerTest& t) { t.board().writeUserSection(1, kTargetVersion); },
       false},
      {"disabled on the device", [](tFirmwareManagerTest& t) { t.board().writeUserSection(0, kOlderVersion); }, false},
      {"disabled by the driver parameter",
       [](tFirmwareManagerTest&) { nQVWIN000::registrySetDword(kParametersKey, u"DisableAutoUpdate", 1); }, false},
      // The earlier control 61 of the compatibility check runs on a status
      // it drops; the decision's own control 61 then fails too.
      {"control 61 fails",
       [](tFirmwareManagerTest& t) {
         t.board().writeUserSection(1, kTargetVersion);
         nQVOBLA120::scriptDriverControl(t.model.guid, 61, -50150);
       },
       true},
      {"running firmware newer than the target",
       [](tFirmwareManagerTest& t) {
         t.board().loadFlash(nQVSIM000::firmwareImage(kImageHardware + 1, kImageOldest, t.model.flashSize));
         t.board().writeUserSection(1, kOlderVersion);
         nQVWIN000::registrySetDword(kParametersKey, u"DisableAutoUpdate", 0);
       },
       false},
      {"nothing installed",
       [](tFirmwareManagerTest&) { nQVWIN000::registryDeleteKey(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str()); },
       false},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVOBLA120::clearDriverScripts();
    nQVWIN000::registryDeleteValue(kParametersKey, u"DisableAutoUpdate");
    addBoard();
    installImages();
    make();
    c.arrange(*this);
    nQVSTL100::tWString target;
    EXPECT_EQ(needed(&target), c.needed);
    EXPECT_EQ(std::u16string(target.c_str()), c.needed ? u"22.8.0m209" : u"");
  }
}

TEST_F(tFirmwareManagerTest, TheDriverParameterIsReadAgainForEveryDecision) {
  addBoard();
  installImages();
  make();
  nQVWIN000::registrySetDword(kParametersKey, u"DisableAutoUpdate", 1);
  EXPECT_FALSE(needed());
  nQVWIN000::registrySetDword(kParametersKey, u"DisableAutoUpdate", 0);
  EXPECT_TRUE(needed());
}

TEST_F(tFirmwareManagerTest, TheDefaultVersionIsTheNewestOneThatSuitsTheProduct) {
  addBoard();
  installImages();
  // Newer, but for products up to a version below this one's.
  nQVSIM000::seedFirmwareImage(kFirmwareKey, "newest", 0x17000000, kBoardVersion - 1, kImageOldest,
                               nQVSIM000::firmwareImage(kBoardVersion - 1, kImageOldest, model.flashSize));
  tDeviceFirmwareManager& m = make();
  const auto available = [&](std::u16string& defaultText) {
    nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> list;
    nQVSTL100::tWString defaultVersion;
    tStatus2 status;
    m.getAvailableVersions(list, defaultVersion, status);
    EXPECT_THAT(status, IsClean());
    defaultText = defaultVersion.c_str();
    std::vector<std::u16string> texts;
    for (const auto& t : list) texts.emplace_back(t.c_str());
    return texts;
  };
  std::u16string defaultText;
  EXPECT_THAT(available(defaultText), ElementsAre(u"23.0.0a0", u"22.8.0m209", u"22.8.0m208"));
  EXPECT_EQ(defaultText, u"22.8.0m209");
  // None suits: the newest is the default, and it is not installable.
  nQVWIN000::registryDeleteKey(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str());
  nQVSIM000::seedFirmwareImage(kFirmwareKey, "newest", 0x17000000, kBoardVersion - 1, kImageOldest,
                               nQVSIM000::firmwareImage(kBoardVersion - 1, kImageOldest, model.flashSize));
  EXPECT_THAT(available(defaultText), ElementsAre(u"23.0.0a0"));
  EXPECT_EQ(defaultText, u"23.0.0a0");
  tStatus2 verdict;
  tStatus2 status;
  m.isVersionInstallable(nQVSTL100::tWString(u"23.0.0a0"), verdict, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_THAT(verdict, HasCode(-201168));
  EXPECT_FALSE(needed());
}

TEST_F(tFirmwareManagerTest, VersionTextsCompareIgnoringCase) {
  addBoard();
  board().writeUserSection(0, kTargetVersion);
  installImages();
  tDeviceFirmwareManager& m = make();
  tStatus2 status;
  EXPECT_TRUE(m.isVersionInstalled(nQVSTL100::tWString(u"22.8.0M209"), status));
  EXPECT_FALSE(m.isVersionInstalled(nQVSTL100::tWString(u"22.8.0m208"), status));
  EXPECT_THAT(status, IsClean());
  nQVSTL100::tWString current;
  m.getCurrentFirmwareVersion(current, status);
  EXPECT_EQ(std::u16string(current.c_str()), u"22.8.0m209");
  m.isVersionInstalled(nQVSTL100::tWString(u"1.0.0a0"), status);
  EXPECT_THAT(status, HasCode(-201378));
}

TEST_F(tFirmwareManagerTest, WritingTheAutoUpdateAttribute) {
  // Its present value: nothing is written.
  addBoard(1);
  installImages();
  tDeviceFirmwareManager& m = make();
  board().writes.clear();
  tStatus2 status;
  m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
  EXPECT_THAT(status, IsClean());
  EXPECT_TRUE(board().writes.empty());
  m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<int32_t>(1), status);
  EXPECT_THAT(status, HasCode(-89000));
  tStatus2 other;
  m.writeAttribute(nQVTARNR100::kCurrentFirmwareVersionAttribute, nQVPEVA100::tValue<uint32_t>(1), other);
  EXPECT_THAT(other, HasCode(-200197));

  // Enabled on a device that needs an update: an update thread runs it.
  addBoard(0);
  make();
  tStatus2 enable;
  manager->writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), enable);
  EXPECT_THAT(enable, IsClean());
  manager.reset();  // joins the update thread
  expectOnTarget();
  EXPECT_EQ(board().autoUpdateWord(), 1);

  // Disabled and enabled again on a device that needs the update once more:
  // the new thread replaces the one that ran, which is joined and freed.
  addBoard(0);
  const int64_t blocks = nQVKEVA100::liveAllocations();
  make();
  tStatus2 again;
  manager->writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), again);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((board().storedFirmwareVersion() != kTargetVersion || manager->state() != nQVTARNR100::kFirmwareStateReady) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  manager->writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(0), again);
  board().writeUserSection(0, kOlderVersion);
  manager->writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), again);
  EXPECT_THAT(again, IsClean());
  manager.reset();
  expectOnTarget();
  EXPECT_EQ(nQVKEVA100::liveAllocations(), blocks);

  // ...unless control 63 reports an update in progress.
  addBoard(0);
  make();
  nQVOBLA120::scriptDriverControl(model.guid, 63, -201377);
  tStatus2 busy;
  manager->writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), busy);
  manager.reset();
  EXPECT_EQ(board().storedFirmwareVersion(), kOlderVersion);
  EXPECT_THAT(board().controls, ::testing::Not(::testing::Contains(67u)));
}

TEST_F(tFirmwareManagerTest, AnUploadWritesBlocksOfAtMost4096BytesThenRecordsTheVersionAndResets) {
  addBoard(0);
  installImages();
  tDeviceFirmwareManager& m = make();
  board().writes.clear();
  board().controls.clear();
  nQVOBLA110::clearRuntimeLog();
  static std::vector<int32_t> progress;
  progress.clear();
  const auto hook = [](void* context) {
    progress.push_back(static_cast<tDeviceFirmwareManager*>(context)->progress());
  };
  nQVKEVA100::addYieldHook(hook, &m);
  tStatus2 status;
  m.uploadFirmware(kTargetText, status);
  nQVKEVA100::removeYieldHook(hook, &m);
  EXPECT_THAT(status, IsClean());
  EXPECT_THAT(progress, ElementsAre(40, 81, 100));
  const uint32_t a = model.flashAddress;
  const uint32_t w = model.progressWordAddress;
  std::vector<std::pair<uint32_t, uint32_t>> writes;
  for (const auto& x : board().writes) writes.emplace_back(x.address, x.count);
  ASSERT_EQ(writes.size(), 6u);
  EXPECT_EQ(writes[0], std::make_pair(w, 4u));
  EXPECT_EQ(writes[1], std::make_pair(a, 4096u));
  EXPECT_EQ(writes[2], std::make_pair(a + 4096, 4096u));
  EXPECT_EQ(writes[3], std::make_pair(a + 8192, 1808u));
  EXPECT_EQ(writes[4].second, 256u);  // the whole custom user information section
  EXPECT_EQ(writes[5], std::make_pair(w, 4u));
  std::vector<uint32_t> steps;
  for (const uint32_t code : board().controls) {
    if (code == 62 || code == 67 || code == 60) steps.push_back(code);
  }
  EXPECT_THAT(steps, ElementsAre(62u, 67u, 60u));
  const std::vector<std::string> runtimeLog = nQVOBLA110::runtimeLog();
  EXPECT_EQ(std::count(runtimeLog.begin(), runtimeLog.end(), "createRuntime "), 7)
      << "six EEPROM sessions of the update and one of the calibration copy after the reset";
  expectOnTarget();
  EXPECT_THAT(logLines(),
              ElementsAre(std::make_pair(40u, std::string("Successfully updated firmware on device with S/N "
                                                          "0x01A2B3C4 from version 22.8.0m208 to version "
                                                          "22.8.0m209.\n"))));
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
}

TEST_F(tFirmwareManagerTest, TheImageAndTheInProgressWordAreCheckedBeforeTheDeviceIsPrepared) {
  struct tCase {
    const char* what;
    void (*arrange)(tFirmwareManagerTest&);
    int32_t code;
    bool logged;           // checks after control 62 end in the failure line
    bool starved = false;  // no block as large as the section can be had
  };
  const tCase cases[] = {
      {"the whole read cannot get its block", [](tFirmwareManagerTest&) {}, -200961, false, true},
      {"header differs from the installed record",
       [](tFirmwareManagerTest& t) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                                      nQVSIM000::firmwareImage(kImageHardware, kImageOldest + 1, t.model.flashSize));
       },
       -200961, false},
      {"image shorter than its header",
       [](tFirmwareManagerTest&) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest, {1, 2});
       },
       -200961, false},
      // A header read that comes short is a failed read, refused as
      // unusable before the size is looked at, even where the bytes it did
      // read agree with the record.
      {"header read cut short on an image one byte above the section",
       [](tFirmwareManagerTest& t) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, 0,
                                      nQVSIM000::firmwareImage(kImageHardware, 0, t.model.flashSize + 1));
         nQVWIN000::shortenNextFileRead(4);
       },
       -200961, false},
      {"image file missing",
       [](tFirmwareManagerTest& t) { std::filesystem::remove(nQVWIN000::sandboxPathOf(t.targetPath.c_str())); },
       -200961, false},
      {"size one byte below the section", [](tFirmwareManagerTest& t) { t.installImages(t.model.flashSize - 1); },
       -50209, false},
      {"size one byte above the section", [](tFirmwareManagerTest& t) { t.installImages(t.model.flashSize + 1); },
       -50209, false},
      // Far larger than the section: refused by its size, never read whole.
      {"a sparse image of 1 GiB",
       [](tFirmwareManagerTest& t) {
         std::filesystem::resize_file(nQVWIN000::sandboxPathOf(t.targetPath.c_str()), uint64_t{1} << 30);
       },
       -50209, false},
      // The header is checked before the size.
      {"a sparse image of 1 GiB with a header that differs",
       [](tFirmwareManagerTest& t) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                                      nQVSIM000::firmwareImage(kImageHardware, kImageOldest + 1, t.model.flashSize));
         std::filesystem::resize_file(nQVWIN000::sandboxPathOf(t.targetPath.c_str()), uint64_t{1} << 30);
       },
       -200961, false},
#ifndef _WIN32
      {"image is a FIFO",
       [](tFirmwareManagerTest& t) {
         t.fifo = std::make_unique<tFifoImage>(std::filesystem::path(nQVWIN000::sandboxPathOf(t.targetPath.c_str())));
       },
       -200961, false},
#endif
      {"blank in-progress word address",
       [](tFirmwareManagerTest& t) { std::fill(t.board().eeprom().begin(), t.board().eeprom().begin() + 4, 0xFF); },
       -50150, true},
      {"in-progress word inside the flash",
       [](tFirmwareManagerTest& t) {
         const uint32_t at = t.model.flashAddress + 16;
         std::memcpy(t.board().eeprom().data(), &at, 4);
       },
       -50150, true},
      {"in-progress word inside the custom user information section",
       [](tFirmwareManagerTest& t) {
         uint32_t at = 0;
         std::memcpy(&at, t.board().eeprom().data() + 0x7F8, 4);
         at += 2;
         std::memcpy(t.board().eeprom().data(), &at, 4);
       },
       -50150, true},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    addBoard(0);
    installImages();
    tDeviceFirmwareManager& m = make();
    c.arrange(*this);
    const std::vector<uint8_t> before = board().eeprom();
    board().controls.clear();
    nQVKEVA100::clearEventLog();
    tStatus2 status;
    // An allocation of an image far above the section's size would fail;
    // the refusal comes first.
    const auto start = std::chrono::steady_clock::now();
    nQVKEVA100::setAllocFaultPlan({0, true, c.starved ? model.flashSize : 1u << 20});
    m.uploadFirmware(kTargetText, status);
    nQVKEVA100::clearAllocFaultPlan();
    nQVWIN000::clearFileFaults();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
#ifndef _WIN32
    fifo.reset();
#endif
    EXPECT_THAT(status, HasCode(c.code));
    // A refused image is named by its path.
    if (!c.logged) {
      ASSERT_NE(status.getDescription(), nullptr);
      EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{2, WStr({targetPath})}}));
    }
    EXPECT_THAT(board().controls, ::testing::Not(::testing::Contains(67u)));
    EXPECT_EQ(board().eeprom(), before);  // nothing written, the word untouched
    EXPECT_EQ(logLines().size(), c.logged ? 1u : 0u);
    EXPECT_EQ(m.state(), c.logged ? nQVTARNR100::kFirmwareStateFailed : nQVTARNR100::kFirmwareStateReady);
  }
}

// A fault at each step of an automatic update: the update fails with the
// fault's code, hands it to the driver with control 75 and logs it; the
// device stays on its old firmware or in a state from which the next
// automatic update (over the direct path while control 63 fails) brings it
// to the target.
TEST_F(tFirmwareManagerTest, AFaultAtAnyStepIsReportedAndTheNextAutomaticUpdateRecovers) {
  using nQVSIM000::tSimStep;
  struct tCase {
    const char* what;
    nQVSIM000::tSimFault fault;
  };
  const auto control = [](uint32_t code, bool powerLoss = false) {
    return nQVSIM000::tSimFault{tSimStep::control, code, 1, powerLoss};
  };
  const auto step = [](tSimStep s, uint32_t occurrence, bool powerLoss = false) {
    return nQVSIM000::tSimFault{s, 0, occurrence, powerLoss};
  };
  const auto torn = [](nQVSIM000::tSimFault f, uint32_t bytes) {
    f.tornAfter = bytes;
    return f;
  };
  const tCase cases[] = {
      {"control 62", control(62)},
      {"control 67", control(67)},
      {"the address read", step(tSimStep::readWordAddress, 1)},
      {"the word set to 1", step(tSimStep::writeProgressWord, 1)},
      {"the first block", step(tSimStep::writeFlash, 1)},
      {"the second block", step(tSimStep::writeFlash, 2)},
      {"the last block", step(tSimStep::writeFlash, 3)},
      {"the version record", step(tSimStep::writeUserSection, 1)},
      {"the word set to 0", step(tSimStep::writeProgressWord, 2)},
      {"control 60", control(60)},
      {"power lost at control 67", control(67, true)},
      {"power lost at the second block", step(tSimStep::writeFlash, 2, true)},
      {"power lost in the middle of the second block", torn(step(tSimStep::writeFlash, 2, true), 1000)},
      {"power lost in the middle of the version record's write", torn(step(tSimStep::writeUserSection, 1, true), 7)},
      {"power lost at the version record", step(tSimStep::writeUserSection, 1, true)},
      {"power lost at the word set to 0", step(tSimStep::writeProgressWord, 2, true)},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    addBoard();
    installImages();
    tDeviceFirmwareManager& m = make();
    board().planFault(c.fault);
    nQVKEVA100::clearEventLog();
    tStatus2 status;
    m.autoUpdate(status);
    ASSERT_TRUE(status.isFatal());
    if (c.fault.tornAfter != 0) {  // the write the cut tore: its first bytes reached the EEPROM
      EXPECT_EQ(board().writes.back().count, c.fault.tornAfter);
    }
    const int32_t code = status.getCode();
    if (!c.fault.powerLoss) {
      EXPECT_EQ(code, nQVSIM000::kSimFaultRefused);
      EXPECT_THAT(board().failedUpdateCodes, ElementsAre(code));
    }
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, 10u);
    EXPECT_THAT(lines[0].second, ::testing::HasSubstr("returned error code " + std::to_string(code) + "."));
    EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateFailed);
    // Never the target recorded over firmware that was not flashed.
    if (!board().flashComplete() ||
        board().flash() != nQVSIM000::firmwareImage(kImageHardware, kImageOldest, model.flashSize)) {
      EXPECT_EQ(board().storedFirmwareVersion(), kOlderVersion);
    }

    board().clearFaults();
    board().restorePower();
    const bool interrupted = board().progressWord() == 1 || !board().flashComplete();
    make();
    board().controls.clear();
    tStatus2 again;
    manager->autoUpdate(again);
    EXPECT_THAT(again, IsClean());
    // An interrupted device answers control 63 with an update in progress:
    // its EEPROM is then reached over the direct path.
    if (interrupted) {
      EXPECT_THAT(board().controls, ::testing::Contains(66u));
    }
    expectOnTarget();
    EXPECT_FALSE(needed());
  }
}

TEST_F(tFirmwareManagerTest, ActionsRunTheUploadOnTheirThreadAndAreDestroyedWhenFinished) {
  addBoard(0);
  installImages();
  tDeviceFirmwareManager& m = make();
  tStatus2 status;
  nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateBusy);
  tStatus2 refused;
  EXPECT_EQ(m.createFirmwareAction(nullptr, refused), nullptr);
  EXPECT_THAT(refused, HasCode(-201377));
  action->start(0, kTargetText, status);
  EXPECT_THAT(status, IsClean());
  tStatus2 twice;
  action->start(0, kTargetText, twice);
  EXPECT_THAT(twice, HasCode(-201377));
  uint32_t state = 0;
  uint32_t progress = 0;
  for (;;) {
    tStatus2 last;
    m.getStatus(state, progress, last, status);
    if (static_cast<int32_t>(state) == nQVTARNR100::kFirmwareStateReady) {
      EXPECT_THAT(last, IsClean());
      break;
    }
    std::this_thread::yield();
  }
  EXPECT_EQ(progress, 100u);
  uint32_t state2 = 0;
  uint32_t progress2 = 0;
  tStatus2 last2;
  m.getStatus(state2, progress2, last2, status);
  EXPECT_EQ(state2, state);
  EXPECT_EQ(progress2, progress);
  expectOnTarget();

  // After a failed upload (state 0) no action is handed out.
  board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
  nQVHOBB100::iFirmwareAction* second = m.createFirmwareAction(nullptr, status);
  ASSERT_NE(second, nullptr);
  second->start(1, kTargetText, status);  // forced: the version is installed
  EXPECT_THAT(status, IsClean());
  tStatus2 last;
  do {
    last.clear();
    m.getStatus(state, progress, last, status);
  } while (static_cast<int32_t>(state) != nQVTARNR100::kFirmwareStateFailed || last.isNotFatal());
  EXPECT_THAT(last, HasCode(nQVSIM000::kSimFaultRefused));
  tStatus2 afterFailure;
  EXPECT_EQ(m.createFirmwareAction(nullptr, afterFailure), nullptr);
  EXPECT_THAT(afterFailure, HasCode(-201377));
}

// An action whose own checks refuse it has sent the device nothing but
// reads: the manager reports the error once and returns to the state the
// action was created from (2 or 5), so the user can install a good image
// and retry.  A refused in-progress word address is found after control 62
// and still logs the failure.  An action whose control 67 the device refuses
// has asked it to prepare: it ends in the failed state with the refusal in
// the last error and the failure logged, having written nothing.
TEST_F(tFirmwareManagerTest, AnActionRefusedBeforeItWritesEndsByWhetherItAskedTheDeviceToPrepare) {
  struct tCase {
    const char* what;
    void (*arrange)(tFirmwareManagerTest&);
    int32_t code;
    bool logged;    // refused after control 62: the failure line is written
    bool prepared;  // control 67 was sent: the upload failed
  };
  const tCase cases[] = {
      {"header differs from the installed record",
       [](tFirmwareManagerTest& t) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                                      nQVSIM000::firmwareImage(kImageHardware + 1, kImageOldest, t.model.flashSize));
       },
       -200961, false, false},
      {"image shorter than its header",
       [](tFirmwareManagerTest&) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest, {1, 2, 3});
       },
       -200961, false, false},
      {"size one byte above the section", [](tFirmwareManagerTest& t) { t.installImages(t.model.flashSize + 1); },
       -50209, false, false},
      {"blank in-progress word address",
       [](tFirmwareManagerTest& t) { std::fill(t.board().eeprom().begin(), t.board().eeprom().begin() + 4, 0xFF); },
       -50150, true, false},
      {"control 67 refused",
       [](tFirmwareManagerTest& t) {
         t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::control, 67, 1});
       },
       nQVSIM000::kSimFaultRefused, true, true},
  };
  for (const int32_t from : {nQVTARNR100::kFirmwareStateReady, nQVTARNR100::kFirmwareStateReadyToo}) {
    for (const tCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", created from state " + std::to_string(from));
      addBoard(0);
      installImages();
      tDeviceFirmwareManager& m = make();
      m.setState(from);
      const std::vector<uint8_t> pointer(board().eeprom().begin(), board().eeprom().begin() + 4);
      c.arrange(*this);
      const std::vector<uint8_t> before = board().eeprom();
      board().controls.clear();
      nQVKEVA100::clearEventLog();
      tStatus2 status;
      nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
      ASSERT_NE(action, nullptr);
      action->start(0, kTargetText, status);
      ASSERT_THAT(status, IsClean());
      uint32_t state = 0;
      uint32_t progress = 0;
      tStatus2 last;
      // Polled until the upload thread has ended (bounded, so a manager that
      // stays busy fails the test instead of hanging it); a failed upload
      // sets its state before its thread hands over the error.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      do {
        last.clear();
        m.getStatus(state, progress, last, status);
        std::this_thread::yield();
      } while ((static_cast<int32_t>(state) == nQVTARNR100::kFirmwareStateBusy || (c.prepared && last.isNotFatal())) &&
               std::chrono::steady_clock::now() < deadline);
      EXPECT_EQ(static_cast<int32_t>(state), c.prepared ? nQVTARNR100::kFirmwareStateFailed : from);
      EXPECT_THAT(last, HasCode(c.code));
      if (!c.prepared) {
        tStatus2 again;
        m.getStatus(state, progress, again, status);
        EXPECT_THAT(again, IsClean());  // reported once
        EXPECT_EQ(static_cast<int32_t>(state), from);
      }
      const auto& controls = board().controls;
      EXPECT_EQ(std::find(controls.begin(), controls.end(), 62u) != controls.end(), c.logged);
      EXPECT_EQ(std::find(controls.begin(), controls.end(), 67u) != controls.end(), c.prepared);
      EXPECT_THAT(board().controls, ::testing::Not(::testing::Contains(60u)));
      EXPECT_EQ(board().eeprom(), before);  // flash, sections and the in-progress word
      const auto lines = logLines();
      ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
      if (c.logged) {
        EXPECT_EQ(lines[0].first, 10u);
        EXPECT_THAT(lines[0].second, ::testing::HasSubstr("returned error code " + std::to_string(c.code) + "."));
      }
      EXPECT_THAT(status, IsClean());
      if (c.prepared) {
        tStatus2 refused;
        EXPECT_EQ(m.createFirmwareAction(nullptr, refused), nullptr);
        EXPECT_THAT(refused, HasCode(-201377));
        manager.reset();
        continue;
      }

      // The corrected image is taken by the next action.
      std::copy(pointer.begin(), pointer.end(), board().eeprom().begin());
      installImages();
      nQVHOBB100::iFirmwareAction* retry = m.createFirmwareAction(nullptr, status);
      ASSERT_NE(retry, nullptr);
      retry->start(0, kTargetText, status);
      ASSERT_THAT(status, IsClean());
      do {
        last.clear();
        m.getStatus(state, progress, last, status);
        std::this_thread::yield();
      } while (static_cast<int32_t>(state) != nQVTARNR100::kFirmwareStateReady &&
               static_cast<int32_t>(state) != nQVTARNR100::kFirmwareStateFailed &&
               std::chrono::steady_clock::now() < deadline + std::chrono::seconds(10));
      EXPECT_EQ(static_cast<int32_t>(state), nQVTARNR100::kFirmwareStateReady);
      EXPECT_THAT(last, IsClean());
      manager.reset();  // joins the upload thread
      expectOnTarget();
    }
  }
}

// A refusal whose thread ended before anyone asked for it is reported once
// even when the next action is created first, and so is the next action's
// own refusal, in the order they happened.
TEST_F(tFirmwareManagerTest, ARefusalIsReportedOnceWhenTheNextActionIsCreatedBeforeGetStatus) {
  addBoard(0);
  installImages(model.flashSize + 1);
  tDeviceFirmwareManager& m = make();
  const auto runRefused = [&](tStatus2& status) {
    nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
    ASSERT_NE(action, nullptr);
    action->start(0, kTargetText, status);
    ASSERT_THAT(status, IsClean());
    // The thread's end, seen without getStatus.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m.state() == nQVTARNR100::kFirmwareStateBusy && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    ASSERT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
  };
  tStatus2 status;
  runRefused(status);
  nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                               nQVSIM000::firmwareImage(kImageHardware + 1, kImageOldest, model.flashSize));
  runRefused(status);
  nQVHOBB100::iFirmwareAction* third = m.createFirmwareAction(nullptr, status);
  ASSERT_NE(third, nullptr);
  ASSERT_THAT(status, IsClean());
  uint32_t state = 0;
  uint32_t progress = 0;
  std::vector<int32_t> reported;
  for (int i = 0; i < 3; ++i) {
    tStatus2 last;
    m.getStatus(state, progress, last, status);
    reported.push_back(last.getCode());
    EXPECT_EQ(static_cast<int32_t>(state), nQVTARNR100::kFirmwareStateBusy);
  }
  EXPECT_THAT(reported, ElementsAre(-50209, -200961, 0));
  EXPECT_THAT(status, IsClean());
}

TEST_F(tFirmwareManagerTest, DestroyingTheManagerWaitsForItsActionsUpload) {
  addBoard(0);
  installImages();
  tDeviceFirmwareManager& m = make();
  tStatus2 status;
  nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
  ASSERT_NE(action, nullptr);
  action->start(0, kTargetText, status);
  EXPECT_THAT(status, IsClean());
  manager.reset();
  expectOnTarget();
}

TEST_F(tFirmwareManagerTest, AnActionRefusesToStartWhileTheAutomaticUpdateIsEnabledOrTheVersionIsInstalled) {
  addBoard(1);
  installImages();
  tDeviceFirmwareManager& m = make();
  tStatus2 status;
  nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
  action->start(0, kTargetText, status);
  EXPECT_THAT(status, HasCode(-201487));
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
  board().writeUserSection(0, kTargetVersion);
  tStatus2 installed;
  action = m.createFirmwareAction(nullptr, installed);
  action->start(0, kTargetText, installed);
  EXPECT_THAT(installed, HasCode(-201491));
  tStatus2 unsupported;
  action->cancel(unsupported);
  EXPECT_THAT(unsupported, HasCode(-50256));
}

// Every refusal of start on an action whose thread never started leaves the
// manager ready at once, so the framework's next action is handed out.
TEST_F(tFirmwareManagerTest, EveryRefusalOfStartLeavesTheManagerReadyForTheNextAction) {
  struct tCase {
    const char* what;
    uint16_t autoUpdate;
    const char16_t* version;
    void (*arrange)(tFirmwareManagerTest&);  // after the action is created
    int32_t code;
  };
  const auto none = [](tFirmwareManagerTest&) {};
  const tCase cases[] = {
      {"the automatic update enabled", 1, u"22.8.0m209", none, -201487},
      {"the version installed", 0, u"22.8.0m209",
       [](tFirmwareManagerTest& t) { t.board().writeUserSection(0, kTargetVersion); }, -201491},
      {"a version no installed image carries", 0, u"22.8.0m299", none, -201378},
      {"no automatic-update record in section 1", 0, u"22.8.0m209",
       [](tFirmwareManagerTest& t) {
         std::vector<uint8_t>& e = t.board().eeprom();
         uint32_t section1 = 0;
         std::memcpy(&section1, &e[nQVSIM000::nEEPROMLayout::kSectionTable + 8], 4);
         e[section1] ^= 0x01;  // the record's tag no longer 0x5541
       },
       -50150},
      {"a thread that fails to start", 0, u"22.8.0m209",
       [](tFirmwareManagerTest&) { nQVWIN000::failNextThreadCreations(1); }, -52008},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    addBoard(c.autoUpdate);
    installImages();
    tDeviceFirmwareManager& m = make();
    tStatus2 status;
    nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
    ASSERT_NE(action, nullptr);
    c.arrange(*this);
    board().controls.clear();
    action->start(0, nQVSTL100::tWString(c.version), status);
    nQVWIN000::failNextThreadCreations(0);
    EXPECT_THAT(status, HasCode(c.code));
    EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
    EXPECT_THAT(board().controls, ::testing::Not(::testing::Contains(67u)));
    uint32_t state = 0;
    uint32_t progress = 0;
    tStatus2 last;
    m.getStatus(state, progress, last, ignoredStatus);
    EXPECT_EQ(static_cast<int32_t>(state), nQVTARNR100::kFirmwareStateReady);
    tStatus2 next;
    EXPECT_NE(m.createFirmwareAction(nullptr, next), nullptr);
    EXPECT_THAT(next, IsClean());
    EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateBusy);
  }
}

// Each allocation of start failed in turn: a run that reports the failure
// has started no upload and leaves the manager ready for the next action;
// every other run starts the upload as the clean one does.
TEST_F(tFirmwareManagerTest, AStartThatFailsToAllocateLeavesTheManagerReady) {
  uint64_t allocations = 0;
  uint64_t reported = 0;
  for (uint64_t n = 0; n == 0 || n <= allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    addBoard(0);
    installImages();
    tDeviceFirmwareManager& m = make();
    tStatus2 status;
    nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
    ASSERT_NE(action, nullptr);
    {
      tAllocationCounter counter;
      std::unique_ptr<tFailNthAllocation> fail(n == 0 ? nullptr : new tFailNthAllocation(n));
      action->start(0, kTargetText, status);
      if (n == 0) allocations = counter.attempts();
    }
    if (status.isFatal()) {
      ++reported;
      EXPECT_THAT(status, HasCode(-50352));
      EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
      tStatus2 next;
      EXPECT_NE(m.createFirmwareAction(nullptr, next), nullptr);
      EXPECT_THAT(next, IsClean());
    }
    manager.reset();  // joins a started upload
    if (status.isNotFatal()) expectOnTarget();
  }
  EXPECT_GT(allocations, 0u);
  EXPECT_GT(reported, 0u);
}

// A start refused once and then made again with what it lacked runs its
// upload with the manager busy; a second start on a running action changes
// nothing.
TEST_F(tFirmwareManagerTest, ARefusedActionStartedAgainRunsItsUploadBusy) {
  addBoard(0);
  installImages();
  tDeviceFirmwareManager& m = make();
  tStatus2 status;
  nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
  ASSERT_NE(action, nullptr);
  tStatus2 refused;
  action->start(0, nQVSTL100::tWString(u"22.8.0m299"), refused);
  EXPECT_THAT(refused, HasCode(-201378));
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
  nQVWIN000::holdNewThreads(true);
  action->start(0, kTargetText, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateBusy);
  tStatus2 twice;
  action->start(0, kTargetText, twice);
  EXPECT_THAT(twice, HasCode(-201377));
  EXPECT_EQ(m.state(), nQVTARNR100::kFirmwareStateBusy);
  nQVWIN000::holdNewThreads(false);
  manager.reset();
  expectOnTarget();
}

// Where the firmware attributes' values go.
struct tRecordingHolder final : nQVTARNR100::iFirmwareValueHolder {
  void setString(const nQVVTXS100::tCaseInsensitiveBasicString& v, tStatus2&) override {
    text = std::u16string(v.c_str());
  }
  void setU32(const nQVPEVA100::tValue<uint32_t>& v, tStatus2&) override { number = v.get(); }
  void setStringList(const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& v, tStatus2&) override {
    for (const auto& item : v) list.emplace_back(item.c_str());
  }
  std::u16string text;
  uint32_t number = 99;
  std::vector<std::u16string> list;
};

TEST_F(tFirmwareManagerTest, TheFirmwareAttributesAreReadAndTheAutomaticUpdateReset) {
  addBoard(1);
  installImages();
  tDeviceFirmwareManager& m = make();
  tRecordingHolder holder;
  tStatus2 status;
  m.readAttribute(nQVTARNR100::kCurrentFirmwareVersionAttribute, holder, status);
  m.readAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, holder, status);
  m.readAttribute(nQVTARNR100::kAvailableFirmwareVersionsAttribute, holder, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(holder.text, u"22.8.0m208");
  EXPECT_EQ(holder.number, 1u);
  EXPECT_THAT(holder.list, ElementsAre(u"22.8.0m209", u"22.8.0m208"));
  m.resetAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(board().autoUpdateWord(), 0);
  tStatus2 other;
  m.resetAttribute(nQVTARNR100::kAvailableFirmwareVersionsAttribute, other);
  EXPECT_THAT(other, HasCode(-200197));
  ASSERT_NE(other.getDescription(), nullptr);
  EXPECT_THAT(*other.getDescription(), ItemsAre(std::vector<tItem>{{1, Guid(model.guid.bytes())}, {43, U32({12427})}}));
}

// Waits up to ten seconds for the condition.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  return done();
}

// Another party prepares the device for an update of its own.
void prepareByAnother(const nQVSIM000::tSimDriverDeviceModel& model) {
  tStatus2 status;
  nQVOBLA120::tDriverProxy(model.guid).control(nQVTARNR100::kPrepareUpdateControl, nullptr, nullptr, status);
  EXPECT_THAT(status, IsClean());
}

// A manager is destroyed while the device reports an update in progress.
// It hands that update back as abandoned (control 75 [-201166]) only when
// an upload of its own wrote to the device and failed, leaving the update
// in progress: once its upload succeeded (the device reset) or ended having
// written nothing, the update in progress is another party's, and a manager
// that only answered questions never ran one.  A failed automatic update or
// update-thread pass has told the driver its own outcome first.
TEST_F(tFirmwareManagerTest, NoManagerHandsBackAnUpdateOnceItsOwnUploadHasEnded) {
  struct tCase {
    const char* what;
    uint16_t autoUpdate;
    void (*run)(tFirmwareManagerTest&, tDeviceFirmwareManager&);
    std::vector<int32_t> codes;  // what the driver receives, in order
  };
  const tCase cases[] = {
      {"questions only, the device prepared by another",
       1,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         tStatus2 status;
         EXPECT_TRUE(m.isUpdateNeeded(status));
         prepareByAnother(t.model);
       },
       {}},
      {"its action succeeded, then another prepared the device",
       0,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         tStatus2 status;
         nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
         ASSERT_NE(action, nullptr);
         action->start(1, kTargetText, status);
         ASSERT_THAT(status, IsClean());
         ASSERT_TRUE(eventually([&] { return m.state() == nQVTARNR100::kFirmwareStateReady && t.board().resets > 0; }));
         prepareByAnother(t.model);
       },
       {}},
      {"its automatic update succeeded, then another prepared the device",
       1,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         tStatus2 status;
         m.autoUpdate(status);
         ASSERT_THAT(status, IsClean());
         ASSERT_EQ(t.board().resets, 1u);
         prepareByAnother(t.model);
       },
       {}},
      {"its update thread succeeded, then another prepared the device",
       0,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         tStatus2 status;
         m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
         ASSERT_THAT(status, IsClean());
         ASSERT_TRUE(eventually([&] {
           // The update thread counts the reset under the board's lock.
           const std::lock_guard<std::mutex> lock(t.board().mutex);
           return t.board().resets > 0;
         }));
         prepareByAnother(t.model);
       },
       {}},
      {"its action's flash write failed",
       0,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
         tStatus2 status;
         nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
         ASSERT_NE(action, nullptr);
         action->start(0, kTargetText, status);
         ASSERT_THAT(status, IsClean());
         EXPECT_TRUE(eventually([&] { return m.state() == nQVTARNR100::kFirmwareStateFailed; }));
       },
       {nQVTARNR100::kStatusFirmwareUpdateAbandoned}},
      {"its automatic update's flash write failed",
       1,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 2});
         tStatus2 status;
         m.autoUpdate(status);
         EXPECT_THAT(status, HasCode(nQVSIM000::kSimFaultRefused));
       },
       {nQVSIM000::kSimFaultRefused, nQVTARNR100::kStatusFirmwareUpdateAbandoned}},
      {"its update thread's flash write failed",
       0,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
         tStatus2 status;
         m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
         ASSERT_THAT(status, IsClean());
         EXPECT_TRUE(eventually([&] {
           const std::lock_guard<std::mutex> lock(t.board().mutex);
           return !t.board().failedUpdateCodes.empty();
         }));
       },
       {nQVSIM000::kSimFaultRefused, nQVTARNR100::kStatusFirmwareUpdateAbandoned}},
      {"its action's upload refused by its checks",
       0,
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         nQVOBLA120::scriptDriverControl(t.model.guid, 63, -201377);
         t.installImages(t.model.flashSize + 1);
         tStatus2 status;
         nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
         ASSERT_NE(action, nullptr);
         action->start(0, kTargetText, status);
         ASSERT_THAT(status, IsClean());
       },
       {}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVOBLA120::clearDriverScripts();
    addBoard(c.autoUpdate);
    installImages();
    c.run(*this, make());
    manager.reset();  // joins the action's upload and the update thread
    EXPECT_EQ(board().failedUpdateCodes, c.codes);
  }
}

// A refusal that no getStatus has reported yet outlives a later successful
// update that ends first, the update thread's or an automatic one: getStatus
// reports the refusal once, then the ready manager with no error.
TEST_F(tFirmwareManagerTest, ARefusalOutlivesASuccessfulUpdateThatEndsBeforeGetStatus) {
  const struct {
    const char* what;
    void (*update)(tFirmwareManagerTest&, tDeviceFirmwareManager&);
  } cases[] = {
      {"the update thread's pass",
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         tStatus2 status;
         m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
         ASSERT_THAT(status, IsClean());
         ASSERT_TRUE(eventually([&] {
           const std::lock_guard<std::mutex> lock(t.board().mutex);
           return t.board().resets > 0;
         }));
         // The pass holds the operation lock until its upload has ended.
         (void)m.isAutoUpdateDisabled(status);
       }},
      {"an automatic update",
       [](tFirmwareManagerTest& t, tDeviceFirmwareManager& m) {
         t.board().writeUserSection(1, kOlderVersion);
         tStatus2 status;
         m.autoUpdate(status);
         ASSERT_THAT(status, IsClean());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    addBoard(0);
    installImages();
    installSecondImage(model.flashSize - 1);
    tDeviceFirmwareManager& m = make();
    tStatus2 status;
    nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
    ASSERT_NE(action, nullptr);
    action->start(1, kSecondText, status);
    ASSERT_THAT(status, IsClean());
    ASSERT_TRUE(eventually([&] { return m.state() != nQVTARNR100::kFirmwareStateBusy; }));
    c.update(*this, m);
    ASSERT_EQ(board().resets, 1u);
    expectOnTarget();
    std::vector<std::string> reported;
    for (int i = 0; i < 2; ++i) {
      uint32_t state = 0;
      uint32_t progress = 0;
      tStatus2 last;
      m.getStatus(state, progress, last, status);
      reported.push_back(std::to_string(state) + " " + std::to_string(last.getCode()));
      if (i == 1) {
        EXPECT_EQ(progress, 100u);
      }
    }
    EXPECT_THAT(reported, ElementsAre("2 -50209", "2 0"));
    EXPECT_THAT(status, IsClean());
    manager.reset();
  }
}

// ---- a reused manager against a fresh one ---------------------------------------------------

// A manager and what reaches it: made on the board as it is.
struct tManagerUnderTest {
  struct tDelete {
    void operator()(tDeviceFirmwareManager* m) const { nQVKEVA100::deleteObject(m); }
  };
  std::unique_ptr<tDeviceFirmwareManager, tDelete> manager;
};

// What a step does with the manager, on a board arranged for it alone.
struct tHistoryStep {
  const char* what;
  uint16_t autoUpdate;
  void (*arrange)(tFirmwareBoardTest&);
  // The step's operation; its status is captured.
  void (*run)(tDeviceFirmwareManager&, tStatus2&);
  // Whether it reaches the device's flash: the progress getStatus reports is
  // the last upload's (-1 only before a manager's first), so it is compared
  // after an upload only.
  bool uploads;
};

void arrangeNothing(tFirmwareBoardTest&) {}

// An action started with the target version, until its upload thread has
// ended.
void runAction(tDeviceFirmwareManager& m, tStatus2& status) {
  nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
  if (action == nullptr) return;
  action->start(0, kTargetText, status);
  if (status.isFatal()) return;
  const auto* running = nQVTARNR100::tokenCast<nQVTARNR100::tFirmwareAction>(action->___HUXOGetTObject());
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(eventually([&] { return running->hasFinished(); }));
}

// The step's operation and everything the manager hands on after it: the
// operation's status, getStatus twice (its last error is reported once),
// the three firmware attributes and the update decision, and the controls
// the device received, the codes of control 75 among them.
std::vector<tHandedOn> runHistoryStep(tFirmwareBoardTest& t, tDeviceFirmwareManager& m, const tHistoryStep& step) {
  t.addBoard(step.autoUpdate);
  t.installImages();
  step.arrange(t);
  tStatus2 status;
  step.run(m, status);
  tHandedOn h;
  takeStatus(h, status);
  for (const char* call : {"first", "second"}) {
    uint32_t state = 0;
    uint32_t progress = 0;
    tStatus2 last;
    tStatus2 s;
    m.getStatus(state, progress, last, s);
    const std::string name = std::string(call) + " getStatus ";
    h.values[name + "state"] = std::to_string(static_cast<int32_t>(state));
    if (step.uploads) h.values[name + "progress"] = std::to_string(static_cast<int32_t>(progress));
    h.values[name + "last error"] =
        std::to_string(last.getCode()) + " at " + last.getFile() + ":" + std::to_string(last.getLine());
    h.values[name + "status"] = std::to_string(s.getCode());
  }
  tRecordingHolder holder;
  tStatus2 read;
  for (uint32_t id : {nQVTARNR100::kCurrentFirmwareVersionAttribute, nQVTARNR100::kAutoUpdateEnabledAttribute,
                      nQVTARNR100::kAvailableFirmwareVersionsAttribute}) {
    m.readAttribute(id, holder, read);
  }
  h.values["attribute status"] = std::to_string(read.getCode());
  h.values["current version"] = narrow(holder.text.c_str());
  h.values["automatic update"] = std::to_string(holder.number);
  h.values["available versions"] = std::to_string(holder.list.size());
  tStatus2 decision;
  h.values["update needed"] = std::to_string(m.isUpdateNeeded(decision)) + " " + std::to_string(decision.getCode());
  std::string controls;
  for (uint32_t c : t.board().controls) controls += std::to_string(c) + " ";
  h.values["controls received"] = controls;
  std::string failed;
  for (int32_t c : t.board().failedUpdateCodes) failed += std::to_string(c) + " ";
  h.values["control 75 codes"] = failed;
  return {h};
}

// One manager driven through its actions and automatic updates, succeeded,
// refused and failed, in every order, hands on after each what a fresh
// manager given the same board does, once the step's outcome has been
// reported: nothing of an earlier step's state, last error or refusals is
// left.  A failed upload leaves the manager failed until a successful one,
// so each failure is followed by an automatic update.
TEST_F(tFirmwareManagerTest, AReusedManagerActsAsAFreshOneOnceEachOutcomeIsReported) {
  const auto automaticUpdate = [](tDeviceFirmwareManager& m, tStatus2& s) { m.autoUpdate(s); };
  const tHistoryStep action{"an action's update", 0, arrangeNothing, runAction, true};
  const tHistoryStep enabled{"an action refused: the automatic update is enabled", 1, arrangeNothing, runAction, false};
  const tHistoryStep checked{"an action's upload refused by its checks", 0,
                             [](tFirmwareBoardTest& t) { t.installImages(t.model.flashSize + 1); }, runAction, false};
  const tHistoryStep automatic{"an automatic update", 1, arrangeNothing, automaticUpdate, true};
  const tHistoryStep questions{"questions only", 1, arrangeNothing, [](tDeviceFirmwareManager&, tStatus2&) {}, false};
  const tHistoryStep failedAction{"an action's flash write failed", 0,
                                  [](tFirmwareBoardTest& t) {
                                    t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
                                  },
                                  runAction, true};
  const tHistoryStep failedAutomatic{"an automatic update's flash write failed", 1,
                                     [](tFirmwareBoardTest& t) {
                                       t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 2});
                                     },
                                     automaticUpdate, true};
  const std::vector<tHistoryStep> kinds = {action, enabled, checked, automatic, questions};
  std::vector<tHistoryStep> steps;
  for (const tHistoryStep& first : kinds) {
    for (const tHistoryStep& second : kinds) {
      steps.push_back(first);
      steps.push_back(second);
    }
  }
  for (const tHistoryStep& failure : {failedAction, failedAutomatic}) {
    for (const tHistoryStep& before : kinds) {
      steps.push_back(before);
      steps.push_back(failure);
      steps.push_back(automatic);
    }
  }
  addBoard(0);
  installImages();
  tReuseFamily<tManagerUnderTest, tHistoryStep> family;
  family.makeFresh = [this] {
    auto m = std::make_unique<tManagerUnderTest>();
    m->manager.reset(nQVKEVA100::newObject<tDeviceFirmwareManager>(nullptr));
    tStatus2 status;
    m->manager->initialize(record, 0, nQVOBLA120::tDriverProxy(model.guid), status);
    EXPECT_THAT(status, IsClean());
    return m;
  };
  family.run = [this](tManagerUnderTest& m, const tHistoryStep& step) {
    return runHistoryStep(*this, *m.manager, step);
  };
  expectReuseActsAsFresh(family, steps);
}

TEST_F(tFirmwareManagerTest, TheBrokersActionHasNoOwnerAndRefusesEverything) {
  int32_t code = 0;
  nQVHUXO100::tObject* object = nQVTARNR100::tFirmwareAction::createInstance(code);
  ASSERT_NE(object, nullptr);
  auto* action = nQVTARNR100::tokenCast<nQVHOBB100::iFirmwareAction>(object);
  ASSERT_NE(action, nullptr);
  tStatus2 start;
  action->start(1, kTargetText, start);
  tStatus2 slot0;
  action->control(nullptr, nullptr, nullptr, nullptr, slot0);
  EXPECT_THAT(start, HasCode(-50150));
  EXPECT_THAT(slot0, HasCode(-50150));
  EXPECT_EQ(start.getLine(), 30u);
  nQVTARNR100::destroyBrokerObject(object, code);
}

TEST_F(tFirmwareManagerTest, OperationsBeforeInitializeAndASecondInitializeAreRefused) {
  addBoard();
  tDeviceFirmwareManager m;
  tStatus2 status;
  EXPECT_FALSE(m.isUpdateNeeded(status));
  EXPECT_THAT(status, HasCode(-50150));
  nQVOBLA120::tDriverProxy proxy(model.guid);
  tStatus2 first;
  m.initialize(record, 0, proxy, first);
  tStatus2 second;
  m.initialize(record, 0, proxy, second);
  EXPECT_THAT(second, HasCode(-50150));
  tDeviceFirmwareManager withoutRecord;
  tStatus2 none;
  withoutRecord.initialize(nullptr, 0, proxy, none);
  EXPECT_THAT(none, HasCode(-50004));
}

}  // namespace
}  // namespace nQVTEST000

namespace nQVTEST000 {
namespace {

// Every allocation of a manager's set-up and one update decision failed in
// turn: each run reports the failure or decides as the clean run did, and
// none leaves memory behind.
TEST_F(tFirmwareManagerTest, AllocationFailuresInInitializeAndTheDecisionAreReported) {
  for (const uint32_t stored : {kOlderVersion, kTargetVersion}) {
    SCOPED_TRACE(stored);
    addBoard();
    board().writeUserSection(1, stored);
    installImages();
    nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kDisableAutoUpdate), ignored, ignoredStatus,
                                         true);
    const auto run = [&] {
      tSweepOutcome<std::pair<bool, std::string>> outcome;
      tStatus2 status;
      {
        tDeviceFirmwareManager m;
        nQVOBLA120::tDriverProxy proxy(model.guid);
        m.initialize(record, 0, proxy, status);
        nQVSTL100::tWString target;
        const bool needed = m.isUpdateNeeded(target, status);
        endPlannedFailure();
        outcome.result = {needed, std::string(target.c_str(), target.c_str() + target.size())};
      }
      outcome.code = status.getCode();
      return outcome;
    };
    const tSweepSummary summary = sweepAllocationFailures(run);
    EXPECT_EQ(summary.cleanCode, 0);
    EXPECT_GT(summary.reported, 0u);
  }
}

// Each allocation of an action created while a refusal waits to be
// reported failed in turn: the creation reports the failure, and the
// refusal is still reported once, or everything goes as in the clean run.
TEST_F(tFirmwareManagerTest, AllocationFailuresWhileARefusalWaitsAreReportedAndLoseNothing) {
  using tResult = std::vector<int32_t>;
  const auto summary = sweepAllocationFailures(
      [&] {
        addBoard(0);
        installImages(model.flashSize + 1);
        tDeviceFirmwareManager& m = make();
        tStatus2 status;
        nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
        ASSERT_NE(action, nullptr);
        action->start(0, kTargetText, status);
        // The thread's end, seen without getStatus; joined, so it holds no
        // memory while the runs count.
        auto* started = nQVTARNR100::tokenCast<nQVTARNR100::tFirmwareAction>(action->___HUXOGetTObject());
        ASSERT_NE(started, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!started->hasFinished() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        started->joinUploadThread();
        ASSERT_EQ(m.state(), nQVTARNR100::kFirmwareStateReady);
      },
      [&] {
        tStatus2 status;
        (void)manager->createFirmwareAction(nullptr, status);
        tSweepOutcome<tResult> outcome{status.getCode(), {}};
        endPlannedFailure();
        for (int i = 0; i < 2; ++i) {
          uint32_t state = 0;
          uint32_t progress = 0;
          tStatus2 last;
          tStatus2 polled;
          manager->getStatus(state, progress, last, polled);
          outcome.result.push_back(last.getCode());
          outcome.result.push_back(static_cast<int32_t>(last.getLine()));  // the whole report, not only its code
        }
        return outcome;
      });
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
