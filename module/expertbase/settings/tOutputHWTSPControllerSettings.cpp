#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

namespace nQVTARNR100 {

void tOutputHWTSPControllerRecord::assign(const tOutputHWTSPControllerRecord& other, nQVTRAX100::tStatus2& status) {
  reportAllocationFailure(channels.allocationFailed() || other.channels.allocationFailed(), status);
  if (status.isFatal() || this == &other) return;
  field1 = other.field1;
  field2 = other.field2;
  field3 = other.field3;
  field4 = other.field4;
  field5 = other.field5;
  channels = other.channels;
  reportAllocationFailure(channels.allocationFailed(), status);
}

}  // namespace nQVTARNR100

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tOutputHWTSPControllerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tOutputHWTSPControllerSettings, "nQVTARNR100::tOutputHWTSPControllerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
