// Every register of every map read back row by row against the register
// tables: its id, offset, width, kind and fields, and the one bus access its
// kind makes at the map's base plus that offset (a refresh or read for the
// readable kinds, a forced write for the writable ones, nothing for a shadow
// that never reaches the hardware or an inert register).  A read answers a
// value that fills the register's width, and the shadow must hold it after.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/regmaps/regmapFixture.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::kNoOffset;

// Stands in the offset column for a register that has no place on the bus. The rows that use it
// are all shadow-only or inert, so no access is expected for them; the reverse does not hold,
// since tAI_Static_Control_i_t and tAO_Config_Bank_t are shadow-only and still carry offsets.
constexpr uint32_t kNone = kNoOffset;
// Short names for the kinds keep each table row on one line. They are also what exercise, reads
// and writes compare against, so a new kind needs an alias here and a decision in those three
// functions.
constexpr tRegisterKind kDR = tRegisterKind::directRead;
constexpr tRegisterKind kDW = tRegisterKind::directWrite;
constexpr tRegisterKind kDRW = tRegisterKind::directReadWrite;
constexpr tRegisterKind kSR = tRegisterKind::shadowedRead;
constexpr tRegisterKind kSW = tRegisterKind::shadowedWrite;
constexpr tRegisterKind kSRW = tRegisterKind::shadowedReadWrite;
constexpr tRegisterKind kSO = tRegisterKind::shadowOnly;
constexpr tRegisterKind kIN = tRegisterKind::inert;

// A register or an array: first id, element count, first offset, the
// distance between elements, width and kind.
struct tRow {
  // The elements of an array take consecutive ids from here: a row starting {28, 4, ...} covers
  // ids 28 to 31, and the next row starts at 32.
  uint32_t firstId;
  uint32_t count;
  // Relative to the register's own block, as getOffset answers it. The place of the block on the
  // bus is held apart, in tMapRows::base.
  uint32_t offset;
  // Multiplied by the element number, so a row of one register can leave it at 0.
  uint32_t stride;
  // In bits: 8, 16 or 32. It sets both the width expected in the bus log and the mask of field
  // index 0.
  uint8_t width;
  tRegisterKind kind;
  // Items are separated by a semicolon and one space and numbered from 1 without a break;
  // parseFields depends on that exact spacing. A single number is a one-bit field, and "none"
  // marks an index whose mask is 0. Index 0, the whole register, is left out because parseFields
  // adds it from the width.
  const char* fields;  // index: lowest bit-highest bit, or none
};

// clang-format off
const tRow kStreamCircuit[] = {
    {0, 1, 0x800, 0, 32, kDR, "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 8; 7: 9; 8: 10; 9: 11; 10: none; 11: 13; 12: 14; 13: 15; 14: 16; 15: 17; 16: 18"},  // tStreamControlStatusReg
    {1, 1, 0x808, 0, 32, kDR, "1: 0-7; 2: 8-15; 3: 16-23"},  // tStreamPeerReg
    {2, 1, 0x810, 0, 32, kDW, "1: 0-31"},  // tStreamAdditiveTransferCountReg
    {3, 1, 0x810, 0, 32, kDR, "1: 0-31"},  // tStreamTransferCountReg
    {4, 1, 0x814, 0, 32, kSR, "1: 0-31"},  // tStreamFifoSizeReg
    {5, 1, 0x818, 0, 32, kSR, "1: 0-31"},  // tStreamFifoDecreaseReg
    {6, 1, 0x81C, 0, 32, kSR, "1: 0-15; 2: 16-31"},  // tStreamTransferLimitReg
    {7, 1, 0x820, 0, 32, kSR, "1: 0-24; 2: 25-29; 3: 30; 4: 31"},  // tStreamEvictionReg
    {8, 1, 0x824, 0, 32, kSR, "1: 0-7; 2: 8-15"},  // tStreamTransactionLimitReg
    {9, 1, 0x828, 0, 32, kSR, "1: 0-1; 2: none; 3: 8; 4: none; 5: 28-29; 6: none; 7: 31"},  // tStreamQuantumReg
    {10, 1, 0x82C, 0, 32, kSR, "1: 0-31"},  // tStreamPriorityReg
    {11, 1, 0x830, 0, 32, kSR, "1: 0-15"},  // tStreamGovernorReg
    {12, 1, 0x834, 0, 32, kDR, "1: 0-23; 2: 24-30; 3: 31"},  // tStreamDiscardReg
    {13, 1, 0x838, 0, 32, kDR, "1: 0-15; 2: none; 3: 31"},  // tStreamPacketAlignmentReg
    {14, 1, 0x840, 0, 32, kSR, "1: 0-1; 2: 2; 3: 3"},  // tOutputStreamPushingControlReg
    {15, 1, 0x844, 0, 32, kSR, "1: 0-31"},  // tOutputStreamPushingAddressReg
    {16, 1, 0x848, 0, 32, kSR, "1: 0-31"},  // tOutputStreamPushingUpperAddressReg
    {17, 1, 0x880, 0, 32, kDR, "1: 0-3; 2: 4-7; 3: 8; 4: 9; 5: 10; 6: 11; 7: none; 8: 16-31"},  // tOutputStreamDebug
    {18, 1, 0x884, 0, 32, kDR, "1: none; 2: 8-11; 3: 12-15; 4: 16-31"},  // tOutputStreamDebug2
    {19, 1, 0x888, 0, 32, kDR, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4-7; 6: none; 7: 16-31"},  // tOutputStreamDebug3
    {20, 1, 0x88C, 0, 32, kDR, "1: 0-15; 2: 16-31"},  // tOutputStreamDebug4
    {21, 1, 0x890, 0, 32, kDR, "1: 0-15; 2: 16-31"},  // tOutputStreamDebug5
    {22, 1, 0x894, 0, 32, kDR, "1: 0-15; 2: 16-31"},  // tOutputStreamDebug6
    {23, 1, 0x8A0, 0, 32, kDR, "1: 0-3; 2: 4-7; 3: 8; 4: 9; 5: 10; 6: 11; 7: 12-15; 8: 16-31"},  // tInputStreamDebug
    {24, 1, 0x8A4, 0, 32, kDR, "1: none; 2: 1; 3: 2; 4: 3; 5: 4-7; 6: none; 7: 11; 8: none; 9: 16-31"},  // tInputStreamDebug2
    {25, 1, 0x8A8, 0, 32, kDR, "1: 0-15; 2: 16-31"},  // tInputStreamDebug3
    {26, 1, 0x8AC, 0, 32, kDR, "1: 0-15; 2: 16-31"},  // tInputStreamDebug4
    {27, 1, 0x8B0, 0, 32, kDR, "1: 0-15"},  // tInputStreamDebug5
    {28, 4, 0x900, 16, 32, kSR, "1: 0"},  // tStreamPeerConfig
    {32, 4, 0x904, 16, 32, kSR, "1: 0-27; 2: 28-31"},  // tStreamPeerLocalAddress
    {36, 4, 0x904, 16, 32, kSR, "1: none; 2: 12-21; 3: none; 4: 28-31"},  // tStreamPeerStreamNumber
};
// Ids 0 and 1 share offset 0x00, one written and the other read, and ids 4 and 5 read the same
// offset 0x08 at 32 and 16 bits. The row at id 15 holds eight byte-wide registers at 0x20 to 0x27
// which, being shadow-only, must still make no access.
const tRow kAI[] = {
    {0, 1, 0x00, 0, 32, kSW, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: 16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: none; 25: 31"},  // tAI_Config_FIFO_Bypass_Register
    {1, 1, 0x00, 0, 32, kSR, "1: 0-31"},  // tAI_Config_FIFO_Status_Register
    {2, 1, kNone, 0, 32, kSO, "1: 0-2; 2: none; 3: 4-6; 4: none; 5: 8; 6: none; 7: 12-14; 8: none; 9: 17-19; 10: 20-23; 11: none; 12: 25-27; 13: none; 14: 29-30"},  // tAI_Config_Polarity_Register
    {3, 1, 0x04, 0, 32, kSR, "1: 0-31"},  // tAI_Data_FIFO_Status_Register
    {4, 1, 0x08, 0, 32, kDR, "1: 0-31"},  // tAI_FIFO_Data_Register
    {5, 1, 0x08, 0, 16, kDR, "1: 0-15"},  // tAI_FIFO_Data_Register16
    {6, 1, kNone, 0, 32, kSO, "1: 0-28; 2: none; 3: 30; 4: 31"},  // tAI_Serial_Clock_Protocol_Register
    {7, 1, kNone, 0, 32, kSO, "1: 0-28; 2: 29; 3: 30; 4: 31"},  // tAI_Serial_CS_Protocol_Register
    {8, 1, kNone, 0, 32, kSO, "1: 0-28"},  // tAI_Serial_Data_Input_Protocol_Register
    {9, 1, kNone, 0, 16, kSO, "1: none; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8-12; 10: none; 11: 14"},  // tAI_Serial_Control_Register
    {10, 1, kNone, 0, 16, kSO, "1: 0-15"},  // tAI_Serial_Conversion_Count_Register
    {11, 1, kNone, 0, 16, kSO, "1: 0-7; 2: 8-15"},  // tAI_Serial_Clock_Counter_Register
    {12, 1, kNone, 0, 16, kSO, "1: none; 2: 1-3; 3: 4; 4: 5-6; 5: none; 6: 8; 7: none; 8: 11; 9: 12"},  // tAI_ADC_Configuration_Register
    {13, 1, kNone, 0, 16, kIN, "1: 0-11"},  // tAI_ProgFIFO_Flag_Register
    {14, 1, kNone, 0, 16, kSO, "1: 0-3; 2: 4-5; 3: 6-8; 4: 9-11; 5: 12; 6: 13; 7: 14"},  // tAI_Config_FIFO_Data_Register
    {15, 8, 0x20, 1, 8, kSO, "1: 0"},  // tAI_Static_Control_i_t
    {23, 1, kNone, 0, 32, kSO, "1: 0-3; 2: none; 3: 7; 4: 8"},  // tAI_Data_Mode_Register
    {24, 1, kNone, 0, 32, kSO, "1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31"},  // tAI_Trigger_Select_Register
    {25, 1, kNone, 0, 32, kSO, "1: none; 2: 16-21; 3: 22; 4: 23"},  // tAI_Trigger_Select_Register2
    {26, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tAI_End_of_Convert_Register
};
// The eight shadowed reads (0x00 to 0x1C) overlap the first half of the sixteen direct writes
// (0x00 to 0x3C), so an offset alone does not identify a register here; the id and the kind do.
const tRow kAO[] = {
    {0, 8, 0x00, 4, 32, kSR, "1: 0-31"},  // tAO_DacShadow_t
    {8, 16, 0x00, 4, 32, kDW, "1: 0-31"},  // tAO_Direct_Data_t
    {24, 1, kNone, 0, 32, kIN, "1: 0-3"},  // tAO_Order_Config_Data_Register
    {25, 1, kNone, 0, 32, kIN, "1: 0"},  // tAO_Config_Control_Register
    {26, 1, kNone, 0, 32, kSO, "1: none; 2: 8; 3: 9; 4: 10-15; 5: 16; 6: 17; 7: 18-23; 8: none; 9: 25; 10: 26-31"},  // tAO_Trigger_Select_Register
    {27, 8, 0x4C, 1, 8, kSO, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7"},  // tAO_Config_Bank_t
    {35, 1, kNone, 0, 16, kSO, "1: 0; 2: 1; 3: none; 4: 3; 5: none; 6: 6; 7: 7; 8: 8-12; 9: none; 10: 14"},  // tAO_Serial_Control_Register
    {36, 1, kNone, 0, 16, kSO, "1: 0-7; 2: 8-15"},  // tAO_Serial_Clock_Counter_Register
    {37, 1, kNone, 0, 32, kIN, "1: 0-31"},  // tAO_FIFO_Data_Register
    {38, 1, 0x58, 0, 32, kSR, "1: 0-31"},  // tAO_FIFO_Status_Register
    {39, 1, kNone, 0, 32, kSO, "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: 27; 15: 28-30; 16: 31"},  // tAO_Serial_Data_Structure_0_Register
    {40, 1, kNone, 0, 32, kSO, "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: 27; 15: 28-30; 16: 31"},  // tAO_Serial_Data_Structure_1_Register
    {41, 1, kNone, 0, 32, kSO, "1: 0-2; 2: 3; 3: 4-6; 4: 7; 5: 8-10; 6: 11; 7: 12-14; 8: 15; 9: 16-18; 10: 19; 11: 20-22; 12: 23; 13: 24-26; 14: 27; 15: 28-30; 16: 31"},  // tAO_Serial_Data_Structure_2_Register
    {42, 1, kNone, 0, 8, kSO, "1: none; 2: 4-7"},  // tAO_DMA_Select_Register
    {43, 1, 0x68, 0, 8, kSR, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7"},  // tAO_Serial_Status_Register
    {44, 1, kNone, 0, 8, kSO, "1: 0"},  // tAO_Calibration_Register
    {45, 1, kNone, 0, 16, kSO, "1: none; 2: 1-3; 3: none; 4: 5-7; 5: 8-10; 6: 11; 7: 12; 8: 13-14"},  // tAO_DAC_Config_Register
    {46, 1, kNone, 0, 16, kSO, "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 12"},  // tAO_Polarity_Config_Register
    {47, 1, kNone, 0, 16, kIN, "1: 0-11"},  // tAO_ProgFIFO_Flag_Register
};
// Ids 13, 14 and 15 read one offset, 0x08, at 32, 16 and 8 bits. Only the width in the logged
// access tells them apart.
const tRow kDI[] = {
    {0, 1, 0x10, 0, 32, kSR, "1: 0; 2: 1"},  // tDI_ChangeDetectStatusRegister
    {1, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tDI_ChangeIrqRE_Register
    {2, 1, 0x14, 0, 32, kSR, "1: 0-31"},  // tDI_ChangeDetectLatchedDI_Register
    {3, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tDI_ChangeIrqFE_Register
    {4, 1, 0x18, 0, 16, kSR, "1: 0-15"},  // tDI_ChangeDetectLatchedPFI_Register
    {5, 1, kNone, 0, 32, kSO, "1: 0-15; 2: 16-31"},  // tPFI_ChangeIrq_Register
    {6, 1, kNone, 0, 32, kIN, "1: 0; 2: 1; 3: none; 4: 4; 5: 5; 6: 6; 7: 7"},  // tDI_ChangeDetectIRQ_Register
    {7, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3"},  // tDI_ChangeDetectSP_Register
    {8, 1, kNone, 0, 8, kSO, "1: 0-3; 2: none; 3: 7"},  // tDI_DMA_Select_Register
    {9, 1, 0x00, 0, 32, kSR, "1: 0-31"},  // tStatic_Digital_Input_Register
    {10, 1, kNone, 0, 8, kSO, "1: none; 2: 7"},  // tDI_Personality_Register
    {11, 1, 0x04, 0, 32, kSR, "1: 0-15"},  // tDI_FIFO_St_Register
    {12, 1, kNone, 0, 32, kSO, "1: none; 2: 11; 3: 12-13; 4: 14-15"},  // tDI_Mode_Register
    {13, 1, 0x08, 0, 32, kSR, "1: 0-31"},  // tDI_FIFO_Data_Register
    {14, 1, 0x08, 0, 16, kSR, "1: 0-15"},  // tDI_FIFO_Data_Register16
    {15, 1, 0x08, 0, 8, kSR, "1: 0-7"},  // tDI_FIFO_Data_Register8
    {16, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tDI_Mask_Enable_Register
    {17, 1, kNone, 0, 32, kSO, "1: 0-5; 2: 6; 3: 7; 4: 8-13; 5: 14; 6: 15; 7: 16-21; 8: none; 9: 23; 10: 24-29; 11: none; 12: 31"},  // tDI_Trigger_Select_Register
    {18, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; 13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31"},  // tDI_FilterRegisterLo
    {19, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; 13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31"},  // tDI_FilterRegisterHi
};
// Four rows reach the bus: the read at 0x00 and the writes at 0x04, 0x1C and 0x20. The others must
// leave the log empty.
const tRow kDO[] = {
    {0, 1, 0x00, 0, 32, kSR, "1: 0-15"},  // tDO_FIFO_St_Register
    {1, 1, kNone, 0, 8, kSO, "1: 0; 2: 1; 3: 2"},  // tBRAQ_DIO_Enable_Register
    {2, 1, kNone, 0, 8, kSO, "1: none; 2: 4-7"},  // tCDO_DMA_Select_Register
    {3, 1, 0x04, 0, 32, kSW, "1: 0-31"},  // tStatic_Digital_Output_Register
    {4, 1, kNone, 0, 32, kSO, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: 16; 18: 17; 19: 18; 20: 19; 21: 20; 22: 21; 23: 22; 24: 23; 25: 24; 26: 25; 27: 26; 28: 27; 29: 28; 30: 29; 31: 30; 32: 31"},  // tDIO_Direction_Register
    {5, 1, kNone, 0, 32, kIN, "1: 0-31"},  // tCDO_FIFO_Data_Register
    {6, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tDO_Mask_Enable_Register
    {7, 1, kNone, 0, 32, kSO, "1: 0; 2: 1; 3: none; 4: 12-13; 5: 14-15"},  // tDO_Mode_Register
    {8, 1, kNone, 0, 32, kSO, "1: none; 2: 8; 3: 9; 4: 10-15; 5: 16; 6: 17; 7: 18-23; 8: none; 9: 25; 10: 26-31"},  // tDO_Trigger_Select_Register
    {9, 1, 0x1C, 0, 32, kDW, "1: 0-31"},  // tDO_DirectDataRegister
    {10, 1, 0x20, 0, 32, kDW, "1: 0-31"},  // tDO_CBEX_DirectDataRegister
    {11, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tDO_WDT_SafeStateRegister
    {12, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; 13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31"},  // tDO_WDT_ModeSelect1_Register
    {13, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19; 11: 20-21; 12: 22-23; 13: 24-25; 14: 26-27; 15: 28-29; 16: 30-31"},  // tDO_WDT_ModeSelect2_Register
    {14, 1, kNone, 0, 16, kIN, "1: 0-11"},  // tDO_ProgFIFO_Flag_Register
};
// Serves two maps, tAI.inTimer at base 0x40 and tDI.inTimer at base 0x30, so a change to a row is
// checked in both. tStatus_1_Register, for example, is expected at 0x40 in one and at 0x30 in the
// other.
const tRow kInTimer[] = {
    {0, 1, 0x00, 0, 32, kDW, "1: 0; 2: 1; 3: 2; 4: 3; 5: none; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: none; 16: 16; 17: 17; 18: 18; 19: none; 20: 20; 21: none; 22: 23; 23: 24; 24: 25; 25: none; 26: 29; 27: 30; 28: 31"},  // tCommand_Register
    {1, 1, 0x00, 0, 32, kSR, "1: none; 2: 1; 3: none; 4: 4; 5: 5; 6: 6; 7: 7; 8: 8; 9: 9; 10: 10; 11: 11; 12: 12; 13: 13; 14: 14; 15: 15; 16: 16; 17: 17; 18: none; 19: 19; 20: 20; 21: 21; 22: 22; 23: 23; 24: 24; 25: 25; 26: 26; 27: 27; 28: 28; 29: 29; 30: 30; 31: 31"},  // tStatus_1_Register
    {2, 1, kNone, 0, 32, kSO, "1: 0; 2: 1; 3: 2; 4: none; 5: 4-6; 6: 7; 7: 8; 8: 9; 9: 10; 10: none; 11: 12; 12: 13; 13: 14; 14: none; 15: 16; 16: 17; 17: none; 18: 20; 19: none; 20: 22-26; 21: none; 22: 31"},  // tMode_1_Register
    {3, 1, 0x04, 0, 32, kSR, "1: 0; 2: none; 3: 2-4; 4: none; 5: 8-9; 6: none; 7: 12-13; 8: none; 9: 15"},  // tStatus_2_Register
    {4, 1, kNone, 0, 32, kSO, "1: none; 2: 5; 3: none; 4: 7; 5: none; 6: 9; 7: 10; 8: none; 9: 17; 10: 18; 11: 19; 12: 20-21; 13: 22-23; 14: 24; 15: none; 16: 27; 17: none; 18: 29; 19: 30"},  // tMode_2_Register
    {5, 1, 0x08, 0, 32, kSR, "1: 0-31"},  // tSI_Save_Register
    {6, 1, 0x0C, 0, 32, kSR, "1: 0-31"},  // tSC_Save_Register
    {7, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSI_Load_A_Register
    {8, 1, 0x10, 0, 32, kSR, "1: 0-31"},  // tSI2_Save_Register
    {9, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSI_Load_B_Register
    {10, 1, 0x14, 0, 16, kSR, "1: 0-15"},  // tDIV_Save_Register
    {11, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSC_Load_A_Register
    {12, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSC_Load_B_Register
    {13, 1, 0x18, 0, 32, kSR, "1: 0-31"},  // tSC_PreWaitCntRegister
    {14, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSI2_Load_A_Register
    {15, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tSI2_Load_B_Register
    {16, 1, kNone, 0, 16, kSO, "1: 0-15"},  // tDIV_Load_A_Register
    {17, 1, kNone, 0, 16, kSO, "1: 0; 2: none; 3: 5; 4: none; 5: 8; 6: 9-10; 7: none; 8: 14-15"},  // tPersonal_Register
    {18, 1, 0x2C, 0, 32, kDW, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: none; 12: 22; 13: 23; 14: 24; 15: 25; 16: 26; 17: 27; 18: 28; 19: 29; 20: 30; 21: 31"},  // tInterrupt1_Register
    {19, 1, 0x30, 0, 32, kDW, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: none; 12: 22; 13: 23; 14: 24; 15: 25; 16: 26; 17: 27; 18: 28; 19: 29; 20: 30; 21: 31"},  // tInterrupt2_Register
    {20, 1, kNone, 0, 32, kSO, "1: 0-1; 2: 2-3; 3: 4-5; 4: 6-7; 5: 8-9; 6: 10-11; 7: 12-13; 8: 14-15; 9: 16-17; 10: 18-19"},  // tStatusPushingEnable_Register
    {21, 1, kNone, 0, 16, kIN, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4"},  // tReset_Register
};
// Serves three maps: tAO.outTimer, tDO.outTimer and the standalone tOutTimer.
// tStatusPushingEnable_Register is a shadowed write here, expected at 0xA0, 0x64 and 0x30 in turn,
// while the register of the same name in kInTimer is shadow-only.
const tRow kOutTimer[] = {
    {0, 1, 0x00, 0, 32, kDW, "1: 0; 2: none; 3: 4; 4: 5; 5: 6; 6: 7; 7: 8; 8: 9; 9: none; 10: 12; 11: none; 12: 14; 13: 15; 14: 16; 15: none; 16: 21; 17: 22; 18: 23; 19: 24; 20: 25; 21: 26; 22: none; 23: 29"},  // tCommand_1_Register
    {1, 1, 0x00, 0, 32, kSR, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4; 6: 5; 7: 6; 8: 7; 9: 8; 10: 9; 11: 10; 12: 11; 13: 12; 14: 13; 15: 14; 16: 15; 17: none; 18: 17; 19: none; 20: 21; 21: 22; 22: 23; 23: 24; 24: 25; 25: 26; 26: 27; 27: 28; 28: 29; 29: 30"},  // tStatus_1_Register
    {2, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tUI_Load_A_Register
    {3, 1, 0x04, 0, 32, kSR, "1: 0-31"},  // tUI_Save_Register
    {4, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tUI_Load_B_Register
    {5, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tUC_Load_A_Register
    {6, 1, 0x0C, 0, 32, kSR, "1: 0-31"},  // tUC_Save_Register
    {7, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tUC_Load_B_Register
    {8, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tBC_Load_A_Register
    {9, 1, 0x14, 0, 32, kSR, "1: 0-31"},  // tBC_Save_Register
    {10, 1, kNone, 0, 32, kSO, "1: 0-31"},  // tBC_Load_B_Register
    {11, 1, kNone, 0, 32, kSO, "1: 0; 2: 1; 3: 2; 4: 3; 5: 4-6; 6: 7; 7: none; 8: 10; 9: 11; 10: 12; 11: 13; 12: 14-15; 13: 16; 14: 17; 15: none; 16: 19; 17: none; 18: 22-26; 19: 27-28"},  // tMode_1_Register
    {12, 1, kNone, 0, 32, kSO, "1: none; 2: 2; 3: 3; 4: none; 5: 7-8; 6: none; 7: 17; 8: 18; 9: 19; 10: 20; 11: 21; 12: 22; 13: none; 14: 26; 15: 27; 16: none; 17: 29; 18: 30"},  // tMode_2_Register
    {13, 1, kNone, 0, 16, kSO, "1: none; 2: 5; 3: none; 4: 10; 5: none; 6: 12-13; 7: none; 8: 15"},  // tPersonal_Register
    {14, 1, kNone, 0, 16, kSO, "1: 0; 2: none; 3: 8-15"},  // tOutput_Control_Register
    {15, 1, 0x28, 0, 32, kDW, "1: 0; 2: 1; 3: 2; 4: none; 5: 5; 6: 6; 7: none; 8: 8; 9: 9; 10: none; 11: 16; 12: none; 13: 19; 14: 20; 15: none; 16: 23; 17: 24; 18: 25; 19: 26; 20: none; 21: 29"},  // tInterrupt1_Register
    {16, 1, 0x2C, 0, 32, kDW, "1: 0; 2: 1; 3: 2; 4: none; 5: 5; 6: 6; 7: none; 8: 8; 9: 9; 10: none; 11: 16; 12: none; 13: 19; 14: 20; 15: none; 16: 23; 17: 24; 18: 25; 19: 26; 20: none; 21: 29"},  // tInterrupt2_Register
    {17, 1, 0x30, 0, 32, kSW, "1: 0-1; 2: 2-3; 3: 4-5; 4: none; 5: 10-11; 6: 12-13; 7: none; 8: 16-17; 9: 18-19"},  // tStatusPushingEnable_Register
    {18, 1, kNone, 0, 16, kIN, "1: 0; 2: 1; 3: 2; 4: 3"},  // tReset_Register
};
// tScratchReg is both readable and writable, so its expected log holds two accesses, a read and
// then a write.
const tRow kCommon[] = {
    {0, 1, 0x0, 0, 32, kSR, "1: 0-15; 2: 16-31"},  // tSignatureReg
    {1, 1, 0x4, 0, 32, kSR, "1: 0-31"},  // tRevisionReg
    {2, 1, 0x8, 0, 32, kSR, "1: 0-31"},  // tOldestCompatibleRevisionReg
    {3, 1, 0xC, 0, 32, kSRW, "1: 0-31"},  // tScratchReg
};
const tRow kDirectData[] = {
    {0, 1, 0x4000, 0, 16, kDW, "1: 0-15"},  // tSampleFifoDirectDataRegister
};
// Read and write arrays lie over each other: ids 5 to 68 and 69 to 132 both span 0x30 to 0x12C,
// and the status register at 0x130 shares its offset with the first update strobe. Fields may
// cover less than the width; a 32-bit register with the single field 0-15 still has all 32 bits
// under index 0.
const tRow kDunmar[] = {
    {0, 1, 0x10, 0, 32, kDRW, "1: 0-17; 2: none; 3: 20; 4: 21; 5: 22; 6: 23; 7: 24"},  // tAO_HwFifo_Status_Register
    {1, 1, 0x14, 0, 32, kDW, "1: none; 2: 1; 3: 2; 4: 3; 5: none; 6: 5; 7: 6; 8: 7"},  // tAO_Reset_Register
    {2, 1, 0x18, 0, 32, kSW, "1: 0-5"},  // tAO_Order_Config_Data_Register
    {3, 1, 0x1C, 0, 32, kSR, "1: 0-17"},  // tAO_Latched_Fifo_Count_Register
    {4, 1, 0x20, 0, 32, kSW, "1: 0-5"},  // tAO_DacCooldownTimer_Register
    {5, 64, 0x30, 4, 32, kSR, "1: 0-15"},  // tAO_DacShadow_t
    {69, 64, 0x30, 4, 32, kDW, "1: 0-15"},  // tAO_Direct_Data_t
    {133, 1, 0x130, 0, 32, kSR, "1: 0-15"},  // tAO_BankStatus_Register
    {134, 16, 0x130, 4, 32, kDW, "1: 0-15"},  // tAO_SwUpdateStrobe_t
    {150, 16, 0x170, 4, 32, kSRW, "1: 0"},  // tAO_BankHwTimed_t
};
// clang-format on

struct tMapRows {
  // Points into one of the tables above, which live as long as the program; nothing is owned or
  // copied.
  const tRow* rows;
  size_t count;
  // Where the block starts on the bus. Only the access test adds it, because getOffset stays
  // relative to the block.
  uint32_t base;
};
// Taking the array by reference lets the compiler deduce the row count, so adding a row to a table
// needs no second edit. A plain pointer would not match this parameter.
template <size_t N>
constexpr tMapRows rowsOf(const tRow (&rows)[N], uint32_t base = 0) {
  return {rows, N, base};
}

// The keys must be spelled exactly as tMaps::all() names its maps, since the tests look them up
// with at(), which throws for an unknown name. A new map therefore needs an entry here before any
// of the tests can pass.
const std::map<std::string, tMapRows> kMaps = {
    {"tStreamCircuitRegMap", rowsOf(kStreamCircuit)},
    {"tAI", rowsOf(kAI)},
    {"tAI.inTimer", rowsOf(kInTimer, 0x40)},
    {"tAO", rowsOf(kAO)},
    {"tAO.outTimer", rowsOf(kOutTimer, 0x70)},
    {"tDI", rowsOf(kDI)},
    {"tDI.inTimer", rowsOf(kInTimer, 0x30)},
    {"tDO", rowsOf(kDO)},
    {"tDO.outTimer", rowsOf(kOutTimer, 0x34)},
    {"tOutTimer", rowsOf(kOutTimer)},
    {"tDunmar", rowsOf(kDunmar)},
    {"tDunmar.directData", rowsOf(kDirectData)},
    {"tDunmar.commonRegs", rowsOf(kCommon)},
};

// The full width is a case of its own because shifting a 32-bit value by 32 is undefined in C++.
// The other widths come from the shift: 8 gives 0xFF and 16 gives 0xFFFF.
uint32_t widthMask(uint8_t width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

// A value that fills every byte of the width, different per register.
uint32_t patternFor(uint32_t id, uint8_t width) { return (0xA1B2C3D4u ^ (id * 0x01010101u)) & widthMask(width); }

// This and writes() state what the access test expects, and exercise() does not use them to choose
// its calls. The two read-write kinds are in both; shadow-only and inert are in neither.
bool reads(tRegisterKind k) { return k == kSR || k == kSRW || k == kDR || k == kDRW; }
bool writes(tRegisterKind k) { return k == kSW || k == kSRW || k == kDW || k == kDRW; }

// The accesses of one read and one write as the register's kind makes them.
tAccessLog exercise(tRegister& r, uint32_t value) {
  // The bus is reached through the register's own map, so the log looked at is the one this
  // register writes to.
  tRegisterMap* map = r.getMap();
  // The cast is not checked at run time: the register must belong to a map built on a
  // tRecordingBus, as those of tMaps are expected to be.
  auto& bus = *static_cast<tRecordingBus*>(map->getBus());
  // Drops what earlier registers logged, so the returned log holds this register's accesses alone.
  bus.log.clear();
  // Each operation on a status of its own: the kinds that offer one of them
  // report the other as unsupported.
  const tRegisterKind kind = r.getClass().kind;
  // The read half comes first, and the access test lists its expected accesses in the same order.
  tStatus2 readStatus;
  // Direct kinds are read through a field, and all others are asked to refresh. That includes the
  // kinds that cannot read: calling them anyway is what lets an empty log show that they stay off
  // the bus.
  if (kind == kDR || kind == kDRW) {
    r.readField(0, &readStatus);
  } else {
    r.refresh(&readStatus);
  }
  tStatus2 writeStatus;
  // Shadowed writes take two steps, first the value into the shadow and then the flush. The 1
  // forces the write, which matters for a read-write register: the refresh above has just loaded
  // the same value, so the access must not depend on the register counting as changed.
  if (kind == kSW || kind == kSRW) {
    r.setField(0, value, &writeStatus);
    r.flush(&writeStatus, 1);
  } else {
    // Reached by the direct writes and also by shadowed reads, shadow-only and inert registers,
    // from which no write is expected. As in the read half, the refusal shows up as a missing log
    // entry.
    r.writeField(0, value, &writeStatus, 1);
  }
  // Returned by value, so the caller's log survives the clear at the start of the next call.
  return bus.log;
}

// Walks the tables rather than the maps' own lists, so the expected ids come from a source
// independent of the registers. No bus access is needed; the values are read from the register
// objects.
TEST(RegisterRowsReadBack, EveryRegisterSitsAtItsOffsetWithItsWidthAndKind) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    const tMapRows& table = kMaps.at(name);
    // Counts the registers the rows describe, to be compared with the map's own count at the end.
    // Without it, a register missing from the table would go unnoticed. For kDunmar the sum is 5 +
    // 64 + 64 + 1 + 16 + 16 = 166.
    uint32_t ids = 0;
    for (size_t i = 0; i < table.count; ++i) {
      const tRow& row = table.rows[i];
      for (uint32_t e = 0; e < row.count; ++e) {
        const uint32_t id = row.firstId + e;
        SCOPED_TRACE(testing::Message() << name << " register " << id);
        tRegister* r = map->getRegister(id);
        // Must be an ASSERT: the lines after it go through the pointer. A failure ends the whole
        // test, so the maps that follow are not checked in that run.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getId(), id);
        // The marker is kept whole and never has a stride added to it. Otherwise the elements step
        // up from the first: element 2 of tStreamPeerConfig is expected at 0x900 + 16 * 2 = 0x920.
        const uint32_t offset = row.offset == kNone ? kNone : row.offset + row.stride * e;
        EXPECT_EQ(r->getOffset(), offset);
        EXPECT_EQ(r->getClass().fields.width, row.width);
        EXPECT_EQ(r->getClass().kind, row.kind);
        ++ids;
      }
    }
    EXPECT_EQ(ids, map->getRegisterCount()) << name;
  }
}

// The mask and shift of every field index, parsed from the row's text.
std::vector<nQVREGS000::tFieldBits> parseFields(const std::string& text, uint8_t width) {
  // Index 0 is the whole register at shift 0. Starting the list with it also makes bits.size() the
  // number the next item must carry. The text "1: 0-1; 2: none; 3: 8" at width 32 ends as
  // {0xFFFFFFFF, 0}, {0x3, 0}, {0, 0}, {0x100, 8}.
  std::vector<nQVREGS000::tFieldBits> bits{{widthMask(width), 0}};
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(';', at);
    // The last item has no semicolon after it and runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    const size_t colon = item.find(':');
    const uint32_t index = static_cast<uint32_t>(std::stoul(item.substr(0, colon)));
    // Catches a skipped or repeated number in the table itself, which would shift every later
    // field by one. It is an EXPECT because gtest's ASSERT macros work only in functions that
    // return void.
    EXPECT_EQ(index, bits.size()) << text;
    // Skips the colon and exactly one space. With a second space, the comparison with "none" below
    // would fail and the text would go to stoul, which throws on it.
    const std::string range = item.substr(colon + 2);
    if (range == "none") {
      // A gap still takes a place in the list, so that the fields after it keep their index.
      bits.push_back({0, 0});
    } else {
      const size_t dash = range.find('-');
      // Without a dash the position is npos and substr takes the whole text, so "8" is read as low
      // 8 and, on the next line, high 8.
      const uint32_t low = static_cast<uint32_t>(std::stoul(range.substr(0, dash)));
      const uint32_t high = dash == std::string::npos ? low : static_cast<uint32_t>(std::stoul(range.substr(dash + 1)));
      // The bits up to high, less those below low: 8-15 gives 0xFFFF & 0xFFFFFF00 = 0xFF00. A
      // field that reaches bit 31 would need a shift by 32, which is undefined, so it takes only
      // the lower bound: 28-31 gives ~0u << 28 = 0xF0000000.
      const uint32_t mask = high == 31 ? ~0u << low : ((1u << (high + 1)) - 1u) & (~0u << low);
      bits.push_back({mask, low});
    }
    // Steps over the semicolon and the space. After the last item this lands past the end of the
    // text, which ends the loop.
    at = end + 2;
  }
  return bits;
}

// The mask and shift of every field index the register's class holds.
std::vector<nQVREGS000::tFieldBits> fieldsOf(const tRegister& r) {
  const nQVREGS000::tFieldTable& fields = r.getClass().fields;
  // fieldCount is the highest index and not the number of entries, so the table holds one more for
  // index 0. Gaps are copied too: a register whose row ends at index 7 yields eight entries.
  return std::vector<nQVREGS000::tFieldBits>(fields.bits, fields.bits + fields.fieldCount + 1);
}

// The row's text is parsed once and compared with each element of the array, so all elements must
// share the same fields.
TEST(RegisterRowsReadBack, EveryRegisterHasTheFieldsOfItsRow) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    const tMapRows& table = kMaps.at(name);
    for (size_t i = 0; i < table.count; ++i) {
      const tRow& row = table.rows[i];
      const std::vector<nQVREGS000::tFieldBits> expected = parseFields(row.fields, row.width);
      for (uint32_t e = 0; e < row.count; ++e) {
        SCOPED_TRACE(testing::Message() << name << " register " << row.firstId + e);
        const std::vector<nQVREGS000::tFieldBits> held = fieldsOf(*map->getRegister(row.firstId + e));
        // Stops before the loop below, which indexes held by the length of expected and would read
        // past its end if the register had fewer fields.
        ASSERT_EQ(held.size(), expected.size());
        for (uint32_t index = 0; index < expected.size(); ++index) {
          // Both mask and shift are compared, so a gap must hold 0 in each, as parseFields gives
          // it.
          EXPECT_EQ(held[index].mask, expected[index].mask) << "index " << index;
          EXPECT_EQ(held[index].shift, expected[index].shift) << "index " << index;
        }
      }
    }
  }
}

TEST(RegisterRowsReadBack, EachKindMakesItsOneAccessAtTheBasePlusTheOffset) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    const tMapRows& table = kMaps.at(name);
    for (size_t i = 0; i < table.count; ++i) {
      const tRow& row = table.rows[i];
      for (uint32_t e = 0; e < row.count; ++e) {
        const uint32_t id = row.firstId + e;
        SCOPED_TRACE(testing::Message() << name << " register " << id);
        tRegister& r = *map->getRegister(id);
        // tSC_Save_Register in tDI.inTimer, for example, is expected at 0x30 + 0x0C = 0x3C. For a
        // row with kNone the sum is no address of the register, and it appears in no expected
        // access.
        const uint32_t at = table.base + row.offset + row.stride * e;
        // Varies with the id, so registers that share an offset get different values.
        // tAI_FIFO_Data_Register16 (id 5, 16 bits) gets 0xA1B2C3D4 ^ 0x05050505 = 0xA4B7C6D1, cut
        // to 0xC6D1.
        const uint32_t value = patternFor(id, row.width);
        // Set anew for each register, because the answer is stored by address and an earlier
        // register at the same offset may have left its own there.
        m.bus.setReadValue(at, value);
        tAccessLog expected;
        // Read before write, as exercise() makes them. tScratchReg expects both at 0xC, each with
        // the value 0xA2B1C0D7.
        if (reads(row.kind)) expected.push_back({'r', row.width, at, value});
        if (writes(row.kind)) expected.push_back({'w', row.width, at, value});
        // Compares the whole log, so an extra access, a wrong width or a swapped order fails as
        // surely as a wrong address. For shadow-only and inert rows both sides must be empty.
        EXPECT_EQ(exercise(r, value), expected);
        // Direct kinds are left out because their reads go straight to the bus and leave no shadow
        // to look at.
        if (reads(row.kind) && row.kind != kDR && row.kind != kDRW) {
          EXPECT_EQ(r.getField(0, nullptr), value) << "the shadow holds what was read";
        }
      }
    }
  }
}

}  // namespace
}  // namespace nQVTEST000
