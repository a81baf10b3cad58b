// The AI channel lists: the 44 attributes of an analog-input channel and
// their product defaults and ranges.  Every product's list has the same
// entries in the same order; the value sets A to N and the USB channel
// variants 0, 3, 5 and 7 differ only in the input-range limit lists (6166,
// 6165), the resolution (5989) and sample width (8922), the data-transfer
// entries (6177, 6284, 6283, 12288), the FIFO level limit (8972) and the
// internal-channel selection (8600).  Set A is the base; every other set is
// set A with those entries changed.  Equal content is held once: variant 0
// is set N, variant 3 is set K.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// includes this header.

#include <array>
#include <limits>

#include "generated/initializers/aichannel/aiChannelRanges.h"
#include "generated/initializers/device/deviceRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAIChannelLists {

using namespace nRVIGen;
using namespace nAIChannelRanges;
using nQVQATA200::tIntervalRangeFlyweight;

// ---- ranges of the entries every set shares ----

QV_SHARED_RANGE const auto& kAutoZeroOffOnly = nSharedRanges::kI32_10230;
QV_SHARED_RANGE const auto& kAnalogInputTypeOnly = nSharedRanges::kI32_10100;
constexpr int32_t kVolts[] = {10348};
QV_SHARED_RANGE const auto& kVoltsOnly = nSharedRanges::kI32_10348;
constexpr double kLowestSpan[] = {-10.0};
constexpr tDiscreteRangeFlyweight<double> kLowestSpanOnly{kLowestSpan, 1, 0, 0};
constexpr double kHighestSpan[] = {10.0};
constexpr tDiscreteRangeFlyweight<double> kHighestSpanOnly{kHighestSpan, 1, 0, 0};
constexpr uint32_t kOne[] = {1};
QV_SHARED_RANGE const auto& kOneOnly = nSharedRanges::kU32_1;
constexpr uint32_t kZero[] = {0};
QV_SHARED_RANGE const auto& kZeroOnly = nSharedRanges::kU32_0;
constexpr int32_t kBits[] = {10109};
QV_SHARED_RANGE const auto& kBitsOnly = nSharedRanges::kI32_10109;
QV_SHARED_RANGE const auto& kRightJustifiedOnly = nSharedRanges::kI32_10279;
QV_SHARED_RANGE const auto& kUSBTransferSizes = nSharedRanges::kU32Steps_1024_524288_512;
QV_SHARED_RANGE const auto& kInternalExcitationOnly = nSharedRanges::kI32_10167;
constexpr int32_t kNoShuntCalibration[] = {12513};
constexpr tDiscreteRangeFlyweight<int32_t> kNoShuntCalibrationOnly{kNoShuntCalibration, 1, 0, 0};
// A strictly positive double: 1e-7 to positive infinity.
QV_SHARED_RANGE const auto& kPositiveResistance = nSharedRanges::kF64From_1e_7_kInf;
QV_SHARED_RANGE const auto& kDCExcitationOnly = nSharedRanges::kI32_10050;

// ---- ranges by bus ----

QV_SHARED_RANGE const auto& kUSBTransferModeRange = nSharedRanges::kI32_12590_10264;
QV_SHARED_RANGE const auto& kBoardTransferModeRange = nSharedRanges::kI32_10054_10204_10264;
QV_SHARED_RANGE const auto& kUSBTransferCounts = nSharedRanges::kU32From_1_16;
QV_SHARED_RANGE const auto& kNoTransferCount = nSharedRanges::kU32From_0_0;

constexpr int32_t kConditions[] = {10241, 10236, 10237, 10238};
constexpr tDiscreteRangeFlyweight<int32_t> kConditionRange{kConditions, 4, 0, 0};
// With 12546, which needs a reference trigger.
constexpr int32_t kConditionsWithReference[] = {10241, 10236, 10237, 10238, 12546};
constexpr tDiscreteRangeFlyweight<int32_t> kConditionWithReferenceRange{kConditionsWithReference, 5, 0, 0};

// ---- input-range limit lists: the lower limits carry the coercion words
// (1, 2), which lower a value to the nearest limit at or below it; the
// upper limits (2, 1), which raise it to the nearest limit at or above ----

constexpr uint32_t kLower = 1;
constexpr uint32_t kRaise = 2;

constexpr double kLowerLimits4Fine[] = {-10.0, -5.0, -1.0, -0.2};
constexpr double kUpperLimits4Fine[] = {0.2, 1.0, 5.0, 10.0};
constexpr double kLowerLimits4[] = {-10.0, -5.0, -2.0, -1.0};
constexpr double kUpperLimits4[] = {1.0, 2.0, 5.0, 10.0};
constexpr double kLowerLimits7[] = {-10.0, -5.0, -2.0, -1.0, -0.5, -0.2, -0.1};
constexpr double kUpperLimits7[] = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr double kLowerLimits1[] = {-10.0};
constexpr double kUpperLimits1[] = {10.0};
constexpr tDiscreteRangeFlyweight<double> kLowerRange4Fine{kLowerLimits4Fine, 4, kLower, kRaise};
constexpr tDiscreteRangeFlyweight<double> kUpperRange4Fine{kUpperLimits4Fine, 4, kRaise, kLower};
constexpr tDiscreteRangeFlyweight<double> kLowerRange4{kLowerLimits4, 4, kLower, kRaise};
constexpr tDiscreteRangeFlyweight<double> kUpperRange4{kUpperLimits4, 4, kRaise, kLower};
constexpr tDiscreteRangeFlyweight<double> kLowerRange7{kLowerLimits7, 7, kLower, kRaise};
constexpr tDiscreteRangeFlyweight<double> kUpperRange7{kUpperLimits7, 7, kRaise, kLower};
constexpr tDiscreteRangeFlyweight<double> kLowerRange1{kLowerLimits1, 1, kLower, kRaise};
constexpr tDiscreteRangeFlyweight<double> kUpperRange1{kUpperLimits1, 1, kRaise, kLower};

// ---- resolution and sample width ----

QV_SHARED_RANGE const auto& kResolution16Only = nSharedRanges::kF64Set_16_0;
constexpr double kResolution18[] = {18.0};
constexpr tDiscreteRangeFlyweight<double> kResolution18Only{kResolution18, 1, 0, 0};
constexpr uint32_t kSampleBits16[] = {16};
constexpr tDiscreteRangeFlyweight<uint32_t> kSampleBits16Only{kSampleBits16, 1, 0, 0};
QV_SHARED_RANGE const auto& kSampleBits32Only = nSharedRanges::kU32_32;

// ---- FIFO level (8972): 6 to the AI FIFO capacity in samples ----

constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel4095{6, 4095, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel8181{6, 8181, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel8191{6, 8191, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel12268{6, 12268, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel12287{6, 12287, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel32MS{6, 33554432, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel64MS{6, 67108864, 0, 0};
constexpr tContinuousRangeFlyweight<uint32_t> kFIFOLevel128MS{6, 134217728, 0, 0};

// ---- internal-channel selection (8600): the default is the first name ----

constexpr const char16_t kExternalChannel[] = u"_external_channel";
constexpr const char16_t* kInternalChannels11[] = {
    kExternalChannel,       u"_aignd_vs_aignd",  u"_calref_vs_aignd", u"_calSrcHi_vs_aignd",
    u"_calSrcMid_vs_aignd", u"_ao0_vs_aognd",    u"_ao1_vs_aognd",    u"_aignd_vs_calSrcHi",
    u"_calref_vs_calSrcHi", u"_ai0_vs_calSrcHi", u"_ai8_vs_calSrcHi"};
constexpr const char16_t* kInternalChannels13[] = {
    kExternalChannel,       u"_aignd_vs_aignd",  u"_calref_vs_aignd", u"_calSrcHi_vs_aignd", u"_calSrcMid_vs_aignd",
    u"_ao0_vs_aognd",       u"_ao1_vs_aognd",    u"_ao2_vs_aognd",    u"_ao3_vs_aognd",      u"_aignd_vs_calSrcHi",
    u"_calref_vs_calSrcHi", u"_calSrcHi_vs_ai0", u"_calSrcHi_vs_ai8"};
constexpr const char16_t* kInternalChannels17[] = {
    kExternalChannel,          u"_aignd_vs_aignd",    u"_calref_vs_aignd",    u"_calSrcHi_vs_aignd",
    u"_calSrcMid_vs_aignd",    u"_ao0_vs_aognd",      u"_ao1_vs_aognd",       u"_ai8_vs_aignd",
    u"_ai0_vs_aignd",          u"_aignd_vs_calSrcHi", u"_calref_vs_calSrcHi", u"_calSrcHi_vs_calSrcHi",
    u"_calSrcMid_vs_calSrcHi", u"_ao0_vs_calSrcHi",   u"_ao1_vs_calSrcHi",    u"_ai8_vs_calSrcHi",
    u"_ai0_vs_calSrcHi"};
constexpr tDiscreteRangeFlyweight<tCIString> kInternalChannelRange11{kInternalChannels11, 11, 0, 0};
constexpr tDiscreteRangeFlyweight<tCIString> kInternalChannelRange13{kInternalChannels13, 13, 0, 0};
constexpr tDiscreteRangeFlyweight<tCIString> kInternalChannelRange17{kInternalChannels17, 17, 0, 0};

// ---- set A, the student device ----

constexpr std::array<tEntry, 44> kAIChannelSetA = {{
    stringEntry(6431, u""),                                // auto-zero companion channel
    observableI32Discrete(5984, 10230, kAutoZeroOffOnly),  // auto-zero mode; its observer is told
    stringEntry(6438, u""),
    i32Discrete(6271, 10100, kAnalogInputTypeOnly),
    f64Continuous(6110, -10.0, kAllFinite),  // requested minimum
    f64Continuous(6109, 10.0, kAllFinite),   // requested maximum
    i32Discrete(4244, 10348, kVoltsOnly),
    f64Continuous(6166, -10.0, kAllFinite),  // input-range lower limit
    f64Continuous(6165, 10.0, kAllFinite),   // input-range upper limit
    f64Discrete(8901, -10.0, kLowestSpanOnly),
    f64Discrete(8902, 10.0, kHighestSpanOnly),
    u32Discrete(104, 1, kOneOnly),
    u32Discrete(6146, 0, kZeroOnly),  // filter off
    f64Continuous(6147, 0.0, kAllFinite),
    i32Discrete(5988, 10109, kBitsOnly),
    f64Discrete(5989, 16.0, kResolution16Only),  // resolution
    u32Discrete(8922, 16, kSampleBits16Only),    // sample width
    i32Discrete(80, 10279, kRightJustifiedOnly),
    i32Discrete(6177, 10264, kUSBTransferModeRange),  // data-transfer mechanism
    u32Discrete(6284, 0, kZeroOnly),                  // memory-mapped transfer off
    i32Discrete(6283, 10241, kConditionRange),        // request condition
    u32Interval(10894, 32768, kUSBTransferSizes),
    u32Continuous(12288, 4, kUSBTransferCounts),
    u32Entry(6392, 0),
    u32Entry(8586, 1),  // the channel takes part
    f64Continuous(8552, 0.0, kAllFinite),
    u32Entry(9048, 1),
    u32Continuous(8972, 256, kFIFOLevel4095),  // FIFO level
    f64Continuous(6430, 0.0, kAllFinite),
    stringDiscrete(8600, u"", kEmptyNameOnly),  // internal-channel selection
    i32Discrete(6132, 10167, kInternalExcitationOnly),
    f64Continuous(6133, 0.0, kAllFinite),
    u32Entry(6134, 10322),  // an enumeration, written without a range
    f64Continuous(6275, 0.0, kAllFinite),
    u32Entry(2434, 10183),  // an enumeration, written without a range
    u32Entry(135, 10228),   // an enumeration, written without a range
    u32Discrete(148, 0, kZeroOnly),
    i32Discrete(8661, 12513, kNoShuntCalibrationOnly),
    i32Discrete(10681, 10348, kVoltsOnly),
    u32Entry(6140, 0),
    f64Continuous(6124, 350.0, kPositiveResistance),
    u32Entry(6273, 2),  // an enumeration, written without a range
    i32Discrete(6139, 10050, kDCExcitationOnly),
    u32Discrete(11976, 0, nDeviceRanges::kOnOffRange),
}};

// What a set changes in set A.
struct tSetValues {
  bool board;  // PCI Express and PXI Express: the boards' transfer entries
  const tDiscreteRangeFlyweight<double>* lowerLimits;
  const tDiscreteRangeFlyweight<double>* upperLimits;
  bool wideSamples;  // 18-bit resolution in 32-bit samples
  const tDiscreteRangeFlyweight<int32_t>* conditions;
  const tContinuousRangeFlyweight<uint32_t>* fifoLevel;
  const tDiscreteRangeFlyweight<tCIString>* internalChannels;  // null: the empty name only
};

constexpr std::array<tEntry, 44> aiChannelSet(const tSetValues& v) {
  const bool named = v.internalChannels != nullptr;
  return patched(
      kAIChannelSetA,
      std::array{
          f64Discrete(6166, -10.0, *v.lowerLimits),
          f64Discrete(6165, 10.0, *v.upperLimits),
          v.wideSamples ? f64Discrete(5989, 18.0, kResolution18Only) : f64Discrete(5989, 16.0, kResolution16Only),
          v.wideSamples ? u32Discrete(8922, 32, kSampleBits32Only) : u32Discrete(8922, 16, kSampleBits16Only),
          v.board ? i32Discrete(6177, 10264, kBoardTransferModeRange) : i32Discrete(6177, 10264, kUSBTransferModeRange),
          v.board ? u32Entry(6284, 0) : u32Discrete(6284, 0, kZeroOnly),
          i32Discrete(6283, 10241, *v.conditions),
          v.board ? u32Continuous(12288, 0, kNoTransferCount) : u32Continuous(12288, 4, kUSBTransferCounts),
          u32Continuous(8972, 256, *v.fifoLevel),
          named ? stringDiscrete(8600, kExternalChannel, *v.internalChannels)
                : stringDiscrete(8600, u"", kEmptyNameOnly),
      });
}

constexpr bool kBoard = true;
constexpr bool kUSB = false;
constexpr bool kWide = true;
constexpr bool kNarrow = false;

constexpr auto kAIChannelSetB =
    aiChannelSet({kBoard, &kLowerRange4Fine, &kUpperRange4Fine, kNarrow, &kConditionRange, &kFIFOLevel4095, nullptr});
constexpr auto kAIChannelSetC = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel8181, &kInternalChannelRange11});
constexpr auto kAIChannelSetD =
    aiChannelSet({kBoard, &kLowerRange7, &kUpperRange7, kNarrow, &kConditionRange, &kFIFOLevel4095, nullptr});
constexpr auto kAIChannelSetE = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel8181, &kInternalChannelRange13});
constexpr auto kAIChannelSetF =
    aiChannelSet({kBoard, &kLowerRange1, &kUpperRange1, kNarrow, &kConditionRange, &kFIFOLevel4095, nullptr});
constexpr auto kAIChannelSetG = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel4095, &kInternalChannelRange13});
constexpr auto kAIChannelSetH = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel12268, &kInternalChannelRange13});
constexpr auto kAIChannelSetI = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel12287, &kInternalChannelRange17});
constexpr auto kAIChannelSetJ = aiChannelSet(
    {kBoard, &kLowerRange4, &kUpperRange4, kWide, &kConditionRange, &kFIFOLevel8191, &kInternalChannelRange17});
constexpr auto kAIChannelSetK =
    aiChannelSet({kUSB, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionWithReferenceRange, &kFIFOLevel32MS,
                  &kInternalChannelRange13});
constexpr auto kAIChannelSetL =
    aiChannelSet({kUSB, &kLowerRange4Fine, &kUpperRange4Fine, kNarrow, &kConditionRange, &kFIFOLevel4095, nullptr});
constexpr auto kAIChannelSetM = aiChannelSet(
    {kUSB, &kLowerRange4, &kUpperRange4, kNarrow, &kConditionRange, &kFIFOLevel64MS, &kInternalChannelRange11});
constexpr auto kAIChannelSetN =
    aiChannelSet({kUSB, &kLowerRange7, &kUpperRange7, kNarrow, &kConditionRange, &kFIFOLevel4095, nullptr});

// The USB channel variants: 0 and 3 are sets N and K; 5 and 7 are set K
// with the FIFO level limits of the 64- and 128-megasample products.
static constexpr const auto& kAIChannelVariant0 = kAIChannelSetN;
static constexpr const auto& kAIChannelVariant3 = kAIChannelSetK;
constexpr auto kAIChannelVariant5 = patched(kAIChannelSetK, std::array{u32Continuous(8972, 256, kFIFOLevel64MS)});
constexpr auto kAIChannelVariant7 = patched(kAIChannelSetK, std::array{u32Continuous(8972, 256, kFIFOLevel128MS)});

// The lists as the row runner stores them: packed over one pool.
using tAIChannelFamily = nRVIGen::tPackedFamily<kAIChannelSetA, kAIChannelSetB, kAIChannelSetC, kAIChannelSetD,
                                                kAIChannelSetE, kAIChannelSetF, kAIChannelSetG, kAIChannelSetH,
                                                kAIChannelSetI, kAIChannelSetJ, kAIChannelSetK, kAIChannelSetL,
                                                kAIChannelSetM, kAIChannelSetN, kAIChannelVariant5, kAIChannelVariant7>;

}  // namespace nQVTARNX100::nAIChannelLists
