// What each map's registers do on the bus: the accesses of writes, flushes
// and reads (offset, width, value, order), the values read back and the
// codes reported, case by case.  Every case also runs with a null status,
// which must give the same accesses and values.
#include <gtest/gtest.h>

#include <utility>

#include "tests/regmaps/regmapFixture.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

// Drives registers through a table of scripted steps, checks what each step returns and reports,
// and at the end compares the complete bus log. A case names a register, the values the bus
// answers, the steps and the accesses they must leave. The builders below make the steps, cases()
// holds the table, and runCase() plays one case on freshly constructed maps. State carries over
// between the steps of a case, so their order matters: what one step puts in a shadow is what a
// later flush writes. Both tests replay the same table, one with a status and one without.
enum class tOp { set, write, writeForced, flush, flushForced, refresh, get, read };

// One register call with what it must report and return. The builders fill it by position, so the
// member order matters: exchanging index and value, for instance, would still compile and swap the
// two in the table.
struct tStep {
  tOp op;
  // Index 0 addresses the whole register, other indices a field. On the status-pushing enable
  // register Set(5, 3) and Set(0, 0xC00) give the same shadow, since field 5 is two bits wide at
  // bit 10.
  uint32_t index = 0;
  uint32_t value = 0;
  // Code the step's own status must hold, 0 for success. In the table -50003 goes with an index
  // the register has no field for, -50005 with a value too wide for its field, -50009 with a
  // refresh, get or read that the register does not offer, and -50012 with a set, write or flush
  // that it does not offer.
  int32_t code = 0;
  // Refused calls return something too: all ones in the register's width for an unknown index
  // (0xFF, 0xFFFF or 0xFFFFFFFF), and 0xDEADBEEF when the operation is not offered.
  uint32_t result = 0;   // of get and read
  tPick pick = nullptr;  // another register than the case's
};

// Changes the shadow and leaves the bus alone. In the FIFO bypass case Set(25, 1) adds bit 31 to
// an earlier 0x200, and 0x80000200 is logged at the next flush.
tStep Set(uint32_t i, uint32_t v, int32_t code = 0) { return {tOp::set, i, v, code}; }
// Two kinds of write appear in the table. A register with a pending flag merges the field into its
// shadow and writes if the flag is set or the value changed: after 0xC00, Write(9, 2) sends
// 0x80C00 and a repeat sends nothing. A strobe or direct register sends the field alone at each
// call: Write(18, 1) then Write(1, 1) on the input timer's command register send 0x40000 and then
// 1, not 0x40001.
tStep Write(uint32_t i, uint32_t v, int32_t code = 0) { return {tOp::write, i, v, code}; }
// Writes even if neither the shadow nor the pending flag calls for it: with 0x5A already in the
// static output, Write(0, 0x5A) is silent while WriteForced(0, 0x5A) is logged.
tStep WriteForced(uint32_t i, uint32_t v) { return {tOp::writeForced, i, v}; }
// The zeros hold the places of index and value so that code lands in its own member. A flush
// writes if a write is pending and clears the flag, so two flushes in a row on a register pending
// after construction log a single write of 0.
tStep Flush(int32_t code = 0) { return {tOp::flush, 0, 0, code}; }
tStep FlushForced() { return {tOp::flushForced}; }
// Replaces the whole shadow with the bus value, including what setField left there: on the quantum
// register 0x30000000 gives way to 0x101.
tStep Refresh(int32_t code = 0) { return {tOp::refresh, 0, 0, code}; }
// Answers from the shadow and so adds nothing to the log.
tStep Get(uint32_t i, uint32_t result, int32_t code = 0) { return {tOp::get, i, 0, code, result}; }
// On a register that is read from the bus, an accepted call costs one bus access and also updates
// the shadow, if there is one, for later gets. On a register that cannot be refreshed, such as the
// static output, the answer comes from the shadow and nothing is logged.
tStep Read(uint32_t i, uint32_t result, int32_t code = 0) { return {tOp::read, i, 0, code, result}; }
// Works on its own copy of the step, which keeps its expectations and gains another register. The
// change holds for this step; the next one without On() is back on the case's register.
tStep On(tPick pick, tStep s) {
  s.pick = pick;
  return s;
}

// Every operation of a register whose kind offers none of them.
const std::vector<tStep> kDefaultsOnly = {Set(0, 1, -50012), Write(0, 1, -50012),        Flush(-50012),
                                          Refresh(-50009),   Get(0, 0xDEADBEEF, -50009), Read(0, 0xDEADBEEF, -50009)};

struct tCase {
  const char* what;
  // Looks the register up in the maps it is given instead of holding a reference, so one table can
  // serve maps built anew for each run.
  tPick pick;
  // Offsets are as seen on the bus, with an embedded block's base included: the output timer's
  // register at 0x14 is listed at 0x84 for AO, whose timer sits at 0x70. Narrower accesses get the
  // low bits, so 0x12345678 at 0x08 reads as 0x5678 in 16 bits and 0x78 in 8.
  std::vector<std::pair<uint32_t, uint32_t>> reads;  // offset, value every read there answers
  // Refused steps among accepted ones also check that the shadow is left alone: after Set(2,
  // 0x10000, -50005) on the PFI change interrupt register, Get(0) still gives 0xFFFF1234.
  std::vector<tStep> steps;
  // The complete log in order, so an extra access fails just as a missing one does. Refused steps
  // have no entry: the control status case makes five reads, three of them refused, and lists two
  // accesses.
  tAccessLog accesses;
};

// Built at the first call and shared by both tests. Entries that use kDefaultsOnly copy it at that
// moment; because the call comes from inside a test, that namespace-scope vector is already
// constructed.
const std::vector<tCase>& cases() {
  // Several cases for registers pending after construction begin with Flush(), which takes the
  // initial write of 0 out of the way before the rules for changed values are tried. The scratch
  // case lets Write(0, 0) send it instead: the value equals the shadow, but the pending flag is
  // still set.
  static const std::vector<tCase> kCases = {
      // ---- stream circuit
      {"additive transfer count is written directly; nothing else",
       QV_REG(sc.tStreamAdditiveTransferCountReg),
       {},
       {Write(1, 0x1234), Write(0, 0xFFFFFFFF), Write(2, 1, -50003), Refresh(-50009), Get(0, 0xDEADBEEF, -50009),
        Read(0, 0xDEADBEEF, -50009), Set(1, 1, -50012), Flush(-50012)},
       {W32(0x810, 0x1234), W32(0x810, 0xFFFFFFFF)}},
      {"transfer count is read at every call",
       QV_REG(sc.tStreamTransferCountReg),
       {{0x810, 0xABCD}},
       {Read(0, 0xABCD), Read(1, 0xABCD), Read(2, 0xFFFFFFFF, -50003)},
       {R32(0x810, 0xABCD), R32(0x810, 0xABCD)}},
      {"control status fields of a fresh read; gaps and index 17 refused",
       QV_REG(sc.tStreamControlStatusReg),
       {{0x800, 0x40001}},
       {Read(16, 1), Read(1, 1), Read(5, 0xFFFFFFFF, -50003), Read(10, 0xFFFFFFFF, -50003),
        Read(17, 0xFFFFFFFF, -50003)},
       {R32(0x800, 0x40001), R32(0x800, 0x40001)}},
      {"a shadowed read register's shadow changes by setField until the next refresh",
       QV_REG(sc.tStreamQuantumReg),
       {{0x828, 0x101}},
       {Set(5, 3), Get(0, 0x30000000), Set(5, 4, -50005), Get(2, 0xFFFFFFFF, -50003), Flush(-50012),
        Write(5, 1, -50012), Refresh(), Get(0, 0x101), Get(3, 1)},
       {R32(0x828, 0x101)}},
      {"peer elements read at their own offsets into separate shadows",
       QV_REG(sc.tStreamPeerStreamNumber[3]),
       {{0x934, 0x12345678}, {0x930, 1}},
       {Read(2, 0x345), On(QV_REG(sc.tStreamPeerLocalAddress[3]), Get(0, 0)),
        On(QV_REG(sc.tStreamPeerLocalAddress[3]), Refresh()), On(QV_REG(sc.tStreamPeerLocalAddress[3]), Get(2, 1)),
        On(QV_REG(sc.tStreamPeerConfig[3]), Read(1, 1))},
       {R32(0x934, 0x12345678), R32(0x934, 0x12345678), R32(0x930, 1)}},

      // ---- AI
      {"FIFO bypass: pending after construction, then written only when dirty",
       QV_REG(ai.tAI_Config_FIFO_Bypass_Register),
       {},
       {Flush(), Flush(), Write(10, 1), Flush(), Set(25, 1), Set(24, 1, -50003), Set(3, 2, -50005), Flush(),
        Get(0, 0x80000200), Read(25, 1), Refresh(-50009)},
       {W32(0x00, 0), W32(0x00, 0x200), W32(0x00, 0x80000200)}},
      {"ADC configuration: reset value, width and field checks, never on the bus",
       QV_REG(ai.tAI_ADC_Configuration_Register),
       {},
       {Get(0, 0xC), Set(0, 0x10000, -50005), Get(1, 0xFFFF, -50003), Set(2, 7), Get(0, 0xE), Flush(-50012),
        Refresh(-50009), Write(2, 1, -50012)},
       {}},
      {"serial clock counter resets to 0x303",
       QV_REG(ai.tAI_Serial_Clock_Counter_Register),
       {},
       {Get(1, 3), Get(2, 3), Get(0, 0x303)},
       {}},
      {"8-bit static control element",
       QV_REG(ai.tAI_Static_Control_i_t[2]),
       {},
       {Set(1, 2, -50005), Set(0, 0x100, -50005), Get(5, 0xFF, -50003), Set(1, 1), Get(0, 1), Flush(-50012)},
       {}},
      {"FIFO data in two widths at 0x08",
       QV_REG(ai.tAI_FIFO_Data_Register16),
       {{0x08, 0x12345678}},
       {Read(1, 0x5678), Read(0, 0x5678), Read(2, 0xFFFF, -50003),
        On(QV_REG(ai.tAI_FIFO_Data_Register), Read(1, 0x12345678))},
       {R16(0x08, 0x5678), R16(0x08, 0x5678), R32(0x08, 0x12345678)}},
      {"FIFO status registers",
       QV_REG(ai.tAI_Config_FIFO_Status_Register),
       {{0x00, 5}, {0x04, 6}},
       {Refresh(), Get(0, 5), On(QV_REG(ai.tAI_Data_FIFO_Status_Register), Read(1, 6)), Flush(-50012)},
       {R32(0x00, 5), R32(0x04, 6)}},
      {"inert ProgFIFO flag register", QV_REG(ai.tAI_ProgFIFO_Flag_Register), {}, kDefaultsOnly, {}},
      {"input timer command strobes at base 0x40",
       QV_REG(ai.inTimer.tCommand_Register),
       {},
       {Write(18, 1), Write(1, 1), Write(18, 2, -50005), Write(5, 1, -50003), Write(0, 0xFFFFFFFF), Write(28, 1),
        Set(1, 1, -50012), Flush(-50012), Get(0, 0xDEADBEEF, -50009)},
       {W32(0x40, 0x40000), W32(0x40, 1), W32(0x40, 0xFFFFFFFF), W32(0x40, 0x80000000)}},
      {"input timer status 1 at base 0x40",
       QV_REG(ai.inTimer.tStatus_1_Register),
       {{0x40, 0x9000}},
       {Read(12, 1), Read(15, 1), Read(18, 0xFFFFFFFF, -50003), Read(1, 0xFFFFFFFF, -50003), Get(0, 0x9000), Get(10, 0),
        Flush(-50012), Write(0, 1, -50012)},
       {R32(0x40, 0x9000), R32(0x40, 0x9000)}},

      // ---- AO
      {"DAC and polarity configuration reset values",
       QV_REG(ao.tAO_DAC_Config_Register),
       {},
       {Get(0, 0x100), Get(5, 1), Get(7, 0), On(QV_REG(ao.tAO_Polarity_Config_Register), Get(6, 1)),
        On(QV_REG(ao.tAO_Polarity_Config_Register), Get(5, 0xFFFF, -50003))},
       {}},
      {"direct data element 5 writes at 0x14 at every call",
       QV_REG(ao.tAO_Direct_Data_t[5]),
       {},
       {Write(1, 0x8000), WriteForced(0, 7), Write(0, 7), Write(2, 1, -50003), Flush(-50012), Set(0, 1, -50012),
        Read(1, 0xDEADBEEF, -50009)},
       {W32(0x14, 0x8000), W32(0x14, 7), W32(0x14, 7)}},
      {"DAC shadow element 5 reads 0x14 into its shadow",
       QV_REG(ao.tAO_DacShadow_t[5]),
       {{0x14, 0xBEEF}},
       {Read(1, 0xBEEF), Get(1, 0xBEEF), Write(1, 1, -50012)},
       {R32(0x14, 0xBEEF)}},
      {"FIFO status at 0x58", QV_REG(ao.tAO_FIFO_Status_Register), {{0x58, 9}}, {Refresh(), Get(1, 9)}, {R32(0x58, 9)}},
      {"serial status reads 8 bits at 0x68",
       QV_REG(ao.tAO_Serial_Status_Register),
       {{0x68, 0x04}},
       {Read(3, 1), Get(0, 4), Read(9, 0xFF, -50003)},
       {R8(0x68, 4)}},
      {"trigger select fields",
       QV_REG(ao.tAO_Trigger_Select_Register),
       {},
       {Set(1, 0, -50003), Set(4, 64, -50005), Set(4, 63), Get(0, 0xFC00), Flush(-50012)},
       {}},
      {"config bank element is 8 bits wide",
       QV_REG(ao.tAO_Config_Bank_t[0]),
       {},
       {Set(0, 0x100, -50005), Set(8, 1), Get(0, 0x80)},
       {}},
      {"inert FIFO data register", QV_REG(ao.tAO_FIFO_Data_Register), {}, kDefaultsOnly, {}},
      {"embedded output timer at base 0x70",
       QV_REG(ao.outTimer.tBC_Save_Register),
       {{0x84, 3}},
       {Refresh(), On(QV_REG(ao.outTimer.tStatusPushingEnable_Register), Flush())},
       {R32(0x84, 3), W32(0xA0, 0)}},

      // ---- DI
      {"FIFO data in three widths at 0x08, each with its own shadow",
       QV_REG(di.tDI_FIFO_Data_Register8),
       {{0x08, 0x12345678}},
       {Read(1, 0x78), On(QV_REG(di.tDI_FIFO_Data_Register16), Read(1, 0x5678)),
        On(QV_REG(di.tDI_FIFO_Data_Register), Read(1, 0x12345678)), Get(0, 0x78),
        On(QV_REG(di.tDI_FIFO_Data_Register16), Get(0, 0x5678))},
       {R8(0x08, 0x78), R16(0x08, 0x5678), R32(0x08, 0x12345678)}},
      {"change-detect status",
       QV_REG(di.tDI_ChangeDetectStatusRegister),
       {{0x10, 2}},
       {Read(2, 1), Read(3, 0xFFFFFFFF, -50003), Flush(-50012), Write(0, 0, -50012)},
       {R32(0x10, 2)}},
      {"FIFO status word",
       QV_REG(di.tDI_FIFO_St_Register),
       {{0x04, 0xABCD1234}},
       {Read(1, 0x1234), Get(0, 0xABCD1234)},
       {R32(0x04, 0xABCD1234)}},
      {"latched DI and PFI, static input",
       QV_REG(di.tDI_ChangeDetectLatchedPFI_Register),
       {{0x18, 0x1234}, {0x14, 7}, {0x00, 0xF0F0}},
       {Read(1, 0x1234), On(QV_REG(di.tDI_ChangeDetectLatchedDI_Register), Refresh()),
        On(QV_REG(di.tStatic_Digital_Input_Register), Refresh()),
        On(QV_REG(di.tStatic_Digital_Input_Register), Get(0, 0xF0F0))},
       {R16(0x18, 0x1234), R32(0x14, 7), R32(0x00, 0xF0F0)}},
      {"8-bit personality and DMA select",
       QV_REG(di.tDI_Personality_Register),
       {},
       {Set(2, 1), Get(0, 0x80), Set(1, 0, -50003), Set(2, 2, -50005), Get(1, 0xFF, -50003),
        On(QV_REG(di.tDI_DMA_Select_Register), Set(3, 1)), On(QV_REG(di.tDI_DMA_Select_Register), Get(0, 0x80)),
        On(QV_REG(di.tDI_DMA_Select_Register), Set(1, 16, -50005)),
        On(QV_REG(di.tDI_DMA_Select_Register), Set(0, 0x100, -50005))},
       {}},
      {"PFI change interrupt halves",
       QV_REG(di.tPFI_ChangeIrq_Register),
       {},
       {Set(1, 0x1234), Set(2, 0xFFFF), Get(0, 0xFFFF1234), Set(2, 0x10000, -50005), Get(0, 0xFFFF1234)},
       {}},
      {"inert change-detect IRQ register", QV_REG(di.tDI_ChangeDetectIRQ_Register), {}, kDefaultsOnly, {}},
      {"embedded input timer at base 0x30",
       QV_REG(di.inTimer.tSC_PreWaitCntRegister),
       {{0x48, 1}, {0x44, 2}, {0x34, 0x801C}},
       {Refresh(), On(QV_REG(di.inTimer.tDIV_Save_Register), Refresh()),
        On(QV_REG(di.inTimer.tStatus_2_Register), Read(3, 7)), On(QV_REG(di.inTimer.tStatus_2_Register), Get(9, 1)),
        On(QV_REG(di.inTimer.tInterrupt1_Register), Write(12, 1)),
        On(QV_REG(di.inTimer.tInterrupt2_Register), Write(12, 1)),
        On(QV_REG(di.inTimer.tInterrupt1_Register), Write(11, 1, -50003))},
       {R32(0x48, 1), R16(0x44, 2), R32(0x34, 0x801C), W32(0x5C, 0x400000), W32(0x60, 0x400000)}},

      // ---- DO
      {"static output: pending after construction",
       QV_REG(dout.tStatic_Digital_Output_Register),
       {},
       {Flush(), Flush(), FlushForced()},
       {W32(0x04, 0), W32(0x04, 0)}},
      {"static output: written when changed, forced or dirty",
       QV_REG(dout.tStatic_Digital_Output_Register),
       {},
       {Flush(), Set(0, 0x5A), Flush(), Write(0, 0x5A), WriteForced(0, 0x5A), Write(1, 0xA5), Flush(), Set(0, 7),
        Set(0, 7), Flush(), Set(2, 0, -50003), Read(1, 7), Refresh(-50009)},
       {W32(0x04, 0), W32(0x04, 0x5A), W32(0x04, 0x5A), W32(0x04, 0xA5), W32(0x04, 7)}},
      {"direct data registers",
       QV_REG(dout.tDO_DirectDataRegister),
       {},
       {Write(1, 0xFF), Write(2, 1, -50003), On(QV_REG(dout.tDO_CBEX_DirectDataRegister), Write(0, 3))},
       {W32(0x1C, 0xFF), W32(0x20, 3)}},
      {"FIFO status word",
       QV_REG(dout.tDO_FIFO_St_Register),
       {{0x00, 0x12345678}},
       {Read(1, 0x5678), Get(0, 0x12345678), Read(2, 0xFFFFFFFF, -50003)},
       {R32(0x00, 0x12345678)}},
      {"direction: 32 one-bit fields",
       QV_REG(dout.tDIO_Direction_Register),
       {},
       {Set(32, 1), Set(1, 1), Get(0, 0x80000001), Set(33, 1, -50003), Set(5, 2, -50005)},
       {}},
      {"8-bit enable and mode fields",
       QV_REG(dout.tBRAQ_DIO_Enable_Register),
       {},
       {Set(3, 1), Get(0, 4), Get(4, 0xFF, -50003), Set(0, 0x100, -50005),
        On(QV_REG(dout.tDO_Mode_Register), Set(3, 1, -50003)), On(QV_REG(dout.tDO_Mode_Register), Set(5, 3)),
        On(QV_REG(dout.tDO_Mode_Register), Get(0, 0xC000))},
       {}},
      {"inert FIFO data register", QV_REG(dout.tCDO_FIFO_Data_Register), {}, kDefaultsOnly, {}},
      {"embedded output timer at base 0x34",
       QV_REG(dout.outTimer.tBC_Save_Register),
       {{0x48, 3}},
       {Refresh(), On(QV_REG(dout.outTimer.tInterrupt1_Register), Write(11, 1))},
       {R32(0x48, 3), W32(0x5C, 0x10000)}},

      // ---- stand-alone output timer
      {"interrupt acknowledges",
       QV_REG(timer.tInterrupt1_Register),
       {},
       {Write(11, 1), Write(21, 1), Write(21, 2, -50005), Write(4, 1, -50003),
        On(QV_REG(timer.tInterrupt2_Register), Write(11, 1))},
       {W32(0x28, 0x10000), W32(0x28, 0x20000000), W32(0x2C, 0x10000)}},
      {"command strobes",
       QV_REG(timer.tCommand_1_Register),
       {},
       {Write(23, 1), Write(16, 1), Write(2, 1, -50003)},
       {W32(0x00, 0x20000000), W32(0x00, 0x200000)}},
      {"status-pushing enable: pending after construction",
       QV_REG(timer.tStatusPushingEnable_Register),
       {},
       {Flush(), Flush(), FlushForced()},
       {W32(0x30, 0), W32(0x30, 0)}},
      {"status-pushing enable: fields, dirty flag and writes",
       QV_REG(timer.tStatusPushingEnable_Register),
       {},
       {Flush(), Set(5, 3), Set(5, 4, -50005), Set(4, 0, -50003), Set(7, 0, -50003), Set(0, 0xC00), Flush(),
        Set(0, 0xC00), Flush(), Write(9, 2), Write(9, 2), Refresh(-50009), Read(5, 3), Get(9, 2)},
       {W32(0x30, 0), W32(0x30, 0xC00), W32(0x30, 0x80C00)}},
      {"status 1 with gaps",
       QV_REG(timer.tStatus_1_Register),
       {{0x00, 0x40020000}},
       {Read(18, 1), Read(17, 0xFFFFFFFF, -50003), Read(30, 0xFFFFFFFF, -50003), Read(29, 1)},
       {R32(0x00, 0x40020000), R32(0x00, 0x40020000)}},
      {"output control and mode fields",
       QV_REG(timer.tOutput_Control_Register),
       {},
       {Set(3, 0xFF), Get(0, 0xFF00), Set(3, 0x100, -50005), Set(2, 0, -50003), Get(2, 0xFFFF, -50003),
        On(QV_REG(timer.tMode_1_Register), Set(19, 3)), On(QV_REG(timer.tMode_1_Register), Get(0, 0x18000000)),
        On(QV_REG(timer.tMode_1_Register), Flush(-50012))},
       {}},
      {"inert reset register", QV_REG(timer.tReset_Register), {}, kDefaultsOnly, {}},

      // ---- Dunmar FPGA
      {"hardware FIFO status: direct read-write",
       QV_REG(dunmar.tAO_HwFifo_Status_Register),
       {{0x10, 0xFFFFFFFF}},
       {Write(3, 1), Write(2, 1, -50003), Write(1, 0x40000, -50005), Read(1, 0x3FFFF), Read(2, 0xFFFFFFFF, -50003),
        Set(1, 1, -50012), Flush(-50012)},
       {W32(0x10, 0x100000), R32(0x10, 0xFFFFFFFF)}},
      {"reset strobes",
       QV_REG(dunmar.tAO_Reset_Register),
       {},
       {Write(8, 1), Write(2, 1), Write(8, 0), Write(5, 1, -50003), Write(1, 1, -50003)},
       {W32(0x14, 0x80), W32(0x14, 0x2), W32(0x14, 0)}},
      {"order configuration: pending after construction, read from the shadow",
       QV_REG(dunmar.tAO_Order_Config_Data_Register),
       {},
       {Flush(), Flush(), Write(1, 64, -50005), Write(1, 5), Read(1, 5),
        On(QV_REG(dunmar.tAO_DacCooldownTimer_Register), Flush())},
       {W32(0x18, 0), W32(0x18, 5), W32(0x20, 0)}},
      {"DAC shadow and direct data element 7 share 0x4C",
       QV_REG(dunmar.tAO_DacShadow_t[7]),
       {{0x4C, 5}},
       {Read(1, 5), On(QV_REG(dunmar.tAO_Direct_Data_t[7]), Write(1, 9)),
        On(QV_REG(dunmar.tAO_Direct_Data_t[7]), Write(1, 9)),
        On(QV_REG(dunmar.tAO_Direct_Data_t[63]), Write(0, 0xFFFFFFFF))},
       {R32(0x4C, 5), W32(0x4C, 9), W32(0x4C, 9), W32(0x12C, 0xFFFFFFFF)}},
      {"bank hardware-timed element 15: pending after construction",
       QV_REG(dunmar.tAO_BankHwTimed_t[15]),
       {},
       {Flush(), Flush(), Write(1, 1), Write(1, 1), Write(1, 0), Set(1, 1), Flush(), Write(1, 2, -50005)},
       {W32(0x1AC, 0), W32(0x1AC, 1), W32(0x1AC, 0), W32(0x1AC, 1)}},
      {"bank strobe and bank status share 0x130",
       QV_REG(dunmar.tAO_SwUpdateStrobe_t[0]),
       {{0x130, 3}},
       {Write(0, 6), On(QV_REG(dunmar.tAO_SwUpdateStrobe_t[15]), Write(1, 1)),
        On(QV_REG(dunmar.tAO_BankStatus_Register), Read(1, 3))},
       {W32(0x130, 6), W32(0x16C, 1), R32(0x130, 3)}},
      {"common block: signature fields, revision gaps",
       QV_REG(dunmar.commonRegs.tSignatureReg),
       {},
       {Set(2, 0x10000, -50005), Set(1, 0x1234), Set(2, 0xABCD), Get(0, 0xABCD1234),
        On(QV_REG(dunmar.commonRegs.tRevisionReg), Get(2, 0xFFFFFFFF, -50003))},
       {}},
      {"common block: scratch is pending after construction",
       QV_REG(dunmar.commonRegs.tScratchReg),
       {{0xC, 7}},
       {Write(0, 0), Write(0, 0), WriteForced(0, 0), Read(1, 7)},
       {W32(0xC, 0), W32(0xC, 0), R32(0xC, 7)}},
      {"direct-data register: 16-bit writes at 0x4000",
       QV_REG(dunmar.directData.tSampleFifoDirectDataRegister),
       {},
       {Write(1, 0xFFFF), Write(1, 0xFFFF), Write(0, 0x10000, -50005), Write(1, 0x10000, -50005), Set(0, 1, -50012),
        Read(0, 0xDEADBEEF, -50009)},
       {W16(0x4000, 0xFFFF), W16(0x4000, 0xFFFF)}},
  };
  return kCases;
}

// The checks are not fatal, so after a wrong step the rest still run. As steps build on each
// other, later failures in a case may just follow from the first.
void runCase(const tCase& c, bool withStatus) {
  // New maps bring back the reset shadows, the pending flags and an empty log. With shared maps,
  // one case's writes would decide whether the next case's flush reaches the bus.
  tMaps m;
  // Must come before the steps, as a read takes its value when it happens. Doing it after
  // construction loses nothing, since construction makes no accesses.
  for (const auto& [offset, value] : c.reads) m.bus.setReadValue(offset, value);
  size_t n = 0;
  for (const tStep& s : c.steps) {
    SCOPED_TRACE(testing::Message() << "step " << n++ << (withStatus ? "" : " (null status)"));
    tRegister& r = (s.pick != nullptr ? s.pick : c.pick)(m);
    // A new status per step, so the code compared below belongs to this step and a refusal is not
    // carried into the next call.
    tStatus2 status;
    tStatus2* st = withStatus ? &status : nullptr;
    uint32_t result = 0;
    switch (s.op) {
      case tOp::set:
        r.setField(s.index, s.value, st);
        break;
      case tOp::write:
        // The last argument is the force flag; the forced variant below differs in nothing else.
        r.writeField(s.index, s.value, st, 0);
        break;
      case tOp::writeForced:
        r.writeField(s.index, s.value, st, 1);
        break;
      case tOp::flush:
        r.flush(st, 0);
        break;
      case tOp::flushForced:
        r.flush(st, 1);
        break;
      case tOp::refresh:
        r.refresh(st);
        break;
      case tOp::get:
        result = r.getField(s.index, st);
        break;
      case tOp::read:
        result = r.readField(s.index, st);
        break;
    }
    // Refused gets and reads are compared as well, because a caller without a status has just this
    // value to go by.
    if (s.op == tOp::get || s.op == tOp::read) {
      EXPECT_EQ(result, s.result) << std::hex << result;
    }
    // In the run without a status the local one is untouched and would show success even for
    // refused steps.
    if (withStatus) {
      EXPECT_EQ(status.getCode(), s.code);
    }
  }
  // Compared once, after the last step, so a mismatch is reported with the case's name but without
  // a step number.
  EXPECT_EQ(m.bus.log, c.accesses);
}

TEST(RegisterMapAccess, EachCaseGivesExactlyItsBusAccesses) {
  for (const tCase& c : cases()) {
    SCOPED_TRACE(c.what);
    runCase(c, true);
  }
}

// Refused steps are the telling ones here: with nowhere to put the code, they must still return
// 0xDEADBEEF or all ones and stay off the bus.
TEST(RegisterMapAccess, ANullStatusChangesNothingButTheReports) {
  for (const tCase& c : cases()) {
    SCOPED_TRACE(c.what);
    runCase(c, false);
  }
}

}  // namespace
}  // namespace nQVTEST000
