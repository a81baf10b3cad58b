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

#include "module/expertbase/generator/entries.h"
#include "module/runtime/statics/unboundedRanges.h"

namespace nQVTARNX100::nCounterRanges {

using namespace nRVIGen;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;

// ---- range descriptions, one object per distinct content ----

template <int32_t... kV>
inline constexpr int32_t kI32Values[] = {kV...};
template <int32_t... kV>
inline constexpr tDiscreteRangeFlyweight<int32_t> kI32 = {kI32Values<kV...>, sizeof...(kV), 0, 0};

template <uint32_t... kV>
inline constexpr uint32_t kU32Values[] = {kV...};
template <uint32_t... kV>
inline constexpr tDiscreteRangeFlyweight<uint32_t> kU32 = {kU32Values<kV...>, sizeof...(kV), 0, 0};

template <uint64_t... kV>
inline constexpr uint64_t kU64Values[] = {kV...};
template <uint64_t... kV>
inline constexpr tDiscreteRangeFlyweight<uint64_t> kU64 = {kU64Values<kV...>, sizeof...(kV), 0, 0};

template <double... kV>
inline constexpr double kF64Values[] = {kV...};
template <double... kV>
inline constexpr tDiscreteRangeFlyweight<double> kF64 = {kF64Values<kV...>, sizeof...(kV), 0, 0};

template <uint32_t kMin, uint32_t kMax>
inline constexpr tContinuousRangeFlyweight<uint32_t> kU32Span = {kMin, kMax, 0, 0};
template <uint64_t kMin, uint64_t kMax>
inline constexpr tContinuousRangeFlyweight<uint64_t> kU64Span = {kMin, kMax, 0, 0};
template <double kMin, double kMax>
inline constexpr tContinuousRangeFlyweight<double> kF64Span = {kMin, kMax, 0, 0};
template <uint32_t kMin, uint32_t kMax, uint32_t kStep>
inline constexpr tIntervalRangeFlyweight<uint32_t> kU32Steps = nQVQATA200::makeIntervalRange(kMin, kMax, kStep);

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kLargest = std::numeric_limits<double>::max();
inline constexpr double kSmallest = 2.23e-308;  // a little above the smallest normal double
inline constexpr uint32_t kU32Max = 0xFFFFFFFFu;

inline constexpr const auto& kFull = kF64Span<-kLargest, kLargest>;
inline constexpr const auto& kRate = kF64Span<kSmallest, 100000000.0>;
inline constexpr const auto& kFromZero = kF64Span<0.0, kInf>;
inline constexpr const auto& kOneZero = kU32<1, 0>;
inline constexpr const auto& kOnlyZero = kU32<0>;
inline constexpr const auto& kEdge = kI32<10280, 10171>;
inline constexpr const auto& kCountSource = kU32Span<0, kU32Max>;
// The unbounded range, filled at load.
inline constexpr const auto& kUnbounded = gUnboundedDoubleRange;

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

inline constexpr auto kNotMeldUSBCounterTaskRVI = row(
    u64Entry(0x186C, 1000), u64Continuous(0x230A, 255, kU64Span<0, 255>), u64Entry(0x186D, 1000),
    u64Continuous(0x230B, 127, kU64Span<2, 127>), i32Discrete(0x1211, 10159, kI32<10159, 10252>),
    i32Discrete(0x2232, 12523, kI32<12523, 12524, 12525, 12547>),
    f64Continuous(0x22B0, 0.001, kF64Span<0.0, 4294967.295>), i32Discrete(0x1453, 10097, kI32<10097, 10158>),
    i32Discrete(0x22B1, 12547, kI32<12523, 12524, 12525, 12547>),
    f64Continuous(0x22B2, 0.001, kF64Span<0.0, 4294967.295>), u32Discrete(0x2319, 0, kOneZero));

inline constexpr auto kNotMeldUSBCounterTimingRVI = chain(
    row(i32Discrete(0x1347, 10390, kI32<10390, 10388, 10451>),
        i32Discrete(0x1300, 10178, kI32<10178, 12522, 10123>), u64Entry(0x1310, 1000), stringListEntry(0x1717),
        i32Discrete(0x174F, 10307, kI32<10265, 10307>), i32Discrete(0x1718, 10095, kI32<10095, 10096>),
        i32Discrete(0x186A, 10214, kI32<10214, 10192>), stringListEntry(0x1663), stringListEntry(0x226E),
        f64Continuous(0x1315, 0.0, kFull), stringEntry(0x1316, u"None"),
        f64Continuous(0x1344, 0.0, kF64Span<0.0, 100000000.0>), stringEntry(0x1852, u""),
        i32Discrete(0x1301, 10280, kEdge), f64Continuous(0x1303, 0.0, kF64Span<0.0, 100000000.0>),
        stringEntry(0x1308, u""), i32Discrete(0x18EC, 10280, kEdge), u32Entry(0x2250, kU32Max),
        i32Discrete(0x224F, 12487, kI32<12487, 12530, 12494>)),
    filterGroup(0x221E),
    row(u64Entry(0x2314, 0), u64Entry(0x2315, 0), u32Entry(0x2552, 0), u32Entry(0x2553, 0),
        i32Discrete(0x2961, 14615, kI32<14615, 14616>), i32Discrete(0x2EFC, 15862, kI32<15862, 15863>),
        i32Discrete(0x2EFD, 14615, kI32<14615, 14616>), u32Entry(0x22ED, 100), u32Entry(0x22EE, 0),
        i32Discrete(0x22EF, 12523, kI32<12523, 12524, 12525>), i32Discrete(0x231A, 12523, kI32<12523, 12524>)));

inline constexpr auto kNotMeldUSBCounterTimingRVI2 = chain(
    row(i32Discrete(0x1393, 10230, kI32<10230, 10150>), stringEntry(0x1407, u""), i32Discrete(0x1404, 10280, kEdge),
        u32Discrete(0x190F, 0, kOneZero)),
    filterGroup(0x2223),
    row(i32Discrete(0x1366, 10230, kI32<10230, 10152>), stringEntry(0x1379, u"Low"),
        i32Discrete(0x1380, 10192, kI32<10214, 10192>)),
    filterGroup(0x2228),
    row(i32Discrete(0x1414, 10230, kI32<10230, 10150>), stringEntry(0x1417, u"PFI0"),
        i32Discrete(0x1415, 10280, kEdge)),
    filterGroup(0x222D), row(i32Discrete(0x2F80, 10230, kI32<15888, 15889, 10230>)));

inline constexpr auto kNotMeldUSBCounterChannelRVI = row(
    i32Discrete(0x187F, 10131, kI32<10131, 10132>),
    i32Discrete(0x18A0, 10125, kI32<10179, 10256, 10359, 10289, 10267, 15864, 15865, 15866, 10360, 10361, 10125>),
    i32Discrete(0x18B5, 10119, kI32<10119, 10269, 10268>), stringEntry(0x1926, u""),
    u32Discrete(0x2EC8, 0, kOneZero), u32Discrete(0x3046, 0, kU32<0, 1>));

inline constexpr auto kNotMeldUSBCounterCommonRVI = row(
    f64Continuous(0x189C, 125000000.0, kFull), f64Continuous(0x189D, 0.0, kFull),
    i32Discrete(0x0200, 10264, kI32<10264, 10204, 10054, 12590>), i32Discrete(0x2EFB, 10241, kI32<10241>),
    u32Discrete(0x2ED2, 0, kOneZero), u32Discrete(0x0148, 0, kOnlyZero), i32Discrete(0x0149, 10214, kI32<10214>),
    u32Discrete(0x0150, 0, kOnlyZero), u32Discrete(0x2239, 1, kU32<1, 2, 8>), u32Discrete(0x3004, 0, kOnlyZero),
    u32Discrete(0x2A92, 0, kOnlyZero));

inline constexpr auto kNotMeldUSBCounterCommonRVI2 =
    chain(row(stringEntry(0x0143, u"100MHzTimebase"), i32Discrete(0x0142, 10280, kEdge),
              f64Continuous(0x18B2, 100000000.0, kF64Span<0.0, 100000000.0>), u32Discrete(0x21AC, 1, kU32<1>)),
          filterGroup(0x2271));

inline constexpr auto kNotMeldUSBCounterKind2CommonRVI = chain(
    row(stringEntry(0x0339, u"100MHzTimebase"), i32Discrete(0x0341, 10280, kEdge),
        f64Continuous(0x18C2, 100000000.0, kRate), u32Continuous(0x0295, 0, kU32Span<0, 255>),
        i32Discrete(0x2ECC, 10264, kI32<10264, 10204, 10054, 12590>), i32Discrete(0x2ECD, 10242, kI32<10242>),
        u32Discrete(0x2ED3, 0, kOneZero), u32Discrete(0x2ECB, 0, kOneZero), u32Discrete(0x2EC9, 0, kOneZero),
        u32Discrete(0x0293, 0, kOnlyZero), i32Discrete(0x0294, 10214, kI32<10214>),
        u32Discrete(0x226D, 1, kU32<1, 2, 8>)),
    filterGroup(0x2276), row(u32Discrete(0x3005, 0, kOnlyZero), u32Discrete(0x2A93, 0, kOnlyZero)));

inline constexpr auto kNotMeldUSBCounterKind1RVI =
    chain(row(i32Discrete(0x0696, 10128, kI32<10128, 10124, 10326>), u32Continuous(0x0698, 0, kCountSource),
              i32Discrete(0x0697, 10280, kEdge), u32Discrete(0x21AC, 1, kU32<1>)),
          filterGroup(0x21F1), filterGroup(0x21F6),
          row(u32Discrete(0x2FAF, 0, kOneZero), u32Continuous(0x2FB0, 0, kCountSource),
              i32Discrete(0x2FB2, 10280, kEdge)),
          filterGroup(0x2FB3));

inline constexpr auto kNotMeldUSBCounterKind2V1RVI =
    row(i32Discrete(0x1170, 10214, kI32<10214, 10192>), u32Continuous(0x1169, 10000, kU32Span<2, kU32Max>),
        u32Continuous(0x1171, 10000, kU32Span<2, kU32Max>), u32Continuous(0x0298, 0, kCountSource),
        u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));
inline constexpr auto kNotMeldUSBCounterKind2V2RVI =
    row(i32Discrete(0x1170, 10214, kI32<10214, 10192>), i32Discrete(0x18D6, 10364, kI32<10364>),
        f64Continuous(0x18BA, 0.0005, kFromZero), f64Continuous(0x18BB, 0.0005, kFromZero),
        f64Continuous(0x18BC, 0.0, kFromZero), u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));
inline constexpr auto kNotMeldUSBCounterKind2V3RVI =
    row(i32Discrete(0x1170, 10214, kI32<10214, 10192>), i32Discrete(0x18D5, 10373, kI32<10373>),
        f64Continuous(0x1178, 1000.0, kF64Span<kSmallest, 25000000.0>),
        f64Continuous(0x1176, 0.5, kF64Span<1.1920929665620903e-07, 0.9999998807907033>),
        f64Continuous(0x0299, 0.0, kFromZero), u32Discrete(0x190E, 0, kOnlyZero), u32Discrete(0x22FF, 0, kOnlyZero));

// Kinds 3 and 4: one shape with other identifiers.
constexpr auto periodShape(uint32_t kind, uint32_t edge, uint32_t units, uint32_t time, uint32_t divisor,
                           uint32_t group, uint32_t flag, int32_t kindDefault,
                           const tDiscreteRangeFlyweight<int32_t>& kinds) {
  return chain(row(i32Discrete(kind, kindDefault, kinds), i32Discrete(edge, 10280, kEdge),
                   i32Discrete(units, 10105, kI32<10105, 10157, 10205>),
                   f64Continuous(time, 0.001, kF64Span<1e-07, kInf>),
                   u32Continuous(divisor, 4, kU32Span<4, kU32Max>)),
               filterGroup(group), row(u32Discrete(flag, 1, kOneZero)));
}
inline constexpr auto kNotMeldUSBCounterKind3RVI =
    periodShape(0x18A3, 0x0852, 0x192C, 0x192D, 0x192E, 0x21EC, 0x2ED1, 10364, kI32<10364, 10304, 10065>);
inline constexpr auto kNotMeldUSBCounterKind4RVI =
    periodShape(0x18A1, 0x0799, 0x0144, 0x0145, 0x0147, 0x21E7, 0x2ED0, 10373, kI32<10373, 10304, 10065>);

inline constexpr const auto& kMeasurement = kI32<10364, 10304, 10065>;
inline constexpr auto kNotMeldUSBCounterKind5RVI =
    chain(row(i32Discrete(0x18AF, 10364, kMeasurement), i32Discrete(0x22FE, 10280, kEdge)), filterGroup(0x2219));
inline constexpr auto kNotMeldUSBCounterKind6RVI =
    chain(row(i32Discrete(0x18AC, 10364, kMeasurement), i32Discrete(0x0833, 10280, kEdge),
              i32Discrete(0x0834, 10280, kEdge)),
          filterGroup(0x220F), filterGroup(0x2214));
inline constexpr auto kNotMeldUSBCounterKind7RVI =
    chain(row(i32Discrete(0x0823, 10364, kMeasurement), i32Discrete(0x0825, 10280, kEdge)), filterGroup(0x220A));

inline constexpr auto kNotMeldUSBCounterKind8And9RVI =
    chain(row(i32Discrete(0x21E6, 10092, kI32<10090, 10091, 10092, 10313>), u32Discrete(0x0890, 0, kOneZero),
              f64Continuous(0x0888, 0.0, kUnbounded), i32Discrete(0x0889, 10040, kI32<10040, 10041, 10042, 10043>)),
          filterGroup(0x21FB), filterGroup(0x2200), filterGroup(0x2205));
// Counter 2 bounds the second attribute of its first filter line below.
inline constexpr tEntry kCounter2Line = f64Continuous(0x21FC, 0.0, kF64Span<2.5e-08, kInf>);
inline constexpr auto kNotMeldUSBCounterKind8And9RVICounter2 =
    patched(kNotMeldUSBCounterKind8And9RVI, row(kCounter2Line));

inline constexpr auto kNotMeldUSBCounterKind8RVI =
    row(i32Discrete(0x18A9, 10219, kI32<10219, 10379, 10304, 10065>), f64Continuous(0x0915, 0.0, kUnbounded),
        f64Continuous(0x0911, 1.0, kF64Span<kSmallest, kInf>));
inline constexpr auto kNotMeldUSBCounterKind9RVI =
    row(i32Discrete(0x18A6, 10146, kI32<10146, 10273, 10304, 10065>), f64Continuous(0x0881, 0.0, kUnbounded),
        u32Continuous(0x0875, 24, kU32Span<1, kU32Max>));

inline constexpr auto kNotMeldUSBCounterKind10V1RVI = chain(row(i32Discrete(0x2F15, 10280, kEdge)), filterGroup(0x2F16));
inline constexpr auto kNotMeldUSBCounterKind10V2RVI =
    chain(row(i32Discrete(0x2F13, 10364, kI32<10364>), i32Discrete(0x2F0D, 10280, kEdge)), filterGroup(0x2F0E));
inline constexpr auto kNotMeldUSBCounterKind10V3RVI =
    chain(row(i32Discrete(0x2F0B, 10373, kI32<10373>), i32Discrete(0x2F05, 10280, kEdge)), filterGroup(0x2F06));

// ============ the Meld USB transport ============

// Output and input rates: 1 to 16, and 1024 to 524288 in steps of 512.
inline constexpr const auto& kTransferCount = kU32Span<1, 16>;
inline constexpr const auto& kTransferSize = kU32Steps<1024, 524288, 512>;

inline constexpr auto& kMeldCounterDevice = kNotMeldUSBCounterTaskRVI;
inline constexpr auto kMeldCounterTimingA =
    patched(kNotMeldUSBCounterTimingRVI, row(i32Discrete(0x1300, 10178, kI32<10178, 10123>)));
inline constexpr auto& kMeldCounterTimingB = kNotMeldUSBCounterTimingRVI2;
inline constexpr auto kMeldCounterChannel =
    patched(kNotMeldUSBCounterChannelRVI, row(u32Discrete(0x3046, 0, kOnlyZero)));
inline constexpr auto kMeldCounterOutputCommon =
    patched(kNotMeldUSBCounterKind2CommonRVI,
            row(u32Continuous(0x3005, 4, kTransferCount), u32Interval(0x2A93, 32768, kTransferSize)));
inline constexpr auto kMeldCounterInputCommonA =
    patched(kNotMeldUSBCounterCommonRVI,
            row(u32Continuous(0x3004, 4, kTransferCount), u32Interval(0x2A92, 32768, kTransferSize)));
inline constexpr auto& kMeldCounterInputCommonB = kNotMeldUSBCounterCommonRVI2;
inline constexpr auto& kMeldCounterKind1 = kNotMeldUSBCounterKind1RVI;
inline constexpr auto& kMeldCounterKind2Form1 = kNotMeldUSBCounterKind2V1RVI;
inline constexpr auto& kMeldCounterKind2Form2 = kNotMeldUSBCounterKind2V2RVI;
inline constexpr auto& kMeldCounterKind2Form3 = kNotMeldUSBCounterKind2V3RVI;
inline constexpr auto& kMeldCounterKind3 = kNotMeldUSBCounterKind3RVI;
inline constexpr auto& kMeldCounterKind4 = kNotMeldUSBCounterKind4RVI;
inline constexpr auto& kMeldCounterKind5 = kNotMeldUSBCounterKind5RVI;
inline constexpr auto& kMeldCounterKind6 = kNotMeldUSBCounterKind6RVI;
inline constexpr auto& kMeldCounterKind7 = kNotMeldUSBCounterKind7RVI;
// The Meld lists bound these doubles below by 0.
inline constexpr auto kMeldCounterKind8and9 =
    patched(kNotMeldUSBCounterKind8And9RVI, row(f64Continuous(0x0888, 0.0, kFromZero)));
inline constexpr auto kMeldCounterKind8and9Counter2 = patched(kMeldCounterKind8and9, row(kCounter2Line));
inline constexpr auto kMeldCounterKind8 =
    patched(kNotMeldUSBCounterKind8RVI, row(f64Continuous(0x0915, 0.0, kFromZero)));
inline constexpr auto kMeldCounterKind9 =
    patched(kNotMeldUSBCounterKind9RVI, row(f64Continuous(0x0881, 0.0, kFromZero)));
inline constexpr auto& kMeldCounterKind10Form1 = kNotMeldUSBCounterKind10V1RVI;
inline constexpr auto& kMeldCounterKind10Form2 = kNotMeldUSBCounterKind10V2RVI;
inline constexpr auto& kMeldCounterKind10Form3 = kNotMeldUSBCounterKind10V3RVI;

// ============ the student device ============
// Most choices fixed to one value; every filter line's first attribute to 0.

inline constexpr auto kLumoCounterTaskRVI =
    patched(kNotMeldUSBCounterTaskRVI, row(u64Discrete(0x186C, 0, kU64<0>), u64Discrete(0x186D, 0, kU64<0>)));
inline constexpr auto kLumoCounterTimingRVI =
    patched(kNotMeldUSBCounterTimingRVI,
            row(i32Discrete(0x1347, 10390, kI32<10390, 10451>), i32Discrete(0x1300, 10178, kI32<10178, 10123>),
                i32Discrete(0x174F, 10307, kI32<10307>), groupFirstFixed(0x221E)));
inline constexpr auto kLumoCounterTimingRVI2 =
    patched(kNotMeldUSBCounterTimingRVI2,
            row(i32Discrete(0x1393, 10230, kI32<10230>), groupFirstFixed(0x2223),
                i32Discrete(0x1366, 10230, kI32<10230>), groupFirstFixed(0x2228),
                i32Discrete(0x1414, 10230, kI32<10230>), groupFirstFixed(0x222D)));
inline constexpr auto kLumoCounterChannelRVI = patched(
    kNotMeldUSBCounterChannelRVI,
    row(i32Discrete(0x18A0, 10125, kI32<10179, 10256, 10359, 10267, 15864, 15865, 15866, 10360, 10361, 10125>),
        u32Discrete(0x2EC8, 0, kOnlyZero), u32Discrete(0x3046, 0, kOnlyZero)));
inline constexpr auto kLumoCounterCommonRVI =
    patched(kNotMeldUSBCounterCommonRVI,
            row(i32Discrete(0x0200, 10264, kI32<10264>), u32Discrete(0x2ED2, 0, kOnlyZero),
                u32Discrete(0x2239, 1, kU32<1>), u32Continuous(0x3004, 4, kTransferCount),
                u32Interval(0x2A92, 32768, kTransferSize)));
inline constexpr auto kLumoCounterCommonRVI2 = patched(kNotMeldUSBCounterCommonRVI2, row(groupFirstFixed(0x2271)));
inline constexpr auto kLumoCounterKind2CommonRVI =
    patched(kNotMeldUSBCounterKind2CommonRVI,
            row(i32Discrete(0x2ECC, 10264, kI32<10264>), u32Discrete(0x2ED3, 0, kOnlyZero),
                u32Discrete(0x226D, 1, kU32<1>), groupFirstFixed(0x2276), u32Continuous(0x3005, 4, kTransferCount),
                u32Interval(0x2A93, 32768, kTransferSize)));
// The last filter line fixes its last attribute to 0 as well.
inline constexpr auto kLumoCounterKind1RVI =
    patched(kNotMeldUSBCounterKind1RVI,
            row(i32Discrete(0x0696, 10128, kI32<10128>), groupFirstFixed(0x21F1), groupFirstFixed(0x21F6),
                groupFirstFixed(0x2FB3), u32Discrete(0x2FB7, 0, kOnlyZero)));
inline constexpr auto& kLumoCounterKind2V1RVI = kNotMeldUSBCounterKind2V1RVI;
inline constexpr auto& kLumoCounterKind2V2RVI = kNotMeldUSBCounterKind2V2RVI;
inline constexpr auto& kLumoCounterKind2V3RVI = kNotMeldUSBCounterKind2V3RVI;
inline constexpr auto kLumoCounterKind3RVI =
    patched(kNotMeldUSBCounterKind3RVI, row(i32Discrete(0x192C, 10105, kI32<10105>), groupFirstFixed(0x21EC)));
inline constexpr auto kLumoCounterKind4RVI =
    patched(kNotMeldUSBCounterKind4RVI, row(i32Discrete(0x0144, 10105, kI32<10105>), groupFirstFixed(0x21E7)));
inline constexpr auto kLumoCounterKind5RVI = patched(kNotMeldUSBCounterKind5RVI, row(groupFirstFixed(0x2219)));
inline constexpr auto kLumoCounterKind6RVI =
    patched(kNotMeldUSBCounterKind6RVI, row(groupFirstFixed(0x220F), groupFirstFixed(0x2214)));
inline constexpr auto kLumoCounterKind7RVI = patched(kNotMeldUSBCounterKind7RVI, row(groupFirstFixed(0x220A)));
inline constexpr auto kLumoCounterKind8And9RVI =
    patched(kNotMeldUSBCounterKind8And9RVI,
            row(groupFirstFixed(0x21FB), groupFirstFixed(0x2200), groupFirstFixed(0x2205)));
inline constexpr auto& kLumoCounterKind8RVI = kNotMeldUSBCounterKind8RVI;
inline constexpr auto& kLumoCounterKind9RVI = kNotMeldUSBCounterKind9RVI;
inline constexpr auto kLumoCounterKind10V1RVI = patched(kNotMeldUSBCounterKind10V1RVI, row(groupFirstFixed(0x2F16)));
inline constexpr auto kLumoCounterKind10V2RVI = patched(kNotMeldUSBCounterKind10V2RVI, row(groupFirstFixed(0x2F0E)));
inline constexpr auto kLumoCounterKind10V3RVI = patched(kNotMeldUSBCounterKind10V3RVI, row(groupFirstFixed(0x2F06)));

// ============ frequency output ============

inline constexpr uint32_t kFrequencyOutputTerminal = 0x18E1;
inline constexpr auto kFREQOUTChannelRVI = row(
    i32Discrete(0x187F, 10132, kI32<10132>), stringEntry(0x1926, u""), i32Discrete(0x18B5, 10119, kI32<10119>),
    stringEntry(kFrequencyOutputTerminal, u""), i32Discrete(0x1170, 10214, kI32<10214>),
    i32Discrete(0x18D5, 10373, kI32<10373>), f64Continuous(0x1178, 20000000.0, kF64Span<0.0, 20000000.0>),
    f64Discrete(0x1176, 0.5, kF64<0.5>), f64Discrete(0x0299, 0.0, kF64<0.0>));
inline constexpr auto kFREQOUTTimingRVI = row(i32Discrete(0x1347, 10451, kI32<10451>),
                                              i32Discrete(0x1300, 10123, kI32<10123>), u64Entry(0x1310, 1000));
inline constexpr auto kFREQOUTTimingRVIFull = chain(
    kFREQOUTTimingRVI, row(stringListEntry(0x226E), f64Continuous(0x1315, 0.0, kFull), stringEntry(0x1316, u"None")));

// ============ stored form ============

inline constexpr auto kPool = makePool<
    kNotMeldUSBCounterTaskRVI, kNotMeldUSBCounterTimingRVI, kNotMeldUSBCounterTimingRVI2,
    kNotMeldUSBCounterChannelRVI, kNotMeldUSBCounterCommonRVI, kNotMeldUSBCounterCommonRVI2,
    kNotMeldUSBCounterKind2CommonRVI, kNotMeldUSBCounterKind1RVI, kNotMeldUSBCounterKind2V1RVI,
    kNotMeldUSBCounterKind2V2RVI, kNotMeldUSBCounterKind2V3RVI, kNotMeldUSBCounterKind3RVI,
    kNotMeldUSBCounterKind4RVI, kNotMeldUSBCounterKind5RVI, kNotMeldUSBCounterKind6RVI, kNotMeldUSBCounterKind7RVI,
    kNotMeldUSBCounterKind8And9RVI, kNotMeldUSBCounterKind8And9RVICounter2, kNotMeldUSBCounterKind8RVI,
    kNotMeldUSBCounterKind9RVI, kNotMeldUSBCounterKind10V1RVI, kNotMeldUSBCounterKind10V2RVI,
    kNotMeldUSBCounterKind10V3RVI, kMeldCounterTimingA, kMeldCounterChannel, kMeldCounterOutputCommon,
    kMeldCounterInputCommonA, kMeldCounterKind8and9, kMeldCounterKind8and9Counter2, kMeldCounterKind8,
    kMeldCounterKind9, kLumoCounterTaskRVI, kLumoCounterTimingRVI, kLumoCounterTimingRVI2, kLumoCounterChannelRVI,
    kLumoCounterCommonRVI, kLumoCounterCommonRVI2, kLumoCounterKind2CommonRVI, kLumoCounterKind1RVI,
    kLumoCounterKind3RVI, kLumoCounterKind4RVI, kLumoCounterKind5RVI, kLumoCounterKind6RVI, kLumoCounterKind7RVI,
    kLumoCounterKind8And9RVI, kLumoCounterKind10V1RVI, kLumoCounterKind10V2RVI, kLumoCounterKind10V3RVI,
    kFREQOUTChannelRVI, kFREQOUTTimingRVI, kFREQOUTTimingRVIFull>();

template <const auto& kList>
inline constexpr auto kStored = pack<kList>(kPool);

template <const auto& kList>
constexpr tEntryList stored() {
  return listOf(kStored<kList>, kPool);
}

}  // namespace nQVTARNX100::nCounterRanges
