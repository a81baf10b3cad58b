#include "module/expertbase/settings/tCalPWMSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tCalPWMSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tCalPWMSettings, "nQVTARNR100::tCalPWMSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
