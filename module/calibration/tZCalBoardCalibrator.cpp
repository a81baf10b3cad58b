#include "module/calibration/tZCalBoardCalibrator.h"

#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::iZCalBoardCalibrator, "nQVTARNR100::iZCalBoardCalibrator", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
QV_REGISTER_CLASS(nQVTARNR100::tZCalBoardCalibrator, "nQVTARNR100::tZCalBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::iZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::setStatus;
using nSourcePaths::kZCalBoardCalibrator;

constexpr uint32_t kLineMissingLibraryOrRecord = 82;
constexpr uint32_t kLineRowListAppend = 100;
constexpr uint32_t kLineNoWholeMultiple = 172;

constexpr int32_t kStatusMissingCalibrationObject = -200157;
constexpr double kWholeTolerance = 1e-7;
constexpr double kMinimumSampleCount = 3000.0;
constexpr double kCountLimit = 4294967295.0;
constexpr uint32_t kLastMultiple = 0xFFFFFFFEu;

}  // namespace

tZCalBoardCalibrator::~tZCalBoardCalibrator() {
  rowList.clear();
  freeRowBuffers(linearityCoefficients);
  freeRowBuffers(linearityFitted);
  freeRowBuffers(linearityMeasured);
  for (double*& amplitudes : sourceAmplitudes) {
    nQVKEVA100::_memDelete(amplitudes);
    amplitudes = nullptr;
  }
  nQVKEVA100::_memDelete(dutyPoints);
  dutyPoints = nullptr;
}

void tZCalBoardCalibrator::freeRowBuffers(double**& buffers) noexcept {
  if (buffers == nullptr) return;
  for (uint32_t r = 0; r < rows; ++r) nQVKEVA100::_memDelete(buffers[r]);
  nQVKEVA100::_memDelete(buffers);
  buffers = nullptr;
}

double* tZCalBoardCalibrator::allocateBuffer(uint32_t count, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const size_t bytes = (count == 0 ? 1 : size_t{count}) * sizeof(double);
  int32_t code = 0;
  auto* buffer = static_cast<double*>(nQVKEVA100::_memNewUsingCRT(bytes, 0, &code));
  if (buffer == nullptr) {
    setStatus(status, kStatusMemoryFull, kZCalBoardCalibrator, __LINE__);
    return nullptr;
  }
  std::memset(buffer, 0, bytes);
  return buffer;
}

double** tZCalBoardCalibrator::allocateRowBuffers(uint32_t perRow, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const size_t bytes = (rows == 0 ? 1 : size_t{rows}) * sizeof(double*);
  int32_t code = 0;
  auto* buffers = static_cast<double**>(nQVKEVA100::_memNewUsingCRT(bytes, 0, &code));
  if (buffers == nullptr) {
    setStatus(status, kStatusMemoryFull, kZCalBoardCalibrator, __LINE__);
    return nullptr;
  }
  std::memset(buffers, 0, bytes);
  for (uint32_t r = 0; r < rows; ++r) {
    buffers[r] = allocateBuffer(perRow, status);
    if (buffers[r] == nullptr) {
      for (uint32_t k = 0; k < r; ++k) nQVKEVA100::_memDelete(buffers[k]);
      nQVKEVA100::_memDelete(buffers);
      return nullptr;
    }
  }
  return buffers;
}

void tZCalBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask,
                                      iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                      tZCalSWCalibrationLib* calibrationLibrary,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  library = calibrationLibrary;
  record = productRecord;
  if (library == nullptr || record == nullptr) {
    setStatus(status, kStatusMissingCalibrationObject, kZCalBoardCalibrator, kLineMissingLibraryOrRecord);
    return;
  }
  library->initialize(storage, aiTask, aoRuntime, pwm, record, status);
  if (status.isFatal()) return;
  rows = library->rows();
  rowList.clear();
  for (uint32_t r = 0; r < rows; ++r) {
    if (!rowList.push_back(r) || rowList.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kZCalBoardCalibrator, kLineRowListAppend);
      return;
    }
  }
}

void tZCalBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2&) {}

void tZCalBoardCalibrator::externalCalibrate(double, nQVTRAX100::tStatus2&) {}

float tZCalBoardCalibrator::measureTemperature(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || library == nullptr) return 0.0f;
  return library->measureBoardTemperature(status);
}

float tZCalBoardCalibrator::getReferenceValue() { return static_cast<float>(referenceValue); }

void tZCalBoardCalibrator::computeSampleCounts(uint32_t (&counts)[4], double pwmFrequency,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (library == nullptr) {
    setStatus(status, kStatusNullObject, kZCalBoardCalibrator, __LINE__);
    return;
  }
  // The AI sample period in PWM-counter ticks.
  double x = static_cast<double>(pwmTimebaseFrequency / 1000000u) * aiSamplePeriod / (timebaseFrequency / 1000000.0);
  // A zero, negative or non-finite period (no sample period or timebase
  // set) has no whole multiple: the search would never end.
  if (!(x > 0.0) || !std::isfinite(x)) {
    setStatus(status, kStatusInternalError, kZCalBoardCalibrator, kLineNoWholeMultiple);
    return;
  }
  if (x - std::floor(x) > kWholeTolerance) {
    bool found = false;
    // A multiple beyond the largest count could never be sampled, so the
    // search also ends there.
    for (uint32_t k = 2; k < kLastMultiple && k * x <= kCountLimit; ++k) {
      const double kx = k * x;
      if (kx - std::floor(kx) <= kWholeTolerance) {
        x = kx;
        found = true;
        break;
      }
    }
    if (!found) {
      setStatus(status, kStatusInternalError, kZCalBoardCalibrator, kLineNoWholeMultiple);
      return;
    }
  }
  const uint32_t p = library->pwmPeriodTicks(pwmFrequency, status);
  if (status.isFatal()) return;
  double n = static_cast<double>(p) * timebaseFrequency / pwmTimebaseFrequency * x / aiSamplePeriod;
  // Doubling a count of 0 (or NaN) would never reach the minimum; a count
  // above the largest u32 cannot be kept.
  if (!(n > 0.0) || !std::isfinite(n)) {
    setStatus(status, kStatusInternalError, kZCalBoardCalibrator, __LINE__);
    return;
  }
  while (n < kMinimumSampleCount) n = 2.0 * n;
  if (n > kCountLimit) {
    setStatus(status, kStatusInternalError, kZCalBoardCalibrator, __LINE__);
    return;
  }
  const auto count = static_cast<uint32_t>(n);
  for (uint32_t& c : counts) c = count;
}

}  // namespace nQVTARNR100
