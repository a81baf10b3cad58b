// Every allocation of a supervisor's way to a running task, failed in turn:
// the run reports the failure or ends exactly as a clean run.
#include <gtest/gtest.h>

#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/supervisors/hwtsp/tUserHWTSPSupervisors.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;

// Takes a supervisor through create, start, stream lookup and stop, and reduces the run to one
// status code and whether a stream came out. sweep hands that run to sweepAllocationFailures as a
// repeatable callable and then checks the summary. The first test supplies settings with which
// each supervisor it names must start cleanly; the second checks the module's static supervisors
// without starting them.
struct tRunResult {
  int32_t code = 0;
  bool hasStream = false;
  friend bool operator==(const tRunResult&, const tRunResult&) = default;
};

// Starts the supervisor on a fresh device, takes its stream and winds it down.
tRunResult run(const char* className, const nQVOBLA100::tPrimitiveSettings& settings, bool aoOnly = false) {
  // The driver works on the device, so the device is declared first and destroyed last. Both are
  // locals, so the device state a failed run leaves behind does not reach the next run.
  tSimDevice device(tSimDeviceConfig{.aoOnlyFamily = aoOnly});
  tSupervisorDriver driver(device);
  nQVTRAX100::tStatus2 status;
  tRunResult result;
  // Without a supervisor there is nothing to start or stop: the run ends with the creation's code
  // and hasStream still false.
  if (!driver.create(className, status)) {
    result.code = status.getCode();
    return result;
  }
  // No check follows, because stop has to run after a failed start too; otherwise winding down a
  // half-started supervisor would go untested.
  driver.start(settings, status);
  result.hasStream = driver.inputStream(status) != nullptr || driver.outputStream(status) != nullptr;
  driver.stop(status);
  // Read after stop, so that an error first reported while winding down still shows in the result.
  result.code = status.getCode();
  return result;
}

void sweep(const char* className, const nQVOBLA100::tPrimitiveSettings& settings, bool aoOnly = false) {
  SCOPED_TRACE(className);
  const tSweepSummary summary = sweepAllocationFailures([] {},
                                                        [&] {
                                                          const tRunResult r = run(className, settings, aoOnly);
                                                          // The stream flag goes along with the code, so code
                                                          // 0 without a stream is a different outcome from
                                                          // code 0 with one.
                                                          return tSweepOutcome<bool>{r.code, r.hasStream};
                                                        });
  // If the clean run failed, say through a wrong resource, the failing runs would be measured
  // against an error; with no allocations counted, the sweep would have tested nothing.
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.allocations, 0u);
}

TEST(SupervisorAllocationFailures, EachFailedAllocationIsReportedOrChangesNothing) {
  nQVTARNR100::tInputHWTSPControllerSettings input;
  input.trailing1 = nQVSIM000::kStreamCircuitResource;
  input.trailing2 = nQVSIM000::kControlResource;
  sweep("nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>", input);

  nQVTARNR100::tOutputHWTSPControllerSettings output;
  output.trailing1 = nQVSIM000::kAOResource;
  output.trailing2 = nQVSIM000::kOutputTimerResource;
  output.trailing3 = nQVSIM000::kControlResource;
  output.record.channels.push_back(0);
  sweep("nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>", output);
  sweep("nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>", output,
        true);

  nQVTARNR100::tInputImmediateTransferSettings immediate;
  immediate.record.channelCount = 1;
  immediate.record.valueWidth = 2;
  immediate.reference.timingPrimitiveID = nQVSIM000::kControlResource;
  immediate.reference.mappedIOPrimitiveID = nQVSIM000::kAIResource;
  sweep("nQVTARNR100::tInputUserImmediateTransferSupervisor", immediate);

  nQVTARNR100::tAORefactorMemoryMappedSettings mapped;
  mapped.record.mappedIOPrimitiveID = nQVSIM000::kFPGAResource;
  mapped.record.bankPrimitiveID = nQVSIM000::kControlResource;
  mapped.record.bankMask = 1;
  mapped.record.bankCount = 1;
  mapped.record.channels.push_back(3);
  sweep("nQVTARNR100::tDunmarAOMemoryMappedSupervisor", mapped, true);
  // Just this field changes for the second supervisor: the FPGA on the AO-only device before, the
  // AO block on the default device now. Bank and channel settings carry over.
  mapped.record.mappedIOPrimitiveID = nQVSIM000::kAOResource;
  sweep("nQVTARNR100::tKORAAOMemoryMappedSupervisor", mapped);
}

TEST(SupervisorStatics, OneInstanceOfEachHWTSPSupervisorLivesWithTheModule) {
  int32_t code = 0;
  EXPECT_STREQ(nQVTARNR100::staticAIHWTSPSupervisor().getClass(code).getName(),
               "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>");
  EXPECT_STREQ(nQVTARNR100::staticDIHWTSPSupervisor().getClass(code).getName(),
               "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>");
  EXPECT_STREQ(nQVTARNR100::staticAOHWTSPSupervisor().getClass(code).getName(),
               "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>");
  EXPECT_STREQ(nQVTARNR100::staticDOHWTSPSupervisor().getClass(code).getName(),
               "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>");
  EXPECT_STREQ(nQVTARNR100::staticDunmarAOHWTSPSupervisor().getClass(code).getName(),
               "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>");
  // No test here starts the static instance, so it has no primitive; a test that started it in the
  // same process could break this expectation.
  EXPECT_EQ(nQVTARNR100::staticAIHWTSPSupervisor().primitive(), nullptr);
}

}  // namespace
