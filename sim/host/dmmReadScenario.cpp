/*
 * Runs one supervisor alone against a simulated meter and checks each value from its stream
 * against the one worked out from the same gain and offset. The settings object is made from its
 * class name, patched in its serialized bytes and read back, then passed to the driver's start.
 * One status runs through create, start, read and stop, and the settings are deleted only after
 * the driver has destroyed the supervisor.
 */
#include "sim/host/dmmReadScenario.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"
#include "sim/devices/tSimDevice.h"
#include "sim/devices/tSimMeter.h"
#include "sim/runtimes/tSupervisorDriver.h"

namespace nQVSIM000 {
namespace {

// The multimeter's reading settings of the sim's student device: made by
// name, then, in their serialized form (counted from the end: the base
// part's word, 19 pairs of doubles, the valid word, usage type,
// calibration switch, primitive ID), pointed at the meter's primitive with
// the 2 V pair.
nQVHUXO100::tObject* dmmSettings(uint32_t meterID, double gain, double offset, nQVHUXO100::tClass& cls) {
  // The caller owns the object returned and deletes it through cls, which is filled in here for
  // that purpose; the failure paths below delete it themselves and return null.
  int32_t code = 0;
  cls = nQVHUXO100::tClass::forName("nQVTARNR100::tLumo_DMMUserSettings", code);
  nQVHUXO100::tObject* settings = code >= 0 ? cls.newInstance(code) : nullptr;
  if (settings == nullptr) return nullptr;
  auto* ext = static_cast<nQVHUXO100::iExternalizable*>(
      settings->___CPPKRLDynamicCast(&nQVHUXO100::iExternalizable::___classID));
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  if (ext != nullptr) ext->writeExternal(writer, status);
  std::vector<uint8_t> bytes = writer.bytes();
  constexpr size_t kPairs = 19 * 16;
  // 19 pairs of two 8-byte doubles take 304 bytes, so the patched tail is 4 + 304 + 16 = 324
  // bytes.
  constexpr size_t kTail = 4 + kPairs + 4 + 4 + 4 + 4;
  if (ext == nullptr || status.isFatal() || bytes.size() < kTail) {
    cls.deleteInstance(settings, code);
    return nullptr;
  }
  uint8_t* at = bytes.data() + bytes.size() - kTail;
  const uint32_t apply = 1, valid = 1;
  const int32_t usage = 10322;
  // The four words fill offsets 0 to 15 and the pairs 16 to 319. The last four bytes, the base
  // part's word, keep what the writer produced.
  std::memcpy(at, &meterID, 4);
  std::memcpy(at + 4, &apply, 4);
  std::memcpy(at + 8, &usage, 4);
  std::memcpy(at + 12, &valid, 4);
  for (size_t i = 0; i < 19; ++i) {
    // Only pair 0 carries the given calibration; the other 18 become gain 1 and offset 0, which
    // leave a reading unchanged.
    const double g = i == 0 ? gain : 1.0, o = i == 0 ? offset : 0.0;
    std::memcpy(at + 16 + 16 * i, &g, 8);
    std::memcpy(at + 24 + 16 * i, &o, 8);
  }
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  ext->readExternal(reader, status);
  if (status.isFatal()) {
    cls.deleteInstance(settings, code);
    return nullptr;
  }
  return settings;
}

}  // namespace

int runDMMRead(uint32_t count) {
  constexpr uint32_t kMeterID = 0x600;
  constexpr double kGain = 1.0005, kOffset = -0.0012;
  tSimDevice device;
  tSupervisorDriver driver(device);
  tSimMeter meter;
  meter.setReading(';', 0, 1234);  // 1.234 V on the 2 V range
  driver.provider.primitives[kMeterID] = &meter;
  nQVHUXO100::tClass settingsClass;
  nQVHUXO100::tObject* settings = dmmSettings(kMeterID, kGain, kOffset, settingsClass);
  if (settings == nullptr) {
    std::fprintf(stderr, "qvhost: no multimeter reading settings\n");
    return 1;
  }
  auto* primitiveSettings = static_cast<nQVOBLA100::tPrimitiveSettings*>(
      settings->___CPPKRLDynamicCast(&nQVOBLA100::tPrimitiveSettings::___classID));
  nQVTRAX100::tStatus2 status;
  driver.create("nQVTARNR100::tMX981DMMUserSupervisor", status);
  if (primitiveSettings != nullptr) driver.start(*primitiveSettings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  int failures = 0;
  if (stream == nullptr || status.isFatal()) {
    std::fprintf(stderr, "qvhost: the multimeter task did not start (status %d)\n", status.getCode());
    failures = 1;
  }
  // 1.0005 * 1.234 - 0.0012 gives about 1.233417. The test below is exact, so a value that differs
  // only in its last bit also counts as a failure.
  const double expected = kGain * 1.234 + kOffset;
  std::vector<double> values(count, 0.0);
  if (failures == 0 && count > 0) {
    const uint32_t got = stream->read(count, 1000, values.data(), 0, nullptr, status);
    if (got != count || status.isFatal()) {
      std::fprintf(stderr, "qvhost: the multimeter read %u of %u values (status %d)\n", got, count, status.getCode());
      failures = 1;
    }
    for (uint32_t i = 0; i < got; ++i) {
      std::printf("dmm value %u: %.6f V (meter 1.234 V through the 2 V pair: %.6f V)\n", i + 1, values[i], expected);
      if (values[i] != expected) failures = 1;
    }
  }
  std::printf("meter controls: %u\n", meter.controls());
  // The wind-down also runs after a failed start or read, so the supervisor is gone before its
  // settings are deleted.
  driver.stop(status);
  driver.destroy();
  int32_t code = 0;
  settingsClass.deleteInstance(settings, code);
  // A fatal status is reported here only if no step failed earlier, which keeps the result at 0 or
  // 1.
  if (status.isFatal() && failures == 0) {
    std::fprintf(stderr, "qvhost: the multimeter task did not end cleanly (status %d)\n", status.getCode());
    failures = 1;
  }
  return failures;
}

}  // namespace nQVSIM000
