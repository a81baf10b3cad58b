// qvhost's main job: the sim's device family brought up the way the
// framework brings devices up, with a report per device.
#pragma once

namespace nQVSIM000 {

// Brings up every device of the family and prints its report; the number
// of devices that did not reach the outcome their model expects.  The
// module must be loaded.
int runHostBringup();

}  // namespace nQVSIM000
