#include "module/expertbase/settings/tRemotingCalibrationManagerSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tRemotingCalibrationManagerSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tRemotingCalibrationManagerSettings, "nQVTARNR100::tRemotingCalibrationManagerSettings",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
