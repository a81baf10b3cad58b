// The connector and terminal-configuration tables, the resistance,
// calibration and multimeter searches, and the sorted-record searches.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/caps/capabilitySearches.h"
#include "module/expertbase/caps/tConnectorCaps.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNRLP100;
using nQVBRISK000::tStatusRef;

// Expands a list the way the physical-channel records are read.
std::vector<uint32_t> usageCodes(std::vector<uint32_t> list, nQVTRAX100::tStatus2& status) {
  // The end mark stops the expansion and is not converted. An index that can't be converted does
  // not stop it: its 0 goes into the result and the error goes into the status.
  std::vector<uint32_t> out;
  for (uint32_t index : list) {
    if (index == kEndOfUsageList) break;
    out.push_back(connectorIndexToUsageCode(index, tStatusRef::forStatus2(status)));
  }
  return out;
}
// Works like usageCodes, with one more special index that is passed over without leaving a gap, so
// the result can be shorter than the part of the list before the end mark.
std::vector<uint32_t> terminalConfigs(std::vector<uint32_t> list, nQVTRAX100::tStatus2& status) {
  std::vector<uint32_t> out;
  for (uint32_t index : list) {
    if (index == kEndOfTerminalConfigurationList) break;
    if (index == kSkippedTerminalConfiguration) continue;
    out.push_back(terminalConfigurationIndexToValue(index, tStatusRef::forStatus2(status)));
  }
  return out;
}

TEST(ConnectorCaps, TableEncodesItsUsageCodes) {
  // Pairs a channel type with the number that leads its usage codes. Prefix 10 with measurement
  // type 10322 gives 10 * 100000000 + 10322 = 1000010322. The sum has to fit in 32 bits, which
  // prefixes from 43 upward would not.
  const uint32_t prefixes[][2] = {{10100, 10}, {10102, 11}, {10151, 12}, {10153, 13}, {10131, 14}, {10132, 15}};
  for (uint32_t i = 0; i < kConnectorCapsCount; ++i) {
    // Stays 0 for a channel type without a pair above, which makes the comparison fail for codes
    // that carry a prefix. A new channel type in the table therefore needs a pair here too.
    uint32_t prefix = 0;
    for (auto [type, p] : prefixes) {
      if (type == kConnectorCaps.channelType[i]) prefix = p;
    }
    EXPECT_EQ(kConnectorCaps.usageCode[i], prefix * 100000000u + kConnectorCaps.measurementType[i]) << i;
  }
  EXPECT_STREQ(kConnectorCaps.name[8], "AIVoltage");
  EXPECT_STREQ(kConnectorCaps.name[40], "DO");
}

TEST(ConnectorCaps, FindMeasurementTypeIndex) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(findMeasurementTypeIndex(10322, tStatusRef::forStatus2(status)), 8u);
  EXPECT_EQ(findMeasurementTypeIndex(10134, tStatusRef::forStatus2(status)), 0u);
  EXPECT_THAT(status, IsClean());
  // A type that is not found gives 41, the same number that ends a usage list, so the result reads
  // as the end of a list and not as a table row.
  EXPECT_EQ(findMeasurementTypeIndex(10125, tStatusRef::forStatus2(status)), 41u);
  EXPECT_THAT(status, HasCode(-223744));
  EXPECT_THAT(status, At("source\\qvmfxrlp\\tConnectorCaps", 458));
  // The same type gave 8 before. With an error already in the status the search gives 41, so a
  // caller needs a status without an error to get a real index.
  EXPECT_EQ(findMeasurementTypeIndex(10322, tStatusRef::forStatus2(status)), 41u);
}

TEST(ConnectorCaps, IndexListsExpand) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(usageCodes({0, 8, 41}, status), (std::vector<uint32_t>{1000010134, 1000010322}));
  EXPECT_EQ(terminalConfigs({0, 4, 2, 5}, status), (std::vector<uint32_t>{10106, 10083}));
  EXPECT_THAT(status, IsClean());
  // 0 converts as before, 45 is no valid index and adds a 0 with an error, and 41 ends the list.
  EXPECT_EQ(usageCodes({0, 45, 41}, status), (std::vector<uint32_t>{1000010134, 0}));
  EXPECT_THAT(status, At("source\\qvmfxrlp\\tConnectorCaps", 92));
  // A new status, because the first one already holds the error from index 45.
  nQVTRAX100::tStatus2 badConfig;
  EXPECT_EQ(terminalConfigs({7, 5}, badConfig), (std::vector<uint32_t>{0}));
  EXPECT_THAT(badConfig, HasCode(-223744));
}

TEST(ResistanceCaps, WireCountsAndConnectorIndexes) {
  // The wire count is used as a bit number. Connector 2 reads the first mask, 0b01100, where bits
  // 2 and 3 allow two and three wires; connector 5 reads the second, 0b10000, where bit 4 allows
  // four.
  const tAIResistanceCaps caps{1e6, 0.0, 0b01100, 0, 0b10000};
  struct tCase {
    uint32_t wires, connector;
    bool result;
    int32_t code;
    uint32_t line;
  } cases[] = {
      {2, 2, true, 0, 0},  {3, 2, true, 0, 0},        {4, 2, false, 0, 0},       {4, 5, true, 0, 0},
      {2, 5, false, 0, 0}, {5, 2, false, -50003, 24}, {5, 5, false, -50003, 38}, {2, 3, false, -50003, 58},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wires << " wires, connector " << c.connector);
    // Made anew for each case, so that an error from one row can't affect the next.
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(isResistanceConfigurationSupported(&caps, c.wires, c.connector, tStatusRef::forStatus2(status)),
              c.result);
    EXPECT_THAT(status, HasCode(c.code));
    if (c.code != 0) {
      EXPECT_THAT(status, At("source\\qvmfxrlp\\tAIResistanceCaps", c.line));
    }
  }
  // Five wires fail whatever the mask.
  const tAIResistanceCaps all{1e6, 0.0, 0xFFFFFFFF, 0, 0xFFFFFFFF};
  nQVTRAX100::tStatus2 status;
  EXPECT_FALSE(isResistanceConfigurationSupported(&all, 5, 2, tStatusRef::forStatus2(status)));
  EXPECT_THAT(status, HasCode(-50003));
}

TEST(CalibrationRanges, ByRangeAndByCode) {
  const tInterval ten{{-10, 0, 1}, {10, 0, 1}}, five{{-5, 0, 1}, {5, 0, 1}};
  const tCalibrationBounds bounds{0.4, 0, -0.4, 0.0004578, 0.0003082, 0.0001526};
  const tAIRangeLimitEntry ranges[] = {{&five, &bounds}, {&ten, &bounds}, {nullptr, nullptr}};
  // The entry with code 7 stands behind the -1 on purpose: finding it would mean that the search
  // had run past the end mark.
  const tAOCodeLimitEntry codes[] = {{0, &bounds}, {5, &bounds}, {-1, nullptr}, {7, &bounds}};
  const tCalibrationLimits limits{ranges, 3, 1, codes, 1};
  nQVTRAX100::tStatus2 status;
  // The same range written with another exponent: -10000 * 10^-3 is -10. The match must go by
  // value, since a comparison field by field would miss it.
  const tInterval tenInMillivolts{{-10000, -3, 1}, {10000, -3, 1}};
  EXPECT_EQ(findCalibrationRange(&limits, &tenInMillivolts, tStatusRef::forStatus2(status)), &ranges[1]);
  // A null key is taken as no match and raises no error, as the clean status at the end of this
  // part confirms.
  EXPECT_EQ(findCalibrationRange(&limits, nullptr, tStatusRef::forStatus2(status)), nullptr);
  const tInterval two{{-2, 0, 1}, {2, 0, 1}};
  EXPECT_EQ(findCalibrationRange(&limits, &two, tStatusRef::forStatus2(status)), nullptr);
  EXPECT_EQ(findCalibrationRangeByID(&limits, 5, tStatusRef::forStatus2(status)), &codes[1]);
  // The search stops at the code -1.
  EXPECT_EQ(findCalibrationRangeByID(&limits, 7, tStatusRef::forStatus2(status)), nullptr);
  // The numbers are kept while both tables are null, so the searches have to test the pointers
  // before they read any entry.
  const tCalibrationLimits empty{nullptr, 3, 1, nullptr, 1};
  EXPECT_EQ(findCalibrationRange(&empty, &ten, tStatusRef::forStatus2(status)), nullptr);
  EXPECT_EQ(findCalibrationRangeByID(&empty, 0, tStatusRef::forStatus2(status)), nullptr);
  EXPECT_THAT(status, IsClean());

  // Null limits are an error, in contrast to a null key or null tables inside the limits.
  EXPECT_EQ(findCalibrationRange(nullptr, &ten, tStatusRef::forStatus2(status)), nullptr);
  EXPECT_THAT(status, At("source\\qvmfxrlp\\tCalRanges", 34));
  nQVTRAX100::tStatus2 byID;
  EXPECT_EQ(findCalibrationRangeByID(nullptr, 0, tStatusRef::forStatus2(byID)), nullptr);
  EXPECT_THAT(byID, HasCode(-50004));
  EXPECT_THAT(byID, At("source\\qvmfxrlp\\tCalRanges", 59));
}

TEST(DMMRanges, StudentDeviceRanges) {
  const tDMMCaps* caps = kProductTable[0]->dmmCaps;
  ASSERT_NE(caps, nullptr);
  size_t count = 0;
  // The list has no stored length here; an entry with a null range ends it and is not counted.
  for (const tDMMRangeEntry* e = caps->rangeTable->ranges; e->range != nullptr; ++e) ++count;
  EXPECT_EQ(count, 21u);

  const tInterval two{{-2, 0, 1}, {2, 0, 1}};
  tDMMRangeEntry out{};
  nQVTRAX100::tStatus2 status;
  ASSERT_TRUE(findDMMRange(caps, &two, false, &out, tStatusRef::forStatus2(status)));
  EXPECT_EQ(out.rangeIndex, 0u);
  EXPECT_EQ(out.excitation, nullptr);
  // The same interval matches two entries, and the flag decides between them: false gives index 0,
  // true gives index 20.
  ASSERT_TRUE(findDMMRange(caps, &two, true, &out, tStatusRef::forStatus2(status)));
  EXPECT_EQ(out.rangeIndex, 20u);
  const tInterval ohms20k{{0, 0, 5}, {20000, 0, 5}};
  ASSERT_TRUE(findDMMRange(caps, &ohms20k, true, &out, tStatusRef::forStatus2(status)));
  EXPECT_EQ(out.rangeIndex, 16u);
  EXPECT_THAT(status, IsClean());

  const tInterval three{{-3, 0, 1}, {3, 0, 1}};
  // The 99 is there to show that a failed search leaves the caller's entry as it was.
  tDMMRangeEntry untouched{nullptr, nullptr, 99};
  // No match is an error here, while findCalibrationRange just returns null for it.
  EXPECT_FALSE(findDMMRange(caps, &three, false, &untouched, tStatusRef::forStatus2(status)));
  EXPECT_THAT(status, At("source\\qvmfxrlp\\tDMMCaps", 58));
  EXPECT_EQ(untouched.rangeIndex, 99u);

  nQVTRAX100::tStatus2 nullKey;
  EXPECT_FALSE(findDMMRange(caps, nullptr, false, &out, tStatusRef::forStatus2(nullKey)));
  EXPECT_THAT(nullKey, HasCode(-223749));
  EXPECT_THAT(nullKey, At("source\\qvmfxrlp\\tDMMCaps", 30));
  // Caps without a range table also fail with an error, reported from a different line than a null
  // key.
  const tDMMCaps noTable{kNotGiven, nullptr};
  nQVTRAX100::tStatus2 noList;
  EXPECT_FALSE(findDMMRange(&noTable, &two, false, &out, tStatusRef::forStatus2(noList)));
  EXPECT_THAT(noList, At("source\\qvmfxrlp\\tDMMCaps", 36));
}

// With 8-byte alignment for value, the key takes 4 bytes plus 4 of padding, which makes the record
// 16 bytes long.
struct tRecord16 {
  uint32_t key;
  uint64_t value;
};
// The signed key is padded in the same way, and the two 8-byte fields bring the record to 24
// bytes.
struct tRecord24 {
  int32_t key;
  uint64_t a, b;
};

TEST(SortedSearch, FindsEveryKeyAndRejectsTheRest) {
  // The keys ascend as unsigned numbers. Read as signed, 0x80000000 would be negative and come
  // before 1, so a search with signed comparison would go the wrong way.
  const tRecord16 unsignedRecords[] = {{1, 0}, {5, 1}, {9, 2}, {0x80000000u, 3}, {0xFFFFFFF0u, 4}};
  const tRecordRange<tRecord16> r16{std::begin(unsignedRecords), std::end(unsignedRecords)};
  for (const tRecord16& e : unsignedRecords) EXPECT_EQ(findSortedEntry16(r16, e.key), &e);
  // The misses lie below the first key, in gaps between keys and above the last, so both ends of
  // the search are tried.
  for (uint32_t miss : {0u, 2u, 6u, 10u, 0x7FFFFFFFu, 0xFFFFFFFFu}) EXPECT_EQ(findSortedEntry16(r16, miss), nullptr);

  // Here the order is signed, with -300 first. The neighbours 262 and 263 catch a search that is
  // off by one.
  const tRecord24 signedRecords[] = {{-300, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {262, 0, 0}, {263, 0, 0}, {1000, 0, 0}};
  const tRecordRange<tRecord24> r24{std::begin(signedRecords), std::end(signedRecords)};
  for (const tRecord24& e : signedRecords) EXPECT_EQ(findSortedEntry24(r24, e.key), &e);
  for (int32_t miss : {-301, -2, 1, 264, 1001}) EXPECT_EQ(findSortedEntry24(r24, miss), nullptr);

  // The end pointer is one past the last record, so equal pointers make an empty range that must
  // be answered without reading a record.
  const tRecordRange<tRecord24> empty{signedRecords, signedRecords};
  EXPECT_EQ(findSortedEntry24(empty, 0), nullptr);
  const tRecordRange<tRecord24> one{signedRecords, signedRecords + 1};
  EXPECT_EQ(findSortedEntry24(one, -300), signedRecords);
  EXPECT_EQ(findSortedEntry24(one, 5), nullptr);
}

TEST(SortedSearch, StudentTerminalNames) {
  const auto& table = kProductTable[0]->physicalChannelDescriptor->terminalNameTable;
  // Stops the test if the product has no such table, so that value is searched only when it is
  // marked as given.
  ASSERT_TRUE(table.given);
  const tTerminalNameEntry* e = findSortedEntry24(table.value, 12);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::u16string(e->name), u"DMM COM");
  // 6 is not a key in this table, and the search returns null, not a neighbouring entry.
  EXPECT_EQ(findSortedEntry24(table.value, 6), nullptr);
}

}  // namespace
