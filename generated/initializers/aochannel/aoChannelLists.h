// The AO channel lists: the 28 attributes of an analog-output channel and
// their product defaults and ranges.  Every product runs the same entries in
// the same order; the five bodies differ only in the mapped-I/O switch
// (6287), the grounding permission (6192), the second USB transfer setting
// (12289), the transfer mechanisms (308), the DAC range ends (6190, 6189),
// the reference value (6194), the reference sources (306) and the external
// reference terminal (8786).
//
//   kUSBInternalReferenceAOChannel       the USB products' set A, the student
//                                        device and USB-K104: bus type 4,
//                                        internal DAC reference, DAC range +-10
//   kUSBExternalReferenceAOChannel       set B and the simulated device: also
//                                        the external reference at "APFI0",
//                                        DAC range +-11
//   kExpressInternalReferenceAOChannel   PCI Express and PXI Express boards with
//                                        the internal reference only
//   kExpressExternalReferenceAOChannel   the same with the external reference
//   kExpressNoGroundAOChannel            internal reference; the DAC reference
//                                        may not be grounded
//
// The USB bodies are the base; the Express bodies are it with their changes.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// (and tests that read the data) include this header.

#include <array>
#include <limits>

#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAOChannelLists {

using namespace nRVIGen;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;

template <class T, size_t N>
constexpr tDiscreteRangeFlyweight<T> discreteOf(const T (&values)[N]) {
  return {values, N, 0, 0};
}

inline constexpr double kLargestDouble = std::numeric_limits<double>::max();

// ---- range descriptions -------------------------------------------------------

QV_SHARED_RANGE const auto& kOffOnly = nSharedRanges::kU32_0;
QV_SHARED_RANGE const auto& kSwitchOnFirst = nSharedRanges::kU32_1_0;
QV_SHARED_RANGE const auto& kTerminalConfigurations = nSharedRanges::kI32_10083;
constexpr int32_t kChannelTypeValues[] = {10102};
constexpr auto kChannelTypes = discreteOf(kChannelTypeValues);
QV_SHARED_RANGE const auto& kUsageTypes = nSharedRanges::kI32_10322;
QV_SHARED_RANGE const auto& kVoltageUnits = nSharedRanges::kI32_10348;
constexpr int32_t kCurrentUnitValues[] = {10342};
constexpr auto kCurrentUnits = discreteOf(kCurrentUnitValues);
constexpr int32_t kTransferConditionValues[] = {10242, 10235, 10239, 10240};
constexpr auto kTransferConditions = discreteOf(kTransferConditionValues);
QV_SHARED_RANGE const auto& kUSBTransferMechanisms = nSharedRanges::kI32_12590_10264;
QV_SHARED_RANGE const auto& kExpressTransferMechanisms = nSharedRanges::kI32_10054_10204_10264;
QV_SHARED_RANGE const auto& kInternalSourceOnly = nSharedRanges::kI32_10200;
constexpr int32_t kInternalOrExternalSourceValues[] = {10200, 10167};
constexpr auto kInternalOrExternalSource = discreteOf(kInternalOrExternalSourceValues);
QV_SHARED_RANGE const auto& kResolutionUnits = nSharedRanges::kI32_10109;
QV_SHARED_RANGE const auto& kResolutions = nSharedRanges::kF64Set_16_0;
constexpr const char16_t* kEmptyTerminalValues[] = {u""};
QV_SHARED_RANGE const auto& kEmptyTerminalOnly = nSharedRanges::kEmptyTextOnly;

QV_SHARED_RANGE const auto& kWholeDoubleRange = nSharedRanges::kF64From_kLowest_kLargest;
constexpr tContinuousRangeFlyweight<double> kDACRange10{-10.0, 10.0, 0, 0};
constexpr tContinuousRangeFlyweight<double> kDACRange11{-11.0, 11.0, 0, 0};
constexpr tContinuousRangeFlyweight<double> kReferenceTo10{0.0, 10.0, 0, 0};
constexpr tContinuousRangeFlyweight<double> kReferenceTo11{0.0, 11.0, 0, 0};
constexpr tContinuousRangeFlyweight<double> kNoOffset{0.0, 0.0, 0, 0};
QV_SHARED_RANGE const auto& kUSBRequestCounts = nSharedRanges::kU32From_1_16;
QV_SHARED_RANGE const auto& kNoRequestCount = nSharedRanges::kU32From_0_0;
QV_SHARED_RANGE const auto& kUSBTransferSizes = nSharedRanges::kU32Steps_1024_524288_512;

// ---- the bodies ---------------------------------------------------------------

constexpr std::array<tEntry, 28> kUSBInternalReferenceAOChannel = {{
    u32Discrete(307, 0, kOffOnly),                      // DAC settings switch
    u32Entry(6202, 0),                                  // buffer-limit switch
    u32Discrete(6287, 0, kOffOnly),                     // mapped-I/O switch
    stringEntry(6438, u""),                             // channel string
    i32Discrete(6286, 10083, kTerminalConfigurations),  //
    i32Discrete(6271, 10102, kChannelTypes),            //
    i32Discrete(4360, 10322, kUsageTypes),              //
    i32Discrete(4484, 10348, kVoltageUnits),            //
    f64Continuous(4486, 0.0, kWholeDoubleRange),        // maximum output value
    f64Continuous(4487, 0.0, kWholeDoubleRange),        // minimum output value
    i32Discrete(4361, 10342, kCurrentUnits),            //
    u32Entry(6192, 0),                                  // permission to ground the DAC reference
    u32Entry(304, 0),                                   // DAC reference grounded
    i32Discrete(6204, 10242, kTransferConditions),      // data transfer request condition
    u32Interval(10895, 32768, kUSBTransferSizes),       // first USB transfer setting
    u32Continuous(12289, 4, kUSBRequestCounts),         // second USB transfer setting
    i32Discrete(308, 10264, kUSBTransferMechanisms),    // data transfer mechanism
    f64Continuous(6190, 10.0, kDACRange10),             // DAC range, upper end
    f64Continuous(6189, -10.0, kDACRange10),            // DAC range, lower end
    f64Continuous(6194, 10.0, kReferenceTo10),          // DAC reference value
    i32Discrete(306, 10200, kInternalSourceOnly),       // DAC reference source
    stringDiscrete(8786, u"", kEmptyTerminalOnly),      // external DAC reference terminal
    f64Continuous(8789, 0.0, kNoOffset),                // DAC offset value
    i32Discrete(8787, 10200, kInternalSourceOnly),      // DAC offset source
    stringDiscrete(8788, u"", kEmptyTerminalOnly),      // external DAC offset terminal
    i32Discrete(6187, 10109, kResolutionUnits),         //
    f64Discrete(6188, 16.0, kResolutions),              // resolution in bits
    u32Discrete(11976, 0, kSwitchOnFirst),              // channel switch shared by the channel experts
}};

// The external DAC reference: a wider DAC range, the reference value 5.5,
// both sources, and "APFI0" assigned as a plain literal without a range.
constexpr auto kExternalReference =
    std::array{f64Continuous(6190, 10.0, kDACRange11), f64Continuous(6189, -10.0, kDACRange11),
               f64Continuous(6194, 5.5, kReferenceTo11), i32Discrete(306, 10200, kInternalOrExternalSource),
               stringEntry(8786, u"APFI0")};

// The Express buses: the mapped-I/O switch without range, the second USB
// transfer setting at 0 in [0, 0] and the buses' own transfer mechanisms.
constexpr auto kExpressBus = std::array{u32Entry(6287, 0), u32Continuous(12289, 0, kNoRequestCount),
                                        i32Discrete(308, 10264, kExpressTransferMechanisms)};

constexpr auto kUSBExternalReferenceAOChannel = patched(kUSBInternalReferenceAOChannel, kExternalReference);
constexpr auto kExpressInternalReferenceAOChannel = patched(kUSBInternalReferenceAOChannel, kExpressBus);
constexpr auto kExpressExternalReferenceAOChannel = patched(kExpressInternalReferenceAOChannel, kExternalReference);
constexpr auto kExpressNoGroundAOChannel =
    patched(kExpressInternalReferenceAOChannel, std::array{u32Discrete(6192, 0, kOffOnly)});

// The USB products' two value sets are the two USB bodies (references kept to
// this translation unit, so the header can be included by more than one).
static constexpr const auto& kUSBAOChannelSetA = kUSBInternalReferenceAOChannel;
static constexpr const auto& kUSBAOChannelSetB = kUSBExternalReferenceAOChannel;

// The lists as the row runner stores them: packed over one pool.
using tAOChannelFamily = nRVIGen::tPackedFamily<kUSBInternalReferenceAOChannel, kUSBExternalReferenceAOChannel,
                                                kExpressInternalReferenceAOChannel, kExpressExternalReferenceAOChannel,
                                                kExpressNoGroundAOChannel>;

}  // namespace nQVTARNX100::nAOChannelLists
