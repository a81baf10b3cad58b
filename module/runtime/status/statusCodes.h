// The framework's status codes that more than one module file reports,
// named once.  A file names a code locally only where the code carries a
// meaning particular to that file, and then defines its name from these.
#pragma once

#include <cstdint>

namespace nQVTARNR100 {

// General codes of the framework.
inline constexpr int32_t kStatusNullName = -50002;
inline constexpr int32_t kStatusBadArgument = -50003;
inline constexpr int32_t kStatusNullObject = -50004;
inline constexpr int32_t kStatusZeroSize = -50005;
inline constexpr int32_t kStatusTimerRunning = -50006;
inline constexpr int32_t kStatusInternalError = -50150;
inline constexpr int32_t kStatusTooLarge = -50175;
inline constexpr int32_t kStatusFileNotOpened = -50204;
inline constexpr int32_t kStatusLengthUnknown = -50209;
inline constexpr int32_t kStatusNotSupported = -50256;
inline constexpr int32_t kStatusNotFound = -50303;
inline constexpr int32_t kStatusMemoryFull = -50352;
inline constexpr int32_t kStatusPropertyMissing = -50401;
inline constexpr int32_t kStatusAbstractClass = -88306;
inline constexpr int32_t kStatusWrongInterface = -89000;
// A read past the end of a stream or parameter block (a warning).
inline constexpr int32_t kStatusStreamOverrun = 88800;

// Codes of the task's attributes.
inline constexpr int32_t kStatusValueOutOfRange = -200077;
inline constexpr int32_t kStatusInvalidRange = -200082;
inline constexpr int32_t kStatusChannelsDiffer = -200106;
inline constexpr int32_t kStatusPasswordTooLong = -200109;
inline constexpr int32_t kStatusNotTheSession = -200112;
inline constexpr int32_t kStatusTimebaseRateUnknown = -200132;
inline constexpr int32_t kStatusTickRateUnknown = -200149;
inline constexpr int32_t kStatusInvalidData = -200157;
inline constexpr int32_t kStatusMemoryMappedNotSupported = -200169;
inline constexpr int32_t kStatusPhysicalChannelNotFound = -200170;
inline constexpr int32_t kStatusAttributeNotSupported = -200197;
inline constexpr int32_t kStatusTooFewPostTriggerSamples = -200213;
inline constexpr int32_t kStatusAnalogTriggerUnsupported = -200214;
inline constexpr int32_t kStatusUserMappingUnavailable = -200215;
inline constexpr int32_t kStatusBufferedWithoutTiming = -200217;
inline constexpr int32_t kStatusUntimedNeedsProgrammedIO = -200218;
inline constexpr int32_t kStatusConflictingTriggerSettings = -200261;
inline constexpr int32_t kStatusTriggerWithoutHardwareTiming = -200262;
inline constexpr int32_t kStatusNotADedicatedTerminal = -200265;
inline constexpr int32_t kStatusDeviceNotUsable = -200324;
inline constexpr int32_t kStatusRateAboveLimit = -200332;
inline constexpr int32_t kStatusNoTemperatureSensor = -200338;
inline constexpr int32_t kStatusBufferAboveOutputLimit = -200341;
inline constexpr int32_t kStatusChannelTwice = -200371;
inline constexpr int32_t kStatusCalibrationNotSupported = -200445;
inline constexpr int32_t kStatusAttributeNotChangeable = -200452;
inline constexpr int32_t kStatusSelfCalibrationIncomplete = -200545;
inline constexpr int32_t kStatusAttributesLocked = -200557;
inline constexpr int32_t kStatusRegenerationNotAllowed = -200656;
inline constexpr int32_t kStatusGroundNotAllowed = -200669;
inline constexpr int32_t kStatusSinglePointBuffered = -200690;
inline constexpr int32_t kStatusWaitModeBuffered = -200691;
inline constexpr int32_t kStatusAudioWithAnalogInput = -200713;
inline constexpr int32_t kStatusNoTriggerSource = -200797;
inline constexpr int32_t kStatusCountsWithoutBuffer = -200848;
inline constexpr int32_t kStatusTransferSizeNotMultiple = -200877;
inline constexpr int32_t kStatusWaitModeUnbuffered = -200923;
inline constexpr int32_t kStatusSinglePointWaitMode = -200924;
inline constexpr int32_t kStatusSinglePointNotHardwareTimed = -200997;
inline constexpr int32_t kStatusTimedUnbufferedUSB = -201025;
inline constexpr int32_t kStatusBufferedProgrammedIOUSB = -201026;
inline constexpr int32_t kStatusAudioSoftwareTimed = -201087;
inline constexpr int32_t kStatusNotOnThisBus = -201262;
inline constexpr int32_t kStatusStartCountConflict = -201320;
inline constexpr int32_t kStatusValueUnset = -213706;

// The product has no entry in a product table.
inline constexpr int32_t kStatusProductNotSupported = -223747;
// The product's connector has no entry in the accessory table.
inline constexpr int32_t kStatusNoConnectorEntry = -223744;
// A session is already open on the device.
inline constexpr int32_t kStatusSessionOpen = -224628;

// Codes of a running task's transfer.
// The input timer's errors while samples are read: a conversion started
// before the last one ended, samples overwritten before they were read, and
// the timer's further error bit.
inline constexpr int32_t kStatusInputOverrun = -200019;
inline constexpr int32_t kStatusInputOverflow = -200361;
inline constexpr int32_t kStatusInputTimerError = -201319;
// A task asked for its input or output stream has none.
inline constexpr int32_t kStatusTaskWithoutStream = -200092;
// An operation of an output or input stream that needs a buffered transfer.
inline constexpr int32_t kStatusOutputNeedsBuffer = -200454;
inline constexpr int32_t kStatusInputNeedsBuffer = -200455;
// A read or write moved another number of samples than was asked.
inline constexpr int32_t kStatusIncompleteTransfer = -200697;
// A hardware-timed single-point write found the previous update not yet
// taken; a wait for the next sample clock saw more than one clock pass.
inline constexpr int32_t kStatusLateWrite = -200748;
inline constexpr int32_t kStatusSampleClockMissed = -209802;
// Two linked attributes (underflow and overflow behaviour) hold values that
// do not pair up.
inline constexpr int32_t kStatusLinkedAttributesConflict = -201292;

// A registry key or value could not be opened or read, for a reason other
// than a missing key or value.
inline constexpr int32_t kStatusRegistryFailed = -50202;

// Warnings.
// A timer's counter read behind the timer's start: the timebase ran
// backwards.
inline constexpr int32_t kStatusTimebaseBackwards = 50202;
// A requested rate above the rate the device allows.
inline constexpr int32_t kStatusRateAboveLimitWarning = 200012;
// A rate below the device's lowest was raised to it.
inline constexpr int32_t kStatusRateRaisedToMinimum = 200027;
// The warning forms of a late write and a missed sample clock.
inline constexpr int32_t kStatusLateWriteWarning = 200033;
inline constexpr int32_t kStatusSampleClockMissedWarning = 209802;
// A rate above the onboard clock's limit.
inline constexpr int32_t kStatusRateAboveOnboardLimit = 200036;

}  // namespace nQVTARNR100
