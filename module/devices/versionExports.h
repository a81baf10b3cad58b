// The library's version range and the check of a caller's range against it,
// exported with their namespace-qualified names.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/kevau/version.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kCurrentVersion = 0x1680C0D1;           // 22.8.0, phase 12, build 209
inline constexpr uint32_t kOldestCompatibleVersion = 0x02004000;  // 2.0.0, phase 4, build 0

inline constexpr int32_t kStatusEmptyVersionRange = -50000;
inline constexpr int32_t kStatusCallerTooOld = -50253;
inline constexpr int32_t kStatusCallerTooNew = -50252;

// Both return their constant; the status is not examined.
QV_MODULE_EXPORT nQVKEVA100::tSSVersion getCurrentVersion(int32_t& status);
QV_MODULE_EXPORT nQVKEVA100::tSSVersion getOldestCompatibleVersion(int32_t& status);

// Checks the caller's range [callerOldestCompatible, callerCurrent] against
// the installed one.  An error result replaces success or a warning; a
// failed check is reported at the version check site with one trace line
// naming both ranges.  An incoming error changes nothing.  componentName may
// be null.
QV_MODULE_EXPORT void compareVersion(const nQVKEVA100::tSSVersion& callerCurrent,
                                     const nQVKEVA100::tSSVersion& callerOldestCompatible, int32_t& status,
                                     const char* componentName);

}  // namespace nQVTARNR100
