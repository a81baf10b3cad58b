#include "module/expertbase/settings/tInputTimingControllerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tInputTimingControllerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tInputTimingControllerSettings, "nQVTARNR100::tInputTimingControllerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
