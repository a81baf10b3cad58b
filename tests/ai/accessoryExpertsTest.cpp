// The accessory experts on a fixture store: which device experts the
// mapper lists for an AI channel, the wiring a connection channel reports
// in the accessory's terms, and the CJC channel and its attributes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/ai/accessoryStore.h"
#include "module/ai/accessoryTable.h"
#include "module/ai/tCJCAccessoryDeviceExpert.h"
#include "module/ai/tChildAccessoriesPhysicalChannelMapper.h"
#include "module/ai/tConnectionDeviceExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/allocFaults.h"
#include "testsupport/interfaceAnswers.h"
#include "testsupport/interfaceHandles.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVHUXO100::tGUID;
using nQVKELP100::_tComponentInfo;
using nQVTARNX100::tCJCAccessoryChannelExpert;
using nQVTARNX100::tConnectionChannelExpert;
using nQVVTS000::IvtsObjectEZPtr;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
using tStringAttribute = nQVQATA200::tAttribute<tCIString>;

// The guids differ in their first field alone, so data1 is enough to tell the objects apart in a
// printed component list.
const tGUID kDevice(0x0A000001, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kAccessory(0x0A000002, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kConnection(0x0A000003, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kSecondAccessory(0x0A000004, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kSecondConnection(0x0A000005, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kSensor(0x0A000006, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
const tGUID kPassedOver(0x0A000007, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});
// This is a class guid rather than an object. SetUp gives it to kPassedOver, and the mapper has to
// recognise it there to step over that child.
const tGUID kPassedOverClass(0xf217faf1, 0x4d84, 0x3fd9, {0x39, 0xe8, 0xcf, 0x0a, 0xf3, 0xa0, 0xee, 0x83});

// Product numbers that are written into the store and handed to the table lookups. In the cases
// below, L gets a connection expert and a CJC expert with channel offset 0, N gets a CJC expert
// alone, M has a CJC channel offset of 7, and W has a row without a ground terminal table and no
// CJC entry for ai0.
constexpr uint32_t kAccL = 0x44A;
constexpr uint32_t kAccN = 0x4E7;
constexpr uint32_t kAccM = 0x71C8;
constexpr uint32_t kAccW = 0x454;

std::u16string text(const nQVSTL100::tWString& s) { return std::u16string(s.c_str()); }

// A board fixture whose inputs 0-15 lie on "Connector 0" and 16-31 on
// "Connector 1" (or, for built-in terminals, on unnamed ones).
struct tBoard {
  // The product record in the fixture points into the connectors vector. Returning a board by
  // value moves the vector and keeps its buffer, so the pointers stay good, and the unique_ptr
  // rules out a copy. Adding to connectors after makeBoard could reallocate the buffer and leave
  // the record pointing at freed memory.
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
  std::vector<nQVTARNRLP100::tConnectorEntry> connectors;
  const nQVTARNRLP100::tProductDescriptorRecord& product() const { return fixture->product; }
};

// Builds 32 terminals numbered 0 to 31, where terminal 15 is the last on "Connector 0" and 16 the
// first on "Connector 1". With builtIn set the connector names are empty, so a lookup by connector
// name finds no entry; builtInKind is ignored unless builtIn is set.
tBoard makeBoard(bool builtIn = false, const char* builtInKind = "USB64Pin") {
  tBoard board;
  board.fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true));
  for (int32_t terminal = 0; terminal < 32; ++terminal) {
    const char16_t* name = builtIn ? u"" : (terminal < 16 ? u"Connector 0" : u"Connector 1");
    board.connectors.push_back({terminal, name, static_cast<uint64_t>(terminal)});
  }
  auto& channels = board.fixture->channels;
  // The range is taken after the loop because each push_back may move the buffer that its two
  // pointers refer to.
  channels.connectorTable = nQVTARNRLP100::known(nQVTARNRLP100::tRecordRange<nQVTARNRLP100::tConnectorEntry>{
      board.connectors.data(), board.connectors.data() + board.connectors.size()});
  channels.connectorKind = nQVTARNRLP100::known(0u);
  channels.builtInTerminals = nQVTARNRLP100::known<uint8_t>(builtIn ? 1 : 0);
  if (builtIn) channels.builtInConnectorKind = nQVTARNRLP100::known(builtInKind);
  return board;
}

// Holds one device, two accessories with a connection each, and the children of the first
// connection. SetUp gives the objects their links but no product or connector numbers, so each
// test sets the numbers it needs, through cable() or directly, before it asks an expert.
class AccessoryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is looked up by name and outlives a test, so whatever the previous test left in it
    // has to go before the objects are added again.
    store().removeAll();
    for (const auto& g :
         {kDevice, kAccessory, kConnection, kSecondAccessory, kSecondConnection, kSensor, kPassedOver}) {
      store().addObject(g, 1);
    }
    store().setClasses(kPassedOver, {kPassedOverClass});
    store().setProperty(kSensor, nQVTARNR100::nProperties::kCJCSensorPresent, 1);
    // The passed-over object stands first in the child list, so a reader that took the first child
    // without checking its class would miss the sensor's property.
    store().setObjectListProperty(kConnection, nQVTARNR100::nProperties::kChildObjects, {kPassedOver, kSensor});
    store().setObjectProperty(kConnection, nQVTARNR100::nProperties::kCabledDevice, kDevice);
    store().setObjectProperty(kConnection, nQVTARNR100::nProperties::kCabledAccessory, kAccessory);
    // The baseline is taken as the last step, so that whatever the setup itself leaves counted is
    // not held against the test.
    references = nQVVTS000::vtsOutstandingReferences();
  }
  // Runs after the test body has ended and its local pointers are gone, so a reference still
  // counted here was leaked by the code under test or by a helper. The store's own count must be
  // zero, while the library's count is compared with the baseline.
  void TearDown() override {
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), references);
  }
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(u"accessorytest"); }
  static IvtsObjectEZPtr object(const tGUID& guid) {
    nQVVTS000::IvtsObject* raw = nullptr;
    store().findObject(guid, &raw);
    // findObject hands out a reference of its own, and adopt takes that one over. Wrapping the raw
    // pointer with the ordinary constructor would add a second reference and fail the check in
    // TearDown.
    return IvtsObjectEZPtr::adopt(raw);
  }
  // Cables an accessory of that product number to the device through the
  // connection, on connector N.
  void cable(const tGUID& accessory, uint32_t productNumber, const tGUID& connection, uint64_t connector) {
    // The product number belongs to the accessory and the connector number to the connection
    // between it and the device. A test can therefore change the accessory's product later without
    // cabling it again.
    store().setProperty(accessory, nQVKELP100::kProductNumberProperty, productNumber);
    store().setProperty(connection, nQVTARNR100::nProperties::kConnectorNumber, connector);
    store().connectAccessory(kDevice, accessory, connection);
  }
  // The mapper's components for the channel, as {guid index, class}.
  std::vector<std::pair<tGUID, std::string>> map(const tBoard& board, const char16_t* channel, tStatus2& status) {
    std::vector<std::pair<tGUID, std::string>> out;
    IvtsObjectEZPtr device = object(kDevice);
    nQVVTS000::IvtsConfiguration* storage = nullptr;
    device->QueryStorage(&storage);
    nQVKELP100::tMHWConfiguration configuration;
    configuration.initialize2(storage, status);
    // Gives back the reference QueryStorage handed to this function; without it the count in
    // TearDown would not return to the baseline.
    storage->Release();
    _tComponentInfo parent;
    parent.identity = kDevice;
    parent.physicalChannels.push_back(nQVSTL100::tWString(channel));
    parent.expertClassName.assign("nQVTARNX100::tAIDeviceExpert");
    nQVSTL100::tVector<_tComponentInfo> components;
    // appendAccessoryComponents adds behind what is already in the list, so the device's entry is
    // put there first and heads each expected result. This also shows that a refused channel
    // leaves the existing entry alone.
    components.push_back(parent);
    nQVTARNX100::appendAccessoryComponents(configuration, parent, board.product(), components, status);
    for (const auto& c : components) {
      // An accessory's component has to carry the one channel it was found for. The size is
      // checked again before indexing because a failed EXPECT does not stop the function.
      EXPECT_EQ(c.physicalChannels.size(), 1u);
      if (!c.physicalChannels.empty()) {
        EXPECT_EQ(text(c.physicalChannels[0]), std::u16string(channel));
      }
      out.emplace_back(c.identity, std::string(c.expertClassName.c_str()));
    }
    // Closing the configuration gets its own status, so the caller's status shows the outcome of
    // opening and mapping alone.
    nQVTRAX100::tStatus2 local;
    configuration.finalize(local);
    return out;
  }
  // Runs the mapper for ai16 once cleanly and once with each of its
  // allocations failed.
  void sweepTheMapper(const tBoard& board);
  // The library's outstanding reference count at the end of SetUp, compared again in TearDown.
  int64_t references = 0;
};

const std::string kParent = "nQVTARNX100::tAIDeviceExpert";
const std::string kConnectionExpert = "nQVTARNX100::tConnectionDeviceExpert";
const std::string kCJCExpert = "nQVTARNX100::tCJCAccessoryDeviceExpert";
using tComponents = std::vector<std::pair<tGUID, std::string>>;

// ai16 is the first terminal on "Connector 1", where the accessory is cabled. The connection
// expert is identified by the accessory's guid, but the CJC expert by the connection's, because
// the sensor is found through the connection's children.
TEST_F(AccessoryStore, AnAccessoryServesTheChannelsOfItsConnectorWithItsConnectionAndCJCExperts) {
  const tBoard board = makeBoard();
  cable(kAccessory, kAccL, kConnection, 1);
  tStatus2 status;
  EXPECT_EQ(map(board, u"ai16", status),
            (tComponents{{kDevice, kParent}, {kAccessory, kConnectionExpert}, {kConnection, kCJCExpert}}));
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(map(board, u"ai0", status), (tComponents{{kDevice, kParent}}));  // on "Connector 0"
  EXPECT_THAT(status, IsClean());
}

TEST_F(AccessoryStore, ACJCOnlyAccessoryAddsItsCJCExpertAndASecondConnectionIsNotExamined) {
  const tBoard board = makeBoard();
  cable(kAccessory, kAccN, kConnection, 0);
  tStatus2 status;
  EXPECT_EQ(map(board, u"ai3", status), (tComponents{{kDevice, kParent}, {kConnection, kCJCExpert}}));
  cable(kSecondAccessory, kAccW, kSecondConnection, 0);
  // Changes the product of the accessory that was cabled first, in place. It keeps its position
  // ahead of the second one, which now shares connector 0 with it.
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  // The AccL is a connection accessory: the AccW cabled after it is not asked.
  EXPECT_EQ(map(board, u"ai3", status),
            (tComponents{{kDevice, kParent}, {kAccessory, kConnectionExpert}, {kConnection, kCJCExpert}}));
  EXPECT_THAT(status, IsClean());
}

// First the sensor reports 0 and the CJC expert is left out, although kPassedOver stands before it
// in the list. Then the list holds the passed-over object alone: with no object left to ask, the
// sensor counts as present and the CJC expert comes back, even though kSensor's property is still
// 0.
TEST_F(AccessoryStore, TheCJCSensorTestSkipsThePassedOverClassAndReadsTheFirstOtherObject) {
  const tBoard board = makeBoard();
  cable(kAccessory, kAccL, kConnection, 0);
  store().setProperty(kSensor, nQVTARNR100::nProperties::kCJCSensorPresent, 0);
  tStatus2 status;
  EXPECT_EQ(map(board, u"ai0", status), (tComponents{{kDevice, kParent}, {kAccessory, kConnectionExpert}}));
  store().setObjectListProperty(kConnection, nQVTARNR100::nProperties::kChildObjects, {kPassedOver});
  EXPECT_EQ(map(board, u"ai0", status),
            (tComponents{{kDevice, kParent}, {kAccessory, kConnectionExpert}, {kConnection, kCJCExpert}}));
  EXPECT_THAT(status, IsClean());
}

// No accessory is cabled here. The product's built-in flag alone adds the connection expert, under
// the device's own guid, and no CJC expert follows.
TEST_F(AccessoryStore, BuiltInTerminalsGetAConnectionExpertForTheDeviceItself) {
  const tBoard board = makeBoard(true);
  tStatus2 status;
  EXPECT_EQ(map(board, u"ai5", status), (tComponents{{kDevice, kParent}, {kDevice, kConnectionExpert}}));
  EXPECT_THAT(status, IsClean());
}

TEST_F(AccessoryStore, AChannelTheProductDoesNotListIsRefusedNamingIt) {
  const tBoard board = makeBoard();
  cable(kAccessory, kAccL, kConnection, 0);
  tStatus2 status;
  // The board lists terminals 0 to 31, so ai99 belongs to no connector. The search ends with an
  // error in the status and adds nothing behind the device's entry.
  EXPECT_EQ(map(board, u"ai99", status), (tComponents{{kDevice, kParent}}));
  EXPECT_THAT(status, HasCode(-200170));
}

TEST_F(AccessoryStore, AChannelWithoutAIInItsNameGetsOnlyItsDevice) {
  IvtsObjectEZPtr device = object(kDevice);
  nQVVTS000::IvtsConfiguration* storage = nullptr;
  device->QueryStorage(&storage);
  tStatus2 status;
  nQVKELP100::tMHWConfiguration configuration;
  configuration.initialize2(storage, status);
  storage->Release();
  _tComponentInfo parent;
  parent.identity = kDevice;
  parent.physicalChannels.push_back(nQVSTL100::tWString(u"ctr0"));
  nQVSTL100::tVector<_tComponentInfo> components;
  // The mapper is called through getChildComponents, which receives an empty list and adds the
  // device's entry itself; map() goes straight to appendAccessoryComponents and has to supply that
  // entry.
  nQVTARNX100::tChildAccessoriesPhysicalChannelMapper mapper;
  mapper.getChildComponents(configuration, parent, components, status);
  EXPECT_THAT(status, IsClean());
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(text(components[0].physicalChannels[0]), u"ctr0");
  // A device entry that cannot be copied is reported, not left out silently.
  nQVSTL100::tVector<_tComponentInfo> none;
  tStatus2 full;
  {
    // The failure is confined to this block, so that the status, the matchers and finalize below
    // can allocate again. The empty vector has no spare capacity, so adding even the device's
    // entry needs memory.
    nQVTEST000::tFailAllAllocations fail;
    mapper.getChildComponents(configuration, parent, none, full);
  }
  EXPECT_THAT(full, HasCode(-50352));
  EXPECT_TRUE(none.empty());
  nQVTRAX100::tStatus2 local;
  configuration.finalize(local);
}

// The number is the count of channels listed ahead of the named connector plus the accessory's
// offset. For M on "Connector 1" that is 16 + 7 = 23. On the built-in board the connectors have no
// names, nothing is counted, and M gives 7 even for "Connector 1".
TEST_F(AccessoryStore, TheCJCChannelNumberCountsTheChannelsBeforeTheConnectorAndAddsTheOffset) {
  const tBoard board = makeBoard();
  const tBoard builtIn = makeBoard(true);
  struct tCase {
    const tBoard* board;
    const char16_t* connector;
    uint32_t accessory;
    uint64_t number;
  };
  const tCase cases[] = {
      {&board, u"Connector 0", kAccL, 0},  {&board, u"Connector 1", kAccL, 16},  {&board, u"Connector 0", kAccM, 7},
      {&board, u"Connector 1", kAccM, 23}, {&builtIn, u"Connector 0", kAccL, 0}, {&builtIn, u"Connector 1", kAccM, 7},
  };
  for (const tCase& c : cases) {
    // The message narrows the connector's name character by character; 11 is the length of
    // "Connector 0" and of "Connector 1", so a case with a longer or shorter name needs another
    // bound.
    EXPECT_EQ(nQVTARNX100::cjcChannelNumber(c.board->product(), nQVSTL100::tWString(c.connector), c.accessory),
              c.number)
        << std::string(c.connector, c.connector + 11) << " " << c.accessory;
  }
}

// A wrapped AI channel holding the wiring attributes and one other.
class tWrappedChannel final : public nQVQATA200::iChannelExpert {
 public:
  tWrappedChannel() {
    // The attributes are built in place and start without a value. Map nodes do not move, so a
    // pointer handed out by getAttribute stays good until that id is erased. 0x1097 is the one id
    // that does not belong to the wiring and is expected to pass through untouched.
    for (uint32_t id : {0x21CAu, 0x21CEu, 0x21CFu, 0x2295u, 0x1097u}) attributes.try_emplace(id, id);
  }
  void set(uint32_t id, const char16_t* value) {
    tStatus2 status;
    // at() throws for an id the channel does not hold, so a mistyped id ends the test instead of
    // quietly adding an attribute. The status of the assignment is not reported.
    attributes.at(id).initializeValue(tCIString(nQVSTL100::tWString(value)), status);
  }
  // Records the channel put in front of this one, so that tests can check that the wrapping expert
  // made itself known.
  void setPeer(nQVQATA200::iChannelExpert* p) override { peer = p; }
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              tStatus2&) override {
    return nullptr;
  }
  // A missing id gives null and leaves the status alone. The error a test then sees was recorded
  // by the expert that asked, not by this channel.
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, tStatus2&) override {
    auto found = attributes.find(id);
    return found != attributes.end() ? static_cast<nQVHUXO100::tObject*>(&found->second) : nullptr;
  }
  // Offering no interface at all is what makes the CJC expert's compile fail in the last test.
  nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  nQVHUXO100::tObject* queryInterfaceViaPeer(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, tStatus2&) override {}
  void initialize(const nQVSTL100::tWString&, nQVQATA200::iTaskFacade*, nQVQATA200::iChannelExpert*,
                  tStatus2&) override {}
  std::map<uint32_t, tStringAttribute> attributes;
  nQVQATA200::iChannelExpert* peer = nullptr;
};

// Returns "(none)" when the attribute is missing or is not a string attribute, which keeps that
// case apart from an attribute that exists with an empty value.
std::u16string valueOf(nQVQATA200::iChannelExpert& channel, uint32_t id, tStatus2& status) {
  auto* attribute = nQVTARNR100::tokenCast<tStringAttribute>(channel.getAttribute(id, status));
  return attribute != nullptr ? std::u16string(attribute->getValue(status).c_str()) : u"(none)";
}

TEST(ConnectionChannel, GroundTerminalsBecomeTheAccessorysPinsWhereItsTableHoldsThem) {
  const tBoard board = makeBoard();
  const tBoard usb = makeBoard(true);
  struct tCase {
    uint32_t accessory;
    const tBoard* board;
    const char16_t* wrapped;
    const char16_t* reported;
  };
  // A terminal is translated when its text starts with the ground prefix, in either case, and its
  // number has an entry in the accessory's table: AIGND/3 becomes pin 64. Any other text comes
  // back as it was. That is not an error, so the status stays clean and the wiring counts as ready
  // in every row.
  const tCase cases[] = {
      {kAccL, &board, u"AIGND/3", u"64"},        {kAccL, &board, u"AIGND/0", u"67"},
      {kAccL, &board, u"aignd/15", u"56"},       {kAccL, &board, u"AIGND/31", u"56"},
      {kAccL, &board, u"AIGND/32", u"AIGND/32"},  // beyond the table
      {kAccL, &board, u"AIGND/-1", u"AIGND/-1"},  // negative
      {kAccL, &board, u"AISENSE", u"AISENSE"},    // no prefix
      {kAccW, &board, u"AIGND/3", u"AIGND/3"},    // a row whose table is not held
      {0x7870, &usb, u"AIGND/7", u"28"},          // built-in: the 64-pin entries known
      {0x7870, &usb, u"AIGND/8", u"AIGND/8"},
  };
  for (const tCase& c : cases) {
    tWrappedChannel wrapped;
    wrapped.set(0x21CF, c.wrapped);
    tStatus2 status;
    tConnectionChannelExpert channel(nullptr, &wrapped, nQVSTL100::tWString(u"Dev1/ai3"), c.accessory,
                                     &c.board->product(), status);
    // The value is read before isWiringReady is asked, because reading an attribute is what
    // prepares the wiring when it is not ready yet.
    EXPECT_EQ(valueOf(channel, 0x21CF, status), std::u16string(c.reported)) << std::u16string(c.wrapped).size();
    EXPECT_THAT(status, IsClean());
    EXPECT_TRUE(channel.isWiringReady());
  }
}

TEST(ConnectionChannel, AnEmptyDeviceNameBecomesTheAccessorysNameAndOtherAttributesAreTheWrappedOnes) {
  const tBoard usb = makeBoard(true);
  tWrappedChannel wrapped;
  // 0x21CA is left unset on purpose: that empty device name is what the accessory's name replaces.
  // The two attributes set here already have values and must come through unchanged.
  wrapped.set(0x21CE, u"AI3");
  wrapped.set(0x2295, u"Connector 0");
  wrapped.set(0x1097, u"other");
  tStatus2 status;
  tConnectionChannelExpert channel(nullptr, &wrapped, nQVSTL100::tWString(u"Dev1/ai3"), 0x7870, &usb.product(), status);
  EXPECT_EQ(valueOf(channel, 0x21CA, status), u"USB64Pin");
  EXPECT_EQ(valueOf(channel, 0x21CE, status), u"AI3");
  EXPECT_EQ(valueOf(channel, 0x2295, status), u"Connector 0");
  // Compares addresses, not values: for an id outside the wiring the channel hands out the wrapped
  // channel's own attribute, so a later change to it is seen through both.
  EXPECT_EQ(channel.getAttribute(0x1097, status), wrapped.getAttribute(0x1097, status));
  EXPECT_THAT(status, IsClean());
}

TEST(ConnectionChannel, WithoutAnAccessoryRowTheWiringStaysEmptyAndIsTriedAgain) {
  const tBoard board = makeBoard();
  tWrappedChannel wrapped;
  wrapped.set(0x21CF, u"AIGND/3");
  tStatus2 status;
  tConnectionChannelExpert channel(nullptr, &wrapped, nQVSTL100::tWString(u"Dev1/ai3"), 0x1234, &board.product(),
                                   status);
  // The result is empty and not the wrapped channel's "AIGND/3": without a row for 0x1234 nothing
  // is taken over. The status stays clean, so isWiringReady is the way to tell this state from
  // wiring that is really empty.
  EXPECT_EQ(valueOf(channel, 0x21CF, status), u"");
  EXPECT_FALSE(channel.isWiringReady());
  EXPECT_THAT(status, IsClean());
}

TEST(ConnectionChannel, AMissingWrappedAttributeIsRefusedAndPreparedAgainLater) {
  const tBoard board = makeBoard();
  tWrappedChannel wrapped;
  // Removing one of the wiring attributes is enough to refuse the whole preparation, including the
  // read of 0x21CF, which the wrapped channel still has.
  wrapped.attributes.erase(0x2295);
  tStatus2 status;
  tConnectionChannelExpert channel(nullptr, &wrapped, nQVSTL100::tWString(u"Dev1/ai3"), kAccL, &board.product(),
                                   status);
  EXPECT_EQ(channel.getAttribute(0x21CF, status), nullptr);
  EXPECT_THAT(status, HasCode(-89000));
  EXPECT_FALSE(channel.isWiringReady());
  wrapped.attributes.try_emplace(0x2295, 0x2295);
  wrapped.set(0x21CF, u"AIGND/3");
  // The second attempt gets a fresh status because the first one still holds -89000. The same
  // channel object now succeeds, so a failed preparation must not be remembered as done.
  tStatus2 again;
  EXPECT_EQ(valueOf(channel, 0x21CF, again), u"64");
  EXPECT_THAT(again, IsClean());
}

// The channel name is "Dev1/ai0" in both cases, and what differs is the physical name in the
// configuration. ai0 is a sensor channel of the accessory and gets a sensor initializer and source
// 10445; ai3 gets an empty initializer and 10442.
TEST_F(AccessoryStore, ACJCChannelTakesTheRangesOfItsAccessorysEntry) {
  const tBoard board = makeBoard();
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  struct tCase {
    const char16_t* physical;
    const char16_t* sensorInitializer;
    int32_t source;  // 0x18F1 as the channel range initializer sets it
  };
  const tCase cases[] = {{u"ai0", u"nQVTARNX100::tAccLCJCSensorARI", 10445}, {u"ai3", u"", 10442}};
  for (const tCase& c : cases) {
    tWrappedChannel wrapped;
    wrapped.set(0x1097, u"other");
    nQVQATA200::tPhysicalChannelConfiguration configuration;
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    names.push_back(nQVSTL100::tWString(c.physical));
    tStatus2 status;
    configuration.setPhysicalChannelNames(names, status);
    // The accessory is not passed in. The channel receives the connection object, whose cabled
    // accessory SetUp has set, so the product number written above must be in the store before
    // this line.
    tCJCAccessoryChannelExpert channel(nullptr, object(kConnection), &wrapped, nQVSTL100::tWString(u"Dev1/ai0"),
                                       &configuration, &board.product(), nQVSTL100::tWString(u"ai16"), status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(text(channel.sensorInitializer().getValue(status)), std::u16string(c.sensorInitializer));
    EXPECT_EQ(text(channel.cjcChannel().getValue(status)), u"ai16");
    // The range attributes are the CJC channel's own. The wrapped channel does not hold 0x18F1 or
    // 0x2FBA and would answer null for them.
    auto* source = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel.getAttribute(0x18F1, status));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getValue(status), c.source);
    auto* units = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel.getAttribute(0x2FBA, status));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->getValue(status), 15952);
    EXPECT_EQ(channel.getAttribute(0x1097, status), wrapped.getAttribute(0x1097, status));
  }
}

// The CJC channel hands out its input provider alone, by either form of
// class handle and without allocating.
TEST_F(AccessoryStore, ACJCChannelAnswersItsInputProviderByRecordAndByTokenWithoutAllocating) {
  const tBoard board = makeBoard();
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  tWrappedChannel wrapped;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVSTL100::tVector<nQVSTL100::tWString> names;
  names.push_back(nQVSTL100::tWString(u"ai0"));
  tStatus2 status;
  configuration.setPhysicalChannelNames(names, status);
  tCJCAccessoryChannelExpert channel(nullptr, object(kConnection), &wrapped, nQVSTL100::tWString(u"Dev1/ai0"),
                                     &configuration, &board.product(), nQVSTL100::tWString(u"ai16"), status);
  ASSERT_THAT(status, IsClean());
  // Each entry pairs an interface's name and class token with the object expected for it. The
  // expected pointer is cast through iInputProviderExpert so that it is the tObject reached by
  // that base; the other three interfaces must be answered with null.
  nQVTEST000::expectInterfaceAnswers(
      [&](const nQVHUXO100::tClass& handle, tStatus2& s) { return channel.queryOwnInterface(handle, s); },
      {{"nQVQUIB200::iInputProviderExpert", &nQVQUIB200::iInputProviderExpert::___classID,
        static_cast<nQVHUXO100::tObject*>(static_cast<nQVQUIB200::iInputProviderExpert*>(&channel))},
       {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID, nullptr},
       {"nQVQUIB200::iOutputProviderExpert", &nQVQUIB200::iOutputProviderExpert::___classID, nullptr},
       {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, nullptr}});
}

TEST_F(AccessoryStore, ACJCDeviceExpertNamesTheSensorChannelOfItsConnector) {
  // The cabled device is a real row without a connector table: the count is
  // the accessory's offset alone.
  const auto* row = nQVTEST000::findBoardRow(true);
  ASSERT_NE(row, nullptr);
  // No product record is passed to this expert, so it has to find the row through the product
  // number of the cabled device. The number therefore comes from a real row and not from a fixture
  // board.
  store().setProperty(kDevice, nQVKELP100::kProductNumberProperty, row->productID);
  store().setProperty(kConnection, nQVTARNR100::nProperties::kConnectorNumber, 1);
  // The connection sits on connector 1, yet the results are ai0 and ai7: without a connector table
  // no channels are counted, which leaves 0 + 0 for L and 0 + 7 for M. Each case uses a new
  // expert, so no name is carried over from the one before.
  for (const auto& [number, name] :
       std::vector<std::pair<uint32_t, std::u16string>>{{kAccL, u"ai0"}, {kAccM, u"ai7"}}) {
    store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, number);
    nQVTARNX100::tCJCAccessoryDeviceExpert expert;
    tStatus2 status;
    expert.initialize(nullptr, object(kConnection), status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(text(expert.cjcChannelName()), name);
  }
  // Without the link to the device there is no product in which to count channels, and initialize
  // reports this instead of assuming a channel.
  store().removeProperty(kConnection, nQVTARNR100::nProperties::kCabledDevice);
  nQVTARNX100::tCJCAccessoryDeviceExpert expert;
  tStatus2 status;
  expert.initialize(nullptr, object(kConnection), status);
  EXPECT_THAT(status, HasCode(-50401));
}

// A store object whose object list claims more entries than it hands out.
class tShortListObject final : public nQVVTS000::IvtsObject {
 public:
  // The object lives on the test's stack, so the count is kept for checking and reaching zero
  // deletes nothing.
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  void GetGUID(tGUID*) const override {}
  uint32_t GetClassID() const override { return 1; }
  nQVWIN000::HRESULT GetPropertyU32(uint32_t, uint32_t*) const override { return -1; }
  nQVWIN000::HRESULT GetPropertyU64(uint32_t, uint64_t*) const override { return -1; }
  nQVWIN000::HRESULT GetPropertyString(uint32_t, char16_t*, uint32_t, uint32_t*) const override { return -1; }
  nQVWIN000::HRESULT SetPropertyU64(uint32_t, uint64_t) override { return -1; }
  nQVWIN000::HRESULT QueryGUID(tGUID*) const override { return -1; }
  nQVWIN000::HRESULT QueryStorage(nQVVTS000::IvtsConfiguration**) override { return -1; }
  nQVWIN000::HRESULT GetPropertyObject(uint32_t, nQVVTS000::IvtsObject**) override { return -1; }
  nQVWIN000::HRESULT GetPropertyObjectList(uint32_t, nQVVTS000::IvtsObject** objects, uint32_t capacity,
                                           uint32_t* count) override {
    *count = claimed;
    // With null objects this is the size query: the loop is skipped and the count stays at the
    // claimed 1000. With an array at most two entries are filled, each with a reference the caller
    // has to release, and the count is then lowered, so a capacity of 1000 gives 2.
    for (uint32_t i = 0; objects != nullptr && i < capacity && i < 2; ++i) {
      objects[i] = this;
      AddRef();
    }
    if (objects != nullptr) *count = capacity < 2 ? capacity : 2;
    return 0;
  }
  nQVWIN000::HRESULT GetPropertyStream(uint32_t, nQVVTS000::IvtsStream**) override { return -1; }
  nQVWIN000::HRESULT GetCapability(const tGUID&, nQVVTS000::IvtsObject**) override { return -1; }
  nQVWIN000::HRESULT IsKindOf(uint32_t, const tGUID&, uint32_t*) override { return -1; }
  nQVWIN000::HRESULT SetPropertyBytes(uint32_t, const void*, uint32_t) override { return -1; }
  // Starts at 1 for the test's own hold on the object, the value it has to return to.
  uint32_t refs = 1;
  uint32_t claimed = 1000;
};

TEST(AccessoryStoreReads, AChildCountLargerThanTheObjectsReturnedIsBoundedByWhatWasReturned) {
  tShortListObject object;
  {
    // The holder and the children live in an inner block, so that their references are released
    // before the count is checked. This constructor adds a reference, unlike adopt; otherwise the
    // count would end at 0.
    IvtsObjectEZPtr holder(&object);
    nQVSTL100::tVector<IvtsObjectEZPtr> children;
    tStatus2 status;
    nQVTARNX100::getChildObjects(holder, nQVTARNR100::nProperties::kChildObjects, children, "test", status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(children.size(), 2u);
  }
  EXPECT_EQ(object.refs, 1u);
}

TEST(AccessoryTable, LookupsFollowTheDevicesConnectorKindAndTheBuiltInName) {
  tBoard board = makeBoard();
  tStatus2 status;
  EXPECT_EQ(nQVTARNX100::findAccessory(kAccL, &board.product(), status)->connectorKind, 0u);
  // product() returns a reference into the fixture, so the change is seen through the same
  // pointer. The accessory number now selects the row for connector kind 4, with 208 entries,
  // while a null product still selects the row for kind 0.
  board.fixture->channels.connectorKind = nQVTARNRLP100::known(4u);
  EXPECT_EQ(nQVTARNX100::findAccessory(kAccL, &board.product(), status)->pinTableEntries, 208u);
  EXPECT_EQ(nQVTARNX100::findAccessory(kAccL, nullptr, status)->connectorKind, 0u);
  EXPECT_EQ(nQVTARNX100::findAccessory(0x9999, &board.product(), status), nullptr);
  // For a product with built-in terminals the built-in name decides, without regard to case, and
  // the accessory number may be unknown: the same 0x9999 gave null on the board before.
  const tBoard usb = makeBoard(true, "usb128pin");
  EXPECT_EQ(std::u16string(nQVTARNX100::findAccessory(0x9999, &usb.product(), status)->name), u"USB128Pin");
  EXPECT_EQ(
      std::u16string(
          nQVTARNX100::findCJCEntry(kAccM, nQVSTL100::tWString(u"AI23"), nullptr, status)->sensorRangeInitializer),
      u"nQVTARNX100::tAccMCJCSensorARI");
  // AI23 is M's sensor channel on the second connector, 16 + 7, and the channel name matches in
  // upper case too. ai0 carries no such expectation here and is checked for its channel range
  // initializer. The last lookup shows that an accessory without an entry is answered with null
  // and a clean status.
  EXPECT_EQ(
      std::u16string(
          nQVTARNX100::findCJCEntry(kAccM, nQVSTL100::tWString(u"ai0"), nullptr, status)->channelRangeInitializer),
      u"nQVTARNX100::tAccMAIChanARI");
  EXPECT_EQ(nQVTARNX100::findCJCEntry(kAccW, nQVSTL100::tWString(u"ai0"), nullptr, status), nullptr);
  EXPECT_THAT(status, IsClean());
}

// Each allocation of the mapper, of the wiring and of the CJC channel
// failed in turn: reported, or the clean result.
std::string describe(const tComponents& components) {
  // Flattens a component list into one string, which the sweep can compare as a whole. The
  // device's entry, for instance, reads "167772161 nQVTARNX100::tAIDeviceExpert;".
  std::string out;
  for (const auto& [guid, name] : components) out += std::to_string(guid.data1()) + " " + name + ";";
  return out;
}

TEST_F(AccessoryStore, AFailedAllocationOfTheMapperIsReportedOrChangesNothing) {
  const tBoard board = makeBoard();
  cable(kAccessory, kAccL, kConnection, 1);
  // With the sensor absent a child list lost to a failed allocation would
  // read as "sensor present" and add the CJC expert.
  for (const uint64_t sensorPresent : {1u, 0u}) {
    SCOPED_TRACE(sensorPresent);
    store().setProperty(kSensor, nQVTARNR100::nProperties::kCJCSensorPresent, sensorPresent);
    sweepTheMapper(board);
  }
}

// The configuration is opened once, outside the sweep, so that the failures hit the mapper and not
// the opening of the store.
void AccessoryStore::sweepTheMapper(const tBoard& board) {
  IvtsObjectEZPtr device = object(kDevice);
  nQVVTS000::IvtsConfiguration* storage = nullptr;
  device->QueryStorage(&storage);
  nQVKELP100::tMHWConfiguration configuration;
  tStatus2 opened;
  configuration.initialize2(storage, opened);
  storage->Release();
  _tComponentInfo parent;
  parent.identity = kDevice;
  parent.physicalChannels.push_back(nQVSTL100::tWString(u"ai16"));
  parent.expertClassName.assign("nQVTARNX100::tAIDeviceExpert");
  // Held by pointer so that the sweep's setup step can replace it with a new, empty vector.
  // Entries left by an earlier pass would otherwise show up in the next result. The parent is not
  // put in, so the description covers the appended components alone.
  std::unique_ptr<nQVSTL100::tVector<_tComponentInfo>> components;
  nQVTEST000::sweepAllocationFailures(
      [&] { components = std::make_unique<nQVSTL100::tVector<_tComponentInfo>>(); },
      [&] {
        tStatus2 status;
        nQVTARNX100::tChildAccessoriesPhysicalChannelMapper mapper;
        nQVTARNX100::appendAccessoryComponents(configuration, parent, board.product(), *components, status);
        // Ends the injected failure before the result is collected. The strings built below
        // allocate as well, and a failure there would be blamed on the mapper.
        nQVTEST000::endPlannedFailure();
        tComponents seen;
        for (const auto& c : *components) {
          // A component whose channel name could not be copied still has its guid and class. The
          // suffix makes it differ from the clean result, so the loss is caught when the status
          // reports nothing.
          seen.emplace_back(
              c.identity,
              std::string(c.expertClassName.c_str()) +
                  (c.physicalChannels.size() == 1 && text(c.physicalChannels[0]) == u"ai16" ? "" : "(channel lost)"));
        }
        // After a fatal status the components are left out, since a partly filled list is
        // acceptable once the error has been reported.
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), status.isNotFatal() ? describe(seen) : ""};
      });
  tStatus2 local;
  configuration.finalize(local);
}

TEST(ConnectionChannel, AFailedAllocationWhilePreparingTheWiringIsReportedOrChangesNothing) {
  const tBoard board = makeBoard();
  std::unique_ptr<tWrappedChannel> wrapped;
  nQVTEST000::sweepAllocationFailures(
      [&] {
        // A new wrapped channel for each pass keeps a half-finished preparation from reaching the
        // next one.
        wrapped = std::make_unique<tWrappedChannel>();
        wrapped->set(0x21CF, u"AIGND/3");
        wrapped->set(0x21CE, u"AI3");
      },
      [&] {
        tStatus2 status;
        tConnectionChannelExpert channel(nullptr, wrapped.get(), nQVSTL100::tWString(u"Dev1/ai3"), kAccL,
                                         &board.product(), status);
        // These reads belong to the swept part, because they are what prepares the wiring. The pin
        // and the accessory's name together cover a translated value and a substituted one.
        std::u16string pin = valueOf(channel, 0x21CF, status);
        std::u16string name = valueOf(channel, 0x21CA, status);
        nQVTEST000::endPlannedFailure();
        std::u16string seen = status.isNotFatal() ? pin + u"," + name : u"";
        // Narrowing one character at a time is enough here, as the pin numbers and names are plain
        // ASCII.
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), std::string(seen.begin(), seen.end())};
      });
}

TEST_F(AccessoryStore, AFailedAllocationOfACJCChannelIsReportedOrChangesNothing) {
  const tBoard board = makeBoard();
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVSTL100::tVector<nQVSTL100::tWString> names;
  names.push_back(nQVSTL100::tWString(u"ai0"));
  tStatus2 clean;
  configuration.setPhysicalChannelNames(names, clean);
  // One wrapped channel serves all passes, since the values compared are the CJC channel's own and
  // not the wrapped channel's.
  tWrappedChannel wrapped;
  nQVTEST000::sweepAllocationFailures(
      [] {},
      [&] {
        tStatus2 status;
        tCJCAccessoryChannelExpert channel(nullptr, object(kConnection), &wrapped, nQVSTL100::tWString(u"Dev1/ai0"),
                                           &configuration, &board.product(), nQVSTL100::tWString(u"ai16"), status);
        nQVTEST000::endPlannedFailure();
        std::u16string seen;
        if (status.isNotFatal()) {
          // The effective values are read without a status, so the code returned below is that of
          // the construction alone. A clean pass reads "ai16,nQVTARNX100::tAccLCJCSensorARI".
          seen = text(channel.cjcChannel().getEffectiveValue()) + u"," +
                 text(channel.sensorInitializer().getEffectiveValue());
        }
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), std::string(seen.begin(), seen.end())};
      });
}

// The device expert the accessory experts stand in front of: it creates
// and disables wrapped channels and answers for the product record.
class tParentExpert final : public nQVQATA200::iDeviceExpert,
                            public virtual nQVTARNX100::iCapsProvider,
                            public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tParentExpert);
  tParentExpert() = default;
  // Answers null for every interface, so an expert that needs the product record from this parent
  // has to reach iCapsProvider by a cast.
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  // The device attribute 0x230A by either form, nothing else.
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString&,
                                               tStatus2&) override {
    return id == deviceAttribute.id() ? &deviceAttribute : nullptr;
  }
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, tStatus2&) override {
    return id == deviceAttribute.id() ? &deviceAttribute : nullptr;
  }
  void initialize(nQVQATA200::iTaskFacade*, nQVVTS000::IvtsObjectEZPtr, tStatus2&) override {}
  void setParentExpert(nQVQATA200::iDeviceExpert*, tStatus2&) override {}
  void addChildExpert(nQVQATA200::iDeviceExpert*, tStatus2&) override {}
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            tStatus2& status) override {
    // Recorded before the failure switch is looked at, so a refused call also shows which
    // configuration was passed.
    askedWith = configuration.get();
    if (failCreate != 0) {
      // A refusal records the scripted code, returns null and leaves channels and names as they
      // were, which keeps the two lists parallel.
      nQVTRAX100::recordPlatformStatus(status, failCreate, "test", "parent", 1);
      return nullptr;
    }
    channels.emplace_back(std::make_unique<tWrappedChannel>());
    names.push_back(text(name));
    // The parent owns the channel and the caller gets a plain pointer. Each channel is allocated
    // separately, so that pointer survives the growth of the vector.
    return channels.back().get();
  }
  // Notes the name without destroying the channel, so a test can go on using parent.channels
  // afterwards.
  void disableChannel(const nQVSTL100::tWString& name, tStatus2&) override { disabled.push_back(text(name)); }
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter&, tStatus2&) const override {}
  void analyzeChannels(tStatus2&) override {}
  void analyzeTiming(tStatus2&) override {}
  void compile(tStatus2&) override {}
  const nQVTARNRLP100::tProductDescriptorRecord* getCaps() override { return product; }

  const nQVTARNRLP100::tProductDescriptorRecord* product = nullptr;
  const nQVQATA200::tPhysicalChannelConfiguration* askedWith = nullptr;
  int32_t failCreate = 0;
  std::vector<std::unique_ptr<tWrappedChannel>> channels;
  std::vector<std::u16string> names;
  std::vector<std::u16string> disabled;
  nQVQATA200::tAttribute<uint32_t> deviceAttribute{0x230A};
};

TEST_F(AccessoryStore, AConnectionExpertWrapsItsParentsChannelAndWithdrawsItWithThem) {
  const tBoard board = makeBoard();
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  tParentExpert parent;
  parent.product = &board.product();
  tStatus2 status;
  int32_t code = 0;
  nQVHUXO100::tObject* made =
      nQVHUXO100::tClass::forName("nQVTARNX100::tConnectionDeviceExpert", code).newInstance(code);
  ASSERT_EQ(code, 0);
  auto* expert = nQVTARNR100::tokenCast<nQVTARNX100::tConnectionDeviceExpert>(made);
  ASSERT_NE(expert, nullptr);
  // A connection expert is initialized with the accessory's object, whereas the CJC expert in the
  // next test gets the connection's.
  expert->initialize(nullptr, object(kAccessory), status);
  expert->setParentExpert(&parent, status);
  EXPECT_EQ(expert->getCaps(), &board.product());
  // The accessories stacked in front ask it for the product record by the
  // provider's class record or by its identity token alike.
  {
    const nQVTEST000::tInterfaceHandles caps("nQVTARNX100::iCapsProvider", &nQVTARNX100::iCapsProvider::___classID);
    for (const nQVHUXO100::tClass& handle : {caps.byRecord(), caps.byToken()}) {
      auto* provider = nQVTARNR100::tokenCast<nQVTARNX100::iCapsProvider>(expert->queryExpertInterface(handle, status));
      EXPECT_EQ(provider != nullptr ? provider->getCaps() : nullptr, &board.product());
    }
  }

  nQVQATA200::tPhysicalChannelConfiguration device;
  nQVQATA200::tPhysicalChannelConfiguration accessory;
  // Each expert in the stack has its own configuration, linked to the one of the expert behind it.
  // createChannel must step from the accessory's to its parent before it passes the call on.
  accessory.setParent(&device);
  nQVQATA200::iChannelExpert* channel = expert->createChannel(
      nQVSTL100::tWString(u"Dev1/ai3"), nQVQATA200::tPhysicalChannelConfigurationItr(&accessory), status);
  ASSERT_THAT(status, IsClean());
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(parent.askedWith, &device);  // the parent sees its own configuration
  EXPECT_EQ(parent.channels[0]->peer, channel);
  // The terminal is set after the channel has been created and is still translated to 64, so the
  // wiring may not be taken over at creation; it is prepared by the first read.
  parent.channels[0]->set(0x21CF, u"AIGND/3");
  EXPECT_EQ(valueOf(*channel, 0x21CF, status), u"64");

  // The name differs in case from the one used at creation and must still find the channel. The
  // parent is given the name exactly as it was passed here.
  expert->disableChannel(nQVSTL100::tWString(u"DEV1/AI3"), status);
  EXPECT_EQ(expert->channelCount(), 0u);
  EXPECT_EQ(parent.disabled, std::vector<std::u16string>{u"DEV1/AI3"});

  // When the parent refuses, its code has to reach the caller unchanged, and the expert must not
  // keep an entry for a channel that was never made.
  parent.failCreate = -200170;
  EXPECT_EQ(expert->createChannel(nQVSTL100::tWString(u"Dev1/ai4"),
                                  nQVQATA200::tPhysicalChannelConfigurationItr(&accessory), status),
            nullptr);
  EXPECT_THAT(status, HasCode(-200170));
  EXPECT_EQ(expert->channelCount(), 0u);
  int32_t destroyed = 0;
  nQVTARNR100::destroyThroughClass(made, destroyed);
  EXPECT_EQ(destroyed, 0);
}

TEST_F(AccessoryStore, ACJCExpertWrapsItsParentsChannelAndCompileFetchesTheInputExpression) {
  const tBoard board = makeBoard();
  const auto* row = nQVTEST000::findBoardRow(true);
  ASSERT_NE(row, nullptr);
  store().setProperty(kDevice, nQVKELP100::kProductNumberProperty, row->productID);
  store().setProperty(kConnection, nQVTARNR100::nProperties::kConnectorNumber, 0);
  store().setProperty(kAccessory, nQVKELP100::kProductNumberProperty, kAccL);
  tParentExpert parent;
  nQVTARNX100::tCJCAccessoryDeviceExpert expert;
  tStatus2 status;
  // The parent is set before initialize here and after it in the connection test, so neither
  // expert may rely on one fixed order of the two calls.
  expert.setParentExpert(&parent, status);
  expert.initialize(nullptr, object(kConnection), status);
  ASSERT_THAT(status, IsClean());
  nQVQATA200::tPhysicalChannelConfiguration device;
  nQVQATA200::tPhysicalChannelConfiguration connection;
  connection.setParent(&device);
  nQVSTL100::tVector<nQVSTL100::tWString> names;
  // Selects the accessory's entry for ai0, which has a sensor initializer. The channel number in
  // 0x1920 is worked out separately from connector 0 and offset 0, and also gives ai0.
  names.push_back(nQVSTL100::tWString(u"ai0"));
  connection.setPhysicalChannelNames(names, status);
  nQVQATA200::iChannelExpert* channel = expert.createChannel(
      nQVSTL100::tWString(u"Dev1/ai0"), nQVQATA200::tPhysicalChannelConfigurationItr(&connection), status);
  ASSERT_THAT(status, IsClean());
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(parent.askedWith, &device);
  EXPECT_EQ(parent.channels[0]->peer, channel);
  EXPECT_EQ(valueOf(*channel, 0x1924, status), u"nQVTARNX100::tAccLCJCSensorARI");
  EXPECT_EQ(valueOf(*channel, 0x1920, status), u"ai0");
  // Device attributes are the parent's, by either form of the query.
  EXPECT_EQ(expert.queryDeviceAttributePtr(0x230A, status), &parent.deviceAttribute);
  EXPECT_EQ(expert.queryDeviceAttributePtr(0x230A, nQVSTL100::tWString(u"Dev1/ai0"), status), &parent.deviceAttribute);

  // Analysis succeeds although the wrapped channel offers no interfaces; the missing input
  // provider is not noticed until compile asks for it.
  expert.analyzeChannels(status);
  EXPECT_THAT(status, IsClean());
  // The wrapped channel offers no input provider: -89000 naming the channel.
  expert.compile(status);
  EXPECT_THAT(status, HasCode(-89000));
  // The status still holds the error from compile, and the channel must be withdrawn all the same,
  // so that cleaning up works after a failure.
  expert.disableChannel(nQVSTL100::tWString(u"dev1/ai0"), status);
  EXPECT_EQ(expert.channelCount(), 0u);
}

}  // namespace

// Registration names both bases, so that the parent, held as an iDeviceExpert, can be cast to
// iCapsProvider by class token. It stands outside the unnamed namespace, whose names remain
// visible in the rest of this source.
QV_REGISTER_CLASS(tParentExpert, "nQVTEST000::tParentExpert", QV_MODULE_BASES(nQVTARNX100::iCapsProvider),
                  QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert));
