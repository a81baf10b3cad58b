/*
 * Registers the abstract AO channel interface under its qualified name.
 */
#include "module/calibration/iAORuntimeManager.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::iAORuntimeManager, "nQVTARNR100::iAORuntimeManager", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
