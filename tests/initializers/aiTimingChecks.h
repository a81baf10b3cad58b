// Checks shared by the AI timing initializer tests: a row's initializer run
// through the product initializer table on the attribute map of the AI
// timing expert its product names, the invariants every row meets there,
// and what a run leaves in an attribute, for comparing rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/table/productRows.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "tests/initializers/timingChecks.h"
#include "testsupport/aiTimingExpertMap.h"

namespace nQVTESTAITIMING {

using namespace nQVTARNX100::nTimingList;
using nQVTARNX100::kAITimingSlot;
using nQVTARNX100::kProductInitializers;
using nQVTEST000::tAITimingExpertMap;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Identifiers of the expert's hash that no AI timing list names.
inline constexpr uint32_t kWithoutEntry[] = {4869, 4931, 5269, 5719, 12059, 12062, 12063, 12064};

inline const nQVTARNRLP100::tProductDescriptorRecord& productOfRow(uint32_t row) {
  const auto* record = nQVTARNRLP100::kProductTable[row];
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(record->productID, nQVTARNX100::nInitializerColumns::kProductIDs[row]);
  return *record;
}

// The row's AI timing initializer run on the map, through the table.
inline void runRow(uint32_t row, tAITimingExpertMap& map, tStatus2& status) {
  const auto initializer = kProductInitializers[row].initializers[kAITimingSlot];
  ASSERT_NE(initializer, nullptr) << "row " << row;
  initializer(&map.provider, status);
}

inline bool contains(const std::vector<uint32_t>& ids, uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

using nQVTESTTIMING::at;
using nQVTESTTIMING::coercesToItself;
using nQVTESTTIMING::found;
using nQVTESTTIMING::kindOf;
using nQVTESTTIMING::rangeOf;
using nQVTESTTIMING::rangeValues;

using nQVTESTTIMING::isRanged;

// What a row's initializer leaves in an attribute: its three copies as
// bits (strings by content) and its description's contents.
template <class tMap>
inline std::vector<uint64_t> footprint(tMap& map, uint32_t id) {
  std::vector<uint64_t> out;
  const auto bounds = [&out](const auto& a) {
    if (a.getRange() != nullptr && rangeOf(a).count() == 0) {
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).minimum())));
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).maximum())));
    }
  };
  switch (kindOf(id)) {
    case tTimingKind::string: {
      const tCIString& s = at<tCIString>(map, id).getEffectiveValue();
      for (size_t i = 0; i < s.size(); ++i) out.push_back(s.data()[i]);
      return out;
    }
    case tTimingKind::stringList:
      return out;
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete: {
      auto& a = at<double>(map, id);
      out.push_back(std::bit_cast<uint64_t>(a.getEffectiveValue()));
      for (double v : rangeValues(a)) out.push_back(std::bit_cast<uint64_t>(v));
      bounds(a);
      return out;
    }
    case tTimingKind::u64:
      out.push_back(at<uint64_t>(map, id).getEffectiveValue());
      return out;
    case tTimingKind::i32Discrete: {
      auto& a = at<int32_t>(map, id);
      out.push_back(static_cast<uint32_t>(a.getEffectiveValue()));
      for (int32_t v : rangeValues(a)) out.push_back(static_cast<uint32_t>(v));
      return out;
    }
    default: {
      nQVQATA200::tAttribute<int32_t>* s = map.template as<int32_t>(id);  // signed members
      if (s != nullptr) {
        out.push_back(static_cast<uint32_t>(s->getEffectiveValue()));
        return out;
      }
      auto& a = at<uint32_t>(map, id);
      out.push_back(a.getEffectiveValue());
      for (uint32_t v : rangeValues(a)) out.push_back(v);
      bounds(a);
      return out;
    }
  }
}

// Runs the row on the map and checks what every row must leave: the status
// clean and no observer told; each identifier of the expert asked for once,
// in the list's order, and found; the identifiers without entry untouched;
// every written attribute initialized, every ranged one with its
// description and range object and its default inside its range (but where
// the product's data puts it outside on purpose); string lists of one empty
// string; the reference clock at the product's rates; hardware-timed single
// point off USB only; the two rate minimums where they belong.
inline void runAndCheckRow(uint32_t row, tAITimingExpertMap& map) {
  const auto& product = productOfRow(row);
  // An observer on each trigger type would be told of a change; the lists
  // write those defaults without telling.
  struct tCountingObserver : nQVQATA200::iAttributeObserver {
    void notify(const nQVQATA200::iAttribute&, nQVQATA200::iAttribute&, tStatus2&) override { ++calls; }
    int calls = 0;
  } observer;
  for (uint32_t id : {0x1393u, 0x1419u, 0x1366u}) {
    auto* observable = static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(
        found(map, id).___CPPKRLDynamicCast(&nQVQATA200::tAttributeObservable<int32_t>::___classID));
    ASSERT_NE(observable, nullptr) << id;
    observable->setObserver(&observer);
  }

  tStatus2 status;
  runRow(row, map, status);
  EXPECT_EQ(status.getCode(), 0) << "row " << row;
  EXPECT_EQ(observer.calls, 0) << "row " << row;

  // The list matches the expert: nothing asked for is missing.
  const bool hasReferenceClock = product.timebaseCaps->hasReferenceClock != 0;
  const size_t expected = map.conversionLevel ? (hasReferenceClock ? 142 : 139) : 125;
  EXPECT_EQ(map.provider.lookups.size(), expected) << "row " << row;
  EXPECT_TRUE(map.provider.missed.empty()) << "row " << row << " skipped " << map.provider.missed.front();
  for (uint32_t id : kReferenceClockIDs) EXPECT_EQ(contains(map.provider.lookups, id), hasReferenceClock) << row;

  // In the list's order, each identifier once.
  constexpr auto order = familyOrder<tTimingFamily::ai>();
  std::vector<uint32_t> inOrder;
  for (uint32_t id : order) {
    if (contains(map.provider.lookups, id)) inOrder.push_back(id);
  }
  EXPECT_EQ(map.provider.lookups, inOrder) << "row " << row;

  for (uint32_t id : kWithoutEntry) {
    ASSERT_NE(map.find(id), nullptr) << id;
    EXPECT_FALSE(contains(map.provider.lookups, id)) << id;
  }
  for (uint32_t id : map.provider.lookups) {
    EXPECT_EQ(found(map, id).getValueState(), nQVQATA200::kValueStateInitialized) << "row " << row << " id " << id;
    const tTimingAttribute* entry = timingAttribute(id);
    ASSERT_NE(entry, nullptr);
    if (!isRanged(entry->kind)) continue;
    // Every ranged entry has its description and range object, and its
    // default lies in its range but where the product's data puts it
    // outside on purpose.
    const bool outsideOnPurpose = (row == 32 || row == 33) && (id == 0x18EB || id == 0x1344);
    switch (entry->kind) {
      case tTimingKind::u32Discrete:
      case tTimingKind::u32Continuous: {
        auto& t = at<uint32_t>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_EQ(coercesToItself(t), !outsideOnPurpose) << "row " << row << " id " << id;
        break;
      }
      case tTimingKind::f64Continuous:
      case tTimingKind::f64Discrete: {
        auto& t = at<double>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_EQ(coercesToItself(t), !outsideOnPurpose) << "row " << row << " id " << id;
        break;
      }
      default: {
        auto& t = at<int32_t>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_TRUE(coercesToItself(t)) << "row " << row << " id " << id;
      }
    }
  }

  // Every string list holds one empty string.
  for (uint32_t id : map.provider.lookups) {
    if (kindOf(id) != tTimingKind::stringList) continue;
    const auto& list = at<nQVQATA200::tWideStringList>(map, id).getEffectiveValue();
    ASSERT_EQ(list.size(), 1u) << id;
    EXPECT_EQ(list[0].size(), 0u) << id;
  }

  // The reference clock runs at the product's rates.
  if (hasReferenceClock) {
    auto& rate = at<double>(map, 0x1315);
    const auto& caps = *product.timebaseCaps;
    EXPECT_EQ(rate.getDefaultValue(), caps.defaultReferenceClockRate) << row;
    EXPECT_EQ(rangeValues(rate),
              std::vector<double>(caps.referenceClockRates.value,
                                  caps.referenceClockRates.value + caps.referenceClockRateCount.value))
        << row;
  }
  // Hardware-timed single point exists off USB only.
  const std::vector<int32_t> modes = rangeValues(at<int32_t>(map, 0x1300));
  EXPECT_EQ(contains(std::vector<uint32_t>(modes.begin(), modes.end()), 12522),
            product.busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB)
      << row;
  // The two rate minimums.
  const auto minimumBits = [&map](uint32_t id) {
    return std::bit_cast<uint64_t>(rangeOf(at<double>(map, id)).minimum());
  };
  EXPECT_EQ(minimumBits(0x1303), 0x0010000000000000u) << row;
  if (row == 32 || row == 33) {
    EXPECT_EQ(rangeOf(at<double>(map, 0x1344)).minimum(), 20000.0);
  } else {
    EXPECT_EQ(minimumBits(0x1344), 0x0010000000000000u) << row;
  }
  if (map.conversionLevel) {
    EXPECT_EQ(minimumBits(0x1848), 0x000FFFFE2E8159D0u) << row;
    EXPECT_EQ(minimumBits(0x22C9), 0x000FFFFE2E8159D0u) << row;
  }
}

}  // namespace nQVTESTAITIMING
