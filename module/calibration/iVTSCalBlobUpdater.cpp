/*
 * Registers the abstract updater interface and runs one blob update for a device. The class name
 * in the product's calibration descriptor selects the implementation, so product data decides
 * which code runs. The updater lives for a single call and is destroyed through its class.
 */
#include "module/calibration/iVTSCalBlobUpdater.h"

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::iVTSCalBlobUpdater, "nQVTARNR100::iVTSCalBlobUpdater", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());

namespace nQVTARNR100 {

void updateCalibrationBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                           tMFXEEPROMRuntimeManager& storage, const nQVTARNRLP100::tProductDescriptorRecord& record,
                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* calibration = record.calibrationDescriptor;
  // A missing descriptor and a missing class name are reported alike.
  if (calibration == nullptr || calibration->blobUpdaterClassName == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, nSourcePaths::kZCalVTSLoader, __LINE__);
    return;
  }
  const nQVSTL100::tString className(calibration->blobUpdaterClassName);
  if (className.allocationFailed()) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, nSourcePaths::kZCalVTSLoader, __LINE__);
    return;
  }
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className.c_str(), code);
  nQVKOALA_1_0::setBareCode(status, code);
  if (status.isFatal()) return;
  iVTSCalBlobUpdater* updater = createInstanceAs<iVTSCalBlobUpdater>(cls, status);
  if (updater == nullptr) return;
  // An instance may come back together with an error; the update is then skipped, but the instance
  // is still destroyed below.
  if (status.isNotFatal()) {
    const nQVHUXO100::tGUID copy = device;
    updater->updateBlob(copy, host, storage, record, status);
  }
  // Destruction gets its own code, so it cannot change the result of the update.
  int32_t dropped = 0;
  destroyThroughClass(updater->___HUXOGetTObject(), dropped);
}

}  // namespace nQVTARNR100
