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

// The steps of an entry that has no operation of its own: a numeric default
// and a range.
template <class T, class D>
void applyRanged(const tEntry& entry, iAttributeProvider* provider, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, entry.id, status);
  if (found == nullptr) return;
  tAttribute<T>* attribute = attributeOfType<T>(*found, status);
  if (attribute == nullptr) return;
  if constexpr (sizeof(T) == 4) {
    writeDefault(*attribute, std::bit_cast<T>(static_cast<uint32_t>(entry.value.bits)));
  } else {
    writeDefault(*attribute, std::bit_cast<T>(entry.value.bits));
  }
  attachRange(*attribute, rangeOf<D>(entry), status);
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

void applyEntry(const tEntry& entry, iAttributeProvider* provider, tStatus2& status) {
  // Only the numeric kinds read the bits; the string kinds read the text.
  const auto bits32 = [&entry] { return static_cast<uint32_t>(entry.value.bits); };
  switch (entry.kind) {
    case tEntryKind::u32:
      initU32Attribute(provider, entry.id, bits32(), nullptr, status);
      return;
    case tEntryKind::u64:
      initU64Attribute(provider, entry.id, entry.value.bits, nullptr, status);
      return;
    case tEntryKind::i32Discrete:
      initI32DiscreteRangeAttribute(provider, entry.id, std::bit_cast<int32_t>(bits32()), nullptr,
                                    rangeOf<tDiscreteRangeFlyweight<int32_t>>(entry), status);
      return;
    case tEntryKind::u32Discrete:
      initU32DiscreteRangeAttribute(provider, entry.id, bits32(), nullptr,
                                    rangeOf<tDiscreteRangeFlyweight<uint32_t>>(entry), status);
      return;
    case tEntryKind::u32Continuous:
      initU32ContinuousRangeAttribute(provider, entry.id, bits32(), nullptr,
                                      rangeOf<tContinuousRangeFlyweight<uint32_t>>(entry), status);
      return;
    case tEntryKind::u32Interval:
      applyRanged<uint32_t, tIntervalRangeFlyweight<uint32_t>>(entry, provider, status);
      return;
    case tEntryKind::f64Continuous:
      initF64ContinuousRangeAttribute(provider, entry.id, std::bit_cast<double>(entry.value.bits), nullptr,
                                      rangeOf<tContinuousRangeFlyweight<double>>(entry), status);
      return;
    case tEntryKind::f64Discrete:
      applyRanged<double, tDiscreteRangeFlyweight<double>>(entry, provider, status);
      return;
    case tEntryKind::u64Continuous:
      applyRanged<uint64_t, tContinuousRangeFlyweight<uint64_t>>(entry, provider, status);
      return;
    case tEntryKind::u64Discrete:
      applyRanged<uint64_t, tDiscreteRangeFlyweight<uint64_t>>(entry, provider, status);
      return;
    case tEntryKind::string:
      initStringAttribute(provider, entry.id, entry.value.text, nullptr, status);
      return;
    case tEntryKind::stringDiscrete:
      applyStringDiscrete(entry, provider, status);
      return;
    case tEntryKind::apfi0:
      initApfi0Attribute(provider, entry.id, nullptr, nullptr, status);
      return;
    case tEntryKind::stringList:
      initStringListAttribute(provider, entry.id, nullptr, nullptr, status);
      return;
    case tEntryKind::observableI32Discrete:
      applyObservable(entry, provider, status);
      return;
  }
  refuseWrongKind(status);  // a kind this runtime does not know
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

}  // namespace

void nEntryDetail::anEntryListIsMalformed() {}

void applyEntries(const tEntryList& list, iAttributeProvider* provider, tStatus2& status) {
  const tPackedEntry* const end = list.entries + list.count;
  for (const tPackedEntry* entry = list.entries; entry != end; ++entry) {
    if (status.isFatal()) return;
    applyEntry(unpacked(*entry, list.pool), provider, status);
  }
}

}  // namespace nRVIGen
