// The bring-up's file sandbox and how the host program ends: the private
// directory the bring-up writes its images into is removed however the run
// ends (a normal end, an error, SIGINT, SIGTERM or SIGHUP, a closed pipe, a
// low open-file limit), and a report that cannot be written ends the run
// with an error.
#pragma once

#include <string>

namespace nQVSIM000 {

// Installs, once at start-up, the handlers of SIGINT, SIGTERM and SIGHUP
// (remove the sandbox, then end by the signal's own default action) and
// ignores SIGPIPE and SIGXFSZ, so that a write to a closed pipe or past the
// file-size limit fails with its reason instead of ending the process.
void installTerminationHandlers();

// Makes the bring-up's private sandbox (makePrivateSandbox) and records it
// for removal before a signal can leave it behind; false with the reason
// when it cannot be made.
bool makeBringupSandbox(std::string& root, std::string& problem);

// Removes the recorded sandbox and all it holds; false with the reason
// when something of it stays.  Needs no descriptor beyond one it kept when
// the sandbox was made.
bool removeBringupSandbox(std::string& problem);

// Whether everything written to standard output so far reached it; false
// with the system's reason (a closed pipe, a full device) when not.
bool reportWritten(std::string& problem);

}  // namespace nQVSIM000
