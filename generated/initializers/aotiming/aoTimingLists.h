// The AO timing lists of every product with analog outputs: the 94-entry
// list, written block by block and put in the AO order of the timing
// attribute list, and the value sets composed from it.
//
//   kAOTimingV1                   the full list: PXI Express modules with analog
//                                 triggers and rates 10, 20 and 100 MHz
//   kAOTimingV7                   V1 with the reference clock at 100 MHz only
//   kAOTimingV5                   digital triggers only and the automatic-update
//                                 switch fixed at 1 (the "dnmr" boards)
//   kAOTimingPXIeDigitalTrigger   V1 with digital triggers only
//   kAOTimingPCIeAnalogTrigger    V1 with the reference clock rates 10 and 20 MHz
//   kAOTimingPCIeDigitalTrigger   the same with digital triggers only
//   kAOTimingV0                   rates 10 and 20 MHz, no hardware-timed single
//                                 point (the simulated device and most USB
//                                 products; also initializeUSBAOTiming)
//   kAOTimingV3                   V0 with digital triggers only
//   kAOTimingStudent              the student device: 91 entries, no reference
//                                 clock, no triggers, no hardware-timed single
//                                 point
#pragma once

#include <array>
#include <cstdint>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/aitiming/timingRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAOTimingLists {

using namespace nRVIGen;
using namespace nTimingRanges;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nTimingList::filterGroup;
using nTimingList::kNormalRateMinimum;
using nTimingList::kSwitch;
using nTimingList::kWholeDoubleRange;

// ---- range descriptions -----------------------------------------------------
// (of internal linkage, as the pool's address comparisons need, but for the
// shared ones of sharedRanges.h: this header
// belongs to the one translation unit that stores the lists)

QV_SHARED_RANGE const auto& kSampleClockModes = nSharedRanges::kI32_15888_15889_10230;
QV_SHARED_RANGE const auto& kUnderflowBehaviours = nSharedRanges::kI32_14615_14616;
QV_SHARED_RANGE const auto& kOverflowBehaviours = nSharedRanges::kI32_15862_15863;
QV_SHARED_RANGE const auto& kSampleClockSignalOnly = nSharedRanges::kI32_12487;

QV_SHARED_RANGE const auto& kOnOnly = nSharedRanges::kU32_1;

QV_SHARED_RANGE const auto& kDivisors = nSharedRanges::kU32From_2_kU32Max;
QV_SHARED_RANGE const auto& kTimebaseRates = nSharedRanges::kF64From_kSmallestNormal_1e8;
QV_SHARED_RANGE const auto& kSampleRates = nSharedRanges::kF64From_kSmallestNormal_5e7;

// ---- the full list, by block ------------------------------------------------

// Reference clock, timebase, sample clock and its filter line, hardware-timed
// single point, sample clock rate.
constexpr auto kClockBlock =
    joined(std::array{stringEntry(0x1316, u"None"), f64Discrete(0x1315, 1e7, kAllReferenceRates),
                      stringListEntry(0x226E), u32Continuous(0x18EB, 100000, kDivisors),
                      f64Continuous(0x1303, 1e8, kTimebaseRates), stringEntry(0x1308, u"100MHzTimebase"),
                      i32Discrete(0x18EC, 10280, kEdges), i32Discrete(0x1301, 10280, kEdges)},
           joined(filterGroup(0x221E),
                  std::array{u32Entry(0x22ED, 100), u32Entry(0x22EE, 0), i32Discrete(0x22EF, 12523, kWaitModes),
                             f64Continuous(0x1344, 1000.0, kSampleRates)}));

// Start trigger: type, delay and its unit, the start switch, the digital edge
// source and its filter line, the export list; the analog edge and window
// sources with theirs.
constexpr auto kStartTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1393, 10230, kEdgeTriggers), f64Continuous(0x1856, 4.0, kWholeDoubleRange),
                      i32Discrete(0x18C8, 10304, kDelayUnits), u32Discrete(0x190F, 0, kSwitch),
                      stringEntry(0x1407, u"PFI6"), i32Discrete(0x1404, 10280, kEdges), stringListEntry(0x584)},
           filterGroup(0x2223)),
    joined(joined(std::array{apfi0Entry(0x1398), i32Discrete(0x1397, 10280, kEdges),
                             f64Continuous(0x1396, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1395, 0.0, kWholeDoubleRange), i32Discrete(0x2233, 10050, kCouplings)},
                  filterGroup(0x2EE1)),
           joined(std::array{apfi0Entry(0x1400), i32Discrete(0x1401, 10163, kWindowConditions),
                             f64Continuous(0x1403, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1402, 0.0, kWholeDoubleRange), i32Discrete(0x2234, 10050, kCouplings)},
                  filterGroup(0x2EFF))));

constexpr auto kPauseTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1366, 10230, kLevelTriggers), stringEntry(0x1379, u"PFI1"),
                      i32Discrete(0x1380, 10192, kLevels), stringListEntry(0x1615)},
           filterGroup(0x2228)),
    joined(joined(std::array{apfi0Entry(0x1370), i32Discrete(0x1371, 10093, kActiveLevels),
                             f64Continuous(0x1369, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1368, 0.0, kWholeDoubleRange), i32Discrete(0x2236, 10050, kCouplings)},
                  filterGroup(0x2EF0)),
           joined(std::array{apfi0Entry(0x1373), i32Discrete(0x1374, 10199, kPauseWindowConditions),
                             f64Continuous(0x1376, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1375, 0.0, kWholeDoubleRange), i32Discrete(0x2237, 10050, kCouplings)},
                  filterGroup(0x2EF5))));

// Sample mode, sample timing and the output settings of the AO timing
// expert itself.
constexpr auto kSampleTimingBlock = std::array{
    i32Discrete(0x2F80, 10230, kSampleClockModes),
    i32Discrete(0x1300, 10123, kSampleModes),
    u64Entry(0x1310, 1000),
    i32Discrete(0x1347, 10390, kSampleTimings),
    stringEntry(0x1852, u"ao/SampleClockTimebase"),
    stringListEntry(0x1663),
    u32Entry(0x21A0, 0),  // automatic-update switch
    u64Entry(0x2315, 0),
    u32Entry(0x2552, 0),
    u32Entry(0x2553, 0),
    i32Discrete(0x2961, 14615, kUnderflowBehaviours),
    i32Discrete(0x2EFC, 15862, kOverflowBehaviours),
    u32Entry(0x306F, 0),
    u32Entry(0x2250, 4294967295u),
    i32Discrete(0x224F, 12487, kSampleClockSignalOnly),
    u32Entry(0x30FC, 0),
};

constexpr auto kAOTimingV1 = nTimingList::inFamilyOrder<nTimingList::tTimingFamily::ao>(
    joined(joined(kClockBlock, kStartTriggerBlock), joined(kPauseTriggerBlock, kSampleTimingBlock)));

// ---- the value sets ---------------------------------------------------------

constexpr auto kDigitalTriggersOnly =
    std::array{i32Discrete(0x1393, 10230, kDigitalEdgeTriggers), i32Discrete(0x1366, 10230, kDigitalLevelTriggers)};
constexpr auto kLowReferenceRatesEntry = std::array{f64Discrete(0x1315, 1e7, kLowReferenceRates)};
constexpr auto kBufferedSampleModesEntry = std::array{i32Discrete(0x1300, 10123, kBufferedSampleModes)};

constexpr auto kAOTimingV7 = patched(kAOTimingV1, std::array{f64Discrete(0x1315, 1e8, kHighReferenceRates)});
constexpr auto kAOTimingPXIeDigitalTrigger = patched(kAOTimingV1, kDigitalTriggersOnly);
constexpr auto kAOTimingV5 = patched(kAOTimingPXIeDigitalTrigger, std::array{u32Discrete(0x21A0, 1, kOnOnly)});
constexpr auto kAOTimingPCIeAnalogTrigger = patched(kAOTimingV1, kLowReferenceRatesEntry);
constexpr auto kAOTimingPCIeDigitalTrigger = patched(kAOTimingPCIeAnalogTrigger, kDigitalTriggersOnly);
constexpr auto kAOTimingV0 = patched(kAOTimingPCIeAnalogTrigger, kBufferedSampleModesEntry);
constexpr auto kAOTimingV3 = patched(kAOTimingV0, kDigitalTriggersOnly);

constexpr auto kAOTimingStudentValues =
    patched(kAOTimingV0, std::array{i32Discrete(0x1393, 10230, kNoTrigger), u32Discrete(0x190F, 0, kOffOnly),
                                    i32Discrete(0x1366, 10230, kNoTrigger)});
constexpr auto kAOTimingStudent = nTimingList::leftOut<kAOTimingStudentValues, nTimingList::kReferenceClockIDs>();

// The USB products' AO timing list is variant 0.
static constexpr const auto& kUSBAOTiming = kAOTimingV0;

// The lists as the row runner stores them: packed over one pool.
using tAOTimingFamily = nRVIGen::tPackedFamily<kAOTimingStudent, kAOTimingPCIeDigitalTrigger,
                                               kAOTimingPCIeAnalogTrigger, kAOTimingPXIeDigitalTrigger, kAOTimingV1,
                                               kAOTimingV7, kAOTimingV5, kAOTimingV0, kAOTimingV3>;

}  // namespace nQVTARNX100::nAOTimingLists
