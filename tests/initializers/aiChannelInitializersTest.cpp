// The AI channel initializers of every product and the AI-channel range
// initializers, on the AI channel expert's attribute map over its real hash.
#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "generated/initializers/table/aiChannelARIColumn.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "tests/expertbase/attributeFixtures.h"
#include "tests/initializers/freshProcess.h"
#include "tests/initializers/initializerChecks.h"
#include "testsupport/aiChannelEntries.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTESTINIT;
using nQVTARNX100::kAIChannelSlot;
using nQVTARNX100::kProductInitializers;
using nQVTEST000::HasCode;
using nQVTRAX100::tStatus2;
using V = nQVTEST000::tValueType;
using R = tRanged;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Minus kMax serves as the lowest finite double, because numeric_limits<double>::min() is the
// smallest positive normal value and not the most negative one. The pair -kMax, kMax is the
// expected range of 6168 and of the student device's input limits.
constexpr double kMax = std::numeric_limits<double>::max();

// The 44 attributes in entry order, with the types their owners register.
const std::vector<tWritten> kAIChannel = {{6431, V::string, R::no}, {5984, V::observableI32, R::yes},
                                          {6438, V::string, R::no}, {6271, V::i32, R::yes},
                                          {6110, V::f64, R::yes},   {6109, V::f64, R::yes},
                                          {4244, V::i32, R::yes},   {6166, V::f64, R::yes},
                                          {6165, V::f64, R::yes},   {8901, V::f64, R::yes},
                                          {8902, V::f64, R::yes},   {104, V::u32, R::yes},
                                          {6146, V::u32, R::yes},   {6147, V::f64, R::yes},
                                          {5988, V::i32, R::yes},   {5989, V::f64, R::yes},
                                          {8922, V::u32, R::yes},   {80, V::i32, R::yes},
                                          {6177, V::i32, R::yes},   {6284, V::u32, R::byRow},
                                          {6283, V::i32, R::yes},   {10894, V::u32, R::yes},
                                          {12288, V::u32, R::yes},  {6392, V::u32, R::no},
                                          {8586, V::u32, R::no},    {8552, V::f64, R::yes},
                                          {9048, V::u32, R::no},    {8972, V::u32, R::yes},
                                          {6430, V::f64, R::yes},   {8600, V::string, R::yes},
                                          {6132, V::i32, R::yes},   {6133, V::f64, R::yes},
                                          {6134, V::i32, R::no},    {6275, V::f64, R::yes},
                                          {2434, V::i32, R::no},    {135, V::i32, R::no},
                                          {148, V::u32, R::yes},    {8661, V::i32, R::yes},
                                          {10681, V::i32, R::yes},  {6140, V::u32, R::no},
                                          {6124, V::f64, R::yes},   {6273, V::i32, R::no},
                                          {6139, V::i32, R::yes},   {11976, V::u32, R::yes}};
// The eight the range initializers write, in their entry order.
const std::vector<tWritten> kRangeAttributes = {
    {1685, V::i32, R::yes}, {4247, V::i32, R::yes}, {6385, V::i32, R::yes},    {6436, V::string, R::yes},
    {100, V::i32, R::yes},  {7506, V::i32, R::yes}, {6432, V::string, R::yes}, {6168, V::f64, R::yes}};

// Every attribute of the AI channel expert's map but the list of doubles
// 6448, which neither initializer touches.
std::vector<nQVTEST000::tAttributeSpec> channelExpertSpecs() {
  // The map gets 44 + 8 + 1 = 53 attributes. Keeping the range attributes and 6389 beside the
  // channel list lets a test see that an initializer left its neighbours alone, which a map of
  // only its own attributes could not show.
  std::vector<nQVTEST000::tAttributeSpec> specs = specsOf(kAIChannel);
  for (const auto& s : specsOf(kRangeAttributes)) specs.push_back(s);
  specs.push_back({6389, V::string});
  return specs;
}

// Holds a fresh, unwritten map, so a test makes a new one for each run whose result it reads.
// Reusing one would let values written by an earlier row hide an entry that the next row fails to
// write.
struct tChannel {
  tChannel() : complete(channelExpertSpecs(), &nQVTARNX100::kAIChannelExpertAttributeHash) {}
  // T has to fit the type listed for the id: double for V::f64, uint32_t for V::u32, tCIString for
  // V::string. The observable 5984 is read as int32_t, and its observer side is reached by a
  // further cast. The reference points into this channel's store, so it must not outlive the
  // channel.
  template <class T>
  nQVQATA200::tAttribute<T>& at(uint32_t id) {
    return attributeOf<T>(complete.store, id);
  }
  const tAttributeStore& store() const { return complete.store; }
  tCompleteProvider complete;
};

// Tests name products by identifier so that they survive a reordering of the rows. An unknown
// identifier records a failure but does not stop the test: row 0 is returned, so later messages of
// that test then speak of the student device.
size_t rowOf(uint32_t productID) {
  for (size_t r = 0; r < kProductInitializers.size(); ++r) {
    if (kProductInitializers[r].productID == productID) return r;
  }
  ADD_FAILURE() << "no row for " << productID;
  return 0;
}

// ASSERT_EQ needs a function returning void and leaves only this function when it fails. The
// calling test is marked failed but goes on, so its next expectations may then report entries that
// were not written. Tests that expect an error call the slot directly instead.
void runRow(size_t row, tChannel& channel) {
  tStatus2 status;
  kProductInitializers[row].initializers[kAIChannelSlot](channel.complete.provider(), status);
  ASSERT_EQ(status.getCode(), 0) << rowName(row);
}

// Relies on the row order: row 0 and rows 36 to 79 are the USB products, 45 in all. A row inserted
// before 36 shifts the bound. ValuesFollowTheProductData compares this rule with the bus type of
// each product's descriptor, so a stale bound shows up there.
bool onUSBBus(size_t row) { return row == 0 || row >= 36; }

// Copies the names into strings because the list yields char16_t pointers, and comparing those
// would compare addresses rather than text. The order of the list is kept, so comparisons of the
// result are sensitive to order.
std::vector<std::u16string> namesOf(const tAttributeStore& store, uint32_t id) {
  std::vector<std::u16string> out;
  for (const char16_t* n : listOf<tCIString>(store, id)) out.push_back(n);
  return out;
}

TEST(AIChannelInitializers, EveryRowWritesTheFortyFourAttributesOnTheExpertsMap) {
  // Checked before the loop because the loop calls the slot of every row without testing it for
  // null.
  ASSERT_EQ(filledRows(kAIChannelSlot).size(), 80u);
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    tChannel channel;
    runRow(row, channel);
    expectAllWritten(channel.store(), kAIChannel, rowName(row));
    // State 3 is that of an attribute nobody has written, state 0 that of a written one. The
    // channel initializer must leave the eight range attributes at 3, since they belong to the
    // range initializers.
    for (const tWritten& w : kRangeAttributes) {
      EXPECT_EQ(stateOf(channel.store(), w.id), 3u) << rowName(row) << " " << w.id;
    }
    // 6284 has its one-value range on the USB bus only.
    EXPECT_EQ(channel.at<uint32_t>(6284).getRange() != nullptr, onUSBBus(row)) << rowName(row);

    // A second run on a bare store that records the lookups. Comparing the whole sequence shows
    // the order of the list and that each attribute is asked for once; the final values alone
    // would reveal neither a swap nor a repeated lookup.
    tAttributeStore recording;
    recording.add(specsOf(kAIChannel));
    tStatus2 status;
    kProductInitializers[row].initializers[kAIChannelSlot](&recording, status);
    EXPECT_EQ(recording.lookups, idsOf(kAIChannel)) << rowName(row);
  }
}

namespace ace = nQVTEST000::nAIChannelEntries;

// Each row's value set, by row.
// clang-format off
const ace::tValueSet* const kValueSets[] = {
    &ace::kSetA,  // row 0
    &ace::kSetB,  // row 1
    &ace::kSetB,  // row 2
    &ace::kSetB,  // row 3
    &ace::kSetB,  // row 4
    &ace::kSetB,  // row 5
    &ace::kSetC,  // row 6
    &ace::kSetC,  // row 7
    &ace::kSetD,  // row 8
    &ace::kSetD,  // row 9
    &ace::kSetD,  // row 10
    &ace::kSetD,  // row 11
    &ace::kSetE,  // row 12
    &ace::kSetE,  // row 13
    &ace::kSetF,  // row 14
    &ace::kSetB,  // row 15
    &ace::kSetB,  // row 16
    &ace::kSetB,  // row 17
    &ace::kSetD,  // row 18
    &ace::kSetG,  // row 19
    &ace::kSetC,  // row 20
    &ace::kSetD,  // row 21
    &ace::kSetE,  // row 22
    &ace::kSetE,  // row 23
    &ace::kSetD,  // row 24
    &ace::kSetD,  // row 25
    &ace::kSetD,  // row 26
    &ace::kSetE,  // row 27
    &ace::kSetE,  // row 28
    &ace::kSetD,  // row 29
    &ace::kSetE,  // row 30
    &ace::kSetH,  // row 31
    &ace::kSetI,  // row 32
    &ace::kSetJ,  // row 33
    &ace::kSetF,  // row 34
    &ace::kSetF,  // row 35
    &ace::kSetK,  // row 36
    &ace::kSetL,  // row 37
    &ace::kSetL,  // row 38
    &ace::kSetL,  // row 39
    &ace::kSetL,  // row 40
    &ace::kSetL,  // row 41
    &ace::kSetL,  // row 42
    &ace::kSetL,  // row 43
    &ace::kSetL,  // row 44
    &ace::kSetM,  // row 45
    &ace::kSetM,  // row 46
    &ace::kSetM,  // row 47
    &ace::kSetN,  // row 48
    &ace::kSetN,  // row 49
    &ace::kSetN,  // row 50
    &ace::kVariant7,  // row 51
    &ace::kVariant7,  // row 52
    &ace::kSetK,  // row 53
    &ace::kSetK,  // row 54
    &ace::kSetK,  // row 55
    &ace::kSetK,  // row 56
    &ace::kSetK,  // row 57
    &ace::kVariant5,  // row 58
    &ace::kVariant5,  // row 59
    &ace::kSetN,  // row 60
    &ace::kSetN,  // row 61
    &ace::kSetN,  // row 62
    &ace::kSetN,  // row 63
    &ace::kSetN,  // row 64
    &ace::kSetN,  // row 65
    &ace::kSetN,  // row 66
    &ace::kSetN,  // row 67
    &ace::kSetN,  // row 68
    &ace::kSetN,  // row 69
    &ace::kVariant7,  // row 70
    &ace::kVariant7,  // row 71
    &ace::kSetK,  // row 72
    &ace::kSetK,  // row 73
    &ace::kVariant5,  // row 74
    &ace::kVariant5,  // row 75
    &ace::kVariant5,  // row 76
    &ace::kVariant5,  // row 77
    &ace::kVariant5,  // row 78
    &ace::kVariant5,  // row 79
};
// clang-format on

TEST(AIChannelInitializers, EveryRowEndsWithTheEntriesOfItsValueSet) {
  // The table is indexed by row, so a product added without a value set must stop the test here,
  // before the loop reads past the end of the array.
  ASSERT_EQ(std::size(kValueSets), kProductInitializers.size());
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    // Many rows share a set, so the trace names both: the row tells which product failed, the set
    // name which expected entries it was held against.
    SCOPED_TRACE(testing::Message() << rowName(row) << " value set " << kValueSets[row]->name);
    tChannel channel;
    runRow(row, channel);
    for (const nQVTEST000::nEntries::tEntry& e : ace::entriesOf(*kValueSets[row])) {
      nQVTEST000::nEntries::expectEntry(channel.complete.store, e);
    }
  }
}

TEST(AIChannelInitializers, ValuesFollowTheProductData) {
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    tStatus2 found;
    // The expectations below are computed from the product's own capability record instead of from
    // the value sets. A set assigned to the wrong product is thus caught even when its entries are
    // consistent among themselves.
    const auto* caps = nQVTARNRLP100::findCapsByProductID(kProductInitializers[row].productID,
                                                          nQVBRISK000::tStatusRef::forStatus2(found));
    ASSERT_TRUE(caps != nullptr && caps->aiCaps != nullptr && caps->busDescriptor != nullptr) << rowName(row);
    const auto& fifo = caps->aiCaps->fifo;
    tChannel channel;
    runRow(row, channel);
    // The upper bound counts samples while the FIFO depth is divided by the bytes per sample, an
    // integer division that drops a remainder. The lower bound is 6 for all rows.
    EXPECT_EQ(boundsOf<uint32_t>(channel.store(), 8972),
              (std::pair<uint32_t, uint32_t>{6, fifo.fifoDepth.value / fifo.bytesPerSample}))
        << rowName(row);
    // The sample width in bits, which may exceed the converter's resolution checked next. The
    // product 0x799FC4C4 has 4 bytes per sample, so 8 * 4 = 32 here, against a resolution of 18.
    EXPECT_EQ(channel.at<uint32_t>(8922).getDefaultValue(), 8 * fifo.bytesPerSample) << rowName(row);
    EXPECT_EQ(channel.at<double>(5989).getDefaultValue(), double(caps->aiCaps->converter.frontEndADC->resolutionBits))
        << rowName(row);
    // The bus type is read from the descriptor and must agree with the row rule of onUSBBus, which
    // the first test uses to decide whether 6284 has a range.
    const bool usb = caps->busDescriptor->busType == 4;
    EXPECT_EQ(usb, onUSBBus(row)) << rowName(row);
    // The lists are compared in order. Both end in 10264; USB has 12590 in front of it where the
    // other buses have 10054 and 10204.
    const std::vector<int32_t> mechanisms =
        usb ? std::vector<int32_t>{12590, 10264} : std::vector<int32_t>{10054, 10204, 10264};
    EXPECT_EQ(listOf<int32_t>(channel.store(), 6177), mechanisms) << rowName(row);
    EXPECT_EQ(channel.at<uint32_t>(12288).getDefaultValue(), usb ? 4u : 0u) << rowName(row);
    // Off the USB bus the range collapses to the single value 0, which is also the default there.
    // On USB it runs from 1 to 16 with 4 as the default.
    const std::pair<uint32_t, uint32_t> counts =
        usb ? std::pair<uint32_t, uint32_t>{1, 16} : std::pair<uint32_t, uint32_t>{0, 0};
    EXPECT_EQ(boundsOf<uint32_t>(channel.store(), 12288), counts) << rowName(row);
  }
}

TEST(AIChannelInitializers, InputRangeLimitListsCarryTheirCoercionWordsAndMirrorEachOther) {
  for (size_t row = 0; row < kProductInitializers.size(); ++row) {
    tChannel channel;
    runRow(row, channel);
    // These are interfaces to the range objects and not copies of their values. Kind and coercion
    // words are read through them, while listOf and boundsOf fetch the values.
    nQVQATA200::iRange<double>* lower = channel.at<double>(6166).getRange();
    nQVQATA200::iRange<double>* upper = channel.at<double>(6165).getRange();
    if (row == 0) {  // the student device: every finite double
      EXPECT_EQ(boundsOf<double>(channel.store(), 6166), (std::pair<double, double>{-kMax, kMax}));
      // One sum stands for four checks: a continuous range carries no coercion words, so both
      // words of both limits are expected to be zero. The continue below also skips the 6124
      // checks for this row.
      EXPECT_EQ(lower->coercionA() + lower->coercionB() + upper->coercionA() + upper->coercionB(), 0u);
      continue;
    }
    EXPECT_EQ(lower->kind(), nQVQATA200::tRangeKind::discrete) << rowName(row);
    // The lower limit carries the words 1 and 2, the upper limit the same two swapped. Exchanging
    // the two descriptions would leave plausible values but fail here.
    EXPECT_EQ((std::pair{lower->coercionA(), lower->coercionB()}), (std::pair{1u, 2u})) << rowName(row);
    EXPECT_EQ((std::pair{upper->coercionA(), upper->coercionB()}), (std::pair{2u, 1u})) << rowName(row);
    const std::vector<double> lows = listOf<double>(channel.store(), 6166);
    const std::vector<double> highs = listOf<double>(channel.store(), 6165);
    // Has to hold before the loop, which indexes the upper list from its end by the size of the
    // lower one.
    ASSERT_EQ(lows.size(), highs.size()) << rowName(row);
    // Both lists ascend, so the mirror runs backwards: the first low pairs with the last high. For
    // the product 0x75DC the lows go from -10.0 to -0.1 and the highs from 0.1 to 10.0, so lows[0]
    // = -10.0 matches -highs[6] and lows[6] = -0.1 matches -highs[0].
    for (size_t i = 0; i < lows.size(); ++i) EXPECT_EQ(lows[i], -highs[highs.size() - 1 - i]) << rowName(row);
    EXPECT_EQ(lows.front(), -10.0);
    EXPECT_EQ(highs.back(), 10.0);
    EXPECT_EQ(channel.at<double>(6124).getRange()->maximum(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(channel.at<double>(6124).getRange()->minimum(), 1e-7);
  }
}

TEST(AIChannelInitializers, ValuesTheExpertsDependOn) {
  tChannel k113;  // 64-megasample USB product
  runRow(rowOf(0x7563), k113);
  EXPECT_EQ(k113.at<uint32_t>(8972).getDefaultValue(), 256u);
  // The upper bound is inclusive: 67108864 = 64 * 1024 * 1024 samples is accepted and one more is
  // refused. The default of 256 stays small whatever the depth of the FIFO.
  EXPECT_TRUE(k113.at<uint32_t>(8972).getRange()->contains(67108864));
  EXPECT_FALSE(k113.at<uint32_t>(8972).getRange()->contains(67108865));
  EXPECT_EQ(text(k113.at<tCIString>(8600).getEffectiveValue()), u"_external_channel");
  EXPECT_FALSE(k113.at<tCIString>(8600).getRange()->contains(tCIString(u"")));
  EXPECT_EQ(namesOf(k113.store(), 8600).size(), 13u);
  EXPECT_EQ(listOf<int32_t>(k113.store(), 6283), (std::vector<int32_t>{10241, 10236, 10237, 10238, 12546}));

  tChannel k115;  // a USB product of channel variant 0
  runRow(rowOf(0x75DC), k115);
  EXPECT_EQ(listOf<double>(k115.store(), 6166), (std::vector<double>{-10.0, -5.0, -2.0, -1.0, -0.5, -0.2, -0.1}));
  EXPECT_EQ(listOf<double>(k115.store(), 6165).front(), 0.1);
  // The same list as for the product 0x7563 above, but without its last value, 12546.
  EXPECT_EQ(listOf<int32_t>(k115.store(), 6283), (std::vector<int32_t>{10241, 10236, 10237, 10238}));
  EXPECT_EQ(text(k115.at<tCIString>(8600).getEffectiveValue()), u"");
  EXPECT_EQ(namesOf(k115.store(), 8600), std::vector<std::u16string>{u""});
  EXPECT_FALSE(k115.at<tCIString>(8600).getRange()->contains(tCIString(u"_external_channel")));
  EXPECT_EQ(boundsOf<uint32_t>(k115.store(), 8972).second, 4095u);
  // This range has a step besides its bounds, so the valid sizes are 1024 + k * 512. The default
  // lies on that grid, 1024 + 62 * 512 = 32768, and so does the maximum, 1024 + 1022 * 512 =
  // 524288.
  nQVQATA200::iRange<uint32_t>* sizes = k115.at<uint32_t>(10894).getRange();
  EXPECT_EQ(k115.at<uint32_t>(10894).getDefaultValue(), 32768u);
  EXPECT_EQ((std::vector<uint32_t>{sizes->minimum(), sizes->maximum(), sizes->step()}),
            (std::vector<uint32_t>{1024, 524288, 512}));
  // The list holds 1 before 0. The comparison is by position, so sorting the values would fail it.
  EXPECT_EQ(listOf<uint32_t>(k115.store(), 11976), (std::vector<uint32_t>{1, 0}));

  tChannel k101;  // value set B on a PCI Express board
  runRow(rowOf(0x7425C4C4), k101);
  EXPECT_EQ(k101.at<uint32_t>(6284).getDefaultValue(), 0u);
  // The other side of the byRow mark in the attribute list: off the USB bus 6284 gets a default
  // but no range description at all.
  EXPECT_EQ(k101.at<uint32_t>(6284).getRangeDescription(), nullptr);
  EXPECT_EQ(listOf<double>(k101.store(), 6166), (std::vector<double>{-10.0, -5.0, -1.0, -0.2}));

  tChannel k125;  // value set J: 18-bit resolution in 32-bit samples, the 17-name list
  runRow(rowOf(0x799FC4C4), k125);
  EXPECT_EQ(k125.at<double>(5989).getDefaultValue(), 18.0);
  EXPECT_EQ(k125.at<uint32_t>(8922).getDefaultValue(), 32u);
  const std::vector<std::u16string> names = namesOf(k125.store(), 8600);
  // Fatal on purpose, because the two lines below index into the list.
  ASSERT_EQ(names.size(), 17u);
  // The names do not rise by channel number: _ai8_vs_aignd comes directly before _ai0_vs_aignd.
  // The position in the list is part of what is expected.
  EXPECT_EQ(names[7], u"_ai8_vs_aignd");
  EXPECT_EQ(names[8], u"_ai0_vs_aignd");

  tChannel dunmar;  // value set F: one-value limit lists that still carry their words
  runRow(rowOf(0x7988C4C4), dunmar);
  EXPECT_EQ(listOf<double>(dunmar.store(), 6166), std::vector<double>{-10.0});
  // A list of one value could pass for a constant without coercion. The word is checked to show
  // that it is still a full limit list, as in the larger sets.
  EXPECT_EQ(dunmar.at<double>(6166).getRange()->coercionA(), 1u);
}

TEST(AIChannelInitializers, RowsOfOneValueSetGiveEqualResults) {
  // Two rows per pair: the same set, or the same content under two names.
  const std::pair<uint32_t, uint32_t> pairs[] = {{0x7565, 0x756B}, {0x74FA, 0x74FC}, {0x7870, 0x7561}};
  for (const auto& [a, b] : pairs) {
    tChannel first;
    tChannel second;
    runRow(rowOf(a), first);
    runRow(rowOf(b), second);
    for (const tWritten& w : kAIChannel) {
      if (w.type == V::f64) {
        EXPECT_EQ(first.at<double>(w.id).getDefaultValue(), second.at<double>(w.id).getDefaultValue()) << w.id;
        // Compared as pointers, so the two rows must share one description object; equal bounds in
        // two separate descriptions would not do.
        EXPECT_EQ(first.at<double>(w.id).getRangeDescription(), second.at<double>(w.id).getRangeDescription());
      }
      // For attributes that are not doubles the loop compares only the state. The lists and bounds
      // after the loop cover 8972, 8600 and 6283 by value.
      EXPECT_EQ(stateOf(first.store(), w.id), stateOf(second.store(), w.id)) << w.id;
    }
    EXPECT_EQ(boundsOf<uint32_t>(first.store(), 8972), boundsOf<uint32_t>(second.store(), 8972)) << a;
    EXPECT_EQ(namesOf(first.store(), 8600), namesOf(second.store(), 8600)) << a;
    EXPECT_EQ(listOf<int32_t>(first.store(), 6283), listOf<int32_t>(second.store(), 6283)) << a;
  }
  // The 32- and 64-megasample products differ in the FIFO level limit alone.
  tChannel k32;
  tChannel k64;
  runRow(rowOf(0x7561), k32);
  runRow(rowOf(0x7563), k64);
  EXPECT_EQ(boundsOf<uint32_t>(k32.store(), 8972).second, 33554432u);
  EXPECT_EQ(boundsOf<uint32_t>(k64.store(), 8972).second, 67108864u);
  EXPECT_EQ(namesOf(k32.store(), 8600), namesOf(k64.store(), 8600));
}

TEST(AIChannelInitializers, AnObserverThatRefusesTheAutoZeroModeStopsTheList) {
  tChannel channel;
  auto& mode = channel.at<int32_t>(5984);
  // The map hands out the plain attribute type, while an observer can be set only on the
  // observable one. The cast goes through the class ID and yields a pointer that is tested before
  // use.
  auto* observable = static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(
      mode.___CPPKRLDynamicCast(&nQVQATA200::tAttributeObservable<int32_t>::___classID));
  ASSERT_NE(observable, nullptr);
  nQVTESTATTR::tFakeObserver observer;
  // The observer answers the notification of a new value with this code, and the initializer is
  // expected to return it unchanged in the status.
  observer.refuseWith = -50256;
  observable->setObserver(&observer);
  tStatus2 status;
  // Called directly rather than through runRow, which would take the expected error for a failure.
  kProductInitializers[rowOf(0x7870)].initializers[kAIChannelSlot](channel.complete.provider(), status);
  EXPECT_THAT(status, HasCode(-50256));
  // The observer did see the new value 10230, yet the attribute keeps state 3, the value 0 and no
  // range. A refused write must leave the attribute as it was before the entry, with its observer
  // still attached.
  EXPECT_EQ(observer.newValues, std::vector<int32_t>{10230});
  EXPECT_EQ(mode.getValueState(), 3u);
  EXPECT_EQ(mode.getEffectiveValue(), 0);
  EXPECT_EQ(mode.getRangeDescription(), nullptr);
  EXPECT_EQ(observable->getObserver(), &observer);
  EXPECT_EQ(stateOf(channel.store(), 6431), 0u);  // the entry before it
  // Entry 6431 precedes 5984 and stays written, as nothing is rolled back. The 42 entries after
  // the refused one must be untouched, which shows that the list ended there.
  for (const tWritten& w : kAIChannel) {
    if (w.id != 6431 && w.id != 5984) {
      EXPECT_EQ(stateOf(channel.store(), w.id), 3u) << w.id;
    }
  }
  status.clear();

  // With an observer that accepts, the only notification is that of 5984.
  tChannel accepted;
  nQVTESTATTR::tFakeObserver quiet;
  static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(
      accepted.at<int32_t>(5984).___CPPKRLDynamicCast(&nQVQATA200::tAttributeObservable<int32_t>::___classID))
      ->setObserver(&quiet);
  // The observer is attached before the run, so it would hear of a repeated write too. A vector of
  // exactly one value shows that 5984 is set once.
  runRow(rowOf(0x7870), accepted);
  EXPECT_EQ(quiet.newValues, std::vector<int32_t>{10230});
}

TEST(AIChannelInitializers, EachFailedAllocationStopsTheListCleanly) {
  const size_t row = rowOf(0x7870);
  uint64_t allocations = 0;
  {
    // Range objects are made once per description: a first run makes them,
    // the second counts what every run allocates (the strings).
    tChannel first;
    tStatus2 status;
    kProductInitializers[row].initializers[kAIChannelSlot](first.complete.provider(), status);
    tChannel warm;
    // Made only after the warm channel exists, so that the allocations of building the map are not
    // counted.
    nQVTEST000::tAllocationCounter counter;
    kProductInitializers[row].initializers[kAIChannelSlot](warm.complete.provider(), status);
    allocations = counter.attempts();
    ASSERT_EQ(status.getCode(), 0);
  }
  // With a count of zero the loop below would run no pass and the test would succeed without
  // checking anything.
  ASSERT_GT(allocations, 0u);
  // Fails the first allocation, then the second, up to the last one counted, each time on a fresh
  // channel so that the written prefix can be read from the states.
  for (uint64_t n = 1; n <= allocations; ++n) {
    tChannel channel;
    tStatus2 status;
    {
      // The fault lives only in this inner block. The checks after it allocate strings and
      // messages of their own and must not meet the injected failure.
      nQVTEST000::tFailNthAllocation fail(n);
      kProductInitializers[row].initializers[kAIChannelSlot](channel.complete.provider(), status);
    }
    ASSERT_THAT(status, HasCode(-50352)) << "allocation " << n;
    const std::string file = status.getFile();
    const bool literal = file == "dep_mirror\\deps\\qvrvigentool\\includes\\qvrvigen\\implementation";
    const bool copy = file == "qvqata\\tAttribute";
    // Only two places may report the failure: the making of a literal's temporary string, or the
    // copy into the attribute. The reported line numbers are part of the expectation, so they
    // change along with those sources.
    EXPECT_TRUE((literal && status.getLine() == 59) || (copy && status.getLine() == 445))
        << "allocation " << n << " reported at " << file << ":" << status.getLine();
    // The written entries are a prefix of the list; the failing one is
    // unchanged for a literal's temporary, assigned for a failed copy.
    size_t written = 0;
    while (written < kAIChannel.size() && stateOf(channel.store(), kAIChannel[written].id) == 0) {
      ++written;
    }
    // Guarantees that the list stopped before its end and that kAIChannel[written] below exists.
    ASSERT_LT(written, kAIChannel.size());
    for (size_t i = written; i < kAIChannel.size(); ++i) {
      EXPECT_EQ(stateOf(channel.store(), kAIChannel[i].id), 3u) << "allocation " << n;
    }
    // A failed copy leaves its entry in state 0, so that entry has been counted and sits at
    // written - 1. Take 6438, at index 2: if its literal fails, 6431 and 5984 are written, written
    // is 2 and names it directly. If its copy fails, it counts too, written is 3 and index 2 is
    // again the right one.
    const tWritten& failing = kAIChannel[copy ? written - 1 : written];
    // With the range objects already made, strings are the only entries that still allocate, so a
    // failure at any other type means that a new allocation has crept into the list.
    EXPECT_EQ(failing.type, V::string) << "allocation " << n;
    status.clear();
  }
}

TEST(AIChannelInitializers, TheSimulatedDeviceThroughTheProductLookup) {
  tStatus2 status;
  const auto* caps = nQVTARNRLP100::findCapsByProductID(0x7870, nQVBRISK000::tStatusRef::forStatus2(status));
  ASSERT_NE(caps, nullptr);
  // Reaches the initializer from the capability record, as opposed to the other tests, which index
  // the product table themselves.
  const nQVTARNX100::tAttributeInitializerFunction f = nQVTARNX100::getAIChannelInitializerFor(*caps, status);
  ASSERT_NE(f, nullptr);
  tChannel channel;
  f(channel.complete.provider(), status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(channel.at<uint32_t>(8972).getEffectiveValue(), 256u);
  EXPECT_EQ(boundsOf<uint32_t>(channel.store(), 8972), (std::pair<uint32_t, uint32_t>{6, 33554432}));
  const std::vector<int32_t> conditions = listOf<int32_t>(channel.store(), 6283);
  ASSERT_EQ(conditions.size(), 5u);
  EXPECT_EQ(conditions.back(), 12546);
  // The value in effect is the last of the two mechanisms listed, so a default must not be assumed
  // to be the first value of its list.
  EXPECT_EQ(channel.at<int32_t>(6177).getEffectiveValue(), 10264);
  EXPECT_EQ(listOf<int32_t>(channel.store(), 6177), (std::vector<int32_t>{12590, 10264}));
}

// ---- the AI-channel range initializers ------------------------------------

TEST(AIChannelRangeInitializers, EachRecordHasAFunctionOfItsOwnThatWritesTheEightAttributes) {
  // A set drops duplicates, so two records sharing one function would lower the final count below
  // ten.
  std::set<nQVTARNX100::tAttributeInitializerFunction> distinct;
  for (size_t record = 0; record < nQVTARNX100::kChannelARIs.size(); ++record) {
    const auto f = nQVTARNX100::kChannelARIs[record].initializer;
    ASSERT_NE(f, nullptr) << record;
    distinct.insert(f);
    tChannel channel;
    tStatus2 status;
    f(channel.complete.provider(), status);
    ASSERT_EQ(status.getCode(), 0) << record;
    expectAllWritten(channel.store(), kRangeAttributes, "record " + std::to_string(record));
    // The counterpart of the check in the channel test: a range initializer run alone must leave
    // all 44 channel attributes unwritten.
    for (const tWritten& w : kAIChannel) EXPECT_EQ(stateOf(channel.store(), w.id), 3u) << w.id;
    EXPECT_EQ(channel.at<int32_t>(1685).getDefaultValue(), 10322) << record;
    EXPECT_EQ(channel.at<int32_t>(7506).getDefaultValue(), 11456) << record;
    EXPECT_EQ(namesOf(channel.store(), 6432), std::vector<std::u16string>{u""}) << record;
    EXPECT_EQ(boundsOf<double>(channel.store(), 6168), (std::pair<double, double>{-kMax, kMax})) << record;
    EXPECT_EQ(channel.at<double>(6168).getDefaultValue(), 1.0);
    // The sensor channel alone names a sensor range initializer.
    const bool sensor = record == 6;
    EXPECT_EQ(namesOf(channel.store(), 6436),
              std::vector<std::u16string>{sensor ? u"nQVTARNX100::nICTempSensor::tSensorChannelARI" : u""})
        << record;
    EXPECT_EQ(listOf<int32_t>(channel.store(), 6385), std::vector<int32_t>{sensor ? 10445 : 10442}) << record;
  }
  EXPECT_EQ(distinct.size(), 10u);
  // Distinct functions could still sit in the wrong order. These two spot checks tie the index of
  // a record to the number of its function.
  EXPECT_EQ(nQVTARNX100::kChannelARIs[6].initializer, &nQVTARNX100::initializeAIChannelARI6);
  EXPECT_EQ(nQVTARNX100::kChannelARIs[9].initializer, &nQVTARNX100::initializeAIChannelARI9);
}

TEST(AIChannelRangeInitializers, CouplingAndTerminalConfigurationFollowTheTerminal) {
  // Holds the default and the full ordered list for coupling and for terminal configuration. For
  // 1685 only the length of the list is given, in usages.
  struct tCase {
    nQVTARNX100::tAttributeInitializerFunction f;
    int32_t coupling;
    std::vector<int32_t> couplings;
    int32_t configuration;
    std::vector<int32_t> configurations;
    size_t usages;
  };
  using namespace nQVTARNX100;
  // The default need not lead its list: ARI2 has 10050 as its default coupling but lists 10045
  // first. Functions 1, 6 and 9 have no case here; the values common to all records are checked in
  // the test above.
  const tCase cases[] = {
      {&initializeAIChannelARI0, 10050, {10050}, 10106, {10106}, 9},
      {&initializeAIChannelARI2, 10050, {10045, 10050}, 10106, {10106}, 5},  // the multimeter
      {&initializeAIChannelARI3, 10050, {10050}, 10106, {10106}, 4},
      {&initializeAIChannelARI4, 10050, {10050}, 10083, {10083, 10078}, 9},
      {&initializeAIChannelARI5, 10050, {10050}, 10106, {10106, 10083, 10078}, 9},
      {&initializeAIChannelARI7, 10050, {10050}, 10083, {10083}, 2},
      {&initializeAIChannelARI8, 10045, {10045}, 10083, {10083}, 1},  // the student device's audio inputs
  };
  for (const tCase& c : cases) {
    tChannel channel;
    tStatus2 status;
    c.f(channel.complete.provider(), status);
    EXPECT_EQ(channel.at<int32_t>(100).getDefaultValue(), c.coupling);
    EXPECT_EQ(listOf<int32_t>(channel.store(), 100), c.couplings);
    EXPECT_EQ(channel.at<int32_t>(4247).getDefaultValue(), c.configuration);
    EXPECT_EQ(listOf<int32_t>(channel.store(), 4247), c.configurations);
    EXPECT_EQ(listOf<int32_t>(channel.store(), 1685).size(), c.usages);
  }
}

TEST(AIChannelRangeInitializers, TheRangeInitializerReplacesNothingOfTheChannelList) {
  tChannel channel;
  // The channel list runs first and the range initializer second, on the same map. The 44 entries
  // must still pass the full check afterwards, beside the eight new ones.
  runRow(rowOf(0x7870), channel);
  tStatus2 status;
  const auto f = nQVTARNX100::kChannelARIs[0].initializer;
  f(channel.complete.provider(), status);
  ASSERT_EQ(status.getCode(), 0);
  expectAllWritten(channel.store(), kAIChannel, "after the range initializer");
  expectAllWritten(channel.store(), kRangeAttributes, "after the range initializer");
}

// Run by FreshProcess.EachInitializerFamily in a process of its own.
TEST(FreshProcess, DISABLED_AIChannelList) {
  // Held by pointer so that the first callback can replace it with an unwritten channel while the
  // second one runs the list on whichever is current. A process of its own matters because range
  // objects are made once per description: after another test has made them, their factories would
  // not run again and could not fail.
  std::unique_ptr<tChannel> channel;
  const size_t row = rowOf(0x7870);
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { channel = std::make_unique<tChannel>(); },
                                                  [&](tStatus2& status) {
                                                    kProductInitializers[row].initializers[kAIChannelSlot](
                                                        channel->complete.provider(), status);
                                                  });
}

}  // namespace
