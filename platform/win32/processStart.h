// Tells the program that started this one that it got as far as its own
// code.  The runner of the Windows tests (build/win64/wine-run) names a
// file in QV_WINE_START_MARKER; a program that calls markProcessStarted()
// first thing in main makes that file, so the runner can tell a process
// that wine failed to start (no file when it exits) from one that ran and
// failed.  markProcessEnded(result) writes the program's own result into the
// same file as its main returns, so the runner can also tell wine's loader
// failing after the program's end from a program that failed.  Nothing
// happens when the variable is unset.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVWIN000 {

inline constexpr char kStartMarkerVariable[] = "QV_WINE_START_MARKER";

QV_PLATFORM_API void markProcessStarted();
QV_PLATFORM_API void markProcessEnded(int result);

}  // namespace nQVWIN000
