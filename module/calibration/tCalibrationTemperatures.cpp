/*
 * Gives a board's temperature in degrees Celsius, from a digital sensor or from an analog one. The
 * digital path opens a sensor runtime, reads one raw word, shuts the runtime down and converts the
 * word with the function its subclass chose. The analog path averages up to 1000 AI samples from a
 * temporary task and passes the mean code to a data scaler, which reads gain and offset from the
 * EEPROM and returns volts. Both paths return 0.0 before opening anything when the device is
 * simulated or the status is already fatal, so callers need the status to tell 0 degrees from a
 * failure.
 */
#include "module/calibration/tCalibrationTemperatures.h"

#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/calibration/tTemperatureSensorRuntimeManager.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

QV_REGISTER_CLASS(nQVTARNR100::tTSD814CalibrationTemperature, "nQVTARNR100::tTSD814CalibrationTemperature",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVVERN100::iCalibrationTemperature));
QV_REGISTER_CLASS(nQVTARNR100::tTSH75CalibrationTemperature, "nQVTARNR100::tTSH75CalibrationTemperature",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVVERN100::iCalibrationTemperature));
QV_REGISTER_CLASS(nQVTARNR100::tTSA50CalibrationTemperature, "nQVTARNR100::tTSA50CalibrationTemperature",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVVERN100::iCalibrationTemperature));

namespace nQVTARNR100 {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;

namespace {

// The lines the temperature sensors' reports carry.
constexpr int32_t kLineHostNameCopy = 54;
constexpr int32_t kLineNotAnAnalogSensor = 83;
// The two short-read lines let a report alone tell which sample width was in use.
constexpr int32_t kLineShortRead32BitSamples = 174;
constexpr int32_t kLineShortRead16BitSamples = 188;

// Two's complement of the low `bits` bits.
int32_t signExtend(uint32_t raw, uint32_t bits) noexcept {
  // With 10 bits the sign bit is 0x200: 0x064 stays 100, while 0x3FF gets its higher bits set and
  // becomes -1. Bits above the field are masked off for positive values and overwritten for
  // negative ones, so they don't affect the result. The shifts need bits between 1 and 32.
  const uint32_t sign = uint32_t{1} << (bits - 1);
  const uint32_t value = (raw & sign) != 0 ? raw | ~(sign - 1) : raw & (sign - 1);
  return static_cast<int32_t>(value);
}

}  // namespace

// 0x064 is 100 counts, or 25.0 degrees; 0x3FF is -1 count, or -0.25.
double tsd814Celsius(uint32_t raw) noexcept { return signExtend(raw, 10) * 0.25; }
// The same 25.0 degrees is 0x190 here, 400 counts of 0.0625.
double tsh75Celsius(uint32_t raw) noexcept { return signExtend(raw, 12) * 0.0625; }

tDigitalCalibrationTemperature::tDigitalCalibrationTemperature(tConversion conversion, const char* sourcePath,
                                                               const nQVSTL100::tString& host,
                                                               const nQVHUXO100::tGUID& device,
                                                               const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                               uint32_t simulated, nQVTRAX100::tStatus2& status)
    : mConversion(conversion), mDeviceGUID(device), mProductRecord(record), mSimulated(simulated) {
  // The subclasses pass in sourcePath so that a failed copy is reported under the path of the
  // concrete class.
  if (!mHostName.assign(host.data(), host.size())) setStatus(status, kStatusMemoryFull, sourcePath, kLineHostNameCopy);
}

double tDigitalCalibrationTemperature::getTemperature(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mSimulated != 0) return 0.0;
  uint32_t raw = 0;
  {
    tTemperatureSensorRuntimeManager sensor(mHostName, mDeviceGUID, mProductRecord, status);
    sensor.initialize(status);
    (void)sensor.readSensor(raw, status);
    // The shutdown starts on a status of its own, so an error from the read doesn't reach it; its
    // result is merged afterwards.
    nQVTRAX100::tStatus2 local;
    sensor.shutdown(local);
    mergeStatus(status, local);
  }
  return status.isFatal() ? 0.0 : mConversion(raw);
}

tTSD814CalibrationTemperature::tTSD814CalibrationTemperature(const nQVSTL100::tString& host,
                                                             const nQVHUXO100::tGUID& device,
                                                             const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                             uint32_t simulated, nQVTRAX100::tStatus2& status)
    : tDigitalCalibrationTemperature(&tsd814Celsius, nSourcePaths::kTSD814CalibrationTemperature, host, device, record,
                                     simulated, status) {}

tTSH75CalibrationTemperature::tTSH75CalibrationTemperature(const nQVSTL100::tString& host,
                                                           const nQVHUXO100::tGUID& device,
                                                           const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                           uint32_t simulated, nQVTRAX100::tStatus2& status)
    : tDigitalCalibrationTemperature(&tsh75Celsius, nSourcePaths::kTSH75CalibrationTemperature, host, device, record,
                                     simulated, status) {}

// Takes the device before the host, the reverse of the digital sensors' constructors. Only the
// pointers to the record and the scaler are kept, so both must outlive this object.
tTSA50CalibrationTemperature::tTSA50CalibrationTemperature(const nQVHUXO100::tGUID& device,
                                                           const nQVSTL100::tString& host,
                                                           const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                           iCalibrationTemperatureDataScaler* dataScaler,
                                                           uint32_t simulated, nQVTRAX100::tStatus2& status)
    : mDeviceGUID(device), mProductRecord(record), mDataScaler(dataScaler), mSimulated(simulated) {
  if (!mHostName.assign(host.data(), host.size()) && status.isNotFatal()) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
  }
}

double tTSA50CalibrationTemperature::getTemperature(nQVTRAX100::tStatus2& status) {
  using nSourcePaths::kTSA50CalibrationTemperature;
  constexpr uint32_t kSamples = 1000;
  if (status.isFatal() || mSimulated != 0) return 0.0;
  const auto* calibration = mProductRecord != nullptr ? mProductRecord->calibrationDescriptor : nullptr;
  // Only sensor kind 1 is read through the AI front end; a product without a calibration
  // descriptor is refused in the same way.
  if (calibration == nullptr || calibration->temperatureSensorKind != 1) {
    setStatus(status, kStatusNoTemperatureSensor, kTSA50CalibrationTemperature, kLineNotAnAnalogSensor);
    return 0.0;
  }
  const auto* ai = mProductRecord->aiCaps;
  if (mDataScaler == nullptr || ai == nullptr || ai->converter.frontEndADC == nullptr) {
    setStatus(status, kStatusNullObject, kTSA50CalibrationTemperature, __LINE__);
    return 0.0;
  }
  int32_t code = 0;
  auto* task = nQVKEVA100::newObject<tAICalibrationTaskManager>(&code, mDeviceGUID, mHostName, mProductRecord, status);
  if (task == nullptr) {
    setStatus(status, code, kTSA50CalibrationTemperature, __LINE__);
    return 0.0;
  }
  // The task object can exist although its constructor reported an error, so it has to be deleted
  // on this path too.
  if (status.isFatal()) {
    nQVKEVA100::deleteObject(task);
    return 0.0;
  }
  // Converters of up to 16 bits deliver 2-byte samples, wider ones 4-byte samples. The averaging
  // loop below must unpack with the same choice.
  const bool wide = ai->converter.frontEndADC->resolutionBits > 16;
  task->setSampleSize(wide ? 4 : 2, status);
  // The first input range of every product is +/-10 V.
  const nQVTARNRLP100::tInterval range{{-10, 0, 1}, {10, 0, 1}};
  const uint32_t samplePeriod =
      ai->converter.singleChannelConvertTicks.isGiven() ? ai->converter.singleChannelConvertTicks.value : 0;
  task->configureTaskForChannel(266, 257, &range, 1, samplePeriod, kSamples, status, 0, 0);
  int32_t samples[kSamples] = {};
  const uint32_t read = task->readSamples(samples, status);
  if (status.isNotFatal() && read != kSamples)
    setStatus(status, kStatusNoTemperatureSensor, kTSA50CalibrationTemperature,
              wide ? kLineShortRead32BitSamples : kLineShortRead16BitSamples);
  double sum = 0.0;
  // Limits the loop to the buffer even if the reported count were larger. A count of zero gives a
  // mean of 0.0 instead of a division by zero.
  const uint32_t usable = read < kSamples ? read : kSamples;
  for (uint32_t i = 0; i < usable; ++i) {
    if (wide) {
      sum += samples[i];
    } else {
      int16_t narrowSample = 0;
      // Narrow samples lie packed, two to each int32_t: sample 3 is in bytes 6 and 7, inside
      // samples[1]. Copying into an int16_t keeps the sign, and memcpy avoids reading the array
      // through another type.
      std::memcpy(&narrowSample, reinterpret_cast<const uint8_t*>(samples) + 2 * size_t{i}, 2);
      sum += narrowSample;
    }
  }
  // The mean of the samples that arrived.
  const double mean = usable > 0 ? sum / usable : 0.0;
  // The task is torn down before the status is checked, so a failed or short read still gives it
  // back. The local status keeps the read's error away from destroyTask().
  nQVTRAX100::tStatus2 local;
  task->destroyTask(local);
  nQVKEVA100::deleteObject(task);
  mergeStatus(status, local);
  if (status.isFatal()) return 0.0;
  nQVTRAX100::tStatus2 scaled;
  const double volts = mDataScaler->scale(mean, scaled);
  mergeStatus(status, scaled);
  // A "dnmr" board has 1.5 V at 0 degrees and 30 mV per degree, so 2.25 V is 25 degrees. The
  // others have 0.5 V and 10 mV per degree, so 0.75 V is 25 degrees.
  const double celsius = mProductRecord->boardTag.equals("dnmr") ? (volts - 1.5) * 100.0 / 3.0 : (volts - 0.5) * 100.0;
  return celsius;
}

tZCalCalibrationTemperatureDataScaler::tZCalCalibrationTemperatureDataScaler(
    const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
    const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status)
    : mDeviceGUID(device), mProductRecord(record) {
  if (!mHostName.assign(host.data(), host.size()))
    setStatus(status, kStatusMemoryFull, nSourcePaths::kTSA50CalibrationTemperature, __LINE__);
}

double tZCalCalibrationTemperatureDataScaler::scale(double raw, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  float constants[2] = {0.0f, 0.0f};  // gain, offset
  {
    tMFXEEPROMRuntimeManager eeprom;
    eeprom._initialize(mDeviceGUID, mHostName, mProductRecord, status);
    const nQVSTL100::tWString noPassword;
    eeprom._createRuntime(1, noPassword, status);
    // Has to name the same range the analog sensor's task samples on, because gain and offset hold
    // for codes of that range only.
    const tConstantInterval tenVolts{-10, 0, 1, 10, 0, 1};
    for (uint32_t k = 0; k < 2; ++k) {
      uint8_t bytes[4] = {};
      // Kind 17 fills constants[0], the gain, and kind 18 fills constants[1], the offset.
      eeprom.readCalibrationConstant(bytes, k == 0 ? 17 : 18, 1, 0, tenVolts, 0, status);
      if (status.isNotFatal()) std::memcpy(&constants[k], bytes, 4);
    }
    nQVTRAX100::tStatus2 local;
    // shutdown() returns at once on a fatal status, so after a failed read it would leave the
    // runtime open if it were given the caller's status.
    eeprom.shutdown(local);
    mergeStatus(status, local);
  }
  // With a gain of 0.0003 and an offset of 0, a mean code of 2500 gives about 0.75 V.
  double volts = static_cast<double>(constants[0]) * raw + static_cast<double>(constants[1]);
  const auto* calibration = mProductRecord != nullptr ? mProductRecord->calibrationDescriptor : nullptr;
  // Negation comes last and so covers the offset as well as the scaled code.
  if (calibration != nullptr && calibration->negateTemperature != 0) volts = -volts;
  return volts;
}

}  // namespace nQVTARNR100
