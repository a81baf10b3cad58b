// A user-requested firmware update: started with a version text, it runs
// the manager's upload on a thread of its own; the framework polls the
// manager's getStatus until that thread has finished.
#pragma once

#include <atomic>

#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/threads/tThreadController.h"
#include "platform/vtxfu/hobb/firmwareInterfaces.h"

namespace nQVTARNR100 {

class tDeviceFirmwareManager;

inline constexpr int32_t kStatusAutoUpdateEnabled = -201487;
inline constexpr int32_t kStatusVersionAlreadyInstalled = -201491;

class tFirmwareAction : public nQVHOBB100::iFirmwareAction, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tFirmwareAction);

  // The broker's action: no owner, every operation refused.
  tFirmwareAction() noexcept;
  tFirmwareAction(tDeviceFirmwareManager* owner, nQVTRAX100::tStatus2& status);
  // Waits for a started upload thread, then releases it.
  ~tFirmwareAction() override;
  tFirmwareAction(const tFirmwareAction&) = delete;
  tFirmwareAction& operator=(const tFirmwareAction&) = delete;

  // An action of the manager in a block of the platform allocator (given
  // back with destroyBrokerObject); null on failure.
  static tFirmwareAction* create(tDeviceFirmwareManager* owner, nQVTRAX100::tStatus2& status);

  void control(const void* a, const void* b, const void* c, const void* d, nQVTRAX100::tStatus2& status) override;
  void start(const uint32_t& force, const nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) override;
  void cancel(nQVTRAX100::tStatus2& status) override;

  // Whether the upload thread has done its work.
  bool hasFinished() const noexcept { return mUploadThread.finished.load() != 0; }
  // Joins a started thread that has done its work.
  void joinUploadThread();

 private:
  class tFirmwareUploadThread final : public nQVBRISK000::iThread {
   public:
    void run() override;
    std::atomic<uint32_t> finished{0};
    tFirmwareAction* action = nullptr;
    tDeviceFirmwareManager* owner = nullptr;
    nQVSTL100::tWString version;
  };

  void _refuse(nQVTRAX100::tStatus2& status, uint32_t line);
  // start's checks and the thread's start, on an action with an owner.
  void _start(uint32_t force, const nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status);

  tDeviceFirmwareManager* mOwner = nullptr;
  // A start of this action was refused (and left the manager ready).
  bool mRefused = false;
  tFirmwareUploadThread mUploadThread;
  nQVBRISK000::tThreadController mController;  // last: joined before the thread's members go
};

}  // namespace nQVTARNR100
