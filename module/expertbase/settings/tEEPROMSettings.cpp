#include "module/expertbase/settings/tEEPROMSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tEEPROMSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tEEPROMSettings, "nQVTARNR100::tEEPROMSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
