#include "module/expertbase/settings/tAOImmedTransferSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tAOImmedTransferSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tAOImmedTransferSettings, "nQVTARNR100::tAOImmedTransferSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
