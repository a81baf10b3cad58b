// An AO task on the simulated device, in process: the AO device expert
// created by class name, a software-timed task of one channel, a buffered
// USB task through the DMA expert and the way back, with the deployed
// settings and the control operations the framework collects.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x5C, 0xE0, 0xA0, 0x0E, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EED5CE1, 0x0004, 0x0005, kTail);

// Each test gets its own expert, host task and channel. GoogleTest skips the test body when SetUp
// fails fatally but still runs TearDown, so cleanup can meet a fixture that is only partly built,
// with object or expert still null.
class AOTaskScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    // Both pointers refer to one instance: object is the handle that TearDown destroys through its
    // class, expert the typed view the tests call. A failed cast leaves expert null, so the check
    // has to come before initialize.
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    ASSERT_NE(expert, nullptr);
    tStatus2 status;
    expert->initialize(&task.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    ASSERT_THAT(status, IsClean());
    task.addControlProvider(expert);
    configuration = nQVTEST000::makeConfiguration({u"ao0"});
    // The iterator is built on the address of a fixture member, so the configuration stays alive
    // for the whole test and not just for this call.
    ASSERT_NE(expert->createChannel(nQVSTL100::tWString(u"ao0"),
                                    nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status),
              nullptr);
    ASSERT_THAT(status, IsClean());
  }
  void TearDown() override {
    int32_t code = 0;
    // Destruction comes before the count, so that references the expert gives up on its way out
    // are not reported as outstanding. The store is emptied only afterwards, because emptying it
    // first could hide a leak.
    nQVTARNR100::destroyThroughClass(object, code);
    EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  // T must be named by the caller and must match the attribute's stored type, since a mismatch
  // makes the cast yield null and fails the assertion. V is deduced, so plain literals work. A
  // fatal failure here returns from this helper only; the calling test carries on. The new value
  // is acted on at the next analyzeChannels and compile.
  template <class T, class V>
  void setTiming(uint32_t id, V value) {
    tStatus2 status;
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(id, status));
    ASSERT_NE(attribute, nullptr);
    attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
    ASSERT_THAT(status, IsClean());
  }
  // Counterpart of setTiming for attributes reached through the device expert itself: 0x186D is
  // set here, while 0x2315 goes through the timing expert's map.
  template <class T, class V>
  void setDevice(uint32_t id, V value) {
    tStatus2 status;
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, status));
    ASSERT_NE(attribute, nullptr);
    attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
    ASSERT_THAT(status, IsClean());
  }
  // Sorting removes the dependence on the map's iteration order. Duplicates are kept, so comparing
  // with an expected list also checks how many primitives are deployed.
  std::vector<std::string> supervisors() {
    std::vector<std::string> out;
    for (const auto& [id, snapshot] : task.facade().deployed()) out.push_back(snapshot.supervisorClassName);
    std::sort(out.begin(), out.end());
    return out;
  }

  nQVSIM000::tHostTask task;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
};

TEST_F(AOTaskScenario, SoftwareTimedThenBufferedThenSoftwareTimedAgain) {
  const nQVTARNRLP100::tAOCaps& ao = *expert->getProduct()->aoCaps;
  tStatus2 status;
  expert->analyzeChannels(status);
  expert->compile(status);
  ASSERT_THAT(status, IsClean());
  std::vector<std::string> expected = {ao.classNames[nQVTARNRLP100::kAODACSupervisor],
                                       ao.classNames[nQVTARNRLP100::kAOImmedTransferSupervisor]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(supervisors(), expected);
  const auto& entries = expert->dacSettings().settings.entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::string(entries[0].resourceID.getName().data(), entries[0].resourceID.getName().size()), "AO_DAC");
  const nQVSIM000::tControlOperationLists soft = task.collectControlOperations(status);
  ASSERT_THAT(status, IsClean());
  // The DAC settings are expected first in commit and last in uncommit, so undoing mirrors setting
  // up.
  EXPECT_EQ(soft.commit.front().runtimePrimitiveID, expert->dacSettings().runtimePrimitiveID);
  EXPECT_EQ(soft.uncommit.back().runtimePrimitiveID, expert->dacSettings().runtimePrimitiveID);

  // Buffered: a 0x186D that is not a multiple of a non-zero 0x2315 is
  // refused naming 0x2315; a multiple goes through the DMA expert.
  setTiming<int32_t>(0x1347, 10388);
  setTiming<double>(0x1344, 1000.0);
  setTiming<uint64_t>(0x2315, 300);
  // 1000 = 3 * 300 + 100, and the remainder of 100 triggers the refusal; with 250 further down,
  // 1000 = 4 * 250 divides evenly.
  setDevice<uint64_t>(0x186D, 1000);
  expert->analyzeChannels(status);
  expert->compile(status);
  ASSERT_THAT(status, HasCode(-200877));
  const auto items = nQVTEST000::describeItems(*status.getDescription());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), (nQVTEST000::tItem{166, nQVTEST000::U32({0x2315})}));
  setTiming<uint64_t>(0x2315, 250);
  // A fresh status is needed because the earlier one still carries -200877.
  tStatus2 buffered;
  expert->analyzeChannels(buffered);
  expert->compile(buffered);
  ASSERT_THAT(buffered, IsClean());
  EXPECT_TRUE(expert->dmaSettings().isDeployed());
  EXPECT_EQ(task.facade().deployed().at(expert->dmaSettings().runtimePrimitiveID).supervisorClassName,
            ao.classNames[nQVTARNRLP100::kAOBulkTransferSupervisor]);
  // The immediate transfer deployed in the first round must be gone once the bulk transfer takes
  // over.
  EXPECT_FALSE(expert->immediateSettings().isDeployed());
  const auto* dma = expert->outputDMAExpert();
  ASSERT_NE(dma, nullptr);
  // 250 and 1000 are the values set for 0x2315 and 0x186D, so these checks show that both reached
  // the DMA expert unchanged.
  EXPECT_EQ(dma->valueAt(22), 250u);
  EXPECT_EQ(dma->valueAt(28), 1u);
  EXPECT_EQ(dma->valueAt(17), 1000u);

  // Back to software timing: the DMA transfer settings go, the device's own
  // terminal comes back.
  setTiming<int32_t>(0x1347, 10390);
  setTiming<uint64_t>(0x2315, 0);
  {
    tStatus2 s;
    auto* buffer = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint64_t>>(expert->queryDeviceAttributePtr(0x186D, s));
    ASSERT_NE(buffer, nullptr);
    // Only the value state is cleared; the 1000 written earlier is not overwritten.
    buffer->setValueState(0);
    auto* chunk = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint64_t>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(0x2315, s));
    ASSERT_NE(chunk, nullptr);
    // This has to follow the setTiming call that wrote 0, since that call marks the attribute as
    // application-set again.
    chunk->setValueState(0);
  }
  tStatus2 back;
  expert->analyzeChannels(back);
  expert->compile(back);
  ASSERT_THAT(back, IsClean());
  EXPECT_FALSE(expert->dmaSettings().isDeployed());
  EXPECT_EQ(expert->isForwardingTerminals(), 0u);
  EXPECT_TRUE(expert->immediateSettings().isDeployed());
}

}  // namespace
