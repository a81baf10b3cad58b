/*
 * Drives a tSupStateTracker by flags and events and checks the state it ends in. One test sets
 * flags from a bit mask and reads them back by id and by the isFlag calls. The other walks a fresh
 * tracker to a starting state with eventsToReach, then sends one event with a good or failing
 * status. Flags are set before that walk, so they must not divert it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "module/runtime/supervision/tSupStateTracker.h"
#include "tests/runtime/testPrelude.h"

namespace {

using nQVPUNT100::tSupStateTracker;

// Bit n goes to flag n, and a zero bit clears its flag: 0x2D sets flags 0, 2, 3 and 5.
void setFlags(tSupStateTracker& t, uint32_t flags) {
  tStatus2 s;
  t.setFlag0((flags & 0x01) != 0, s);
  t.setFlag1((flags & 0x02) != 0, s);
  t.setFlag2((flags & 0x04) != 0, s);
  t.setFlag3((flags & 0x08) != 0, s);
  t.setFlag4((flags & 0x10) != 0, s);
  t.setFlag5((flags & 0x20) != 0, s);
}

TEST(SupStateTracker, QueriesReadTheFlags) {
  tSupStateTracker t;
  EXPECT_EQ(t.getState(), 0);
  const uint32_t ids[] = {1, 4100, 2, 3, 4101, 4, 5, 4102, 0};
  for (uint32_t id : ids) EXPECT_FALSE(t.query(id)) << id;
  setFlags(t, 0x2D);
  // Ids 1, 2, 3 and 4 read the set flags 0, 2, 3 and 5; 4100 and 4101 read the clear flags 1 and
  // 4.
  const bool expected[] = {true, false, true, true, false, true, false, false, false};
  for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(t.query(ids[i]), expected[i]) << ids[i];
  EXPECT_TRUE(t.isFlag0Set() && t.isFlag2Set() && t.isFlag3Set() && t.isFlag5Set());
  EXPECT_FALSE(t.isFlag1Set() || t.isFlag4Set());

  tStatus2 failed;
  failed._setBareCode(-1);
  // A setter given a failing status changes nothing, whether it would clear or set the flag.
  t.setFlag0(false, failed);
  t.setFlag1(true, failed);
  EXPECT_TRUE(t.isFlag0Set());
  EXPECT_FALSE(t.isFlag1Set());
}

// The supervisor's steps that lead a fresh tracker to a state.
std::vector<uint32_t> eventsToReach(int32_t state) {
  std::vector<uint32_t> events;
  const uint32_t forward[] = {4096, 4097, 4098, 4099};
  // State 30 gives 4096, 4097, 4098; states 50, 60 and 70 take all four steps to 40 and then one
  // event more.
  for (int32_t s = 10; s <= state && s <= 40; s += 10) events.push_back(forward[s / 10 - 1]);
  if (state == 50) events.push_back(1);
  if (state == 60) events.push_back(4100);
  if (state == 70) events.push_back(2);
  return events;
}

TEST(SupStateTracker, Transitions) {
  struct tCase {
    int32_t from;
    uint32_t flags;
    uint32_t event;
    bool failing;
    int32_t to;
  };
  const tCase cases[] = {
      {0, 0, 4096, false, 10},    {10, 0, 4097, false, 20},    {20, 0, 4098, false, 30},
      {20, 0, 4098, true, 20},  // a failing prepare stays
      {30, 0, 4099, false, 40},   {40, 0, 4100, false, 60},    {40, 0, 4100, true, 40},
      {40, 0x01, 4101, true, 50}, {40, 0x20, 4101, false, 50}, {50, 0, 4101, false, 40},
      {40, 0, 4102, true, 30},    {30, 0, 4103, true, 20},  // backward steps always
      {20, 0, 4104, true, 10},    {70, 0, 4105, true, 40},     {30, 0, 4105, false, 30},
      {40, 0, 1, false, 50},      {40, 0, 1, true, 40},        {50, 0, 2, false, 70},
      {40, 0x12, 3, true, 60},    {40, 0x21, 3, false, 50},    {60, 0, 3, false, 40},
      {70, 0, 4, true, 40},       {40, 0x3F, 77, false, 40},   {40, 0, 4106, false, 40},
  };
  for (const tCase& c : cases) {
    tSupStateTracker t;
    setFlags(t, c.flags);
    tStatus2 ok;
    for (uint32_t event : eventsToReach(c.from)) t.onEvent(event, ok);
    ASSERT_EQ(t.getState(), c.from);
    tStatus2 status;
    if (c.failing) status._setBareCode(-1);
    t.validateEvent(c.event, status);
    t.onEvent(c.event, status);
    EXPECT_EQ(t.getState(), c.to) << "event " << c.event << " from " << c.from;
    // Neither call reports by itself, so the code put in comes out, even for event 77, which moves
    // nothing.
    EXPECT_EQ(status.getCode(), c.failing ? -1 : 0);
  }
}

}  // namespace
