// The one reporting function of the module.  Every report goes through it:
// an error is recorded only over no error, a warning only over success,
// code 0 records nothing, and the first error stays.
#pragma once

#include "module/runtime/status/statusCodes.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTRAX100 {
class tStatus2Description;
}

namespace nQVTARNR100::nQVKOALA_1_0 {

inline constexpr char kComponent[] = "qvtarnru";

// Records code with the module's component, the given source path and line
// and a copy of the description.  Returns whether it was recorded.
bool setStatus(nQVTRAX100::tStatus2& status, int32_t code, const char* file, uint32_t line,
               const nQVTRAX100::tStatus2Description* description = nullptr);
// The same rules with another component (merging a status gathered elsewhere).
bool setStatusWithComponent(nQVTRAX100::tStatus2& status, int32_t code, const char* component, const char* file,
                            uint32_t line, const nQVTRAX100::tStatus2Description* description);
// The plain 32-bit form: an error over no error, a warning over success.
inline bool setStatus(int32_t& status, int32_t code) {
  if (code == 0) return false;
  if (code < 0 ? status < 0 : status != 0) return false;
  status = code;
  return true;
}
// A null pointer means the caller does not want the status.
inline bool setStatus(int32_t* status, int32_t code) { return status != nullptr && setStatus(*status, code); }
// Records a code without a location ("bare code").
bool setBareCode(nQVTRAX100::tStatus2& status, int32_t code);
// Merges another status, with its location and description, by the same rules.
bool mergeStatus(nQVTRAX100::tStatus2& into, const nQVTRAX100::tStatus2& from);
// Merges a plain code as a bare code.
inline bool mergeCode(nQVTRAX100::tStatus2& into, int32_t code) { return setBareCode(into, code); }

}  // namespace nQVTARNR100::nQVKOALA_1_0
