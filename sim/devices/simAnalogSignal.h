// The sim's analog signal: what each simulated analog-input channel carries,
// how the sim's converter turns it into codes and when it samples it.  The
// sim's devices, the host program and the tests all take the signal from
// here, so a value read through the module can be checked against what the
// sim produced for it.
//
// The analog inputs.  Channel "ai<n>" (n = 0..15) carries a sine of its own:
//   v(t) = A_n sin(2 pi f_n t + phi_n)
//   A_n   = 1 + n/2 volts            (1 V on ai0 .. 8.5 V on ai15)
//   f_n   = 10 (n + 1) hertz         (10 Hz on ai0, 20 Hz on ai1, ...)
//   phi_n = pi (2n + 1) / 32 radians (so no channel starts at 0 V)
// measured against the channel's negative input (ai<n+8>, at 0 V).
//
// The sample instants.  A device counts its conversions from its creation
// (those into the AI FIFO and the samples into the ring each on their own
// count); conversion k (1 = the first)
// samples every channel of the scan at t = (k - 1) / R seconds, R being the
// sim's sample clock rate (kSimSampleClockHz unless the device is configured
// otherwise).  A timed acquisition converts once per sample clock;
// an on-demand read converts once per strobe, so its k-th value is the one
// the k-th clock would have taken.
//
// The converter.  A 16-bit converter on a bipolar range of +/-H volts puts
// out the code round(v 65534 / (2 H)), limited to -32768 .. 32767.  That is
// the inverse of the simulated device's own scaling: its calibration record
// holds the coefficients {0, 20/65534, 0, 0} for the +/-10 V range with
// gain 1 and offset 0, volts = code 20/65534 (H/10 on the smaller ranges).
//
// The analog outputs and the loop-back.  The DAC of output "ao<n>" puts out
// code F/32768 volts for a code written, F being the full scale of its
// range (5 V for the range code 1, otherwise 10 V; simAOVolts below).  The
// sim connects the outputs to the inputs in the analog model of a driver
// device (tSimAnalogModel with aoOutputsOnAIInputs set): input "ai<n>" then
// carries the voltage of "ao<n>" in place of its sine, and the model's
// converter, read on the range +/-F, gives back the code written
// (round(v 65536 / (2 F)) with its dither of less than half a code;
// simAOLoopBackCode below), so a write is read back within one code.
#pragma once

#include <cmath>
#include <cstdint>

namespace nQVSIM000 {

inline constexpr uint32_t kSimAIWaveformChannels = 16;
inline constexpr double kSimSampleClockHz = 1000.0;
inline constexpr double kSimAIRangeHigh = 10.0;
inline constexpr double kSimPi = 3.14159265358979323846;

struct tSimWaveform {
  double amplitudeVolts;
  double frequencyHz;
  double phaseRadians;
};

// The sine of channel "ai<n>"; channels past the 16 carry 0 V.
constexpr tSimWaveform simAIWaveform(uint32_t channel) {
  if (channel >= kSimAIWaveformChannels) return {0.0, 0.0, 0.0};
  return {1.0 + 0.5 * channel, 10.0 * (channel + 1), kSimPi * (2.0 * channel + 1.0) / 32.0};
}

// The instant of conversion k (1 = the first) at the rate.
inline double simSampleInstant(uint64_t conversion, double rateHz = kSimSampleClockHz) {
  return conversion == 0 || !(rateHz > 0.0) ? 0.0 : static_cast<double>(conversion - 1) / rateHz;
}

// The voltage channel "ai<n>" carries at t seconds.
inline double simAIVolts(uint32_t channel, double seconds) {
  const tSimWaveform w = simAIWaveform(channel);
  return w.amplitudeVolts * std::sin(2.0 * kSimPi * w.frequencyHz * seconds + w.phaseRadians);
}

// The code the converter puts out for a voltage on the range +/-rangeHigh.
inline int16_t simAICode(double volts, double rangeHigh = kSimAIRangeHigh) {
  if (!(rangeHigh > 0.0) || std::isnan(volts)) return 0;
  double code = std::round(volts * 65534.0 / (2.0 * rangeHigh));
  if (code > 32767.0) code = 32767.0;
  if (code < -32768.0) code = -32768.0;
  return static_cast<int16_t>(code);
}

// The volts a code stands for through the simulated device's scaling.
constexpr double simAICodeVolts(int32_t code, double rangeHigh = kSimAIRangeHigh) {
  return code * (2.0 * rangeHigh / 65534.0);
}

// The code of channel "ai<n>" at conversion k.
inline int16_t simAIConversionCode(uint32_t channel, uint64_t conversion, double rateHz = kSimSampleClockHz,
                                   double rangeHigh = kSimAIRangeHigh) {
  return simAICode(simAIVolts(channel, simSampleInstant(conversion, rateHz)), rangeHigh);
}

// The volts output "ao<n>" puts out for a code on a range of full scale F.
constexpr double simAOVolts(int32_t code, double fullScale = 10.0) { return code * (fullScale / 32768.0); }

// The code the loop-back reads for an output voltage on the range +/-F
// (without the model's dither).
inline int32_t simAOLoopBackCode(double volts, double fullScale = 10.0) {
  return static_cast<int32_t>(std::lround(volts * 32768.0 / fullScale));
}

}  // namespace nQVSIM000
