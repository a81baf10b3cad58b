// What the tests of this folder name without qualification: the status
// matchers and report-item builders of the fixtures, the recording task
// facade, the platform status and the typed attribute.
#pragma once

#include <gmock/gmock.h>

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVQATA200::tAttribute;
using nQVTEST000::At;
using nQVTEST000::AtFile;
using nQVTEST000::describeItems;
using nQVTEST000::HasCode;
using nQVTEST000::Id;
using nQVTEST000::IsClean;
using nQVTEST000::ItemsAre;
using nQVTEST000::tFakeTaskFacade;
using nQVTEST000::tItem;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;

}  // namespace
