// The DI timing lists of product rows 1 to 79: the full 125-entry list,
// written block by block and put in the DI order of the timing attribute
// list, and the variants composed from it.
//
//   kDITimingStandard                  the full list: reference clock rates 10,
//                                      20 and 100 MHz, analog triggers, hardware-
//                                      timed single point (PXI Express modules)
//   kDITimingTwoRateReferenceClock     10 and 20 MHz only (also the analog-trigger
//                                      list of the first PCI Express boards)
//   kDITimingDigitalTrigger            start, reference and pause triggers digital
//                                      only
//   kDITimingFixedReferenceClock       100 MHz only, also as the default
//   kDITimingPCIeDigitalTrigger        10 and 20 MHz, digital triggers only
//   kDITimingUSBFull                   10 and 20 MHz, no hardware-timed single
//                                      point (the simulated device and USB; also
//                                      the list of the USB-K116 and USB-K118
//                                      devices)
//   kDITimingUSBRestricted             the USB list with digital triggers only
//
// The overflow indicator 0x2194 starts at 0 with the range {1}: its value is
// read back from the device, and the default lies outside the range on
// purpose.
#pragma once

#include "generated/initializers/ditiming/digitalTimingBlocks.h"
#include "generated/initializers/ranges/sharedRanges.h"

namespace nQVTARNX100::nDITimingLists {

using namespace nDigitalTimingBlocks;

// ---- DI-only range descriptions ------------------------------------------------

constexpr int32_t kSampleTimingValues[] = {10388, 10390, 12504};
constexpr auto kSampleTimings = discreteOf(kSampleTimingValues);
constexpr int32_t kSignalValues[] = {12511, 12487};
constexpr auto kSignals = discreteOf(kSignalValues);
QV_SHARED_RANGE const auto& kOverflowOnly = nSharedRanges::kU32_1;
QV_SHARED_RANGE const auto& kSeconds = nSharedRanges::kF64From_0_1e6;

// ---- DI-only blocks -------------------------------------------------------------

// Reference trigger: type, pretrigger samples, the digital edge source with
// its filter line, the export list; the analog edge and window sources with
// theirs.
constexpr auto kReferenceTriggerBlock = joined(
    joined(std::array{i32Discrete(0x1419, 10230, kEdgeTriggers), u32Continuous(0x1445, 2, kDivisors),
                      stringEntry(0x1434, u"PFI7"), i32Discrete(0x1430, 10280, kEdges), stringListEntry(0x590)},
           filterGroup(0x2ED7)),
    joined(joined(std::array{apfi0Entry(0x1424), i32Discrete(0x1423, 10280, kEdges),
                             f64Continuous(0x1422, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1421, 0.0, kWholeDoubleRange), i32Discrete(0x2235, 10050, kCouplings)},
                  filterGroup(0x2EE6)),
           joined(std::array{apfi0Entry(0x1426), i32Discrete(0x1427, 10163, kWindowConditions),
                             f64Continuous(0x1429, 0.0, kWholeDoubleRange),
                             f64Continuous(0x1428, 0.0, kWholeDoubleRange), i32Discrete(0x1857, 10050, kCouplings)},
                  filterGroup(0x2EEB))));

// Change detection (two line lists, its switch, the export list of its
// event), the overflow indicator, the signal selection, the data stream
// values and the sample timing type.
constexpr auto kInputBlock = std::array{stringListEntry(0x2195),
                                        stringListEntry(0x2196),
                                        u32Discrete(0x2EFA, 1, kSwitch),
                                        stringListEntry(0x2197),
                                        u32Discrete(0x2194, 0, kOverflowOnly),
                                        i32Discrete(0x224F, 12487, kSignals),
                                        f64Continuous(0x2554, 0.0, kSeconds),
                                        u64Entry(0x2314, 0),
                                        i32Discrete(0x1347, 10390, kSampleTimings),
                                        stringEntry(0x1852, u"di/SampleClockTimebase")};

constexpr auto kDITimingStandard = nTimingList::inFamilyOrder<nTimingList::tTimingFamily::di>(
    joined(joined(joined(kClockBlock, kStartTriggerBlock), joined(kAnalogStartTriggerBlock, kPauseTriggerBlock)),
           joined(joined(kAcquisitionBlock, kControllerValuesBlock), joined(kReferenceTriggerBlock, kInputBlock))));

// ---- the variants -------------------------------------------------------------

// Start, reference and pause triggers without analog types.
constexpr auto kDigitalTriggers =
    std::array{i32Discrete(0x1393, 10230, kDigitalEdgeTriggers), i32Discrete(0x1419, 10230, kDigitalEdgeTriggers),
               i32Discrete(0x1366, 10230, kDigitalLevelTriggers)};

constexpr auto kDITimingTwoRateReferenceClock = patched(kDITimingStandard, kLowReferenceRatesEntry);
constexpr auto kDITimingDigitalTrigger = patched(kDITimingStandard, kDigitalTriggers);
constexpr auto kDITimingFixedReferenceClock = patched(kDITimingStandard, kHighReferenceRateEntry);
constexpr auto kDITimingPCIeDigitalTrigger = patched(kDITimingTwoRateReferenceClock, kDigitalTriggers);
static constexpr const auto& kDITimingPCIeAnalogTrigger = kDITimingTwoRateReferenceClock;
constexpr auto kDITimingUSBFull = patched(kDITimingTwoRateReferenceClock, kBufferedSampleModesEntry);
constexpr auto kDITimingUSBRestricted = patched(kDITimingUSBFull, kDigitalTriggers);
static constexpr const auto& kDITimingUSBK116K118 = kDITimingUSBFull;

// The lists as the row runner stores them: packed over one pool.
using tDITimingFamily = nRVIGen::tPackedFamily<kDITimingStandard, kDITimingTwoRateReferenceClock,
                                               kDITimingDigitalTrigger, kDITimingFixedReferenceClock,
                                               kDITimingPCIeDigitalTrigger, kDITimingUSBFull, kDITimingUSBRestricted>;

}  // namespace nQVTARNX100::nDITimingLists
