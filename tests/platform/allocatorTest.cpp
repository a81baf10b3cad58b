/*
 * Checks the framework's allocation functions under planned failures and under a real refusal by
 * the system. The tests set a fault plan, through a guard object or directly, then allocate and
 * compare the returned pointer, the status code and the counters. A plan belongs to the thread
 * that set it, while live blocks and system refusals are read as differences from an earlier
 * value. Blocks that were obtained are given back through _memDelete, so the live count returns to
 * where it began.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>

#include "platform/kevau/memory.h"
#include "testsupport/allocFaults.h"

namespace {

using nQVKEVA100::_memDelete;
using nQVKEVA100::_memNewUsingCRT;

TEST(Allocator, FailsThePlannedAllocationOnly) {
  nQVTEST000::tFailNthAllocation fail(2);
  int32_t status = 0;
  void* a = _memNewUsingCRT(8, 0, &status);
  void* b = _memNewUsingCRT(8, 0, &status);
  void* c = _memNewUsingCRT(8, 0, &status);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_NE(c, nullptr);
  // The third allocation succeeded with the same status, so a success leaves an earlier error in
  // place.
  EXPECT_EQ(status, -50352);
  _memDelete(a);
  _memDelete(c);
}

TEST(Allocator, PlansApplyToTheirOwnThreadAndBySize) {
  nQVTEST000::tFailAllAllocations fail;
  void* other = nullptr;
  // The join comes before the check, so the other thread's write to the pointer is complete when
  // it is read.
  std::thread([&] { other = _memNewUsingCRT(8, 0, nullptr); }).join();
  EXPECT_NE(other, nullptr);
  _memDelete(other);
  EXPECT_EQ(_memNewUsingCRT(8, 0, nullptr), nullptr);

  // Replaces the guard's plan with one that has a size threshold of 100: 99 bytes pass and 100 are
  // refused.
  nQVKEVA100::setAllocFaultPlan({0, true, 100});
  void* small = _memNewUsingCRT(99, 0, nullptr);
  EXPECT_NE(small, nullptr);
  EXPECT_EQ(_memNewUsingCRT(100, 0, nullptr), nullptr);
  _memDelete(small);
}

TEST(Allocator, MemoryFullFollowsThePlainCodeRule) {
  nQVTEST000::tFailAllAllocations fail;
  // Zero and the positive 5 are overwritten with the memory-full code, but the negative -7 is
  // already an error and stays.
  for (const auto& [before, after] : {std::pair{0, -50352}, std::pair{5, -50352}, std::pair{-7, -7}}) {
    int32_t status = before;
    EXPECT_EQ(_memNewUsingCRT(4, 0, &status), nullptr);
    EXPECT_EQ(status, after);
  }
  EXPECT_EQ(_memNewUsingCRT(4, 0, nullptr), nullptr);  // a null status is allowed
}

// A block the system itself cannot give is refused as an injected failure
// is, through the status, and counted as the system's refusal, which a run
// reports at its end; an injected failure is the test's, never counted.
TEST(Allocator, TheSystemsRefusalIsCountedAnInjectedOneIsNot) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' allocators end the process on a size no system can give";
#else
  const size_t huge = std::numeric_limits<size_t>::max() / 2;
  const struct {
    const char* what;
    size_t size;
    bool injected;
    uint64_t counted;
  } cases[] = {
      {"a size the system cannot give", huge, false, 1},
      {"an injected failure", 8, true, 0},
      {"an injected failure of a size the system cannot give", huge, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Threshold 0 makes the plan cover both injected sizes, 8 bytes and the huge one.
    if (c.injected) nQVKEVA100::setAllocFaultPlan({0, true, 0});
    const uint64_t before = nQVKEVA100::systemMemoryRefusals();
    int32_t status = 0;
    EXPECT_EQ(_memNewUsingCRT(c.size, 0, &status), nullptr);
    EXPECT_EQ(status, -50352);
    EXPECT_EQ(nQVKEVA100::systemMemoryRefusals() - before, c.counted);
    // Must be cleared within the loop, or the plan would carry over into the next case.
    nQVKEVA100::clearAllocFaultPlan();
  }
#endif
}

TEST(Allocator, CountsLiveBlocksAndAttempts) {
  const int64_t live = nQVKEVA100::liveAllocations();
  nQVTEST000::tAllocationCounter counter;
  // A request for zero bytes still yields a real, 16-byte aligned block that counts as live and
  // has to be deleted.
  void* a = _memNewUsingCRT(0, 0, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live + 1);
  _memDelete(a);
  _memDelete(nullptr);
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
  // One allocation and two deletes give one attempt, so deletes are not counted.
  EXPECT_EQ(counter.attempts(), 1u);
}

}  // namespace
