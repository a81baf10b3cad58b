// The AI timing entries as data: the whole list of 142 entries with the
// values of the PCI Express boards' widest set, and the value sets of the
// student device, the PCI Express boards, the PXI Express modules, the
// simulated device and the USB products as the entries they change
// and leave out.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/initializerEntries.h"

namespace nQVTEST000::nAITimingEntries {

using namespace nEntries;

// The lower bound of the convert clock's rates, written to five digits: just
// below the smallest normal double.
inline constexpr double kConvertMinimum = 2.22507e-308;

// In the order the initializers run them.
inline const std::vector<tEntry>& referenceList() {
  // clang-format off
  static const std::vector<tEntry> kList = {
      // clock and timebase
      Text(0x1316, u"None"),
      F64D(0x1315, 1e7, {1e7, 2e7}),
      List(0x226E),
      U32C(0x18EB, 100000, 2, 4294967295),
      F64C(0x1303, 1e8, kSmallestNormal, 1e8),
      Text(0x1308, u"100MHzTimebase"),
      I32D(0x18EC, 10280, {10280, 10171}),
      I32D(0x1301, 10280, {10280, 10171}),
      U32D(0x221E, 0, {0, 1}),
      U32D(0x2222, 0, {0, 1}),
      F64C(0x221F, 0.0, -kLargest, kLargest),
      Text(0x2220, u""),
      F64C(0x2221, 0.0, -kLargest, kLargest),
      U32(0x22ED, 100),
      U32(0x22EE, 0),
      I32D(0x22EF, 12523, {12523, 12524, 12525}),
      F64C(0x1344, 1000.0, kSmallestNormal, 1e7),
      F64C(0x22C8, 1e7, kSmallestNormal, 1e7),
      // start trigger
      I32D(0x1393, 10230, {10150, 10230}),
      F64C(0x1856, 4.0, -kLargest, kLargest),
      I32D(0x18C8, 10304, {10286, 10364, 10304}),
      U32D(0x190F, 0, {0, 1}),
      Text(0x1407, u"PFI0"),
      I32D(0x1404, 10280, {10280, 10171}),
      List(0x0584),
      U32D(0x2223, 0, {0, 1}),
      U32D(0x2227, 0, {0, 1}),
      F64C(0x2224, 0.0, -kLargest, kLargest),
      Text(0x2225, u""),
      F64C(0x2226, 0.0, -kLargest, kLargest),
      Text(0x1398, u"APFI0"),
      I32D(0x1397, 10280, {10280, 10171}),
      F64C(0x1396, 0.0, -kLargest, kLargest),
      F64C(0x1395, 0.0, -kLargest, kLargest),
      I32D(0x2233, 10050, {10050}),
      U32D(0x2EE1, 0, {0, 1}),
      U32D(0x2EE5, 0, {0, 1}),
      F64C(0x2EE2, 0.0, -kLargest, kLargest),
      Text(0x2EE3, u""),
      F64C(0x2EE4, 0.0, -kLargest, kLargest),
      Text(0x1400, u"APFI0"),
      I32D(0x1401, 10163, {10163, 10208}),
      F64C(0x1403, 0.0, -kLargest, kLargest),
      F64C(0x1402, 0.0, -kLargest, kLargest),
      I32D(0x2234, 10050, {10050}),
      U32D(0x2EFF, 0, {0, 1}),
      U32D(0x2F03, 0, {0, 1}),
      F64C(0x2F00, 0.0, -kLargest, kLargest),
      Text(0x2F01, u""),
      F64C(0x2F02, 0.0, -kLargest, kLargest),
      // reference trigger
      I32D(0x1419, 10230, {10150, 10230}),
      U32C(0x1445, 2, 2, 4294967295),
      Text(0x1434, u"PFI1"),
      I32D(0x1430, 10280, {10280, 10171}),
      List(0x0590),
      U32D(0x2ED7, 0, {0, 1}),
      U32D(0x2EDB, 0, {0, 1}),
      F64C(0x2ED8, 0.0, -kLargest, kLargest),
      Text(0x2ED9, u""),
      F64C(0x2EDA, 0.0, -kLargest, kLargest),
      Text(0x1424, u"APFI0"),
      I32D(0x1423, 10280, {10280, 10171}),
      F64C(0x1422, 0.0, -kLargest, kLargest),
      F64C(0x1421, 0.0, -kLargest, kLargest),
      I32D(0x2235, 10050, {10050}),
      U32D(0x2EE6, 0, {0, 1}),
      U32D(0x2EEA, 0, {0, 1}),
      F64C(0x2EE7, 0.0, -kLargest, kLargest),
      Text(0x2EE8, u""),
      F64C(0x2EE9, 0.0, -kLargest, kLargest),
      Text(0x1426, u"APFI0"),
      I32D(0x1427, 10163, {10163, 10208}),
      F64C(0x1429, 0.0, -kLargest, kLargest),
      F64C(0x1428, 0.0, -kLargest, kLargest),
      I32D(0x1857, 10050, {10050}),
      U32D(0x2EEB, 0, {0, 1}),
      U32D(0x2EEF, 0, {0, 1}),
      F64C(0x2EEC, 0.0, -kLargest, kLargest),
      Text(0x2EED, u""),
      F64C(0x2EEE, 0.0, -kLargest, kLargest),
      // pause trigger
      I32D(0x1366, 10230, {10152, 10230}),
      Text(0x1379, u"PFI1"),
      I32D(0x1380, 10192, {10192, 10214}),
      List(0x1615),
      U32D(0x2228, 0, {0, 1}),
      U32D(0x222C, 0, {0, 1}),
      F64C(0x2229, 0.0, -kLargest, kLargest),
      Text(0x222A, u""),
      F64C(0x222B, 0.0, -kLargest, kLargest),
      Text(0x1370, u"APFI0"),
      I32D(0x1371, 10093, {10093, 10107}),
      F64C(0x1369, 0.0, -kLargest, kLargest),
      F64C(0x1368, 0.0, -kLargest, kLargest),
      I32D(0x2236, 10050, {10050}),
      U32D(0x2EF0, 0, {0, 1}),
      U32D(0x2EF4, 0, {0, 1}),
      F64C(0x2EF1, 0.0, -kLargest, kLargest),
      Text(0x2EF2, u""),
      F64C(0x2EF3, 0.0, -kLargest, kLargest),
      Text(0x1373, u"APFI0"),
      I32D(0x1374, 10199, {10199, 10251}),
      F64C(0x1376, 0.0, -kLargest, kLargest),
      F64C(0x1375, 0.0, -kLargest, kLargest),
      I32D(0x2237, 10050, {10050}),
      U32D(0x2EF5, 0, {0, 1}),
      U32D(0x2EF9, 0, {0, 1}),
      F64C(0x2EF6, 0.0, -kLargest, kLargest),
      Text(0x2EF7, u""),
      F64C(0x2EF8, 0.0, -kLargest, kLargest),
      // sample timing
      I32D(0x2F80, 10230, {15888, 15889, 10230}),
      I32D(0x1300, 10123, {10178, 10123, 12522}),
      U64(0x1310, 1000),
      I32D(0x1347, 10390, {10388, 10390}),
      Text(0x1852, u"ai/SampleClockTimebase"),
      I32D(0x186B, 10265, {10265, 10210}),
      List(0x1663),
      I32(0x2960, 0),  // held signed by both AI timing experts
      Text(0x3197, u""),
      // convert clock
      F64C(0x1848, 250000.0, kConvertMinimum, 5e7),
      F64C(0x22C9, 5e7, kConvertMinimum, 5e7),
      Text(0x1502, u"ai/ConvertClockTimebase"),
      I32D(0x1853, 10280, {10280, 10171}),
      U32C(0x1335, 400, 2, 4294967295),
      I32D(0x1339, 15857, {10284, 15857}),
      U32D(0x2EDC, 0, {0, 1}),
      U32D(0x2EE0, 0, {0, 1}),
      F64C(0x2EDD, 0.0, -kLargest, kLargest),
      Text(0x2EDE, u""),
      F64C(0x2EDF, 0.0, -kLargest, kLargest),
      F64C(0x1317, 3.0, -kLargest, kLargest),
      I32D(0x1304, 10304, {10364, 10304}),
      List(0x1687),
      I32D(0x1688, 10096, {10096}),
      List(0x18ED),
      I32D(0x18EE, 10095, {10095, 10096}),
      // further
      U32(0x306F, 0),
      U32(0x2250, 4294967295),
      I32D(0x224F, 12530, {12530, 12487}),
      F64C(0x2554, 0.0, 0.0, 1e6),
      U64(0x2314, 0),
      U32(0x2552, 0),
      U32(0x2553, 0),
  };
  // clang-format on
  return kList;
}

// The seventeen entries of the convert clock.
inline const std::vector<uint32_t> kConvertClock = {0x1848, 0x22C9, 0x1502, 0x1853, 0x1335, 0x1339,
                                                    0x2EDC, 0x2EE0, 0x2EDD, 0x2EDE, 0x2EDF, 0x1317,
                                                    0x1304, 0x1687, 0x1688, 0x18ED, 0x18EE};
// The reference clock's entries.
inline const std::vector<uint32_t> kReferenceClock = {0x1316, 0x1315, 0x226E};

// A value set: the entries it changes, and the identifiers it has no entry for.
struct tValueSet {
  // A label only: entriesOf does not read it, so the entries of a set depend on the other two
  // members alone.
  const char* name;
  // Each change is a whole entry and not a difference, so parts that stay the same are written
  // again. To raise the upper limit of 0x1344 from 1e7 to 5e7, for instance, a set repeats the
  // default 1000.0 and the lower limit kSmallestNormal as well.
  std::vector<tEntry> changes;
  // Applied after the changes, so an identifier listed here is gone even if a change names it. The
  // sets below therefore carry no convert clock change when they leave out kConvertClock.
  std::vector<uint32_t> leftOut;
};

// Adds 10099 and 10103 to the two values of the reference list and keeps 10230 as the default. The
// value sets below copy this entry while they are being initialized, so it has to stay defined
// above them.
inline const tEntry kAnalogStartTriggers = I32D(0x1393, 10230, {10099, 10103, 10150, 10230});
inline const tEntry kAnalogReferenceTriggers = I32D(0x1419, 10230, {10099, 10103, 10150, 10230});
// The pause trigger has its own numbers: 10101 where the start and reference triggers have 10099,
// and 10152 where they have 10150. The three entries are therefore not interchangeable beyond
// their identifiers.
inline const tEntry kAnalogPauseTriggers = I32D(0x1366, 10230, {10101, 10103, 10152, 10230});

// With no changes and nothing left out, entriesOf gives the reference list itself, with its 142
// entries.
inline const tValueSet kVariant7{"variant 7", {}, {}};
// The rate 0x1848 and the divisor 0x1335 change together because their product stays at the 1e8
// default of 0x1303: 500000 * 200 here, 250000 * 400 in the reference list. Changing one default
// alone would make the pair disagree.
inline const tValueSet kVariant9{
    "variant 9", {F64C(0x1848, 500000.0, kConvertMinimum, 5e7), U32C(0x1335, 200, 2, 4294967295)}, {}};
// Again a matched pair, 1e6 * 100 = 1e8, now together with the longer lists of trigger types.
inline const tValueSet kVariant6{"variant 6",
                                 {F64C(0x1848, 1e6, kConvertMinimum, 5e7), U32C(0x1335, 100, 2, 4294967295),
                                  kAnalogStartTriggers, kAnalogReferenceTriggers, kAnalogPauseTriggers},
                                 {}};
// Without the seventeen convert clock entries this set ends with 142 - 17 = 125 entries. Its three
// rate entries hold the same values as kSampleLevelRates further down, which is defined too late
// to be used here, so an edit to one may be needed in the other.
inline const tValueSet kVariant5{
    "variant 5",
    {kAnalogStartTriggers, kAnalogReferenceTriggers, kAnalogPauseTriggers, F64C(0x1344, 1000.0, kSmallestNormal, 5e7),
     F64C(0x22C8, 5e7, kSmallestNormal, 5e7), I32D(0x186B, 10265, {10265})},
    kConvertClock};
// The three trigger types are narrowed to their default 10230 and 0x190F to 0, so those attributes
// stay present but accept one value. The reference clock is different: its three entries are
// missing altogether, which leaves 139. The convert pair is 400000 * 250 = 1e8.
inline const tValueSet kVariant12{"variant 12 (the student device)",
                                  {I32D(0x1393, 10230, {10230}), U32D(0x190F, 0, {0}), I32D(0x1419, 10230, {10230}),
                                   I32D(0x1366, 10230, {10230}), I32D(0x1300, 10123, {10178, 10123}),
                                   F64C(0x1848, 400000.0, kConvertMinimum, 5e7), U32C(0x1335, 250, 2, 4294967295)},
                                  kReferenceClock};

// The value sets of the PCI Express boards from the twelfth on and of the
// PXI Express modules: M for those with a convert clock, S for those without.
inline const tEntry kThreeReferenceRates = F64D(0x1315, 1e7, {1e7, 2e7, 1e8});
// Two entries that belong together, 1e6 * 100 = 1e8. The sets name the elements one by one,
// because an array does not expand inside a braced list; an element added here reaches no set
// until it is named there too.
inline const tEntry kFastConvertClock[] = {F64C(0x1848, 1e6, kConvertMinimum, 5e7), U32C(0x1335, 100, 2, 4294967295)};
// The pair for 500000 * 200 = 1e8, with the same values as in kVariant9.
inline const tEntry kMiddleConvertClock[] = {F64C(0x1848, 500000.0, kConvertMinimum, 5e7),
                                             U32C(0x1335, 200, 2, 4294967295)};
// For sets without a convert clock. The upper limit of 0x1344 and both the default and the upper
// limit of 0x22C8 go from 1e7 to 5e7, and 0x186B loses its second value 10210. The default of
// 0x1344 stays at 1000.0.
inline const tEntry kSampleLevelRates[] = {F64C(0x1344, 1000.0, kSmallestNormal, 5e7),
                                           F64C(0x22C8, 5e7, kSmallestNormal, 5e7), I32D(0x186B, 10265, {10265})};

inline const tValueSet kM1{"M1", {kThreeReferenceRates, kFastConvertClock[0], kFastConvertClock[1]}, {}};
// Keeps the reference list's convert clock of 250000 * 400; only the list of 0x1315 grows, by 1e8.
inline const tValueSet kM2{"M2", {kThreeReferenceRates}, {}};
inline const tValueSet kM3{"M3", {kThreeReferenceRates, kMiddleConvertClock[0], kMiddleConvertClock[1]}, {}};
// kM3 with the longer trigger lists added.
inline const tValueSet kM4{"M4",
                           {kThreeReferenceRates, kMiddleConvertClock[0], kMiddleConvertClock[1], kAnalogStartTriggers,
                            kAnalogReferenceTriggers, kAnalogPauseTriggers},
                           {}};
// kM1 with the longer trigger lists added. It differs from kVariant6 only in the third rate of
// 0x1315.
inline const tValueSet kM5{"M5",
                           {kThreeReferenceRates, kFastConvertClock[0], kFastConvertClock[1], kAnalogStartTriggers,
                            kAnalogReferenceTriggers, kAnalogPauseTriggers},
                           {}};
// Ends with the same entries as kVariant5. The reference clock keeps its two rates here, which is
// what separates this set from kS2.
inline const tValueSet kS1{"S1",
                           {kSampleLevelRates[0], kSampleLevelRates[1], kSampleLevelRates[2], kAnalogStartTriggers,
                            kAnalogReferenceTriggers, kAnalogPauseTriggers},
                           kConvertClock};
inline const tValueSet kS2{"S2",
                           {kThreeReferenceRates, kSampleLevelRates[0], kSampleLevelRates[1], kSampleLevelRates[2],
                            kAnalogStartTriggers, kAnalogReferenceTriggers, kAnalogPauseTriggers},
                           kConvertClock};
// The element 0 of kSampleLevelRates is passed over on purpose, since this set has its own entry
// for 0x1344 and would otherwise change it twice. The limits of that entry and of 0x18EB match:
// 1e8 / 5000 = 20000. The defaults remain 1000.0 and 100000, outside those limits, so code using
// this set can't assume that a default lies within its range. The start and reference triggers get
// the longer lists, while the pause trigger is reduced to 10230.
inline const tValueSet kS3{
    "S3",
    {F64D(0x1315, 1e8, {1e8}), U32C(0x18EB, 100000, 2, 5000), F64C(0x1344, 1000.0, 20000.0, 5e7), kSampleLevelRates[1],
     kSampleLevelRates[2], kAnalogStartTriggers, F64C(0x1856, 14.0, -kLargest, kLargest), U32D(0x190F, 0, {0}),
     kAnalogReferenceTriggers, I32D(0x1366, 10230, {10230})},
    kConvertClock};

// The value sets of the simulated device and the USB products: the one of
// the digital triggers, the one of the analog triggers, and the one without
// a convert clock; none offers the acquisition type 12522.
inline const tEntry kUSBSampleModes = I32D(0x1300, 10123, {10178, 10123});

// kM3 without the third rate of 0x1315 and with the shorter list of 0x1300.
inline const tValueSet kUSBDigitalTriggers{
    "USB digital-trigger set", {kMiddleConvertClock[0], kMiddleConvertClock[1], kUSBSampleModes}, {}};
// kVariant6 with the shorter list of 0x1300.
inline const tValueSet kUSBAnalogTriggers{"USB analog-trigger set",
                                          {kFastConvertClock[0], kFastConvertClock[1], kAnalogStartTriggers,
                                           kAnalogReferenceTriggers, kAnalogPauseTriggers, kUSBSampleModes},
                                          {}};
// kS1 with the shorter list of 0x1300. The change is still needed here because 0x1300 belongs to
// the sample timing entries and is not removed with the convert clock.
inline const tValueSet kUSBSampleLevel{
    "USB sample-level set",
    {kSampleLevelRates[0], kSampleLevelRates[1], kSampleLevelRates[2], kAnalogStartTriggers, kAnalogReferenceTriggers,
     kAnalogPauseTriggers, kUSBSampleModes},
    kConvertClock};

// The entries a product of the set ends with.
inline std::vector<tEntry> entriesOf(const tValueSet& set) {
  // Starts from the shared reference list, which is constant and stays as it is, and returns a new
  // vector on each call. Changes come first and removals second: for kS2 the changed entries are
  // put in, then the seventeen of the convert clock are taken out, which leaves 125.
  return without(withChanges(referenceList(), set.changes), set.leftOut);
}

}  // namespace nQVTEST000::nAITimingEntries
