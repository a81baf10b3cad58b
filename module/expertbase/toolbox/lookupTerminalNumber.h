// The routing library's "FilterableUserTerminal" property of a terminal,
// asked through the routing facade's terminal utilities that the trigger
// and timing experts hold (the expert toolbox asks the library's own).  A
// non-zero answer keeps a filterable route direct whatever its filter
// switches hold.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"

namespace nQVTARNX100 {

// The name is split into its device (defaultDevice for a local name) and
// terminal, and the property asked of that terminal's identifier.  0 when
// the status holds an error; null utilities are the bare code -50004.
uint32_t lookupTerminalNumber(const nQVVTXS100::tCaseInsensitiveBasicString& terminalName,
                              nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID& defaultDevice,
                              nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
