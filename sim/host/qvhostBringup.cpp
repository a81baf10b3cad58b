// The sim's device family and what each device is expected to reach.  For
// each device the host creates the initializer the family configuration
// names, by its registered class name, and runs it with a driver proxy of
// the device; then it creates the device's driver client by name, attaches
// it and asks it for the interfaces the framework uses; it waits for an
// automatic firmware update that the bring-up started and finalizes the
// device.  Everything is reached through the framework's interfaces only.
// No password is ever printed: the EEPROM line says whether the board was
// programmed, not what it received.
#include "sim/host/qvhostBringup.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/bringupInterfaces.h"
#include "platform/joltu/driverProxy.h"
#include "platform/kevau/eventLog.h"
#include "platform/rova2u/topography.h"
#include "platform/traxu/reportables.h"
#include "platform/traxu/tStatus2Description.h"
#include "platform/vtrpc/iNetworkVersion.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/hobb/firmwareInterfaces.h"
#include "platform/vtxfu/hobb/iDeviceAttributes.h"
#include "platform/vtxfu/vern/iCalibrationManager.h"
#include "platform/vtxfu/vern/iCalibrationTemperature.h"
#include "platform/win32/files.h"
#include "platform/win32/registry.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/host/bringupSandbox.h"
#include "sim/store/firmwareFiles.h"
#include "sim/store/simStore.h"

namespace nQVSIM000 {
namespace {

constexpr uint32_t kProductWordAddress = 1995;

// One device of the family: its model, the classes the framework is
// configured to use for it, and the outcome it is expected to reach.
struct tFamilyDevice {
  const char* productName;
  uint32_t productNumber;
  uint8_t guidTag;
  uint32_t simulated;
  const char* initializerClass;
  const char* clientClass;
  uint32_t aiRows;
  uint32_t aoChannels;
  bool blankEEPROM;
  const char* fpgaImage;  // null: none
  bool firmware;
  uint32_t flashedVersion;
  uint32_t installedVersion;
  uint32_t firmwareHardware;
  uint32_t firmwareOldest;
  // The initializer's status code: -50150 where the product data gives no
  // blob word count, so no calibration blob can be built.
  int32_t expectedBringup;
  const char* expectedManager;
};

constexpr tFamilyDevice kFamily[] = {
    {"QV Simulated DAQ Device", 0x7870, 0x01, 1, "nQVTARNR100::tKeswinDriverInitializer",
     "nQVTARNR100::tKeswinDriverClient", 1, 2, false, nullptr, false, 0, 0, 0, 0, 0,
     "nQVTARNR100::tSimulatedCalibrationManager"},
    {"PCIe-K102", 0x7427C4C4, 0x02, 0, "nQVTARNR100::tBrenDriverInitializer", "nQVTARNR100::tBrenDriverClient", 1, 2,
     true, nullptr, false, 0, 0, 0, 0, 0, "nQVTARNR100::tZCalCalibrationManager"},
    {"USB-K113 (32 MS)", 0x7561, 0x03, 0, "nQVTARNR100::tKeswinDriverInitializer", "nQVTARNR100::tKeswinDriverClient",
     0, 2, false, "mfxusb/qvusbKeswinFPGA_32MS.bin", false, 0, 0, 0, 0, -50150, "nQVTARNR100::tZCalCalibrationManager"},
    {"PXIe-K124", 0x799EC4C4, 0x04, 0, "nQVTARNR100::tGrumbelDriverInitializer", "nQVTARNR100::tTovanDriverClient", 8,
     2, false, nullptr, true, 0x1A80C0D0, 0x1A80C0D1, 0x1A000000, 0x19000000, 0,
     "nQVTARNR100::tZCalCalibrationManager"},
};

nQVHUXO100::tGUID guidOf(uint8_t tag) {
  const uint8_t bytes[16] = {0x42, 0x72, 0x69, 0x6E, 0x67, 0x55, 0x70, tag, 1, 2, 3, 4, 5, 6, 7, tag};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

template <class T>
T* castTo(nQVHUXO100::tObject* object) {
  return object != nullptr ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

std::string versionText(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", v);
  return text;
}

std::string narrow(const nQVSTL100::tWString& w) {
  std::string out;
  for (size_t i = 0; i < w.size(); ++i) out.push_back(w.data()[i] < 0x80 ? static_cast<char>(w.data()[i]) : '?');
  return out;
}

std::string statusText(const nQVTRAX100::tStatus2& status) {
  if (status.getCode() == 0) return "ok";
  return "error " + std::to_string(status.getCode()) + " (" + status.getFile() + ":" +
         std::to_string(status.getLine()) + ")";
}

// The name of the setting a status's description says was refused (report
// item 3), or empty.
std::string refusedSetting(const nQVTRAX100::tStatus2& status) {
  constexpr int32_t kSettingNameItem = 3;
  const nQVTRAX100::tStatus2Description* description = status.isFatal() ? status.getDescription() : nullptr;
  if (description == nullptr) return "";
  for (size_t i = 0; i < description->itemCount(); ++i) {
    const nQVTRAX100::iVariantReportable* value = description->itemValue(i);
    if (description->itemKey(i) != kSettingNameItem || value == nullptr ||
        value->kind() != nQVTRAX100::tReportableKind::wideString || value->count() == 0) {
      continue;
    }
    return narrow(value->wstringAt(0));
  }
  return "";
}

// An object of a class created by its registered name, destroyed with it.
struct tNamedObject {
  explicit tNamedObject(const char* name) {
    int32_t code = 0;
    cls = nQVHUXO100::tClass::forName(name, code);
    object = code >= 0 ? cls.newInstance(code) : nullptr;
  }
  ~tNamedObject() {
    int32_t code = 0;
    if (object != nullptr) cls.deleteInstance(object, code);
  }
  tNamedObject(const tNamedObject&) = delete;
  tNamedObject& operator=(const tNamedObject&) = delete;
  nQVHUXO100::tClass cls;
  nQVHUXO100::tObject* object = nullptr;
};

std::string className(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  return object != nullptr ? object->getClass(code).getName() : "none";
}

// Whether the driver parameter "DisableAutoUpdate" is set: a firmware board
// then keeps the firmware it holds.
bool autoUpdateDisabled() {
  nQVWIN000::HKEY key = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE,
                               u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters", 0, nQVWIN000::KEY_READ,
                               &key) != 0) {
    return false;
  }
  uint32_t value = 0;
  nQVWIN000::DWORD size = sizeof value;
  nQVWIN000::DWORD type = 0;
  const bool set = nQVWIN000::RegQueryValueExW(key, u"DisableAutoUpdate", nullptr, &type,
                                               reinterpret_cast<uint8_t*>(&value), &size) == 0 &&
                   type == nQVWIN000::REG_DWORD && size == sizeof value && value != 0;
  nQVWIN000::RegCloseKey(key);
  return set;
}

int bringUp(const tFamilyDevice& d) {
  int failures = 0;
  const nQVHUXO100::tGUID guid = guidOf(d.guidTag);
  tSimDriverDeviceModel model;
  model.guid = guid;
  model.productNumber = d.productNumber;
  model.simulated = d.simulated;
  model.aiRows = d.aiRows;
  model.aoChannels = d.aoChannels;
  model.eepromProgrammed = !d.blankEEPROM;
  model.fpgaLoader = d.fpgaImage != nullptr;
  model.firmware = d.firmware;
  if (d.firmware) model.flashSize = 10000;
  tSimDriverDevice& device = addSimDriverDevice(model);
  tSimDeviceRecord stored;
  stored.guid = guid;
  stored.productNumber = d.productNumber;
  stored.simulated = d.simulated;
  (void)seedDevice(stored);
  // Every file the device's bring-up reads, written whole or reported.
  std::vector<tFileWrite> writes;
  if (d.fpgaImage != nullptr) writes.push_back(writeFPGAImage(d.fpgaImage, std::vector<uint8_t>(4099, 0xA5)));
  if (d.firmware) {
    device.loadFlash(firmwareImage(d.firmwareHardware, d.firmwareOldest, model.flashSize));
    device.writeUserSection(1, d.flashedVersion);
    writes.emplace_back();
    seedFirmwareImage(d.productName, "installed", d.installedVersion, d.firmwareHardware, d.firmwareOldest,
                      firmwareImage(d.firmwareHardware, d.firmwareOldest, model.flashSize), &writes.back());
  }
  const uint16_t wordBefore =
      static_cast<uint16_t>(device.eeprom()[kProductWordAddress] | (device.eeprom()[kProductWordAddress + 1] << 8));
  const uint32_t versionBefore = d.firmware ? device.storedFirmwareVersion() : 0;
  const size_t eventsBefore = nQVKEVA100::eventLogEntries().size();
  const uint64_t opensBefore = nQVWIN000::fileOpenRequests().count;

  std::printf("device %s (product 0x%08X)\n", d.productName, d.productNumber);
  std::printf("  initializer: %s\n", d.initializerClass);
  std::printf("  simulated: %u\n", d.simulated);
  // A device whose files are not all there as written is not brought up:
  // the module would read what is missing or cut short as the device's own.
  bool written = true;
  for (const tFileWrite& w : writes) {
    if (w.ok()) continue;
    std::fprintf(stderr, "qvhost: the bring-up's file %s cannot be written: %s\n", w.path.c_str(), w.problem.c_str());
    std::printf("  bring-up: not run: the file %s cannot be written: %s\n", w.path.c_str(), w.problem.c_str());
    written = false;
  }
  if (!written) {
    std::printf("  outcome: NOT as expected\n");
    return 1;
  }

  // The initializer.
  nQVTRAX100::tStatus2 status;
  {
    tNamedObject initializer(d.initializerClass);
    auto* init = castTo<nQVOBLA100::iDriverInitializer>(initializer.object);
    if (init == nullptr) {
      std::fprintf(stderr, "qvhost: no initializer %s\n", d.initializerClass);
      return 1;
    }
    nQVOBLA100::tDriverProxy proxy(guid);
    init->initialize(proxy, status);
  }
  std::printf("  bring-up: %s\n", statusText(status).c_str());
  if (status.getCode() != d.expectedBringup) ++failures;
  // A setting the bring-up refused is named; its value never is.
  const std::string setting = refusedSetting(status);
  if (!setting.empty()) {
    std::printf(
        "  bring-up refused the setting %s under "
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters: it must be a REG_SZ "
        "text of at most 5 UTF-16 units with no NUL before its end\n",
        setting.c_str());
  }

  if (!device.fpgaImages.empty()) {
    std::printf("  FPGA image: %s, %zu bytes, control 57\n", d.fpgaImage, device.fpgaImages.back().size());
  } else if (d.fpgaImage != nullptr) {
    // The initializer's status says why the image was refused or unread;
    // the path says which file it was.
    std::printf("  FPGA image: %s not sent: %s\n", writes.front().path.c_str(), statusText(status).c_str());
  } else {
    std::printf("  FPGA image: none\n");
  }
  if (d.fpgaImage != nullptr && device.fpgaImages.empty()) ++failures;

  const uint16_t wordAfter =
      static_cast<uint16_t>(device.eeprom()[kProductWordAddress] | (device.eeprom()[kProductWordAddress + 1] << 8));
  const bool blankBefore = wordBefore == 0 || wordBefore == 0xFFFF;
  const bool blankAfter = wordAfter == 0 || wordAfter == 0xFFFF;
  if (d.simulated != 0) {
    std::printf("  EEPROM: not accessed (simulated device)\n");
  } else if (!blankBefore) {
    std::printf("  EEPROM: programmed\n");
  } else if (!blankAfter) {
    std::printf("  EEPROM: blank, programmed now\n");
  } else {
    std::printf("  EEPROM: blank, not programmed\n");
    if (d.blankEEPROM) ++failures;
  }

  // The driver client.
  tNamedObject clientObject(d.clientClass);
  auto* client = castTo<nQVOBLA120::iDriverClient>(clientObject.object);
  if (client == nullptr) {
    std::fprintf(stderr, "qvhost: no driver client %s\n", d.clientClass);
    return failures + 1;
  }
  nQVTRAX100::tStatus2 clientStatus;
  nQVOBLA120::tDriverProxy clientProxy(guid);
  client->attach(clientProxy, clientStatus);
  auto* broker = castTo<nQVVERN100::iCalibrationManagerBroker>(
      client->getInterface(nQVVERN100::iCalibrationManagerBroker::staticGetClass(), clientStatus));
  nQVVERN100::iCalibrationManager* manager = broker != nullptr ? broker->getCalibrationManager(clientStatus) : nullptr;
  const std::string managerClass = className(manager != nullptr ? manager->___HUXOGetTObject() : nullptr);
  std::printf("  calibration manager: %s\n", managerClass.c_str());
  if (managerClass != d.expectedManager) ++failures;
  nQVTRAX100::tStatus2 temperatureStatus(clientStatus);
  auto* temperature = castTo<nQVVERN100::iCalibrationTemperature>(
      client->getInterface(nQVVERN100::iCalibrationTemperature::staticGetClass(), temperatureStatus));
  if (temperature != nullptr) {
    const double celsius = temperature->getTemperature(temperatureStatus);
    if (temperatureStatus.isFatal()) {
      std::printf("  board temperature: %s\n", statusText(temperatureStatus).c_str());
    } else {
      std::printf("  board temperature: %.2f C\n", celsius);
    }
  } else {
    std::printf("  board temperature: none\n");
  }
  const bool attributes =
      client->getInterface(nQVHOBB100::iDeviceAttributes::staticGetClass(), clientStatus) != nullptr;
  std::printf("  device attributes: %s\n", attributes ? "served" : "none");
  if (!attributes) ++failures;
  std::printf("  network version: %s\n",
              client->getInterface(nQVVTRPCServer100::iNetworkVersion::staticGetClass(), clientStatus) != nullptr
                  ? "served"
                  : "none");
  auto* firmware = castTo<nQVHOBB100::iDeviceFirmwareVersionProvider>(
      client->getInterface(nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass(), clientStatus));

  // Waiting for a started update and letting the device go.
  {
    tNamedObject finalizerObject("nQVTARNR100::tDriverFinalizer");
    auto* finalizer = castTo<nQVOBLA120::iDriverFinalizer>(finalizerObject.object);
    nQVTRAX100::tStatus2 finalStatus;
    if (finalizer != nullptr) finalizer->finalize(clientProxy, finalStatus);
    if (finalizer == nullptr || finalStatus.isFatal()) {
      std::printf("  finalize: %s\n", finalizer == nullptr ? "no finalizer" : statusText(finalStatus).c_str());
      ++failures;
    }
  }
  // After the update, whose end copies the calibration data again.
  const std::vector<uint8_t> blob =
      nQVVTS000::vtsStoreForHost(nullptr).streamProperty(calibrationCapabilityOf(guid), kCalibrationBlobProperty);
  if (!blob.empty()) {
    std::printf("  calibration blob (property 0xE2C00014): %zu bytes\n", blob.size());
  } else if (status.isFatal()) {
    std::printf("  calibration blob (property 0xE2C00014): not written, %s\n", statusText(status).c_str());
  } else {
    std::printf("  calibration blob (property 0xE2C00014): not written\n");
  }

  if (d.firmware) {
    const uint32_t versionAfter = device.storedFirmwareVersion();
    std::printf("  firmware: %s before, %s after\n", versionText(versionBefore).c_str(),
                versionText(versionAfter).c_str());
    const std::vector<nQVKEVA100::tEventLogEntry> events = nQVKEVA100::eventLogEntries();
    for (size_t i = eventsBefore; i < events.size(); ++i) {
      if (events[i].kind == nQVKEVA100::tEventLogEntry::tKind::line) {
        std::string line = events[i].text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        std::printf("  upload log: %s\n", line.c_str());
      }
    }
    // An update that failed gives every code the driver received for it
    // (control 75), in the order received, the update's own first, and names
    // the image it read (the last file the bring-up of this device opened),
    // since its status does not.
    if (!device.failedUpdateCodes.empty()) {
      std::string codes;
      for (const int32_t code : device.failedUpdateCodes) {
        if (!codes.empty()) codes += ", then ";
        codes += std::to_string(code);
      }
      const nQVWIN000::tFileOpenRequests opened = nQVWIN000::fileOpenRequests();
      std::printf("  firmware update: failed with status %s, image %s\n", codes.c_str(),
                  opened.count != opensBefore ? opened.lastPath.c_str() : "none read");
    }
    if (firmware != nullptr) {
      nQVSTL100::tWString current;
      nQVTRAX100::tStatus2 versionStatus;
      firmware->getCurrentFirmwareVersion(current, versionStatus);
      std::printf("  firmware manager: current version %s\n",
                  versionStatus.isFatal() ? statusText(versionStatus).c_str() : narrow(current).c_str());
    }
    const bool disabled = autoUpdateDisabled();
    if (disabled) std::printf("  automatic update: disabled by the driver parameter DisableAutoUpdate\n");
    if (versionAfter != (disabled ? d.flashedVersion : d.installedVersion)) ++failures;
  } else {
    std::printf("  firmware: none\n");
  }
  if (clientStatus.isFatal()) {
    std::printf("  driver client: %s\n", statusText(clientStatus).c_str());
    ++failures;
  }
  std::printf("  outcome: %s\n", failures == 0 ? "as expected" : "NOT as expected");
  return failures == 0 ? 0 : 1;
}

// Acquires each routing topography the module registered, once, as the
// routing library does, and prints what it gave.  Which topography serves
// a product is the routing library's choice, not the module's.
void reportTopographies() {
  constexpr char kSuffix[] = "::tTopography";
  constexpr int32_t kNoData = -50910;
  std::printf("routing topographies:\n");
  for (const nQVHUXO100::tRegisteredClass& c : nQVHUXO100::registeredClasses()) {
    const size_t n = c.name.size();
    if (n < sizeof(kSuffix) - 1 || c.name.compare(n - (sizeof(kSuffix) - 1), std::string::npos, kSuffix) != 0) continue;
    tNamedObject object(c.name.c_str());
    auto* topography = castTo<nQVROVA230::iReferenceCountingTopography>(object.object);
    if (topography == nullptr) {
      std::printf("  %s: not a topography\n", c.name.c_str());
      continue;
    }
    int32_t code = 0;
    topography->acquireTopography(code);
    if (code >= 0) {
      std::printf("  %s: acquired, table %s\n", c.name.c_str(),
                  topography->getTopographyInformation() != nullptr ? "present" : "absent");
      int32_t released = 0;
      topography->releaseTopography(released);
    } else {
      std::printf("  %s: error %d%s\n", c.name.c_str(), code,
                  code == kNoData ? " from the decompressor (the topography data are not included)" : "");
    }
  }
}

}  // namespace

int runHostBringup() {
  std::string root;
  std::string problem;
  if (!makeBringupSandbox(root, problem)) {
    std::fprintf(stderr, "qvhost: the bring-up's file sandbox cannot be made: %s\n", problem.c_str());
    return 1;
  }
  if (!seedInstallPaths(root, &problem)) {
    std::fprintf(stderr, "qvhost: the bring-up's file sandbox cannot be made: %s\n", problem.c_str());
    nQVWIN000::setFileSandboxRoot("");
    if (!removeBringupSandbox(problem)) {
      std::fprintf(stderr, "qvhost: the bring-up's file sandbox %s cannot be removed: %s\n", root.c_str(),
                   problem.c_str());
    }
    return 1;
  }
  nQVVTS000::installConfigurationDatabaseWhereNamed(u"C:\\Meridex\\");
  int failed = 0;
  std::printf("bring-up of the sim's devices:\n");
  // Where the images the devices read are written (removed at the end).
  std::printf("  file sandbox: %s\n", root.c_str());
  for (const tFamilyDevice& d : kFamily) failed += bringUp(d);
  reportTopographies();
  std::printf("%d of %zu devices not as expected\n", failed, sizeof(kFamily) / sizeof(kFamily[0]));
  removeSimDriverDevices();
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVWIN000::setFileSandboxRoot("");
  if (!removeBringupSandbox(problem)) {
    std::fprintf(stderr, "qvhost: the bring-up's file sandbox %s cannot be removed: %s\n", root.c_str(),
                 problem.c_str());
    ++failed;
  }
  return failed;
}

}  // namespace nQVSIM000
