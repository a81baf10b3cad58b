// The configuration-database loader's lock: the very first static object of
// the module, and so the last one destroyed.
#pragma once

#include "platform/win32/criticalSection.h"

namespace nQVTARNR100 {

nQVWIN000::CRITICAL_SECTION& configDatabaseLock();

}  // namespace nQVTARNR100
