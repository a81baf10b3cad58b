// Ends a change of the hardware configuration when the scope closes: the
// change is reverted unless its owner cleared the revert flag, and the
// configuration is finalized either way.  Failures of both steps reach the
// caller's status by the usual precedence.
#pragma once

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

class tHWConfigurationScope {
 public:
  tHWConfigurationScope(nQVKELP100::tMHWConfiguration* configuration, nQVTRAX100::tStatus2& status) noexcept
      : mConfiguration(configuration), mStatus(&status) {}
  ~tHWConfigurationScope();
  tHWConfigurationScope(const tHWConfigurationScope&) = delete;
  tHWConfigurationScope& operator=(const tHWConfigurationScope&) = delete;

  // The owner's change succeeded: keep it.
  void keepChanges() noexcept { mRevert = false; }

 private:
  nQVKELP100::tMHWConfiguration* mConfiguration;
  nQVTRAX100::tStatus2* mStatus;
  bool mRevert = true;
};

}  // namespace nQVTARNX100
