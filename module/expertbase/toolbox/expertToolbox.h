// Free functions of the expert toolbox.
#pragma once

#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// Widens each byte into one UTF-16 unit (the runtime's byte conversion);
// a failure is merged into the status with its location.
void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
