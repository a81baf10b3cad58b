/*
 * Plays one DC-voltage task from creating the device expert to deleting it, and judges each value
 * read against one computed here from the meter's fixed reading. The expert deploys its settings
 * into the facade; they give both the primitive ID under which the sim meter is registered and the
 * calibration pair behind the expected value. Later steps run only while ok holds, but once the
 * expert exists, uncommit and destroy run whatever failed before. What is left over is counted
 * after the facade is gone and before the store is emptied.
 */
#include "sim/host/multimeterTaskScenario.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/streams.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/applicationValues.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "sim/devices/tSimDevice.h"
#include "sim/devices/tSimMeter.h"
#include "sim/host/deployingTaskFacade.h"
#include "sim/host/taskReport.h"
#include "sim/host/taskScenarioSupport.h"
#include "sim/runtimes/tSupervisorDriver.h"
#include "sim/store/simStore.h"

namespace nQVSIM000 {
namespace {

using nQVTRAX100::tStatus2;

constexpr char kUserSupervisor[] = "nQVTARNR100::tMX981DMMUserSupervisor";
constexpr char kMeterSupervisor[] = "nQVTARNR100::tMX981DMMKernelSupervisor";
constexpr uint32_t kStudentDevice = 0x755B;
// Also the size of the stack array the reads fill. The read loop does not check count against it,
// so runMultimeterReadingTask refuses larger counts first.
constexpr uint32_t kMaxValues = 1000;
// The meter's reading: 1.234 V, DC volts on range 0 (the 2 V range).
constexpr uint32_t kMeterRange = 0;
// The same reading twice, 1234 steps of 0.001 V: the meter is set from the digits and the expected
// value is computed from the volts, so change both together.
constexpr uint32_t kMeterDigits = 1234;
constexpr double kMeterVolts = 1.234;

// Casts through the object's own class information; a null object gives null, so callers test just
// the result.
template <class T>
T* castTo(nQVHUXO100::tObject* object) {
  return object != nullptr ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

// T must be the attribute's value type, since the cast asks for tAttribute<T>. False means nothing
// was written.
template <class T>
bool writeApplicationValue(nQVQATA200::iChannelExpert& channel, uint32_t id, const T& value, tStatus2& status) {
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(channel.getAttribute(id, status));
  if (attribute == nullptr) return false;
  nQVQATA200::writeApplicationValue(*attribute, value);
  return true;
}

// The calibration pair the reading supervisor applies to a range, from the
// reading settings' serialized form (counted from the end: the base part's
// word, 19 pairs of doubles, the valid word, usage type, calibration
// switch, primitive ID).  With the switch off the reading is taken as the
// meter gives it: the identity pair, which is also what a simulated device
// has for every range.
bool calibrationPair(const nQVOBLA100::iPrimitiveSettings& settings, uint32_t range, double& gain, double& offset) {
  constexpr size_t kPairs = 19;
  // 4 + 304 + 16 = 324 bytes. From the start of this tail: primitive ID at 0, calibration switch
  // at 4, usage type at 8, valid word at 12, pairs from 16, the base part's word at 320. A field
  // added to the serialized form moves these offsets.
  constexpr size_t kTail = 4 + kPairs * 16 + 4 + 4 + 4 + 4;
  if (range >= kPairs) return false;
  tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  settings.writeExternal(writer, status);
  const std::vector<uint8_t> bytes = writer.bytes();
  // A shorter form would put tail before the start of the buffer.
  if (status.isFatal() || bytes.size() < kTail) return false;
  const uint8_t* tail = bytes.data() + bytes.size() - kTail;
  uint32_t applied = 0;
  std::memcpy(&applied, tail + 4, 4);
  gain = 1.0;
  offset = 0.0;
  if (applied == 0) return true;
  // Range 0 has its gain at 16 and its offset at 24; range 18, the last, has them at 304 and 312.
  // memcpy is used because the bytes need not be aligned for a double.
  std::memcpy(&gain, tail + 16 + 16 * range, 8);
  std::memcpy(&offset, tail + 24 + 16 * range, 8);
  return true;
}

// For display: 1.234 gives "1.234000 V". Values are compared as doubles, so two that print alike
// can still differ.
std::string volts(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.6f V", value);
  return text;
}

void readingTask(uint32_t count, tDeployingTaskFacade& facade, tTaskReport& report, bool& supervisorLeft) {
  tSimDeviceRecord record;
  record.guid = nQVHUXO100::tGUID(0x57D0D3A1, 0x755B, 0x1, {0, 0, 0, 0, 0, 0, 0x75, 0x5B});
  record.productNumber = kStudentDevice;

  int32_t code = 0;
  const nQVHUXO100::tClass expertClass = nQVHUXO100::tClass::forName("nQVTARNX100::tLumo_DMMDeviceExpert", code);
  nQVHUXO100::tObject* object = code >= 0 ? expertClass.newInstance(code) : nullptr;
  auto* expert = castTo<nQVQATA200::iDeviceExpert>(object);
  if (expert == nullptr) {
    report.fail("create the device expert", "no multimeter device expert (code " + std::to_string(code) + ")");
    // An object was made but is no device expert; it goes back to the class that made it.
    if (object != nullptr) expertClass.deleteInstance(object, code);
    return;
  }
  tStatus2 status;
  {
    // The block ends the local pointer's life as soon as initialize returns, before a channel is
    // made.
    nQVVTS000::IvtsObjectEZPtr deviceObject = seedDevice(record);
    expert->initialize(&facade, deviceObject, status);
  }
  bool ok = report.step("initialize", status);
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVQATA200::iChannelExpert* channel = nullptr;
  if (ok) {
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    (void)names.push_back(nQVSTL100::tWString(u"dmm"));
    // No check here: an error stays in status and is reported by the "create channel dmm" step.
    configuration.setPhysicalChannelNames(names, status);
    channel = expert->createChannel(nQVSTL100::tWString(u"Dev1/dmm"),
                                    nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
    ok = report.step("create channel dmm", status);
    if (ok && channel == nullptr) ok = report.fail("create channel dmm", "no channel");
  }
  if (ok) {
    // The && stops at the first attribute that is not there; the channel may then be partly
    // configured, but it is not compiled.
    const bool written = writeApplicationValue<int32_t>(*channel, 1685, 10322, status) &&
                         writeApplicationValue<double>(*channel, 6110, -2.0, status) &&
                         writeApplicationValue<double>(*channel, 6109, 2.0, status);
    ok = written ? report.step("configure (DC volts, -2 V to 2 V)", status)
                 : report.fail("configure (DC volts, -2 V to 2 V)", "an attribute is not there");
  }
  if (ok) {
    expert->compile(status);
    ok = report.step("verify and commit", status);
  }
  const tDeployingTaskFacade::tDeployed* user = ok ? facade.find(kUserSupervisor) : nullptr;
  const tDeployingTaskFacade::tDeployed* meterSide = ok ? facade.find(kMeterSupervisor) : nullptr;
  if (ok) {
    // Listed before the check below, so a report that fails there still shows what was deployed.
    for (const auto& [id, snapshot] : facade.deployed()) {
      report.settings("id " + std::to_string(id) + " " + snapshot.className + " for " + snapshot.supervisorClassName);
    }
    if (user == nullptr || meterSide == nullptr) {
      ok = report.fail("verify and commit",
                       "deployed " + std::to_string(facade.deployed().size()) + " of its 2 settings");
    }
  }
  double gain = 0.0, offset = 0.0;
  if (ok && !calibrationPair(*user->settings, kMeterRange, gain, offset)) {
    ok = report.fail("verify and commit", "the reading settings carry no calibration pairs");
  }

  if (ok) {
    const uint32_t meterID = meterSide->settings->getRuntimePrimitiveID(status);
    tSimDevice device;
    tSupervisorDriver driver(device);
    tSimMeter meter;  // the kernel side's primitive: the meter chip
    meter.setReading(';', kMeterRange, kMeterDigits);
    // The meter is registered under the ID from the deployed settings before the reading
    // supervisor is created and started.
    driver.provider.primitives[meterID] = &meter;
    report.supervisor(std::string(kMeterSupervisor) + " (the sim's meter, primitive " + std::to_string(meterID) + ")");
    // const is dropped just to pass through castTo; the result is const again.
    const auto* settings = castTo<nQVOBLA100::tPrimitiveSettings>(
        const_cast<nQVHUXO100::tObject*>(static_cast<const nQVHUXO100::tObject*>(user->settings)));
    if (settings == nullptr) {
      ok = report.fail("start", "the reading settings are not primitive settings");
    } else if (driver.create(kUserSupervisor, status)) {
      report.supervisor(kUserSupervisor);
      driver.start(*settings, status);
    }
    // status is judged once, after this call, so an error from create, start or inputStream is
    // reported as "start".
    nQVPLOV100::iInputStream* stream = ok ? driver.inputStream(status) : nullptr;
    if (ok) ok = report.step("start", status);
    if (ok && stream == nullptr) ok = report.fail("start", "the reading supervisor offers no stream");
    if (ok) {
      // Read one by one up to the first read that does not succeed; a read
      // that warns still gives its value, which is kept with its warning.
      // The loop allocates nothing from the platform allocator while its
      // reads succeed (recording a warning's or an error's status may).
      double values[kMaxValues] = {};
      uint32_t got = 0;
      int32_t warning = 0;  // the status of the last value read, when it warned
      const uint64_t allocationsBefore = nQVKEVA100::allocationAttemptsThisThread();
      uint64_t allocationsAfterReads = allocationsBefore;
      uint32_t succeeded = 0;  // the reads that neither warned nor failed
      // A warning leaves a nonzero code and ends the loop after its value is counted: with count 5
      // and a warning on the third read, got is 3 and succeeded is 2.
      while (got < count && status.getCode() == 0) {
        if (stream->read(1, 1000, &values[got], 0, nullptr, status) != 1 || status.isFatal()) break;
        ++got;
        if (status.isWarning()) {
          warning = status.getCode();
        } else {
          // Taken after clean reads only, so allocations made while recording a final warning or
          // error are not counted.
          allocationsAfterReads = nQVKEVA100::allocationAttemptsThisThread();
          ++succeeded;
        }
      }
      const uint64_t allocations = allocationsAfterReads - allocationsBefore;
      uint32_t refusedCode = 0;
      const std::string refused =
          meter.refusedControl(refusedCode)
              ? nTaskScenario::refusedControl(nQVOBLA100::tControlOperation{meterID, refusedCode})
              : std::string();
      ok = report.step("read", status, refused);
      // Catches a read that returned something other than 1 without setting an error.
      if (ok && got != count) ok = report.fail("read", std::to_string(got) + " of " + std::to_string(count) + " read");
      // The meter's frame flags overrange: it gives no reading, and the
      // supervisor's value is NaN with a warning.
      const bool overrange = (meter.frame()[6] & 0x01) != 0;
      // With the identity pair this is 1.234; a gain of 1.001 and an offset of 0.0005 would give
      // 1.235734.
      const double expected = gain * kMeterVolts + offset;
      char pairText[64];
      std::snprintf(pairText, sizeof(pairText), "gain %g, offset %g", gain, offset);
      const std::string simText = overrange ? std::string("overrange on the 2 V range, no reading")
                                            : volts(expected) + ": the meter's " + volts(kMeterVolts) +
                                                  " through the 2 V range's pair {" + pairText + "}";
      for (uint32_t i = 0; i < got; ++i) {
        const bool last = i + 1 == got;
        std::string read = std::isnan(values[i]) ? std::string("NaN") : volts(values[i]);
        if (last && warning != 0) read += " with warning " + std::to_string(warning);
        // The match is exact, with no tolerance. NaN equals nothing, itself included, hence isnan.
        const bool matches = overrange ? std::isnan(values[i]) : values[i] == expected;
        // value() stands before && so that every value is reported, even after a mismatch.
        ok = report.value("read", "dmm " + std::to_string(i + 1), read, simText, matches) && ok;
      }
      // Without a clean read the difference is 0 by construction and would prove nothing.
      if (succeeded != 0) {
        report.note("allocations on the read path: " + std::to_string(allocations));
        if (ok && allocations != 0) ok = report.fail("read", "the read path allocated");
      }
    }
    // A fresh status, as the one used so far may hold the read's error or warning; uncommit and
    // destroy do the same.
    tStatus2 stopped;
    driver.stop(stopped);
    // Must come before the block ends: meter is declared after driver, so it is destroyed first,
    // while the driver's provider still points at it.
    driver.destroy();
    report.step("stop", stopped);
    supervisorLeft = driver.supervisor() != nullptr;
  }
  // Uncommitted: the task's settings are withdrawn.
  std::vector<std::pair<uint32_t, nQVOBLA100::tEnvironmentID>> deployed;
  // The IDs are copied first so that removeSettings is not called while the facade's map is being
  // iterated.
  for (const auto& [id, d] : facade.deployedSettings) deployed.emplace_back(id, d.environment);
  tStatus2 uncommitted;
  for (const auto& [id, environment] : deployed) facade.removeSettings(id, environment, uncommitted);
  report.step("uncommit", uncommitted);
  tStatus2 destroyed;
  if (channel != nullptr) expert->disableChannel(nQVSTL100::tWString(u"Dev1/dmm"), destroyed);
  code = 0;
  expertClass.deleteInstance(object, code);
  // Turns the bare code into a status, so that the step below reports a failed deletion too.
  if (code < 0) nQVTRAX100::recordPlatformStatus(destroyed, code, "qvhuxo", "deleteInstance", 0);
  report.step("destroy", destroyed);
}

}  // namespace

int runMultimeterReadingTask(uint32_t values, tTaskOutcome* outcome) {
  tTaskReport report("DC-voltage multimeter reading", "Dev1/dmm (the student device, product 0x755B)");
  size_t settingsLeft = 0;
  bool supervisorLeft = false;
  {
    tDeployingTaskFacade facade;
    if (values == 0 || values > kMaxValues) {
      report.fail("configure", "between 1 and " + std::to_string(kMaxValues) + " values are read");
    } else {
      readingTask(values, facade, report, supervisorLeft);
    }
    // Read while the facade still exists; the block then destroys it, so its own references do not
    // count as left over below.
    settingsLeft = facade.deployed().size();
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  const tTaskOutcome ended = report.outcome(settingsLeft, supervisorLeft ? 1 : 0, store.outstandingReferences());
  // Emptied after the outcome is taken, which must see what the task left, and before the next
  // task uses the same store.
  store.removeAll();
  if (outcome != nullptr) *outcome = ended;
  return report.finish();
}

}  // namespace nQVSIM000
