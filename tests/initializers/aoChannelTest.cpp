// The AO channel initializers of every product with analog outputs: every
// row run on a complete AO channel expert map over the expert's real hash,
// cross-checked against the product's data, then spot checks of the values
// the AO experts depend on and of an allocation failure in a string entry.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <limits>
#include <vector>

#include "generated/initializers/table/productRows.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tAOCaps.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/sourcePaths.h"
#include "tests/initializers/freshProcess.h"
#include "tests/initializers/initializerChecks.h"
#include "testsupport/aiTimingExpertMap.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTESTINIT;
using nQVTARNX100::kAOChannelSlot;
using nQVTARNX100::kProductInitializers;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::tRecordingProvider;
using nQVTRAX100::tStatus2;
using V = tValueType;
using R = tRanged;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr const char* kLookupPath = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";

// The 28 attributes the AO channel lists write, with the types the AO channel
// expert registers them with.
const std::vector<tWritten> kAOChannel = {
    {307, V::u32, R::yes},     {6202, V::u32, R::no},       {6287, V::u32, R::byRow}, {6438, V::string, R::no},
    {6286, V::i32, R::yes},    {6271, V::i32, R::yes},      {4360, V::i32, R::yes},   {4484, V::i32, R::yes},
    {4486, V::f64, R::yes},    {4487, V::f64, R::yes},      {4361, V::i32, R::yes},   {6192, V::u32, R::byRow},
    {304, V::u32, R::no},      {6204, V::i32, R::yes},      {10895, V::u32, R::yes},  {12289, V::u32, R::yes},
    {308, V::i32, R::yes},     {6190, V::f64, R::yes},      {6189, V::f64, R::yes},   {6194, V::f64, R::yes},
    {306, V::i32, R::yes},     {8786, V::string, R::byRow}, {8789, V::f64, R::yes},   {8787, V::i32, R::yes},
    {8788, V::string, R::yes}, {6187, V::i32, R::yes},      {6188, V::f64, R::yes},   {11976, V::u32, R::yes},
};
// The two further attributes of the expert, which no list names.
const std::vector<nQVTEST000::tAttributeSpec> kWithoutEntry = {{6389, V::string}, {6449, V::doubleVector}};

std::vector<nQVTEST000::tAttributeSpec> expertSpecs() {
  std::vector<nQVTEST000::tAttributeSpec> specs = specsOf(kAOChannel);
  specs.insert(specs.end(), kWithoutEntry.begin(), kWithoutEntry.end());
  return specs;
}

const nQVTARNRLP100::tProductDescriptorRecord& productOfRow(size_t row) {
  const auto* record = nQVTARNRLP100::kProductTable[row];
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(record->productID, nQVTARNX100::nInitializerColumns::kProductIDs[row]);
  return *record;
}

// A complete AO channel expert map over the real hash, reached through a
// recording provider.
struct tChannelMap {
  tCompleteProvider complete{expertSpecs(), &nQVTARNX100::kAORefactorChannelExpertAttributeHash};
  tRecordingProvider provider{complete.map};
};

void runRow(size_t row, tChannelMap& map, tStatus2& status) {
  const auto initializer = nQVTARNX100::getAOChannelInitializerFor(productOfRow(row), status);
  ASSERT_NE(initializer, nullptr) << rowName(row);
  initializer(&map.provider, status);
}

template <class T>
std::vector<nQVQATA200::tRangeElementT<T>> rangeList(const tChannelMap& map, uint32_t id) {
  return listOf<T>(map.complete.store, id);
}

TEST(AOChannel, EveryRowButRowOneIsFilledAndRowOneReportsNotSupported) {
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    EXPECT_EQ(kProductInitializers[row].initializers[kAOChannelSlot] != nullptr, row != 1) << row;
  }
  tStatus2 status;
  EXPECT_EQ(nQVTARNX100::getAOChannelInitializerFor(productOfRow(1), status), nullptr);
  EXPECT_THAT(status, HasCode(-223747));
  EXPECT_THAT(status, At(kLookupPath, 844));
}

TEST(AOChannel, EveryRowWritesItsTwentyEightAttributesAsItsProductNeedsThem) {
  std::vector<bool> externalRows;
  for (size_t row : filledRows(kAOChannelSlot)) {
    const std::string where = rowName(row);
    const auto& product = productOfRow(row);
    tChannelMap map;
    tStatus2 status;
    runRow(row, map, status);
    EXPECT_EQ(status.getCode(), 0) << where;
    EXPECT_EQ(map.provider.lookups, idsOf(kAOChannel)) << where;
    EXPECT_TRUE(map.provider.missed.empty()) << where;
    for (const auto& s : kWithoutEntry) EXPECT_EQ(stateOf(map.complete.store, s.id), 3u) << where << " " << s.id;
    expectAllWritten(map.complete.store, kAOChannel, where);

    // The bus decides the transfer mechanisms, the mapped-I/O switch and
    // the second USB transfer setting.
    const bool usb = product.busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
    EXPECT_EQ(rangeList<int32_t>(map, 308),
              (usb ? std::vector<int32_t>{12590, 10264} : std::vector<int32_t>{10054, 10204, 10264}))
        << where;
    EXPECT_EQ(attributeOf<int32_t>(map.complete.store, 308).getEffectiveValue(), 10264) << where;
    EXPECT_EQ(attributeOf<uint32_t>(map.complete.store, 6287).getRange() != nullptr, usb) << where;
    EXPECT_EQ(attributeOf<uint32_t>(map.complete.store, 12289).getEffectiveValue(), usb ? 4u : 0u) << where;
    EXPECT_EQ(boundsOf<uint32_t>(map.complete.store, 12289), (usb ? std::pair{1u, 16u} : std::pair{0u, 0u})) << where;
    // Only the "dnmr" boards forbid grounding the DAC reference.
    const bool noGround = product.boardTag == nQVTARNRLP100::tTag("dnmr") && !usb;
    EXPECT_EQ(rangeList<uint32_t>(map, 6192), (noGround ? std::vector<uint32_t>{0} : std::vector<uint32_t>{})) << where;
    // The external DAC reference comes whole or not at all: both sources,
    // the terminal "APFI0" without a range, the reference value 5.5 and a
    // DAC range up to 11 that matches the reference value's range.
    const bool external = rangeList<int32_t>(map, 306) == std::vector<int32_t>{10200, 10167};
    if (!external) {
      EXPECT_EQ(rangeList<int32_t>(map, 306), std::vector<int32_t>{10200}) << where;
    }
    const double end = external ? 11.0 : 10.0;
    EXPECT_EQ(boundsOf<double>(map.complete.store, 6190), (std::pair{-end, end})) << where;
    EXPECT_EQ(boundsOf<double>(map.complete.store, 6189), (std::pair{-end, end})) << where;
    EXPECT_EQ(boundsOf<double>(map.complete.store, 6194), (std::pair{0.0, end})) << where;
    EXPECT_EQ(attributeOf<double>(map.complete.store, 6194).getEffectiveValue(), external ? 5.5 : 10.0) << where;
    EXPECT_EQ(text(attributeOf<tCIString>(map.complete.store, 8786).getEffectiveValue()), external ? u"APFI0" : u"")
        << where;
    EXPECT_EQ(rangeList<tCIString>(map, 8786).size(), external ? 0u : 1u) << where;
    EXPECT_EQ(attributeOf<double>(map.complete.store, 6190).getEffectiveValue(), 10.0) << where;
    EXPECT_EQ(attributeOf<double>(map.complete.store, 6189).getEffectiveValue(), -10.0) << where;
    externalRows.push_back(external);
    // The first USB transfer setting: 32768 in steps of 512 from 1024 to 524288.
    EXPECT_EQ(attributeOf<uint32_t>(map.complete.store, 10895).getEffectiveValue(), 32768u) << where;
    const auto* interval = static_cast<const nQVQATA200::tIntervalRangeFlyweight<uint32_t>*>(
        attributeOf<uint32_t>(map.complete.store, 10895).getRangeDescription());
    ASSERT_NE(interval, nullptr) << where;
    EXPECT_EQ((std::vector<uint32_t>{interval->minimum, interval->maximum, interval->step, interval->reserved0,
                                     interval->form, interval->reserved1}),
              (std::vector<uint32_t>{1024, 524288, 512, 0, 2, 0}))
        << where;
    // The resolution is the product's.
    EXPECT_EQ(attributeOf<double>(map.complete.store, 6188).getEffectiveValue(),
              static_cast<double>(product.aoCaps->resolutionBits))
        << where;
  }
  // The product data carries no DAC reference values, so which rows offer
  // the external reference is checked on a few: set A and set B of the USB
  // products, and the boards with and without it.
  const std::vector<size_t> rows = filledRows(kAOChannelSlot);
  const auto externalOn = [&](size_t row) {
    return externalRows[static_cast<size_t>(std::find(rows.begin(), rows.end(), row) - rows.begin())];
  };
  EXPECT_FALSE(externalOn(0));
  EXPECT_FALSE(externalOn(2));
  EXPECT_TRUE(externalOn(8));
  EXPECT_FALSE(externalOn(14));
  EXPECT_TRUE(externalOn(36));
  EXPECT_FALSE(externalOn(39));
  EXPECT_FALSE(externalOn(44));
  EXPECT_TRUE(externalOn(48));
  EXPECT_FALSE(externalOn(41));
  EXPECT_TRUE(externalOn(62));
}

// Values every row shares that the AO experts depend on.
TEST(AOChannel, SharedValuesKeepTheirListedOrder) {
  tChannelMap map;
  tStatus2 status;
  runRow(2, map, status);
  const auto& store = map.complete.store;
  EXPECT_EQ(rangeList<int32_t>(map, 6204), (std::vector<int32_t>{10242, 10235, 10239, 10240}));
  EXPECT_EQ(rangeList<uint32_t>(map, 11976), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(rangeList<double>(map, 6188), std::vector<double>{16.0});
  EXPECT_EQ(boundsOf<double>(store, 8789), (std::pair{0.0, 0.0}));
  EXPECT_EQ(boundsOf<double>(store, 4486),
            (std::pair{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}));
  EXPECT_EQ(rangeList<tCIString>(map, 8788).size(), 1u);
}

TEST(AOChannel, SimulatedDeviceRunsTheExternalReferenceBodyThroughTheRealLookup) {
  tStatus2 status;
  const auto* product = nQVTARNRLP100::kProductTable[36];
  ASSERT_EQ(product->productID, 0x7870u);
  tCompleteProvider complete(expertSpecs(), &nQVTARNX100::kAORefactorChannelExpertAttributeHash);
  const auto initializer = nQVTARNX100::getAOChannelInitializerFor(*product, status);
  ASSERT_NE(initializer, nullptr);
  initializer(complete.provider(), status);
  EXPECT_EQ(status.getCode(), 0);
  const auto& store = complete.store;
  EXPECT_EQ(attributeOf<int32_t>(store, 306).getEffectiveValue(), 10200);
  EXPECT_EQ(listOf<int32_t>(store, 306), (std::vector<int32_t>{10200, 10167}));
  EXPECT_EQ(attributeOf<double>(store, 6190).getEffectiveValue(), 10.0);
  EXPECT_EQ(boundsOf<double>(store, 6190), (std::pair{-11.0, 11.0}));
  EXPECT_EQ(attributeOf<double>(store, 6194).getEffectiveValue(), 5.5);
  EXPECT_EQ(text(attributeOf<tCIString>(store, 8786).getEffectiveValue()), u"APFI0");
  EXPECT_EQ(attributeOf<int32_t>(store, 308).getEffectiveValue(), 10264);
  EXPECT_EQ(listOf<int32_t>(store, 308), (std::vector<int32_t>{12590, 10264}));
  EXPECT_EQ(attributeOf<uint32_t>(store, 12289).getEffectiveValue(), 4u);
  EXPECT_EQ(boundsOf<uint32_t>(store, 12289), (std::pair{1u, 16u}));
}

// The external reference terminal "APFI0" of set B cannot be built: the run
// ends there with -50352, 8786 keeps its constructed state, and no later
// entry changes anything.  Set A's terminal is the empty string, which
// needs no storage: once the shared range objects exist its whole run
// allocates nothing and so cannot fail.
TEST(AOChannel, AReferenceTerminalThatCannotBeBuiltEndsTheRun) {
  for (size_t row : {39u, 48u}) {  // range objects are shared process-wide: make those of the lists first
    tChannelMap warm;
    tStatus2 status;
    runRow(row, warm, status);
  }
  {
    tChannelMap map;
    tStatus2 status;
    const auto initializer = nQVTARNX100::getAOChannelInitializerFor(productOfRow(39), status);
    ASSERT_NE(initializer, nullptr);
    {
      nQVTEST000::tFailAllAllocations fail;
      initializer(&map.provider, status);
    }
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(text(attributeOf<tCIString>(map.complete.store, 8786).getEffectiveValue()), u"");
    EXPECT_EQ(rangeList<tCIString>(map, 8786).size(), 1u);
  }
  tChannelMap map;
  tStatus2 status;
  const auto initializer = nQVTARNX100::getAOChannelInitializerFor(productOfRow(48), status);
  ASSERT_NE(initializer, nullptr);
  {
    nQVTEST000::tFailNthAllocation fail(1);  // the first allocation of the run
    initializer(&map.provider, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_THAT(status, At(nQVTARNX100::kGeneratorRuntimePath, 59));
  EXPECT_EQ(map.provider.lookups.back(), 8786u);
  const auto& terminal = attributeOf<tCIString>(map.complete.store, 8786);
  EXPECT_EQ(terminal.getValueState(), 3u);
  EXPECT_EQ(terminal.getRangeDescription(), nullptr);
  EXPECT_EQ(terminal.getRange(), nullptr);
  for (uint32_t later : {8789u, 8787u, 8788u, 6187u, 6188u, 11976u}) {
    EXPECT_EQ(stateOf(map.complete.store, later), 3u) << later;
  }
  EXPECT_EQ(stateOf(map.complete.store, 306), 0u);
}

// Run by FreshProcess.EachInitializerFamily in a process of its own.
TEST(FreshProcess, DISABLED_AOChannelList) {
  std::unique_ptr<tChannelMap> map;
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { map = std::make_unique<tChannelMap>(); },
                                                  [&](tStatus2& status) { runRow(36, *map, status); });
}

}  // namespace
