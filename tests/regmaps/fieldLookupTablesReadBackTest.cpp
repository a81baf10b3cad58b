// The field lookups of the register blocks that the module carries as
// lookups only, read back against their tables: every register of every
// block whose table is given whole (their number, in order), and the rows
// given of the three largest blocks, each register's width and the mask
// and shift of every field index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/regmaps/fieldLookupBlocks.h"
#include "tests/regmaps/fieldText.h"
#include "tests/regmaps/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::tBlockRegister;
using nQVREGS000::tFieldBits;
using nQVREGS000::tFieldLookup;

// One expected register of a block. The test finds the register by its number and not by its
// position, so a table may leave registers out.
struct tBlockRow {
  uint32_t number;
  uint32_t width;
  // Indices must run from 1 without a skip, because fieldsOfText compares each one with the count
  // of entries it has so far; entry 0 it adds itself from the width. "1: 0; 2: none; 3: 16" at
  // width 32 gives the masks 0xFFFFFFFF, 0x1, 0 and 0x10000 with the shifts 0, 0, 0 and 16.
  const char* fields;
};

// A "none" keeps the index of a gap, so the fields after it keep theirs. In register 9 the fields
// 1, 3 and 5 have the masks 0x7, 0x700 and 0x70000.
const tBlockRow kGrumbelConfigPortRows[] = {
    {1, 32, "1: 0; 2: none; 3: 16"},
    {2, 32, "1: 0; 2: 1; 3: 2; 4: 3"},
    {3, 32, "1: 0"},
    {4, 32, "1: 0-7; 2: 8"},
    {5, 32, "1: 0-31"},
    {6, 32, "1: 0-31"},
    {7, 32, "1: 0-31"},
    {8, 32, "1: 0-31"},
    {9, 32, "1: 0-2; 2: none; 3: 8-10; 4: none; 5: 16-18"},
    {10, 32, "1: 0-3; 2: 4-7; 3: 8-11; 4: 12-15; 5: 16-19; 6: 20-23; 7: 24-27; 8: 28-31"},
    {11, 32, "1: 0"},
    {12, 32, "1: 0-7; 2: 8; 3: 9; 4: 10; 5: 11"},
    {13, 32, "1: 0-7; 2: 8; 3: none; 4: 16"},
    {14, 32, "1: 0; 2: 1; 3: none; 4: 3; 5: 4"},
    {15, 32, "1: 0-7"},
};
const tBlockRow kGrumbelConfigPortBitBangingRows[] = {
    {1, 32, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: none; 8: 7"},
};
// In register 2 the gap at index 4 stands for bits 17-19, and field 5 has the mask 0xFFF00000 and
// the shift 20.
const tBlockRow kGrumbelConfigPortFPGARows[] = {
    {1, 32, "1: 0-7; 2: 8-15; 3: 16-31"},
    {2, 32, "1: 0-7; 2: 8-15; 3: 16; 4: none; 5: 20-31"},
};
const tBlockRow kGrumbelConfigPortI2CRows[] = {
    {1, 32, "1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31"},
};
const tBlockRow kGrumbelConfigPortParallelRows[] = {
    {1, 32, "1: 0-3; 2: none; 3: 8-15; 4: 16-19; 5: 20-23; 6: 24-27; 7: 28-31"},
    {2, 32,
     "1: 0-5; 2: none; 3: 8; 4: 9; 5: 10; 6: none; 7: 12; 8: 13; 9: 14; 10: none; 11: 16-18; 12: none; 13: 24-31"},
    {3, 32, "1: 0-31"},
    {4, 32, "1: 0-31"},
};
// Registers 2 and 3 share one layout but need a row each, since each register is looked up on its
// own. Their field 11, bits 24-30, has the mask 0x7F000000.
const tBlockRow kGrumbelConfigPortSPIRows[] = {
    {1, 32, "1: 0-7; 2: 8-13; 3: 14; 4: 15; 5: 16-21; 6: 22; 7: 23; 8: 24-29; 9: none; 10: 31"},
    {2, 32, "1: 0-4; 2: 5; 3: 6; 4: 7; 5: 8-13; 6: 14; 7: 15; 8: 16-21; 9: 22; 10: 23; 11: 24-30; 12: 31"},
    {3, 32, "1: 0-4; 2: 5; 3: 6; 4: 7; 5: 8-13; 6: 14; 7: 15; 8: 16-21; 9: 22; 10: 23; 11: 24-30; 12: 31"},
    {4, 32, "1: 0-7; 2: none; 3: 16-23"},
};
const tBlockRow kStatusPushingDirectStatusRegistersRows[] = {
    {1, 32, "1: 0-23; 2: 24; 3: 25; 4: 26"},
    {2, 32, "1: 0; 2: 1; 3: 2; 4: 3"},
    {3, 32, "1: 0-23; 2: 24; 3: 25; 4: 26"},
    {4, 32, "1: 0; 2: 1; 3: 2; 4: 3"},
    {5, 32, "1: 0-23; 2: 24; 3: 25; 4: 26; 5: 27; 6: 28; 7: 29; 8: 30; 9: 31"},
};
// Register 10 ends in a two-bit field after a wide gap: bits 30-31 give the mask 0xC0000000 and
// the shift 30.
const tBlockRow kKoraEndpointRegMapRows[] = {
    {1, 32, "1: 0-7; 2: 8-15"}, {2, 32, "1: 0; 2: 1"},
    {3, 32, "1: 0-7"},          {4, 32, "1: 0-7; 2: 8-15"},
    {5, 32, "1: 0; 2: 1"},      {6, 32, "1: 0-31"},
    {7, 32, "1: 0-31"},         {8, 32, "1: 0; 2: 1; 3: 2"},
    {9, 32, "1: 0-7"},          {10, 32, "1: 0-17; 2: none; 3: 30-31"},
};
const tBlockRow kGenericTimerRows[] = {
    {1, 32, "1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31"},
    {2, 32, "1: 0-2"},
};
const tBlockRow kFlashControlRegMapRows[] = {
    {1, 32, "1: 0"},
};
// One "none" covers a gap of whatever size: index 3 stands for bit 23 alone, index 6 for bits 26
// and 27.
const tBlockRow kFpgaHealthMonitorRegMapRows[] = {
    {1, 32, "1: 0-15; 2: 16-22; 3: none; 4: 24; 5: 25; 6: none; 7: 28"},
};
const tBlockRow kHandlePxieClk100PassFetsRows[] = {
    {1, 32, "1: 0; 2: 1"},
    {2, 32, "1: 0"},
};
// Register 1 has two gap entries in a row between bit 1 and bit 16. Both must be listed, or bits
// 16-20 would move from index 5 to index 4.
const tBlockRow kIIR_FilterRegMapRows[] = {
    {1, 32, "1: 0; 2: 1; 3: none; 4: none; 5: 16-20"},
    {2, 32, "1: 0-31"},
    {3, 32, "1: 0-31"},
};
// Long texts are split into adjacent literals, which the compiler joins, so a break after "15: "
// followed by "25" still reads as "15: 25". The space at the end of the first piece has to stay,
// as the parser looks for ": ".
const tBlockRow kTovanSmfxRegMapRows[] = {
    {1, 32, "1: 0-4"},
    {2, 32, "1: 0-1"},
    {3, 32,
     "1: 0-1; 2: none; 3: none; 4: 16-17; 5: 18-19; 6: 20-21; 7: 22-23; 8: 24-25; 9: 26-27; 10: 28-29; 11: 30-31"},
    {4, 32, "1: 0"},
    {5, 32, "1: 0-3"},
    {6, 32, "1: 0-3; 2: none; 3: 8"},
    {7, 32,
     "1: 0; 2: none; 3: 4; 4: 5; 5: none; 6: 8; 7: 9-10; 8: none; 9: 12; 10: 13; 11: 14; 12: 15; 13: none; 14: 24; 15: "
     "25; 16: none; 17: 28; 18: 29"},
    {8, 32,
     "1: 0; 2: 1; 3: none; 4: 5; 5: none; 6: none; 7: 9-10; 8: none; 9: 13; 10: none; 11: 15; 12: none; 13: none; 14: "
     "25; 15: none; 16: 28"},
    {9, 32,
     "1: 0; 2: 1; 3: 2; 4: none; 5: 4; 6: 5; 7: 6; 8: none; 9: 8; 10: 9; 11: 10; 12: none; 13: 12; 14: 13; 15: 14"},
    {10, 32, "1: 0; 2: 1; 3: none; 4: 4; 5: 5; 6: none; 7: 8; 8: 9; 9: none; 10: 12; 11: 13"},
    {11, 32, "1: 0"},
    {12, 32, "1: 0; 2: 1; 3: 2; 4: 3"},
    {13, 32, "1: 0; 2: none; 3: 2"},
    {14, 32, "1: 0-3"},
    {15, 32, "1: 0-7"},
    {16, 32, "1: 0"},
    {17, 32, "1: 0; 2: none; 3: 4; 4: none; 5: 8; 6: none; 7: 12"},
    {18, 32, "1: 0; 2: 1"},
    {19, 32, "1: 0-31"},
    {20, 32, "1: 0-31"},
};
const tBlockRow kPowerSupplyHandlersRegMapRows[] = {
    {1, 32, "1: 0-31"},
    {2, 32, "1: 0; 2: 1; 3: 2"},
};
const tBlockRow kTempSensorInterfaceRegMapRows[] = {
    {1, 32, "1: 0; 2: 1; 3: 2"},
    {2, 32, "1: 0-9; 2: 10"},
};
const tBlockRow kQvCommonRegMapRows[] = {
    {1, 32, "1: 0-15; 2: 16-31"},
    {2, 32, "1: 0-31"},
    {3, 32, "1: 0-31"},
    {4, 32, "1: 0-31"},
};
// A partial table: it skips register numbers, so its case is built with whole set to false.
// Register 2 is 16 bits wide, which makes its entry 0 the mask 0xFFFF.
const tBlockRow kCounterRows[] = {
    {2, 16, "1: 0-1; 2: 2; 3: 3-4; 4: 5-6; 5: 7; 6: 8-9; 7: 10-11; 8: 12; 9: 13; 10: 14; 11: 15"},
    {14, 32, "1: 0-23"},
    {23, 32,
     "1: none; 2: 3; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: 10; 10: 11; 11: 12; 12: 13; 13: 14; 14: 15; 15: none; 16: "
     "19; 17: 20; 18: 21; 19: 22; 20: none; 21: 24; 22: 25; 23: 26; 24: 27; 25: 28; 26: 29; 27: 30; 28: 31"},
    {24, 32,
     "1: none; 2: 3; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: 10; 10: 11; 11: 12; 12: 13; 13: 14; 14: 15; 15: none; 16: "
     "19; 17: 20; 18: 21; 19: 22; 20: none; 21: 24; 22: 25; 23: 26; 24: 27; 25: 28; 26: 29; 27: 30; 28: 31"},
    {25, 32,
     "1: none; 2: 6-7; 3: 8-9; 4: 10-11; 5: 12-13; 6: 14-15; 7: 16-17; 8: 18-19; 9: 20-21; 10: 22-23; 11: 24-25; 12: "
     "26-27; 13: 28-29; 14: 30-31"},
};
// The widths differ within this block, and entry 0 follows them: 0xFF for register 15, 0xFFFF for
// register 4 and 0xFFFFFFFF for register 25.
const tBlockRow kTriggersRows[] = {
    {4, 16,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15"},
    {7, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {8, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {9, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {10, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {14, 16,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15"},
    {15, 8, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7"},
    {17, 8, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7"},
    {20, 32, "1: none; 2: 8-13; 3: 14-20; 4: 21-27; 5: 28-30; 6: 31"},
    {22, 16,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15"},
    {25, 32,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; "
     "13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31"},
    {28, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {29, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {30, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
    {31, 16, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8-10; 6: none; 7: 12-14"},
};
// Register 2 gives every bit a field of its own, so it has 33 entries with entry 0, and index 32
// is bit 31. In register 29 the last field spans bits 3-7: mask 0xF8, shift 3.
const tBlockRow kBrdServicesRows[] = {
    {2, 32,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: "
     "16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: 23; 25: 24; 26: 25; 27: 26; 28: 27; 29: 28; 30: 29; 31: "
     "30; 32: 31"},
    {3, 16,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15"},
    {19, 32, "1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31"},
    {22, 32, "1: 0-7; 2: 8-15; 3: 16-23; 4: 24-31"},
    {28, 8, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7"},
    {29, 8, "1: 0; 2: 1; 3: 2; 4: 3-7"},
};

// Holds a block and its table without their array sizes in the type, so that blocks of different
// sizes fit in one list. It keeps bare pointers and owns nothing, so the arrays must outlive it.
// registers and lookups run in parallel: the same index means the same register in both, and
// registerCount bounds both.
struct tBlockCase {
  const char* name;
  const tBlockRegister* registers;
  size_t registerCount;
  const tFieldLookup* lookups;
  const tBlockRow* rows;
  size_t rowCount;
  bool whole;  // the table gives every register of the block
};

// Takes the arrays by reference so that N and R are deduced from them; the counts follow the
// tables when a row is added or removed.
template <size_t N, class tLookups, size_t R>
tBlockCase blockCase(const char* name, const tBlockRegister (&registers)[N], const tLookups& lookups,
                     const tBlockRow (&rows)[R], bool whole = true) {
  // A position found in registers is later used on lookups as well, so a difference in length
  // stops the build. Whether the order agrees shows only when the masks and shifts are compared.
  static_assert(tLookups::size() == N);
  // The test indexes onward from this first record, so the records have to be contiguous.
  return {name, registers, N, &lookups.records[0], rows, R, whole};
}

// For each row, finds the register with that number, parses the row's text into masks and shifts,
// and compares them with what the lookup functions return. The stored width and field count are
// checked on the way.
TEST(FieldLookupTables, EveryBlockHoldsTheRowsOfItsTable) {
  namespace k = nQVKORA100::nFieldLookupBlocks;
  namespace f = nQVTARNRLP100::nFieldLookupBlocks;
  // The three cases that pass false have tables with only some of the registers; the others take
  // the default and must match their block in full.
  const tBlockCase cases[] = {
      blockCase("tGrumbelConfigPort", k::kGrumbelConfigPort, k::kGrumbelConfigPortLookups, kGrumbelConfigPortRows),
      blockCase("tGrumbelConfigPortBitBanging", k::kGrumbelConfigPortBitBanging, k::kGrumbelConfigPortBitBangingLookups,
                kGrumbelConfigPortBitBangingRows),
      blockCase("tGrumbelConfigPortFPGA", k::kGrumbelConfigPortFPGA, k::kGrumbelConfigPortFPGALookups,
                kGrumbelConfigPortFPGARows),
      blockCase("tGrumbelConfigPortI2C", k::kGrumbelConfigPortI2C, k::kGrumbelConfigPortI2CLookups,
                kGrumbelConfigPortI2CRows),
      blockCase("tGrumbelConfigPortParallel", k::kGrumbelConfigPortParallel, k::kGrumbelConfigPortParallelLookups,
                kGrumbelConfigPortParallelRows),
      blockCase("tGrumbelConfigPortSPI", k::kGrumbelConfigPortSPI, k::kGrumbelConfigPortSPILookups,
                kGrumbelConfigPortSPIRows),
      blockCase("tStatusPushingDirectStatusRegisters", k::kStatusPushingDirectStatusRegisters,
                k::kStatusPushingDirectStatusRegistersLookups, kStatusPushingDirectStatusRegistersRows),
      blockCase("tKoraEndpointRegMap", k::kKoraEndpointRegMap, k::kKoraEndpointRegMapLookups, kKoraEndpointRegMapRows),
      blockCase("tGenericTimer", k::kGenericTimer, k::kGenericTimerLookups, kGenericTimerRows),
      blockCase("tCounter", k::kCounter, k::kCounterLookups, kCounterRows, false),
      blockCase("tTriggers", k::kTriggers, k::kTriggersLookups, kTriggersRows, false),
      blockCase("tBrdServices", k::kBrdServices, k::kBrdServicesLookups, kBrdServicesRows, false),
      blockCase("tFlashControlRegMap", f::kFlashControlRegMap, f::kFlashControlRegMapLookups, kFlashControlRegMapRows),
      blockCase("tFpgaHealthMonitorRegMap", f::kFpgaHealthMonitorRegMap, f::kFpgaHealthMonitorRegMapLookups,
                kFpgaHealthMonitorRegMapRows),
      blockCase("tHandlePxieClk100PassFets", f::kHandlePxieClk100PassFets, f::kHandlePxieClk100PassFetsLookups,
                kHandlePxieClk100PassFetsRows),
      blockCase("tIIR_FilterRegMap", f::kIIR_FilterRegMap, f::kIIR_FilterRegMapLookups, kIIR_FilterRegMapRows),
      blockCase("tQvCommonRegMap", f::kQvCommonRegMap, f::kQvCommonRegMapLookups, kQvCommonRegMapRows),
      blockCase("tTovanSmfxRegMap", f::kTovanSmfxRegMap, f::kTovanSmfxRegMapLookups, kTovanSmfxRegMapRows),
      blockCase("tPowerSupplyHandlersRegMap", f::kPowerSupplyHandlersRegMap, f::kPowerSupplyHandlersRegMapLookups,
                kPowerSupplyHandlersRegMapRows),
      blockCase("tTempSensorInterfaceRegMap", f::kTempSensorInterfaceRegMap, f::kTempSensorInterfaceRegMapLookups,
                kTempSensorInterfaceRegMapRows),
  };
  for (const tBlockCase& c : cases) {
    // The comparisons below show bare numbers, so the traces add the block and the register to a
    // failure message.
    SCOPED_TRACE(c.name);
    if (c.whole) {
      // Equal counts, together with numbers that run 1, 2, 3 and so on, show that the block has no
      // register beyond its table. A failed ASSERT ends the whole test, so the blocks after it are
      // not looked at.
      ASSERT_EQ(c.registerCount, c.rowCount);
      for (size_t i = 0; i < c.registerCount; ++i) EXPECT_EQ(c.registers[i].number, i + 1);
    }
    for (size_t r = 0; r < c.rowCount; ++r) {
      const tBlockRow& row = c.rows[r];
      SCOPED_TRACE(::testing::Message() << "register " << row.number);
      // Starts one past the last index, which stands for "not found". The scan does not stop at a
      // match, so the last one would win if a number occurred twice.
      size_t at = c.registerCount;
      for (size_t i = 0; i < c.registerCount; ++i) {
        if (c.registers[i].number == row.number) at = i;
      }
      // Has to be fatal, because the position is used as an index into both arrays from here on.
      ASSERT_LT(at, c.registerCount);
      const nQVREGS000::tFieldTable& table = c.registers[at].fields;
      EXPECT_EQ(table.width, row.width);
      const std::vector<tFieldBits> expected = fieldsOfText(row.fields, row.width);
      // fieldCount leaves out entry 0 while the parsed list includes it, hence the added one: two
      // fields make three entries. Being fatal, it also keeps the loop below from asking for an
      // index past the table.
      ASSERT_EQ(table.fieldCount + 1u, expected.size());
      for (uint32_t i = 0; i < expected.size(); ++i) {
        // A new status for each index, since a lookup given an already failed status refuses even
        // a valid index, and one failure would spread to the rest.
        tStatus2 status;
        EXPECT_EQ(c.lookups[at].fieldMask(i, &status), expected[i].mask) << "field " << i;
        EXPECT_EQ(c.lookups[at].fieldShift(i, &status), expected[i].shift) << "field " << i;
        // The values alone can't prove success: 0xFFFFFFFF is the mask of a whole 32-bit register
        // and also what a refused lookup returns. Gaps must succeed as well, with mask and shift
        // 0.
        EXPECT_TRUE(status.isSuccess());
      }
    }
  }
}

}  // namespace
}  // namespace nQVTEST000
