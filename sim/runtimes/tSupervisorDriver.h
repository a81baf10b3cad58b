// Runs a user-mode supervisor the way the framework does: creates it by
// class name, hands it its settings through the wire (written out and read
// back into a new object of the same class), gives it a run context and a
// resource provider over a simulated device, and drives its life cycle:
// initialize, bindResource, prepare, reserve, events 1 and 2, then, at the
// end, events 3 and 4, unreserve, unprepare, unbindResource and finalize.
#pragma once

#include <map>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/streams.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/traxu/tStatus2.h"
#include "platform/wirou/immedDig.h"
#include "sim/devices/tSimDevice.h"

namespace nQVSIM000 {

// The framework's software-action stream of a task, recording what it is
// given.
class QV_PLATFORM_API tRecordingSoftwareActionStream final : public nQVOBLA110::iSoftwareActionStreamWritable {
 public:
  void writeAction(const nQVOBLA110::tSoftwareActionForIsDoneEvent& action, nQVTRAX100::tStatus2& status) override;
  void armActions(uint32_t count, nQVTRAX100::tStatus2& status) override;
  void disarmActions(uint32_t count, nQVTRAX100::tStatus2& status) override;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  std::vector<uint32_t> isDoneActions;
  int32_t armed = 0;
};

class QV_PLATFORM_API tSimRunContext final : public nQVOBLA100::iRunContext {
 public:
  uint32_t beginSampleClockWait(nQVTRAX100::tStatus2& status) override;
  void endSampleClockWait(nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getInterface(const void* classToken, nQVTRAX100::tStatus2& status) override;
  uint32_t allowWait = 1;
  uint32_t begins = 0;
  uint32_t ends = 0;
  bool offerActionStream = true;
  tRecordingSoftwareActionStream actionStream;
};

class QV_PLATFORM_API tSimResourceProvider final : public nQVOBLA100::iResourceProvider {
 public:
  explicit tSimResourceProvider(tSimDevice& device) : mDevice(device) {}
  nQVHUXO100::tObject* getResource(uint32_t index, nQVTRAX100::tStatus2& status) override;
  // The runtime primitive registered under the ID (null for an ID not
  // registered, or registered as null).
  nQVOBLA100::iRuntimePrimitive* getRuntimePrimitive(uint32_t id, nQVTRAX100::tStatus2& status) override;
  // Resources the provider pretends not to have.
  std::vector<uint32_t> missing;
  // The runtime primitive IDs of the mapped-I/O settings a task deployed, to
  // the index of the device block the supervisor reaches through them; an
  // index not listed names the resource itself.
  std::map<uint32_t, uint32_t> mappedIO;
  // The runtime primitives of the task's other supervisors, by ID.
  std::map<uint32_t, nQVOBLA100::iRuntimePrimitive*> primitives;

 private:
  tSimDevice& mDevice;
};

class QV_PLATFORM_API tSupervisorDriver {
 public:
  explicit tSupervisorDriver(tSimDevice& device);
  ~tSupervisorDriver();
  tSupervisorDriver(const tSupervisorDriver&) = delete;
  tSupervisorDriver& operator=(const tSupervisorDriver&) = delete;

  // Creates the supervisor by its registered class name.
  bool create(const char* className, nQVTRAX100::tStatus2& status);
  // The settings as the supervisor will see them: a copy made through the
  // settings' serialized form.
  nQVOBLA100::iPrimitiveSettings* transfer(const nQVOBLA100::tPrimitiveSettings& settings,
                                           nQVTRAX100::tStatus2& status);

  // initialize to event 2; each step only while no error is recorded.
  void start(const nQVOBLA100::tPrimitiveSettings& settings, nQVTRAX100::tStatus2& status,
             std::vector<uint32_t> events = {1, 2});
  // The events the wind-down sends first (also when the driver goes away).
  void setStopEvents(std::vector<uint32_t> events) { mStopEvents = std::move(events); }
  // Events 3 and 4 (when supported), unreserve, unprepare, unbindResource and
  // finalize; each on a status of its own, merged into the caller's.
  void stop(nQVTRAX100::tStatus2& status);

  nQVOBLA100::iPrimitiveSupervisor* supervisor() const noexcept { return mSupervisor; }
  // The supervisor cast by a class token; null without a supervisor.
  template <class T>
  T* as() const {
    return mObject != nullptr ? static_cast<T*>(mObject->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
  }
  nQVPLOV100::iInputStream* inputStream(nQVTRAX100::tStatus2& status);
  nQVPLOV100::iOutputStream* outputStream(nQVTRAX100::tStatus2& status);
  nQVWIPA100::iImmedDigPrim* digitalPrimitive(nQVTRAX100::tStatus2& status);
  void event(uint32_t code, nQVTRAX100::tStatus2& status, uint32_t* inU32 = nullptr);
  void destroy();

  tSimDevice& device;
  tSimRunContext runContext;
  tSimResourceProvider provider;
  // The life-cycle steps run, in order (4096 ... for the slots, event codes).
  std::vector<uint32_t> steps;

 private:
  nQVHUXO100::tObject* mObject = nullptr;
  nQVHUXO100::tClass mClass;
  nQVOBLA100::iPrimitiveSupervisor* mSupervisor = nullptr;
  nQVHUXO100::tObject* mSettings = nullptr;
  nQVHUXO100::tClass mSettingsClass;
  bool mStarted = false;
  std::vector<uint32_t> mStopEvents{3, 4};
};

}  // namespace nQVSIM000
