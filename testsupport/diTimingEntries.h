// The DI timing entries as data: the whole list of 125 entries with the
// values of the digital-trigger PCI Express boards, and the value sets of
// every product with clocked digital input as the entries they change.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/initializerEntries.h"

namespace nQVTEST000::nDITimingEntries {

using namespace nEntries;

// A filter group of base B: its two switches, then its two doubles around
// its timebase source.
inline void appendFilterGroup(std::vector<tEntry>& list, uint32_t b) {
  // The second switch runs right after the first, so the identifiers don't come in numeric order:
  // base 0x221E gives 0x221E, 0x2222, 0x221F, 0x2220, 0x2221.
  list.insert(list.end(), {U32D(b, 0, {0, 1}), U32D(b + 4, 0, {0, 1}), F64C(b + 1, 0.0, -kLargest, kLargest),
                           Text(b + 2, u""), F64C(b + 3, 0.0, -kLargest, kLargest)});
}
// An analog trigger group: its source, its condition of two values, two
// doubles and its one coupling.
inline void appendAnalogGroup(std::vector<tEntry>& list, const uint32_t (&ids)[5], double e1, double e2) {
  // The identifiers are taken by position, not by size: source, condition, the two doubles,
  // coupling. The callers with 10163 and 10093 list the doubles in opposite numeric order, so
  // sorting them would change the sequence. e1 is both the condition's value and the first of its
  // set.
  list.insert(list.end(), {Text(ids[0], u"APFI0"), I32D(ids[1], e1, {e1, e2}), F64C(ids[2], 0.0, -kLargest, kLargest),
                           F64C(ids[3], 0.0, -kLargest, kLargest), I32D(ids[4], 10050, {10050})});
}

// In the order the initializers run them.
inline const std::vector<tEntry>& referenceList() {
  // Built on the first call and shared afterwards; the reference stays valid until the program
  // ends, and a caller that needs other values works on a copy.
  static const std::vector<tEntry> kList = [] {
    std::vector<tEntry> l = {
        Text(0x1316, u"None"),
        F64D(0x1315, 1e7, {1e7, 2e7}),
        List(0x226E),
        U32C(0x18EB, 100000, 2, 4294967295),
        F64C(0x1303, 1e8, kSmallestNormal, 1e8),
        Text(0x1308, u"100MHzTimebase"),
        I32D(0x18EC, 10280, {10280, 10171}),
        I32D(0x1301, 10280, {10280, 10171}),
    };
    appendFilterGroup(l, 0x221E);
    // 0x1393 has only two trigger types here, 10150 and 10230; the sets with analog triggers widen
    // it through kAnalogTriggers.
    l.insert(l.end(),
             {U32(0x22ED, 100), U32(0x22EE, 0), I32D(0x22EF, 12523, {12523, 12524, 12525}),
              F64C(0x1344, 1000.0, kSmallestNormal, 1e8), I32D(0x1393, 10230, {10150, 10230}),
              F64C(0x1856, 4.0, -kLargest, kLargest), I32D(0x18C8, 10304, {10286, 10364, 10304}),
              U32D(0x190F, 0, {0, 1}), Text(0x1407, u"PFI6"), I32D(0x1404, 10280, {10280, 10171}), List(0x0584)});
    appendFilterGroup(l, 0x2223);
    l.insert(l.end(), {I32D(0x1419, 10230, {10150, 10230}), U32C(0x1445, 2, 2, 4294967295), Text(0x1434, u"PFI7"),
                       I32D(0x1430, 10280, {10280, 10171}), List(0x0590)});
    appendFilterGroup(l, 0x2ED7);
    // Each analog group is followed by the filter group that belongs to it, here 0x2EE6. These two
    // pairs belong to the trigger of 0x1419 and run before those of 0x1393, which come after the
    // export lists.
    appendAnalogGroup(l, {0x1424, 0x1423, 0x1422, 0x1421, 0x2235}, 10280, 10171);
    appendFilterGroup(l, 0x2EE6);
    appendAnalogGroup(l, {0x1426, 0x1427, 0x1429, 0x1428, 0x1857}, 10163, 10208);
    appendFilterGroup(l, 0x2EEB);
    l.insert(l.end(), {List(0x2195), List(0x2196), U32D(0x2EFA, 1, {0, 1}), List(0x2197), U32D(0x2194, 0, {1}),
                       I32D(0x224F, 12487, {12511, 12487}), U32(0x2250, 4294967295), F64C(0x2554, 0.0, 0.0, 1e6),
                       U64(0x2314, 0), U32(0x2552, 0), U32(0x2553, 0), I32D(0x1347, 10390, {10388, 10390, 12504})});
    appendAnalogGroup(l, {0x1398, 0x1397, 0x1396, 0x1395, 0x2233}, 10280, 10171);
    appendFilterGroup(l, 0x2EE1);
    appendAnalogGroup(l, {0x1400, 0x1401, 0x1403, 0x1402, 0x2234}, 10163, 10208);
    appendFilterGroup(l, 0x2EFF);
    l.insert(l.end(), {I32D(0x1366, 10230, {10152, 10230}), Text(0x1379, u"PFI1"), I32D(0x1380, 10192, {10192, 10214}),
                       List(0x1615)});
    appendFilterGroup(l, 0x2228);
    appendAnalogGroup(l, {0x1370, 0x1371, 0x1369, 0x1368, 0x2236}, 10093, 10107);
    appendFilterGroup(l, 0x2EF0);
    appendAnalogGroup(l, {0x1373, 0x1374, 0x1376, 0x1375, 0x2237}, 10199, 10251);
    appendFilterGroup(l, 0x2EF5);
    l.insert(l.end(), {I32D(0x2F80, 10230, {15888, 15889, 10230}), I32D(0x1300, 10123, {10178, 10123, 12522}),
                       U64(0x1310, 1000), Text(0x1852, u"di/SampleClockTimebase"), List(0x1663)});
    // The tally for a change to the list: ten filter groups and six analog groups of five make 80,
    // the single entries 8 + 11 + 5 + 12 + 4 + 5 make 45, together 125.
    return l;
  }();
  return kList;
}

// A value set: the entries it changes.
struct tValueSet {
  const char* name;
  // Each change is a complete entry with its value and whole set, not just what is added; an empty
  // list stands for the reference values.
  std::vector<tEntry> changes;
};

// Against the reference list, 0x1393 and 0x1419 gain 10099 and 10103, and 0x1366 gains 10101 and
// 10103; the value stays 10230. The sets below pick these by index and copy them, so the order
// here matters.
inline const tEntry kAnalogTriggers[] = {I32D(0x1393, 10230, {10099, 10103, 10150, 10230}),
                                         I32D(0x1419, 10230, {10099, 10103, 10150, 10230}),
                                         I32D(0x1366, 10230, {10101, 10103, 10152, 10230})};
inline const tEntry kThreeReferenceRates = F64D(0x1315, 1e7, {1e7, 2e7, 1e8});
// Leaves out 12522, which the reference list allows for 0x1300.
inline const tEntry kUSBSampleModes = I32D(0x1300, 10123, {10178, 10123});

inline const tValueSet kDigitalTriggers{"digital-trigger boards", {}};
inline const tValueSet kAnalogTriggerBoards{"analog-trigger boards",
                                            {kAnalogTriggers[0], kAnalogTriggers[1], kAnalogTriggers[2]}};
inline const tValueSet kDigitalTriggerModules{"digital-trigger modules", {kThreeReferenceRates}};
inline const tValueSet kStandardModules{
    "standard modules", {kThreeReferenceRates, kAnalogTriggers[0], kAnalogTriggers[1], kAnalogTriggers[2]}};
// The value has to move along with the set: the reference value 1e7 would lie outside {1e8}.
inline const tValueSet kFixedReferenceModules{
    "fixed 100 MHz reference modules",
    {F64D(0x1315, 1e8, {1e8}), kAnalogTriggers[0], kAnalogTriggers[1], kAnalogTriggers[2]}};
// Reference rates and trigger types stay as they are; the full set differs from this one only by
// the three analog trigger entries.
inline const tValueSet kUSBRestricted{"USB restricted set", {kUSBSampleModes}};
inline const tValueSet kUSBFull{"USB full set",
                                {kAnalogTriggers[0], kAnalogTriggers[1], kAnalogTriggers[2], kUSBSampleModes}};

// The entries a product of the set ends with.
inline std::vector<tEntry> entriesOf(const tValueSet& set) { return withChanges(referenceList(), set.changes); }

}  // namespace nQVTEST000::nDITimingEntries
