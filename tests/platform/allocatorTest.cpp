#include <gtest/gtest.h>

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
  EXPECT_EQ(status, -50352);
  _memDelete(a);
  _memDelete(c);
}

TEST(Allocator, PlansApplyToTheirOwnThreadAndBySize) {
  nQVTEST000::tFailAllAllocations fail;
  void* other = nullptr;
  std::thread([&] { other = _memNewUsingCRT(8, 0, nullptr); }).join();
  EXPECT_NE(other, nullptr);
  _memDelete(other);
  EXPECT_EQ(_memNewUsingCRT(8, 0, nullptr), nullptr);

  nQVKEVA100::setAllocFaultPlan({0, true, 100});
  void* small = _memNewUsingCRT(99, 0, nullptr);
  EXPECT_NE(small, nullptr);
  EXPECT_EQ(_memNewUsingCRT(100, 0, nullptr), nullptr);
  _memDelete(small);
}

TEST(Allocator, MemoryFullFollowsThePlainCodeRule) {
  nQVTEST000::tFailAllAllocations fail;
  for (const auto& [before, after] : {std::pair{0, -50352}, std::pair{5, -50352}, std::pair{-7, -7}}) {
    int32_t status = before;
    EXPECT_EQ(_memNewUsingCRT(4, 0, &status), nullptr);
    EXPECT_EQ(status, after);
  }
  EXPECT_EQ(_memNewUsingCRT(4, 0, nullptr), nullptr);  // a null status is allowed
}

TEST(Allocator, CountsLiveBlocksAndAttempts) {
  const int64_t live = nQVKEVA100::liveAllocations();
  nQVTEST000::tAllocationCounter counter;
  void* a = _memNewUsingCRT(0, 0, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live + 1);
  _memDelete(a);
  _memDelete(nullptr);
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
  EXPECT_EQ(counter.attempts(), 1u);
}

}  // namespace
