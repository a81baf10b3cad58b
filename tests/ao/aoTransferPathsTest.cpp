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
#include "tests/ao/testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/committedSettings.h"

namespace {

const uint8_t kTail[8] = {0xA0, 0x0D, 0xE7, 0x1C, 0, 0, 0, 3};
const nQVHUXO100::tGUID kDevice(0x5EEDA0DF, 0x0002, 0x0008, kTail);

// A buffered task on ao0 at 1 kHz with the given regeneration mode, 0x183A
// on the channel and buffer size 0x186D, compiled.
struct tBufferedTask {
  tBufferedTask(int32_t regeneration, uint32_t value183A, std::optional<uint64_t> bufferSize) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    expert->initialize(&task.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    configurations.push_back(nQVTEST000::makeConfiguration({u"ao0"}));
    nQVQATA200::iChannelExpert* channel = expert->createChannel(
        nQVSTL100::tWString(u"ao0"), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
    if (channel == nullptr) return;
    write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x183A, status)), value183A);
    write(timing<int32_t>(0x1347), 10388);
    write(timing<double>(0x1344), 1000.0);
    write(device<int32_t>(0x1453), regeneration);
    if (auto* a = device<uint64_t>(0x230B)) onboard = a->getEffectiveValue();
    if (bufferSize) write(device<uint64_t>(0x186D), *bufferSize);
    expert->analyzeChannels(status);
    expert->compile(status);
  }
  ~tBufferedTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  template <class T>
  nQVQATA200::tAttribute<T>* timing(uint32_t id) {
    tStatus2 s;
    return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(id, s));
  }
  template <class T>
  nQVQATA200::tAttribute<T>* device(uint32_t id) {
    tStatus2 s;
    return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, s));
  }
  template <class T, class V>
  void write(nQVQATA200::tAttribute<T>* a, const V& value) {
    ASSERT_NE(a, nullptr);
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
  }

  tStatus2 status;
  nQVSIM000::tHostTask task;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  uint64_t onboard = 0;
};

using S = nQVTARNR100::tOutputDMATransferSettings;

// The DMA settings hold the 0x183A copy in their second word and the
// regeneration flag in their fourth; the DMA expert receives both at slots
// 48 and 53.  Output from onboard memory alone (0x183A) needs
// regeneration.
TEST(AOTransferPaths, TheDMASettingsCarryThe183AAndRegenerationWordsInTheirPlaces) {
  const struct {
    int32_t regeneration;
    uint32_t value183A;
    uint32_t regenerationWord;
    int32_t code;
  } cases[] = {{10097, 0, 1, 0}, {10158, 0, 0, 0}, {10097, 1, 1, 0}, {10158, 1, 0, -200656}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.regeneration) + ", 0x183A " + std::to_string(c.value183A));
    tBufferedTask t(c.regeneration, c.value183A, 1000);
    if (c.code != 0) {
      EXPECT_THAT(t.status, AllOf(HasCode(c.code), nQVTEST000::At("source/qvmfxx/aoRefactor/tAORefactorDeviceExpert", 927)));
      continue;
    }
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto& dma = t.expert->dmaSettings();
    ASSERT_TRUE(dma.isDeployed());
    const auto& deployed = t.task.facade().deployed().at(dma.runtimePrimitiveID);
    EXPECT_EQ(nQVTEST000::committedField<S>(deployed, [](S& s, uint32_t m) { s.field2 = m; }),
              std::optional<uint64_t>(c.value183A));
    EXPECT_EQ(nQVTEST000::committedField<S>(deployed, [](S& s, uint32_t m) { s.field4 = m; }),
              std::optional<uint64_t>(c.regenerationWord));
    const auto* expert = t.expert->outputDMAExpert();
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->valueAt(48), c.regenerationWord);
    EXPECT_EQ(expert->valueAt(53), c.value183A);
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
  } cases[] = {{10158, h / 2, 0x1000D}, {10158, h, 0x1000D},     {10158, h + 1, 0x1000C},
               {10158, b - 1, 0x1000C}, {10158, b, 0x1000C},     {10158, 2 * b, 0x1000C},
               {10097, h / 2, 0x1000C}, {10097, h, 0x1000C}};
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
      EXPECT_THAT(t.status, AllOf(HasCode(c.code), nQVTEST000::AtFile("source/qvmfxx/aoRefactor/tAORefactorDeviceExpert")));
    }
  }
}

}  // namespace
