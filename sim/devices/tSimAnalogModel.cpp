/*
 * Turns a channel name into two signal codes, takes the difference of their voltages and converts
 * it to a signed raw code with the range's errors, a dither and optional noise. AO writes go the
 * other way, from code to volts, into the array that signalVolts reads, so an output can be
 * measured back. The constructor publishes the model under its device name and in the device; the
 * destructor withdraws it. mMutex guards the error maps, the noise state and the read count.
 */
#include "sim/devices/tSimAnalogModel.h"

#include <cmath>

#include "sim/driver/simDriverDevice.h"

namespace nQVSIM000 {
namespace {

constexpr int32_t kNoSuchChannel = -200220;

struct tSignalName {
  const char16_t* name;
  uint32_t code;
};
constexpr tSignalName kSignalNames[] = {
    {u"aignd", kSimSignalAIGround},      {u"aognd", kSimSignalAOGround},
    {u"calref", kSimSignalReference},    {u"boardTempSensor", kSimSignalTemperatureSensor},
    {u"calSrcLo", kSimSignalSourceLow},  {u"calSrcMid", kSimSignalSourceMid},
    {u"calSrcHi", kSimSignalSourceHigh},
};

// "ai<n>" and "ao<n>" with n below 64.
bool numbered(const std::u16string& text, const char16_t* prefix, uint32_t& n) {
  const std::u16string p(prefix);
  // At least one digit must follow the prefix, so a bare "ai" is refused.
  if (text.size() <= p.size() || text.compare(0, p.size(), p) != 0) return false;
  n = 0;
  for (size_t i = p.size(); i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    n = n * 10 + static_cast<uint32_t>(text[i] - u'0');
    // Checking after each digit also keeps n from overflowing on long digit strings. Leading zeros
    // pass: "ai007" gives 7.
    if (n >= 64) return false;
  }
  return true;
}

bool signalCode(const std::u16string& name, uint32_t& code) {
  for (const tSignalName& s : kSignalNames) {
    if (name == s.name) {
      code = s.code;
      return true;
    }
  }
  uint32_t n = 0;
  if (numbered(name, u"ai", n)) {
    code = n;
    return true;
  }
  if (numbered(name, u"ao", n)) {
    code = kSimSignalAOOutputBase + n;
    return true;
  }
  return false;
}

}  // namespace

tSimAnalogModel::tSimAnalogModel(std::u16string deviceName, tSimDriverDevice* device, uint32_t resolutionBits)
    : mDeviceName(std::move(deviceName)), mDevice(device), mResolutionBits(resolutionBits) {
  nQVDOVRAI100::registerAnalogSource(mDeviceName, this);
  if (mDevice != nullptr) {
    mDevice->analog = this;
    // Host and GUID are copied so that the destructor can look the device up without touching a
    // pointer that may be stale.
    mDeviceHost = mDevice->model().host;
    mDeviceGUID = mDevice->model().guid;
  }
}

tSimAnalogModel::~tSimAnalogModel() {
  nQVDOVRAI100::registerAnalogSource(mDeviceName, nullptr);
  // The device may have gone first.
  if (mDevice != nullptr && findSimDriverDevice(mDeviceHost, mDeviceGUID) == mDevice && mDevice->analog == this) {
    mDevice->analog = nullptr;
  }
}

bool tSimAnalogModel::channelCodes(const std::u16string& channel, uint32_t& positive, uint32_t& negative) {
  uint32_t n = 0;
  if (numbered(channel, u"ai", n)) {
    positive = n;
    negative = n + 8;
    return true;
  }
  const std::u16string separator = u"_vs_";
  // For "_calref_vs_aignd" the separator is at 7, so the six characters from index 1 give "calref"
  // and the rest after it "aignd".
  const size_t at = channel.find(separator);
  if (channel.empty() || channel[0] != u'_' || at == std::u16string::npos) return false;
  return signalCode(channel.substr(1, at - 1), positive) && signalCode(channel.substr(at + separator.size()), negative);
}

double tSimAnalogModel::signalVolts(uint32_t code) {
  if (code < 64) return aoOutputsOnAIInputs ? aoOutputs[code] : aiInputs[code];
  if (code >= kSimSignalAOOutputBase && code < kSimSignalAOOutputBase + 64) {
    return aoOutputs[code - kSimSignalAOOutputBase];
  }
  switch (code) {
    case kSimSignalAIGround:
    case kSimSignalAOGround:
      return 0.0;
    case kSimSignalReference:
      return calibrationReference;
    case kSimSignalTemperatureSensor:
      return temperatureSensorVolts;
    case kSimSignalSourceLow:
    case kSimSignalSourceMid:
    case kSimSignalSourceHigh: {
      // A stopped source (no word, or the word 0) is at 0 V.
      double level = 0.0;
      if (mDevice != nullptr) {
        std::lock_guard<std::mutex> g(mDevice->mutex);
        if (!mDevice->pwmWords.empty()) {
          // The word holds the high ticks above the low ticks.
          const uint32_t word = mDevice->pwmWords.back();
          const double high = word >> 16;
          const double low = word & 0xFFFF;
          // The duty maps 0..1 onto -1..+1: the word 0x00030001 has 3 high ticks of 4, so the
          // level is 2 * 3 / 4 - 1 = 0.5, which is 0.25 V on the Low source at its default full
          // scale.
          if (high + low > 0) level = 2.0 * high / (high + low) - 1.0;
        }
      }
      // The three source codes are consecutive, so the difference is an index of 0 to 2.
      return level * sourceFullScale[code - kSimSignalSourceLow];
    }
    default:
      return 0.0;
  }
}

int32_t tSimAnalogModel::readCode(const std::u16string& channel, double, double high, uint32_t sampleIndex,
                                  int32_t& status) {
  uint32_t positive = 0;
  uint32_t negative = 0;
  // Written as a negation so that a NaN range is refused along with zero and negative ones.
  if (!channelCodes(channel, positive, negative) || !(high > 0.0)) {
    status = kNoSuchChannel;
    return 0;
  }
  const double v = signalVolts(positive) - signalVolts(negative);
  std::lock_guard<std::mutex> g(mMutex);
  ++reads;
  tSimRangeError error;
  // The range is found by its exact double value, so high must equal the rangeHigh given to
  // setRangeError. A range without an entry converts without error.
  auto it = mRangeErrors.find(high);
  if (it != mRangeErrors.end()) error = it->second;
  const double converted = v * (1.0 + error.gain) + error.offset + error.cubic * v * v * v;
  const double full = std::ldexp(1.0, static_cast<int>(mResolutionBits));
  // The range is taken as symmetric, from -high to +high: at 16 bits, 5 V on the 10 V range is 5 /
  // 20 * 65536 = 16384.
  double codes = converted / (2.0 * high) * full;
  // Runs from -7.5/16 at index 0 to +7.5/16 at index 15 and sums to zero over 16 samples.
  codes += ((sampleIndex % 16) - 7.5) / 16.0;
  if (mNoise > 0.0) codes += std::normal_distribution<double>(0.0, mNoise)(mRandom);
  const double top = full / 2.0 - 1.0;
  const double bottom = -full / 2.0;
  codes = std::round(codes);
  // Beyond the range the code saturates, at 32767 and -32768 for 16 bits.
  if (codes > top) codes = top;
  if (codes < bottom) codes = bottom;
  return static_cast<int32_t>(codes);
}

void tSimAnalogModel::setRangeError(double rangeHigh, const tSimRangeError& error) {
  std::lock_guard<std::mutex> g(mMutex);
  mRangeErrors[rangeHigh] = error;
}

void tSimAnalogModel::setNoise(double codes, uint32_t seed) {
  std::lock_guard<std::mutex> g(mMutex);
  mNoise = codes;
  // Seeding restarts the sequence, so the same seed and the same reads repeat the same noise.
  mRandom.seed(seed);
}

void tSimAnalogModel::writeAO(uint32_t channel, int32_t code, double fullScale) {
  if (channel >= 64) return;
  tSimAOError error;
  {
    std::lock_guard<std::mutex> g(mMutex);
    auto it = mAOErrors.find(channel);
    if (it != mAOErrors.end()) error = it->second;
  }
  // Code 16384 at a full scale of 10 V gives 5 V before gain and offset. The error is applied at
  // the write, so a later setAOError leaves the present output as it is.
  aoOutputs[channel] = code * (fullScale / 32768.0) * (1.0 + error.gain) + error.offset;
  aoFullScales[channel] = fullScale;
}

void tSimAnalogModel::writeCode(const std::u16string& channel, int32_t code, int32_t& status) {
  uint32_t n = 0;
  if (!numbered(channel, u"ao", n)) {
    status = kNoSuchChannel;
    return;
  }
  // Uses writeAO's default full scale, so the channel's recorded full scale goes back to 10 V.
  writeAO(n, code);
}

void tSimAnalogModel::setAOError(uint32_t channel, const tSimAOError& error) {
  std::lock_guard<std::mutex> g(mMutex);
  mAOErrors[channel] = error;
}

}  // namespace nQVSIM000
