/*
 * Enters the supervisor base in the broker's registry without module or platform bases.
 */
#include "module/calibration/tBaseEEPROMSupervisor.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::tBaseEEPROMSupervisor, "nQVTARNR100::tBaseEEPROMSupervisor", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
