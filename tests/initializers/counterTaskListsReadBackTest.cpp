// The task-level counter lists of the board and non-Meld USB products read
// back whole: each list, run on a provider holding exactly its attributes
// in their owners' types, asks for them in the order of the list and leaves
// each with its default in its three copies and its range.
#include <gtest/gtest.h>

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

TEST(CounterTaskListsReadBack, EachListWritesItsEntriesInOrder) {
  using tList = void (*)(nQVQATA200::iAttributeProvider*, tStatus2&);
  const struct {
    const char* name;
    tList list;
    const std::vector<tEntry>& entries;
  } lists[] = {
      {"task", nQVTARNX100::initializeNotMeldUSBCounterTaskRVI, taskList()},
      {"timing", nQVTARNX100::initializeNotMeldUSBCounterTimingRVI, timingList()},
      {"timing 2", nQVTARNX100::initializeNotMeldUSBCounterTimingRVI2, timingList2()},
      {"channel", nQVTARNX100::initializeNotMeldUSBCounterChannelRVI, channelList()},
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
