// The AO timing initializers of the student device and the PCI Express and PXI
// Express products (rows 0 to 35), by product row.  An unfilled field means no
// initializer: its lookup reports that the product's expert kind is not
// supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr tInitializerColumn kAOTimingBoards{};

}  // namespace nQVTARNX100::nInitializerColumns
