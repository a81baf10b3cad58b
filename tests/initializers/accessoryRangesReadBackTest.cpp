// Every accessory channel and sensor range initializer read back whole: each
// class, created by its registered name and run on a provider that holds
// every attribute any of them writes, asks for its entries' attributes in
// the order of its list, leaves each with its default in its three copies
// and its range, and touches no other attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/initializers/rangeInitializers.h"
#include "testsupport/attributeStore.h"
#include "testsupport/initializerEntries.h"
#include "testsupport/tCounterExpertDriver.h"

namespace {

using namespace nQVTEST000::nEntries;
using nQVTEST000::tAttributeStore;
using nQVTRAX100::tStatus2;
using V = nQVTEST000::tValueType;

// The four entries of a channel class: the cold-junction channel (6432), the
// source (6385), the sensor class (6436, without a range when empty) and the
// capability (7506), each fixed to its default.
std::vector<tEntry> channelList(const std::u16string& cjcChannel, int32_t source, const std::u16string& sensor,
                                int32_t capability) {
  return {TextD(6432, cjcChannel, {cjcChannel}), I32D(6385, source, {static_cast<double>(source)}),
          sensor.empty() ? Text(6436, u"") : TextD(6436, sensor, {sensor}),
          I32D(7506, capability, {static_cast<double>(capability)})};
}

const std::u16string kSensorK = u"nQVTARNX100::tAccKCJCSensorARI";
const std::u16string kSensorL = u"nQVTARNX100::tAccLCJCSensorARI";
const std::u16string kSensorM = u"nQVTARNX100::tAccMCJCSensorARI";
const std::u16string kSensorN = u"nQVTARNX100::tAccNCJCSensorARI";
const std::u16string kSensorR = u"nQVTARNX100::tAccRCJCSensorARI";

// The channel's input interval, open in every sensor list.
const tEntry kIntervalLow = F64C(0x17DE, 0.0, -kLargest, kLargest);
const tEntry kIntervalHigh = F64C(0x17DD, 100.0, -kLargest, kLargest);

constexpr double kSteinhartA = 0.0012873851;
constexpr double kSteinhartB = 0.00023575235;
constexpr double kSteinhartC = 9.497806e-08;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::vector<tEntry> kListA = {F64D(0x18EF, 100.0, {100.0}), F64D(0x18F0, 0.0, {0.0}), kIntervalLow,
                                    kIntervalHigh};
const std::vector<tEntry> kListT = {F64D(0x18EF, -100.0, {-100.0}), F64D(0x18F0, -50.0, {-50.0}), kIntervalLow,
                                    kIntervalHigh};
const std::vector<tEntry> kListM = {
    F64D(0x18C9, kSteinhartA, {kSteinhartA}),
    F64D(0x18CB, kSteinhartB, {kSteinhartB}),
    F64D(0x18CA, kSteinhartC, {kSteinhartC}),
    F64C(0x1061, 4870.0, 1e-07, kInfinity),
    I32D(0x17F6, 10322, {10322}),
    I32D(0x17F4, 10167, {10167}),
    F64D(0x17F5, 5.0, {5.0}),
    kIntervalLow,
    kIntervalHigh,
};
const std::vector<tEntry> kListR = {
    F64C(0x18C9, kSteinhartA, kSteinhartA, kSteinhartA),
    F64C(0x18CB, kSteinhartB, kSteinhartB, kSteinhartB),
    F64C(0x18CA, kSteinhartC, kSteinhartC, kSteinhartC),
    F64D(0x1061, 10000.0, {10000.0}),
    I32D(0x17F6, 10322, {10322}),
    I32D(0x1881, 3, {3}),
    I32D(0x17F4, 10167, {10167}),
    F64D(0x17F5, 2.5, {2.5}),
    F64D(0x1883, 2.5, {2.5}),
    kIntervalLow,
    kIntervalHigh,
    F64D(0x29B3, 1.0, {1.0}),
};
const std::vector<tEntry> kMultimeterSensor = {F64C(0x17F3, 0.1, -kLargest, kLargest), I32D(0x17F2, 10200, {10200}),
                                               I32D(0x17F4, 10200, {10200}), I32D(0x17F6, 10134, {10134})};

struct tClassList {
  const char* name;
  std::vector<tEntry> entries;
};

const std::vector<tClassList>& classes() {
  static const std::vector<tClassList> kClasses = {
      {"nQVTARNX100::tAccKCJCChanARI", channelList(u"", 10445, kSensorK, 11456)},
      {"nQVTARNX100::tAccKAIChanARI", channelList(u"ai0", 10442, u"", 11458)},
      {"nQVTARNX100::tAccLCJCChanARI", channelList(u"", 10445, kSensorL, 11456)},
      {"nQVTARNX100::tAccLAIChanARI", channelList(u"ai0", 10442, u"", 11458)},
      {"nQVTARNX100::tAccMCJCChanARI", channelList(u"", 10444, kSensorM, 11456)},
      {"nQVTARNX100::tAccMAIChanARI", channelList(u"ai7", 10442, u"", 11458)},
      {"nQVTARNX100::tAccNCJCChanARI", channelList(u"", 10445, kSensorN, 11456)},
      {"nQVTARNX100::tAccNAIChanARI", channelList(u"ai0", 10442, u"", 11458)},
      {"nQVTARNX100::tAccRAutoZeroChanARI", channelList(u"", 10442, u"", 11456)},
      {"nQVTARNX100::tAccRCJCChanARI", channelList(u"", 10444, kSensorR, 11456)},
      {"nQVTARNX100::tAccRAIChanCJC0ARI", channelList(u"_cjtemp0", 10442, u"", 11458)},
      {"nQVTARNX100::tAccRAIChanCJC1ARI", channelList(u"_cjtemp1", 10442, u"", 11458)},
      {"nQVTARNX100::tAccRAIChanCJC2ARI", channelList(u"_cjtemp2", 10442, u"", 11458)},
      {"nQVTARNX100::tAccKCJCSensorARI", kListA},
      {"nQVTARNX100::tAccLCJCSensorARI", kListA},
      {"nQVTARNX100::tAccNCJCSensorARI", kListA},
      {"nQVTARNX100::tAccMCJCSensorARI", kListM},
      {"nQVTARNX100::tAccRCJCSensorARI", kListR},
      {"nQVTARNX100::nICTempSensor::tSensorChannelARI", kListT},
      {"nQVTARNX100::nDMMSensor::tSensorChannelARI", kMultimeterSensor},
  };
  return kClasses;
}

// Every attribute any list writes, typed as the channel experts register it.
void fillEveryAttribute(tAttributeStore& store) {
  store.add({{6432, V::string}, {6385, V::i32}, {6436, V::string}, {7506, V::i32}});
  for (uint32_t id : {0x18EF, 0x18F0, 0x17DE, 0x17DD, 0x18C9, 0x18CB, 0x18CA, 0x1061, 0x17F5, 0x1883, 0x29B3, 0x17F3}) {
    store.add(id, V::f64);
  }
  for (uint32_t id : {0x17F6, 0x17F4, 0x1881, 0x17F2}) store.add(id, V::i32);
}

TEST(AccessoryRangesReadBack, EachClassWritesItsListInOrderAndNothingElse) {
  for (const tClassList& c : classes()) {
    SCOPED_TRACE(c.name);
    tStatus2 status;
    nQVTEST000::tCreatedByName<nQVQATA200::iAttributeRangeInitializer> ari(c.name, status);
    ASSERT_NE(ari.get(), nullptr);
    tAttributeStore store;
    fillEveryAttribute(store);
    ari->initializeRanges(&store, status);
    EXPECT_EQ(status.getCode(), 0);
    std::vector<uint32_t> ids;
    for (const tEntry& e : c.entries) ids.push_back(e.id);
    EXPECT_EQ(store.lookups, ids);
    for (const tEntry& e : c.entries) expectEntry(store, e);
    for (nQVQATA200::tAttributeBase* a : store.all()) {
      if (std::find(ids.begin(), ids.end(), a->id()) != ids.end()) continue;
      EXPECT_EQ(a->getValueState(), nQVQATA200::kValueStateConstructed) << "attribute " << a->id();
    }
  }
}

}  // namespace
