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
