// The analog side of a simulated device, as its AI calibration channels see
// it: the internal signals (grounds, the calibration reference, the board
// temperature sensor, the PWM-driven calibration sources Low, Mid and High),
// the AI inputs and the AO outputs, converted to raw codes with per-range
// gain, offset and cubic errors that a test sets.  The answers are
// deterministic: a fixed dither of +/-0.5 code over every 16 samples lets
// averages resolve fractions of a code; random noise only when a test asks.
//
// The model registers itself as the analog source of its device name with
// the task engine while it lives.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/vtxfu/dovrai/taskEngine.h"

namespace nQVSIM000 {

class tSimDriverDevice;

// Signal codes of the internal multiplexer.
inline constexpr uint32_t kSimSignalAOGround = 256;
inline constexpr uint32_t kSimSignalAIGround = 257;
inline constexpr uint32_t kSimSignalReference = 261;
inline constexpr uint32_t kSimSignalTemperatureSensor = 266;
inline constexpr uint32_t kSimSignalSourceLow = 272;
inline constexpr uint32_t kSimSignalSourceMid = 273;
inline constexpr uint32_t kSimSignalSourceHigh = 274;
inline constexpr uint32_t kSimSignalAOOutputBase = 300;

// What the converter does to a voltage on one range:
// v' = v (1 + gain) + offset + cubic v^3.
struct tSimRangeError {
  double gain = 0.0;
  double offset = 0.0;
  double cubic = 0.0;
};

// What an AO channel puts out for a code: code x (full scale / 32768) x
// (1 + gain) + offset, the full scale being 10 V unless the DAC's range
// says otherwise.
struct tSimAOError {
  double gain = 0.0;
  double offset = 0.0;
};

class QV_PLATFORM_API tSimAnalogModel final : public nQVDOVRAI100::iAnalogSignalSource {
 public:
  // The PWM source reads its duty from the device's last PWM word; without
  // a device the sources are at 0 V.
  tSimAnalogModel(std::u16string deviceName, tSimDriverDevice* device, uint32_t resolutionBits = 16);
  ~tSimAnalogModel();
  tSimAnalogModel(const tSimAnalogModel&) = delete;
  tSimAnalogModel& operator=(const tSimAnalogModel&) = delete;

  int32_t readCode(const std::u16string& channel, double low, double high, uint32_t sampleIndex,
                   int32_t& status) override;
  double deviceTemperature() override { return deviceTemperatureCelsius; }
  // "ao<n>" takes the code as writeAO does; other names are -200220.
  void writeCode(const std::u16string& channel, int32_t code, int32_t& status) override;

  // The voltage of a signal code now.
  double signalVolts(uint32_t code);
  // The (positive, negative) codes a channel name stands for: "ai3" is the
  // pair (3, 11); "_calref_vs_aignd" names both ends.  False for a name the
  // model does not know.
  static bool channelCodes(const std::u16string& channel, uint32_t& positive, uint32_t& negative);

  // The converter's errors on the range whose high end is rangeHigh volts.
  void setRangeError(double rangeHigh, const tSimRangeError& error);
  // Random noise of this many codes (standard deviation); 0 turns it off.
  void setNoise(double codes, uint32_t seed = 1);
  // An AO channel's output as the DAC puts out the code.
  void writeAO(uint32_t channel, int32_t code, double fullScale = 10.0);
  // The full scale of the DAC's last write to the channel (10 V before any).
  double aoFullScale(uint32_t channel) const { return channel < 64 ? aoFullScales[channel] : 10.0; }
  void setAOError(uint32_t channel, const tSimAOError& error);

  double calibrationReference = 5.0;
  double temperatureSensorVolts = 0.75;
  // The sources swing from -full scale at 0 % duty through 0 V at 50 % to
  // +full scale at 100 %: Low, Mid, High.
  double sourceFullScale[3] = {0.5, 2.0, 10.0};
  double aiInputs[64] = {};
  double aoOutputs[64] = {};
  double aoFullScales[64] = {10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0,
                             10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0,
                             10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0,
                             10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0,
                             10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0};
  // When set, codes 0..63 read the AO outputs (as on the 64-channel boards).
  bool aoOutputsOnAIInputs = false;
  double deviceTemperatureCelsius = 35.0;
  uint32_t reads = 0;  // codes answered

 private:
  std::u16string mDeviceName;
  tSimDriverDevice* mDevice;
  std::string mDeviceHost;
  nQVHUXO100::tGUID mDeviceGUID;
  uint32_t mResolutionBits;
  std::mutex mMutex;
  std::map<double, tSimRangeError> mRangeErrors;
  std::map<uint32_t, tSimAOError> mAOErrors;
  double mNoise = 0.0;
  std::mt19937 mRandom{1};
};

}  // namespace nQVSIM000
