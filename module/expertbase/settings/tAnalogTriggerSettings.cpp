#include "module/expertbase/settings/tAnalogTriggerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tAnalogTriggerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tAnalogTriggerSettings, "nQVTARNR100::tAnalogTriggerSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
