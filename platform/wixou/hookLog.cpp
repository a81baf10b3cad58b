#include "platform/wixou/hookLog.h"

#include <mutex>

namespace nQVWIXO100 {
namespace {

std::mutex& logLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

}  // namespace

void logHookCall(const char* name) {
  const std::lock_guard<std::mutex> guard(logLock());
  log().emplace_back(name);
}

std::vector<std::string> hookCalls() {
  const std::lock_guard<std::mutex> guard(logLock());
  return log();
}

void clearHookCalls() {
  const std::lock_guard<std::mutex> guard(logLock());
  log().clear();
}

}  // namespace nQVWIXO100
