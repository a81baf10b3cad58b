// Attribute-id hashes whose tables are found at compile time from the
// expert's identifier list.
//
// Lookup, with one byte table T of 257 entries and the key array K:
//   one-lookup form:  i = T[id & 0xFF]
//   two-lookup form:  i = T[((id >> 8) & 0xFF) + k] + T[id & 0xFF]   (k = 0 or 1)
// then i is the index when i < count and K[i] == id (the bound is tested
// before K is read), and kNoAttributeIndex otherwise.
//
// Finding T for the two-lookup form: every identifier is an edge between
// the cells of its two table reads, and T must label the cells so that the
// edge sums are exactly 0 .. count-1.  The search labels the cells that lie
// on cycles first (a small backtracking search, each choice checked against
// every edge it completes), then grows outward over the tree-like rest,
// giving each cell the smallest free sum, and hands out the last free sums
// to the leaves, most constrained first.  A set for which no table is found
// fails to compile.
#pragma once

#include <array>
#include <cstddef>

#include "module/expertbase/attributemap/iAttributeHash.h"

namespace nQVTARNX100 {

enum class tHashForm : uint8_t { oneLookup, twoLookup };

template <size_t N>
struct tAttributeHashTables {
  std::array<uint32_t, N> keys{};
  std::array<uint8_t, 257> table{};
  bool found = false;
};

namespace nAttributeHashSearch {

inline constexpr int kCells = 257;
inline constexpr int kMaxKeys = 256;

struct tGraph {
  int n = 0;
  int cellA[kMaxKeys]{};       // high-byte cell (two-lookup form)
  int cellB[kMaxKeys]{};       // low-byte cell
  int adjStart[kCells + 1]{};  // edges of each cell, a self-loop listed once
  int adjEdge[2 * kMaxKeys]{};
  bool present[kCells]{};
  int label[kCells]{};        // -1: not yet labeled
  bool used[2 * kMaxKeys]{};  // sums handed out
  int coreOrder[kCells]{};
  int coreCount = 0;
  int64_t budget = 4000000;  // search steps before giving up
};

constexpr int degree(const tGraph& g, int v) { return g.adjStart[v + 1] - g.adjStart[v]; }
constexpr int other(const tGraph& g, int e, int v) { return g.cellA[e] == v ? g.cellB[e] : g.cellA[e]; }

// The sum edge e would get with cell v labeled t; -1 while its other end
// has no label.
constexpr int sumWith(const tGraph& g, int e, int v, int t) {
  const int w = other(g, e, v);
  if (w == v) return 2 * t;
  return g.label[w] >= 0 ? t + g.label[w] : -1;
}

constexpr bool tryLabel(tGraph& g, int v, int t) {
  if (t > 255) return false;
  int done = g.adjStart[v];
  bool ok = true;
  for (int i = g.adjStart[v]; i < g.adjStart[v + 1]; done = ++i) {
    const int sum = sumWith(g, g.adjEdge[i], v, t);
    if (sum < 0) continue;
    if (sum >= g.n || g.used[sum]) {
      ok = false;
      break;
    }
    g.used[sum] = true;
  }
  if (!ok) {
    for (int i = g.adjStart[v]; i < done; ++i) {
      const int sum = sumWith(g, g.adjEdge[i], v, t);
      if (sum >= 0) g.used[sum] = false;
    }
    return false;
  }
  g.label[v] = t;
  return true;
}

constexpr void unlabel(tGraph& g, int v) {
  const int t = g.label[v];
  g.label[v] = -1;
  for (int i = g.adjStart[v]; i < g.adjStart[v + 1]; ++i) {
    const int sum = sumWith(g, g.adjEdge[i], v, t);
    if (sum >= 0) g.used[sum] = false;
  }
}

// Labels v with the smallest free sum at or above base (its parent's label).
constexpr bool labelNear(tGraph& g, int v, int base) {
  for (int slot = base; slot < g.n; ++slot) {
    if (!g.used[slot] && tryLabel(g, v, slot - base)) return true;
  }
  return false;
}

// Labels every unlabeled cell reachable from the queue over cells that are
// not leaves.
constexpr bool grow(tGraph& g, int* queue, int& head, int& tail) {
  while (head < tail) {
    const int u = queue[head++];
    for (int i = g.adjStart[u]; i < g.adjStart[u + 1]; ++i) {
      const int w = other(g, g.adjEdge[i], u);
      if (w == u || g.label[w] >= 0 || degree(g, w) <= 1) continue;
      if (!labelNear(g, w, g.label[u])) return false;
      queue[tail++] = w;
    }
  }
  return true;
}

// Everything outside the cycles, once the cells on cycles are labeled.
constexpr bool labelTrees(tGraph& g) {
  int queue[kCells]{};
  int head = 0;
  int tail = 0;
  for (int v = 0; v < kCells; ++v) {
    if (g.label[v] >= 0) queue[tail++] = v;
  }
  if (!grow(g, queue, head, tail)) return false;
  for (;;) {  // components without a cycle: rooted at their widest cell
    int root = -1;
    for (int v = 0; v < kCells; ++v) {
      if (g.present[v] && g.label[v] < 0 && degree(g, v) > 1 && (root < 0 || degree(g, v) > degree(g, root))) {
        root = v;
      }
    }
    if (root < 0) break;
    if (!tryLabel(g, root, 0)) return false;
    queue[tail++] = root;
    if (!grow(g, queue, head, tail)) return false;
  }
  for (int e = 0; e < g.n; ++e) {  // components of a single edge
    if (g.label[g.cellA[e]] < 0 && g.label[g.cellB[e]] < 0 && !tryLabel(g, g.cellA[e], 0)) return false;
  }
  for (;;) {  // the leaves, the one with the largest parent label first
    int leaf = -1;
    int parent = -1;
    for (int v = 0; v < kCells; ++v) {
      if (!g.present[v] || g.label[v] >= 0) continue;
      const int p = other(g, g.adjEdge[g.adjStart[v]], v);
      if (g.label[p] >= 0 && (leaf < 0 || g.label[p] > g.label[parent])) {
        leaf = v;
        parent = p;
      }
    }
    if (leaf < 0) break;
    if (!labelNear(g, leaf, g.label[parent])) return false;
  }
  for (int v = 0; v < kCells; ++v) {
    if (g.present[v] && g.label[v] < 0) return false;
  }
  return true;
}

constexpr bool labelTreesOrUndo(tGraph& g) {
  int savedLabel[kCells]{};
  bool savedUsed[2 * kMaxKeys]{};
  for (int v = 0; v < kCells; ++v) savedLabel[v] = g.label[v];
  for (int s = 0; s < 2 * kMaxKeys; ++s) savedUsed[s] = g.used[s];
  if (labelTrees(g)) return true;
  for (int v = 0; v < kCells; ++v) g.label[v] = savedLabel[v];
  for (int s = 0; s < 2 * kMaxKeys; ++s) g.used[s] = savedUsed[s];
  return false;
}

constexpr bool labelCore(tGraph& g, int position) {
  if (--g.budget < 0) return false;
  if (position == g.coreCount) return labelTreesOrUndo(g);
  const int v = g.coreOrder[position];
  for (int t = 0; t < g.n && t <= 255; ++t) {
    if (!tryLabel(g, v, t)) continue;
    if (labelCore(g, position + 1)) return true;
    unlabel(g, v);
    if (g.budget < 0) return false;
  }
  return false;
}

// The cells on cycles (what is left after leaves are peeled off, again and
// again), in an order where each cell has as many labeled neighbours as
// possible when its turn comes.
constexpr void orderCore(tGraph& g) {
  int d[kCells]{};
  bool removed[kCells]{};
  for (int v = 0; v < kCells; ++v) {
    d[v] = degree(g, v);
    for (int i = g.adjStart[v]; i < g.adjStart[v + 1]; ++i) {
      if (other(g, g.adjEdge[i], v) == v) ++d[v];  // a self-loop counts twice
    }
    removed[v] = !g.present[v];
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int v = 0; v < kCells; ++v) {
      if (removed[v] || d[v] > 1) continue;
      removed[v] = true;
      changed = true;
      for (int i = g.adjStart[v]; i < g.adjStart[v + 1]; ++i) {
        const int w = other(g, g.adjEdge[i], v);
        if (!removed[w]) --d[w];
      }
    }
  }
  bool ordered[kCells]{};
  g.coreCount = 0;
  for (;;) {
    int best = -1;
    int bestScore = -1;
    for (int v = 0; v < kCells; ++v) {
      if (removed[v] || ordered[v]) continue;
      int score = degree(g, v);
      for (int i = g.adjStart[v]; i < g.adjStart[v + 1]; ++i) {
        if (ordered[other(g, g.adjEdge[i], v)]) score += 1000;
      }
      if (score > bestScore) {
        bestScore = score;
        best = v;
      }
    }
    if (best < 0) break;
    ordered[best] = true;
    g.coreOrder[g.coreCount++] = best;
  }
}

}  // namespace nAttributeHashSearch

// Finds the tables for the identifiers (found is false when there are none
// within the search budget, or when the set cannot have any: a repeated
// identifier, more than 256 identifiers, or, for the one-lookup form, two
// identifiers with the same low byte).
template <size_t N>
constexpr tAttributeHashTables<N> searchAttributeHash(const std::array<uint32_t, N>& ids, tHashForm form,
                                                      uint32_t displacement) {
  using namespace nAttributeHashSearch;
  tAttributeHashTables<N> result{};
  if (N > static_cast<size_t>(kMaxKeys) || displacement > 1) return result;
  if (form == tHashForm::oneLookup) {
    bool taken[256]{};
    for (size_t i = 0; i < N; ++i) {
      const uint32_t low = ids[i] & 0xFF;
      if (taken[low]) return result;
      taken[low] = true;
      result.table[low] = static_cast<uint8_t>(i);
      result.keys[i] = ids[i];
    }
    result.found = true;
    return result;
  }

  tGraph g{};
  g.n = static_cast<int>(N);
  int counts[kCells]{};
  for (size_t e = 0; e < N; ++e) {
    g.cellA[e] = static_cast<int>(((ids[e] >> 8) & 0xFF) + displacement);
    g.cellB[e] = static_cast<int>(ids[e] & 0xFF);
    g.present[g.cellA[e]] = g.present[g.cellB[e]] = true;
    ++counts[g.cellA[e]];
    if (g.cellB[e] != g.cellA[e]) ++counts[g.cellB[e]];
  }
  for (int v = 0; v < kCells; ++v) {
    g.adjStart[v + 1] = g.adjStart[v] + counts[v];
    g.label[v] = -1;
  }
  int fill[kCells]{};
  for (int e = 0; e < g.n; ++e) {
    const int a = g.cellA[e];
    const int b = g.cellB[e];
    g.adjEdge[g.adjStart[a] + fill[a]++] = e;
    if (b != a) g.adjEdge[g.adjStart[b] + fill[b]++] = e;
  }
  orderCore(g);
  if (!labelCore(g, 0)) return result;

  bool seen[kMaxKeys]{};
  for (int e = 0; e < g.n; ++e) {
    const int index = g.label[g.cellA[e]] + g.label[g.cellB[e]];
    if (index >= g.n || seen[index]) return result;  // a repeated identifier
    seen[index] = true;
    result.keys[static_cast<size_t>(index)] = ids[static_cast<size_t>(e)];
  }
  for (int v = 0; v < kCells; ++v) {
    result.table[static_cast<size_t>(v)] = static_cast<uint8_t>(g.label[v] >= 0 ? g.label[v] : 0);
  }
  result.found = true;
  return result;
}

// The table for identifiers whose indexes are given: slots[i] gets index i
// (found is false when no byte table gives exactly those indexes).  Each
// identifier ties its two cells: their labels add up to its index.  Over a
// connected group of cells the labels follow from one cell's label x, each
// as x + c or c - x; a cycle whose sums fix x fixes the group, any other
// group takes the smallest x that keeps every label a byte.  Cells no
// identifier reads hold the count, so that they give no index.
template <size_t N>
constexpr tAttributeHashTables<N> solveAttributeHash(const std::array<uint32_t, N>& slots, tHashForm form,
                                                     uint32_t displacement) {
  using nAttributeHashSearch::kCells;
  tAttributeHashTables<N> result{};
  if (N > 255 || displacement > 1) return result;
  const auto filler = static_cast<uint8_t>(N);
  for (auto& cell : result.table) cell = filler;
  for (size_t i = 0; i < N; ++i) result.keys[i] = slots[i];
  if (form == tHashForm::oneLookup) {
    bool taken[256]{};
    for (size_t i = 0; i < N; ++i) {
      const uint32_t low = slots[i] & 0xFF;
      if (taken[low]) return result;
      taken[low] = true;
      result.table[low] = static_cast<uint8_t>(i);
    }
    result.found = true;
    return result;
  }
  int cellA[N > 0 ? N : 1]{};
  int cellB[N > 0 ? N : 1]{};
  for (size_t e = 0; e < N; ++e) {
    cellA[e] = static_cast<int>(((slots[e] >> 8) & 0xFF) + displacement);
    cellB[e] = static_cast<int>(slots[e] & 0xFF);
  }
  int group[kCells]{};  // 0: not reached; else the group's number
  int sign[kCells]{};
  int offset[kCells]{};
  int label[kCells]{};
  int groups = 0;
  for (size_t start = 0; start < N; ++start) {
    if (group[cellA[start]] != 0) continue;
    const int g = ++groups;
    group[cellA[start]] = g;
    sign[cellA[start]] = 1;
    offset[cellA[start]] = 0;
    bool fixed = false;
    int x = 0;
    // Spread over the group's identifiers until nothing changes.
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t e = 0; e < N; ++e) {
        const int a = cellA[e];
        const int b = cellB[e];
        const int sum = static_cast<int>(e);
        if (group[a] != g && group[b] != g) continue;
        if (group[a] == g && group[b] == g) {
          const int k = sign[a] + sign[b];
          const int rest = sum - offset[a] - offset[b];
          if (k == 0) {
            if (rest != 0) return result;
          } else if (rest % k != 0) {
            return result;
          } else if (!fixed) {
            fixed = true;
            x = rest / k;
          } else if (x != rest / k) {
            return result;
          }
          continue;
        }
        const int known = group[a] == g ? a : b;
        const int unknown = known == a ? b : a;
        if (group[unknown] != 0) return result;  // cannot happen: groups are whole
        group[unknown] = g;
        sign[unknown] = -sign[known];
        offset[unknown] = sum - offset[known];
        changed = true;
      }
    }
    if (!fixed) {
      int low = -1000000;
      for (int v = 0; v < kCells; ++v) {
        if (group[v] != g) continue;
        const int bound = sign[v] > 0 ? -offset[v] : offset[v] - 255;
        if (bound > low) low = bound;
      }
      x = low;
    }
    for (int v = 0; v < kCells; ++v) {
      if (group[v] != g) continue;
      label[v] = sign[v] * x + offset[v];
      if (label[v] < 0 || label[v] > 255) return result;
      result.table[static_cast<size_t>(v)] = static_cast<uint8_t>(label[v]);
    }
  }
  for (size_t e = 0; e < N; ++e) {
    if (result.table[static_cast<size_t>(cellA[e])] + result.table[static_cast<size_t>(cellB[e])] !=
        static_cast<int>(e)) {
      return result;
    }
  }
  result.found = true;
  return result;
}

// True when both lists hold the same identifiers.
template <size_t N, size_t M>
constexpr bool sameIdentifiers(const std::array<uint32_t, N>& a, const std::array<uint32_t, M>& b) {
  if (N != M) return false;
  for (const uint32_t id : a) {
    bool found = false;
    for (const uint32_t other : b) found = found || other == id;
    if (!found) return false;
  }
  return true;
}

inline constexpr std::array<uint32_t, 0> kSearchedSlots{};

// A hash class over a constant identifier list (declaration order), its
// tables found while compiling: searched for, or, when the identifiers'
// indexes are given (kSlots, the identifiers in index order), solved for
// those indexes.
template <const auto& kIDs, tHashForm kForm, uint32_t kDisplacement = 0, const auto& kSlots = kSearchedSlots>
class tGeneratedAttributeHash : public iAttributeHash {
 public:
  static constexpr uint32_t kCount = static_cast<uint32_t>(kIDs.size());
  static constexpr bool kGivenSlots = kSlots.size() != 0;
  static_assert(!kGivenSlots || sameIdentifiers(kIDs, kSlots), "the given indexes are not of these identifiers");
  static constexpr auto kTables = [] {
    if constexpr (kGivenSlots) {
      return solveAttributeHash(kSlots, kForm, kDisplacement);
    } else {
      return searchAttributeHash(kIDs, kForm, kDisplacement);
    }
  }();
  static_assert(kTables.found, "no collision-free table found for this identifier list");
  // The lookup for one base address (no identifiers: no probe, the map then
  // asks the hash).
  static constexpr tAttributeHashProbe kProbe = [] {
    tAttributeHashProbe probe{};
    for (uint32_t v = 0; v < 256; ++v) {
      probe.table[v] = kTables.table[v];
      probe.table[256 + v] = kForm == tHashForm::twoLookup ? kTables.table[v + kDisplacement] : 0;
    }
    for (uint32_t i = 0; i < 511; ++i)
      probe.keys[i] = i < kCount ? kTables.keys[i] : (kCount > 0 ? kTables.keys[0] : 0);
    return probe;
  }();
  static constexpr tAttributeHashLayout kLayout{
      kTables.table.data(), kTables.keys.data(),           kCount,
      kDisplacement,        kForm == tHashForm::twoLookup, kCount > 0 ? &kProbe : nullptr};

  constexpr tGeneratedAttributeHash() noexcept = default;

  uint32_t count() const noexcept override { return kCount; }
  uint32_t indexOf(nQVVTXA100::tAttributeID id) const noexcept override { return lookup(id); }
  const uint32_t* begin() const noexcept override { return kIDs.data(); }
  const uint32_t* end() const noexcept override { return kIDs.data() + kIDs.size(); }
  const tAttributeHashLayout* layout() const noexcept override { return &kLayout; }

  // The index the table reads give, before the bound and key checks.
  static constexpr uint32_t rawIndex(nQVVTXA100::tAttributeID id) noexcept {
    if constexpr (kForm == tHashForm::oneLookup) {
      return kTables.table[id & 0xFF];
    } else {
      return static_cast<uint32_t>(kTables.table[((id >> 8) & 0xFF) + kDisplacement]) + kTables.table[id & 0xFF];
    }
  }
  static constexpr uint32_t lookup(nQVVTXA100::tAttributeID id) noexcept {
    const uint32_t i = rawIndex(id);
    return i < kCount && kTables.keys[i] == id ? i : kNoAttributeIndex;
  }
};

}  // namespace nQVTARNX100
