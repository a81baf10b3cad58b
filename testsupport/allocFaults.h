// Scoped allocation-fault plans for tests.  A plan applies to the current
// thread only.
#pragma once

#include "platform/kevau/memory.h"

namespace nQVTEST000 {

class tFailNthAllocation {
 public:
  explicit tFailNthAllocation(uint64_t n, size_t minSize = 0) { nQVKEVA100::setAllocFaultPlan({n, false, minSize}); }
  ~tFailNthAllocation() { nQVKEVA100::clearAllocFaultPlan(); }
  tFailNthAllocation(const tFailNthAllocation&) = delete;
  tFailNthAllocation& operator=(const tFailNthAllocation&) = delete;
};

class tFailAllAllocations {
 public:
  tFailAllAllocations() { nQVKEVA100::setAllocFaultPlan({0, true, 0}); }
  ~tFailAllAllocations() { nQVKEVA100::clearAllocFaultPlan(); }
  tFailAllAllocations(const tFailAllAllocations&) = delete;
  tFailAllAllocations& operator=(const tFailAllAllocations&) = delete;
};

// Counts allocation attempts made on this thread while alive.
class tAllocationCounter {
 public:
  tAllocationCounter() : mStart(nQVKEVA100::allocationAttemptsThisThread()) {}
  uint64_t attempts() const { return nQVKEVA100::allocationAttemptsThisThread() - mStart; }

 private:
  uint64_t mStart;
};

}  // namespace nQVTEST000
