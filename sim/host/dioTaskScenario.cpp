#include "sim/host/dioTaskScenario.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/kevau/timers.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/korau/pllSettings.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/applicationValues.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/wixou/tDigChannelExpert.h"
#include "platform/wixou/tDigDeviceExpert.h"
#include "sim/devices/simDigitalLines.h"
#include "sim/devices/tSimDevice.h"
#include "sim/host/taskScenarioSupport.h"
#include "sim/runtimes/tSupervisorDriver.h"
#include "sim/store/simDigitalHardware.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000 {
namespace {

using namespace nTaskScenario;
using nQVTRAX100::tStatus2;

constexpr char kDeviceExpertClass[] = "nQVTARNX100::tKORACDIODeviceExpert";
constexpr char kUserImmedDigSupervisor[] = "nQVTARNR100::tKORACDIOUserImmedDigSupervisor";
constexpr char kUserHWTSPSupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";
constexpr char kKernelHWTSPSupervisor[] = "nQVTARNR100::tInputHWTSPControllerSupervisor";
constexpr char kDOMappedIO[] = "DOMappedIO";

// The application's values: a hardware-timed single-point acquisition on
// the sample clock at 1 kHz, read 100 times; a static write of a mask.
constexpr int32_t kSampleClockTiming = 10388;
constexpr int32_t kHardwareTimedSinglePoint = 12522;
constexpr double kSampleClockRate = 1000.0;
constexpr uint64_t kSampleClockPeriodNs = 1'000'000;
constexpr uint32_t kSinglePointReads = 100;
constexpr uint32_t kUserModeMapping = 1;
constexpr uint32_t kStaticMask = 0x0F;
constexpr uint32_t kStaticValue = 0x05;

const uint8_t kTail[8] = {0xD1, 0x0D, 0x51, 0x30, 0, 0, 0, 4};
const nQVHUXO100::tGUID kDevice(0x5EEDD105, 0x0001, 0x0003, kTail);

// The task facade of a digital task, which also keeps every settings object
// deployed to it with the supervisor it names and its environment, so the
// host can run the supervisors the deployed class names name.
class tDigitalHostFacade final : public tHostTaskFacade {
 public:
  struct tDeployed {
    std::string supervisor;
    nQVOBLA100::tEnvironmentID environment;
    const nQVOBLA100::iPrimitiveSettings* settings = nullptr;
    uint32_t id = 0xFFFFFFFF;
  };
  tDigitalHostFacade() {
    offersChannelSide = true;
    offersRoutingView = true;
  }
  void addSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVSTL100::tString& supervisor,
                   const nQVOBLA100::tEnvironmentID& environment, tStatus2& status) override {
    tHostTaskFacade::addSettings(settings, supervisor, environment, status);
    if (status.isFatal()) return;
    tStatus2 local;
    held.push_back({std::string(supervisor.c_str()), environment, &settings, settings.getRuntimePrimitiveID(local)});
  }
  void removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment, tStatus2& status) override {
    tHostTaskFacade::removeSettings(id, environment, status);
    for (auto d = held.begin(); d != held.end(); ++d) {
      if (d->id == id && d->environment == environment) {
        held.erase(d);
        break;
      }
    }
  }
  const tDeployed* find(const char* supervisor) const {
    for (const tDeployed& d : held) {
      if (d.supervisor == supervisor) return &d;
    }
    return nullptr;
  }
  // The settings deployed and not removed, in the order deployed.
  std::vector<tDeployed> held;
};

// "0x0000000F": a port's lines as eight hex digits.
std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

nQVHUXO100::tObject* objectOf(const nQVOBLA100::iPrimitiveSettings* settings) {
  return const_cast<nQVHUXO100::tObject*>(static_cast<const nQVHUXO100::tObject*>(settings));
}

template <class T>
bool writeChannel(nQVWIXO100::tDigChannelExpert& channel, uint32_t id, T value) {
  tStatus2 status;
  nQVQATA200::tAttributeBase* base = channel.getAttributePtr(id, status);
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(base);
  if (attribute == nullptr) {
    std::fprintf(stderr, "qvhost: the digital channel has no attribute 0x%04X of the expected type\n", id);
    return false;
  }
  nQVQATA200::writeApplicationValue(*attribute, value);
  std::printf("  set 0x%04X = %s\n", id, number(value).c_str());
  return true;
}

// The sim's device blocks behind what the task deployed: the mapped I/O of
// the subsystem with the stream circuit is the stream circuit for a
// single-point ring and the DI block for static reads (the sim keeps its
// blocks apart), the DO mapped I/O the DO block, the kernel-mode
// single-point controller the control resource.
void mapResources(const tDigitalHostFacade& facade, tSupervisorDriver& driver, uint32_t subsystemBlock) {
  for (const tDigitalHostFacade::tDeployed& d : facade.held) {
    if (d.supervisor == kKernelHWTSPSupervisor) driver.provider.mappedIO[d.id] = kControlResource;
    const auto* mapped = castTo<nQVKORAX100::tMappedIOSettings>(objectOf(d.settings));
    if (mapped == nullptr) continue;
    const std::string name(mapped->resourceID.getName().c_str());
    if (name == nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO) {
      driver.provider.mappedIO[d.id] = subsystemBlock;
    } else if (name == kDOMappedIO) {
      driver.provider.mappedIO[d.id] = kDOResource;
    }
  }
}

// One digital task on port 0 through the device expert: created by class
// name, initialized on the seeded device, its channel made, the
// application's values written, verified and committed, its control
// operations collected.  A digital channel is made through the counter and
// digital expert library, whose channel configuration carries the channel's
// direction (the device-expert interface's has none), and its attributes are
// the library's channel expert's.
struct tDigitalTask {
  tDigitalHostFacade facade;
  tHostTask lists;
  nQVHUXO100::tObject* object = nullptr;
  nQVQATA200::iDeviceExpert* expert = nullptr;
  nQVWIXO100::tDigDeviceExpert* digital = nullptr;
  nQVWIXO100::tDigChannelExpert* channel = nullptr;
  tControlOperationLists operations;
  bool committed = false;
  // The sample clocks the task's reads took (none for a static task).
  uint32_t sampleClocks = 0;

  tDigitalTask() {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(kDeviceExpertClass, code);
    if (code >= 0) object = cls.newInstance(code);
    expert = castTo<nQVQATA200::iDeviceExpert>(object);
    digital = castTo<nQVWIXO100::tDigDeviceExpert>(object);
  }
  ~tDigitalTask() { destroy(); }
  // Deletes the device expert and drops the settings deployed to the task,
  // as the framework does with a task it destroys; the number of settings
  // still deployed afterwards.
  size_t destroy() {
    if (object != nullptr) {
      int32_t code = 0;
      object->getClass(code).deleteInstance(object, code);
      object = nullptr;
      expert = nullptr;
      digital = nullptr;
      channel = nullptr;
      std::vector<std::pair<uint32_t, nQVOBLA100::tEnvironmentID>> held;
      for (const tDigitalHostFacade::tDeployed& d : facade.held) held.emplace_back(d.id, d.environment);
      tStatus2 status;
      for (const auto& [id, environment] : held) facade.removeSettings(id, environment, status);
    }
    return facade.held.size();
  }
  tDigitalTask(const tDigitalTask&) = delete;
  tDigitalTask& operator=(const tDigitalTask&) = delete;

  // Up to the channel "port0" (channel type 0 input, 1 output); false
  // after a failed step.
  bool open(const tSimDeviceRecord& device, uint32_t channelType, tTaskReport& report) {
    if (expert == nullptr || digital == nullptr) {
      return report.fail("create the device expert", "no clocked digital device expert by its class name");
    }
    tStatus2 status;
    expert->initialize(&facade, seedDevice(device), status);
    if (!report.step("initialize the device expert", status)) return false;
    nQVWIXO100::tDigChannelConfiguration configuration;
    configuration.physicalChannels = nQVSTL100::tWString(u"port0");
    configuration.channelType = channelType;
    const size_t before = digital->getChannelExperts().size();
    digital->createChannel(nQVSTL100::tWString(u"port0"), configuration, status);
    const char* created = channelType == 0 ? "create the input channel port0" : "create the output channel port0";
    if (!report.step(created, status)) return false;
    if (digital->getChannelExperts().size() != before + 1) return report.fail(created, "no channel expert");
    channel = digital->getChannelExperts()[before];
    return true;
  }
  nQVQATA200::iTimingExpert* timing(tTaskReport& report) {
    // The framework names the interface it asks for by its class record.
    const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                           &nQVQATA200::iTimingExpert::___classID,
                                                           nQVHUXO100::tClassKind::abstractClass);
    const nQVHUXO100::tClass timingClass{&timingInterface, 0};
    tStatus2 status;
    auto* found = castTo<nQVQATA200::iTimingExpert>(expert->queryExpertInterface(timingClass, status));
    if (found == nullptr) report.fail("find the timing expert", "the device expert has no timing expert for the task");
    return found;
  }
  // Verifies and commits; prints the deployed settings and the control
  // operations the framework collects.
  bool commit(tTaskReport& report) {
    tStatus2 status;
    expert->analyzeChannels(status);
    expert->analyzeTiming(status);
    expert->compile(status);
    if (!report.step("verify and commit", status)) return false;
    auto* provider = castTo<nQVQATA200::iControlProviderExpert>(object);
    if (provider == nullptr) return report.fail("collect the control operations", "the device expert offers none");
    lists.addControlProvider(provider);
    operations = lists.collectControlOperations(status);
    if (!report.step("collect the control operations", status)) return false;
    for (const tDigitalHostFacade::tDeployed& d : facade.held) {
      const auto found = facade.deployed().find(d.id);
      const std::string className = found != facade.deployed().end() ? found->second.className : "(unknown class)";
      report.settings("id " + std::to_string(d.id) + " " + className + " for " + d.supervisor + " environment " +
                      std::to_string(d.environment.getKind()));
    }
    std::printf("  control operations:\n");
    std::printf("    commit   %s\n", describeControlOperations(operations.commit).c_str());
    std::printf("    start    %s\n", describeControlOperations(operations.start).c_str());
    std::printf("    stop     %s\n", describeControlOperations(operations.stop).c_str());
    std::printf("    uncommit %s\n", describeControlOperations(operations.uncommit).c_str());
    // The framework sends the commit controls before the supervisors start.
    send(operations.commit, status);
    committed = report.step("commit", status, refused);
    return committed;
  }
  // Sends the control operations to the task in order, up to the first one
  // refused, which refused then names (empty when none was).
  void send(const std::vector<nQVOBLA100::tControlOperation>& list, tStatus2& status) {
    refused.clear();
    sendControls(facade, list, status, &refused);
  }
  std::string refused;
  // The uncommit controls of a committed task, once its supervisors have
  // stopped.
  void uncommit(tTaskReport& report) {
    if (!committed) return;
    committed = false;
    tStatus2 status;
    send(operations.uncommit, status);
    report.step("uncommit", status, refused);
  }
  // The deployed settings of the supervisor; null (a failure) when nothing
  // was deployed for it.
  const nQVOBLA100::tPrimitiveSettings* settingsFor(const char* supervisor, tTaskReport& report) {
    const tDigitalHostFacade::tDeployed* d = facade.find(supervisor);
    const auto* settings = d != nullptr ? castTo<nQVOBLA100::tPrimitiveSettings>(objectOf(d->settings)) : nullptr;
    if (settings == nullptr)
      report.fail("verify and commit", std::string("no settings were deployed for ") + supervisor);
    return settings;
  }
  // Creates the supervisor the deployed settings name on the driver, and
  // names it once it is there.
  void createSupervisor(tSupervisorDriver& driver, const char* supervisor, tTaskReport& report, tStatus2& status) {
    const tDigitalHostFacade::tDeployed* d = facade.find(supervisor);
    if (d == nullptr) return;
    driver.create(d->supervisor.c_str(), status);
    if (status.isNotFatal()) report.supervisor(d->supervisor + " (settings id " + std::to_string(d->id) + ")");
  }
};

// Winds the supervisor down when the task's steps end, wherever they end,
// and counts it when it is still alive afterwards.
class tDriverWindDown {
 public:
  tDriverWindDown(tSupervisorDriver& driver, int64_t& supervisorsLeft)
      : mDriver(driver), mSupervisorsLeft(supervisorsLeft) {}
  ~tDriverWindDown() {
    mDriver.destroy();
    mSupervisorsLeft = mDriver.supervisor() != nullptr ? 1 : 0;
  }
  tDriverWindDown(const tDriverWindDown&) = delete;
  tDriverWindDown& operator=(const tDriverWindDown&) = delete;

 private:
  tSupervisorDriver& mDriver;
  int64_t& mSupervisorsLeft;
};

uint32_t port0Mask(uint32_t productNumber) {
  const tSimDigitalModel* model = digitalModelOf(productNumber);
  const uint32_t lines = model != nullptr && model->portCount > 0 ? model->ports[0].lineCount : 0;
  return lines >= 32 ? 0xFFFFFFFFu : (1u << lines) - 1u;
}

// (a) The hardware-timed single-point input on port 0: 100 reads, one per
// sample clock, each the line state the sim drove on that clock.
void runSinglePointInput(const tSimDeviceRecord& record, tDigitalTask& task, tTaskReport& report,
                         int64_t& supervisorsLeft) {
  if (!task.open(record, 0, report)) return;
  nQVQATA200::iTimingExpert* timing = task.timing(report);
  if (timing == nullptr) return;
  const bool written = writeChannel<uint32_t>(*task.channel, 0x296A, kUserModeMapping) &&
                       writeTiming<int32_t>(*timing, 0x1347, kSampleClockTiming) &&
                       writeTiming<int32_t>(*timing, 0x1300, kHardwareTimedSinglePoint) &&
                       writeTiming<double>(*timing, 0x1344, kSampleClockRate);
  if (!written) {
    report.fail("write the application's values", "an attribute is not there");
    return;
  }
  if (!task.commit(report)) return;
  const nQVOBLA100::tPrimitiveSettings* settings = task.settingsFor(kUserHWTSPSupervisor, report);
  if (settings == nullptr) return;

  tSimDevice device;
  device.setDigitalClockRunning(true);
  tSupervisorDriver driver(device);
  tDriverWindDown windDown(driver, supervisorsLeft);
  mapResources(task.facade, driver, kStreamCircuitResource);
  tStatus2 status;
  task.createSupervisor(driver, kUserHWTSPSupervisor, report, status);
  task.send(task.operations.start, status);
  driver.start(*settings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  if (!report.step("start the supervisor", status, task.refused)) return;
  if (stream == nullptr) {
    report.fail("start the supervisor", "the single-point supervisor offers no input stream");
    return;
  }
  const uint32_t mask = port0Mask(record.productNumber);
  uint32_t values[kSinglePointReads] = {};
  uint32_t readCount = 0;
  // The read loop keeps the values and prints them afterwards, so the
  // allocation count covers the reads alone; it is taken after the last
  // read that gave a sample, since recording a failed read's status may
  // allocate.
  const uint64_t allocationsBefore = nQVKEVA100::allocationAttemptsThisThread();
  uint64_t allocationsAfterReads = allocationsBefore;
  nQVKEVA100::tVirtualClock* clock = nQVKEVA100::installedVirtualClock();
  for (uint32_t tick = 1; tick <= kSinglePointReads; ++tick) {
    device.tick(1);
    // A sample clock's period passes on the run's clock too.
    if (clock != nullptr) clock->advanceBy(kSampleClockPeriodNs, nQVKEVA100::kTimeUnitNanosecond);
    if (stream->read(1, 1000, &values[tick - 1], 0, nullptr, status) != 1) break;
    ++readCount;
    allocationsAfterReads = nQVKEVA100::allocationAttemptsThisThread();
  }
  task.sampleClocks = readCount;
  if (readCount != kSinglePointReads && report.step("read a sample", status)) {
    report.fail("read a sample", "a read returned no sample");
  }
  // Only the reads made are reported: what each gave and how many equal
  // the lines the sim drove.
  uint32_t matching = 0;
  for (uint32_t read = 1; read <= readCount; ++read) {
    const uint32_t value = values[read - 1];
    const uint32_t driven = drivenLineState(read) & mask;
    // The first reads, the last one and any that differs.
    if (read <= 3 || read == readCount || value != driven) {
      report.value("compare with the sim", "read " + std::to_string(read), hex(value), "lines " + hex(driven),
                   value == driven);
    }
    if (value == driven) ++matching;
  }
  if (readCount != 0) {
    const uint64_t allocations = allocationsAfterReads - allocationsBefore;
    report.note("values: " + std::to_string(matching) + " of " + std::to_string(readCount) +
                " reads equal the lines the sim drove on their sample clocks");
    report.note("allocations in the read loop: " + std::to_string(allocations));
    if (allocations != 0) report.fail("read a sample", "the read loop allocated");
    if (matching != readCount) {
      report.fail("compare with the sim",
                  std::to_string(readCount - matching) + " reads differ from the lines the sim drove");
    }
  }
  // The wind-down runs on a status of its own, so a failed read is not
  // reported again as a failed stop.
  tStatus2 stopped;
  task.send(task.operations.stop, stopped);
  driver.stop(stopped);
  report.step("stop the supervisor", stopped, task.refused);
  driver.destroy();
}

// (b) The static write of a port-0 mask, read back through the sim's
// loop-back from its DO register to its DI lines.
void runStaticWriteAndRead(const tSimDeviceRecord& record, tDigitalTask& task, tTaskReport& report,
                           int64_t& supervisorsLeft) {
  if (!task.open(record, 1, report)) return;
  if (!writeChannel<uint32_t>(*task.channel, 0x296B, kUserModeMapping)) {
    report.fail("write the application's values", "an attribute is not there");
    return;
  }
  if (!task.commit(report)) return;
  const nQVOBLA100::tPrimitiveSettings* settings = task.settingsFor(kUserImmedDigSupervisor, report);
  if (settings == nullptr) return;

  tSimDeviceConfig config;
  config.digitalLoopBack = true;
  tSimDevice device(config);
  tSupervisorDriver driver(device);
  tDriverWindDown windDown(driver, supervisorsLeft);
  driver.setStopEvents({});
  mapResources(task.facade, driver, kDIResource);
  tStatus2 status;
  task.createSupervisor(driver, kUserImmedDigSupervisor, report, status);
  task.send(task.operations.start, status);
  driver.start(*settings, status, {});
  nQVWIPA100::iImmedDigPrim* primitive = driver.digitalPrimitive(status);
  driver.event(1, status);
  if (!report.step("start the supervisor", status, task.refused)) return;
  if (primitive == nullptr) {
    report.fail("start the supervisor", "the immediate supervisor offers no primitive");
    return;
  }
  const uint64_t allocationsBefore = nQVKEVA100::allocationAttemptsThisThread();
  const bool writtenOK = primitive->write(kStaticMask, kStaticValue, status);
  const uint32_t doRegister = device.lines();
  if (!report.step("write", status)) return;
  report.value("write", "write under mask " + hex(kStaticMask), hex(kStaticValue), "DO register " + hex(doRegister),
               writtenOK && (doRegister & kStaticMask) == kStaticValue);
  uint32_t value = 0;
  const uint32_t got = primitive->read(kStaticMask, &value, status);
  const uint64_t allocations = nQVKEVA100::allocationAttemptsThisThread() - allocationsBefore;
  if (!report.step("read", status)) return;
  report.value("read", "read under mask " + hex(kStaticMask), hex(value),
               "DI lines through the loop-back " + hex(device.lines() & kStaticMask),
               got == 1 && value == kStaticValue);
  report.note("allocations on the write and read path: " + std::to_string(allocations));
  if (allocations != 0) report.fail("read", "the write and read path allocated");
  // The wind-down runs on a status of its own, so a failed read is not
  // reported again as a failed stop.
  tStatus2 stopped;
  task.send(task.operations.stop, stopped);
  driver.stop(stopped);
  report.step("stop the supervisor", stopped, task.refused);
  driver.destroy();
}

// Runs one digital task under its report and fills its outcome: its first
// failure and what it left once destroyed; the failure count (0 or 1).
using tDigitalTaskSteps = void (*)(const tSimDeviceRecord&, tDigitalTask&, tTaskReport&, int64_t&);
int runDigitalTask(const char* name, tDigitalTaskSteps steps, const tSimDeviceRecord& record, bool seeded,
                   tTaskOutcome& outcome, uint64_t& sampleClocks) {
  char device[48];
  std::snprintf(device, sizeof(device), "Dev1/port0 (product 0x%X)", record.productNumber);
  tTaskReport report(name, device);
  if (!seeded) {
    report.fail("seed the sim's digital lines", "the sim has no digital lines for this product");
    outcome = report.outcome(0, 0, 0);
    return report.finish();
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  const int64_t referencesBefore = store.outstandingReferences();
  int64_t supervisorsLeft = 0;
  size_t settingsLeft = 0;
  {
    tDigitalTask task;
    steps(record, task, report, supervisorsLeft);
    sampleClocks += task.sampleClocks;
    task.uncommit(report);
    settingsLeft = task.destroy();
  }
  outcome = report.outcome(settingsLeft, supervisorsLeft, store.outstandingReferences() - referencesBefore);
  return report.finish();
}

}  // namespace

int runDigitalTaskScenario(uint32_t productNumber, tDigitalTaskOutcomes* outcomes, double* sampleClockSeconds) {
  tDigitalTaskOutcomes ended;
  int failures = 0;
  uint64_t sampleClocks = 0;
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord record;
  record.guid = kDevice;
  record.productNumber = productNumber;
  const bool seeded = seedDigitalHardware(kDevice, productNumber);
  failures += runDigitalTask("hardware-timed single-point digital input", &runSinglePointInput, record, seeded,
                             ended.singlePointInput, sampleClocks);
  failures += runDigitalTask("static digital write and read", &runStaticWriteAndRead, record, seeded,
                             ended.staticWriteAndRead, sampleClocks);
  if (sampleClockSeconds != nullptr) *sampleClockSeconds += static_cast<double>(sampleClocks) / kSampleClockRate;
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  if (store.outstandingReferences() != 0) {
    // What neither task's report counted: the seeded device's own.
    if (outcomes == nullptr) {
      std::fprintf(stderr, "qvhost: %lld store references were not given back\n",
                   static_cast<long long>(store.outstandingReferences()));
    }
    ++failures;
  }
  store.removeAll();
  removeDigitalHardware(kDevice);
  nQVROVA220::clearRoutingDevices();
  if (outcomes != nullptr) *outcomes = ended;
  return failures;
}

}  // namespace nQVSIM000
