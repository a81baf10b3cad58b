// The check-and-trace facility: a check site names a place in a caller's
// code (category, component, source path, line, the check's text).  When a
// check fails at an enabled site, the site's notification and continuation
// actions run and the caller writes one trace line for it.
//
// The stand-in enables every site unless a test switches them off; the
// notification and the continuation are recorded, and each trace line goes
// into the site's record and, with the prefix "<path>(<line>)", into the
// event log.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

struct tCheckSite {
  const char* category;
  const char* component;
  const char* path;
  uint32_t line;
  const char* checkText;
};

// The condition checked by status checks: no error.
constexpr bool kevaStatusIsNonfatal(int32_t status) noexcept { return status >= 0; }

// A failed check at the site: returns whether the site is enabled, after
// running its notification and continuation.
QV_PLATFORM_API bool checkFailed(const tCheckSite& site);

// The trace line of the site's last failed check.
QV_PLATFORM_API void checkTrace(const tCheckSite& site, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- introspection (tests) ----------------------------------------------
struct tCheckRecord {
  std::string category;
  std::string component;
  std::string path;
  uint32_t line = 0;
  std::string checkText;
  bool notified = false;
  bool continued = false;
  std::vector<std::string> traces;
};
QV_PLATFORM_API std::vector<tCheckRecord> checkRecords();
QV_PLATFORM_API void clearCheckRecords();
QV_PLATFORM_API void setCheckSitesEnabled(bool enabled);

}  // namespace nQVKEVA100
