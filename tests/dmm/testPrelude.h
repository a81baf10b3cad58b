// What the multimeter tests name without qualification: the status
// matchers, the platform status and the gmock combinators they use.
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "platform/traxu/tStatus2.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::At;
using nQVTEST000::AtFile;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;
using ::testing::ElementsAre;

constexpr char kSupervisorPath[] = "source\\qvmfxr\\lumo\\dmm\\tMX981DMMUserSupervisor";
constexpr char kCalDataPath[] = "source\\qvmfxr\\lumo\\dmm\\tLumo_DMMUserCalData";
constexpr char kRetrieverPath[] = "source\\qvmfxx\\lumo\\dmm\\tLumo_DMMCalibrationDataRetriever";

}  // namespace
