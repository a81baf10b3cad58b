// The multimeter channel's generated defaults and its attribute hash.
#include <cstdlib>
#include <set>

#include "module/dmm/dmmChannelDefaults.h"
#include "testPrelude.h"
#include "testsupport/attributeStore.h"

namespace {

using nQVTEST000::tAttributeStore;
using nQVTEST000::tValueType;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// The value types the channel expert registers for the 25 listed ids.
constexpr nQVTEST000::tAttributeSpec kListed[] = {
    {1685, tValueType::i32}, {4247, tValueType::i32}, {100, tValueType::i32},     {6438, tValueType::string},
    {6271, tValueType::i32}, {6110, tValueType::f64}, {6109, tValueType::f64},    {6166, tValueType::f64},
    {6165, tValueType::f64}, {5988, tValueType::i32}, {5989, tValueType::f64},    {8922, tValueType::u32},
    {80, tValueType::i32},   {6177, tValueType::i32}, {6284, tValueType::u32},    {8586, tValueType::u32},
    {8552, tValueType::f64}, {9048, tValueType::u32}, {8600, tValueType::string}, {6436, tValueType::string},
    {6132, tValueType::i32}, {6133, tValueType::f64}, {6134, tValueType::i32},    {12280, tValueType::u32},
    {12369, tValueType::u32}};

template <class T>
nQVQATA200::tAttribute<T>& at(const tAttributeStore& store, uint32_t id) {
  nQVQATA200::tAttribute<T>* a = store.as<T>(id);
  if (a == nullptr) std::abort();
  return *a;
}

TEST(DMMChannelDefaults, EveryAttributeGetsItsDefaultInAllCopiesAndItsRange) {
  tAttributeStore store;
  store.add(kListed);
  tStatus2 status;
  nQVTARNX100::initializeDMMChannelARI(&store, status);
  ASSERT_THAT(status, IsClean());
  auto& usage = at<int32_t>(store, 1685);
  EXPECT_EQ(usage.getDefaultValue(), 10322);
  EXPECT_EQ(usage.getRequestedValue(), 10322);
  EXPECT_EQ(usage.getEffectiveValue(), 10322);
  EXPECT_EQ(usage.getValueState(), 0u);
  EXPECT_TRUE(usage.getRange()->contains(10350));
  EXPECT_FALSE(usage.getRange()->contains(10300));
  EXPECT_TRUE(at<int32_t>(store, 6132).getRange()->contains(10200));
  EXPECT_FALSE(at<int32_t>(store, 6132).getRange()->contains(10201));
  EXPECT_TRUE(at<uint32_t>(store, 12369).getRange()->contains(1));
  EXPECT_FALSE(at<uint32_t>(store, 12369).getRange()->contains(2));
  EXPECT_EQ(at<int32_t>(store, 100).getEffectiveValue(), 10050);
  EXPECT_EQ(at<int32_t>(store, 100).getRange(), nullptr);
  EXPECT_EQ(at<double>(store, 6165).getEffectiveValue(), 10.0);
  EXPECT_EQ(at<tCIString>(store, 6436).getEffectiveValue(), tCIString(u"nQVTARNX100::nDMMSensor::tSensorChannelARI"));
  EXPECT_EQ(at<uint32_t>(store, 8922).getEffectiveValue(), 32u);
}

TEST(DMMChannelDefaults, AMissingAttributeIsSkippedSilently) {
  tAttributeStore store;
  for (const auto& listed : kListed) {
    if (listed.id != 100) store.add(listed.id, listed.type);
  }
  tStatus2 status;
  nQVTARNX100::initializeDMMChannelARI(&store, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(at<uint32_t>(store, 12369).getValueState(), 0u);
  EXPECT_EQ(store.lookups.size(), 25u);
}

TEST(DMMChannelAttributeHash, FindsEachOfTheTwentySevenInASlotOfItsOwnAndNothingElse) {
  const auto& hash = nQVTARNX100::kDMMChannelExpertAttributeHash;
  EXPECT_EQ(hash.count(), 27u);
  std::set<uint32_t> slots;
  for (const uint32_t id : nQVTARNX100::nAttributeIDs::kDMMChannelExpert) {
    const uint32_t slot = hash.indexOf(id);
    EXPECT_LT(slot, 27u) << id;
    slots.insert(slot);
  }
  EXPECT_EQ(slots.size(), 27u);
  for (const uint32_t other : {0u, 6131u, 8654u, 4935u, 6167u, 0xFFFFFFFFu}) {
    EXPECT_EQ(hash.indexOf(other), nQVTARNX100::kNoAttributeIndex) << other;
  }
  EXPECT_EQ(hash.end() - hash.begin(), 27);
  EXPECT_EQ(*hash.begin(), 6271u);
}

TEST(DMMChannelAttributeHash, EachIdentifierHasTheSlotOfTheKeyArray) {
  const uint32_t keys[27] = {6177, 6389, 6134,  6133,  6132, 6110, 6109, 8600, 6284, 8586, 6271, 8552, 5989, 5988,
                             100,  80,   12369, 12280, 6448, 6438, 6436, 9048, 8922, 6166, 6165, 4247, 1685};
  const auto& hash = nQVTARNX100::kDMMChannelExpertAttributeHash;
  for (uint32_t slot = 0; slot < 27; ++slot) EXPECT_EQ(hash.indexOf(keys[slot]), slot) << keys[slot];
}

}  // namespace
