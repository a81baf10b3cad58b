// The interface of the calibration-blob updaters: each copies a device's
// calibration constants from its EEPROM into the host copy the experts
// read (the calibration blob of the configuration store).
#pragma once

#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"

namespace nQVTARNR100 {

class iVTSCalBlobUpdater : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iVTSCalBlobUpdater);
  // host is narrow and empty for the local host; the storage's runtime is
  // open (read mode will do).
  virtual void updateBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                          tMFXEEPROMRuntimeManager& storage, const nQVTARNRLP100::tProductDescriptorRecord& record,
                          nQVTRAX100::tStatus2& status) = 0;
};

// Creates the blob updater the product's calibration descriptor names,
// runs its update and destroys it again.
void updateCalibrationBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                           tMFXEEPROMRuntimeManager& storage, const nQVTARNRLP100::tProductDescriptorRecord& record,
                           nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
