// The physical-channel suppliers and the channel searches by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/products/channelCapsLists.h"
#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsStore.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNRLP100;
using nQVKELP100::tPhysicalChannelInfo;
using nQVTARNX100::tMFXPhysicalChannelSupplier;
using nQVTARNX100::tPhysicalChannelSupplier;
using tInfos = nQVSTL100::tVector<tPhysicalChannelInfo>;

// Copies by pointer and length, so the result does not depend on a terminator and owns its text.
std::u16string text(const nQVSTL100::tWString& s) { return {s.data(), s.size()}; }
// Turns the library's vector into a standard one, so that a whole list can be compared with a
// braced list in one expectation.
std::vector<std::u16string> texts(const nQVSTL100::tVector<nQVSTL100::tWString>& v) {
  std::vector<std::u16string> out;
  for (const auto& s : v) out.push_back(text(s));
  return out;
}
std::vector<int32_t> ints(const nQVSTL100::tVector<int32_t>& v) { return {v.begin(), v.end()}; }
std::vector<std::u16string> names(const tInfos& infos) {
  std::vector<std::u16string> out;
  for (const auto& i : infos) out.push_back(text(i.getName()));
  return out;
}

// The store tests use this GUID as the key of the device object. In the tests without a store it
// is only passed through to the channels.
const nQVHUXO100::tGUID kDevice(0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8});

// A device in the local configuration store with the given product number.
class SupplierWithStore : public ::testing::Test {
 protected:
  // The store outlives a single test, so it is emptied before the device is added. The device has
  // no product number yet; a test sets one with setProduct before it calls supply.
  void SetUp() override {
    store().removeAll();
    store().addObject(kDevice, 1);
    nQVTRAX100::tStatus2 status;
    configuration.initialize(nullptr, 0, status);
    ASSERT_THAT(status, IsClean());
  }
  // The configuration is finalized before the count, since it may still hold references of its own
  // until then. Suppliers and lists local to a test body are already destroyed when this runs.
  void TearDown() override {
    nQVTRAX100::tStatus2 status;
    configuration.finalize(status);
    // Every reference taken on the store's objects has been given back.
    EXPECT_EQ(store().outstandingReferences(), 0);
  }
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(nullptr); }
  // The number decides which product record supply finds: 0x755B leads to the first entry of
  // kProductTable, 0x1234 to none.
  void setProduct(uint32_t id) { store().setProperty(kDevice, nQVKELP100::kProductNumberProperty, id); }

  nQVKELP100::tMHWConfiguration configuration;
};

TEST_F(SupplierWithStore, StudentDeviceChannels) {
  setProduct(0x755B);
  tMFXPhysicalChannelSupplier supplier;
  tInfos out;
  nQVTRAX100::tStatus2 status;
  supplier.supply(kDevice, out, configuration, status);
  ASSERT_THAT(status, IsClean());
  // The supplier keeps the record it found, and the individual supply methods work from that
  // record.
  EXPECT_EQ(supplier.getRecord(), kProductTable[0]);
  // The order is part of the expectation, because the checks below pick channels by index. The
  // lines start at index 5, so port0/line3 is out[8].
  EXPECT_EQ(names(out), (std::vector<std::u16string>{u"ai0", u"ai1", u"audioInputLeft", u"audioInputRight", u"dmm",
                                                     u"port0/line0", u"port0/line1", u"port0/line2", u"port0/line3",
                                                     u"port0/line4", u"port0/line5", u"port0/line6", u"port0/line7"}));
  const tPhysicalChannelInfo& ai0 = out[0];
  EXPECT_STREQ(ai0.getExpert().c_str(), "nQVTARNX100::tAIDeviceExpert");
  EXPECT_EQ(ints(ai0.getSupportedTerminalConfigurationTypes()), (std::vector<int32_t>{10106}));
  EXPECT_EQ(ints(ai0.getUsageTypes()), (std::vector<int32_t>{1000010134, 1000010278, 1000010303, 1000010322}));
  EXPECT_TRUE(ai0.deviceIdentity == kDevice);
  EXPECT_EQ(ai0.channelWord, 0u);
  EXPECT_STREQ(out[4].getExpert().c_str(), "nQVTARNX100::tLumo_DMMDeviceExpert");
  const tPhysicalChannelInfo& line3 = out[8];
  EXPECT_STREQ(line3.getExpert().c_str(), "nQVTARNX100::tMFXDigDeviceExpert");
  EXPECT_EQ(line3.isLine, 1u);
  EXPECT_EQ(line3.lineNumber, 3u);
  EXPECT_EQ(line3.channelWord, 1u);
  EXPECT_EQ(ints(line3.getUsageTypes()), (std::vector<int32_t>{1200010420, 1300010421}));
  // This alias is made by the supplier from a running count of lines; it is not the channel's name
  // with the port cut off.
  EXPECT_EQ(texts(line3.getAliases()), (std::vector<std::u16string>{u"line3"}));
}

TEST_F(SupplierWithStore, TheBaseSupplierAddsNoAliasesAndNumberingRestartsPerSupply) {
  setProduct(0x755B);
  tPhysicalChannelSupplier plain;
  tInfos out;
  nQVTRAX100::tStatus2 status;
  plain.supply(kDevice, out, configuration, status);
  // Index 5 is port0/line0, which gets the alias line0 from the derived supplier below but none
  // from the base one.
  EXPECT_TRUE(out[5].getAliases().empty());

  tMFXPhysicalChannelSupplier supplier;
  tInfos first, second;
  supplier.supply(kDevice, first, configuration, status);
  // The same supplier runs twice on purpose. The first run hands out line0 to line7, so a count
  // that went on would name the first line of the second run line8.
  supplier.supply(kDevice, second, configuration, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(texts(second[5].getAliases()), (std::vector<std::u16string>{u"line0"}));
  // Index 12 is the last of the eight lines, 5 + 7.
  EXPECT_EQ(texts(second[12].getAliases()), (std::vector<std::u16string>{u"line7"}));
}

TEST_F(SupplierWithStore, UnknownProductsAndMissingPropertiesAppendNothing) {
  setProduct(0x1234);
  tMFXPhysicalChannelSupplier supplier;
  tInfos out;
  nQVTRAX100::tStatus2 status;
  supplier.supply(kDevice, out, configuration, status);
  // The product number was read without trouble, but no record matches it. The error comes from
  // the search for the record.
  EXPECT_THAT(status, HasCode(-223747));
  EXPECT_THAT(status, At("source\\qvmfxrlp\\tCapsList", 65));
  EXPECT_TRUE(out.empty());

  store().removeProperty(kDevice, nQVKELP100::kProductNumberProperty);
  // A new status is needed because the first one holds an error, which would stop the supplier
  // before it reads the property.
  nQVTRAX100::tStatus2 missing;
  supplier.supply(kDevice, out, configuration, missing);
  // The expected code is written as an unsigned hexadecimal value and cast, since as an int32_t it
  // is negative.
  EXPECT_THAT(missing, HasCode(static_cast<int32_t>(0x80040309u)));
  EXPECT_TRUE(out.empty());

  // An error already present: nothing is asked or appended.
  setProduct(0x755B);
  // The product number is valid again, so the error still held in missing is the only thing that
  // keeps the list empty.
  supplier.supply(kDevice, out, configuration, missing);
  EXPECT_TRUE(out.empty());
}

TEST_F(SupplierWithStore, AFailedAppendIsReported) {
  setProduct(0x755B);
  tMFXPhysicalChannelSupplier supplier;
  tInfos out;
  nQVTRAX100::tStatus2 status;
  {
    // The braces limit the planned failure to the supply call, so the allocations of the checks
    // below are not affected.
    nQVTEST000::tFailNthAllocation fail(1);  // the first growth of out
    supplier.supply(kDevice, out, configuration, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_TRUE(out.empty());
}

// ---- a descriptor of our own, with ports, aliases and faults --------------------

tDigitalChannelRecord digital(const char16_t* name, uint32_t port, uint32_t line, const char* alias, uint8_t isPort,
                              const tDigitalChannelRecord* const* expansion = nullptr, uint32_t grouping = 0) {
  // The braces set all fields to zero, so whatever is not assigned below is 0 or null. The record
  // keeps only pointers to the name, alias and expansion list; these are literals and file-level
  // arrays here, which last as long as the record.
  tDigitalChannelRecord r{};
  r.kind = kChannelKindDigital;
  r.name = name;
  r.groupingCode = grouping;
  r.terminalConfigurationIndexes = kTerminalConfigsNone;
  r.usageIndexes = kUsagesDigitalLine;
  r.expertClassName = "nQVTARNX100::tKORACDIODeviceExpert";
  r.digitalFlag = 1;
  r.portNumber = port;
  r.lineNumber = line;
  r.alias = alias;
  r.portFlag = isPort;
  r.expansion = expansion;
  return r;
}

const tDigitalChannelRecord kP0L0 = digital(u"port0/line0", 0, 0, nullptr, 0);
// The hexadecimal escape ends at the x, which is no hexadecimal digit, so the alias starts with
// the single byte 0xE9.
const tDigitalChannelRecord kP0L1 = digital(u"port0/line1", 0, 1, "\xE9xtra", 0);
// Channel lists are arrays of pointers that end with a null entry; there is no separate count.
const tDigitalChannelRecord* const kPort0Lines[] = {&kP0L0, &kP0L1, nullptr};
const tDigitalChannelRecord kPort0 = digital(u"port0", 0, 0, nullptr, 1, kPort0Lines);
const tDigitalChannelRecord kP1L0 = digital(u"port1/line0", 1, 0, "PFI0", 0);
const tDigitalChannelRecord* const kPort1Lines[] = {&kP1L0, nullptr};
const tDigitalChannelRecord kPort1 = digital(u"port1", 1, 0, "PFIPort", 1, kPort1Lines);
// Each port stands before its lines, and the lines appear both here and in their port's expansion
// list. Only the entries of this list become channels.
const tDigitalChannelRecord* const kDigital[] = {&kPort0, &kP0L0, &kP0L1, &kPort1, &kP1L0, nullptr};

const tDigitalChannelRecord kBadGrouping = digital(u"port2/line0", 2, 0, nullptr, 0, nullptr, 3);
// The faulty record sits between two good ones, so the test can see both that the first is kept
// and that the last is not reached.
const tDigitalChannelRecord* const kDigitalWithBadGrouping[] = {&kP0L0, &kBadGrouping, &kP0L1, nullptr};

// Index 0 is valid and gives 1000010134; 45 lies outside the table.
const uint32_t kBadUsages[] = {0, 45, 41};
// Builds an analog record in the same way as digital does. Only the name, the usage list and the
// grouping code vary; the terminal configurations are fixed.
tAIChannelRecord ai(const char16_t* name, const uint32_t* usages, uint32_t grouping) {
  tAIChannelRecord r{};
  r.kind = kChannelKindAI;
  r.name = name;
  r.groupingCode = grouping;
  r.terminalConfigurationIndexes = kTerminalConfigs10106And10078And10083;
  r.usageIndexes = usages;
  r.expertClassName = "nQVTARNX100::tAIDeviceExpert";
  return r;
}
const tAIChannelRecord kAI0 = ai(u"ai0", kUsagesFullAI, 0);
const tAIChannelRecord kAIBad = ai(u"ai1", kBadUsages, 0);
const tAIChannelRecord kCal = ai(u"_aignd_vs_aignd", kUsagesVoltageAndBuiltInSensor, 1);
const tAIChannelRecord kSensor = ai(u"_boardTempSensor_vs_aignd", kUsagesVoltageAndBuiltInSensor, 2);
const tAIChannelRecord* const kAIList[] = {&kAI0, nullptr};
// The faulty channel comes first, so that a missing ai0 in the result shows the walk over the
// channels has stopped too.
const tAIChannelRecord* const kAIListWithBadUsage[] = {&kAIBad, &kAI0, nullptr};
const tAIChannelRecord* const kCalList[] = {&kCal, nullptr};
const tAIChannelRecord* const kSensorList[] = {&kSensor, nullptr};

// A supplier whose record is set by the test.
class tFixtureSupplier : public tMFXPhysicalChannelSupplier {
 public:
  // Setting the record here takes the place of a call to supply, so the individual supply methods
  // can be called without a store or a configuration. The descriptor is kept by address and must
  // outlive the supplier.
  explicit tFixtureSupplier(const tPhysicalChannelDescriptor& d) {
    mFixture.physicalChannelDescriptor = &d;
    // The base class points into this very object, so the supplier must stay where it was built: a
    // copy would still refer to the first object's member.
    mRecord = &mFixture;
  }

 private:
  tProductDescriptorRecord mFixture{};
};

TEST(PhysicalChannelSupplier, DigitalPortsLinesAndAliases) {
  tPhysicalChannelDescriptor d{};
  d.digitalChannels = kDigital;
  tFixtureSupplier supplier(d);
  tInfos out;
  nQVTRAX100::tStatus2 status;
  supplier.supplyDigitalChannels(kDevice, out, status);
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(out.size(), 5u);
  // Ports get only their narrow alias; lines are numbered across ports.
  EXPECT_EQ(texts(out[0].getAliases()), std::vector<std::u16string>{});
  // The expansion list holds the names of the lines in kPort0Lines, in that order.
  EXPECT_EQ(texts(out[0].getExpansionList()), (std::vector<std::u16string>{u"port0/line0", u"port0/line1"}));
  EXPECT_EQ(out[0].isPort, 1u);
  EXPECT_EQ(out[0].isLine, 0u);
  EXPECT_EQ(texts(out[1].getAliases()), (std::vector<std::u16string>{u"line0"}));
  // Each byte of a narrow alias becomes one unit.
  EXPECT_EQ(texts(out[2].getAliases()), (std::vector<std::u16string>{u"line1", u"\u00E9xtra"}));
  EXPECT_EQ(texts(out[3].getAliases()), (std::vector<std::u16string>{u"PFIPort"}));
  // The line is number 0 on its own port but the third line in the whole list, hence line2. The
  // counted alias comes before the one from the record.
  EXPECT_EQ(texts(out[4].getAliases()), (std::vector<std::u16string>{u"line2", u"PFI0"}));
  EXPECT_EQ(out[4].portNumber, 1u);
  EXPECT_EQ(out[4].isLine, 1u);
}

TEST(PhysicalChannelSupplier, ListsInOrderAndFaultsInTheData) {
  tPhysicalChannelDescriptor d{};
  d.aiChannels = kAIList;
  d.internalCalibrationChannels = kCalList;
  d.internalSensorChannels = kSensorList;
  tFixtureSupplier supplier(d);
  tInfos out;
  nQVTRAX100::tStatus2 status;
  supplier.supplyAIChannels(kDevice, out, status);
  supplier.supplyAOChannels(kDevice, out, status);  // no list: nothing
  // Nor does a supplier that has found no product record yet.
  tPhysicalChannelSupplier unsupplied;
  // These calls share out and status with the ones above, so the name list below also proves that
  // they appended nothing.
  unsupplied.supplyAIChannels(kDevice, out, status);
  unsupplied.supplyAOChannels(kDevice, out, status);
  unsupplied.supplyDigitalChannels(kDevice, out, status);
  unsupplied.supplyCounterChannels(kDevice, out, status);
  EXPECT_THAT(status, IsClean());
  // One call to supplyAIChannels walks three lists and appends them in this order: the plain
  // inputs, the internal calibration channels and the internal sensors.
  EXPECT_EQ(names(out), (std::vector<std::u16string>{u"ai0", u"_aignd_vs_aignd", u"_boardTempSensor_vs_aignd"}));
  EXPECT_EQ(ints(out[0].getSupportedTerminalConfigurationTypes()), (std::vector<int32_t>{10106, 10078, 10083}));
  EXPECT_EQ(out[1].groupingCode, 1u);
  EXPECT_EQ(out[2].groupingCode, 2u);

  // A usage index outside the table gives 0 and stops the walk.
  tPhysicalChannelDescriptor bad{};
  bad.aiChannels = kAIListWithBadUsage;
  tFixtureSupplier badSupplier(bad);
  tInfos badOut;
  nQVTRAX100::tStatus2 badStatus;
  badSupplier.supplyAIChannels(kDevice, badOut, badStatus);
  EXPECT_THAT(badStatus, At("source\\qvmfxrlp\\tConnectorCaps", 92));
  // The channel is appended before its usages are complete, so it stays in the list with what was
  // gathered. The good ai0 after it is not reached.
  ASSERT_EQ(badOut.size(), 1u);
  EXPECT_EQ(ints(badOut[0].getUsageTypes()), (std::vector<int32_t>{1000010134, 0}));

  // A grouping code above 2 leaves the remaining fields unset and stops.
  tPhysicalChannelDescriptor grouping{};
  grouping.digitalChannels = kDigitalWithBadGrouping;
  tFixtureSupplier groupingSupplier(grouping);
  tInfos groupingOut;
  nQVTRAX100::tStatus2 groupingStatus;
  groupingSupplier.supplyDigitalChannels(kDevice, groupingOut, groupingStatus);
  EXPECT_THAT(groupingStatus, HasCode(-50150));
  EXPECT_THAT(groupingStatus, At("source\\qvmfxx\\tPhysicalChannelSupplier", 214));
  // The good line and the faulty one are in the list; port0/line1 behind them is not.
  ASSERT_EQ(groupingOut.size(), 2u);
  // The record is no port, so a complete pass would have set isLine to 1. The 0 shows that the
  // fields after the grouping code were not filled in.
  EXPECT_EQ(groupingOut[1].isLine, 0u);
  EXPECT_TRUE(groupingOut[1].getAliases().empty());
}

TEST(PhysicalChannelSearch, ByNameCaseInsensitively) {
  const tPhysicalChannelDescriptor& lumo = *kProductTable[0]->physicalChannelDescriptor;
  nQVTRAX100::tStatus2 status;
  // The reference writes into status, so the single check after the searches covers all of them.
  auto ref = nQVBRISK000::tStatusRef::forStatus2(status);
  const tAIChannelRecord* ai0 = findAIPhysicalChannel(lumo, u"AI0", ref);
  ASSERT_NE(ai0, nullptr);
  EXPECT_EQ(std::u16string(ai0->name), u"ai0");
  EXPECT_NE(findDigitalPhysicalChannel(lumo, u"Port0/Line7", ref), nullptr);
  // A name that is not found gives null without an error; callers have to check the pointer, not
  // the status.
  EXPECT_EQ(findAIPhysicalChannel(lumo, u"ai9", ref), nullptr);
  EXPECT_EQ(findAOPhysicalChannel(lumo, u"ao0", ref), nullptr);  // no list: null, no error
  EXPECT_THAT(status, IsClean());

  tPhysicalChannelDescriptor d{};
  d.internalSensorChannels = kSensorList;
  // The search for analog inputs covers the internal sensor list as well, and it returns the
  // address of the listed record itself, not a copy.
  EXPECT_EQ(findAIPhysicalChannel(d, u"_BOARDTEMPSENSOR_VS_AIGND", ref), &kSensor);
  // A negative code counts as an error already present, so the search gives null although the name
  // matches.
  int32_t failed = -1;
  EXPECT_EQ(findAIPhysicalChannel(d, u"_boardTempSensor_vs_aignd", nQVBRISK000::tStatusRef::forCode(failed)), nullptr);
}

TEST(PhysicalChannelSupplier, CreatedAndCastThroughTheBroker) {
  for (const char* name : {"nQVTARNX100::tPhysicalChannelSupplier", "nQVTARNX100::tMFXPhysicalChannelSupplier"}) {
    int32_t status = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, status);
    // The class is found by its name at run time, and the object is only seen through the
    // interface, so both suppliers must be registered and castable to it.
    auto* supplier = nQVTARNR100::createInstanceAs<nQVKELP100::iPhysicalChannelSupplier>(cls, status);
    ASSERT_NE(supplier, nullptr) << name;
    EXPECT_EQ(status, 0);
    // An object created through its class is given back through the class as well, not with
    // delete.
    nQVTARNR100::destroyThroughClass(supplier, status);
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
