// The DI timing initializers of the simulated and USB products (rows 36 to
// 79), by product row.  An unfilled field means no initializer: its lookup reports
// that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr tInitializerColumn kDITimingUSB{};

}  // namespace nQVTARNX100::nInitializerColumns
