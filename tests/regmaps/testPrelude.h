// What the tests of this folder name without qualification: the platform
// status.
#pragma once

#include "platform/traxu/tStatus2.h"

namespace {

using nQVTRAX100::tStatus2;

}  // namespace
