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
#include "testsupport/printers.h"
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
  EXPECT_TRUE(missedByInitializers(*channel, *record, &nQVTARNX100::initializeAIChannelARI3).empty());
}

TEST(AIChannelProductData, EveryChannelOfTheSimulatedDeviceIsBuilt) {
  const auto* sim = rowOf(0x7870);
  ASSERT_NE(sim, nullptr);
  const auto& channels = *sim->physicalChannelDescriptor;
  size_t built = 0;
  for (const auto* list :
       {channels.aiChannels, channels.internalCalibrationChannels, channels.internalSensorChannels}) {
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

// The simulated device's channels take the ranges of their kind: its
// inputs fix the terminal configuration at 10106, its internal channels
// accept the built-in sensor usage 10311, and its temperature sensor names
// the sensor's range initializer in 6436 with 10445 in 6385.
TEST(AIChannelProductData, TheSimulatedDevicesChannelsTakeTheRangesOfTheirKind) {
  const auto* sim = rowOf(0x7870);
  ASSERT_NE(sim, nullptr);
  struct tCase {
    const char16_t* name;
    int32_t terminalConfiguration;
    bool sensor;
  };
  const tCase cases[] = {{u"ai0", 10106, false},
                         {u"ai15", 10106, false},
                         {u"_ao0_vs_aognd", 10106, false},
                         {u"_calref_vs_calSrcHi", 10106, false},
                         {u"_aignd_vs_aignd", 10083, false},
                         {u"_calSrcMid_vs_aignd", 10083, false},
                         {u"_boardTempSensor_vs_aignd", 10083, true}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(nQVTEST000::narrow(c.name));
    tDigitizerTask task(*sim);
    tStatus2 status;
    tAIChannelExpert* channel = task.add(c.name, status);
    ASSERT_THAT(status, IsClean());
    const auto i32 = [&](uint32_t id) {
      nQVQATA200::tAttributeBase* a = channel->map().getAttribute(id, status);
      return a == nullptr ? nullptr
                          : static_cast<nQVQATA200::tAttribute<int32_t>*>(
                                a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<int32_t>::___classID));
    };
    auto* terminal = i32(4247);
    auto* usage = i32(1685);
    auto* sensorKind = i32(6385);
    ASSERT_TRUE(terminal != nullptr && usage != nullptr && sensorKind != nullptr);
    EXPECT_EQ(terminal->getEffectiveValue(), c.terminalConfiguration);
    ASSERT_NE(terminal->getRange(), nullptr);
    EXPECT_EQ(terminal->getRange()->count(), 1u);
    ASSERT_NE(usage->getRange(), nullptr);
    EXPECT_TRUE(usage->getRange()->contains(10311));
    EXPECT_EQ(usage->getEffectiveValue(), 10322);
    EXPECT_EQ(sensorKind->getEffectiveValue(), c.sensor ? 10445 : 10442);
    nQVQATA200::tAttributeBase* name = channel->map().getAttribute(6436, status);
    ASSERT_NE(name, nullptr);
    using tName = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
    auto* sensorClass = static_cast<tName*>(name->___CPPKRLDynamicCast(&tName::___classID));
    ASSERT_NE(sensorClass, nullptr);
    EXPECT_EQ(nQVTEST000::narrow(sensorClass->getEffectiveValue()),
              c.sensor ? "nQVTARNX100::nICTempSensor::tSensorChannelARI" : "");
    EXPECT_THAT(status, IsClean());
  }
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
