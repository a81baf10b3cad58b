#include "platform/vtxfu/dovrai/tokenManager.h"

#include <map>
#include <mutex>

namespace nQVDOVRAI100 {
namespace {

struct tTokens {
  std::mutex mutex;
  std::map<uint32_t, void*> pointers;
  uint32_t next = 1;
};
tTokens& tokens() {
  static auto* t = new tTokens();  // process lifetime, as the framework's
  return *t;
}

}  // namespace

uint32_t tTokenManager::addPointer(void* pointer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard<std::mutex> g(tokens().mutex);
  uint32_t token = tokens().next++;
  if (token == 0) token = tokens().next++;
  tokens().pointers[token] = pointer;
  return token;
}

void tTokenManager::deleteToken(uint32_t token, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard<std::mutex> g(tokens().mutex);
  if (tokens().pointers.erase(token) == 0) {
    nQVTRAX100::recordPlatformStatus(status, kStatusUnknownToken, "qvvtxfu", "tTokenManager", __LINE__);
  }
}

void* tTokenManager::findPointer(uint32_t token) noexcept {
  std::lock_guard<std::mutex> g(tokens().mutex);
  const auto it = tokens().pointers.find(token);
  return it == tokens().pointers.end() ? nullptr : it->second;
}

uint32_t tTokenManager::liveTokens() noexcept {
  std::lock_guard<std::mutex> g(tokens().mutex);
  return static_cast<uint32_t>(tokens().pointers.size());
}

}  // namespace nQVDOVRAI100
