// The counter lists of the board and non-Meld USB products, of the Meld USB
// transport and of the student device read back whole, the task-level lists and those of the task
// kinds, and the frequency-output lists every product shares: each list, run on a
// provider holding exactly its attributes in their owners' types, asks for
// them in the order of the list and leaves each with its default in its
// three copies and its range.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "module/initializers/counterInitializers.h"
#include "testsupport/attributeStore.h"
#include "testsupport/initializerEntries.h"

namespace {

using namespace nQVTEST000::nEntries;
using nQVTEST000::tAttributeStore;
using nQVTRAX100::tStatus2;
using V = nQVTEST000::tValueType;

constexpr double kTinyPositive = 2.23e-308;

// The five entries of a filter-line group at n.
std::vector<tEntry> filterLine(uint32_t n) {
  return {U32D(n, 0, {1, 0}), F64C(n + 1, 0.0, -kLargest, kLargest), Text(n + 2, u"100MHzTimebase"),
          F64C(n + 3, 1e8, kTinyPositive, 1e8), U32D(n + 4, 0, {1, 0})};
}

std::vector<tEntry> joined(std::initializer_list<std::vector<tEntry>> parts) {
  std::vector<tEntry> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<double> kWaitModes = {12523, 12524, 12525, 12547};

const std::vector<tEntry>& taskList() {
  static const std::vector<tEntry> kList = {
      U64(0x186C, 1000),
      U64C(0x230A, 255, 0, 255),
      U64(0x186D, 1000),
      U64C(0x230B, 127, 2, 127),
      I32D(0x1211, 10159, {10159, 10252}),
      I32D(0x2232, 12523, kWaitModes),
      F64C(0x22B0, 0.001, 0.0, 4294967.295),
      I32D(0x1453, 10097, {10097, 10158}),
      I32D(0x22B1, 12547, kWaitModes),
      F64C(0x22B2, 0.001, 0.0, 4294967.295),
      U32D(0x2319, 0, {1, 0}),
  };
  return kList;
}

const std::vector<tEntry>& timingList() {
  static const std::vector<tEntry> kList = joined({
      {
          I32D(0x1347, 10390, {10390, 10388, 10451}),
          I32D(0x1300, 10178, {10178, 12522, 10123}),
          U64(0x1310, 1000),
          List(0x1717),
          I32D(0x174F, 10307, {10265, 10307}),
          I32D(0x1718, 10095, {10095, 10096}),
          I32D(0x186A, 10214, {10214, 10192}),
          List(0x1663),
          List(0x226E),
          F64C(0x1315, 0.0, -kLargest, kLargest),
          Text(0x1316, u"None"),
          F64C(0x1344, 0.0, 0.0, 1e8),
          Text(0x1852, u""),
          I32D(0x1301, 10280, {10280, 10171}),
          F64C(0x1303, 0.0, 0.0, 1e8),
          Text(0x1308, u""),
          I32D(0x18EC, 10280, {10280, 10171}),
          U32(0x2250, 4294967295.0),
          I32D(0x224F, 12487, {12487, 12530, 12494}),
      },
      filterLine(0x221E),
      {
          U64(0x2314, 0),
          U64(0x2315, 0),
          U32(0x2552, 0),
          U32(0x2553, 0),
          I32D(0x2961, 14615, {14615, 14616}),
          I32D(0x2EFC, 15862, {15862, 15863}),
          I32D(0x2EFD, 14615, {14615, 14616}),
          U32(0x22ED, 100),
          U32(0x22EE, 0),
          I32D(0x22EF, 12523, {12523, 12524, 12525}),
          I32D(0x231A, 12523, {12523, 12524}),
      },
  });
  return kList;
}

const std::vector<tEntry>& timingList2() {
  static const std::vector<tEntry> kList = joined({
      {I32D(0x1393, 10230, {10230, 10150}), Text(0x1407, u""), I32D(0x1404, 10280, {10280, 10171}),
       U32D(0x190F, 0, {1, 0})},
      filterLine(0x2223),
      {I32D(0x1366, 10230, {10230, 10152}), Text(0x1379, u"Low"), I32D(0x1380, 10192, {10214, 10192})},
      filterLine(0x2228),
      {I32D(0x1414, 10230, {10230, 10150}), Text(0x1417, u"PFI0"), I32D(0x1415, 10280, {10280, 10171})},
      filterLine(0x222D),
      {I32D(0x2F80, 10230, {15888, 15889, 10230})},
  });
  return kList;
}

const std::vector<tEntry>& channelList() {
  static const std::vector<tEntry> kList = {
      I32D(0x187F, 10131, {10131, 10132}),
      I32D(0x18A0, 10125, {10179, 10256, 10359, 10289, 10267, 15864, 15865, 15866, 10360, 10361, 10125}),
      I32D(0x18B5, 10119, {10119, 10269, 10268}),
      Text(0x1926, u""),
      U32D(0x2EC8, 0, {1, 0}),
      U32D(0x3046, 0, {0, 1}),
  };
  return kList;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kU32Max = 4294967295.0;
const std::vector<double> kOutputTransfers = {10264, 10204, 10054, 12590};
const std::vector<double> kEdges = {10280, 10171};
const std::vector<double> kOneZero = {1, 0};

const std::vector<tEntry> kCommon = {
    F64C(0x189C, 125000000, -kLargest, kLargest),
    F64C(0x189D, 0.0, -kLargest, kLargest),
    I32D(0x0200, 10264, kOutputTransfers),
    I32D(0x2EFB, 10241, {10241}),
    U32D(0x2ED2, 0, kOneZero),
    U32D(0x0148, 0, {0}),
    I32D(0x0149, 10214, {10214}),
    U32D(0x0150, 0, {0}),
    U32D(0x2239, 1, {1, 2, 8}),
    U32D(0x3004, 0, {0}),
    U32D(0x2A92, 0, {0}),
};
const std::vector<tEntry> kCommon2 = joined(
    {{Text(0x0143, u"100MHzTimebase"), I32D(0x0142, 10280, kEdges), F64C(0x18B2, 1e8, 0.0, 1e8), U32D(0x21AC, 1, {1})},
     filterLine(0x2271)});
const std::vector<tEntry> kKind2Common = joined({
    {Text(0x0339, u"100MHzTimebase"), I32D(0x0341, 10280, kEdges), F64C(0x18C2, 1e8, kTinyPositive, 1e8),
     U32C(0x0295, 0, 0, 255), I32D(0x2ECC, 10264, kOutputTransfers), I32D(0x2ECD, 10242, {10242}),
     U32D(0x2ED3, 0, kOneZero), U32D(0x2ECB, 0, kOneZero), U32D(0x2EC9, 0, kOneZero), U32D(0x0293, 0, {0}),
     I32D(0x0294, 10214, {10214}), U32D(0x226D, 1, {1, 2, 8})},
    filterLine(0x2276),
    {U32D(0x3005, 0, {0}), U32D(0x2A93, 0, {0})},
});
const std::vector<tEntry> kKind1 = joined({
    {I32D(0x0696, 10128, {10128, 10124, 10326}), U32C(0x0698, 0, 0, kU32Max), I32D(0x0697, 10280, kEdges),
     U32D(0x21AC, 1, {1})},
    filterLine(0x21F1),
    filterLine(0x21F6),
    {U32D(0x2FAF, 0, kOneZero), U32C(0x2FB0, 0, 0, kU32Max), I32D(0x2FB2, 10280, kEdges)},
    filterLine(0x2FB3),
});
const std::vector<tEntry> kKind2V1 = {I32D(0x1170, 10214, {10214, 10192}),
                                      U32C(0x1169, 10000, 2, kU32Max),
                                      U32C(0x1171, 10000, 2, kU32Max),
                                      U32C(0x0298, 0, 0, kU32Max),
                                      U32D(0x190E, 0, {0}),
                                      U32D(0x22FF, 0, {0})};
const std::vector<tEntry> kKind2V2 = {I32D(0x1170, 10214, {10214, 10192}),
                                      I32D(0x18D6, 10364, {10364}),
                                      F64C(0x18BA, 0.0005, 0.0, kInfinity),
                                      F64C(0x18BB, 0.0005, 0.0, kInfinity),
                                      F64C(0x18BC, 0.0, 0.0, kInfinity),
                                      U32D(0x190E, 0, {0}),
                                      U32D(0x22FF, 0, {0})};
const std::vector<tEntry> kKind2V3 = {I32D(0x1170, 10214, {10214, 10192}),
                                      I32D(0x18D5, 10373, {10373}),
                                      F64C(0x1178, 1000.0, kTinyPositive, 25000000),
                                      F64C(0x1176, 0.5, 1.1920929665620903e-07, 0.9999998807907033),
                                      F64C(0x0299, 0.0, 0.0, kInfinity),
                                      U32D(0x190E, 0, {0}),
                                      U32D(0x22FF, 0, {0})};
// Kinds 3 and 4: one shape, other identifiers.
std::vector<tEntry> edgeCounting(const std::vector<uint32_t>& ids, int32_t units) {
  return joined(
      {{I32D(ids[0], units, {static_cast<double>(units), 10304, 10065}), I32D(ids[1], 10280, kEdges),
        I32D(ids[2], 10105, {10105, 10157, 10205}), F64C(ids[3], 0.001, 1e-07, kInfinity), U32C(ids[4], 4, 4, kU32Max)},
       filterLine(ids[5]),
       {U32D(ids[6], 1, kOneZero)}});
}
const std::vector<tEntry> kKind5 =
    joined({{I32D(0x18AF, 10364, {10364, 10304, 10065}), I32D(0x22FE, 10280, kEdges)}, filterLine(0x2219)});
const std::vector<tEntry> kKind6 =
    joined({{I32D(0x18AC, 10364, {10364, 10304, 10065}), I32D(0x0833, 10280, kEdges), I32D(0x0834, 10280, kEdges)},
            filterLine(0x220F),
            filterLine(0x2214)});
const std::vector<tEntry> kKind7 =
    joined({{I32D(0x0823, 10364, {10364, 10304, 10065}), I32D(0x0825, 10280, kEdges)}, filterLine(0x220A)});
// Counter 2's copy bounds 0x21FC below, its default left at 0.0.
std::vector<tEntry> kind8And9(bool counter2) {
  std::vector<tEntry> line = filterLine(0x21FB);
  if (counter2) line[1] = F64C(0x21FC, 0.0, 2.5e-08, kInfinity);
  return joined({{I32D(0x21E6, 10092, {10090, 10091, 10092, 10313}), U32D(0x0890, 0, kOneZero),
                  F64C(0x0888, 0.0, -kInfinity, kInfinity), I32D(0x0889, 10040, {10040, 10041, 10042, 10043})},
                 line,
                 filterLine(0x2200),
                 filterLine(0x2205)});
}
const std::vector<tEntry> kKind8 = {I32D(0x18A9, 10219, {10219, 10379, 10304, 10065}),
                                    F64C(0x0915, 0.0, -kInfinity, kInfinity),
                                    F64C(0x0911, 1.0, kTinyPositive, kInfinity)};
const std::vector<tEntry> kKind9 = {I32D(0x18A6, 10146, {10146, 10273, 10304, 10065}),
                                    F64C(0x0881, 0.0, -kInfinity, kInfinity), U32C(0x0875, 24, 1, kU32Max)};
const std::vector<tEntry> kKind10V1 = joined({{I32D(0x2F15, 10280, kEdges)}, filterLine(0x2F16)});
const std::vector<tEntry> kKind10V2 =
    joined({{I32D(0x2F13, 10364, {10364}), I32D(0x2F0D, 10280, kEdges)}, filterLine(0x2F0E)});
const std::vector<tEntry> kKind10V3 =
    joined({{I32D(0x2F0B, 10373, {10373}), I32D(0x2F05, 10280, kEdges)}, filterLine(0x2F06)});

// The frequency-output lists.
const std::vector<tEntry> kFrequencyOutputChannel = {
    I32D(0x187F, 10132, {10132}), Text(0x1926, u""),
    I32D(0x18B5, 10119, {10119}), Text(0x18E1, u""),
    I32D(0x1170, 10214, {10214}), I32D(0x18D5, 10373, {10373}),
    F64C(0x1178, 2e7, 0.0, 2e7),  F64D(0x1176, 0.5, {0.5}),
    F64D(0x0299, 0.0, {0.0}),
};
const std::vector<tEntry> kFrequencyOutputTiming = {I32D(0x1347, 10451, {10451}), I32D(0x1300, 10123, {10123}),
                                                    U64(0x1310, 1000)};
const std::vector<tEntry> kFrequencyOutputTimingFull =
    joined({kFrequencyOutputTiming, {List(0x226E), F64C(0x1315, 0.0, -kLargest, kLargest), Text(0x1316, u"None")}});

// The student device's lists: the board's, with every filter line's enable
// fixed to 0, and their own changes.
const uint32_t kFilterLineStarts[] = {0x221E, 0x2223, 0x2228, 0x222D, 0x2271, 0x2276, 0x21F1,
                                      0x21F6, 0x2FB3, 0x21EC, 0x21E7, 0x2219, 0x220F, 0x2214,
                                      0x220A, 0x21FB, 0x2200, 0x2205, 0x2F16, 0x2F0E, 0x2F06};
std::vector<tEntry> lumoOf(std::vector<tEntry> board, const std::vector<tEntry>& changes) {
  for (tEntry& e : board) {
    for (const uint32_t n : kFilterLineStarts) {
      if (e.id == n) e = U32D(n, 0, {0});
    }
  }
  return withChanges(std::move(board), changes);
}
tEntry U64D(uint32_t id, double v, std::vector<double> values) {
  return {id, tEntryForm::u64, v, {}, tEntryRange::discrete, std::move(values)};
}

V typeOf(const tEntry& e) {
  switch (e.form) {
    case tEntryForm::u32:
      return V::u32;
    case tEntryForm::i32:
      return V::i32;
    case tEntryForm::u64:
      return V::u64;
    case tEntryForm::f64:
      return V::f64;
    case tEntryForm::text:
      return V::string;
    case tEntryForm::list:
      break;
  }
  return V::stringList;
}

TEST(CounterListsReadBack, EachListWritesItsEntriesInOrder) {
  const std::vector<tEntry> kKind3 = edgeCounting({0x18A3, 0x0852, 0x192C, 0x192D, 0x192E, 0x21EC, 0x2ED1}, 10364);
  const std::vector<tEntry> kKind4 = edgeCounting({0x18A1, 0x0799, 0x0144, 0x0145, 0x0147, 0x21E7, 0x2ED0}, 10373);
  const std::vector<tEntry> kKind8And9 = kind8And9(false);
  const std::vector<tEntry> kKind8And9Counter2 = kind8And9(true);
  using tList = void (*)(nQVQATA200::iAttributeProvider*, tStatus2&);
  const struct {
    const char* name;
    tList list;
    std::vector<tEntry> entries;
  } lists[] = {
      {"task", nQVTARNX100::initializeNotMeldUSBCounterTaskRVI, taskList()},
      {"timing", nQVTARNX100::initializeNotMeldUSBCounterTimingRVI, timingList()},
      {"timing 2", nQVTARNX100::initializeNotMeldUSBCounterTimingRVI2, timingList2()},
      {"channel", nQVTARNX100::initializeNotMeldUSBCounterChannelRVI, channelList()},
      {"common", nQVTARNX100::initializeNotMeldUSBCounterCommonRVI, kCommon},
      {"common 2", nQVTARNX100::initializeNotMeldUSBCounterCommonRVI2, kCommon2},
      {"kind 2 common", nQVTARNX100::initializeNotMeldUSBCounterKind2CommonRVI, kKind2Common},
      {"kind 1", nQVTARNX100::initializeNotMeldUSBCounterKind1RVI, kKind1},
      {"kind 2 variant 1", nQVTARNX100::initializeNotMeldUSBCounterKind2V1RVI, kKind2V1},
      {"kind 2 variant 2", nQVTARNX100::initializeNotMeldUSBCounterKind2V2RVI, kKind2V2},
      {"kind 2 variant 3", nQVTARNX100::initializeNotMeldUSBCounterKind2V3RVI, kKind2V3},
      {"kind 3", nQVTARNX100::initializeNotMeldUSBCounterKind3RVI, kKind3},
      {"kind 4", nQVTARNX100::initializeNotMeldUSBCounterKind4RVI, kKind4},
      {"kind 5", nQVTARNX100::initializeNotMeldUSBCounterKind5RVI, kKind5},
      {"kind 6", nQVTARNX100::initializeNotMeldUSBCounterKind6RVI, kKind6},
      {"kind 7", nQVTARNX100::initializeNotMeldUSBCounterKind7RVI, kKind7},
      {"kinds 8 and 9", nQVTARNX100::initializeNotMeldUSBCounterKind8And9RVI, kKind8And9},
      {"kinds 8 and 9, counter 2", nQVTARNX100::initializeNotMeldUSBCounterKind8And9RVIForCounter2, kKind8And9Counter2},
      {"kind 8", nQVTARNX100::initializeNotMeldUSBCounterKind8RVI, kKind8},
      {"kind 9", nQVTARNX100::initializeNotMeldUSBCounterKind9RVI, kKind9},
      {"kind 10 variant 1", nQVTARNX100::initializeNotMeldUSBCounterKind10V1RVI, kKind10V1},
      {"kind 10 variant 2", nQVTARNX100::initializeNotMeldUSBCounterKind10V2RVI, kKind10V2},
      {"kind 10 variant 3", nQVTARNX100::initializeNotMeldUSBCounterKind10V3RVI, kKind10V3},
      {"student device task", nQVTARNX100::initializeLumoCounterTaskRVI,
       lumoOf(taskList(), {U64D(0x186C, 0, {0}), U64D(0x186D, 0, {0})})},
      {"student device timing", nQVTARNX100::initializeLumoCounterTimingRVI,
       lumoOf(timingList(), {I32D(0x1347, 10390, {10390, 10451}), I32D(0x1300, 10178, {10178, 10123}),
                             I32D(0x174F, 10307, {10307})})},
      {"student device timing 2", nQVTARNX100::initializeLumoCounterTimingRVI2,
       lumoOf(timingList2(),
              {I32D(0x1393, 10230, {10230}), I32D(0x1366, 10230, {10230}), I32D(0x1414, 10230, {10230})})},
      {"student device channel", nQVTARNX100::initializeLumoCounterChannelRVI,
       lumoOf(channelList(),
              {I32D(0x18A0, 10125, {10179, 10256, 10359, 10267, 15864, 15865, 15866, 10360, 10361, 10125}),
               U32D(0x2EC8, 0, {0}), U32D(0x3046, 0, {0})})},
      {"student device common", nQVTARNX100::initializeLumoCounterCommonRVI,
       lumoOf(kCommon, {I32D(0x0200, 10264, {10264}), U32D(0x2ED2, 0, {0}), U32D(0x2239, 1, {1}),
                        U32C(0x3004, 4, 1, 16), U32I(0x2A92, 32768, 1024, 524288, 512)})},
      {"student device common 2", nQVTARNX100::initializeLumoCounterCommonRVI2, lumoOf(kCommon2, {})},
      {"student device kind 2 common", nQVTARNX100::initializeLumoCounterKind2CommonRVI,
       lumoOf(kKind2Common, {I32D(0x2ECC, 10264, {10264}), U32D(0x2ED3, 0, {0}), U32D(0x226D, 1, {1}),
                             U32C(0x3005, 4, 1, 16), U32I(0x2A93, 32768, 1024, 524288, 512)})},
      {"student device kind 1", nQVTARNX100::initializeLumoCounterKind1RVI,
       lumoOf(kKind1, {I32D(0x0696, 10128, {10128}), U32D(0x2FB3 + 4, 0, {0})})},
      {"student device kind 2 variant 1", nQVTARNX100::initializeLumoCounterKind2V1RVI, lumoOf(kKind2V1, {})},
      {"student device kind 2 variant 2", nQVTARNX100::initializeLumoCounterKind2V2RVI, lumoOf(kKind2V2, {})},
      {"student device kind 2 variant 3", nQVTARNX100::initializeLumoCounterKind2V3RVI, lumoOf(kKind2V3, {})},
      {"student device kind 3", nQVTARNX100::initializeLumoCounterKind3RVI,
       lumoOf(kKind3, {I32D(0x192C, 10105, {10105})})},
      {"student device kind 4", nQVTARNX100::initializeLumoCounterKind4RVI,
       lumoOf(kKind4, {I32D(0x0144, 10105, {10105})})},
      {"student device kind 5", nQVTARNX100::initializeLumoCounterKind5RVI, lumoOf(kKind5, {})},
      {"student device kind 6", nQVTARNX100::initializeLumoCounterKind6RVI, lumoOf(kKind6, {})},
      {"student device kind 7", nQVTARNX100::initializeLumoCounterKind7RVI, lumoOf(kKind7, {})},
      {"student device kinds 8 and 9", nQVTARNX100::initializeLumoCounterKind8And9RVI, lumoOf(kKind8And9, {})},
      {"student device kind 8", nQVTARNX100::initializeLumoCounterKind8RVI, lumoOf(kKind8, {})},
      {"student device kind 9", nQVTARNX100::initializeLumoCounterKind9RVI, lumoOf(kKind9, {})},
      {"student device kind 10 variant 1", nQVTARNX100::initializeLumoCounterKind10V1RVI, lumoOf(kKind10V1, {})},
      {"student device kind 10 variant 2", nQVTARNX100::initializeLumoCounterKind10V2RVI, lumoOf(kKind10V2, {})},
      {"student device kind 10 variant 3", nQVTARNX100::initializeLumoCounterKind10V3RVI, lumoOf(kKind10V3, {})},
      {"Meld device", nQVTARNX100::initializeMeldCounterDevice, taskList()},
      {"Meld timing A", nQVTARNX100::initializeMeldCounterTimingA,
       withChanges(timingList(), {I32D(0x1300, 10178, {10178, 10123})})},
      {"Meld timing B", nQVTARNX100::initializeMeldCounterTimingB, timingList2()},
      {"Meld channel", nQVTARNX100::initializeMeldCounterChannel, withChanges(channelList(), {U32D(0x3046, 0, {0})})},
      {"Meld output common", nQVTARNX100::initializeMeldCounterOutputCommon,
       withChanges(kKind2Common, {U32C(0x3005, 4, 1, 16), U32I(0x2A93, 32768, 1024, 524288, 512)})},
      {"Meld input common A", nQVTARNX100::initializeMeldCounterInputCommonA,
       withChanges(kCommon, {U32C(0x3004, 4, 1, 16), U32I(0x2A92, 32768, 1024, 524288, 512)})},
      {"Meld input common B", nQVTARNX100::initializeMeldCounterInputCommonB, kCommon2},
      {"Meld kind 1", nQVTARNX100::initializeMeldCounterKind1, kKind1},
      {"Meld kind 2 form 1", nQVTARNX100::initializeMeldCounterKind2Form1, kKind2V1},
      {"Meld kind 2 form 2", nQVTARNX100::initializeMeldCounterKind2Form2, kKind2V2},
      {"Meld kind 2 form 3", nQVTARNX100::initializeMeldCounterKind2Form3, kKind2V3},
      {"Meld kind 3", nQVTARNX100::initializeMeldCounterKind3, kKind3},
      {"Meld kind 4", nQVTARNX100::initializeMeldCounterKind4, kKind4},
      {"Meld kind 5", nQVTARNX100::initializeMeldCounterKind5, kKind5},
      {"Meld kind 6", nQVTARNX100::initializeMeldCounterKind6, kKind6},
      {"Meld kind 7", nQVTARNX100::initializeMeldCounterKind7, kKind7},
      {"Meld kinds 8 and 9", nQVTARNX100::initializeMeldCounterKind8and9,
       withChanges(kKind8And9, {F64C(0x0888, 0.0, 0.0, kInfinity)})},
      {"Meld kinds 8 and 9, counter 2", nQVTARNX100::initializeMeldCounterKind8and9ForCounter2,
       withChanges(kKind8And9Counter2, {F64C(0x0888, 0.0, 0.0, kInfinity)})},
      {"Meld kind 8", nQVTARNX100::initializeMeldCounterKind8,
       withChanges(kKind8, {F64C(0x0915, 0.0, 0.0, kInfinity)})},
      {"Meld kind 9", nQVTARNX100::initializeMeldCounterKind9,
       withChanges(kKind9, {F64C(0x0881, 0.0, 0.0, kInfinity)})},
      {"Meld kind 10 form 1", nQVTARNX100::initializeMeldCounterKind10Form1, kKind10V1},
      {"Meld kind 10 form 2", nQVTARNX100::initializeMeldCounterKind10Form2, kKind10V2},
      {"Meld kind 10 form 3", nQVTARNX100::initializeMeldCounterKind10Form3, kKind10V3},
      {"frequency-output channel", nQVTARNX100::initializeFREQOUTChannelRVI, kFrequencyOutputChannel},
      {"frequency-output timing", nQVTARNX100::initializeFREQOUTTimingRVI, kFrequencyOutputTiming},
      {"frequency-output timing, full", nQVTARNX100::initializeFREQOUTTimingRVIFull, kFrequencyOutputTimingFull},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    tAttributeStore store;
    std::vector<uint32_t> ids;
    for (const tEntry& e : l.entries) {
      store.add(e.id, typeOf(e));
      ids.push_back(e.id);
    }
    tStatus2 status;
    l.list(&store, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(store.lookups, ids);
    for (const tEntry& e : l.entries) expectEntry(store, e);
  }
}

}  // namespace
