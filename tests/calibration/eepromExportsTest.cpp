#include <gmock/gmock.h>

#include <thread>

#include "module/calibration/eepromExports.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "testsupport/allocFaults.h"

namespace nQVTEST000 {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr uint32_t kUSBBoard = 0x74F8;        // "bren" on USB
constexpr uint32_t kKeswinPCIe = 0x799AC4C4;  // "kswn" on PCI Express

// Empties the store of the local host before and after a test, so "Dev1" can only mean the device
// the running test seeded. The base fixture is set up first and torn down last, since the store is
// cleared while the base is still in place.
class tEEPROMExportsTest : public tCalibrationTest {
 protected:
  void SetUp() override {
    tCalibrationTest::SetUp();
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  }
  void TearDown() override {
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    tCalibrationTest::TearDown();
  }
  // The device "Dev1" of the product, in the store and on the driver.
  nQVSIM000::tSimDriverDevice& addNamedDevice(uint32_t product, uint32_t eepromSize = 0) {
    // The shared model is filled in before addDevice(), and the store record then takes the same
    // guid and product number. Without that match the name would lead to a record that does not
    // describe the device on the driver.
    model.productNumber = product;
    model.eepromSize = eepromSize;
    nQVSIM000::tSimDriverDevice& d = addDevice();
    nQVSIM000::tSimDeviceRecord seeded;
    seeded.guid = model.guid;
    seeded.productNumber = product;
    nQVSIM000::seedDevice(seeded);
    nQVOBLA110::resetRuntimeStandIn();
    return d;
  }
  // The EEPROM commands sent, without the runtime's attach and detach.
  static std::vector<uint32_t> eepromCommands() {
    // Order and repeats are kept, so callers can compare whole sequences. A single-byte write
    // logged as 1, 262, 264, 263, 4 comes back as 262, 264, 263.
    std::vector<uint32_t> r;
    for (const auto& c : nQVOBLA110::runtimeControls()) {
      if (c.code != 1 && c.code != 4) r.push_back(c.code);
    }
    return r;
  }
};

TEST_F(tEEPROMExportsTest, FirstTimeInitializationChecksItsArgumentsInOrderThenSendsControl54) {
  nQVSIM000::tSimDriverDevice& d = addNamedDevice(kUSBBoard);
  const uint8_t data[3] = {7, 8, 9};
  // Each call supplies one more valid argument than the call before it, so the three codes show
  // the order of the checks: name, data, size. No driver call may have been made by then.
  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime(nullptr, nullptr, 0), -50002);
  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime("Dev1", nullptr, 0), -50004);
  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime("Dev1", data, 0), -50005);
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());
  // a size whose block would not fit 32 bits is refused before anything is read
  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime("Dev1", data, 0xFFFFFFFDu), -50150);
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());

  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime("Dev1", data, 3), 0);
  const auto calls = nQVOBLA120::driverCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].code, 54u);
  // The count 3 travels as a little-endian 32-bit word ahead of the three data bytes.
  EXPECT_THAT(calls[0].in, ElementsAre(3, 0, 0, 0, 7, 8, 9));
  EXPECT_EQ(calls[0].outSize, 0u);
  ASSERT_EQ(d.firstTimeData.size(), 1u);
  EXPECT_THAT(d.firstTimeData[0], ElementsAre(7, 8, 9));

  // not on USB, and an unknown name
  addNamedDevice(kOneRowBoard);
  EXPECT_EQ(manufacturingInitializeForTheVeryFirstTime("Dev1", data, 3), -50256);
  EXPECT_LT(manufacturingInitializeForTheVeryFirstTime("Dev7", data, 3), 0);
}

TEST_F(tEEPROMExportsTest, MultiByteWritesAreStagedCommittedAndWrapAt64KiB) {
  // The EEPROM is made 1 MiB large so that address 65536 really exists. Only then can the test
  // tell a wrapped address from one that ran on past 64 KiB.
  nQVSIM000::tSimDriverDevice& d = addNamedDevice(kOneRowBoard, 0x100000);
  // A zero count is accepted even with a null pointer. The session is still opened (262),
  // committed (269) and closed (263), with no byte command between.
  EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 0x40, nullptr, 0), 0);
  EXPECT_THAT(eepromCommands(), ElementsAre(262, 269, 263));

  nQVOBLA110::resetRuntimeStandIn();
  const uint8_t bytes[2] = {0xA5, 0x5A};
  // The first byte goes to 65535; the next address, 65536, is cut to 16 bits and becomes 0. So
  // 0x5A must be found at 0 and must not be found at 65536.
  EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 65535, bytes, 2), 0);
  EXPECT_THAT(eepromCommands(), ElementsAre(262, 265, 265, 269, 263));
  EXPECT_EQ(d.eeprom()[65535], 0xA5);
  EXPECT_EQ(d.eeprom()[0], 0x5A);
  EXPECT_NE(d.eeprom()[65536], 0x5A);

  // an error in the middle stops the bytes and skips the commit, not the closing
  nQVOBLA110::resetRuntimeStandIn();
  nQVOBLA110::failRuntimeControl(265, -201200);
  EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 0x10, bytes, 2), -201200);
  // The failing 265 is itself logged, the second byte is never sent, and 269 is absent. Command
  // 263 still follows, so the session does not stay open after an error.
  EXPECT_THAT(eepromCommands(), ElementsAre(262, 265, 263));
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

// A staged write whose commit the power cuts: the call fails with the cut,
// the bytes the commit wrote before it are new, the others keep their old
// values, and the same call after the power is back writes them all.  A
// cut or a refusal before the commit writes nothing: the staged bytes are
// dropped with the session.
TEST_F(tEEPROMExportsTest, ATornCommitKeepsTheBytesBeforeTheCutAndTheRetryCompletesIt) {
  using nQVSIM000::tSimFault;
  using nQVSIM000::tSimStep;
  struct tCase {
    const char* what;
    tSimFault fault;
    int32_t code;
    uint32_t written;  // bytes of the four that reach the EEPROM
  };
  // Builds a fault for the given occurrence of one EEPROM command, counted from 1: occurrence 3 of
  // command 265 strikes the third staged byte. The last argument is how many bytes a commit stores
  // before the cut.
  const auto command = [](uint32_t code, uint32_t occurrence, bool powerLoss, uint32_t tornAfter) {
    tSimFault f{tSimStep::eepromCommand, code, occurrence, powerLoss};
    f.tornAfter = tornAfter;
    return f;
  };
  const tCase cases[] = {
      {"power cut after two bytes of the commit", command(269, 1, true, 2), nQVSIM000::kSimPowerLost, 2},
      {"power cut at the commit", command(269, 1, true, 0), nQVSIM000::kSimPowerLost, 0},
      {"commit refused", command(269, 1, false, 0), nQVSIM000::kSimFaultRefused, 0},
      {"power cut at the third staged byte", command(265, 3, true, 0), nQVSIM000::kSimPowerLost, 0},
  };
  const uint8_t fresh[4] = {0x11, 0x22, 0x33, 0x44};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVSIM000::tSimDriverDevice& d = addNamedDevice(kOneRowBoard);
    // The filler 0xEE differs from all four new bytes, so an untouched cell can be told from a
    // written one.
    std::fill(d.eeprom().begin() + 0x40, d.eeprom().begin() + 0x44, uint8_t{0xEE});
    d.planFault(c.fault);
    EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 0x40, fresh, 4), c.code);
    for (uint32_t i = 0; i < 4; ++i) {
      // With two bytes written the cells read 0x11, 0x22, 0xEE, 0xEE; with none written all four
      // stay 0xEE.
      EXPECT_EQ(d.eeprom()[0x40 + i], i < c.written ? fresh[i] : 0xEE) << i;
    }
    EXPECT_EQ(d.powerLost(), c.code == nQVSIM000::kSimPowerLost);
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    // The fault plan is dropped and the power restored on the same device, so the retry starts
    // from the half-written contents and must bring all four bytes to their new values.
    d.clearFaults();
    d.restorePower();
    EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 0x40, fresh, 4), 0);
    EXPECT_THAT(std::vector<uint8_t>(d.eeprom().begin() + 0x40, d.eeprom().begin() + 0x44), ElementsAreArray(fresh));
  }
}

TEST_F(tEEPROMExportsTest, SingleBytesAreWrittenAndReadThroughTheirCommands) {
  nQVSIM000::tSimDriverDevice& d = addNamedDevice(kOneRowBoard);
  // writeEEPROM uses the direct command 264 and needs no commit, while setEEPROM below stages its
  // byte with 265 and commits it with 269. Both end with the byte in the EEPROM, so only the
  // command lists tell them apart.
  EXPECT_EQ(writeEEPROM("Dev1", 0x20, 0x3C), 0);
  EXPECT_THAT(eepromCommands(), ElementsAre(262, 264, 263));
  EXPECT_EQ(d.eeprom()[0x20], 0x3C);
  const uint8_t value = 0x77;
  nQVOBLA110::resetRuntimeStandIn();
  EXPECT_EQ(setEEPROM("Dev1", 0x21, &value), 0);
  EXPECT_THAT(eepromCommands(), ElementsAre(262, 265, 269, 263));
  EXPECT_EQ(d.eeprom()[0x21], 0x77);

  nQVOBLA110::resetRuntimeStandIn();
  uint8_t read = 0;
  EXPECT_EQ(readEEPROM("Dev1", 0x21, &read), 0);
  EXPECT_EQ(read, 0x77);
  EXPECT_THAT(eepromCommands(), ElementsAre(261, 268, 263));
  // This indexes the unfiltered log: entry 0 is the attach, entry 1 is 261 and entry 2 is the read
  // 268. Its input is three little-endian 32-bit words, the address 0x21 followed by 1 and 1.
  EXPECT_THAT(nQVOBLA110::runtimeControls()[2].in, ElementsAreArray({0x21, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(nQVOBLA110::runtimeControls()[2].outSize, 1u);
  uint8_t several[3] = {};
  EXPECT_EQ(readEEPROM_MultiByte("Dev1", 0x20, several, 3), 0);
  EXPECT_THAT(several, ElementsAre(0x3C, 0x77, d.eeprom()[0x22]));

  // null pointers are refused before anything is sent
  nQVOBLA110::resetRuntimeStandIn();
  EXPECT_EQ(readEEPROM("Dev1", 0, nullptr), -50004);
  EXPECT_EQ(setEEPROM("Dev1", 0, nullptr), -50004);
  EXPECT_EQ(writeEEPROM(nullptr, 0, 1), -50002);
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

TEST_F(tEEPROMExportsTest, AKeswinBoardOffUSBRefusesByteAccessButNotTheBlobUpdate) {
  addNamedDevice(kKeswinPCIe);
  uint8_t byte = 0;
  const uint8_t one = 1;
  EXPECT_EQ(writeEEPROM("Dev1", 0, 1), -50256);
  EXPECT_EQ(writeEEPROM_MultiByte("Dev1", 0, &one, 1), -50256);
  EXPECT_EQ(readEEPROM("Dev1", 0, &byte), -50256);
  EXPECT_EQ(readEEPROM_MultiByte("Dev1", 0, &byte, 1), -50256);
  EXPECT_EQ(setEEPROM("Dev1", 0, &one), -50256);
  // The refusals above are made from the product alone, so not even an attach may have been
  // logged.
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
  // its blob word counts are not known: refused by the loader, not as a bus
  EXPECT_EQ(updateBlobFromEEPROM("Dev1"), -50150);
}

TEST_F(tEEPROMExportsTest, TheBlobIsRefreshedFromTheEEPROM) {
  addNamedDevice(kOneRowBoard);
  EXPECT_EQ(updateBlobFromEEPROM(nullptr), -50002);
  EXPECT_EQ(updateBlobFromEEPROM("Dev1"), 0);
  EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr)
                .streamProperty(nQVSIM000::calibrationCapabilityOf(model.guid), 0xE2C00014)
                .size(),
            344u);
  // Only the first command of the refresh is pinned down; the runtime count after it shows that
  // the session was released.
  EXPECT_EQ(eepromCommands().front(), 255u);
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

// Calls that come first at the same time make one shared configuration.
TEST_F(tEEPROMExportsTest, ConcurrentFirstCallsMakeOneConfiguration) {
  addNamedDevice(kOneRowBoard);
  // Dropping the cached configuration puts the eight threads in the position of first callers.
  // Without it they could find one left by an earlier call and the race would not be exercised.
  nQVTARNR100::resetCachedConfigurationForTests();
  nQVKELP100::clearHardwareConfigurationCalls();
  // Configurations may already be open, so the later check compares against this starting count
  // instead of an absolute number.
  const int64_t open = nQVKELP100::openHardwareConfigurations();
  std::vector<std::thread> threads;
  // Results start at 1, so a thread that never stored its code would fail the check for zeros. The
  // vector is not resized afterwards and each thread writes its own element, which is why no lock
  // is needed.
  std::vector<int32_t> results(8, 1);
  for (size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&results, i] {
      uint8_t byte = 0;
      results[i] = readEEPROM("Dev1", 0x30, &byte);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_THAT(results, ::testing::Each(0));
  const auto calls = nQVKELP100::hardwareConfigurationCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "initialize"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enableVTSChangeDetection"), 1);
  EXPECT_EQ(nQVKELP100::openHardwareConfigurations(), open + 1);
  EXPECT_NE(nQVTARNR100::cachedConfigurationForTests(), nullptr);
}

TEST_F(tEEPROMExportsTest, AConfigurationThatCannotBeMadeIsReportedAndMadeByTheNextCall) {
  addNamedDevice(kOneRowBoard);
  nQVTARNR100::resetCachedConfigurationForTests();
  uint8_t byte = 0;
  {
    // Fails the first allocation of exactly the configuration's size, leaving others alone. The
    // inner scope ends the fault before the second read, which must then succeed: a failed attempt
    // leaves the cache empty instead of storing a broken entry.
    tFailNthAllocation fail(1, sizeof(nQVKELP100::tMHWConfiguration));
    EXPECT_EQ(readEEPROM("Dev1", 0x30, &byte), -50352);
  }
  EXPECT_EQ(nQVTARNR100::cachedConfigurationForTests(), nullptr);
  EXPECT_TRUE(eepromCommands().empty());
  EXPECT_EQ(readEEPROM("Dev1", 0x30, &byte), 0);
  EXPECT_NE(nQVTARNR100::cachedConfigurationForTests(), nullptr);
}

}  // namespace
}  // namespace nQVTEST000
