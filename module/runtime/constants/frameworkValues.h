// The framework's numbers that the module writes and compares, named once:
// the enumerated values its attributes hold, grouped by the enumeration type
// of platform/vtxfu/vtxa/enumerations.h they belong to (values of attributes
// held as plain 32-bit numbers have groups of their own), the identifiers of
// the device and task properties the module reads from the configuration
// store, the codes of the control operations, and the keys of the items a
// status description is made of.
//
// Every module file takes these names; none defines one of these numbers
// under a name of its own (scripts/check-module-rules refuses it).  A file
// that needs a value in another integer type converts the name where it uses
// it.
#pragma once

#include <cstdint>

namespace nQVTARNR100 {
namespace nValues {

// The framework's "none" value, shared by every enumeration that has one
// (trigger types, excitation source, auto zero, timing engine).
inline constexpr int32_t kNone = 10230;

// tAcquisitionType: the sample mode.
inline constexpr int32_t kAcquisitionFinite = 10178;
inline constexpr int32_t kAcquisitionContinuous = 10123;
inline constexpr int32_t kAcquisitionHardwareTimedSinglePoint = 12522;

// tSampleTimingType.
inline constexpr int32_t kSampleTimingSampleClock = 10388;
inline constexpr int32_t kSampleTimingOnDemand = 10390;
inline constexpr int32_t kSampleTimingChangeDetection = 12504;

// tWaitMode: how a read waits for the next sample: until the device signals
// it, by polling without pause, by polling and yielding the processor between
// polls, or by sleeping the wait interval between polls.
inline constexpr int32_t kWaitModeBlock = 12523;
inline constexpr int32_t kWaitModePoll = 12524;
inline constexpr int32_t kWaitModeYield = 12525;
inline constexpr int32_t kWaitModeSleep = 12547;

// The data-transfer mechanism of a channel (a plain 32-bit attribute).
inline constexpr int32_t kTransferMechanismDMA = 10054;
inline constexpr int32_t kTransferMechanismInterrupts = 10204;
inline constexpr int32_t kTransferMechanismProgrammedIO = 10264;
inline constexpr int32_t kTransferMechanismUSBBulk = 12590;

// tInputDataTransferCondition.
inline constexpr int32_t kInputConditionOnChange = 10237;
inline constexpr int32_t kInputConditionOnHalfFull = 10238;
inline constexpr int32_t kInputConditionNotEmpty = 10241;
inline constexpr int32_t kInputConditionPretrigger = 12546;
inline constexpr int32_t kInputConditionOnBlock = 12577;

// tOutputDataTransferCondition.
inline constexpr int32_t kOutputConditionEmpty = 10235;
inline constexpr int32_t kOutputConditionHalfEmpty = 10239;
inline constexpr int32_t kOutputConditionNotFull = 10242;

// tOverwriteMode.
inline constexpr int32_t kOverwriteUnreadSamples = 10252;
inline constexpr int32_t kDoNotOverwriteUnreadSamples = 10159;

// tRegenerationMode.
inline constexpr int32_t kAllowRegeneration = 10097;
inline constexpr int32_t kDoNotAllowRegeneration = 10158;

// The kind of reference trigger an input transfer knows of (a plain 32-bit
// attribute).
inline constexpr int32_t kReferenceTriggerKindNone = 10425;
inline constexpr int32_t kReferenceTriggerKindSet = 12578;
inline constexpr int32_t kReferenceTriggerKindPretrigger = 12579;

// Trigger types (start, reference, pause and arm-start triggers).
inline constexpr int32_t kTriggerAnalogEdge = 10099;
inline constexpr int32_t kTriggerAnalogLevel = 10101;
inline constexpr int32_t kTriggerAnalogWindow = 10103;
inline constexpr int32_t kTriggerDigitalEdge = 10150;
inline constexpr int32_t kTriggerDigitalLevel = 10152;

// tSlope and tEdge.
inline constexpr int32_t kSlopeRising = 10280;
inline constexpr int32_t kEdgeFalling = 10171;

// tActiveLevel and tLevel.
inline constexpr int32_t kLevelAbove = 10093;
inline constexpr int32_t kLevelBelow = 10107;
inline constexpr int32_t kLevelLow = 10214;

// tWindowTriggerCondition1 and tWindowTriggerCondition2.
inline constexpr int32_t kWindowEntering = 10163;
inline constexpr int32_t kWindowInside = 10199;
inline constexpr int32_t kWindowLeaving = 10251;

// tPolarity.
inline constexpr int32_t kPolarityInverted = 10096;

// tChannelType.
inline constexpr int32_t kChannelTypeAnalogInput = 10100;
inline constexpr int32_t kChannelTypeAnalogOutput = 10102;

// tCoupling.
inline constexpr int32_t kCouplingAC = 10045;
inline constexpr int32_t kCouplingDC = 10050;
inline constexpr int32_t kCouplingGround = 10066;

// tTerminalConfiguration.
inline constexpr int32_t kTerminalNonReferencedSingleEnded = 10078;
inline constexpr int32_t kTerminalReferencedSingleEnded = 10083;
inline constexpr int32_t kTerminalDifferential = 10106;
inline constexpr int32_t kTerminalPseudoDifferential = 12529;

// tExcitationVoltageOrCurrent and tUsageTypeAI: a voltage or a current.
inline constexpr int32_t kVoltage = 10322;
inline constexpr int32_t kCurrent = 10134;

// tUsageTypeAI: the further measurement types of an analog input or
// multimeter channel.
inline constexpr int32_t kUsageResistance = 10278;
inline constexpr int32_t kUsageStrainGage = 10300;
inline constexpr int32_t kUsageTemperatureRTD = 10301;
inline constexpr int32_t kUsageTemperatureThermistor = 10302;
inline constexpr int32_t kUsageVoltageCustomWithExcitation = 10323;
// A voltage whose range entries are chosen without regard to excitation.
inline constexpr int32_t kUsageVoltageNoExcitationFilter = 10303;
inline constexpr int32_t kUsageVoltageACRMS = 10350;
inline constexpr int32_t kUsageCurrentACRMS = 10351;
inline constexpr int32_t kUsageForceBridge = 15899;
inline constexpr int32_t kUsagePressureBridge = 15902;
inline constexpr int32_t kUsageTorqueBridge = 15905;
inline constexpr int32_t kUsageBridge = 15908;

// tExcitationSource.
inline constexpr int32_t kSourceInternal = 10200;
inline constexpr int32_t kSourceExternal = 10167;

// Auto zero (a plain 32-bit attribute).
inline constexpr int32_t kAutoZeroOnce = 10164;
inline constexpr int32_t kAutoZeroEverySample = 10244;

// tBridgeConfiguration and tResistanceConfiguration.
inline constexpr int32_t kBridgeUnitsOhms = 10270;

// tExportAction and the exported signals.
inline constexpr int32_t kExportSampleStart = 10265;
inline constexpr int32_t kExportScanInProgress = 10210;

// tMFXAIConvertTimebaseSource and the timebases of a clock.
inline constexpr int32_t kTimebaseMaster = 10282;
inline constexpr int32_t kTimebaseSampleClock = 10284;
inline constexpr int32_t kTimebase20MHz = 12537;
inline constexpr int32_t kTimebase80MHz = 14636;
inline constexpr int32_t kTimebase100MHz = 15857;

// tDigitalWidthUnits: units of a delay.
inline constexpr int32_t kDelayInSamplePeriods = 10286;
inline constexpr int32_t kDelayInTicks = 10304;
inline constexpr int32_t kDelayInSeconds = 10364;

// tSignal: the signals a timing attribute pairs with a source.
inline constexpr int32_t kSignalLineEnable = 12487;
inline constexpr int32_t kSignalPulse = 12530;
inline constexpr int32_t kSignalChangeDetection = 12511;

// The calibration adjustment kind read from a calibration descriptor.
inline constexpr int32_t kAdjustmentKindKey = 10757;
// The adjustment kind that selects the reference-value adjustment.
inline constexpr uint32_t kAdjustmentReferenceValue = 14830;

// tUnderflowBehavior: whether an output that runs out of data keeps going
// (and the settings' underflow-not-pause word is 1) or pauses until data
// arrives.
inline constexpr int32_t kUnderflowDoNotPause = 14615;
inline constexpr int32_t kUnderflowPauseUntilData = 14616;

// tOverflowBehavior: the values the framework pairs with the two underflow
// behaviours (kUnderflowDoNotPause with the first, kUnderflowPauseUntilData
// with the second); no other pair is accepted.
inline constexpr int32_t kOverflowPairedWithDoNotPause = 15862;
inline constexpr int32_t kOverflowPairedWithPause = 15863;

// The on-board sample clock's timing engine (a plain 32-bit attribute, or
// kNone): the timing settings carry it as engine 1 or engine 2.
inline constexpr int32_t kTimingEngineOne = 15889;
inline constexpr int32_t kTimingEngineTwo = 15888;

// The units the CJC accessory channel's units attribute starts with.
inline constexpr int32_t kCJCUnitsAccessoryDefault = 15952;

// The configuration store's class of device objects.
inline constexpr uint32_t kStorageClassDevice = 14798;

// How a device's class says its firmware update is forced: by the driver,
// or not by it.
inline constexpr int32_t kForcedUpdateNotByDriver = 16039;
inline constexpr int32_t kForcedUpdateByDriver = 16040;

// The calibration storage of the EEPROM: its two calibration areas and the
// items an area holds.
inline constexpr uint32_t kEEPROMSelfCalibrationArea = 14693;
inline constexpr uint32_t kEEPROMExternalCalibrationArea = 14694;
inline constexpr uint32_t kEEPROMCalibrationTimeItem = 14687;
inline constexpr uint32_t kEEPROMCalibrationTemperatureItem = 14688;
inline constexpr uint32_t kEEPROMReferenceValueItem = 14689;
inline constexpr uint32_t kEEPROMCalibrationLabelItem = 14690;
inline constexpr uint32_t kEEPROMFactoryPasswordItem = 14691;
inline constexpr uint32_t kEEPROMExternalPasswordItem = 14692;

}  // namespace nValues

// Identifiers of the properties of a device or task in the configuration
// store.
namespace nProperties {

inline constexpr uint32_t kProductID = 0x58C00010;
inline constexpr uint32_t kCJCSensorPresent = 0x58C00015;
inline constexpr uint32_t kConnectorNumber = 0x58C00021;
inline constexpr uint32_t kDeviceUsable = 0x58C00023;
// The device's simulated flag; the AI device expert reads it as its data
// format flag.
inline constexpr uint32_t kSimulatedDevice = 0x58C00025;
inline constexpr uint32_t kStoredStatusCode = 0x5AC00024;
inline constexpr uint32_t kCabledDevice = 0x20C0001E;
inline constexpr uint32_t kCabledAccessory = 0x20C0001F;
inline constexpr uint32_t kCalibrationBlob = 0xE2C00014;
inline constexpr uint32_t kChildObjects = 0xEEC00020;

}  // namespace nProperties

// The codes of the control operations an expert adds for a deployed settings
// object: its runtime primitive carries the task through commit, start, stop
// and uncommit, and a timing controller or transfer engine that runs beside
// the task's timing takes the auxiliary start and stop.
namespace nControlOperations {

inline constexpr uint32_t kCommit = 1;
inline constexpr uint32_t kStart = 2;
inline constexpr uint32_t kStop = 3;
inline constexpr uint32_t kUncommit = 4;
inline constexpr uint32_t kAuxiliaryStart = 4100;
inline constexpr uint32_t kAuxiliaryStop = 4101;

}  // namespace nControlOperations

// Keys of the items of a status description.
namespace nReportItems {

inline constexpr int32_t kChannelName = 0;
inline constexpr int32_t kDeviceGUID = 1;
inline constexpr int32_t kFilePath = 2;
inline constexpr int32_t kSettingName = 3;
inline constexpr int32_t kSourceTerminal = 5;
inline constexpr int32_t kAllowedValues = 19;
inline constexpr int32_t kPropertyValue = 25;
inline constexpr int32_t kPhysicalChannel = 30;
inline constexpr int32_t kNewChannelName = 31;
inline constexpr int32_t kValue = 36;
inline constexpr int32_t kTerminalNames = 42;
inline constexpr int32_t kProperty = 43;
inline constexpr int32_t kCount = 45;
inline constexpr int32_t kChannelCount = 51;
inline constexpr int32_t kEntries = 67;
inline constexpr int32_t kMaximumEntries = 68;
inline constexpr int32_t kChannel = 69;
inline constexpr int32_t kRate = 81;
inline constexpr int32_t kAttributeValue = 83;
inline constexpr int32_t kBufferSize = 84;
inline constexpr int32_t kMinimumPostTriggerSamples = 85;
inline constexpr int32_t kHeader = 86;
inline constexpr int32_t kBufferSizeInSamples = 100;
inline constexpr int32_t kDeviceChannelName = 108;
inline constexpr int32_t kMaximum = 115;
inline constexpr int32_t kMinimum = 116;
inline constexpr int32_t kRelatedProperty = 122;
inline constexpr int32_t kLimit = 136;
inline constexpr int32_t kOutputLimit = 141;
inline constexpr int32_t kScaleName = 145;
inline constexpr int32_t kLow = 152;
inline constexpr int32_t kHigh = 153;
inline constexpr int32_t kAttribute = 166;
inline constexpr int32_t kReferenceMinimum = 179;
inline constexpr int32_t kReferenceMaximum = 180;
inline constexpr int32_t kAllowedEnumValues = 197;
inline constexpr int32_t kTimeout = 200;
inline constexpr int32_t kMaximumPostTriggerSamples = 205;
inline constexpr int32_t kConverterRateHeader = 208;
inline constexpr int32_t kScanRateHeader = 209;
inline constexpr int32_t kFIFOSamples = 263;

}  // namespace nReportItems
}  // namespace nQVTARNR100
