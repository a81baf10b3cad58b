// The AI-channel range initializers, one per record of the AI-channel
// range-initializer table, in record order.  A null field means the record
// has no initializer: its lookup reports that the channel kind is not
// supported.  A record is filled with the address of its named initializer,
// declared here and defined in the family's translation unit.
#pragma once

#include <array>

#include "module/expertbase/generator/rviGen.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr std::array<tAttributeInitializerFunction, 10> kChannelARIFunctions{};

}  // namespace nQVTARNX100::nInitializerColumns
