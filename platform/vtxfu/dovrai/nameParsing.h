// Splitting a qualified physical channel name ("Dev1/ai0", "/Dev1/ai0")
// into its device part and its channel part.
#pragma once

#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVDOVRAI100 {

// One leading "/" is skipped; the device part is the text before the next
// "/", the channel part the text after it.  A name without "/" is all
// channel (empty device part).  Both outputs change only when the whole
// result could be stored (else -50352).
QV_PLATFORM_API void parseNameToComponentsW(const nQVSTL100::tWString& name, nQVSTL100::tWString& device,
                                            nQVSTL100::tWString& channel, nQVTRAX100::tStatus2& status);

}  // namespace nQVDOVRAI100
