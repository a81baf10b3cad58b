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

// ---- the ladders: constant step tables run by one routine --------------------------

enum class tLadderStepKind : uint8_t { rangeFromReference, sourceAmplitude, rangeFromSource, stopPWM, aoChannels };

// Slots of the calibration sources' amplitude arrays.
inline constexpr uint8_t kSourceHigh = 0;
inline constexpr uint8_t kSourceMid = 1;
inline constexpr uint8_t kSourceLow = 2;
inline constexpr uint8_t kSourceSlots = 3;

// One step.  Ranges are slots of the library's range order (0 +/-10 V ..
// 6 +/-0.1 V): `range` is the range the step measures on and whose gain
// records it leaves (range steps) or uses (source steps); `records` is
// the range whose gain records an AO step scales with.
struct tLadderStep {
  tLadderStepKind kind;
  uint32_t input;  // the source's input code (274 High, 273 Mid, 272 Low)
  uint8_t range;
  uint8_t source;  // the amplitude slot a source step fills or a range step uses
  double frequency1;
  double duty1;
  double frequency2;
  double duty2;
  uint32_t aoRangeCode;
  uint8_t records;
  int32_t aoStart;
  int32_t aoEnd;
  uint32_t aoPoints;
};

// What a family's calibration takes from its record.
struct tCalibratorFamily {
  enum class tReference : uint8_t { sourceSlopes, measureOnce, averageOfFour };
  const char* path;  // where the family's reports come from
  const tLadderStep* ladder;
  size_t ladderSteps;
  uint32_t samplePeriod;     // 0: the smallest prime at or above the converter timing value
  const double* dutyPoints;  // 29 percentages
  tReference reference;
  double referenceFrequency;
  bool adjustReferenceCounts;  // the first step's counts span at least 0.1 s
  bool groupRows;              // rows in groups of the descriptor's group size
  bool keepsAITask;            // the temperature is the AI task's device temperature
  uint8_t sourceArrays;        // amplitude arrays allocated
  bool aoExternalRangeCodes;   // 0 .. 65535 with an AO external-range record
};

class iZCalBoardCalibrator : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iZCalBoardCalibrator);
  virtual void selfCalibrate(nQVTRAX100::tStatus2& status) = 0;                               // 0
  virtual void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) = 0;  // 1
  virtual float measureTemperature(nQVTRAX100::tStatus2& status) = 0;                         // 2
  virtual float getReferenceValue() = 0;                                                      // 3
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
  double (*dutyPoints)[kFitPointCount] = nullptr;
  double** linearityMeasured = nullptr;
  double** linearityFitted = nullptr;
  double** linearityCoefficients = nullptr;
  double* sourceAmplitudes[kSourceSlots] = {nullptr, nullptr, nullptr};
  uint32_t aiSamplePeriod = 0;
  double timebaseFrequency = 0.0;
  uint32_t pwmTimebaseFrequency = 50000000;

  // The rows as the library's operations take them.
  tRowList rowSet() const noexcept { return tRowList{rowList.data(), static_cast<uint32_t>(rowList.size())}; }

 protected:
  // The steps the families share.  Each returns at once when the status
  // holds an error.
  // Fills the duty points (an allocation failure leaves them null).
  void fillDutyPoints(const tCalibratorFamily& family) noexcept;
  void initializeFamily(const tCalibratorFamily& family, tMFXEEPROMRuntimeManager* storage,
                        tAICalibrationTaskManager* aiTask, iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                        tZCalSWCalibrationLib* library, const nQVTARNRLP100::tProductDescriptorRecord* record,
                        nQVTRAX100::tStatus2& status);
  // -200157 without a library; otherwise gives the library the family's
  // timing and answers true.
  bool prologue(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status);
  // The linearity sweep at 8500 Hz and the stored reference value.
  void linearityAndStoredReference(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status);
  // The reference value of an external calibration, as the family
  // measures it.
  void measureReferenceWith(const tCalibratorFamily& family, double referenceVoltage, nQVTRAX100::tStatus2& status);
  // The family's ladder.
  void runLadder(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status);
  // The AI task's device temperature.
  float taskTemperature(const char* path, nQVTRAX100::tStatus2& status);

  tAICalibrationTaskManager* aiTask = nullptr;  // the families that read its temperature

 private:
  // The calibration of rows in groups (one group of every row unless the
  // family groups them): call(rows) per group; -50352 when a group's list
  // cannot be built.
  template <class tCall>
  void forEachRowGroup(const tCalibratorFamily& family, nQVTRAX100::tStatus2& status, tCall&& call);
  // Counts for the frequency; when adjust, all four raised to the smallest
  // multiple of the first that spans 0.1 s of samples.
  void countsFor(double frequency, bool adjust, uint32_t (&counts)[4], nQVTRAX100::tStatus2& status);
  void freeRowBuffers(double**& buffers) noexcept;
};

}  // namespace nQVTARNR100
