// The board temperature of a device as the measurement framework reads it:
// the digital TSD814 and TSH75 sensors through the temperature-sensor
// runtime, and the scaler that turns the analog sensor's mean code into
// volts with the ±10 V constants of the device's EEPROM.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/vtxfu/vern/iCalibrationTemperature.h"

namespace nQVTARNR100 {

// Degrees Celsius of a raw sensor word: the TSD814 gives a 10-bit two's
// complement count of 0.25 degrees, the TSH75 a 12-bit one of 0.0625 degrees.
double tsd814Celsius(uint32_t raw) noexcept;
double tsh75Celsius(uint32_t raw) noexcept;

// Reads a digital sensor of a device through its own temperature-sensor
// runtime, created and removed for each reading.
class tDigitalCalibrationTemperature : public virtual nQVVERN100::iCalibrationTemperature,
                                       public virtual nQVHUXO100::tObject {
 public:
  // 0.0 for a simulated device, without any request.
  double getTemperature(nQVTRAX100::tStatus2& status) override;

  const nQVHUXO100::tGUID& deviceGUID() const noexcept { return mDeviceGUID; }
  const nQVSTL100::tString& hostName() const noexcept { return mHostName; }

 protected:
  using tConversion = double (*)(uint32_t) noexcept;
  tDigitalCalibrationTemperature(tConversion conversion) noexcept : mConversion(conversion) {}
  tDigitalCalibrationTemperature(tConversion conversion, const char* sourcePath, const nQVSTL100::tString& host,
                                 const nQVHUXO100::tGUID& device, const nQVTARNRLP100::tProductDescriptorRecord* record,
                                 uint32_t simulated, nQVTRAX100::tStatus2& status);
  ~tDigitalCalibrationTemperature() override = default;

 private:
  tConversion mConversion;
  nQVHUXO100::tGUID mDeviceGUID;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord = nullptr;
  nQVSTL100::tString mHostName;
  uint32_t mSimulated = 0;
};

class tTSD814CalibrationTemperature final : public tDigitalCalibrationTemperature {
 public:
  QV_BROKER_CLASS(tTSD814CalibrationTemperature);
  tTSD814CalibrationTemperature() noexcept : tDigitalCalibrationTemperature(&tsd814Celsius) {}
  tTSD814CalibrationTemperature(const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
                                const nQVTARNRLP100::tProductDescriptorRecord* record, uint32_t simulated,
                                nQVTRAX100::tStatus2& status);
};

class tTSH75CalibrationTemperature final : public tDigitalCalibrationTemperature {
 public:
  QV_BROKER_CLASS(tTSH75CalibrationTemperature);
  tTSH75CalibrationTemperature() noexcept : tDigitalCalibrationTemperature(&tsh75Celsius) {}
  tTSH75CalibrationTemperature(const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
                               const nQVTARNRLP100::tProductDescriptorRecord* record, uint32_t simulated,
                               nQVTRAX100::tStatus2& status);
};

// Turns a raw AI code of the analog sensor into volts.
class iCalibrationTemperatureDataScaler : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iCalibrationTemperatureDataScaler() = default;
  virtual double scale(double raw, nQVTRAX100::tStatus2& status) = 0;
};

// The analog sensor, sampled by the board's own AI front end through an
// AI calibration task made for each reading; its mean code is turned into
// volts by the data scaler (not owned).
class tTSA50CalibrationTemperature final : public virtual nQVVERN100::iCalibrationTemperature,
                                           public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tTSA50CalibrationTemperature);
  tTSA50CalibrationTemperature() noexcept = default;
  tTSA50CalibrationTemperature(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                               const nQVTARNRLP100::tProductDescriptorRecord* record,
                               iCalibrationTemperatureDataScaler* dataScaler, uint32_t simulated,
                               nQVTRAX100::tStatus2& status);
  // -200338 when the product's sensor is not the analog one, or when not
  // all 1000 samples arrived (the mean of those that did is still used).
  double getTemperature(nQVTRAX100::tStatus2& status) override;

 private:
  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord = nullptr;
  iCalibrationTemperatureDataScaler* mDataScaler = nullptr;
  uint32_t mSimulated = 0;
};

// Scales with the ±10 V gain and offset of AI row 0 in the device's EEPROM,
// read for each call; the result is negated when the product's sensor is
// wired negated.  A constant that could not be read counts as 0.0, and the
// EEPROM's error is in the status.
class tZCalCalibrationTemperatureDataScaler final : public iCalibrationTemperatureDataScaler {
 public:
  tZCalCalibrationTemperatureDataScaler(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                        const nQVTARNRLP100::tProductDescriptorRecord* record,
                                        nQVTRAX100::tStatus2& status);
  double scale(double raw, nQVTRAX100::tStatus2& status) override;

 private:
  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord;
};

}  // namespace nQVTARNR100
