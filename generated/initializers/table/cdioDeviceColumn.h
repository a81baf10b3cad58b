// The clocked digital I/O device initializers, by product row.  An unfilled field
// means no initializer: its lookup reports that the product's expert kind is
// not supported.
// A row is filled with set(row, &runList<entries, row, slot>).
#pragma once

#include "module/expertbase/initializers/productInitializerTable.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr tInitializerColumn kCDIODevice{};

}  // namespace nQVTARNX100::nInitializerColumns
