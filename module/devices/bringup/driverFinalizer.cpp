#include "module/devices/bringup/driverFinalizer.h"

#include "module/devices/firmware/autoUpdate.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tDriverFinalizer, "nQVTARNR100::tDriverFinalizer", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA120::iDriverFinalizer));
QV_REGISTER_CLASS(nQVTARNR100::tKORACapsResolver, "nQVTARNR100::tKORACapsResolver", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVKORAR100::iKORACapsResolver));

void tDriverFinalizer::finalize(nQVOBLA120::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVHUXO100::tGUID device = proxy.getDeviceGUID(status);
  if (status.isFatal()) return;
  stopAutoUpdate(device, status);
}

nQVKORARLP100::tKORACaps* tKORACapsResolver::getCapsByProductID(const void*, uint32_t productID,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forStatus2(status));
  return record != nullptr ? record->timingASICCaps : nullptr;
}

nQVKORARLP100::tKORACaps* tKORACapsResolver::getCapsByProductName(const char* modelName, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductName(modelName, nQVBRISK000::tStatusRef::forStatus2(status));
  return record != nullptr ? record->timingASICCaps : nullptr;
}

}  // namespace nQVTARNR100
