#include "module/expertbase/settings/tOutputTimingControllerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tOutputTimingControllerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tOutputTimingControllerSettings, "nQVTARNR100::tOutputTimingControllerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
