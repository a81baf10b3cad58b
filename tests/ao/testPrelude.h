// What the tests of this folder name without qualification: the status
// matchers and report-item builders of the fixtures, the platform status and
// the allocation-fault scopes.
#pragma once

#include <gmock/gmock.h>

#include "platform/traxu/tStatus2.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using nQVTEST000::AtFile;
using nQVTEST000::describeItems;
using nQVTEST000::Enum;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::ItemsAre;
using nQVTEST000::tItem;
using nQVTRAX100::tStatus2;

}  // namespace
