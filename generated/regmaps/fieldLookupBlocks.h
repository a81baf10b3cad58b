// Field layouts of the register blocks that the module carries as field
// lookups only (no register objects, offsets or users): per block, its
// registers by number with their field tables, and the lookup record of each.
// Of tCounter, tTriggers and tBrdServices only the rows listed here are held.
#pragma once

#include "module/regmaps/model/registerClass.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100::nFieldLookupBlocks {
using namespace nQVREGS000;

inline constexpr tBlockRegister kGrumbelConfigPort[] = {
    {1, fieldTable<"1: 0; 2: none; 3: 16", 32>(kGrumbelConfigPortPath)},
    {2, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3", 32>(kGrumbelConfigPortPath)},
    {3, fieldTable<"1: 0", 32>(kGrumbelConfigPortPath)},
    {4, fieldTable<"1: 0-7; 2: 8", 32>(kGrumbelConfigPortPath)},
    {5, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortPath)},
    {6, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortPath)},
    {7, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortPath)},
    {8, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortPath)},
    {9, fieldTable<"1: 0-2; 2: none; 3: 8-10; 4: none; 5: 16-18", 32>(kGrumbelConfigPortPath)},
    {10, fieldTable<"1: 0-3; 2: 4-7; 3: 8-11; 4: 12-15; 5: 16-19; 6: 20-23; 7: 24-27; 8: 28-31", 32>(
             kGrumbelConfigPortPath)},
    {11, fieldTable<"1: 0", 32>(kGrumbelConfigPortPath)},
    {12, fieldTable<"1: 0-7; 2: 8; 3: 9; 4: 10; 5: 11", 32>(kGrumbelConfigPortPath)},
    {13, fieldTable<"1: 0-7; 2: 8; 3: none; 4: 16", 32>(kGrumbelConfigPortPath)},
    {14, fieldTable<"1: 0; 2: 1; 3: none; 4: 3; 5: 4", 32>(kGrumbelConfigPortPath)},
    {15, fieldTable<"1: 0-7", 32>(kGrumbelConfigPortPath)},
};
inline constexpr auto kGrumbelConfigPortLookups = makeFieldLookups<kGrumbelConfigPort>();

inline constexpr tBlockRegister kGrumbelConfigPortBitBanging[] = {
    {1, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: none; 8: 7", 32>(kGrumbelConfigPortBitBangingPath)},
};
inline constexpr auto kGrumbelConfigPortBitBangingLookups = makeFieldLookups<kGrumbelConfigPortBitBanging>();

inline constexpr tBlockRegister kGrumbelConfigPortFPGA[] = {
    {1, fieldTable<"1: 0-7; 2: 8-15; 3: 16-31", 32>(kGrumbelConfigPortFPGAPath)},
    {2, fieldTable<"1: 0-7; 2: 8-15; 3: 16; 4: none; 5: 20-31", 32>(kGrumbelConfigPortFPGAPath)},
};
inline constexpr auto kGrumbelConfigPortFPGALookups = makeFieldLookups<kGrumbelConfigPortFPGA>();

inline constexpr tBlockRegister kGrumbelConfigPortI2C[] = {
    {1, fieldTable<"1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31", 32>(kGrumbelConfigPortI2CPath)},
};
inline constexpr auto kGrumbelConfigPortI2CLookups = makeFieldLookups<kGrumbelConfigPortI2C>();

inline constexpr tBlockRegister kGrumbelConfigPortParallel[] = {
    {1, fieldTable<"1: 0-3; 2: none; 3: 8-15; 4: 16-19; 5: 20-23; 6: 24-27; 7: 28-31", 32>(
            kGrumbelConfigPortParallelPath)},
    {2,
     fieldTable<
         "1: 0-5; 2: none; 3: 8; 4: 9; 5: 10; 6: none; 7: 12; 8: 13; 9: 14; 10: none; 11: 16-18; 12: none; 13: 24-31",
         32>(kGrumbelConfigPortParallelPath)},
    {3, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortParallelPath)},
    {4, fieldTable<"1: 0-31", 32>(kGrumbelConfigPortParallelPath)},
};
inline constexpr auto kGrumbelConfigPortParallelLookups = makeFieldLookups<kGrumbelConfigPortParallel>();

inline constexpr tBlockRegister kGrumbelConfigPortSPI[] = {
    {1, fieldTable<"1: 0-7; 2: 8-13; 3: 14; 4: 15; 5: 16-21; 6: 22; 7: 23; 8: 24-29; 9: none; 10: 31", 32>(
            kGrumbelConfigPortSPIPath)},
    {2, fieldTable<"1: 0-4; 2: 5; 3: 6; 4: 7; 5: 8-13; 6: 14; 7: 15; 8: 16-21; 9: 22; 10: 23; 11: 24-30; 12: 31", 32>(
            kGrumbelConfigPortSPIPath)},
    {3, fieldTable<"1: 0-4; 2: 5; 3: 6; 4: 7; 5: 8-13; 6: 14; 7: 15; 8: 16-21; 9: 22; 10: 23; 11: 24-30; 12: 31", 32>(
            kGrumbelConfigPortSPIPath)},
    {4, fieldTable<"1: 0-7; 2: none; 3: 16-23", 32>(kGrumbelConfigPortSPIPath)},
};
inline constexpr auto kGrumbelConfigPortSPILookups = makeFieldLookups<kGrumbelConfigPortSPI>();

inline constexpr tBlockRegister kCounter[] = {
    {2, fieldTable<"1: 0-1; 2: 2; 3: 3-4; 4: 5-6; 5: 7; 6: 8-9; 7: 10-11; 8: 12; 9: 13; 10: 14; 11: 15", 16>(
            kCounterPath)},
    {14, fieldTable<"1: 0-23", 32>(kCounterPath)},
    {23,
     fieldTable<
         "1: none; 2: 3; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: 10; 10: 11; 11: 12; 12: 13; 13: 14; 14: 15; 15: none; "
         "16: 19; 17: 20; 18: 21; 19: 22; 20: none; 21: 24; 22: 25; 23: 26; 24: 27; 25: 28; 26: 29; 27: 30; 28: 31",
         32>(kCounterPath)},
    {24,
     fieldTable<
         "1: none; 2: 3; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: 10; 10: 11; 11: 12; 12: 13; 13: 14; 14: 15; 15: none; "
         "16: 19; 17: 20; 18: 21; 19: 22; 20: none; 21: 24; 22: 25; 23: 26; 24: 27; 25: 28; 26: 29; 27: 30; 28: 31",
         32>(kCounterPath)},
    {25, fieldTable<"1: none; 2: 6-7; 3: 8-9; 4: 10-11; 5: 12-13; 6: 14-15; 7: 16-17; 8: 18-19; 9: 20-21; 10: 22-23; "
                    "11: 24-25; 12: 26-27; 13: 28-29; 14: 30-31",
                    32>(kCounterPath)},
};
inline constexpr auto kCounterLookups = makeFieldLookups<kCounter>();

inline constexpr tBlockRegister kStatusPushingDirectStatusRegisters[] = {
    {1, fieldTable<"1: 0-23; 2: 24; 3: 25; 4: 26", 32>(kStatusPushingDirectStatusRegistersPath)},
    {2, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3", 32>(kStatusPushingDirectStatusRegistersPath)},
    {3, fieldTable<"1: 0-23; 2: 24; 3: 25; 4: 26", 32>(kStatusPushingDirectStatusRegistersPath)},
    {4, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3", 32>(kStatusPushingDirectStatusRegistersPath)},
    {5, fieldTable<"1: 0-23; 2: 24; 3: 25; 4: 26; 5: 27; 6: 28; 7: 29; 8: 30; 9: 31", 32>(
            kStatusPushingDirectStatusRegistersPath)},
};
inline constexpr auto kStatusPushingDirectStatusRegistersLookups =
    makeFieldLookups<kStatusPushingDirectStatusRegisters>();

inline constexpr tBlockRegister kKoraEndpointRegMap[] = {
    {1, fieldTable<"1: 0-7; 2: 8-15", 32>(kKoraEndpointRegMapPath)},
    {2, fieldTable<"1: 0; 2: 1", 32>(kKoraEndpointRegMapPath)},
    {3, fieldTable<"1: 0-7", 32>(kKoraEndpointRegMapPath)},
    {4, fieldTable<"1: 0-7; 2: 8-15", 32>(kKoraEndpointRegMapPath)},
    {5, fieldTable<"1: 0; 2: 1", 32>(kKoraEndpointRegMapPath)},
    {6, fieldTable<"1: 0-31", 32>(kKoraEndpointRegMapPath)},
    {7, fieldTable<"1: 0-31", 32>(kKoraEndpointRegMapPath)},
    {8, fieldTable<"1: 0; 2: 1; 3: 2", 32>(kKoraEndpointRegMapPath)},
    {9, fieldTable<"1: 0-7", 32>(kKoraEndpointRegMapPath)},
    {10, fieldTable<"1: 0-17; 2: none; 3: 30-31", 32>(kKoraEndpointRegMapPath)},
};
inline constexpr auto kKoraEndpointRegMapLookups = makeFieldLookups<kKoraEndpointRegMap>();

inline constexpr tBlockRegister kTriggers[] = {
    {4,
     fieldTable<
         "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15",
         16>(kTriggersPath)},
    {7, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {8, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {9, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {10, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {14,
     fieldTable<
         "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15",
         16>(kTriggersPath)},
    {15, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7", 8>(kTriggersPath)},
    {17, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7", 8>(kTriggersPath)},
    {20, fieldTable<"1: none; 2: 8-13; 3: 14-20; 4: 21-27; 5: 28-30; 6: 31", 32>(kTriggersPath)},
    {22,
     fieldTable<
         "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15",
         16>(kTriggersPath)},
    {25, fieldTable<"1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: "
                    "20-21; 12: 22-23; 13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31",
                    32>(kTriggersPath)},
    {28, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {29, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {30, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
    {31, fieldTable<"1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14", 16>(kTriggersPath)},
};
inline constexpr auto kTriggersLookups = makeFieldLookups<kTriggers>();

inline constexpr tBlockRegister kBrdServices[] = {
    {2, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: "
                   "14; 16: 15; 17: 16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: 23; 25: 24; 26: 25; 27: "
                   "26; 28: 27; 29: 28; 30: 29; 31: 30; 32: 31",
                   32>(kBrdServicesPath)},
    {3,
     fieldTable<
         "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15",
         16>(kBrdServicesPath)},
    {19, fieldTable<"1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31", 32>(kBrdServicesPath)},
    {22, fieldTable<"1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31", 32>(kBrdServicesPath)},
    {28, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7", 8>(kBrdServicesPath)},
    {29, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3-7", 8>(kBrdServicesPath)},
};
inline constexpr auto kBrdServicesLookups = makeFieldLookups<kBrdServices>();

inline constexpr tBlockRegister kGenericTimer[] = {
    {1,
     fieldTable<"1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31", 32>(
         kGenericTimerPath)},
    {2, fieldTable<"1: 0-2", 32>(kGenericTimerPath)},
};
inline constexpr auto kGenericTimerLookups = makeFieldLookups<kGenericTimer>();

}  // namespace nQVKORA100::nFieldLookupBlocks

namespace nQVTARNRLP100::nFieldLookupBlocks {
using namespace nQVREGS000;

inline constexpr tBlockRegister kFlashControlRegMap[] = {
    {1, fieldTable<"1: 0", 32>(kFlashControlRegMapPath)},
};
inline constexpr auto kFlashControlRegMapLookups = makeFieldLookups<kFlashControlRegMap>();

inline constexpr tBlockRegister kFpgaHealthMonitorRegMap[] = {
    {1, fieldTable<"1: 0-15; 2: 16-22; 3: none; 4: 24; 5: 25; 6: none; 7: 28", 32>(kFpgaHealthMonitorRegMapPath)},
};
inline constexpr auto kFpgaHealthMonitorRegMapLookups = makeFieldLookups<kFpgaHealthMonitorRegMap>();

inline constexpr tBlockRegister kHandlePxieClk100PassFets[] = {
    {1, fieldTable<"1: 0; 2: 1", 32>(kHandlePxieClk100PassFetsPath)},
    {2, fieldTable<"1: 0", 32>(kHandlePxieClk100PassFetsPath)},
};
inline constexpr auto kHandlePxieClk100PassFetsLookups = makeFieldLookups<kHandlePxieClk100PassFets>();

inline constexpr tBlockRegister kIIR_FilterRegMap[] = {
    {1, fieldTable<"1: 0; 2: 1; 3: none; 4: none; 5: 16-20", 32>(kIIR_FilterRegMapPath)},
    {2, fieldTable<"1: 0-31", 32>(kIIR_FilterRegMapPath)},
    {3, fieldTable<"1: 0-31", 32>(kIIR_FilterRegMapPath)},
};
inline constexpr auto kIIR_FilterRegMapLookups = makeFieldLookups<kIIR_FilterRegMap>();

inline constexpr tBlockRegister kQvCommonRegMap[] = {
    {1, fieldTable<"1: 0-15; 2: 16-31", 32>(kQvCommonRegMapPath)},
    {2, fieldTable<"1: 0-31", 32>(kQvCommonRegMapPath)},
    {3, fieldTable<"1: 0-31", 32>(kQvCommonRegMapPath)},
    {4, fieldTable<"1: 0-31", 32>(kQvCommonRegMapPath)},
};
inline constexpr auto kQvCommonRegMapLookups = makeFieldLookups<kQvCommonRegMap>();

inline constexpr tBlockRegister kTovanSmfxRegMap[] = {
    {1, fieldTable<"1: 0-4", 32>(kTovanSmfxRegMapPath)},
    {2, fieldTable<"1: 0-1", 32>(kTovanSmfxRegMapPath)},
    {3,
     fieldTable<
         "1: 0-1; 2: none; 3: none; 4: 16-17; 5: 18-19; 6: 20-21; 7: 22-23; 8: 24-25; 9: 26-27; 10: 28-29; 11: 30-31",
         32>(kTovanSmfxRegMapPath)},
    {4, fieldTable<"1: 0", 32>(kTovanSmfxRegMapPath)},
    {5, fieldTable<"1: 0-3", 32>(kTovanSmfxRegMapPath)},
    {6, fieldTable<"1: 0-3; 2: none; 3: 8", 32>(kTovanSmfxRegMapPath)},
    {7, fieldTable<"1: 0; 2: none; 3: 4; 4: 5; 5: none; 6: 8; 7: 9-10; 8: none; 9: 12; 10: 13; 11: 14; 12: 15; 13: "
                   "none; 14: 24; 15: 25; 16: none; 17: 28; 18: 29",
                   32>(kTovanSmfxRegMapPath)},
    {8, fieldTable<"1: 0; 2: 1; 3: none; 4: 5; 5: none; 6: none; 7: 9-10; 8: none; 9: 13; 10: none; 11: 15; 12: none; "
                   "13: none; 14: 25; 15: none; 16: 28",
                   32>(kTovanSmfxRegMapPath)},
    {9,
     fieldTable<
         "1: 0; 2: 1; 3: 2; 4: none; 5: 4; 6: 5; 7: 6; 8: none; 9: 8; 10: 9; 11: 10; 12: none; 13: 12; 14: 13; 15: 14",
         32>(kTovanSmfxRegMapPath)},
    {10, fieldTable<"1: 0; 2: 1; 3: none; 4: 4; 5: 5; 6: none; 7: 8; 8: 9; 9: none; 10: 12; 11: 13", 32>(
             kTovanSmfxRegMapPath)},
    {11, fieldTable<"1: 0", 32>(kTovanSmfxRegMapPath)},
    {12, fieldTable<"1: 0; 2: 1; 3: 2; 4: 3", 32>(kTovanSmfxRegMapPath)},
    {13, fieldTable<"1: 0; 2: none; 3: 2", 32>(kTovanSmfxRegMapPath)},
    {14, fieldTable<"1: 0-3", 32>(kTovanSmfxRegMapPath)},
    {15, fieldTable<"1: 0-7", 32>(kTovanSmfxRegMapPath)},
    {16, fieldTable<"1: 0", 32>(kTovanSmfxRegMapPath)},
    {17, fieldTable<"1: 0; 2: none; 3: 4; 4: none; 5: 8; 6: none; 7: 12", 32>(kTovanSmfxRegMapPath)},
    {18, fieldTable<"1: 0; 2: 1", 32>(kTovanSmfxRegMapPath)},
    {19, fieldTable<"1: 0-31", 32>(kTovanSmfxRegMapPath)},
    {20, fieldTable<"1: 0-31", 32>(kTovanSmfxRegMapPath)},
};
inline constexpr auto kTovanSmfxRegMapLookups = makeFieldLookups<kTovanSmfxRegMap>();

inline constexpr tBlockRegister kPowerSupplyHandlersRegMap[] = {
    {1, fieldTable<"1: 0-31", 32>(kPowerSupplyHandlersRegMapPath)},
    {2, fieldTable<"1: 0; 2: 1; 3: 2", 32>(kPowerSupplyHandlersRegMapPath)},
};
inline constexpr auto kPowerSupplyHandlersRegMapLookups = makeFieldLookups<kPowerSupplyHandlersRegMap>();

inline constexpr tBlockRegister kTempSensorInterfaceRegMap[] = {
    {1, fieldTable<"1: 0; 2: 1; 3: 2", 32>(kTempSensorInterfaceRegMapPath)},
    {2, fieldTable<"1: 0-9; 2: 10", 32>(kTempSensorInterfaceRegMapPath)},
};
inline constexpr auto kTempSensorInterfaceRegMapLookups = makeFieldLookups<kTempSensorInterfaceRegMap>();

}  // namespace nQVTARNRLP100::nFieldLookupBlocks
