#include "module/expertbase/generator/entries.h"

#include <type_traits>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"

namespace nRVIGen {

using nQVQATA200::iAttributeProvider;
using nQVQATA200::tAttribute;
using nQVQATA200::tAttributeBase;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;
using nQVQATA200::tWideStringList;
using nQVTRAX100::tStatus2;

namespace {

// The range objects one run of a list has been given, by the pool index of
// their description and the kind of the entry that asked.  The entries of a
// list name the same few descriptions again and again, and no description
// changes while a list runs (those in writable data are filled while the
// module loads), so the factory would answer a later entry with the object it
// gave an earlier one: a later entry takes that object, and the factory is
// asked again only for a description whose place (one of 16, by pool index)
// another description has taken since.  A failed request (null, with the
// error that ends the run) is not kept.
class tRangesOfTheRun {
 public:
  // Provided, so that making a run zeroes no object slot (a short list pays
  // for its keys alone).
  tRangesOfTheRun() noexcept {}

  template <class D>
  auto* objectFor(const tPackedEntry& entry, const D& description, tStatus2& status) {
    using tObject =
        std::remove_pointer_t<decltype(nQVQATA200::tRangeFactory::getRangeInstancePtr(description, status))>;
    const uint32_t key = static_cast<uint32_t>(entry.kind) << 16 | entry.reference;
    const size_t slot = entry.reference % kSlots;
    if (mKeys[slot] == key) return static_cast<tObject*>(mObjects[slot]);
    tObject* object = nQVQATA200::tRangeFactory::getRangeInstancePtr(description, status);
    if (object != nullptr) {
      mKeys[slot] = key;
      mObjects[slot] = object;
    }
    return object;
  }

 private:
  static constexpr size_t kSlots = 16;
  static constexpr uint32_t kNoKey = 0xFFFFFFFF;  // no kind and pool index give it
  // A slot's object is read only once its key was written with it.
  uint32_t mKeys[kSlots] = {kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey,
                            kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey};
  void* mObjects[kSlots];
};

// What one run carries from entry to entry.
struct tRun {
  const void* const* descriptions;
  const char16_t* texts;
  iAttributeProvider* provider;
  tStatus2& status;
  tRangesOfTheRun ranges;
};

// Steps 2 to 4 (the run tests the status before each entry): the attribute,
// or null when the provider has none or answered an error.  A missing
// provider is reported by the shared step.  The provider is normally an
// expert's attribute map, whose lookup is inline in its header: with the map
// in sight the compiler calls that lookup inline when the provider's entry
// for it is the map's, and makes the virtual call for any other provider.
__attribute__((always_inline)) inline tAttributeBase* find(const tPackedEntry& entry, tRun& run) {
  if (run.provider == nullptr) return lookUpAttribute(run.provider, entry.id, run.status);
  tAttributeBase* attribute = run.provider->getAttribute(entry.id, run.status);
  return attribute != nullptr && run.status.isNotFatal() ? attribute : nullptr;
}

// The attribute as the class the entry's kind writes, or null: missing
// (skipped), or of another class (refused).
template <class A>
__attribute__((always_inline)) inline A* find(const tPackedEntry& entry, tRun& run) {
  tAttributeBase* found = find(entry, run);
  if (found == nullptr) return nullptr;
  A* typed = nQVTARNR100::tokenCast<A>(found);
  if (typed == nullptr) refuseWrongKind(run.status);
  return typed;
}

template <class D>
const D* rangeOf(const tPackedEntry& entry, const tRun& run) {
  return entry.reference != kNoReference ? static_cast<const D*>(run.descriptions[entry.reference]) : nullptr;
}

// Step 7, with the run's range objects.
template <class T, class D>
void attachRange(tAttribute<T>& attribute, const tPackedEntry& entry, const D* description, tRun& run) {
  if (description == nullptr || run.status.isFatal()) return;
  attribute.setRangeDescription(description);
  attribute.setRange(run.ranges.objectFor(entry, *description, run.status));
}

// A numeric entry with a range: steps 2 to 7.
template <class T, class D>
void applyRanged(const tPackedEntry& entry, T value, tRun& run) {
  tAttribute<T>* attribute = find<tAttribute<T>>(entry, run);
  if (attribute == nullptr) return;
  writeDefault(*attribute, value);
  attachRange(*attribute, entry, rangeOf<D>(entry, run), run);
}

const char16_t* textOf(const tPackedEntry& entry, const tRun& run) { return run.texts + entry.bits; }

// One stored entry, dispatched on its kind as stored: each case reads only
// what its kind holds (the default bits, the range's pool index or the
// text's offset).
__attribute__((always_inline)) inline void applyPacked(const tPackedEntry& entry, tRun& run) {
  const auto bits32 = static_cast<uint32_t>(entry.bits);
  switch (entry.kind) {
    case tEntryKind::u32:
      if (tAttributeBase* attribute = find(entry, run)) {
        if (!attribute->_initializeRaw32(bits32)) refuseWrongKind(run.status);
      }
      return;
    case tEntryKind::u64:
      if (tAttributeBase* attribute = find(entry, run)) {
        if (!attribute->_initializeRaw64(entry.bits)) refuseWrongKind(run.status);
      }
      return;
    case tEntryKind::i32Discrete:
      applyRanged<int32_t, tDiscreteRangeFlyweight<int32_t>>(entry, std::bit_cast<int32_t>(bits32), run);
      return;
    case tEntryKind::u32Discrete:
      applyRanged<uint32_t, tDiscreteRangeFlyweight<uint32_t>>(entry, bits32, run);
      return;
    case tEntryKind::u32Continuous:
      applyRanged<uint32_t, tContinuousRangeFlyweight<uint32_t>>(entry, bits32, run);
      return;
    case tEntryKind::u32Interval:
      applyRanged<uint32_t, tIntervalRangeFlyweight<uint32_t>>(entry, bits32, run);
      return;
    case tEntryKind::f64Continuous:
      applyRanged<double, tContinuousRangeFlyweight<double>>(entry, std::bit_cast<double>(entry.bits), run);
      return;
    case tEntryKind::f64Discrete:
      applyRanged<double, tDiscreteRangeFlyweight<double>>(entry, std::bit_cast<double>(entry.bits), run);
      return;
    case tEntryKind::u64Continuous:
      applyRanged<uint64_t, tContinuousRangeFlyweight<uint64_t>>(entry, entry.bits, run);
      return;
    case tEntryKind::u64Discrete:
      applyRanged<uint64_t, tDiscreteRangeFlyweight<uint64_t>>(entry, entry.bits, run);
      return;
    case tEntryKind::string:
      if (auto* attribute = find<tAttribute<tCIString>>(entry, run)) {
        assignStringLiteral(*attribute, textOf(entry, run), run.status);
      }
      return;
    case tEntryKind::stringDiscrete:
      if (auto* attribute = find<tAttribute<tCIString>>(entry, run)) {
        assignStringLiteral(*attribute, textOf(entry, run), run.status);
        attachRange(*attribute, entry, rangeOf<tDiscreteRangeFlyweight<tCIString>>(entry, run), run);
      }
      return;
    case tEntryKind::apfi0:
      if (auto* attribute = find<tAttribute<tCIString>>(entry, run)) assignApfi0(*attribute, nullptr, run.status);
      return;
    case tEntryKind::stringList:
      if (auto* attribute = find<tAttribute<tWideStringList>>(entry, run)) {
        assignEmptyStringList(*attribute, nullptr, run.status);
      }
      return;
    case tEntryKind::observableI32Discrete:
      if (auto* attribute = find<nQVQATA200::tAttributeObservable<int32_t>>(entry, run)) {
        const int32_t value = std::bit_cast<int32_t>(bits32);
        setObservableI32(*attribute, &value, run.status);
        attachRange<int32_t>(*attribute, entry, rangeOf<tDiscreteRangeFlyweight<int32_t>>(entry, run), run);
      }
      return;
  }
  refuseWrongKind(run.status);  // a kind this runtime does not know
}

}  // namespace

void nEntryDetail::anEntryListIsMalformed() {}

void applyEntries(const tEntryList& list, iAttributeProvider* provider, tStatus2& status) {
  tRun run{list.ranges, list.texts, provider, status, {}};
  const tPackedEntry* const end = list.entries + list.count;
  for (const tPackedEntry* entry = list.entries; entry != end; ++entry) {
    if (status.isFatal()) return;
    applyPacked(*entry, run);
  }
}

}  // namespace nRVIGen
