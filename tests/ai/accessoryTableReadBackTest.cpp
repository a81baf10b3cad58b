// The accessory table read back whole: every row in its order, each field,
// the CJC lists, and every ground pin the pin tables hold (and that none is
// held beyond them).
#include <string>
#include <vector>

#include "module/ai/accessoryTable.h"
#include "testPrelude.h"

namespace {

using nQVTARNX100::kAccessoryCount;
using nQVTARNX100::kAccessoryTable;
using nQVTARNX100::tAccessoryRecord;
using nQVTARNX100::tCJCEntry;

// Tells which CJC list a row is expected to carry. A tag is enough because rows of different
// accessories share a list: AccJ and AccLA both use accL. entriesOf turns the tag into strings.
enum class tList { none, accL, accN, accM };

// The expected values of one table row. The entries field is the declared size of the pin table,
// not the number of ground pins held: AccW declares 32 entries, yet expectedPins lists none for
// it.
struct tRow {
  uint32_t product;
  const char16_t* name;
  uint32_t kind;
  uint32_t connection;
  uint32_t pins;
  uint32_t entries;  // 0: no pin table
  uint32_t cjc;
  uint32_t offset;
  tList list;
};

// Order matters, since row i is compared with kAccessoryTable[i]. A name or product number is no
// unique key: AccL appears twice, as kind 0 with 32 entries and as kind 4 with 208.
constexpr tRow kRows[] = {
    {0, u"36PinScrewTerm", 0, 1, 36, 32, 0, 0, tList::none},
    {0, u"16PinPlugBlock2", 0, 1, 16, 4, 0, 0, tList::none},
    {0, u"6PinScrewTerm", 0, 1, 6, 0, 0, 0, tList::none},
    {0, u"2PinPlugBlock", 0, 1, 2, 0, 0, 0, tList::none},
    {0, u"QV-ModC", 0, 1, 10, 0, 0, 0, tList::none},
    {0, u"24PinScrewTerm", 0, 1, 24, 0, 0, 0, tList::none},
    {0x44A, u"AccL", 0, 1, 68, 32, 1, 0, tList::accL},
    {0x44A, u"AccL", 4, 1, 68, 208, 1, 0, tList::accL},
    {0x454, u"AccW", 0, 1, 68, 32, 0, 0, tList::none},
    {0x454, u"AccW", 4, 1, 68, 208, 0, 0, tList::none},
    {0x45F, u"AccQ", 0, 0, 68, 0, 0, 0, tList::none},
    {0x46C, u"AccF", 0, 0, 68, 0, 0, 0, tList::none},
    {0x46D, u"AccG", 0, 0, 68, 0, 0, 0, tList::none},
    {0x46E, u"AccH", 0, 0, 68, 0, 0, 0, tList::none},
    {0x492, u"AccZ", 0, 1, 68, 32, 0, 0, tList::none},
    {0x492, u"AccZ", 4, 1, 68, 208, 0, 0, tList::none},
    {0x493, u"AccJ", 0, 0, 68, 0, 1, 0, tList::accL},
    {0x4D8, u"AccP", 0, 0, 68, 0, 0, 0, tList::none},
    {0x4D9, u"AccY", 0, 0, 68, 0, 0, 0, tList::none},
    {0x4E7, u"AccN", 0, 0, 68, 0, 1, 0, tList::accN},
    {0x70A4, u"10PinPlugBlock", 0, 1, 10, 8, 0, 0, tList::none},
    {0x7184, u"AccT", 3, 1, 37, 32, 0, 0, tList::none},
    {0x7185, u"AccU", 3, 1, 37, 32, 0, 0, tList::none},
    {0x7186, u"AccV", 3, 1, 37, 32, 0, 0, tList::none},
    {0x71A1, u"25PinDSub", 0, 1, 25, 8, 0, 0, tList::none},
    {0x71B3, u"37PinDSub", 0, 1, 37, 32, 0, 0, tList::none},
    {0x71C8, u"AccM", 0, 1, 68, 32, 1, 7, tList::accM},
    {0x71F7, u"AccX", 0, 1, 68, 32, 0, 0, tList::none},
    {0x71F7, u"AccX", 4, 1, 68, 208, 0, 0, tList::none},
    {0x7252, u"USB64Pin", 0, 1, 64, 32, 0, 0, tList::none},
    {0x7253, u"USB128Pin", 0, 1, 128, 32, 0, 0, tList::none},
    {0x7286, u"AccS", 3, 1, 37, 32, 0, 0, tList::none},
    {0, u"lumo", 0, 1, 11, 0, 0, 0, tList::none},
    {0x76B4, u"AccLA", 0, 1, 68, 32, 1, 0, tList::accL},
    {0x76B4, u"AccLA", 4, 1, 68, 208, 1, 0, tList::accL},
};
// The tests index kRows up to kAccessoryCount, so a table that grew without a new row here would
// be read past the end of kRows.
static_assert(std::size(kRows) == kAccessoryCount);

// {channel name, AI-channel initializer, CJC-sensor initializer} of a list.
using tEntries = std::vector<std::vector<std::u16string>>;

// Builds the expected list in the shape readList returns, so the two can be compared directly.
tEntries entriesOf(tList list) {
  // The default entry, then the two CJC channels of the accessory.
  const auto cjcList = [](const std::u16string& accessory, const char16_t* first, const char16_t* second) {
    // For AccL the default entry becomes nQVTARNX100::tAccLAIChanARI, and the sensor initializer
    // of ai0 becomes nQVTARNX100::tAccLCJCSensorARI.
    const std::u16string prefix = u"nQVTARNX100::t" + accessory;
    // The default entry has an empty channel name, not a null one; readList ends at a null name
    // and so still reads this entry.
    return tEntries{{u"", prefix + u"AIChanARI", u""},
                    {first, prefix + u"CJCChanARI", prefix + u"CJCSensorARI"},
                    {second, prefix + u"CJCChanARI", prefix + u"CJCSensorARI"}};
  };
  switch (list) {
    case tList::accL:
      return cjcList(u"AccL", u"ai0", u"ai16");
    case tList::accN:
      return cjcList(u"AccN", u"ai0", u"ai16");
    case tList::accM:
      return cjcList(u"AccM", u"ai7", u"ai23");
    case tList::none:
      break;
  }
  // The empty result equals what readList gives for a null list.
  return {};
}

// Copies a list up to the entry whose channel name is null. The copies are strings, so the later
// comparison is by content and not by pointer.
tEntries readList(const tCJCEntry* list) {
  tEntries out;
  for (const tCJCEntry* e = list; e != nullptr && e->channelName != nullptr; ++e) {
    out.push_back({e->channelName, e->channelRangeInitializer, e->sensorRangeInitializer});
    EXPECT_EQ(e->reserved, nullptr);
  }
  return out;
}

TEST(AccessoryTableReadBack, EveryRowHoldsItsFieldsInOrder) {
  for (size_t i = 0; i < kAccessoryCount; ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const tRow& want = kRows[i];
    const tAccessoryRecord& row = kAccessoryTable[i];
    EXPECT_EQ(row.productNumber, want.product);
    // Both sides are made strings because comparing the character pointers would compare
    // addresses.
    EXPECT_EQ(std::u16string(row.name), std::u16string(want.name));
    EXPECT_EQ(row.connectorKind, want.kind);
    EXPECT_EQ(row.connectionFlag, want.connection);
    EXPECT_EQ(row.pinCount, want.pins);
    EXPECT_EQ(row.pinTableEntries, want.entries);
    EXPECT_EQ(row.cjcFlag, want.cjc);
    EXPECT_EQ(row.cjcChannelOffset, want.offset);
    EXPECT_EQ(readList(row.cjcList), entriesOf(want.list));
  }
}

// The pins each row's table holds, terminal by terminal; every other row
// holds none.  The kind-4 tables are known as far as their kind-0 rows go,
// and the 64-pin connector's first eight entries only.
std::vector<int32_t> expectedPins(const std::u16string& name) {
  // Sixteen pins that AccL holds twice, which fills the 32 entries of its kind-0 row.
  const std::vector<int32_t> accL16 = {67, 67, 32, 64, 29, 27, 59, 24, 67, 32, 64, 29, 27, 59, 24, 56};
  // The parentheses matter: they make 32 elements of value 17, while braces would make the two
  // elements 32 and 17.
  if (name == u"36PinScrewTerm") return std::vector<int32_t>(32, 17);
  if (name == u"16PinPlugBlock2") return {2, 6, 10, 14};
  if (name == u"25PinDSub") return {1, 3, 4, 6, 7, 9, 10, 11};
  if (name == u"USB64Pin") return {3, 6, 9, 12, 19, 22, 25, 28};
  // The lookup is by name alone, so the kind-0 and the kind-4 row of AccL expect the same 32 pins.
  // AccLA does not match and expects none.
  if (name == u"AccL") {
    std::vector<int32_t> pins = accL16;
    pins.insert(pins.end(), accL16.begin(), accL16.end());
    return pins;
  }
  return {};
}

TEST(AccessoryTableReadBack, EachPinTableHoldsItsGroundPinsAndNothingBeyond) {
  for (size_t i = 0; i < kAccessoryCount; ++i) {
    const tAccessoryRecord& row = kAccessoryTable[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    const std::vector<int32_t> want = expectedPins(row.name);
    std::vector<int32_t> held;
    int32_t pin = 0;
    // Reads the unbroken run of pins from terminal 0 to the first refusal. The bound of 256 lies
    // above the largest declared size, 208, so pins beyond the expected ones show up as extra
    // elements, and the loop ends even if nothing is refused.
    for (int64_t terminal = 0; terminal < 256; ++terminal) {
      if (!nQVTARNX100::accessoryGroundPin(row, terminal, pin)) break;
      held.push_back(pin);
    }
    EXPECT_EQ(held, want);
    // A negative terminal has to be refused on every row, with or without pins.
    EXPECT_FALSE(nQVTARNX100::accessoryGroundPin(row, -1, pin));
  }
}

}  // namespace
