// The register maps read back whole against their register tables: for
// every register class of every map, in id order, its offset (or its
// elements' first offset and stride), width, kind, reset action and every
// field's mask and shift; the field lookups of each class; and the bus
// offset of every register once the map is bound at its base.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/regmaps/fieldText.h"
#include "tests/regmaps/regmapFixture.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::kNoOffset;
using nQVREGS000::tFieldBits;
using nQVREGS000::tFieldLookup;
using nQVREGS000::tRegisterClass;
using k = nQVREGS000::tRegisterKind;

// What a class's reset record must hold. `actions` is a bit set, and `value` counts only when bit
// 0 of it is set, so the two members must be read together.
struct tResetAction {
  // The bits combine: 3 means both. The test compares the whole byte, so an extra or a missing bit
  // in the class fails the row.
  uint8_t actions;  // 1 stores the value, 2 marks the register dirty
  // Left at 0 in kNone and kDirty, where it is a filler that the test never compares with the
  // class.
  uint32_t value;
};
constexpr tResetAction kNone{0, 0};
// Dirty without a stored value: the row demands bit 1 alone and says nothing about what value the
// class record carries.
constexpr tResetAction kDirty{2, 0};
// stored(0) is not the same as kNone. It expects actions 1 and a value of 0, while kNone expects
// actions 0 and leaves the value unchecked, so swapping them fails the comparison of the actions.
constexpr tResetAction stored(uint32_t v) { return {1, v}; }
// 3 is 1 | 2, so the class must both store v and mark the register dirty. Because bit 0 is set,
// the value is compared as well.
constexpr tResetAction storedDirty(uint32_t v) { return {3, v}; }

// One row of a register table: the class, its offset (an array: the first
// element's, with the element count and the stride), width, kind, fields
// (index: lowest bit-highest bit, a single bit, or none) and reset action.
struct tRow {
  // Serves only as the trace label of a failure. It is not compared with the class, because rows
  // are matched to classes by position. The same name can therefore stand in two tables, as
  // tStatus_1_Register does in both timer tables.
  const char* name;
  // Relative to the base of the map, not to the bus. kNoOffset marks a register without a bus
  // offset to check. Two rows may share an offset: tStreamAdditiveTransferCountReg and
  // tStreamTransferCountReg are both at 0x810, one written and one read.
  uint32_t offset;
  // 0 means a single register, not an empty array; it still takes one id. Because the count is
  // compared as it stands, 0 and 1 are different claims about the class.
  uint32_t elements;
  // Distance between neighbouring elements, in the units of `offset`. It can exceed the register's
  // own size so that arrays interleave: tStreamPeerConfig lies at 0x900, 0x910, 0x920 and 0x930,
  // with tStreamPeerLocalAddress at 0x904, 0x914 and so on between them. Single registers write 0
  // here.
  uint32_t stride;
  // In bits. It is compared with the class and is also handed to fieldsOfText, so a wrong width
  // can show up as field failures too.
  uint32_t width;
  k kind;
  // Indices start at 1 and run without gaps. A "none" entry holds its index, so the fields after
  // it keep their numbers, and dropping one would shift every later comparison. Long texts are
  // split into adjacent literals that the compiler joins, so the space at the end of a piece
  // matters: "16: " and "18" become "16: 18".
  const char* fields;
  // Built with one of the four helpers above, so that the actions and the value stay consistent
  // with each other.
  tResetAction reset;
};

// the stream circuit
const tRow kStreamCircuitRows[] = {
    {"tStreamControlStatusReg", 0x800, 0, 0, 32, k::directRead,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 8; 7: 9; 8: 10; 9: 11; 10: none; 11: 13; 12: 14; 13: 15; 14: 16; 15: 17; 16: "
     "18",
     kNone},
    {"tStreamPeerReg", 0x808, 0, 0, 32, k::directRead, "1: 0-7; 2: 8-15; 3: 16-23", kNone},
    {"tStreamAdditiveTransferCountReg", 0x810, 0, 0, 32, k::directWrite, "1: 0-31", kNone},
    {"tStreamTransferCountReg", 0x810, 0, 0, 32, k::directRead, "1: 0-31", kNone},
    {"tStreamFifoSizeReg", 0x814, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tStreamFifoDecreaseReg", 0x818, 0, 0, 32, k::shadowedRead, "1: 0-31", kNone},
    {"tStreamTransferLimitReg", 0x81C, 0, 0, 32, k::shadowedRead, "1: 0-15; 2: 16-31", stored(0)},
    {"tStreamEvictionReg", 0x820, 0, 0, 32, k::shadowedRead, "1: 0-24; 2: 25-29; 3: 30; 4: 31", stored(0)},
    {"tStreamTransactionLimitReg", 0x824, 0, 0, 32, k::shadowedRead, "1: 0-7; 2: 8-15", stored(0)},
    {"tStreamQuantumReg", 0x828, 0, 0, 32, k::shadowedRead, "1: 0-1; 2: none; 3: 8; 4: none; 5: 28-29; 6: none; 7: 31",
     kNone},
    {"tStreamPriorityReg", 0x82C, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tStreamGovernorReg", 0x830, 0, 0, 32, k::shadowedRead, "1: 0-15", kNone},
    {"tStreamDiscardReg", 0x834, 0, 0, 32, k::directRead, "1: 0-23; 2: 24-30; 3: 31", kNone},
    {"tStreamPacketAlignmentReg", 0x838, 0, 0, 32, k::directRead, "1: 0-15; 2: none; 3: 31", kNone},
    {"tOutputStreamPushingControlReg", 0x840, 0, 0, 32, k::shadowedRead, "1: 0-1; 2: 2; 3: 3", kNone},
    {"tOutputStreamPushingAddressReg", 0x844, 0, 0, 32, k::shadowedRead, "1: 0-31", kNone},
    {"tOutputStreamPushingUpperAddressReg", 0x848, 0, 0, 32, k::shadowedRead, "1: 0-31", kNone},
    {"tOutputStreamDebug", 0x880, 0, 0, 32, k::directRead,
     "1: 0-3; 2: 4-7; 3: 8; 4: 9; 5: 10; 6: 11; 7: none; 8: 16-31", kNone},
    {"tOutputStreamDebug2", 0x884, 0, 0, 32, k::directRead, "1: none; 2: 8-11; 3: 12-15; 4: 16-31", kNone},
    {"tOutputStreamDebug3", 0x888, 0, 0, 32, k::directRead, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4-7; 6: none; 7: 16-31", kNone},
    {"tOutputStreamDebug4", 0x88C, 0, 0, 32, k::directRead, "1: 0-15; 2: 16-31", kNone},
    {"tOutputStreamDebug5", 0x890, 0, 0, 32, k::directRead, "1: 0-15; 2: 16-31", kNone},
    {"tOutputStreamDebug6", 0x894, 0, 0, 32, k::directRead, "1: 0-15; 2: 16-31", kNone},
    {"tInputStreamDebug", 0x8A0, 0, 0, 32, k::directRead,
     "1: 0-3; 2: 4-7; 3: 8; 4: 9; 5: 10; 6: 11; 7: 12-15; 8: 16-31", kNone},
    {"tInputStreamDebug2", 0x8A4, 0, 0, 32, k::directRead,
     "1: none; 2: 1; 3: 2; 4: 3; 5: 4-7; 6: none; 7: 11; 8: none; 9: 16-31", kNone},
    {"tInputStreamDebug3", 0x8A8, 0, 0, 32, k::directRead, "1: 0-15; 2: 16-31", kNone},
    {"tInputStreamDebug4", 0x8AC, 0, 0, 32, k::directRead, "1: 0-15; 2: 16-31", kNone},
    {"tInputStreamDebug5", 0x8B0, 0, 0, 32, k::directRead, "1: 0-15", kNone},
    {"tStreamPeerConfig", 0x900, 4, 16, 32, k::shadowedRead, "1: 0", kNone},
    {"tStreamPeerLocalAddress", 0x904, 4, 16, 32, k::shadowedRead, "1: 0-27; 2: 28-31", kNone},
    {"tStreamPeerStreamNumber", 0x904, 4, 16, 32, k::shadowedRead, "1: none; 2: 12-21; 3: none; 4: 28-31", kNone},
};
// the AI block
const tRow kAIRows[] = {
    {"tAI_Config_FIFO_Bypass_Register", 0x00, 0, 0, 32, k::shadowedWrite,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: "
     "16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: none; 25: 31",
     kDirty},
    {"tAI_Config_FIFO_Status_Register", 0x00, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tAI_Config_Polarity_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8; 6: none; 7: 12-14; 8: none; 9: 17-19; 10: 20-23; 11: none; 12: 25-27; "
     "13: none; 14: 29-30",
     stored(0)},
    {"tAI_Data_FIFO_Status_Register", 0x04, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tAI_FIFO_Data_Register", 0x08, 0, 0, 32, k::directRead, "1: 0-31", kNone},
    {"tAI_FIFO_Data_Register16", 0x08, 0, 0, 16, k::directRead, "1: 0-15", kNone},
    {"tAI_Serial_Clock_Protocol_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-28; 2: none; 3: 30; 4: 31",
     stored(0)},
    {"tAI_Serial_CS_Protocol_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-28; 2: 29; 3: 30; 4: 31", stored(0)},
    {"tAI_Serial_Data_Input_Protocol_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-28", stored(0)},
    {"tAI_Serial_Control_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: none; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8-12; 10: none; 11: 14", stored(0)},
    {"tAI_Serial_Conversion_Count_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0-15", stored(0)},
    {"tAI_Serial_Clock_Counter_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0-7; 2: 8-15", stored(0x303)},
    {"tAI_ADC_Configuration_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: none; 2: 1-3; 3: 4; 4: 5-6; 5: none; 6: 8; 7: none; 8: 11; 9: 12", stored(0xC)},
    {"tAI_ProgFIFO_Flag_Register", kNoOffset, 0, 0, 16, k::inert, "1: 0-11", kNone},
    {"tAI_Config_FIFO_Data_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: 0-3; 2: 4-5; 3: 6-8; 4: 9-11; 5: 12; 6: 13; 7: 14", kNone},
    {"tAI_Static_Control_i_t", 0x20, 8, 1, 8, k::shadowOnly, "1: 0", kNone},
    {"tAI_Data_Mode_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-3; 2: none; 3: 7; 4: 8", kNone},
    {"tAI_Trigger_Select_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31", kNone},
    {"tAI_Trigger_Select_Register2", kNoOffset, 0, 0, 32, k::shadowOnly, "1: none; 2: 16-21; 3: 22; 4: 23", kNone},
    {"tAI_End_of_Convert_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", stored(0)},
};
// the AO block
const tRow kAORows[] = {
    {"tAO_DacShadow_t", 0x0, 8, 4, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tAO_Direct_Data_t", 0x0, 16, 4, 32, k::directWrite, "1: 0-31", kNone},
    {"tAO_Order_Config_Data_Register", kNoOffset, 0, 0, 32, k::inert, "1: 0-3", kNone},
    {"tAO_Config_Control_Register", kNoOffset, 0, 0, 32, k::inert, "1: 0", kNone},
    {"tAO_Trigger_Select_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: none; 2: 8; 3: 9; 4: 10-15; 5: 16; 6: 17; 7: 18-23; 8: none; 9: 25; 10: 26-31", kNone},
    {"tAO_Config_Bank_t", 0x4C, 8, 1, 8, k::shadowOnly, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7", kNone},
    {"tAO_Serial_Control_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: 0; 2: 1; 3: none; 4: 3; 5: none; 6: 6; 7: 7; 8: 8-12; 9: none; 10: 14", stored(0)},
    {"tAO_Serial_Clock_Counter_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0-7; 2: 8-15", stored(0)},
    {"tAO_FIFO_Data_Register", kNoOffset, 0, 0, 32, k::inert, "1: 0-31", kNone},
    {"tAO_FIFO_Status_Register", 0x58, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tAO_Serial_Data_Structure_0_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: "
     "27; 15: 28-30; 16: 31",
     stored(0)},
    {"tAO_Serial_Data_Structure_1_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: "
     "27; 15: 28-30; 16: 31",
     stored(0)},
    {"tAO_Serial_Data_Structure_2_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: "
     "27; 15: 28-30; 16: 31",
     stored(0)},
    {"tAO_DMA_Select_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: none; 2: 4-7", kNone},
    {"tAO_Serial_Status_Register", 0x68, 0, 0, 8, k::shadowedRead, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7",
     stored(0)},
    {"tAO_Calibration_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: 0", kNone},
    {"tAO_DAC_Config_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: none; 2: 1-3; 3: none; 4: 5-7; 5: 8-10; 6: 11; 7: 12; 8: 13-14", stored(0x100)},
    {"tAO_Polarity_Config_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 12",
     stored(0x1000)},
    {"tAO_ProgFIFO_Flag_Register", kNoOffset, 0, 0, 16, k::inert, "1: 0-11", kNone},
};
// the DI block
const tRow kDIRows[] = {
    {"tDI_ChangeDetectStatusRegister", 0x10, 0, 0, 32, k::shadowedRead, "1: 0; 2: 1", stored(0)},
    {"tDI_ChangeIrqRE_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDI_ChangeDetectLatchedDI_Register", 0x14, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tDI_ChangeIrqFE_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDI_ChangeDetectLatchedPFI_Register", 0x18, 0, 0, 16, k::shadowedRead, "1: 0-15", stored(0)},
    {"tPFI_ChangeIrq_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-15; 2: 16-31", kNone},
    {"tDI_ChangeDetectIRQ_Register", kNoOffset, 0, 0, 32, k::inert, "1: 0; 2: 1; 3: none; 4: 4; 5: 5; 6: 6; 7: 7",
     kNone},
    {"tDI_ChangeDetectSP_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-1; 2: 2-3", kNone},
    {"tDI_DMA_Select_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: 0-3; 2: none; 3: 7", kNone},
    {"tStatic_Digital_Input_Register", 0x00, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tDI_Personality_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: none; 2: 7", stored(0)},
    {"tDI_FIFO_St_Register", 0x04, 0, 0, 32, k::shadowedRead, "1: 0-15", stored(0)},
    {"tDI_Mode_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: none; 2: 11; 3: 12-13; 4: 14-15", kNone},
    {"tDI_FIFO_Data_Register", 0x08, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tDI_FIFO_Data_Register16", 0x08, 0, 0, 16, k::shadowedRead, "1: 0-15", stored(0)},
    {"tDI_FIFO_Data_Register8", 0x08, 0, 0, 8, k::shadowedRead, "1: 0-7", stored(0)},
    {"tDI_Mask_Enable_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDI_Trigger_Select_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31", kNone},
    {"tDI_FilterRegisterLo", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; "
     "13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31",
     kNone},
    {"tDI_FilterRegisterHi", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; "
     "13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31",
     kNone},
};
// the DO block
const tRow kDORows[] = {
    {"tDO_FIFO_St_Register", 0x00, 0, 0, 32, k::shadowedRead, "1: 0-15", stored(0)},
    {"tBRAQ_DIO_Enable_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: 0; 2: 1; 3: 2", kNone},
    {"tCDO_DMA_Select_Register", kNoOffset, 0, 0, 8, k::shadowOnly, "1: none; 2: 4-7", kNone},
    {"tStatic_Digital_Output_Register", 0x04, 0, 0, 32, k::shadowedWrite, "1: 0-31", storedDirty(0)},
    {"tDIO_Direction_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: "
     "16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: 23; 25: 24; 26: 25; 27: 26; 28: 27; 29: 28; 30: 29; 31: "
     "30; 32: 31",
     stored(0)},
    {"tCDO_FIFO_Data_Register", kNoOffset, 0, 0, 32, k::inert, "1: 0-31", kNone},
    {"tDO_Mask_Enable_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDO_Mode_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0; 2: 1; 3: none; 4: 12-13; 5: 14-15", kNone},
    {"tDO_Trigger_Select_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: none; 2: 8; 3: 9; 4: 10-15; 5: 16; 6: 17; 7: 18-23; 8: none; 9: 25; 10: 26-31", kNone},
    {"tDO_DirectDataRegister", 0x1C, 0, 0, 32, k::directWrite, "1: 0-31", kNone},
    {"tDO_CBEX_DirectDataRegister", 0x20, 0, 0, 32, k::directWrite, "1: 0-31", kNone},
    {"tDO_WDT_SafeStateRegister", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDO_WDT_ModeSelect1_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; "
     "13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31",
     kNone},
    {"tDO_WDT_ModeSelect2_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; "
     "13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31",
     kNone},
    {"tDO_ProgFIFO_Flag_Register", kNoOffset, 0, 0, 16, k::inert, "1: 0-11", kNone},
};
// the input timer (offsets from its base)
const tRow kInTimerRows[] = {
    {"tCommand_Register", 0x00, 0, 0, 32, k::directWrite,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: none; 16: "
     "16; 17: 17; 18: 18; 19: none; 20: 20; 21: none; 22: 23; 23: 24; 24: 25; 25: none; 26: 29; 27: 30; 28: 31",
     kNone},
    {"tStatus_1_Register", 0x00, 0, 0, 32, k::shadowedRead,
     "1: none; 2: 1; 3: none; 4: 4; 5: 5; 6: 6; 7: 7; 8: 8; 9: 9; 10: 10; 11: 11; 12: 12; 13: 13; 14: 14; 15: 15; 16: "
     "16; 17: 17; 18: none; 19: 19; 20: 20; 21: 21; 22: 22; 23: 23; 24: 24; 25: 25; 26: 26; 27: 27; 28: 28; 29: 29; "
     "30: 30; 31: 31",
     stored(0)},
    {"tMode_1_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0; 2: 1; 3: 2; 4: none; 5: 4-6; 6: 7; 7: 8; 8: 9; 9: 10; 10: none; 11: 12; 12: 13; 13: 14; 14: none; 15: 16; "
     "16: 17; 17: none; 18: 20; 19: none; 20: 22-26; 21: none; 22: 31",
     kNone},
    {"tStatus_2_Register", 0x04, 0, 0, 32, k::shadowedRead,
     "1: 0; 2: none; 3: 2-4; 4: none; 5: 8-9; 6: none; 7: 12-13; 8: none; 9: 15", stored(0)},
    {"tMode_2_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: none; 2: 5; 3: none; 4: 7; 5: none; 6: 9; 7: 10; 8: none; 9: 17; 10: 18; 11: 19; 12: 20-21; 13: 22-23; 14: "
     "24; 15: none; 16: 27; 17: none; 18: 29; 19: 30",
     kNone},
    {"tSI_Save_Register", 0x08, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tSC_Save_Register", 0x0C, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tSI_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tSI2_Save_Register", 0x10, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tSI_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDIV_Save_Register", 0x14, 0, 0, 16, k::shadowedRead, "1: 0-15", stored(0)},
    {"tSC_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tSC_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tSC_PreWaitCntRegister", 0x18, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tSI2_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tSI2_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tDIV_Load_A_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0-15", kNone},
    {"tPersonal_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: 0; 2: none; 3: 5; 4: none; 5: 8; 6: 9-10; 7: none; 8: 14-15", stored(0)},
    {"tInterrupt1_Register", 0x2C, 0, 0, 32, k::directWrite,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: none; 12: 22; 13: 23; 14: 24; 15: 25; 16: 26; "
     "17: 27; 18: 28; 19: 29; 20: 30; 21: 31",
     kNone},
    {"tInterrupt2_Register", 0x30, 0, 0, 32, k::directWrite,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: none; 12: 22; 13: 23; 14: 24; 15: 25; 16: 26; "
     "17: 27; 18: 28; 19: 29; 20: 30; 21: 31",
     kNone},
    {"tStatusPushingEnable_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19", kNone},
    {"tReset_Register", kNoOffset, 0, 0, 16, k::inert, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4", kNone},
};
// the output timer (offsets from its base)
const tRow kOutTimerRows[] = {
    {"tCommand_1_Register", 0x00, 0, 0, 32, k::directWrite,
     "1: 0; 2: none; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: none; 10: 12; 11: none; 12: 14; 13: 15; 14: 16; 15: none; "
     "16: 21; 17: 22; 18: 23; 19: 24; 20: 25; 21: 26; 22: none; 23: 29",
     kNone},
    {"tStatus_1_Register", 0x00, 0, 0, 32, k::shadowedRead,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: "
     "none; 18: 17; 19: none; 20: 21; 21: 22; 22: 23; 23: 24; 24: 25; 25: 26; 26: 27; 27: 28; 28: 29; 29: 30",
     stored(0)},
    {"tUI_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tUI_Save_Register", 0x04, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tUI_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tUC_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tUC_Save_Register", 0x0C, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tUC_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tBC_Load_A_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tBC_Save_Register", 0x14, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tBC_Load_B_Register", kNoOffset, 0, 0, 32, k::shadowOnly, "1: 0-31", kNone},
    {"tMode_1_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: 0; 2: 1; 3: 2; 4: 3; 5: 4-6; 6: 7; 7: none; 8: 10; 9: 11; 10: 12; 11: 13; 12: 14-15; 13: 16; 14: 17; 15: "
     "none; 16: 19; 17: none; 18: 22-26; 19: 27-28",
     kNone},
    {"tMode_2_Register", kNoOffset, 0, 0, 32, k::shadowOnly,
     "1: none; 2: 2; 3: 3; 4: none; 5: 7-8; 6: none; 7: 17; 8: 18; 9: 19; 10: 20; 11: 21; 12: 22; 13: none; 14: 26; "
     "15: 27; 16: none; 17: 29; 18: 30",
     kNone},
    {"tPersonal_Register", kNoOffset, 0, 0, 16, k::shadowOnly,
     "1: none; 2: 5; 3: none; 4: 10; 5: none; 6: 12-13; 7: none; 8: 15", stored(0)},
    {"tOutput_Control_Register", kNoOffset, 0, 0, 16, k::shadowOnly, "1: 0; 2: none; 3: 8-15", kNone},
    {"tInterrupt1_Register", 0x28, 0, 0, 32, k::directWrite,
     "1: 0; 2: 1; 3: 2; 4: none; 5: 5; 6: 6; 7: none; 8: 8; 9: 9; 10: none; 11: 16; 12: none; 13: 19; 14: 20; 15: "
     "none; 16: 23; 17: 24; 18: 25; 19: 26; 20: none; 21: 29",
     kNone},
    {"tInterrupt2_Register", 0x2C, 0, 0, 32, k::directWrite,
     "1: 0; 2: 1; 3: 2; 4: none; 5: 5; 6: 6; 7: none; 8: 8; 9: 9; 10: none; 11: 16; 12: none; 13: 19; 14: 20; 15: "
     "none; 16: 23; 17: 24; 18: 25; 19: 26; 20: none; 21: 29",
     kNone},
    {"tStatusPushingEnable_Register", 0x30, 0, 0, 32, k::shadowedWrite,
     "1: 0-1; 2: 2-3; 3: 4-5; 4: none; 5: 10-11; 6: 12-13; 7: none; 8: 16-17; 9: 18-19", kDirty},
    {"tReset_Register", kNoOffset, 0, 0, 16, k::inert, "1: 0; 2: 1; 3: 2; 4: 3", kNone},
};
// the Dunmar FPGA's AO block
const tRow kDunmarRows[] = {
    {"tAO_HwFifo_Status_Register", 0x10, 0, 0, 32, k::directReadWrite,
     "1: 0-17; 2: none; 3: 20; 4: 21; 5: 22; 6: 23; 7: 24", kNone},
    {"tAO_Reset_Register", 0x14, 0, 0, 32, k::directWrite, "1: none; 2: 1; 3: 2; 4: 3; 5: none; 6: 5; 7: 6; 8: 7",
     kNone},
    {"tAO_Order_Config_Data_Register", 0x18, 0, 0, 32, k::shadowedWrite, "1: 0-5", kDirty},
    {"tAO_Latched_Fifo_Count_Register", 0x1C, 0, 0, 32, k::shadowedRead, "1: 0-17", stored(0)},
    {"tAO_DacCooldownTimer_Register", 0x20, 0, 0, 32, k::shadowedWrite, "1: 0-5", kDirty},
    {"tAO_DacShadow_t", 0x30, 64, 4, 32, k::shadowedRead, "1: 0-15", stored(0)},
    {"tAO_Direct_Data_t", 0x30, 64, 4, 32, k::directWrite, "1: 0-15", kNone},
    {"tAO_BankStatus_Register", 0x130, 0, 0, 32, k::shadowedRead, "1: 0-15", stored(0)},
    {"tAO_SwUpdateStrobe_t", 0x130, 16, 4, 32, k::directWrite, "1: 0-15", kNone},
    {"tAO_BankHwTimed_t", 0x170, 16, 4, 32, k::shadowedReadWrite, "1: 0", kDirty},
};
// the family FPGA's common block
const tRow kCommonRows[] = {
    {"tSignatureReg", 0x0, 0, 0, 32, k::shadowedRead, "1: 0-15; 2: 16-31", stored(0)},
    {"tRevisionReg", 0x4, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tOldestCompatibleRevisionReg", 0x8, 0, 0, 32, k::shadowedRead, "1: 0-31", stored(0)},
    {"tScratchReg", 0xC, 0, 0, 32, k::shadowedReadWrite, "1: 0-31", kDirty},
};
// the family FPGA's direct-data block
const tRow kDirectDataRows[] = {
    {"tSampleFifoDirectDataRegister", 0x4000, 0, 0, 16, k::directWrite, "1: 0-15", kNone},
};

// One bound map together with everything expected of it. It holds plain pointers and owns nothing,
// so the map, the rows and the lookups must all outlive it. `rows` and `lookups` are parallel:
// index i in both speaks of the class at index i of the map.
struct tMapCase {
  const char* what;
  nQVREGS000::tRegisterMap* map;
  // The expected base, used twice: it is compared with getBase(), and it is added to each row's
  // offset to get the expected bus offset. This lets one table serve several maps, such as
  // kInTimerRows at 0x40 inside tAI and at 0x30 inside tDI.
  uint32_t base;
  const tRow* rows;
  size_t rowCount;
  // Points to the first of `lookupCount` records. Nothing in the pointer carries the length, so
  // the count must be checked before indexing.
  const tFieldLookup* lookups;
  size_t lookupCount;
};

// Taking the rows by reference to an array lets the compiler deduce N, so the row count follows
// the table when a row is added or removed. A plain pointer parameter would lose the length.
// tLookups can be any type that has a `records` sequence and a static size().
template <size_t N, class tLookups>
tMapCase mapCase(const char* what, nQVREGS000::tRegisterMap& map, uint32_t base, const tRow (&rows)[N],
                 const tLookups& lookups) {
  // The values fill tMapCase in the order its members are declared, so reordering that struct
  // means changing this line too. The case keeps the address of the first record, so the argument
  // must be an object that lasts: a temporary would bind to the const reference and leave the
  // pointer dangling.
  return {what, &map, base, rows, N, &lookups.records[0], tLookups::size()};
}

// `m` is declared before `cases` because the cases point into it and its nested maps. Each case
// first settles the counts, then walks the rows, checking the class record and its lookups and
// then the registers made from that class. A new map needs a row table and a line in `cases`; a
// map left out of the list is not checked here.
TEST(RegisterTables, EveryMapHoldsTheRowsOfItsTable) {
  tMaps m;
  const tMapCase cases[] = {
      mapCase("tStreamCircuitRegMap", m.sc, 0, kStreamCircuitRows,
              nQVKORA100::nStreamCircuitRegMapRegisters::kFieldLookups),
      mapCase("tAI", m.ai, 0, kAIRows, nQVKORA100::nAIRegisters::kFieldLookups),
      mapCase("tAI.inTimer", m.ai.inTimer, 0x40, kInTimerRows, nQVKORA100::nInTimerRegisters::kFieldLookups),
      mapCase("tAO", m.ao, 0, kAORows, nQVKORA100::nAORegisters::kFieldLookups),
      mapCase("tAO.outTimer", m.ao.outTimer, 0x70, kOutTimerRows, nQVKORA100::nOutTimerRegisters::kFieldLookups),
      mapCase("tDI", m.di, 0, kDIRows, nQVKORA100::nDIRegisters::kFieldLookups),
      mapCase("tDI.inTimer", m.di.inTimer, 0x30, kInTimerRows, nQVKORA100::nInTimerRegisters::kFieldLookups),
      mapCase("tDO", m.dout, 0, kDORows, nQVKORA100::nDORegisters::kFieldLookups),
      mapCase("tDO.outTimer", m.dout.outTimer, 0x34, kOutTimerRows, nQVKORA100::nOutTimerRegisters::kFieldLookups),
      mapCase("tOutTimer", m.timer, 0, kOutTimerRows, nQVKORA100::nOutTimerRegisters::kFieldLookups),
      mapCase("tDunmar", m.dunmar, 0, kDunmarRows, nQVTARNRLP100::nDunmarRegisters::kFieldLookups),
      mapCase("tDunmar.commonRegs", m.dunmar.commonRegs, 0, kCommonRows,
              nQVTARNRLP100::nQvCommonRegsRegisters::kFieldLookups),
      mapCase("tDunmar.directData", m.dunmar.directData, 0, kDirectDataRows,
              nQVTARNRLP100::nDirectDataRegMapRegisters::kFieldLookups),
  };
  // The ASSERT checks in this loop return from the whole test body, not just from the current
  // case, so after one of them fails the maps further down the list are not examined in that run.
  // The EXPECT checks record the failure and carry on.
  for (const tMapCase& c : cases) {
    // Names the map in every failure below. It is needed because several cases share a table, and
    // a row name alone would not tell tAI.inTimer from tDI.inTimer.
    SCOPED_TRACE(c.what);
    const nQVREGS000::tMapClass& mapClass = c.map->getMapClass();
    // This has to stop the test rather than just record a failure: the loop below indexes
    // `classes` up to rowCount and would run past its end if the map had fewer classes. It also
    // catches classes that the table lacks.
    ASSERT_EQ(mapClass.classCount, c.rowCount);
    // The same guard for `lookups[i]`, which is indexed with the row number. Together the two
    // checks make one index valid in all three sequences.
    ASSERT_EQ(c.lookupCount, c.rowCount);
    EXPECT_EQ(c.map->getBase(), c.base);
    // Runs on across the rows and is not reset for each one, since ids count registers and not
    // classes. In the stream circuit the 28 single registers take ids 0 to 27, then the three
    // arrays of four take 28 to 31, 32 to 35 and 36 to 39.
    uint32_t id = 0;
    for (size_t i = 0; i < c.rowCount; ++i) {
      const tRow& row = c.rows[i];
      // Matching is by position, so the rows must stand in the same order as the map's classes. A
      // row moved within its table would be compared with another register's class.
      const tRegisterClass& cls = mapClass.classes[i];
      // Nests inside the trace of the map, so a failure reports both names. It ends with each pass
      // of the loop, so the label is never that of an earlier row.
      SCOPED_TRACE(row.name);
      // kNoOffset is compared like any other value, so a class that gains or loses an offset fails
      // here even though the bus offset check further down is skipped for such rows.
      EXPECT_EQ(cls.offset, row.offset);
      EXPECT_EQ(cls.elementCount, row.elements);
      // For a single register the 0 in the stride column is a filler, so the class's stride is
      // left unchecked.
      if (row.elements != 0) {
        EXPECT_EQ(cls.stride, row.stride);
      }
      EXPECT_EQ(cls.fields.width, row.width);
      EXPECT_EQ(cls.kind, row.kind);
      EXPECT_EQ(cls.reset.actions, row.reset.actions);
      // Tests bit 0 alone, so it holds for actions 1 and 3 and not for 0 or 2. A row with
      // stored(0x303) compares the value, while a kDirty row passes whatever value the class
      // holds.
      if ((row.reset.actions & 1) != 0) {
        EXPECT_EQ(cls.reset.value, row.reset.value);
      }
      // Turns the row's text into one mask and shift per field index, so that the parsed list can
      // be compared entry by entry with the class.
      const std::vector<tFieldBits> expected = fieldsOfText(row.fields, row.width);
      // The texts number fields from 1 but the lists are indexed from 0, so there is one entry
      // more than fieldCount. For tStreamPeerReg, with fields 1 to 3, that means four entries, 0
      // to 3. The check must stop the test on a mismatch because the loop below indexes `bits` by
      // the expected size.
      ASSERT_EQ(cls.fields.fieldCount + 1u, expected.size());
      // Starts at 0, so the entry ahead of the numbered fields is checked too, and "none" fields
      // are compared like the rest rather than skipped.
      for (uint32_t f = 0; f < expected.size(); ++f) {
        EXPECT_EQ(cls.fields.bits[f].mask, expected[f].mask) << "field " << f;
        EXPECT_EQ(cls.fields.bits[f].shift, expected[f].shift) << "field " << f;
        // The lookup is held to the same expected values as the class record, so the two ways of
        // reaching a mask or shift cannot drift apart unnoticed. The second argument is null in
        // both calls, and only the returned value is examined.
        EXPECT_EQ(c.lookups[i].fieldMask(f, nullptr), expected[f].mask) << "lookup of field " << f;
        EXPECT_EQ(c.lookups[i].fieldShift(f, nullptr), expected[f].shift) << "lookup of field " << f;
      }
      // A single register is written with 0 elements but still occupies one id, so it is counted
      // as one. Without this the loop would skip it, and every later id would be off by one.
      const uint32_t count = row.elements == 0 ? 1 : row.elements;
      // `e` restarts for each row while `id` keeps going, which ties each element to its place in
      // the map's numbering. In tDunmar the five single registers take ids 0 to 4, so element 0 of
      // tAO_DacShadow_t has id 5 and its element 63 has id 68.
      for (uint32_t e = 0; e < count; ++e, ++id) {
        const nQVREGS000::tRegister* r = c.map->getRegister(id);
        // Must come before the uses of `r` below and must stop the test, since a null pointer
        // would be dereferenced by the very next check.
        ASSERT_NE(r, nullptr) << "id " << id;
        // Compares addresses, not contents: the register must refer to this very record in the
        // map's class table. That tells apart classes with equal contents, such as
        // tAO_Serial_Data_Structure_0_Register and tAO_Serial_Data_Structure_1_Register, whose
        // rows differ only in name.
        EXPECT_EQ(&r->getClass(), &cls) << "id " << id;
        // Without an offset the sum below would have no meaning, so shadow-only and inert rows
        // marked kNoOffset are checked only for their existence and class. A shadow-only row that
        // does have an offset, like tAO_Config_Bank_t at 0x4C, is still checked.
        if (row.offset != kNoOffset) {
          // For a single register `e` is 0 and the stride drops out: tStatus_2_Register of
          // tAI.inTimer is at 0x40 + 0x04 = 0x44, and the same row in tDI.inTimer gives 0x30 +
          // 0x04 = 0x34. For an array, element 3 of tAO_BankHwTimed_t is at 0 + 0x170 + 3 * 4 =
          // 0x17C.
          EXPECT_EQ(r->getBusOffset(), c.base + row.offset + e * row.stride) << "id " << id;
        }
      }
    }
    // `id` is now the number of registers the rows account for, 40 for the stream circuit. The
    // loop has shown that each of those ids exists; this shows that the map reports no further
    // ones after them.
    EXPECT_EQ(c.map->getRegisterCount(), id);
  }
}

}  // namespace
}  // namespace nQVTEST000
