// The host's hostile run: the tasks of the default run against a sim told
// to misbehave in one way (simHostileFaults.h).
#pragma once

#include "sim/devices/simHostileFaults.h"

namespace nQVSIM000 {

// Runs the AI, AO, digital and multimeter tasks with the fault set, each
// with its report, then checks each one: it must end at the step the fault
// hits with the status the fault gives there (or succeed, where the fault
// cannot reach it on the sim), and leave no settings deployed, no
// supervisor alive and no store reference held.  Prints one line per task
// naming its failing step; a task that did not end as it must is reported
// with "qvhost:".  The number of tasks that failed (all the fault reaches
// when the run behaves), or -1 for a task that did not end as it must.
int runHostileRun(tHostileFault fault);

}  // namespace nQVSIM000
