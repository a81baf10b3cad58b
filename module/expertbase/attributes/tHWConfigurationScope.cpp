/*
 * Ends a configuration change in the destructor and merges the outcome into the caller's status,
 * which must therefore outlive the scope.
 */
#include "module/expertbase/attributes/tHWConfigurationScope.h"

#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

tHWConfigurationScope::~tHWConfigurationScope() {
  if (mConfiguration == nullptr) return;
  if (mRevert) {
    nQVTRAX100::tStatus2 reverted;
    mConfiguration->revert(reverted);
    nQVTARNR100::nQVKOALA_1_0::mergeStatus(*mStatus, reverted);
  }
  // A fresh status keeps a failed revert from affecting the finalize call.
  nQVTRAX100::tStatus2 finalized;
  mConfiguration->finalize(finalized);
  nQVTARNR100::nQVKOALA_1_0::mergeStatus(*mStatus, finalized);
  mConfiguration = nullptr;
}

}  // namespace nQVTARNX100
