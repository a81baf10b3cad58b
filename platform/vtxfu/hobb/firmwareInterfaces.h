// The framework's firmware interfaces of a device: the firmware manager it
// asks for an update action and for the update's state, the source of the
// device's current firmware version, and the update action itself.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVHOBB100 {

class QV_PLATFORM_API iFirmwareAction : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iFirmwareAction* object, const void* token);

  // Slot 0: a framework operation with four arguments.
  virtual void control(const void* a, const void* b, const void* c, const void* d, nQVTRAX100::tStatus2& status) = 0;
  // Slot 1: start the update to the version (force: also when installed).
  virtual void start(const uint32_t& force, const nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) = 0;
  // Slot 2: a framework operation.
  virtual void cancel(nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iFirmwareAction() override = default;
};

class QV_PLATFORM_API iDeviceFirmwareManager2 : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDeviceFirmwareManager2* object, const void* token);

  // Slot 0: a framework query.
  virtual int32_t getCapabilities(nQVTRAX100::tStatus2& status) = 0;
  // Slot 1: a new update action, owned by the manager.
  virtual iFirmwareAction* createFirmwareAction(const void* reserved, nQVTRAX100::tStatus2& status) = 0;
  // Slot 2: a framework notification.
  virtual void notify(nQVTRAX100::tStatus2& status) = 0;
  // Slot 3: state, progress (percent) and the outcome of the last action.
  virtual void getStatus(uint32_t& state, uint32_t& progress, nQVTRAX100::tStatus2& lastError,
                         nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iDeviceFirmwareManager2() override = default;
};

class QV_PLATFORM_API iDeviceFirmwareVersionProvider : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDeviceFirmwareVersionProvider* object, const void* token);

  virtual void getCurrentFirmwareVersion(nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iDeviceFirmwareVersionProvider() override = default;
};

}  // namespace nQVHOBB100
