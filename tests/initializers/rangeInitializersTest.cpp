/*
 * Runs accessory, sensor and multimeter range initializers on hand-filled attribute stores and
 * checks the defaults, ranges and value states they leave. A run goes one way: a store is filled
 * with typed identifiers, tCreatedByName makes the initializer from its class name,
 * initializeRanges writes into the store, and small readers pick the result out again. The store
 * has to be filled first, because the initializers work on the attributes they find there. The
 * readers answer a missing attribute or range with a fallback, so a test reports a failed check
 * instead of dereferencing null. The later tests cover creation by class name and a run that needs
 * a process of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include <limits>
#include <string>
#include <vector>

#include "module/initializers/counterInitializers.h"
#include "module/initializers/rangeInitializers.h"
#include "tests/initializers/freshProcess.h"
#include "testsupport/attributeStore.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tCounterExpertDriver.h"

namespace {

using nQVQATA200::iAttributeRangeInitializer;
using nQVTEST000::HasCode;
using nQVTEST000::tAttributeStore;
using nQVTEST000::tCreatedByName;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
using V = nQVTEST000::tValueType;

// The attributes the accessory channel range initializers write, typed as
// the channel experts register them.
void fillChannelStore(tAttributeStore& store) {
  // The type given here is the one a reader must name again: 6432 and 6436 are read as tCIString,
  // 6385 and 7506 as int32_t.
  store.add({{6432, V::string}, {6385, V::i32}, {6436, V::string}, {7506, V::i32}});
}
// The sensor attributes: doubles and the three enumerations.
void fillSensorStore(tAttributeStore& store) {
  // None of these identifiers, nor the four integer ones below, occurs in fillChannelStore, so one
  // store can take both fills.
  for (uint32_t id : {0x18EF, 0x18F0, 0x17DE, 0x17DD, 0x18C9, 0x18CB, 0x18CA, 0x1061, 0x17F5, 0x1883, 0x29B3, 0x17F3}) {
    store.add(id, V::f64);
  }
  for (uint32_t id : {0x17F6, 0x17F4, 0x1881, 0x17F2}) store.add(id, V::i32);
}

std::u16string text(const tAttributeStore& store, uint32_t id) {
  auto* a = store.as<tCIString>(id);
  return a != nullptr ? std::u16string(a->getDefaultValue().c_str()) : u"<none>";
}
// The only value of the attribute's range, or "<not fixed>".
std::u16string onlyText(const tAttributeStore& store, uint32_t id) {
  // The three failures have separate markers, and valueAt(0) is read only once the count is known
  // to be exactly 1.
  auto* a = store.as<tCIString>(id);
  if (a == nullptr || a->getRange() == nullptr) return u"<no range>";
  if (a->getRange()->count() != 1) return u"<not fixed>";
  return a->getRange()->valueAt(0);
}
// Where as<T> finds nothing the result is T{}, so a zero alone does not show that the attribute
// exists.
template <class T>
T defaultOf(const tAttributeStore& store, uint32_t id) {
  auto* a = store.as<T>(id);
  return a != nullptr ? a->getDefaultValue() : T{};
}
// Whether the attribute's range admits its default alone.
template <class T>
bool fixedToDefault(const tAttributeStore& store, uint32_t id) {
  // A range can be fixed in two shapes: a discrete list with one value that contains the default,
  // or a range of another kind whose minimum equals its maximum. A missing range counts as not
  // fixed.
  auto* a = store.as<T>(id);
  if (a == nullptr || a->getRange() == nullptr) return false;
  auto* r = a->getRange();
  return r->kind() == nQVQATA200::tRangeKind::discrete ? r->count() == 1 && r->contains(a->getDefaultValue())
                                                       : r->minimum() == r->maximum();
}

// The double attribute's range, or a fixed fallback that fails every check.
const nQVQATA200::iRange<double>& rangeOf(const tAttributeStore& store, uint32_t id) {
  // NaN compares unequal to everything, itself included, so an EXPECT_EQ on either bound of the
  // fallback fails whatever value is expected. The description is static so that it lives as long
  // as the static range made from it.
  static const nQVQATA200::tContinuousRangeFlyweight<double> kEmpty = {std::numeric_limits<double>::quiet_NaN(),
                                                                       std::numeric_limits<double>::quiet_NaN(), 0, 0};
  auto* a = store.as<double>(id);
  if (a != nullptr && a->getRange() != nullptr) return *a->getRange();
  // Only the first fallback reaches the factory; later calls reuse the static pointer and leave
  // this status untouched.
  tStatus2 status;
  static nQVQATA200::iRange<double>* none = nQVQATA200::tRangeFactory::getRangeInstancePtr(kEmpty, status);
  return *none;
}

// A missing attribute or range passes, which lets a caller ask about double, int32_t and string in
// turn for one identifier without knowing its type.
template <class T>
bool defaultInRange(const tAttributeStore& store, uint32_t id) {
  auto* a = store.as<T>(id);
  return a == nullptr || a->getRange() == nullptr || a->getRange()->contains(a->getDefaultValue());
}

// The creation test further down walks this list too and expects 24 classes: these 20 plus four
// counter and frequency output classes. A name added here changes that total.
const char* const kRangeInitializers[] = {"nQVTARNX100::tAccKCJCChanARI",
                                          "nQVTARNX100::tAccKAIChanARI",
                                          "nQVTARNX100::tAccLCJCChanARI",
                                          "nQVTARNX100::tAccLAIChanARI",
                                          "nQVTARNX100::tAccMCJCChanARI",
                                          "nQVTARNX100::tAccMAIChanARI",
                                          "nQVTARNX100::tAccNCJCChanARI",
                                          "nQVTARNX100::tAccNAIChanARI",
                                          "nQVTARNX100::tAccRAutoZeroChanARI",
                                          "nQVTARNX100::tAccRCJCChanARI",
                                          "nQVTARNX100::tAccRAIChanCJC0ARI",
                                          "nQVTARNX100::tAccRAIChanCJC1ARI",
                                          "nQVTARNX100::tAccRAIChanCJC2ARI",
                                          "nQVTARNX100::tAccKCJCSensorARI",
                                          "nQVTARNX100::tAccLCJCSensorARI",
                                          "nQVTARNX100::tAccNCJCSensorARI",
                                          "nQVTARNX100::tAccMCJCSensorARI",
                                          "nQVTARNX100::tAccRCJCSensorARI",
                                          "nQVTARNX100::nICTempSensor::tSensorChannelARI",
                                          "nQVTARNX100::nDMMSensor::tSensorChannelARI"};

// The store gets both the channel and the sensor attributes, because the list mixes classes that
// write either group.
TEST(RangeInitializers, EachClassRunsOnACompleteProviderWithEveryDefaultInItsRange) {
  for (const char* name : kRangeInitializers) {
    tStatus2 status;
    tCreatedByName<iAttributeRangeInitializer> ari(name, status);
    ASSERT_NE(ari.get(), nullptr) << name;
    tAttributeStore store;
    fillChannelStore(store);
    fillSensorStore(store);
    ari->initializeRanges(&store, status);
    EXPECT_EQ(status.getCode(), 0) << name;
    // The checks below loop over the lookups, so an empty list would let the test pass without
    // checking anything.
    EXPECT_FALSE(store.lookups.empty());
    for (uint32_t id : store.lookups) {
      // The 99u takes the place of a state when the attribute is missing, which avoids calling
      // getValueState on null.
      EXPECT_EQ(store.find(id) != nullptr ? store.find(id)->getValueState() : 99u, nQVQATA200::kValueStateInitialized)
          << name << " " << id;
      EXPECT_TRUE(defaultInRange<double>(store, id) && defaultInRange<int32_t>(store, id) &&
                  defaultInRange<tCIString>(store, id))
          << name << " " << id;
    }
  }
}

TEST(RangeInitializers, AccessoryChannelsGetTheirColdJunctionChannelAndSensor) {
  struct tCase {
    const char* cls;
    std::u16string cjcChannel, sensor;
    int32_t source, capability;
  };
  // Rows that name a cold junction channel expect 10442 and 11458. Rows that name a sensor expect
  // 11456 with source 10445 for K, L and N, or 10444 for M and R. The auto-zero row names neither
  // and pairs 10442 with 11456.
  const tCase cases[] = {
      {"nQVTARNX100::tAccLAIChanARI", u"ai0", u"", 10442, 11458},
      {"nQVTARNX100::tAccLCJCChanARI", u"", u"nQVTARNX100::tAccLCJCSensorARI", 10445, 11456},
      {"nQVTARNX100::tAccKCJCChanARI", u"", u"nQVTARNX100::tAccKCJCSensorARI", 10445, 11456},
      {"nQVTARNX100::tAccNCJCChanARI", u"", u"nQVTARNX100::tAccNCJCSensorARI", 10445, 11456},
      {"nQVTARNX100::tAccMCJCChanARI", u"", u"nQVTARNX100::tAccMCJCSensorARI", 10444, 11456},
      {"nQVTARNX100::tAccRCJCChanARI", u"", u"nQVTARNX100::tAccRCJCSensorARI", 10444, 11456},
      {"nQVTARNX100::tAccMAIChanARI", u"ai7", u"", 10442, 11458},
      {"nQVTARNX100::tAccRAutoZeroChanARI", u"", u"", 10442, 11456},
      {"nQVTARNX100::tAccRAIChanCJC2ARI", u"_cjtemp2", u"", 10442, 11458},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    tCreatedByName<iAttributeRangeInitializer> ari(c.cls, status);
    // Each case has its own store, so a range left by one class cannot satisfy the check of the
    // next.
    tAttributeStore store;
    fillChannelStore(store);
    ari->initializeRanges(&store, status);
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(text(store, 6432), c.cjcChannel);
    // An empty channel is still a fixed one: for tAccLCJCChanARI the range must hold the empty
    // string as its single value, while an absent range would read "<no range>".
    EXPECT_EQ(onlyText(store, 6432), c.cjcChannel);
    EXPECT_EQ(text(store, 6436), c.sensor);
    // Without a sensor the range stays as it was: none here.
    EXPECT_EQ(onlyText(store, 6436), c.sensor.empty() ? u"<no range>" : c.sensor);
    EXPECT_EQ(defaultOf<int32_t>(store, 6385), c.source);
    EXPECT_EQ(defaultOf<int32_t>(store, 7506), c.capability);
    EXPECT_TRUE(fixedToDefault<int32_t>(store, 6385));
    EXPECT_TRUE(fixedToDefault<int32_t>(store, 7506));
  }
}

TEST(RangeInitializers, SensorListsFixTheirCoefficientsAndLeaveTheIntervalOpen) {
  const double inf = std::numeric_limits<double>::infinity();
  const double largest = std::numeric_limits<double>::max();
  // The initializer is destroyed when the lambda returns, so the checks below read only what stays
  // in the store.
  auto run = [](const char* cls, tAttributeStore& store) {
    tStatus2 status;
    tCreatedByName<iAttributeRangeInitializer> ari(cls, status);
    ari->initializeRanges(&store, status);
    EXPECT_EQ(status.getCode(), 0);
  };
  tAttributeStore t, m, r;
  fillSensorStore(t);
  fillSensorStore(m);
  fillSensorStore(r);
  run("nQVTARNX100::nICTempSensor::tSensorChannelARI", t);
  run("nQVTARNX100::tAccMCJCSensorARI", m);
  run("nQVTARNX100::tAccRCJCSensorARI", r);

  EXPECT_EQ(defaultOf<double>(t, 0x18EF), -100.0);
  EXPECT_EQ(defaultOf<double>(t, 0x18F0), -50.0);
  EXPECT_TRUE(fixedToDefault<double>(t, 0x18EF));
  EXPECT_TRUE(fixedToDefault<double>(t, 0x18F0));
  // All three classes share this interval: defaults 0.0 and 100.0, with the range of 0x17DD
  // reaching to the largest finite doubles, not to infinity.
  for (tAttributeStore* s : {&t, &m, &r}) {
    EXPECT_EQ(defaultOf<double>(*s, 0x17DE), 0.0);
    EXPECT_EQ(defaultOf<double>(*s, 0x17DD), 100.0);
    EXPECT_EQ(rangeOf(*s, 0x17DD).minimum(), -largest);
    EXPECT_EQ(rangeOf(*s, 0x17DD).maximum(), largest);
  }
  // M leaves 0x1061 open upwards from 1e-07, whereas R fixes the same attribute at 10000.0.
  EXPECT_EQ(rangeOf(m, 0x1061).minimum(), 1e-07);
  EXPECT_EQ(rangeOf(m, 0x1061).maximum(), inf);
  // These three attributes are in the store, yet M's run must leave them in the constructed state.
  // R does write 0x1881 and 0x1883, to 3 and 2.5.
  EXPECT_EQ(m.find(0x1881)->getValueState(), nQVQATA200::kValueStateConstructed);
  EXPECT_EQ(m.find(0x1883)->getValueState(), nQVQATA200::kValueStateConstructed);
  EXPECT_EQ(m.find(0x29B3)->getValueState(), nQVQATA200::kValueStateConstructed);
  EXPECT_TRUE(fixedToDefault<double>(r, 0x1061));
  EXPECT_EQ(defaultOf<double>(r, 0x1061), 10000.0);
  EXPECT_EQ(defaultOf<int32_t>(r, 0x1881), 3);
  EXPECT_EQ(defaultOf<double>(r, 0x1883), 2.5);
  // The same coefficients, discrete in M and single-point continuous in R.
  for (uint32_t id : {0x18C9, 0x18CB, 0x18CA}) {
    // Equal defaults with different range kinds take fixedToDefault through both of its branches:
    // one listed value in M, coinciding bounds in R.
    EXPECT_EQ(defaultOf<double>(m, id), defaultOf<double>(r, id));
    EXPECT_EQ(rangeOf(m, id).kind(), nQVQATA200::tRangeKind::discrete);
    EXPECT_EQ(rangeOf(r, id).kind(), nQVQATA200::tRangeKind::continuous);
    EXPECT_TRUE(fixedToDefault<double>(m, id));
    EXPECT_TRUE(fixedToDefault<double>(r, id));
  }
}

TEST(RangeInitializers, AProviderWithoutTheCoefficientsStillGetsTheLaterEntries) {
  tStatus2 status;
  tCreatedByName<iAttributeRangeInitializer> ari("nQVTARNX100::tAccMCJCSensorARI", status);
  tAttributeStore store;
  // The store lacks 0x18C9, 0x18CB and 0x18CA, and the run must pass over them with status 0. It
  // also omits 0x1881, 0x1883 and 0x29B3, which this class does not initialize and which would
  // fail the closing loop over all attributes.
  store.add(
      {{0x1061, V::f64}, {0x17F6, V::i32}, {0x17F4, V::i32}, {0x17F5, V::f64}, {0x17DE, V::f64}, {0x17DD, V::f64}});
  ari->initializeRanges(&store, status);
  EXPECT_EQ(status.getCode(), 0);
  for (auto* a : store.all()) EXPECT_EQ(a->getValueState(), nQVQATA200::kValueStateInitialized) << a->id();
}

TEST(RangeInitializers, TheMultimeterSensorFixesTheExcitationSourceAfterTheChannelDefaults) {
  tAttributeStore store;
  // The channel defaults leave 0x17F4 at 10230 and 0x17F6 at 10134.
  store.add(0x17F4, V::i32)._initializeRaw32(10230);
  store.add(0x17F6, V::i32)._initializeRaw32(10134);
  tStatus2 status;
  tCreatedByName<iAttributeRangeInitializer> ari("nQVTARNX100::nDMMSensor::tSensorChannelARI", status);
  ari->initializeRanges(&store, status);
  EXPECT_EQ(status.getCode(), 0);
  // The run replaces 10230 with 10200 at 0x17F4. At 0x17F6 the value is 10134 before and after, so
  // there only the range check shows that the initializer wrote.
  EXPECT_EQ(defaultOf<int32_t>(store, 0x17F4), 10200);
  EXPECT_EQ(defaultOf<int32_t>(store, 0x17F6), 10134);
  EXPECT_TRUE(fixedToDefault<int32_t>(store, 0x17F4));
  EXPECT_TRUE(fixedToDefault<int32_t>(store, 0x17F6));
}

// ---- creation by class name ----

struct tLive {
  // The token is the address of an interface's ___classID; the cast identifies the interface by
  // that address.
  const char* name;
  const void* interfaceToken;
};

TEST(CreatedByName, EveryClassCastsToItsInterfaceAndAnUnrelatedTokenDestroysTheObject) {
  std::vector<tLive> classes;
  for (const char* name : kRangeInitializers) classes.push_back({name, &iAttributeRangeInitializer::___classID});
  classes.push_back({"nQVTARNX100::tKORAFREQOUT_RVIInitializer", &nQVKORAX100::iFREQOUTRVIInitializer::___classID});
  for (const char* name :
       {"nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer", "nQVTARNX100::tLumoCounterRVIInitializer",
        "nQVTARNX100::tKORACounterMeldUSBRVIInitializer"}) {
    classes.push_back({name, &nQVKORAX100::iCounterRVIInitializer::___classID});
  }
  // The sum is 20 range initializers, one frequency output class and three counter classes; it
  // guards against a name dropped from the lists.
  ASSERT_EQ(classes.size(), 24u);
  for (const tLive& c : classes) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(c.name, code);
    ASSERT_EQ(code, 0) << c.name;
    // The test owns this raw object and must hand it to destroyThroughClass once the checks on it
    // are done.
    nQVHUXO100::tObject* object = cls.newInstance(code);
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_NE(object->___CPPKRLDynamicCast(c.interfaceToken), nullptr) << c.name;
    EXPECT_EQ(object->getClass(code).record, cls.record) << c.name;
    nQVTARNR100::destroyThroughClass(object, code);
    EXPECT_EQ(code, 0);

    // A cast to an unrelated interface: -89000 and the object destroyed
    // (the leak check of the sanitizer run holds that).
    tStatus2 status;
    EXPECT_EQ(nQVTARNR100::createInstanceAs<nQVQATA200::iAttributeProvider>(cls, status), nullptr);
    EXPECT_THAT(status, HasCode(-89000)) << c.name;

    // A code that is already negative on entry makes newInstance return null and stays as it was,
    // so the first error survives a chain of calls.
    int32_t failed = -1;
    EXPECT_EQ(cls.newInstance(failed), nullptr);
    EXPECT_EQ(failed, -1);
  }
}

// Run by FreshProcess.EachInitializerFamily in a process of its own.
TEST(FreshProcess, DISABLED_SensorRangeInitializers) {
  // Both pointers live outside the callbacks because the first callback fills them and the second
  // uses them; calling the first again replaces the store and the initializer. The factory keeps
  // one range per description, so the ranges made by the tests above would already exist in a
  // shared process. The DISABLED_ prefix keeps GoogleTest from running this test in an ordinary
  // pass.
  std::unique_ptr<tAttributeStore> store;
  std::unique_ptr<tCreatedByName<iAttributeRangeInitializer>> ari;
  nQVTESTINIT::expectRangeFactoryFailuresReported(
      [&] {
        store = std::make_unique<tAttributeStore>();
        fillChannelStore(*store);
        fillSensorStore(*store);
        tStatus2 made;
        ari = std::make_unique<tCreatedByName<iAttributeRangeInitializer>>(
            "nQVTARNX100::nICTempSensor::tSensorChannelARI", made);
      },
      [&](tStatus2& status) { (*ari)->initializeRanges(store.get(), status); });
}

}  // namespace
