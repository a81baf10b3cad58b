#include "module/supervisors/abstractInterfaces.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::iInputTimingControllerSupervisor,
                           "nQVTARNR100::iInputTimingControllerSupervisor", QV_MODULE_BASES(), QV_PLATFORM_BASES());
QV_REGISTER_ABSTRACT_CLASS(nQVTARNP100::iInputImmediateTransferPrimitiveFactory,
                           "nQVTARNP100::iInputImmediateTransferPrimitiveFactory", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
