// The product table: its row groups, tags and blocks, and the two lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNRLP100;
using nQVBRISK000::tStatusRef;

// The length of four is passed explicitly, so the tag needs no terminating null to become a
// string.
std::string board(const tProductDescriptorRecord& r) { return std::string(r.boardTag.text, 4); }
// Spans include both ends, so {14, 14} means row 14 alone. An empty list matches no row.
bool in(size_t row, std::initializer_list<std::pair<size_t, size_t>> spans) {
  for (auto [first, last] : spans) {
    if (row >= first && row <= last) return true;
  }
  return false;
}

// Pins the order of the table: row 0, then PCI Express 1 to 14, PXI Express 15 to 35, the
// simulated device at 36 and USB from 37. Other tests address rows by these numbers, so a row
// inserted in the middle shifts their expectations too.
TEST(ProductTable, RowGroupsAndBusTypes) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tProductDescriptorRecord& r = *kProductTable[row];
    // Stops the test on a null descriptor, since the next statement reads through it.
    ASSERT_NE(r.busDescriptor, nullptr);
    const uint32_t bus = r.busDescriptor->busType;
    if (row == 0) {
      EXPECT_EQ(r.productID, 0x755Bu);
      EXPECT_EQ(bus, kBusTypeUSB);
    } else if (row <= 14) {
      EXPECT_EQ(bus, kBusTypePCIExpress);
      // The low half is the same for this whole group and the high half tells the products apart:
      // 0x7425C4C4 masked with 0xFFFF leaves 0xC4C4.
      EXPECT_EQ(r.productID & 0xFFFF, 0xC4C4u);
      EXPECT_EQ(std::strncmp(r.modelName, "PCIe-", 5), 0);
    } else if (row <= 35) {
      EXPECT_EQ(bus, kBusTypePXIExpress);
      EXPECT_EQ(r.productID & 0xFFFF, 0xC4C4u);
      EXPECT_EQ(std::strncmp(r.modelName, "PXIe-", 5), 0);
    } else if (row == 36) {
      EXPECT_EQ(r.productID, 0x7870u);
      EXPECT_EQ(bus, kBusTypeUSB);
    } else {
      EXPECT_EQ(bus, kBusTypeUSB);
      // USB identifiers fit in 16 bits, for example 0x75DA, while the PCI Express and PXI Express
      // ones in the list also use the upper half. The two kinds therefore cannot collide in the
      // lookup by identifier.
      EXPECT_LE(r.productID, 0xFFFFu);
      EXPECT_EQ(std::strncmp(r.modelName, "USB-", 4), 0);
    }
  }
}

// Every record read back whole against the list of the 80 products: its
// identifier, model name, board tag, bus type, listing flag and kind code,
// the seven leading words of its analog-output block, and which of the
// limits, auxiliary and image blocks it carries.
struct tListedRow {
  uint32_t productID;
  std::string model;
  std::string board;
  // Zero stands for a record without a bus descriptor.
  uint32_t busType;
  uint32_t listed;
  uint32_t kindCode;
  // The order is bytes per sample, resolution, FIFO size, transfer block, channel count, channels
  // per bank and sixthWord. The expected rows rely on it, since the numbers carry no names there.
  std::vector<uint32_t> aoWords;  // none without analog output
  // This flag and the two after it record only whether the block's pointer is set, not what the
  // block contains.
  bool limits;
  bool auxiliary;
  bool image;
  // The defaulted comparison covers every member, so a field added to the struct is compared as
  // well. The rows below are filled by position and need a value in the matching place.
  bool operator==(const tListedRow&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// tListedRow. Without it a mismatch would not be printed in this readable form. The stream is set
// back to decimal after the identifier because std::hex persists.
void PrintTo(const tListedRow& r, std::ostream* os) {
  *os << std::hex << "0x" << r.productID << std::dec << " \"" << r.model << "\" " << r.board << " bus " << r.busType
      << " listed " << r.listed << " kind " << r.kindCode << " AO {";
  for (uint32_t w : r.aoWords) *os << " " << w;
  *os << " } limits " << r.limits << " auxiliary " << r.auxiliary << " image " << r.image;
}

// Flattens a record and the blocks it points to into plain values, so that one equality test
// covers them. The model name must not be null, because a std::string is built from it.
tListedRow listedRowOf(const tProductDescriptorRecord& r) {
  std::vector<uint32_t> ao;
  if (r.aoCaps != nullptr) {
    const tAOCaps& a = *r.aoCaps;
    // sixthWord goes last, after channelsPerBank. Row 3 gives {2, 16, 8191, 256, 4, 1, 4}, and a
    // record without the block keeps the list empty.
    ao = {a.bytesPerSample, a.resolutionBits,  a.fifoSize, a.transferBlock,
          a.channelCount,   a.channelsPerBank, a.sixthWord};
  }
  return {r.productID,
          r.modelName,
          board(r),
          r.busDescriptor != nullptr ? r.busDescriptor->busType : 0,
          r.listed,
          r.kindCode,
          ao,
          r.limitsBlock != nullptr,
          r.auxiliaryBlock != nullptr,
          r.imageDescriptor != nullptr};
}

TEST(ProductTable, EveryRecordAsTheProductListGivesIt) {
  // clang-format off
  const std::vector<tListedRow> expected = {
      {0x755B, "lumo", "bren", 4, 1, 23, {2, 16, 8191, 1, 4, 1, 2}, false, true, false},  // 0
      {0x7425C4C4, "PCIe-K101", "bren", 7, 1, 25, {}, true, false, false},  // 1
      {0x7427C4C4, "PCIe-K102", "bren", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 2
      {0x7429C4C4, "PCIe-K103", "bren", 7, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 3
      {0x742BC4C4, "PCIe-K104", "bren", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 4
      {0x742DC4C4, "PCIe-K105", "bren", 7, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 5
      {0x79A7C4C4, "PCIe-K107", "mrlt", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 6
      {0x79A8C4C4, "PCIe-K109", "mrlt", 7, 0, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 7
      {0x742FC4C4, "PCIe-K110", "bren", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 8
      {0x7431C4C4, "PCIe-K111", "bren", 7, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 9
      {0x7433C4C4, "PCIe-K115", "bren", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 10
      {0x7435C4C4, "PCIe-K116", "bren", 7, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 11
      {0x799AC4C4, "PCIe-K120", "kswn", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 12
      {0x7999C4C4, "PCIe-K122", "kswn", 7, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 13
      {0x7988C4C4, "PCIe-K126", "dnmr", 7, 1, 5, {2, 16, 65535, 256, 32, 4, 32}, true, false, true},  // 14
      {0x7428C4C4, "PXIe-K103", "bren", 8, 0, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 15
      {0x742AC4C4, "PXIe-K104", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 16
      {0x742CC4C4, "PXIe-K105", "bren", 8, 0, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 17
      {0x77A5C4C4, "PXIe-K106", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 18
      {0x7623C4C4, "PXIe-K108", "kswn", 8, 0, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 19
      {0x763DC4C4, "PXIe-K109", "mrlt", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 20
      {0x77A6C4C4, "PXIe-K112", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 21
      {0x7436C4C4, "PXIe-K113", "kswn", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 22
      {0x7437C4C4, "PXIe-K114", "kswn", 8, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 23
      {0x7432C4C4, "PXIe-K115", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 24
      {0x7434C4C4, "PXIe-K116", "bren", 8, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 25
      {0x77A7C4C4, "PXIe-K117", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 26
      {0x7438C4C4, "PXIe-K118", "kswn", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 27
      {0x7439C4C4, "PXIe-K119", "kswn", 8, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 28
      {0x77A8C4C4, "PXIe-K121", "bren", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 29
      {0x7882C4C4, "PXIe-K122", "kswn", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, false},  // 30
      {0x7883C4C4, "PXIe-K123", "kswn", 8, 1, 25, {2, 16, 8191, 256, 4, 1, 4}, true, false, false},  // 31
      {0x799EC4C4, "PXIe-K124", "tovn", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, true},  // 32
      {0x799FC4C4, "PXIe-K125", "tovn", 8, 1, 25, {2, 16, 8191, 256, 2, 1, 2}, true, false, true},  // 33
      {0x77CAC4C4, "PXIe-K126", "dnmr", 8, 1, 5, {2, 16, 65535, 256, 32, 4, 32}, true, false, true},  // 34
      {0x77CBC4C4, "PXIe-K127", "dnmr", 8, 1, 5, {2, 16, 65535, 256, 64, 4, 64}, true, false, true},  // 35
      {0x7870, "QV Simulated DAQ Device", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 36
      {0x75DA, "USB-K104 (BNC)", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 37
      {0x7599, "USB-K104 (OEM)", "bren", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 38
      {0x74F8, "USB-K104", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 39
      {0x75DB, "USB-K105 (BNC)", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 40
      {0x759A, "USB-K105 (OEM)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 41
      {0x74F7, "USB-K105", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 42
      {0x75E0, "USB-K105 (KBUS) (OEM)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 43
      {0x74F9, "USB-K105 (KBUS)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 44
      {0x7A08, "USB-K107 (BNC)", "mrlt", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 45
      {0x7625, "USB-K107", "mrlt", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 46
      {0x79F7, "USB-K109", "mrlt", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 47
      {0x74FA, "USB-K110", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 48
      {0x74FB, "USB-K111", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 49
      {0x74FC, "USB-K111 (KBUS)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 50
      {0x7565, "USB-K113 (128 MS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 51
      {0x7566, "USB-K113 (128 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 52
      {0x75DE, "USB-K113 (32 MS) (BNC)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 53
      {0x759F, "USB-K113 (32 MS) (OEM)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 54
      {0x7561, "USB-K113 (32 MS)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 55
      {0x75E1, "USB-K113 (32 MS) (KBUS) (OEM)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 56
      {0x7562, "USB-K113 (32 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 57
      {0x7563, "USB-K113 (64 MS)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 58
      {0x7564, "USB-K113 (64 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 59
      {0x75DC, "USB-K115 (BNC)", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 60
      {0x759D, "USB-K115 (Mass Termination)", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 61
      {0x759B, "USB-K115 (OEM)", "bren", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 62
      {0x74FD, "USB-K115", "bren", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, false},  // 63
      {0x75DD, "USB-K116 (BNC)", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 64
      {0x759E, "USB-K116 (Mass Termination)", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 65
      {0x759C, "USB-K116 (OEM)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 66
      {0x74FE, "USB-K116", "bren", 4, 1, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 67
      {0x75E2, "USB-K116 (KBUS) (MT)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 68
      {0x74FF, "USB-K116 (KBUS)", "bren", 4, 0, 25, {2, 16, 8191, 1, 4, 1, 4}, true, true, false},  // 69
      {0x756B, "USB-K118 (128 MS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 70
      {0x756C, "USB-K118 (128 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 71
      {0x7567, "USB-K118 (32 MS)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 72
      {0x7568, "USB-K118 (32 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 73
      {0x75DF, "USB-K118 (64 MS) (BNC)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 74
      {0x75A1, "USB-K118 (64 MS) (Mass Termination)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 75
      {0x75A0, "USB-K118 (64 MS) (OEM)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 76
      {0x7569, "USB-K118 (64 MS)", "kswn", 4, 1, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 77
      {0x75E3, "USB-K118 (64 MS) (KBUS) (MT)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 78
      {0x756A, "USB-K118 (64 MS) (KBUS)", "kswn", 4, 0, 25, {2, 16, 8191, 1, 2, 1, 2}, true, true, true},  // 79
  };
  // clang-format on
  std::vector<tListedRow> held;
  // Rows are collected in table order, which is what makes the comparison by index below
  // meaningful.
  for (const tProductDescriptorRecord* r : kProductTable) held.push_back(listedRowOf(*r));
  // Equal sizes are asserted first because the loop uses one index for both vectors.
  ASSERT_EQ(held.size(), expected.size());
  // Each row gets its own expectation, so one wrong record is reported with its row number and the
  // others are still compared.
  for (size_t row = 0; row < held.size(); ++row) EXPECT_EQ(held[row], expected[row]) << "row " << row;
}

// The calibration descriptor's words that follow the family: the student
// device has no descriptor word of a board and supports no calibration, the
// Dunmar products adjust by their own procedure and AO runtime manager, and
// only the Marlot products calibrate their rows in groups of eight.
TEST(ProductTable, CalibrationDescriptorsFollowTheFamily) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row << " " << kProductTable[row]->modelName);
    const tProductDescriptorRecord& r = *kProductTable[row];
    const tCalibrationDescriptor& c = *r.calibrationDescriptor;
    // Row 0 is recognised by its position, the Dunmar and Marlot families by their board tags. A
    // record with the wrong tag is therefore held to the words of the wrong family and fails here.
    const bool lumo = row == 0;
    const bool dunmar = board(r) == "dnmr";
    const bool marlot = board(r) == "mrlt";
    EXPECT_EQ(c.descriptorWord, lumo ? 12u : 24u);
    EXPECT_EQ(c.negateTemperature, 1);
    EXPECT_EQ(c.externalCalibrationSupported, lumo ? 0 : 1);
    EXPECT_EQ(c.selfCalibrationSupported, lumo ? 0 : 1);
    EXPECT_EQ(c.collectionProcedureID, 0u);
    EXPECT_EQ(c.adjustmentProcedureID, dunmar ? 15849u : 15855u);
    EXPECT_STREQ(c.aoRuntimeManagerClassName,
                 dunmar ? "nQVTARNR100::tDunmarAORuntimeManager" : "nQVTARNR100::tAORefactorRuntimeManager");
    EXPECT_STREQ(c.blobUpdaterClassName, lumo ? "nQVTARNR100::tLumo_VTSLoader" : "nQVTARNR100::tZCalVTSLoader");
    // Comparing isGiven with the family flag works in both directions: a Marlot row without the
    // value fails, and so does another row that states one.
    EXPECT_EQ(c.rowGrouping.isGiven(), marlot);
    if (marlot) {
      EXPECT_EQ(c.rowGrouping.value, 1u);
    }
    // Without grouping the size has to be 0, not merely an ignored number.
    EXPECT_EQ(c.rowGroupSize, marlot ? 8u : 0u);
    // The blob's word counts, where the data give them: 34 words per AI
    // row, and room for 13 words per AO channel.
    if (c.aiWords.isGiven()) {
      // These are multiples of 34: 1, 4, 8, 16 and 32 rows. A count outside the list fails even
      // when it divides by 34.
      EXPECT_THAT((std::vector<uint32_t>{34, 136, 272, 544, 1088}), ::testing::Contains(c.aiWords.value));
    }
    if (c.aoWords.isGiven()) {
      // These are 13 words times 2, 4, 32 and 64 channels.
      EXPECT_THAT((std::vector<uint32_t>{26, 52, 416, 832}), ::testing::Contains(c.aoWords.value));
      // A stated AO word count requires an AO block. Row 1, which has none, must therefore leave
      // the count ungiven to pass.
      ASSERT_NE(r.aoCaps, nullptr);
      // A lower bound, not an equality: four channels need at least 52 words, and a blob with room
      // for more is accepted.
      EXPECT_GE(c.aoWords.value, 13 * r.aoCaps->channelCount);
    }
  }
}

TEST(ProductTable, FixedFieldsOfEveryRecord) {
  // Sets drop duplicates, so their final size shows whether identifiers and names are unique. The
  // lookups return a single record and depend on that.
  std::set<uint32_t> ids;
  std::set<std::string> names;
  for (const tProductDescriptorRecord* r : kProductTable) {
    SCOPED_TRACE(r->modelName);
    EXPECT_TRUE(r->chipTag.equals("kora"));
    // The leading blank is part of the expected tag.
    EXPECT_TRUE(r->familyTag.equals(" trn"));
    EXPECT_EQ(r->enabledByDefault, 1);
    EXPECT_LE(r->listed, 1);
    // Every product is of the normal generation.
    EXPECT_EQ(r->generationCode, 1u);
    // Together with the check against 1 above, this ties the named constant to the stored number:
    // changing either alone fails the test.
    EXPECT_EQ(r->generationCode, nQVTARNRLP100::kGenerationCodeNormal);
    EXPECT_EQ(r->reserved18, nullptr);
    EXPECT_EQ(r->reserved25, nullptr);
    EXPECT_EQ(r->reserved27, 1u);
    EXPECT_NE(r->timingASICCaps, nullptr);
    EXPECT_NE(r->aiCaps, nullptr);
    EXPECT_NE(r->extraCaps, nullptr);
    EXPECT_NE(r->timebaseCaps, nullptr);
    EXPECT_NE(r->eepromDescriptor, nullptr);
    EXPECT_NE(r->calibrationDescriptor, nullptr);
    EXPECT_NE(r->physicalChannelDescriptor, nullptr);
    // The topic may be an empty string, as on row 36, but not null, because the help topic test
    // builds a std::string from it.
    EXPECT_NE(r->helpTopic, nullptr);
    ids.insert(r->productID);
    names.insert(r->modelName);
  }
  // Two products sharing an identifier would leave one element fewer than the table has rows.
  EXPECT_EQ(ids.size(), kProductCount);
  EXPECT_EQ(names.size(), kProductCount);
}

TEST(ProductTable, BoardTagsGroupTheFamilies) {
  std::map<std::string, int> counts;
  for (size_t row = 0; row < kProductCount; ++row) {
    const tProductDescriptorRecord& r = *kProductTable[row];
    // The map creates a count of zero the first time a tag is seen, so an unexpected tag gets an
    // entry of its own and fails the comparison at the end.
    ++counts[board(r)];
    // The analog-output-only products are the "dnmr" rows, with kind code 5;
    // the student device alone has kind code 23.
    const bool dunmar = board(r) == "dnmr";
    // Tag and row set must agree both ways, so the tag on a fourth row fails just as its absence
    // on row 14 does.
    EXPECT_EQ(dunmar, row == 14 || row == 34 || row == 35) << row;
    EXPECT_EQ(r.kindCode, dunmar ? 5u : (row == 0 ? 23u : 25u)) << row;
  }
  // The counts add up to 80, one for each row. Moving a product to another family changes two of
  // them.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"bren", 40}, {"kswn", 29}, {"mrlt", 6}, {"dnmr", 3}, {"tovn", 2}}));
}

// Each expectation compares two truth values, so a block is checked both for being present where
// it belongs and for being absent elsewhere. Code that follows one of these optional pointers can
// use the row sets as its guide.
TEST(ProductTable, WhichRowsCarryWhichBlocks) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tProductDescriptorRecord& r = *kProductTable[row];
    // Row 1 is the one product without analog output, which is why other tests skip a null aoCaps.
    EXPECT_EQ(r.aoCaps == nullptr, row == 1);
    EXPECT_EQ(r.limitsBlock == nullptr, row == 0);
    // Present on row 0 and on the USB rows from 36, so it follows the USB bus type.
    EXPECT_EQ(r.auxiliaryBlock != nullptr, row == 0 || row >= 36);
    // These are the Dunmar, Tovan and USB Marlot and Keswin rows, with the simulated device at 36.
    // The PCI Express and PXI Express rows of Marlot and Keswin, such as 6 and 12, carry no image.
    EXPECT_EQ(r.imageDescriptor != nullptr, in(row, {{14, 14}, {32, 36}, {45, 47}, {51, 59}, {70, 79}}));
    EXPECT_EQ(r.dmmCaps != nullptr, row == 0);
    EXPECT_EQ(r.studentDeviceBlock != nullptr, row == 0);
  }
}

TEST(ProductTable, BusDescriptorWordsFollowTheBusType) {
  for (const tProductDescriptorRecord* r : kProductTable) {
    const tBusDescriptor& b = *r->busDescriptor;
    const bool usb = b.busType == kBusTypeUSB;
    // USB products hold the pair 1 and 6, the others 0 and 16.
    EXPECT_EQ(b.transferModeWord, usb ? 1u : 0u) << r->modelName;
    EXPECT_EQ(b.transferResourceWord, usb ? 6u : 16u) << r->modelName;
    // The simulated device maps in user mode on the sim (its own value).
    const bool simulated = r->productID == 0x7870;
    // The condition groups as (usb and not simulated). Real USB products expect 0, while PCI
    // Express, PXI Express and the simulated device expect 1, although the last has the USB bus
    // type.
    EXPECT_EQ(b.memoryMappedCapable, usb && !simulated ? 0 : 1) << r->modelName;
    EXPECT_EQ(b.usbTransferRecord != nullptr, usb) << r->modelName;
    // The transfer record exists for USB alone, so its word is read only inside this branch.
    if (usb) {
      EXPECT_EQ(b.usbTransferRecord->fifthWord, 16u);
    }
  }
}

TEST(ProductTable, DescriptorsAndClassNames) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tProductDescriptorRecord& r = *kProductTable[row];
    const bool dunmar = board(r) == "dnmr";
    EXPECT_STREQ(r.eepromDescriptor->supervisorClassName, "nQVTARNR100::tEEPROMSupervisor");
    EXPECT_STREQ(r.eepromDescriptor->runtimeManagerClassName, "nQVTARNR100::tMFXEEPROMRuntimeManager");
    const tCalibrationDescriptor& c = *r.calibrationDescriptor;
    EXPECT_STREQ(c.aiRetrieverClassName, "nQVTARNX100::tZCalAICalibrationDataRetriever");
    // Dunmar has its own AO retriever and AO runtime manager, while the AI retriever above is the
    // same class for all rows. A new family with its own AO classes needs another case here.
    EXPECT_STREQ(c.aoRetrieverClassName, dunmar ? "nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever"
                                                : "nQVTARNX100::tZCalAOCalibrationDataRetriever");
    EXPECT_STREQ(c.aoRuntimeManagerClassName,
                 dunmar ? "nQVTARNR100::tDunmarAORuntimeManager" : "nQVTARNR100::tAORefactorRuntimeManager");
    EXPECT_STREQ(c.pwmSupervisorClassName, "nQVTARNR100::tCalPWMSupervisor");
    if (row == 0) {
      EXPECT_STREQ(c.boardCalibratorClassName, "");
    }
    // A stated word count of the AI part covers 34 words per calibration row.
    const tAICaps& ai = *r.aiCaps;
    // Both numbers are optional and are compared only when both are given. A record count of 4
    // then requires exactly 136 words.
    if (c.aiWords.given && ai.calibrationRecordCount.given) {
      EXPECT_EQ(c.aiWords.value, 34 * ai.calibrationRecordCount.value);
    }
    // The word count is optional and row 1 has no AO block, so both are tested before the channel
    // count is read.
    if (c.aoWords.given && r.aoCaps != nullptr) {
      EXPECT_GE(c.aoWords.value, 13 * r.aoCaps->channelCount);
    }
  }
}

TEST(ProductTable, ImagesAndFirmware) {
  for (size_t row = 0; row < kProductCount; ++row) {
    const tImageDescriptor* image = kProductTable[row]->imageDescriptor;
    // Most rows with a PCI Express or PXI Express bus have no image, so a null pointer is skipped.
    // Which rows must have one is asserted in WhichRowsCarryWhichBlocks.
    if (image == nullptr) continue;
    SCOPED_TRACE(row);
    // Rows 14 and 32 to 35 are the PCI Express and PXI Express products with an image. The USB
    // images, including the simulated device's, are not firmware-updatable and expect version 0.
    const bool firmware = row == 14 || (row >= 32 && row <= 35);
    EXPECT_EQ(image->firmwareUpdatable, firmware ? 1 : 0);
    EXPECT_STREQ(image->firmwareKeyName, "");
    if (firmware) {
      // Rows 32 and 33, the Tovan modules, share one version; the Dunmar rows 14, 34 and 35 share
      // the other.
      EXPECT_EQ(image->version, row == 32 || row == 33 ? 0x19061011u : 0x15042913u);
      // The name is optional, so its presence is asserted before the value is compared.
      ASSERT_TRUE(image->imageFileName.given);
      EXPECT_STREQ(image->imageFileName.value, "");
    } else {
      EXPECT_EQ(image->version, 0u);
    }
  }
  // The Keswin USB images follow the memory variant in the model name.
  for (const tProductDescriptorRecord* r : kProductTable) {
    // A file name that is not given cannot be compared, so such records are passed over along with
    // those without an image.
    if (r->imageDescriptor == nullptr || !r->imageDescriptor->imageFileName.given) continue;
    const std::string model = r->modelName;
    const std::string file = r->imageDescriptor->imageFileName.value;
    for (const char* memory : {"32MS", "64MS", "128MS"}) {
      // Turns the file's spelling into the model's: "32MS" loses its last two characters and
      // becomes "(32 MS)".
      const std::string inModel = std::string("(") + std::string(memory, std::strlen(memory) - 2) + " MS)";
      // Compares two truth values for each size. A model with "(32 MS)" needs "_32MS" in its file
      // name and must not have "_64MS" or "_128MS" there; a model without a size must have none of
      // the three.
      EXPECT_EQ(model.find(inModel) != std::string::npos, file.find(std::string("_") + memory) != std::string::npos)
          << model;
    }
  }
}

TEST(ProductTable, AnalogOutputBlocks) {
  for (size_t row = 0; row < kProductCount; ++row) {
    const tProductDescriptorRecord& r = *kProductTable[row];
    // Skips row 1, which has no analog output.
    if (r.aoCaps == nullptr) continue;
    SCOPED_TRACE(row);
    const tAOCaps& ao = *r.aoCaps;
    const bool dunmar = board(r) == "dnmr";
    const bool usbBus = r.busDescriptor->busType == kBusTypeUSB;
    EXPECT_EQ(ao.bytesPerSample, 2u);
    EXPECT_EQ(ao.resolutionBits, 16u);
    EXPECT_EQ(ao.fifoSize, dunmar ? 65535u : 8191u);
    // The transfer block depends on the bus and not on the family: Dunmar rows have 256 like the
    // other PCI Express and PXI Express products, and USB rows have 1.
    EXPECT_EQ(ao.transferBlock, usbBus ? 1u : 256u);
    // Dunmar groups its channels in fours; elsewhere a bank is a single channel.
    EXPECT_EQ(ao.channelsPerBank, dunmar ? 4u : 1u);
    EXPECT_EQ(ao.audioRange != nullptr, row == 0);
    // The class names form an array indexed by role, so reordering the constants without the table
    // would put another class in this place.
    EXPECT_STREQ(ao.classNames[kAOTimingExpert], "nQVTARNX100::tKORAAORefactorTimingExpert");
  }
  EXPECT_EQ(kProductTable[35]->aoCaps->channelCount, 64u);
  EXPECT_EQ(kProductTable[14]->aoCaps->channelCount, 32u);
}

TEST(ProductTable, AuxiliaryBlocksNameRelatedProducts) {
  // Row 0 also has this block but different contents, so it is checked separately after the loop.
  for (size_t row = 36; row < kProductCount; ++row) {
    const tProductDescriptorRecord& r = *kProductTable[row];
    const tAuxiliaryBlock& aux = *r.auxiliaryBlock;
    EXPECT_EQ(aux.firstWord, 0u);
    // The expected value is the address of a table record, not a copy of equal content. USB Bren
    // rows point to row 37, which makes row 37 point to itself; the remaining rows point to row
    // 19, a PXI Express product.
    EXPECT_EQ(aux.relatedProduct, board(r) == "bren" ? kProductTable[37] : kProductTable[19]) << row;
  }
  const tAuxiliaryBlock& lumo = *kProductTable[0]->auxiliaryBlock;
  // Positions in this array have a meaning: the AO DAC supervisor sits at 0 and the output timing
  // controller supervisor at 5.
  EXPECT_STREQ(lumo.supervisorNames[0], "nQVTARNR100::tLumo_AO_DACSupervisor");
  EXPECT_STREQ(lumo.supervisorNames[5], "nQVTARNR100::tOutputTimingControllerSupervisor");
}

TEST(ProductTable, HelpTopics) {
  for (const tProductDescriptorRecord* r : kProductTable) {
    const std::string model = r->modelName;
    const std::string topic = r->helpTopic;
    // Calling rfind with position 0 tests for a prefix, since a match can start nowhere else.
    if (model.rfind("PCIe-", 0) == 0 || model.rfind("PXIe-", 0) == 0) {
      // Dropping five characters removes the bus prefix, so PCIe-K103 and PXIe-K103 share the
      // topic Device_Pinouts::K103_Pinout.html.
      EXPECT_EQ(topic, "Device_Pinouts::" + model.substr(5) + "_Pinout.html");
    } else if (model.rfind("USB-", 0) == 0) {
      // Takes the text between "USB-" and the first blank. In "USB-K104 (BNC)" the blank is at 8,
      // so four characters give K104; a name without a blank is taken to its end.
      const std::string number =
          model.substr(4, model.find(' ') == std::string::npos ? std::string::npos : model.find(' ') - 4);
      // The plain form holds unless a connector is named below. "(KBUS)" alone changes nothing, so
      // USB-K105 (KBUS) shares K105USBPinout.html with USB-K105.
      std::string suffix = "USBPinout.html";
      if (model.find("(BNC)") != std::string::npos) suffix = "USB_BNC_Pinout.html";
      // Both spellings occur among the model names: "(Mass Termination)" on row 61 and the short
      // "(MT)" on row 68.
      if (model.find("(Mass Termination)") != std::string::npos || model.find("(MT)") != std::string::npos) {
        suffix = "USBmasstermPinout.html";
      }
      // OEM outranks the suffix chosen above: USB-K105 (KBUS) (OEM) leads to
      // Device_Pinouts::none.html, with no number in it.
      const std::string expected =
          model.find("(OEM)") != std::string::npos ? "Device_Pinouts::none.html" : "Device_Pinouts::" + number + suffix;
      EXPECT_EQ(topic, expected) << model;
    }
  }
  // The names of rows 0 and 36 start with none of the three prefixes, so the loop asserts nothing
  // for them and they are checked here.
  EXPECT_STREQ(kProductTable[0]->helpTopic, "Device_Pinouts::lumo_pinout.html");
  EXPECT_STREQ(kProductTable[36]->helpTopic, "");
}

TEST(ProductTable, RoutableRegistrars) {
  std::map<std::string, int> counts;
  for (const tProductDescriptorRecord* r : kProductTable) {
    const tPhysicalChannelDescriptor& d = *r->physicalChannelDescriptor;
    const std::string name = d.routableRegistrarClassName;
    ++counts[name];
    // "NoKBUS" contains "KBUS", so it has to be excluded explicitly. tBrenNoKBUSRoutableRegistrar
    // counts as plain, tKeswinUSB_KBUSRoutableRegistrar does not.
    const bool kbus = name.find("KBUS") != std::string::npos && name.find("NoKBUS") == std::string::npos;
    const bool kbusOrPXI = kbus || name.find("PXI") != std::string::npos;
    // The flags are derived from the class name, so a registrar named with neither KBUS nor PXI,
    // such as tLumoRoutableRegistrar, must have the plain ones.
    EXPECT_EQ(d.flags, kbusOrPXI ? kRegistrarFlagsKBUSOrPXI : kRegistrarFlagsPlain) << name;
  }
  // The counts add up to 80. The map comparison also fails on a class name that is not listed, so
  // a new registrar needs an entry here.
  EXPECT_EQ(counts, (std::map<std::string, int>{
                        {"nQVTARNR100::tBrenNoKBUSRoutableRegistrar", 16},
                        {"nQVTARNR100::tKeswinUSBNoKBUSRoutableRegistrar", 15},
                        {"nQVTARNR100::tBrenKBUSRoutableRegistrar", 14},
                        {"nQVTARNR100::tBrenPXIRoutableRegistrar", 9},
                        {"nQVTARNR100::tKeswinPXIRoutableRegistrar", 8},
                        {"nQVTARNR100::tKeswinUSB_KBUSRoutableRegistrar", 8},
                        {"nQVTARNR100::tKeswinKBUSRoutableRegistrar", 4},
                        {"nQVTARNR100::tTovanPXIRoutableRegistrar", 2},
                        {"nQVTARNR100::tLumoRoutableRegistrar", 1},
                        {"nQVTARNR100::tDunmarSinglePFIPortKBUSRoutableRegistrar", 1},
                        {"nQVTARNR100::tDunmarSinglePFIPortPXIRoutableRegistrar", 1},
                        {"nQVTARNR100::tDunmarTwoPFIPortPXIRoutableRegistrar", 1},
                    }));
}

TEST(ProductTable, TimingASICAndTimebase) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tProductDescriptorRecord& r = *kProductTable[row];
    const nQVKORARLP100::tKORACaps& kora = *r.timingASICCaps;
    const uint32_t bus = r.busDescriptor->busType;
    // The kind follows the bus: 1 for PCI Express, 2 for PXI Express and 0 for USB, which includes
    // the student and simulated devices.
    EXPECT_EQ(kora.dataTransferKind, bus == kBusTypePCIExpress ? 1u : bus == kBusTypePXIExpress ? 2u : 0u);
    const nQVKORARLP100::tKORACounterCaps& counters = *kora.counterCaps;
    EXPECT_EQ(counters.counterCount, row == 0 ? 2u : 4u);
    EXPECT_EQ(counters.counterWord, 0x3FCu);
    // Row 0 is tested first because it is a USB device too and would otherwise expect 0x10000. PCI
    // Express and PXI Express add 0x80 to the value of the other USB rows.
    EXPECT_EQ(counters.flags, row == 0                                                 ? 0u
                              : bus == kBusTypePCIExpress || bus == kBusTypePXIExpress ? 0x10080u
                                                                                       : 0x10000u);
    EXPECT_EQ(counters.reserved, 0u);
    EXPECT_EQ(kora.secondBlock->rate, 1e8);
    EXPECT_EQ(kora.secondBlock->flag, row == 0 ? 0 : 1);
    // The student device is the one without trigger filtering, so code that uses this pointer must
    // allow for null.
    EXPECT_EQ(kora.triggerFiltering == nullptr, row == 0);
    const tTimebaseCaps& tb = *r.timebaseCaps;
    EXPECT_EQ(tb.masterTimebaseRate, 1e8);
    EXPECT_EQ(tb.hasReferenceClock, row == 0 ? 0 : 1);
    // On row 0 the last rate is 20 MHz, although its master timebase runs at 100 MHz like the
    // others.
    EXPECT_EQ(tb.lastRate, row == 0 ? 2e7 : 1e8);
    // The field points to a pointer to the class name. The outer pointer is asserted here because
    // the next line dereferences it.
    ASSERT_NE(tb.timebaseSubExpertClass, nullptr);
    EXPECT_STREQ(*tb.timebaseSubExpertClass, "nQVTARNX100::tFixedFreqTimebaseSubExpert");
    // The count is optional. When it is given, the name array must have that many entries, none of
    // them null.
    if (tb.referenceClockRateCount.given) {
      for (uint64_t i = 0; i < tb.referenceClockRateCount.value; ++i) {
        EXPECT_NE(tb.referenceClockRateNames.value[i], nullptr);
      }
    }
  }
}

TEST(ProductTable, ReferenceClockRates) {
  // Row 0 has no reference clock, so the rates start with row 1.
  for (size_t row = 1; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tTimebaseCaps& tb = *kProductTable[row]->timebaseCaps;
    // Asserted before use, because the count decides how far the copy below reads.
    ASSERT_TRUE(tb.referenceClockRateCount.given);
    // Copies the plain array through a pointer range, so that number, order and values are
    // compared at once.
    const std::vector<double> rates(tb.referenceClockRates.value,
                                    tb.referenceClockRates.value + tb.referenceClockRateCount.value);
    // Must come before the next range, since 32 and 33 lie inside 14 to 35. Swapped, these rows
    // would be expected to have three rates instead of 100 MHz alone.
    if (row == 32 || row == 33) {
      EXPECT_EQ(rates, (std::vector<double>{1e8}));
      EXPECT_EQ(tb.defaultReferenceClockRate, 1e8);
    } else if (row >= 14 && row <= 35) {
      // The range begins at 14, a PCI Express product, so the 100 MHz rate is not limited to the
      // PXI Express bus.
      EXPECT_EQ(rates, (std::vector<double>{1e7, 2e7, 1e8}));
    } else {
      EXPECT_EQ(rates, (std::vector<double>{1e7, 2e7}));
    }
  }
}

TEST(ProductTable, AnalogTriggerCapabilities) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const auto& trigger = kProductTable[row]->aiCaps->analogTrigger;
    // Two cases must be kept apart: a value given as null says that the product has no analog
    // trigger, while a value not given leaves the matter unstated. These rows have to state it.
    const bool none = in(row, {{1, 5}, {14, 17}, {34, 35}, {37, 44}});
    if (none) {
      ASSERT_TRUE(trigger.given);
      EXPECT_EQ(trigger.value, nullptr);
    } else if (row >= 64 && row <= 69) {
      ASSERT_TRUE(trigger.given);
      const tAnalogTriggerCaps& t = *trigger.value;
      // The terminals form a null-terminated list, so the third entry being null limits these
      // products to exactly two.
      EXPECT_STREQ(t.dedicatedTerminals[0], "APFI0");
      EXPECT_STREQ(t.dedicatedTerminals[1], "APFI1");
      EXPECT_EQ(t.dedicatedTerminals[2], nullptr);
      EXPECT_STREQ(t.classNames[0], "nQVTARNR100::tBaseAnalogTriggerSupervisor");
      EXPECT_STREQ(t.classNames[2], "nQVTARNX100::tAPFIAnalogTriggerSubExpert");
    } else {
      // Present on these products or not stated; never invented.
      EXPECT_TRUE(!trigger.given || trigger.value != nullptr);
    }
  }
}

TEST(ProductTable, AnalogInputFollowsTheTimingExpert) {
  for (size_t row = 0; row < kProductCount; ++row) {
    SCOPED_TRACE(row);
    const tAICaps& ai = *kProductTable[row]->aiCaps;
    // Asserted first, as building a std::string from a null pointer is not allowed.
    ASSERT_NE(ai.names.timingExpert, nullptr);
    const std::string timing = ai.names.timingExpert;
    // The front end's kind is read from the class name: ConversionLevel goes with a multiplexed
    // front end, as on row 15, and a name without it, as on row 33, with 0. Renaming the class
    // would upset this rule.
    const bool conversionLevel = timing.find("ConversionLevel") != std::string::npos;
    EXPECT_EQ(ai.converter.frontEnd->multiplexed, conversionLevel ? 1 : 0);
    EXPECT_EQ(ai.converter.frontEnd->minimumInput, -10.0);
    EXPECT_EQ(ai.converter.frontEnd->maximumInput, 10.0);
    EXPECT_STREQ(ai.names.scanningFrontEndSupervisor, "nQVTARNR100::tBaseAIScanningFrontEndSupervisor");
    // The first offered range of every product is -10 V to +10 V.
    const tInterval* first = ai.converter.frontEnd->constraintTable->intervals[0];
    // The position matters here. The range test sorts the limits and would not notice if another
    // interval came first.
    EXPECT_EQ(tPhysicalValue::toDouble(first->low), -10.0);
    EXPECT_EQ(tPhysicalValue::toDouble(first->high), 10.0);
    // A 16-bit converter fits in 2 bytes; more bits take 4.
    EXPECT_EQ(ai.fifo.bytesPerSample, ai.converter.frontEndADC->resolutionBits > 16 ? 4u : 2u);
    // The timing words: start delays from 14 and sample-clock divisors up to
    // 5000 with an external timebase of at most 15 MHz on the "tovn"
    // modules, from 2 and up to the largest u32 without one elsewhere.
    const bool tovan = board(*kProductTable[row]) == "tovn";
    const tAITimingRecord& t = ai.timing;
    // The seven words are gathered in one vector, so a mismatch prints them together. Both lists
    // must keep the same order; a Tovan row expects 14, 4294967295, 2, 5000, 2, 4294967295, 1.
    EXPECT_EQ((std::vector<uint32_t>{t.startDelayDivisorMinimum, t.startDelayDivisorMaximum,
                                     t.sampleClockDivisorMinimum, t.sampleClockDivisorMaximum,
                                     t.minimumPostTriggerSamples, t.maximumPostTriggerSamples, t.externalTimebase}),
              (std::vector<uint32_t>{tovan ? 14u : 2u, 4294967295u, 2u, tovan ? 5000u : 4294967295u, 2u, 4294967295u,
                                     tovan ? 1u : 0u}));
    // Without an external timebase the limit is stored as 0.0, so it has to be read together with
    // externalTimebase and not as a limit by itself.
    EXPECT_EQ(t.externalTimebaseRateLimit, tovan ? 15e6 : 0.0);
  }
  EXPECT_STREQ(kProductTable[15]->aiCaps->names.timingExpert, "nQVTARNX100::tAIConversionLevelTimingExpert");
  EXPECT_STREQ(kProductTable[33]->aiCaps->names.timingExpert, "nQVTARNX100::tTovanKORAAISampleLevelTimingExpert");
}

// ---- lookups ----------------------------------------------------------------------

TEST(FindCapsByProductID, FindsEveryRowByItsIdentifier) {
  // The result is compared by address, so each identifier must lead to its own record. A duplicate
  // would return the same record for two rows, and one of them would fail.
  for (const tProductDescriptorRecord* r : kProductTable) {
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(findCapsByProductID(r->productID, tStatusRef::forStatus2(status)), r);
    EXPECT_THAT(status, IsClean());
  }
  nQVTRAX100::tStatus2 status;
  const tProductDescriptorRecord* simulated = findCapsByProductID(0x7870, tStatusRef::forStatus2(status));
  // Stops on a miss, because the next line reads through the pointer.
  ASSERT_EQ(simulated, kProductTable[36]);
  EXPECT_EQ(simulated->busDescriptor->busType, 4u);
  EXPECT_EQ(kProductTable[1]->aoCaps, nullptr);
}

TEST(FindCapsByProductID, MissesReportAtLine65) {
  // A PXI Express board code with another low half, and codes of no product.
  for (uint32_t id : {0x7428C4C5u, 0x7428u, 0u, 0xFFFFFFFFu}) {
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(findCapsByProductID(id, tStatusRef::forStatus2(status)), nullptr);
    EXPECT_THAT(status, HasCode(-223747));
    // The source name and position belong to the expected result, so a change to either in the
    // lookup has to be made here too.
    EXPECT_THAT(status, At("source\\qvmfxrlp\\tCapsList", 65));
  }
}

TEST(FindCapsByProductName, ComparesByteForByte) {
  nQVTRAX100::tStatus2 status;
  // The whole name must match. Rows 37 and 38 begin with the same text and stand before row 39, so
  // a prefix search would stop too early.
  EXPECT_EQ(findCapsByProductName("USB-K104", tStatusRef::forStatus2(status)), kProductTable[39]);
  EXPECT_EQ(findCapsByProductName("USB-K104 (BNC)", tStatusRef::forStatus2(status)), kProductTable[37]);
  EXPECT_EQ(findCapsByProductName("PXIe-K122", tStatusRef::forStatus2(status)), kProductTable[30]);
  EXPECT_THAT(status, IsClean());
  // A different case, a trailing blank, a shortened name, an empty name and null all count as
  // misses. The cast gives null the type of the other elements, without which the list's type
  // could not be deduced.
  for (const char* miss : {"usb-k104", "USB-K104 ", "USB-K10", "", static_cast<const char*>(nullptr)}) {
    // Each miss gets its own status, because an error left over from the last one would stop the
    // lookup before it searched.
    nQVTRAX100::tStatus2 missed;
    EXPECT_EQ(findCapsByProductName(miss, tStatusRef::forStatus2(missed)), nullptr);
    EXPECT_THAT(missed, HasCode(-223747));
    EXPECT_THAT(missed, At("source\\qvmfxrlp\\tCapsList", 47));
  }
}

TEST(FindCapsByProductID, AnEarlierErrorStaysAndNothingIsFound) {
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, -1, "earlier", 1);
  // Both this identifier and the name below are in the table, so the null results come from the
  // earlier error and not from a failed search.
  EXPECT_EQ(findCapsByProductID(0x7870, tStatusRef::forStatus2(status)), nullptr);
  EXPECT_EQ(findCapsByProductName("lumo", tStatusRef::forStatus2(status)), nullptr);
  EXPECT_THAT(status, At("earlier", 1));
  // A warning does not stop the lookup; a miss replaces it.
  nQVTRAX100::tStatus2 warned;
  // The positive code 5 acts as a warning, in contrast to the negative error above.
  nQVTARNR100::nQVKOALA_1_0::setStatus(warned, 5, "warning", 2);
  EXPECT_EQ(findCapsByProductID(0x755B, tStatusRef::forStatus2(warned)), kProductTable[0]);
  // No product has this identifier, so the miss overwrites the warning, while the successful
  // lookup before it went ahead despite it.
  EXPECT_EQ(findCapsByProductID(0x1234, tStatusRef::forStatus2(warned)), nullptr);
  EXPECT_THAT(warned, At("source\\qvmfxrlp\\tCapsList", 65));
}

TEST(FindCapsByProductID, ReportsIntoEveryStatusForm) {
  int32_t code = 0;
  // A bare code can carry only the number; the record form below also receives the file, position
  // and component.
  EXPECT_EQ(findCapsByProductID(1, tStatusRef::forCode(code)), nullptr);
  EXPECT_EQ(code, -223747);
  nQVBRISK000::tStatus record;
  EXPECT_EQ(findCapsByProductName("nothing", tStatusRef::forRecord(record)), nullptr);
  EXPECT_EQ(record.code, -223747);
  EXPECT_STREQ(record.file, "source\\qvmfxrlp\\tCapsList");
  EXPECT_EQ(record.line, 47u);
  EXPECT_STREQ(record.component, "qvtarnru");
}

}  // namespace

#include "module/expertbase/initializers/initializerFor.h"

namespace {

TEST(ProductTable, StudentChannelsSelectTheirRangeInitializerRecords) {
  const tPhysicalChannelDescriptor& d = *kProductTable[0]->physicalChannelDescriptor;
  // Maps a channel name to the position of its record in kChannelARIs. Reordering or inserting
  // records there changes these numbers, even when the lookup still finds the right record.
  const std::map<std::u16string, size_t> expected = {
      {u"ai0", 3}, {u"ai1", 3}, {u"audioInputLeft", 8}, {u"audioInputRight", 8}, {u"dmm", 2}};
  size_t count = 0;
  // The channel list ends with a null pointer. The running count later shows whether it was as
  // long as expected.
  for (const tAIChannelRecord* const* p = d.aiChannels; *p != nullptr; ++p, ++count) {
    const tAIChannelRecord& r = **p;
    // The key takes five fields of the channel record. Its name is not among them, which is why
    // ai0 and ai1 can share record 3.
    const nQVTARNX100::tAIChannelARIKey key{r.terminalConfigurationIndexes, r.usageIndexes, r.sensor, r.channelClass,
                                            r.sensorRangeInitializerClassName};
    const nQVTARNX100::tChannelARIEntry* record = nQVTARNX100::findChannelARIRecord(key);
    ASSERT_NE(record, nullptr);
    // The returned pointer lies inside kChannelARIs, so subtracting the start of the array gives
    // the position. An unknown name makes at throw, which fails the test.
    EXPECT_EQ(static_cast<size_t>(record - nQVTARNX100::kChannelARIs.data()), expected.at(r.name));
  }
  EXPECT_EQ(count, expected.size());
}

TEST(ProductTable, SimulatedChannelsSelectTheirRangeInitializerRecords) {
  const tPhysicalChannelDescriptor& d = *kProductTable[36]->physicalChannelDescriptor;
  // Ten internal channels are listed here and the loop below adds ai0 to ai15 with record 0,
  // giving 26 in all.
  std::map<std::u16string, size_t> expected = {{u"_ao0_vs_aognd", 1},      {u"_ao1_vs_aognd", 1},
                                               {u"_aignd_vs_calSrcHi", 1}, {u"_calref_vs_calSrcHi", 1},
                                               {u"_aignd_vs_aignd", 7},    {u"_calref_vs_aignd", 7},
                                               {u"_calSrcHi_vs_aignd", 7}, {u"_calSrcMid_vs_aignd", 7},
                                               {u"_calSrcLo_vs_aignd", 7}, {u"_boardTempSensor_vs_aignd", 6}};
  for (int i = 0; i < 16; ++i) {
    const std::string name = "ai" + std::to_string(i);
    // Copies character by character from narrow to 16-bit text, which works because the names are
    // plain ASCII.
    expected[std::u16string(name.begin(), name.end())] = 0;
  }
  size_t count = 0;
  // The three lists are walked one after another and share one count, so it is compared with the
  // 26 names only at the end. Each has its own terminating null.
  for (const tAIChannelRecord* const* list : {d.aiChannels, d.internalCalibrationChannels, d.internalSensorChannels}) {
    for (const tAIChannelRecord* const* p = list; *p != nullptr; ++p, ++count) {
      const tAIChannelRecord& r = **p;
      const nQVTARNX100::tAIChannelARIKey key{r.terminalConfigurationIndexes, r.usageIndexes, r.sensor, r.channelClass,
                                              r.sensorRangeInitializerClassName};
      const nQVTARNX100::tChannelARIEntry* record = nQVTARNX100::findChannelARIRecord(key);
      ASSERT_NE(record, nullptr);
      // Checked before at is used, so an unexpected channel is reported here instead of by an
      // exception.
      ASSERT_EQ(expected.count(r.name), 1u);
      EXPECT_EQ(static_cast<size_t>(record - nQVTARNX100::kChannelARIs.data()), expected.at(r.name));
      EXPECT_EQ(r.kind, kChannelKindAI);
      // The external channels aiN measure input N against the terminal
      // configuration's reference.
      const std::u16string name = r.name;
      // Comparing list pointers limits this check to the external channels, whose number is part
      // of the name.
      if (list == d.aiChannels && name.substr(0, 2) == u"ai") {
        // For ai12 the text after the first two characters is "12", which is narrowed and parsed
        // to 12.
        EXPECT_EQ(r.channelNumber, static_cast<uint32_t>(std::stoul(std::string(name.begin() + 2, name.end()))));
        EXPECT_EQ(r.negativeInput, 4294967295u);
      }
    }
  }
  EXPECT_EQ(count, expected.size());
  // The outputs aoN are channels N.
  std::vector<std::pair<std::u16string, uint32_t>> outputs;
  for (const tAOChannelRecord* const* p = d.aoChannels; *p != nullptr; ++p) {
    outputs.emplace_back((*p)->name, (*p)->channelNumber);
  }
  // The order counts as well: ao0 has to come before ao1, and a third output would fail the
  // comparison.
  EXPECT_EQ(outputs, (std::vector<std::pair<std::u16string, uint32_t>>{{u"ao0", 0}, {u"ao1", 1}}));
}

}  // namespace
