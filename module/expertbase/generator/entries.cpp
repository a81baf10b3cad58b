#include "module/expertbase/generator/entries.h"

namespace nRVIGen {

using nQVQATA200::iAttributeProvider;
using nQVQATA200::tAttribute;
using nQVQATA200::tAttributeBase;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;
using nQVTRAX100::tStatus2;

namespace {

template <class D>
const D* rangeOf(const tEntry& entry) {
  return static_cast<const D*>(entry.range);
}

void applyStringDiscrete(const tEntry& entry, iAttributeProvider* provider, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, entry.id, status);
  if (found == nullptr) return;
  tAttribute<tCIString>* attribute = attributeOfType<tCIString>(*found, status);
  if (attribute == nullptr) return;
  assignStringLiteral(*attribute, entry.value.text, status);
  attachRange(*attribute, rangeOf<tDiscreteRangeFlyweight<tCIString>>(entry), status);
}

void applyObservable(const tEntry& entry, iAttributeProvider* provider, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, entry.id, status);
  if (found == nullptr) return;
  auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttributeObservable<int32_t>>(found);
  if (attribute == nullptr) {
    refuseWrongKind(status);
    return;
  }
  const int32_t value = std::bit_cast<int32_t>(static_cast<uint32_t>(entry.value.bits));
  setObservableI32(*attribute, &value, status);
  attachRange<int32_t>(*attribute, rangeOf<tDiscreteRangeFlyweight<int32_t>>(entry), status);
}

// The entry with its references taken from the pool.
tEntry unpacked(const tPackedEntry& packed, const tPoolItem* pool) {
  tEntry e{packed.id, packed.kind, {.bits = packed.bits}, nullptr};
  if (packed.reference != kNoReference) e.range = pool[packed.reference].range;
  if (packed.kind == tEntryKind::string || packed.kind == tEntryKind::stringDiscrete) {
    e.value.text = pool[packed.bits].text;
  }
  return e;
}


// One stored entry, dispatched on its kind as stored: each case reads only
// what its kind holds (the default bits, the range's or the text's pool
// item), so nothing is decoded that the kind does not use.  A kind with an
// operation of its own goes through it; the others take the same steps
// (ranged).
__attribute__((always_inline)) inline void applyPacked(const tPackedEntry& entry, const tPoolItem* pool,
                                                       iAttributeProvider* provider, tStatus2& status) {
  const auto bits32 = [&entry] { return static_cast<uint32_t>(entry.bits); };
  const auto range = [&entry, pool]<class D>(const D*) {
    return entry.reference != kNoReference ? static_cast<const D*>(pool[entry.reference].range) : nullptr;
  };
  const auto text = [&entry, pool] { return pool[entry.bits].text; };
  const auto ranged = [&]<class T, class D>(T value, const D* description) {
    tAttributeBase* found = lookUpAttribute(provider, entry.id, status);
    if (found == nullptr) return;
    tAttribute<T>* attribute = attributeOfType<T>(*found, status);
    if (attribute == nullptr) return;
    writeDefault(*attribute, value);
    attachRange(*attribute, description, status);
  };
  switch (entry.kind) {
    case tEntryKind::u32:
      initU32Attribute(provider, entry.id, bits32(), nullptr, status);
      return;
    case tEntryKind::u64:
      initU64Attribute(provider, entry.id, entry.bits, nullptr, status);
      return;
    case tEntryKind::i32Discrete:
      initI32DiscreteRangeAttribute(provider, entry.id, std::bit_cast<int32_t>(bits32()), nullptr,
                                    range(static_cast<const tDiscreteRangeFlyweight<int32_t>*>(nullptr)), status);
      return;
    case tEntryKind::u32Discrete:
      initU32DiscreteRangeAttribute(provider, entry.id, bits32(), nullptr,
                                    range(static_cast<const tDiscreteRangeFlyweight<uint32_t>*>(nullptr)), status);
      return;
    case tEntryKind::u32Continuous:
      initU32ContinuousRangeAttribute(provider, entry.id, bits32(), nullptr,
                                      range(static_cast<const tContinuousRangeFlyweight<uint32_t>*>(nullptr)), status);
      return;
    case tEntryKind::u32Interval:
      ranged(bits32(), range(static_cast<const tIntervalRangeFlyweight<uint32_t>*>(nullptr)));
      return;
    case tEntryKind::f64Continuous:
      initF64ContinuousRangeAttribute(provider, entry.id, std::bit_cast<double>(entry.bits), nullptr,
                                      range(static_cast<const tContinuousRangeFlyweight<double>*>(nullptr)), status);
      return;
    case tEntryKind::f64Discrete:
      ranged(std::bit_cast<double>(entry.bits), range(static_cast<const tDiscreteRangeFlyweight<double>*>(nullptr)));
      return;
    case tEntryKind::u64Continuous:
      ranged(entry.bits, range(static_cast<const tContinuousRangeFlyweight<uint64_t>*>(nullptr)));
      return;
    case tEntryKind::u64Discrete:
      ranged(entry.bits, range(static_cast<const tDiscreteRangeFlyweight<uint64_t>*>(nullptr)));
      return;
    case tEntryKind::string:
      initStringAttribute(provider, entry.id, text(), nullptr, status);
      return;
    case tEntryKind::stringDiscrete:
      applyStringDiscrete(unpacked(entry, pool), provider, status);
      return;
    case tEntryKind::apfi0:
      initApfi0Attribute(provider, entry.id, nullptr, nullptr, status);
      return;
    case tEntryKind::stringList:
      initStringListAttribute(provider, entry.id, nullptr, nullptr, status);
      return;
    case tEntryKind::observableI32Discrete:
      applyObservable(unpacked(entry, pool), provider, status);
      return;
  }
  refuseWrongKind(status);  // a kind this runtime does not know
}

}  // namespace

void nEntryDetail::anEntryListIsMalformed() {}

void applyEntries(const tEntryList& list, iAttributeProvider* provider, tStatus2& status) {
  const tPackedEntry* const end = list.entries + list.count;
  for (const tPackedEntry* entry = list.entries; entry != end; ++entry) {
    if (status.isFatal()) return;
    applyPacked(*entry, list.pool, provider, status);
  }
}

}  // namespace nRVIGen
