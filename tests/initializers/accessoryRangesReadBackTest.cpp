// Every range initializer read back whole: each accessory channel and sensor
// class, created by its registered name and run on a provider that holds
// every attribute any of them writes, asks for its entries' attributes in
// the order of its list, leaves each with its default in its three copies
// and its range, and touches no other attribute; each AI channel range list
// does the same with its eight entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/initializers/table/aiChannelARIColumn.h"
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
  // The order of the entries is part of the expectation, since the test compares it with the order
  // of lookups. An empty sensor gives 6436 a default without a range, while a name such as
  // kSensorK becomes both the default and the one allowed value. The casts are there because
  // braces do not accept an int32_t variable as a double.
  return {TextD(6432, cjcChannel, {cjcChannel}), I32D(6385, source, {static_cast<double>(source)}),
          sensor.empty() ? Text(6436, u"") : TextD(6436, sensor, {sensor}),
          I32D(7506, capability, {static_cast<double>(capability)})};
}

// These five names are both the expected text of 6436 in the channel lists and the names of
// classes that have their own rows in classes(), so a renamed class has to change in both places.
const std::u16string kSensorK = u"nQVTARNX100::tAccKCJCSensorARI";
const std::u16string kSensorL = u"nQVTARNX100::tAccLCJCSensorARI";
const std::u16string kSensorM = u"nQVTARNX100::tAccMCJCSensorARI";
const std::u16string kSensorN = u"nQVTARNX100::tAccNCJCSensorARI";
const std::u16string kSensorR = u"nQVTARNX100::tAccRCJCSensorARI";

// The channel's input interval, open in every sensor list.
const tEntry kIntervalLow = F64C(0x17DE, 0.0, -kLargest, kLargest);
const tEntry kIntervalHigh = F64C(0x17DD, 100.0, -kLargest, kLargest);

// Coefficients of the Steinhart-Hart equation, 1/T = A + B ln R + C (ln R)^3. With these values
// 5000 ohms gives about 0.003354, which is 298.15 K or 25 degrees Celsius.
constexpr double kSteinhartA = 0.0012873851;
constexpr double kSteinhartB = 0.00023575235;
constexpr double kSteinhartC = 9.497806e-08;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The lists copy kIntervalLow and kIntervalHigh while the namespace's constants are being
// initialized, which happens in the order they are defined, so the two intervals must stay above
// them.
const std::vector<tEntry> kListA = {F64D(0x18EF, 100.0, {100.0}), F64D(0x18F0, 0.0, {0.0}), kIntervalLow,
                                    kIntervalHigh};
const std::vector<tEntry> kListT = {F64D(0x18EF, -100.0, {-100.0}), F64D(0x18F0, -50.0, {-50.0}), kIntervalLow,
                                    kIntervalHigh};
// The ids do not follow the letters: B goes to 0x18CB and C to 0x18CA, so sorting the ids would
// break the expected order. 0x1061 is a range here, from 1e-07 up to infinity around a default of
// 4870.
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
// The coefficients are intervals whose two ends equal the default, where kListM has sets of one
// value. Either way one value is allowed, but the kind of range differs, so the entries are not
// shared. 0x1061 goes the other way and is fixed to 10000. The input interval is not last here, as
// 0x29B3 follows it.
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
// The one sensor list without the input interval. Only 0x17F3 may move from its default, the other
// three are fixed.
const std::vector<tEntry> kMultimeterSensor = {F64C(0x17F3, 0.1, -kLargest, kLargest), I32D(0x17F2, 10200, {10200}),
                                               I32D(0x17F4, 10200, {10200}), I32D(0x17F6, 10134, {10134})};

struct tClassList {
  const char* name;
  std::vector<tEntry> entries;
};

// Built on the first call, from inside a test, when the namespace constants it copies are already
// initialized. The rows are thirteen channel classes followed by seven sensor classes, three of
// which share kListA.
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
  // The store holds the union of all lists, 20 attributes, so that a class writing an attribute of
  // another list is noticed. An id added to any list must be added here too, with the type its
  // entry uses.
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
    // A class that cannot be created ends the whole test, so the rows after it are not run.
    ASSERT_NE(ari.get(), nullptr);
    // A new store for each class, so lookups and value states from the previous one cannot leak
    // into the checks.
    tAttributeStore store;
    fillEveryAttribute(store);
    ari->initializeRanges(&store, status);
    // The same status went through creation, so this covers an error from either step.
    EXPECT_EQ(status.getCode(), 0);
    std::vector<uint32_t> ids;
    for (const tEntry& e : c.entries) ids.push_back(e.id);
    // An exact comparison: a missing, extra, repeated or reordered lookup fails. For kListA it
    // expects 0x18EF, 0x18F0, 0x17DE, 0x17DD.
    EXPECT_EQ(store.lookups, ids);
    for (const tEntry& e : c.entries) expectEntry(store, e);
    // Whatever is not in the list must still be in its constructed state. For a class with four
    // entries that leaves 16 of the 20 attributes to check.
    for (nQVQATA200::tAttributeBase* a : store.all()) {
      if (std::find(ids.begin(), ids.end(), a->id()) != ids.end()) continue;
      EXPECT_EQ(a->getValueState(), nQVQATA200::kValueStateConstructed) << "attribute " << a->id();
    }
  }
}

// The ten AI channel range lists: usage type, terminal configuration,
// source, sensor class and coupling by list, then the capability, the
// cold-junction channel and 6168 alike in all ten.
TEST(AccessoryRangesReadBack, EachAIChannelRangeListWritesItsEightEntriesInOrder) {
  using tList = void (*)(nQVQATA200::iAttributeProvider*, tStatus2&);
  // Allowed values of 1685. Its default is 10322 in all ten lists, so every usage set has to
  // contain 10322.
  const std::vector<double> all = {10134, 10278, 10300, 10311, 10301, 10302, 10303, 10322, 10323};
  const std::vector<double> internal = {10322, 10311};
  const std::u16string sensor = u"nQVTARNX100::nICTempSensor::tSensorChannelARI";
  const auto list = [](std::vector<double> usages, tEntry configuration, int32_t source, const std::u16string& cls,
                       tEntry coupling) {
    // The entries stand in the order of the lookups expected below. Unlike channelList, an empty
    // class name here still gets a range, one that allows just the empty text.
    return std::vector<tEntry>{I32D(1685, 10322, std::move(usages)),
                               std::move(configuration),
                               I32D(6385, source, {static_cast<double>(source)}),
                               TextD(6436, cls, {cls}),
                               std::move(coupling),
                               I32D(7506, 11456, {11456}),
                               TextD(6432, u"", {u""}),
                               F64C(6168, 1.0, -kLargest, kLargest)};
  };
  const tEntry fixed10050 = I32D(100, 10050, {10050});
  const tEntry only10106 = I32D(4247, 10106, {10106});
  const tEntry only10083 = I32D(4247, 10083, {10083});
  // Several neighbours differ in little: 0 and 1 only in the usage set, 4 and 5 only in 4247, 8
  // and 9 only in attribute 100. Only list 6 names a sensor class and uses source 10445. A default
  // need not be the first allowed value, as 10050 in list 2 shows.
  const struct {
    const char* name;
    tList run;
    std::vector<tEntry> entries;
  } lists[] = {
      {"0", nQVTARNX100::initializeAIChannelARI0, list(all, only10106, 10442, u"", fixed10050)},
      {"1", nQVTARNX100::initializeAIChannelARI1, list(internal, only10106, 10442, u"", fixed10050)},
      {"2", nQVTARNX100::initializeAIChannelARI2,
       list({10134, 10351, 10278, 10322, 10350}, only10106, 10442, u"", I32D(100, 10050, {10045, 10050}))},
      {"3", nQVTARNX100::initializeAIChannelARI3,
       list({10134, 10278, 10303, 10322}, only10106, 10442, u"", fixed10050)},
      {"4", nQVTARNX100::initializeAIChannelARI4, list(all, I32D(4247, 10083, {10083, 10078}), 10442, u"", fixed10050)},
      {"5", nQVTARNX100::initializeAIChannelARI5,
       list(all, I32D(4247, 10106, {10106, 10083, 10078}), 10442, u"", fixed10050)},
      {"6", nQVTARNX100::initializeAIChannelARI6, list(internal, only10083, 10445, sensor, fixed10050)},
      {"7", nQVTARNX100::initializeAIChannelARI7, list(internal, only10083, 10442, u"", fixed10050)},
      {"8", nQVTARNX100::initializeAIChannelARI8, list({10322}, only10083, 10442, u"", I32D(100, 10045, {10045}))},
      {"9", nQVTARNX100::initializeAIChannelARI9, list({10322}, only10083, 10442, u"", fixed10050)},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(std::string("initializeAIChannelARI") + l.name);
    tAttributeStore store;
    // Just the eight attributes of these lists, so there is no pass over untouched ones as in the
    // test above. The exact comparison of lookups rules out a request for a ninth.
    store.add({{1685, V::i32},
               {4247, V::i32},
               {6385, V::i32},
               {6436, V::string},
               {100, V::i32},
               {7506, V::i32},
               {6432, V::string},
               {6168, V::f64}});
    tStatus2 status;
    l.run(&store, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(store.lookups, (std::vector<uint32_t>{1685, 4247, 6385, 6436, 100, 7506, 6432, 6168}));
    for (const tEntry& e : l.entries) expectEntry(store, e);
  }
}

}  // namespace
