// What the tests of a folder that includes it name without qualification:
// the status matchers and report-item builders of the fixtures, the platform
// status, the failure sweep, the allocation-fault scopes and the gmock
// combinators they use.
#pragma once

#include <gmock/gmock.h>

#include "platform/traxu/tStatus2.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::At;
using nQVTEST000::AtFile;
using nQVTEST000::describeItems;
using nQVTEST000::Enum;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::ItemsAre;
using nQVTEST000::tItem;
using nQVTEST000::U32;
using nQVTEST000::WStr;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;
using ::testing::ElementsAre;

}  // namespace
