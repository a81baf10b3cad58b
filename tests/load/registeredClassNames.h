// Every class name the module registers, with its abstract flag and whether
// the class is built yet.  The flag `built` is switched on as each
// subsystem's classes land; the load test then requires the registration.
#pragma once

#include <cstring>
#include <string>

namespace nQVTESTLOAD {

struct tExpectedClass {
  const char* name;
  bool isAbstract;
  bool built;
};

inline constexpr bool A = true;   // abstract
inline constexpr bool C = false;  // concrete

inline constexpr tExpectedClass kExpectedClasses[] = {
    // Expert base layer and runtime settings
    {"nQVTARNX100::iAnalogTriggerCalibrationDataRetriever", A, false},
    {"nQVTARNX100::iChipAnalogTriggerSubExpert", A, true},
    {"nQVTARNX100::tAPFIAnalogTriggerSubExpert", C, true},
    {"nQVTARNX100::tChannelExpertScaler", A, true},
    {"nQVTARNX100::tFixedFreqTimebaseSubExpert", C, true},
    {"nQVTARNX100::tMFXPhysicalChannelSupplier", C, true},
    {"nQVTARNX100::tOutputRouteExpert", C, true},
    {"nQVTARNX100::tPhysicalChannelSupplier", C, true},
    {"nQVTARNX100::tScalingChannelExpert", A, true},
    {"nQVTARNX100::tTimebaseSubExpert", A, true},
    {"nQVTARNX100::tTimingExpert", C, true},
    {"nQVTARNX100::tWaitForNextSampleClockExpert", C, true},
    {"nQVTARNR100::tCalPWMSettings", C, true},
    {"nQVTARNR100::tTemperatureSensorSettings", C, true},
    {"nQVTARNR100::tEEPROMSettings", C, true},
    {"nQVTARNR100::tAnalogTriggerSettings", C, true},
    {"nQVTARNR100::tRemotingCalibrationManagerSettings", C, true},
    {"nQVTARNR100::tAOBankSettings", C, true},
    {"nQVTARNR100::tKORACDIOImmedDigSettings", C, true},
    {"nQVTARNR100::tInputDMATransferSettings", C, true},
    {"nQVTARNR100::tInputHWTSPControllerSettings", C, true},
    {"nQVTARNR100::tInputImmediateTransferSettings", C, true},
    {"nQVTARNR100::tInputTimingControllerSettings", C, true},
    {"nQVTARNR100::tAORefactorDACSettings", C, true},
    {"nQVTARNR100::tAOImmedTransferSettings", C, true},
    {"nQVTARNR100::tAORefactorMemoryMappedSettings", C, true},
    {"nQVTARNR100::tAIScanningFrontEndSettings", C, true},
    {"nQVTARNR100::tOutputDMATransferSettings", C, true},
    {"nQVTARNR100::tOutputFIFOTransferSettings", C, true},
    {"nQVTARNR100::tOutputTimingControllerSettings", C, true},
    {"nQVTARNR100::tKORAChangeDetectionSettings", C, true},
    {"nQVTARNR100::tOutputHWTSPControllerSettings", C, true},
    {"nQVTARNR100::tDMMSettings", C, true},
    // AI experts
    {"nQVTARNX100::iCalibrationDataRetriever", A, true},
    {"nQVTARNX100::iCapsProvider", A, true},
    {"nQVTARNX100::tChildAccessoriesPhysicalChannelMapper", C, true},
    {"nQVTARNX100::tCJCAccessoryChannelExpert", C, true},
    {"nQVTARNX100::tCJCAccessoryDeviceExpert", C, true},
    {"nQVTARNX100::tConnectionDeviceExpert", C, true},
    {"nQVTARNX100::iAICalibrationDataRetriever", A, true},
    {"nQVTARNX100::tAIChannelExpert", C, true},
    {"nQVTARNX100::tAIConversionLevelTimingExpert", C, true},
    {"nQVTARNX100::tAIDeviceExpert", C, true},
    {"nQVTARNX100::tAISampleLevelTimingExpert", C, true},
    {"nQVTARNX100::tAITimingExpert", A, true},
    {"nQVTARNX100::tDummyAICalibrationDataRetriever", C, true},
    {"nQVTARNX100::tZCalAICalibrationDataRetriever", C, true},
    {"nQVTARNX100::tSampleOutputRouteExpert", C, true},
    {"nQVTARNX100::iAOCalibrationDataRetriever", A, true},
    {"nQVTARNX100::tDummyAOCalibrationDataRetriever", C, true},
    {"nQVTARNX100::tZCalAOCalibrationDataRetriever", C, true},
    {"nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever", C, true},
    {"nQVTARNX100::tKORAAIConversionLevelTimingExpert", C, true},
    {"nQVTARNX100::tKORAAISampleLevelTimingExpert", C, true},
    {"nQVTARNX100::tTovanKORAAISampleLevelTimingExpert", C, true},
    // AO experts
    {"nQVTARNX100::tAORefactorChannelExpert", C, true},
    {"nQVTARNX100::tAORefactorDeviceExpert", C, true},
    {"nQVTARNX100::tAORefactorTimingExpert", C, true},
    {"nQVTARNX100::tKORAAORefactorTimingExpert", C, true},
    // Digital I/O experts
    {"nQVTARNX100::tMFXDigDeviceExpert", C, true},
    {"nQVTARNX100::tCDIOChannelExpert", C, true},
    {"nQVTARNX100::tKORACDIODeviceExpert", C, true},
    {"nQVTARNX100::tKORACDIOInputStreamSettingsBuilder", C, true},
    {"nQVTARNX100::tKORACDIOInputTimingExpert", C, true},
    {"nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder", C, true},
    {"nQVTARNX100::tKORACDIOOutputTimingExpert", C, true},
    {"nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder", C, true},
    // User-mode supervisors and primitives
    {"nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>", C, true},
    {"nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>", C, true},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>", C, true},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>", C, true},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>", C, true},
    {"nQVTARNR100::tDunmarAOMemoryMappedSupervisor", C, true},
    {"nQVTARNR100::tKORAAOMemoryMappedSupervisor", C, true},
    {"nQVTARNR100::tKORACDIOUserImmedDigSupervisor", C, true},
    {"nQVTARNR100::tInputUserImmediateTransferSupervisor", C, true},
    {"nQVTARNR100::iInputTimingControllerSupervisor", A, true},
    {"nQVTARNP100::iInputImmediateTransferPrimitiveFactory", A, true},
    {"nQVTARNP100::tKORAInputHWTSPControllerPrimitive", C, true},
    {"nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive", C, true},
    {"nQVTARNP100::tKORAAO_HWTSPControllerPrimitive", C, true},
    {"nQVTARNP100::tKORADO_HWTSPControllerPrimitive", C, true},
    // Calibration
    {"nQVTARNR100::iZCalBoardCalibrator", A, true},
    {"nQVTARNR100::tZCalBoardCalibrator", C, true},
    {"nQVTARNR100::tZCalVTSLoader", C, true},
    {"nQVTARNR100::iVTSCalBlobUpdater", A, true},
    {"nQVTARNR100::tTSD814CalibrationTemperature", C, true},
    {"nQVTARNR100::tTSH75CalibrationTemperature", C, true},
    {"nQVTARNR100::tTSA50CalibrationTemperature", C, true},
    {"nQVTARNR100::iAORuntimeManager", A, true},
    {"nQVTARNR100::tZCalCalibrationManager", C, true},
    {"nQVTARNR100::tMFXEEPROMRuntimeManager", C, true},
    {"nQVTARNR100::tSimulatedCalibrationManager", C, true},
    {"nQVTARNR100::tBaseEEPROMSupervisor", A, true},
    {"nQVTARNR100::tBaseMFXCalibrationManager", A, true},
    {"nQVTARNR100::tRemotingCalibrationManager", C, true},
    {"nQVTARNR100::tAORefactorRuntimeManager", C, true},
    {"nQVTARNR100::tDunmarAORuntimeManager", C, true},
    {"nQVTARNR100::tMarlotBoardCalibrator", C, true},
    {"nQVTARNR100::tKeswinBoardCalibrator", C, true},
    {"nQVTARNR100::tBrenBetterBoardCalibrator", C, true},
    {"nQVTARNR100::tBrenGoodBoardCalibrator", C, true},
    {"nQVTARNR100::tDunmarBoardCalibrator", C, true},
    {"nQVTARNR100::tTovanBoardCalibrator", C, true},
    // Device bring-up, routing topographies and device services
    {"nQVTARNR100::tAttributeReflector", C, true},
    {"nQVTARNR100::tNetworkVersion", C, true},
    {"nQVTARNR100::tNEXUDeviceCapabilities", C, true},
    {"nQVTARNR100::tKORACapsResolver", C, true},
    {"nQVTARNR100::tDriverFinalizer", C, true},
    {"nQVTARNR100::tKeswinDriverClient", C, true},
    {"nQVTARNR100::tMarlotDriverClient", C, true},
    {"nQVTARNR100::tBrenDriverClient", C, true},
    {"nQVTARNR100::tDunmarDriverClient", C, true},
    {"nQVTARNR100::tTovanDriverClient", C, true},
    {"nQVTARNR100::tGrumbelDriverInitializer", C, true},
    {"nQVTARNR100::tKeswinDriverInitializer", C, true},
    {"nQVTARNR100::tBrenDriverInitializer", C, true},
    {"nQVTARNR100::tTarnelDriverInitializer", A, true},
    {"nQVTARNR100::tDeviceFirmwareManager", C, true},
    {"nQVTARNR100::tFirmwareAction", C, true},
    {"nnokbusBren::tTopography", C, true},
    {"nPXIKeswin::tTopography", C, true},
    {"nPXIBren::tTopography", C, true},
    {"nPXIDunmarSinglePFIPort::tTopography", C, true},
    {"nPXIDunmarTwoPFIPort::tTopography", C, true},
    {"nPXITovan::tTopography", C, true},
    {"nKBUSKeswin::tTopography", C, true},
    {"nKBUSBren::tTopography", C, true},
    {"nKBUSDunmarSinglePFIPort::tTopography", C, true},
    {"nLumox::tTopography", C, true},
    {"nusbnoKBUSKeswin::tTopography", C, true},
    {"nusbKBUSKeswin::tTopography", C, true},
    // Student-device DMM
    {"nQVTARNR100::tLumo_VTSLoader", C, true},
    {"nQVTARNR100::tMX981DMMUserSupervisor", C, true},
    {"nQVTARNR100::tLumo_DMMUserSettings", C, true},
    {"nQVTARNX100::tDMMChannelExpert", A, true},
    {"nQVTARNX100::tDMMDeviceExpert", A, true},
    {"nQVTARNX100::tLumo_DMMCalibrationDataRetriever", C, true},
    {"nQVTARNX100::tLumo_DMMChannelExpert", C, true},
    {"nQVTARNX100::tLumo_DMMDeviceExpert", C, true},
    // Generated range initializers
    {"nQVTARNX100::tAccKCJCChanARI", C, true},
    {"nQVTARNX100::tAccKAIChanARI", C, true},
    {"nQVTARNX100::tAccLCJCChanARI", C, true},
    {"nQVTARNX100::tAccLAIChanARI", C, true},
    {"nQVTARNX100::tAccMCJCChanARI", C, true},
    {"nQVTARNX100::tAccMAIChanARI", C, true},
    {"nQVTARNX100::tAccNCJCChanARI", C, true},
    {"nQVTARNX100::tAccNAIChanARI", C, true},
    {"nQVTARNX100::tAccRAutoZeroChanARI", C, true},
    {"nQVTARNX100::tAccRCJCChanARI", C, true},
    {"nQVTARNX100::tAccRAIChanCJC0ARI", C, true},
    {"nQVTARNX100::tAccRAIChanCJC1ARI", C, true},
    {"nQVTARNX100::tAccRAIChanCJC2ARI", C, true},
    {"nQVTARNX100::tAccKCJCSensorARI", C, true},
    {"nQVTARNX100::tAccLCJCSensorARI", C, true},
    {"nQVTARNX100::tAccNCJCSensorARI", C, true},
    {"nQVTARNX100::tAccMCJCSensorARI", C, true},
    {"nQVTARNX100::tAccRCJCSensorARI", C, true},
    {"nQVTARNX100::nICTempSensor::tSensorChannelARI", C, true},
    {"nQVTARNX100::tKORAFREQOUT_RVIInitializer", C, true},
    {"nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer", C, true},
    {"nQVTARNX100::tLumoCounterRVIInitializer", C, true},
    {"nQVTARNX100::tKORACounterMeldUSBRVIInitializer", C, true},
    {"nQVTARNX100::nDMMSensor::tSensorChannelARI", C, true},
};
inline constexpr size_t kExpectedClassCount = sizeof kExpectedClasses / sizeof kExpectedClasses[0];
static_assert(kExpectedClassCount == 164);

inline const tExpectedClass* findExpectedClass(const std::string& name) {
  for (const tExpectedClass& c : kExpectedClasses) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

}  // namespace nQVTESTLOAD
