// The timing attribute list: the 152 attribute identifiers from which every
// timing initializer (AI, AO, DI and DO timing) draws its entries, with the
// kind of each entry and its position in each family's fixed order.
//
// How a timing family uses it:
//   * A family writes its entries with the makers of entries.h, grouped as
//     it likes (by block, say), and hands them to inFamilyOrder<family>():
//     the result stands in the family's order, and the compilation fails
//     when an identifier of the family is missing, given twice, foreign to
//     the family, or written with a kind other than the list's.
//   * A product's variant is that full list patched (patched() of
//     entries.h) and, where the product lacks some entries, without the
//     left-out group: leftOut<kList, kReferenceClockIDs>() or
//     leftOut<kList, kConvertClockIDs>().  No initializer reorders, repeats
//     or adds an identifier.
//   * filterGroup(a) gives the five entries of the filter-line group a..a+4
//     in the order a, a+4, a+1, a+2, a+3 with their defaults and ranges:
//     both switches 0 in {0, 1}, both doubles 0.0 over the whole finite
//     double range, the string empty.  These are the same in every group,
//     family and product.
//
// Sizes: AI 142, AO 94, DI 125, DO 92; 88 identifiers belong to all four.
//
// Blocks, by AI position: clock and timebase 1-18 (18 only AI), start
// trigger part one 19-30 and part two 31-50, reference trigger 51-80 (AI
// and DI), pause trigger 81-109, sample timing 110-116 (115 only AI), AI
// only 117-135 (119-135 the convert clock), further 136-142.  The trigger
// and clock blocks keep their inner order in every family; AO, DI and DO
// place the blocks differently (see the positions below).
//
// Entries left out:
//   * AI: the student device (0x755B) leaves out the reference clock
//     (kReferenceClockIDs); the products with a sample-level AI timing
//     expert leave out the convert clock (kConvertClockIDs), keeping
//     0x2960 and 0x3197; every other AI initializer has all 142.
//   * AO: the student device leaves out kReferenceClockIDs; the others have
//     all 94.  DI and DO initializers always have all 125 and all 92.
//
// Entries whose values depend on the family (the same product's timing
// initializers agree on every other shared entry):
//   0x1344  AI: 1000.0 in [2.2250738585072014e-308, 1e7] (142 and 139
//               entries) or [.., 5e7] (125 entries; [20000, 5e7] on
//               0x799EC4C4 and 0x799FC4C4); AO: 1000.0 in [.., 5e7];
//               DI and DO: 1000.0 in [.., 1e8]
//   0x1407  AI "PFI0"; AO, DI, DO "PFI6"
//   0x1434  AI "PFI1"; DI "PFI7"
//   0x1347  10390 in {10388, 10390}; DI 10390 in {10388, 10390, 12504}
//   0x1852  "ai/SampleClockTimebase", "ao/...", "di/...", "do/..."
//   0x224F  AI 12530 in {12530, 12487}; AO and DO 12487 in {12487};
//           DI 12487 in {12511, 12487}
//   On 0x799EC4C4 and 0x799FC4C4 only the AI initializer narrows 0x18EB to
//   [2, 5000], starts 0x1856 at 14.0 and narrows 0x190F to {0} and 0x1366
//   to {10230}; their AO, DI and DO initializers keep [2, 4294967295], 4.0,
//   {0, 1} and {10101, 10103, 10152, 10230}.
//
// Rate minimums: 2.2250738585072014e-308 (the smallest normal double) and
// kSubnormalRateMinimum (written 2.22507e-308, bit pattern
// 0x000FFFFE2E8159D0) are different doubles; each entry keeps the one its
// product's data gives.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nTimingList {

enum class tTimingKind : uint8_t {
  string,         // a wide string; "APFI0" defaults may use the apfi0 entry
  stringList,     // a list holding one empty string
  u32,            // 32 bits, no range (signed or unsigned)
  u32OrDiscrete,  // 32 bits, no range, or with a discrete list (0x21A0 in AO)
  u64,            // 64 bits, no range
  u32Discrete,
  u32Continuous,
  f64Continuous,
  f64Discrete,
  i32Discrete,  // an enumeration written without telling an observer
};

enum class tTimingFamily : uint8_t { ai = 0, ao = 1, di = 2, digitalOutput = 3 };
inline constexpr size_t kFamilyCount = 4;

struct tTimingAttribute {
  uint32_t id;
  tTimingKind kind;
  // Position (from 1) in the AI, AO, DI and DO orders; 0 where the family
  // does not carry the identifier.
  std::array<uint8_t, kFamilyCount> position;
};

namespace nDetail {
using k = tTimingKind;
}  // namespace nDetail

// In AI order, then the ten identifiers the AI list lacks.
inline constexpr std::array<tTimingAttribute, 152> kTimingAttributes = [] {
  using k = nDetail::k;
  struct tRow {
    uint32_t id;
    tTimingKind kind;
    uint8_t ai, ao, di, dO;
  };
  constexpr tRow rows[] = {
      {0x1316, k::string, 1, 1, 1, 1},
      {0x1315, k::f64Discrete, 2, 2, 2, 2},
      {0x226E, k::stringList, 3, 3, 3, 3},
      {0x18EB, k::u32Continuous, 4, 4, 4, 4},
      {0x1303, k::f64Continuous, 5, 5, 5, 5},
      {0x1308, k::string, 6, 6, 6, 6},
      {0x18EC, k::i32Discrete, 7, 7, 7, 7},
      {0x1301, k::i32Discrete, 8, 8, 8, 8},
      {0x221E, k::u32Discrete, 9, 9, 9, 9},
      {0x2222, k::u32Discrete, 10, 10, 10, 10},
      {0x221F, k::f64Continuous, 11, 11, 11, 11},
      {0x2220, k::string, 12, 12, 12, 12},
      {0x2221, k::f64Continuous, 13, 13, 13, 13},
      {0x22ED, k::u32, 14, 14, 14, 14},
      {0x22EE, k::u32, 15, 15, 15, 15},
      {0x22EF, k::i32Discrete, 16, 16, 16, 16},
      {0x1344, k::f64Continuous, 17, 17, 17, 17},
      {0x22C8, k::f64Continuous, 18, 0, 0, 0},
      {0x1393, k::i32Discrete, 19, 18, 18, 18},
      {0x1856, k::f64Continuous, 20, 19, 19, 19},
      {0x18C8, k::i32Discrete, 21, 20, 20, 20},
      {0x190F, k::u32Discrete, 22, 21, 21, 21},
      {0x1407, k::string, 23, 22, 22, 22},
      {0x1404, k::i32Discrete, 24, 23, 23, 23},
      {0x584, k::stringList, 25, 24, 24, 24},
      {0x2223, k::u32Discrete, 26, 25, 25, 25},
      {0x2227, k::u32Discrete, 27, 26, 26, 26},
      {0x2224, k::f64Continuous, 28, 27, 27, 27},
      {0x2225, k::string, 29, 28, 28, 28},
      {0x2226, k::f64Continuous, 30, 29, 29, 29},
      {0x1398, k::string, 31, 30, 72, 39},
      {0x1397, k::i32Discrete, 32, 31, 73, 40},
      {0x1396, k::f64Continuous, 33, 32, 74, 41},
      {0x1395, k::f64Continuous, 34, 33, 75, 42},
      {0x2233, k::i32Discrete, 35, 34, 76, 43},
      {0x2EE1, k::u32Discrete, 36, 35, 77, 44},
      {0x2EE5, k::u32Discrete, 37, 36, 78, 45},
      {0x2EE2, k::f64Continuous, 38, 37, 79, 46},
      {0x2EE3, k::string, 39, 38, 80, 47},
      {0x2EE4, k::f64Continuous, 40, 39, 81, 48},
      {0x1400, k::string, 41, 40, 82, 49},
      {0x1401, k::i32Discrete, 42, 41, 83, 50},
      {0x1403, k::f64Continuous, 43, 42, 84, 51},
      {0x1402, k::f64Continuous, 44, 43, 85, 52},
      {0x2234, k::i32Discrete, 45, 44, 86, 53},
      {0x2EFF, k::u32Discrete, 46, 45, 87, 54},
      {0x2F03, k::u32Discrete, 47, 46, 88, 55},
      {0x2F00, k::f64Continuous, 48, 47, 89, 56},
      {0x2F01, k::string, 49, 48, 90, 57},
      {0x2F02, k::f64Continuous, 50, 49, 91, 58},
      {0x1419, k::i32Discrete, 51, 0, 30, 0},
      {0x1445, k::u32Continuous, 52, 0, 31, 0},
      {0x1434, k::string, 53, 0, 32, 0},
      {0x1430, k::i32Discrete, 54, 0, 33, 0},
      {0x590, k::stringList, 55, 0, 34, 0},
      {0x2ED7, k::u32Discrete, 56, 0, 35, 0},
      {0x2EDB, k::u32Discrete, 57, 0, 36, 0},
      {0x2ED8, k::f64Continuous, 58, 0, 37, 0},
      {0x2ED9, k::string, 59, 0, 38, 0},
      {0x2EDA, k::f64Continuous, 60, 0, 39, 0},
      {0x1424, k::string, 61, 0, 40, 0},
      {0x1423, k::i32Discrete, 62, 0, 41, 0},
      {0x1422, k::f64Continuous, 63, 0, 42, 0},
      {0x1421, k::f64Continuous, 64, 0, 43, 0},
      {0x2235, k::i32Discrete, 65, 0, 44, 0},
      {0x2EE6, k::u32Discrete, 66, 0, 45, 0},
      {0x2EEA, k::u32Discrete, 67, 0, 46, 0},
      {0x2EE7, k::f64Continuous, 68, 0, 47, 0},
      {0x2EE8, k::string, 69, 0, 48, 0},
      {0x2EE9, k::f64Continuous, 70, 0, 49, 0},
      {0x1426, k::string, 71, 0, 50, 0},
      {0x1427, k::i32Discrete, 72, 0, 51, 0},
      {0x1429, k::f64Continuous, 73, 0, 52, 0},
      {0x1428, k::f64Continuous, 74, 0, 53, 0},
      {0x1857, k::i32Discrete, 75, 0, 54, 0},
      {0x2EEB, k::u32Discrete, 76, 0, 55, 0},
      {0x2EEF, k::u32Discrete, 77, 0, 56, 0},
      {0x2EEC, k::f64Continuous, 78, 0, 57, 0},
      {0x2EED, k::string, 79, 0, 58, 0},
      {0x2EEE, k::f64Continuous, 80, 0, 59, 0},
      {0x1366, k::i32Discrete, 81, 50, 92, 59},
      {0x1379, k::string, 82, 51, 93, 60},
      {0x1380, k::i32Discrete, 83, 52, 94, 61},
      {0x1615, k::stringList, 84, 53, 95, 62},
      {0x2228, k::u32Discrete, 85, 54, 96, 63},
      {0x222C, k::u32Discrete, 86, 55, 97, 64},
      {0x2229, k::f64Continuous, 87, 56, 98, 65},
      {0x222A, k::string, 88, 57, 99, 66},
      {0x222B, k::f64Continuous, 89, 58, 100, 67},
      {0x1370, k::string, 90, 59, 101, 68},
      {0x1371, k::i32Discrete, 91, 60, 102, 69},
      {0x1369, k::f64Continuous, 92, 61, 103, 70},
      {0x1368, k::f64Continuous, 93, 62, 104, 71},
      {0x2236, k::i32Discrete, 94, 63, 105, 72},
      {0x2EF0, k::u32Discrete, 95, 64, 106, 73},
      {0x2EF4, k::u32Discrete, 96, 65, 107, 74},
      {0x2EF1, k::f64Continuous, 97, 66, 108, 75},
      {0x2EF2, k::string, 98, 67, 109, 76},
      {0x2EF3, k::f64Continuous, 99, 68, 110, 77},
      {0x1373, k::string, 100, 69, 111, 78},
      {0x1374, k::i32Discrete, 101, 70, 112, 79},
      {0x1376, k::f64Continuous, 102, 71, 113, 80},
      {0x1375, k::f64Continuous, 103, 72, 114, 81},
      {0x2237, k::i32Discrete, 104, 73, 115, 82},
      {0x2EF5, k::u32Discrete, 105, 74, 116, 83},
      {0x2EF9, k::u32Discrete, 106, 75, 117, 84},
      {0x2EF6, k::f64Continuous, 107, 76, 118, 85},
      {0x2EF7, k::string, 108, 77, 119, 86},
      {0x2EF8, k::f64Continuous, 109, 78, 120, 87},
      {0x2F80, k::i32Discrete, 110, 79, 121, 88},
      {0x1300, k::i32Discrete, 111, 80, 122, 89},
      {0x1310, k::u64, 112, 81, 123, 90},
      {0x1347, k::i32Discrete, 113, 82, 71, 37},
      {0x1852, k::string, 114, 83, 124, 91},
      {0x186B, k::i32Discrete, 115, 0, 0, 0},
      {0x1663, k::stringList, 116, 84, 125, 92},
      {0x2960, k::u32, 117, 0, 0, 0},
      {0x3197, k::string, 118, 0, 0, 0},
      {0x1848, k::f64Continuous, 119, 0, 0, 0},
      {0x22C9, k::f64Continuous, 120, 0, 0, 0},
      {0x1502, k::string, 121, 0, 0, 0},
      {0x1853, k::i32Discrete, 122, 0, 0, 0},
      {0x1335, k::u32Continuous, 123, 0, 0, 0},
      {0x1339, k::i32Discrete, 124, 0, 0, 0},
      {0x2EDC, k::u32Discrete, 125, 0, 0, 0},
      {0x2EE0, k::u32Discrete, 126, 0, 0, 0},
      {0x2EDD, k::f64Continuous, 127, 0, 0, 0},
      {0x2EDE, k::string, 128, 0, 0, 0},
      {0x2EDF, k::f64Continuous, 129, 0, 0, 0},
      {0x1317, k::f64Continuous, 130, 0, 0, 0},
      {0x1304, k::i32Discrete, 131, 0, 0, 0},
      {0x1687, k::stringList, 132, 0, 0, 0},
      {0x1688, k::i32Discrete, 133, 0, 0, 0},
      {0x18ED, k::stringList, 134, 0, 0, 0},
      {0x18EE, k::i32Discrete, 135, 0, 0, 0},
      {0x306F, k::u32, 136, 91, 0, 0},
      {0x2250, k::u32, 137, 92, 66, 31},
      {0x224F, k::i32Discrete, 138, 93, 65, 30},
      {0x2554, k::f64Continuous, 139, 0, 67, 0},
      {0x2314, k::u64, 140, 0, 68, 0},
      {0x2552, k::u32, 141, 87, 69, 33},
      {0x2553, k::u32, 142, 88, 70, 34},
      {0x21A0, k::u32OrDiscrete, 0, 85, 0, 0},
      {0x2315, k::u64, 0, 86, 0, 32},
      {0x2961, k::i32Discrete, 0, 89, 0, 35},
      {0x2EFC, k::i32Discrete, 0, 90, 0, 36},
      {0x30FC, k::u32, 0, 94, 0, 38},
      {0x2195, k::stringList, 0, 0, 60, 0},
      {0x2196, k::stringList, 0, 0, 61, 0},
      {0x2EFA, k::u32Discrete, 0, 0, 62, 0},
      {0x2197, k::stringList, 0, 0, 63, 0},
      {0x2194, k::u32Discrete, 0, 0, 64, 0},
  };
  std::array<tTimingAttribute, 152> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {rows[i].id, rows[i].kind, {rows[i].ai, rows[i].ao, rows[i].di, rows[i].dO}};
  return out;
}();

// How many identifiers the family carries.
constexpr size_t familySize(tTimingFamily family) {
  size_t n = 0;
  for (const tTimingAttribute& a : kTimingAttributes) n += a.position[static_cast<size_t>(family)] != 0 ? 1 : 0;
  return n;
}

// The family's identifiers in its order.
template <tTimingFamily kFamily>
constexpr std::array<uint32_t, familySize(kFamily)> familyOrder() {
  std::array<uint32_t, familySize(kFamily)> out{};
  for (const tTimingAttribute& a : kTimingAttributes) {
    const size_t p = a.position[static_cast<size_t>(kFamily)];
    if (p != 0) out[p - 1] = a.id;
  }
  return out;
}

// The list's record of the identifier, or null.
constexpr const tTimingAttribute* timingAttribute(uint32_t id) {
  for (const tTimingAttribute& a : kTimingAttributes) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

// Whether an entry of that kind writes an attribute of the list's kind.
constexpr bool entryFits(nRVIGen::tEntryKind entry, tTimingKind kind) {
  using E = nRVIGen::tEntryKind;
  switch (kind) {
    case tTimingKind::string:
      return entry == E::string || entry == E::apfi0;
    case tTimingKind::stringList:
      return entry == E::stringList;
    case tTimingKind::u32:
      return entry == E::u32;
    case tTimingKind::u32OrDiscrete:
      return entry == E::u32 || entry == E::u32Discrete;
    case tTimingKind::u64:
      return entry == E::u64;
    case tTimingKind::u32Discrete:
      return entry == E::u32Discrete;
    case tTimingKind::u32Continuous:
      return entry == E::u32Continuous;
    case tTimingKind::f64Continuous:
      return entry == E::f64Continuous;
    case tTimingKind::f64Discrete:
      return entry == E::f64Discrete;
    case tTimingKind::i32Discrete:
      return entry == E::i32Discrete;
  }
  return false;
}

namespace nDetail {
// Each family's positions are 1 to its size, each once, and no identifier
// stands twice in the list.
constexpr bool positionsAreOrders() {
  for (size_t f = 0; f < kFamilyCount; ++f) {
    const size_t size = familySize(static_cast<tTimingFamily>(f));
    for (size_t p = 1; p <= size; ++p) {
      size_t holders = 0;
      for (const tTimingAttribute& a : kTimingAttributes) holders += a.position[f] == p ? 1 : 0;
      if (holders != 1) return false;
    }
  }
  for (size_t i = 0; i < kTimingAttributes.size(); ++i) {
    for (size_t j = i + 1; j < kTimingAttributes.size(); ++j) {
      if (kTimingAttributes[i].id == kTimingAttributes[j].id) return false;
    }
  }
  return true;
}
static_assert(positionsAreOrders(), "a family's positions in the timing attribute list are not an order");
}  // namespace nDetail

// The family's entries in the family's order.  The entries may come in any
// order; each identifier of the family must be there once, with a kind that
// fits the list's, and nothing else.
template <tTimingFamily kFamily, size_t N>
constexpr std::array<nRVIGen::tEntry, familySize(kFamily)> inFamilyOrder(
    const std::array<nRVIGen::tEntry, N>& entries) {
  static_assert(N == familySize(kFamily), "a timing family's full list has one entry per identifier of the family");
  constexpr auto order = familyOrder<kFamily>();
  std::array<nRVIGen::tEntry, familySize(kFamily)> out{};
  for (size_t p = 0; p < order.size(); ++p) {
    size_t found = 0;
    for (const nRVIGen::tEntry& e : entries) {
      if (e.id != order[p]) continue;
      ++found;
      out[p] = e;
    }
    if (found != 1 || !entryFits(out[p].kind, timingAttribute(order[p])->kind)) {
      nRVIGen::nEntryDetail::anEntryListIsMalformed();
    }
  }
  return out;
}

// The groups that some initializers leave out.
inline constexpr std::array<uint32_t, 3> kReferenceClockIDs = {0x1316, 0x1315, 0x226E};
inline constexpr std::array<uint32_t, 17> kConvertClockIDs = {0x1848, 0x22C9, 0x1502, 0x1853, 0x1335, 0x1339,
                                                              0x2EDC, 0x2EE0, 0x2EDD, 0x2EDE, 0x2EDF, 0x1317,
                                                              0x1304, 0x1687, 0x1688, 0x18ED, 0x18EE};

// The list without the entries of a group, in its order; every identifier
// of the group must be in the list.
template <const auto& kList, const auto& kGroup>
constexpr std::array<nRVIGen::tEntry, kList.size() - kGroup.size()> leftOut() {
  static_assert(kGroup.size() <= kList.size());
  std::array<nRVIGen::tEntry, kList.size() - kGroup.size()> out{};
  size_t n = 0;
  size_t removed = 0;
  for (const nRVIGen::tEntry& e : kList) {
    bool drop = false;
    for (uint32_t id : kGroup) drop = drop || e.id == id;
    if (drop) {
      ++removed;
    } else if (n < out.size()) {
      out[n++] = e;
    }
  }
  if (removed != kGroup.size()) nRVIGen::nEntryDetail::anEntryListIsMalformed();
  return out;
}

// ---- filter-line groups -----------------------------------------------------

inline constexpr double kLargestDouble = std::numeric_limits<double>::max();
// The smaller of the two rate minimums: written 2.22507e-308, a subnormal
// just below the smallest normal double.
inline constexpr double kSubnormalRateMinimum = std::bit_cast<double>(uint64_t{0x000FFFFE2E8159D0});
static_assert(kSubnormalRateMinimum == 2.22507e-308);
// The larger one: the smallest normal double.
inline constexpr double kNormalRateMinimum = std::numeric_limits<double>::min();
static_assert(std::bit_cast<uint64_t>(kNormalRateMinimum) == 0x0010000000000000);

// Range descriptions are compared by address while the pools are built; the
// two that every timing family uses are the shared ones of sharedRanges.h.
QV_SHARED_RANGE const auto& kSwitch = nSharedRanges::kU32_0_1;
QV_SHARED_RANGE const auto& kWholeDoubleRange = nSharedRanges::kF64From_kLowest_kLargest;

// The five entries of the filter-line group a..a+4: a, a+4, a+1, a+2, a+3.
constexpr std::array<nRVIGen::tEntry, 5> filterGroup(uint32_t a) {
  return {{nRVIGen::u32Discrete(a, 0, kSwitch), nRVIGen::u32Discrete(a + 4, 0, kSwitch),
           nRVIGen::f64Continuous(a + 1, 0.0, kWholeDoubleRange), nRVIGen::stringEntry(a + 2, u""),
           nRVIGen::f64Continuous(a + 3, 0.0, kWholeDoubleRange)}};
}

}  // namespace nQVTARNX100::nTimingList
