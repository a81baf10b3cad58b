// The driver initializers on the sim: the controls each family sends, the
// first-time programming of a blank Bren board and the passwords it writes
// from their settings, and the Grumbel initializer's firmware check.
#include <gtest/gtest.h>
#include "module/runtime/constants/frameworkValues.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/devices/bringup/driverClients.h"
#include "module/devices/bringup/driverFinalizer.h"
#include "module/devices/bringup/driverInitializers.h"
#include "module/devices/firmware/autoUpdate.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/runtime/driverparams/driverParameters.h"
#include "module/runtime/driverparams/firstTimePasswords.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/childProcess.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

// The first record of a board family on a bus with what a bring-up reads
// (and, when asked, an FPGA image file).
const nQVTARNRLP100::tProductDescriptorRecord* findRecord(const char (&board)[5], uint32_t busType,
                                                          bool withImage = false) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (withImage && (r->imageDescriptor == nullptr || !r->imageDescriptor->imageFileName.given)) continue;
    if (r->boardTag.equals(board) && r->busDescriptor != nullptr && r->busDescriptor->busType == busType &&
        r->eepromDescriptor != nullptr && r->calibrationDescriptor != nullptr && r->aiCaps != nullptr &&
        r->aoCaps != nullptr)
      return r;
  }
  return nullptr;
}

nQVHUXO100::tGUID guidOf(uint8_t first) {
  uint8_t bytes[16] = {first, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

std::vector<uint32_t> controlCodes(const nQVHUXO100::tGUID& device) {
  std::vector<uint32_t> codes;
  for (const nQVOBLA120::tDriverCall& call : nQVOBLA120::driverCalls()) {
    if (call.device == device) codes.push_back(call.code);
  }
  return codes;
}

// The EEPROM runtime commands sent, without the attach and detach commands
// of each opening.
std::vector<uint32_t> eepromCommands() {
  std::vector<uint32_t> codes;
  for (const nQVOBLA110::tRuntimeControl& c : nQVOBLA110::runtimeControls()) {
    if (c.code != 1 && c.code != 4) codes.push_back(c.code);
  }
  return codes;
}

uint32_t eepromWord(nQVSIM000::tSimDriverDevice& device, uint32_t address, uint32_t bytes) {
  uint32_t value = 0;
  std::memcpy(&value, device.eeprom().data() + address, bytes);
  return value;
}

constexpr char16_t kParametersKey[] = u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters";

class tDriverInitializerTest : public tFirmwareBoardTest {
 public:
#ifndef _WIN32
  // An image that is a FIFO, for the cases that arrange one.
  std::unique_ptr<tFifoImage> fifo;
#endif

 protected:
  void SetUp() override {
    tFirmwareBoardTest::SetUp();
    model = nQVSIM000::tSimDriverDeviceModel{};
    model.guid = guidOf(0xB1);
  }

  nQVSIM000::tSimDriverDevice& addDevice(const nQVTARNRLP100::tProductDescriptorRecord* r) {
    model.productNumber = r->productID;
    model.aiRows = r->aiCaps->calibrationRecordCount.value;
    model.aoChannels = r->aoCaps->channelCount;
    nQVSIM000::tSimDriverDevice& d = nQVSIM000::addSimDriverDevice(model);
    nQVSIM000::tSimDeviceRecord stored;
    stored.guid = model.guid;
    stored.productNumber = r->productID;
    stored.simulated = model.simulated;
    nQVSIM000::seedDevice(stored);
    return d;
  }

  // Creates the initializer by its registered name, as the framework does,
  // and runs it once.
  nQVTRAX100::tStatus2 initializeAs(const char* className) {
    nQVTRAX100::tStatus2 status;
    int32_t code = 0;
    nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
    auto* initializer = nQVTARNR100::createInstanceAs<nQVOBLA100::iDriverInitializer>(cls, code);
    EXPECT_NE(initializer, nullptr) << className;
    if (initializer == nullptr) return status;
    nQVOBLA100::tDriverProxy proxy(model.guid);
    nQVOBLA120::clearDriverCalls();
    nQVOBLA110::clearRuntimeLog();
    initializer->initialize(proxy, status);
    int32_t destroyed = 0;
    nQVTARNR100::destroyThroughClass(initializer->___HUXOGetTObject(), destroyed);
    EXPECT_EQ(destroyed, 0);
    return status;
  }
};

TEST_F(tDriverInitializerTest, ASimulatedDeviceReceivesControls11And19And8OnlyWhateverTheFamily) {
  model.simulated = 1;
  const auto* r = nQVTARNRLP100::findCapsByProductID(0x7870, nQVBRISK000::tStatusRef::forCode(ignoredCode));
  ASSERT_NE(r, nullptr);
  addDevice(r);
  for (const char* name : {"nQVTARNR100::tGrumbelDriverInitializer", "nQVTARNR100::tKeswinDriverInitializer",
                           "nQVTARNR100::tBrenDriverInitializer"}) {
    nQVOBLA110::resetRuntimeStandIn();
    const nQVTRAX100::tStatus2 status = initializeAs(name);
    EXPECT_EQ(status.getCode(), 0) << name;
    EXPECT_EQ(controlCodes(model.guid), (std::vector<uint32_t>{11, 19, 8})) << name;
    EXPECT_EQ(board().enabledWord, 1u) << name;
    EXPECT_TRUE(nQVOBLA110::runtimeControls().empty()) << name;
  }
}

TEST_F(tDriverInitializerTest, AProductNotInTheTableFailsBeforeControl19) {
  model.productNumber = 0x1234;
  nQVSIM000::addSimDriverDevice(model);
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tKeswinDriverInitializer");
  EXPECT_EQ(status.getCode(), -223747);
  EXPECT_EQ(controlCodes(model.guid), (std::vector<uint32_t>{11}));
}

TEST_F(tDriverInitializerTest, ADisabledRecordWithoutTheOverrideSendsZeroAndGoesOn) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  addDevice(r).model();
  nQVTARNR100::tBrenDriverInitializer initializer;
  nQVTARNRLP100::tProductDescriptorRecord disabled = *r;
  disabled.enabledByDefault = 0;
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(initializer.isDeviceEnabled(&disabled, status), 0u);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(initializer.isDeviceEnabled(r, status), r->enabledByDefault);
  {
    nQVTEST000::tFailAllAllocations fail;
    EXPECT_EQ(initializer.isDeviceEnabled(&disabled, status), 0u) << "the switch's name cannot be held";
  }
  EXPECT_EQ(status.getCode(), -50352);
}

// The switch is read once per process: run by
// FreshProcess.TheOverrideSwitchIsReadInAProcessOfItsOwn in a child process.
TEST_F(tDriverInitializerTest, DISABLED_TheOverrideSwitchEnablesADisabledRecord) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVWIN000::registrySetDword(kParametersKey, nQVPUNT100::kOverrideDisabledDevices, 3);
  nQVTARNR100::tBrenDriverInitializer initializer;
  nQVTARNRLP100::tProductDescriptorRecord disabled = *r;
  disabled.enabledByDefault = 0;
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(initializer.isDeviceEnabled(&disabled, status), 3u);
  EXPECT_EQ(status.getCode(), 0);
}

TEST(FreshProcess, TheOverrideSwitchIsReadInAProcessOfItsOwn) {
  const std::string self = nQVTEST::thisExecutable();
  ASSERT_FALSE(self.empty());
  const nQVTEST::tChildRun run =
      nQVTEST::runChild(self,
                        {"--gtest_filter=tDriverInitializerTest.DISABLED_TheOverrideSwitchEnablesADisabledRecord",
                         "--gtest_also_run_disabled_tests"},
                        ".", "GTEST_OUTPUT", "");  // the child writes no report of its own
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
}

TEST_F(tDriverInitializerTest, AUSBDeviceWhoseControl32AnswersNonZeroFinishesWithoutTheEEPROM) {
  const auto* r = findRecord("bren", 4);
  const auto* k = findRecord("kswn", 4, true);
  ASSERT_NE(k, nullptr);
  for (const auto& [usbRecord, name] :
       {std::pair{r, "nQVTARNR100::tBrenDriverInitializer"}, std::pair{k, "nQVTARNR100::tKeswinDriverInitializer"}}) {
    if (usbRecord == nullptr) continue;
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA110::resetRuntimeStandIn();
    model.usbState = 1;
    model.fpgaLoader = true;
    addDevice(usbRecord);
    const nQVTARNRLP100::tImageDescriptor* image = usbRecord->imageDescriptor;
    if (image != nullptr && image->imageFileName.given) {
      nQVSIM000::seedFPGAImage(image->imageFileName.value, std::vector<uint8_t>(64, 0x5A));
    }
    const nQVTRAX100::tStatus2 status = initializeAs(name);
    EXPECT_EQ(status.getCode(), 0) << name;
    const std::vector<uint32_t> codes = controlCodes(model.guid);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 32u) << name;
    EXPECT_TRUE(nQVOBLA110::runtimeControls().empty()) << name;
  }
}

TEST_F(tDriverInitializerTest, ABlankBrenEEPROMIsProgrammedInThreeSessionsWithTheDefaultPasswords) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVSIM000::tSimDriverDevice& d = addDevice(r);
  ASSERT_EQ(eepromWord(d, 1995, 2), 0xFFFFu);
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tBrenDriverInitializer");
  EXPECT_EQ(status.getCode(), 0);

  const std::vector<uint32_t> commands = eepromCommands();
  const std::vector<uint32_t> programming{261, 266, 263,                 // the programmed test
                                          262, 264, 264, 264, 264, 263,  // address words
                                          261, 285, 263,                 // read session
                                          262, 281, 281, 269, 263};      // passwords
  ASSERT_GE(commands.size(), programming.size());
  EXPECT_EQ(std::vector<uint32_t>(commands.begin(), commands.begin() + programming.size()), programming);
  EXPECT_EQ(eepromWord(d, 1995, 2), r->productID & 0xFFFF);
  EXPECT_EQ(eepromWord(d, 1280, 2), 336u);
  EXPECT_EQ(eepromWord(d, 1620, 2), 336u);
  EXPECT_EQ(eepromWord(d, 1960, 4), 30u);

  // The items hold the defaults of the settings; the comparison never
  // shows a value.
  nQVTRAX100::tStatus2 readStatus;
  nQVSTL100::tWString external;
  nQVSTL100::tWString factory;
  nQVPUNT100::readFirstTimePassword(nQVPUNT100::tFirstTimePassword::externalCalibration, external, readStatus);
  nQVPUNT100::readFirstTimePassword(nQVPUNT100::tFirstTimePassword::factory, factory, readStatus);
  EXPECT_EQ(external.size(), 2u);
  EXPECT_EQ(factory.size(), 4u);
  nQVTARNR100::tMFXEEPROMRuntimeManager manager;
  nQVOBLA100::tDriverProxy proxy(model.guid);
  manager.initialize(&proxy, readStatus);
  manager.open(readStatus);
  manager.beginReadSession(readStatus);
  const nQVSTL100::tWString storedExternal =
      manager.readStringItem(nQVTARNR100::nValues::kEEPROMExternalPasswordItem, readStatus);
  const nQVSTL100::tWString storedFactory =
      manager.readStringItem(nQVTARNR100::nValues::kEEPROMFactoryPasswordItem, readStatus);
  manager.endSession(readStatus);
  manager.shutdown(readStatus);
  EXPECT_EQ(readStatus.getCode(), 0);
  EXPECT_TRUE(storedExternal == external) << "the external-calibration password item differs from its setting";
  EXPECT_TRUE(storedFactory == factory) << "the factory password item differs from its setting";

  // Programmed now: the next bring-up only reads the word.
  const nQVTRAX100::tStatus2 again = initializeAs("nQVTARNR100::tBrenDriverInitializer");
  EXPECT_EQ(again.getCode(), 0);
  for (uint32_t code : eepromCommands()) EXPECT_NE(code, 264u);
}

TEST_F(tDriverInitializerTest, TheProductWordDecidesWhetherTheBoardIsBlank) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVSIM000::tSimDriverDevice& d = addDevice(r);
  struct tCase {
    uint16_t word;
    bool programmed;
  };
  for (const tCase& c : {tCase{0x0000, false}, tCase{0xFFFF, false}, tCase{0xC4C4, true}, tCase{0x0001, true}}) {
    d.eeprom()[1995] = static_cast<uint8_t>(c.word & 0xFF);
    d.eeprom()[1996] = static_cast<uint8_t>(c.word >> 8);
    nQVTARNR100::tBrenDriverInitializer initializer;
    initializer.setProductRecord(r);
    nQVTARNR100::tMFXEEPROMRuntimeManager manager;
    nQVOBLA100::tDriverProxy proxy(model.guid);
    nQVTRAX100::tStatus2 status;
    manager.initialize(&proxy, status);
    EXPECT_EQ(initializer.isEEPROMProgrammed(manager, status), c.programmed) << std::hex << c.word;
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_FALSE(manager.hasRuntime());
  }
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

TEST_F(tDriverInitializerTest, AFailingAddressWordStillEndsTheSessionAndWritesNoPassword) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVSIM000::tSimDriverDevice& d = addDevice(r);
  nQVOBLA110::failRuntimeControl(264, -50150, 1);
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tBrenDriverInitializer");
  EXPECT_EQ(status.getCode(), -50150);
  const std::vector<uint32_t> commands = eepromCommands();
  EXPECT_EQ(commands, (std::vector<uint32_t>{261, 266, 263, 262, 264, 263}));
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  EXPECT_EQ(eepromWord(d, 1995, 2), 0xFFFFu);
}

// Each write of the address-word session failed or cut off in turn: a
// fault before the product word leaves the board reading blank, so the next
// bring-up programs it again and the board ends as a clean run leaves it.
// A cut inside the product word itself leaves a programmed board.
TEST_F(tDriverInitializerTest, AFaultBeforeTheProductWordLeavesTheBoardBlankForTheNextBringUp) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  const std::vector<uint8_t> programmed = [&] {
    nQVSIM000::tSimDriverDevice& clean = addDevice(r);
    EXPECT_EQ(initializeAs("nQVTARNR100::tBrenDriverInitializer").getCode(), 0);
    return clean.eeprom();
  }();
  struct tCase {
    const char* what;
    nQVSIM000::tSimFault fault;
    bool blankAfter;
  };
  const auto write = [](uint32_t occurrence, bool powerLoss, uint32_t tornAfter = 0) {
    nQVSIM000::tSimFault f{nQVSIM000::tSimStep::eepromCommand, 264, occurrence, powerLoss};
    f.tornAfter = tornAfter;
    return f;
  };
  const tCase cases[] = {
      {"1280 refused", write(1, false), true},
      {"1620 refused", write(2, false), true},
      {"1960 refused", write(3, false), true},
      {"power cut at 1280", write(1, true), true},
      {"power cut at 1620", write(2, true), true},
      {"power cut in the middle of 1960", write(3, true, 2), true},
      {"power cut before the product word", write(4, true), true},
      {"product word refused", write(4, false), true},
      {"power cut inside the product word", write(4, true, 1), false},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA110::resetRuntimeStandIn();
    nQVSIM000::tSimDriverDevice& d = addDevice(r);
    d.planFault(c.fault);
    EXPECT_TRUE(initializeAs("nQVTARNR100::tBrenDriverInitializer").isFatal());
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    d.clearFaults();
    d.restorePower();
    const uint32_t word = eepromWord(d, 1995, 2);
    EXPECT_EQ(word == 0xFFFFu || word == 0u, c.blankAfter) << std::hex << word;
    const nQVTRAX100::tStatus2 again = initializeAs("nQVTARNR100::tBrenDriverInitializer");
    if (!c.blankAfter) {  // programmed already: nothing is written again
      for (uint32_t code : eepromCommands()) EXPECT_NE(code, 264u);
      continue;
    }
    EXPECT_EQ(again.getCode(), 0);
    EXPECT_TRUE(d.eeprom() == programmed) << "the board differs from a clean run's";
  }
}

// The power cut at the commit that ends first-time programming: the items
// are written at once, so the board keeps its product word, configuration
// words and passwords; the bring-up reports the cut, and the next one finds
// the board programmed and writes nothing.
TEST_F(tDriverInitializerTest, APowerCutAtTheLastCommitLeavesAProgrammedBoard) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVSIM000::tSimDriverDevice& d = addDevice(r);
  nQVSIM000::tSimFault cut{nQVSIM000::tSimStep::eepromCommand, 269, 1, true};
  cut.tornAfter = 1;  // the commit writes nothing more: the cut comes at its end
  d.planFault(cut);
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tBrenDriverInitializer");
  EXPECT_EQ(status.getCode(), nQVSIM000::kSimPowerLost);
  EXPECT_TRUE(d.powerLost());
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  d.restorePower();
  EXPECT_EQ(eepromWord(d, 1995, 2), r->productID & 0xFFFF);
  EXPECT_EQ(eepromWord(d, 1960, 4), 30u);
  const auto held = [&](uint32_t item) {
    const uint8_t* at = d.eeprom().data() + 0x700 + (item - 14690) * 10;
    return at[0] != 0xFF || at[1] != 0xFF;
  };
  EXPECT_TRUE(held(nQVTARNR100::nValues::kEEPROMExternalPasswordItem));
  EXPECT_TRUE(held(nQVTARNR100::nValues::kEEPROMFactoryPasswordItem));
  const nQVTRAX100::tStatus2 again = initializeAs("nQVTARNR100::tBrenDriverInitializer");
  EXPECT_EQ(again.getCode(), 0);
  for (uint32_t code : eepromCommands()) EXPECT_NE(code, 264u);
}

TEST_F(tDriverInitializerTest, ConfiguredPasswordsAreWrittenAndOneThatDoesNotFitIsRefusedUntouched) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  // Five units fit an item; six do not, and nothing is written then.
  nQVWIN000::registrySetString(kParametersKey, nQVPUNT100::kFirstTimeExternalPasswordSetting, u"ab12Z");
  nQVWIN000::registrySetString(kParametersKey, nQVPUNT100::kFirstTimeFactoryPasswordSetting, u"x");
  nQVSIM000::tSimDriverDevice& d = addDevice(r);
  EXPECT_EQ(initializeAs("nQVTARNR100::tBrenDriverInitializer").getCode(), 0);
  EXPECT_EQ(eepromWord(d, 1995, 2), r->productID & 0xFFFF);

  // A value that does not fit is refused whole, never cut, and the refusal
  // names the setting, never the value.
  struct tCase {
    const char* what;
    std::vector<uint8_t> data;
    uint32_t type;
    uint32_t line;  // of the refusal: too long 72, not a string 76, not text 79
  };
  const auto text = [](std::u16string units) {
    std::vector<uint8_t> bytes;
    for (const char16_t u : units) {
      bytes.push_back(static_cast<uint8_t>(u & 0xFF));
      bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
  };
  const tCase cases[] = {
      {"six units", text(std::u16string(u"abcdef") + u'\0'), nQVWIN000::REG_SZ, 72},
      {"six units without a terminator", text(u"abcdef"), nQVWIN000::REG_SZ, 72},
      {"twelve units", text(std::u16string(u"abcdefghijkl") + u'\0'), nQVWIN000::REG_SZ, 72},
      {"REG_EXPAND_SZ", text(std::u16string(u"abc") + u'\0'), nQVWIN000::REG_EXPAND_SZ, 76},
      {"REG_DWORD", {1, 0, 0, 0}, nQVWIN000::REG_DWORD, 76},
      {"a NUL before the end", text(std::u16string(u"ab") + u'\0' + u"cd" + u'\0'), nQVWIN000::REG_SZ, 79},
      {"a NUL before the end, no terminator", text(std::u16string(u"ab") + u'\0' + u"cd"), nQVWIN000::REG_SZ, 79},
      {"two terminators", text(std::u16string(u"abcd") + u'\0' + u'\0'), nQVWIN000::REG_SZ, 79},
      {"half a unit", {0x61, 0x00, 0x62}, nQVWIN000::REG_SZ, 79},
  };
  for (const nQVPUNT100::tFirstTimePassword which :
       {nQVPUNT100::tFirstTimePassword::externalCalibration, nQVPUNT100::tFirstTimePassword::factory}) {
    const bool factory = which == nQVPUNT100::tFirstTimePassword::factory;
    const char16_t* setting =
        factory ? nQVPUNT100::kFirstTimeFactoryPasswordSetting : nQVPUNT100::kFirstTimeExternalPasswordSetting;
    for (const tCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (factory ? ", factory" : ", external calibration"));
      nQVSIM000::removeSimDriverDevices();
      nQVOBLA110::resetRuntimeStandIn();
      nQVWIN000::registryDeleteValue(kParametersKey, nQVPUNT100::kFirstTimeExternalPasswordSetting);
      nQVWIN000::registryDeleteValue(kParametersKey, nQVPUNT100::kFirstTimeFactoryPasswordSetting);
      nQVWIN000::registrySetValue(kParametersKey, setting, c.type, c.data.data(), c.data.size());
      nQVSIM000::tSimDriverDevice& blank = addDevice(r);
      const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tBrenDriverInitializer");
      EXPECT_EQ(status.getCode(), -50150);
      for (uint32_t code : eepromCommands()) EXPECT_NE(code, 264u);
      EXPECT_EQ(eepromWord(blank, 1995, 2), 0xFFFFu);
      // The description holds the setting's name and nothing else; a
      // failure message never shows what it holds.
      const std::vector<tItem> named{{3, WStr({setting})}};
      EXPECT_TRUE(status.getDescription() != nullptr && describeItems(*status.getDescription()) == named)
          << "the refusal does not name the setting alone";
      nQVSTL100::tWString read;
      nQVTRAX100::tStatus2 readStatus;
      nQVPUNT100::readFirstTimePassword(which, read, readStatus);
      EXPECT_EQ(readStatus.getCode(), -50150);
      EXPECT_EQ(readStatus.getLine(), c.line);
      EXPECT_TRUE(read.empty());
    }
  }
}

// The initializer's own manager only asks: the automatic update it starts
// flashes the device, and the driver hears of no failed update.
TEST_F(tDriverInitializerTest, GrumbelWithAnUpdatePendingSends67AndNeither16NorACopy) {
  model = nQVSIM000::tSimDriverDeviceModel{};
  useFirmwareBoardModel();
  nQVSIM000::tSimDriverDevice& board = addBoard();
  installImages();
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tGrumbelDriverInitializer");
  EXPECT_EQ(status.getCode(), 0);
  const std::vector<uint32_t> codes = controlCodes(model.guid);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 67u), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 16u), codes.end());
  nQVTRAX100::tStatus2 stopped;
  nQVTARNR100::tDriverFinalizer finalizer;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  finalizer.finalize(proxy, stopped);
  EXPECT_EQ(stopped.getCode(), 0);
  EXPECT_TRUE(board.failedUpdateCodes.empty());
  EXPECT_EQ(std::count(board.controls.begin(), board.controls.end(), 75u), 0);
  EXPECT_EQ(board.storedFirmwareVersion(), kTargetVersion);
  EXPECT_TRUE(board.flashComplete());
  EXPECT_EQ(board.progressWord(), 0u);
}

// A bring-up whose newer image the automatic update cannot use: the driver
// receives the update's own code, and nothing says the update was abandoned.
TEST_F(tDriverInitializerTest, GrumbelWithABadImageReportsTheUpdatesOwnCodeAlone) {
  struct tCase {
    const char* what;
    void (*arrange)(tDriverInitializerTest&);
    int32_t code;
  };
  const tCase cases[] = {
      {"a header that names another record",
       [](tDriverInitializerTest& t) {
         nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                                      nQVSIM000::firmwareImage(kImageHardware + 1, kImageOldest, t.model.flashSize));
       },
       -200961},
      {"a size that is not the flash section's",
       [](tDriverInitializerTest& t) { t.installImages(t.model.flashSize - 1); }, -50209},
      {"no file",
       [](tDriverInitializerTest& t) { std::filesystem::remove(nQVWIN000::sandboxPathOf(t.targetPath.c_str())); },
       -200961},
#ifndef _WIN32
      {"a FIFO",
       [](tDriverInitializerTest& t) {
         t.fifo = std::make_unique<tFifoImage>(std::filesystem::path(nQVWIN000::sandboxPathOf(t.targetPath.c_str())));
       },
       -200961},
#endif
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    model = nQVSIM000::tSimDriverDeviceModel{};
    useFirmwareBoardModel();
    nQVSIM000::removeSimDriverDevices();
    nQVSIM000::tSimDriverDevice& board = addBoard();
    installImages();
    c.arrange(*this);
    const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tGrumbelDriverInitializer");
    EXPECT_EQ(status.getCode(), 0);
    nQVTRAX100::tStatus2 stopped;
    nQVTARNR100::tDriverFinalizer finalizer;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    finalizer.finalize(proxy, stopped);
#ifndef _WIN32
    fifo.reset();
#endif
    EXPECT_EQ(board.failedUpdateCodes, std::vector<int32_t>{c.code});
  }
}

// A bring-up whose automatic update failed at the flash leaves the device
// with its update in progress: the pass tells the driver its own code, and
// its manager then hands the update back as abandoned.
TEST_F(tDriverInitializerTest, GrumbelWhoseUpdateFailedAtTheFlashReportsItsCodeAndTheAbandonedUpdate) {
  model = nQVSIM000::tSimDriverDeviceModel{};
  useFirmwareBoardModel();
  nQVSIM000::tSimDriverDevice& board = addBoard();
  installImages();
  board.planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tGrumbelDriverInitializer");
  EXPECT_EQ(status.getCode(), 0);
  nQVTRAX100::tStatus2 stopped;
  nQVTARNR100::tDriverFinalizer finalizer;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  finalizer.finalize(proxy, stopped);
  EXPECT_EQ(board.failedUpdateCodes,
            (std::vector<int32_t>{nQVSIM000::kSimFaultRefused, nQVTARNR100::kStatusFirmwareUpdateAbandoned}));
  EXPECT_FALSE(board.flashComplete());
}

TEST_F(tDriverInitializerTest, GrumbelUpToDateSends16AndAFailing16IsNotReported) {
  model = nQVSIM000::tSimDriverDeviceModel{};
  useFirmwareBoardModel();
  nQVSIM000::tSimDriverDevice& d = addBoard();
  d.writeUserSection(1, kTargetVersion);
  installImages();
  nQVOBLA120::scriptDriverControl(model.guid, 16, -50150);
  const nQVTRAX100::tStatus2 status = initializeAs("nQVTARNR100::tGrumbelDriverInitializer");
  EXPECT_EQ(status.getCode(), 0);
  const std::vector<uint32_t> codes = controlCodes(model.guid);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 16u), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 67u), codes.end());
}

// One bring-up of a blank Bren board and the attach of its client, each
// allocation failed in turn: every run reports the failure or leaves what
// the clean run leaves, and gives back every runtime and configuration
// reference it took.
TEST_F(tDriverInitializerTest, ABringUpAndAttachUnderEveryAllocationFailure) {
  const auto* r = findRecord("bren", 7);
  ASSERT_NE(r, nullptr);
  nQVSIM000::tSimDriverDevice* device = nullptr;
  using tResult = std::tuple<uint32_t, size_t, std::string>;
  const int64_t storeReferences = nQVVTS000::vtsOutstandingReferences();
  const int64_t objectReferences = nQVVTS000::vtsOutstandingObjectReferences();
  const auto summary = sweepAllocationFailures(
      [&] {
        nQVSIM000::removeSimDriverDevices();
        nQVVTS000::vtsStoreForHost(nullptr).removeAll();
        nQVOBLA110::resetRuntimeStandIn();
        device = &addDevice(r);
      },
      [&] {
        nQVTRAX100::tStatus2 status;
        {
          nQVTARNR100::tBrenDriverInitializer initializer;
          nQVOBLA100::tDriverProxy proxy(model.guid);
          initializer.initialize(proxy, status);
        }
        std::string managerClass;
        {
          nQVTARNR100::tBrenDriverClient client;
          nQVOBLA120::tDriverProxy proxy(model.guid);
          client.attach(proxy, status);
          nQVVERN100::iCalibrationManager* manager = client.getCalibrationManager(status);
          int32_t code = 0;
          if (manager != nullptr) managerClass = manager->___HUXOGetTObject()->getClass(code).getName();
        }
        tSweepOutcome<tResult> outcome{status.getCode(), {}};
        endPlannedFailure();
        const std::vector<uint8_t> blob = nQVVTS000::vtsStoreForHost(nullptr).streamProperty(
            nQVSIM000::calibrationCapabilityOf(model.guid), nQVSIM000::kCalibrationBlobProperty);
        outcome.result = tResult{eepromWord(*device, 1995, 2), blob.size(), managerClass};
        EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
        EXPECT_EQ(nQVOBLA110::liveChangeLists(), 0);
        return outcome;
      });
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), storeReferences);
  EXPECT_EQ(nQVVTS000::vtsOutstandingObjectReferences(), objectReferences);
}

TEST(tDriverFinalizerTest, ADeviceWithoutAnUpdateThreadReportsNothing) {
  nQVTARNR100::tDriverFinalizer finalizer;
  nQVOBLA120::tDriverProxy proxy(guidOf(0x42));
  nQVTRAX100::tStatus2 status;
  finalizer.finalize(proxy, status);
  EXPECT_EQ(status.getCode(), 0);
}

TEST(tKORACapsResolverTest, AnswersFromTheTableAndNullWith223747OtherwiseAndKeepsAnEarlierError) {
  nQVTARNR100::tKORACapsResolver resolver;
  const auto* r = nQVTARNRLP100::kProductTable[0];
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(resolver.getCapsByProductID(nullptr, r->productID, status), r->timingASICCaps);
  EXPECT_EQ(resolver.getCapsByProductName(r->modelName, status), r->timingASICCaps);
  EXPECT_EQ(status.getCode(), 0);

  std::string otherCase = r->modelName;
  for (char& c : otherCase)
    c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
  for (const char* name : {otherCase.c_str(), "", static_cast<const char*>(nullptr)}) {
    nQVTRAX100::tStatus2 missing;
    EXPECT_EQ(resolver.getCapsByProductName(name, missing), nullptr);
    EXPECT_EQ(missing.getCode(), -223747);
  }
  nQVTRAX100::tStatus2 missing;
  EXPECT_EQ(resolver.getCapsByProductID(nullptr, 0x1234, missing), nullptr);
  EXPECT_EQ(missing.getCode(), -223747);

  nQVTRAX100::tStatus2 earlier;
  nQVTARNR100::nQVKOALA_1_0::setStatus(earlier, -50004, "earlier", 1);
  EXPECT_EQ(resolver.getCapsByProductID(nullptr, r->productID, earlier), nullptr);
  EXPECT_EQ(earlier.getCode(), -50004);
  EXPECT_EQ(earlier.getLine(), 1u);
}

}  // namespace
}  // namespace nQVTEST000
