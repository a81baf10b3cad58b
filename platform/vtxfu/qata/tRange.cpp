/*
 * Turns static range descriptions into long-lived range objects that check or adjust attribute
 * values. Each factory overload passes through rangeFor, which rejects an unusable description,
 * looks in a per-thread front, then in a mutex-guarded table keyed by description address and
 * overload, and builds an object only when neither holds a matching one. The three range classes
 * share the static shape usable, build and matches that rangeFor relies on, in that order: usable
 * must have passed before the other two read the description. After build an object is no longer
 * modified, so threads can coerce through it without a lock.
 */
#include "platform/vtxfu/qata/tRange.h"

#include <atomic>
#include <bit>
#include <mutex>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/kevau/memory.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/reportables.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVQATA200 {
namespace {

using nQVTRAX100::tStatus2;
using nQVTRAX100::tStatus2Description;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr const char* kComponent = "qvvtxfu";
// Refusals are filed under this name; memory failures go under the factory's name below, even when
// they happen inside coerce.
constexpr const char* kRangeFile = "qvqata\\tRange";
constexpr const char* kFactoryFile = "qvqata\\tRangeFactory";

constexpr int32_t kKeyPropertyID = 43;
constexpr int32_t kKeyValue = 36;
constexpr int32_t kKeyAllowedValues = 19;
constexpr int32_t kKeyMaximum = 115;
constexpr int32_t kKeyMinimum = 116;

// Longest discrete list the factory copies; the module's lists hold at most 17.
constexpr uint64_t kMaximumListLength = 65536;

// ---- strings, compared without the module's case folding ----------------

char16_t asciiLower(char16_t c) noexcept {
  // Only A to Z move, by 32: 'A' (65) becomes 'a' (97). Accented letters pass through unchanged,
  // so they match only when their code units are identical.
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool asciiEqualNoCase(const nQVSTL100::tWString& a, const nQVSTL100::tWString& b) noexcept {
  // Folding maps one code unit to one code unit, so strings of different length cannot match; the
  // test also keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// ---- reports ------------------------------------------------------------

void recordMemoryFull(tStatus2& status, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFactoryFile, line);
}

// Records -200077 with the description, unless an error is already there.
void recordRefusal(tStatus2& status, const tStatus2Description& description, uint32_t line) {
  if (status.isFatal()) return;
  status._allocateImplementationObject(kStatusValueOutOfRange, kComponent, kRangeFile, line, &description);
}

// The element type a discrete range keeps: case-insensitive strings are held as plain wide
// strings, everything else as itself.
template <class T>
using tStore = std::conditional_t<std::is_same_v<T, tCIString>, nQVSTL100::tWString, T>;

// The overloads below let the coerce templates report a value of any supported type with one call.
// Only int32_t uses the attribute identifier, because it is reported as an enum property of that
// attribute; the others leave the parameter unnamed.
void addValueItem(tStatus2Description& d, int32_t key, uint32_t id, int32_t value, tStatus2& s) {
  d.addReportItem(key, nQVTRAX100::tEnumPropertyReportable(id, value, s), s);
}
void addValueItem(tStatus2Description& d, int32_t key, uint32_t, uint32_t value, tStatus2& s) {
  d.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<uint32_t>(value, s), s);
}
void addValueItem(tStatus2Description& d, int32_t key, uint32_t, uint64_t value, tStatus2& s) {
  d.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<uint64_t>(value, s), s);
}
void addValueItem(tStatus2Description& d, int32_t key, uint32_t, double value, tStatus2& s) {
  d.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<double>(value, s), s);
}
void addValueItem(tStatus2Description& d, int32_t key, uint32_t, const nQVSTL100::tWString& value, tStatus2& s) {
  d.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString>(value, s), s);
}

// For int32_t this non-template wins over the template below, so an enum list is reported in the
// same form as the enum value beside it.
void addListItem(tStatus2Description& d, uint32_t id, const nQVSTL100::tVector<int32_t>& list, tStatus2& s) {
  d.addReportItem(kKeyAllowedValues, nQVTRAX100::tEnumPropertyReportable(id, list, s), s);
}
template <class T>
void addListItem(tStatus2Description& d, uint32_t, const nQVSTL100::tVector<T>& list, tStatus2& s) {
  d.addReportItem(kKeyAllowedValues, nQVTRAX100::tIntrinsicTypeReportable<T>(list, s), s);
}

// Binds a reference without copying, so that addValueItem picks its tWString overload for
// case-insensitive strings.
template <class T>
const tStore<T>& storedForm(const T& value) noexcept {
  return value;  // a case-insensitive string is a plain string underneath
}

// ---- discrete lists -----------------------------------------------------

template <class T>
class tDiscreteRange final : public iRange<T> {
 public:
  using tElement = typename iRange<T>::tElement;
  using tDescription = tDiscreteRangeFlyweight<T>;

  static bool usable(const tDescription& d) noexcept {
    // A null pointer passes only with a count of 0; build and matches then never touch values. The
    // upper limit also keeps the count small enough for the cast to size_t in build.
    return (d.values != nullptr || d.count == 0) && d.count <= kMaximumListLength;
  }

  // Copies the list so the object no longer depends on the description's memory. On false the list
  // may be partly filled; rangeFor then destroys the object before anyone can see it.
  bool build(const tDescription& d) {
    mA = d.coercionA;
    mB = d.coercionB;
    // Reserving first brings the likeliest allocation failure forward, before any element is
    // copied.
    if (!mValues.reserve(static_cast<size_t>(d.count))) return false;
    for (uint64_t i = 0; i < d.count; ++i) {
      if constexpr (std::is_same_v<T, tCIString>) {
        nQVSTL100::tWString s;
        if (!s.assign(d.values[i])) return false;
        if (!mValues.push_back(std::move(s))) return false;
      } else {
        if (!mValues.push_back(d.values[i])) return false;
      }
    }
    return true;
  }

  bool matches(const tDescription& d) const noexcept {
    // The count is compared before the loop, so d.values is read only as far as both lists reach.
    if (d.coercionA != mA || d.coercionB != mB || d.count != mValues.size()) return false;
    for (size_t i = 0; i < mValues.size(); ++i) {
      if constexpr (std::is_same_v<T, tCIString>) {
        if (!(mValues[i] == d.values[i])) return false;
      } else if constexpr (std::is_same_v<T, double>) {
        // Bits are compared instead of values so that a NaN element equals itself; with != such a
        // list would never match its own copy and each request would build another object. It also
        // tells 0.0 from -0.0.
        if (std::bit_cast<uint64_t>(mValues[i]) != std::bit_cast<uint64_t>(d.values[i])) return false;
      } else {
        if (mValues[i] != d.values[i]) return false;
      }
    }
    return true;
  }

  // Looks up the replacement with _select and either writes it or reports the refusal; value is
  // not touched on the refusal path.
  void coerce(T& value, nQVVTXA100::tAttributeID id, const void*, tStatus2& status) const override {
    if (status.isFatal()) return;
    const tStore<T>* hit = _select(value);
    if (hit == nullptr) {
      tStatus2Description d;
      // Errors met while assembling the description land in this throwaway status, so the caller's
      // status receives the refusal itself and not a failure to describe it.
      tStatus2 scratch;
      d.addReportItem(kKeyPropertyID, nQVTRAX100::tPropertyIDReportable(id, scratch), scratch);
      addValueItem(d, kKeyValue, id, storedForm(value), scratch);
      addListItem(d, id, mValues, scratch);
      recordRefusal(status, d, __LINE__);
      return;
    }
    if constexpr (std::is_same_v<T, tCIString>) {
      value.clearAllocationFailed();
      // A match may differ from the value in letter case, so the list's spelling is written back.
      // The copy can fail for lack of memory, which is recorded as an error of its own and not as
      // a refusal.
      if (!value.assign(hit->data(), hit->size())) recordMemoryFull(status, __LINE__);
    } else {
      value = *hit;
    }
  }

  tRangeKind kind() const noexcept override { return tRangeKind::discrete; }
  // Tests plain membership whatever the coercion words say. With list 1, 5, 10 and words (2, 1), 3
  // is not contained although coerce would accept it and turn it into 5.
  bool contains(const T& value) const noexcept override {
    for (const tStore<T>& v : mValues) {
      if (_equal(v, value)) return true;
    }
    return false;
  }
  uint64_t count() const noexcept override { return mValues.size(); }
  tElement valueAt(uint64_t index) const noexcept override {
    // An index past the end yields a value-initialized element, so callers must use count to tell
    // that from a real one.
    if (index >= mValues.size()) return tElement{};
    if constexpr (std::is_same_v<T, tCIString>) {
      // The pointer leads into the stored string and stays valid as long as the range object does.
      return mValues[static_cast<size_t>(index)].c_str();
    } else {
      return mValues[static_cast<size_t>(index)];
    }
  }
  tElement minimum() const noexcept override { return tElement{}; }
  tElement maximum() const noexcept override { return tElement{}; }
  tElement step() const noexcept override { return tElement{}; }
  uint32_t coercionA() const noexcept override { return mA; }
  uint32_t coercionB() const noexcept override { return mB; }

 private:
  static bool _equal(const tStore<T>& element, const T& value) noexcept {
    if constexpr (std::is_same_v<T, tCIString>) {
      return asciiEqualNoCase(element, value);
    } else {
      // Doubles compare by value here, unlike in matches: -0.0 equals a listed 0.0 and is replaced
      // by it.
      return element == value;
    }
  }

  // The element the value becomes, or null when it is refused.
  const tStore<T>* _select(const T& value) const noexcept {
    if constexpr (std::is_same_v<T, double>) {
      // Only these two pairs of words change the search; any other pair falls through to the
      // equality loop.
      const bool raise = mA == 2 && mB == 1;
      const bool lower = mA == 1 && mB == 2;
      if (raise || lower) {
        const double* best = nullptr;
        // The list need not be sorted, since the whole of it is scanned for the nearest element on
        // the allowed side. With 10, 1, 5 and value 3, raising passes over 10 and settles on 5,
        // while lowering finds 1. A NaN value fails every comparison and leaves best null.
        for (const double& v : mValues) {
          if (raise ? v >= value : v <= value) {
            if (best == nullptr || (raise ? v < *best : v > *best)) best = &v;
          }
        }
        return best;
      }
    }
    for (const tStore<T>& v : mValues) {
      // The first match wins, so of two strings that differ only in case the earlier spelling is
      // used.
      if (_equal(v, value)) return &v;
    }
    return nullptr;
  }

  nQVSTL100::tVector<tStore<T>> mValues;
  uint32_t mA = 0;
  uint32_t mB = 0;
};

// ---- continuous ranges --------------------------------------------------

template <class T>
class tContinuousRange final : public iRange<T> {
 public:
  using tDescription = tContinuousRangeFlyweight<T>;

  // The bounds are not examined: with a minimum above the maximum the object is still made, and it
  // refuses every value.
  static bool usable(const tDescription&) noexcept { return true; }

  // Cannot fail; it returns a bool because rangeFor treats all range classes alike.
  bool build(const tDescription& d) noexcept {
    mDescription = d;
    return true;
  }
  bool matches(const tDescription& d) const noexcept {
    return _same(d.minimum, mDescription.minimum) && _same(d.maximum, mDescription.maximum) &&
           d.coercionA == mDescription.coercionA && d.coercionB == mDescription.coercionB;
  }

  void coerce(T& value, nQVVTXA100::tAttributeID id, const void*, tStatus2& status) const override {
    // An accepted value leaves here unchanged, so everything below deals with a refusal.
    if (status.isFatal() || contains(value)) return;
    tStatus2Description d;
    tStatus2 scratch;
    d.addReportItem(kKeyPropertyID, nQVTRAX100::tPropertyIDReportable(id, scratch), scratch);
    addValueItem(d, kKeyValue, id, value, scratch);
    addValueItem(d, kKeyMaximum, id, mDescription.maximum, scratch);
    addValueItem(d, kKeyMinimum, id, mDescription.minimum, scratch);
    recordRefusal(status, d, __LINE__);
  }

  tRangeKind kind() const noexcept override { return tRangeKind::continuous; }
  bool contains(const T& value) const noexcept override {
    // Written as two positive comparisons on purpose: testing for "below or above" and negating
    // would let NaN in.
    return value >= mDescription.minimum && value <= mDescription.maximum;  // false for NaN
  }
  uint64_t count() const noexcept override { return 0; }
  T valueAt(uint64_t) const noexcept override { return T{}; }
  T minimum() const noexcept override { return mDescription.minimum; }
  T maximum() const noexcept override { return mDescription.maximum; }
  T step() const noexcept override { return T{}; }
  uint32_t coercionA() const noexcept override { return mDescription.coercionA; }
  uint32_t coercionB() const noexcept override { return mDescription.coercionB; }

 private:
  static bool _same(T a, T b) noexcept {
    // As with discrete doubles, bits are compared so that a NaN bound matches itself and the
    // cached object is found again.
    if constexpr (std::is_same_v<T, double>) {
      return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    } else {
      return a == b;
    }
  }

  tDescription mDescription{};
};

// ---- the interval -------------------------------------------------------

class tIntervalRange final : public iRange<uint32_t> {
 public:
  using tDescription = tIntervalRangeFlyweight<uint32_t>;

  static bool usable(const tDescription& d) noexcept {
    // The step must not be 0 because coerce and contains divide by it.
    return d.step != 0 && d.reserved0 == 0 && d.form == kIntervalForm && d.reserved1 == 0;
  }

  bool build(const tDescription& d) noexcept {
    mDescription = d;
    return true;
  }
  bool matches(const tDescription& d) const noexcept {
    // The form and reserved words are left out, since usable has already pinned them to fixed
    // values in both descriptions.
    return d.minimum == mDescription.minimum && d.maximum == mDescription.maximum && d.step == mDescription.step;
  }

  void coerce(uint32_t& value, nQVVTXA100::tAttributeID id, const void*, tStatus2& status) const override {
    if (status.isFatal()) return;
    // Widened to 64 bits because rounding up can exceed 32. With minimum 0, maximum 4294967295 and
    // step 1000, the value 4294967295 first rounds to 4294968000, which would wrap in uint32_t; it
    // then falls back to 4294967000.
    const uint64_t lo = mDescription.minimum;
    const uint64_t hi = mDescription.maximum;
    const uint64_t step = mDescription.step;
    if (!(value >= lo && value <= hi)) {
      tStatus2Description d;
      tStatus2 scratch;
      d.addReportItem(kKeyPropertyID, nQVTRAX100::tPropertyIDReportable(id, scratch), scratch);
      addValueItem(d, kKeyValue, id, value, scratch);
      addValueItem(d, kKeyMaximum, id, mDescription.maximum, scratch);
      addValueItem(d, kKeyMinimum, id, mDescription.minimum, scratch);
      recordRefusal(status, d, __LINE__);
      return;
    }
    // Rounds up to the grid that starts at the minimum, not at 0. For minimum 10, maximum 25, step
    // 10, the value 13 gives 10 + (3 + 9) / 10 * 10 = 20. The range check above guarantees value
    // >= lo, so the subtraction cannot wrap.
    uint64_t stepped = lo + (value - lo + step - 1) / step * step;
    // The top step may lie past the maximum when the span is not a multiple of the step. In the
    // same range 22 rounds to 30, which exceeds 25, so the result is 10 + 15 / 10 * 10 = 20.
    if (stepped > hi) stepped = lo + (hi - lo) / step * step;
    value = static_cast<uint32_t>(stepped);
  }

  tRangeKind kind() const noexcept override { return tRangeKind::interval; }
  bool contains(const uint32_t& value) const noexcept override {
    // The minimum is tested first so that the unsigned subtraction on the next line cannot wrap.
    return value >= mDescription.minimum && value <= mDescription.maximum &&
           (value - mDescription.minimum) % mDescription.step == 0;
  }
  uint64_t count() const noexcept override { return 0; }
  uint32_t valueAt(uint64_t) const noexcept override { return 0; }
  uint32_t minimum() const noexcept override { return mDescription.minimum; }
  uint32_t maximum() const noexcept override { return mDescription.maximum; }
  uint32_t step() const noexcept override { return mDescription.step; }
  uint32_t coercionA() const noexcept override { return 0; }
  uint32_t coercionB() const noexcept override { return 0; }

 private:
  tDescription mDescription{};
};

// ---- the cache ----------------------------------------------------------

// Which overload asked: one address holds one kind of description.
enum class tOverload : uint8_t {
  interval,
  discreteString,
  discreteDouble,
  discreteU64,
  discreteI32,
  discreteU32,
  continuousDouble,
  continuousU64,
  continuousU32
};

struct tKey {
  const void* address;
  tOverload overload;
  friend bool operator==(const tKey&, const tKey&) = default;
};
struct tKeyHash {
  size_t operator()(const tKey& k) const noexcept {
    // The overload is mixed in because descriptions of different kinds at one address are separate
    // keys.
    return std::hash<const void*>()(k.address) ^ (static_cast<size_t>(k.overload) << 1);
  }
};

struct tCache {
  std::mutex mutex;
  std::unordered_map<tKey, void*, tKeyHash> ranges;
  // Objects replaced by a fresh one for the same address; attributes may
  // still point to them, so they stay.
  std::vector<void*> replaced;
  // Counts every object put into service, including those later moved to replaced, so it never
  // goes down.
  size_t objects = 0;
};

// Never destroyed: range objects outlive every attribute that points to them.
tCache& cache() {
  // Initialization of a local static is thread-safe in C++, so the first requests may race here
  // and still share one cache.
  static tCache* const instance = new tCache;
  return *instance;
}

// A per-thread front of the cache, so that a description asked for again
// costs no lock and no hash-table search.  Every change of the cache's table
// counts up the generation (under the lock); an entry of the front is used
// only while the generation it was taken at is still current, that is while
// the table still maps its key to its object, so the front answers exactly
// as the table would.
std::atomic<uint64_t> gGeneration{1};

struct tFrontEntry {
  const void* address;
  void* object;
  uint64_t generation;  // 0: empty
  tOverload overload;
};
constexpr size_t kFrontSize = 64;
// Zero-initialized for each thread; generation 0 is never current because the counter starts at 1
// and only rises.
thread_local tFrontEntry tFront[kFrontSize];

tFrontEntry& frontFor(const void* address) {
  const auto bits = reinterpret_cast<uintptr_t>(address);
  // The low three bits are dropped as they tell aligned addresses little, and higher bits are
  // folded in to spread neighbours. Address 0x1000 gives 0x200 ^ 0x8, masked to slot 8. The mask
  // requires kFrontSize to be a power of two. Colliding addresses simply overwrite each other's
  // slot.
  return tFront[(bits >> 3 ^ bits >> 9) & (kFrontSize - 1)];
}

// Returns the one object for this address and overload, building it on first use. The result
// belongs to the cache; callers must not delete it. Null comes back with an error in the status.
template <class R, class D>
R* rangeFor(const D& description, tOverload overload, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!R::usable(description)) {
    nQVTRAX100::recordPlatformStatus(status, kStatusBadRangeDescription, kComponent, kFactoryFile, __LINE__);
    return nullptr;
  }
  tFrontEntry& front = frontFor(&description);
  // The acquire load pairs with the increment made after a table change. Address and overload are
  // both checked, as different keys can share a slot.
  if (front.address == &description && front.overload == overload &&
      front.generation == gGeneration.load(std::memory_order_acquire)) {
    R* known = static_cast<R*>(front.object);
    // The address alone proves nothing about the contents. If they have changed, control goes on
    // to the locked path, which replaces the object.
    if (known->matches(description)) return known;
  }
  tCache& c = cache();
  const tKey key{&description, overload};
  std::lock_guard<std::mutex> lock(c.mutex);
  auto found = c.ranges.find(key);
  if (found != c.ranges.end()) {
    // The table holds the R pointer itself converted to void*, so it must be cast back to R and
    // not to its iRange base.
    R* known = static_cast<R*>(found->second);
    if (known->matches(description)) {
      // A relaxed load is enough, since the generation changes only under the mutex held here.
      front = {&description, known, gGeneration.load(std::memory_order_relaxed), overload};
      return known;
    }
  }
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(R), 0, nullptr);
  if (memory == nullptr) {
    recordMemoryFull(status, __LINE__);
    return nullptr;
  }
  // The storage is raw, so construction and release are two steps each: a failed build needs the
  // explicit destructor call and then _memDelete.
  R* fresh = ::new (memory) R();
  if (!fresh->build(description)) {
    fresh->~R();
    nQVKEVA100::_memDelete(memory);
    recordMemoryFull(status, __LINE__);
    return nullptr;
  }
  // The iterator from the search is still valid because the table has not been modified since. The
  // old object is parked before its slot is overwritten, so its pointer is not lost.
  if (found != c.ranges.end()) {
    c.replaced.push_back(found->second);
    found->second = fresh;
  } else {
    c.ranges.emplace(key, fresh);
  }
  ++c.objects;
  // Comes after the table change, and makes the front entries of all threads stale at once. If the
  // counter was 7, entries taken at 7 stop matching and are refreshed from the table on next use;
  // this thread's slot is filled with 8 straight away.
  const uint64_t generation = gGeneration.fetch_add(1, std::memory_order_acq_rel) + 1;
  front = {&description, fresh, generation, overload};
  return fresh;
}

}  // namespace

// This and the following overloads differ only in the range class and the enumerator they pass;
// the two must agree with the description type.
iRange<uint32_t>* tRangeFactory::getRangeInstancePtr(const tIntervalRangeFlyweight<uint32_t>& d, tStatus2& s) {
  return rangeFor<tIntervalRange>(d, tOverload::interval, s);
}
iRange<tCIString>* tRangeFactory::getRangeInstancePtr(const tDiscreteRangeFlyweight<tCIString>& d, tStatus2& s) {
  return rangeFor<tDiscreteRange<tCIString>>(d, tOverload::discreteString, s);
}
iRange<double>* tRangeFactory::getRangeInstancePtr(const tDiscreteRangeFlyweight<double>& d, tStatus2& s) {
  return rangeFor<tDiscreteRange<double>>(d, tOverload::discreteDouble, s);
}
iRange<uint64_t>* tRangeFactory::getRangeInstancePtr(const tDiscreteRangeFlyweight<uint64_t>& d, tStatus2& s) {
  return rangeFor<tDiscreteRange<uint64_t>>(d, tOverload::discreteU64, s);
}
iRange<int32_t>* tRangeFactory::getRangeInstancePtr(const tDiscreteRangeFlyweight<int32_t>& d, tStatus2& s) {
  return rangeFor<tDiscreteRange<int32_t>>(d, tOverload::discreteI32, s);
}
iRange<uint32_t>* tRangeFactory::getRangeInstancePtr(const tDiscreteRangeFlyweight<uint32_t>& d, tStatus2& s) {
  return rangeFor<tDiscreteRange<uint32_t>>(d, tOverload::discreteU32, s);
}
iRange<double>* tRangeFactory::getRangeInstancePtr(const tContinuousRangeFlyweight<double>& d, tStatus2& s) {
  return rangeFor<tContinuousRange<double>>(d, tOverload::continuousDouble, s);
}
iRange<uint64_t>* tRangeFactory::getRangeInstancePtr(const tContinuousRangeFlyweight<uint64_t>& d, tStatus2& s) {
  return rangeFor<tContinuousRange<uint64_t>>(d, tOverload::continuousU64, s);
}
iRange<uint32_t>* tRangeFactory::getRangeInstancePtr(const tContinuousRangeFlyweight<uint32_t>& d, tStatus2& s) {
  return rangeFor<tContinuousRange<uint32_t>>(d, tOverload::continuousU32, s);
}

// Takes the same mutex as rangeFor, so the count is read between complete insertions.
size_t tRangeFactory::rangeObjectCount() {
  tCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.objects;
}

}  // namespace nQVQATA200
