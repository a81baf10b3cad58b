#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using namespace nQVTARNX100;

struct tHashCase {
  const char* name;
  const iAttributeHash* hash;
  std::vector<uint32_t> ids;
  // The raw index of an identifier before the bound and key checks.
  uint32_t (*rawIndex)(uint32_t id);
};

template <class H>
tHashCase hashCase(const char* name, const H& hash, const auto& ids) {
  return {name, &hash, std::vector<uint32_t>(ids.begin(), ids.end()), &H::rawIndex};
}

std::vector<tHashCase> allHashes() {
  namespace ids = nAttributeIDs;
  return {
      hashCase("AI channel", kAIChannelExpertAttributeHash, ids::kAIChannelExpert),
      hashCase("AI conversion-level timing", kAIConversionLevelTimingExpertAttributeHash,
               ids::kAIConversionLevelTimingExpert),
      hashCase("AI device", kAIDeviceExpertAttributeHash, ids::kAIDeviceExpert),
      hashCase("AI sample-level timing", kAISampleLevelTimingExpertAttributeHash, ids::kAISampleLevelTimingExpert),
      hashCase("AI wiring", kAIWiringSubExpertAttributeHash, ids::kAIWiringSubExpert),
      hashCase("AO channel", kAORefactorChannelExpertAttributeHash, ids::kAORefactorChannelExpert),
      hashCase("AO device", kAORefactorDeviceExpertAttributeHash, ids::kAORefactorDeviceExpert),
      hashCase("AO timing", kAORefactorTimingExpertAttributeHash, ids::kAORefactorTimingExpert),
      hashCase("DI timing", kKORACDIOInputTimingExpertAttributeHash, ids::kCDIOInputTimingExpert),
      hashCase("DO timing", kKORACDIOOutputTimingExpertAttributeHash, ids::kCDIOOutputTimingExpert),
  };
}

TEST(AttributeHash, EveryIdentifierOfEachSetHasItsOwnIndexAndTheListIsInDeclarationOrder) {
  const std::vector<size_t> expectedCounts = {54, 150, 7, 133, 12, 30, 9, 104, 130, 96};
  std::vector<tHashCase> hashes = allHashes();
  for (size_t h = 0; h < hashes.size(); ++h) {
    const tHashCase& c = hashes[h];
    ASSERT_EQ(c.hash->count(), expectedCounts[h]) << c.name;
    EXPECT_EQ(std::vector<uint32_t>(c.hash->begin(), c.hash->end()), c.ids) << c.name;
    std::set<uint32_t> indexes;
    for (uint32_t id : c.ids) {
      const uint32_t i = c.hash->indexOf(id);
      EXPECT_LT(i, c.hash->count()) << c.name << " " << id;
      indexes.insert(i);
    }
    EXPECT_EQ(indexes.size(), c.ids.size()) << c.name;
  }
}

TEST(AttributeHash, RefusesNeighboursAndIdentifiersWhoseIndexPassesTheKeyArray) {
  for (const tHashCase& c : allHashes()) {
    const std::set<uint32_t> members(c.ids.begin(), c.ids.end());
    for (uint32_t id : c.ids) {
      for (uint32_t other : {id + 1, id - 1, id + 256, id - 256, id | 0x10000u, id ^ 0x80000000u}) {
        if (members.count(other) != 0) continue;
        EXPECT_EQ(c.hash->indexOf(other), kNoAttributeIndex) << c.name << " " << other;
      }
    }
    // Identifiers outside the set whose table reads land at or beyond the
    // end of the key array, and ones that land inside it: all refused, and
    // the key array is never read past its end.
    int beyond = 0;
    int inside = 0;
    for (uint32_t id = 0; id < 0x10000; ++id) {
      if (members.count(id) != 0) continue;
      const bool past = c.rawIndex(id) >= c.hash->count();
      if (past ? beyond++ >= 3 : inside++ >= 3) continue;
      EXPECT_EQ(c.hash->indexOf(id), kNoAttributeIndex) << c.name << " " << id;
    }
    EXPECT_GT(inside, 0) << c.name;
    if (std::string(c.name) != "AI device" && std::string(c.name) != "AO device" &&
        std::string(c.name) != "AI wiring") {
      EXPECT_GT(beyond, 0) << c.name;  // the one-lookup tables never pass 255
    }
  }
}

TEST(AttributeHash, TheSearchFindsTablesForOtherSetsAndRefusesImpossibleOnes) {
  constexpr std::array<uint32_t, 5> kStar = {0x100, 0x101, 0x102, 0x103, 0x104};
  constexpr auto kStarTables = searchAttributeHash(kStar, tHashForm::twoLookup, 0);
  static_assert(kStarTables.found);
  constexpr std::array<uint32_t, 3> kRepeated = {0x1234, 0x1235, 0x1234};
  static_assert(!searchAttributeHash(kRepeated, tHashForm::twoLookup, 1).found);
  constexpr std::array<uint32_t, 2> kSameLowByte = {0x1234, 0x2234};
  static_assert(!searchAttributeHash(kSameLowByte, tHashForm::oneLookup, 0).found);
  static_assert(searchAttributeHash(kSameLowByte, tHashForm::twoLookup, 0).found);
}

TEST(AttributeHash, GivenIndexesAreSolvedForOrRefusedWhenNoTableGivesThem) {
  // A star's identifiers in reverse index order, with either displacement.
  constexpr std::array<uint32_t, 5> kReversed = {0x914, 0x913, 0x912, 0x911, 0x910};
  for (const uint32_t displacement : {0u, 1u}) {
    const auto t = solveAttributeHash(kReversed, tHashForm::twoLookup, displacement);
    ASSERT_TRUE(t.found) << displacement;
    for (uint32_t i = 0; i < 5; ++i) {
      const uint32_t id = kReversed[i];
      EXPECT_EQ(t.keys[i], id);
      EXPECT_EQ(t.table[((id >> 8) & 0xFF) + displacement] + t.table[id & 0xFF], i) << id;
    }
    EXPECT_EQ(t.table[0xF0], 5u);  // a cell no identifier reads
  }
  // A cycle fixes its cells: 0x0101 reads cell 1 twice, so its index is even.
  constexpr std::array<uint32_t, 2> kSelfLoopEven = {0x0101, 0x0102};
  static_assert(solveAttributeHash(kSelfLoopEven, tHashForm::twoLookup, 0).found);
  constexpr std::array<uint32_t, 2> kSelfLoopOdd = {0x0102, 0x0101};
  static_assert(!solveAttributeHash(kSelfLoopOdd, tHashForm::twoLookup, 0).found);
  // Two identifiers over the same two cells cannot have two indexes.
  constexpr std::array<uint32_t, 2> kSameCells = {0x0102, 0x0201};
  static_assert(!solveAttributeHash(kSameCells, tHashForm::twoLookup, 0).found);
  // The one-lookup form keeps the order, and refuses a repeated low byte.
  constexpr std::array<uint32_t, 3> kLowBytes = {0x1203, 0x1201, 0x1202};
  constexpr auto kOne = solveAttributeHash(kLowBytes, tHashForm::oneLookup, 0);
  static_assert(kOne.found && kOne.table[3] == 0 && kOne.table[1] == 1 && kOne.table[2] == 2);
  constexpr std::array<uint32_t, 2> kSameLow = {0x1234, 0x2234};
  static_assert(!solveAttributeHash(kSameLow, tHashForm::oneLookup, 0).found);
}

// ---- the map ----------------------------------------------------------------

// A hash over a few identifiers, or none.
class tTestHash final : public iAttributeHash {
 public:
  explicit tTestHash(std::vector<uint32_t> ids) : mIDs(std::move(ids)) {}
  uint32_t count() const noexcept override { return static_cast<uint32_t>(mIDs.size()); }
  uint32_t indexOf(nQVVTXA100::tAttributeID id) const noexcept override {
    for (size_t i = 0; i < mIDs.size(); ++i) {
      if (mIDs[i] == id) return static_cast<uint32_t>(i);
    }
    return kNoAttributeIndex;
  }
  const uint32_t* begin() const noexcept override { return mIDs.data(); }
  const uint32_t* end() const noexcept override { return mIDs.data() + mIDs.size(); }

 private:
  std::vector<uint32_t> mIDs;
};

constexpr const char* kMapPath = "source\\qvmfxx\\tMFXAttributeMap";

struct AttributeMap : ::testing::Test {
  void SetUp() override {
    tStatus2 status;
    map.initialize(&facade, &kAIDeviceExpertAttributeHash, status);
    ASSERT_EQ(status.getCode(), 0);
    ASSERT_EQ(map.slotCount(), 7u);
  }
  nQVTEST000::tFakeTaskFacade facade;
  tMFXAttributeMap map;
  tAttribute<uint32_t> first{6252};
  tAttribute<double> second{8754};
};

TEST_F(AttributeMap, FindsWhatWasRegisteredAndNothingElse) {
  tStatus2 status;
  map.registerAttribute(&first, status);
  map.registerAttribute(&second, status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(first.getTaskFacade(), &facade);
  EXPECT_EQ(map.getAttribute(6252, status), &first);
  EXPECT_EQ(map.getAttribute(8754, u"ai0", status), &second);
  EXPECT_EQ(map.getAttribute(8754, nullptr, status), &second);
  EXPECT_EQ(map.getAttribute(8970, status), nullptr);  // in the set, never registered
  EXPECT_EQ(map.getAttribute(6253, status), nullptr);  // not in the set
  EXPECT_EQ(status.getCode(), 0);

  status._setBareCode(-50150);
  EXPECT_EQ(map.getAttribute(6252, status), nullptr);
  status.clear();
}

TEST_F(AttributeMap, RefusesForeignIdentifiersAndTakenSlotsKeepingTheFirstRegistration) {
  tAttribute<uint32_t> twin(6252);
  tAttribute<uint32_t> stranger(6253);
  struct tCase {
    tAttribute<uint32_t>* attribute;
    uint32_t line;
  };
  tStatus2 setup;
  map.registerAttribute(&first, setup);
  for (const tCase& c : {tCase{&first, 86}, tCase{&twin, 86}, tCase{&stranger, 82}}) {
    tStatus2 status;
    map.registerAttribute(c.attribute, status);
    EXPECT_THAT(status, HasCode(-50150));
    EXPECT_THAT(status, At(kMapPath, c.line));
    EXPECT_EQ(status.getDescription(), nullptr);
  }
  EXPECT_EQ(map.getAttribute(6252, setup), &first);
}

// A part dropped after a failure takes out what was filed since its mark,
// the parts it built in turn included, and nothing filed before.
TEST_F(AttributeMap, UnregisteringSinceAMarkEmptiesOnlyTheSlotsFiledAfterIt) {
  tAttribute<uint32_t> twin(6252);
  tAttribute<uint32_t> third(8970);
  tStatus2 status;
  map.registerAttribute(&first, status);
  const uint64_t outer = map.registrationMark();
  map.registerAttribute(&second, status);
  const uint64_t inner = map.registrationMark();
  map.registerAttribute(&third, status);
  tStatus2 refused;
  map.registerAttribute(&twin, refused);  // the slot of the earlier registration
  EXPECT_THAT(refused, HasCode(-50150));
  map.unregisterSince(inner);
  EXPECT_EQ(map.getAttribute(8970, status), nullptr);
  EXPECT_EQ(map.getAttribute(8754, status), &second);
  map.unregisterSince(outer);
  EXPECT_EQ(map.getAttribute(8754, status), nullptr);
  EXPECT_EQ(map.getAttribute(6252, status), &first);
  EXPECT_EQ(status.getCode(), 0);

  // A map without a probe answers one identifier from a slot of its own.
  tTestHash hash({0xFFFFFFFFu, 7});
  tMFXAttributeMap unprobed;
  unprobed.initialize(nullptr, &hash, status);
  tAttribute<uint32_t> largest(0xFFFFFFFFu);
  const uint64_t mark = unprobed.registrationMark();
  unprobed.registerAttribute(&largest, status);
  ASSERT_EQ(unprobed.getAttribute(0xFFFFFFFFu, status), &largest);
  unprobed.unregisterSince(mark);
  EXPECT_EQ(unprobed.getAttribute(0xFFFFFFFFu, status), nullptr);
}

// Whichever allocation of the slots fails, every slot the map kept can be
// filed and emptied again by a mark, and the identifiers past them are
// refused.
TEST(AttributeMapSizing, EverySlotKeptAfterAFailedGrowthCanBeFiledAndEmptiedByAMark) {
  const auto& ids = nAttributeIDs::kAIDeviceExpert;
  for (uint64_t n = 1; n <= 5; ++n) {
    tMFXAttributeMap map;
    tStatus2 failed;
    {
      nQVTEST000::tFailNthAllocation fail(n);
      map.initialize(nullptr, &kAIDeviceExpertAttributeHash, failed);
    }
    const bool grown = map.slotCount() == ids.size();
    EXPECT_EQ(failed.getCode(), grown ? 0 : -50352) << n;
    std::vector<tAttribute<uint32_t>> attributes(ids.begin(), ids.end());
    const uint64_t mark = map.registrationMark();
    size_t filed = 0;
    for (auto& a : attributes) {
      tStatus2 status;
      map.registerAttribute(&a, status);
      if (status.getCode() == 0) {
        ++filed;
        EXPECT_EQ(map.getAttribute(a.id(), status), &a) << n;
      } else {
        EXPECT_THAT(status, At(kMapPath, 82)) << n;
      }
    }
    EXPECT_EQ(filed, map.slotCount()) << n;
    map.unregisterSince(mark);
    tStatus2 clean;
    for (uint32_t id : ids) EXPECT_EQ(map.getAttribute(id, clean), nullptr) << n << " " << id;
    EXPECT_EQ(clean.getCode(), 0);
  }
}

TEST_F(AttributeMap, AnErrorInTheStatusSuppressesTheWholeRegistration) {
  tStatus2 status;
  status._setBareCode(-50004);
  map.registerAttribute(&first, status);
  EXPECT_EQ(first.getTaskFacade(), nullptr);
  status.clear();
  EXPECT_EQ(map.getAttribute(6252, status), nullptr);
}

TEST(AttributeMapSizing, AnEmptyHashRefusesEveryRegistrationAndReinitializingResizes) {
  tTestHash none({});
  tMFXAttributeMap map;
  tStatus2 status;
  map.initialize(nullptr, &none, status);
  EXPECT_EQ(map.slotCount(), 0u);
  tAttribute<uint32_t> a(1);
  map.registerAttribute(&a, status);
  EXPECT_THAT(status, At(kMapPath, 82));

  tTestHash three({1, 2, 3});
  tTestHash one({1});
  tStatus2 clean;
  map.initialize(nullptr, &three, clean);
  map.registerAttribute(&a, clean);
  EXPECT_EQ(map.slotCount(), 3u);
  map.initialize(nullptr, &one, clean);
  EXPECT_EQ(map.slotCount(), 1u);
  EXPECT_EQ(map.getAttribute(1, clean), &a);  // kept
  map.initialize(nullptr, &three, clean);
  EXPECT_EQ(map.slotCount(), 3u);
  EXPECT_EQ(map.getAttribute(1, clean), &a);
  EXPECT_EQ(map.getAttribute(3, clean), nullptr);
  EXPECT_EQ(clean.getCode(), 0);
}

// The map's own lookup against the hash, on a map holding every attribute of
// each set: members found, neighbours and identifiers whose table reads land
// past the count refused, in both forms of the tables.
TEST(AttributeMapLookup, AgreesWithTheHashForEveryMemberAndRefusesEveryOtherIdentifier) {
  for (const tHashCase& c : allHashes()) {
    tMFXAttributeMap map;
    tStatus2 status;
    map.initialize(nullptr, c.hash, status);
    std::vector<tAttribute<uint32_t>> attributes(c.ids.begin(), c.ids.end());
    for (auto& a : attributes) map.registerAttribute(&a, status);
    ASSERT_EQ(status.getCode(), 0) << c.name;
    const std::set<uint32_t> members(c.ids.begin(), c.ids.end());
    for (size_t k = 0; k < c.ids.size(); ++k) {
      EXPECT_EQ(map.getAttribute(c.ids[k], status), &attributes[k]) << c.name << " " << c.ids[k];
    }
    for (uint32_t id = 0; id < 0x10000; ++id) {
      if (members.count(id) == 0) {
        ASSERT_EQ(map.getAttribute(id, status), nullptr) << c.name << " " << id;
      }
    }
    for (uint32_t id : {0xFFFFFFFFu, 0x80000000u, c.ids[0] | 0x10000u}) {
      EXPECT_EQ(map.getAttribute(id, status), nullptr) << c.name << " " << id;
    }
    // The probe reads what the hash's tables read, and a key past the count
    // never sits where the reads place it.
    const tAttributeHashLayout* layout = c.hash->layout();
    ASSERT_NE(layout, nullptr) << c.name;
    const tAttributeHashProbe* probe = layout->probe;
    ASSERT_NE(probe, nullptr) << c.name;
    for (uint32_t id = 0; id < 0x10000; ++id) {
      const uint32_t i = static_cast<uint32_t>(probe->table[id & 0xFF]) + probe->table[256 + ((id >> 8) & 0xFF)];
      ASSERT_EQ(i, c.rawIndex(id)) << c.name << " " << id;
    }
    for (uint32_t i = c.hash->count(); i < 511; ++i) {
      ASSERT_NE(c.rawIndex(probe->keys[i]), i) << c.name << " " << i;
    }
  }
}

// Hashes without tables are asked on every lookup, including for the
// largest identifier; so is a hash with tables whose slots could not all
// be made.
TEST(AttributeMapLookup, AHashWithoutTablesOrWithMissingSlotsAnswersForItself) {
  tTestHash hash({0xFFFFFFFFu, 7, 0});
  tMFXAttributeMap map;
  tStatus2 status;
  map.initialize(nullptr, &hash, status);
  EXPECT_EQ(map.getAttribute(0xFFFFFFFFu, status), nullptr);  // not yet registered
  tAttribute<uint32_t> largest(0xFFFFFFFFu);
  tAttribute<uint32_t> zero(0);
  map.registerAttribute(&largest, status);
  map.registerAttribute(&zero, status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(map.getAttribute(0xFFFFFFFFu, status), &largest);
  EXPECT_EQ(map.getAttribute(0, status), &zero);
  EXPECT_EQ(map.getAttribute(7, status), nullptr);
  EXPECT_EQ(map.getAttribute(8, status), nullptr);

  tTestHash seven({7, 9});
  map.initialize(nullptr, &seven, status);  // the slot of 0xFFFFFFFF is dropped
  EXPECT_EQ(map.getAttribute(0xFFFFFFFFu, status), nullptr);
  EXPECT_EQ(map.getAttribute(7, status), &largest);  // the first slot is kept

  tMFXAttributeMap partial;
  tStatus2 failed;
  {
    nQVTEST000::tFailAllAllocations fail;
    partial.initialize(nullptr, &kAIDeviceExpertAttributeHash, failed);
  }
  EXPECT_THAT(failed, HasCode(-50352));
  tStatus2 clean;
  for (uint32_t id : nAttributeIDs::kAIDeviceExpert) EXPECT_EQ(partial.getAttribute(id, clean), nullptr);
  EXPECT_EQ(clean.getCode(), 0);
}

TEST(AttributeMapSizing, ASlotArrayThatCannotGrowIsABareMemoryCode) {
  tMFXAttributeMap map;
  tStatus2 status;
  {
    nQVTEST000::tFailAllAllocations fail;
    map.initialize(nullptr, &kAIChannelExpertAttributeHash, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_EQ(status.getImplementation(), nullptr);            // no location
  EXPECT_EQ(map.getHash(), &kAIChannelExpertAttributeHash);  // stored whatever happened

  // An error already there stays; the hash and the facade are stored anyway.
  nQVTEST000::tFakeTaskFacade facade;
  tStatus2 earlier;
  earlier._setBareCode(-50150);
  map.initialize(&facade, &kAIDeviceExpertAttributeHash, earlier);
  EXPECT_EQ(earlier.getCode(), -50150);
  EXPECT_EQ(map.getTaskFacade(), &facade);
  EXPECT_EQ(map.slotCount(), 7u);
}

}  // namespace
