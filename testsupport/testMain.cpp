// The main of every test executable: fails any test after which the status
// library saw an error overwritten without a clear in between, and on
// Windows puts the process (and every process it starts) on a private
// registry root of its own, so tests running side by side never share keys.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/traxu/tStatus2.h"
#include "platform/win32/processStart.h"
#include "platform/win32/registry.h"
#include "testsupport/environment.h"

namespace {

class tOverwriteListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { nQVTRAX100::resetErrorOverwriteCount(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const uint64_t n = nQVTRAX100::errorOverwriteCount();
    if (n != 0 && !info.result()->Skipped()) {
      ADD_FAILURE() << "an error in a status was overwritten " << n << " time(s) without a clear in between";
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  nQVWIN000::markProcessStarted();
#ifdef _WIN32
  if (std::getenv(nQVWIN000::kRegistryTestRootVariable) == nullptr) {
    nQVTEST::setEnvironmentVariable(nQVWIN000::kRegistryTestRootVariable, "Software\\qvtest");
  }
#endif
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new tOverwriteListener);
  const int result = RUN_ALL_TESTS();
  nQVWIN000::markProcessEnded(result);
  return result;
}
