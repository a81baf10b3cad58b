#include "sim/host/hwtspReadScenario.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"
#include "sim/devices/tSimDevice.h"
#include "sim/runtimes/tSupervisorDriver.h"

namespace nQVSIM000 {
namespace {

// Default settings of a class, made by name, with the last u32 words before
// the base part of their serialized form replaced (the resource indices).
nQVHUXO100::tObject* settingsByName(const char* className, const std::vector<uint32_t>& trailing,
                                    nQVHUXO100::tClass& cls) {
  int32_t code = 0;
  cls = nQVHUXO100::tClass::forName(className, code);
  nQVHUXO100::tObject* defaults = code >= 0 ? cls.newInstance(code) : nullptr;
  if (defaults == nullptr) return nullptr;
  auto* ext = static_cast<nQVHUXO100::iExternalizable*>(
      defaults->___CPPKRLDynamicCast(&nQVHUXO100::iExternalizable::___classID));
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  if (ext != nullptr) ext->writeExternal(writer, status);
  std::vector<uint8_t> bytes = writer.bytes();
  const size_t tail = 4 * (trailing.size() + 1);
  if (ext == nullptr || status.isFatal() || bytes.size() < tail) {
    cls.deleteInstance(defaults, code);
    return nullptr;
  }
  for (size_t i = 0; i < trailing.size(); ++i) std::memcpy(bytes.data() + bytes.size() - tail + 4 * i, &trailing[i], 4);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  ext->readExternal(reader, status);
  if (status.isFatal()) {
    cls.deleteInstance(defaults, code);
    return nullptr;
  }
  return defaults;
}

}  // namespace

int runHWTSPRead(uint32_t samples) {
  tSimDevice device;
  tSupervisorDriver driver(device);
  nQVHUXO100::tClass settingsClass;
  nQVHUXO100::tObject* settings = settingsByName("nQVTARNR100::tInputHWTSPControllerSettings",
                                                 {kStreamCircuitResource, kControlResource, 0}, settingsClass);
  if (settings == nullptr) {
    std::fprintf(stderr, "qvhost: no hardware-timed input settings\n");
    return 1;
  }
  auto* primitiveSettings = static_cast<nQVOBLA100::tPrimitiveSettings*>(
      settings->___CPPKRLDynamicCast(&nQVOBLA100::tPrimitiveSettings::___classID));
  nQVTRAX100::tStatus2 status;
  driver.create("nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>", status);
  if (primitiveSettings != nullptr) driver.start(*primitiveSettings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  int failures = 0;
  if (stream == nullptr || status.isFatal()) {
    std::fprintf(stderr, "qvhost: the input task did not start (status %d)\n", status.getCode());
    failures = 1;
  }
  // Each sample beside the value the sim's device put into the ring on its
  // sample clock (channel 0 of that conversion, the low 16 bits).
  uint32_t read = 0;
  uint32_t matching = 0;
  for (uint32_t i = 0; i < samples && failures == 0; ++i) {
    device.tick(1);
    uint16_t value = 0;
    if (stream->read(1, 1000, &value, 0, nullptr, status) != 1) {
      std::fprintf(stderr, "qvhost: read %u failed (status %d)\n", i + 1, status.getCode());
      failures = 1;
      break;
    }
    ++read;
    const auto driven = static_cast<uint16_t>(device.conversionValue(i + 1, 0) & 0xFFFF);
    if (value == driven) ++matching;
    std::printf("sample %u: 0x%04x (sim 0x%04x)%s\n", i + 1, value, driven, value == driven ? "" : " differs");
  }
  if (read != 0) std::printf("values: %u of %u samples equal what the sim drove\n", matching, read);
  if (matching != read) {
    std::fprintf(stderr, "qvhost: %u of %u samples differ from what the sim drove\n", read - matching, read);
    failures = 1;
  }
  std::printf("stream-circuit accesses: %zu\n", device.streamCircuit.accessCount());
  driver.stop(status);
  driver.destroy();
  int32_t code = 0;
  settingsClass.deleteInstance(settings, code);
  if (status.isFatal() && failures == 0) {
    std::fprintf(stderr, "qvhost: the input task did not end cleanly (status %d)\n", status.getCode());
    failures = 1;
  }
  return failures;
}

}  // namespace nQVSIM000
