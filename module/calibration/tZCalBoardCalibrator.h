// The board calibrators: the interface the calibration manager calls, and
// the common base of the family calibrators.  The base holds what every
// family's sequence shares (the calibration library, the product record,
// the list of AI calibration rows, the timing values and the per-row
// buffers the families allocate and the base frees) and the one shared
// step, the sample count for a PWM frequency.  On its own it calibrates
// nothing.
#pragma once

#include <cstdint>

#include "module/calibration/iAORuntimeManager.h"
#include "module/calibration/tZCalSWCalibrationLib.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/stl/tVector.h"

namespace nQVTARNR100 {

class iZCalBoardCalibrator : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iZCalBoardCalibrator);
  virtual void selfCalibrate(nQVTRAX100::tStatus2& status) = 0;                                 // 0
  virtual void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) = 0;   // 1
  virtual float measureTemperature(nQVTRAX100::tStatus2& status) = 0;                           // 2
  virtual float getReferenceValue() = 0;                                                        // 3
};

class tZCalBoardCalibrator : public virtual iZCalBoardCalibrator {
 public:
  QV_BROKER_CLASS(tZCalBoardCalibrator);
  tZCalBoardCalibrator() = default;
  ~tZCalBoardCalibrator() override;
  tZCalBoardCalibrator(const tZCalBoardCalibrator&) = delete;
  tZCalBoardCalibrator& operator=(const tZCalBoardCalibrator&) = delete;

  // Keeps the library and the record (neither owned), initializes the
  // library with the working objects and lists the rows 0 .. rows - 1.
  // Family calibrators call it first, then allocate their buffers and set
  // the timing members.
  virtual void initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask,
                          iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm, tZCalSWCalibrationLib* library,
                          const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);

  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) override;
  // The library's board temperature; 0.0 when the status holds an error.
  float measureTemperature(nQVTRAX100::tStatus2& status) override;
  float getReferenceValue() override;

  // Four equal sample counts that span a whole number of PWM periods of
  // the frequency and at least 3000 samples.
  void computeSampleCounts(uint32_t (&counts)[4], double pwmFrequency, nQVTRAX100::tStatus2& status);

  // Buffers of the families: rows arrays of perRow doubles each, zeroed;
  // -50352 (and nothing kept) when one cannot be allocated.
  double** allocateRowBuffers(uint32_t perRow, nQVTRAX100::tStatus2& status) const;
  double* allocateBuffer(uint32_t count, nQVTRAX100::tStatus2& status) const;

  tZCalSWCalibrationLib* library = nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  uint32_t rows = 0;
  nQVSTL100::tVector<uint32_t> rowList;
  double referenceValue = 0.0;
  double* dutyPoints = nullptr;
  double** linearityMeasured = nullptr;
  double** linearityFitted = nullptr;
  double** linearityCoefficients = nullptr;
  double* sourceAmplitudes[2] = {nullptr, nullptr};
  uint32_t aiSamplePeriod = 0;
  double timebaseFrequency = 0.0;
  uint32_t pwmTimebaseFrequency = 50000000;

  // The rows as the library's operations take them.
  tRowList rowSet() const noexcept { return tRowList{rowList.data(), static_cast<uint32_t>(rowList.size())}; }

 private:
  void freeRowBuffers(double**& buffers) noexcept;
};

}  // namespace nQVTARNR100
