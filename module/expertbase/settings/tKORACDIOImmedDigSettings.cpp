#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tKORACDIOImmedDigSettings, nQVWIRO110::tImmedDigSettings)
QV_REGISTER_CLASS(nQVTARNR100::tKORACDIOImmedDigSettings, "nQVTARNR100::tKORACDIOImmedDigSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVWIRO110::tImmedDigSettings));
