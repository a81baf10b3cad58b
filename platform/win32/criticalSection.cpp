#include "platform/win32/criticalSection.h"

#include <atomic>
#include <mutex>

namespace nQVWIN000 {
namespace {
std::atomic<int64_t> gLive{0};
}

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  cs->impl = new std::recursive_mutex();
  gLive.fetch_add(1);
}

void EnterCriticalSection(CRITICAL_SECTION* cs) { static_cast<std::recursive_mutex*>(cs->impl)->lock(); }

void LeaveCriticalSection(CRITICAL_SECTION* cs) { static_cast<std::recursive_mutex*>(cs->impl)->unlock(); }

void DeleteCriticalSection(CRITICAL_SECTION* cs) {
  if (cs->impl == nullptr) return;
  delete static_cast<std::recursive_mutex*>(cs->impl);
  cs->impl = nullptr;
  gLive.fetch_sub(1);
}

int64_t liveCriticalSections() { return gLive.load(); }

}  // namespace nQVWIN000
