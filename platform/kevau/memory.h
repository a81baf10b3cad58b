// The platform allocator.  Every heap block of the module and of the
// stand-ins that report -50352 comes from here, so tests can inject
// failures and count live blocks.
#pragma once

#include <new>
#include <utility>

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

inline constexpr int32_t kStatusMemoryFull = -50352;

// Returns a 16-byte aligned block, or null.  On failure -50352 is stored in
// *status unless it already holds an error; a null status is allowed.
QV_PLATFORM_API void* _memNewUsingCRT(size_t size, uint32_t flags, int32_t* status);
QV_PLATFORM_API void _memDelete(void* p);

// ---- fault injection and counters (tests) -------------------------------
// A plan applies to the thread that set it only, so helper threads never
// consume a failure planned for the thread under test.
struct tAllocFaultPlan {
  uint64_t failNth = 0;  // fail the n-th allocation from now (1-based); 0: none
  bool failAll = false;  // fail every allocation while the plan is set
  size_t minSize = 0;    // only allocations of at least this size count
};
QV_PLATFORM_API void setAllocFaultPlan(const tAllocFaultPlan& plan);
QV_PLATFORM_API void clearAllocFaultPlan();
// Allocation attempts made on this thread since it started (failed ones too).
QV_PLATFORM_API uint64_t allocationAttemptsThisThread();
// Blocks allocated and not yet freed, process-wide.
QV_PLATFORM_API int64_t liveAllocations();

// Requests the system itself refused since the process started: a block
// the C heap could not give, a thread it had no room for, a stand-in's
// record it could not grow (injected failures are not counted).  Each
// refusal was reported through a status; a program that finds any knows
// its run did not do all of its job.
QV_PLATFORM_API void noteSystemMemoryRefusal();
QV_PLATFORM_API uint64_t systemMemoryRefusals();

// ---- objects that are not broker objects --------------------------------
// Placement-constructs T in a block from the allocator.  Returns null when
// the status already holds an error or the allocation fails.
template <class T, class... tArgs>
T* newObject(int32_t* status, tArgs&&... args) {
  if (status != nullptr && *status < 0) return nullptr;
  void* p = _memNewUsingCRT(sizeof(T), 0, status);
  if (p == nullptr) return nullptr;
  return ::new (p) T(std::forward<tArgs>(args)...);
}

// Destroys an object made by newObject.  T must be the type the object was
// created as (or a class whose subobject starts the allocation).
template <class T>
void deleteObject(T* p) {
  if (p == nullptr) return;
  p->~T();
  _memDelete(p);
}

// A root for polymorphic heap objects that are deleted through a base
// pointer: the deleting destructor then frees through the allocator.
class tHeapObject {
 public:
  static void* operator new(size_t, void* where) noexcept { return where; }
  static void operator delete(void* p) noexcept { _memDelete(p); }
  static void operator delete(void*, void*) noexcept {}
  static void* operator new(size_t) = delete;
  static void* operator new[](size_t) = delete;
};

}  // namespace nQVKEVA100
