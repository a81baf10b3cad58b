// Every register of every map read back row by row against the register
// tables: its id, offset, width and kind, and the one bus access its kind
// makes at the map's base plus that offset (a refresh or read for the
// readable kinds, a forced write for the writable ones, nothing for a shadow
// that never reaches the hardware or an inert register).  A read answers a
// value that fills the register's width, and the shadow must hold it after.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/regmaps/regmapFixture.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::kNoOffset;

constexpr uint32_t kNone = kNoOffset;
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
  uint32_t firstId;
  uint32_t count;
  uint32_t offset;
  uint32_t stride;
  uint8_t width;
  tRegisterKind kind;
};

// clang-format off
const tRow kStreamCircuit[] = {
    {0, 1, 0x800, 0, 32, kDR},  // tStreamControlStatusReg
    {1, 1, 0x808, 0, 32, kDR},  // tStreamPeerReg
    {2, 1, 0x810, 0, 32, kDW},  // tStreamAdditiveTransferCountReg
    {3, 1, 0x810, 0, 32, kDR},  // tStreamTransferCountReg
    {4, 1, 0x814, 0, 32, kSR},  // tStreamFifoSizeReg
    {5, 1, 0x818, 0, 32, kSR},  // tStreamFifoDecreaseReg
    {6, 1, 0x81C, 0, 32, kSR},  // tStreamTransferLimitReg
    {7, 1, 0x820, 0, 32, kSR},  // tStreamEvictionReg
    {8, 1, 0x824, 0, 32, kSR},  // tStreamTransactionLimitReg
    {9, 1, 0x828, 0, 32, kSR},  // tStreamQuantumReg
    {10, 1, 0x82C, 0, 32, kSR},  // tStreamPriorityReg
    {11, 1, 0x830, 0, 32, kSR},  // tStreamGovernorReg
    {12, 1, 0x834, 0, 32, kDR},  // tStreamDiscardReg
    {13, 1, 0x838, 0, 32, kDR},  // tStreamPacketAlignmentReg
    {14, 1, 0x840, 0, 32, kSR},  // tOutputStreamPushingControlReg
    {15, 1, 0x844, 0, 32, kSR},  // tOutputStreamPushingAddressReg
    {16, 1, 0x848, 0, 32, kSR},  // tOutputStreamPushingUpperAddressReg
    {17, 1, 0x880, 0, 32, kDR},  // tOutputStreamDebug
    {18, 1, 0x884, 0, 32, kDR},  // tOutputStreamDebug2
    {19, 1, 0x888, 0, 32, kDR},  // tOutputStreamDebug3
    {20, 1, 0x88C, 0, 32, kDR},  // tOutputStreamDebug4
    {21, 1, 0x890, 0, 32, kDR},  // tOutputStreamDebug5
    {22, 1, 0x894, 0, 32, kDR},  // tOutputStreamDebug6
    {23, 1, 0x8A0, 0, 32, kDR},  // tInputStreamDebug
    {24, 1, 0x8A4, 0, 32, kDR},  // tInputStreamDebug2
    {25, 1, 0x8A8, 0, 32, kDR},  // tInputStreamDebug3
    {26, 1, 0x8AC, 0, 32, kDR},  // tInputStreamDebug4
    {27, 1, 0x8B0, 0, 32, kDR},  // tInputStreamDebug5
    {28, 4, 0x900, 16, 32, kSR},  // tStreamPeerConfig
    {32, 4, 0x904, 16, 32, kSR},  // tStreamPeerLocalAddress
    {36, 4, 0x904, 16, 32, kSR},  // tStreamPeerStreamNumber
};
const tRow kAI[] = {
    {0, 1, 0x00, 0, 32, kSW},  // tAI_Config_FIFO_Bypass_Register
    {1, 1, 0x00, 0, 32, kSR},  // tAI_Config_FIFO_Status_Register
    {2, 1, kNone, 0, 32, kSO},  // tAI_Config_Polarity_Register
    {3, 1, 0x04, 0, 32, kSR},  // tAI_Data_FIFO_Status_Register
    {4, 1, 0x08, 0, 32, kDR},  // tAI_FIFO_Data_Register
    {5, 1, 0x08, 0, 16, kDR},  // tAI_FIFO_Data_Register16
    {6, 1, kNone, 0, 32, kSO},  // tAI_Serial_Clock_Protocol_Register
    {7, 1, kNone, 0, 32, kSO},  // tAI_Serial_CS_Protocol_Register
    {8, 1, kNone, 0, 32, kSO},  // tAI_Serial_Data_Input_Protocol_Register
    {9, 1, kNone, 0, 16, kSO},  // tAI_Serial_Control_Register
    {10, 1, kNone, 0, 16, kSO},  // tAI_Serial_Conversion_Count_Register
    {11, 1, kNone, 0, 16, kSO},  // tAI_Serial_Clock_Counter_Register
    {12, 1, kNone, 0, 16, kSO},  // tAI_ADC_Configuration_Register
    {13, 1, kNone, 0, 16, kIN},  // tAI_ProgFIFO_Flag_Register
    {14, 1, kNone, 0, 16, kSO},  // tAI_Config_FIFO_Data_Register
    {15, 8, 0x20, 1, 8, kSO},  // tAI_Static_Control_i_t
    {23, 1, kNone, 0, 32, kSO},  // tAI_Data_Mode_Register
    {24, 1, kNone, 0, 32, kSO},  // tAI_Trigger_Select_Register
    {25, 1, kNone, 0, 32, kSO},  // tAI_Trigger_Select_Register2
    {26, 1, kNone, 0, 32, kSO},  // tAI_End_of_Convert_Register
};
const tRow kAO[] = {
    {0, 8, 0x00, 4, 32, kSR},  // tAO_DacShadow_t
    {8, 16, 0x00, 4, 32, kDW},  // tAO_Direct_Data_t
    {24, 1, kNone, 0, 32, kIN},  // tAO_Order_Config_Data_Register
    {25, 1, kNone, 0, 32, kIN},  // tAO_Config_Control_Register
    {26, 1, kNone, 0, 32, kSO},  // tAO_Trigger_Select_Register
    {27, 8, 0x4C, 1, 8, kSO},  // tAO_Config_Bank_t
    {35, 1, kNone, 0, 16, kSO},  // tAO_Serial_Control_Register
    {36, 1, kNone, 0, 16, kSO},  // tAO_Serial_Clock_Counter_Register
    {37, 1, kNone, 0, 32, kIN},  // tAO_FIFO_Data_Register
    {38, 1, 0x58, 0, 32, kSR},  // tAO_FIFO_Status_Register
    {39, 1, kNone, 0, 32, kSO},  // tAO_Serial_Data_Structure_0_Register
    {40, 1, kNone, 0, 32, kSO},  // tAO_Serial_Data_Structure_1_Register
    {41, 1, kNone, 0, 32, kSO},  // tAO_Serial_Data_Structure_2_Register
    {42, 1, kNone, 0, 8, kSO},  // tAO_DMA_Select_Register
    {43, 1, 0x68, 0, 8, kSR},  // tAO_Serial_Status_Register
    {44, 1, kNone, 0, 8, kSO},  // tAO_Calibration_Register
    {45, 1, kNone, 0, 16, kSO},  // tAO_DAC_Config_Register
    {46, 1, kNone, 0, 16, kSO},  // tAO_Polarity_Config_Register
    {47, 1, kNone, 0, 16, kIN},  // tAO_ProgFIFO_Flag_Register
};
const tRow kDI[] = {
    {0, 1, 0x10, 0, 32, kSR},  // tDI_ChangeDetectStatusRegister
    {1, 1, kNone, 0, 32, kSO},  // tDI_ChangeIrqRE_Register
    {2, 1, 0x14, 0, 32, kSR},  // tDI_ChangeDetectLatchedDI_Register
    {3, 1, kNone, 0, 32, kSO},  // tDI_ChangeIrqFE_Register
    {4, 1, 0x18, 0, 16, kSR},  // tDI_ChangeDetectLatchedPFI_Register
    {5, 1, kNone, 0, 32, kSO},  // tPFI_ChangeIrq_Register
    {6, 1, kNone, 0, 32, kIN},  // tDI_ChangeDetectIRQ_Register
    {7, 1, kNone, 0, 32, kSO},  // tDI_ChangeDetectSP_Register
    {8, 1, kNone, 0, 8, kSO},  // tDI_DMA_Select_Register
    {9, 1, 0x00, 0, 32, kSR},  // tStatic_Digital_Input_Register
    {10, 1, kNone, 0, 8, kSO},  // tDI_Personality_Register
    {11, 1, 0x04, 0, 32, kSR},  // tDI_FIFO_St_Register
    {12, 1, kNone, 0, 32, kSO},  // tDI_Mode_Register
    {13, 1, 0x08, 0, 32, kSR},  // tDI_FIFO_Data_Register
    {14, 1, 0x08, 0, 16, kSR},  // tDI_FIFO_Data_Register16
    {15, 1, 0x08, 0, 8, kSR},  // tDI_FIFO_Data_Register8
    {16, 1, kNone, 0, 32, kSO},  // tDI_Mask_Enable_Register
    {17, 1, kNone, 0, 32, kSO},  // tDI_Trigger_Select_Register
    {18, 1, kNone, 0, 32, kSO},  // tDI_FilterRegisterLo
    {19, 1, kNone, 0, 32, kSO},  // tDI_FilterRegisterHi
};
const tRow kDO[] = {
    {0, 1, 0x00, 0, 32, kSR},  // tDO_FIFO_St_Register
    {1, 1, kNone, 0, 8, kSO},  // tBRAQ_DIO_Enable_Register
    {2, 1, kNone, 0, 8, kSO},  // tCDO_DMA_Select_Register
    {3, 1, 0x04, 0, 32, kSW},  // tStatic_Digital_Output_Register
    {4, 1, kNone, 0, 32, kSO},  // tDIO_Direction_Register
    {5, 1, kNone, 0, 32, kIN},  // tCDO_FIFO_Data_Register
    {6, 1, kNone, 0, 32, kSO},  // tDO_Mask_Enable_Register
    {7, 1, kNone, 0, 32, kSO},  // tDO_Mode_Register
    {8, 1, kNone, 0, 32, kSO},  // tDO_Trigger_Select_Register
    {9, 1, 0x1C, 0, 32, kDW},  // tDO_DirectDataRegister
    {10, 1, 0x20, 0, 32, kDW},  // tDO_CBEX_DirectDataRegister
    {11, 1, kNone, 0, 32, kSO},  // tDO_WDT_SafeStateRegister
    {12, 1, kNone, 0, 32, kSO},  // tDO_WDT_ModeSelect1_Register
    {13, 1, kNone, 0, 32, kSO},  // tDO_WDT_ModeSelect2_Register
    {14, 1, kNone, 0, 16, kIN},  // tDO_ProgFIFO_Flag_Register
};
const tRow kInTimer[] = {
    {0, 1, 0x00, 0, 32, kDW},  // tCommand_Register
    {1, 1, 0x00, 0, 32, kSR},  // tStatus_1_Register
    {2, 1, kNone, 0, 32, kSO},  // tMode_1_Register
    {3, 1, 0x04, 0, 32, kSR},  // tStatus_2_Register
    {4, 1, kNone, 0, 32, kSO},  // tMode_2_Register
    {5, 1, 0x08, 0, 32, kSR},  // tSI_Save_Register
    {6, 1, 0x0C, 0, 32, kSR},  // tSC_Save_Register
    {7, 1, kNone, 0, 32, kSO},  // tSI_Load_A_Register
    {8, 1, 0x10, 0, 32, kSR},  // tSI2_Save_Register
    {9, 1, kNone, 0, 32, kSO},  // tSI_Load_B_Register
    {10, 1, 0x14, 0, 16, kSR},  // tDIV_Save_Register
    {11, 1, kNone, 0, 32, kSO},  // tSC_Load_A_Register
    {12, 1, kNone, 0, 32, kSO},  // tSC_Load_B_Register
    {13, 1, 0x18, 0, 32, kSR},  // tSC_PreWaitCntRegister
    {14, 1, kNone, 0, 32, kSO},  // tSI2_Load_A_Register
    {15, 1, kNone, 0, 32, kSO},  // tSI2_Load_B_Register
    {16, 1, kNone, 0, 16, kSO},  // tDIV_Load_A_Register
    {17, 1, kNone, 0, 16, kSO},  // tPersonal_Register
    {18, 1, 0x2C, 0, 32, kDW},  // tInterrupt1_Register
    {19, 1, 0x30, 0, 32, kDW},  // tInterrupt2_Register
    {20, 1, kNone, 0, 32, kSO},  // tStatusPushingEnable_Register
    {21, 1, kNone, 0, 16, kIN},  // tReset_Register
};
const tRow kOutTimer[] = {
    {0, 1, 0x00, 0, 32, kDW},  // tCommand_1_Register
    {1, 1, 0x00, 0, 32, kSR},  // tStatus_1_Register
    {2, 1, kNone, 0, 32, kSO},  // tUI_Load_A_Register
    {3, 1, 0x04, 0, 32, kSR},  // tUI_Save_Register
    {4, 1, kNone, 0, 32, kSO},  // tUI_Load_B_Register
    {5, 1, kNone, 0, 32, kSO},  // tUC_Load_A_Register
    {6, 1, 0x0C, 0, 32, kSR},  // tUC_Save_Register
    {7, 1, kNone, 0, 32, kSO},  // tUC_Load_B_Register
    {8, 1, kNone, 0, 32, kSO},  // tBC_Load_A_Register
    {9, 1, 0x14, 0, 32, kSR},  // tBC_Save_Register
    {10, 1, kNone, 0, 32, kSO},  // tBC_Load_B_Register
    {11, 1, kNone, 0, 32, kSO},  // tMode_1_Register
    {12, 1, kNone, 0, 32, kSO},  // tMode_2_Register
    {13, 1, kNone, 0, 16, kSO},  // tPersonal_Register
    {14, 1, kNone, 0, 16, kSO},  // tOutput_Control_Register
    {15, 1, 0x28, 0, 32, kDW},  // tInterrupt1_Register
    {16, 1, 0x2C, 0, 32, kDW},  // tInterrupt2_Register
    {17, 1, 0x30, 0, 32, kSW},  // tStatusPushingEnable_Register
    {18, 1, kNone, 0, 16, kIN},  // tReset_Register
};
const tRow kCommon[] = {
    {0, 1, 0x0, 0, 32, kSR},  // tSignatureReg
    {1, 1, 0x4, 0, 32, kSR},  // tRevisionReg
    {2, 1, 0x8, 0, 32, kSR},  // tOldestCompatibleRevisionReg
    {3, 1, 0xC, 0, 32, kSRW},  // tScratchReg
};
const tRow kDirectData[] = {
    {0, 1, 0x4000, 0, 16, kDW},  // tSampleFifoDirectDataRegister
};
const tRow kDunmar[] = {
    {0, 1, 0x10, 0, 32, kDRW},  // tAO_HwFifo_Status_Register
    {1, 1, 0x14, 0, 32, kDW},  // tAO_Reset_Register
    {2, 1, 0x18, 0, 32, kSW},  // tAO_Order_Config_Data_Register
    {3, 1, 0x1C, 0, 32, kSR},  // tAO_Latched_Fifo_Count_Register
    {4, 1, 0x20, 0, 32, kSW},  // tAO_DacCooldownTimer_Register
    {5, 64, 0x30, 4, 32, kSR},  // tAO_DacShadow_t
    {69, 64, 0x30, 4, 32, kDW},  // tAO_Direct_Data_t
    {133, 1, 0x130, 0, 32, kSR},  // tAO_BankStatus_Register
    {134, 16, 0x130, 4, 32, kDW},  // tAO_SwUpdateStrobe_t
    {150, 16, 0x170, 4, 32, kSRW},  // tAO_BankHwTimed_t
};
// clang-format on

struct tMapRows {
  const tRow* rows;
  size_t count;
  uint32_t base;
};
template <size_t N>
constexpr tMapRows rowsOf(const tRow (&rows)[N], uint32_t base = 0) {
  return {rows, N, base};
}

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

uint32_t widthMask(uint8_t width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

// A value that fills every byte of the width, different per register.
uint32_t patternFor(uint32_t id, uint8_t width) { return (0xA1B2C3D4u ^ (id * 0x01010101u)) & widthMask(width); }

bool reads(tRegisterKind k) { return k == kSR || k == kSRW || k == kDR || k == kDRW; }
bool writes(tRegisterKind k) { return k == kSW || k == kSRW || k == kDW || k == kDRW; }

// The accesses of one read and one write as the register's kind makes them.
tAccessLog exercise(tRegister& r, uint32_t value) {
  tRegisterMap* map = r.getMap();
  auto& bus = *static_cast<tRecordingBus*>(map->getBus());
  bus.log.clear();
  // Each operation on a status of its own: the kinds that offer one of them
  // report the other as unsupported.
  const tRegisterKind kind = r.getClass().kind;
  tStatus2 readStatus;
  if (kind == kDR || kind == kDRW) {
    r.readField(0, &readStatus);
  } else {
    r.refresh(&readStatus);
  }
  tStatus2 writeStatus;
  if (kind == kSW || kind == kSRW) {
    r.setField(0, value, &writeStatus);
    r.flush(&writeStatus, 1);
  } else {
    r.writeField(0, value, &writeStatus, 1);
  }
  return bus.log;
}

TEST(RegisterOffsetsReadBack, EveryRegisterSitsAtItsOffsetWithItsWidthAndKind) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    const tMapRows& table = kMaps.at(name);
    uint32_t ids = 0;
    for (size_t i = 0; i < table.count; ++i) {
      const tRow& row = table.rows[i];
      for (uint32_t e = 0; e < row.count; ++e) {
        const uint32_t id = row.firstId + e;
        SCOPED_TRACE(testing::Message() << name << " register " << id);
        tRegister* r = map->getRegister(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getId(), id);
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

TEST(RegisterOffsetsReadBack, EachKindMakesItsOneAccessAtTheBasePlusTheOffset) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    const tMapRows& table = kMaps.at(name);
    for (size_t i = 0; i < table.count; ++i) {
      const tRow& row = table.rows[i];
      for (uint32_t e = 0; e < row.count; ++e) {
        const uint32_t id = row.firstId + e;
        SCOPED_TRACE(testing::Message() << name << " register " << id);
        tRegister& r = *map->getRegister(id);
        const uint32_t at = table.base + row.offset + row.stride * e;
        const uint32_t value = patternFor(id, row.width);
        m.bus.setReadValue(at, value);
        tAccessLog expected;
        if (reads(row.kind)) expected.push_back({'r', row.width, at, value});
        if (writes(row.kind)) expected.push_back({'w', row.width, at, value});
        EXPECT_EQ(exercise(r, value), expected);
        if (reads(row.kind) && row.kind != kDR && row.kind != kDRW) {
          EXPECT_EQ(r.getField(0, nullptr), value) << "the shadow holds what was read";
        }
      }
    }
  }
}

}  // namespace
}  // namespace nQVTEST000
