// The DO timing entries as data: the whole list of 92 entries with the
// values of the USB products that offer analog triggers, and a product's
// entries by its three choices: its reference clock rates, whether it offers
// analog triggers, and whether it allows single-point acquisition.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/initializerEntries.h"

namespace nQVTEST000::nDOTimingEntries {

using namespace nEntries;

// In the order the initializers run them.
inline const std::vector<tEntry>& referenceList() {
  // clang-format off
  static const std::vector<tEntry> kList = {
    Text(0x1316, u"None"),
      F64D(0x1315, 1.0e7, {1.0e7, 2.0e7}),
      List(0x226E),
      U32C(0x18EB, 100000, 2, 4294967295),
      F64C(0x1303, 1.0e8, kSmallestNormal, 1.0e8),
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
      F64C(0x1344, 1000.0, kSmallestNormal, 1.0e8),
      I32D(0x1393, 10230, {10099, 10103, 10150, 10230}),
      F64C(0x1856, 4.0, -kLargest, kLargest),
      I32D(0x18C8, 10304, {10286, 10364, 10304}),
      U32D(0x190F, 0, {0, 1}),
      Text(0x1407, u"PFI6"),
      I32D(0x1404, 10280, {10280, 10171}),
      List(0x0584),
      U32D(0x2223, 0, {0, 1}),
      U32D(0x2227, 0, {0, 1}),
      F64C(0x2224, 0.0, -kLargest, kLargest),
      Text(0x2225, u""),
      F64C(0x2226, 0.0, -kLargest, kLargest),
      I32D(0x224F, 12487, {12487}),
      U32(0x2250, 4294967295),
      U64(0x2315, 0),
      U32(0x2552, 0),
      U32(0x2553, 0),
      I32D(0x2961, 14615, {14615, 14616}),
      I32D(0x2EFC, 15862, {15862, 15863}),
      I32D(0x1347, 10390, {10388, 10390}),
      U32(0x30FC, 0),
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
      I32D(0x1366, 10230, {10101, 10103, 10152, 10230}),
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
      I32D(0x2F80, 10230, {15888, 15889, 10230}),
      I32D(0x1300, 10123, {10178, 10123}),
      U64(0x1310, 1000),
      Text(0x1852, u"do/SampleClockTimebase"),
      List(0x1663),
  };
  // clang-format on
  return kList;
}

// The reference list already carries the rates of lowTwo, so entriesOf has no branch for it. A new
// enumerator without a branch of its own would silently give the 10 and 20 MHz entry as well.
enum class tRateSet : uint8_t {
  all,         // 10, 20 and 100 MHz
  only100MHz,  // 100 MHz alone
  lowTwo,      // 10 and 20 MHz
};

// The reference list itself corresponds to {lowTwo, true, false}. The two flags are neighbours of
// the same type, so swapping them in a braced list still compiles and selects different entries.
struct tChoices {
  tRateSet rates;
  bool analogTriggers;
  bool singlePoint;
};

// The entries a product of these choices ends with.
inline std::vector<tEntry> entriesOf(const tChoices& c) {
  // Each branch adds entries of different identifiers, and rates matches at most one of its two,
  // so no identifier is changed twice. {lowTwo, true, false} leaves this empty; {all, false, true}
  // fills it with four: 0x1315, 0x1393, 0x1366 and 0x1300.
  std::vector<tEntry> changes;
  // Only the set grows, by 100 MHz; the value stays at 10 MHz as in the reference list.
  if (c.rates == tRateSet::all) changes.push_back(F64D(0x1315, 1.0e7, {1.0e7, 2.0e7, 1.0e8}));
  // Here the value changes too, from 1.0e7 to 1.0e8, because the single rate left must also be the
  // one the entry starts with.
  if (c.rates == tRateSet::only100MHz) changes.push_back(F64D(0x1315, 1.0e8, {1.0e8}));
  // The test is negated because this reference list already includes the analog trigger types, the
  // reverse of the DI list, where they are added. Only two entries change, since the DO list has
  // no 0x1419.
  if (!c.analogTriggers) {
    // Drops 10099 and 10103 from the set; the value 10230 remains a member. The analog groups,
    // such as the one starting at 0x1398, get no change here and keep their reference values.
    changes.push_back(I32D(0x1393, 10230, {10150, 10230}));
    // Drops 10101 and 10103. The digital type is 10152 here, not the 10150 of 0x1393, so the two
    // sets can't be shared.
    changes.push_back(I32D(0x1366, 10230, {10152, 10230}));
  }
  // Adds 12522 to the two modes of the reference list; the value stays 10123. The DI list works
  // the other way round: its reference has 12522 and the USB sets take it out.
  if (c.singlePoint) changes.push_back(I32D(0x1300, 10123, {10178, 10123, 12522}));
  // The shared list is const and the result is returned by value, so a test may alter what it gets
  // without affecting later calls.
  return withChanges(referenceList(), changes);
}

}  // namespace nQVTEST000::nDOTimingEntries
