/*
 * Drives two analog-output tasks on a simulated device, creating the device expert by class name
 * and reaching it through framework interfaces. The first is configured, verified and committed
 * while its attributes, settings and control operations are printed. The second also goes through
 * a runtime: settings pass from expert to task facade to runtime, codes are written to the
 * transfer's output stream, and the simulated inputs read them back. Both share process-wide
 * state, the routing records and the object store, so each registers its device before creating
 * the task. References are counted once the task is gone, and only then are the store and the
 * devices cleared.
 */
#include "sim/host/aoTaskScenario.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/runtimes.h"
#include "platform/joltu/streams.h"
#include "platform/kevau/memory.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "sim/devices/simAnalogSignal.h"
#include "sim/devices/tSimAnalogModel.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/host/deployingTaskFacade.h"
#include "sim/host/taskReport.h"
#include "sim/host/taskScenarioSupport.h"
#include "sim/runtimes/calibration/simAOSupervisors.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000 {
namespace {

using namespace nTaskScenario;
using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x51, 0x3A, 0x17, 0xA0, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EED5A18, 0x0001, 0x0002, kTail);

// The AO task: created, initialized, its attributes listed, "ao0" and
// "ao1", a software-timed task verified and committed.
int runTask(uint32_t productNumber) {
  // Routing records outlive a single task, so they are reset before this device is registered;
  // otherwise entries of an earlier run could mix with this one.
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord device;
  device.guid = kDevice;
  device.productNumber = productNumber;
  int failures = 0;
  {
    // The enclosing block ends the task's lifetime before the store is checked, so references the
    // task holds while it lives are not counted as left behind.
    tScenarioTask task("nQVTARNX100::tAORefactorDeviceExpert");
    if (task.expert == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert could not be created by its class name\n");
      return 1;
    }
    tStatus2 status;
    task.expert->initialize(&task.host.facade(), seedDevice(device), status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the AO device expert did not initialize: %s\n", describeStatus(status).c_str());
      return 1;
    }
    {
      tIDList ids;
      task.expert->enumerateAttributeIDs(ids, status);
      printAttributes("AO device expert attributes", ids, [&](nQVVTXA100::tAttributeID id, tStatus2& local) {
        // Attributes are queried by ID through the expert with the status supplied for that one
        // query, so a failed query does not put an error in the status the rest of the function
        // uses.
        return task.expert->queryDeviceAttributePtr(id, local);
      });
    }
    // The framework names the interface it asks for by its class record.
    const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                           &nQVQATA200::iTimingExpert::___classID,
                                                           nQVHUXO100::tClassKind::abstractClass);
    // The query needs a class record rather than a C++ type. The interface is abstract, so the
    // record gets noInstance and noDestroy where a concrete class would have its create and
    // destroy functions.
    const nQVHUXO100::tClass timingClass{&timingInterface, 0};
    auto* timing = castTo<nQVQATA200::iTimingExpert>(task.expert->queryExpertInterface(timingClass, status));
    if (timing == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert has no timing expert\n");
      return 1;
    }
    {
      tIDList ids;
      timing->enumerateAttributeIDs(ids, status);
      printAttributes("AO timing expert attributes", ids,
                      [&](nQVVTXA100::tAttributeID id, tStatus2& local) { return timing->getAttribute(id, local); });
    }
    std::printf("software-timed task:\n");
    // The channel expert the framework holds for "ao0", with every
    // attribute it has.
    nQVQATA200::iChannelExpert* channel = task.channel(u"ao0", status);
    if (channel == nullptr) {
      std::fprintf(stderr,
                   status.getCode() == kStatusPhysicalChannelNotFound
                       ? "qvhost: the product data does not give the channel ao0: %s\n"
                       : "qvhost: the channel ao0 was refused: %s\n",
                   describeStatus(status).c_str());
      return 1;
    }
    std::printf("  channel ao0 created\n");
    {
      tIDList ids;
      channel->enumerateAttributeIDs(ids, status);
      printAttributes("AO channel expert attributes of ao0", ids,
                      [&](nQVVTXA100::tAttributeID id, tStatus2& local) { return channel->getAttribute(id, local); });
    }
    if (!task.createChannels({u"ao1"}, status)) return 1;
    // Has to precede analyzeTiming(), which works from the timing attributes as they stand when it
    // is called.
    if (!writeTiming<int32_t>(*timing, 0x1347, 10390)) return 1;
    // Channels, timing and compile run in this order on one status, which is tested once after the
    // last call. An error from an earlier phase therefore shows up in the single message below.
    task.expert->analyzeChannels(status);
    task.expert->analyzeTiming(status);
    task.expert->compile(status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the task did not verify and commit: %s\n", describeStatus(status).c_str());
      return 1;
    }
    std::printf("  verified and committed\n");
    // Queried after compile(), so the printed values are those the committed task has, not those
    // it had when the attributes were listed above.
    for (uint32_t id : {0x186Du, 0x230Bu, 0x22B1u}) {
      std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status), true).c_str());
    }
    auto* provider = castTo<nQVQATA200::iControlProviderExpert>(task.object);
    if (provider == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert offers no control operations\n");
      // Counted rather than returned at once, so that the reference check and the clearing of the
      // store and routing devices below still run.
      ++failures;
    } else {
      printLists(task, provider);
    }
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  // Tested before removeAll(), which would otherwise clear away what is being counted.
  if (store.outstandingReferences() != 0) {
    std::fprintf(stderr, "qvhost: %lld store references were not given back\n",
                 static_cast<long long>(store.outstandingReferences()));
    ++failures;
  }
  store.removeAll();
  nQVROVA220::clearRoutingDevices();
  return failures;
}

}  // namespace

int runAOTaskScenario(uint32_t productNumber) {
  const int failures = runTask(productNumber);
  std::printf("AO task scenario %s\n", failures == 0 ? "done" : "failed");
  return failures;
}

}  // namespace nQVSIM000

// ---- the AO write read back through the loop-back ---------------------------

namespace nQVSIM000 {
namespace {

using namespace nTaskScenario;

// Used as a lookup key twice: to check that the commit deployed such settings, and to find the
// primitive whose supervisor gives the stream. Both compare the whole name, so it must match the
// deployed supervisor name exactly.
constexpr char kImmediateSupervisor[] = "nQVTARNR100::tAOImmedTransferSupervisor";
const uint8_t kReadBackTail[8] = {0x51, 0x3A, 0x17, 0xA0, 0, 0, 0, 3};
// Differs from kDevice in its third field and its last tail byte, so the two scenarios never
// describe their devices with the same identifier.
const nQVHUXO100::tGUID kReadBackDevice(0x5EED5A18, 0x0001, 0x0003, kReadBackTail);

// The updates written, one code per channel (ao0, ao1).
constexpr int16_t kUpdates[][2] = {{16384, -8192}, {-16384, 8191}, {32767, -32768}, {0, 1}, {-1, 3277}};
// Must equal the row width of kUpdates, because a whole row is passed to the stream as one update,
// and the length of the two name tables below, which are indexed with the same channel number.
constexpr uint32_t kChannels = 2;
const char16_t* const kOutputs[kChannels] = {u"ao0", u"ao1"};
// Entry c is the input that carries output c, so the order must follow kOutputs.
const char16_t* const kLoopBackInputs[kChannels] = {u"ai0", u"ai1"};

// The task's runtime on the local computer, as the framework keeps it: it
// issues the task's runtime primitive IDs; the deployed settings go to it
// in one change list; a control operation goes
// to the runtime when it names a primitive deployed there, otherwise to the
// task (the routing and filter-line operations the task's own services
// serve).
class tTaskRuntime {
 public:
  tTaskRuntime(tDeployingTaskFacade& facade, tStatus2& status) : mFacade(facade) {
    mRuntime = nQVOBLA110::tRuntimeFactory::createRuntime(nQVSTL100::tString(), status);
    // The facade only borrows this pointer. It has to be set before the expert is compiled,
    // because the primitive IDs of the settings come from the runtime; close() clears it again.
    mFacade.runtime = mRuntime;
  }
  ~tTaskRuntime() {
    // A destructor has no caller to report to, so errors here are dropped. The task calls close()
    // itself when it wants them reported.
    nQVTRAX100::tStatus2 local;
    close(local);
  }
  tTaskRuntime(const tTaskRuntime&) = delete;
  tTaskRuntime& operator=(const tTaskRuntime&) = delete;

  // Builds a single change list from the settings the facade collected during compile and applies
  // it once. It must therefore run after the expert has compiled and before control operations are
  // sent.
  void deploy(tTaskReport& report, tStatus2& status) {
    nQVOBLA100::iRuntimeSpecificationChangeList* list =
        nQVOBLA100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    for (const auto& [id, deployed] : mFacade.deployedSettings) {
      if (status.isFatal() || list == nullptr) break;
      list->add(*deployed.settings, deployed.supervisor.c_str(), deployed.environment, status);
      // Remembered so that close() can ask the runtime to remove the same primitives, whatever the
      // facade holds by then.
      mIDs.push_back(id);
    }
    if (mRuntime != nullptr && list != nullptr) mRuntime->apply(*list, status);
    // The list is destroyed on a separate status, so an earlier fatal error neither affects the
    // cleanup nor is overwritten by it.
    tStatus2 local;
    nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, local);
    if (status.isFatal()) return;
    for (const auto& [id, deployed] : mFacade.deployedSettings) {
      report.supervisor(deployed.supervisor + " (primitive " + std::to_string(id) + ")");
    }
  }
  // Sends the operations in order, up to the first one refused, which
  // refused() then names (empty when none was).
  void control(const std::vector<nQVOBLA100::tControlOperation>& operations, tStatus2& status) {
    // Cleared on each call, so refused() speaks only of the latest batch. It also stays empty when
    // the status was already fatal on entry, since no operation is then sent.
    mRefused.clear();
    for (const nQVOBLA100::tControlOperation& operation : operations) {
      if (status.isFatal()) return;
      // The choice rests on the facade's settings, not on what the runtime has applied. Sending
      // operations before deploy() would thus direct them to a runtime that does not have the
      // primitive yet.
      if (mRuntime != nullptr && mFacade.deployedSettings.count(operation.runtimePrimitiveID) != 0) {
        mRuntime->control(operation, nullptr, nullptr, status);
      } else {
        mFacade.control(operation, nullptr, nullptr, status);
      }
      if (status.isFatal()) mRefused = refusedControl(operation);
    }
  }
  const std::string& refused() const noexcept { return mRefused; }
  nQVOBLA110::iRuntime* runtime() const noexcept { return mRuntime; }
  // The stream of the primitive served by the supervisor class, or null.
  nQVPLOV100::iOutputStream* stream(const char* supervisor, tStatus2& status) {
    if (mRuntime == nullptr) return nullptr;
    for (const auto& [id, deployed] : mFacade.deployedSettings) {
      // The first primitive with this supervisor name decides the result: if its supervisor does
      // not offer the stream interface, null is returned and later entries are not tried.
      if (deployed.supervisor != supervisor) continue;
      auto* object = castTo<nQVPLOV100::iOutputStreamPrimitiveSupervisor>(mRuntime->getPrimitiveSupervisor(id, status));
      return object != nullptr ? object->getStream(status) : nullptr;
    }
    return nullptr;
  }
  // Removes the task's primitives from the runtime and its settings from
  // the task, then destroys the runtime (each on a status of its own; the
  // first error goes into the caller's).
  void close(tStatus2& status) {
    if (mRuntime == nullptr) return;
    tStatus2 removed;
    nQVOBLA100::iRuntimeSpecificationChangeList* list =
        nQVOBLA100::tRuntimeSpecificationChangeListFactory::createChangeList(removed);
    for (uint32_t id : mIDs) {
      if (list != nullptr) list->remove(id, removed);
    }
    if (list != nullptr && !mIDs.empty()) mRuntime->apply(*list, removed);
    nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, removed);
    mIDs.clear();
    // IDs and environments are copied out first, because removeSettings() takes entries from the
    // collection and must not do so while it is being iterated.
    std::vector<std::pair<uint32_t, nQVOBLA100::tEnvironmentID>> settings;
    for (const auto& [id, deployed] : mFacade.deployedSettings) settings.emplace_back(id, deployed.environment);
    for (const auto& [id, environment] : settings) mFacade.removeSettings(id, environment, removed);
    // Cleared before the runtime is destroyed, so the facade is not left pointing at a dead
    // object.
    mFacade.runtime = nullptr;
    tStatus2 destroyed;
    nQVOBLA110::tRuntimeFactory::destroyRuntime(mRuntime, destroyed);
    // An error the caller already had is kept. Otherwise a removal error takes precedence over one
    // from the destruction, being the earlier of the two.
    if (status.isNotFatal()) status = removed.isFatal() ? removed : destroyed;
  }

 private:
  // Held by reference, so the facade must outlive this object; the read-back run declares it in
  // the scope that calls the task.
  tDeployingTaskFacade& mFacade;
  nQVOBLA110::iRuntime* mRuntime = nullptr;
  std::vector<uint32_t> mIDs;
  std::string mRefused;
};

std::string deployedLine(const tHostTaskFacade::tSnapshot& snapshot, uint32_t id) {
  return "id " + std::to_string(id) + " " + snapshot.className + " for " + snapshot.supervisorClassName +
         " environment " + std::to_string(snapshot.environment.getKind());
}

// The task from creation to destruction; what it left is counted after.
void readBackTask(uint32_t productNumber, tDeployingTaskFacade& facade, tSimAnalogModel& analog, tTaskReport& report) {
  tSimDeviceRecord device;
  device.guid = kReadBackDevice;
  device.productNumber = productNumber;
  const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                         &nQVQATA200::iTimingExpert::___classID,
                                                         nQVHUXO100::tClassKind::abstractClass);
  const nQVHUXO100::tClass timingClass{&timingInterface, 0};

  int32_t code = 0;
  const nQVHUXO100::tClass expertClass = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code);
  // Negative codes are failures and zero or above is success, so an instance is requested only
  // when the class was found.
  nQVHUXO100::tObject* object = code >= 0 ? expertClass.newInstance(code) : nullptr;
  auto* expert = castTo<nQVQATA200::iDeviceExpert>(object);
  if (expert == nullptr) {
    report.fail("create the device expert",
                "no AO device expert by its class name (code " + std::to_string(code) + ")");
    // An object may exist and still lack the device expert interface. It is then given back to its
    // class here, since the normal teardown at the end is not reached.
    if (object != nullptr) expertClass.deleteInstance(object, code);
    return;
  }
  tStatus2 status;
  tTaskRuntime runtime(facade, status);
  // From here on ok gates the stages and nothing returns early: a failed step skips the later
  // ones, and control falls through to the uncommit and destroy steps.
  bool ok = report.step("create the task's runtime", status);
  // Sized once and never grown, so the addresses handed to createChannel() through the iterator
  // stay fixed until the function ends.
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations(kChannels);
  if (ok) {
    nQVVTS000::IvtsObjectEZPtr deviceObject = seedDevice(device);
    expert->initialize(&facade, deviceObject, status);
    ok = report.step("initialize", status);
  }
  const char16_t* const* names = kOutputs;
  for (uint32_t i = 0; ok && i < kChannels; ++i) {
    nQVSTL100::tVector<nQVSTL100::tWString> physical;
    (void)physical.push_back(nQVSTL100::tWString(names[i]));
    configurations[i].setPhysicalChannelNames(physical, status);
    // The name must be the one the device was registered under in the routing records.
    configurations[i].setEndpointDeviceIdentifier(nQVSTL100::tWString(u"Dev1"), status);
    nQVQATA200::iChannelExpert* channel = expert->createChannel(
        nQVSTL100::tWString(names[i]), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations[i]), status);
    ok = report.step(i == 0 ? "create channel ao0" : "create channel ao1", status);
    if (ok && channel == nullptr) ok = report.fail(i == 0 ? "create channel ao0" : "create channel ao1", "no channel");
  }
  // The application's timing: software-timed (on demand) updates.
  auto* timing = ok ? castTo<nQVQATA200::iTimingExpert>(expert->queryExpertInterface(timingClass, status)) : nullptr;
  if (ok && timing == nullptr) ok = report.fail("configure", "the AO device expert has no timing expert");
  if (ok) {
    auto* sampleTiming = castTo<nQVQATA200::tAttribute<int32_t>>(timing->getAttribute(0x1347, status));
    if (sampleTiming == nullptr) {
      ok = report.fail("configure", "no sample timing attribute 0x1347");
    } else {
      // This write takes no status, so the step below reports only what getAttribute() left
      // behind.
      nQVQATA200::writeApplicationValue(*sampleTiming, int32_t{10390});
      ok = report.step("configure (0x1347 = 10390, on demand)", status);
    }
  }
  if (ok) {
    expert->analyzeChannels(status);
    expert->analyzeTiming(status);
    expert->compile(status);
    ok = report.step("verify and commit", status);
  }
  if (ok) {
    for (const auto& [id, snapshot] : facade.deployed()) report.settings(deployedLine(snapshot, id));
    // Checked here so that a commit without the transfer is reported as such, rather than later as
    // a missing stream.
    if (facade.find(kImmediateSupervisor) == nullptr) ok = report.fail("verify and commit", "no immediate transfer");
  }

  tControlOperationLists lists;
  if (ok) {
    // The collector is needed just long enough to gather the operations. The lists outlive it and
    // serve commit, start, stop and uncommit below; if this step is skipped they stay empty and
    // those calls send nothing.
    tHostTask collector;
    collector.addControlProvider(castTo<nQVQATA200::iControlProviderExpert>(object));
    lists = collector.collectControlOperations(status);
    ok = report.step("collect control operations", status);
  }
  {
    if (ok) {
      // Comes before the commit operations, which address primitives that the runtime knows only
      // once the change list is applied.
      runtime.deploy(report, status);
      ok = report.step("deploy settings", status);
    }
    if (ok) {
      runtime.control(lists.commit, status);
      if (runtime.runtime() != nullptr) runtime.runtime()->reserve(status);
      ok = report.step("commit", status, runtime.refused());
    }
    bool started = false;
    if (ok) {
      // The runtime starts before the start operations are sent, and the stop below runs the other
      // way round. If the runtime fails to start, control() sees the fatal status and sends
      // nothing, so the report names no refused operation.
      runtime.runtime()->start(status);
      runtime.control(lists.start, status);
      ok = report.step("start", status, runtime.refused());
      started = ok;
    }
    nQVPLOV100::iOutputStream* stream = ok ? runtime.stream(kImmediateSupervisor, status) : nullptr;
    if (ok && stream == nullptr) ok = report.fail("write", "the immediate transfer offers no stream");
    if (ok) {
      // Written and read back one update at a time; the loop allocates
      // nothing from the platform allocator.  The allocation count covers
      // the updates written and read back: it is taken after the last of
      // them, since recording a failed write's status may allocate.
      int32_t readBack[std::size(kUpdates)][kChannels] = {};
      int32_t output[std::size(kUpdates)][kChannels] = {};  // the DAC's output as a code
      uint32_t updates = 0;
      const uint64_t allocationsBefore = nQVKEVA100::allocationAttemptsThisThread();
      uint64_t allocationsAfterUpdates = allocationsBefore;
      for (const auto& update : kUpdates) {
        // One call hands over one row, a code for each of the two channels. A count other than 2
        // or a fatal status ends the loop before anything is read back for that row.
        if (stream->write(kChannels, 0, update, 0, status) != kChannels || status.isFatal()) break;
        for (uint32_t c = 0; c < kChannels; ++c) {
          int32_t readStatus = 0;
          // The loop-back: ao<c> on ai<c>, read on the AI range of the
          // DAC's full scale, where an AI code is an AO code.
          const double fullScale = analog.aoFullScale(c);
          readBack[updates][c] = analog.readCode(kLoopBackInputs[c], -fullScale, fullScale, updates, readStatus);
          // Shown in the report beside the read-back but not judged: the check below compares the
          // read-back with the written code.
          output[updates][c] = simAOLoopBackCode(analog.aoOutputs[c], fullScale);
          // A failed read is put into the status without leaving the inner loop, so the other
          // channel may still be read. The test after the loop then stops before this update is
          // counted.
          if (readStatus != 0) nQVTRAX100::recordPlatformStatus(status, readStatus, "qvsim", "loopBack", __LINE__);
        }
        if (status.isFatal()) break;
        // Advanced only after both channels were read back, so rows 0 to updates - 1 of both
        // arrays are complete and the report loop can rely on them.
        ++updates;
        allocationsAfterUpdates = nQVKEVA100::allocationAttemptsThisThread();
      }
      const uint64_t allocations = allocationsAfterUpdates - allocationsBefore;
      ok = report.step("write and read back", status);
      for (uint32_t u = 0; u < updates; ++u) {
        for (uint32_t c = 0; c < kChannels; ++c) {
          const int32_t written = kUpdates[u][c];
          const int32_t difference = readBack[u][c] - written;
          // One code of deviation either way is accepted: for 16384 written, 16383 to 16385 pass
          // and 16386 fails. The subtraction is done in 32 bits, so codes at the ends of the
          // 16-bit range do not wrap. The call stands before "&& ok", so the remaining values are
          // still reported after one has failed.
          ok = report.value("write and read back",
                            std::string(c == 0 ? "ao0" : "ao1") + " update " + std::to_string(u + 1),
                            "read back " + std::to_string(readBack[u][c]),
                            std::to_string(output[u][c]) + ", written " + std::to_string(written),
                            difference >= -1 && difference <= 1) &&
               ok;
        }
      }
      // Only the updates made are reported.
      if (updates != 0) {
        report.note("allocations on the write path: " + std::to_string(allocations));
        // A single allocation in the completed updates fails the task, even if the codes all
        // matched.
        if (allocations != 0) ok = report.fail("write and read back", "the write path allocated");
      }
    }
    // Stopped and uncommitted whatever happened before, as the framework
    // winds a task down.
    if (started) {
      // Needs a status of its own: control() returns at once on a fatal one, so after a failed
      // write the shared status would keep the stop operations from being sent.
      tStatus2 stopped;
      runtime.control(lists.stop, stopped);
      runtime.runtime()->stop(stopped);
      report.step("stop", stopped, runtime.refused());
    }
    if (runtime.runtime() != nullptr) {
      tStatus2 uncommitted;
      // Sent before the runtime is closed, because operations naming a deployed primitive are
      // passed to that runtime.
      runtime.control(lists.uncommit, uncommitted);
      // The task can get here without having reserved the runtime, for example after a failed
      // verify, so unreserve() is called only if the state is at least 2.
      if (runtime.runtime()->getState(uncommitted) >= 2) runtime.runtime()->unreserve(uncommitted);
      runtime.close(uncommitted);
      report.step("uncommit", uncommitted, runtime.refused());
    }
  }
  tStatus2 destroyed;
  // Both names are disabled, including a channel that was not created because an earlier step
  // failed. This must come before deleteInstance(), after which expert no longer points to a live
  // object.
  for (uint32_t i = 0; i < kChannels; ++i) expert->disableChannel(nQVSTL100::tWString(names[i]), destroyed);
  code = 0;
  expertClass.deleteInstance(object, code);
  // deleteInstance() reports through a plain code, so a negative one is recorded in the status
  // that the destroy step reports.
  if (code < 0) nQVTRAX100::recordPlatformStatus(destroyed, code, "qvhuxo", "deleteInstance", 0);
  report.step("destroy", destroyed);
}

}  // namespace

int runAOReadBackTask(uint32_t productNumber, tTaskOutcome* outcome) {
  char device[48];
  // Even an eight-digit product number gives 25 characters and the terminator, well within the 48
  // bytes.
  std::snprintf(device, sizeof(device), "Dev1 (product 0x%04X)", productNumber);
  tTaskReport report("AO write read back", device);
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kReadBackDevice, u"Dev1");
  tSimDriverDeviceModel model;
  // The same identifier goes into the routing record, the driver device and the task's device
  // record; they must agree for the three to describe one device.
  model.guid = kReadBackDevice;
  model.productNumber = productNumber;
  tSimDriverDevice& driverDevice = addSimDriverDevice(model);
  size_t settingsLeft = 0;
  {
    // The model keeps to this inner scope because it is given a pointer to the driver device,
    // which removeSimDriverDevices() takes away further down.
    tSimAnalogModel analog(u"Dev1", &driverDevice);
    // Connects the outputs to the inputs of the same number; the read-back depends on it.
    analog.aoOutputsOnAIInputs = true;
    tDeployingTaskFacade facade;
    readBackTask(productNumber, facade, analog, report);
    // Read while the facade still exists. The task has closed its runtime by now, so settings
    // still listed are ones it failed to remove.
    settingsLeft = facade.deployed().size();
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  // Taken after the scope above has ended but before the store is emptied, so the counts show what
  // the task itself left behind. Supervisors and runtimes still alive are added into one figure.
  const tTaskOutcome ended =
      report.outcome(settingsLeft, simAOSupervisorsAlive() + nQVOBLA110::liveRuntimes(), store.outstandingReferences());
  store.removeAll();
  removeSimDriverDevices();
  nQVROVA220::clearRoutingDevices();
  if (outcome != nullptr) *outcome = ended;
  return report.finish();
}

}  // namespace nQVSIM000
