#include "module/expertbase/settings/tInputDMATransferSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_DEFINE_SETTINGS_OPERATIONS(nQVTARNR100::tInputDMATransferSettings, nQVOBLA100::tPrimitiveSettings)
QV_REGISTER_CLASS(nQVTARNR100::tInputDMATransferSettings, "nQVTARNR100::tInputDMATransferSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
