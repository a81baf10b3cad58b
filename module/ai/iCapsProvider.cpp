/*
 * Registers iCapsProvider as an abstract broker class under its qualified name.
 */
#include "module/ai/iCapsProvider.h"

namespace nQVTARNX100 {

QV_REGISTER_ABSTRACT_CLASS(iCapsProvider, "nQVTARNX100::iCapsProvider", QV_MODULE_BASES(), QV_PLATFORM_BASES());

}  // namespace nQVTARNX100
