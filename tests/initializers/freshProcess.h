// The range factory makes each range object once per description and keeps
// it, so its allocation can fail only the first time a description is
// asked for: in a process in which the list has not run yet.  These checks
// run in such a process, started by the test of freshProcessTest.cpp; in the
// ordinary run they are disabled.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tRange.h"
#include "testsupport/allocFaults.h"

namespace nQVTESTINIT {

// The factory reports its own allocation failures at its source.
inline constexpr char kRangeFactorySource[] = "qvqata\\tRangeFactory";

// Runs the list (setup() prepares a fresh provider, run(status) applies the
// list to it) once with each of its allocations failed in turn, until a run
// meets no failure.  Every failed run reports -50352; some of them are the
// factory's own, since the process has range objects left to make; and
// once made, every range object is kept: a further clean run makes none.
template <class tSetup, class tRun>
void expectRangeFactoryFailuresReported(tSetup&& setup, tRun&& run) {
  const size_t before = nQVQATA200::tRangeFactory::rangeObjectCount();
  uint64_t factoryFailures = 0;
  bool clean = false;
  for (uint64_t n = 1; n <= 100000 && !clean; ++n) {
    setup();
    nQVTRAX100::tStatus2 status;
    uint64_t attempts = 0;
    {
      nQVTEST000::tAllocationCounter counter;
      nQVTEST000::tFailNthAllocation fail(n);
      run(status);
      attempts = counter.attempts();
    }
    if (attempts < n) {
      EXPECT_EQ(status.getCode(), 0) << "the run without a failure";
      clean = true;
    } else {
      EXPECT_EQ(status.getCode(), -50352) << "failing allocation " << n;
      if (std::strcmp(status.getFile(), kRangeFactorySource) == 0) ++factoryFailures;
    }
    status.clear();
  }
  EXPECT_TRUE(clean);
  EXPECT_GT(factoryFailures, 0u) << "no range object was left to make: the list ran before in this process";
  const size_t made = nQVQATA200::tRangeFactory::rangeObjectCount();
  EXPECT_GT(made, before);
  setup();
  nQVTRAX100::tStatus2 again;
  run(again);
  EXPECT_EQ(again.getCode(), 0);
  EXPECT_EQ(nQVQATA200::tRangeFactory::rangeObjectCount(), made) << "a range object is made once and kept";
}

}  // namespace nQVTESTINIT
