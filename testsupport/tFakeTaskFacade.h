// The task facade the tests hand to experts: the same facade the host
// program plays (sim/task/tHostTaskFacade.h), which records every call,
// keeps the deployed settings and answers controls from a script.
#pragma once

#include "sim/task/tHostTaskFacade.h"

namespace nQVTEST000 {

class tFakeTaskFacade : public nQVSIM000::tHostTaskFacade {};

using nQVSIM000::opName;

}  // namespace nQVTEST000
