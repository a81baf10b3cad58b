// Source paths that the register maps report with, one per register block.
#pragma once

namespace nQVKORA100 {

inline constexpr char kStreamCircuitRegMapPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tStreamCircuitRegMap";
inline constexpr char kAIPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tAI";
inline constexpr char kAOPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tAO";
inline constexpr char kDIPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tDI";
inline constexpr char kDOPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tDO";
inline constexpr char kInTimerPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tInTimer";
inline constexpr char kOutTimerPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tOutTimer";

// Blocks that the module carries as field lookups only.
inline constexpr char kGrumbelConfigPortPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPort";
inline constexpr char kGrumbelConfigPortBitBangingPath[] =
    "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPortBitBanging";
inline constexpr char kGrumbelConfigPortFPGAPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPortFPGA";
inline constexpr char kGrumbelConfigPortI2CPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPortI2C";
inline constexpr char kGrumbelConfigPortParallelPath[] =
    "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPortParallel";
inline constexpr char kGrumbelConfigPortSPIPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelConfigPortSPI";
inline constexpr char kCounterPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tCounter";
inline constexpr char kStatusPushingDirectStatusRegistersPath[] =
    "dep_mirror/deps/qvkorax/includes/qvkora/tStatusPushingDirectStatusRegisters";
inline constexpr char kKoraEndpointRegMapPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tKoraEndpointRegMap";
inline constexpr char kTriggersPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tTriggers";
inline constexpr char kBrdServicesPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tBrdServices";
inline constexpr char kGenericTimerPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGenericTimer";

}  // namespace nQVKORA100

namespace nQVTARNRLP100 {

inline constexpr char kQvCommonRegsPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tQvCommonRegs";
inline constexpr char kDirectDataRegMapPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDirectDataRegMap";
inline constexpr char kDunmarPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDunmar";

// Blocks that the module carries as field lookups only.
inline constexpr char kFlashControlRegMapPath[] =
    "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tFlashControlRegMap";
inline constexpr char kFpgaHealthMonitorRegMapPath[] =
    "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tFpgaHealthMonitorRegMap";
inline constexpr char kHandlePxieClk100PassFetsPath[] =
    "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tHandlePxieClk100PassFets";
inline constexpr char kIIR_FilterRegMapPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tIIR_FilterRegMap";
inline constexpr char kQvCommonRegMapPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tQvCommonRegMap";
inline constexpr char kTovanSmfxRegMapPath[] = "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tTovanSmfxRegMap";
inline constexpr char kPowerSupplyHandlersRegMapPath[] =
    "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tPowerSupplyHandlersRegMap";
inline constexpr char kTempSensorInterfaceRegMapPath[] =
    "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tTempSensorInterfaceRegMap";

}  // namespace nQVTARNRLP100
