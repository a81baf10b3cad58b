// Checks shared by the initializer family tests: a complete provider (the
// attribute store, optionally registered in an expert's attribute map over
// its real hash) and the invariants every filled row must meet on it.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "platform/vtxfu/qata/tRange.h"
#include "testsupport/attributeStore.h"

namespace nQVTESTINIT {

using nQVTEST000::tAttributeStore;
using nQVTEST000::tValueType;

// Whether an entry attaches a range: as the owning Part's table says, or
// either where it differs by product row (checked by a spot test); or a
// range that its default lies outside on purpose.
enum class tRanged : uint8_t { yes, no, byRow, defaultOutside };

// One attribute an initializer family writes: its identifier, the value type
// its owning expert registers, and whether the entry gives it a range.
struct tWritten {
  uint32_t id;
  tValueType type;
  tRanged ranged;
};

inline std::u16string text(const nQVVTXS100::tCaseInsensitiveBasicString& s) {
  return std::u16string(s.data(), s.size());
}

// Attributes of the stated types, registered in a map over the hash when one
// is given (the map is then the provider), else the store itself.
class tCompleteProvider {
 public:
  tCompleteProvider(std::initializer_list<nQVTEST000::tAttributeSpec> specs,
                    const nQVTARNX100::iAttributeHash* hash = nullptr) {
    store.add(specs);
    if (hash == nullptr) return;
    nQVTRAX100::tStatus2 status;
    map.initialize(nullptr, hash, status);
    for (nQVQATA200::tAttributeBase* a : store.all()) map.registerAttribute(a, status);
    EXPECT_EQ(status.getCode(), 0) << "registering the complete provider";
    mapped = true;
  }
  template <class tSpecs>
  explicit tCompleteProvider(const tSpecs& specs, const nQVTARNX100::iAttributeHash* hash = nullptr) {
    store.add(specs);
    if (hash == nullptr) return;
    nQVTRAX100::tStatus2 status;
    map.initialize(nullptr, hash, status);
    for (nQVQATA200::tAttributeBase* a : store.all()) map.registerAttribute(a, status);
    EXPECT_EQ(status.getCode(), 0) << "registering the complete provider";
    mapped = true;
  }
  nQVQATA200::iAttributeProvider* provider() {
    return mapped ? static_cast<nQVQATA200::iAttributeProvider*>(&map) : &store;
  }

  tAttributeStore store;
  nQVTARNX100::tMFXAttributeMap map;
  bool mapped = false;
};

namespace nDetail {

template <class T>
void expectWritten(const tAttributeStore& store, const tWritten& w, const std::string& where) {
  nQVQATA200::tAttribute<T>* a = store.as<T>(w.id);
  ASSERT_NE(a, nullptr) << where << " attribute " << w.id << " is not of its owner's type";
  EXPECT_EQ(a->getValueState(), 0u) << where << " attribute " << w.id << " was not written";
  EXPECT_EQ(a->getVerificationWord(), 0u) << where << " attribute " << w.id;
  EXPECT_TRUE(a->getDefaultValue() == a->getRequestedValue() && a->getRequestedValue() == a->getEffectiveValue())
      << where << " attribute " << w.id << ": the three copies differ";
  const bool hasRange = a->getRangeDescription() != nullptr;
  if (w.ranged == tRanged::yes || w.ranged == tRanged::defaultOutside) {
    EXPECT_TRUE(hasRange) << where << " attribute " << w.id << " has no range";
  }
  if (w.ranged == tRanged::no) {
    EXPECT_FALSE(hasRange) << where << " attribute " << w.id << " has a range";
  }
  if (!hasRange) {
    EXPECT_EQ(a->getRange(), nullptr) << where << " attribute " << w.id;
    return;
  }
  nQVQATA200::iRange<T>* range = a->getRange();
  ASSERT_NE(range, nullptr) << where << " attribute " << w.id << " has a description but no range object";
  T value = a->getDefaultValue();
  if (w.ranged == tRanged::defaultOutside) {
    EXPECT_FALSE(range->contains(value)) << where << " attribute " << w.id << ": its default lies inside its range";
    return;
  }
  EXPECT_TRUE(range->contains(value)) << where << " attribute " << w.id << ": its default lies outside its range";
  nQVTRAX100::tStatus2 status;
  range->coerce(value, w.id, a->getRangeDescription(), status);
  EXPECT_EQ(status.getCode(), 0) << where << " attribute " << w.id << ": its default is refused by its range";
  status.clear();
  if constexpr (std::is_same_v<T, nQVVTXS100::tCaseInsensitiveBasicString>) {
    EXPECT_EQ(text(value), text(a->getDefaultValue())) << where << " attribute " << w.id;
  } else {
    EXPECT_EQ(value, a->getDefaultValue()) << where << " attribute " << w.id << ": coerced to another value";
  }
}

// A list attribute: both state words 0 and, in each of the three copies, one
// element, the empty string (not an empty list); no range.
inline void expectListWritten(const tAttributeStore& store, const tWritten& w, const std::string& where) {
  nQVQATA200::tAttribute<nQVQATA200::tWideStringList>* a = store.as<nQVQATA200::tWideStringList>(w.id);
  ASSERT_NE(a, nullptr) << where << " attribute " << w.id << " is not of its owner's type";
  EXPECT_EQ(a->getValueState(), 0u) << where << " attribute " << w.id << " was not written";
  EXPECT_EQ(a->getVerificationWord(), 0u) << where << " attribute " << w.id;
  for (const nQVQATA200::tWideStringList* copy :
       {&a->getDefaultValue(), &a->getRequestedValue(), &a->getEffectiveValue()}) {
    ASSERT_EQ(copy->size(), 1u) << where << " attribute " << w.id << ": not a list of one element";
    EXPECT_EQ((*copy)[0].size(), 0u) << where << " attribute " << w.id << ": its element is not empty";
  }
  EXPECT_EQ(a->getRangeDescription(), nullptr) << where << " attribute " << w.id;
}

}  // namespace nDetail

// After a clean run: every written attribute has both state words 0, three
// equal copies, and where ranged its description, its range object and a
// default that its range holds and coerces to itself (or, where it lies
// outside on purpose, does not hold); every list holds one empty string.
template <class tList>
void expectAllWritten(const tAttributeStore& store, const tList& written, const std::string& where) {
  for (const tWritten& w : written) {
    switch (w.type) {
      case tValueType::u32:
        nDetail::expectWritten<uint32_t>(store, w, where);
        break;
      case tValueType::i32:
      case tValueType::observableI32:
        nDetail::expectWritten<int32_t>(store, w, where);
        break;
      case tValueType::u64:
        nDetail::expectWritten<uint64_t>(store, w, where);
        break;
      case tValueType::f64:
        nDetail::expectWritten<double>(store, w, where);
        break;
      case tValueType::string:
        nDetail::expectWritten<nQVVTXS100::tCaseInsensitiveBasicString>(store, w, where);
        break;
      case tValueType::stringList:
        nDetail::expectListWritten(store, w, where);
        break;
      case tValueType::doubleVector:
        ADD_FAILURE() << "no family here writes a list of doubles";
        break;
    }
  }
}

template <class tList>
std::vector<nQVTEST000::tAttributeSpec> specsOf(const tList& written) {
  std::vector<nQVTEST000::tAttributeSpec> out;
  for (const tWritten& w : written) out.push_back({w.id, w.type});
  return out;
}

template <class tList>
std::vector<uint32_t> idsOf(const tList& written) {
  std::vector<uint32_t> out;
  for (const tWritten& w : written) out.push_back(w.id);
  return out;
}

// The rows of the product initializer table whose field of the slot is filled.
inline std::vector<size_t> filledRows(nQVTARNX100::tInitializerSlot slot) {
  std::vector<size_t> rows;
  for (size_t r = 0; r < nQVTARNX100::kProductInitializers.size(); ++r) {
    if (nQVTARNX100::kProductInitializers[r].initializers[slot] != nullptr) rows.push_back(r);
  }
  return rows;
}

inline std::string rowName(size_t row) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "row %zu (0x%X)", row, nQVTARNX100::kProductInitializers[row].productID);
  return buf;
}

template <class T>
nQVQATA200::tAttribute<T>& attributeOf(const tAttributeStore& store, uint32_t id) {
  nQVQATA200::tAttribute<T>* a = store.as<T>(id);
  if (a == nullptr) {
    ADD_FAILURE() << "attribute " << id << " missing or of another type";
    static nQVQATA200::tAttribute<T> none(0u);
    return none;
  }
  return *a;
}

// The value state of an attribute; ~0 when the store lacks it.
inline uint32_t stateOf(const tAttributeStore& store, uint32_t id) {
  const nQVQATA200::tAttributeBase* a = store.find(id);
  return a != nullptr ? a->getValueState() : ~0u;
}

// The continuous bounds of an attribute's range, or {0, 0} without one.
template <class T>
std::pair<T, T> boundsOf(const tAttributeStore& store, uint32_t id) {
  nQVQATA200::iRange<T>* r = attributeOf<T>(store, id).getRange();
  if (r == nullptr) return {};
  return {r->minimum(), r->maximum()};
}

// What an entry left in an attribute, comparable between runs: the three
// copies (strings and lists by content), and the range by its contents
// (kind, elements in order or bounds), empty without one.
inline std::vector<uint64_t> footprintOf(const tAttributeStore& store, uint32_t id, tValueType type) {
  std::vector<uint64_t> out;
  const auto text16 = [&out](const nQVVTXS100::tCaseInsensitiveBasicString& s) {
    out.push_back(s.size());
    for (size_t i = 0; i < s.size(); ++i) out.push_back(s.data()[i]);
  };
  const auto numeric = [&out](auto& a) {
    using T = std::decay_t<decltype(a.getDefaultValue())>;
    const auto bits = [](T v) -> uint64_t {
      if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<uint64_t>(v);
      } else {
        return static_cast<uint64_t>(v);
      }
    };
    out.push_back(bits(a.getDefaultValue()));
    out.push_back(bits(a.getRequestedValue()));
    out.push_back(bits(a.getEffectiveValue()));
    nQVQATA200::iRange<T>* r = a.getRange();
    if (r == nullptr) return;
    out.push_back(static_cast<uint64_t>(r->kind()));
    if (r->count() == 0) {
      out.push_back(bits(r->minimum()));
      out.push_back(bits(r->maximum()));
    }
    for (uint64_t i = 0; i < r->count(); ++i) out.push_back(bits(r->valueAt(i)));
  };
  switch (type) {
    case tValueType::u32:
      numeric(attributeOf<uint32_t>(store, id));
      break;
    case tValueType::i32:
    case tValueType::observableI32:
      numeric(attributeOf<int32_t>(store, id));
      break;
    case tValueType::u64:
      numeric(attributeOf<uint64_t>(store, id));
      break;
    case tValueType::f64:
      numeric(attributeOf<double>(store, id));
      break;
    case tValueType::string: {
      auto& a = attributeOf<nQVVTXS100::tCaseInsensitiveBasicString>(store, id);
      text16(a.getDefaultValue());
      text16(a.getRequestedValue());
      text16(a.getEffectiveValue());
      break;
    }
    case tValueType::stringList: {
      auto& a = attributeOf<nQVQATA200::tWideStringList>(store, id);
      for (const auto* copy : {&a.getDefaultValue(), &a.getRequestedValue(), &a.getEffectiveValue()}) {
        out.push_back(copy->size());
        for (size_t i = 0; i < copy->size(); ++i) text16((*copy)[i]);
      }
      break;
    }
    case tValueType::doubleVector:
      break;  // no family writes a list of doubles
  }
  return out;
}

// The elements of an attribute's discrete range in list order.
template <class T>
std::vector<nQVQATA200::tRangeElementT<T>> listOf(const tAttributeStore& store, uint32_t id) {
  std::vector<nQVQATA200::tRangeElementT<T>> out;
  nQVQATA200::iRange<T>* r = attributeOf<T>(store, id).getRange();
  if (r == nullptr) return out;
  for (uint64_t i = 0; i < r->count(); ++i) out.push_back(r->valueAt(i));
  return out;
}

}  // namespace nQVTESTINIT
