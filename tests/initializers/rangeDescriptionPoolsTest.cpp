// The range descriptions of every stored initializer list: one description
// per distinct range, so that the range factory, which keeps one range
// object per description, makes one object per distinct range for the
// whole module.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generated/initializers/aichannel/aiChannelLists.h"
#include "generated/initializers/aitiming/aiTimingLists.h"
#include "generated/initializers/aitiming/aiTimingUSBLists.h"
#include "generated/initializers/aochannel/aoChannelLists.h"
#include "generated/initializers/aotiming/aoTimingLists.h"
#include "generated/initializers/device/aiDeviceLists.h"
#include "generated/initializers/device/aoDeviceLists.h"
#include "generated/initializers/device/cdioChannelLists.h"
#include "generated/initializers/device/cdioDeviceLists.h"
#include "generated/initializers/ditiming/diTimingLists.h"
#include "generated/initializers/dmmchannel/dmmChannelLists.h"
#include "generated/initializers/dotiming/doTimingLists.h"
#include "generated/initializers/ranges/accessoryRanges.h"
#include "generated/initializers/ranges/aiChannelARILists.h"
#include "generated/initializers/ranges/counterRanges.h"
#include "module/initializers/counterInitializers.h"

namespace {

using nRVIGen::tEntryKind;
using nRVIGen::tPackedLists;

// The stored families: the lists each runner packs over its pool.
namespace nFamilies {
using namespace nQVTARNX100;
using tAIChannel = nAIChannelLists::tAIChannelFamily;
using tAIChannelARI = nAIChannelARILists::tAIChannelARIFamily;
using tAIDevice = nAIDeviceLists::tAIDeviceFamily;
using tAITimingBoards = nAITimingLists::tAITimingBoardsFamily;
using tAITimingUSB = nAITimingLists::tAITimingUSBFamily;
using tAOChannel = nAOChannelLists::tAOChannelFamily;
using tAODevice = nAODeviceLists::tAODeviceFamily;
using tAOTiming = nAOTimingLists::tAOTimingFamily;
using tCDIOChannel = nCDIOChannelLists::tCDIOChannelFamily;
using tCDIODevice = nCDIODeviceLists::tCDIODeviceFamily;
using tDITiming = nDITimingLists::tDITimingFamily;
using tDOTiming = nDOTimingLists::tDOTimingFamily;
using tDMMChannel = nDMMChannelLists::tDMMChannelFamily;
#define QV_COUNTER_LIST_DATA(name, data) , nCounterRanges::data
using tCounters = tPackedLists<nCounterRanges::kPool QV_COUNTER_LISTS(QV_COUNTER_LIST_DATA)>;
#undef QV_COUNTER_LIST_DATA
using tAccessories = nAccessoryRanges::tAccessoryLists;
}  // namespace nFamilies

template <class T>
void appendBytes(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

template <class T>
std::string discreteKey(const char* kind, const void* description) {
  const auto* d = static_cast<const nQVQATA200::tDiscreteRangeFlyweight<T>*>(description);
  std::string key = std::string(kind) + ":";
  appendBytes(key, d->count);
  appendBytes(key, d->coercionA);
  appendBytes(key, d->coercionB);
  for (uint64_t i = 0; i < d->count; ++i) {
    if constexpr (std::is_same_v<T, nRVIGen::tCIString>) {
      for (const char16_t* c = d->values[i]; *c != 0; ++c) appendBytes(key, *c);
      appendBytes(key, char16_t{0});
    } else {
      appendBytes(key, d->values[i]);
    }
  }
  return key;
}

template <class T>
std::string recordKey(const char* kind, const void* description) {
  std::string key = std::string(kind) + ":";
  appendBytes(key, *static_cast<const T*>(description));
  return key;
}

// The words after the bounds of a description, as the factory reads them:
// the two coercion words of a discrete or continuous range, the three
// trailing words of an interval.
std::vector<uint32_t> wordsOf(tEntryKind kind, const void* description) {
  using namespace nQVQATA200;
  auto pair = [](const auto* d) { return std::vector<uint32_t>{d->coercionA, d->coercionB}; };
  switch (kind) {
    case tEntryKind::i32Discrete:
    case tEntryKind::observableI32Discrete:
      return pair(static_cast<const tDiscreteRangeFlyweight<int32_t>*>(description));
    case tEntryKind::u32Discrete:
      return pair(static_cast<const tDiscreteRangeFlyweight<uint32_t>*>(description));
    case tEntryKind::u64Discrete:
      return pair(static_cast<const tDiscreteRangeFlyweight<uint64_t>*>(description));
    case tEntryKind::f64Discrete:
      return pair(static_cast<const tDiscreteRangeFlyweight<double>*>(description));
    case tEntryKind::stringDiscrete:
      return pair(static_cast<const tDiscreteRangeFlyweight<nRVIGen::tCIString>*>(description));
    case tEntryKind::u32Continuous:
      return pair(static_cast<const tContinuousRangeFlyweight<uint32_t>*>(description));
    case tEntryKind::u64Continuous:
      return pair(static_cast<const tContinuousRangeFlyweight<uint64_t>*>(description));
    case tEntryKind::f64Continuous:
      return pair(static_cast<const tContinuousRangeFlyweight<double>*>(description));
    case tEntryKind::u32Interval: {
      const auto* d = static_cast<const tIntervalRangeFlyweight<uint32_t>*>(description);
      return {d->reserved0, d->form, d->reserved1};
    }
    default:
      return {};
  }
}

// What a description holds, as the factory reads it: its kind and every
// word of it (a discrete list by its values).
std::string contentOf(tEntryKind kind, const void* description) {
  using namespace nQVQATA200;
  switch (kind) {
    case tEntryKind::i32Discrete:
    case tEntryKind::observableI32Discrete:
      return discreteKey<int32_t>("discrete i32", description);
    case tEntryKind::u32Discrete:
      return discreteKey<uint32_t>("discrete u32", description);
    case tEntryKind::u64Discrete:
      return discreteKey<uint64_t>("discrete u64", description);
    case tEntryKind::f64Discrete:
      return discreteKey<double>("discrete f64", description);
    case tEntryKind::stringDiscrete:
      return discreteKey<nRVIGen::tCIString>("discrete string", description);
    case tEntryKind::u32Continuous:
      return recordKey<tContinuousRangeFlyweight<uint32_t>>("continuous u32", description);
    case tEntryKind::u64Continuous:
      return recordKey<tContinuousRangeFlyweight<uint64_t>>("continuous u64", description);
    case tEntryKind::f64Continuous:
      return recordKey<tContinuousRangeFlyweight<double>>("continuous f64", description);
    case tEntryKind::u32Interval:
      return recordKey<tIntervalRangeFlyweight<uint32_t>>("interval u32", description);
    default:
      return "unexpected kind " + std::to_string(static_cast<int>(kind));
  }
}

// The words every description of an entry carries: (1, 2) on the lists of
// input lower limits (6166), which lower a value to the nearest limit, (2, 1)
// on those of input upper limits (6165), which raise it, (0, 2, 0) after an
// interval's step, and (0, 0) on every other range.
std::vector<uint32_t> expectedWords(tEntryKind kind, uint32_t id) {
  if (kind == tEntryKind::u32Interval) return {0, 2, 0};
  if (kind == tEntryKind::f64Discrete && id == 6166) return {1, 2};
  if (kind == tEntryKind::f64Discrete && id == 6165) return {2, 1};
  return {0, 0};
}

struct tUse {
  std::string family;
  uint32_t id;
};

class tDescriptions {
 public:
  template <class tFamily>
  void add(const char* family) {
    for (size_t i = 0; i < tFamily::count; ++i) {
      const nRVIGen::tEntryList list = tFamily::list(i);
      for (uint32_t k = 0; k < list.count; ++k) {
        const nRVIGen::tPackedEntry& e = list.entries[k];
        if (e.reference == nRVIGen::kNoReference) continue;
        const void* description = list.ranges[e.reference];
        mUses[description].push_back({family, e.id});
        if (wordsOf(e.kind, description) != expectedWords(e.kind, e.id)) {
          char line[96];
          std::snprintf(line, sizeof line, "%s list %zu entry 0x%X", family, i, e.id);
          for (uint32_t w : wordsOf(e.kind, description)) std::snprintf(line + std::strlen(line), 12, " %u", w);
          mWrongWords.push_back(line);
        }
        mContents[contentOf(e.kind, description)].insert(description);
      }
    }
  }

  // Every content held by two or more descriptions, with where each is used.
  // Every entry whose description carries other words than its kind's.
  const std::vector<std::string>& wrongWords() const { return mWrongWords; }

  std::vector<std::string> repeated() const {
    std::vector<std::string> out;
    for (const auto& [content, descriptions] : mContents) {
      if (descriptions.size() < 2) continue;
      std::string line = content.substr(0, content.find(':'));
      for (const void* d : descriptions) {
        const tUse& first = mUses.at(d).front();
        char id[16];
        std::snprintf(id, sizeof id, "0x%X", first.id);
        line += " | " + first.family + " " + id;
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  std::map<const void*, std::vector<tUse>> mUses;
  std::map<std::string, std::set<const void*>> mContents;
  std::vector<std::string> mWrongWords;
};

tDescriptions everyFamily() {
  tDescriptions all;
  all.add<nFamilies::tAIChannel>("AI channel");
  all.add<nFamilies::tAIChannelARI>("AI channel ARI");
  all.add<nFamilies::tAIDevice>("AI device");
  all.add<nFamilies::tAITimingBoards>("AI timing boards");
  all.add<nFamilies::tAITimingUSB>("AI timing USB");
  all.add<nFamilies::tAOChannel>("AO channel");
  all.add<nFamilies::tAODevice>("AO device");
  all.add<nFamilies::tAOTiming>("AO timing");
  all.add<nFamilies::tCDIOChannel>("digital channel");
  all.add<nFamilies::tCDIODevice>("digital device");
  all.add<nFamilies::tDITiming>("DI timing");
  all.add<nFamilies::tDOTiming>("DO timing");
  all.add<nFamilies::tDMMChannel>("DMM channel");
  all.add<nFamilies::tCounters>("counter");
  all.add<nFamilies::tAccessories>("accessory");
  return all;
}

TEST(RangeDescriptionPools, NoTwoDescriptionsHoldTheSameRange) {
  const tDescriptions all = everyFamily();
  const std::vector<std::string> repeated = all.repeated();
  std::string report;
  for (const std::string& r : repeated) report += r + "\n";
  EXPECT_TRUE(repeated.empty()) << repeated.size() << " ranges with more than one description:\n" << report;
}

// Coercion words select how a value is coerced, and only the input-limit
// lists take a value to the nearest limit: any other word on a range would
// coerce by another rule than its kind's.
TEST(RangeDescriptionPools, EveryDescriptionCarriesTheWordsOfItsEntry) {
  EXPECT_EQ(everyFamily().wrongWords(), std::vector<std::string>{});
}

}  // namespace
