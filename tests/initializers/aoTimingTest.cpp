// The AO timing initializers of every product with analog outputs: every
// row run on the attribute map of an AO timing expert of its product, the
// variants against the full list, then spot checks of the values the
// experts depend on.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/table/productRows.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "tests/initializers/freshProcess.h"
#include "tests/initializers/initializerChecks.h"
#include "tests/initializers/timingChecks.h"
#include "testsupport/aoTimingExpertMap.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100::nTimingList;
using namespace nQVTESTTIMING;
using nQVTARNX100::kAOTimingSlot;
using nQVTARNX100::kProductInitializers;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::tAOTimingExpertMap;
using nQVTESTINIT::text;
using nQVTRAX100::tStatus2;

// Compared together with the reported line when row 1 is refused, so moving the lookup in its
// source changes what that test must expect.
constexpr const char* kLookupPath = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";
// Keys of the expert's hash that no AO timing list names.
constexpr uint32_t kWithoutEntry[] = {0x1305, 0x1343, 0x1495, 0x1657, 0x22C8, 0x2554, 0x2960, 0x2F1B, 0x2F1E, 0x2F20};

// Rows index two tables, the product records and the column of product identifiers beside the
// initializers. Comparing the identifiers here shows that a row number means the same product in
// both. The checks are EXPECT because gtest's ASSERT macros return without a value and so cannot
// stand in a function that returns a reference.
const nQVTARNRLP100::tProductDescriptorRecord& productOfRow(uint32_t row) {
  const auto* record = nQVTARNRLP100::kProductTable[row];
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(record->productID, nQVTARNX100::nInitializerColumns::kProductIDs[row]);
  return *record;
}

// The row's AO timing initializer run on the map, found as the expert finds it.
void runRow(uint32_t row, tAOTimingExpertMap& map, tStatus2& status) {
  // A failed ASSERT leaves runRow alone, not the test that called it; the caller goes on with a
  // map that no initializer has filled. That is why callers check the status, the lookups or the
  // values themselves afterwards.
  const auto initializer = nQVTARNX100::getAOTimingInitializerFor(productOfRow(row), status);
  ASSERT_NE(initializer, nullptr) << "row " << row;
  ASSERT_EQ(status.getCode(), 0);
  initializer(&map.provider, status);
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isUSB(uint32_t row) { return productOfRow(row).busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB; }

// ---- the order and the filled rows ----------------------------------------------

// The AO order as the board, module and USB lists print it.
TEST(AOTimingList, OrderIsThePrintedOrder) {
  // The list has 94 identifiers, written in decimal, while much of the rest of the tests uses
  // hexadecimal: 4885 is 0x1315, 5011 is 0x1393, 4966 is 0x1366, 4864 is 0x1300 and 8608 is
  // 0x21A0.
  const std::vector<uint32_t> printed = {
      4886,  4885,  8814,  6379,  4867,  4872,  6380,  4865, 8734,  8738,  8735,  8736,  8737,  8941,  8942,  8943,
      4932,  5011,  6230,  6344,  6415,  5127,  5124,  1412, 8739,  8743,  8740,  8741,  8742,  5016,  5015,  5014,
      5013,  8755,  12001, 12005, 12002, 12003, 12004, 5120, 5121,  5123,  5122,  8756,  12031, 12035, 12032, 12033,
      12034, 4966,  4985,  4992,  5653,  8744,  8748,  8745, 8746,  8747,  4976,  4977,  4969,  4968,  8758,  12016,
      12020, 12017, 12018, 12019, 4979,  4980,  4982,  4981, 8759,  12021, 12025, 12022, 12023, 12024, 12160, 4864,
      4880,  4935,  6226,  5731,  8608,  8981,  9554,  9555, 10593, 12028, 12399, 8784,  8783,  12540};
  // Being constexpr, the order is computed while compiling. It is copied into a vector below
  // because gtest compares it with the printed vector element by element, which needs both sides
  // to be of one type.
  constexpr auto order = familyOrder<tTimingFamily::ao>();
  EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.end()), printed);
}

// Two views of the same gap: the table's slot is null for row 1 and filled for each other row, and
// the lookup turns that null slot into an error code instead of handing it on silently.
TEST(AOTimingList, EveryRowButRowOneIsFilledAndRowOneReportsNotSupported) {
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    EXPECT_EQ(kProductInitializers[row].initializers[kAOTimingSlot] != nullptr, row != 1) << row;
  }
  tStatus2 status;
  EXPECT_EQ(nQVTARNX100::getAOTimingInitializerFor(productOfRow(1), status), nullptr);
  EXPECT_THAT(status, HasCode(-223747));
  EXPECT_THAT(status, At(kLookupPath, 912));
}

// ---- every row ----------------------------------------------------------------

class EveryAOTimingRow : public ::testing::TestWithParam<uint32_t> {};

// The order of the steps matters. The observers are attached and the states of the keys without an
// entry are recorded before the run, so whatever changes afterwards is the initializer's doing.
// The checks then go from the set of lookups, through each attribute looked up, to values tied to
// the product.
TEST_P(EveryAOTimingRow, FillsEveryAttributeOfItsExpertOnceWithDefaultsInRange) {
  const uint32_t row = GetParam();
  const auto& product = productOfRow(row);
  tAOTimingExpertMap map(product);
  // The trigger types are written without telling their observers.
  struct tCountingObserver : nQVQATA200::iAttributeObserver {
    void notify(const nQVQATA200::iAttribute&, nQVQATA200::iAttribute&, tStatus2&) override { ++calls; }
    int calls = 0;
  } observer;
  // These are the two trigger types, 5011 and 4966 in the printed order. The cast by class
  // identifier yields the observable part of the attribute, and the ASSERT stops the test if an
  // attribute has none, since setObserver would then be called on null.
  for (uint32_t id : {0x1393u, 0x1366u}) {
    auto* observable = static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(
        found(map, id).___CPPKRLDynamicCast(&nQVQATA200::tAttributeObservable<int32_t>::___classID));
    ASSERT_NE(observable, nullptr) << id;
    observable->setObserver(&observer);
  }
  // States are kept in the order of kWithoutEntry, so the later comparison can use the same index
  // for both.
  std::vector<uint32_t> statesBefore;
  for (uint32_t id : kWithoutEntry) statesBefore.push_back(found(map, id).getValueState());

  tStatus2 status;
  runRow(row, map, status);
  EXPECT_EQ(status.getCode(), 0) << "row " << row;
  EXPECT_EQ(observer.calls, 0) << "row " << row;

  // Nothing asked for is missing; the student device alone has no reference clock.
  const bool student = row == 0;
  // Row 0 asks for 91 identifiers, the 94 of the full order without its first three: 4886, 4885
  // and 8814. The student device's own test confirms this, as its first lookup is 6379, the fourth
  // in the order.
  ASSERT_EQ(map.provider.lookups.size(), student ? 91u : 94u) << "row " << row;
  // The streamed message is evaluated only when the expectation fails, that is when missed has an
  // element, so front() is not called on an empty vector.
  EXPECT_TRUE(map.provider.missed.empty()) << "row " << row << " skipped " << map.provider.missed.front();
  for (uint32_t id : kReferenceClockIDs) EXPECT_EQ(contains(map.provider.lookups, id), !student) << row;
  // In the list's order, each identifier once.
  constexpr auto order = familyOrder<tTimingFamily::ao>();
  // The full order is filtered down to what was asked for and compared with the lookups
  // themselves. A repeated identifier, a swapped pair or an identifier outside the list each makes
  // the two vectors differ, so one comparison covers all three.
  std::vector<uint32_t> inOrder;
  for (uint32_t id : order) {
    if (contains(map.provider.lookups, id)) inOrder.push_back(id);
  }
  EXPECT_EQ(map.provider.lookups, inOrder) << "row " << row;
  // The keys without an entry keep what their owners gave them.
  for (size_t i = 0; i < std::size(kWithoutEntry); ++i) {
    // Both halves are needed: the key was not looked up through the provider, and its state did
    // not change by some other path either.
    EXPECT_FALSE(contains(map.provider.lookups, kWithoutEntry[i])) << kWithoutEntry[i];
    EXPECT_EQ(found(map, kWithoutEntry[i]).getValueState(), statesBefore[i]) << kWithoutEntry[i];
  }

  for (uint32_t id : map.provider.lookups) {
    EXPECT_EQ(found(map, id).getValueState(), nQVQATA200::kValueStateInitialized) << "row " << row << " id " << id;
    EXPECT_EQ(found(map, id).getVerificationWord(), 0u) << "row " << row << " id " << id;
    // The kind comes from the list and the type from the attribute in the expert's map. An as<T>
    // that gives null means the two disagree. The default branch takes either 32-bit type, because
    // the remaining kinds do not settle the signedness.
    const tTimingKind kind = kindOf(id);
    // The entry's kind fits the type the owning expert registers.
    switch (kind) {
      case tTimingKind::string:
        EXPECT_NE(map.as<tCIString>(id), nullptr) << id;
        break;
      case tTimingKind::stringList:
        EXPECT_NE(map.as<nQVQATA200::tWideStringList>(id), nullptr) << id;
        break;
      case tTimingKind::u64:
        EXPECT_NE(map.as<uint64_t>(id), nullptr) << id;
        break;
      case tTimingKind::f64Continuous:
      case tTimingKind::f64Discrete:
        EXPECT_NE(map.as<double>(id), nullptr) << id;
        break;
      case tTimingKind::i32Discrete:
        EXPECT_NE(map.as<int32_t>(id), nullptr) << id;
        break;
      default:
        EXPECT_TRUE(map.as<uint32_t>(id) != nullptr || map.as<int32_t>(id) != nullptr) << id;
    }
    // Kinds without a range are left out here; for the others the default must lie within the
    // range written beside it, or a reset to the default would give a value the range refuses.
    if (isRanged(kind)) {
      EXPECT_TRUE(hasRangeHoldingItsDefault(map, id)) << "row " << row << " id " << id;
    }
    if (kind == tTimingKind::stringList) {
      const auto& list = at<nQVQATA200::tWideStringList>(map, id).getEffectiveValue();
      // The list holds one element and that element is empty, which is not the same as an empty
      // list. The ASSERT protects the index in the next check.
      ASSERT_EQ(list.size(), 1u) << id;
      EXPECT_EQ(list[0].size(), 0u) << id;
    }
  }

  // The reference clock runs at the product's rates.
  if (!student) {
    // Row 0 is skipped because its initializer does not write the reference clock. For the others
    // the expected rates are read from the product's record, the first referenceClockRateCount
    // entries of its array, so a change to the record alone shows up as a difference here.
    auto& rate = at<double>(map, 0x1315);
    const auto& caps = *product.timebaseCaps;
    EXPECT_EQ(rate.getDefaultValue(), caps.defaultReferenceClockRate) << row;
    EXPECT_EQ(rangeValues(rate),
              std::vector<double>(caps.referenceClockRates.value,
                                  caps.referenceClockRates.value + caps.referenceClockRateCount.value))
        << row;
  }
  // Hardware-timed single point exists off USB only.
  const std::vector<int32_t> modes = rangeValues(at<int32_t>(map, 0x1300));
  // The comparison is between two truths, so it fails both when a USB product offers 12522 and
  // when another product lacks it.
  EXPECT_EQ(std::find(modes.begin(), modes.end(), 12522) != modes.end(), !isUSB(row)) << row;
  // The automatic-update switch is fixed on exactly on the "dnmr" boards.
  auto& autoUpdate = at<uint32_t>(map, 0x21A0);
  // On these boards the value 1 is also the sole member of the range, so no other value fits.
  // Elsewhere the attribute has no range at all, which getRange reports as null.
  if (product.boardTag == nQVTARNRLP100::tTag("dnmr")) {
    EXPECT_EQ(autoUpdate.getEffectiveValue(), 1u) << row;
    EXPECT_EQ(rangeValues(autoUpdate), std::vector<uint32_t>{1}) << row;
  } else {
    EXPECT_EQ(autoUpdate.getEffectiveValue(), 0u) << row;
    EXPECT_EQ(autoUpdate.getRange(), nullptr) << row;
  }

  // Values every product shares.
  EXPECT_EQ(rangeOf(at<uint32_t>(map, 0x18EB)).minimum(), 2u) << row;  // the smallest timebase divisor
  EXPECT_EQ(at<uint32_t>(map, 8784).getEffectiveValue(), 4294967295u);
  EXPECT_EQ(at<int32_t>(map, 8783).getEffectiveValue(), 12487);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 8783)), std::vector<int32_t>{12487});
  EXPECT_EQ(rangeValues(at<int32_t>(map, 10593)), (std::vector<int32_t>{14615, 14616}));
  EXPECT_EQ(at<int32_t>(map, 10593).getEffectiveValue(), 14615);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 12028)), (std::vector<int32_t>{15862, 15863}));
  EXPECT_EQ(at<int32_t>(map, 12028).getEffectiveValue(), 15862);
  EXPECT_EQ(text(at<tCIString>(map, 6226).getEffectiveValue()), u"ao/SampleClockTimebase");
  EXPECT_EQ(text(at<tCIString>(map, 5127).getEffectiveValue()), u"PFI6");
  EXPECT_EQ(text(at<tCIString>(map, 5016).getEffectiveValue()), u"APFI0");
  EXPECT_EQ(at<uint64_t>(map, 4880).getEffectiveValue(), 1000u);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 6344)), (std::vector<int32_t>{10286, 10364, 10304}));
  // The minimum is compared by its bits. The pattern has exponent field 1 and a zero fraction,
  // which is the smallest positive normal double, about 2.2e-308; a decimal literal would hide
  // that the bound is exact.
  EXPECT_EQ(std::bit_cast<uint64_t>(rangeOf(at<double>(map, 4932)).minimum()), 0x0010000000000000u);
  EXPECT_EQ(rangeOf(at<double>(map, 4932)).maximum(), 5e7);
}

// The shared helper returns size_t rows, while the parameter of the test class is uint32_t, hence
// the conversion. Empty slots are left out, so row 1 gets no instance.
std::vector<uint32_t> filledRows() {
  std::vector<uint32_t> rows;
  for (size_t r : nQVTESTINIT::filledRows(kAOTimingSlot)) rows.push_back(static_cast<uint32_t>(r));
  return rows;
}
INSTANTIATE_TEST_SUITE_P(AllRows, EveryAOTimingRow, ::testing::ValuesIn(filledRows()));

// ---- the variants -------------------------------------------------------------

// Each variant differs from the full list (row 18, PXIe-K106) exactly in
// the entries it changes; the rows of one variant end identical.
TEST(AOTimingVariants, DifferFromTheFullListOnlyWhereTheyChangeIt) {
  // The changed identifiers are compared as a vector, so they must stand in the order differingIDs
  // returns them. The cases follow the list's order: 0x1315 comes before 0x1393, then 0x1366,
  // 0x1300 and 0x21A0.
  struct tCase {
    uint32_t row;
    std::vector<uint32_t> changed;
  };
  const tCase cases[] = {
      {2, {0x1315, 0x1393, 0x1366}},           // PCI Express, digital triggers
      {6, {0x1315}},                           // PCI Express, analog triggers
      {14, {0x1393, 0x1366, 0x21A0}},          // the AO-only board: variant 5
      {15, {0x1393, 0x1366}},                  // PXI Express, digital triggers
      {25, {}},                                // variant 1
      {32, {0x1315}},                          // variant 7
      {34, {0x1393, 0x1366, 0x21A0}},          // variant 5
      {36, {0x1315, 0x1300}},                  // variant 0
      {37, {0x1315, 0x1393, 0x1366, 0x1300}},  // variant 3
      {58, {0x1315, 0x1300}},                  // the USB list, variant 0 again
  };
  tAOTimingExpertMap full(productOfRow(18));
  tStatus2 s;
  runRow(18, full, s);
  for (const tCase& c : cases) {
    tAOTimingExpertMap map(productOfRow(c.row));
    tStatus2 status;
    runRow(c.row, map, status);
    // Comparing attributes by the full list's identifiers makes sense only if both maps were asked
    // for the same ones. Row 0, with its 91 lookups, could therefore not be a case here.
    ASSERT_EQ(map.provider.lookups, full.provider.lookups) << c.row;
    EXPECT_EQ(differingIDs(full, map, full.provider.lookups), c.changed) << "row " << c.row;
  }
}

// The maps are built from different products but must end equal in each attribute looked up, so
// differences between the experts of two products must not reach these attributes.
TEST(AOTimingVariants, RowsOfOneValueSetEndIdentical) {
  const std::pair<uint32_t, uint32_t> pairs[] = {
      {36, 45},  // the simulated device and USB-K107 (BNC)
      {39, 44},  // USB-K104 and USB-K105 (KBUS)
      {14, 34},  // the AO-only board and PXIe-K126
      {18, 31},
  };
  for (const auto& [a, b] : pairs) {
    tAOTimingExpertMap first(productOfRow(a));
    tAOTimingExpertMap second(productOfRow(b));
    tStatus2 s1;
    tStatus2 s2;
    runRow(a, first, s1);
    runRow(b, second, s2);
    ASSERT_EQ(first.provider.lookups, second.provider.lookups);
    EXPECT_TRUE(differingIDs(first, second, first.provider.lookups).empty()) << a << " " << b;
  }
  // Rows 45 to 79 all run the USB list of the simulated device.
  tAOTimingExpertMap simulated(productOfRow(36));
  tStatus2 s;
  runRow(36, simulated, s);
  for (uint32_t row = 45; row < 80; ++row) {
    tAOTimingExpertMap map(productOfRow(row));
    tStatus2 status;
    runRow(row, map, status);
    EXPECT_TRUE(differingIDs(simulated, map, simulated.provider.lookups).empty()) << row;
  }
}

// ---- spot checks ---------------------------------------------------------------

TEST(AOTiming, StudentDeviceStartsAtTheDivisorAndOffersNoTriggers) {
  tAOTimingExpertMap map(productOfRow(0));
  tStatus2 status;
  runRow(0, map, status);
  ASSERT_EQ(map.provider.lookups.size(), 91u);
  EXPECT_EQ(map.provider.lookups.front(), 6379u);
  // A range of the single value 10230 leaves the trigger types no other choice, where the full
  // products offer more.
  EXPECT_EQ(rangeValues(at<int32_t>(map, 5011)), std::vector<int32_t>{10230});
  EXPECT_EQ(rangeValues(at<int32_t>(map, 4966)), std::vector<int32_t>{10230});
  EXPECT_EQ(rangeValues(at<uint32_t>(map, 6415)), std::vector<uint32_t>{0});
  EXPECT_EQ(rangeValues(at<int32_t>(map, 4864)), (std::vector<int32_t>{10178, 10123}));
  for (uint32_t id : kReferenceClockIDs) EXPECT_NE(found(map, id).getValueState(), 0u) << id;
}

// The rates are checked against literal numbers here, while the test over all rows takes them from
// the product's record; a wrong record would pass there and fail here.
TEST(AOTiming, ReferenceClockRatesByBoard) {
  struct tCase {
    uint32_t row;
    std::vector<double> rates;
    double rate;
  };
  const tCase cases[] = {
      {13, {1e7, 2e7}, 1e7},       // PCIe-K122
      {14, {1e7, 2e7, 1e8}, 1e7},  // PCIe-K126
      {32, {1e8}, 1e8},            // PXIe-K124
      {33, {1e8}, 1e8},            // PXIe-K125
      {36, {1e7, 2e7}, 1e7},       // the simulated device
  };
  for (const tCase& c : cases) {
    tAOTimingExpertMap map(productOfRow(c.row));
    tStatus2 status;
    runRow(c.row, map, status);
    EXPECT_EQ(rangeValues(at<double>(map, 4885)), c.rates) << c.row;
    EXPECT_EQ(at<double>(map, 4885).getEffectiveValue(), c.rate) << c.row;
  }
}

// The initializer runs on the attribute map of the timing expert itself instead of the recording
// provider, so nothing is counted in lookups and the values alone are checked.
TEST(AOTiming, SimulatedDeviceThroughTheRealLookupGetsVariantZero) {
  tStatus2 status;
  const auto* product = nQVTARNRLP100::kProductTable[36];
  ASSERT_EQ(product->productID, 0x7870u);
  tAOTimingExpertMap map(*product);
  const auto initializer = nQVTARNX100::getAOTimingInitializerFor(*product, status);
  ASSERT_NE(initializer, nullptr);
  initializer(&map.timing.getAttributeMap(), status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(at<double>(map, 0x1315).getEffectiveValue(), 1e7);
  EXPECT_EQ(rangeValues(at<double>(map, 0x1315)), (std::vector<double>{1e7, 2e7}));
  EXPECT_EQ(at<int32_t>(map, 0x1300).getEffectiveValue(), 10123);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1300)), (std::vector<int32_t>{10178, 10123}));
  EXPECT_EQ(at<int32_t>(map, 0x1393).getEffectiveValue(), 10230);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1393)), (std::vector<int32_t>{10099, 10103, 10150, 10230}));
}

// Run by FreshProcess.EachInitializerFamily in a process of its own.
TEST(FreshProcess, DISABLED_AOTimingList) {
  // A pointer, because the map has to be built inside the first callback and still exist when the
  // second one runs the initializer on it. The DISABLED_ prefix makes gtest leave the test out of
  // an ordinary run.
  std::unique_ptr<tAOTimingExpertMap> map;
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { map = std::make_unique<tAOTimingExpertMap>(productOfRow(36)); },
                                                  [&](tStatus2& status) { runRow(36, *map, status); });
}

}  // namespace
