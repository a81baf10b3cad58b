// The framework's side of a primitive supervisor: the supervisor interface
// with its eleven life-cycle operations, the run context a supervisor is
// initialized with, the provider of its device resources and the
// software-action stream.  Operations are declared in slot order; the slot
// number stands beside each.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVOBLA100 {

class iPrimitiveSettings;

// A runtime primitive of another supervisor of the task, reached through its
// control operation: a code, an in block and an out block (either may be
// null).
class QV_PLATFORM_API iRuntimePrimitive : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iRuntimePrimitive* object, const void* token);

  virtual void control(uint32_t code, tFixedSizeControlParameterBlock* in, tFixedSizeControlParameterBlock* out,
                       nQVTRAX100::tStatus2& status) = 0;  // slot 0
};

// Hands out the device resources a supervisor binds, by their index in the
// supervisor's settings, and the runtime primitives of the task by their
// runtime primitive ID.
class QV_PLATFORM_API iResourceProvider {
 public:
  virtual ~iResourceProvider();  // slot 0
  // The resource, or null when there is none under the index.
  virtual nQVHUXO100::tObject* getResource(uint32_t index, nQVTRAX100::tStatus2& status) = 0;  // slot 1
  // The runtime primitive of the ID, or null when the task has none under it.
  virtual iRuntimePrimitive* getRuntimePrimitive(uint32_t id, nQVTRAX100::tStatus2& status);  // slot 2
};

// The framework object handed to initialize.
class QV_PLATFORM_API iRunContext {
 public:
  virtual ~iRunContext();  // slot 0
  // Non-zero when the supervisor is to wait for the next sample clock now.
  virtual uint32_t beginSampleClockWait(nQVTRAX100::tStatus2& status) = 0;  // slot 1
  // Ends a wait that beginSampleClockWait allowed.
  virtual void endSampleClockWait(nQVTRAX100::tStatus2& status) = 0;  // slot 2
  virtual void reserved3() {}                                         // slot 3
  virtual void reserved4() {}                                         // slot 4
  virtual void reserved5() {}                                         // slot 5
  virtual void reserved6() {}                                         // slot 6
  // A framework interface by its class token, or null.
  virtual nQVHUXO100::tObject* getInterface(const void* classToken, nQVTRAX100::tStatus2& status) = 0;  // slot 7
};

class QV_PLATFORM_API iPrimitiveSupervisor : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iPrimitiveSupervisor* object, const void* token);

  virtual void initialize(iPrimitiveSettings* settings, iRunContext* runContext,
                          nQVTRAX100::tStatus2& status) = 0;                                 // slot 0
  virtual void setSettings(iPrimitiveSettings* settings, nQVTRAX100::tStatus2& status) = 0;  // slot 1
  virtual void bindResource(iResourceProvider* provider, nQVTRAX100::tStatus2& status) = 0;  // slot 2
  virtual void prepare(nQVTRAX100::tStatus2& status) = 0;                                    // slot 3
  virtual void reserve(nQVTRAX100::tStatus2& status) = 0;                                    // slot 4
  virtual void unreserve(nQVTRAX100::tStatus2& status) = 0;                                  // slot 5
  virtual void unprepare(nQVTRAX100::tStatus2& status) = 0;                                  // slot 6
  virtual void unbindResource(nQVTRAX100::tStatus2& status) = 0;                             // slot 7
  virtual void handleEvent(uint32_t event, tFixedSizeControlParameterBlock* in, tFixedSizeControlParameterBlock* out,
                           nQVTRAX100::tStatus2& status) = 0;  // slot 8
  virtual void abort(nQVTRAX100::tStatus2& status) = 0;        // slot 9
  virtual void finalize(nQVTRAX100::tStatus2& status) = 0;     // slot 10
};

}  // namespace nQVOBLA100

namespace nQVOBLA110 {

// A status description naming a device: one report item 1 with its GUID.
class QV_PLATFORM_API tStatus2DescriptionDeviceGUID : public nQVTRAX100::tStatus2Description {
 public:
  tStatus2DescriptionDeviceGUID(const nQVHUXO100::tGUID& deviceGUID, nQVTRAX100::tStatus2& status);
  ~tStatus2DescriptionDeviceGUID() override = default;
  const nQVHUXO100::tGUID& getDeviceGUID() const noexcept { return mDeviceGUID; }

 private:
  nQVHUXO100::tGUID mDeviceGUID;
};

// A software action the framework runs for a task: the is-done event.
struct tSoftwareActionForIsDoneEvent {
  uint32_t kind = 1;
};

// The framework's stream of software actions of a task.
class QV_PLATFORM_API iSoftwareActionStreamWritable : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iSoftwareActionStreamWritable* object, const void* token);

  virtual void reserved0() {}                                                                               // slot 0
  virtual void reserved1() {}                                                                               // slot 1
  virtual void writeAction(const tSoftwareActionForIsDoneEvent& action, nQVTRAX100::tStatus2& status) = 0;  // slot 2
  virtual void reserved3() {}                                                                               // slot 3
  virtual void reserved4() {}                                                                               // slot 4
  virtual void reserved5() {}                                                                               // slot 5
  virtual void armActions(uint32_t count, nQVTRAX100::tStatus2& status) = 0;                                // slot 6
  virtual void disarmActions(uint32_t count, nQVTRAX100::tStatus2& status) = 0;                             // slot 7
};

}  // namespace nQVOBLA110
