// Feeds arbitrary EEPROM contents to the library's EEPROM readers: the
// image is loaded into the simulated board's EEPROM (one AI calibration
// row, two AO channels), optionally with one command of the EEPROM runtime
// answering an error, and the EEPROM storage runtime manager then opens,
// asks for both sections, reads the custom user information section and
// its records, reads the string items, the selected area and some
// constants, and runs the calibration blob loader; the calibration manager
// then reads the stored calibration records (time and temperature of both
// areas, the label) and checks a password.  Afterwards every
// runtime, store reference and storage session must be given back.
//
// Input layout: byte 0 picks the command that answers otherwise (0: none),
// byte 1 whether it answers an error or a warning (bit 0) and for how many
// calls (bits 1-2, one to four); the rest is the EEPROM image from address
// 0 on (a shorter image leaves the bytes after it as a new device has them).
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a seed (a
// fresh device's EEPROM) there and exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/calibration/tZCalCalibrationManager.h"
#include "module/calibration/tZCalVTSLoader.h"
#include "module/devices/firmware/tCustomUserInformationSection.h"
#include "platform/joltu/runtimes.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/simStore.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

constexpr uint32_t kBoard = 0x7427C4C4;
constexpr uint32_t kFailingCommands[] = {0, 1, 255, 256, 258, 276, 284};

nQVSIM000::tSimDriverDeviceModel boardModel() {
  nQVSIM000::tSimDriverDeviceModel model;
  const uint8_t bytes[16] = {0xF0, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 9, 10, 11, 12, 13, 14, 15, 16};
  model.guid = nQVHUXO100::tGUID::fromBytes(bytes);
  model.productNumber = kBoard;
  model.aiRows = 1;
  model.aoChannels = 2;
  return model;
}

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "eepromFuzzer: %s\n", what);
    std::abort();
  }
}

void writeSeed(const char* directory) {
  nQVSIM000::tSimDriverDevice& d = nQVSIM000::addSimDriverDevice(boardModel());
  std::vector<uint8_t> seed = {0, 0};
  seed.insert(seed.end(), d.eeprom().begin(), d.eeprom().end());
  const std::string path = std::string(directory) + "/seed";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(seed.data(), 1, seed.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeed(seeds);
    std::exit(0);
  }
  nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearStandInLogs();
  const nQVSIM000::tSimDriverDeviceModel model = boardModel();
  nQVOBLA110::resetRuntimeStandIn();
  nQVSIM000::removeSimDriverDevices();
  nQVSIM000::tSimDriverDevice& device = nQVSIM000::addSimDriverDevice(model);
  if (size > 2) device.loadEEPROM(std::vector<uint8_t>(data + 2, data + size));
  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = model.guid;
  seeded.productNumber = kBoard;
  nQVSIM000::seedDevice(seeded);
  const uint32_t failing = size > 0 ? kFailingCommands[data[0] % std::size(kFailingCommands)] : 0;
  // An error, or a warning, which the readers must treat as success.
  const int32_t answer = size > 1 && (data[1] & 1) != 0 ? 200000 : -201000;
  const uint32_t times = size > 1 ? 1u + (data[1] >> 1) % 4u : 1u;

  nQVBRISK000::tStatus lookup;
  const auto* record = nQVTARNRLP100::findCapsByProductID(kBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
  {
    nQVTARNR100::tMFXEEPROMRuntimeManager manager;
    nQVTRAX100::tStatus2 status;
    manager._initialize(model.guid, nQVSTL100::tString(), record, status);
    if (failing != 0) nQVOBLA110::failRuntimeControl(failing, answer, times);
    manager._createRuntime(1, nQVSTL100::tWString(), status);
    for (int32_t section = 0; section < 2; ++section) {
      nQVTRAX100::tStatus2 s;
      uint32_t sectionSize = 0, address = 0;
      manager.getSectionInfo(section, sectionSize, address, s);
      if (s.isNotFatal()) check(uint64_t{sectionSize} + address <= device.eeprom().size(), "section outside");
      // The custom user information section, read and viewed as its records.
      if (section == 1 && s.isNotFatal()) {
        nQVTARNR100::tCustomUserInformationSection view(sectionSize, 1, s);
        uint8_t in[8];
        std::memcpy(in, &address, 4);
        std::memcpy(in + 4, &sectionSize, 4);
        manager.sendCommand(266, in, sizeof in, view.bytes(), sectionSize, s);
        nQVTRAX100::tStatus2 autoUpdate, version;
        (void)view.getAutoUpdateRecord(autoUpdate);
        (void)view.getFirmwareVersionRecord(version);
        view.setFirmwareVersionRecord(1, version);
      }
    }
    for (uint32_t item = 14690; item <= 14692; ++item) {
      nQVTRAX100::tStatus2 s;
      const nQVSTL100::tWString text = manager.readStringItem(item, s);
      check(text.size() <= 5, "string item longer than 5 units");
    }
    nQVTRAX100::tStatus2 areaStatus;
    manager.getSelectedArea(areaStatus);
    for (uint32_t kind : {15u, 17u, 18u}) {
      nQVTRAX100::tStatus2 s;
      uint8_t value[4];
      manager.readCalibrationConstant(value, kind, 1, 0, nQVTARNR100::tConstantInterval{}, 1, s);
    }
    nQVTRAX100::tStatus2 blobStatus;
    nQVTARNR100::updateCalibrationBlob(model.guid, nQVSTL100::tString(), manager, *record, blobStatus);
    const std::vector<uint8_t> blob = nQVVTS000::vtsStoreForHost(nullptr).streamProperty(
        nQVSIM000::calibrationCapabilityOf(model.guid), nQVTARNR100::nProperties::kCalibrationBlob);
    if (blobStatus.isNotFatal()) check(blob.size() == 344, "blob of the wrong size");
    nQVTRAX100::tStatus2 closing;
    manager.shutdown(closing);
  }
  {
    nQVTARNR100::tZCalCalibrationManager manager;
    nQVTRAX100::tStatus2 status;
    manager._initialize(model.guid, nQVSTL100::tString(), record, nullptr, status);
    if (failing != 0) nQVOBLA110::failRuntimeControl(failing, answer, times);
    for (uint32_t kind = 0; kind < 2; ++kind) {
      nQVTRAX100::tStatus2 s;
      (void)manager.getLastCalibrationTime(kind, s);
      nQVTRAX100::tStatus2 t;
      const double temperature = manager.getLastCalibrationTemperature(kind, t);
      if (t.isFatal()) check(temperature == 0.0, "a failed temperature read gave a value");
    }
    nQVTRAX100::tStatus2 labelStatus;
    check(manager.getCalibrationLabel(labelStatus).size() <= 5, "label longer than 5 units");
    nQVTRAX100::tStatus2 passwordStatus;
    const nQVSTL100::tWString password(u"ab");
    (void)manager.verifyPassword(password, passwordStatus);
  }
  check(nQVOBLA110::liveRuntimes() == 0 && nQVOBLA110::liveChangeLists() == 0, "runtime left behind");
  check(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences() == 0, "store reference left behind");
  check(nQVVTS000::vtsOutstandingReferences() == 0, "configuration reference left behind");
  check(nQVDOVR100::outstandingStorageSessions() == 0, "storage session left behind");
  return 0;
}
