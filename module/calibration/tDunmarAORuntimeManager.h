// The AO runtime of the Dunmar family's calibration: an ordinary AO task
// of the framework's task API with one channel, written one raw sample per
// code.
#pragma once

#include "module/calibration/iAORuntimeManager.h"
#include "platform/vtxfu/dovrai/taskEngine.h"

namespace nQVTARNR100 {

class tDunmarAORuntimeManager final : public iAORuntimeManager {
 public:
  QV_BROKER_CLASS(tDunmarAORuntimeManager);
  tDunmarAORuntimeManager() = default;
  ~tDunmarAORuntimeManager() override;
  tDunmarAORuntimeManager(const tDunmarAORuntimeManager&) = delete;
  tDunmarAORuntimeManager& operator=(const tDunmarAORuntimeManager&) = delete;

  void initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                  const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) override;
  // A new task with the channel's AO channel on +/-10 V (range selector a5
  // 0; any other is -50150), verified, committed and started.
  void configure(uint32_t channel, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6,
                 nQVTRAX100::tStatus2& status) override;
  void write(uint32_t channel, uint16_t code, nQVTRAX100::tStatus2& status) override;
  void release(nQVTRAX100::tStatus2& status) override;
  // Stops and uncommits the task, then destroys it.
  void finish(nQVTRAX100::tStatus2& status) override;

  bool hasTask() const noexcept { return mTask != nullptr; }

 private:
  void destroyTask(nQVTRAX100::tStatus2& status);

  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord = nullptr;
  nQVDOVRAI100::tTask* mTask = nullptr;
  nQVDOVRAI100::tWriter* mWriter = nullptr;
};

}  // namespace nQVTARNR100
