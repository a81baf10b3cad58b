// The bring-up's file sandbox and how the host program ends: the private
// directory the bring-up writes its images into is removed however the run
// ends (a normal end, an error, a signal sent to end it, a console control
// event on Windows, a closed pipe, a low open-file limit, the last-resort
// exit), and a report that cannot be written ends the run with an error.
#pragma once

#include <string>

namespace nQVSIM000 {

// Installs, once at start-up, the handlers of the signals sent to end a
// process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
// SIGXCPU and SIGABRT: remove the sandbox, then end by the signal's own
// default action; the same signal or another sent again meanwhile waits
// for the removal) and
// ignores SIGPIPE and SIGXFSZ, so that a write to a closed pipe or past the
// file-size limit fails with its reason instead of ending the process.  On
// Windows it installs the handler of the console's control events instead
// (Ctrl-C, Ctrl-Break, close, log-off, shut-down: the sandbox's writes are
// ended and the sandbox removed, then the system ends the process).
void installTerminationHandlers();

// Makes the bring-up's private sandbox (makePrivateSandbox) and records it
// for removal before a signal can leave it behind; false with the reason
// when it cannot be made.
bool makeBringupSandbox(std::string& root, std::string& problem);

// Removes the recorded sandbox and all it holds; false with the reason
// when something of it stays.  Needs no descriptor beyond one it kept when
// the sandbox was made.
bool removeBringupSandbox(std::string& problem);

// Removes the recorded sandbox on the host's last-resort exit (a failure
// nothing could report, as the C++ library's own allocation refused) and
// names it on standard error when something of it stays.  Allocates
// nothing on Linux, where it is as small as the signal handlers' removal.
void removeBringupSandboxBeforeExit();

// Whether everything written to standard output so far reached it; false
// with the system's reason (a closed pipe, a full device) when not.
bool reportWritten(std::string& problem);

}  // namespace nQVSIM000
