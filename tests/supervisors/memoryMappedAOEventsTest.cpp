// Event 3 of the memory-mapped AO supervisors: the is-done action is
// written only while the settings leave the software action enabled.
#include <gtest/gtest.h>

#include <string>

#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/supervisors/memorymapped/tAOMemoryMappedSupervisors.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;

// Each case gets its own device, driver and settings, so no count carries over from one case to
// the next. The supervisor is created by name and started through events 1 and 2. The test then
// compares the number of is-done actions before and after event 3.
TEST(MemoryMappedAOEvents, Event3WritesTheIsDoneActionUnlessTheSettingsDisableIt) {
  const struct {
    const char* className;
    bool aoOnly;
    uint32_t disabled;
    size_t actions;
  } cases[] = {{"nQVTARNR100::tDunmarAOMemoryMappedSupervisor", true, 0, 1},
               {"nQVTARNR100::tDunmarAOMemoryMappedSupervisor", true, 1, 0},
               {"nQVTARNR100::tKORAAOMemoryMappedSupervisor", false, 0, 1},
               {"nQVTARNR100::tKORAAOMemoryMappedSupervisor", false, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + ", disabled " + std::to_string(c.disabled));
    tSimDevice device(tSimDeviceConfig{.aoOnlyFamily = c.aoOnly});
    tSupervisorDriver driver(device);
    nQVTARNR100::tAORefactorMemoryMappedSettings settings;
    settings.record.mappedIOPrimitiveID = nQVSIM000::kFPGAResource;
    settings.record.bankPrimitiveID = nQVSIM000::kControlResource;
    // The same settings serve both classes. Bank mask 1 with one bank names a bank that exists,
    // which the AO-only class needs to get past reserve.
    settings.record.bankMask = 1;
    settings.record.bankCount = 1;
    settings.record.channels.push_back(0);
    settings.record.softwareActionDisabled = c.disabled;
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(c.className, status));
    driver.start(settings, status, {1, 2});
    ASSERT_EQ(status.getCode(), 0);
    // Taking the count after the start leaves out anything the start itself added, so the
    // difference belongs to event 3 alone.
    const size_t before = driver.runContext.actionStream.isDoneActions.size();
    driver.event(3, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(driver.runContext.actionStream.isDoneActions.size() - before, c.actions);
    driver.event(4, status);
  }
}

}  // namespace
