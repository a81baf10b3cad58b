// The broker-object owner of the settings code: the module's one owning
// pointer for objects made through the object broker.
#pragma once

#include "module/runtime/registration/ownership.h"

namespace nQVTARNX100 {

template <class T>
using tBrokerObjectPtr = nQVTARNR100::tBrokerObjectPtr<T>;

}  // namespace nQVTARNX100
