#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tInputHWTSPControllerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tInputHWTSPControllerSettings, "nQVTARNR100::tInputHWTSPControllerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
