// The console's control events, which end a console program on Windows by
// default: Ctrl-C, Ctrl-Break, the console window closed, the user logging
// off and the system shutting down.  A program that must clean up first
// (the host program's file sandbox) names what to run before that ending.
// Linux has no such events (its signals play their part), so there the
// call does nothing.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVWIN000 {

// Runs beforeEnding, in the thread the system starts for the event, when a
// console control event comes; the process then ends as the system's
// default handler ends it (Ctrl-C and Ctrl-Break with STATUS_CONTROL_C_EXIT).
// It runs once, for the first event: a later one (Ctrl-C pressed twice)
// waits for it, for a bounded time and holding no lock, before the default
// handler ends the process.
// One handler per process: a second call replaces the first.  False when
// the system offers no console events (Linux) or refused the handler.
QV_PLATFORM_API bool runBeforeConsoleEnding(void (*beforeEnding)());

}  // namespace nQVWIN000
