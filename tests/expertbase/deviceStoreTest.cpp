// The device-expert kit's reading of a device handle's answer: success
// passes, the no-such-property answer becomes the framework's missing
// property, every other failure is reported as itself.
#include "module/expertbase/device/deviceStore.h"
#include "testPrelude.h"

namespace {

constexpr char kPath[] = "source/qvmfxx/deviceStoreTest";
constexpr uint32_t kLine = 77;

TEST(DeviceStore, AFailedAnswerIsReportedAndOnlyNoSuchPropertyIsTranslated) {
  const struct {
    uint32_t result;
    bool answered;
    int32_t code;
  } cases[] = {{0u, true, 0},
               {1u, true, 0},
               {0x80040309u, false, -50401},
               {0x80040308u, false, static_cast<int32_t>(0x80040308u)},
               {0x80004005u, false, static_cast<int32_t>(0x80004005u)}};
  for (const auto& c : cases) {
    tStatus2 status;
    EXPECT_EQ(nQVTARNX100::storeAnswer(static_cast<nQVWIN000::HRESULT>(c.result), kPath, kLine, status), c.answered)
        << std::hex << c.result;
    if (c.answered) {
      EXPECT_THAT(status, IsClean()) << std::hex << c.result;
    } else {
      EXPECT_THAT(status, AllOf(HasCode(c.code), At(kPath, kLine))) << std::hex << c.result;
    }
  }
}

}  // namespace
