// The DO timing lists of product rows 1 to 79: the full 92-entry list,
// written block by block and put in the DO order of the timing attribute
// list, and the variants of the three product choices composed from it:
// the reference clock rates, whether analog start and pause triggers are
// offered, and whether hardware-timed single point is allowed.
//
//   kDOTimingRateSet1Analog     the full list: 10, 20 and 100 MHz, analog
//                               triggers, single point (PXI Express modules)
//   kDOTimingRateSet1Digital    digital triggers only (also the K126 list)
//   kDOTimingRateSet2Analog     100 MHz only, also as the default
//   kDOTimingK101               10 and 20 MHz, digital triggers only
//   kDOTimingK107               10 and 20 MHz, analog triggers
//   kDOTimingUSBAnalog          10 and 20 MHz, analog triggers, no single
//                               point (the simulated device and USB; also the
//                               list of the USB devices of both families)
//   kDOTimingUSBDigital         the same with digital triggers only
#pragma once

#include "generated/initializers/ditiming/digitalTimingBlocks.h"
#include "generated/initializers/ranges/sharedRanges.h"

namespace nQVTARNX100::nDOTimingLists {

using namespace nDigitalTimingBlocks;

// ---- DO-only range descriptions ------------------------------------------------

constexpr int32_t kSignalValues[] = {12487};
QV_SHARED_RANGE const auto& kSignals = nSharedRanges::kI32_12487;
QV_SHARED_RANGE const auto& kUnderflowBehaviors = nSharedRanges::kI32_14615_14616;
QV_SHARED_RANGE const auto& kOverflowBehaviors = nSharedRanges::kI32_15862_15863;

// Signal selection, the stream block length, underflow and overflow
// behaviour (a pair), sample timing type, a reserved value, and the sample
// clock source.
constexpr auto kOutputBlock = std::array{i32Discrete(0x224F, 12487, kSignals),
                                         u64Entry(0x2315, 0),
                                         i32Discrete(0x2961, 14615, kUnderflowBehaviors),
                                         i32Discrete(0x2EFC, 15862, kOverflowBehaviors),
                                         i32Discrete(0x1347, 10390, kSampleTimings),
                                         u32Entry(0x30FC, 0),
                                         stringEntry(0x1852, u"do/SampleClockTimebase")};

constexpr auto kDOTimingRateSet1Analog = nTimingList::inFamilyOrder<nTimingList::tTimingFamily::digitalOutput>(
    joined(joined(joined(kClockBlock, kStartTriggerBlock), joined(kAnalogStartTriggerBlock, kPauseTriggerBlock)),
           joined(joined(kAcquisitionBlock, kControllerValuesBlock), kOutputBlock)));

// ---- the variants -------------------------------------------------------------

constexpr auto kDOTimingRateSet1Digital = patched(kDOTimingRateSet1Analog, kDigitalStartAndPauseTriggers);
constexpr auto kDOTimingRateSet2Analog = patched(kDOTimingRateSet1Analog, kHighReferenceRateEntry);
constexpr auto kDOTimingK107 = patched(kDOTimingRateSet1Analog, kLowReferenceRatesEntry);
constexpr auto kDOTimingK101 = patched(kDOTimingK107, kDigitalStartAndPauseTriggers);
static constexpr const auto& kDOTimingK126 = kDOTimingRateSet1Digital;
constexpr auto kDOTimingUSBAnalog = patched(kDOTimingK107, kBufferedSampleModesEntry);
constexpr auto kDOTimingUSBDigital = patched(kDOTimingUSBAnalog, kDigitalStartAndPauseTriggers);
static constexpr const auto& kDOTimingUSB = kDOTimingUSBAnalog;

// The lists as the row runner stores them: packed over one pool.
using tDOTimingFamily =
    nRVIGen::tPackedFamily<kDOTimingRateSet1Analog, kDOTimingRateSet1Digital, kDOTimingRateSet2Analog, kDOTimingK101,
                           kDOTimingK107, kDOTimingUSBAnalog, kDOTimingUSBDigital>;

}  // namespace nQVTARNX100::nDOTimingLists
