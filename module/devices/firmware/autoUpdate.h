// The automatic firmware update: one worker thread per device GUID in a
// module-wide list under one lock, each running one update pass, and the
// copy of a device's calibration data into the configuration store that
// follows an update and the bring-up.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/kevau/sync.h"
#include "platform/kevau/threads.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

class tDeviceFirmwareManager;

class tAutoUpdateFirmwareThread : public nQVKEVA100::iThread, public nQVKEVA100::tHeapObject {
 public:
  explicit tAutoUpdateFirmwareThread(const nQVHUXO100::tGUID& device, tDeviceFirmwareManager* owner = nullptr);
  // Stops (joins) a started thread; its outcome is dropped.
  ~tAutoUpdateFirmwareThread() override;
  tAutoUpdateFirmwareThread(const tAutoUpdateFirmwareThread&) = delete;
  tAutoUpdateFirmwareThread& operator=(const tAutoUpdateFirmwareThread&) = delete;

  void start(nQVTRAX100::tStatus2& status);
  // Joins the thread and merges its pass's status.
  void stop(nQVTRAX100::tStatus2& status);
  int32_t run() override;

  const nQVHUXO100::tGUID& device() const noexcept { return mDevice; }
  bool isStarted() const noexcept { return mController != nullptr; }

 private:
  nQVHUXO100::tGUID mDevice;
  nQVKEVA100::iThreadController* mController = nullptr;
  nQVTRAX100::tStatus2 mThreadStatus;
  tDeviceFirmwareManager* mOwner;
};

// The module-wide list, built while the module loads.
struct tAutoUpdateFirmwareGlobals {
  int32_t status = 0;
  nQVKEVA100::iSync* lock = nullptr;
  nQVSTL100::tVector<tAutoUpdateFirmwareThread*> threads;
  ~tAutoUpdateFirmwareGlobals();
};
tAutoUpdateFirmwareGlobals& initializeAutoUpdateFirmwareGlobals(tAutoUpdateFirmwareGlobals& globals);
tAutoUpdateFirmwareGlobals& autoUpdateFirmwareGlobals();

void startAutoUpdate(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status);
// A GUID that was never started is not an error.
void stopAutoUpdate(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status);
// The same on a given list (the module-wide one above).
void startAutoUpdate(tAutoUpdateFirmwareGlobals& globals, const nQVHUXO100::tGUID& device,
                     nQVTRAX100::tStatus2& status);
void stopAutoUpdate(tAutoUpdateFirmwareGlobals& globals, const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status);
void copyCalibrationData(const nQVTARNRLP100::tProductDescriptorRecord* record, const nQVHUXO100::tGUID& device,
                         const nQVSTL100::tString& hostName, uint32_t skip, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
