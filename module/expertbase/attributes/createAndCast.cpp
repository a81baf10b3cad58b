// The module's instance of creating a range initializer by class name and
// casting it to its interface (-89000 and destruction through its class
// when the object is not one).
#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

template nQVQATA200::iAttributeRangeInitializer* nQVTARNR100::createInstanceAs<nQVQATA200::iAttributeRangeInitializer>(
    const nQVHUXO100::tClass& cls, int32_t& status);
