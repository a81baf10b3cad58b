// Failures a test plans for named operations of a stand-in: the next call of
// the operation takes the code once.  Each stand-in library keeps its own
// table; the table is safe to use from several threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace nQVBASE000 {

class tOneShotFailures {
 public:
  void plan(const std::string& operation, int32_t code) {
    std::lock_guard<std::mutex> g(mMutex);
    mPlanned[operation] = code;
  }
  // The code planned for the operation (then forgotten), or 0.
  int32_t take(const std::string& operation) {
    std::lock_guard<std::mutex> g(mMutex);
    const auto it = mPlanned.find(operation);
    if (it == mPlanned.end()) return 0;
    const int32_t code = it->second;
    mPlanned.erase(it);
    return code;
  }

 private:
  std::mutex mMutex;
  std::map<std::string, int32_t> mPlanned;
};

}  // namespace nQVBASE000
