// The AO device expert's buffered transfer on the simulated device (a bus
// without a timing-ASIC sub-expert, so through the output DMA expert): the
// committed DMA settings' 0x183A and regeneration words, the DMA expert's
// values of both, and the transfer condition the configuration block
// carries as the buffer size moves against the onboard buffer.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "tests/ao/aoBufferedTask.h"
#include "tests/ao/testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/committedSettings.h"

namespace {

const uint8_t kTail[8] = {0xA0, 0x0D, 0xE7, 0x1C, 0, 0, 0, 3};
const nQVHUXO100::tGUID kDevice(0x5EEDA0DF, 0x0002, 0x0008, kTail);

// A buffered task on ao0 of the simulated device, compiled.
struct tBufferedTask : nQVTEST000::tAOBufferedTask {
  tBufferedTask(int32_t regeneration, uint32_t onboardOnly, std::optional<uint64_t> bufferSize)
      : tAOBufferedTask(kDevice, nullptr, nullptr, regeneration, onboardOnly, bufferSize) {}
};

using S = nQVTARNR100::tOutputDMATransferSettings;

// The DMA settings hold the 0x183A copy in their second word and the
// regeneration flag in their fourth; the DMA expert receives both at slots
// 48 and 53.  Output from onboard memory alone (0x183A) needs
// regeneration.
TEST(AOTransferPaths, TheDMASettingsCarryThe183AAndRegenerationWordsInTheirPlaces) {
  const struct {
    int32_t regeneration;
    uint32_t onboardOnly;
    uint32_t regenerationWord;
    int32_t code;
  } cases[] = {{10097, 0, 1, 0}, {10158, 0, 0, 0}, {10097, 1, 1, 0}, {10158, 1, 0, -200656}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.regeneration) + ", 0x183A " + std::to_string(c.onboardOnly));
    tBufferedTask t(c.regeneration, c.onboardOnly, 1000);
    if (c.code != 0) {
      EXPECT_THAT(t.status,
                  AllOf(HasCode(c.code), nQVTEST000::At("source/qvmfxx/aoRefactor/tAORefactorDeviceExpert", 927)));
      continue;
    }
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto& dma = t.expert->dmaSettings();
    ASSERT_TRUE(dma.isDeployed());
    const auto& deployed = t.task.facade().deployed().at(dma.runtimePrimitiveID);
    EXPECT_EQ(nQVTEST000::committedField<S>(deployed, [](S& s, uint32_t m) { s.onboardOnly = m; }),
              std::optional<uint64_t>(c.onboardOnly));
    EXPECT_EQ(nQVTEST000::committedField<S>(deployed, [](S& s, uint32_t m) { s.regeneration = m; }),
              std::optional<uint64_t>(c.regenerationWord));
    const auto* expert = t.expert->outputDMAExpert();
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->valueAt(48), c.regenerationWord);
    EXPECT_EQ(expert->valueAt(53), c.onboardOnly);
  }
}

// Without regeneration a buffer below the onboard buffer sets the
// transfer condition: at most half of it 10235 (block key 0x10003 =
// 0x1000D), above half 10239 (0x1000C); with regeneration, or a buffer
// that is not below the onboard one, the condition stays the default.
TEST(AOTransferPaths, TheTransferConditionFollowsTheBufferAgainstTheOnboardBuffer) {
  const tBufferedTask probe(10097, 0, 1000);
  const uint64_t b = probe.onboard;
  const uint64_t h = b / 2;
  ASSERT_GT(h, 2u);
  const struct {
    int32_t regeneration;
    uint64_t bufferSize;
    uint32_t key;
  } cases[] = {{10158, h / 2, 0x1000D}, {10158, h, 0x1000D},     {10158, h + 1, 0x1000C}, {10158, b - 1, 0x1000C},
               {10158, b, 0x1000C},     {10158, 2 * b, 0x1000C}, {10097, h / 2, 0x1000C}, {10097, h, 0x1000C}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.regeneration) + ", 0x186D " + std::to_string(c.bufferSize) + " of " +
                 std::to_string(b));
    tBufferedTask t(c.regeneration, 0, c.bufferSize);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto* expert = t.expert->outputDMAExpert();
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->configParamBlock().get(0x10003), c.key);
  }
}

// Output from onboard memory alone (0x183A) takes a buffer up to the
// onboard buffer 0x230B; one sample more is refused (-200341).
TEST(AOTransferPaths, AnOnboardOnlyBufferMayFillTheOnboardBufferAndNoMore) {
  const tBufferedTask probe(10097, 0, 1000);
  const uint64_t b = probe.onboard;
  ASSERT_GT(b, 1u);
  const struct {
    uint64_t bufferSize;
    int32_t code;
  } cases[] = {{b - 1, 0}, {b, 0}, {b + 1, -200341}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bufferSize) + " of " + std::to_string(b));
    tBufferedTask t(10097, 1, c.bufferSize);
    if (c.code == 0) {
      EXPECT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    } else {
      EXPECT_THAT(t.status,
                  AllOf(HasCode(c.code), nQVTEST000::AtFile("source/qvmfxx/aoRefactor/tAORefactorDeviceExpert")));
    }
  }
}

}  // namespace
