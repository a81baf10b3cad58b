// The 32-bit identifier of an attribute.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVVTXA100 {

using tAttributeID = uint32_t;

}  // namespace nQVVTXA100
