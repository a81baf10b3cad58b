#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100::nQVKOALA_1_0 {
namespace {

inline bool mayRecord(const nQVTRAX100::tStatus2& status, int32_t code) {
  if (code == 0) return false;
  return code < 0 ? !status.isFatal() : status.isSuccess();
}

}  // namespace

bool setStatusWithComponent(nQVTRAX100::tStatus2& status, int32_t code, const char* component, const char* file,
                            uint32_t line, const nQVTRAX100::tStatus2Description* description) {
  if (!mayRecord(status, code)) return false;
  status._allocateImplementationObject(code, component, file, line, description);
  return true;
}

bool setStatus(nQVTRAX100::tStatus2& status, int32_t code, const char* file, uint32_t line,
               const nQVTRAX100::tStatus2Description* description) {
  return setStatusWithComponent(status, code, kComponent, file, line, description);
}

bool setBareCode(nQVTRAX100::tStatus2& status, int32_t code) {
  if (!mayRecord(status, code)) return false;
  status._setBareCode(code);
  return true;
}

bool mergeStatus(nQVTRAX100::tStatus2& into, const nQVTRAX100::tStatus2& from) {
  if (&into == &from || !mayRecord(into, from.getCode())) return false;
  into._assign(from);
  return true;
}

}  // namespace nQVTARNR100::nQVKOALA_1_0
