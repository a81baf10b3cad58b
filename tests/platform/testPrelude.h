// What the tests of this folder name without qualification: the status
// matchers and report-item builders of the fixtures and the platform status.
#pragma once

#include "platform/traxu/tStatus2.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::describeItems;
using nQVTEST000::HasCode;
using nQVTEST000::Id;
using nQVTEST000::IsClean;
using nQVTEST000::tItem;
using nQVTRAX100::tStatus2;

}  // namespace
