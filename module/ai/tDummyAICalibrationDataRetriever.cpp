/*
 * Answers scaling requests from two numbers the object already holds, nominalOffset and
 * nominalGain. The product record and simulation flag that initialize stores play no part in that
 * answer. Errors travel in the status, and both initialize and getScalingCoefficients return at
 * once when it is already fatal.
 */
#include "module/ai/tDummyAICalibrationDataRetriever.h"

#include "module/ai/aiSourcePaths.h"
#include "module/ai/calibrationStore.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

namespace nProperties = nQVTARNR100::nProperties;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr int32_t kStatusNoProductRecord = nQVTARNR100::kStatusInternalError;

// Reported lines.
constexpr uint32_t kLineNoProductRecord = 26;
constexpr uint32_t kLineNoDevice = 30;
constexpr uint32_t kLineSimulatedRead = 34;
constexpr uint32_t kLineAppendFailed = 52;

}  // namespace

QV_REGISTER_ABSTRACT_CLASS(iAICalibrationDataRetriever, "nQVTARNX100::iAICalibrationDataRetriever", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
QV_REGISTER_CLASS(tDummyAICalibrationDataRetriever, "nQVTARNX100::tDummyAICalibrationDataRetriever",
                  QV_MODULE_BASES(iAICalibrationDataRetriever), QV_PLATFORM_BASES());

void tDummyAICalibrationDataRetriever::initialize(nQVVTS000::IvtsObjectEZPtr device,
                                                  const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The first record wins: a later call with another record keeps the old one, and a later null is
  // accepted because nothing is needed from it.
  if (ownProductRecord == nullptr) {
    if (product == nullptr) {
      setStatus(status, kStatusNoProductRecord, kDummyAICalibrationDataRetrieverPath, kLineNoProductRecord);
      return;
    }
    ownProductRecord = product;
  }
  // There is no return here; the error in the status is what skips the property read below.
  if (!device) setStatus(status, kStatusNullObject, kDummyAICalibrationDataRetrieverPath, kLineNoDevice);
  if (status.isNotFatal()) {
    int32_t code = 0;
    const uint64_t flag = readDeviceProperty(device, nProperties::kSimulatedDevice, code);
    setStatus(status, code, kDummyAICalibrationDataRetrieverPath, kLineSimulatedRead);
    simulated = flag != 0 ? 1 : 0;
  }
  // The field starts at 1, so a missing device or a failed read has to clear it, or the device
  // would still count as simulated.
  if (status.isFatal()) simulated = 0;
}

// The coefficients need no loading, so this succeeds without touching the status.
void tDummyAICalibrationDataRetriever::loadCalibrationData(nQVTRAX100::tStatus2& /*status*/) {}

void tDummyAICalibrationDataRetriever::getScalingCoefficients(nQVSTL100::tVector<double>& coefficients,
                                                              const nQVTARNRLP100::tInterval* /*range*/,
                                                              uint32_t /*setSelector*/,
                                                              nQVSTL100::tWString /*physicalChannelName*/,
                                                              nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The offset goes first, then the gain: 0.5 and 2.0 are appended as {0.5, 2.0}. The vector is
  // not cleared, so one that held two entries ends with four. After a failed append the offset may
  // stand there alone, so the contents count only when the status is good.
  if (!coefficients.push_back(nominalOffset) || !coefficients.push_back(nominalGain)) {
    setStatus(status, kStatusMemoryFull, kDummyAICalibrationDataRetrieverPath, kLineAppendFailed);
  }
}

}  // namespace nQVTARNX100
