#include "module/expertbase/settings/tKORAChangeDetectionSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tKORAChangeDetectionSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tKORAChangeDetectionSettings, "nQVTARNR100::tKORAChangeDetectionSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
