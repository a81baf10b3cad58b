// The AI-channel range initializers, one per record of the AI-channel
// range-initializer table, in record order.  A null field means the record
// has no initializer: its lookup reports that the channel kind is not
// supported.  Fill a record with &runChannelARIList<entries, record>, or with
// a function defined in a header, so the table needs no link to the family.
#pragma once

#include <array>

#include "module/expertbase/initializers/productInitializerTable.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr std::array<tAttributeInitializerFunction, 10> kChannelARIFunctions{};

}  // namespace nQVTARNX100::nInitializerColumns
