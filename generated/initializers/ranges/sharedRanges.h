// The range descriptions that more than one initializer family uses, each
// written once.  A description is named by what it holds: every family that
// needs the range 1024 to 524288 in steps of 512 names
// kU32Steps_1024_524288_512, and so refers to the one object of that content
// in the whole module.
// The range factory keeps one range object per description, so a range used
// by several families, lists and products is made once.
//
// Each object is an inline variable: one definition across every
// translation unit that names it, so the families' pools, built in units of
// their own, all hold the same address.  Under the sanitizers the compiler no
// longer takes the address of an object defined in several units (a weak
// definition) for non-null while compiling, and the pools, which compare the
// addresses of their descriptions while compiling, could not be built; there
// each unit keeps its own copy (internal linkage), with the same contents.
#pragma once

#include <cstdint>
#include <limits>

#include "module/expertbase/generator/entries.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SHARED_RANGE static constexpr
#else
#define QV_SHARED_RANGE inline constexpr
#endif

namespace nQVTARNX100::nSharedRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;

QV_SHARED_RANGE double kInfinity = std::numeric_limits<double>::infinity();
QV_SHARED_RANGE double kLargest = std::numeric_limits<double>::max();
QV_SHARED_RANGE double kLowest = -kLargest;
QV_SHARED_RANGE double kSmallestNormal = std::numeric_limits<double>::min();
QV_SHARED_RANGE uint32_t kU32Max = 0xFFFFFFFFu;

// The values of the discrete lists.  Only the descriptions' addresses are
// compared while the pools are built, and the address of a variable
// template is no constant under the sanitizers: the descriptions are plain
// objects, the values they point to may be templates.
template <int32_t... kV>
QV_SHARED_RANGE int32_t kI32Values[] = {kV...};
template <uint32_t... kV>
QV_SHARED_RANGE uint32_t kU32Values[] = {kV...};
// Doubles cannot be template arguments for every compiler the fuzz targets
// use, so each double list is an array of its own.
QV_SHARED_RANGE double kF64Values_0_0[] = {0.0};
QV_SHARED_RANGE double kF64Values_16_0[] = {16.0};

// Intervals: minimum + k * step up to maximum.
QV_SHARED_RANGE tIntervalRangeFlyweight<uint32_t> kU32Steps_1024_524288_512 =
    nQVQATA200::makeIntervalRange(1024, 524288, 512);

// Continuous ranges [minimum, maximum].
QV_SHARED_RANGE tContinuousRangeFlyweight<uint32_t> kU32From_0_0 = {0, 0, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<uint32_t> kU32From_1_16 = {1, 16, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<uint32_t> kU32From_2_kU32Max = {2, kU32Max, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_0_1e6 = {0.0, 1000000.0, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_0_4294967_295 = {0.0, 4294967.295, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_1e_7_kInf = {1e-7, kInfinity, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_kLowest_kLargest = {kLowest, kLargest, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_kSmallestNormal_1e8 = {kSmallestNormal, 100000000.0, 0, 0};
QV_SHARED_RANGE tContinuousRangeFlyweight<double> kF64From_kSmallestNormal_5e7 = {kSmallestNormal, 50000000.0, 0, 0};

// Discrete lists of the values given, in their order.
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10050 = {kI32Values<10050>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10054_10204_10264 = {kI32Values<10054, 10204, 10264>, 3, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10083 = {kI32Values<10083>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10095_10096 = {kI32Values<10095, 10096>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10100 = {kI32Values<10100>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10106 = {kI32Values<10106>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10109 = {kI32Values<10109>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10134 = {kI32Values<10134>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10167 = {kI32Values<10167>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10178_10123 = {kI32Values<10178, 10123>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10200 = {kI32Values<10200>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10230 = {kI32Values<10230>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10264 = {kI32Values<10264>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10279 = {kI32Values<10279>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10280_10171 = {kI32Values<10280, 10171>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10322 = {kI32Values<10322>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10348 = {kI32Values<10348>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10442 = {kI32Values<10442>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_10445 = {kI32Values<10445>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_11456 = {kI32Values<11456>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_12487 = {kI32Values<12487>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_12523_12524_12525 = {kI32Values<12523, 12524, 12525>, 3, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_12523_12524_12525_12547 = {kI32Values<12523, 12524, 12525, 12547>,
                                                                                 4, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_12590_10264 = {kI32Values<12590, 10264>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_14615_14616 = {kI32Values<14615, 14616>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_15862_15863 = {kI32Values<15862, 15863>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kI32_15888_15889_10230 = {kI32Values<15888, 15889, 10230>, 3, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<uint32_t> kU32_0 = {kU32Values<0>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<uint32_t> kU32_0_1 = {kU32Values<0, 1>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<uint32_t> kU32_1 = {kU32Values<1>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<uint32_t> kU32_1_0 = {kU32Values<1, 0>, 2, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<uint32_t> kU32_32 = {kU32Values<32>, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<double> kF64Set_0_0 = {kF64Values_0_0, 1, 0, 0};
QV_SHARED_RANGE tDiscreteRangeFlyweight<double> kF64Set_16_0 = {kF64Values_16_0, 1, 0, 0};

// The list that holds only the empty text.
QV_SHARED_RANGE const char16_t* kEmptyTextValues[] = {u""};
QV_SHARED_RANGE tDiscreteRangeFlyweight<nRVIGen::tCIString> kEmptyTextOnly = {kEmptyTextValues, 1, 0, 0};

}  // namespace nQVTARNX100::nSharedRanges
