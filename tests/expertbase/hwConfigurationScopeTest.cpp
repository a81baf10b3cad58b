/*
 * Checks a scope guard over a hardware configuration. On destruction it reverts unless the changes
 * were kept, then finalizes in either case, and a failing step reaches the caller's status only if
 * no error is there yet. The steps are read from a call log that is not tied to one configuration,
 * so each use clears it first.
 */
#include <gtest/gtest.h>

#include "module/expertbase/attributes/tHWConfigurationScope.h"
#include "platform/kelpu/tMHWConfiguration.h"

namespace {

using Calls = std::vector<std::string>;

TEST(HWConfigurationScope, RevertsUnlessKeptAndAlwaysFinalizes) {
  for (const bool keep : {false, true}) {
    nQVTRAX100::tStatus2 status;
    nQVKELP100::tMHWConfiguration configuration;
    configuration.initialize(u"", 0, status);
    ASSERT_EQ(status.getCode(), 0);
    // Cleared after initialization, so that the log holds only what the guard does.
    nQVKELP100::clearHardwareConfigurationCalls();
    {
      nQVTARNX100::tHWConfigurationScope scope(&configuration, status);
      if (keep) {
        scope.keepChanges();
      }
    }
    const Calls expected = keep ? Calls{"finalize"} : Calls{"revert", "finalize"};
    EXPECT_EQ(nQVKELP100::hardwareConfigurationCalls(), expected);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_FALSE(configuration.isOpen());
  }
}

TEST(HWConfigurationScope, AFailedStepReachesTheCallerWithoutReplacingItsError) {
  nQVKELP100::clearHardwareConfigurationCalls();
  nQVTRAX100::tStatus2 status;
  nQVKELP100::tMHWConfiguration closed;  // never initialized: both steps fail
  { nQVTARNX100::tHWConfigurationScope scope(&closed, status); }
  EXPECT_LT(status.getCode(), 0);

  nQVTRAX100::tStatus2 earlier;
  earlier._setBareCode(-7);
  { nQVTARNX100::tHWConfigurationScope scope(&closed, earlier); }
  EXPECT_EQ(earlier.getCode(), -7);

  // With a null configuration the guard has nothing to revert or finalize and reports no error.
  nQVTRAX100::tStatus2 untouched;
  { nQVTARNX100::tHWConfigurationScope scope(nullptr, untouched); }
  EXPECT_EQ(untouched.getCode(), 0);
}

}  // namespace
