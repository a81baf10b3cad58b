#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tAORefactorMemoryMappedSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tAORefactorMemoryMappedSettings, "nQVTARNR100::tAORefactorMemoryMappedSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
