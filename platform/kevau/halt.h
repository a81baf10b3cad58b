// The platform's fatal halt: the one way a container length error ends.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

using tHaltHandler = void (*)(const char* text);

// Logs the text, then calls the handler (by default std::abort).  Does not
// return unless a test installed a handler that returns.
QV_PLATFORM_API void ssHalt(const char* text);
// Installs a handler and returns the previous one; null restores the default.
QV_PLATFORM_API tHaltHandler setHaltHandler(tHaltHandler handler);

}  // namespace nQVKEVA100
