/*
 * Keeps a backend lock in the caller's record: initializing creates and counts it, entering and
 * leaving work on it, and deleting destroys it and counts down.
 */
#include "platform/win32/criticalSection.h"

#include <atomic>

#include "platform/win32/criticalSectionBackend.h"

namespace nQVWIN000 {
namespace {
std::atomic<int64_t> gLive{0};
}

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  cs->impl = nQVWIN000Backend::criticalSectionCreate();
  gLive.fetch_add(1);
}

void EnterCriticalSection(CRITICAL_SECTION* cs) { nQVWIN000Backend::criticalSectionEnter(cs->impl); }

void LeaveCriticalSection(CRITICAL_SECTION* cs) { nQVWIN000Backend::criticalSectionLeave(cs->impl); }

void DeleteCriticalSection(CRITICAL_SECTION* cs) {
  if (cs->impl == nullptr) return;
  nQVWIN000Backend::criticalSectionDestroy(cs->impl);
  // The null makes a second delete return early, so the count drops once.
  cs->impl = nullptr;
  gLive.fetch_sub(1);
}

int64_t liveCriticalSections() { return gLive.load(); }

}  // namespace nQVWIN000
