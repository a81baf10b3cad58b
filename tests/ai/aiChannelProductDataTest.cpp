// AI channels on the real product data: the student device's "ai0" and
// every channel of the simulated device are built with their product's
// initializers, and every identifier those name is a registered attribute
// of the right type on the channel's own map; a row whose channels the
// data does not list is refused through the digitizer without a leak.  And
// the expression chain a committed channel hands out.
#include <cstring>
#include <memory>

#include "generated/initializers/table/aiChannelARIColumn.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tDummyAICalibrationDataRetriever.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "testPrelude.h"
#include "testsupport/aiDigitizerFixtures.h"
#include "testsupport/recordingProvider.h"

namespace {

using nQVTARNX100::tAIChannelExpert;
using nQVTEST000::tDigitizerTask;

const nQVTARNRLP100::tProductDescriptorRecord* rowOf(uint32_t productID) {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row->productID == productID) return row;
  }
  return nullptr;
}

const nQVTARNRLP100::tProductDescriptorRecord* studentDevice() {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    const auto* channels = row->physicalChannelDescriptor;
    if (channels != nullptr && channels->shortDeviceName.isGiven() &&
        std::strcmp(channels->shortDeviceName.value, "lumo") == 0) {
      return row;
    }
  }
  return nullptr;
}

// Runs the product's channel initializer and the record's range
// initializer once more over the channel's own map and reports what they
// looked up and did not find.  An entry whose kind differs from the type
// the channel registered fails the run.
std::vector<uint32_t> missedByInitializers(tAIChannelExpert& channel, const nQVTARNRLP100::tAIChannelRecord& record,
                                           nQVTARNX100::tAttributeInitializerFunction expectedRange) {
  nQVTEST000::tRecordingProvider provider(channel.map());
  tStatus2 status;
  auto channelInitializer = nQVTARNX100::getAIChannelInitializerFor(*channel.getProductRecord(), status);
  auto rangeInitializer = nQVTARNX100::getAIChannelARIFor(record, status);
  EXPECT_THAT(status, IsClean());
  if (expectedRange != nullptr) {
    EXPECT_EQ(rangeInitializer, expectedRange);
  }
  if (channelInitializer != nullptr) channelInitializer(&provider, status);
  if (rangeInitializer != nullptr) rangeInitializer(&provider, status);
  EXPECT_THAT(status, IsClean()) << "an entry kind differs from the registered type";
  EXPECT_FALSE(provider.lookups.empty());
  return provider.missed;
}

TEST(AIChannelProductData, TheStudentDevicesFirstInputMatchesItsInitializers) {
  const auto* lumo = studentDevice();
  ASSERT_NE(lumo, nullptr);
  tDigitizerTask task(*lumo);
  tStatus2 status;
  tAIChannelExpert* channel = task.add(u"ai0", status);
  ASSERT_THAT(status, IsClean());
  const auto* record = channel->terminal().findAIChannelCaps(channel->terminal().getPhysicalChannelName(), status);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(missedByInitializers(*channel, *record, &nQVTARNX100::initializeAIChannelARI3)
                  .empty());
}

TEST(AIChannelProductData, EveryChannelOfTheSimulatedDeviceIsBuilt) {
  const auto* sim = rowOf(0x7870);
  ASSERT_NE(sim, nullptr);
  const auto& channels = *sim->physicalChannelDescriptor;
  size_t built = 0;
  for (const auto* list : {channels.aiChannels, channels.internalCalibrationChannels, channels.internalSensorChannels}) {
    for (const nQVTARNRLP100::tAIChannelRecord* const* r = list; r != nullptr && *r != nullptr; ++r) {
      tDigitizerTask task(*sim);
      tStatus2 status;
      tAIChannelExpert* channel = task.add((*r)->name, status);
      ASSERT_THAT(status, IsClean()) << "record " << built;
      EXPECT_TRUE(missedByInitializers(*channel, **r, nullptr).empty());
      ++built;
    }
  }
  // 16 inputs, 9 internal calibration channels and the board temperature sensor.
  EXPECT_EQ(built, 26u);
}

TEST(AIChannelProductData, ARowWithoutChannelRecordsIsRefusedAndNothingIsLeft) {
  const nQVTARNRLP100::tProductDescriptorRecord* unlisted = nullptr;
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row->aiCaps != nullptr && row->productID != 0x7870 &&
        (row->physicalChannelDescriptor == nullptr || row->physicalChannelDescriptor->aiChannels == nullptr)) {
      unlisted = row;
      break;
    }
  }
  ASSERT_NE(unlisted, nullptr);
  tDigitizerTask task(*unlisted);
  ASSERT_THAT(task.constructed, IsClean());
  const nQVQATA200::tPhysicalChannelConfiguration configuration = nQVTEST000::makeConfiguration({u"ai0"});
  const nQVSTL100::tWString name(u"ai0");
  const int64_t before = nQVKEVA100::liveAllocations();
  tStatus2 status;
  EXPECT_EQ(task.digitizer->createChannelExpert(name, configuration, nullptr, nullptr, status), nullptr);
  EXPECT_THAT(status, AllOf(HasCode(-200170), nQVTEST000::At("source/qvmfxx/ai/tAITerminalSubExpert", 318)));
  EXPECT_EQ(task.digitizer->getChannelCount(), 0u);
  status = tStatus2();  // the report's description is the caller's
  EXPECT_EQ(nQVKEVA100::liveAllocations(), before);
}

// The simulated device's channel, committed with the retriever of a device
// without calibration data: a raw code through the handed-out chain gives
// the volts of the nominal coefficients, and each scaling change is
// reported once.
TEST(AIChannelProductData, TheCommittedChainScalesRawCodesToVolts) {
  const auto* sim = rowOf(0x7870);
  nQVTEST000::tFakeTaskFacade facade;
  facade.offersChannelSide = true;
  nQVTARNX100::tDummyAICalibrationDataRetriever retriever;
  const nQVSTL100::tWString device(u"Dev1");
  const nQVSTL100::tWString name(u"ai0");
  tStatus2 status;
  const nQVQATA200::tPhysicalChannelConfiguration configuration = nQVTEST000::makeConfiguration({u"ai0"});
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tAIChannelExpert), 0, nullptr);
  std::unique_ptr<tAIChannelExpert> channel(::new (memory) tAIChannelExpert(
      &facade, nullptr, nullptr, nullptr, name, configuration, sim, &retriever, 1, &device, status));
  ASSERT_THAT(status, IsClean());

  const auto commit = [&](uint32_t& offset) {
    nQVTARNX100::tAIFrontEndChannelRecord record;
    nQVTARNX100::tAITaskWideRecord wide;
    channel->verifyFrontEnd(record, wide, nullptr, nullptr, nullptr, nullptr, nullptr, 0, status);
    channel->setRawSampleSize(2);
    const uint32_t raw = 7;
    channel->commitScaling(&raw, &offset, status);
  };
  uint32_t offset = 0;
  commit(offset);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(offset, 2u);
  EXPECT_EQ(channel->map().getAttribute(0x1930, status) != nullptr, true);

  const nQVQUIB200::iInputExpression* chain = nullptr;
  uint32_t changed = 0;
  channel->getInputExpression(chain, changed, status);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(changed, 1u);
  const double width = 20.0 / 65534.0;
  for (double code : {0.0, 1.0, -32767.0, 32767.0, 12345.0}) {
    EXPECT_DOUBLE_EQ(chain->evaluate(code, status), code * width) << code;
  }

  // Nothing changed: no second report, and the same commit keeps the chain.
  changed = 0;
  channel->getInputExpression(chain, changed, status);
  EXPECT_EQ(changed, 0u);
  offset = 0;
  commit(offset);
  channel->getInputExpression(chain, changed, status);
  EXPECT_EQ(changed, 0u);

  // A new range is one scaling change, reported once.
  auto& high = channel->interval().maximumValue();
  high.setValue(nQVQATA200::kValueStateApplication, 1.0, status);
  auto& low = channel->interval().minimumValue();
  low.setValue(nQVQATA200::kValueStateApplication, -1.0, status);
  offset = 0;
  commit(offset);
  ASSERT_THAT(status, IsClean());
  channel->getInputExpression(chain, changed, status);
  EXPECT_EQ(changed, 1u);
  EXPECT_LT(chain->evaluate(32767.0, status), 1.0001);
  changed = 0;
  channel->getInputExpression(chain, changed, status);
  EXPECT_EQ(changed, 0u);
}

}  // namespace
