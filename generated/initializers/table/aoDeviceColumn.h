// The AO device initializers, by product row.  An unfilled field means no
// initializer: its lookup reports that the product's expert kind is not
// supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr tInitializerColumn kAODevice{};

}  // namespace nQVTARNX100::nInitializerColumns
