#include "module/runtime/configdb/configDatabaseLock.h"

namespace nQVTARNR100 {
namespace {

struct tConfigDatabaseLock {
  tConfigDatabaseLock() { nQVWIN000::InitializeCriticalSection(&section); }
  ~tConfigDatabaseLock() { nQVWIN000::DeleteCriticalSection(&section); }
  nQVWIN000::CRITICAL_SECTION section;
};

// Prioritized initializers run before every default-priority one of the
// module, whatever the link order, and are destroyed after them.
__attribute__((init_priority(101))) tConfigDatabaseLock gLock;

}  // namespace

nQVWIN000::CRITICAL_SECTION& configDatabaseLock() { return gLock.section; }

}  // namespace nQVTARNR100
