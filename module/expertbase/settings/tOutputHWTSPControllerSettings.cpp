#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

namespace nQVTARNR100 {

void tOutputHWTSPControllerRecord::assign(const tOutputHWTSPControllerRecord& other, nQVTRAX100::tStatus2& status) {
  reportAllocationFailure(channels.allocationFailed() || other.channels.allocationFailed(), status);
  if (status.isFatal() || this == &other) return;
  bytesPerSample = other.bytesPerSample;
  lateCheckAfterWrites = other.lateCheckAfterWrites;
  lateAsWarning = other.lateAsWarning;
  reserved4 = other.reserved4;
  waitMode = other.waitMode;
  channels = other.channels;
  reportAllocationFailure(channels.allocationFailed(), status);
}

}  // namespace nQVTARNR100

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tOutputHWTSPControllerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tOutputHWTSPControllerSettings, "nQVTARNR100::tOutputHWTSPControllerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
