#include "module/calibration/tTemperatureSensorRuntimeManager.h"

#include <cstring>
#include <iterator>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/controlParameterBlocks.h"

namespace nQVTARNR100 {
namespace {

using nSourcePaths::kTemperatureSensorRuntimeManager;

// What shutdown does per reported state: 3 and 4 stop, unreserve and
// remove; 2 and -1 unreserve and remove; 1 removes only.
constexpr tShutdownRow kShutdownTable[] = {
    {4, true, true, true},   {3, true, true, true},   {2, false, true, true},
    {-1, false, true, true}, {1, false, false, true},
};
constexpr tShutdownReports kReports{kTemperatureSensorRuntimeManager, 110, 116, 140};

}  // namespace

tTemperatureSensorRuntimeManager::tTemperatureSensorRuntimeManager(
    const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
    const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status)
    : mDevice(device), mRecord(record) {
  if (!mHost.assign(host.data(), host.size())) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, kTemperatureSensorRuntimeManager, __LINE__);
  }
  nQVOBLA100::tEnvironmentID environment(nQVOBLA100::tEnvironmentID::kKernelMode, 0, std::string_view(), status);
  mEnvironment = environment;
  if (mEnvironment.allocationFailed()) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, kTemperatureSensorRuntimeManager, __LINE__);
  }
}

tTemperatureSensorRuntimeManager::~tTemperatureSensorRuntimeManager() {
  nQVTRAX100::tStatus2 dropped;
  shutdown(dropped);
}

void tTemperatureSensorRuntimeManager::initialize(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mPrimitive.runtime != nullptr) shutdown(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* calibration =
      mRecord != nullptr ? mRecord->calibrationDescriptor : nullptr;
  if (calibration == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, kTemperatureSensorRuntimeManager, __LINE__);
    return;
  }
  const auto& supervisor = calibration->temperatureSensorSupervisorClassName;
  createAndStartPrimitive(mPrimitive, mHost, mDevice, "TemperatureSensor", mSettings, mSettings.resourceID,
                          supervisor.isGiven() ? supervisor.value : nullptr, mEnvironment,
                          kTemperatureSensorRuntimeManager, status);
  if (status.isNotFatal()) mStarted = 1;
}

uint32_t tTemperatureSensorRuntimeManager::readSensor(uint32_t& rawWord, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (mPrimitive.runtime == nullptr) {
    // A read needs a started primitive.
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, kTemperatureSensorRuntimeManager, __LINE__);
    return 0;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(8, status);
  if (status.isFatal()) return 0;
  const uint32_t one = 1;
  std::memcpy(in.getBufferPtr(), &one, 4);
  mPrimitive.runtime->control({mPrimitive.runtimePrimitiveID, 256}, &in, &out, status);
  if (status.isFatal()) return 0;
  uint32_t words[2] = {};
  std::memcpy(words, out.getBufferPtr(), 8);
  rawWord = words[1];
  return words[0];
}

void tTemperatureSensorRuntimeManager::shutdown(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mPrimitive.runtime == nullptr) return;
  mStarted = 0;
  shutdownByState(mPrimitive, kShutdownTable, std::size(kShutdownTable), kReports, status);
}

}  // namespace nQVTARNR100
