/*
 * Checks the way from a product identifier to the functions that set its attribute defaults. The
 * product table has a row per product and a slot per kind of initializer; the lookups report an
 * absent product or an empty field at fixed positions. Columns, which give each row a set number
 * or kNoSet, are assembled into such a table at compile time, and clashes are recorded in the
 * result. The last tests resolve AI channel keys to records that carry range initializers, where
 * lists are matched by address.
 */
#include <gtest/gtest.h>

#include <set>

#include "generated/products/aiChannelIndexLists.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/initializers/productInitializerAssembly.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTESTATTR::tFakeProvider;

constexpr const char* kPath = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";

// What the lookups read of a product descriptor record.
struct tProductRecord {
  const char* modelName;
  uint32_t productID;
};

// One kind of lookup: the slot it reads, the position it reports when that field is empty, and a
// call that hides the differing signatures behind a single function type.
struct tLookup {
  const char* kind;
  tInitializerSlot slot;
  uint32_t emptyLine;
  void (*run)(const tProductRecord&, tStatus2&);
};

// The positions all differ, so a lookup that read its neighbour's slot would be noticed. The tests
// run these entries only where an error is expected.
const tLookup kLookups[] = {
    {"AI device", kAIDeviceSlot, 763, [](const tProductRecord& r, tStatus2& s) { getAIDeviceInitializerFor(r, s); }},
    {"AI timing", kAITimingSlot, 797, [](const tProductRecord& r, tStatus2& s) { getAITimingInitializerFor(r, s); }},
    {"AI channel", kAIChannelSlot, 729, [](const tProductRecord& r, tStatus2& s) { getAIChannelInitializerFor(r, s); }},
    {"AO device", kAODeviceSlot, 878, [](const tProductRecord& r, tStatus2& s) { getAODeviceInitializerFor(r, s); }},
    {"AO timing", kAOTimingSlot, 912, [](const tProductRecord& r, tStatus2& s) { getAOTimingInitializerFor(r, s); }},
    {"AO channel", kAOChannelSlot, 844, [](const tProductRecord& r, tStatus2& s) { getAOChannelInitializerFor(r, s); }},
    {"CDIO device", kCDIODeviceSlot, 993,
     [](const tProductRecord& r, tStatus2& s) { getCDIODeviceInitializerFor(r, s); }},
    {"CDIO channel", kCDIOChannelSlot, 959,
     [](const tProductRecord& r, tStatus2& s) { getCDIOChannelInitializerFor(r, s); }},
    {"DI timing", kDITimingSlot, 1061,
     [](const tProductRecord& r, tStatus2& s) {
       // The two digital timing kinds run the initializer themselves and return no function, so
       // they need a provider. Its lookup record has to stay empty, which shows that no attribute
       // was touched on an error.
       tFakeProvider provider;
       initializeCDIOInputTimingFor(r, &provider, s);
       EXPECT_TRUE(provider.lookups.empty());
     }},
    {"DO timing", kDOTimingSlot, 1095,
     [](const tProductRecord& r, tStatus2& s) {
       tFakeProvider provider;
       initializeCDIOOutputTimingFor(r, &provider, s);
       EXPECT_TRUE(provider.lookups.empty());
     }},
};

TEST(ProductInitializerTable, HoldsEightyDistinctProductsInTheirRowGroups) {
  std::set<uint32_t> ids;
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    const uint32_t id = kProductInitializers[row].productID;
    // A repeated identifier would leave the set smaller than the 80 checked below.
    ids.insert(id);
    // Rows 1 to 35 have identifiers whose low half is 0xC4C4, such as 0x7425C4C4; the others fit
    // into 16 bits.
    const bool board = row >= 1 && row <= 35;
    EXPECT_EQ((id & 0xFFFF) == 0xC4C4, board) << row;
    if (!board) {
      EXPECT_LT(id, 0x10000u) << row;
    }
    EXPECT_EQ(kProductInitializers[row].initializers[kUnusedSlot], nullptr) << row;
  }
  EXPECT_EQ(ids.size(), 80u);
  // Rows 0 and 36 are pinned because the row-set check further down relies on these positions.
  EXPECT_EQ(kProductInitializers[0].productID, 0x755Bu);
  EXPECT_EQ(kProductInitializers[36].productID, 0x7870u);
}

TEST(ProductInitializerTable, EveryLookupReportsItsOwnLineForAnEmptyField) {
  // Fields are filled by the initializer families; any field still empty is
  // reported at its kind's line.
  for (const tProductRecord& record : {tProductRecord{"K101", 0x7425C4C4}, tProductRecord{"Lumo", 0x755B}}) {
    for (const tLookup& lookup : kLookups) {
      // Maps the record to its row, 0x755B to row 0 and the other to row 1. Filled fields are
      // skipped, since their lookup reports nothing.
      if (kProductInitializers[record.productID == 0x755B ? 0 : 1].initializers[lookup.slot] != nullptr) continue;
      tStatus2 status;
      lookup.run(record, status);
      EXPECT_THAT(status, At(kPath, lookup.emptyLine)) << lookup.kind;
      EXPECT_EQ(status.getCode(), -223747) << lookup.kind;
    }
  }
}

// The identifier has the same low half as rows 1 to 35 but is in no row. All kinds share one
// position here, unlike the one per kind for an empty field.
TEST(ProductInitializerTable, AProductInNoRowIsReportedAtItsOwnLineByEveryLookup) {
  for (const tLookup& lookup : kLookups) {
    tStatus2 status;
    lookup.run(tProductRecord{"none", 0x7426C4C4}, status);
    EXPECT_THAT(status, At(kPath, 698)) << lookup.kind;
  }
}

// Uses the unknown product again, which would raise a report of its own if the lookup went on. The
// null implementation shows that nothing was attached to the bare code.
TEST(ProductInitializerTable, AnErrorAlreadyThereMakesEveryLookupDoNothing) {
  for (const tLookup& lookup : kLookups) {
    tStatus2 status;
    status._setBareCode(-50150);
    lookup.run(tProductRecord{"none", 0x7426C4C4}, status);
    EXPECT_EQ(status.getCode(), -50150) << lookup.kind;
    EXPECT_EQ(status.getImplementation(), nullptr) << lookup.kind;
    status.clear();
  }
}

// ---- the assembly, on lists of this test -------------------------------------

constexpr std::array<nRVIGen::tEntry, 1> kFive = {{nRVIGen::u32Entry(1, 5)}};
// Both lists write attribute 1, one with 5 and one with 6, so the value found afterwards tells
// which list ran.
constexpr std::array<nRVIGen::tEntry, 1> kSix = {{nRVIGen::u32Entry(1, 6)}};
// Product identifiers of a small table with three rows.
constexpr std::array<uint32_t, 3> kRows = {0x100, 0x200, 0x300};

// A family of this test: set 0 is kFive, set 1 kSix.
constexpr auto kTestPool = nRVIGen::makePool<kFive, kSix>();
// The lists are packed against kTestPool, and listOf below is given the same pool to read them.
constexpr auto kFivePacked = nRVIGen::pack<kFive>(kTestPool);
constexpr auto kSixPacked = nRVIGen::pack<kSix>(kTestPool);
constexpr tRowSets kTimingSets = [] {
  tRowSets sets{};
  // The fill is needed because a zeroed element would mean set 0 and not the absence of a set.
  for (uint8_t& s : sets) s = kNoSet;
  sets[0] = 0;
  sets[1] = 0;  // same entries as row 0
  sets[2] = 1;
  return sets;
}();
// Only row 1 has a device set, so the device column fills a single field.
constexpr tRowSets kDeviceSets = [] {
  tRowSets sets{};
  for (uint8_t& s : sets) s = kNoSet;
  sets[1] = 0;
  return sets;
}();
// Runs the list that the row's set number selects. The order of kLists has to agree with those
// numbers: 0 for kFive, 1 for kSix.
void runTestRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, tStatus2& status) {
  static constexpr std::array<nRVIGen::tEntryList, 2> kLists = {nRVIGen::listOf(kFivePacked, kTestPool),
                                                                nRVIGen::listOf(kSixPacked, kTestPool)};
  runRowSet(kTimingSets, kLists, row, provider, status);
}
void runTestDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, tStatus2& status) {
  static constexpr std::array<nRVIGen::tEntryList, 1> kLists = {nRVIGen::listOf(kFivePacked, kTestPool)};
  runRowSet(kDeviceSets, kLists, row, provider, status);
}

// Sets, runner and slot are template arguments, which lets each filled row get a function of its
// own.
constexpr tInitializerColumn kTimingColumn = columnOf<kTimingSets, &runTestRow, kAITimingSlot>();
constexpr tInitializerColumn kDeviceColumn = columnOf<kDeviceSets, &runTestDeviceRow, kAIDeviceSlot>();
constexpr std::array<tColumnContribution, 2> kColumns = {
    {{kAITimingSlot, &kTimingColumn}, {kAIDeviceSlot, &kDeviceColumn}}};
constexpr auto kTable = assembleProductInitializers(kRows, kColumns);
// Evaluated by the compiler, so a clash in these columns stops the build.
static_assert(kTable.consistent && kTable.conflictRow == kNoConflict);
static_assert(kTable.filled[1][kAIDeviceSlot] && !kTable.filled[0][kAIDeviceSlot]);
// The same column given twice clashes at row 0, the first row in which it has a set.
constexpr auto kTwice = assembleProductInitializers(
    kRows, std::array<tColumnContribution, 2>{{{kAITimingSlot, &kTimingColumn}, {kAITimingSlot, &kTimingColumn}}});
static_assert(!kTwice.consistent && kTwice.conflictRow == 0 && kTwice.conflictSlot == kAITimingSlot);
// No column may fill the unused slot. The conflict is reported at row 1 and not 0, because that is
// where the device column has its only set.
constexpr auto kUnused =
    assembleProductInitializers(kRows, std::array<tColumnContribution, 1>{{{kUnusedSlot, &kDeviceColumn}}});
static_assert(!kUnused.consistent && kUnused.conflictRow == 1 && kUnused.conflictSlot == kUnusedSlot);

// The row sets of a family come from its product identifiers.
constexpr tRowSets kByProduct = rowSetsOf(std::array<tProductSet, 2>{{{0x7870, 3}, {0x755B, 1}}});
// Each identifier is looked up in the product table, so the order of the pairs does not matter:
// 0x7870 puts set 3 in row 36, 0x755B puts set 1 in row 0, and unlisted rows hold kNoSet.
static_assert(kByProduct[36] == 3 && kByProduct[0] == 1 && kByProduct[1] == kNoSet);

TEST(ProductInitializerTable, EveryFilledFieldIsAFunctionOfItsOwnThatRunsItsList) {
  std::set<tAttributeInitializerFunction> functions;
  size_t filled = 0;
  for (const tProductInitializerEntry& row : kTable.rows) {
    for (tAttributeInitializerFunction f : row.initializers) {
      if (f == nullptr) continue;
      ++filled;
      functions.insert(f);
    }
  }
  // Three timing fields and one device field. Rows 0 and 1 run the same entries in the timing
  // slot, yet they must not share a function.
  EXPECT_EQ(filled, 4u);
  EXPECT_EQ(functions.size(), filled);

  nQVQATA200::tAttribute<uint32_t> attribute(1);
  tFakeProvider provider;
  provider.add(attribute);
  tStatus2 status;
  // Row 2 has set 1 and writes 6; row 1 then has set 0 and writes 5 over it, so each function has
  // run its own list.
  kTable.rows[2].initializers[kAITimingSlot](&provider, status);
  EXPECT_EQ(attribute.getEffectiveValue(), 6u);
  kTable.rows[1].initializers[kAITimingSlot](&provider, status);
  EXPECT_EQ(attribute.getEffectiveValue(), 5u);

  EXPECT_EQ(status.getCode(), 0);
}

// Holds the product table to the same rule. Functions are compared by address, so a build step
// that merged identical functions would make this fail.
TEST(ProductInitializerTable, NoTwoFieldsOfTheProductTableShareAnInitializer) {
  std::set<tAttributeInitializerFunction> functions;
  size_t filled = 0;
  for (const tProductInitializerEntry& row : kProductInitializers) {
    for (tAttributeInitializerFunction f : row.initializers) {
      if (f == nullptr) continue;
      ++filled;
      functions.insert(f);
    }
  }
  EXPECT_EQ(functions.size(), filled);
}

// ---- the AI-channel range-initializer table -------------------------------------

namespace nLists = nChannelIndexLists;

TEST(ChannelARITable, MatchesByListAddressClassSensorAndClassName) {
  // Cases that need a sensor refer to this object by address.
  static const tAISensorDescription kBoardSensor{3, u""};
  struct tCase {
    tAIChannelARIKey key;
    // Index of the expected record in kChannelARIs, or -1 when none may match; reordering the
    // records means changing these numbers.
    int record;
  };
  const char* kTempSensorARI = "nQVTARNX100::nICTempSensor::tSensorChannelARI";
  // Neighbouring cases often differ in one part of the key: records 8 and 9 only in the channel
  // class, 1 and 7 only in the terminal list. The key for record 0 passes a null class name and
  // still has to match.
  const tCase cases[] = {
      {{nLists::kTerminalConfigurations_0_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, nullptr, 1, ""}, 5},
      {{nLists::kTerminalConfigurations_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, nullptr, 1, ""}, 4},
      {{nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_3_4_5_6_7_8_10, nullptr, 1, nullptr}, 0},
      {{nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_7_8, nullptr, 1, ""}, 3},
      {{nLists::kTerminalConfigurations_0, nLists::kUsages_0_1_2_8_9, nullptr, 3, ""}, 2},
      {{nLists::kTerminalConfigurations_0, nLists::kUsages_8_4, nullptr, 1, ""}, 1},
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, nullptr, 1, ""}, 7},
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, &kBoardSensor, 1, kTempSensorARI}, 6},
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8, nullptr, 2, ""}, 8},
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8, nullptr, 1, ""}, 9},
      // A sensor description, but not the class name that goes with it.
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, &kBoardSensor, 1, ""}, -1},
      // The right class name without the sensor description.
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, nullptr, 1, kTempSensorARI}, -1},
      // A channel class no record has for these lists.
      {{nLists::kTerminalConfigurations_2, nLists::kUsages_8, nullptr, 3, ""}, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const tChannelARIEntry* found = findChannelARIRecord(cases[i].key);
    // The distance from the start of the table turns the pointer found into an index.
    EXPECT_EQ(found == nullptr ? -1 : found - kChannelARIs.data(), cases[i].record) << i;
  }
}

TEST(ChannelARITable, ListsWithTheSameContentsElsewhereMatchNothing) {
  // The key below equals the one that finds record 1, except for the address of its usage list.
  // Callers therefore have to pass the generated lists themselves, not copies.
  static constexpr uint32_t kSameUsages[] = {8, 4, nLists::kUsagesEnd};
  const tAIChannelARIKey key{nLists::kTerminalConfigurations_0, kSameUsages, nullptr, 1, ""};
  EXPECT_EQ(findChannelARIRecord(key), nullptr);
  tStatus2 status;
  EXPECT_EQ(getAIChannelARIFor(key, status), nullptr);
  EXPECT_THAT(status, At(kPath, 1162));
}

// The key is the one that finds record 9. Whether that record has its initializer depends on the
// table, so both outcomes are covered; an empty one is reported at the same position as a key
// without a record.
TEST(ChannelARITable, ARecordWithoutItsInitializerIsReportedAsUnsupported) {
  const tAIChannelARIKey key{nLists::kTerminalConfigurations_2, nLists::kUsages_8, nullptr, 1, ""};
  tStatus2 status;
  const tAttributeInitializerFunction f = getAIChannelARIFor(key, status);
  if (kChannelARIs[9].initializer == nullptr) {
    EXPECT_EQ(f, nullptr);
    EXPECT_THAT(status, At(kPath, 1162));
  } else {
    EXPECT_EQ(f, kChannelARIs[9].initializer);
    EXPECT_EQ(status.getCode(), 0);
  }
  tStatus2 earlier;
  earlier._setBareCode(-50150);
  // With an error on entry the result is null even if the record has an initializer, and the
  // earlier code is kept.
  EXPECT_EQ(getAIChannelARIFor(key, earlier), nullptr);
  EXPECT_EQ(earlier.getCode(), -50150);
  earlier.clear();
}

}  // namespace
