// Generated initializers as constant entry tables run by one routine.
//
// An entry is {identifier, kind, default, range description}.  A list is
// written as a constexpr std::array<tEntry, N> with the makers below and
// stored packed: the stored entries hold no pointer (a pointer in a constant
// table is a relocation the loader must apply, dirtying its page, at every
// load), only indices into a pool that holds each range description's
// address and each text once for a whole family of lists (the texts in one
// block, by offset).  applyEntries carries out a list's
// entries in order, each by the steps of its kind's operation (rviGen.h),
// testing the status before every entry: the first error ends the run, a
// warning does not, and an identifier the provider does not hold is skipped
// silently.  Within a run, an entry whose range description an earlier
// entry named takes the range object the factory gave that one.
//
//   inline constexpr std::array<tEntry, 3> kSetA = {{...}};
//   inline constexpr std::array<tEntry, 3> kSetB = patched(kSetA, std::array{u32Entry(...)});
//   using tFamily = tPackedFamily<kSetA, kSetB>;   // one pool, pointer-free entries
//   ... applyEntries(tFamily::list(0), provider, status);
//
// (makePool and pack are the steps tPackedFamily takes; tPackedLists packs
// lists over a pool named apart.)
//
// A list with a pool of its own: kPacked<kSetA> (a tPackedList).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "module/expertbase/generator/rviGen.h"

namespace nRVIGen {

enum class tEntryKind : uint8_t {
  u32,                    // 32 bits, no range (also signed and enumeration values)
  u64,                    // 64 bits, no range (also doubles, as their bit pattern)
  i32Discrete,            // signed 32-bit, discrete list
  u32Discrete,            // unsigned 32-bit, discrete list
  u32Continuous,          // unsigned 32-bit, [minimum, maximum]
  u32Interval,            // unsigned 32-bit, minimum + k * step
  f64Continuous,          // double, [minimum, maximum]
  f64Discrete,            // double, discrete list
  u64Continuous,          // 64-bit, [minimum, maximum]
  u64Discrete,            // 64-bit, discrete list
  string,                 // wide string, no range
  stringDiscrete,         // wide string, discrete list
  apfi0,                  // the wide string "APFI0"
  stringList,             // a list holding one empty wide string
  observableI32Discrete,  // observable signed 32-bit, discrete list; the observer is told
};

struct tEntry {
  uint32_t id;
  tEntryKind kind;
  union {
    uint64_t bits;
    const char16_t* text;
  } value;
  const void* range;
};
static_assert(sizeof(tEntry) == 24);

// ---- makers ----

constexpr tEntry u32Entry(uint32_t id, uint32_t value) { return {id, tEntryKind::u32, {.bits = value}, nullptr}; }
constexpr tEntry i32Entry(uint32_t id, int32_t value) {
  return {id, tEntryKind::u32, {.bits = std::bit_cast<uint32_t>(value)}, nullptr};
}
constexpr tEntry u64Entry(uint32_t id, uint64_t value) { return {id, tEntryKind::u64, {.bits = value}, nullptr}; }
constexpr tEntry f64Entry(uint32_t id, double value) {
  return {id, tEntryKind::u64, {.bits = std::bit_cast<uint64_t>(value)}, nullptr};
}
constexpr tEntry i32Discrete(uint32_t id, int32_t value, const nQVQATA200::tDiscreteRangeFlyweight<int32_t>& range) {
  return {id, tEntryKind::i32Discrete, {.bits = std::bit_cast<uint32_t>(value)}, &range};
}
constexpr tEntry u32Discrete(uint32_t id, uint32_t value, const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>& range) {
  return {id, tEntryKind::u32Discrete, {.bits = value}, &range};
}
constexpr tEntry u32Continuous(uint32_t id, uint32_t value,
                               const nQVQATA200::tContinuousRangeFlyweight<uint32_t>& range) {
  return {id, tEntryKind::u32Continuous, {.bits = value}, &range};
}
constexpr tEntry u32Interval(uint32_t id, uint32_t value, const nQVQATA200::tIntervalRangeFlyweight<uint32_t>& range) {
  return {id, tEntryKind::u32Interval, {.bits = value}, &range};
}
constexpr tEntry f64Continuous(uint32_t id, double value, const nQVQATA200::tContinuousRangeFlyweight<double>& range) {
  return {id, tEntryKind::f64Continuous, {.bits = std::bit_cast<uint64_t>(value)}, &range};
}
constexpr tEntry f64Discrete(uint32_t id, double value, const nQVQATA200::tDiscreteRangeFlyweight<double>& range) {
  return {id, tEntryKind::f64Discrete, {.bits = std::bit_cast<uint64_t>(value)}, &range};
}
constexpr tEntry u64Continuous(uint32_t id, uint64_t value,
                               const nQVQATA200::tContinuousRangeFlyweight<uint64_t>& range) {
  return {id, tEntryKind::u64Continuous, {.bits = value}, &range};
}
constexpr tEntry u64Discrete(uint32_t id, uint64_t value, const nQVQATA200::tDiscreteRangeFlyweight<uint64_t>& range) {
  return {id, tEntryKind::u64Discrete, {.bits = value}, &range};
}
constexpr tEntry stringEntry(uint32_t id, const char16_t* value) {
  return {id, tEntryKind::string, {.text = value}, nullptr};
}
constexpr tEntry stringDiscrete(uint32_t id, const char16_t* value,
                                const nQVQATA200::tDiscreteRangeFlyweight<tCIString>& range) {
  return {id, tEntryKind::stringDiscrete, {.text = value}, &range};
}
constexpr tEntry apfi0Entry(uint32_t id) { return {id, tEntryKind::apfi0, {.bits = 0}, nullptr}; }
constexpr tEntry stringListEntry(uint32_t id) { return {id, tEntryKind::stringList, {.bits = 0}, nullptr}; }
constexpr tEntry observableI32Discrete(uint32_t id, int32_t value,
                                       const nQVQATA200::tDiscreteRangeFlyweight<int32_t>& range) {
  return {id, tEntryKind::observableI32Discrete, {.bits = std::bit_cast<uint32_t>(value)}, &range};
}

// ---- composing lists while compiling ----

namespace nEntryDetail {
// Called only where a list is malformed: a call in a constant evaluation
// makes the compilation fail at the list that is at fault.
void anEntryListIsMalformed();

constexpr bool sameText(const char16_t* a, const char16_t* b) {
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

constexpr bool hasText(tEntryKind kind) { return kind == tEntryKind::string || kind == tEntryKind::stringDiscrete; }
}  // namespace nEntryDetail

// The base list with each change put in the place of the base entry of the
// same identifier (a change whose identifier the base lacks is a fault).
template <size_t N, size_t P>
constexpr std::array<tEntry, N> patched(const std::array<tEntry, N>& base, const std::array<tEntry, P>& changes) {
  std::array<tEntry, N> out = base;
  for (const tEntry& change : changes) {
    bool found = false;
    for (tEntry& e : out) {
      if (e.id != change.id) continue;
      e = change;
      found = true;
    }
    if (!found) nEntryDetail::anEntryListIsMalformed();
  }
  return out;
}

// The base list without the entries of the given identifiers, in its order.
template <const auto& kBase, uint32_t... kIDs>
constexpr auto without() {
  constexpr size_t N = kBase.size();
  constexpr size_t K = sizeof...(kIDs);
  static_assert(K <= N);
  constexpr uint32_t ids[] = {kIDs...};
  std::array<tEntry, N - K> out{};
  size_t n = 0;
  size_t removed = 0;
  for (const tEntry& e : kBase) {
    bool drop = false;
    for (uint32_t id : ids) drop = drop || e.id == id;
    if (drop) {
      ++removed;
    } else if (n < out.size()) {
      out[n++] = e;
    }
  }
  if (removed != K) nEntryDetail::anEntryListIsMalformed();
  return out;
}

// Two lists one after the other.
template <size_t N, size_t M>
constexpr std::array<tEntry, N + M> joined(const std::array<tEntry, N>& a, const std::array<tEntry, M>& b) {
  std::array<tEntry, N + M> out{};
  for (size_t i = 0; i < N; ++i) out[i] = a[i];
  for (size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

// ---- the stored form ----

inline constexpr uint16_t kNoReference = 0xFFFF;

// A stored entry: no pointer, 16 bytes.  `reference` is the pool index of
// the range description; for the text kinds `bits` is the offset of the
// default text in the pool's texts.
struct tPackedEntry {
  uint32_t id;
  tEntryKind kind;
  uint8_t reserved;
  uint16_t reference;
  uint64_t bits;
};
static_assert(sizeof(tPackedEntry) == 16);

// The range descriptions that a family's lists refer to, each once (by
// address: the attribute keeps the description it was given), and their
// texts, each once (by content), zero-terminated one after the other in one
// block, so that a text costs no pointer.
template <size_t R, size_t T>
struct tEntryPool {
  std::array<const void*, R> ranges{};
  std::array<char16_t, T> texts{};
};

// What the runner reads: a packed list and the pool it refers to.
struct tEntryList {
  const tPackedEntry* entries;
  uint32_t count;
  const void* const* ranges;
  const char16_t* texts;
};

namespace nEntryDetail {
constexpr size_t textLength(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// An entry's text, the empty text for none.
constexpr const char16_t* textOf(const tEntry& e) { return e.value.text != nullptr ? e.value.text : u""; }

struct tPoolBuilder {
  std::vector<const void*> ranges;
  std::vector<const char16_t*> texts;
  size_t textUnits = 0;

  constexpr void addRange(const void* range) {
    for (const void* r : ranges) {
      if (r == range) return;
    }
    ranges.push_back(range);
  }
  constexpr void addText(const char16_t* text) {
    for (const char16_t* t : texts) {
      if (sameText(t, text)) return;
    }
    texts.push_back(text);
    textUnits += textLength(text) + 1;
  }
  template <size_t N>
  constexpr void addAll(const std::array<tEntry, N>& list) {
    for (const tEntry& e : list) {
      if (e.range != nullptr) addRange(e.range);
      if (hasText(e.kind)) addText(textOf(e));
    }
  }
};

template <size_t R, size_t T>
constexpr uint16_t rangeIndexIn(const tEntryPool<R, T>& pool, const void* range) {
  for (size_t i = 0; i < R; ++i) {
    if (pool.ranges[i] == range) return static_cast<uint16_t>(i);
  }
  anEntryListIsMalformed();  // a reference the pool does not hold
  return kNoReference;
}

// The pool's text at `at` read by index: the pool may be a variable whose
// address is no constant in every build (not with the sanitizers' null
// checks), so no pointer into it is compared.
template <size_t T>
constexpr bool textAtIs(const std::array<char16_t, T>& texts, size_t at, const char16_t* text) {
  size_t k = 0;
  while (texts[at + k] != 0 && texts[at + k] == text[k]) ++k;
  return texts[at + k] == text[k];
}

template <size_t T>
constexpr size_t textLengthAt(const std::array<char16_t, T>& texts, size_t at) {
  size_t n = 0;
  while (texts[at + n] != 0) ++n;
  return n;
}

template <size_t R, size_t T>
constexpr uint64_t textOffsetIn(const tEntryPool<R, T>& pool, const char16_t* text) {
  for (size_t at = 0; at < T; at += textLengthAt(pool.texts, at) + 1) {
    if (textAtIs(pool.texts, at, text)) return at;
  }
  anEntryListIsMalformed();  // a text the pool does not hold
  return 0;
}
}  // namespace nEntryDetail

// The pool of every range description and text the lists refer to.
template <const auto&... kLists>
constexpr auto makePool() {
  constexpr auto sizes = [] {
    nEntryDetail::tPoolBuilder b;
    (b.addAll(kLists), ...);
    return std::array<size_t, 2>{b.ranges.size(), b.textUnits};
  }();
  static_assert(sizes[0] < kNoReference);
  nEntryDetail::tPoolBuilder b;
  (b.addAll(kLists), ...);
  tEntryPool<sizes[0], sizes[1]> pool{};
  for (size_t i = 0; i < sizes[0]; ++i) pool.ranges[i] = b.ranges[i];
  size_t at = 0;
  for (const char16_t* t : b.texts) {
    for (size_t k = 0; k <= nEntryDetail::textLength(t); ++k) pool.texts[at++] = t[k];
  }
  return pool;
}

// A list in its stored form, its references resolved in the pool.
template <const auto& kList, size_t R, size_t T>
constexpr auto pack(const tEntryPool<R, T>& pool) {
  std::array<tPackedEntry, kList.size()> out{};
  for (size_t i = 0; i < kList.size(); ++i) {
    const tEntry& e = kList[i];
    tPackedEntry& p = out[i];
    p.id = e.id;
    p.kind = e.kind;
    p.reference = e.range != nullptr ? nEntryDetail::rangeIndexIn(pool, e.range) : kNoReference;
    p.bits = nEntryDetail::hasText(e.kind) ? nEntryDetail::textOffsetIn(pool, nEntryDetail::textOf(e)) : e.value.bits;
  }
  return out;
}

template <size_t N, size_t R, size_t T>
constexpr tEntryList listOf(const std::array<tPackedEntry, N>& entries, const tEntryPool<R, T>& pool) {
  static_assert(N <= 0xFFFFFFFFu);
  return {entries.data(), static_cast<uint32_t>(N), pool.ranges.data(), pool.texts.data()};
}

// A family of lists packed over one pool, stored as one block: the entries
// of every list one after the other, and where each list begins.  The block
// and its starts hold no pointer; list(i) makes the runner's view of the
// i-th list named where it is asked for, so no table of views (two pointers
// each, relocated at every load) is stored.
template <const auto& kPool, const auto&... kLists>
struct tPackedLists {
  static constexpr size_t count = sizeof...(kLists);
  static constexpr std::array<uint32_t, count + 1> starts = [] {
    std::array<uint32_t, count + 1> out{};
    const size_t sizes[] = {kLists.size()...};
    for (size_t i = 0; i < count; ++i) out[i + 1] = static_cast<uint32_t>(out[i] + sizes[i]);
    return out;
  }();
  static constexpr std::array<tPackedEntry, starts[count]> entries = [] {
    std::array<tPackedEntry, starts[count]> out{};
    size_t n = 0;
    (
        [&out, &n] {
          for (const tPackedEntry& e : pack<kLists>(kPool)) out[n++] = e;
        }(),
        ...);
    return out;
  }();
  // The place of a list among those named (a list not named is a fault).
  template <const auto& kList>
  static consteval uint16_t indexOf() {
    static_assert(count < kNoReference);
    const void* const named[] = {&kLists...};
    for (size_t i = 0; i < count; ++i) {
      if (named[i] == static_cast<const void*>(&kList)) return static_cast<uint16_t>(i);
    }
    nEntryDetail::anEntryListIsMalformed();
    return kNoReference;
  }
  // i < count.
  static tEntryList list(size_t i) {
    return {entries.data() + starts[i], starts[i + 1] - starts[i], kPool.ranges.data(), kPool.texts.data()};
  }
};

template <const auto&... kLists>
inline constexpr auto kFamilyPool = makePool<kLists...>();

// tPackedFamily<kA, kB>::list(i) is the list of the i-th list named, ready
// for the runner.
template <const auto&... kLists>
struct tPackedFamily : tPackedLists<kFamilyPool<kLists...>, kLists...> {};

// A packed list with a pool of its own.
template <size_t N, size_t R, size_t T>
struct tPackedList {
  std::array<tPackedEntry, N> entries;
  tEntryPool<R, T> pool;
  constexpr tEntryList list() const { return listOf(entries, pool); }
};

template <const auto& kList>
constexpr auto packAlone() {
  constexpr auto pool = makePool<kList>();
  return tPackedList<kList.size(), pool.ranges.size(), pool.texts.size()>{pack<kList>(pool), pool};
}

template <const auto& kList>
inline constexpr auto kPacked = packAlone<kList>();

// ---- the runner ----

void applyEntries(const tEntryList& list, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

template <size_t N, size_t R, size_t T>
void applyEntries(const tPackedList<N, R, T>& list, nQVQATA200::iAttributeProvider* provider,
                  nQVTRAX100::tStatus2& status) {
  applyEntries(list.list(), provider, status);
}

}  // namespace nRVIGen
