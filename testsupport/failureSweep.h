// The failure sweep: an operation is run once cleanly, then once with each
// of its allocations failed in turn.  Every failed run must either report
// the failure (-50352, or the code the operation gives for that allocation)
// or leave exactly what the clean run left; success with a degraded result
// (an empty name, a lost copy, a default object) is a fault.  No run may
// leave an allocation behind (process-wide caches filled by a first,
// uncounted run are not counted as left behind).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/kevau/memory.h"
#include "testsupport/allocFaults.h"

namespace nQVTEST000 {

// What one run reported and what it left that its caller can see.  The
// result must compare with == and print with gtest.
template <class tResult>
struct tSweepOutcome {
  int32_t code = 0;
  tResult result{};
};

struct tSweepSummary {
  uint64_t allocations = 0;  // made by the clean run
  uint64_t reported = 0;     // failed runs that reported the failure
  int32_t cleanCode = 0;     // what the clean run reported
};

// Ends the failure planned for the current run, so that reading back what
// the operation left (rendering, copying it for the comparison) never
// fails.  A failure meant for a later allocation then simply does not
// happen, and the run counts as clean.
inline void endPlannedFailure() { nQVKEVA100::clearAllocFaultPlan(); }

// Before each run, setup() prepares what the operation works on (fresh
// objects in the caller's variables); its allocations are neither counted
// nor failed.  run() then performs the operation and returns its outcome.
// A first pair of calls warms process-wide caches and is not counted.
template <class tSetup, class tRun>
tSweepSummary sweepAllocationFailures(tSetup&& setup, tRun&& run,
                                      std::initializer_list<int32_t> failureCodes = {-50352}) {
  const std::vector<int32_t> codes(failureCodes);
  setup();
  run();
  tSweepSummary summary;
  setup();
  const int64_t beforeClean = nQVKEVA100::liveAllocations();
  const auto clean = [&] {
    tAllocationCounter counter;
    auto outcome = run();
    summary.allocations = counter.attempts();
    summary.cleanCode = outcome.code;
    return outcome;
  }();
  // Each setup releases what the run before worked on, so from here the
  // allocations alive after a setup never change unless a run leaks.
  setup();
  const int64_t prepared = nQVKEVA100::liveAllocations();
  EXPECT_EQ(prepared, beforeClean) << "the clean run leaks";
  for (uint64_t n = 1; n <= summary.allocations; ++n) {
    if (n > 1) {
      setup();
      EXPECT_EQ(nQVKEVA100::liveAllocations(), prepared) << "failing allocation " << n - 1 << " leaks";
    }
    const auto outcome = [&] {
      tFailNthAllocation fail(n);
      return run();
    }();
    if (std::find(codes.begin(), codes.end(), outcome.code) != codes.end()) {
      ++summary.reported;
    } else {
      EXPECT_TRUE(outcome.code == clean.code && outcome.result == clean.result)
          << "failing allocation " << n << " of " << summary.allocations << " gave code " << outcome.code << " with "
          << ::testing::PrintToString(outcome.result) << "; the clean run gave code " << clean.code << " with "
          << ::testing::PrintToString(clean.result);
    }
  }
  setup();
  EXPECT_EQ(nQVKEVA100::liveAllocations(), prepared) << "the last failed run leaks";
  return summary;
}

// The same for an operation that builds everything it works on itself.
template <class tRun>
tSweepSummary sweepAllocationFailures(tRun&& run, std::initializer_list<int32_t> failureCodes = {-50352}) {
  return sweepAllocationFailures([] {}, run, failureCodes);
}

}  // namespace nQVTEST000
