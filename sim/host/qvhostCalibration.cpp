// The simulated device here is a product 0x7870 board on this host: its
// driver endpoint and EEPROM (with the reference value a factory
// calibration leaves), its analog model with gain and offset errors, and
// its object in the host's configuration.  The calibration manager is made
// by class name and reached only through the framework's interface, as
// the framework reaches it.  No password is involved or shown.
#include "sim/host/qvhostCalibration.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/huxou/tObject.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/streams.h"
#include "platform/kevau/timers.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/vern/iCalibrationManager.h"
#include "sim/devices/tSimAnalogModel.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"
#include "sim/store/simStore.h"

namespace nQVSIM000 {
namespace {

constexpr uint32_t kSimulatedProduct = 0x7870;
constexpr char kManagerClass[] = "nQVTARNR100::tZCalCalibrationManager";

nQVHUXO100::tGUID hostDeviceGUID() {
  const uint8_t bytes[16] = {0x51, 0x76, 0x68, 0x6F, 0x73, 0x74, 0x43, 0x61, 1, 2, 3, 4, 5, 6, 7, 8};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

// The device's object in the host's configuration, with a blob to refresh.
void seedStore(const nQVHUXO100::tGUID& guid) {
  tSimDeviceRecord seeded;
  seeded.guid = guid;
  seeded.productNumber = kSimulatedProduct;
  seeded.simulated = 0;
  seeded.calibrationBlob = std::vector<uint8_t>{0, 0, 0, 0};
  (void)seedDevice(seeded);
}

// An erased EEPROM item (0xFFFF units) holds no label.
std::string narrow(const nQVSTL100::tWString& text) {
  std::string out;
  for (char16_t c : text) {
    if (c == 0xFFFF) break;
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return out;
}

void printState(nQVVERN110::iCalibrationManager& manager, const nQVHUXO100::tGUID& guid) {
  std::printf("calibration area: self-calibration\n");
  nQVTRAX100::tStatus2 label;
  const nQVSTL100::tWString text = manager.getCalibrationLabel(label);
  std::printf("calibration label: \"%s\"%s\n", narrow(text).c_str(), label.isFatal() ? " (unreadable)" : "");
  nQVTRAX100::tStatus2 time;
  const nQVPLOV100::tFixed128 when = manager.getLastCalibrationTime(0, time);
  if (time.isFatal()) {
    std::printf("last calibration time: none (status %d)\n", time.getCode());
  } else {
    std::printf("last calibration time: %llu s\n", static_cast<unsigned long long>(when.high));
  }
  nQVTRAX100::tStatus2 temperature;
  const double degrees = manager.getLastCalibrationTemperature(0, temperature);
  if (temperature.isFatal()) {
    std::printf("last calibration temperature: none (status %d)\n", temperature.getCode());
  } else {
    std::printf("last calibration temperature: %.2f C\n", degrees);
  }
  const std::vector<uint8_t> blob =
      nQVVTS000::vtsStoreForHost(nullptr).streamProperty(calibrationCapabilityOf(guid), kCalibrationBlobProperty);
  std::printf("calibration blob: %zu bytes\n", blob.size());
}

}  // namespace

int runHostSelfCalibration() {
  namespace layout = nEEPROMLayout;
  const nQVHUXO100::tGUID guid = hostDeviceGUID();
  nQVVTS000::installConfigurationDatabaseWhereNamed(u"C:\\Meridex\\");
  seedStore(guid);
  tSimDriverDeviceModel model;
  model.guid = guid;
  model.productNumber = kSimulatedProduct;
  model.aiRows = 1;
  model.aoChannels = 2;
  tSimDriverDevice& device = addSimDriverDevice(model);
  const float reference = 5.0f;
  std::memcpy(&device.eeprom()[layout::areaStart(layout::kSelfCalibrationArea, 1, 2) + 12], &reference, 4);
  int failures = 0;
  {
    tSimAnalogModel analog(u"Dev1", &device);
    analog.setRangeError(10.0, {0.002, 0.003, 0.0});
    analog.setAOError(0, {0.01, 0.002});
    analog.setAOError(1, {0.01, -0.002});
    // The virtual clock (which runs the calibration's waits at once) starts
    // at the calendar time, so the stored calibration time names today.
    const nQVPLOV100::tFixed128 start = nQVKEVA100::tKEVASysInfo::getTime();
    nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitMicrosecond, 1, start.high * 1000000u);
    nQVKEVA100::tVirtualClockScope scope(clock);

    int32_t code = 0;
    nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(kManagerClass, code);
    nQVHUXO100::tObject* object = code >= 0 ? cls.newInstance(code) : nullptr;
    auto* manager = object != nullptr ? static_cast<nQVVERN110::iCalibrationManager*>(
                                            object->___CPPKRLDynamicCast(&nQVVERN110::iCalibrationManager::___classID))
                                      : nullptr;
    if (manager == nullptr) {
      std::fprintf(stderr, "qvhost: no calibration manager %s (status %d)\n", kManagerClass, code);
      failures = 1;
    } else {
      nQVTRAX100::tStatus2 status;
      nQVOBLA120::tDriverProxy proxy(guid);
      manager->initializeFromProxy(&proxy, status);
      std::printf("before the self-calibration:\n");
      printState(*manager, guid);
      manager->selfCalibrate(status);
      if (status.isFatal()) {
        std::fprintf(stderr, "qvhost: the self-calibration failed (status %d at %s:%u)\n", status.getCode(),
                     status.getFile(), status.getLine());
        failures = 1;
      } else {
        std::printf("self-calibration done\nafter the self-calibration:\n");
        printState(*manager, guid);
      }
    }
    if (object != nullptr) {
      int32_t destroyed = 0;
      cls.deleteInstance(object, destroyed);
    }
  }
  removeSimDriverDevices();
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  return failures;
}

}  // namespace nQVSIM000
