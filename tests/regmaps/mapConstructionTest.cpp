// What a map holds after construction: reset values and pending writes,
// element offsets, ids and lock groups, the unbound state after an error,
// the locks' life, allocation through the platform allocator, and the
// bounds-checked element access that the map's users pick elements with.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/kevau/sync.h"
#include "tests/regmaps/regmapFixture.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::kNoOffset;
using nQVREGS000::tRegisterGroup;

// Builds register maps on a recording bus and inspects them through their own queries: table
// lookups, dirty flags, offsets, ids, lock groups and bindings. The expected layout stands in
// tables that the tests walk against live maps. Open locks and live allocations are counted by the
// platform layer, so those tests compare with a value taken beforehand. The bus log mainly proves
// silence, as neither construction nor destruction may make an access. The dirty set gathered here
// covers the given map's own registers; an embedded block numbers its registers itself and is
// asked separately.
std::set<uint32_t> dirtyIds(const tRegisterMap& map) {
  std::set<uint32_t> ids;
  for (uint32_t id = 0; id < map.getRegisterCount(); ++id) {
    if (map.isDirty(id)) ids.insert(id);
  }
  return ids;
}

// Both ends are included: range(150, 165) gives 16 ids, one for each Dunmar bank hardware-timed
// element. If first is above last, the set is empty.
std::set<uint32_t> range(uint32_t first, uint32_t last) {
  std::set<uint32_t> ids;
  for (uint32_t id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

TEST(RegisterMapConstruction, RegisterCountsAndPendingWrites) {
  tMaps m;
  struct tExpected {
    uint32_t count;
    std::set<uint32_t> dirty;
  };
  // The keys must match the names that tMaps::all() hands out. An embedded block has its own
  // entry, so its registers count neither in its owner's total nor in its owner's dirty set:
  // pending id 17 of AO's output timer stands under tAO.outTimer and not under tAO.
  const std::map<std::string, tExpected> kExpected = {
      {"tStreamCircuitRegMap", {40, {}}},
      {"tAI", {27, {0}}},
      {"tAI.inTimer", {22, {}}},
      {"tAO", {48, {}}},
      {"tAO.outTimer", {19, {17}}},
      {"tDI", {20, {}}},
      {"tDI.inTimer", {22, {}}},
      {"tDO", {15, {3}}},
      {"tDO.outTimer", {19, {17}}},
      {"tOutTimer", {19, {17}}},
      {"tDunmar",
       {166,
        [] {
          std::set<uint32_t> ids = range(150, 165);
          ids.insert({2, 4});
          return ids;
        }()}},
      {"tDunmar.directData", {1, {}}},
      {"tDunmar.commonRegs", {4, {3}}},
  };
  for (const auto& [name, map] : m.all()) {
    SCOPED_TRACE(name);
    // at() throws for a name without an entry, so a map added to all() cannot slip through
    // unchecked.
    const tExpected& e = kExpected.at(name);
    EXPECT_EQ(map->getRegisterCount(), e.count);
    EXPECT_EQ(dirtyIds(*map), e.dirty);
    // Ids run from 0 to count - 1, which makes the count itself the first id without a register.
    EXPECT_EQ(map->getRegister(e.count), nullptr);
  }
  EXPECT_TRUE(m.bus.log.empty());  // construction touches no hardware
}

// The reset values that are not 0; every other shadow starts at 0.
TEST(RegisterMapConstruction, ResetValues) {
  struct tReset {
    tPick pick;
    uint32_t value;
  };
  const tReset kNonZero[] = {
      {QV_REG(ai.tAI_Serial_Clock_Counter_Register), 0x303},
      {QV_REG(ai.tAI_ADC_Configuration_Register), 0xC},
      {QV_REG(ao.tAO_DAC_Config_Register), 0x100},
      {QV_REG(ao.tAO_Polarity_Config_Register), 0x1000},
  };
  tMaps m;
  // Registers are recognised by address, which works because both loops look at the same m.
  std::set<const tRegister*> nonZero;
  for (const tReset& r : kNonZero) {
    EXPECT_EQ(r.pick(m).getField(0, nullptr), r.value);
    nonZero.insert(&r.pick(m));
  }
  for (const auto& [name, map] : m.all()) {
    for (uint32_t id = 0; id < map->getRegisterCount(); ++id) {
      const tRegister& r = *map->getRegister(id);
      // A register without its own getField answers 0xDEADBEEF instead of a shadow value and would
      // fail the comparison with 0.
      if (hasOwnGetField(r) && nonZero.count(&r) == 0) {
        EXPECT_EQ(r.getField(0, nullptr), 0u) << name << " register " << id;
      }
    }
  }
}

// Element i must have offset firstOffset + stride * i and id firstId + i. AO direct data element 5
// is thus at 0 + 4 * 5 = 0x14 with id 8 + 5 = 13. A stride of 1 belongs to the arrays of 8-bit
// registers.
struct tArrayCase {
  const char* what;
  tPick first;
  uint32_t elements;
  uint32_t firstOffset;
  uint32_t stride;
  uint32_t firstId;
  uint32_t group;      // lock group record number
  uint32_t groupSlot;  // which first-element pointer of the record is this array's
  bool alone = true;   // the record guards this array alone: its other pointer is null
};

TEST(RegisterMapConstruction, ElementsHaveOffsetsIdsAndLockGroups) {
  // Arrays can overlap on the bus and still have separate ids. Locking differs between them: AO's
  // DAC shadow and direct data both start at 0x00 but have records 1 and 2, while the Dunmar pair
  // at 0x30 shares record 1, with one array in each slot.
  const tArrayCase kArrays[] = {
      {"stream peer config", QV_REG(sc.tStreamPeerConfig[0]), 4, 0x900, 0x10, 28, 3, 0},
      {"stream peer local address", QV_REG(sc.tStreamPeerLocalAddress[0]), 4, 0x904, 0x10, 32, 2, 0},
      {"stream peer stream number", QV_REG(sc.tStreamPeerStreamNumber[0]), 4, 0x904, 0x10, 36, 1, 0},
      {"AI static control", QV_REG(ai.tAI_Static_Control_i_t[0]), 8, 0x20, 1, 15, 1, 0},
      {"AO DAC shadow", QV_REG(ao.tAO_DacShadow_t[0]), 8, 0x00, 4, 0, 1, 0},
      {"AO direct data", QV_REG(ao.tAO_Direct_Data_t[0]), 16, 0x00, 4, 8, 2, 0},
      {"AO config bank", QV_REG(ao.tAO_Config_Bank_t[0]), 8, 0x4C, 1, 27, 3, 0},
      {"Dunmar DAC shadow", QV_REG(dunmar.tAO_DacShadow_t[0]), 64, 0x30, 4, 5, 1, 0, false},
      {"Dunmar direct data", QV_REG(dunmar.tAO_Direct_Data_t[0]), 64, 0x30, 4, 69, 1, 1, false},
      {"Dunmar update strobes", QV_REG(dunmar.tAO_SwUpdateStrobe_t[0]), 16, 0x130, 4, 134, 3, 0},
      {"Dunmar bank hardware-timed", QV_REG(dunmar.tAO_BankHwTimed_t[0]), 16, 0x170, 4, 150, 2, 0},
  };
  tMaps m;
  for (const tArrayCase& a : kArrays) {
    SCOPED_TRACE(a.what);
    tRegister* first = &a.first(m);
    tRegisterMap* map = first->getMap();
    ASSERT_NE(map, nullptr);
    for (uint32_t i = 0; i < a.elements; ++i) {
      // Indexing moves by the size of a tRegister from element 0, so it relies on the elements
      // lying exactly that far apart.
      tRegister& e = first[i];
      EXPECT_EQ(e.getOffset(), a.firstOffset + a.stride * i);
      EXPECT_EQ(e.getId(), a.firstId + i);
      EXPECT_EQ(map->getRegister(a.firstId + i), &e);
      // Fatal, because the checks after it dereference the group.
      ASSERT_NE(e.getGroup(), nullptr);
      EXPECT_EQ(e.getGroup()->number, a.group);
      // Whichever element is asked, the record points back to element 0 of its array.
      EXPECT_EQ(e.getGroup()->first[a.groupSlot], first);
      if (a.alone) {
        EXPECT_EQ(e.getGroup()->first[1], nullptr);
      }
      EXPECT_NE(e.getGroup()->lock, nullptr);
    }
  }
  // These single registers belong to no array and have no lock group.
  EXPECT_EQ(m.sc.tStreamFifoSizeReg.getGroup(), nullptr);
  EXPECT_EQ(m.ao.tAO_FIFO_Status_Register.getGroup(), nullptr);
  EXPECT_EQ(m.dunmar.tAO_BankStatus_Register.getGroup(), nullptr);
  EXPECT_EQ(m.ao.tAO_Direct_Data_t[0].getGroup()->first[1], nullptr);
}

TEST(RegisterMapConstruction, EveryLockIsOpenedWithTheMapAndClosedWithIt) {
  const int64_t before = nQVKEVA100::openSyncObjects();
  {
    // Declared before the maps so that it is destroyed after them.
    tRecordingBus bus;
    nQVKORA100::tStreamCircuitRegMap sc(&bus, nullptr);
    nQVKORA100::tAI ai(&bus, nullptr);
    nQVKORA100::tAO ao(&bus, nullptr);
    nQVKORA100::tDI di(&bus, nullptr);
    nQVKORA100::tDO dout(&bus, nullptr);
    nQVTARNRLP100::tDunmar dunmar(&bus, nullptr);
    // One lock per group record: three for the stream circuit, one for AI, three for AO and three
    // for Dunmar. DI and DO add none.
    EXPECT_EQ(nQVKEVA100::openSyncObjects() - before, 3 + 1 + 3 + 3);
  }
  EXPECT_EQ(nQVKEVA100::openSyncObjects(), before);
}

// A lock that cannot be opened stays null; the map works without it and
// its record is still handed out.  The construction status is not touched.
TEST(RegisterMapConstruction, ALockThatCannotBeOpenedStaysNull) {
  tRecordingBus bus;
  tStatus2 s;
  // The single failure falls on the lock of AO's group 1. The lock of group 2 opens normally, as
  // the check on direct data shows.
  nQVKEVA100::failNextSyncOpens(-50352, 1);
  nQVKORA100::tAO ao(&bus, &s);
  EXPECT_TRUE(s.isSuccess());
  tRegisterGroup* g = ao.tAO_DacShadow_t[0].getGroup();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->number, 1u);
  EXPECT_EQ(g->lock, nullptr);
  EXPECT_NE(ao.tAO_Direct_Data_t[0].getGroup()->lock, nullptr);
  ao.tAO_Direct_Data_t[0].writeField(0, 1, &s, 0);
  EXPECT_TRUE(s.isSuccess());
  EXPECT_EQ(bus.log, (tAccessLog{W32(0, 1)}));
}

// Constructed with an error in the status, a map stays unbound: no element
// offsets or ids, no map pointers, no register table, groups unnumbered,
// embedded blocks without bus or base; its locks are opened all the same and
// closed when it is destroyed.
TEST(RegisterMapConstruction, AnErrorInTheStatusLeavesTheMapUnbound) {
  const int64_t before = nQVKEVA100::openSyncObjects();
  tRecordingBus bus;
  {
    tStatus2 s = failedStatus();
    nQVKORA100::tAO ao(&bus, &s);
    nQVTARNRLP100::tDunmar dunmar(&bus, &s);
    nQVKORA100::tOutTimer timer(&bus, &s);
    // The constructors leave the earlier error in place.
    EXPECT_EQ(s.getCode(), -1);
    // Three locks for AO and three for Dunmar; the output timer has none.
    EXPECT_EQ(nQVKEVA100::openSyncObjects() - before, 6);
    EXPECT_EQ(ao.getRegister(0), nullptr);
    // kNoOffset marks a missing id as well as a missing offset.
    EXPECT_EQ(ao.tAO_Direct_Data_t[4].getOffset(), kNoOffset);
    EXPECT_EQ(ao.tAO_Direct_Data_t[4].getId(), kNoOffset);
    EXPECT_EQ(ao.tAO_Direct_Data_t[4].getMap(), nullptr);
    EXPECT_EQ(ao.tAO_Direct_Data_t[4].getGroup(), nullptr);
    EXPECT_EQ(ao.tAO_FIFO_Status_Register.getMap(), nullptr);
    EXPECT_EQ(ao.outTimer.getBus(), nullptr);
    EXPECT_EQ(ao.outTimer.getBase(), 0u);
    EXPECT_EQ(ao.outTimer.getRegister(0), nullptr);
    EXPECT_EQ(dunmar.commonRegs.getBus(), nullptr);
    // Id 2 is pending in a bound Dunmar map, as id 17 is in a bound output timer. Here the flags
    // were not set, so both must read as not dirty.
    EXPECT_FALSE(dunmar.isDirty(2));
    EXPECT_EQ(timer.getRegister(17), nullptr);
    EXPECT_FALSE(timer.isDirty(17));
  }
  EXPECT_EQ(nQVKEVA100::openSyncObjects(), before);
  EXPECT_TRUE(bus.log.empty());
}

TEST(RegisterMapConstruction, EmbeddedBlocksAreBoundToTheMapsBusAndTheirBase) {
  tMaps m;
  struct tBinding {
    tRegisterMap* block;
    tRegisterMap* owner;
    uint32_t base;
  };
  // The base is added to a block's own offsets: the status-pushing enable register at 0x30 is
  // reached at 0x70 + 0x30 = 0xA0 in AO. Dunmar's two blocks are embedded but have base 0, and the
  // stand-alone timer is listed as its own owner.
  const tBinding kBindings[] = {{&m.ai.inTimer, &m.ai, 0x40},
                                {&m.di.inTimer, &m.di, 0x30},
                                {&m.ao.outTimer, &m.ao, 0x70},
                                {&m.dout.outTimer, &m.dout, 0x34},
                                {&m.dunmar.directData, &m.dunmar, 0},
                                {&m.dunmar.commonRegs, &m.dunmar, 0},
                                {&m.timer, &m.timer, 0}};
  for (const tBinding& b : kBindings) {
    EXPECT_EQ(b.block->getBus(), &m.bus);
    EXPECT_EQ(b.block->getBase(), b.base);
    EXPECT_EQ(b.owner->getBus(), &m.bus);
    const tRegister* first = b.block->getRegister(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMap(), b.block);  // registers belong to the block
  }
  EXPECT_EQ(m.ai.getBase(), 0u);
}

// Maps are allocated with the platform allocator and freed through their
// virtual destructor; destroying a map writes nothing, even with writes
// pending.
TEST(RegisterMapConstruction, MapsAreFreedThroughTheirVirtualDestructorAndWriteNothing) {
  tRecordingBus bus;
  const int64_t live = nQVKEVA100::liveAllocations();
  int32_t code = 0;
  tStatus2 s;
  tRegisterMap* maps[] = {
      nQVKEVA100::newObject<nQVKORA100::tStreamCircuitRegMap>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVKORA100::tAI>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVKORA100::tAO>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVKORA100::tDI>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVKORA100::tDO>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVKORA100::tOutTimer>(&code, &bus, &s),
      nQVKEVA100::newObject<nQVTARNRLP100::tDunmar>(&code, &bus, &s),
  };
  ASSERT_EQ(code, 0);
  // Index 4 is the tDO in the list above, and the cast depends on that order. The new value joins
  // the writes pending since construction, none of which may reach the bus on delete.
  static_cast<nQVKORA100::tDO*>(maps[4])->tStatic_Digital_Output_Register.setField(0, 9, &s);
  for (tRegisterMap* map : maps) delete map;
  // The count returns to its earlier value only if delete gives the memory back to the allocator
  // that newObject took it from.
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
  EXPECT_TRUE(bus.log.empty());
  EXPECT_TRUE(s.isSuccess());
}

// Users pick Direct_Data and strobe elements by channel and bank numbers
// from their settings; a number beyond the array is refused.
TEST(RegisterMapElementAccess, ElementsAreReachedOnlyWithinTheirArrays) {
  tMaps m;
  struct tCase {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, which is why they receive
    // the maps as a parameter.
    tRegister* (*get)(tMaps&, uint32_t, tStatus2*);
    tRegister* first;
    uint32_t count;
    // File that the status of a refusal must name.
    const char* path;
  };
  const tCase kCases[] = {
      {"AO direct data", [](tMaps& x, uint32_t i, tStatus2* s) { return x.ao.getDirectData(i, s); },
       &m.ao.tAO_Direct_Data_t[0], 16, "dep_mirror/deps/qvkorax/includes/qvkora/tAO"},
      {"Dunmar direct data", [](tMaps& x, uint32_t i, tStatus2* s) { return x.dunmar.getDirectData(i, s); },
       &m.dunmar.tAO_Direct_Data_t[0], 64, "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDunmar"},
      {"Dunmar update strobe", [](tMaps& x, uint32_t i, tStatus2* s) { return x.dunmar.getSwUpdateStrobe(i, s); },
       &m.dunmar.tAO_SwUpdateStrobe_t[0], 16, "dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDunmar"},
  };
  for (const tCase& c : kCases) {
    SCOPED_TRACE(c.what);
    tStatus2 s;
    EXPECT_EQ(c.get(m, 0, &s), c.first);
    EXPECT_EQ(c.get(m, c.count - 1, &s), c.first + (c.count - 1));
    EXPECT_TRUE(s.isSuccess());
    // The first index past the end, its neighbour and the largest possible one; for AO direct data
    // these are 16, 17 and 0xFFFFFFFF.
    for (uint32_t beyond : {c.count, c.count + 1, 0xFFFFFFFFu}) {
      tStatus2 refused;
      EXPECT_EQ(c.get(m, beyond, &refused), nullptr);
      EXPECT_THAT(refused, testing::AllOf(HasCode(-50150), AtFile(std::string(c.path))));
      EXPECT_EQ(c.get(m, beyond, nullptr), nullptr);
    }
    tStatus2 failed = failedStatus();
    // Index 0 is valid, so the null result comes from the error already in the status, whose code
    // must stay -1.
    EXPECT_EQ(c.get(m, 0, &failed), nullptr);
    EXPECT_EQ(failed.getCode(), -1);
  }
}

TEST(RegisterMapElementAccess, DunmarDirtyBytesByMaskedId) {
  tMaps m;
  tStatus2 s;
  // Only the low 25 bits select the byte: bit 24 is still part of the index.
  struct tCase {
    uint32_t id;
    bool dirty;
    int32_t code;
  };
  // The mask is 0x1FFFFFF: 0x2000002 and 0xFE000002 both come down to 2. 0x1000002 passes through
  // unchanged, lies beyond the 166 registers and is refused with -50003 and the answer false.
  for (const tCase& c : {tCase{2, true, 0}, tCase{0x2000000u | 2u, true, 0}, tCase{0xFE000000u | 2u, true, 0},
                         tCase{3, false, 0}, tCase{0x1000000u | 2u, false, -50003}}) {
    tStatus2 one;
    EXPECT_EQ(m.dunmar._isDirty(c.id, &one), c.dirty) << std::hex << c.id;
    EXPECT_EQ(one.getCode(), c.code) << std::hex << c.id;
  }
  // Bits 25 and 26 are dropped, leaving id 3, which the table above found not dirty.
  m.dunmar._markDirty(0x6000000u | 3u, &s);
  EXPECT_TRUE(m.dunmar.isDirty(3));
  m.dunmar._clearDirty(3, &s);
  EXPECT_FALSE(m.dunmar.isDirty(3));
  EXPECT_TRUE(s.isSuccess());
  // 166 is one past the last id, 165.
  EXPECT_FALSE(m.dunmar._isDirty(166, &s));
  EXPECT_THAT(s, testing::AllOf(HasCode(-50003),
                                AtFile(std::string("dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tDunmar"))));
  tStatus2 failed = failedStatus();
  // With an error already in the status neither call does its work: the flag is not cleared, and
  // the query answers false although id 2 is still pending. isDirty(), which takes no status,
  // shows the actual flag.
  m.dunmar._clearDirty(2, &failed);
  EXPECT_FALSE(m.dunmar._isDirty(2, &failed));
  EXPECT_TRUE(m.dunmar.isDirty(2));
}

}  // namespace
}  // namespace nQVTEST000
