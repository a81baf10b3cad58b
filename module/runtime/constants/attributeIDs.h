// The identifiers of the framework's attributes that two or more files of the
// module name, each named once for what the attribute holds.  An identifier
// only one file uses stays in that file; the moment a second file needs it, it
// moves here (scripts/check-vocabulary refuses a second name or a second
// definition).
#pragma once

#include <cstdint>

namespace nQVTARNR100 {
namespace nAttributes {

// Timing: the sample mode and how samples are timed.
inline constexpr uint32_t kAcquisitionType = 0x1300;
inline constexpr uint32_t kSamplesPerChannel = 0x1310;
inline constexpr uint32_t kSampleTimingType = 0x1347;
inline constexpr uint32_t kSampleClockRate = 0x1344;
inline constexpr uint32_t kPretriggerSamples = 0x1445;

// The sample clock's timebase.
inline constexpr uint32_t kTimebaseRate = 0x1303;
inline constexpr uint32_t kTimebaseSource = 0x1308;

// An analog input channel's range and input source.
inline constexpr uint32_t kRangeHigh = 0x1815;
inline constexpr uint32_t kRangeLow = 0x1816;
inline constexpr uint32_t kInputSource = 0x2198;

// The scaling coefficients of a channel (a list of doubles).
inline constexpr uint32_t kScalingCoefficients = 0x1930;

// Data transfer: the mechanism, the buffer, when and how much is moved, the
// user-mode mapping request and how a read waits.
inline constexpr uint32_t kDataTransferMechanism = 0x1821;
inline constexpr uint32_t kBufferSize = 0x186C;
inline constexpr uint32_t kDataTransferCondition = 0x188B;
inline constexpr uint32_t kUserModeMapping = 0x188C;
inline constexpr uint32_t kTransferRequestSize = 0x2314;
inline constexpr uint32_t kReadWaitMode = 0x2232;

// The accessory-advance export: its output terminals and pulse polarity.
inline constexpr uint32_t kAdvanceOutputTerminals = 0x18ED;
inline constexpr uint32_t kAdvancePulsePolarity = 0x18EE;

// The boolean attribute the configuration store keeps for a device object.
inline constexpr uint32_t kStoredDeviceFlag = 0x2ECF;

}  // namespace nAttributes
}  // namespace nQVTARNR100
