// Value records that settings objects carry and serialize field by field:
// physical values and intervals of the capability data, and signed 64.64
// fixed-point values (serialized as four u32, the most significant first).
#pragma once

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/runtime/timing/timerFunctions.h"
