// When a flush writes: a dirty register, or any register when forced; a
// clean one without force writes nothing.  The rule holds on the inline path
// (a map with a bus) and on the complete operation it leaves to (a map
// without a bus, whose write attempt reports -50004).
#include <gtest/gtest.h>

#include "tests/regmaps/regmapFixture.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

// Each step: set the register dirty or leave it clean, flush with or without
// force, and whether a write was attempted.
struct tFlushCase {
  bool dirty;
  uint32_t force;
  bool writes;
};
constexpr tFlushCase kFlushCases[] = {
    {true, 0, true},
    {false, 0, false},
    {false, 1, true},
    {true, 1, true},
};

// Makes the static output register dirty (a new shadow value) or clean (a
// flush without status clears its flag) for the case.
void prepare(nQVREGS000::tRegister& r, bool dirty, uint32_t& value) {
  r.flush(nullptr, 1);
  if (dirty) r.setField(0, ++value, nullptr);
}

TEST(FlushConditions, AMapWithABusWritesWhenDirtyOrForced) {
  tRecordingBus bus;
  nQVKORA100::tDO map(&bus, nullptr);
  nQVREGS000::tRegister& r = map.tStatic_Digital_Output_Register;
  uint32_t value = 0x40;
  for (const tFlushCase& c : kFlushCases) {
    prepare(r, c.dirty, value);
    bus.log.clear();
    tStatus2 status;
    r.flush(&status, c.force);
    EXPECT_TRUE(status.isSuccess());
    EXPECT_EQ(bus.log, c.writes ? tAccessLog{W32(0x04, value)} : tAccessLog{})
        << (c.dirty ? "dirty" : "clean") << ", force " << c.force;
    EXPECT_FALSE(map.isDirty(3));
  }
}

TEST(FlushConditions, AMapWithoutABusAttemptsTheWriteWhenDirtyOrForced) {
  nQVKORA100::tDO map(nullptr, nullptr);
  nQVREGS000::tRegister& r = map.tStatic_Digital_Output_Register;
  uint32_t value = 0x40;
  for (const tFlushCase& c : kFlushCases) {
    prepare(r, c.dirty, value);
    tStatus2 status;
    r.flush(&status, c.force);
    if (c.writes) {
      EXPECT_THAT(status, HasCode(-50004)) << (c.dirty ? "dirty" : "clean") << ", force " << c.force;
    } else {
      EXPECT_TRUE(status.isSuccess()) << (c.dirty ? "dirty" : "clean") << ", force " << c.force;
    }
    // A failed attempt leaves a dirty register dirty: a plain flush tries
    // the write again.
    EXPECT_EQ(map.isDirty(3), c.dirty);
    tStatus2 again;
    r.flush(&again, 0);
    EXPECT_EQ(again.getCode(), c.dirty ? -50004 : 0) << (c.dirty ? "dirty" : "clean") << ", force " << c.force;
  }
}

}  // namespace
}  // namespace nQVTEST000
