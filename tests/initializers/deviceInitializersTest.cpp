// The AI, AO and clocked digital device initializers and the digital
// channel initializers, over every row of the product initializer table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "generated/initializers/table/productInitializerColumns.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/runtime/status/tStatus.h"
#include "tests/initializers/initializerChecks.h"
#include "testsupport/initializerEntries.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTESTINIT;
using nQVTARNX100::kProductInitializers;
using nQVTARNX100::tInitializerSlot;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::tValueType;
using nQVTRAX100::tStatus2;
using V = tValueType;
using R = tRanged;

constexpr const char* kPath = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";

// The attributes of each family in the order of their entries, with the
// value types their owning experts register.
const std::vector<tWritten> kAIDevice = {{6252, V::u64, R::no},  {8970, V::u64, R::yes}, {8903, V::u32, R::no},
                                         {4625, V::i32, R::yes}, {8754, V::i32, R::yes}, {8880, V::f64, R::yes},
                                         {8985, V::u32, R::no}};
const std::vector<tWritten> kAODevice = {{6253, V::u64, R::no},
                                         {8971, V::u64, R::yes},
                                         {8881, V::i32, R::yes},
                                         {8882, V::f64, R::yes},
                                         {5203, V::i32, R::yes}};
// The AO device expert's attributes that no initializer writes.
const std::vector<nQVTEST000::tAttributeSpec> kAODeviceOthers = {
    {10730, V::u32}, {10732, V::u32}, {10731, V::stringList}, {10733, V::stringList}};
const std::vector<tWritten> kCDIODevice = {{6252, V::u64, R::no},    {8970, V::u64, R::yes}, {4625, V::i32, R::yes},
                                           {6253, V::u64, R::no},    {8971, V::u64, R::yes}, {5203, V::i32, R::yes},
                                           {8754, V::i32, R::yes},   {8880, V::f64, R::yes}, {8881, V::i32, R::yes},
                                           {8985, V::u32, R::byRow}, {8882, V::f64, R::yes}};
const std::vector<tWritten> kCDIOChannelUSB = {
    {8803, V::i32, R::yes},  {8806, V::i32, R::yes},  {8804, V::i32, R::yes},  {8807, V::i32, R::yes},
    {8805, V::u32, R::no},   {10896, V::u32, R::yes}, {10897, V::u32, R::yes}, {12290, V::u32, R::yes},
    {12291, V::u32, R::yes}, {11976, V::u32, R::yes}};
// The board list adds the per-line attributes of the base channel.
std::vector<tWritten> cdioChannelBoard() {
  std::vector<tWritten> out = kCDIOChannelUSB;
  out.push_back({10602, V::u32, R::yes});
  out.push_back({10603, V::u32, R::yes});
  return out;
}
const std::vector<tWritten> kCDIOChannelBoard = cdioChannelBoard();

bool isBoard(size_t row) { return row >= 1 && row <= 35; }

struct tFamily {
  const char* name;
  tInitializerSlot slot;
  const nQVTARNX100::iAttributeHash* hash;  // null: keyed by the lists' own identifiers
  size_t emptyRow;                          // the one row without a field
  uint32_t emptyLine;
  const std::vector<tWritten>& (*writtenOn)(size_t row);
};

const tFamily kFamilies[] = {
    {"AI device", nQVTARNX100::kAIDeviceSlot, &nQVTARNX100::kAIDeviceExpertAttributeHash, ~size_t{0}, 0,
     [](size_t) -> const std::vector<tWritten>& { return kAIDevice; }},
    {"AO device", nQVTARNX100::kAODeviceSlot, &nQVTARNX100::kAORefactorDeviceExpertAttributeHash, 1, 878,
     [](size_t) -> const std::vector<tWritten>& { return kAODevice; }},
    {"CDIO device", nQVTARNX100::kCDIODeviceSlot, nullptr, 0, 993,
     [](size_t) -> const std::vector<tWritten>& { return kCDIODevice; }},
    {"CDIO channel", nQVTARNX100::kCDIOChannelSlot, nullptr, 0, 959,
     [](size_t row) -> const std::vector<tWritten>& { return isBoard(row) ? kCDIOChannelBoard : kCDIOChannelUSB; }},
};

struct tRunResult {
  tCompleteProvider complete;
  explicit tRunResult(const tFamily& f, size_t row) : complete(providerSpecs(f, row), f.hash) {}
  static std::vector<nQVTEST000::tAttributeSpec> providerSpecs(const tFamily& f, size_t row) {
    std::vector<nQVTEST000::tAttributeSpec> specs = specsOf(f.writtenOn(row));
    if (f.slot == nQVTARNX100::kAODeviceSlot) specs.insert(specs.end(), kAODeviceOthers.begin(), kAODeviceOthers.end());
    // The USB rows of the digital channel still hold the base channel's per-line attributes.
    if (f.slot == nQVTARNX100::kCDIOChannelSlot && !isBoard(row)) {
      specs.push_back({10602, V::u32});
      specs.push_back({10603, V::u32});
    }
    return specs;
  }
};

TEST(DeviceInitializers, EveryRowIsFilledExactlyWhereTheProductHasTheKind) {
  for (const tFamily& f : kFamilies) {
    for (size_t row = 0; row < kProductInitializers.size(); ++row) {
      const bool filled = kProductInitializers[row].initializers[f.slot] != nullptr;
      EXPECT_EQ(filled, row != f.emptyRow) << f.name << " " << rowName(row);
    }
    if (f.emptyRow >= kProductInitializers.size()) continue;
    tStatus2 status;
    nQVTARNX100::initializerForProduct(kProductInitializers[f.emptyRow].productID, f.slot, status);
    EXPECT_THAT(status, At(kPath, f.emptyLine)) << f.name;
    EXPECT_THAT(status, HasCode(-223747)) << f.name;
    status.clear();
  }
}

TEST(DeviceInitializers, EveryFilledRowWritesEachAttributeOfItsListOnACompleteProvider) {
  for (const tFamily& f : kFamilies) {
    for (size_t row : filledRows(f.slot)) {
      const std::string where = std::string(f.name) + " " + rowName(row);
      tRunResult run(f, row);
      tStatus2 status;
      kProductInitializers[row].initializers[f.slot](run.complete.provider(), status);
      ASSERT_EQ(status.getCode(), 0) << where;
      expectAllWritten(run.complete.store, f.writtenOn(row), where);
      // What the list does not name keeps its constructed state.
      for (nQVQATA200::tAttributeBase* a : run.complete.store.all()) {
        bool named = false;
        for (const tWritten& w : f.writtenOn(row)) named = named || w.id == a->id();
        if (!named) {
          EXPECT_EQ(a->getValueState(), 3u) << where << " attribute " << a->id();
        }
      }
    }
  }
}

TEST(DeviceInitializers, EveryRowLooksItsAttributesUpInTheOrderOfItsEntries) {
  for (const tFamily& f : kFamilies) {
    for (size_t row : filledRows(f.slot)) {
      tAttributeStore store;
      store.add(specsOf(f.writtenOn(row)));
      tStatus2 status;
      kProductInitializers[row].initializers[f.slot](&store, status);
      EXPECT_EQ(store.lookups, idsOf(f.writtenOn(row))) << f.name << " " << rowName(row);
    }
  }
}

// The number of rows of each distinct result, by one attribute's value.
template <class T>
std::map<T, size_t> rowsByValue(const tFamily& f, uint32_t id, bool maximum) {
  std::map<T, size_t> counts;
  for (size_t row : filledRows(f.slot)) {
    tRunResult run(f, row);
    tStatus2 status;
    kProductInitializers[row].initializers[f.slot](run.complete.provider(), status);
    const auto& a = attributeOf<T>(run.complete.store, id);
    ++counts[maximum ? a.getRange()->maximum() : a.getDefaultValue()];
  }
  return counts;
}

TEST(DeviceInitializers, TheVariantsServeAsManyRowsAsTheProductListsName) {
  // AI device variants by their sample limit; 4095 serves variants 0 and 5,
  // which 8903 tells apart.
  const auto limits = rowsByValue<uint64_t>(kFamilies[0], 8970, true);
  EXPECT_EQ(
      limits,
      (std::map<uint64_t, size_t>{
          {4095, 44}, {67108864, 11}, {8181, 10}, {33554432, 8}, {134217728, 4}, {12268, 1}, {12287, 1}, {8191, 1}}));
  const auto reserved = rowsByValue<uint32_t>(kFamilies[0], 8903, false);
  EXPECT_EQ(reserved, (std::map<uint32_t, size_t>{{0, 43}, {1, 37}}));
  const auto fifo = rowsByValue<uint64_t>(kFamilies[1], 8971, true);
  EXPECT_EQ(fifo, (std::map<uint64_t, size_t>{{8191, 76}, {65535, 3}}));
}

// Runs the product's field of the slot on a complete provider of the family.
struct tProductRun {
  tProductRun(const tFamily& f, uint32_t productID) {
    for (size_t r = 0; r < kProductInitializers.size(); ++r) {
      if (kProductInitializers[r].productID == productID) row = r;
    }
    run = std::make_unique<tRunResult>(f, row);
    tStatus2 status;
    kProductInitializers[row].initializers[f.slot](run->complete.provider(), status);
    EXPECT_EQ(status.getCode(), 0);
  }
  template <class T>
  nQVQATA200::tAttribute<T>& at(uint32_t id) {
    return attributeOf<T>(run->complete.store, id);
  }
  const tAttributeStore& store() const { return run->complete.store; }
  size_t row = 0;
  std::unique_ptr<tRunResult> run;
};

// The AI device list: the largest value of 8970 and the default of 8903 by
// product, the other five entries alike on every product.
std::vector<nQVTEST000::nEntries::tEntry> aiDeviceEntries(double largest, double flag) {
  using namespace nQVTEST000::nEntries;
  return {U64(6252, 0),
          U64C(8970, largest, 0, largest),
          U32(8903, flag),
          I32D(4625, 10159, {10252, 10159}),
          I32D(8754, 12524, {12523, 12524, 12525, 12547}),
          F64C(8880, 0.001, 0.0, 4294967.295),
          U32(8985, 0)};
}

struct tAIDeviceVariant {
  double largest;
  std::vector<uint32_t> products;
};

// Every product not named here runs variant 0: 4095, and 8903 at 0.
const tAIDeviceVariant kAIDeviceVariants[] = {
    {67108864, {0x7A08, 0x7625, 0x79F7, 0x7563, 0x7564, 0x75DF, 0x75A1, 0x75A0, 0x7569, 0x75E3, 0x756A}},
    {8181,
     {0x79A7C4C4, 0x79A8C4C4, 0x799AC4C4, 0x7999C4C4, 0x763DC4C4, 0x7436C4C4, 0x7437C4C4, 0x7438C4C4, 0x7439C4C4,
      0x7882C4C4}},
    {33554432, {0x7870, 0x75DE, 0x759F, 0x7561, 0x75E1, 0x7562, 0x7567, 0x7568}},
    {134217728, {0x7565, 0x7566, 0x756B, 0x756C}},
    {4095, {0x7623C4C4}},
    {12268, {0x7883C4C4}},
    {12287, {0x799EC4C4}},
    {8191, {0x799FC4C4}},
};

TEST(DeviceInitializers, EveryAIDeviceRowEndsWithTheEntriesOfItsVariant) {
  size_t named = 0;
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    SCOPED_TRACE(rowName(row));
    double largest = 4095;
    double flag = 0;
    for (const tAIDeviceVariant& v : kAIDeviceVariants) {
      for (uint32_t id : v.products) {
        if (id == kProductInitializers[row].productID) {
          largest = v.largest;
          flag = 1;
          ++named;
        }
      }
    }
    tRunResult run(kFamilies[0], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kAIDeviceSlot](run.complete.provider(), status);
    ASSERT_EQ(status.getCode(), 0);
    for (const auto& e : aiDeviceEntries(largest, flag)) nQVTEST000::nEntries::expectEntry(run.complete.store, e);
  }
  EXPECT_EQ(named, 37u) << "every product of variants 1 to 8 has a row";
}

// The AO device list: 8971 up to 65535 on the three products that name it
// here, up to 8191 on every other product with analog outputs.
TEST(DeviceInitializers, EveryAODeviceRowEndsWithTheEntriesOfItsVariant) {
  using namespace nQVTEST000::nEntries;
  const uint32_t kLongBuffer[] = {0x7988C4C4, 0x77CAC4C4, 0x77CBC4C4};
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    SCOPED_TRACE(rowName(row));
    const auto initializer = kProductInitializers[row].initializers[nQVTARNX100::kAODeviceSlot];
    if (row == 1) {
      EXPECT_EQ(initializer, nullptr) << "the one product without analog outputs";
      continue;
    }
    double largest = 8191;
    for (uint32_t id : kLongBuffer) {
      if (id == kProductInitializers[row].productID) largest = 65535;
    }
    tRunResult run(kFamilies[1], row);
    tStatus2 status;
    initializer(run.complete.provider(), status);
    ASSERT_EQ(status.getCode(), 0);
    for (const tEntry& e :
         {U64(6253, 0), U64C(8971, largest, 1, largest), I32D(8881, 12547, {12523, 12524, 12525, 12547}),
          F64C(8882, 0.001, 0.0, 4294967.295), I32D(5203, 10097, {10097, 10158, 10381})}) {
      expectEntry(run.complete.store, e);
    }
  }
}

// The clocked digital device list: alike on every product with clocked
// digital I/O but for the range of 8985, which only the USB products give.
TEST(DeviceInitializers, EveryCDIODeviceRowEndsWithTheEntriesOfItsVariant) {
  using namespace nQVTEST000::nEntries;
  for (size_t row = 1; row < kProductInitializers.size(); ++row) {
    SCOPED_TRACE(rowName(row));
    tRunResult run(kFamilies[2], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kCDIODeviceSlot](run.complete.provider(), status);
    ASSERT_EQ(status.getCode(), 0);
    const std::vector<double> waitModes = {12523, 12524, 12525, 12547};
    for (const tEntry& e :
         {U64(6252, 0), U64C(8970, 255, 255, 1020), I32D(4625, 10159, {10252, 10159}), U64(6253, 0),
          U64C(8971, 2047, 2, 8188), I32D(5203, 10097, {10097, 10158, 10381}), I32D(8754, 12547, waitModes),
          F64C(8880, 0.001, 0.0, 4294967.295), I32D(8881, 12547, waitModes),
          isBoard(row) ? U32(8985, 0) : U32D(8985, 0, {0}), F64C(8882, 0.001, 0.0, 4294967.295)}) {
      expectEntry(run.complete.store, e);
    }
  }
}

// The digital channel lists: the boards' transfer modes and USB transfer
// counts, and the boards' two per-line entries, differ from the USB list.
TEST(DeviceInitializers, EveryDigitalChannelRowEndsWithTheEntriesOfItsList) {
  using namespace nQVTEST000::nEntries;
  for (size_t row = 1; row < kProductInitializers.size(); ++row) {
    SCOPED_TRACE(rowName(row));
    tRunResult run(kFamilies[3], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kCDIOChannelSlot](run.complete.provider(), status);
    ASSERT_EQ(status.getCode(), 0);
    const bool board = isBoard(row);
    const tEntry mode = board ? I32D(0, 10054, {10054, 10204, 10264}) : I32D(0, 10264, {12590, 10264});
    const tEntry count = board ? U32C(0, 0, 0, 0) : U32C(0, 4, 1, 16);
    auto as = [](tEntry e, uint32_t id) {
      e.id = id;
      return e;
    };
    std::vector<tEntry> entries = {as(mode, 8803),
                                   as(mode, 8806),
                                   I32D(8804, 10241, {10241, 10237}),
                                   I32D(8807, 10242, {10242, 10239}),
                                   U32(8805, 0),
                                   U32I(10896, 32768, 1024, 524288, 512),
                                   U32I(10897, 32768, 1024, 524288, 512),
                                   as(count, 12290),
                                   as(count, 12291),
                                   U32D(11976, 0, {1, 0})};
    if (board) entries.insert(entries.end(), {U32D(10602, 0, {1, 0}), U32D(10603, 0, {1, 0})});
    for (const tEntry& e : entries) expectEntry(run.complete.store, e);
  }
}

TEST(DeviceInitializers, ValuesTheExpertsDependOn) {
  tProductRun k101(kFamilies[0], 0x7425C4C4);
  EXPECT_EQ(k101.at<uint64_t>(8970).getDefaultValue(), 4095u);
  EXPECT_EQ(boundsOf<uint64_t>(k101.store(), 8970), (std::pair<uint64_t, uint64_t>{0, 4095}));
  EXPECT_EQ(k101.at<uint32_t>(8903).getDefaultValue(), 0u);
  EXPECT_EQ(k101.at<int32_t>(4625).getDefaultValue(), 10159);
  EXPECT_EQ(listOf<int32_t>(k101.store(), 4625), (std::vector<int32_t>{10252, 10159}));
  EXPECT_EQ(k101.at<int32_t>(8754).getDefaultValue(), 12524);
  EXPECT_EQ(listOf<int32_t>(k101.store(), 8754), (std::vector<int32_t>{12523, 12524, 12525, 12547}));
  EXPECT_EQ(k101.at<double>(8880).getDefaultValue(), 0.001);
  EXPECT_EQ(boundsOf<double>(k101.store(), 8880), (std::pair<double, double>{0.0, 4294967.295}));
  // The largest wait, in whole milliseconds, is the largest unsigned 32-bit value.
  EXPECT_EQ(4294967.295 * 1000.0, 4294967295.0);

  tProductRun k108(kFamilies[0], 0x7623C4C4);
  EXPECT_EQ(k108.at<uint32_t>(8903).getDefaultValue(), 1u);
  EXPECT_EQ(k108.at<uint64_t>(8970).getDefaultValue(), 4095u);
  tProductRun k124(kFamilies[0], 0x799EC4C4);
  EXPECT_EQ(boundsOf<uint64_t>(k124.store(), 8970), (std::pair<uint64_t, uint64_t>{0, 12287}));

  tProductRun k102(kFamilies[1], 0x7427C4C4);
  EXPECT_EQ(k102.at<uint64_t>(8971).getDefaultValue(), 8191u);
  EXPECT_EQ(boundsOf<uint64_t>(k102.store(), 8971), (std::pair<uint64_t, uint64_t>{1, 8191}));
  EXPECT_EQ(k102.at<int32_t>(8881).getDefaultValue(), 12547);
  EXPECT_EQ(k102.at<int32_t>(5203).getDefaultValue(), 10097);
  EXPECT_EQ(listOf<int32_t>(k102.store(), 5203), (std::vector<int32_t>{10097, 10158, 10381}));
  // An output FIFO size of 0 lies outside the range on every row.
  EXPECT_FALSE(k102.at<uint64_t>(8971).getRange()->contains(0));

  tProductRun board(kFamilies[2], 0x7427C4C4);
  EXPECT_EQ(board.at<uint32_t>(8985).getDefaultValue(), 0u);
  EXPECT_EQ(board.at<uint32_t>(8985).getRange(), nullptr);
  EXPECT_EQ(board.at<uint64_t>(8970).getDefaultValue(), 255u);
  EXPECT_EQ(boundsOf<uint64_t>(board.store(), 8970), (std::pair<uint64_t, uint64_t>{255, 1020}));
  EXPECT_EQ(board.at<uint64_t>(8971).getDefaultValue(), 2047u);
  EXPECT_EQ(boundsOf<uint64_t>(board.store(), 8971), (std::pair<uint64_t, uint64_t>{2, 8188}));
  EXPECT_EQ(board.at<int32_t>(8754).getDefaultValue(), 12547);
  tProductRun usb(kFamilies[2], 0x75DA);
  EXPECT_EQ(usb.at<uint32_t>(8985).getDefaultValue(), 0u);
  EXPECT_EQ(listOf<uint32_t>(usb.store(), 8985), std::vector<uint32_t>{0});

  tProductRun boardChannel(kFamilies[3], 0x77CBC4C4);
  EXPECT_EQ(boardChannel.at<uint32_t>(12290).getDefaultValue(), 0u);
  EXPECT_EQ(boundsOf<uint32_t>(boardChannel.store(), 12291), (std::pair<uint32_t, uint32_t>{0, 0}));
  EXPECT_EQ(listOf<uint32_t>(boardChannel.store(), 10602), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(listOf<int32_t>(boardChannel.store(), 8804), (std::vector<int32_t>{10241, 10237}));
  EXPECT_EQ(listOf<int32_t>(boardChannel.store(), 8807), (std::vector<int32_t>{10242, 10239}));
  nQVQATA200::iRange<uint32_t>* sizes = boardChannel.at<uint32_t>(10896).getRange();
  EXPECT_EQ(boardChannel.at<uint32_t>(10896).getDefaultValue(), 32768u);
  EXPECT_EQ(sizes->minimum(), 1024u);
  EXPECT_EQ(sizes->maximum(), 524288u);
  EXPECT_EQ(sizes->step(), 512u);
  tProductRun usbChannel(kFamilies[3], 0x7870);
  EXPECT_EQ(usbChannel.at<uint32_t>(12291).getDefaultValue(), 4u);
  EXPECT_EQ(boundsOf<uint32_t>(usbChannel.store(), 12290), (std::pair<uint32_t, uint32_t>{1, 16}));
  EXPECT_EQ(usbChannel.at<uint32_t>(10602).getValueState(), 3u);  // the base channel's own
  EXPECT_EQ(usbChannel.at<uint32_t>(8805).getRange(), nullptr);
}

// ---- cross-checks against the product data -------------------------------

const nQVTARNRLP100::tProductDescriptorRecord& capsOf(size_t row) {
  tStatus2 status;
  const auto* caps = nQVTARNRLP100::findCapsByProductID(kProductInitializers[row].productID,
                                                        nQVBRISK000::tStatusRef::forStatus2(status));
  EXPECT_NE(caps, nullptr) << rowName(row);
  return *caps;
}

TEST(DeviceInitializers, LimitsAgreeWithTheProductData) {
  for (size_t row : filledRows(nQVTARNX100::kAIDeviceSlot)) {
    const auto& caps = capsOf(row);
    ASSERT_NE(caps.aiCaps, nullptr) << rowName(row);
    ASSERT_TRUE(caps.aiCaps->fifo.fifoDepth.isGiven()) << rowName(row);
    tRunResult run(kFamilies[0], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kAIDeviceSlot](run.complete.provider(), status);
    EXPECT_EQ(boundsOf<uint64_t>(run.complete.store, 8970).second,
              caps.aiCaps->fifo.fifoDepth.value / caps.aiCaps->fifo.bytesPerSample)
        << rowName(row);
  }
  for (size_t row : filledRows(nQVTARNX100::kAODeviceSlot)) {
    const auto& caps = capsOf(row);
    ASSERT_NE(caps.aoCaps, nullptr) << rowName(row);
    tRunResult run(kFamilies[1], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kAODeviceSlot](run.complete.provider(), status);
    EXPECT_EQ(boundsOf<uint64_t>(run.complete.store, 8971).second, caps.aoCaps->fifoSize) << rowName(row);
  }
  EXPECT_EQ(capsOf(1).aoCaps, nullptr);  // the one product without analog output
}

TEST(DeviceInitializers, DigitalTransferMechanismsFollowTheBusType) {
  for (size_t row : filledRows(nQVTARNX100::kCDIOChannelSlot)) {
    const auto& caps = capsOf(row);
    ASSERT_NE(caps.busDescriptor, nullptr);
    const bool usbBus = caps.busDescriptor->busType == 4;
    EXPECT_EQ(usbBus, !isBoard(row)) << rowName(row);
    tRunResult run(kFamilies[3], row);
    tStatus2 status;
    kProductInitializers[row].initializers[nQVTARNX100::kCDIOChannelSlot](run.complete.provider(), status);
    const std::vector<int32_t> expected =
        usbBus ? std::vector<int32_t>{12590, 10264} : std::vector<int32_t>{10054, 10204, 10264};
    for (uint32_t id : {8803u, 8806u}) {
      EXPECT_EQ(listOf<int32_t>(run.complete.store, id), expected) << rowName(row) << " " << id;
      EXPECT_EQ(attributeOf<int32_t>(run.complete.store, id).getDefaultValue(), usbBus ? 10264 : 10054);
    }
  }
}

// ---- the simulated device through the real lookups ------------------------

TEST(DeviceInitializers, TheSimulatedDeviceThroughTheProductLookups) {
  tStatus2 found;
  const auto* caps = nQVTARNRLP100::findCapsByProductID(0x7870, nQVBRISK000::tStatusRef::forStatus2(found));
  ASSERT_NE(caps, nullptr);

  tCompleteProvider ai(specsOf(kAIDevice), &nQVTARNX100::kAIDeviceExpertAttributeHash);
  tStatus2 status;
  nQVTARNX100::tAttributeInitializerFunction f = nQVTARNX100::getAIDeviceInitializerFor(*caps, status);
  ASSERT_NE(f, nullptr);
  f(ai.provider(), status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(attributeOf<uint64_t>(ai.store, 8970).getEffectiveValue(), 33554432u);
  EXPECT_EQ(boundsOf<uint64_t>(ai.store, 8970), (std::pair<uint64_t, uint64_t>{0, 33554432}));
  EXPECT_EQ(attributeOf<uint32_t>(ai.store, 8903).getEffectiveValue(), 1u);

  std::vector<nQVTEST000::tAttributeSpec> aoSpecs = specsOf(kAODevice);
  aoSpecs.insert(aoSpecs.end(), kAODeviceOthers.begin(), kAODeviceOthers.end());
  tCompleteProvider ao(aoSpecs, &nQVTARNX100::kAORefactorDeviceExpertAttributeHash);
  f = nQVTARNX100::getAODeviceInitializerFor(*caps, status);
  ASSERT_NE(f, nullptr);
  f(ao.provider(), status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(attributeOf<uint64_t>(ao.store, 8971).getEffectiveValue(), 8191u);
  EXPECT_EQ(boundsOf<uint64_t>(ao.store, 8971), (std::pair<uint64_t, uint64_t>{1, 8191}));
  EXPECT_EQ(attributeOf<int32_t>(ao.store, 8881).getEffectiveValue(), 12547);
  EXPECT_EQ(attributeOf<double>(ao.store, 8882).getEffectiveValue(), 0.001);
  EXPECT_EQ(attributeOf<int32_t>(ao.store, 5203).getEffectiveValue(), 10097);
  EXPECT_EQ(attributeOf<uint64_t>(ao.store, 6253).getEffectiveValue(), 0u);
}

}  // namespace
