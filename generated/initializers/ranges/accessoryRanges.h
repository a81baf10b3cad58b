// The entry lists of the accessory channel range initializers, of the
// cold-junction and board temperature sensor range initializers and of the
// multimeter sensor range initializer: data only, run by the classes of
// module/initializers/rangeInitializers.cpp.  One pool serves them all.
#pragma once

#include <array>
#include <limits>

#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAccessoryRanges {

using namespace nRVIGen;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;

// ---- channel range initializers: 6432, 6385, 6436, 7506 ----

static constexpr uint32_t kCJCChannelName = 6432;  // the accessory's cold-junction channel
// In the lists below, 10442 goes with an empty sensor name, while 10444 and 10445 come with a
// sensor class in 6436.
static constexpr uint32_t kCJCSource = 6385;
static constexpr uint32_t kSensorInitializer = 6436;  // class name of the sensor range initializer
// Follows the channel name in the lists below: 11456 where 6432 is empty, 11458 where it names a
// channel.
static constexpr uint32_t kCJCCapability = 7506;

static constexpr const char16_t* kEmpty[] = {u""};
// A text range points at an array of text pointers, not at characters, so even a single name needs
// an array of its own.
static constexpr const char16_t* kAi0[] = {u"ai0"};
static constexpr const char16_t* kAi7[] = {u"ai7"};
static constexpr const char16_t* kCjtemp0[] = {u"_cjtemp0"};
static constexpr const char16_t* kCjtemp1[] = {u"_cjtemp1"};
static constexpr const char16_t* kCjtemp2[] = {u"_cjtemp2"};
// These class names are plain text to the compiler: renaming a class neither changes them nor
// stops the build, so they have to be kept in step by hand.
static constexpr const char16_t* kAccKSensor[] = {u"nQVTARNX100::tAccKCJCSensorARI"};
static constexpr const char16_t* kAccLSensor[] = {u"nQVTARNX100::tAccLCJCSensorARI"};
static constexpr const char16_t* kAccMSensor[] = {u"nQVTARNX100::tAccMCJCSensorARI"};
static constexpr const char16_t* kAccNSensor[] = {u"nQVTARNX100::tAccNCJCSensorARI"};
static constexpr const char16_t* kAccRSensor[] = {u"nQVTARNX100::tAccRCJCSensorARI"};

using tTextRange = tDiscreteRangeFlyweight<tCIString>;
// A reference to the shared description, so its address is that of the shared object; the ranges
// built from the arrays above are objects of this header.
static constexpr const auto& kOnlyEmpty = nSharedRanges::kEmptyTextOnly;
static constexpr tTextRange kOnlyAi0 = {kAi0, 1, 0, 0};
static constexpr tTextRange kOnlyAi7 = {kAi7, 1, 0, 0};
static constexpr tTextRange kOnlyCjtemp0 = {kCjtemp0, 1, 0, 0};
static constexpr tTextRange kOnlyCjtemp1 = {kCjtemp1, 1, 0, 0};
static constexpr tTextRange kOnlyCjtemp2 = {kCjtemp2, 1, 0, 0};
static constexpr tTextRange kOnlyAccKSensor = {kAccKSensor, 1, 0, 0};
static constexpr tTextRange kOnlyAccLSensor = {kAccLSensor, 1, 0, 0};
static constexpr tTextRange kOnlyAccMSensor = {kAccMSensor, 1, 0, 0};
static constexpr tTextRange kOnlyAccNSensor = {kAccNSensor, 1, 0, 0};
static constexpr tTextRange kOnlyAccRSensor = {kAccRSensor, 1, 0, 0};

static constexpr int32_t k10444[] = {10444};
static constexpr int32_t k11458[] = {11458};
using tI32Range = tDiscreteRangeFlyweight<int32_t>;
static constexpr const auto& kOnly10442 = nSharedRanges::kI32_10442;
static constexpr tI32Range kOnly10444 = {k10444, 1, 0, 0};
static constexpr const auto& kOnly10445 = nSharedRanges::kI32_10445;
static constexpr const auto& kOnly11456 = nSharedRanges::kI32_11456;
static constexpr tI32Range kOnly11458 = {k11458, 1, 0, 0};

// Each value fixed to its range's one element; a null sensor range writes
// the empty name and leaves the attribute's range as it was.
constexpr std::array<tEntry, 4> channelList(const tTextRange& cjcChannel, const tI32Range& source,
                                            const tTextRange* sensor, const tI32Range& capability) {
  // Each default is read from its range's first element, so the two cannot disagree, but every
  // range passed needs at least one element: the count is not looked at. The sensor is a pointer
  // because it may be absent. For example, kAccMAIChanARI gets 6432 = "ai7", 6385 = 10442, 6436 =
  // "" without a range, and 7506 = 11458.
  return {{
      stringDiscrete(kCJCChannelName, cjcChannel.values[0], cjcChannel),
      i32Discrete(kCJCSource, source.values[0], source),
      sensor != nullptr ? stringDiscrete(kSensorInitializer, sensor->values[0], *sensor)
                        : stringEntry(kSensorInitializer, u""),
      i32Discrete(kCJCCapability, capability.values[0], capability),
  }};
}

// A cold-junction list leaves the channel name empty and names a sensor class; the analog input
// list after it does the reverse.
static constexpr auto kAccKCJCChanARI = channelList(kOnlyEmpty, kOnly10445, &kOnlyAccKSensor, kOnly11456);
static constexpr auto kAccKAIChanARI = channelList(kOnlyAi0, kOnly10442, nullptr, kOnly11458);
static constexpr auto kAccLCJCChanARI = channelList(kOnlyEmpty, kOnly10445, &kOnlyAccLSensor, kOnly11456);
static constexpr auto kAccLAIChanARI = channelList(kOnlyAi0, kOnly10442, nullptr, kOnly11458);
// AccM differs from AccK, AccL and AccN in two places: the source here is 10444 instead of 10445,
// and its input list names "ai7" instead of "ai0".
static constexpr auto kAccMCJCChanARI = channelList(kOnlyEmpty, kOnly10444, &kOnlyAccMSensor, kOnly11456);
static constexpr auto kAccMAIChanARI = channelList(kOnlyAi7, kOnly10442, nullptr, kOnly11458);
static constexpr auto kAccNCJCChanARI = channelList(kOnlyEmpty, kOnly10445, &kOnlyAccNSensor, kOnly11456);
static constexpr auto kAccNAIChanARI = channelList(kOnlyAi0, kOnly10442, nullptr, kOnly11458);
// The one list with neither a channel name nor a sensor class: it joins the input lists' source
// 10442 with the 11456 of the cold-junction lists.
static constexpr auto kAccRAutoZeroChanARI = channelList(kOnlyEmpty, kOnly10442, nullptr, kOnly11456);
static constexpr auto kAccRCJCChanARI = channelList(kOnlyEmpty, kOnly10444, &kOnlyAccRSensor, kOnly11456);
// This list and the next two differ only in the channel they name, _cjtemp0 to _cjtemp2.
static constexpr auto kAccRAIChanCJC0ARI = channelList(kOnlyCjtemp0, kOnly10442, nullptr, kOnly11458);
static constexpr auto kAccRAIChanCJC1ARI = channelList(kOnlyCjtemp1, kOnly10442, nullptr, kOnly11458);
static constexpr auto kAccRAIChanCJC2ARI = channelList(kOnlyCjtemp2, kOnly10442, nullptr, kOnly11458);

// ---- sensor range initializers ----

static constexpr double kLargest = std::numeric_limits<double>::max();
static constexpr double kInfinity = std::numeric_limits<double>::infinity();
using tF64Range = tContinuousRangeFlyweight<double>;
using tF64Values = tDiscreteRangeFlyweight<double>;

static constexpr const auto& kFinite = nSharedRanges::kF64From_kLowest_kLargest;
// The lower bound keeps zero and negative values out of 0x1061 in list M, whose default is 4870.0.
static constexpr const auto& kFrom1e07 = nSharedRanges::kF64From_1e_7_kInf;
// The three values fit the Steinhart-Hart equation, 1/T = A + B ln R + C (ln R)^3, with T in
// kelvin. For R = 5000 ohms the terms are about 0.0012874, 0.0020079 and 0.0000587, together
// 0.003354, so T is about 298.15 K, or 25 degrees Celsius. They belong together: changing one
// alone shifts the whole curve.
static constexpr double kSteinhartA = 0.0012873851;
static constexpr double kSteinhartB = 0.00023575235;
static constexpr double kSteinhartC = 9.497806e-08;
// A continuous range whose two bounds are equal admits one value. List R uses this form for the
// coefficients, while list M uses the one-element sets below; both take the same constants, so
// only the kind of range differs.
static constexpr tF64Range kOnlySteinhartA = {kSteinhartA, kSteinhartA, 0, 0};
static constexpr tF64Range kOnlySteinhartB = {kSteinhartB, kSteinhartB, 0, 0};
static constexpr tF64Range kOnlySteinhartC = {kSteinhartC, kSteinhartC, 0, 0};

// One-element arrays behind the discrete ranges that follow. Apart from the coefficients, the
// sensor lists type their defaults again as literals, so a value changed here must be changed in
// the list too.
static constexpr double kD100[] = {100.0};
static constexpr double kDMinus100[] = {-100.0};
static constexpr double kDMinus50[] = {-50.0};
static constexpr double kDSteinhartA[] = {kSteinhartA};
static constexpr double kDSteinhartB[] = {kSteinhartB};
// In lists M and R, C belongs to 0x18CA and B to 0x18CB, so the ids do not run in the order A, B,
// C.
static constexpr double kDSteinhartC[] = {kSteinhartC};
static constexpr double kD5[] = {5.0};
static constexpr double kD10000[] = {10000.0};
static constexpr double kD2_5[] = {2.5};
static constexpr double kD1[] = {1.0};
static constexpr tF64Values kOnly100 = {kD100, 1, 0, 0};
static constexpr const auto& kOnly0 = nSharedRanges::kF64Set_0_0;
static constexpr tF64Values kOnlyMinus100 = {kDMinus100, 1, 0, 0};
static constexpr tF64Values kOnlyMinus50 = {kDMinus50, 1, 0, 0};
static constexpr tF64Values kOnlyDSteinhartA = {kDSteinhartA, 1, 0, 0};
static constexpr tF64Values kOnlyDSteinhartB = {kDSteinhartB, 1, 0, 0};
static constexpr tF64Values kOnlyDSteinhartC = {kDSteinhartC, 1, 0, 0};
static constexpr tF64Values kOnly5 = {kD5, 1, 0, 0};
static constexpr tF64Values kOnly10000 = {kD10000, 1, 0, 0};
// Serves two attributes of list R, 0x17F5 and 0x1883, so a change to it affects both.
static constexpr tF64Values kOnly2_5 = {kD2_5, 1, 0, 0};
static constexpr tF64Values kOnly1 = {kD1, 1, 0, 0};

static constexpr int32_t k3[] = {3};
static constexpr const auto& kOnly10322 = nSharedRanges::kI32_10322;
static constexpr const auto& kOnly10167 = nSharedRanges::kI32_10167;
static constexpr tI32Range kOnly3 = {k3, 1, 0, 0};
// Used twice in the multimeter list, for 0x17F2 and for 0x17F4; lists M and R fix 0x17F4 to 10167
// instead.
static constexpr const auto& kOnly10200 = nSharedRanges::kI32_10200;
static constexpr const auto& kOnly10134 = nSharedRanges::kI32_10134;

// The channel's input interval, left open in every list.
static constexpr tEntry kIntervalLow = f64Continuous(0x17DE, 0.0, kFinite);
// The four sensor lists A, T, M and R share both interval entries, so a new default reaches all of
// them. Even list T, with -100 and -50 in its first two entries, starts with the interval 0 to
// 100.
static constexpr tEntry kIntervalHigh = f64Continuous(0x17DD, 100.0, kFinite);

// List A: the cold-junction sensors of AccK, AccL and AccN.
static constexpr std::array<tEntry, 4> kSensorListA = {{
    f64Discrete(0x18EF, 100.0, kOnly100),
    f64Discrete(0x18F0, 0.0, kOnly0),
    kIntervalLow,
    kIntervalHigh,
}};

// List T: the board temperature sensor.
static constexpr std::array<tEntry, 4> kSensorListT = {{
    f64Discrete(0x18EF, -100.0, kOnlyMinus100),
    f64Discrete(0x18F0, -50.0, kOnlyMinus50),
    kIntervalLow,
    kIntervalHigh,
}};

// List M: the cold-junction sensor of AccM.
static constexpr std::array<tEntry, 9> kSensorListM = {{
    f64Discrete(0x18C9, kSteinhartA, kOnlyDSteinhartA),
    f64Discrete(0x18CB, kSteinhartB, kOnlyDSteinhartB),
    f64Discrete(0x18CA, kSteinhartC, kOnlyDSteinhartC),
    f64Continuous(0x1061, 4870.0, kFrom1e07),
    i32Discrete(0x17F6, 10322, kOnly10322),
    i32Discrete(0x17F4, 10167, kOnly10167),
    f64Discrete(0x17F5, 5.0, kOnly5),
    kIntervalLow,
    kIntervalHigh,
}};

// List R: the cold-junction sensor of AccR.
static constexpr std::array<tEntry, 12> kSensorListR = {{
    f64Continuous(0x18C9, kSteinhartA, kOnlySteinhartA),
    f64Continuous(0x18CB, kSteinhartB, kOnlySteinhartB),
    f64Continuous(0x18CA, kSteinhartC, kOnlySteinhartC),
    f64Discrete(0x1061, 10000.0, kOnly10000),
    i32Discrete(0x17F6, 10322, kOnly10322),
    i32Discrete(0x1881, 3, kOnly3),
    i32Discrete(0x17F4, 10167, kOnly10167),
    f64Discrete(0x17F5, 2.5, kOnly2_5),
    f64Discrete(0x1883, 2.5, kOnly2_5),
    kIntervalLow,
    kIntervalHigh,
    f64Discrete(0x29B3, 1.0, kOnly1),
}};

// The multimeter sensor channel.
static constexpr std::array<tEntry, 4> kDMMSensorList = {{
    f64Continuous(0x17F3, 0.1, kFinite),
    i32Discrete(0x17F2, 10200, kOnly10200),
    i32Discrete(0x17F4, 10200, kOnly10200),
    i32Discrete(0x17F6, 10134, kOnly10134),
}};

// ---- stored form ----

// Every list, once: the pool is built over them, and tAccessoryLists packs
// them over it.
#define QV_ACCESSORY_LISTS                                                                                            \
  kAccKCJCChanARI, kAccKAIChanARI, kAccLCJCChanARI, kAccLAIChanARI, kAccMCJCChanARI, kAccMAIChanARI, kAccNCJCChanARI, \
      kAccNAIChanARI, kAccRAutoZeroChanARI, kAccRCJCChanARI, kAccRAIChanCJC0ARI, kAccRAIChanCJC1ARI,                  \
      kAccRAIChanCJC2ARI, kSensorListA, kSensorListT, kSensorListM, kSensorListR, kDMMSensorList

// Must stay ahead of the type and the templates below, which take it as an argument. A new list
// goes into the macro, which feeds both this pool and tAccessoryLists; adding it to one of them by
// hand would let the two drift apart.
static constexpr auto kPool = makePool<QV_ACCESSORY_LISTS>();
using tAccessoryLists = tPackedLists<kPool, QV_ACCESSORY_LISTS>;

// The parameter is a reference, so a list is chosen by its identity, not its contents, and must be
// an object with static storage. Each list used gets one packed constant, made at compile time.
template <const auto& kList>
static constexpr auto kStored = pack<kList>(kPool);

// The way to a single list by name: stored<kSensorListT>() yields the entry list of the board
// temperature sensor.
template <const auto& kList>
constexpr tEntryList stored() {
  // The pool given here has to be the one the list was packed over. Both arguments are constants
  // with static storage, so nothing the result may refer to ends with this call.
  return listOf(kStored<kList>, kPool);
}

}  // namespace nQVTARNX100::nAccessoryRanges
