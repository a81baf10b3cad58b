// The DI and DO timing initializers of product rows 1 to 79: every row run
// on the complete attribute set of its expert, the variants against each
// other and against the product data, spot checks of the values the experts
// depend on, and the runner's rules on the real lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/table/productRows.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/sourcePaths.h"
#include "platform/kevau/memory.h"
#include "tests/initializers/freshProcess.h"
#include "tests/initializers/initializerChecks.h"
#include "testsupport/digitalTimingExperts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTESTINIT;
using nQVTARNX100::kProductInitializers;
using nQVTARNX100::nTimingList::tTimingFamily;
using nQVTARNX100::nTimingList::tTimingKind;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::tDigitalDirection;
using nQVTEST000::tDigitalTimingAttributes;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr tDigitalDirection kIn = tDigitalDirection::input;
constexpr tDigitalDirection kOut = tDigitalDirection::output;
// The value state that these tests expect of an attribute no initializer has written. An applied
// entry leaves state 0 instead, so comparing the two tells how far a run got.
constexpr uint32_t kConstructed = 3;

// Whether a DI list has run in this process: the range objects of its
// descriptions then exist, and a first request can no longer fail.
bool gDIListRan = false;

// The result also becomes part of the parameterized test names below, as in DIRow18, so it must
// stay free of spaces and punctuation.
const char* nameOf(tDigitalDirection d) { return d == kIn ? "DI" : "DO"; }

// Copies the compile-time order of one family into a vector. The two families have orders of
// different lengths, and the vector gives the callers one type to compare with the recorded
// lookups.
std::vector<uint32_t> orderOf(tDigitalDirection d) {
  if (d == kIn) {
    constexpr auto order = nQVTARNX100::nTimingList::familyOrder<tTimingFamily::di>();
    return {order.begin(), order.end()};
  }
  constexpr auto order = nQVTARNX100::nTimingList::familyOrder<tTimingFamily::digitalOutput>();
  return {order.begin(), order.end()};
}

nQVTARNX100::tInitializerSlot slotOf(tDigitalDirection d) {
  return d == kIn ? nQVTARNX100::kDITimingSlot : nQVTARNX100::kDOTimingSlot;
}

// The row's initializer run through the table on the provider.
void runRow(tDigitalDirection d, uint32_t row, nQVQATA200::iAttributeProvider* provider, tStatus2& status) {
  // A fatal assertion leaves only this function, so a row with an empty slot records a failure
  // while the calling test goes on with its status unchanged. This is also why the function
  // returns void: the ASSERT macros require it.
  const auto initializer = kProductInitializers[row].initializers[slotOf(d)];
  ASSERT_NE(initializer, nullptr) << nameOf(d) << " row " << row;
  // Set before the call rather than after it, because a run that ends early may already have
  // created some of the range objects.
  if (d == kIn) gDIListRan = true;
  initializer(provider, status);
}

// Cross-checks two tables that are indexed by the same row number: the product record found at the
// row must carry the product identifier that the initializer table's column has there. A table
// that gains or loses a row alone is noticed here.
const nQVTARNRLP100::tProductDescriptorRecord& productOfRow(uint32_t row) {
  const auto* record = nQVTARNRLP100::kProductTable[row];
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(record->productID, nQVTARNX100::nInitializerColumns::kProductIDs[row]);
  return *record;
}

// Lets the variant tests name products by identifier, so their cases survive a renumbering of the
// rows. An unknown identifier records a failure and yields row 0, whose DI and DO slots are null,
// so runRow then refuses it as well.
uint32_t rowOf(uint32_t productID) {
  for (uint32_t r = 0; r < kProductInitializers.size(); ++r) {
    if (kProductInitializers[r].productID == productID) return r;
  }
  ADD_FAILURE() << "no row for " << productID;
  return 0;
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isRanged(tTimingKind kind) {
  // Written as a list of the kinds without a range, so a kind added to the enumeration counts as
  // ranged until it is named here. The fixed totals in the test of each row would then show the
  // difference.
  return kind != tTimingKind::string && kind != tTimingKind::stringList && kind != tTimingKind::u32 &&
         kind != tTimingKind::u64 && kind != tTimingKind::u32OrDiscrete;
}

// What the list writes: each identifier of the family with the type its
// owner registers and whether its entry carries a range.
std::vector<tWritten> writtenOf(tDigitalDirection d, const tDigitalTimingAttributes& experts) {
  std::vector<tWritten> out;
  for (uint32_t id : orderOf(d)) {
    const auto* attribute = nQVTARNX100::nTimingList::timingAttribute(id);
    if (attribute == nullptr) {
      // The run of the helper continues without this identifier, so the returned list is shorter
      // than the order and the failure recorded here explains later mismatches.
      ADD_FAILURE() << id << " is not in the timing attribute list";
      continue;
    }
    tRanged ranged = isRanged(attribute->kind) ? tRanged::yes : tRanged::no;
    // Its default is 0 while its range holds only 1, so a check that the default lies within the
    // range would wrongly fail for this one identifier.
    if (d == kIn && id == 0x2194) ranged = tRanged::defaultOutside;  // the overflow indicator
    // Stays in force for an identifier that neither the shared table nor the direction's own table
    // names, so an attribute of another type has to be present in one of them.
    tValueType type = tValueType::u32;
    for (const nQVTEST000::tAttributeSpec& s : nQVTEST000::nDigitalTimingDetail::kShared) {
      if (s.id == id) type = s.type;
    }
    // Both arms build a vector because a conditional needs one common type and the two tables are
    // separate arrays. Binding the result to a const reference keeps the temporary alive through
    // the loop that follows.
    const auto& own =
        d == kIn ? std::vector<nQVTEST000::tAttributeSpec>(std::begin(nQVTEST000::nDigitalTimingDetail::kInputOnly),
                                                           std::end(nQVTEST000::nDigitalTimingDetail::kInputOnly))
                 : std::vector<nQVTEST000::tAttributeSpec>(std::begin(nQVTEST000::nDigitalTimingDetail::kOutputOnly),
                                                           std::end(nQVTEST000::nDigitalTimingDetail::kOutputOnly));
    // Scanned after the shared table, so the direction's own type wins where an identifier appears
    // in both.
    for (const nQVTEST000::tAttributeSpec& s : own) {
      if (s.id == id) type = s.type;
    }
    // Ties the list to the test double: an identifier that the list writes but the fully built
    // expert does not hold would otherwise show up only as a confusing failure later.
    EXPECT_NE(experts.store.find(id), nullptr) << nameOf(d) << " expert lacks " << id;
    out.push_back({id, type, ranged});
  }
  return out;
}

template <class T>
std::vector<T> valuesOf(const tAttributeStore& store, uint32_t id) {
  std::vector<T> out;
  // The elements are kept in stored order, so comparing the result with a literal vector checks
  // the order and the length of a range as well as its members.
  for (const auto& v : listOf<T>(store, id)) out.push_back(v);
  return out;
}

// ---- the orders ---------------------------------------------------------------

TEST(DigitalTimingOrders, TheTimingAttributeListHoldsTheDIAndDOOrdersAsPrinted) {
  // A second, hand-kept copy of the orders, independent of the generated list that the other tests
  // derive their expectations from. The DI identifiers are in hexadecimal and the DO ones in
  // decimal: 0x1316 here and 4886 below are the same identifier. An intended change of a list has
  // to be made here too.
  const std::vector<uint32_t> di = {
      0x1316, 0x1315, 0x226E, 0x18EB, 0x1303, 0x1308, 0x18EC, 0x1301, 0x221E, 0x2222, 0x221F, 0x2220, 0x2221, 0x22ED,
      0x22EE, 0x22EF, 0x1344, 0x1393, 0x1856, 0x18C8, 0x190F, 0x1407, 0x1404, 0x0584, 0x2223, 0x2227, 0x2224, 0x2225,
      0x2226, 0x1419, 0x1445, 0x1434, 0x1430, 0x0590, 0x2ED7, 0x2EDB, 0x2ED8, 0x2ED9, 0x2EDA, 0x1424, 0x1423, 0x1422,
      0x1421, 0x2235, 0x2EE6, 0x2EEA, 0x2EE7, 0x2EE8, 0x2EE9, 0x1426, 0x1427, 0x1429, 0x1428, 0x1857, 0x2EEB, 0x2EEF,
      0x2EEC, 0x2EED, 0x2EEE, 0x2195, 0x2196, 0x2EFA, 0x2197, 0x2194, 0x224F, 0x2250, 0x2554, 0x2314, 0x2552, 0x2553,
      0x1347, 0x1398, 0x1397, 0x1396, 0x1395, 0x2233, 0x2EE1, 0x2EE5, 0x2EE2, 0x2EE3, 0x2EE4, 0x1400, 0x1401, 0x1403,
      0x1402, 0x2234, 0x2EFF, 0x2F03, 0x2F00, 0x2F01, 0x2F02, 0x1366, 0x1379, 0x1380, 0x1615, 0x2228, 0x222C, 0x2229,
      0x222A, 0x222B, 0x1370, 0x1371, 0x1369, 0x1368, 0x2236, 0x2EF0, 0x2EF4, 0x2EF1, 0x2EF2, 0x2EF3, 0x1373, 0x1374,
      0x1376, 0x1375, 0x2237, 0x2EF5, 0x2EF9, 0x2EF6, 0x2EF7, 0x2EF8, 0x2F80, 0x1300, 0x1310, 0x1852, 0x1663};
  const std::vector<uint32_t> dout = {
      4886, 4885, 8814,  6379,  4867,  4872,  6380,  4865,  8734,  8738,  8735,  8736,  8737,  8941,  8942,  8943,
      4932, 5011, 6230,  6344,  6415,  5127,  5124,  1412,  8739,  8743,  8740,  8741,  8742,  8783,  8784,  8981,
      9554, 9555, 10593, 12028, 4935,  12540, 5016,  5015,  5014,  5013,  8755,  12001, 12005, 12002, 12003, 12004,
      5120, 5121, 5123,  5122,  8756,  12031, 12035, 12032, 12033, 12034, 4966,  4985,  4992,  5653,  8744,  8748,
      8745, 8746, 8747,  4976,  4977,  4969,  4968,  8758,  12016, 12020, 12017, 12018, 12019, 4979,  4980,  4982,
      4981, 8759, 12021, 12025, 12022, 12023, 12024, 12160, 4864,  4880,  6226,  5731};
  EXPECT_EQ(orderOf(kIn), di);
  EXPECT_EQ(orderOf(kOut), dout);
}

// ---- the lookups ----------------------------------------------------------------

TEST(DigitalTimingLookups, TheStudentDeviceAndAnUnknownProductAreRefusedAtTheirLines) {
  struct tCase {
    tDigitalDirection direction;
    uint32_t productID;
    int32_t line;
  };
  const tCase cases[] = {{kIn, 0x755B, 1061}, {kOut, 0x755B, 1095}, {kIn, 0x7426C4C4, 698}, {kOut, 0x7426C4C4, 698}};
  for (const tCase& c : cases) {
    tDigitalTimingAttributes experts(c.direction);
    // The lookup needs nothing of the record but its productID, so a local type with that single
    // member is enough to ask for products whose full record is not wanted.
    const struct { uint32_t productID; } record{c.productID};
    tStatus2 status;
    if (c.direction == kIn) {
      nQVTARNX100::initializeCDIOInputTimingFor(record, &experts.store, status);
    } else {
      nQVTARNX100::initializeCDIOOutputTimingFor(record, &experts.store, status);
    }
    EXPECT_THAT(status, HasCode(-223747)) << nameOf(c.direction) << " " << c.productID;
    EXPECT_THAT(status, At("objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor", c.line)) << nameOf(c.direction);
    // The refusal has to come before any attribute is requested, so that an unsupported product
    // leaves the expert untouched.
    EXPECT_TRUE(experts.store.lookups.empty());
  }
}

TEST(DigitalTimingLookups, AnErrorAlreadyThereRunsNothingAndAsksNothing) {
  for (tDigitalDirection d : {kIn, kOut}) {
    tDigitalTimingAttributes experts(d);
    tStatus2 status;
    status._setBareCode(-50150);
    if (d == kIn) {
      // Row 18 has both a DI and a DO list, so the error already in the status is the only thing
      // that can keep the run from starting.
      nQVTARNX100::initializeCDIOInputTimingFor(productOfRow(18), &experts.store, status);
    } else {
      nQVTARNX100::initializeCDIOOutputTimingFor(productOfRow(18), &experts.store, status);
    }
    EXPECT_EQ(status.getCode(), -50150);
    // The code was set bare, so a report attached to the status would mean that the lookup had
    // raised an error of its own over the existing one.
    EXPECT_EQ(status.getImplementation(), nullptr);
    EXPECT_TRUE(experts.store.lookups.empty()) << nameOf(d);
    for (const nQVQATA200::tAttributeBase* a : experts.store.all()) EXPECT_EQ(a->getValueState(), kConstructed);
    status.clear();
  }
}

// ---- every row ------------------------------------------------------------------

class EveryDigitalTimingRow : public ::testing::TestWithParam<std::tuple<tDigitalDirection, uint32_t>> {};

// Goes through the lookup by product record instead of runRow, so a wrong mapping from product to
// row fails here too. What the run wrote is then checked in two steps: against the generated list,
// and against the product's own capability data, which is a separate source for the same facts.
TEST_P(EveryDigitalTimingRow, WritesEveryAttributeOfItsListInOrderAsItsProductAllows) {
  const auto [d, row] = GetParam();
  const std::string where = std::string(nameOf(d)) + " " + rowName(row);
  tDigitalTimingAttributes experts(d);
  const std::vector<tWritten> written = writtenOf(d, experts);
  // The lookup finds the row by the product's record.
  const auto& product = productOfRow(row);
  tStatus2 status;
  // This test does not pass through runRow, so it has to record the DI run itself. Otherwise the
  // range factory test could run in a process whose range objects already exist, and the failure
  // it plans would not happen.
  gDIListRan = gDIListRan || d == kIn;
  if (d == kIn) {
    nQVTARNX100::initializeCDIOInputTimingFor(product, &experts.store, status);
  } else {
    nQVTARNX100::initializeCDIOOutputTimingFor(product, &experts.store, status);
  }
  ASSERT_EQ(status.getCode(), 0) << where;

  // Each identifier once, in the list's order; the trigger types are
  // written without telling their observer.
  EXPECT_EQ(experts.store.lookups, orderOf(d)) << where;
  EXPECT_EQ(experts.observer.calls, 0) << where;
  expectAllWritten(experts.store, written, where);
  // The expert also holds attributes for which the list has no entry. They must keep their
  // constructed state, which shows that the run writes nothing beyond its list.
  for (uint32_t id : d == kIn ? std::vector<uint32_t>(std::begin(nQVTEST000::kDITimingWithoutEntry),
                                                      std::end(nQVTEST000::kDITimingWithoutEntry))
                              : std::vector<uint32_t>(std::begin(nQVTEST000::kDOTimingWithoutEntry),
                                                      std::end(nQVTEST000::kDOTimingWithoutEntry))) {
    EXPECT_EQ(stateOf(experts.store, id), kConstructed) << where << " " << id;
  }
  size_t ranged = 0;
  for (const tWritten& w : written) ranged += w.ranged != tRanged::no ? 1 : 0;
  // The expected entries are derived from the same generated list as the code under test, so an
  // error in the kinds could cancel out. These totals are fixed by hand and do not depend on it.
  // The overflow indicator is counted for DI, because its range exists even though the default
  // lies outside it.
  EXPECT_EQ(ranged, d == kIn ? 88u : 64u) << where;

  // The row's constant choices agree with its product's data wherever the
  // data gives the fact.
  const auto* timebase = product.timebaseCaps;
  // The rates are a pointer and a separate count, so both must be given before the array can be
  // read. Products whose data leaves either one open skip the comparison.
  if (timebase != nullptr && timebase->referenceClockRates.given && timebase->referenceClockRateCount.given) {
    const std::vector<double> rates(timebase->referenceClockRates.value,
                                    timebase->referenceClockRates.value + timebase->referenceClockRateCount.value);
    EXPECT_EQ(valuesOf<double>(experts.store, 0x1315), rates) << where;
    EXPECT_EQ(attributeOf<double>(experts.store, 0x1315).getDefaultValue(), timebase->defaultReferenceClockRate)
        << where;
  }
  if (product.aiCaps != nullptr && product.aiCaps->analogTrigger.given) {
    // Given and null are different facts: a given null pointer means the product has no analog
    // trigger, and the analog trigger types must then be missing. A value that is not given says
    // nothing, and the block is skipped.
    const bool analog = product.aiCaps->analogTrigger.value != nullptr;
    // These ranges are stored as int32_t, while contains searches a vector of uint32_t, so the
    // values are converted once here.
    const auto types = [&](uint32_t id) {
      const auto v = valuesOf<int32_t>(experts.store, id);
      return std::vector<uint32_t>(v.begin(), v.end());
    };
    EXPECT_EQ(contains(types(0x1393), 10099), analog) << where;
    EXPECT_EQ(contains(types(0x1393), 10103), analog) << where;
    EXPECT_EQ(contains(types(0x1366), 10101), analog) << where;
    // The DO order has no entry for 0x1419, so this attribute can be checked for DI only.
    if (d == kIn) {
      EXPECT_EQ(contains(types(0x1419), 10099), analog) << where;
    }
  }
  if (product.busDescriptor != nullptr) {
    const auto modes = valuesOf<int32_t>(experts.store, 0x1300);
    // An equality of two truth values, so it fails both ways: when a USB product offers 12522 and
    // when a product on another bus lacks it.
    EXPECT_EQ(std::find(modes.begin(), modes.end(), 12522) != modes.end(),
              product.busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB)
        << where;
  }
}

// The upper end of Range is exclusive, so 80u gives rows 1 to 79, and with two directions 158
// tests. Row 0 stays out because its two slots are null, which the next test checks.
INSTANTIATE_TEST_SUITE_P(Rows1To79, EveryDigitalTimingRow,
                         ::testing::Combine(::testing::Values(kIn, kOut), ::testing::Range(1u, 80u)),
                         [](const ::testing::TestParamInfo<EveryDigitalTimingRow::ParamType>& rowInfo) {
                           return std::string(nameOf(std::get<0>(rowInfo.param))) + "Row" +
                                  std::to_string(std::get<1>(rowInfo.param));
                         });

TEST(DigitalTimingRows, TheStudentDeviceHasNeitherList) {
  EXPECT_EQ(kProductInitializers[0].initializers[nQVTARNX100::kDITimingSlot], nullptr);
  EXPECT_EQ(kProductInitializers[0].initializers[nQVTARNX100::kDOTimingSlot], nullptr);
  for (uint32_t row = 1; row < 80; ++row) {
    for (tDigitalDirection d : {kIn, kOut}) {
      const auto f = kProductInitializers[row].initializers[slotOf(d)];
      ASSERT_NE(f, nullptr) << nameOf(d) << " row " << row;
      // Every field a function of its own.
      for (uint32_t other = 1; other < row; ++other) {
        EXPECT_NE(kProductInitializers[other].initializers[slotOf(d)], f) << row << " " << other;
      }
    }
  }
}

// ---- the variants ---------------------------------------------------------------

// The identifiers whose attributes two rows leave differently.
std::vector<uint32_t> differing(tDigitalDirection d, uint32_t rowA, uint32_t rowB) {
  // Runs both rows on fresh experts of the same direction and compares the footprints attribute by
  // attribute. The result follows the order of the list, not of the identifiers, so expected
  // vectors must do the same: 0x1366 comes after 0x1393 and 0x1419 because its entry does.
  tDigitalTimingAttributes a(d);
  tDigitalTimingAttributes b(d);
  // Only the identifiers and types are used here. They depend on the direction and not on the row,
  // so the entries made from the first expert serve both.
  const std::vector<tWritten> written = writtenOf(d, a);
  tStatus2 sa;
  tStatus2 sb;
  runRow(d, rowA, &a.store, sa);
  runRow(d, rowB, &b.store, sb);
  EXPECT_EQ(sa.getCode(), 0);
  EXPECT_EQ(sb.getCode(), 0);
  std::vector<uint32_t> out;
  for (const tWritten& w : written) {
    if (footprintOf(a.store, w.id, w.type) != footprintOf(b.store, w.id, w.type)) out.push_back(w.id);
  }
  return out;
}

// The comparison is exact, so a variant that drifts in an unnamed identifier fails as surely as
// one that lacks its named difference. An empty list states that two rows must leave identical
// attributes although their functions are distinct.
TEST(DigitalTimingVariants, EachVariantDiffersFromItsBaseInTheNamedIdentifiersOnly) {
  struct tCase {
    tDigitalDirection direction;
    uint32_t variant;  // product identifiers
    uint32_t base;
    std::vector<uint32_t> differs;
  };
  // Named in list order, as differing returns them. The DO order has no 0x1419, hence the shorter
  // set for that direction.
  const std::vector<uint32_t> kTriggers = {0x1393, 0x1419, 0x1366};
  const std::vector<uint32_t> kStartAndPause = {0x1393, 0x1366};
  const tCase cases[] = {
      // DI: the four of the PXI Express modules and PCI Express boards
      {kIn, 0x7433C4C4, 0x77A5C4C4, {0x1315}},   // two-rate reference clock against standard
      {kIn, 0x7988C4C4, 0x77A5C4C4, kTriggers},  // digital trigger
      {kIn, 0x799EC4C4, 0x77A5C4C4, {0x1315}},   // fixed 100 MHz
      {kIn, 0x7425C4C4, 0x79A7C4C4, kTriggers},  // digital-trigger against analog-trigger boards
      {kIn, 0x79A7C4C4, 0x7433C4C4, {}},         // the analog-trigger boards are two-rate
      {kIn, 0x7870, 0x79A7C4C4, {0x1300}},       // full: no single point
      {kIn, 0x74F8, 0x7870, kTriggers},          // restricted
      {kIn, 0x75DD, 0x7870, {}},                 // the USB-K116 and USB-K118 list is the full one
      // DO: the three choices
      {kOut, 0x7425C4C4, 0x79A7C4C4, kStartAndPause},            // K101 against K107
      {kOut, 0x7988C4C4, 0x79A7C4C4, {0x1315, 0x1393, 0x1366}},  // K126 against K107
      {kOut, 0x7428C4C4, 0x7988C4C4, {}},                        // rate set 1, digital
      {kOut, 0x77A5C4C4, 0x7428C4C4, kStartAndPause},
      {kOut, 0x799EC4C4, 0x77A5C4C4, {0x1315}},  // rate set 2
      {kOut, 0x79A7C4C4, 0x77A5C4C4, {0x1315}},  // rate set 3
      {kOut, 0x7870, 0x79A7C4C4, {0x1300}},      // no single point
      {kOut, 0x74F8, 0x7870, kStartAndPause},
      {kOut, 0x74FA, 0x7870, {}},  // the USB list of both families
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(differing(c.direction, rowOf(c.variant), rowOf(c.base)), c.differs)
        << nameOf(c.direction) << " " << std::hex << c.variant << " against " << c.base;
  }
}

// The test before this one shows only where variants differ; this one pins the values. Together
// they reach further than the cases listed: 0x7988C4C4 has the rates 1e7, 2e7 and 1e8, and as it
// differs from 0x77A5C4C4 for DI only in the triggers, that product has the same three.
TEST(DigitalTimingVariants, TheVariantCellsHoldTheirValuesInStoredOrder) {
  struct tCase {
    tDigitalDirection direction;
    uint32_t productID;
    uint32_t id;
    // Held as double for both kinds of attribute. An int32_t converts to double exactly, so the
    // discrete values lose nothing and one table can serve them and the clock rates.
    std::vector<double> values;  // the range in stored order
    double defaultValue;
  };
  const tCase cases[] = {
      {kIn, 0x7433C4C4, 0x1315, {1e7, 2e7}, 1e7},
      {kIn, 0x7988C4C4, 0x1315, {1e7, 2e7, 1e8}, 1e7},
      {kIn, 0x7988C4C4, 0x1393, {10150, 10230}, 10230},
      {kIn, 0x7988C4C4, 0x1419, {10150, 10230}, 10230},
      {kIn, 0x7988C4C4, 0x1366, {10152, 10230}, 10230},
      {kIn, 0x799EC4C4, 0x1315, {1e8}, 1e8},
      {kIn, 0x74F8, 0x1393, {10150, 10230}, 10230},
      {kIn, 0x74F8, 0x1419, {10150, 10230}, 10230},
      {kIn, 0x74F8, 0x1366, {10152, 10230}, 10230},
      {kIn, 0x7870, 0x1366, {10101, 10103, 10152, 10230}, 10230},
      {kIn, 0x77A5C4C4, 0x1300, {10178, 10123, 12522}, 10123},
      {kOut, 0x7988C4C4, 0x1315, {1e7, 2e7, 1e8}, 1e7},
      {kOut, 0x7988C4C4, 0x1393, {10150, 10230}, 10230},
      {kOut, 0x79A7C4C4, 0x1393, {10099, 10103, 10150, 10230}, 10230},
      {kOut, 0x79A7C4C4, 0x1366, {10101, 10103, 10152, 10230}, 10230},
      {kOut, 0x799EC4C4, 0x1315, {1e8}, 1e8},
      {kOut, 0x7870, 0x1300, {10178, 10123}, 10123},
      {kOut, 0x7870, 0x1315, {1e7, 2e7}, 1e7},
  };
  for (const tCase& c : cases) {
    tDigitalTimingAttributes experts(c.direction);
    tStatus2 status;
    runRow(c.direction, rowOf(c.productID), &experts.store, status);
    const std::string where =
        std::string(nameOf(c.direction)) + " " + std::to_string(c.productID) + " " + std::to_string(c.id);
    // The only identifier in the cases whose attribute is of type double; the others are read as
    // int32_t. A case for another double attribute needs this condition widened.
    if (c.id == 0x1315) {
      EXPECT_EQ(valuesOf<double>(experts.store, c.id), c.values) << where;
      EXPECT_EQ(attributeOf<double>(experts.store, c.id).getEffectiveValue(), c.defaultValue) << where;
    } else {
      const auto v = valuesOf<int32_t>(experts.store, c.id);
      EXPECT_EQ(std::vector<double>(v.begin(), v.end()), c.values) << where;
      EXPECT_EQ(attributeOf<int32_t>(experts.store, c.id).getEffectiveValue(), c.defaultValue) << where;
    }
  }
}

// ---- values the experts depend on -----------------------------------------------

TEST(DigitalTimingValues, BothListsHoldTheClockAndControllerValues) {
  // Row 18 is product 0x77A5C4C4. The values in this loop must be the same for both directions,
  // apart from the name of the sample clock timebase.
  for (tDigitalDirection d : {kIn, kOut}) {
    tDigitalTimingAttributes experts(d);
    tStatus2 status;
    runRow(d, 18, &experts.store, status);
    const tAttributeStore& s = experts.store;
    EXPECT_EQ(attributeOf<uint32_t>(s, 0x2250).getEffectiveValue(), 4294967295u);
    // An attribute without a range has no description at all, so the largest uint32_t stands here
    // as a plain default and not as the upper end of a range.
    EXPECT_EQ(attributeOf<uint32_t>(s, 0x2250).getRangeDescription(), nullptr);
    EXPECT_EQ(attributeOf<uint64_t>(s, 0x1310).getEffectiveValue(), 1000u);
    EXPECT_EQ(attributeOf<double>(s, 0x1303).getEffectiveValue(), 1e8);
    const auto timebase = boundsOf<double>(s, 0x1303);
    // The smallest positive normal double, compared by its bits so that no rounding in a literal
    // can hide a difference. As the lower bound it keeps zero and negative rates out of the range.
    EXPECT_EQ(std::bit_cast<uint64_t>(timebase.first), 0x0010000000000000u);  // 2.2250738585072014e-308
    EXPECT_EQ(timebase.second, 1e8);
    // The default matches the other clock values: the timebase of 1e8 divided by 100000 gives
    // 1000, which is the default that a later test reads from 0x1344 for DI row 36.
    EXPECT_EQ(attributeOf<uint32_t>(s, 0x18EB).getEffectiveValue(), 100000u);
    EXPECT_EQ(boundsOf<uint32_t>(s, 0x18EB), (std::pair<uint32_t, uint32_t>{2, 4294967295u}));
    EXPECT_EQ(boundsOf<double>(s, 0x1344).second, 1e8);
    EXPECT_EQ(text(attributeOf<tCIString>(s, 0x1852).getEffectiveValue()),
              d == kIn ? u"di/SampleClockTimebase" : u"do/SampleClockTimebase");
    EXPECT_EQ(text(attributeOf<tCIString>(s, 0x1316).getEffectiveValue()), u"None");
    for (uint32_t id : {0x1398u, 0x1400u, 0x1370u, 0x1373u}) {
      EXPECT_EQ(text(attributeOf<tCIString>(s, id).getRequestedValue()), u"APFI0") << id;
    }
    // The filter lines' timebase names are empty in all three copies.
    for (uint32_t id : {0x2220u, 0x2225u, 0x2EE3u, 0x2F01u, 0x222Au, 0x2EF2u, 0x2EF7u}) {
      const auto& a = attributeOf<tCIString>(s, id);
      EXPECT_EQ(a.getDefaultValue().size() + a.getRequestedValue().size() + a.getEffectiveValue().size(), 0u) << id;
    }
    EXPECT_EQ(valuesOf<int32_t>(s, 0x2F80), (std::vector<int32_t>{15888, 15889, 10230}));
  }
}

// Covers what the loop over both directions cannot: identifiers that only one list has, such as
// 0x2194 for DI and 0x2961 for DO, and shared ones whose ranges differ. For instance 0x224F allows
// 12511 and 12487 for DI but only 12487 for DO.
TEST(DigitalTimingValues, EachListHoldsItsOwnSignalsAndSampleTimings) {
  tDigitalTimingAttributes in(kIn);
  tDigitalTimingAttributes out(kOut);
  tStatus2 status;
  runRow(kIn, 18, &in.store, status);
  runRow(kOut, 18, &out.store, status);
  ASSERT_EQ(status.getCode(), 0);
  // The overflow indicator starts at 0 outside its range {1}.
  EXPECT_EQ(attributeOf<uint32_t>(in.store, 0x2194).getEffectiveValue(), 0u);
  EXPECT_EQ(valuesOf<uint32_t>(in.store, 0x2194), std::vector<uint32_t>{1});
  EXPECT_EQ(attributeOf<uint32_t>(in.store, 0x2EFA).getEffectiveValue(), 1u);
  EXPECT_EQ(valuesOf<int32_t>(in.store, 0x224F), (std::vector<int32_t>{12511, 12487}));
  EXPECT_EQ(valuesOf<int32_t>(in.store, 0x1347), (std::vector<int32_t>{10388, 10390, 12504}));
  EXPECT_EQ(boundsOf<double>(in.store, 0x2554), (std::pair<double, double>{0.0, 1000000.0}));
  EXPECT_EQ(text(attributeOf<tCIString>(in.store, 0x1434).getEffectiveValue()), u"PFI7");
  EXPECT_EQ(valuesOf<int32_t>(out.store, 0x224F), std::vector<int32_t>{12487});
  EXPECT_EQ(valuesOf<int32_t>(out.store, 0x1347), (std::vector<int32_t>{10388, 10390}));
  EXPECT_EQ(valuesOf<int32_t>(out.store, 0x2961), (std::vector<int32_t>{14615, 14616}));
  EXPECT_EQ(attributeOf<int32_t>(out.store, 0x2EFC).getEffectiveValue(), 15862);
}

// ---- the runner's rules on the real lists --------------------------------------

// A provider over the store that, once asked for one identifier, fails every
// allocation that follows.
class tFailFromLookup final : public nQVQATA200::iAttributeProvider {
 public:
  // The store is held by reference and must outlive the provider.
  tFailFromLookup(tAttributeStore& store, uint32_t from) : mStore(store), mFrom(from) {}
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*, tStatus2& status) override {
    // Passes through the other overload, so the failure starts whichever of the two the runner
    // calls.
    return getAttribute(id, status);
  }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) override {
    // Set before the store is asked, so the entry that requested the identifier is the first one
    // hit by it. Nothing in this class ends the plan; the test has to clear it after the run.
    if (id == mFrom) nQVKEVA100::setAllocFaultPlan({0, true, 0});
    return mStore.getAttribute(id, status);
  }

 private:
  tAttributeStore& mStore;
  uint32_t mFrom;
};

TEST(DigitalTimingRunner, ARangeFactoryFailureKeepsWhatCameBeforeAndEndsTheRun) {
  // The pretrigger sample count shares its description with the divisor;
  // its range object must not exist yet, so the divisor stays out of both
  // runs.  Only a process in which no DI list has run has no such object.
  if (gDIListRan) GTEST_SKIP() << "needs a process in which no DI list has run";
  {
    // A first run without the divisor and the pretrigger sample count creates the range objects of
    // the other entries but not the one these two share. In the second run the factory is then
    // first needed at 0x1445. This run also sets gDIListRan, so repeating the test in the same
    // process skips it.
    tDigitalTimingAttributes warm(kIn, {0x18EB, 0x1445});
    tStatus2 status;
    runRow(kIn, 18, &warm.store, status);
    ASSERT_EQ(status.getCode(), 0);
  }
  tDigitalTimingAttributes experts(kIn, {0x18EB});
  tFailFromLookup provider(experts.store, 0x1445);
  tStatus2 status;
  runRow(kIn, 18, &provider, status);
  // Must come directly after the run, because the expectations below allocate memory themselves.
  nQVKEVA100::clearAllocFaultPlan();
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_EQ(experts.store.lookups.back(), 0x1445u);
  bool before = true;
  for (uint32_t id : orderOf(kIn)) {
    if (id == 0x18EB) continue;
    EXPECT_EQ(stateOf(experts.store, id), before ? 0u : kConstructed) << id;
    // Cleared only after the check, so 0x1445 itself counts among the applied entries: its state
    // is 0 although its range could not be made. The entries after it must still be as
    // constructed.
    if (id == 0x1445) before = false;
  }
  const auto& pretrigger = attributeOf<uint32_t>(experts.store, 0x1445);
  // The failure costs the attribute only its range object. The default of 2 is in place and the
  // description is attached, so a reader of this state finds a description whose range is null.
  EXPECT_EQ(pretrigger.getDefaultValue(), 2u);
  EXPECT_EQ(pretrigger.getEffectiveValue(), 2u);
  EXPECT_NE(pretrigger.getRangeDescription(), nullptr);
  EXPECT_EQ(pretrigger.getRange(), nullptr);  // what the factory returned
}

TEST(DigitalTimingRunner, AWarningOnEntryLetsEveryEntryApplyAndStays) {
  for (tDigitalDirection d : {kIn, kOut}) {
    tDigitalTimingAttributes experts(d);
    tStatus2 status;
    // Errors in these tests are negative and stop a run before its first lookup; this positive
    // code is a warning. It must neither stop the run nor be replaced by the success of the
    // entries.
    status._setBareCode(200027);
    runRow(d, 36, &experts.store, status);
    EXPECT_EQ(status.getCode(), 200027) << nameOf(d);
    EXPECT_EQ(experts.store.lookups, orderOf(d));
    for (uint32_t id : orderOf(d)) EXPECT_EQ(stateOf(experts.store, id), 0u) << id;
  }
}

TEST(DigitalTimingRunner, AnExpertWithoutClockPartsHasTheOtherEntriesApplied) {
  // The DO timing expert of a device with an all-zero GUID builds no
  // reference clock, timebase or sample clock route.
  const std::vector<uint32_t> absent = {4886, 4885, 8814, 4867, 4872, 6380, 4865, 6226};
  // The same identifiers as in absent, given here as the ones the expert is built without. The two
  // lists have to be changed together.
  tDigitalTimingAttributes experts(kOut, {4886, 4885, 8814, 4867, 4872, 6380, 4865, 6226});
  tStatus2 status;
  runRow(kOut, 48, &experts.store, status);
  EXPECT_EQ(status.getCode(), 0);
  // The runner still asks for the eight missing attributes and goes on when it does not get them,
  // so the lookups show the full order and the status stays 0.
  EXPECT_EQ(experts.store.lookups, orderOf(kOut));
  size_t applied = 0;
  for (uint32_t id : orderOf(kOut)) {
    if (contains(absent, id)) continue;
    EXPECT_EQ(stateOf(experts.store, id), 0u) << id;
    ++applied;
  }
  // The DO order has 92 identifiers, and 92 less the 8 absent ones leaves 84. The count keeps the
  // loop from passing by skipping too much.
  EXPECT_EQ(applied, 84u);
}

TEST(DigitalTimingRunner, AnApplicationValueGivesWayToTheDefault) {
  tDigitalTimingAttributes experts(kIn);
  auto& rate = attributeOf<double>(experts.store, 0x1344);
  // Puts the attribute into the state of a value set from outside: 5.0 in two copies, with the
  // state and the verification word at 1. The run has to overwrite both copies and also clear both
  // words.
  rate._requestedCopy() = 5.0;
  rate._effectiveCopy() = 5.0;
  rate.setValueState(1);
  rate.setVerificationWord(1);
  auto& source = attributeOf<tCIString>(experts.store, 0x1407);
  source._requestedCopy().assign(u"PFI9");
  source.setValueState(1);
  tStatus2 status;
  runRow(kIn, 36, &experts.store, status);
  EXPECT_EQ(rate.getValueState(), 0u);
  EXPECT_EQ(rate.getVerificationWord(), 0u);
  EXPECT_EQ(rate.getRequestedValue(), 1000.0);
  EXPECT_EQ(rate.getEffectiveValue(), 1000.0);
  EXPECT_EQ(source.getValueState(), 0u);
  EXPECT_EQ(text(source.getRequestedValue()), u"PFI6");
}

// A value that cannot be built or copied: the failing entry's report, what
// it leaves in its attribute, and nothing later asked for.
TEST(DigitalTimingRunner, AStringOrListThatCannotBeBuiltOrCopiedEndsTheRunAtItsEntry) {
  struct tCase {
    tDigitalDirection direction;
    // Counted from the start of the run, so it depends on what earlier entries allocate. With
    // 0x1316 missing, allocation 1 is the list built for 0x226E, and 2 to 4 are its three copies;
    // 0x1315 in between allocates nothing. With 0x226E missing too, allocation 1 is the temporary
    // "100MHzTimebase" for 0x1308 and 2 its first copy.
    uint64_t failing;  // the n-th allocation of the run
    std::vector<uint32_t> missing;
    uint32_t id;
    const char* path;  // null: the code alone
    int32_t line;
    bool written;  // the state words cleared and the other copies assigned
  };
  const char* runtime = nQVTARNX100::kGeneratorRuntimePath;
  const char* attribute = nQVTARNX100::kAttributePath;
  // Strings of up to eight characters and the empty elements of the lists
  // fit the buffers an attribute starts with, so their copies allocate
  // nothing; a longer literal's copy and a list's storage do.
  const tCase cases[] = {
      {kIn, 1, {}, 0x1316, runtime, 59, false},                   // the temporary "None"
      {kOut, 2, {0x1316, 0x226E}, 0x1308, attribute, 445, true},  // the first copy of "100MHzTimebase"
      {kIn, 1, {0x1316}, 0x226E, runtime, 35, false},             // the list
      {kOut, 2, {0x1316}, 0x226E, attribute, 515, true},          // the first copy's list
      {kIn, 4, {0x1316}, 0x226E, attribute, 515, true},           // the last copy's list
  };
  // Without these runs the allocations of the range objects would count towards the n-th one and
  // move each failure to another entry.
  for (tDigitalDirection d : {kIn, kOut}) {  // range objects are made by a first run
    tDigitalTimingAttributes warm(d);
    tStatus2 status;
    runRow(d, 18, &warm.store, status);
  }
  for (const tCase& c : cases) {
    const std::string where = std::string(nameOf(c.direction)) + " allocation " + std::to_string(c.failing);
    auto experts = std::make_unique<tDigitalTimingAttributes>(c.direction, c.missing);
    tStatus2 status;
    {
      // Lives only for the run. The expert is built before it and the expectations come after it,
      // so neither their allocations nor their messages use up the count.
      nQVTEST000::tFailNthAllocation fail(c.failing);
      runRow(c.direction, 18, &experts->store, status);
    }
    EXPECT_THAT(status, HasCode(-50352)) << where;
    if (c.path != nullptr) {
      EXPECT_THAT(status, At(c.path, c.line)) << where;
    } else {
      EXPECT_EQ(status.getImplementation(), nullptr) << where;
    }
    EXPECT_EQ(experts->store.lookups.back(), c.id) << where;
    // Two different outcomes: when the value itself cannot be built, the attribute is not touched
    // at all; when a copy fails, the state is already cleared and the remaining copies are still
    // assigned.
    EXPECT_EQ(stateOf(experts->store, c.id), c.written ? 0u : kConstructed) << where;
    if (c.written && c.id == 0x1308) {
      const auto& a = attributeOf<tCIString>(experts->store, c.id);
      EXPECT_EQ(text(a.getRequestedValue()), u"100MHzTimebase") << where;
      EXPECT_EQ(text(a.getEffectiveValue()), u"100MHzTimebase") << where;
    }
    if (c.written && c.id == 0x226E) {
      // The copies other than the failed one hold the list of one empty string.
      const auto& a = attributeOf<nQVQATA200::tWideStringList>(experts->store, c.id);
      // Counts the intact copies without asking which one failed, so the same check fits the case
      // where the first copy fails and the one where the last does.
      const size_t held = (a.getDefaultValue().size() == 1 ? 1 : 0) + (a.getRequestedValue().size() == 1 ? 1 : 0) +
                          (a.getEffectiveValue().size() == 1 ? 1 : 0);
      EXPECT_EQ(held, 2u) << where;
    }
    // Nothing after the failing entry was asked for.
    const std::vector<uint32_t> order = orderOf(c.direction);
    const auto at = std::find(order.begin(), order.end(), c.id);
    // The last lookup alone would not show that a later identifier had been asked for earlier in
    // the run, so each one behind the failing entry is looked up in the record.
    for (auto later = at + 1; later != order.end(); ++later) {
      EXPECT_FALSE(contains(experts->store.lookups, *later)) << where << " " << *later;
    }
  }
}

// The sweep repeats preparation and run with failures at different allocations. The properties
// checked inside hold for any point of failure, unlike the chosen cases of the test before.
TEST(DigitalTimingRunner, EveryAllocationFailureOfARunIsReportedAndLeaksNothing) {
  for (const auto& [d, row] : {std::pair{kIn, 18u}, std::pair{kOut, 48u}}) {
    std::unique_ptr<tDigitalTimingAttributes> experts;
    const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          // The old expert is destroyed before the new one is built, so two of them never exist
          // together and each run starts from constructed attributes.
          experts.reset();
          experts = std::make_unique<tDigitalTimingAttributes>(d);
        },
        [&] {
          tStatus2 status;
          runRow(d, row, &experts->store, status);
          // Needed before the loop below, because orderOf allocates a vector and would otherwise
          // meet the planned failure.
          nQVTEST000::endPlannedFailure();
          // What the run wrote: a prefix of the list, nothing after the first
          // entry left as constructed.
          size_t written = 0;
          bool untouched = false;
          for (uint32_t id : orderOf(d)) {
            // The entry at which the run failed may count as done, since a failed copy still
            // clears the state. The rule is therefore only that no applied entry follows an
            // untouched one.
            const bool done = stateOf(experts->store, id) == 0;
            if (untouched) {
              EXPECT_FALSE(done) << nameOf(d) << " " << id;
            }
            if (!done) untouched = true;
            written += done ? 1 : 0;
          }
          return nQVTEST000::tSweepOutcome<size_t>{status.getCode(), written};
        });
    // Makes sure that the sweep really provoked failures; with none reported, the checks on
    // partial runs would have proved nothing.
    EXPECT_GT(summary.reported, 0u) << nameOf(d);
    EXPECT_EQ(summary.cleanCode, 0);
  }
}

// Run by FreshProcess.EachInitializerFamily in a process of its own, one
// direction each.
TEST(FreshProcess, DISABLED_DITimingList) {
  // The DISABLED_ prefix keeps the test out of ordinary runs, where earlier tests may already have
  // made the range objects. A range factory can fail only while its object does not exist, so the
  // helper has to make the first DI run of the process.
  std::unique_ptr<tDigitalTimingAttributes> experts;
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { experts = std::make_unique<tDigitalTimingAttributes>(kIn); },
                                                  [&](tStatus2& status) { runRow(kIn, 36, &experts->store, status); });
}
TEST(FreshProcess, DISABLED_DOTimingList) {
  // Declared outside both lambdas, because the first one builds the expert and the second one runs
  // the list on it.
  std::unique_ptr<tDigitalTimingAttributes> experts;
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { experts = std::make_unique<tDigitalTimingAttributes>(kOut); },
                                                  [&](tStatus2& status) { runRow(kOut, 36, &experts->store, status); });
}

}  // namespace
