/*
 * Keeps one runtime primitive for the calibration PWM source and sends it register words.
 * Construction copies the host, picks the environment and starts the primitive; setPWM then works
 * until shutdown removes it. mPrimitive.runtime tells whether there is a runtime to talk to, and
 * mStarted whether the source still has to be switched off.
 */
#include "module/calibration/tCalPWMRuntimeManager.h"

#include <cstring>
#include <iterator>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/controlParameterBlocks.h"

namespace nQVTARNR100 {
namespace {

using nSourcePaths::kCalPWMRuntimeManager;

// A runtime in state 3 is only destroyed: what the PWM primitive needs
// there is not known, so nothing is asked of it.
constexpr tShutdownRow kShutdownTable[] = {
    {4, true, true, true},
    {2, false, true, true},
    {-1, false, true, true},
    {1, false, false, true},
};
constexpr tShutdownReports kReports{kCalPWMRuntimeManager, 114, 118, 140};

}  // namespace

tCalPWMRuntimeManager::tCalPWMRuntimeManager(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                             const nQVTARNRLP100::tProductDescriptorRecord* record,
                                             nQVTRAX100::tStatus2& status)
    : mDevice(device), mRecord(record) {
  if (!mHost.assign(host.data(), host.size())) nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
  // Only a record with kGenerationCodeOther selects user mode; a null record falls to kernel mode
  // here and is refused later in initialize.
  const uint32_t kind = record != nullptr && record->generationCode == nQVTARNRLP100::kGenerationCodeOther
                            ? nQVOBLA100::tEnvironmentID::kUserMode
                            : nQVOBLA100::tEnvironmentID::kKernelMode;
  nQVOBLA100::tEnvironmentID environment(kind, 0, std::string_view(), status);
  mEnvironment = environment;
  // The assigned member is tested, not the local, because the copy is what later calls use.
  if (mEnvironment.allocationFailed()) nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
  initialize(status);
}

tCalPWMRuntimeManager::~tCalPWMRuntimeManager() {
  // A fresh status is needed because shutdown does nothing on a fatal one; its result is dropped,
  // as a destructor has no caller to report to.
  nQVTRAX100::tStatus2 dropped;
  shutdown(dropped);
}

void tCalPWMRuntimeManager::initialize(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // A repeated call removes the existing primitive first, and a failure there stops the restart.
  if (mPrimitive.runtime != nullptr) shutdown(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* calibration =
      mRecord != nullptr ? mRecord->calibrationDescriptor : nullptr;
  if (calibration == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, kCalPWMRuntimeManager, __LINE__);
    return;
  }
  createAndStartPrimitive(mPrimitive, mHost, mDevice, "CalibrationPWM", mSettings, mSettings.resourceID,
                          calibration->pwmSupervisorClassName, mEnvironment, kCalPWMRuntimeManager, status);
  // Set only after a successful start, so shutdown sends the off word to a started primitive only.
  if (status.isNotFatal()) mStarted = 1;
}

void tCalPWMRuntimeManager::setPWM(uint32_t registerWord, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mPrimitive.runtime == nullptr) {
    // A request needs a started primitive; without one nothing is sent.
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, kCalPWMRuntimeManager, __LINE__);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  if (status.isFatal()) return;
  std::memcpy(in.getBufferPtr(), &registerWord, 4);
  mPrimitive.runtime->control({mPrimitive.runtimePrimitiveID, 256}, &in, nullptr, status);
}

void tCalPWMRuntimeManager::shutdown(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mPrimitive.runtime == nullptr) return;
  if (mStarted != 0) {
    nQVTRAX100::tStatus2 local;
    // Word 0 goes out before the removal, since the request needs the primitive. The flag is
    // cleared even if this fails, so a second shutdown does not send it again.
    setPWM(0, local);
    nQVKOALA_1_0::mergeStatus(status, local);
    mStarted = 0;
  }
  // The runtime's state selects the row: state 4 has all three flags set, 2 and -1 the last two,
  // and 1 just the last.
  shutdownByState(mPrimitive, kShutdownTable, std::size(kShutdownTable), kReports, status);
}

}  // namespace nQVTARNR100
