/*
 * Judges a caller's version range against the installed one and turns a mismatch into a status
 * code and one trace line. compareVersion hands the packed versions to rangeResult, merges the
 * code into the caller's status, and formats text only when the merged status is an error.
 */
#include "module/devices/versionExports.h"

#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kevau/checkTrace.h"

namespace nQVTARNR100 {
namespace {

constexpr char kCheckText[] = "CHECK(kevaStatusIsNonfatal(status))";
constexpr nQVKEVA100::tCheckSite kAnonymousSite{"warning", nQVKOALA_1_0::kComponent, nSourcePaths::kVersion, 105,
                                                kCheckText};
constexpr nQVKEVA100::tCheckSite kNamedSite{"warning", nQVKOALA_1_0::kComponent, nSourcePaths::kVersion, 117,
                                            kCheckText};

// Packed versions compare as plain unsigned numbers because the major version sits in the highest
// bits. An inverted range is caught first, so the later tests can rely on oldest <= current. A
// caller range of 0x01000000 to 0x01800000 gives kStatusCallerTooOld, since 0x01800000 is below
// 0x02004000.
int32_t rangeResult(uint32_t current, uint32_t oldest) {
  if (current < oldest) return kStatusEmptyVersionRange;
  if (current < kOldestCompatibleVersion) return kStatusCallerTooOld;
  if (oldest > kCurrentVersion) return kStatusCallerTooNew;
  return 0;
}

}  // namespace

nQVKEVA100::tSSVersion getCurrentVersion(int32_t& /*status*/) { return kCurrentVersion; }

nQVKEVA100::tSSVersion getOldestCompatibleVersion(int32_t& /*status*/) { return kOldestCompatibleVersion; }

void compareVersion(const nQVKEVA100::tSSVersion& callerCurrent, const nQVKEVA100::tSSVersion& callerOldestCompatible,
                    int32_t& status, const char* componentName) {
  if (status < 0) return;
  nQVKOALA_1_0::setStatus(status, rangeResult(callerCurrent.getPacked(), callerOldestCompatible.getPacked()));
  // Success and warnings leave here, so no version text is built for a caller that fits.
  if (nQVKEVA100::kevaStatusIsNonfatal(status)) return;

  char current[nQVKEVA100::tSSVersion::kTextSize];
  char oldest[nQVKEVA100::tSSVersion::kTextSize];
  char installedCurrent[nQVKEVA100::tSSVersion::kTextSize];
  char installedOldest[nQVKEVA100::tSSVersion::kTextSize];
  callerCurrent.toString(current);
  callerOldestCompatible.toString(oldest);
  nQVKEVA100::tSSVersion(kCurrentVersion).toString(installedCurrent);
  nQVKEVA100::tSSVersion(kOldestCompatibleVersion).toString(installedOldest);

  // A null name must not reach the %s conversion, so it selects the site and text without a name.
  if (componentName != nullptr) {
    if (nQVKEVA100::checkFailed(kNamedSite)) {
      nQVKEVA100::checkTrace(kNamedSite,
                             "version check failed with status = %d. Component '%s' desires the range %s - %s "
                             "however the installed range is %s - %s",
                             status, componentName, oldest, current, installedOldest, installedCurrent);
    }
  } else if (nQVKEVA100::checkFailed(kAnonymousSite)) {
    nQVKEVA100::checkTrace(kAnonymousSite,
                           "version check failed with status = %d. The calling component desires the range %s - %s "
                           "however the installed range is %s - %s",
                           status, oldest, current, installedOldest, installedCurrent);
  }
}

}  // namespace nQVTARNR100
