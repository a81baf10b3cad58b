// The measurement and computation steps the board calibrators combine into
// their calibration sequences: driving the calibration PWM source, the
// settling waits, the correction through the PWM linearity tables, the
// board temperature, and the calibration-storage blocks that write the
// constants into the EEPROM after their limit checks.
#pragma once

#include <cstdint>

#include "module/calibration/calibrationConstantKinds.h"
#include "module/calibration/tCalPWMRuntimeManager.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/calibration/tZCalCalibrationRangeChecker.h"
#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/timing/timerFunctions.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

class iAORuntimeManager;
class tAICalibrationTaskManager;

// Calibration signal codes of the AI calibration task.
inline constexpr uint32_t kSignalAOGround = 256;
inline constexpr uint32_t kSignalAIGround = 257;
inline constexpr uint32_t kSignalCalibrationReference = 261;
inline constexpr uint32_t kSignalBoardTemperature = 266;
inline constexpr uint32_t kSignalExtraInput = 267;
inline constexpr uint32_t kSignalSourceLow = 272;
inline constexpr uint32_t kSignalSourceMid = 273;
inline constexpr uint32_t kSignalSourceHigh = 274;
inline constexpr uint32_t kSignalAOOutputBase = 300;

// The entry of a range in the library's offsets and gains: 0 is +/-10 V
// down to 6, +/-0.1 V.  (The calibration blob's range index runs the other
// way; the two are kept apart by name.)
using tCalibrationRangeSlot = uint32_t;
inline constexpr uint32_t kCalibrationRangeSlots = 7;

// The ranges of the calibration, in slot order.
extern const nQVTARNRLP100::tInterval kCalibrationRanges[kCalibrationRangeSlots];

// What one PWM setting produced.
struct tPWMSetting {
  double frequency = 0.0;     // the actual frequency, counter frequency / period
  double dutyFraction = 0.0;  // high / period
  uint32_t highTicks = 0;
  uint32_t lowTicks = 0;
  uint32_t periodTicks = 0;
  uint32_t registerWord = 0;
};

// The gain and offset of one row on one range: volts = gain x code + offset.
struct tGainRecord {
  double offset = 0.0;
  double gain = 0.0;
};

// Position k of a row list holds row number rows[k].
struct tRowList {
  const uint32_t* rows = nullptr;
  uint32_t count = 0;
};

class tZCalSWCalibrationLib : public nQVKEVA100::tHeapObject {
 public:
  tZCalSWCalibrationLib() = default;
  virtual ~tZCalSWCalibrationLib();
  tZCalSWCalibrationLib(const tZCalSWCalibrationLib&) = delete;
  tZCalSWCalibrationLib& operator=(const tZCalSWCalibrationLib&) = delete;

  // Keeps the five pointers (none is owned), takes the converter resolution
  // and the row count from the AI capabilities and allocates the per-row
  // offset and gain tables.
  virtual void initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask,
                          iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                          const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);

  // ---- ranges and inputs -----------------------------------------------------
  // The slot of a range; -200157 and slot 0 for an unlisted one.
  tCalibrationRangeSlot aiRangeIndex(const nQVTARNRLP100::tInterval* range, nQVTRAX100::tStatus2& status) const;
  // The AI range that measures an AO range code, and the interval under
  // which the code's constants are stored.  Unknown codes: -200157, +/-10 V.
  const nQVTARNRLP100::tInterval& aoMeasurementRange(uint32_t aoRangeCode, nQVTRAX100::tStatus2& status) const;
  const nQVTARNRLP100::tInterval& aoConstantRange(uint32_t aoRangeCode, nQVTRAX100::tStatus2& status) const;
  // The calibration input that reads an AO channel; -200157 and 300 for a
  // channel the board does not route.
  uint32_t aoChannelInput(uint32_t channel, nQVTRAX100::tStatus2& status) const;

  // ---- the PWM source ----------------------------------------------------------
  // The longest period, in counter ticks, not above the nominal one whose
  // length in timebase ticks is not a whole multiple of the AI sample
  // period.  0 with -50150 when the timing members leave no such period.
  uint32_t pwmPeriodTicks(double frequency, nQVTRAX100::tStatus2& status) const;
  // Sets the source and waits for it to settle (50,000 units when
  // fixedWait, else in proportion to the duty change).  With an error in
  // the status the record and the duty history are still updated, but
  // nothing is sent and nothing waited.
  void setPWMDuty(double dutyPercent, double frequency, tPWMSetting& out, nQVTRAX100::tStatus2& status, bool fixedWait);
  // Waits count units of the platform timer's unit 2.
  static uint32_t waitTimeUnits(uint32_t count);
  // 1 when the deadline was reached, 0 without a deadline or when the
  // sleeper cannot sleep.
  static uint32_t waitForDeadline(tTimerRecord& timer);

  // ---- measurements ---------------------------------------------------------------
  // out[k] is the mean raw code of position k over sampleCount samples.
  void measureAverageCode(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval& range,
                          uint32_t sampleCount, const tRowList& rows, double* out, nQVTRAX100::tStatus2& status);
  // The same with each code first mapped through its position's cubic
  // c0 + c1 x + c2 x^2 + c3 x^3.
  void measureAverageLinearized(const double* const* coefficients, uint32_t positive, uint32_t negative,
                                const nQVTARNRLP100::tInterval& range, uint32_t sampleCount, const tRowList& rows,
                                double* out, nQVTRAX100::tStatus2& status);
  // Degrees Celsius from the sensor read with row 0's +/-10 V constants.
  float measureBoardTemperature(nQVTRAX100::tStatus2& status);

  // ---- procedures -------------------------------------------------------------------
  // (Virtual, so that the calibrators' sequences can be observed step by
  // step.)
  // Fits, per row, the cubic that maps raw codes onto the straight line of a
  // 29-point duty sweep of the High source, and stores it.
  virtual void calibrateLinearity(const double (&dutyPoints)[kFitPointCount], double* const* linearityMeasured,
                                  double* const* linearityFitted, const tRowList& rows, double pwmFrequency,
                                  double* const* linearityCoefficients, uint32_t sampleCount,
                                  nQVTRAX100::tStatus2& status);
  // The board reference measured on row 0 against a known value.
  virtual double measureReference(double knownValue, uint32_t (&counts)[4], const double* const* xTables,
                                  const double* const* yTables, double pwmFrequency, nQVTRAX100::tStatus2& status);
  // The +/-10 V gain and offset of every row from the reference.
  virtual void calibrateRangeFromReference(double reference, double pwmFrequency, double dutyPercent,
                                           const uint32_t (&counts)[3], const tRowList& rows,
                                           const double* const* xTables, const double* const* yTables,
                                           tGainRecord* const* gainRecords, nQVTRAX100::tStatus2& status);
  // A source's amplitude per unit of duty, as seen on the range.
  virtual void measureSourceAmplitude(uint32_t positive, const nQVTARNRLP100::tInterval& range,
                                      tGainRecord* const* gainRecords, double frequency1, double duty1,
                                      double frequency2, double duty2, const uint32_t (&counts)[2],
                                      const tRowList& rows, const double* const* xTables, const double* const* yTables,
                                      double* amplitudes, nQVTRAX100::tStatus2& status);
  // Per position, the least-squares slope of a 29-point duty sweep times the
  // position's gain.
  virtual void measureSourceSlope(uint32_t positive, uint32_t negative, tGainRecord* const* gainRecords,
                                  double frequency, const double (&dutyPoints)[kFitPointCount], uint32_t sampleCount,
                                  const tRowList& rows, const double* const* xTables, const double* const* yTables,
                                  double* slopes, nQVTRAX100::tStatus2& status);
  // The gain and offset of a narrower range from a source's amplitude.
  virtual void calibrateRangeFromSource(const double* amplitudes, uint32_t positive,
                                        const nQVTARNRLP100::tInterval& range, double frequency1, double duty1,
                                        double frequency2, double duty2, const uint32_t (&counts)[3],
                                        const tRowList& rows, const double* const* xTables,
                                        const double* const* yTables, tGainRecord* const* gainRecords,
                                        nQVTRAX100::tStatus2& status);

  // Sweeps one AO channel from startCode to endCode in points steps,
  // measures each code through the AI side (mapped to volts by the
  // coefficients), fits code = gain x volts + offset over the first
  // points - 1 pairs, checks the result and stores it.
  virtual void calibrateAOChannel(uint32_t channel, uint32_t aoRangeCode, int32_t startCode, int32_t endCode,
                                  uint32_t points, const double* const* coefficients, nQVTRAX100::tStatus2& status);

  // ---- corrections and conversions ---------------------------------------------
  // Corrects each position's value through its row's 29-point tables, in
  // place; -200157 for a value the tables do not cover.
  void applyLinearityTable(double* values, const tRowList& rows, const double* const* xTables,
                           const double* const* yTables, nQVTRAX100::tStatus2& status) const;
  // Degrees Celsius of a sensor voltage (already corrected and negated).
  float boardTemperatureFromVolts(double volts) const;

  // ---- calibration storage ----------------------------------------------------
  void writePolynomialOrder(tMFXEEPROMRuntimeManager* storage, uint32_t index, uint8_t order,
                            nQVTRAX100::tStatus2& status) const;
  void writeCalibrationConstant(tMFXEEPROMRuntimeManager* storage, uint32_t kind, uint32_t function, uint32_t index,
                                const nQVTARNRLP100::tInterval& range, uint32_t selector, const uint8_t (&value)[4],
                                nQVTRAX100::tStatus2& status) const;
  virtual void readCalibrationItem(tMFXEEPROMRuntimeManager* storage, uint8_t (&out)[4], uint32_t item,
                                   nQVTRAX100::tStatus2& status) const;
  // Checks a range's offset, then its gain, against the product's limits
  // and writes both only when both pass.  The in-memory entry of the value
  // under test is updated first.
  void storeGainAndOffset(double gain, double offset, uint32_t row, const nQVTARNRLP100::tInterval& range,
                          nQVTRAX100::tStatus2& status);

  // ---- state ---------------------------------------------------------------------
  uint32_t adcResolution() const noexcept { return mADCResolution; }
  uint32_t rows() const noexcept { return mRows; }
  // Null until initialize allocated the row.
  const float* offsets(uint32_t row) const noexcept { return row < mRows && mOffsets ? mOffsets[row] : nullptr; }
  const float* gains(uint32_t row) const noexcept { return row < mRows && mGains ? mGains[row] : nullptr; }
  double lastDuty() const noexcept { return mLastDuty; }
  bool pwmSettled() const noexcept { return mPWMSettled != 0; }
  const nQVTARNRLP100::tProductDescriptorRecord* record() const noexcept { return mRecord; }
  tMFXEEPROMRuntimeManager* storage() const noexcept { return mStorage; }
  iCalPWMRuntimeManager* pwm() const noexcept { return mPWM; }

  // Set by the family calibrator before the first PWM operation.
  uint32_t aiSamplePeriod = 0;
  uint32_t pwmTimebaseFrequency = 0;
  double pwmSettlingTime = 0.0;

 private:
  bool isBoard(const char (&tag)[5]) const noexcept;
  // measureAverageCode, then the linearity-table correction.
  void measureCorrected(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval& range,
                        uint32_t sampleCount, const tRowList& rows, const double* const* xTables,
                        const double* const* yTables, double* out, nQVTRAX100::tStatus2& status);
  void measureAverage(const double* const* coefficients, uint32_t positive, uint32_t negative,
                      const nQVTARNRLP100::tInterval& range, uint32_t sampleCount, const tRowList& rows, double* out,
                      nQVTRAX100::tStatus2& status);
  void freeTables() noexcept;

  uint32_t mADCResolution = 0;
  float** mOffsets = nullptr;
  float** mGains = nullptr;
  uint32_t mRows = 0;
  double mLastDuty = 0.0;
  uint32_t mPWMSettled = 0;
  tMFXEEPROMRuntimeManager* mStorage = nullptr;
  tAICalibrationTaskManager* mAITask = nullptr;
  iAORuntimeManager* mAORuntime = nullptr;
  iCalPWMRuntimeManager* mPWM = nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
};

}  // namespace nQVTARNR100
