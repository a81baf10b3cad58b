// Free functions of the expert toolbox.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// Widens each byte into one UTF-16 unit (the runtime's byte conversion);
// a failure is merged into the status with its location.
void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status);

// The routing library's "FilterableUserTerminal" property of a terminal:
// the name is split into its device (the default device for a local name)
// and terminal, and the property asked of that terminal's identifier.
// 0 when the status holds an error.  (Defined with the routing facade's form
// in lookupTerminalNumber.cpp.)
uint32_t lookupTerminalNumber(const nQVSTL100::tWString& terminalName, nQVROVA220::iTerminalUtilities* utilities,
                              const nQVHUXO100::tGUID& defaultDevice, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
