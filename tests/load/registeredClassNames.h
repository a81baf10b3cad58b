// Every class name the module registers, in the order of its subsystems,
// with its abstract flag.  The load test requires each registration and
// refuses any other.
#pragma once

#include <cstring>
#include <string>

namespace nQVTESTLOAD {

// One row of the table. Holding a plain pointer and a flag keeps it a literal type, so the array
// can be constexpr and both static_asserts can examine it during compilation.
struct tExpectedClass {
  // The fully qualified name, spelled exactly as the registry reports it, template arguments
  // included. The comparison covers the whole string and is case-sensitive, so "tAITimingExpert"
  // without its namespace would not match, nor would an extra space inside the angle brackets.
  const char* name;
  // Compared with the flag the registry reports for the same name. When a class gains or loses its
  // last pure virtual function and its registration follows, this flag and the abstract total
  // below have to change together.
  bool isAbstract;
};

// These short names sit in nQVTESTLOAD, so a using-directive for that namespace would also bring A
// and C into the including file. The load test qualifies its names instead. Being inline, they can
// be included from several source files without clashing definitions.
inline constexpr bool A = true;   // abstract
inline constexpr bool C = false;  // concrete

// To add a class, add one row and raise the total below, and the abstract total too if the class
// is abstract. Names must be unique, because the load test compares the row count with a map keyed
// by name. Row order does not affect any check, since both directions look up by name. The
// namespace matters: twelve rows end in ::tTopography and differ only in what precedes it. Each
// template instantiation needs its own row, as with the three tOutputUserHWTSPControllerSupervisor
// entries. Abstract classes are listed too, because the registry reports them along with the
// concrete ones.
inline constexpr tExpectedClass kExpectedClasses[] = {
    // Expert base layer and runtime settings
    {"nQVTARNX100::iAnalogTriggerCalibrationDataRetriever", A},
    {"nQVTARNX100::iChipAnalogTriggerSubExpert", A},
    {"nQVTARNX100::tAPFIAnalogTriggerSubExpert", C},
    {"nQVTARNX100::tChannelExpertScaler", A},
    {"nQVTARNX100::tFixedFreqTimebaseSubExpert", C},
    {"nQVTARNX100::tMFXPhysicalChannelSupplier", C},
    {"nQVTARNX100::tOutputRouteExpert", C},
    {"nQVTARNX100::tPhysicalChannelSupplier", C},
    {"nQVTARNX100::tScalingChannelExpert", A},
    {"nQVTARNX100::tTimebaseSubExpert", A},
    {"nQVTARNX100::tTimingExpert", C},
    {"nQVTARNX100::tWaitForNextSampleClockExpert", C},
    {"nQVTARNR100::tCalPWMSettings", C},
    {"nQVTARNR100::tTemperatureSensorSettings", C},
    {"nQVTARNR100::tEEPROMSettings", C},
    {"nQVTARNR100::tAnalogTriggerSettings", C},
    {"nQVTARNR100::tRemotingCalibrationManagerSettings", C},
    {"nQVTARNR100::tAOBankSettings", C},
    {"nQVTARNR100::tKORACDIOImmedDigSettings", C},
    {"nQVTARNR100::tInputDMATransferSettings", C},
    {"nQVTARNR100::tInputHWTSPControllerSettings", C},
    {"nQVTARNR100::tInputImmediateTransferSettings", C},
    {"nQVTARNR100::tInputTimingControllerSettings", C},
    {"nQVTARNR100::tAORefactorDACSettings", C},
    {"nQVTARNR100::tAOImmedTransferSettings", C},
    {"nQVTARNR100::tAORefactorMemoryMappedSettings", C},
    {"nQVTARNR100::tAIScanningFrontEndSettings", C},
    {"nQVTARNR100::tOutputDMATransferSettings", C},
    {"nQVTARNR100::tOutputFIFOTransferSettings", C},
    {"nQVTARNR100::tOutputTimingControllerSettings", C},
    {"nQVTARNR100::tKORAChangeDetectionSettings", C},
    {"nQVTARNR100::tOutputHWTSPControllerSettings", C},
    {"nQVTARNR100::tDMMSettings", C},
    // AI experts
    {"nQVTARNX100::iCalibrationDataRetriever", A},
    {"nQVTARNX100::iCapsProvider", A},
    {"nQVTARNX100::tChildAccessoriesPhysicalChannelMapper", C},
    {"nQVTARNX100::tCJCAccessoryChannelExpert", C},
    {"nQVTARNX100::tCJCAccessoryDeviceExpert", C},
    {"nQVTARNX100::tConnectionDeviceExpert", C},
    {"nQVTARNX100::iAICalibrationDataRetriever", A},
    {"nQVTARNX100::tAIChannelExpert", C},
    {"nQVTARNX100::tAIConversionLevelTimingExpert", C},
    {"nQVTARNX100::tAIDeviceExpert", C},
    {"nQVTARNX100::tAISampleLevelTimingExpert", C},
    {"nQVTARNX100::tAITimingExpert", A},
    {"nQVTARNX100::tDummyAICalibrationDataRetriever", C},
    {"nQVTARNX100::tZCalAICalibrationDataRetriever", C},
    {"nQVTARNX100::tSampleOutputRouteExpert", C},
    {"nQVTARNX100::iAOCalibrationDataRetriever", A},
    {"nQVTARNX100::tDummyAOCalibrationDataRetriever", C},
    {"nQVTARNX100::tZCalAOCalibrationDataRetriever", C},
    {"nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever", C},
    {"nQVTARNX100::tKORAAIConversionLevelTimingExpert", C},
    {"nQVTARNX100::tKORAAISampleLevelTimingExpert", C},
    {"nQVTARNX100::tTovanKORAAISampleLevelTimingExpert", C},
    // AO experts
    {"nQVTARNX100::tAORefactorChannelExpert", C},
    {"nQVTARNX100::tAORefactorDeviceExpert", C},
    {"nQVTARNX100::tAORefactorTimingExpert", C},
    {"nQVTARNX100::tKORAAORefactorTimingExpert", C},
    // Digital I/O experts
    {"nQVTARNX100::tMFXDigDeviceExpert", C},
    {"nQVTARNX100::tCDIOChannelExpert", C},
    {"nQVTARNX100::tKORACDIODeviceExpert", C},
    {"nQVTARNX100::tKORACDIOInputStreamSettingsBuilder", C},
    {"nQVTARNX100::tKORACDIOInputTimingExpert", C},
    {"nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder", C},
    {"nQVTARNX100::tKORACDIOOutputTimingExpert", C},
    {"nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder", C},
    // User-mode supervisors and primitives
    {"nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>", C},
    {"nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>", C},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>", C},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>", C},
    {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>", C},
    {"nQVTARNR100::tDunmarAOMemoryMappedSupervisor", C},
    {"nQVTARNR100::tKORAAOMemoryMappedSupervisor", C},
    {"nQVTARNR100::tKORACDIOUserImmedDigSupervisor", C},
    {"nQVTARNR100::tInputUserImmediateTransferSupervisor", C},
    {"nQVTARNR100::iInputTimingControllerSupervisor", A},
    {"nQVTARNP100::iInputImmediateTransferPrimitiveFactory", A},
    {"nQVTARNP100::tKORAInputHWTSPControllerPrimitive", C},
    {"nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive", C},
    {"nQVTARNP100::tKORAAO_HWTSPControllerPrimitive", C},
    {"nQVTARNP100::tKORADO_HWTSPControllerPrimitive", C},
    // Calibration
    {"nQVTARNR100::iZCalBoardCalibrator", A},
    {"nQVTARNR100::tZCalBoardCalibrator", C},
    {"nQVTARNR100::tZCalVTSLoader", C},
    {"nQVTARNR100::iVTSCalBlobUpdater", A},
    {"nQVTARNR100::tTSD814CalibrationTemperature", C},
    {"nQVTARNR100::tTSH75CalibrationTemperature", C},
    {"nQVTARNR100::tTSA50CalibrationTemperature", C},
    {"nQVTARNR100::iAORuntimeManager", A},
    {"nQVTARNR100::tZCalCalibrationManager", C},
    {"nQVTARNR100::tMFXEEPROMRuntimeManager", C},
    {"nQVTARNR100::tSimulatedCalibrationManager", C},
    {"nQVTARNR100::tBaseEEPROMSupervisor", A},
    {"nQVTARNR100::tBaseMFXCalibrationManager", A},
    {"nQVTARNR100::tRemotingCalibrationManager", C},
    {"nQVTARNR100::tAORefactorRuntimeManager", C},
    {"nQVTARNR100::tDunmarAORuntimeManager", C},
    {"nQVTARNR100::tMarlotBoardCalibrator", C},
    {"nQVTARNR100::tKeswinBoardCalibrator", C},
    {"nQVTARNR100::tBrenBetterBoardCalibrator", C},
    {"nQVTARNR100::tBrenGoodBoardCalibrator", C},
    {"nQVTARNR100::tDunmarBoardCalibrator", C},
    {"nQVTARNR100::tTovanBoardCalibrator", C},
    // Device bring-up, routing topographies and device services
    {"nQVTARNR100::tAttributeReflector", C},
    {"nQVTARNR100::tNetworkVersion", C},
    {"nQVTARNR100::tNEXUDeviceCapabilities", C},
    {"nQVTARNR100::tKORACapsResolver", C},
    {"nQVTARNR100::tDriverFinalizer", C},
    {"nQVTARNR100::tKeswinDriverClient", C},
    {"nQVTARNR100::tMarlotDriverClient", C},
    {"nQVTARNR100::tBrenDriverClient", C},
    {"nQVTARNR100::tDunmarDriverClient", C},
    {"nQVTARNR100::tTovanDriverClient", C},
    {"nQVTARNR100::tGrumbelDriverInitializer", C},
    {"nQVTARNR100::tKeswinDriverInitializer", C},
    {"nQVTARNR100::tBrenDriverInitializer", C},
    {"nQVTARNR100::tTarnelDriverInitializer", A},
    {"nQVTARNR100::tDeviceFirmwareManager", C},
    {"nQVTARNR100::tFirmwareAction", C},
    {"nnokbusBren::tTopography", C},
    {"nPXIKeswin::tTopography", C},
    {"nPXIBren::tTopography", C},
    {"nPXIDunmarSinglePFIPort::tTopography", C},
    {"nPXIDunmarTwoPFIPort::tTopography", C},
    {"nPXITovan::tTopography", C},
    {"nKBUSKeswin::tTopography", C},
    {"nKBUSBren::tTopography", C},
    {"nKBUSDunmarSinglePFIPort::tTopography", C},
    {"nLumox::tTopography", C},
    {"nusbnoKBUSKeswin::tTopography", C},
    {"nusbKBUSKeswin::tTopography", C},
    // Student-device DMM
    {"nQVTARNR100::tLumo_VTSLoader", C},
    {"nQVTARNR100::tMX981DMMUserSupervisor", C},
    {"nQVTARNR100::tLumo_DMMUserSettings", C},
    {"nQVTARNX100::tDMMChannelExpert", A},
    {"nQVTARNX100::tDMMDeviceExpert", A},
    {"nQVTARNX100::tLumo_DMMCalibrationDataRetriever", C},
    {"nQVTARNX100::tLumo_DMMChannelExpert", C},
    {"nQVTARNX100::tLumo_DMMDeviceExpert", C},
    // Generated range initializers
    {"nQVTARNX100::tAccKCJCChanARI", C},
    {"nQVTARNX100::tAccKAIChanARI", C},
    {"nQVTARNX100::tAccLCJCChanARI", C},
    {"nQVTARNX100::tAccLAIChanARI", C},
    {"nQVTARNX100::tAccMCJCChanARI", C},
    {"nQVTARNX100::tAccMAIChanARI", C},
    {"nQVTARNX100::tAccNCJCChanARI", C},
    {"nQVTARNX100::tAccNAIChanARI", C},
    {"nQVTARNX100::tAccRAutoZeroChanARI", C},
    {"nQVTARNX100::tAccRCJCChanARI", C},
    {"nQVTARNX100::tAccRAIChanCJC0ARI", C},
    {"nQVTARNX100::tAccRAIChanCJC1ARI", C},
    {"nQVTARNX100::tAccRAIChanCJC2ARI", C},
    {"nQVTARNX100::tAccKCJCSensorARI", C},
    {"nQVTARNX100::tAccLCJCSensorARI", C},
    {"nQVTARNX100::tAccNCJCSensorARI", C},
    {"nQVTARNX100::tAccMCJCSensorARI", C},
    {"nQVTARNX100::tAccRCJCSensorARI", C},
    {"nQVTARNX100::nICTempSensor::tSensorChannelARI", C},
    {"nQVTARNX100::tKORAFREQOUT_RVIInitializer", C},
    {"nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer", C},
    {"nQVTARNX100::tLumoCounterRVIInitializer", C},
    {"nQVTARNX100::tKORACounterMeldUSBRVIInitializer", C},
    {"nQVTARNX100::nDMMSensor::tSensorChannelARI", C},
};
// Derived from the array, so it follows the rows by itself. With an 8-byte pointer and a padded
// flag a row takes 16 bytes, and 2624 / 16 gives 164. The load test compares it with the number of
// distinct names the module registered.
inline constexpr size_t kExpectedClassCount = sizeof kExpectedClasses / sizeof kExpectedClasses[0];
// Stops the build when a row is added or dropped without a deliberate change here. It sees only
// the total: replacing one name by another still gives 164, and that mistake shows up only when
// the load test compares names with the registry.
static_assert(kExpectedClassCount == 164);
// Runs over the table at compile time for the assertion below, and so must remain usable in a
// constant expression. A call to a function that is not constexpr inside the loop would break the
// build.
inline constexpr size_t abstractClassCount() {
  size_t n = 0;
  // Adds 1 for a row marked A and 0 for a row marked C, so n ends as the number of abstract rows.
  for (const tExpectedClass& c : kExpectedClasses) n += c.isAbstract ? 1 : 0;
  return n;
}
// With 164 rows in total this leaves 144 concrete ones. Flipping a single flag changes the sum to
// 19 or 21 and fails the build. Exchanging the flags of an abstract and a concrete row keeps it at
// 20, and is then caught by the load test's comparison per name.
static_assert(abstractClassCount() == 20);

// Scans from the first row and stops at the first match. The result points into the table, which
// has static storage, so it stays valid for the whole program and the caller must not free it. The
// caller must test for null before reading the row, as the load test does with its ASSERT_NE. The
// scan is linear, which costs little at this size: finding each of the 164 names once takes 164 *
// 165 / 2 = 13530 comparisons.
inline const tExpectedClass* findExpectedClass(const std::string& name) {
  // The reference matters: with a copy, the address returned below would belong to a loop variable
  // that no longer exists after the return.
  for (const tExpectedClass& c : kExpectedClasses) {
    // Having a std::string on one side makes this compare characters. Two plain char pointers
    // would compare addresses, and equal names held by the module and by this table would not
    // match.
    if (name == c.name) return &c;
  }
  // Reached for a name that has no row, including an empty one, since no row is empty. The load
  // test reports this as a class the module should not register.
  return nullptr;
}

}  // namespace nQVTESTLOAD
