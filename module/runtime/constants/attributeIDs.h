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
inline constexpr uint32_t kSampleClockDivisor = 0x18EB;  // timebase ticks per sample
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

// The sample clock of a timing expert: the terminals it is exported to, the
// highest rate verification computes, the engine that times it, and how many
// starts a task takes.
inline constexpr uint32_t kSampleClockOutputTerminals = 0x1663;
inline constexpr uint32_t kMaximumSampleRate = 0x22C8;
inline constexpr uint32_t kTimingEngine = 0x2F80;
inline constexpr uint32_t kStartCount = 0x190F;

// The line value the timing settings take (0xFFFFFFFF for none) and the signal
// that goes with it.
inline constexpr uint32_t kLineValue = 0x2250;
inline constexpr uint32_t kSignal = 0x224F;

// What a timing expert holds for the framework: the view of the device kind,
// a time in seconds the settings take as a milliseconds code, the two
// capacities the data-transfer sub-expert fills, and a word no one here reads.
inline constexpr uint32_t kDeviceKindView = 0x306F;
inline constexpr uint32_t kTimeSeconds = 0x2554;
inline constexpr uint32_t kOnboardCapacity = 0x2552;
inline constexpr uint32_t kTransferCapacity = 0x2553;
inline constexpr uint32_t kFrameworkHeldWord = 0x30FC;

// Hardware-timed single point: how the timing expert waits, after how many
// reads a late sample clock is reported, whether a late one is a warning
// rather than an error, and the value the device copies into the single-point
// settings.
inline constexpr uint32_t kTimingWaitMode = 0x22EF;
inline constexpr uint32_t kLateCheckAfterReads = 0x22ED;
inline constexpr uint32_t kLateAsWarning = 0x22EE;
inline constexpr uint32_t kSinglePointValue = 0x2319;

// The input side of a device's transfer: the onboard buffer compile computes,
// whether new samples overwrite unread ones, and the interval that goes with
// the read wait mode.
inline constexpr uint32_t kInputOnboardBuffer = 0x230A;
inline constexpr uint32_t kOverwriteMode = 0x1211;
inline constexpr uint32_t kReadWaitInterval = 0x22B0;

// The output side: the buffer and its onboard share per channel, how much one
// transfer request moves, the write wait mode and the sleep time that goes
// with it.
inline constexpr uint32_t kOutputBufferSize = 0x186D;
inline constexpr uint32_t kOutputOnboardBuffer = 0x230B;
inline constexpr uint32_t kOutputTransferRequestSize = 0x2315;
inline constexpr uint32_t kWriteWaitMode = 0x22B1;
inline constexpr uint32_t kWriteSleepTime = 0x22B2;

// An output task's regeneration and what it does when its buffer runs empty
// or full.
inline constexpr uint32_t kRegenerationMode = 0x1453;
inline constexpr uint32_t kUnderflowBehavior = 0x2961;
inline constexpr uint32_t kOverflowBehavior = 0x2EFC;

// An AI channel's transfer on USB (size and count of the transfers) and the
// FIFO level a request condition waits for.
inline constexpr uint32_t kUSBTransferSize = 0x2A8E;
inline constexpr uint32_t kUSBTransferCount = 0x3000;
inline constexpr uint32_t kRequestFIFOLevel = 0x230C;

// What every channel holds: its type, a string kept for the framework, and the
// filter switch (one value for all channels of a task).
inline constexpr uint32_t kChannelType = 0x187F;
inline constexpr uint32_t kSharedChannelString = 0x1926;
inline constexpr uint32_t kFilterSwitch = 0x2EC8;

// An AI channel's front end: voltage or current excitation, the filter's
// cut-off frequency and the resistance configuration (its wire count).
inline constexpr uint32_t kExcitationVoltageOrCurrent = 0x17F6;
inline constexpr uint32_t kFilterCutOff = 0x1803;
inline constexpr uint32_t kResistanceConfiguration = 0x1881;

// An AI channel's cold-junction compensation: the cold-junction channel, its
// source and capability, and the class name of the sensor range initializer.
inline constexpr uint32_t kCJCChannel = 0x1920;
inline constexpr uint32_t kCJCSource = 0x18F1;
inline constexpr uint32_t kCJCCapability = 0x1D52;
inline constexpr uint32_t kSensorInitializer = 0x1924;

// An AI channel's wiring: its positive and negative terminals, the connector
// of its input and the name of the device it is wired to.
inline constexpr uint32_t kPositiveTerminal = 0x21CE;
inline constexpr uint32_t kNegativeTerminal = 0x21CF;
inline constexpr uint32_t kConnectorName = 0x2295;
inline constexpr uint32_t kWiringDeviceName = 0x21CA;

// The analog output channel's range, output limits, DAC reference and offset,
// and whether the DAC reference may be connected to ground.
inline constexpr uint32_t kOutputRangeHigh = 0x182E;
inline constexpr uint32_t kOutputRangeLow = 0x182D;
inline constexpr uint32_t kOutputMaximumValue = 0x1186;
inline constexpr uint32_t kOutputMinimumValue = 0x1187;
inline constexpr uint32_t kDACReferenceValue = 0x1832;
inline constexpr uint32_t kDACOffsetValue = 0x2255;
inline constexpr uint32_t kGroundDACReferencePermission = 0x1830;

// The analog output channel's transfer attributes: the request condition,
// regeneration from the onboard buffer only, writes through mapped registers
// and, on USB products, the transfer size and count.
inline constexpr uint32_t kOutputTransferCondition = 0x183C;
inline constexpr uint32_t kOutputOnboardOnly = 0x183A;
inline constexpr uint32_t kOutputMemoryMapping = 0x188F;
inline constexpr uint32_t kOutputUSBTransferSize = 0x2A8F;
inline constexpr uint32_t kOutputUSBTransferCount = 0x3001;

// The analog output device's two per-channel DAC queries: the OR of the
// channels' answers and the names of the channels that answered non-zero.
inline constexpr uint32_t kDACFirstQueryAny = 0x29EA;
inline constexpr uint32_t kDACFirstQueryChannels = 0x29EB;
inline constexpr uint32_t kDACSecondQueryAny = 0x29EC;
inline constexpr uint32_t kDACSecondQueryChannels = 0x29ED;

// The digital channel group's transfer attributes, per side: the mechanism,
// the request condition, the user-mode memory mapping and, on USB products,
// the transfer size and count; the output side may also regenerate from
// onboard memory only.
inline constexpr uint32_t kDigitalInputTransferMechanism = 0x2263;
inline constexpr uint32_t kDigitalInputTransferCondition = 0x2264;
inline constexpr uint32_t kDigitalInputMemoryMapping = 0x296A;
inline constexpr uint32_t kDigitalInputUSBTransferSize = 0x2A90;
inline constexpr uint32_t kDigitalInputUSBTransferCount = 0x3002;
inline constexpr uint32_t kDigitalOutputTransferMechanism = 0x2266;
inline constexpr uint32_t kDigitalOutputTransferCondition = 0x2267;
inline constexpr uint32_t kDigitalOutputMemoryMapping = 0x296B;
inline constexpr uint32_t kDigitalOutputUSBTransferSize = 0x2A91;
inline constexpr uint32_t kDigitalOutputUSBTransferCount = 0x3003;
inline constexpr uint32_t kDigitalOutputOnboardOnly = 0x2265;

// A digital line's input filter setting (0 on the PFI subdevices).
inline constexpr uint32_t kLineInputFilter = 0x2EFE;

// Digital change detection: the two line lists, the enable of the port
// settings, and the overflow indication read from the run time.
inline constexpr uint32_t kFirstChangeDetectionLines = 0x2195;
inline constexpr uint32_t kSecondChangeDetectionLines = 0x2196;
inline constexpr uint32_t kChangeDetectionPortSettingsEnable = 0x2EFA;
inline constexpr uint32_t kChangeDetectionOverflow = 0x2194;

}  // namespace nAttributes
}  // namespace nQVTARNR100
