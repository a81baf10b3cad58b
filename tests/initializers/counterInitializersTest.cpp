/*
 * Runs the counter and frequency output initializers on in-memory attribute stores and checks what
 * they write and how they fail. A store is first filled with typed attributes; a driver created
 * from a class name then runs one operation, chosen by kind, counter and form, with the capability
 * record of a product. The store records each identifier asked for, and the helpers read states,
 * defaults and ranges back from it. Expected contents come from running the named lists directly,
 * or from literal values. The remaining tests cover refused arguments, incomplete records, errors
 * already in the status and failed allocations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generated/initializers/ranges/counterRanges.h"
#include "module/initializers/counterInitializers.h"
#include "testsupport/allocFaults.h"
#include "testsupport/attributeStore.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tCounterExpertDriver.h"

namespace {

using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::tAttributeStore;
using nQVTEST000::tCounterExpertDriver;
using nQVTEST000::tValueType;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
using V = tValueType;

// The tests tell the classes apart by comparing these pointers, not the text. A case must
// therefore name one of the constants; an equal string literal written in its place need not have
// the same address.
constexpr const char* kNotMeld = "nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer";
constexpr const char* kMeld = "nQVTARNX100::tKORACounterMeldUSBRVIInitializer";
constexpr const char* kLumo = "nQVTARNX100::tLumoCounterRVIInitializer";
constexpr const char* kNotMeldPath = "source\\qvmfxx\\kora\\rvi\\tKORACounterNotMeldUSBRVIInitializer";
constexpr const char* kLumoPath = "source\\qvmfxx\\kora\\rvi\\tLumoCounterRVIInitializer";
constexpr const char* kFreqOutPath = "source\\qvmfxx\\kora\\rvi\\tKORAFREQOUT_RVIInitializer";

// Keys for korauCapsOf, which gives the record a run reads its terminals from. The class and the
// record are chosen separately, so a test can pair a class that takes four counters with the
// record of the student device.
constexpr uint32_t kBoard = 0x7425C4C4;
constexpr uint32_t kSimulated = 0x7870;
constexpr uint32_t kStudent = 0x755B;
constexpr uint32_t kAOOnlyBoard = 0x7988C4C4;

// The value types the counter experts give the attributes, by the types of
// the counter lists' tables.
const std::vector<uint32_t> kI32s = {
    0x1211, 0x2232, 0x1453, 0x22B1, 0x1347, 0x1300, 0x174F, 0x1718, 0x186A, 0x1301, 0x18EC, 0x224F, 0x2961,
    0x2EFC, 0x2EFD, 0x22EF, 0x231A, 0x1393, 0x1404, 0x1366, 0x1380, 0x1414, 0x1415, 0x2F80, 0x187F, 0x18A0,
    0x18B5, 0x0200, 0x2EFB, 0x0149, 0x0142, 0x0341, 0x2ECC, 0x2ECD, 0x0294, 0x0696, 0x0697, 0x2FB2, 0x1170,
    0x18D6, 0x18D5, 0x18A3, 0x0852, 0x192C, 0x18A1, 0x0799, 0x0144, 0x18AF, 0x22FE, 0x18AC, 0x0833, 0x0834,
    0x0823, 0x0825, 0x21E6, 0x0889, 0x18A9, 0x18A6, 0x2F15, 0x2F13, 0x2F0D, 0x2F0B, 0x2F05};
const std::vector<uint32_t> kU32s = {0x2319, 0x2250, 0x2552, 0x2553, 0x22ED, 0x22EE, 0x190F, 0x2EC8, 0x3046, 0x2ED2,
                                     0x0148, 0x0150, 0x2239, 0x3004, 0x2A92, 0x21AC, 0x0295, 0x2ED3, 0x2ECB, 0x2EC9,
                                     0x0293, 0x226D, 0x3005, 0x2A93, 0x0698, 0x2FAF, 0x2FB0, 0x1169, 0x1171, 0x0298,
                                     0x190E, 0x22FF, 0x192E, 0x2ED1, 0x0147, 0x2ED0, 0x0890, 0x0875};
const std::vector<uint32_t> kU64s = {0x186C, 0x230A, 0x186D, 0x230B, 0x1310, 0x2314, 0x2315};
const std::vector<uint32_t> kF64s = {0x22B0, 0x22B2, 0x1315, 0x1344, 0x1303, 0x189C, 0x189D,
                                     0x18B2, 0x18C2, 0x18BA, 0x18BB, 0x18BC, 0x1178, 0x1176,
                                     0x0299, 0x192D, 0x0145, 0x0888, 0x0915, 0x0911, 0x0881};
const std::vector<uint32_t> kStrings = {0x1316, 0x1852, 0x1308, 0x1407, 0x1379, 0x1417, 0x1926, 0x0143, 0x0339};
const std::vector<uint32_t> kTerminals = {0x18C7, 0x21E1, 0x2FB1, 0x18E1, 0x18A4, 0x18A2, 0x18B0, 0x18AD,
                                          0x18AE, 0x18AA, 0x219D, 0x219E, 0x219F, 0x2F14, 0x2F0C, 0x2F04};
const std::vector<uint32_t> kLists = {0x1717, 0x1663, 0x226E};
const std::vector<uint32_t> kFilterLines = {0x221E, 0x2223, 0x2228, 0x222D, 0x2271, 0x2276, 0x21F1,
                                            0x21F6, 0x2FB3, 0x21EC, 0x21E7, 0x2219, 0x220F, 0x2214,
                                            0x220A, 0x21FB, 0x2200, 0x2205, 0x2F16, 0x2F0E, 0x2F06};

// Every attribute of the counter experts, each of its type.
void fillCounterStore(tAttributeStore& store) {
  // The type given here decides which as<T> finds the attribute later. An identifier put under the
  // wrong type would look as if it were absent to a list that writes another type.
  for (uint32_t id : kI32s) store.add(id, V::i32);
  for (uint32_t id : kU32s) store.add(id, V::u32);
  for (uint32_t id : kU64s) store.add(id, V::u64);
  for (uint32_t id : kF64s) store.add(id, V::f64);
  for (uint32_t id : kStrings) store.add(id, V::string);
  for (uint32_t id : kTerminals) store.add(id, V::string);
  for (uint32_t id : kLists) store.add(id, V::stringList);
  // Each base stands for five consecutive identifiers. Base 0x21FB, for example, gives 0x21FB as
  // u32, 0x21FC as f64, 0x21FD as string, 0x21FE as f64 and 0x21FF as u32, and the next base is
  // 0x2200. The 0x21FC of the counter 2 checks is thus the first double of its line.
  for (uint32_t n : kFilterLines) {
    store.add({{n, V::u32}, {n + 1, V::f64}, {n + 2, V::string}, {n + 3, V::f64}, {n + 4, V::u32}});
  }
}

// An attribute that is absent or not of type T counts as in range, so the caller can join the
// instantiations with && and let the one that matches decide. No range at all also passes, since
// nothing then limits the default.
template <class T>
bool defaultInRange(const tAttributeStore& store, uint32_t id, bool& typed) {
  nQVQATA200::tAttribute<T>* a = store.as<T>(id);
  if (a == nullptr) return true;
  typed = true;
  return a->getRange() == nullptr || a->getRange()->contains(a->getDefaultValue());
}

// The looked-up identifiers whose default lies outside its range.
std::vector<uint32_t> defaultsOutsideRanges(const tAttributeStore& store) {
  std::vector<uint32_t> out;
  for (uint32_t id : store.lookups) {
    bool typed = false;
    // Five types are tried in turn. An attribute of none of them, such as a string list, passes
    // each test and is not reported.
    bool ok = defaultInRange<int32_t>(store, id, typed) && defaultInRange<uint32_t>(store, id, typed) &&
              defaultInRange<uint64_t>(store, id, typed) && defaultInRange<double>(store, id, typed) &&
              defaultInRange<tCIString>(store, id, typed);
    if (!ok) out.push_back(id);
  }
  return out;
}

// Every identifier asked for was held and written.
std::vector<uint32_t> skippedOrUnwritten(const tAttributeStore& store) {
  std::vector<uint32_t> out;
  for (uint32_t id : store.lookups) {
    // An identifier goes on the list for either reason, missing from the store or present but not
    // in the initialized state, so an empty result proves that each lookup led to a write.
    nQVQATA200::tAttributeBase* a = store.find(id);
    if (a == nullptr || a->getValueState() != nQVQATA200::kValueStateInitialized) out.push_back(id);
  }
  return out;
}

// A missing attribute gives 0xFFFFFFFF instead of a real state, so a comparison with the
// constructed or the initialized state fails for it.
uint32_t stateOf(const tAttributeStore& store, uint32_t id) {
  nQVQATA200::tAttributeBase* a = store.find(id);
  return a != nullptr ? a->getValueState() : 0xFFFFFFFFu;
}

// The double attribute's range bounds, or NaN when it has none.
std::pair<double, double> boundsOf(const tAttributeStore& store, uint32_t id) {
  // NaN equals nothing, not even itself, so a check of the bounds with EXPECT_EQ fails when the
  // attribute or its range is missing, whatever number was expected.
  auto* a = store.as<double>(id);
  nQVQATA200::iRange<double>* r = a != nullptr ? a->getRange() : nullptr;
  if (r == nullptr) return {std::nan(""), std::nan("")};
  return {r->minimum(), r->maximum()};
}

// A missing attribute, or one of another type, gives T{}, that is 0. Comparing two stores may rely
// on this, as both sides then give 0. Where 0 is the expected value, another check has to show
// that the attribute is there.
template <class T>
T defaultOf(const tAttributeStore& store, uint32_t id) {
  auto* a = store.as<T>(id);
  return a != nullptr ? a->getDefaultValue() : T{};
}

std::u16string text(const tAttributeStore& store, uint32_t id) {
  auto* a = store.as<tCIString>(id);
  // The placeholder keeps a missing attribute apart from one whose default is the empty string.
  return a != nullptr ? std::u16string(a->getDefaultValue().c_str()) : u"<none>";
}

// The counters field is the number of counters the complete run tries for the class. The student
// device's class is run with two, the others with four.
struct tClassCase {
  const char* name;
  uint32_t product;
  uint32_t counters;
};
const tClassCase kClasses[] = {{kNotMeld, kBoard, 4}, {kMeld, kSimulated, 4}, {kLumo, kStudent, 2}};

// Kinds 2 and 10 come in three forms and the other nine kinds in one, which makes 15 runs for each
// counter: 60 for a class with four counters and 30 for the one with two.
TEST(CounterInitializers, EveryOperationOnACompleteProviderWritesEachDefaultWithinItsRange) {
  for (const tClassCase& c : kClasses) {
    tStatus2 created;
    tCounterExpertDriver driver(c.name, created);
    ASSERT_NE(driver.initializer(), nullptr) << c.name;
    const auto* caps = nQVTEST000::korauCapsOf(c.product);
    for (uint32_t kind = 0; kind <= 10; ++kind) {
      const bool forms = kind == 2 || kind == 10;
      // The loop bounds do the selection: forms 1 to 3 where the kind has forms, otherwise a
      // single pass with form 0.
      for (uint32_t form = forms ? 1 : 0; form <= (forms ? 3u : 0u); ++form) {
        for (uint32_t counter = 0; counter < c.counters; ++counter) {
          // Each run needs a store of its own. Lookups and states pile up in a store, and writes
          // left by an earlier run would hide an entry that this one skipped.
          tAttributeStore store;
          fillCounterStore(store);
          tStatus2 status;
          driver.run(kind, counter, form, caps, &store, status);
          SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind) + " form " + std::to_string(form) +
                       " counter " + std::to_string(counter));
          EXPECT_EQ(status.getCode(), 0);
          EXPECT_FALSE(store.lookups.empty());
          EXPECT_EQ(skippedOrUnwritten(store), std::vector<uint32_t>{});
          // Counter 2 keeps 0x21FC at 0.0 below its range on purpose.
          const bool counter2Line = (kind == 8 || kind == 9) && counter == 2;
          // For counter 2 the default 0.0 lies below the minimum of 2.5e-08 that its own list
          // sets, so exactly this identifier must be reported; an empty result would also be a
          // failure.
          EXPECT_EQ(defaultsOutsideRanges(store),
                    counter2Line ? std::vector<uint32_t>{0x21FC} : std::vector<uint32_t>{});
        }
      }
    }
  }
}

// Prints nothing when the attribute is not of type T, so writesOf can call it for each numeric
// type and get the text of the one that fits. Without a range the line ends after the default,
// which keeps an entry without a range distinct from one with a range.
template <class T>
void describeNumber(const tAttributeStore& store, uint32_t id, std::ostringstream& out) {
  nQVQATA200::tAttribute<T>* a = store.as<T>(id);
  if (a == nullptr) return;
  out << a->getDefaultValue();
  const nQVQATA200::iRange<T>* r = a->getRange();
  if (r == nullptr) return;
  out << " kind " << static_cast<int>(r->kind()) << " {";
  // The values are printed one by one, followed by bounds and step, so two ranges with equal
  // bounds but different members or a different kind still give different text.
  for (uint64_t i = 0; i < r->count(); ++i) out << r->valueAt(i) << ",";
  out << "} " << r->minimum() << ".." << r->maximum() << "/" << r->step();
}

// Each looked-up attribute in lookup order with its default and its range,
// leaving out the default terminals, which come from the record.
std::vector<std::string> writesOf(const tAttributeStore& store) {
  std::vector<std::string> out;
  for (uint32_t id : store.lookups) {
    // The terminals have to be left out because the stores compared are filled in two ways: the
    // driver takes terminals from a record, while the named lists are run without one.
    if (std::find(kTerminals.begin(), kTerminals.end(), id) != kTerminals.end()) continue;
    std::ostringstream line;
    // Only the identifier is hexadecimal; std::dec switches back before the values. Seventeen
    // significant digits are enough to tell any two different doubles apart.
    line << std::hex << "0x" << id << std::dec << std::setprecision(17) << " ";
    describeNumber<int32_t>(store, id, line);
    describeNumber<uint32_t>(store, id, line);
    describeNumber<uint64_t>(store, id, line);
    describeNumber<double>(store, id, line);
    if (store.as<tCIString>(id) != nullptr) {
      // Strings are written as code unit numbers, each with a dot, so text outside ASCII needs no
      // conversion. "None" becomes 78.111.110.101. in the line.
      for (char16_t c : text(store, id)) line << static_cast<uint32_t>(c) << ".";
    }
    out.push_back(line.str());
  }
  return out;
}

// Every named counter list by the name of its data.
using tList = void (*)(nQVQATA200::iAttributeProvider*, tStatus2&);
// QV_COUNTER_LISTS applies this macro to its lists, and each application yields one map entry: the
// data's name as text and the address of the function. The trailing comma separates the entries. A
// list added there is thus found by name without a change here.
#define QV_NAMED_LIST(name, data) {#data, nQVTARNX100::name},
const std::map<std::string, tList> kListsByName = {QV_COUNTER_LISTS(QV_NAMED_LIST)};
#undef QV_NAMED_LIST

// Which lists each operation runs, in their order, per class: the shared
// lists, then the counter's own.  The lists are named after the class's
// prefix; kind 0 is the three task-level operations.
TEST(CounterInitializers, EachKindRunsItsClasssListsInOrder) {
  // The lists field holds short names separated by blanks; the class's prefix is put in front of
  // them, so one spelling can serve two classes. Their order is part of the expectation.
  struct tCase {
    const char* cls;
    uint32_t kind, form, counter;
    const char* lists;
  };
  const tCase cases[] = {
      {kNotMeld, 0, 0, 0, "TaskRVI TimingRVI TimingRVI2 ChannelRVI"},
      {kNotMeld, 1, 0, 0, "CommonRVI Kind1RVI"},
      {kNotMeld, 2, 1, 0, "Kind2CommonRVI Kind2V1RVI"},
      {kNotMeld, 2, 2, 0, "Kind2CommonRVI Kind2V2RVI"},
      {kNotMeld, 2, 3, 0, "Kind2CommonRVI Kind2V3RVI"},
      {kNotMeld, 3, 0, 0, "CommonRVI CommonRVI2 Kind3RVI"},
      {kNotMeld, 4, 0, 0, "CommonRVI CommonRVI2 Kind4RVI"},
      {kNotMeld, 5, 0, 0, "CommonRVI CommonRVI2 Kind5RVI"},
      {kNotMeld, 6, 0, 0, "CommonRVI CommonRVI2 Kind6RVI"},
      {kNotMeld, 7, 0, 0, "CommonRVI CommonRVI2 Kind7RVI"},
      {kNotMeld, 8, 0, 0, "CommonRVI Kind8And9RVI Kind8RVI"},
      {kNotMeld, 8, 0, 2, "CommonRVI Kind8And9RVICounter2 Kind8RVI"},
      {kNotMeld, 9, 0, 3, "CommonRVI Kind8And9RVI Kind9RVI"},
      {kNotMeld, 9, 0, 2, "CommonRVI Kind8And9RVICounter2 Kind9RVI"},
      {kNotMeld, 10, 1, 0, "CommonRVI CommonRVI2 Kind10V1RVI"},
      {kNotMeld, 10, 2, 0, "CommonRVI CommonRVI2 Kind10V2RVI"},
      {kNotMeld, 10, 3, 0, "CommonRVI CommonRVI2 Kind10V3RVI"},
      {kMeld, 0, 0, 0, "Device TimingA TimingB Channel"},
      {kMeld, 1, 0, 0, "InputCommonA Kind1"},
      {kMeld, 2, 1, 0, "OutputCommon Kind2Form1"},
      {kMeld, 2, 2, 0, "OutputCommon Kind2Form2"},
      {kMeld, 2, 3, 0, "OutputCommon Kind2Form3"},
      {kMeld, 3, 0, 0, "InputCommonA InputCommonB Kind3"},
      {kMeld, 4, 0, 0, "InputCommonA InputCommonB Kind4"},
      {kMeld, 5, 0, 0, "InputCommonA InputCommonB Kind5"},
      {kMeld, 6, 0, 0, "InputCommonA InputCommonB Kind6"},
      {kMeld, 7, 0, 0, "InputCommonA InputCommonB Kind7"},
      {kMeld, 8, 0, 1, "InputCommonA Kind8and9 Kind8"},
      {kMeld, 8, 0, 2, "InputCommonA Kind8and9Counter2 Kind8"},
      {kMeld, 9, 0, 0, "InputCommonA Kind8and9 Kind9"},
      {kMeld, 9, 0, 2, "InputCommonA Kind8and9Counter2 Kind9"},
      {kMeld, 10, 1, 0, "InputCommonA InputCommonB Kind10Form1"},
      {kMeld, 10, 2, 0, "InputCommonA InputCommonB Kind10Form2"},
      {kMeld, 10, 3, 0, "InputCommonA InputCommonB Kind10Form3"},
      {kLumo, 0, 0, 0, "TaskRVI TimingRVI TimingRVI2 ChannelRVI"},
      {kLumo, 1, 0, 0, "CommonRVI Kind1RVI"},
      {kLumo, 2, 1, 1, "Kind2CommonRVI Kind2V1RVI"},
      {kLumo, 2, 2, 1, "Kind2CommonRVI Kind2V2RVI"},
      {kLumo, 2, 3, 1, "Kind2CommonRVI Kind2V3RVI"},
      {kLumo, 3, 0, 0, "CommonRVI CommonRVI2 Kind3RVI"},
      {kLumo, 4, 0, 0, "CommonRVI CommonRVI2 Kind4RVI"},
      {kLumo, 5, 0, 0, "CommonRVI CommonRVI2 Kind5RVI"},
      {kLumo, 6, 0, 0, "CommonRVI CommonRVI2 Kind6RVI"},
      {kLumo, 7, 0, 0, "CommonRVI CommonRVI2 Kind7RVI"},
      {kLumo, 8, 0, 1, "CommonRVI Kind8And9RVI Kind8RVI"},
      {kLumo, 9, 0, 0, "CommonRVI Kind8And9RVI Kind9RVI"},
      {kLumo, 10, 1, 1, "CommonRVI CommonRVI2 Kind10V1RVI"},
      {kLumo, 10, 2, 0, "CommonRVI CommonRVI2 Kind10V2RVI"},
      {kLumo, 10, 3, 0, "CommonRVI CommonRVI2 Kind10V3RVI"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " kind " + std::to_string(c.kind) + " form " + std::to_string(c.form) +
                 " counter " + std::to_string(c.counter) + ": " + c.lists);
    // The pointer comparison selects both the prefix and the record. For kNotMeld, "TaskRVI" is
    // looked up as kNotMeldUSBCounterTaskRVI.
    const bool meld = c.cls == kMeld, lumo = c.cls == kLumo;
    const std::string prefix = meld ? "kMeldCounter" : lumo ? "kLumoCounter" : "kNotMeldUSBCounter";
    tStatus2 status;
    tAttributeStore actual, expected;
    fillCounterStore(actual);
    fillCounterStore(expected);
    std::istringstream names(c.lists);
    // The lists are run one after another on the same store, so its lookups end up in the order in
    // which the operation is expected to make them. An unknown name stops the test before a
    // missing function could be called.
    for (std::string name; names >> name;) {
      const auto found = kListsByName.find(prefix + name);
      ASSERT_NE(found, kListsByName.end()) << name;
      found->second(&expected, status);
    }
    tCounterExpertDriver driver(c.cls, status);
    // The expected store has seen no record at all. The record given here can show only in the
    // terminals, which the comparison leaves out.
    driver.run(c.kind, c.counter, c.form,
               nQVTEST000::korauCapsOf(lumo   ? kStudent
                                       : meld ? kSimulated
                                              : kBoard),
               &actual, status);
    // The status has passed through the expected lists, the creation of the driver and the
    // operation, so one check covers them all.
    ASSERT_EQ(status.getCode(), 0);
    // Without this, an operation and a set of lists that both did nothing would compare as equal.
    EXPECT_FALSE(actual.lookups.empty());
    EXPECT_EQ(writesOf(actual), writesOf(expected));
  }
}

TEST(CounterInitializers, DefaultTerminalsComeFromTheRecordsTables) {
  struct tCase {
    const char* cls;
    uint32_t product, kind, form, counter, id;
    std::u16string terminal;
  };
  // The cases vary one thing at a time where they can. Kind 1 on counter 0 writes three terminals,
  // PFI8, PFI10 and PFI9, and kind 3 of the student device gives PFI1 for counter 0 but PFI5 for
  // counter 1.
  const tCase cases[] = {
      {kNotMeld, kBoard, 1, 0, 0, 0x18C7, u"PFI8"},       {kNotMeld, kBoard, 1, 0, 0, 0x21E1, u"PFI10"},
      {kNotMeld, kBoard, 1, 0, 0, 0x2FB1, u"PFI9"},       {kNotMeld, kBoard, 2, 1, 0, 0x18E1, u"PFI12"},
      {kNotMeld, kBoard, 6, 0, 3, 0x18AD, u"PFI7"},       {kNotMeld, kBoard, 8, 0, 1, 0x219D, u"PFI3"},
      {kNotMeld, kBoard, 10, 3, 2, 0x2F04, u"PFI1"},      {kNotMeld, kAOOnlyBoard, 3, 0, 2, 0x18A4, u"PFI6"},
      {kNotMeld, kAOOnlyBoard, 3, 0, 3, 0x18A4, u"PFI1"}, {kLumo, kStudent, 3, 0, 0, 0x18A4, u"PFI1"},
      {kLumo, kStudent, 3, 0, 1, 0x18A4, u"PFI5"},        {kLumo, kStudent, 2, 2, 1, 0x18E1, u"PFI7"},
      {kLumo, kStudent, 9, 0, 1, 0x219E, u"PFI6"},        {kMeld, kSimulated, 1, 0, 3, 0x18C7, u"PFI5"},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    tCounterExpertDriver driver(c.cls, status);
    tAttributeStore store;
    fillCounterStore(store);
    driver.run(c.kind, c.counter, c.form, nQVTEST000::korauCapsOf(c.product), &store, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(text(store, c.id), c.terminal) << c.cls << " kind " << c.kind << " counter " << c.counter;
  }
}

TEST(CounterInitializers, TheStudentDevicesCountersDifferOnlyInTheirTerminals) {
  tStatus2 status;
  tCounterExpertDriver driver(kLumo, status);
  tAttributeStore first, second;
  fillCounterStore(first);
  fillCounterStore(second);
  const auto* caps = nQVTEST000::korauCapsOf(kStudent);
  // Same kind, form and record for both stores; the counter alone differs, so any difference in
  // the results comes from it.
  driver.run(3, 0, 0, caps, &first, status);
  driver.run(3, 1, 0, caps, &second, status);
  ASSERT_EQ(status.getCode(), 0);
  ASSERT_EQ(first.lookups, second.lookups);
  for (uint32_t id : first.lookups) {
    // Each identifier is compared as each numeric type without asking which one it has. For the
    // types that do not fit, both sides give 0 and agree, so only the fitting type can fail.
    EXPECT_EQ(defaultOf<int32_t>(first, id), defaultOf<int32_t>(second, id));
    EXPECT_EQ(defaultOf<uint32_t>(first, id), defaultOf<uint32_t>(second, id));
    EXPECT_EQ(defaultOf<uint64_t>(first, id), defaultOf<uint64_t>(second, id));
    // Doubles are compared by their bits, which separates 0.0 from -0.0 and lets two equal NaN
    // patterns match, where == would do the opposite in both cases.
    EXPECT_EQ(std::bit_cast<uint64_t>(defaultOf<double>(first, id)),
              std::bit_cast<uint64_t>(defaultOf<double>(second, id)));
    if (id != 0x18A4) {
      EXPECT_EQ(text(first, id), text(second, id));
    }
  }
  EXPECT_EQ(text(first, 0x18A4), u"PFI1");
  EXPECT_EQ(text(second, 0x18A4), u"PFI5");
}

TEST(CounterInitializers, OnlyCounter2BoundsItsFirstFilterLineOfKinds8And9) {
  // Both four-counter classes run with the same record here, so what sets counter 2 apart must
  // come from the class's choice of list.
  for (const char* cls : {kNotMeld, kMeld}) {
    for (uint32_t kind : {8u, 9u}) {
      for (uint32_t counter = 0; counter < 4; ++counter) {
        tStatus2 status;
        tCounterExpertDriver driver(cls, status);
        tAttributeStore store;
        fillCounterStore(store);
        driver.run(kind, counter, 0, nQVTEST000::korauCapsOf(kBoard), &store, status);
        // This value alone would also come back for a missing attribute; the bounds checked next
        // would then be NaN and fail.
        EXPECT_EQ(defaultOf<double>(store, 0x21FC), 0.0);
        const auto [low, high] = boundsOf(store, 0x21FC);
        // Counter 2 runs from 2.5e-08 to infinity. The other counters have the largest finite
        // doubles as bounds, not infinities, so the two maxima must not be taken for the same
        // value.
        EXPECT_EQ(low, counter == 2 ? 2.5e-08 : -std::numeric_limits<double>::max());
        EXPECT_EQ(high, counter == 2 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::max());
      }
    }
  }
}

// The unbounded range is a constant of the lists, not a value filled in
// while the module loads: a list sees it whatever ran before.
static_assert(nQVTARNX100::nCounterRanges::kUnbounded.minimum == -std::numeric_limits<double>::infinity() &&
              nQVTARNX100::nCounterRanges::kUnbounded.maximum == std::numeric_limits<double>::infinity());

TEST(CounterInitializers, TheMeldListsBoundTheirDoublesBelowByZeroWhereTheOthersAreUnbounded) {
  for (const char* cls : {kNotMeld, kMeld, kLumo}) {
    tStatus2 status;
    tCounterExpertDriver driver(cls, status);
    tAttributeStore store;
    fillCounterStore(store);
    const auto* caps = nQVTEST000::korauCapsOf(cls == kLumo ? kStudent : kBoard);
    // Both kinds write into one store because the three attributes checked below need not all
    // belong to one kind. Whichever run wrote an attribute, its bounds are then present.
    driver.run(8, 0, 0, caps, &store, status);
    driver.run(9, 0, 0, caps, &store, status);
    // Only the lower bound depends on the class; the upper one is infinity for the three of them.
    const double low = cls == kMeld ? 0.0 : -std::numeric_limits<double>::infinity();
    for (uint32_t id : {0x0888u, 0x0915u, 0x0881u}) {
      const auto [min, max] = boundsOf(store, id);
      EXPECT_EQ(min, low) << cls << " " << id;
      EXPECT_EQ(max, std::numeric_limits<double>::infinity());
    }
  }
}

// A refused form or counter: the shared lists ran, no terminal and no own
// list was written, and the report names the operation's line.
TEST(CounterInitializers, ARefusedFormOrCounterWritesNoTerminalAndReportsTheOperationsLine) {
  // The line is part of each case because one operation can refuse for two reasons. Kind 2 of
  // kNotMeld reports 142 for a bad counter and 164 for a bad form, although the code is -50150
  // both times.
  struct tCase {
    const char* cls;
    const char* path;
    uint32_t product, kind, form, counter, line;
  };
  const tCase cases[] = {
      {kNotMeld, kNotMeldPath, kBoard, 2, 0, 0, 164},
      {kNotMeld, kNotMeldPath, kBoard, 2, 4, 0, 164},
      {kNotMeld, kNotMeldPath, kBoard, 10, 0, 0, 424},
      {kNotMeld, kNotMeldPath, kBoard, 10, 4, 1, 424},
      {kLumo, kLumoPath, kStudent, 2, 0, 0, 155},
      {kLumo, kLumoPath, kStudent, 10, 4, 0, 383},
      {kNotMeld, kNotMeldPath, kBoard, 1, 0, 4, 100},
      {kNotMeld, kNotMeldPath, kBoard, 2, 2, 4, 142},
      {kNotMeld, kNotMeldPath, kBoard, 9, 0, 4, 359},
      {kNotMeld, kNotMeldPath, kBoard, 10, 3, 4, 417},
      {kLumo, kLumoPath, kStudent, 3, 0, 2, 177},
      {kLumo, kLumoPath, kStudent, 2, 1, 2, 122},
      {kLumo, kLumoPath, kStudent, 8, 0, 2, 295},
      {kLumo, kLumoPath, kStudent, 10, 2, 7, 363},
      {kLumo, kLumoPath, kStudent, 1, 0, 2, 97},
      // Within the class's bound but not among the record's counters.
      {kNotMeld, kNotMeldPath, kStudent, 1, 0, 2, 100},
      {kNotMeld, kNotMeldPath, kStudent, 6, 0, 3, 261},
      {kMeld, "source\\qvmfxx\\kora\\rvi\\tKORACounterMeldUSBRVIInitializer", kStudent, 2, 3, 2, 157},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    tCounterExpertDriver driver(c.cls, status);
    tAttributeStore store;
    fillCounterStore(store);
    driver.run(c.kind, c.counter, c.form, nQVTEST000::korauCapsOf(c.product), &store, status);
    SCOPED_TRACE(std::string(c.cls) + " kind " + std::to_string(c.kind));
    EXPECT_THAT(status, HasCode(-50150));
    EXPECT_THAT(status, At(c.path, c.line));
    // No terminal may be written, not even one that the operation could have resolved before it
    // met the bad argument.
    for (uint32_t id : kTerminals) EXPECT_EQ(stateOf(store, id), nQVQATA200::kValueStateConstructed);
    // The shared lists ran.
    const uint32_t shared = c.kind == 2 ? 0x0339 : 0x189C;
    // One attribute stands for the shared lists: 0x0339 for kind 2 and 0x189C for the other kinds
    // in the table, since kind 2 runs a different common list.
    EXPECT_EQ(stateOf(store, shared), nQVQATA200::kValueStateInitialized);
    // No own list ran: kind 2's and kind 10's first own attributes.
    EXPECT_EQ(stateOf(store, c.kind == 2 ? 0x1170 : 0x2F15), nQVQATA200::kValueStateConstructed);
  }
}

TEST(CounterInitializers, AMissingRecordCounterBlockOrTableIsRefusedBeforeAnyTerminal) {
  // The four small records each break one link in the way to a name: no record, a record without a
  // counter block, a block whose third table is null, and a first table whose entry for counter 1
  // is null.
  const char* noName[] = {"PFI1", nullptr};
  const char* t[] = {"PFI0", "PFI1"};
  const nQVKORARLP100::tKORACounterCaps noTable = {2, 0x3FC, 0, 0, {t, t, nullptr, t}, 0, 0, nullptr};
  const nQVKORARLP100::tKORACounterCaps nullName = {2, 0x3FC, 0, 0, {noName, t, t, t}, 0, 0, nullptr};
  const nQVKORARLP100::tKORACaps noBlock = {nullptr, nullptr, nullptr, 0, -1};
  const nQVKORARLP100::tKORACaps withoutT4 = {&noTable, nullptr, nullptr, 0, -1};
  const nQVKORARLP100::tKORACaps withNullName = {&nullName, nullptr, nullptr, 0, -1};
  struct tCase {
    const nQVKORARLP100::tKORACaps* caps;
    uint32_t kind, counter;
  };
  // The kind is chosen so that it meets the gap: kind 2 for the null third table, and kind 6 with
  // counter 1 for the null name. Form 1 is passed throughout and is valid for kind 2, so the form
  // cannot be what is refused.
  const tCase cases[] = {{nullptr, 1, 0}, {&noBlock, 3, 0}, {&withoutT4, 2, 0}, {&withNullName, 6, 1}};
  for (const tCase& c : cases) {
    tStatus2 status;
    tCounterExpertDriver driver(kLumo, status);
    tAttributeStore store;
    fillCounterStore(store);
    driver.run(c.kind, c.counter, 1, c.caps, &store, status);
    // An incomplete record gives -50004, whereas a counter or form out of bounds gives -50150.
    // Only the file is compared next, as the reported line differs between operations.
    EXPECT_THAT(status, HasCode(-50004));
    EXPECT_EQ(status.getFile(), std::string(kLumoPath));
    for (uint32_t id : kTerminals) EXPECT_EQ(stateOf(store, id), nQVQATA200::kValueStateConstructed);
  }
}

TEST(CounterInitializers, ATerminalByteAbove0x7FBecomesTheCodeUnitOfTheSameValue) {
  // A byte must be widened as unsigned. Where char is signed, plain widening would extend the sign
  // and turn 0xE9 into 0xFFE9 instead of 0x00E9. The second name covers both ends of the upper
  // half, 0x80 and 0xFF.
  const char* names[] = {"PFI\xE9", "\x80\xFF"};
  const nQVKORARLP100::tKORACounterCaps counters = {2, 0x3FC, 0, 0, {names, names, names, names}, 0, 0, nullptr};
  const nQVKORARLP100::tKORACaps caps = {&counters, nullptr, nullptr, 0, -1};
  tStatus2 status;
  tCounterExpertDriver driver(kNotMeld, status);
  for (uint32_t counter : {0u, 1u}) {
    tAttributeStore store;
    fillCounterStore(store);
    driver.run(3, counter, 0, &caps, &store, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(text(store, 0x18A4), counter == 0 ? std::u16string(u"PFI\u00E9") : std::u16string(u"\u0080\u00FF"));
  }
}

TEST(CounterInitializers, AnErrorAlreadyInTheStatusChangesNothing) {
  for (const tClassCase& c : kClasses) {
    tStatus2 created;
    tCounterExpertDriver driver(c.name, created);
    for (uint32_t kind = 0; kind <= 10; ++kind) {
      tAttributeStore store;
      fillCounterStore(store);
      tStatus2 status;
      status._setBareCode(-1);
      // Counter 9, form 9 and a null record would each be refused on their own. That -1 survives
      // shows that the earlier error is respected before any of them can be reported.
      driver.run(kind, 9, 9, nullptr, &store, status);
      EXPECT_EQ(status.getCode(), -1);
      // The whole store is checked instead of the lookups, so a write that did not go through a
      // recorded lookup would be seen as well.
      for (auto* a : store.all()) EXPECT_EQ(a->getValueState(), nQVQATA200::kValueStateConstructed);
    }
  }
}

TEST(CounterInitializers, AMissingTerminalAttributeIsSkippedAndTheRestWritten) {
  tStatus2 status;
  tCounterExpertDriver driver(kNotMeld, status);
  tAttributeStore store;
  // The store holds the terminals without 0x21E1, and besides them only 0x0696. Most lookups of
  // the operation therefore find nothing, and the status must still be 0.
  for (uint32_t id : kTerminals) {
    if (id != 0x21E1) store.add(id, V::string);
  }
  store.add(0x0696, V::i32);
  driver.run(1, 0, 0, nQVTEST000::korauCapsOf(kBoard), &store, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(text(store, 0x18C7), u"PFI8");
  EXPECT_EQ(text(store, 0x2FB1), u"PFI9");
  // 0x0696 stands for the entries of the lists: it shows that they are still written although a
  // terminal was missing.
  EXPECT_EQ(store.as<int32_t>(0x0696)->getDefaultValue(), 10128);
}

// Each allocation failed in turn: the run reports -50352 and what was
// written is a prefix of the clean run's writes; the rest is untouched.
TEST(CounterInitializers, AnAllocationFailureStopsTheOperationAndLeavesTheLaterEntriesUntouched) {
  for (uint32_t kind : {0u, 1u}) {
    tStatus2 created;
    tCounterExpertDriver driver(kNotMeld, created);
    const auto* caps = nQVTEST000::korauCapsOf(kBoard);
    // The order comes from a run without failures, so the sweep below needs no list of its own and
    // follows any change to the initializer's lists.
    std::vector<uint32_t> order;
    {
      tAttributeStore clean;
      fillCounterStore(clean);
      tStatus2 status;
      driver.run(kind, 0, 0, caps, &clean, status);
      ASSERT_EQ(status.getCode(), 0);
      order = clean.lookups;
    }
    const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
        [] {},
        [&] {
          // The store and the status are made anew for each attempt, so what an attempt with one
          // failed allocation wrote cannot pass for the work of the next.
          tAttributeStore store;
          fillCounterStore(store);
          tStatus2 status;
          driver.run(kind, 0, 0, caps, &store, status);
          if (status.getCode() != 0) {
            // The flag is set at the first entry that was not written; from there on a written
            // entry is an error. With entries A, B and C, writing A alone is accepted, while A and
            // C without B fails at C.
            bool untouched = false;
            for (uint32_t id : order) {
              const bool written = stateOf(store, id) == nQVQATA200::kValueStateInitialized;
              if (untouched) {
                EXPECT_FALSE(written) << "0x" << std::hex << id;
              }
              if (!written) untouched = true;
            }
          }
          return nQVTEST000::tSweepOutcome<int>{status.getCode(), 0};
        });
    // At least one attempt must have ended in a reported failure. Otherwise the checks above,
    // which run only for a nonzero status, would never have been reached and the test would prove
    // nothing.
    EXPECT_GT(summary.reported, 0u);
  }
}

TEST(CounterInitializers, AStringEntrysAllocationFailureIsReportedAtTheRuntimesLine) {
  tStatus2 created;
  tCounterExpertDriver driver(kLumo, created);
  tAttributeStore store;
  // Three attributes are enough: the string whose copy fails, and two others that show whether
  // anything else was written.
  store.add({{0x1344, V::f64}, {0x1316, V::string}, {0x1852, V::string}});
  tStatus2 status;
  {
    // The range objects exist after a first run; the next allocation is the
    // copy of "None".
    tAttributeStore warm;
    // The warm store has just the double, so this run finds no string attribute to write and the
    // copy under test is left for the second run.
    warm.add({{0x1344, V::f64}});
    driver.initializer()->initializeTimingAttributes(0, &warm, status);
    // Armed after the warm run, so that the first allocation counted is the one wanted. The
    // closing brace ends its lifetime before the checks, which may allocate themselves.
    nQVTEST000::tFailNthAllocation failFirst(1);
    driver.initializer()->initializeTimingAttributes(0, &store, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_THAT(status, At("dep_mirror\\deps\\qvrvigentool\\includes\\qvrvigen\\implementation", 59));
  // Both neighbours keep their first state: nothing was written ahead of the failing copy, and
  // nothing after it.
  EXPECT_EQ(stateOf(store, 0x1344), nQVQATA200::kValueStateConstructed);
  EXPECT_EQ(stateOf(store, 0x1852), nQVQATA200::kValueStateConstructed);
}

// ---- frequency output ----

using tFreqOut = nQVTEST000::tCreatedByName<nQVKORAX100::iFREQOUTRVIInitializer>;

// The first nine attributes are for the channel operation and the last six for the timing
// operation. Each test uses the same store layout and sees from the states which part its
// operation wrote.
void fillFreqOutStore(tAttributeStore& store) {
  store.add({{0x187F, V::i32},
             {0x1926, V::string},
             {0x18B5, V::i32},
             {0x18E1, V::string},
             {0x1170, V::i32},
             {0x18D5, V::i32},
             {0x1178, V::f64},
             {0x1176, V::f64},
             {0x0299, V::f64},
             {0x1347, V::i32},
             {0x1300, V::i32},
             {0x1310, V::u64},
             {0x226E, V::stringList},
             {0x1315, V::f64},
             {0x1316, V::string}});
}

TEST(FrequencyOutputInitializer, TheOutputTerminalIsTheRecordsNameAndAnAOOnlyBoardIsRefused) {
  struct tCase {
    uint32_t product;
    int32_t code;
    std::u16string terminal;
  };
  // Four products succeed, three of them with PFI14 and the student device with PFI4. The last one
  // must fail and leave the planted text in place.
  const tCase cases[] = {{kBoard, 0, u"PFI14"},
                         {0x75DA, 0, u"PFI14"},
                         {kSimulated, 0, u"PFI14"},
                         {kStudent, 0, u"PFI4"},
                         {kAOOnlyBoard, -50004, u"before"}};
  for (const tCase& c : cases) {
    tStatus2 status;
    tFreqOut f("nQVTARNX100::tKORAFREQOUT_RVIInitializer", status);
    ASSERT_NE(f.get(), nullptr);
    tAttributeStore store;
    fillFreqOutStore(store);
    // A known text is put into the default first. After a refusal it must still be there, which
    // tells an untouched terminal from one overwritten with an empty string.
    if (auto* terminal = store.as<tCIString>(0x18E1)) terminal->_defaultCopy() = tCIString(u"before");
    const auto* caps = nQVTEST000::korauCapsOf(c.product);
    ASSERT_NE(caps, nullptr) << std::hex << c.product;
    f->initializeChannelAttributes(caps, &store, status);
    EXPECT_EQ(status.getCode(), c.code) << std::hex << c.product;
    EXPECT_EQ(text(store, 0x18E1), c.terminal);
    if (c.code != 0) {
      // The refusal has to come before the list runs, so 0x187F is still in its first state. On
      // success the full checks for skipped entries and defaults outside their ranges apply
      // instead.
      EXPECT_THAT(status, At(kFreqOutPath, 64));
      EXPECT_EQ(stateOf(store, 0x187F), nQVQATA200::kValueStateConstructed);
    } else {
      EXPECT_EQ(skippedOrUnwritten(store), std::vector<uint32_t>{});
      EXPECT_EQ(defaultsOutsideRanges(store), std::vector<uint32_t>{});
    }
  }
}

TEST(FrequencyOutputInitializer, TimingOnTheStudentDeviceSetsThreeAttributesAndSixElsewhere) {
  for (uint32_t product : {kStudent, kBoard}) {
    tStatus2 status;
    tFreqOut f("nQVTARNX100::tKORAFREQOUT_RVIInitializer", status);
    tAttributeStore store;
    fillFreqOutStore(store);
    // The record decides how much is written: the student device gets the first three attributes,
    // any other product here also 0x226E, 0x1315 and 0x1316.
    f->initializeTimingAttributes(nQVTEST000::korauCapsOf(product), &store, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(defaultOf<int32_t>(store, 0x1347), 10451);
    EXPECT_EQ(defaultOf<int32_t>(store, 0x1300), 10123);
    EXPECT_EQ(defaultOf<uint64_t>(store, 0x1310), 1000u);
    EXPECT_EQ(defaultsOutsideRanges(store), std::vector<uint32_t>{});
    const std::vector<uint32_t> expected = product == kStudent
                                               ? std::vector<uint32_t>{0x1347, 0x1300, 0x1310}
                                               : std::vector<uint32_t>{0x1347, 0x1300, 0x1310, 0x226E, 0x1315, 0x1316};
    std::vector<uint32_t> written;
    // Reads the states of the whole store, so an extra write counts against the expectation as
    // much as a missing one. Both sides are sorted because the order is not under test here.
    for (auto* a : store.all()) {
      if (a->getValueState() == nQVQATA200::kValueStateInitialized) written.push_back(a->id());
    }
    std::sort(written.begin(), written.end());
    std::vector<uint32_t> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(written, sorted);
  }
  tStatus2 status;
  tFreqOut f("nQVTARNX100::tKORAFREQOUT_RVIInitializer", status);
  tAttributeStore store;
  // A null record must be reported, not dereferenced. The store is left empty because no write is
  // expected to take place.
  f->initializeTimingAttributes(nullptr, &store, status);
  EXPECT_THAT(status, At(kFreqOutPath, 88));
}

}  // namespace
