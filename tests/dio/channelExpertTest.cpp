// The clocked digital channel expert: attribute exposure by side, bus and
// line context, the direction check, the user-mode port check, the
// memory-mapping range and the export of the line attributes.
#include <gtest/gtest.h>

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "platform/traxu/objectStreams.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tCDIOChannelExpert;

// The source path that the refusal statuses must carry. The At matcher checks it together with a
// number, so a change in either shows up as a failure.
constexpr char kPath[] = "source\\qvmfxx\\cdio\\tCDIOChannelExpert";

// A board of the first product on a bus, 7 unless the test says otherwise. The bus must have a
// product, since its record is dereferenced at once.
struct tBoard {
  explicit tBoard(uint32_t bus = 7) : parts(firstProductOnBus(bus)->productID) {
    parts.hardware.portLines(0, {0, 1, 2, 3}).portLines(1, {0, 3, 5, 11});
    parts.initialize();
  }
  tDigitalTaskParts parts;
};

// Sets a value as the application would, which is what separates it from a default. The attribute
// must hold a uint32_t. A failed ASSERT leaves this helper alone and the calling test goes on, so
// callers check their status afterwards.
void setByApplication(nQVQATA200::tAttributeBase* attribute, uint32_t value, nQVTRAX100::tStatus2& status) {
  auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(attribute);
  ASSERT_NE(typed, nullptr);
  typed->setValue(nQVQATA200::kValueStateApplication, value, status);
}

TEST(CDIOChannelExpert, ExposesAttributesBySideBusAndLineContext) {
  tBoard board;
  tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0,port0/line1", 0);
  ASSERT_THAT(board.parts.status, IsClean());
  nQVTRAX100::tStatus2& status = board.parts.status;
  // An attribute that the bus or the side does not expose gives null without an error: the status
  // is still clean after these queries.
  EXPECT_EQ(channel->queryChannelAttributePtr(0x2A90, status), nullptr);  // not USB
  EXPECT_NE(channel->queryChannelAttributePtr(0x2263, status), nullptr);
  EXPECT_EQ(channel->queryChannelAttributePtr(0x2266, status), nullptr);  // output side
  EXPECT_NE(channel->getAttributePtr(0x2266, status), nullptr);           // the provider answers all ten
  EXPECT_NE(channel->getAttributePtr(0x296A, status), nullptr);           // the base's
  ASSERT_THAT(status, IsClean());

  // A line attribute has one object per line, so asking an input channel for a single pointer is
  // refused with an error and not just null.
  EXPECT_EQ(channel->queryChannelAttributePtr(0x21D6, status), nullptr);
  EXPECT_THAT(status, HasCode(nQVTARNX100::kStatusLineAttributeNeedsOutput));
  // The status above now holds the refusal, so the queries by context need one of their own.
  nQVTRAX100::tStatus2 fresh;
  nQVWIXO100::tAttributeList list;
  // The context is the channel's name, here in capitals although the channel was added as "in"; it
  // stands for both lines and gives two distinct attributes.
  channel->queryChannelAttributePtr(0x21D6, nQVSTL100::tWString(u"IN"), list, fresh);
  ASSERT_THAT(fresh, IsClean());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0], list[1]);
  nQVWIXO100::tAttributeList one;
  // A line may be named with its device in front. It gives the very object that came second in the
  // full list, so the list follows the order of the lines.
  channel->queryChannelAttributePtr(0x21D6, nQVSTL100::tWString(u"Dev1/port0/line1"), one, fresh);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], list[1]);
  nQVWIXO100::tAttributeList none;
  // The board has this line but the channel does not, and the context is looked up in the channel.
  channel->queryChannelAttributePtr(0x21D6, nQVSTL100::tWString(u"port0/line3"), none, fresh);
  EXPECT_THAT(fresh, HasCode(nQVWIXO100::kStatusUnknownLineContext));

  tBoard usb(4);
  tCDIOChannelExpert* usbChannel = usb.parts.addChannel(u"in", u"port0/line0", 0);
  EXPECT_NE(usbChannel->queryChannelAttributePtr(0x2A90, usb.parts.status), nullptr);
  EXPECT_THAT(usb.parts.status, IsClean());
}

// initialize runs the product's channel initializer on the expert's
// provider part: every own attribute and the base's two mapping attributes
// get the product's defaults whatever the side and the bus.
TEST(CDIOChannelExpert, InitializeRunsTheProductsChannelInitializer) {
  struct tCase {
    uint32_t bus;
    int32_t transferMode;
    uint32_t transferCount;
  };
  // Buses 7 and 8 share the defaults 10054 and 0, while bus 4 gets 10264 and 4.
  for (const tCase c : {tCase{7, 10054, 0}, tCase{8, 10054, 0}, tCase{4, 10264, 4}}) {
    tBoard board(c.bus);
    // An output channel, although 0x2263 is an attribute of the input side: the initializer does
    // not go by side.
    tCDIOChannelExpert* channel = board.parts.addChannel(u"out", u"port0/line0", 1);
    ASSERT_THAT(board.parts.status, IsClean());
    // getAttributePtr is used because queryChannelAttributePtr would hide the input side's
    // attribute from this output channel.
    const auto* mode =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel->getAttributePtr(0x2263, board.parts.status));
    const auto* count =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttributePtr(0x3003, board.parts.status));
    const auto* size =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttributePtr(0x2A91, board.parts.status));
    ASSERT_TRUE(mode != nullptr && count != nullptr && size != nullptr);
    EXPECT_EQ(mode->getDefaultValue(), c.transferMode) << "bus " << c.bus;
    EXPECT_EQ(count->getDefaultValue(), c.transferCount) << "bus " << c.bus;
    EXPECT_EQ(size->getDefaultValue(), 32768u);
    // The value comes from the initializer and not from the application, which the state has to
    // show.
    EXPECT_EQ(mode->getValueState(), nQVQATA200::kValueStateInitialized);
    EXPECT_EQ(channel->getBusType(), c.bus);
  }
}

TEST(CDIOChannelExpert, DirectionOtherThanInputOrOutputIsRefused) {
  tBoard board;
  tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0", 0);
  // The channel is created as an input and its direction overwritten afterwards, so the query is
  // the first to meet the value 10152.
  nQVTARNX100::setEffectiveValue<int32_t>(channel->getDirectionAttribute(), 10152, board.parts.status);
  EXPECT_EQ(channel->queryChannelAttributePtr(0x2263, board.parts.status), nullptr);
  EXPECT_THAT(board.parts.status, HasCode(nQVTARNX100::kStatusInvalidDirection));
  EXPECT_THAT(board.parts.status, At(kPath, 132u));
}

TEST(CDIOChannelExpert, UserModeMappingNeedsPortsTheUserModeSupervisorDrives) {
  // A code of 0 means that compile must succeed; property and named are then unused.
  struct tCase {
    uint32_t channelType;
    const char16_t* lines;
    int32_t code;
    uint32_t property;
    const char16_t* named;
  };
  // Lines of port 0 pass. In the second row PFI3 and PFI5 both break the rule and the first of
  // them is named. In the third PFI11 is found although a line of port 0 follows. The property is
  // the mapping attribute of the channel's side, 0x296A for input and 0x296B for output.
  const tCase cases[] = {
      {0, u"port0/line0,port0/line3", 0, 0, nullptr},
      {0, u"port0/line0,PFI3,PFI5", nQVTARNX100::kStatusUserModePortRequired, 0x296A, u"Dev1/PFI3"},
      {1, u"PFI11,port0/line1", nQVTARNX100::kStatusUserModePortRequired, 0x296B, u"Dev1/PFI11"},
  };
  for (const tCase& c : cases) {
    tBoard board;
    tCDIOChannelExpert* channel = board.parts.addChannel(u"ch", c.lines, c.channelType);
    // The mapping is requested by the application, on the attribute that matches the channel's
    // side.
    setByApplication(channel->getAttributePtr(c.channelType == 0 ? 0x296A : 0x296B, board.parts.status), 1,
                     board.parts.status);
    ASSERT_THAT(board.parts.status, IsClean());
    // Attribute value 1 is reported as mapping type 0: the two numberings differ. This confirms
    // that the request took effect before compile checks the ports.
    ASSERT_EQ(channel->getMemMapType(board.parts.status), 0u);
    channel->compile(board.parts.status);
    // An accepted case has no error description, so the checks below would have nothing to read.
    if (c.code == 0) {
      EXPECT_THAT(board.parts.status, IsClean());
      continue;
    }
    EXPECT_THAT(board.parts.status, HasCode(c.code));
    EXPECT_THAT(board.parts.status, At(kPath, 458u));
    // The description carries two items: the offending line's full name under 108 and the
    // attribute's identifier under 43.
    EXPECT_THAT(*board.parts.status.getDescription(),
                ItemsAre(std::vector<tItem>{{108, WStr({c.named})}, {43, Id(c.property)}}));
  }
}

TEST(CDIOChannelExpert, CompileHandsTheLineAttributesToTheLineNodes) {
  tBoard board;
  tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"PFI5", 0);
  channel->compile(board.parts.status);
  ASSERT_THAT(board.parts.status, IsClean());
  const auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(board.parts.tree.find(u"PFI5"));
  ASSERT_NE(node, nullptr);
  nQVWIXO100::tAttributeList list;
  channel->queryChannelAttributePtr(0x2EFE, list, board.parts.status);
  ASSERT_EQ(list.size(), 1u);
  // Compared as base pointers because the list holds that type. Equal pointers mean that the node
  // refers to the channel's own attribute, so a later change of the value is seen by both.
  EXPECT_EQ(static_cast<nQVQATA200::tAttributeBase*>(node->attributes.inputFilter), list[0]);
  // A line attribute that nobody set reaches the node too, still in its initialized state.
  EXPECT_EQ(node->attributes.filterTimebase->getValueState(), nQVQATA200::kValueStateInitialized);
}

TEST(CDIOChannelExpert, MemoryMappingRangeFollowsBusAndKernelMode) {
  struct tCase {
    uint32_t bus;
    bool kernelMode;
    std::vector<uint32_t> range;
  };
  // Value 1 is on offer on buses 7 and 8 in user mode; bus 4, or kernel mode on bus 7, leaves 0
  // alone.
  const tCase cases[] = {{4, false, {0}}, {7, false, {0, 1}}, {8, false, {0, 1}}, {7, true, {0}}};
  for (const tCase& c : cases) {
    tBoard board(c.bus);
    // Set before the channel is added, so that the channel's own initialization already runs in
    // the chosen mode.
    board.parts.task.kernelMode = c.kernelMode;
    tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0", 0);
    nQVQATA200::tAttribute<uint32_t>& attribute = channel->getMemMapAttribute(0);
    channel->_setMemMapDefaultAndRange(attribute, board.parts.status);
    ASSERT_THAT(board.parts.status, IsClean());
    ASSERT_NE(attribute.getRange(), nullptr);
    std::vector<uint32_t> range;
    for (uint64_t i = 0; i < attribute.getRange()->count(); ++i) range.push_back(attribute.getRange()->valueAt(i));
    EXPECT_EQ(range, c.range) << "bus " << c.bus << " kernel mode " << c.kernelMode;
    // 0 belongs to each of the four ranges and stays the effective value in all of them.
    EXPECT_EQ(attribute.getEffectiveValue(), 0u);
  }
}

// The export of the line attributes: once when every line agrees, else the
// list form with its length word and end mark.
TEST(CDIOChannelExpert, ExportWritesLineAttributesOnceOrAsAList) {
  using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;
  // Both forms come from the same three lines; how many of them are set decides which one is
  // written.
  for (const bool equal : {true, false}) {
    tBoard board;
    tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0,port0/line1,port0/line2", 0);
    nQVWIXO100::tAttributeList list;
    channel->queryChannelAttributePtr(0x21D6, list, board.parts.status);
    ASSERT_EQ(list.size(), 3u);
    // With the middle line alone set, the lines on either side keep their defaults and the three
    // values disagree.
    setByApplication(list[1], 1, board.parts.status);
    if (equal) {
      setByApplication(list[0], 1, board.parts.status);
      setByApplication(list[2], 1, board.parts.status);
    }
    ASSERT_THAT(board.parts.status, IsClean());
    nQVHUXO100::tRecordingObjectWriter writer;
    channel->exportChannelAttributes(writer, board.parts.status);
    ASSERT_THAT(board.parts.status, IsClean());
    std::vector<std::pair<tOp, uint64_t>> written;
    for (const auto& r : writer.records()) written.emplace_back(r.op, r.bits);
    // When all agree, the identifier and the value are written once. Otherwise come the mark 16,
    // the length 14 * 3 + 4 = 46, an identifier and value for each line, the unset ones with 0,
    // and the end mark 0xFFFF. No other attribute appears, since none was set by the application.
    const std::vector<std::pair<tOp, uint64_t>> expected =
        equal ? std::vector<std::pair<tOp, uint64_t>>{{tOp::u32, 0x21D6}, {tOp::u32, 1}}
              : std::vector<std::pair<tOp, uint64_t>>{{tOp::u16, 16},     {tOp::u32, 14 * 3 + 4}, {tOp::u32, 0x21D6},
                                                      {tOp::u32, 0},      {tOp::u32, 0x21D6},     {tOp::u32, 1},
                                                      {tOp::u32, 0x21D6}, {tOp::u32, 0},          {tOp::u16, 0xFFFF}};
    EXPECT_EQ(written, expected) << (equal ? "equal" : "different");
  }
}

TEST(CDIOChannelExpert, ExportFramesADoubleListByItsOwnLength) {
  using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;
  tBoard board;
  tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0,port0/line1,port0/line2", 0);
  nQVWIXO100::tAttributeList list;
  channel->queryChannelAttributePtr(0x21D7, list, board.parts.status);
  ASSERT_EQ(list.size(), 3u);
  auto* interval = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(list[2]);
  ASSERT_NE(interval, nullptr);
  // One of three lines is set, which is enough to make the values differ and bring out the list
  // form.
  interval->setValue(nQVQATA200::kValueStateApplication, 6.4e-6, board.parts.status);
  nQVHUXO100::tRecordingObjectWriter writer;
  channel->exportChannelAttributes(writer, board.parts.status);
  ASSERT_THAT(board.parts.status, IsClean());
  const auto& r = writer.records();
  // Guards the reads of the first, second and last record.
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r.front().op, tOp::u16);
  EXPECT_EQ(r.front().bits, 16u);
  // A double is 4 bytes longer than the uint32_t of the previous test, so each line counts 18
  // instead of 14: 18 * 3 + 4 = 58.
  EXPECT_EQ(r[1].bits, 18u * 3 + 4);
  EXPECT_EQ(r.back().op, tOp::u16);
  EXPECT_EQ(r.back().bits, 0xFFFFu);
}

// The line count and mapping type of a channel that compiled, for comparison between runs.
struct tSweepResult {
  uint32_t lines = 0;
  uint32_t memMapType = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
// Has to sit beside the type for GoogleTest to find it.
void PrintTo(const tSweepResult& r, std::ostream* os) { *os << r.lines << " lines, mem-map " << r.memMapType; }

TEST(CDIOChannelExpert, AllocationFailuresInInitializeAndCompileAreReported) {
  std::unique_ptr<tBoard> board;
  const auto summary = sweepAllocationFailures(
      [&] {
        // The old board goes before the new one is made. The channel is not added here, so that
        // its creation falls within the swept part.
        board.reset();
        board = std::make_unique<tBoard>();
      },
      [&] {
        tSweepOutcome<tSweepResult> outcome;
        tCDIOChannelExpert* channel = board->parts.addChannel(u"in", u"port0/line0,PFI3", 0);
        // addChannel may give null when an allocation fails; the status then already has the code
        // to report.
        if (channel != nullptr) channel->compile(board->parts.status);
        outcome.code = board->parts.status.getCode();
        // Ended before the result is read, so that these reads do not run under the planned
        // failure.
        endPlannedFailure();
        // Both conditions are needed: the pointer for the calls below, the zero code because a
        // failed compile has no result worth comparing.
        if (channel != nullptr && outcome.code == 0) {
          outcome.result = {static_cast<uint32_t>(channel->getLineInfos().size()),
                            channel->getMemMapType(board->parts.status)};
        }
        return outcome;
      });
  // Failures must have been reported, and the run without any must end with code 0.
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace

namespace {

// After the group's compile each side's transfer attributes take their
// current values from the device node, and they, every line attribute and
// the filter switch are marked verified.
TEST(CDIOChannelExpert, SetCoercedTakesTheDeviceNodesValuesAndMarksThemVerified) {
  tBoard board;
  nQVTRAX100::tStatus2& status = board.parts.status;
  tCDIOChannelExpert* channel = board.parts.addChannel(u"in", u"port0/line0,PFI5", 0);
  // The order matters: the group is initialized, then the channel and after it the group compile,
  // and the node is changed last, so that compile cannot replace the values given here.
  board.parts.initializeGroup();
  channel->compile(status);
  board.parts.group.compile(status);
  ASSERT_THAT(status, IsClean());
  nQVTARNX100::tCDIODeviceNode& node = board.parts.deviceNode();
  // The two sides get different modes, so an exchange of input and output would show: 10264 must
  // arrive in 0x2263 and 10054 in 0x2266, although the channel is an input.
  node.inputTransferMechanism = {10264, 1};
  node.outputTransferMechanism = {10054, 1};
  node.outputOnboardOnly.value = 1;
  channel->setCoercedAndMarkVerified(status);
  ASSERT_THAT(status, IsClean());
  // Attributes of both sides, fetched through getAttributePtr since the query would hide some.
  // 0x2265 gets its 1 from outputOnboardOnly; those with -1 are checked for the verified mark
  // alone.
  const struct {
    uint32_t id;
    int64_t value;  // -1: not compared
  } attributes[] = {{0x2263, 10264}, {0x2264, -1}, {0x3002, -1}, {0x2A90, -1}, {0x2266, 10054},
                    {0x2267, -1},    {0x3003, -1}, {0x2A91, -1}, {0x2265, 1},  {0x2EC8, -1}};
  for (const auto& a : attributes) {
    nQVQATA200::tAttributeBase* attribute = channel->getAttributePtr(a.id, status);
    ASSERT_NE(attribute, nullptr) << std::hex << a.id;
    EXPECT_EQ(attribute->getVerificationWord(), 1u) << std::hex << a.id;
    if (a.value < 0) continue;
    // The table mixes int32_t and uint32_t attributes. The cast to the wrong type gives null, so
    // the signed form is tried first and the unsigned one after it.
    auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(attribute);
    if (typed != nullptr) {
      EXPECT_EQ(typed->getEffectiveValue(), a.value) << std::hex << a.id;
    } else {
      auto* word = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(attribute);
      ASSERT_NE(word, nullptr) << std::hex << a.id;
      EXPECT_EQ(word->getEffectiveValue(), static_cast<uint32_t>(a.value)) << std::hex << a.id;
    }
  }
  // One line of each port, so that the marking is seen to reach all of the channel's lines and not
  // just the first.
  for (const char16_t* name : {u"port0/line0", u"PFI5"}) {
    const auto* line = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(board.parts.tree.find(name));
    ASSERT_NE(line, nullptr);
    const nQVTARNX100::tLineAttributes& a = line->attributes;
    // Taken through the line node, which refers to the channel's attributes since compile; a null
    // here would mean that the hand-over left one out.
    const nQVQATA200::tAttributeBase* lineAttributes[] = {a.filterEnable,   a.filterInterval,     a.triggerFilterEnable,
                                                          a.filterTimebase, a.filterTimebaseRate, a.inputFilter};
    for (const nQVQATA200::tAttributeBase* attribute : lineAttributes) {
      ASSERT_NE(attribute, nullptr);
      EXPECT_EQ(attribute->getVerificationWord(), 1u);
    }
  }
}

}  // namespace
