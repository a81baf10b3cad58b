// The main of every test executable: fails any test after which the status
// library saw an error overwritten without a clear in between.
#include <gtest/gtest.h>

#include "platform/traxu/tStatus2.h"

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
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new tOverwriteListener);
  return RUN_ALL_TESTS();
}
