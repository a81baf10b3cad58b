// The AI timing lists of the student device and the PCI Express and PXI
// Express products (product rows 0 to 35): the full 142-entry list, written
// block by block and put in the AI order of the timing attribute list, and
// the value sets composed from it.
//
//   kAITimingV7                the full list (0x7425C4C4, 0x7427C4C4, 0x7429C4C4)
//   kAITimingV9                V7 with the convert clock at 500 kHz, divisor 200
//   kAITimingV6                V7 with 1 MHz, divisor 100, and analog start,
//                              reference and pause triggers
//   kAITimingV5 (= S1)         V6 without the convert clock: 125 entries for the
//                              sample-level expert, rates up to 50 MHz, export
//                              action 10265 only
//   kAITimingV12               the student device: 139 entries, no reference
//                              clock, no triggers, no hardware-timed single point
//   kAITimingM1 .. M5          conversion-level modules: the reference clock
//                              rates 10, 20 and 100 MHz with the convert clocks
//                              and triggers of their products
//   kAITimingS2, kAITimingS3   sample-level modules; S3 runs its reference clock
//                              at 100 MHz only and narrows the sample clock
//
// The S3 divisor default 100000 lies above its range [2, 5000] and the S3
// rate default 1000 below [20000, 5e7]: the products' data gives them so,
// and the timing verification lowers the divisor with a warning.
#pragma once

#include <array>
#include <cstdint>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/aitiming/timingRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAITimingLists {

using namespace nRVIGen;
using namespace nTimingRanges;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nTimingList::filterGroup;
using nTimingList::kLargestDouble;
using nTimingList::kNormalRateMinimum;
using nTimingList::kSubnormalRateMinimum;
using nTimingList::kSwitch;
using nTimingList::kWholeDoubleRange;

// ---- range descriptions -----------------------------------------------------
// (with the linkage of the shared descriptions, sharedRanges.h: the boards'
// and the USB products' lists are stored in two translation units, which
// then refer to one object each)

QV_SHARED_RANGE int32_t kTimingEngineValues[] = {15888, 15889, 10230};
QV_SHARED_RANGE const auto& kTimingEngines = nSharedRanges::kI32_15888_15889_10230;
QV_SHARED_RANGE int32_t kExportActionValues[] = {10265, 10210};
QV_SHARED_RANGE auto kExportActions = discreteOf(kExportActionValues);
QV_SHARED_RANGE int32_t kSampleStartValues[] = {10265};
QV_SHARED_RANGE auto kSampleStartOnly = discreteOf(kSampleStartValues);
QV_SHARED_RANGE int32_t kConvertTimebaseValues[] = {10284, 15857};
QV_SHARED_RANGE auto kConvertTimebases = discreteOf(kConvertTimebaseValues);
QV_SHARED_RANGE int32_t kConvertDelayUnitValues[] = {10364, 10304};
QV_SHARED_RANGE auto kConvertDelayUnits = discreteOf(kConvertDelayUnitValues);
QV_SHARED_RANGE int32_t kActiveLowValues[] = {10096};
QV_SHARED_RANGE auto kActiveLowOnly = discreteOf(kActiveLowValues);
QV_SHARED_RANGE int32_t kPolarityValues[] = {10095, 10096};
QV_SHARED_RANGE const auto& kPolarities = nSharedRanges::kI32_10095_10096;
QV_SHARED_RANGE int32_t kSignalValues[] = {12530, 12487};
QV_SHARED_RANGE auto kSignals = discreteOf(kSignalValues);

QV_SHARED_RANGE const auto& kDivisors = nSharedRanges::kU32From_2_kU32Max;
QV_SHARED_RANGE tContinuousRangeFlyweight<uint32_t> kShortDivisors{2, 5000, 0, 0};
QV_SHARED_RANGE const auto& kTimebaseRates = nSharedRanges::kF64From_kSmallestNormal_1e8;
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kRatesTo10MHz{kNormalRateMinimum, 1e7, 0, 0};
QV_SHARED_RANGE const auto& kRatesTo50MHz = nSharedRanges::kF64From_kSmallestNormal_5e7;
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kRates20kHzTo50MHz{20000.0, 5e7, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kConvertRates{kSubnormalRateMinimum, 5e7, 0, 0};
QV_SHARED_RANGE const auto& kSeconds = nSharedRanges::kF64From_0_1e6;

// ---- the full list, by block ------------------------------------------------

// Reference clock, timebase, sample clock and its filter line, hardware-timed
// single point, highest sample clock rate.
constexpr auto kClockBlock =
    joined(std::array{stringEntry(0x1316, u"None"), f64Discrete(0x1315, 1e7, kLowReferenceRates),
                      stringListEntry(0x226E), u32Continuous(0x18EB, 100000, kDivisors),
                      f64Continuous(0x1303, 1e8, kTimebaseRates), stringEntry(0x1308, u"100MHzTimebase"),
                      i32Discrete(0x18EC, 10280, kEdges), i32Discrete(0x1301, 10280, kEdges)},
           joined(filterGroup(0x221E),
                  std::array{u32Entry(0x22ED, 100), u32Entry(0x22EE, 0), i32Discrete(0x22EF, 12523, kWaitModes),
                             f64Continuous(0x1344, 1000.0, kRatesTo10MHz), f64Continuous(0x22C8, 1e7, kRatesTo10MHz)}));

// Start trigger: type, delay and its unit, the start flag, the digital edge
// source and its filter line, the export list; the analog edge and window
// sources with theirs.
constexpr auto kStartTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1393, 10230, kDigitalEdgeTriggers), f64Continuous(0x1856, 4.0, kWholeDoubleRange),
                      i32Discrete(0x18C8, 10304, kDelayUnits), u32Discrete(0x190F, 0, kSwitch),
                      stringEntry(0x1407, u"PFI0"), i32Discrete(0x1404, 10280, kEdges), stringListEntry(0x584)},
           filterGroup(0x2223)),
    joined(joined(std::array{apfi0Entry(0x1398), i32Discrete(0x1397, 10280, kEdges),
                             f64Continuous(0x1396, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1395, 0.0, kWholeDoubleRange), i32Discrete(0x2233, 10050, kCouplings)},
                  filterGroup(0x2EE1)),
           joined(std::array{apfi0Entry(0x1400), i32Discrete(0x1401, 10163, kWindowConditions),
                             f64Continuous(0x1403, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1402, 0.0, kWholeDoubleRange), i32Discrete(0x2234, 10050, kCouplings)},
                  filterGroup(0x2EFF))));

constexpr auto kReferenceTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1419, 10230, kDigitalEdgeTriggers), u32Continuous(0x1445, 2, kDivisors),
                      stringEntry(0x1434, u"PFI1"), i32Discrete(0x1430, 10280, kEdges), stringListEntry(0x590)},
           filterGroup(0x2ED7)),
    joined(joined(std::array{apfi0Entry(0x1424), i32Discrete(0x1423, 10280, kEdges),
                             f64Continuous(0x1422, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1421, 0.0, kWholeDoubleRange), i32Discrete(0x2235, 10050, kCouplings)},
                  filterGroup(0x2EE6)),
           joined(std::array{apfi0Entry(0x1426), i32Discrete(0x1427, 10163, kWindowConditions),
                             f64Continuous(0x1429, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1428, 0.0, kWholeDoubleRange), i32Discrete(0x1857, 10050, kCouplings)},
                  filterGroup(0x2EEB))));

constexpr auto kPauseTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1366, 10230, kDigitalLevelTriggers), stringEntry(0x1379, u"PFI1"),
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

// Sample timing and the AI-only entries before the convert clock.
constexpr auto kSampleTimingBlock = std::array{i32Discrete(0x2F80, 10230, kTimingEngines),
                                               i32Discrete(0x1300, 10123, kSampleModes),
                                               u64Entry(0x1310, 1000),
                                               i32Discrete(0x1347, 10390, kSampleTimings),
                                               stringEntry(0x1852, u"ai/SampleClockTimebase"),
                                               i32Discrete(0x186B, 10265, kExportActions),
                                               stringListEntry(0x1663),
                                               i32Entry(0x2960, 0),
                                               stringEntry(0x3197, u"")};

// The convert clock, with its filter line.
constexpr auto kConvertClockBlock =
    joined(joined(std::array{f64Continuous(0x1848, 250000.0, kConvertRates), f64Continuous(0x22C9, 5e7, kConvertRates),
                             stringEntry(0x1502, u"ai/ConvertClockTimebase"), i32Discrete(0x1853, 10280, kEdges),
                             u32Continuous(0x1335, 400, kDivisors), i32Discrete(0x1339, 15857, kConvertTimebases)},
                  filterGroup(0x2EDC)),
           std::array{f64Continuous(0x1317, 3.0, kWholeDoubleRange), i32Discrete(0x1304, 10304, kConvertDelayUnits),
                      stringListEntry(0x1687), i32Discrete(0x1688, 10096, kActiveLowOnly), stringListEntry(0x18ED),
                      i32Discrete(0x18EE, 10095, kPolarities)});

constexpr auto kFurtherBlock = std::array{u32Entry(0x306F, 0),
                                          u32Entry(0x2250, 4294967295u),
                                          i32Discrete(0x224F, 12530, kSignals),
                                          f64Continuous(0x2554, 0.0, kSeconds),
                                          u64Entry(0x2314, 0),
                                          u32Entry(0x2552, 0),
                                          u32Entry(0x2553, 0)};

constexpr auto kAITimingV7 = nTimingList::inFamilyOrder<nTimingList::tTimingFamily::ai>(
    joined(joined(joined(kClockBlock, kStartTriggerBlock), joined(kReferenceTriggerBlock, kPauseTriggerBlock)),
           joined(kSampleTimingBlock, joined(kConvertClockBlock, kFurtherBlock))));

// ---- the value sets -----------------------------------------------------------

// Convert clocks: the timebase rate 1e8 over the divisor.
constexpr auto kConvertClock500kHz =
    std::array{f64Continuous(0x1848, 500000.0, kConvertRates), u32Continuous(0x1335, 200, kDivisors)};
constexpr auto kConvertClock1MHz =
    std::array{f64Continuous(0x1848, 1000000.0, kConvertRates), u32Continuous(0x1335, 100, kDivisors)};
// Triggers with analog sources.
constexpr auto kAnalogTriggers =
    std::array{i32Discrete(0x1393, 10230, kEdgeTriggers), i32Discrete(0x1419, 10230, kEdgeTriggers),
               i32Discrete(0x1366, 10230, kLevelTriggers)};
constexpr auto kAllReferenceRatesEntry = std::array{f64Discrete(0x1315, 1e7, kAllReferenceRates)};

constexpr auto kAITimingV9 = patched(kAITimingV7, kConvertClock500kHz);
constexpr auto kAITimingV6 = patched(patched(kAITimingV7, kConvertClock1MHz), kAnalogTriggers);

constexpr auto kAITimingV6Sampling = patched(
    kAITimingV6, std::array{f64Continuous(0x1344, 1000.0, kRatesTo50MHz), f64Continuous(0x22C8, 5e7, kRatesTo50MHz),
                            i32Discrete(0x186B, 10265, kSampleStartOnly)});
constexpr auto kAITimingV5 = nTimingList::leftOut<kAITimingV6Sampling, nTimingList::kConvertClockIDs>();
// (a reference has no internal linkage of its own: static keeps the header
// includable in more than one translation unit)
static constexpr const auto& kAITimingS1 = kAITimingV5;

constexpr auto kAITimingV12Values = patched(
    kAITimingV7, std::array{i32Discrete(0x1393, 10230, kNoTrigger), u32Discrete(0x190F, 0, kOffOnly),
                            i32Discrete(0x1419, 10230, kNoTrigger), i32Discrete(0x1366, 10230, kNoTrigger),
                            i32Discrete(0x1300, 10123, kBufferedSampleModes),
                            f64Continuous(0x1848, 400000.0, kConvertRates), u32Continuous(0x1335, 250, kDivisors)});
constexpr auto kAITimingV12 = nTimingList::leftOut<kAITimingV12Values, nTimingList::kReferenceClockIDs>();

constexpr auto kAITimingM1 = patched(patched(kAITimingV7, kConvertClock1MHz), kAllReferenceRatesEntry);
constexpr auto kAITimingM2 = patched(kAITimingV7, kAllReferenceRatesEntry);
constexpr auto kAITimingM3 = patched(kAITimingV9, kAllReferenceRatesEntry);
constexpr auto kAITimingM4 = patched(patched(kAITimingV6, kConvertClock500kHz), kAllReferenceRatesEntry);
constexpr auto kAITimingM5 = patched(kAITimingV6, kAllReferenceRatesEntry);

constexpr auto kAITimingS2 = patched(kAITimingV5, kAllReferenceRatesEntry);
constexpr auto kAITimingS3 = patched(
    kAITimingV5,
    std::array{f64Discrete(0x1315, 1e8, kHighReferenceRates), u32Continuous(0x18EB, 100000, kShortDivisors),
               f64Continuous(0x1344, 1000.0, kRates20kHzTo50MHz), f64Continuous(0x1856, 14.0, kWholeDoubleRange),
               u32Discrete(0x190F, 0, kOffOnly), i32Discrete(0x1366, 10230, kNoTrigger)});

// ---- the stored form -------------------------------------------------------

constexpr auto kAITimingPool = makePool<kAITimingV12, kAITimingV7, kAITimingV9, kAITimingV5, kAITimingV6, kAITimingM1,
                                        kAITimingM2, kAITimingM3, kAITimingM4, kAITimingM5, kAITimingS2, kAITimingS3>();

// The lists as the row runner stores them: packed over one pool.
using tAITimingBoardsFamily =
    nRVIGen::tPackedLists<kAITimingPool, kAITimingV12, kAITimingV7, kAITimingV9, kAITimingV5, kAITimingV6, kAITimingM1,
                          kAITimingM2, kAITimingM3, kAITimingM4, kAITimingM5, kAITimingS2, kAITimingS3>;

}  // namespace nQVTARNX100::nAITimingLists
