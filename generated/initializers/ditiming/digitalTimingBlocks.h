// The entries that the clocked digital input (DI) and output (DO) timing
// lists share, block by block, with their range descriptions: the clock
// block, both parts of the start trigger, the pause trigger, the acquisition
// block and three timing controller values.  Each family adds its own
// entries and puts the whole in its order of the timing attribute list
// (generated/initializers/aitiming/timingAttributeList.h).
//
// The blocks hold the values of the full lists: reference clock rates 10, 20
// and 100 MHz, analog start and pause triggers, and hardware-timed single
// point among the sample modes.  The product choices are patches of these
// entries (below); the families compose their variants from them.
//
// Range descriptions are of internal linkage, as the pools' address
// comparisons need: each translation unit that stores a family has its own.
#pragma once

#include <array>
#include <cstdint>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/aitiming/timingRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nDigitalTimingBlocks {

using namespace nRVIGen;
using namespace nTimingRanges;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nTimingList::filterGroup;
using nTimingList::kNormalRateMinimum;
using nTimingList::kSwitch;
using nTimingList::kWholeDoubleRange;

// ---- range descriptions ---------------------------------------------------

QV_SHARED_RANGE const auto& kOnboardClockModes = nSharedRanges::kI32_15888_15889_10230;

QV_SHARED_RANGE const auto& kDivisors = nSharedRanges::kU32From_2_kU32Max;
// Every positive rate up to 100 MHz: the timebase rate and the sample clock rate.
QV_SHARED_RANGE const auto& kRates = nSharedRanges::kF64From_kSmallestNormal_1e8;

// ---- the shared blocks ----------------------------------------------------

// Reference clock and its export, timebase, edges, the sample clock's filter
// line, hardware-timed single point, sample clock rate.
constexpr auto kClockBlock =
    joined(std::array{stringEntry(0x1316, u"None"), f64Discrete(0x1315, 1e7, kAllReferenceRates),
                      stringListEntry(0x226E), u32Continuous(0x18EB, 100000, kDivisors),
                      f64Continuous(0x1303, 1e8, kRates), stringEntry(0x1308, u"100MHzTimebase"),
                      i32Discrete(0x18EC, 10280, kEdges), i32Discrete(0x1301, 10280, kEdges)},
           joined(filterGroup(0x221E),
                  std::array{u32Entry(0x22ED, 100), u32Entry(0x22EE, 0), i32Discrete(0x22EF, 12523, kWaitModes),
                             f64Continuous(0x1344, 1000.0, kRates)}));

// Start trigger: type, delay and its unit, the start flag, the digital edge
// source with its filter line, the export list.
constexpr auto kStartTriggerBlock =
    joined(std::array{i32Discrete(0x1393, 10230, kEdgeTriggers), f64Continuous(0x1856, 4.0, kWholeDoubleRange),
                      i32Discrete(0x18C8, 10304, kDelayUnits), u32Discrete(0x190F, 0, kSwitch),
                      stringEntry(0x1407, u"PFI6"), i32Discrete(0x1404, 10280, kEdges), stringListEntry(0x584)},
           filterGroup(0x2223));

// Start trigger: the analog edge and analog window sources with theirs.
constexpr auto kAnalogStartTriggerBlock =
    joined(joined(std::array{apfi0Entry(0x1398), i32Discrete(0x1397, 10280, kEdges),
                             f64Continuous(0x1396, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1395, 0.0, kWholeDoubleRange), i32Discrete(0x2233, 10050, kCouplings)},
                  filterGroup(0x2EE1)),
           joined(std::array{apfi0Entry(0x1400), i32Discrete(0x1401, 10163, kWindowConditions),
                             f64Continuous(0x1403, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1402, 0.0, kWholeDoubleRange), i32Discrete(0x2234, 10050, kCouplings)},
                  filterGroup(0x2EFF)));

// Pause trigger: type, the digital level source, the export list, the
// analog level and analog window sources, each with its filter line.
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

// Onboard clock mode, sample mode, sample count and the sample clock export
// list (the sample clock source, 0x1852, names the family's own terminal).
constexpr auto kAcquisitionBlock =
    std::array{i32Discrete(0x2F80, 10230, kOnboardClockModes), i32Discrete(0x1300, 10123, kSampleModes),
               u64Entry(0x1310, 1000), stringListEntry(0x1663)};

// The value handed with the selected signal (all ones: none) and the two
// values the data transfer reports back.
constexpr auto kControllerValuesBlock =
    std::array{u32Entry(0x2250, 4294967295u), u32Entry(0x2552, 0), u32Entry(0x2553, 0)};

// ---- the product choices ----------------------------------------------------

// The reference clock rates: 10 and 20 MHz, or 100 MHz alone.
constexpr auto kLowReferenceRatesEntry = std::array{f64Discrete(0x1315, 1e7, kLowReferenceRates)};
constexpr auto kHighReferenceRateEntry = std::array{f64Discrete(0x1315, 1e8, kHighReferenceRates)};
// No analog start or pause trigger.
constexpr auto kDigitalStartAndPauseTriggers =
    std::array{i32Discrete(0x1393, 10230, kDigitalEdgeTriggers), i32Discrete(0x1366, 10230, kDigitalLevelTriggers)};
// No hardware-timed single point (USB and the simulated device).
constexpr auto kBufferedSampleModesEntry = std::array{i32Discrete(0x1300, 10123, kBufferedSampleModes)};

}  // namespace nQVTARNX100::nDigitalTimingBlocks
