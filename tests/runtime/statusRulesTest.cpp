/*
 * Applies one table of report pairs to the ways a status can receive a code: direct reports, plain
 * integers, and merges from another status or a bare code. The same result is expected from each,
 * and the line number shows which report's location was kept. The last test checks that a refused
 * report costs no allocation.
 */
#include <gtest/gtest.h>

#include "module/runtime/status/setStatus.h"
#include "tests/runtime/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

struct tCase {
  int32_t first;
  int32_t second;
  int32_t result;
  uint32_t line;  // the line of the report that stays (0: none)
};

// First report at line 1, second at line 2.
constexpr tCase kCases[] = {
    {-5, -7, -5, 1},                // the first error stays
    {5, -7, -7, 2},                 // a warning gives way to an error
    {-5, 7, -5, 1},                 // a warning never replaces an error
    {5, 7, 5, 1},                   // nor a warning
    {0, 7, 7, 2},                   // a warning over success
    {0, -7, -7, 2},  {0, 0, 0, 0},  // code 0 records nothing
    {-5, 0, -5, 1},
};

TEST(StatusRules, PlatformStatusKeepsThePrecedence) {
  for (const tCase& c : kCases) {
    tStatus2 status;
    setStatus(status, c.first, "a", 1);
    setStatus(status, c.second, "b", 2);
    EXPECT_EQ(status.getCode(), c.result) << c.first << " then " << c.second;
    EXPECT_EQ(status.getLine(), c.line) << c.first << " then " << c.second;
    if (c.line != 0) {
      // The caller passes no component; setStatus fills in this one for every report it records.
      EXPECT_STREQ(status.getComponent(), "qvtarnru");
    }
  }
}

TEST(StatusRules, PlainCodesKeepThePrecedence) {
  for (const tCase& c : kCases) {
    int32_t code = 0;
    setStatus(code, c.first);
    setStatus(code, c.second);
    EXPECT_EQ(code, c.result) << c.first << " then " << c.second;
    // A null target is allowed: nothing is written and the result is false.
    int32_t* none = nullptr;
    EXPECT_FALSE(setStatus(none, c.second));
  }
}

TEST(StatusRules, MergesCarryTheLocationByTheSameRules) {
  for (const tCase& c : kCases) {
    tStatus2 into;
    tStatus2 from;
    setStatus(into, c.first, "a", 1);
    setStatus(from, c.second, "b", 2);
    // Each status is filled alone first, so the second report meets the first only in the merge
    // and must bring its line along when it wins.
    mergeStatus(into, from);
    EXPECT_EQ(into.getCode(), c.result) << c.first << " then " << c.second;
    EXPECT_EQ(into.getLine(), c.line) << c.first << " then " << c.second;

    tStatus2 bare;
    setStatus(bare, c.first, "a", 1);
    setBareCode(bare, c.second);
    // A bare code has no location, so only the code is compared.
    EXPECT_EQ(bare.getCode(), c.result);
  }
}

TEST(StatusRules, ARefusedReportAllocatesNothing) {
  tStatus2 status;
  // The first report may allocate, so it is made before the counter starts.
  setStatus(status, -1, "a", 1);
  nQVTEST000::tAllocationCounter counter;
  setStatus(status, -2, "b", 2);
  setStatus(status, 2, "b", 2);
  EXPECT_EQ(counter.attempts(), 0u);
  EXPECT_THAT(status, nQVTEST000::At("a", 1));
}

}  // namespace
