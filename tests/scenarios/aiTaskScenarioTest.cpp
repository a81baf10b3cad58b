// An AI task on the simulated device, in process: the AI device expert
// created by class name, its attributes as the product's initializer
// lists give them, channels "ai0" and "ai1", an on-demand task with the
// defaults, a finite hardware-timed task and the way back, with the
// deployed settings and the control operations the framework collects.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/ai/tAIDeviceExpert.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::IsClean;
using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x5C, 0xE0, 0xA1, 0x0E, 0, 0, 0, 1};
// The routing records and the seeded device share this one identity.
const nQVHUXO100::tGUID kDevice(0x5EED5CE0, 0x0004, 0x0005, kTail);

// Each test begins with an expert that is initialized and has its two channels but has not been
// compiled, so nothing is deployed until the test calls compile.
class AITaskScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    // The expert is made by class name and then reached by a checked cast, so an object of another
    // class shows as null in the assertion below.
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAIDeviceExpert>(object);
    ASSERT_NE(expert, nullptr);
    tStatus2 status;
    expert->initialize(&task.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    ASSERT_THAT(status, IsClean());
    // Makes the expert one of the sources from which collectControlOperations gathers.
    task.addControlProvider(expert);
    // createChannel gets an iterator to an element of this vector. Growing the vector would move
    // the elements and leave the first channel's iterator dangling, so a third channel needs a
    // larger reserve.
    configurations.reserve(2);
    for (const char16_t* name : {u"ai0", u"ai1"}) {
      configurations.push_back(nQVTEST000::makeConfiguration({name}));
      ASSERT_NE(expert->createChannel(nQVSTL100::tWString(name),
                                      nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status),
                nullptr);
    }
    ASSERT_THAT(status, IsClean());
  }
  // The order matters: destroying the expert must give back its store references, the count is
  // checked next, and only then does removeAll empty the store. task is a member, so it outlives
  // the expert that was initialized with its facade.
  void TearDown() override {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(object, code);
    EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  // Sets a timing attribute as an application would. T must be the attribute's own value type, as
  // the cast is checked, while V lets a test pass a plain literal. A failed assertion leaves only
  // this helper, and the test goes on.
  template <class T, class V>
  void setTiming(uint32_t id, V value) {
    tStatus2 status;
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(id, status));
    ASSERT_NE(attribute, nullptr);
    attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
    ASSERT_THAT(status, IsClean());
  }
  // Class names of the settings deployed at this moment. They are sorted, so the expected lists in
  // the tests must be in alphabetical order too, and a class deployed twice appears twice.
  std::vector<std::string> supervisors() {
    std::vector<std::string> out;
    for (const auto& [id, snapshot] : task.facade().deployed()) out.push_back(snapshot.supervisorClassName);
    std::sort(out.begin(), out.end());
    return out;
  }

  nQVSIM000::tHostTask task;
  // The same instance as expert; this pointer is kept because destruction goes through the class
  // that created the object.
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
};

TEST_F(AITaskScenario, TheDeviceAttributesHoldWhatTheProductsInitializerListsGive) {
  // A map of fresh attributes of the same identifiers, run through the
  // product's own initializer, is what the expert's attributes must hold.
  nQVQATA200::tAttribute<uint64_t> bufferSize(0x186C), threshold(0x230A);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOverwriteMode> overwrite(0x1211);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> wait(0x2232);
  nQVQATA200::tAttribute<double> interval(0x22B0);
  nQVQATA200::tAttribute<uint32_t> reserved(0x22C7), singlePoint(0x2319);
  nQVTARNX100::tMFXAttributeMap map;
  tStatus2 status;
  map.initialize(nullptr, &nQVTARNX100::kAIDeviceExpertAttributeHash, status);
  for (nQVQATA200::tAttributeBase* a : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &bufferSize, &threshold, &overwrite, &wait, &interval, &reserved, &singlePoint}) {
    map.registerAttribute(a, status);
  }
  // The initializer is picked by the expert's own caps, so the expected values follow the device
  // row in use.
  nQVTARNX100::getAIDeviceInitializerFor(*expert->getCaps(), status)(&map, status);
  ASSERT_THAT(status, IsClean());
  // The value type comes from the fresh attribute, so one lambda serves integers, doubles and
  // enumerations. A missing attribute ends only this call, and the others are still compared.
  auto same = [&](auto& fresh) {
    using T = typename std::remove_reference_t<decltype(fresh)>::tValue;
    auto* held = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(fresh.id(), status));
    ASSERT_NE(held, nullptr) << fresh.id();
    EXPECT_EQ(held->getDefaultValue(), fresh.getDefaultValue()) << fresh.id();
    EXPECT_EQ(held->getRangeDescription(), fresh.getRangeDescription()) << fresh.id();
  };
  same(bufferSize);
  same(threshold);
  same(overwrite);
  same(wait);
  same(interval);
  same(reserved);
  same(singlePoint);
  // Fixed numbers as well, because two runs of the same initializer would agree even if both gave
  // a wrong value.
  EXPECT_EQ(threshold.getDefaultValue(), 33554432u);
  EXPECT_EQ(wait.getDefaultValue(), 12524);
  EXPECT_EQ(interval.getDefaultValue(), 0.001);
}

TEST_F(AITaskScenario, OnDemandThenHardwareTimedThenOnDemandAgain) {
  tStatus2 status;
  expert->compile(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(supervisors(), (std::vector<std::string>{"nQVTARNR100::tBaseAIScanningFrontEndSupervisor",
                                                     "nQVTARNR100::tInputTimingControllerSupervisor",
                                                     "nQVTARNR100::tMeldInputImmediateTransferSupervisor"}));
  const uint32_t immediate = expert->immediateTransferSettings().runtimePrimitiveID;
  const nQVSIM000::tControlOperationLists lists = task.collectControlOperations(status);
  std::vector<uint32_t> codes;
  // The start list holds operations for several primitives. Only those of the immediate transfer
  // are kept, in list order, as 4100 must come before 2.
  for (const auto& op : lists.start) {
    if (op.runtimePrimitiveID == immediate) codes.push_back(op.code);
  }
  EXPECT_EQ(codes, (std::vector<uint32_t>{4100, 2}));
  // A raw code pushed through each channel's chain gives the volts of the
  // simulated device's nominal coefficients: {0, 20 / 65534} on +/-10 V.
  const nQVTARNX100::tAIScanList& scanList = expert->getDigitizer()->getScanList();
  ASSERT_EQ(scanList.size(), 2u);
  // The list ends at the node end() returns, not at a null pointer.
  for (auto* node = scanList.first(); node != scanList.end(); node = node->next) {
    nQVTARNX100::tAIChannelExpert* channel = node->channel;
    const nQVQUIB200::iInputExpression* chain = nullptr;
    uint32_t changed = 0;
    channel->getInputExpression(chain, changed, status);
    ASSERT_NE(chain, nullptr);
    // Codes of both signs and both ends: 32767 x 20 / 65534 is 10 V, -32767 gives -10 V and 0
    // stays 0, so the chain adds no offset.
    for (double code : {0.0, 1.0, -32767.0, 32767.0, 12345.0}) {
      EXPECT_DOUBLE_EQ(chain->evaluate(code, status), code * (20.0 / 65534.0)) << code;
    }
    ASSERT_THAT(status, IsClean());
  }

  // With these three values the next compile swaps the immediate transfer supervisor for the bulk
  // one, while the front end and the timing controller stay.
  setTiming<int32_t>(0x1347, 10388);
  setTiming<int32_t>(0x1300, 10178);
  setTiming<uint64_t>(0x1310, 1000);
  expert->compile(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(supervisors(), (std::vector<std::string>{"nQVTARNR100::tBaseAIScanningFrontEndSupervisor",
                                                     "nQVTARNR100::tInputTimingControllerSupervisor",
                                                     "nQVTARNR100::tMeldInputBulkTransferSupervisor"}));
  // The facade's call record is not cleared here, so the test compares the number of adds before
  // and after.
  const size_t adds = task.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::add).size();
  expert->compile(status);  // no change: updates only
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(task.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::add).size(), adds);

  // This one attribute brings the immediate transfer back; the other two keep their hardware-timed
  // values.
  setTiming<int32_t>(0x1347, 10390);
  expert->compile(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(supervisors(), (std::vector<std::string>{"nQVTARNR100::tBaseAIScanningFrontEndSupervisor",
                                                     "nQVTARNR100::tInputTimingControllerSupervisor",
                                                     "nQVTARNR100::tMeldInputImmediateTransferSupervisor"}));
}

}  // namespace
