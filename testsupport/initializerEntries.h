// Initializer entries written out as data, and the check that reads one back
// from an attribute map: the default in all three value copies and the range
// (none, the discrete values in their stored order, the continuous bounds,
// or an interval's bounds and step; a string's discrete range by its
// strings).  Any map with as<T>(id) serves (the timing expert maps of
// testsupport, an expert under test).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/qata/tRange.h"

namespace nQVTEST000::nEntries {

enum class tEntryForm : uint8_t { u32, i32, u64, f64, text, list };
enum class tEntryRange : uint8_t { none, discrete, continuous, interval };

struct tEntry {
  uint32_t id;
  tEntryForm form;
  double value;
  std::u16string text;
  tEntryRange range;
  std::vector<double> values;              // discrete: the values; continuous: minimum and maximum; interval: and step
  std::vector<std::u16string> texts = {};  // a string's discrete range
};

inline constexpr double kLargest = std::numeric_limits<double>::max();
inline constexpr double kSmallestNormal = std::numeric_limits<double>::min();

inline tEntry U32(uint32_t id, double v) { return {id, tEntryForm::u32, v, {}, tEntryRange::none, {}}; }
inline tEntry U32I(uint32_t id, double v, double low, double high, double step) {
  return {id, tEntryForm::u32, v, {}, tEntryRange::interval, {low, high, step}};
}
inline tEntry U32D(uint32_t id, double v, std::vector<double> values) {
  return {id, tEntryForm::u32, v, {}, tEntryRange::discrete, std::move(values)};
}
inline tEntry U32C(uint32_t id, double v, double low, double high) {
  return {id, tEntryForm::u32, v, {}, tEntryRange::continuous, {low, high}};
}
inline tEntry I32(uint32_t id, double v) { return {id, tEntryForm::i32, v, {}, tEntryRange::none, {}}; }
inline tEntry I32D(uint32_t id, double v, std::vector<double> values) {
  return {id, tEntryForm::i32, v, {}, tEntryRange::discrete, std::move(values)};
}
inline tEntry U64(uint32_t id, double v) { return {id, tEntryForm::u64, v, {}, tEntryRange::none, {}}; }
inline tEntry U64C(uint32_t id, double v, double low, double high) {
  return {id, tEntryForm::u64, v, {}, tEntryRange::continuous, {low, high}};
}
inline tEntry F64C(uint32_t id, double v, double low, double high) {
  return {id, tEntryForm::f64, v, {}, tEntryRange::continuous, {low, high}};
}
inline tEntry F64D(uint32_t id, double v, std::vector<double> values) {
  return {id, tEntryForm::f64, v, {}, tEntryRange::discrete, std::move(values)};
}
inline tEntry Text(uint32_t id, std::u16string text) {
  return {id, tEntryForm::text, 0, std::move(text), tEntryRange::none, {}};
}
inline tEntry TextD(uint32_t id, std::u16string text, std::vector<std::u16string> allowed) {
  return {id, tEntryForm::text, 0, std::move(text), tEntryRange::discrete, {}, std::move(allowed)};
}
// A list of exactly one element, the empty string.
inline tEntry List(uint32_t id) { return {id, tEntryForm::list, 0, {}, tEntryRange::none, {}}; }

// The entries with those of `changes` put in place of the ones of the same
// identifier.
inline std::vector<tEntry> withChanges(std::vector<tEntry> entries, const std::vector<tEntry>& changes) {
  for (const tEntry& c : changes) {
    bool found = false;
    for (tEntry& e : entries) {
      if (e.id == c.id) {
        e = c;
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.id;
  }
  return entries;
}
// The entries without those of the identifiers given.
inline std::vector<tEntry> without(std::vector<tEntry> entries, const std::vector<uint32_t>& ids) {
  std::vector<tEntry> out;
  for (const tEntry& e : entries) {
    bool left = false;
    for (uint32_t id : ids) left = left || id == e.id;
    if (!left) out.push_back(e);
  }
  return out;
}

namespace nEntryCheck {

template <class T>
void expectRange(const nQVQATA200::tAttribute<T>& a, const tEntry& e) {
  const nQVQATA200::iRange<T>* range = a.getRange();
  if (e.range == tEntryRange::none) {
    EXPECT_EQ(range, nullptr) << "no range";
    return;
  }
  ASSERT_NE(range, nullptr);
  EXPECT_NE(a.getRangeDescription(), nullptr);
  std::vector<double> held;
  if (e.range == tEntryRange::discrete) {
    EXPECT_EQ(range->kind(), nQVQATA200::tRangeKind::discrete);
    for (uint64_t i = 0; i < range->count(); ++i) held.push_back(static_cast<double>(range->valueAt(i)));
  } else if (e.range == tEntryRange::interval) {
    EXPECT_EQ(range->kind(), nQVQATA200::tRangeKind::interval);
    held = {static_cast<double>(range->minimum()), static_cast<double>(range->maximum()),
            static_cast<double>(range->step())};
  } else {
    EXPECT_EQ(range->kind(), nQVQATA200::tRangeKind::continuous);
    held = {static_cast<double>(range->minimum()), static_cast<double>(range->maximum())};
  }
  EXPECT_EQ(held, e.values);
}

template <class T, class tMap>
void expectNumber(tMap& map, const tEntry& e) {
  nQVQATA200::tAttribute<T>* a = map.template as<T>(e.id);
  ASSERT_NE(a, nullptr) << "no attribute of the entry's type";
  const T expected = static_cast<T>(e.value);
  EXPECT_EQ(a->getDefaultValue(), expected);
  EXPECT_EQ(a->getRequestedValue(), expected);
  EXPECT_EQ(a->getEffectiveValue(), expected);
  expectRange(*a, e);
}

inline std::u16string textOf(const nQVVTXS100::tCaseInsensitiveBasicString& s) { return {s.data(), s.size()}; }

}  // namespace nEntryCheck

// The attribute of the entry's identifier holds the entry's default in its
// three copies and its range.
template <class tMap>
void expectEntry(tMap& map, const tEntry& e) {
  SCOPED_TRACE(testing::Message() << "attribute " << e.id);
  using nEntryCheck::expectNumber;
  switch (e.form) {
    case tEntryForm::u32:
      expectNumber<uint32_t>(map, e);
      break;
    case tEntryForm::i32:
      expectNumber<int32_t>(map, e);
      break;
    case tEntryForm::u64:
      expectNumber<uint64_t>(map, e);
      break;
    case tEntryForm::f64:
      expectNumber<double>(map, e);
      break;
    case tEntryForm::text: {
      auto* a = map.template as<nQVVTXS100::tCaseInsensitiveBasicString>(e.id);
      ASSERT_NE(a, nullptr) << "no string attribute";
      EXPECT_EQ(nEntryCheck::textOf(a->getDefaultValue()), e.text);
      EXPECT_EQ(nEntryCheck::textOf(a->getRequestedValue()), e.text);
      EXPECT_EQ(nEntryCheck::textOf(a->getEffectiveValue()), e.text);
      if (e.range == tEntryRange::none) {
        EXPECT_EQ(a->getRange(), nullptr) << "no range";
        break;
      }
      ASSERT_NE(a->getRange(), nullptr);
      std::vector<std::u16string> allowed;
      for (uint64_t i = 0; i < a->getRange()->count(); ++i) allowed.emplace_back(a->getRange()->valueAt(i));
      EXPECT_EQ(allowed, e.texts);
      break;
    }
    case tEntryForm::list: {
      auto* a = map.template as<nQVQATA200::tWideStringList>(e.id);
      ASSERT_NE(a, nullptr) << "no string-list attribute";
      for (const nQVQATA200::tWideStringList* copy :
           {&a->getDefaultValue(), &a->getRequestedValue(), &a->getEffectiveValue()}) {
        ASSERT_EQ(copy->size(), 1u);
        EXPECT_EQ((*copy)[0].size(), 0u);
      }
      break;
    }
  }
}

}  // namespace nQVTEST000::nEntries
