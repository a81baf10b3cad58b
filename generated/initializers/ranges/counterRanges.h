// The entry lists of the counter and frequency-output initializers: data
// only, run by module/initializers/counterInitializers.cpp.
//
// One base list per shape, as the board and non-Meld USB products have it;
// the Meld USB and student-device lists are the base with their own values
// put in while compiling.  The per-counter lists are one list for every
// counter; the one counter difference (0x21FC of counter 2 under kinds 8
// and 9) is a second list made the same way.  All lists share one pool.
#pragma once

#include <array>
#include <limits>

#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nCounterRanges {

using namespace nRVIGen;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;

// ---- range descriptions, one object per distinct content ----

template <int32_t... kV>
static constexpr int32_t kI32Values[] = {kV...};

template <uint32_t... kV>
static constexpr uint32_t kU32Values[] = {kV...};

template <uint64_t... kV>
static constexpr uint64_t kU64Values[] = {kV...};

// Doubles cannot be template arguments for every compiler the fuzz targets
// use, so each double list is an array of its own.
static constexpr double kF64Values_0_5[] = {0.5};

static constexpr double kInf = std::numeric_limits<double>::infinity();
static constexpr double kLargest = std::numeric_limits<double>::max();
static constexpr double kSmallest = 2.23e-308;  // a little above the smallest normal double
static constexpr uint32_t kU32Max = 0xFFFFFFFFu;

// Each distinct range once (named objects: their addresses are compared
// while the pool is built).
static constexpr const auto& kF64From_kLargest_kLargest = nSharedRanges::kF64From_kLowest_kLargest;
static constexpr tContinuousRangeFlyweight<double> kF64From_kSmallest_100000000_0 = {kSmallest, 100000000.0, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_0_0_kInf = {0.0, kInf, 0, 0};
static constexpr const auto& kU32_1_0 = nSharedRanges::kU32_1_0;
static constexpr const auto& kU32_0 = nSharedRanges::kU32_0;
static constexpr const auto& kI32_10280_10171 = nSharedRanges::kI32_10280_10171;
static constexpr tContinuousRangeFlyweight<uint32_t> kU32From_0_kU32Max = {0, kU32Max, 0, 0};
static constexpr tContinuousRangeFlyweight<uint64_t> kU64From_0_255 = {0, 255, 0, 0};
static constexpr tContinuousRangeFlyweight<uint64_t> kU64From_2_127 = {2, 127, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10159_10252 = {kI32Values<10159, 10252>, 2, 0, 0};
static constexpr const auto& kI32_12523_12524_12525_12547 = nSharedRanges::kI32_12523_12524_12525_12547;
static constexpr const auto& kF64From_0_4294967_295 = nSharedRanges::kF64From_0_4294967_295;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10097_10158 = {kI32Values<10097, 10158>, 2, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10390_10388_10451 = {kI32Values<10390, 10388, 10451>, 3, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10178_12522_10123 = {kI32Values<10178, 12522, 10123>, 3, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10265_10307 = {kI32Values<10265, 10307>, 2, 0, 0};
static constexpr const auto& kI32_10095_10096 = nSharedRanges::kI32_10095_10096;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10214_10192 = {kI32Values<10214, 10192>, 2, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_0_0_100000000_0 = {0.0, 100000000.0, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_12487_12530_12494 = {kI32Values<12487, 12530, 12494>, 3, 0, 0};
static constexpr const auto& kI32_14615_14616 = nSharedRanges::kI32_14615_14616;
static constexpr const auto& kI32_15862_15863 = nSharedRanges::kI32_15862_15863;
static constexpr const auto& kI32_12523_12524_12525 = nSharedRanges::kI32_12523_12524_12525;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_12523_12524 = {kI32Values<12523, 12524>, 2, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10230_10150 = {kI32Values<10230, 10150>, 2, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10230_10152 = {kI32Values<10230, 10152>, 2, 0, 0};
static constexpr const auto& kI32_15888_15889_10230 = nSharedRanges::kI32_15888_15889_10230;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10131_10132 = {kI32Values<10131, 10132>, 2, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t>
    kI32_10179_10256_10359_10289_10267_15864_15865_15866_10360_10361_10125 = {
        kI32Values<10179, 10256, 10359, 10289, 10267, 15864, 15865, 15866, 10360, 10361, 10125>, 11, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10119_10269_10268 = {kI32Values<10119, 10269, 10268>, 3, 0, 0};
static constexpr const auto& kU32_0_1 = nSharedRanges::kU32_0_1;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10264_10204_10054_12590 = {
    kI32Values<10264, 10204, 10054, 12590>, 4, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10241 = {kI32Values<10241>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10214 = {kI32Values<10214>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<uint32_t> kU32_1_2_8 = {kU32Values<1, 2, 8>, 3, 0, 0};
static constexpr const auto& kU32_1 = nSharedRanges::kU32_1;
static constexpr tContinuousRangeFlyweight<uint32_t> kU32From_0_255 = {0, 255, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10242 = {kI32Values<10242>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10128_10124_10326 = {kI32Values<10128, 10124, 10326>, 3, 0, 0};
static constexpr const auto& kU32From_2_kU32Max = nSharedRanges::kU32From_2_kU32Max;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10364 = {kI32Values<10364>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10373 = {kI32Values<10373>, 1, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_kSmallest_25000000_0 = {kSmallest, 25000000.0, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_1_1920929665620903e_07_0_9999998807907033 = {
    1.1920929665620903e-07, 0.9999998807907033, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10105_10157_10205 = {kI32Values<10105, 10157, 10205>, 3, 0, 0};
static constexpr const auto& kF64From_1e_07_kInf = nSharedRanges::kF64From_1e_7_kInf;
static constexpr tContinuousRangeFlyweight<uint32_t> kU32From_4_kU32Max = {4, kU32Max, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10364_10304_10065 = {kI32Values<10364, 10304, 10065>, 3, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10373_10304_10065 = {kI32Values<10373, 10304, 10065>, 3, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10090_10091_10092_10313 = {
    kI32Values<10090, 10091, 10092, 10313>, 4, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10040_10041_10042_10043 = {
    kI32Values<10040, 10041, 10042, 10043>, 4, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_2_5e_08_kInf = {2.5e-08, kInf, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10219_10379_10304_10065 = {
    kI32Values<10219, 10379, 10304, 10065>, 4, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_kSmallest_kInf = {kSmallest, kInf, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10146_10273_10304_10065 = {
    kI32Values<10146, 10273, 10304, 10065>, 4, 0, 0};
static constexpr tContinuousRangeFlyweight<uint32_t> kU32From_1_kU32Max = {1, kU32Max, 0, 0};
static constexpr const auto& kU32From_1_16 = nSharedRanges::kU32From_1_16;
static constexpr const auto& kU32Steps_1024_524288_512 = nSharedRanges::kU32Steps_1024_524288_512;
static constexpr const auto& kI32_10178_10123 = nSharedRanges::kI32_10178_10123;
static constexpr tDiscreteRangeFlyweight<uint64_t> kU64_0 = {kU64Values<0>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10390_10451 = {kI32Values<10390, 10451>, 2, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10307 = {kI32Values<10307>, 1, 0, 0};
static constexpr const auto& kI32_10230 = nSharedRanges::kI32_10230;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10179_10256_10359_10267_15864_15865_15866_10360_10361_10125 = {
    kI32Values<10179, 10256, 10359, 10267, 15864, 15865, 15866, 10360, 10361, 10125>, 10, 0, 0};
static constexpr const auto& kI32_10264 = nSharedRanges::kI32_10264;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10128 = {kI32Values<10128>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10105 = {kI32Values<10105>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10132 = {kI32Values<10132>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10119 = {kI32Values<10119>, 1, 0, 0};
static constexpr tContinuousRangeFlyweight<double> kF64From_0_0_20000000_0 = {0.0, 20000000.0, 0, 0};
static constexpr tDiscreteRangeFlyweight<double> kF64Set_0_5 = {kF64Values_0_5, 1, 0, 0};
static constexpr const auto& kF64Set_0_0 = nSharedRanges::kF64Set_0_0;
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10451 = {kI32Values<10451>, 1, 0, 0};
static constexpr tDiscreteRangeFlyweight<int32_t> kI32_10123 = {kI32Values<10123>, 1, 0, 0};

static constexpr const auto& kFull = kF64From_kLargest_kLargest;
static constexpr const auto& kRate = kF64From_kSmallest_100000000_0;
static constexpr const auto& kFromZero = kF64From_0_0_kInf;
static constexpr const auto& kOneZero = kU32_1_0;
static constexpr const auto& kOnlyZero = kU32_0;
static constexpr const auto& kEdge = kI32_10280_10171;
static constexpr const auto& kCountSource = kU32From_0_kU32Max;
// The unbounded range [-infinity, +infinity], shared by every list that
// needs it.
static constexpr tContinuousRangeFlyweight<double> kF64From_kNegInf_kInf = {-kInf, kInf, 0, 0};
static constexpr const auto& kUnbounded = kF64From_kNegInf_kInf;

// ---- composing ----

template <class... E>
constexpr std::array<tEntry, sizeof...(E)> row(E... e) {
  return {{e...}};
}

template <size_t... N>
constexpr std::array<tEntry, (N + ...)> chain(const std::array<tEntry, N>&... parts) {
  std::array<tEntry, (N + ...)> out{};
  size_t i = 0;
  (
      [&] {
        for (const tEntry& e : parts) out[i++] = e;
      }(),
      ...);
  return out;
}

// The five attributes of one filter line, n to n+4.
constexpr std::array<tEntry, 5> filterGroup(uint32_t n) {
  return row(u32Discrete(n, 0, kOneZero), f64Continuous(n + 1, 0.0, kFull), stringEntry(n + 2, u"100MHzTimebase"),
             f64Continuous(n + 3, 100000000.0, kRate), u32Discrete(n + 4, 0, kOneZero));
}
// The change that fixes a filter line's first attribute to 0.
constexpr tEntry groupFirstFixed(uint32_t n) { return u32Discrete(n, 0, kOnlyZero); }

// ============ the board and non-Meld USB products: the base of each shape ============

static constexpr auto kNotMeldUSBCounterTaskRVI =
    row(u64Entry(0x186C, 1000), u64Continuous(0x230A, 255, kU64From_0_255), u64Entry(0x186D, 1000),
        u64Continuous(0x230B, 127, kU64From_2_127), i32Discrete(0x1211, 10159, kI32_10159_10252),
        i32Discrete(0x2232, 12523, kI32_12523_12524_12525_12547), f64Continuous(0x22B0, 0.001, kF64From_0_4294967_295),
        i32Discrete(0x1453, 10097, kI32_10097_10158), i32Discrete(0x22B1, 12547, kI32_12523_12524_12525_12547),
        f64Continuous(0x22B2, 0.001, kF64From_0_4294967_295), u32Discrete(0x2319, 0, kOneZero));

static constexpr auto kNotMeldUSBCounterTimingRVI = chain(
    row(i32Discrete(0x1347, 10390, kI32_10390_10388_10451), i32Discrete(0x1300, 10178, kI32_10178_12522_10123),
        u64Entry(0x1310, 1000), stringListEntry(0x1717), i32Discrete(0x174F, 10307, kI32_10265_10307),
        i32Discrete(0x1718, 10095, kI32_10095_10096), i32Discrete(0x186A, 10214, kI32_10214_10192),
        stringListEntry(0x1663), stringListEntry(0x226E), f64Continuous(0x1315, 0.0, kFull),
        stringEntry(0x1316, u"None"), f64Continuous(0x1344, 0.0, kF64From_0_0_100000000_0), stringEntry(0x1852, u""),
        i32Discrete(0x1301, 10280, kEdge), f64Continuous(0x1303, 0.0, kF64From_0_0_100000000_0),
        stringEntry(0x1308, u""), i32Discrete(0x18EC, 10280, kEdge), u32Entry(0x2250, kU32Max),
        i32Discrete(0x224F, 12487, kI32_12487_12530_12494)),
    filterGroup(0x221E),
    row(u64Entry(0x2314, 0), u64Entry(0x2315, 0), u32Entry(0x2552, 0), u32Entry(0x2553, 0),
        i32Discrete(0x2961, 14615, kI32_14615_14616), i32Discrete(0x2EFC, 15862, kI32_15862_15863),
        i32Discrete(0x2EFD, 14615, kI32_14615_14616), u32Entry(0x22ED, 100), u32Entry(0x22EE, 0),
        i32Discrete(0x22EF, 12523, kI32_12523_12524_12525), i32Discrete(0x231A, 12523, kI32_12523_12524)));

static constexpr auto kNotMeldUSBCounterTimingRVI2 = chain(
    row(i32Discrete(0x1393, 10230, kI32_10230_10150), stringEntry(0x1407, u""), i32Discrete(0x1404, 10280, kEdge),
        u32Discrete(0x190F, 0, kOneZero)),
    filterGroup(0x2223),
    row(i32Discrete(0x1366, 10230, kI32_10230_10152), stringEntry(0x1379, u"Low"),
        i32Discrete(0x1380, 10192, kI32_10214_10192)),
    filterGroup(0x2228),
    row(i32Discrete(0x1414, 10230, kI32_10230_10150), stringEntry(0x1417, u"PFI0"), i32Discrete(0x1415, 10280, kEdge)),
    filterGroup(0x222D), row(i32Discrete(0x2F80, 10230, kI32_15888_15889_10230)));

static constexpr auto kNotMeldUSBCounterChannelRVI =
    row(i32Discrete(0x187F, 10131, kI32_10131_10132),
        i32Discrete(0x18A0, 10125, kI32_10179_10256_10359_10289_10267_15864_15865_15866_10360_10361_10125),
        i32Discrete(0x18B5, 10119, kI32_10119_10269_10268), stringEntry(0x1926, u""), u32Discrete(0x2EC8, 0, kOneZero),
        u32Discrete(0x3046, 0, kU32_0_1));

static constexpr auto kNotMeldUSBCounterCommonRVI =
    row(f64Continuous(0x189C, 125000000.0, kFull), f64Continuous(0x189D, 0.0, kFull),
        i32Discrete(0x0200, 10264, kI32_10264_10204_10054_12590), i32Discrete(0x2EFB, 10241, kI32_10241),
        u32Discrete(0x2ED2, 0, kOneZero), u32Discrete(0x0148, 0, kOnlyZero), i32Discrete(0x0149, 10214, kI32_10214),
        u32Discrete(0x0150, 0, kOnlyZero), u32Discrete(0x2239, 1, kU32_1_2_8), u32Discrete(0x3004, 0, kOnlyZero),
        u32Discrete(0x2A92, 0, kOnlyZero));

static constexpr auto kNotMeldUSBCounterCommonRVI2 =
    chain(row(stringEntry(0x0143, u"100MHzTimebase"), i32Discrete(0x0142, 10280, kEdge),
              f64Continuous(0x18B2, 100000000.0, kF64From_0_0_100000000_0), u32Discrete(0x21AC, 1, kU32_1)),
          filterGroup(0x2271));

static constexpr auto kNotMeldUSBCounterKind2CommonRVI = chain(
    row(stringEntry(0x0339, u"100MHzTimebase"), i32Discrete(0x0341, 10280, kEdge),
        f64Continuous(0x18C2, 100000000.0, kRate), u32Continuous(0x0295, 0, kU32From_0_255),
        i32Discrete(0x2ECC, 10264, kI32_10264_10204_10054_12590), i32Discrete(0x2ECD, 10242, kI32_10242),
        u32Discrete(0x2ED3, 0, kOneZero), u32Discrete(0x2ECB, 0, kOneZero), u32Discrete(0x2EC9, 0, kOneZero),
        u32Discrete(0x0293, 0, kOnlyZero), i32Discrete(0x0294, 10214, kI32_10214), u32Discrete(0x226D, 1, kU32_1_2_8)),
    filterGroup(0x2276), row(u32Discrete(0x3005, 0, kOnlyZero), u32Discrete(0x2A93, 0, kOnlyZero)));

static constexpr auto kNotMeldUSBCounterKind1RVI = chain(
    row(i32Discrete(0x0696, 10128, kI32_10128_10124_10326), u32Continuous(0x0698, 0, kCountSource),
        i32Discrete(0x0697, 10280, kEdge), u32Discrete(0x21AC, 1, kU32_1)),
    filterGroup(0x21F1), filterGroup(0x21F6),
    row(u32Discrete(0x2FAF, 0, kOneZero), u32Continuous(0x2FB0, 0, kCountSource), i32Discrete(0x2FB2, 10280, kEdge)),
    filterGroup(0x2FB3));

static constexpr auto kNotMeldUSBCounterKind2V1RVI =
    row(i32Discrete(0x1170, 10214, kI32_10214_10192), u32Continuous(0x1169, 10000, kU32From_2_kU32Max),
        u32Continuous(0x1171, 10000, kU32From_2_kU32Max), u32Continuous(0x0298, 0, kCountSource),
        u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));
static constexpr auto kNotMeldUSBCounterKind2V2RVI =
    row(i32Discrete(0x1170, 10214, kI32_10214_10192), i32Discrete(0x18D6, 10364, kI32_10364),
        f64Continuous(0x18BA, 0.0005, kFromZero), f64Continuous(0x18BB, 0.0005, kFromZero),
        f64Continuous(0x18BC, 0.0, kFromZero), u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));
static constexpr auto kNotMeldUSBCounterKind2V3RVI =
    row(i32Discrete(0x1170, 10214, kI32_10214_10192), i32Discrete(0x18D5, 10373, kI32_10373),
        f64Continuous(0x1178, 1000.0, kF64From_kSmallest_25000000_0),
        f64Continuous(0x1176, 0.5, kF64From_1_1920929665620903e_07_0_9999998807907033),
        f64Continuous(0x0299, 0.0, kFromZero), u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));

// Kinds 3 and 4: one shape with other identifiers.
constexpr auto periodShape(uint32_t kind, uint32_t edge, uint32_t units, uint32_t time, uint32_t divisor,
                           uint32_t group, uint32_t flag, int32_t kindDefault,
                           const tDiscreteRangeFlyweight<int32_t>& kinds) {
  return chain(row(i32Discrete(kind, kindDefault, kinds), i32Discrete(edge, 10280, kEdge),
                   i32Discrete(units, 10105, kI32_10105_10157_10205), f64Continuous(time, 0.001, kF64From_1e_07_kInf),
                   u32Continuous(divisor, 4, kU32From_4_kU32Max)),
               filterGroup(group), row(u32Discrete(flag, 1, kOneZero)));
}
static constexpr auto kNotMeldUSBCounterKind3RVI =
    periodShape(0x18A3, 0x0852, 0x192C, 0x192D, 0x192E, 0x21EC, 0x2ED1, 10364, kI32_10364_10304_10065);
static constexpr auto kNotMeldUSBCounterKind4RVI =
    periodShape(0x18A1, 0x0799, 0x0144, 0x0145, 0x0147, 0x21E7, 0x2ED0, 10373, kI32_10373_10304_10065);

static constexpr const auto& kMeasurement = kI32_10364_10304_10065;
static constexpr auto kNotMeldUSBCounterKind5RVI =
    chain(row(i32Discrete(0x18AF, 10364, kMeasurement), i32Discrete(0x22FE, 10280, kEdge)), filterGroup(0x2219));
static constexpr auto kNotMeldUSBCounterKind6RVI = chain(
    row(i32Discrete(0x18AC, 10364, kMeasurement), i32Discrete(0x0833, 10280, kEdge), i32Discrete(0x0834, 10280, kEdge)),
    filterGroup(0x220F), filterGroup(0x2214));
static constexpr auto kNotMeldUSBCounterKind7RVI =
    chain(row(i32Discrete(0x0823, 10364, kMeasurement), i32Discrete(0x0825, 10280, kEdge)), filterGroup(0x220A));

static constexpr auto kNotMeldUSBCounterKind8And9RVI =
    chain(row(i32Discrete(0x21E6, 10092, kI32_10090_10091_10092_10313), u32Discrete(0x0890, 0, kOneZero),
              f64Continuous(0x0888, 0.0, kUnbounded), i32Discrete(0x0889, 10040, kI32_10040_10041_10042_10043)),
          filterGroup(0x21FB), filterGroup(0x2200), filterGroup(0x2205));
// Counter 2 bounds the second attribute of its first filter line below.
static constexpr tEntry kCounter2Line = f64Continuous(0x21FC, 0.0, kF64From_2_5e_08_kInf);
static constexpr auto kNotMeldUSBCounterKind8And9RVICounter2 =
    patched(kNotMeldUSBCounterKind8And9RVI, row(kCounter2Line));

static constexpr auto kNotMeldUSBCounterKind8RVI =
    row(i32Discrete(0x18A9, 10219, kI32_10219_10379_10304_10065), f64Continuous(0x0915, 0.0, kUnbounded),
        f64Continuous(0x0911, 1.0, kF64From_kSmallest_kInf));
static constexpr auto kNotMeldUSBCounterKind9RVI =
    row(i32Discrete(0x18A6, 10146, kI32_10146_10273_10304_10065), f64Continuous(0x0881, 0.0, kUnbounded),
        u32Continuous(0x0875, 24, kU32From_1_kU32Max));

static constexpr auto kNotMeldUSBCounterKind10V1RVI =
    chain(row(i32Discrete(0x2F15, 10280, kEdge)), filterGroup(0x2F16));
static constexpr auto kNotMeldUSBCounterKind10V2RVI =
    chain(row(i32Discrete(0x2F13, 10364, kI32_10364), i32Discrete(0x2F0D, 10280, kEdge)), filterGroup(0x2F0E));
static constexpr auto kNotMeldUSBCounterKind10V3RVI =
    chain(row(i32Discrete(0x2F0B, 10373, kI32_10373), i32Discrete(0x2F05, 10280, kEdge)), filterGroup(0x2F06));

// ============ the Meld USB transport ============

// Output and input rates: 1 to 16, and 1024 to 524288 in steps of 512.
static constexpr const auto& kTransferCount = kU32From_1_16;
static constexpr const auto& kTransferSize = kU32Steps_1024_524288_512;

static constexpr auto& kMeldCounterDevice = kNotMeldUSBCounterTaskRVI;
static constexpr auto kMeldCounterTimingA =
    patched(kNotMeldUSBCounterTimingRVI, row(i32Discrete(0x1300, 10178, kI32_10178_10123)));
static constexpr auto& kMeldCounterTimingB = kNotMeldUSBCounterTimingRVI2;
static constexpr auto kMeldCounterChannel =
    patched(kNotMeldUSBCounterChannelRVI, row(u32Discrete(0x3046, 0, kOnlyZero)));
static constexpr auto kMeldCounterOutputCommon =
    patched(kNotMeldUSBCounterKind2CommonRVI,
            row(u32Continuous(0x3005, 4, kTransferCount), u32Interval(0x2A93, 32768, kTransferSize)));
static constexpr auto kMeldCounterInputCommonA =
    patched(kNotMeldUSBCounterCommonRVI,
            row(u32Continuous(0x3004, 4, kTransferCount), u32Interval(0x2A92, 32768, kTransferSize)));
static constexpr auto& kMeldCounterInputCommonB = kNotMeldUSBCounterCommonRVI2;
static constexpr auto& kMeldCounterKind1 = kNotMeldUSBCounterKind1RVI;
static constexpr auto& kMeldCounterKind2Form1 = kNotMeldUSBCounterKind2V1RVI;
static constexpr auto& kMeldCounterKind2Form2 = kNotMeldUSBCounterKind2V2RVI;
static constexpr auto& kMeldCounterKind2Form3 = kNotMeldUSBCounterKind2V3RVI;
static constexpr auto& kMeldCounterKind3 = kNotMeldUSBCounterKind3RVI;
static constexpr auto& kMeldCounterKind4 = kNotMeldUSBCounterKind4RVI;
static constexpr auto& kMeldCounterKind5 = kNotMeldUSBCounterKind5RVI;
static constexpr auto& kMeldCounterKind6 = kNotMeldUSBCounterKind6RVI;
static constexpr auto& kMeldCounterKind7 = kNotMeldUSBCounterKind7RVI;
// The Meld lists bound these doubles below by 0.
static constexpr auto kMeldCounterKind8and9 =
    patched(kNotMeldUSBCounterKind8And9RVI, row(f64Continuous(0x0888, 0.0, kFromZero)));
static constexpr auto kMeldCounterKind8and9Counter2 = patched(kMeldCounterKind8and9, row(kCounter2Line));
static constexpr auto kMeldCounterKind8 =
    patched(kNotMeldUSBCounterKind8RVI, row(f64Continuous(0x0915, 0.0, kFromZero)));
static constexpr auto kMeldCounterKind9 =
    patched(kNotMeldUSBCounterKind9RVI, row(f64Continuous(0x0881, 0.0, kFromZero)));
static constexpr auto& kMeldCounterKind10Form1 = kNotMeldUSBCounterKind10V1RVI;
static constexpr auto& kMeldCounterKind10Form2 = kNotMeldUSBCounterKind10V2RVI;
static constexpr auto& kMeldCounterKind10Form3 = kNotMeldUSBCounterKind10V3RVI;

// ============ the student device ============
// Most choices fixed to one value; every filter line's first attribute to 0.

static constexpr auto kLumoCounterTaskRVI =
    patched(kNotMeldUSBCounterTaskRVI, row(u64Discrete(0x186C, 0, kU64_0), u64Discrete(0x186D, 0, kU64_0)));
static constexpr auto kLumoCounterTimingRVI =
    patched(kNotMeldUSBCounterTimingRVI,
            row(i32Discrete(0x1347, 10390, kI32_10390_10451), i32Discrete(0x1300, 10178, kI32_10178_10123),
                i32Discrete(0x174F, 10307, kI32_10307), groupFirstFixed(0x221E)));
static constexpr auto kLumoCounterTimingRVI2 =
    patched(kNotMeldUSBCounterTimingRVI2,
            row(i32Discrete(0x1393, 10230, kI32_10230), groupFirstFixed(0x2223), i32Discrete(0x1366, 10230, kI32_10230),
                groupFirstFixed(0x2228), i32Discrete(0x1414, 10230, kI32_10230), groupFirstFixed(0x222D)));
static constexpr auto kLumoCounterChannelRVI =
    patched(kNotMeldUSBCounterChannelRVI,
            row(i32Discrete(0x18A0, 10125, kI32_10179_10256_10359_10267_15864_15865_15866_10360_10361_10125),
                u32Discrete(0x2EC8, 0, kOnlyZero), u32Discrete(0x3046, 0, kOnlyZero)));
static constexpr auto kLumoCounterCommonRVI =
    patched(kNotMeldUSBCounterCommonRVI, row(i32Discrete(0x0200, 10264, kI32_10264), u32Discrete(0x2ED2, 0, kOnlyZero),
                                             u32Discrete(0x2239, 1, kU32_1), u32Continuous(0x3004, 4, kTransferCount),
                                             u32Interval(0x2A92, 32768, kTransferSize)));
static constexpr auto kLumoCounterCommonRVI2 = patched(kNotMeldUSBCounterCommonRVI2, row(groupFirstFixed(0x2271)));
static constexpr auto kLumoCounterKind2CommonRVI = patched(
    kNotMeldUSBCounterKind2CommonRVI,
    row(i32Discrete(0x2ECC, 10264, kI32_10264), u32Discrete(0x2ED3, 0, kOnlyZero), u32Discrete(0x226D, 1, kU32_1),
        groupFirstFixed(0x2276), u32Continuous(0x3005, 4, kTransferCount), u32Interval(0x2A93, 32768, kTransferSize)));
// The last filter line fixes its last attribute to 0 as well.
static constexpr auto kLumoCounterKind1RVI =
    patched(kNotMeldUSBCounterKind1RVI,
            row(i32Discrete(0x0696, 10128, kI32_10128), groupFirstFixed(0x21F1), groupFirstFixed(0x21F6),
                groupFirstFixed(0x2FB3), u32Discrete(0x2FB7, 0, kOnlyZero)));
static constexpr auto& kLumoCounterKind2V1RVI = kNotMeldUSBCounterKind2V1RVI;
static constexpr auto& kLumoCounterKind2V2RVI = kNotMeldUSBCounterKind2V2RVI;
static constexpr auto& kLumoCounterKind2V3RVI = kNotMeldUSBCounterKind2V3RVI;
static constexpr auto kLumoCounterKind3RVI =
    patched(kNotMeldUSBCounterKind3RVI, row(i32Discrete(0x192C, 10105, kI32_10105), groupFirstFixed(0x21EC)));
static constexpr auto kLumoCounterKind4RVI =
    patched(kNotMeldUSBCounterKind4RVI, row(i32Discrete(0x0144, 10105, kI32_10105), groupFirstFixed(0x21E7)));
static constexpr auto kLumoCounterKind5RVI = patched(kNotMeldUSBCounterKind5RVI, row(groupFirstFixed(0x2219)));
static constexpr auto kLumoCounterKind6RVI =
    patched(kNotMeldUSBCounterKind6RVI, row(groupFirstFixed(0x220F), groupFirstFixed(0x2214)));
static constexpr auto kLumoCounterKind7RVI = patched(kNotMeldUSBCounterKind7RVI, row(groupFirstFixed(0x220A)));
static constexpr auto kLumoCounterKind8And9RVI = patched(
    kNotMeldUSBCounterKind8And9RVI, row(groupFirstFixed(0x21FB), groupFirstFixed(0x2200), groupFirstFixed(0x2205)));
static constexpr auto& kLumoCounterKind8RVI = kNotMeldUSBCounterKind8RVI;
static constexpr auto& kLumoCounterKind9RVI = kNotMeldUSBCounterKind9RVI;
static constexpr auto kLumoCounterKind10V1RVI = patched(kNotMeldUSBCounterKind10V1RVI, row(groupFirstFixed(0x2F16)));
static constexpr auto kLumoCounterKind10V2RVI = patched(kNotMeldUSBCounterKind10V2RVI, row(groupFirstFixed(0x2F0E)));
static constexpr auto kLumoCounterKind10V3RVI = patched(kNotMeldUSBCounterKind10V3RVI, row(groupFirstFixed(0x2F06)));

// ============ frequency output ============

static constexpr uint32_t kFrequencyOutputTerminal = 0x18E1;
static constexpr auto kFREQOUTChannelRVI =
    row(i32Discrete(0x187F, 10132, kI32_10132), stringEntry(0x1926, u""), i32Discrete(0x18B5, 10119, kI32_10119),
        stringEntry(kFrequencyOutputTerminal, u""), i32Discrete(0x1170, 10214, kI32_10214),
        i32Discrete(0x18D5, 10373, kI32_10373), f64Continuous(0x1178, 20000000.0, kF64From_0_0_20000000_0),
        f64Discrete(0x1176, 0.5, kF64Set_0_5), f64Discrete(0x0299, 0.0, kF64Set_0_0));
static constexpr auto kFREQOUTTimingRVI =
    row(i32Discrete(0x1347, 10451, kI32_10451), i32Discrete(0x1300, 10123, kI32_10123), u64Entry(0x1310, 1000));
static constexpr auto kFREQOUTTimingRVIFull = chain(
    kFREQOUTTimingRVI, row(stringListEntry(0x226E), f64Continuous(0x1315, 0.0, kFull), stringEntry(0x1316, u"None")));

// ============ stored form ============

static constexpr auto kPool = makePool<
    kNotMeldUSBCounterTaskRVI, kNotMeldUSBCounterTimingRVI, kNotMeldUSBCounterTimingRVI2, kNotMeldUSBCounterChannelRVI,
    kNotMeldUSBCounterCommonRVI, kNotMeldUSBCounterCommonRVI2, kNotMeldUSBCounterKind2CommonRVI,
    kNotMeldUSBCounterKind1RVI, kNotMeldUSBCounterKind2V1RVI, kNotMeldUSBCounterKind2V2RVI,
    kNotMeldUSBCounterKind2V3RVI, kNotMeldUSBCounterKind3RVI, kNotMeldUSBCounterKind4RVI, kNotMeldUSBCounterKind5RVI,
    kNotMeldUSBCounterKind6RVI, kNotMeldUSBCounterKind7RVI, kNotMeldUSBCounterKind8And9RVI,
    kNotMeldUSBCounterKind8And9RVICounter2, kNotMeldUSBCounterKind8RVI, kNotMeldUSBCounterKind9RVI,
    kNotMeldUSBCounterKind10V1RVI, kNotMeldUSBCounterKind10V2RVI, kNotMeldUSBCounterKind10V3RVI, kMeldCounterTimingA,
    kMeldCounterChannel, kMeldCounterOutputCommon, kMeldCounterInputCommonA, kMeldCounterKind8and9,
    kMeldCounterKind8and9Counter2, kMeldCounterKind8, kMeldCounterKind9, kLumoCounterTaskRVI, kLumoCounterTimingRVI,
    kLumoCounterTimingRVI2, kLumoCounterChannelRVI, kLumoCounterCommonRVI, kLumoCounterCommonRVI2,
    kLumoCounterKind2CommonRVI, kLumoCounterKind1RVI, kLumoCounterKind3RVI, kLumoCounterKind4RVI, kLumoCounterKind5RVI,
    kLumoCounterKind6RVI, kLumoCounterKind7RVI, kLumoCounterKind8And9RVI, kLumoCounterKind10V1RVI,
    kLumoCounterKind10V2RVI, kLumoCounterKind10V3RVI, kFREQOUTChannelRVI, kFREQOUTTimingRVI, kFREQOUTTimingRVIFull>();

template <const auto& kList>
static constexpr auto kStored = pack<kList>(kPool);

template <const auto& kList>
constexpr tEntryList stored() {
  return listOf(kStored<kList>, kPool);
}

}  // namespace nQVTARNX100::nCounterRanges
