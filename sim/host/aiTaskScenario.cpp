#include "sim/host/aiTaskScenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/streams.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/kevau/timers.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/win32/unicode.h"
#include "sim/devices/simAnalogSignal.h"
#include "sim/devices/tSimDevice.h"
#include "sim/host/taskReport.h"
#include "sim/host/taskScenarioSupport.h"
#include "sim/runtimes/tSupervisorDriver.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000 {
namespace {

using namespace nTaskScenario;
using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x51, 0x3A, 0x17, 0xA5, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EED5A17, 0x0001, 0x0002, kTail);

// One task: created, initialized, two channels, the timing the host sets,
// verified and committed.  timed: a finite hardware-timed task.
int runTask(uint32_t productNumber, bool timed) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord device;
  device.guid = kDevice;
  device.productNumber = productNumber;
  int failures = 0;
  {
    tScenarioTask task("nQVTARNX100::tAIDeviceExpert");
    if (task.expert == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert could not be created by its class name\n");
      return 1;
    }
    tStatus2 status;
    task.expert->initialize(&task.host.facade(), seedDevice(device), status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the AI device expert did not initialize: %s\n", describeStatus(status).c_str());
      return 1;
    }
    if (!timed) {
      tIDList ids;
      task.expert->enumerateAttributeIDs(ids, status);
      printAttributes("AI device expert attributes", ids, [&](nQVVTXA100::tAttributeID id, tStatus2& local) {
        return task.expert->queryDeviceAttributePtr(id, local);
      });
    }
    // The framework names the interface it asks for by its class record.
    const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                           &nQVQATA200::iTimingExpert::___classID,
                                                           nQVHUXO100::tClassKind::abstractClass);
    const nQVHUXO100::tClass timingClass{&timingInterface, 0};
    auto* timing = castTo<nQVQATA200::iTimingExpert>(task.expert->queryExpertInterface(timingClass, status));
    if (timing == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert has no timing expert\n");
      return 1;
    }
    if (!timed) {
      tIDList ids;
      timing->enumerateAttributeIDs(ids, status);
      printAttributes("AI timing expert attributes", ids,
                      [&](nQVVTXA100::tAttributeID id, tStatus2& local) { return timing->getAttribute(id, local); });
    }
    std::printf("%s task:\n", timed ? "finite hardware-timed" : "on-demand");
    if (timed) {
      if (!task.createChannels({u"ai0"}, status)) return 1;
    } else {
      // The channel expert the framework holds for "ai0", with every
      // attribute it has.
      nQVQATA200::iChannelExpert* channel = task.channel(u"ai0", status);
      if (channel == nullptr) {
        std::fprintf(stderr,
                     status.getCode() == kStatusPhysicalChannelNotFound
                         ? "qvhost: the product data does not give the channel ai0: %s\n"
                         : "qvhost: the channel ai0 was refused: %s\n",
                     describeStatus(status).c_str());
        return 1;
      }
      std::printf("  channel ai0 created\n");
      tIDList ids;
      channel->enumerateAttributeIDs(ids, status);
      printAttributes("AI channel expert attributes of ai0", ids,
                      [&](nQVVTXA100::tAttributeID id, tStatus2& local) { return channel->getAttribute(id, local); });
    }
    if (!task.createChannels({u"ai1"}, status)) return 1;
    if (timed) {
      bool written = writeTiming<int32_t>(*timing, 0x1347, 10388);
      written = written && writeTiming<int32_t>(*timing, 0x1300, 10178);
      written = written && writeTiming<uint64_t>(*timing, 0x1310, 1000);
      written = written && writeTiming<double>(*timing, 0x1344, 1000.0);
      if (!written) return 1;
    }
    task.expert->analyzeChannels(status);
    task.expert->analyzeTiming(status);
    task.expert->compile(status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the task did not verify and commit: %s\n", describeStatus(status).c_str());
      return 1;
    }
    std::printf("  verified and committed\n");
    for (uint32_t id : {0x186Cu, 0x1211u, 0x2232u}) {
      std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status), true).c_str());
    }
    auto* provider = castTo<nQVQATA200::iControlProviderExpert>(task.object);
    if (provider == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert offers no control operations\n");
      ++failures;
    } else {
      printLists(task, provider);
    }
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  if (store.outstandingReferences() != 0) {
    std::fprintf(stderr, "qvhost: %lld store references were not given back\n",
                 static_cast<long long>(store.outstandingReferences()));
    ++failures;
  }
  store.removeAll();
  nQVROVA220::clearRoutingDevices();
  return failures;
}

// ---- the AI data tasks of the default run ---------------------------------------

constexpr const char* kImmediateTransferSettings = "nQVTARNR100::tInputImmediateTransferSettings";
constexpr uint32_t kBufferSizeID = 0x186C;
constexpr uint32_t kReadTimeoutMs = 1000;
// An attribute the host writes is not there (or not of the type written):
// the framework's null-object status.
constexpr int32_t kStatusAttributeMissing = -50004;

// Kernel-side supervisors the sim does not run, and the module's user-mode
// supervisor that carries the same settings on the sim's device in their
// place (the sim plays the kernel side of its device).
struct tCarrier {
  const char* kernelSupervisor;
  const char* userSupervisor;
};
constexpr tCarrier kCarriers[] = {
    {"nQVTARNR100::tMeldInputImmediateTransferSupervisor", "nQVTARNR100::tInputUserImmediateTransferSupervisor"},
};

// A channel name as the user gave it (the options take names as UTF-8).
std::string narrowText(const std::u16string& text) {
  std::string out;
  nQVWIN000::utf16ToUtf8(text, out);
  return out;
}

// The channel number of "ai<n>" (n below the sim's waveform channels).
bool channelNumber(const std::u16string& name, uint32_t& number) {
  if (name.size() < 3 || name.size() > 4 || name[0] != u'a' || name[1] != u'i') return false;
  number = 0;
  for (size_t i = 2; i < name.size(); ++i) {
    if (name[i] < u'0' || name[i] > u'9') return false;
    number = number * 10 + static_cast<uint32_t>(name[i] - u'0');
  }
  return number < kSimAIWaveformChannels;
}

// The binary form of settings from the operations their snapshot recorded.
std::vector<uint8_t> bytesOf(const std::vector<nQVHUXO100::tRecordingObjectWriter::tRecord>& records) {
  using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;
  std::vector<uint8_t> bytes;
  auto put = [&bytes](const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  };
  for (const auto& r : records) {
    switch (r.op) {
      case tOp::string: {
        const auto n = static_cast<uint32_t>(r.text.size());
        put(&n, 4);
        put(r.text.data(), r.text.size());
        break;
      }
      case tOp::wideString: {
        const auto n = static_cast<uint32_t>(r.wideText.size());
        put(&n, 4);
        put(r.wideText.data(), r.wideText.size() * 2);
        break;
      }
      case tOp::i16:
      case tOp::u16: {
        const auto v = static_cast<uint16_t>(r.bits);
        put(&v, 2);
        break;
      }
      case tOp::i32:
      case tOp::u32: {
        const auto v = static_cast<uint32_t>(r.bits);
        put(&v, 4);
        break;
      }
      case tOp::u64:
        put(&r.bits, 8);
        break;
      case tOp::u8: {
        const auto v = static_cast<uint8_t>(r.bits);
        put(&v, 1);
        break;
      }
      case tOp::bytes:
        put(r.data.data(), r.data.size());
        break;
    }
  }
  return bytes;
}

// The deployed immediate-transfer settings as the sim's device runs them: a
// new object of their class read from their serialized form, with the
// primitive reference pointed at the device's AI and control resources (the
// resources the kernel side would find by the reference's name).  The
// reference is the last part before the base part's word: resource name,
// second primitive, factory name, first primitive and two words.
nQVHUXO100::tObject* settingsForSim(const tHostTaskFacade::tSnapshot& snapshot, nQVHUXO100::tClass& cls,
                                    uint32_t& valueWidth, uint32_t& valuesPerSample) {
  using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;
  auto records = snapshot.records;
  const size_t n = records.size();
  if (n < 9 || records[n - 5].op != tOp::string || records[n - 6].op != tOp::u32 || records[n - 4].op != tOp::u32 ||
      records[1].op != tOp::u32 || records[2].op != tOp::u32) {
    return nullptr;
  }
  records[n - 6].bits = kControlResource;
  records[n - 4].bits = kAIResource;
  valuesPerSample = static_cast<uint32_t>(records[1].bits);
  valueWidth = static_cast<uint32_t>(records[2].bits);
  int32_t code = 0;
  cls = nQVHUXO100::tClass::forName(snapshot.className.c_str(), code);
  nQVHUXO100::tObject* object = code >= 0 ? cls.newInstance(code) : nullptr;
  auto* ext = castTo<nQVHUXO100::iExternalizable>(object);
  if (ext == nullptr) {
    if (object != nullptr) cls.deleteInstance(object, code);
    return nullptr;
  }
  const std::vector<uint8_t> bytes = bytesOf(records);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  tStatus2 status;
  ext->readExternal(reader, status);
  if (status.isFatal()) {
    cls.deleteInstance(object, code);
    return nullptr;
  }
  return object;
}

// The framework's write of an application's value: the value coerced by
// the attribute's range (a refusal records -200077 and leaves the attribute
// as it was), then written as the application's.
template <class T>
void writeAsApplication(nQVHUXO100::tObject* object, uint32_t id, T value, tStatus2& status) {
  if (status.isFatal()) return;
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(object);
  if (attribute == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kStatusAttributeMissing, "qvhost", "sim\\host\\aiTaskScenario", 0);
    return;
  }
  if (const nQVQATA200::iRange<T>* range = attribute->getRange()) {
    range->coerce(value, id, attribute->getRangeDescription(), status);
    if (status.isFatal()) return;
  }
  nQVQATA200::writeApplicationValue(*attribute, value);
  std::printf("  set 0x%04X = %s\n", id, number(value).c_str());
}

// A value read beside what the sim produced for it: the code, its volts
// through the simulated device's scaling, the sim's volts at the sample
// instant and the code they convert to.  False when they differ by more
// than one code.
bool reportValue(tTaskReport& report, uint64_t conversion, uint32_t channel, double rate, int32_t code) {
  const double volts = simAIVolts(channel, simSampleInstant(conversion, rate));
  const int32_t expected = simAICode(volts);
  char what[32];
  char read[64];
  char sim[64];
  std::snprintf(what, sizeof(what), "%llu ai%u", static_cast<unsigned long long>(conversion), channel);
  std::snprintf(read, sizeof(read), "code %d = %.6f V", code, simAICodeVolts(code));
  std::snprintf(sim, sizeof(sim), "%.6f V = code %d", volts, expected);
  return report.value("compare with the sim", what, read, sim, std::abs(code - expected) <= 1);
}

// One AI task on the sim's device: configured as an application does,
// verified and committed, started with its deployed settings, read, stopped,
// uncommitted and destroyed.  timed: the software-timed finite acquisition
// of the options' samples, converted on the sim's sample clock (unbuffered,
// so a user-mode supervisor carries it on the sim); otherwise the on-demand
// read, one sample per read.
int runDataTask(const tAIDataTaskOptions& options, bool timed, tAIDataTaskTotals* totals,
                const tSimDeviceSetup& setup) {
  char device[64];
  std::snprintf(device, sizeof(device), "Dev1 (product 0x%04X)", options.productNumber);
  tTaskReport report(timed ? "software-timed AI acquisition" : "on-demand AI read", device);
  std::vector<uint32_t> numbers;
  for (const std::u16string& name : options.channels) {
    uint32_t number = 0;
    if (!channelNumber(name, number)) {
      report.fail("choose the channels", "the sim has no signal on \"" + narrowText(name) + "\"");
      return report.finish();
    }
    numbers.push_back(number);
  }
  const uint32_t samples = options.samples;
  const double rate = timed ? options.rate : kSimSampleClockHz;

  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord record;
  record.guid = kDevice;
  record.productNumber = options.productNumber;
  size_t settingsLeft = 0;
  int64_t supervisorsLeft = 0;
  {
    tScenarioTask task("nQVTARNX100::tAIDeviceExpert");
    tStatus2 status;
    if (task.expert == nullptr) {
      report.fail("create the AI device expert", "\"nQVTARNX100::tAIDeviceExpert\" is not registered");
    } else {
      task.expert->initialize(&task.host.facade(), seedDevice(record), status);
      report.step("initialize the AI device expert", status);
    }
    for (size_t i = 0; i < options.channels.size() && !report.failed(); ++i) {
      const std::string name = "create the channel " + narrowText(options.channels[i]);
      if (task.channel(options.channels[i].c_str(), status) == nullptr && status.isNotFatal()) {
        report.fail(name.c_str(), "no channel expert");
      } else {
        report.step(name.c_str(), status);
      }
    }
    if (!report.failed() && timed) {
      const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                             &nQVQATA200::iTimingExpert::___classID,
                                                             nQVHUXO100::tClassKind::abstractClass);
      const nQVHUXO100::tClass timingClass{&timingInterface, 0};
      auto* timing = castTo<nQVQATA200::iTimingExpert>(task.expert->queryExpertInterface(timingClass, status));
      if (timing == nullptr) {
        report.fail("write the application's values", "the AI device expert has no timing expert");
      } else {
        // Software timing (10390), finite, without a buffer; the sim's
        // device converts on its own sample clock at the rate.  A
        // sample-clocked (10388) acquisition on this device is either
        // buffered, carried by the bulk transfer of its bus that only the
        // kernel side runs, or unbuffered and refused (-201025); the device
        // offers no hardware-timed single point.
        writeAsApplication<int32_t>(timing->getAttribute(0x1347, status), 0x1347, 10390, status);
        writeAsApplication<int32_t>(timing->getAttribute(0x1300, status), 0x1300, 10178, status);
        // The finite acquisition is as long as the read: the samples per
        // channel the task is committed with are those it reads.
        writeAsApplication<uint64_t>(timing->getAttribute(0x1310, status), 0x1310, uint64_t{samples}, status);
        writeAsApplication<double>(timing->getAttribute(0x1344, status), 0x1344, options.rate, status);
        writeAsApplication<uint64_t>(task.expert->queryDeviceAttributePtr(kBufferSizeID, status), kBufferSizeID, 0,
                                     status);
        report.step("write the application's values", status);
      }
    }
    tControlOperationLists lists;
    bool committed = false;
    if (!report.failed()) {
      task.expert->analyzeChannels(status);
      task.expert->analyzeTiming(status);
      task.expert->compile(status);
      auto* provider = castTo<nQVQATA200::iControlProviderExpert>(task.object);
      if (provider != nullptr) {
        task.host.addControlProvider(provider);
        lists = task.host.collectControlOperations(status);
      }
      std::string refused;
      sendControls(task.host.facade(), lists.commit, status, &refused);
      committed = report.step("verify and commit", status, refused);
      if (committed && provider == nullptr) {
        report.fail("verify and commit", "the AI device expert offers no control operations");
      }
    }
    // The settings the task deployed and the one the sim's device runs.
    const tHostTaskFacade::tSnapshot* transfer = nullptr;
    if (!report.failed()) {
      for (const std::string& line : task.host.describeDeployedSettings()) report.settings(line);
      for (const auto& [id, snapshot] : task.host.facade().deployed()) {
        if (snapshot.className == kImmediateTransferSettings) transfer = &snapshot;
      }
      if (transfer == nullptr) report.fail("verify and commit", "no immediate-transfer settings were deployed");
    }
    std::string supervisor;
    if (!report.failed()) {
      supervisor = transfer->supervisorClassName;
      int32_t code = 0;
      (void)nQVHUXO100::tClass::forName(supervisor.c_str(), code);
      if (code < 0) {
        for (const tCarrier& carrier : kCarriers) {
          if (supervisor == carrier.kernelSupervisor) supervisor = carrier.userSupervisor;
        }
      }
    }
    {
      tSimDeviceConfig config;
      config.analogWaveform = true;
      config.sampleClockHz = rate;
      config.aiChannels = static_cast<uint32_t>(numbers.size());
      for (size_t i = 0; i < numbers.size() && i < kSimAIWaveformChannels; ++i) config.scanChannels[i] = numbers[i];
      tSimDevice simDevice(config);
      if (setup) setup(simDevice);
      tSupervisorDriver driver(simDevice);
      nQVHUXO100::tClass settingsClass;
      nQVHUXO100::tObject* settings = nullptr;
      uint32_t width = 0;
      uint32_t valuesPerSample = 0;
      if (!report.failed()) {
        settings = settingsForSim(*transfer, settingsClass, width, valuesPerSample);
        auto* primitive = castTo<nQVOBLA100::tPrimitiveSettings>(settings);
        if (primitive == nullptr || (width != 2 && width != 4) || valuesPerSample != numbers.size()) {
          report.fail("start", "the deployed immediate-transfer settings cannot be read back");
        } else {
          if (driver.create(supervisor.c_str(), status)) {
            if (supervisor == transfer->supervisorClassName) {
              report.supervisor(supervisor);
            } else {
              report.supervisor(supervisor + " (runs the settings for " + transfer->supervisorClassName +
                                ", a kernel-side supervisor, on the sim)");
            }
          }
          std::string refused;
          sendControls(task.host.facade(), lists.start, status, &refused);
          driver.start(*primitive, status);
          report.step("start", status, refused);
        }
      }
      nQVPLOV100::iInputStream* stream = !report.failed() ? driver.inputStream(status) : nullptr;
      if (!report.failed() && stream == nullptr) report.step("start", status);
      // The read: the buffer is made before the loop, so the loop itself
      // allocates nothing.
      std::vector<uint8_t> buffer(static_cast<size_t>(samples) * numbers.size() * 4, 0);
      uint32_t got = 0;
      if (!report.failed()) {
        // The allocation count covers the reads that gave samples: it is
        // taken after the last of them, since recording a failed read's
        // status may allocate.
        const uint64_t before = nQVKEVA100::allocationAttemptsThisThread();
        uint64_t afterReads = before;
        if (timed) {
          simDevice.setAIClockRunning(true);
          simDevice.tick(samples);
          got = stream->read(samples, kReadTimeoutMs, buffer.data(), 0, nullptr, status);
          if (status.isNotFatal()) afterReads = nQVKEVA100::allocationAttemptsThisThread();
        } else {
          const size_t sampleBytes = numbers.size() * width;
          for (uint32_t k = 0; k < samples && status.isNotFatal(); ++k) {
            got += stream->read(1, kReadTimeoutMs, buffer.data() + k * sampleBytes, 0, nullptr, status);
            if (status.isNotFatal()) afterReads = nQVKEVA100::allocationAttemptsThisThread();
          }
        }
        const uint64_t allocations = afterReads - before;
        // The totals count the reads made, as the report does: a read that
        // stopped early counts the samples it gave.
        if (totals != nullptr && got != 0) {
          totals->readAllocations += allocations;
          totals->sampleClockSeconds += got / rate;
        }
        if (nQVKEVA100::tVirtualClock* clock = nQVKEVA100::installedVirtualClock()) {
          clock->advanceBy(static_cast<uint64_t>(std::llround(samples / rate * 1e9)), nQVKEVA100::kTimeUnitNanosecond);
        }
        if (report.step("read", status) && got != samples) {
          report.fail("read", std::to_string(got) + " of " + std::to_string(samples) + " samples");
        }
        // Only the reads made are reported.
        if (got != 0) {
          report.note("allocations in the read loop: " + std::to_string(allocations));
          if (allocations != 0) report.fail("read", "the read loop allocated");
        }
      }
      bool match = true;
      for (uint32_t k = 0; k < got; ++k) {
        for (size_t c = 0; c < numbers.size(); ++c) {
          const size_t at = (static_cast<size_t>(k) * numbers.size() + c) * width;
          int32_t code = 0;
          if (width == 2) {
            int16_t v = 0;
            std::memcpy(&v, buffer.data() + at, 2);
            code = v;
          } else {
            uint32_t v = 0;
            std::memcpy(&v, buffer.data() + at, 4);
            code = static_cast<int16_t>(v & 0xFFFF);
          }
          match = reportValue(report, k + 1, numbers[c], rate, code) && match;
        }
      }
      if (!match) report.note("a value differs from the sim's by more than one code");
      if (driver.supervisor() != nullptr) {
        tStatus2 stopStatus;
        std::string refused;
        sendControls(task.host.facade(), lists.stop, stopStatus, &refused);
        driver.stop(stopStatus);
        driver.destroy();
        report.step("stop", stopStatus, refused);
      }
      supervisorsLeft = driver.supervisor() != nullptr ? 1 : 0;
      if (settings != nullptr) {
        int32_t code = 0;
        settingsClass.deleteInstance(settings, code);
      }
    }
    // A task whose commit went out is uncommitted, also after a failure.
    if (committed) {
      tStatus2 uncommitStatus;
      std::string refused;
      sendControls(task.host.facade(), lists.uncommit, uncommitStatus, &refused);
      report.step("uncommit", uncommitStatus, refused);
    }
    if (task.object != nullptr) {
      int32_t code = 0;
      task.object->getClass(code).deleteInstance(task.object, code);
      task.object = nullptr;
      task.expert = nullptr;
      // The framework drops the settings of a task it destroys.
      std::vector<std::pair<uint32_t, nQVOBLA100::tEnvironmentID>> held;
      for (const auto& [id, snapshot] : task.host.facade().deployed()) held.emplace_back(id, snapshot.environment);
      tStatus2 removeStatus;
      for (const auto& [id, environment] : held) task.host.facade().removeSettings(id, environment, removeStatus);
      report.note("settings removed with the task: " + std::to_string(held.size()));
      if (code < 0) {
        report.fail("destroy", "status " + std::to_string(code));
      } else {
        report.step("destroy", removeStatus);
      }
    }
    settingsLeft = task.host.facade().deployed().size();
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  const tTaskOutcome outcome = report.outcome(settingsLeft, supervisorsLeft, store.outstandingReferences());
  if (totals != nullptr) totals->outcomes.push_back(outcome);
  store.removeAll();
  nQVROVA220::clearRoutingDevices();
  return report.finish();
}

}  // namespace

int runAITaskScenario(uint32_t productNumber) {
  int failures = runTask(productNumber, false);
  if (failures == 0) failures += runTask(productNumber, true);
  std::printf("AI task scenario %s\n", failures == 0 ? "done" : "failed");
  return failures;
}

int runAIDataTasks(const tAIDataTaskOptions& options, tAIDataTaskTotals* totals, const tSimDeviceSetup& setup) {
  int failures = 0;
  if (options.onDemand) failures += runDataTask(options, false, totals, setup);
  if (options.timed) failures += runDataTask(options, true, totals, setup);
  return failures;
}

}  // namespace nQVSIM000
