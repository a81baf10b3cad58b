#include "module/calibration/tZCalBoardCalibrator.h"
#include "module/runtime/constants/frameworkValues.h"

#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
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
constexpr uint32_t kLineUnusableReference = 236;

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

void tZCalBoardCalibrator::fillDutyPoints(const tCalibratorFamily& family) noexcept {
  int32_t local = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(double) * kFitPointCount, 0, &local);
  if (p == nullptr) return;
  dutyPoints = static_cast<double(*)[kFitPointCount]>(p);
  std::memcpy(*dutyPoints, family.dutyPoints, sizeof(double) * kFitPointCount);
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

void tZCalBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                      iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                      tZCalSWCalibrationLib* calibrationLibrary,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  library = calibrationLibrary;
  record = productRecord;
  if (library == nullptr || record == nullptr) {
    setStatus(status, kStatusInvalidData, kZCalBoardCalibrator, kLineMissingLibraryOrRecord);
    return;
  }
  library->initialize(storage, task, aoRuntime, pwm, record, status);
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

// ---- the families' shared steps ------------------------------------------------------

namespace {

constexpr double kLinearityFrequency = 8500.0;
constexpr double kReferenceDuty = 50.0;
constexpr uint32_t kPWMSettlingUnits = 50000;
constexpr double kPWMSettlingTime = 30000.0;
constexpr uint32_t kSignalGround = 257;
constexpr uint32_t kSourceHighInput = 274;
constexpr uint32_t kProductWithoutCubicAO = 0x7171;

// The smallest prime P with X <= P < 2X (X itself below 4).
uint32_t primeAtOrAbove(uint32_t x) {
  if (x < 4) return x;
  for (uint64_t candidate = x; candidate < 2ull * x; ++candidate) {
    bool prime = true;
    for (uint64_t d = 2; d * d <= candidate; ++d) {
      if (candidate % d == 0) {
        prime = false;
        break;
      }
    }
    if (prime) return static_cast<uint32_t>(candidate);
  }
  return x;
}

}  // namespace

void tZCalBoardCalibrator::initializeFamily(const tCalibratorFamily& family, tMFXEEPROMRuntimeManager* storage,
                                            tAICalibrationTaskManager* task, iAORuntimeManager* aoRuntime,
                                            iCalPWMRuntimeManager* pwm, tZCalSWCalibrationLib* calibrationLibrary,
                                            const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tZCalBoardCalibrator::initialize(storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
  if (status.isFatal()) return;
  for (uint8_t k = 0; k < family.sourceArrays && k < kSourceSlots; ++k) {
    if (sourceAmplitudes[k] == nullptr) sourceAmplitudes[k] = allocateBuffer(rows, status);
  }
  if (linearityMeasured == nullptr) linearityMeasured = allocateRowBuffers(kFitPointCount, status);
  if (linearityFitted == nullptr) linearityFitted = allocateRowBuffers(kFitPointCount, status);
  if (linearityCoefficients == nullptr) linearityCoefficients = allocateRowBuffers(4, status);
  if (status.isFatal()) return;
  if (family.samplePeriod != 0) {
    aiSamplePeriod = family.samplePeriod;
  } else {
    const auto* ai = record->aiCaps;
    if (ai == nullptr || !ai->converter.singleChannelConvertTicks.isGiven()) {
      // The product data does not state the converter timing.
      setStatus(status, kStatusInternalError, family.path, __LINE__);
      return;
    }
    aiSamplePeriod = primeAtOrAbove(ai->converter.singleChannelConvertTicks.value);
  }
  timebaseFrequency = record->timebaseCaps != nullptr ? record->timebaseCaps->masterTimebaseRate : 0.0;
  if (family.keepsAITask) aiTask = task;
}

bool tZCalBoardCalibrator::prologue(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  if (library == nullptr) {
    setStatus(status, kStatusInvalidData, family.path, __LINE__);
    return false;
  }
  library->aiSamplePeriod = aiSamplePeriod;
  library->pwmTimebaseFrequency = 50000000;
  library->pwmSettlingTime = kPWMSettlingTime;
  return true;
}

template <class tCall>
void tZCalBoardCalibrator::forEachRowGroup(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status,
                                           tCall&& call) {
  if (status.isFatal()) return;
  const uint32_t size =
      family.groupRows && record->calibrationDescriptor != nullptr ? record->calibrationDescriptor->rowGroupSize : 0;
  if (size == 0 || size >= rows) {
    call(rowSet());
    return;
  }
  nQVSTL100::tVector<uint32_t> group;
  for (uint32_t g = 0; g < rows / size && status.isNotFatal(); ++g) {
    group.clear();
    for (uint32_t r = g * size; r < g * size + size; ++r) {
      if (!group.push_back(r) || group.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, family.path, __LINE__);
        return;
      }
    }
    call(tRowList{group.data(), static_cast<uint32_t>(group.size())});
  }
}

void tZCalBoardCalibrator::countsFor(double frequency, bool adjust, uint32_t (&counts)[4],
                                     nQVTRAX100::tStatus2& status) {
  computeSampleCounts(counts, frequency, status);
  if (!adjust) return;
  uint32_t n = 0;
  if (status.isNotFatal()) {
    // The samples of 0.1 s, and the smallest multiple of the count that
    // is not below them.
    const double t = timebaseFrequency / library->aiSamplePeriod * 0.1;
    const uint32_t c = counts[0];
    n = c;
    if (t > c && c != 0) {
      const double multiple = std::ceil(t / c) * c;
      if (!(multiple <= kCountLimit)) {
        setStatus(status, kStatusInternalError, kZCalBoardCalibrator, __LINE__);
        n = 0;
      } else {
        n = static_cast<uint32_t>(multiple);
      }
    }
  }
  for (uint32_t& count : counts) count = n;
}

void tZCalBoardCalibrator::linearityAndStoredReference(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint32_t counts[4] = {};
  computeSampleCounts(counts, kLinearityFrequency, status);
  if (dutyPoints == nullptr && status.isNotFatal()) setStatus(status, kStatusMemoryFull, family.path, __LINE__);
  forEachRowGroup(family, status, [&](const tRowList& group) {
    library->calibrateLinearity(*dutyPoints, linearityMeasured, linearityFitted, group, kLinearityFrequency,
                                linearityCoefficients, counts[0], status);
  });
  uint8_t stored[4] = {};
  if (status.isNotFatal())
    library->readCalibrationItem(library->storage(), stored, nQVTARNR100::nValues::kEEPROMReferenceValueItem, status);
  float value = 0.0f;
  std::memcpy(&value, stored, 4);
  referenceValue = status.isFatal() ? 0.0 : static_cast<double>(value);
}

void tZCalBoardCalibrator::measureReferenceWith(const tCalibratorFamily& family, double referenceVoltage,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const double frequency = family.referenceFrequency;
  if (dutyPoints == nullptr) {
    setStatus(status, kStatusMemoryFull, family.path, __LINE__);
    return;
  }
  uint32_t counts[4] = {};
  if (family.reference == tCalibratorFamily::tReference::averageOfFour) {
    computeSampleCounts(counts, kLinearityFrequency, status);
    if (status.isNotFatal()) {
      library->calibrateLinearity(*dutyPoints, linearityMeasured, linearityFitted, rowSet(), kLinearityFrequency,
                                  linearityCoefficients, counts[0], status);
    }
    computeSampleCounts(counts, frequency, status);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      const double measured =
          library->measureReference(referenceVoltage, counts, linearityMeasured, linearityFitted, frequency, status);
      sum += status.isFatal() ? 0.0 : measured;
    }
    referenceValue = 0.25 * sum;
    return;
  }
  countsFor(frequency, true, counts, status);
  forEachRowGroup(family, status, [&](const tRowList& group) {
    library->calibrateLinearity(*dutyPoints, linearityMeasured, linearityFitted, group, frequency,
                                linearityCoefficients, counts[0], status);
  });
  referenceValue = 0.0;
  if (status.isFatal()) return;
  if (family.reference == tCalibratorFamily::tReference::measureOnce) {
    referenceValue =
        library->measureReference(referenceVoltage, counts, linearityMeasured, linearityFitted, frequency, status);
    return;
  }
  // Scaled by the ratio of the High source's slopes measured both ways.
  const uint32_t rowZero[1] = {0};
  const tRowList one{rowZero, 1};
  tGainRecord unity{1.0, 1.0};
  tGainRecord* const gains[1] = {&unity};
  double s1 = 0.0;
  double s2 = 0.0;
  // The reference is scaled by s2 / s1: a source that did not move the input,
  // or a measurement that gave no number, makes it infinite, undefined or
  // zero. That is the failure, not the out-of-range reference the later range
  // check would make of it; each slope is refused as soon as it is known, so
  // nothing more is measured after it.
  const auto refuse = [&]() { setStatus(status, kStatusInvalidData, family.path, kLineUnusableReference); };
  library->measureSourceSlope(kSourceHighInput, kSignalGround, gains, frequency, *dutyPoints, counts[0], one,
                              linearityMeasured, linearityFitted, &s1, status);
  // A subnormal first slope is refused too: dividing by it overflows.
  if (status.isNotFatal() && !std::isnormal(s1)) refuse();
  if (status.isNotFatal()) {
    library->measureSourceSlope(kSignalGround, kSourceHighInput, gains, frequency, *dutyPoints, counts[0], one,
                                linearityMeasured, linearityFitted, &s2, status);
  }
  if (status.isNotFatal() && !(std::isfinite(s2) && s2 != 0.0)) refuse();
  const double measured = status.isFatal() ? 0.0
                                           : library->measureReference(referenceVoltage, counts, linearityMeasured,
                                                                       linearityFitted, frequency, status);
  const double reference = status.isFatal() ? 0.0 : measured * s2 / s1;
  if (status.isNotFatal() && !(std::isfinite(reference) && reference != 0.0)) refuse();
  referenceValue = status.isFatal() ? 0.0 : reference;
}

void tZCalBoardCalibrator::runLadder(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The gain records of every range the ladder reaches, one per row.
  tGainRecord** records[kCalibrationRangeSlots] = {};
  const auto release = [&] {
    for (tGainRecord**& perRow : records) {
      if (perRow == nullptr) continue;
      for (uint32_t r = 0; r < rows; ++r) nQVKEVA100::_memDelete(perRow[r]);
      nQVKEVA100::_memDelete(perRow);
      perRow = nullptr;
    }
  };
  for (size_t i = 0; i < family.ladderSteps && status.isNotFatal(); ++i) {
    const tLadderStep& step = family.ladder[i];
    const bool leavesRecords =
        step.kind == tLadderStepKind::rangeFromReference || step.kind == tLadderStepKind::rangeFromSource;
    if (!leavesRecords || records[step.range] != nullptr) continue;
    int32_t code = 0;
    auto* perRow = static_cast<tGainRecord**>(nQVKEVA100::_memNewUsingCRT(sizeof(tGainRecord*) * (rows + 1), 0, &code));
    if (perRow == nullptr) {
      setStatus(status, kStatusMemoryFull, family.path, __LINE__);
      break;
    }
    std::memset(perRow, 0, sizeof(tGainRecord*) * (rows + 1));
    records[step.range] = perRow;
    for (uint32_t r = 0; r < rows; ++r) {
      perRow[r] = static_cast<tGainRecord*>(nQVKEVA100::_memNewUsingCRT(sizeof(tGainRecord), 0, &code));
      if (perRow[r] == nullptr) {
        setStatus(status, kStatusMemoryFull, family.path, __LINE__);
        break;
      }
      *perRow[r] = tGainRecord{};
    }
  }
  const auto* ao = record->aoCaps;
  bool aoEnded = false;
  for (size_t i = 0; i < family.ladderSteps && status.isNotFatal() && !aoEnded; ++i) {
    const tLadderStep& step = family.ladder[i];
    const nQVTARNRLP100::tInterval& range = kCalibrationRanges[step.range];
    uint32_t counts[4] = {};
    switch (step.kind) {
      case tLadderStepKind::rangeFromReference: {
        countsFor(step.frequency1, family.adjustReferenceCounts, counts, status);
        const uint32_t three[3] = {counts[0], counts[1], counts[2]};
        forEachRowGroup(family, status, [&](const tRowList& group) {
          library->calibrateRangeFromReference(referenceValue, step.frequency1, kReferenceDuty, three, group,
                                               linearityMeasured, linearityFitted, records[step.range], status);
        });
        break;
      }
      case tLadderStepKind::sourceAmplitude: {
        computeSampleCounts(counts, step.frequency1, status);
        const uint32_t two[2] = {counts[0], counts[1]};
        forEachRowGroup(family, status, [&](const tRowList& group) {
          library->measureSourceAmplitude(step.input, range, records[step.range], step.frequency1, step.duty1,
                                          step.frequency2, step.duty2, two, group, linearityMeasured, linearityFitted,
                                          sourceAmplitudes[step.source], status);
        });
        break;
      }
      case tLadderStepKind::rangeFromSource: {
        computeSampleCounts(counts, step.frequency1, status);
        const uint32_t three[3] = {counts[0], counts[1], counts[2]};
        forEachRowGroup(family, status, [&](const tRowList& group) {
          library->calibrateRangeFromSource(sourceAmplitudes[step.source], step.input, range, step.frequency1,
                                            step.duty1, step.frequency2, step.duty2, three, group, linearityMeasured,
                                            linearityFitted, records[step.range], status);
        });
        break;
      }
      case tLadderStepKind::stopPWM:
        if (library->pwm() != nullptr) library->pwm()->setPWM(0, status);
        if (status.isNotFatal()) tZCalSWCalibrationLib::waitTimeUnits(kPWMSettlingUnits);
        // Without analog outputs the ladder ends after the wait.
        aoEnded = ao == nullptr;
        break;
      case tLadderStepKind::aoChannels: {
        const tGainRecord& gain = *records[step.records][0];
        const double* p = linearityCoefficients[0];
        const bool cubic = record->productID != kProductWithoutCubicAO;
        const double polynomial[4] = {gain.offset + gain.gain * p[0], gain.gain * p[1], cubic ? gain.gain * p[2] : 0.0,
                                      cubic ? gain.gain * p[3] : 0.0};
        const double* coefficients[1] = {polynomial};
        int32_t start = step.aoStart;
        int32_t end = step.aoEnd;
        if (family.aoExternalRangeCodes && ao->externalRange != nullptr && ao->externalRange->present != 0) {
          start = 0;
          end = 65535;
        }
        for (uint32_t channel = 0; channel < ao->channelCount && status.isNotFatal(); ++channel) {
          library->calibrateAOChannel(channel, step.aoRangeCode, start, end, step.aoPoints, coefficients, status);
        }
        break;
      }
    }
  }
  release();
}

float tZCalBoardCalibrator::taskTemperature(const char* path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0f;
  if (aiTask == nullptr) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return 0.0f;
  }
  return static_cast<float>(aiTask->getDeviceTemperature(status));
}

}  // namespace nQVTARNR100
