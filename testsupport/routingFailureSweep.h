// The routing sweep: an operation is run once cleanly, counting the calls
// of the named members of the routing library that went through, then once
// with each of those calls failed in turn (the routing stand-in records the
// code given and does nothing else).  It reaches the failures that an
// allocation sweep cannot: a call that fails after the part making it has
// allocated everything it needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/rova2u/routingRecords.h"

namespace nQVTEST000 {

// Calls of the member that went through (the status held no error), from
// the first record on.
inline uint32_t routingCallsMade(const char* operation, size_t first) {
  const std::vector<nQVROVA220::tRoutingCall> calls = nQVROVA220::routingCalls();
  uint32_t n = 0;
  for (size_t i = first; i < calls.size(); ++i) {
    if (calls[i].operation == operation && !calls[i].ignored) ++n;
  }
  return n;
}

// Before each run, setup() prepares what the operation works on; run(code)
// performs it and checks what it left, code being 0 for the clean run and
// the injected code for a failed one.  Returns the number of failed runs.
template <class tSetup, class tRun>
uint32_t sweepRoutingCallFailures(std::initializer_list<const char*> operations, int32_t code, tSetup&& setup,
                                  tRun&& run) {
  uint32_t runs = 0;
  for (const char* operation : operations) {
    setup();
    const size_t first = nQVROVA220::routingCalls().size();
    run(0);
    const uint32_t made = routingCallsMade(operation, first);
    for (uint32_t n = 0; n < made; ++n) {
      setup();
      nQVROVA220::clearRoutingFailures();
      nQVROVA220::failNextRoutingCall(operation, code, n);
      const size_t before = nQVROVA220::routingCalls().size();
      run(code);
      // The call planned to fail was reached.
      EXPECT_GE(routingCallsMade(operation, before), n + 1) << operation << " call " << n + 1 << " of " << made;
      nQVROVA220::clearRoutingFailures();
      ++runs;
    }
  }
  return runs;
}

}  // namespace nQVTEST000
