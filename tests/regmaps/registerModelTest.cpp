// Behaviour that every register of every map shares, checked over all of
// them: field access by index against the field tables, refusal of indices
// outside a register's fields, a status that already holds an error, bus
// failures, the source file of the reports, and no allocation.
#include <gtest/gtest.h>

#include "tests/regmaps/regmapFixture.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::fieldMask;
using nQVREGS000::fieldShift;

bool sets(tRegisterKind k) {
  return k == tRegisterKind::shadowedRead || k == tRegisterKind::shadowedWrite ||
         k == tRegisterKind::shadowedReadWrite || k == tRegisterKind::shadowOnly;
}
bool writesDirectly(tRegisterKind k) { return k == tRegisterKind::directWrite || k == tRegisterKind::directReadWrite; }
bool offersWriteField(tRegisterKind k) {
  return k == tRegisterKind::shadowedWrite || k == tRegisterKind::shadowedReadWrite || writesDirectly(k);
}
bool offersReadField(tRegisterKind k) { return k != tRegisterKind::inert && k != tRegisterKind::directWrite; }
bool readsBus(tRegisterKind k) {
  return k == tRegisterKind::shadowedRead || k == tRegisterKind::shadowedReadWrite || k == tRegisterKind::directRead ||
         k == tRegisterKind::directReadWrite;
}

// Every field index of every register: a field takes exactly the values its
// lookup mask allows and puts them exactly in the mask's bits, whether in the
// shadow, in a direct write or in a read; an index that names no field (a
// gap, one past the last, far beyond) is refused with -50003 by every field
// operation, reads nothing and writes nothing.
TEST(RegisterModel, FieldAccessFollowsTheFieldTablesAndRefusesOtherIndices) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    for (uint32_t id = 0; id < map->getRegisterCount(); ++id) {
      tRegister& r = *map->getRegister(id);
      const auto& fields = r.getClass().fields;
      const tRegisterKind kind = r.getClass().kind;
      const uint32_t ones = fields.bits[0].mask;
      SCOPED_TRACE(testing::Message() << name << " register " << id);
      m.bus.setReadValue(r.getBusOffset(), 0xFFFFFFFF);
      const uint32_t n = fields.fieldCount;
      for (uint32_t index : {0u, 1u, 2u, 3u, 7u, 15u, 16u, 31u, 32u, n, n + 1, 33u, 0x80000001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        tStatus2 s;
        const uint32_t mask = fieldMask(fields, index, &s);
        const bool named = s.isSuccess() && mask != 0;
        EXPECT_EQ(s.isSuccess(), index <= n);
        if (s.isSuccess()) {
          const uint32_t lowestBit = mask == 0 ? 0u : static_cast<uint32_t>(__builtin_ctz(mask));
          EXPECT_EQ(fieldShift(fields, index, &s), lowestBit);
        }
        s.clear();
        m.bus.log.clear();
        if (!named) {
          if (sets(kind)) {
            r.setField(0, 0, nullptr);
            r.setField(index, 0, &s);
            EXPECT_THAT(s, HasCode(-50003));
            s.clear();
            EXPECT_EQ(r.getField(index, &s), ones);
            EXPECT_THAT(s, HasCode(-50003));
            s.clear();
            EXPECT_EQ(r.getField(0, nullptr), 0u);
          }
          if (offersWriteField(kind)) {
            r.writeField(index, 0, &s, 1);
            EXPECT_THAT(s, HasCode(-50003));
            s.clear();
          }
          if (offersReadField(kind)) {
            EXPECT_EQ(r.readField(index, &s), ones);
            EXPECT_THAT(s, HasCode(-50003));
            s.clear();
          }
          EXPECT_TRUE(m.bus.log.empty());
          continue;
        }
        const uint32_t shift = fieldShift(fields, index, nullptr);
        const uint32_t limit = mask >> shift;
        if (sets(kind)) {
          r.setField(0, 0, nullptr);
          r.setField(index, limit, &s);
          EXPECT_TRUE(s.isSuccess());
          EXPECT_EQ(r.getField(0, nullptr), mask);
          EXPECT_EQ(r.getField(index, nullptr), limit);
          if (limit != 0xFFFFFFFF) {
            r.setField(index, limit + 1, &s);
            EXPECT_THAT(s, HasCode(-50005));
            s.clear();
            EXPECT_EQ(r.getField(0, nullptr), mask);
          }
        }
        if (writesDirectly(kind)) {
          r.writeField(index, limit, &s, 0);
          EXPECT_TRUE(s.isSuccess());
          if (limit != 0xFFFFFFFF) {
            r.writeField(index, limit + 1, &s, 0);
            EXPECT_THAT(s, HasCode(-50005));
            s.clear();
          }
          const tBusAccess expected{'w', fields.width, r.getBusOffset(), mask};
          EXPECT_EQ(m.bus.log, (tAccessLog{expected}));
          m.bus.log.clear();
        }
        if (readsBus(kind)) {
          EXPECT_EQ(r.readField(index, &s), limit);
          EXPECT_TRUE(s.isSuccess());
          const tBusAccess expected{'r', fields.width, r.getBusOffset(), ones};
          EXPECT_EQ(m.bus.log, (tAccessLog{expected}));
        }
      }
    }
  }
}

// With an error already in the status nothing happens: no bus access, no
// report, no change of shadow or dirty flag; getField and readField answer
// 0xFFFFFFFF (0xDEADBEEF where the kind has no such operation), and refresh
// sets a shadowed read register's shadow to all ones.
TEST(RegisterModel, AnErrorAlreadyInTheStatusStopsEveryOperation) {
  tMaps m;
  for (const auto& [name, map] : m.all()) {
    for (uint32_t id = 0; id < map->getRegisterCount(); ++id) {
      tRegister& r = *map->getRegister(id);
      const tRegisterKind kind = r.getClass().kind;
      SCOPED_TRACE(testing::Message() << name << " register " << id);
      if (sets(kind)) r.setField(0, 5, nullptr);
      const bool dirty = map->isDirty(id);
      const uint32_t shadow = hasOwnGetField(r) ? r.getField(0, nullptr) : 0;
      m.bus.log.clear();
      tStatus2 s = failedStatus();
      const uint32_t failedGet = hasOwnGetField(r) ? 0xFFFFFFFFu : 0xDEADBEEFu;
      const uint32_t failedRead = offersReadField(kind) ? 0xFFFFFFFFu : 0xDEADBEEFu;
      r.setField(0, 1, &s);
      r.writeField(0, 1, &s, 1);
      r.flush(&s, 1);
      EXPECT_EQ(r.getField(1, &s), failedGet);
      EXPECT_EQ(r.readField(1, &s), failedRead);
      EXPECT_EQ(s.getCode(), -1);
      EXPECT_STREQ(s.getFile(), "earlier");
      EXPECT_EQ(map->isDirty(id), dirty);
      if (hasOwnGetField(r)) {
        EXPECT_EQ(r.getField(0, nullptr), shadow);
      }
      r.refresh(&s);
      if (kind == tRegisterKind::shadowedRead || kind == tRegisterKind::shadowedReadWrite) {
        EXPECT_EQ(r.getField(0, nullptr), r.getClass().fields.bits[0].mask);
      } else if (hasOwnGetField(r)) {
        EXPECT_EQ(r.getField(0, nullptr), shadow);
      }
      EXPECT_TRUE(m.bus.log.empty());
    }
  }
}

struct tFlushCase {
  const char* what;
  tPick pick;
};

// A write that fails leaves the register dirty, so the next flush writes
// again; one that succeeds cleans it.
TEST(RegisterModel, AFailedFlushLeavesTheRegisterDirty) {
  const tFlushCase kCases[] = {
      {"AI FIFO bypass", QV_REG(ai.tAI_Config_FIFO_Bypass_Register)},
      {"DO static output", QV_REG(dout.tStatic_Digital_Output_Register)},
      {"output timer status pushing", QV_REG(timer.tStatusPushingEnable_Register)},
      {"AO-embedded status pushing", QV_REG(ao.outTimer.tStatusPushingEnable_Register)},
      {"Dunmar order configuration", QV_REG(dunmar.tAO_Order_Config_Data_Register)},
      {"Dunmar bank hardware-timed 15", QV_REG(dunmar.tAO_BankHwTimed_t[15])},
      {"FPGA scratch", QV_REG(dunmar.commonRegs.tScratchReg)},
  };
  for (const tFlushCase& c : kCases) {
    SCOPED_TRACE(c.what);
    tMaps m;
    tRegister& r = c.pick(m);
    const tBusAccess write{'w', 32, r.getBusOffset(), 0};
    m.bus.failAt(r.getBusOffset(), -50150);
    tStatus2 s;
    r.flush(&s, 0);
    EXPECT_THAT(s, HasCode(-50150));
    EXPECT_TRUE(r.getMap()->isDirty(r.getId()));
    s.clear();
    r.flush(&s, 0);
    EXPECT_TRUE(s.isSuccess());
    EXPECT_FALSE(r.getMap()->isDirty(r.getId()));
    r.flush(&s, 0);
    EXPECT_EQ(m.bus.log, (tAccessLog{write, write}));
  }
}

// A failed bus read reports through the status; the shadow keeps what the
// bus answered.
TEST(RegisterModel, AFailedReadTravelsInTheStatus) {
  tMaps m;
  m.bus.failAt(0x40, -50150);
  tStatus2 s;
  m.ai.inTimer.tStatus_1_Register.refresh(&s);
  EXPECT_THAT(s, HasCode(-50150));
  EXPECT_EQ(m.ai.inTimer.tStatus_1_Register.getField(0, nullptr), 0xFFFFFFFFu);
  s.clear();
  m.bus.failAt(0x08, -50150);
  m.ai.tAI_FIFO_Data_Register16.readField(0, &s);
  EXPECT_THAT(s, HasCode(-50150));
}

struct tPathCase {
  tPick pick;
  const char* path;
};

// Reports carry the component and the source file of the register's block.
TEST(RegisterModel, ReportsNameTheBlocksSourceFile) {
  const tPathCase kCases[] = {
      {QV_REG(sc.tStreamQuantumReg), "dep_mirror/deps/qvkorax/includes/qvkora/tStreamCircuitRegMap"},
      {QV_REG(ai.tAI_Static_Control_i_t[7]), "dep_mirror/deps/qvkorax/includes/qvkora/tAI"},
      {QV_REG(ai.inTimer.tPersonal_Register), "dep_mirror/deps/qvkorax/includes/qvkora/tInTimer"},
      {QV_REG(ao.tAO_Serial_Control_Register), "dep_mirror/deps/qvkorax/includes/qvkora/tAO"},
      {QV_REG(ao.outTimer.tMode_1_Register), "dep_mirror/deps/qvkorax/includes/qvkora/tOutTimer"},
      {QV_REG(di.tDI_Mode_Register), "dep_mirror/deps/qvkorax/includes/qvkora/tDI"},
      {QV_REG(dout.tDO_Mode_Register), "dep_mirror/deps/qvkorax/includes/qvkora/tDO"},
      {QV_REG(dunmar.tAO_BankHwTimed_t[0]), "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDunmar"},
      {QV_REG(dunmar.commonRegs.tScratchReg), "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tQvCommonRegs"},
  };
  for (const tPathCase& c : kCases) {
    tMaps m;
    tStatus2 s;
    c.pick(m).setField(40, 0, &s);
    EXPECT_THAT(s, testing::AllOf(HasCode(-50003), AtFile(std::string(c.path))));
  }
  tMaps m;
  tStatus2 s;
  m.dunmar.directData.tSampleFifoDirectDataRegister.setField(0, 0, &s);
  EXPECT_THAT(
      s, testing::AllOf(HasCode(-50012),
                        AtFile(std::string("dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDirectDataRegMap"))));
}

TEST(RegisterModel, RegisterOperationsAllocateNothing) {
  tMaps m;
  tStatus2 s;
  tAllocationCounter counter;
  m.dout.tStatic_Digital_Output_Register.writeField(0, 0x55, &s, 0);
  m.dout.tStatic_Digital_Output_Register.flush(&s, 1);
  m.ai.inTimer.tCommand_Register.writeField(1, 1, &s, 0);
  m.ai.inTimer.tStatus_1_Register.readField(12, &s);
  m.ao.tAO_Direct_Data_t[3].writeField(0, 1, &s, 0);
  m.dunmar.tAO_BankHwTimed_t[1].setField(1, 1, &s);
  m.dunmar.tAO_BankHwTimed_t[1].flush(&s, 0);
  m.timer.tStatusPushingEnable_Register.getField(5, &s);
  EXPECT_TRUE(s.isSuccess());
  EXPECT_EQ(counter.attempts(), 0u);
}

// A map that was never bound (its construction met an error) refuses bus
// and dirty-flag work with -50004 instead of reaching through null.
TEST(RegisterModel, AnUnboundMapRefusesBusWork) {
  tRecordingBus bus;
  tStatus2 failed = failedStatus();
  nQVKORA100::tDO map(&bus, &failed);
  tStatus2 s;
  map.tStatic_Digital_Output_Register.setField(0, 1, &s);
  EXPECT_THAT(s, HasCode(-50004));
  s.clear();
  map.tDO_DirectDataRegister.writeField(0, 1, &s, 0);
  EXPECT_THAT(s, HasCode(-50004));
  s.clear();
  map.outTimer.tStatus_1_Register.refresh(&s);
  EXPECT_THAT(s, HasCode(-50004));
  EXPECT_TRUE(bus.log.empty());
}

}  // namespace
}  // namespace nQVTEST000
