// Generated initializers as constant entry tables run by one routine.
//
// An entry is {identifier, kind, default, range description}.  A table is a
// constexpr std::array<tEntry, N> built with the makers below; applyEntries
// carries out its entries in order, each by the operation of its kind
// (rviGen.h), testing the status before every entry: the first error ends
// the run, a warning does not, and an identifier the provider does not hold
// is skipped silently.
#pragma once

#include <array>
#include <bit>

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
constexpr tEntry u32Discrete(uint32_t id, uint32_t value,
                             const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>& range) {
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

// ---- the runner ----

void applyEntry(const tEntry& entry, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void applyEntries(const tEntry* first, const tEntry* last, nQVQATA200::iAttributeProvider* provider,
                  nQVTRAX100::tStatus2& status);

template <size_t N>
void applyEntries(const std::array<tEntry, N>& entries, nQVQATA200::iAttributeProvider* provider,
                  nQVTRAX100::tStatus2& status) {
  applyEntries(entries.data(), entries.data() + N, provider, status);
}

}  // namespace nRVIGen
