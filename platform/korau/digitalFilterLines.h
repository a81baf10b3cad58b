// The filter-line specifications of digital lines: a line of port 0 goes
// through the digital input filter, a programmable-function line through a
// trigger filter line.  Both carry the line's position and references to
// the line's filter attributes (owned by the line's channel expert); they
// own nothing.  The fields of the common trigger part stay at their
// defaults.
#pragma once

// The two digital specifications are declared with the filter-line manager
// that records them (filterLines.h).
#include "platform/korau/filterLines.h"
