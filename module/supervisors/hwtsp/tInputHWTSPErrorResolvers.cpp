#include "module/supervisors/hwtsp/tInputHWTSPErrorResolvers.h"

#include "module/runtime/status/setStatus.h"
#include "module/supervisors/sourcePaths.h"

namespace nQVTARNP100 {

using nQVTARNR100::kResolverPath;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
// The error bits of a pushed status word only the resolvers report.
constexpr int32_t kStatusPushedTransferError = -200714;
constexpr int32_t kStatusDigitalInputOverrun = -200715;
}  // namespace

void tKORAAI_HWTSPErrorResolver::resolve(uint32_t statusWord, uint32_t /*count*/, uint32_t /*entryCount*/,
                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if ((statusWord & (1u << 26)) != 0) {
    setStatus(status, nQVTARNR100::kStatusInputTimerError, kResolverPath, __LINE__);
  } else if ((statusWord & (1u << 25)) != 0) {
    setStatus(status, nQVTARNR100::kStatusInputOverrun, kResolverPath, __LINE__);
  } else if ((statusWord & (1u << 24)) != 0) {
    setStatus(status, kStatusPushedTransferError, kResolverPath, __LINE__);
  }
}

void tKORADI_HWTSPErrorResolver::resolve(uint32_t statusWord, uint32_t /*count*/, uint32_t /*entryCount*/,
                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if ((statusWord & (1u << 25)) != 0) {
    setStatus(status, kStatusDigitalInputOverrun, kResolverPath, __LINE__);
  } else if ((statusWord & (1u << 24)) != 0) {
    setStatus(status, kStatusPushedTransferError, kResolverPath, __LINE__);
  }
}

}  // namespace nQVTARNP100
