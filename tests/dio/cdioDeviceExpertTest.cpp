// The clocked digital device expert: its attribute hash, its creation by
// name and initialize (the routing factory by product, the configuration
// default, the timing experts, the filter-line manager and the four
// single-point settings managers), the queries, the export and the refusal
// to compile or collect control operations after an incomplete initialize.
#include <gtest/gtest.h>
#include "module/runtime/constants/attributeIDs.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/korau/filterLines.h"
#include "platform/traxu/objectStreams.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/wixou/hookLog.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/failureSweep.h"
#include "testsupport/interfaceHandles.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::kKORACDIODeviceExpertAttributeHash;
using nQVTARNX100::tKORACDIODeviceExpert;

nQVVTS000::tVtsObjectStore& deviceStore() { return nQVVTS000::vtsStoreForHost(nullptr); }

TEST(CDIODeviceExpertHash, SlotsAndListing) {
  const auto& hash = kKORACDIODeviceExpertAttributeHash;
  EXPECT_EQ(hash.count(), 18u);
  const struct {
    uint32_t id;
    uint32_t slot;
  } cases[] = {
      {0x22EF, 0},          {0x22EE, 1},         {0x2EC8, 5},          {0x186D, 10},
      {0x186C, 11},         {0x230A, 17},        {0x236C, 0xFFFFFFFF},  // low byte of 0x186C, another identifier
      {0x2194, 0xFFFFFFFF}, {0x0000, 0xFFFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(hash.indexOf(c.id), c.slot) << std::hex << c.id;
  const std::vector<uint32_t> listing(hash.begin(), hash.end());
  EXPECT_EQ(listing, (std::vector<uint32_t>{0x186C, 0x230A, 0x186D, 0x230B, 0x1211, 0x22B0, 0x2232, 0x22EE, 0x22ED,
                                            0x2319, 0x22EF, 0x29E9, 0x29E8, 0x2A84, 0x1453, 0x22B2, 0x22B1, 0x2EC8}));
  for (uint32_t i = 0; i < 18; ++i) EXPECT_EQ(hash.indexOf(hash.begin()[i]) < 18, true);
}

TEST(CDIODeviceExpert, InitializeBuildsEveryPart) {
  tCDIODeviceExpertTask t;
  ASSERT_NE(t.product, nullptr);
  ASSERT_NE(t.expert, nullptr);
  t.initialize();
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  tKORACDIODeviceExpert& e = *t.expert;
  EXPECT_EQ(e.isComplete(), 1u);
  EXPECT_EQ(e.getProduct(), t.product);
  EXPECT_TRUE(e.getDeviceGUID() == t.hardware.guid());
  EXPECT_NE(e.getInputTimingExpert(), nullptr);
  EXPECT_NE(e.getOutputTimingExpert(), nullptr);
  EXPECT_NE(e.getFilterLineManager(), nullptr);
  EXPECT_NE(e.getDeviceNode(), nullptr);
  EXPECT_NE(e.getClockedCapabilities(), nullptr);
  EXPECT_NE(e.getImmedDigSettingsBuilder(), nullptr);
  EXPECT_EQ(e.getWaitForNextSampleClockExpert(), nullptr);
  // Nothing is compiled yet: no single-point flag, rebuild request, filter switch or layout.
  EXPECT_EQ((std::vector<uint32_t>{e.getUserModeHWTSP(), e.getRebuildRequest(), e.getFilterSwitch(), e.getSampleWidth(),
                                   e.getOutputBufferLimit(), e.getLaneWidth(), e.getLaneIndex()}),
            (std::vector<uint32_t>(7, 0)));
  // The eleven attributes are registered; the seven other slots stay empty.
  for (uint32_t id : {0x186C, 0x230A, 0x1211, 0x2232, 0x22B0, 0x186D, 0x230B, 0x1453, 0x22B1, 0x22B2, 0x2319}) {
    EXPECT_NE(t.attribute(id), nullptr) << std::hex << id;
  }
  for (uint32_t id : {0x22ED, 0x22EE, 0x22EF, 0x29E8, 0x29E9, 0x2A84, 0x2EC8}) {
    EXPECT_EQ(t.attribute(id), nullptr) << std::hex << id;
  }
  // The filter-line manager is built on the product, the device and the routing objects.
  const auto* manager = static_cast<const nQVKORAX100::tRecordingFilterLineManager*>(e.getFilterLineManager());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->isDigital());
  EXPECT_EQ(manager->digitalParameter().caps, t.product->timingASICCaps);
  EXPECT_TRUE(manager->digitalParameter().device == t.hardware.guid());
  EXPECT_EQ(manager->digitalParameter().routingFactory, e.getRoutingFactory());

  // The four single-point managers: supervisor, environment, identifier and
  // the kernel-mode primitive IDs copied into the user-mode settings.
  const auto& ki = e.kernelInputHWTSP();
  const auto& ko = e.kernelOutputHWTSP();
  const auto& ui = e.userInputHWTSP();
  const auto& uo = e.userOutputHWTSP();
  auto text = [](const nQVSTL100::tString& s) { return std::string(s.data(), s.size()); };
  EXPECT_EQ(text(ki.getSupervisorClassName()), "nQVTARNR100::tInputHWTSPControllerSupervisor");
  EXPECT_EQ(text(ko.getSupervisorClassName()), "nQVTARNR100::tOutputHWTSPControllerSupervisor");
  EXPECT_EQ(text(ui.getSupervisorClassName()),
            "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>");
  EXPECT_EQ(text(uo.getSupervisorClassName()),
            "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>");
  EXPECT_TRUE(ki.getEnvironment() == nQVOBLA100::tEnvironmentID(2, 0));
  EXPECT_TRUE(ko.getEnvironment() == nQVOBLA100::tEnvironmentID(2, 0));
  EXPECT_TRUE(ui.getEnvironment() == nQVOBLA100::tEnvironmentID(1, 0));
  EXPECT_TRUE(uo.getEnvironment() == nQVOBLA100::tEnvironmentID(1, 0));
  EXPECT_TRUE(ki.settings.resourceID.getGUID() == t.hardware.guid());
  EXPECT_EQ(text(ki.settings.resourceID.getName()), "InputHWTSPControllerPrimitive");
  EXPECT_EQ(ki.settings.resourceID.getNumber(), 1);
  EXPECT_EQ(text(ko.settings.resourceID.getName()), "OutputHWTSPControllerPrimitive");
  EXPECT_EQ(ko.settings.resourceID.getNumber(), 1);
  EXPECT_NE(ki.runtimePrimitiveID, 0xFFFFFFFFu);
  EXPECT_EQ(ui.settings.trailing2, ki.runtimePrimitiveID);
  EXPECT_EQ(uo.settings.trailing3, ko.runtimePrimitiveID);
  EXPECT_FALSE(ki.isDeployed() || ko.isDeployed() || ui.isDeployed() || uo.isDeployed());
}

TEST(CDIODeviceExpert, InitializesOnEveryBus) {
  for (const uint32_t bus : {4u, 7u, 8u}) {
    tCDIODeviceExpertTask t(bus);
    ASSERT_NE(t.product, nullptr) << bus;
    t.initialize();
    EXPECT_THAT(t.status, IsClean()) << bus;
    EXPECT_EQ(t.expert->isComplete(), 1u) << bus;
  }
}

TEST(CDIODeviceExpert, PropertyFlagReachesTheNodeAndTheSettings) {
  tCDIODeviceExpertTask t;
  deviceStore().setProperty(t.hardware.guid(), 0x58C00025, 7);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.expert->getDeviceNode()->propertyFlag, 1u);
  EXPECT_EQ(t.expert->kernelInputHWTSP().settings.trailing3, 1u);
  EXPECT_EQ(t.expert->userInputHWTSP().settings.trailing3, 1u);
  EXPECT_EQ(t.expert->kernelOutputHWTSP().settings.trailing4, 1u);
  EXPECT_EQ(t.expert->userOutputHWTSP().settings.trailing4, 1u);
}

TEST(CDIODeviceExpert, RoutingFactoryFollowsTheProductsDeviceKind) {
  // Every product of the table has device kind 1; a copy of one with
  // another kind shows the null factory, which still makes the routing
  // object initialize needs.
  tCDIODeviceExpertTask t;
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  EXPECT_NE(dynamic_cast<const nQVSWERVE000::tROVARoutingFactory*>(t.expert->getRoutingFactory()), nullptr);
  nQVTARNRLP100::tProductDescriptorRecord other = *t.product;
  other.generationCode = 2;
  nQVTRAX100::tStatus2 status;
  std::unique_ptr<nQVSWERVE000::iRoutingFactory> factory(nQVTARNX100::createRoutingFactoryFor(other, t.task, status));
  ASSERT_THAT(status, IsClean());
  EXPECT_NE(dynamic_cast<nQVSWERVE000::tNullRoutingFactory*>(factory.get()), nullptr);
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  factory->createTerminalUtilities(utilities, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_NE(utilities.get(), nullptr);
}

TEST(CDIODeviceExpert, ConfigurationDefaultIsReadAndAFailedReadLeavesZero) {
  {
    tCDIODeviceExpertTask t;
    deviceStore().setProperty(t.hardware.guid(), nQVTARNR100::nAttributes::kStoredDeviceFlag, 1);
    const int64_t before = nQVDOVR100::outstandingStorageSessions();
    t.initialize();
    EXPECT_THAT(t.status, IsClean());
    EXPECT_EQ(t.expert->getConfigurationDefault(), 1u);
    EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), before);
  }
  {
    // The device has no such attribute: the read fails, the default stays 0
    // and the task's status stays clean.
    tCDIODeviceExpertTask t;
    deviceStore().removeProperty(t.hardware.guid(), nQVTARNR100::nAttributes::kStoredDeviceFlag);
    const int64_t before = nQVDOVR100::outstandingStorageSessions();
    t.initialize();
    EXPECT_THAT(t.status, IsClean());
    EXPECT_EQ(t.expert->getConfigurationDefault(), 0u);
    EXPECT_EQ(t.expert->isComplete(), 1u);
    EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), before);
  }
}

TEST(CDIODeviceExpert, UnknownProductStopsInitialize) {
  tCDIODeviceExpertTask t;
  deviceStore().setProperty(t.hardware.guid(), 0x58C00010, 0x1234);
  t.initialize();
  EXPECT_THAT(t.status, HasCode(-223747));
  EXPECT_EQ(t.expert->isComplete(), 0u);
  EXPECT_EQ(t.expert->getInputTimingExpert(), nullptr);
}

TEST(CDIODeviceExpert, DeviceAnswersThatFailAreReported) {
  // A property the device does not have is -50401; other codes pass on.
  const struct {
    uint32_t key;
    nQVWIN000::HRESULT result;
    int32_t code;
  } cases[] = {{0x58C00025, static_cast<nQVWIN000::HRESULT>(0x80040309u), -50401},
               {0x58C00025, static_cast<nQVWIN000::HRESULT>(0x80004005u), static_cast<int32_t>(0x80004005u)}};
  for (const auto& c : cases) {
    tCDIODeviceExpertTask t;
    deviceStore().failOperation(t.hardware.guid(), c.key, c.result);
    t.initialize();
    EXPECT_THAT(t.status, HasCode(c.code)) << std::hex << c.key;
    EXPECT_THAT(t.status, AtFile("source\\qvmfxx\\kora\\cdio\\tKORACDIODeviceExpert"));
    EXPECT_EQ(t.expert->isComplete(), 0u);
  }
}

TEST(CDIODeviceExpert, FilterLineManagerMissingWithoutAnErrorIsReported) {
  tCDIODeviceExpertTask t;
  nQVKORAX100::answerNextFilterLineManagerCreationWithNull();
  t.initialize();
  EXPECT_THAT(t.status, HasCode(-50004));
  EXPECT_EQ(t.expert->isComplete(), 0u);
  EXPECT_EQ(t.expert->getInputTimingExpert(), nullptr);
  EXPECT_EQ(t.expert->getOutputTimingExpert(), nullptr);
  // compile and every control operation report an error instead of using
  // the missing parts.
  using tAdd = void (tKORACDIODeviceExpert::*)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&);
  for (tAdd add :
       {&tKORACDIODeviceExpert::addCommitControlOperations, &tKORACDIODeviceExpert::addStartControlOperations,
        &tKORACDIODeviceExpert::addStopControlOperations, &tKORACDIODeviceExpert::addUncommitControlOperations}) {
    tRecordingCollector<nQVOBLA100::tControlOperation> adder;
    nQVTRAX100::tStatus2 status;
    (t.expert.get()->*add)(adder, status);
    EXPECT_TRUE(status.isFatal());
    EXPECT_TRUE(adder.items.empty());
  }
  nQVTRAX100::tStatus2 status;
  t.expert->compile(status);
  EXPECT_TRUE(status.isFatal());
}

TEST(CDIODeviceExpert, QueriesRouteByTheFirstChannelsDirection) {
  for (const uint32_t type : {0u, 1u}) {
    tCDIODeviceExpertTask t;
    t.initialize();
    t.addChannel(u"port0/line0", type);
    ASSERT_THAT(t.status, IsClean());
    tKORACDIODeviceExpert& e = *t.expert;
    nQVTRAX100::tStatus2 s;
    const std::vector<uint32_t> input = {0x186C, 0x230A, 0x1211, 0x2232, 0x22B0, 0x2319};
    const std::vector<uint32_t> output = {0x186D, 0x230B, 0x1453, 0x22B1, 0x22B2};
    for (uint32_t id : input) {
      EXPECT_EQ(e.queryDeviceAttributePtr(id, s) != nullptr, type == 0) << std::hex << id;
    }
    for (uint32_t id : output) {
      EXPECT_EQ(e.queryDeviceAttributePtr(id, s) != nullptr, type == 1) << std::hex << id;
    }
    EXPECT_EQ(e.queryDeviceAttributePtr(0x2194, s), nullptr);
    EXPECT_THAT(s, IsClean());
    // Each interface alike by its class record and by its identity token.
    nQVHUXO100::tObject* timing =
        type == 0 ? e.getInputTimingExpert()->___HUXOGetTObject() : e.getOutputTimingExpert()->___HUXOGetTObject();
    const struct {
      const char* name;
      const void* token;
      nQVHUXO100::tObject* answer;
    } interfaces[] = {
        {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, timing},
        {"nQVQATA200::iWaitForNextSampleClockExpert", &nQVQATA200::iWaitForNextSampleClockExpert::___classID, nullptr},
        {"nQVQATA200::iControlProviderExpert", &nQVQATA200::iControlProviderExpert::___classID,
         static_cast<nQVHUXO100::tObject*>(&e)},
        {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID, nullptr},
    };
    for (const auto& i : interfaces) {
      const nQVTEST000::tInterfaceHandles handles(i.name, i.token);
      EXPECT_EQ(e.queryExpertInterface(handles.byRecord(), s), i.answer) << i.name;
      EXPECT_EQ(e.queryExpertInterface(handles.byToken(), s), i.answer) << i.name;
    }
    nQVTRAX100::tStatus2 failed;
    nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -1, "x", 1);
    EXPECT_EQ(e.queryDeviceAttributePtr(0x186C, failed), nullptr);
  }
}

TEST(CDIODeviceExpert, FrameworkChannelCreationAnswersTheChannelsAttributes) {
  tCDIODeviceExpertTask t;
  t.initialize();
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVSTL100::tVector<nQVSTL100::tWString> names;
  names.push_back(nQVSTL100::tWString(u"port0/line0"));
  names.push_back(nQVSTL100::tWString(u"port0/line1"));
  configuration.setPhysicalChannelNames(names, t.status);
  nQVQATA200::iDeviceExpert& framework = *t.expert;
  nQVQATA200::iChannelExpert* channel = framework.createChannel(
      nQVSTL100::tWString(u"di"), nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), t.status);
  ASSERT_THAT(t.status, IsClean());
  ASSERT_NE(channel, nullptr);
  ASSERT_EQ(t.expert->getChannelExperts().size(), 1u);
  nQVTRAX100::tStatus2 s;
  nQVHUXO100::tObject* memMap = channel->getAttribute(0x296A, s);
  ASSERT_NE(memMap, nullptr);
  EXPECT_EQ(memMap, t.expert->getChannelExperts()[0]->queryChannelAttributePtr(0x296A, s)->___HUXOGetTObject());
  EXPECT_THAT(s, IsClean());
}

TEST(CDIODeviceExpert, ExportWritesTheElevenAttributesInListingOrder) {
  tCDIODeviceExpertTask t;
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  // Only values an application set are exported: set all eleven.
  const std::vector<uint32_t> registered = {0x186C, 0x230A, 0x1211, 0x2232, 0x22B0, 0x186D,
                                            0x230B, 0x1453, 0x22B1, 0x22B2, 0x2319};
  for (uint32_t id : registered) t.attribute(id)->setValueState(nQVQATA200::kValueStateApplication);
  nQVHUXO100::tRecordingObjectWriter writer;
  t.expert->exportDeviceAttributes(writer, t.status);
  ASSERT_THAT(t.status, IsClean());
  std::vector<uint32_t> ids;
  for (const auto& r : writer.records()) {
    const bool isID = r.op == nQVHUXO100::tRecordingObjectWriter::tOp::u32 &&
                      std::find(registered.begin(), registered.end(), r.bits) != registered.end();
    if (isID) ids.push_back(static_cast<uint32_t>(r.bits));
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x186C, 0x230A, 0x186D, 0x230B, 0x1211, 0x22B0, 0x2232, 0x2319, 0x1453, 0x22B2,
                                        0x22B1}));
}

TEST(CDIODeviceExpert, DestructionReleasesEveryPart) {
  const int64_t sessions = nQVDOVR100::outstandingStorageSessions();
  const size_t managers = nQVKORAX100::liveFilterLineManagerCount();
  {
    tCDIODeviceExpertTask t;
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    EXPECT_EQ(nQVKORAX100::liveFilterLineManagerCount(), managers + 3);
    t.expert.reset();
    // Every reserved primitive ID went back to the task.
    EXPECT_EQ(t.task.callsOf(tFakeTaskFacade::tOp::reserve).size(),
              t.task.callsOf(tFakeTaskFacade::tOp::release).size());
  }
  EXPECT_EQ(nQVKORAX100::liveFilterLineManagerCount(), managers);
  EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), sessions);
}

TEST(CDIODeviceExpert, InitializeSweep) {
  std::unique_ptr<tCDIODeviceExpertTask> t;
  struct tResult {
    uint32_t complete = 0;
    uint32_t reserved = 0;
    bool operator==(const tResult&) const = default;
  };
  sweepAllocationFailures(
      [&] {
        t.reset();
        t = std::make_unique<tCDIODeviceExpertTask>();
      },
      [&] {
        tSweepOutcome<tResult> outcome;
        t->initialize();
        outcome.code = t->status.getCode();
        endPlannedFailure();
        outcome.result = {t->expert->isComplete(),
                          static_cast<uint32_t>(t->task.callsOf(tFakeTaskFacade::tOp::reserve).size())};
        return outcome;
      });
}

// A clocked input task over the 32 lines of port 0, initialized and
// compiled: every allocation failed in turn reports -50352 or leaves the
// clean run's outcome, and nothing leaks.  The product data give no
// clocked-capable flags for the ports, so the clean compile ends with the
// clocked-port refusal (-201062).
TEST(CDIODeviceExpert, InitializeAndCompileSweep) {
  std::unique_ptr<tCDIODeviceExpertTask> t;
  struct tResult {
    uint32_t complete = 0;
    uint32_t deployed = 0;
    int64_t sessionsKept = 0;  // configuration-store sessions not given back
    bool operator==(const tResult&) const = default;
  };
  const int64_t sessions = nQVDOVR100::outstandingStorageSessions();
  const auto summary = sweepAllocationFailures(
      [&] {
        t.reset();
        t = std::make_unique<tCDIODeviceExpertTask>();
      },
      [&] {
        tSweepOutcome<tResult> outcome;
        t->initialize();
        if (t->status.isNotFatal()) {
          t->addChannel(tCDIODeviceExpertTask::lines(0, 31), 0);
          t->clockedFinite(0);
          t->expert->compile(t->status);
        }
        outcome.code = t->status.getCode();
        endPlannedFailure();
        outcome.result = {t->expert->isComplete(), static_cast<uint32_t>(t->task.deployed().size()),
                          nQVDOVR100::outstandingStorageSessions() - sessions};
        return outcome;
      });
  EXPECT_EQ(summary.cleanCode, -201062);
  EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), sessions);
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace

namespace {

using namespace nQVTEST000;

// The rows are copies of the first real board on each bus: the device the
// task runs on is that board.
const tClockedPortProduct kClockedPCIe(*firstProductOnBus(7), 1e7);
const tClockedPortProduct kClockedUSB(*firstProductOnBus(4), 1e6);

TEST(CDIODeviceExpert, ClockedInputCompilesOnACompletedRow) {
  for (const tClockedPortProduct* copy : {&kClockedPCIe, &kClockedUSB}) {
    const uint32_t bus = copy->record.busDescriptor->busType;
    tCDIODeviceExpertTask t(*copy);
    t.initialize();
    t.addChannel(tCDIODeviceExpertTask::lines(0, 31), 0);
    t.clockedFinite(0);
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean()) << bus << " " << t.status.getFile() << ":" << t.status.getLine();
    EXPECT_EQ(t.expert->getProduct(), &copy->record);
    EXPECT_EQ(t.expert->getInputTimingExpert()->isClocked(), 1u) << bus;
    EXPECT_NE(t.expert->getInputStreamBuilder(), nullptr) << bus;
  }
}

// Every attribute registered in a map, by "prefix identifier", with its
// effective value: numbers by their bits, strings by their units.
void takeEffectiveValues(const nQVTARNX100::tMFXAttributeMap& map, const std::string& prefix,
                         std::map<std::string, std::string>& out) {
  using tKind = nQVQATA200::tAttributeValueKind;
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  map.enumerateRegisteredIDs(ids, s);
  for (const uint32_t id : ids.items) {
    nQVQATA200::tAttributeBase* a = const_cast<nQVTARNX100::tMFXAttributeMap&>(map).getAttribute(id, s);
    if (a == nullptr) continue;
    const auto value = [a](auto* tag) {
      using T = std::remove_pointer_t<decltype(tag)>;
      return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(a)->getEffectiveValue();
    };
    std::string text;
    switch (a->valueKind()) {
      case tKind::i32:
        text = std::to_string(value(static_cast<int32_t*>(nullptr)));
        break;
      case tKind::u32:
        text = std::to_string(value(static_cast<uint32_t*>(nullptr)));
        break;
      case tKind::u64:
        text = std::to_string(value(static_cast<uint64_t*>(nullptr)));
        break;
      case tKind::f64:
        text = std::to_string(std::bit_cast<uint64_t>(value(static_cast<double*>(nullptr))));
        break;
      case tKind::wideString: {
        const auto& w = value(static_cast<nQVVTXS100::tCaseInsensitiveBasicString*>(nullptr));
        text.assign(w.data(), w.data() + w.size());
        break;
      }
      default:
        text = "(list)";
        break;
    }
    out[prefix + std::to_string(id)] = text;
  }
}

// A static task over port-0 lines 0 to 7 (direction 1 writes, 0 reads) on a
// device of the row, the expert reading the copy when one is given,
// compiled as the initializers leave its timing; what it deployed and every
// attribute value of the device expert and both timing experts.
struct tStaticTaskOutcome {
  tStaticTaskOutcome(const nQVTARNRLP100::tProductDescriptorRecord& row,
                     const nQVTARNRLP100::tProductDescriptorRecord* copy, uint32_t direction)
      : task(&row, copy, {0, 1, 2, 3, 4, 5, 6, 7}) {
    task.initialize();
    task.addChannel(tCDIODeviceExpertTask::lines(0, 7), direction);
    task.expert->compile(task.status);
    takeEffectiveValues(nQVTARNX100::tKORACDIODeviceExpertTestAccess::map(*task.expert), "device ", values);
    takeEffectiveValues(task.expert->getInputTimingExpert()->getAttributeMap(), "input ", values);
    takeEffectiveValues(task.expert->getOutputTimingExpert()->getAttributeMap(), "output ", values);
  }
  std::string& maximumRate(uint32_t direction) {
    return values[(direction == 0 ? "input " : "output ") +
                  std::to_string(nQVTARNR100::nAttributes::kMaximumSampleRate)];
  }
  tCDIODeviceExpertTask task;
  std::map<std::string, std::string> values;
};

bool sameDeployment(const tFakeTaskFacade& a, const tFakeTaskFacade& b) {
  if (a.deployed().size() != b.deployed().size()) return false;
  for (auto x = a.deployed().begin(), y = b.deployed().begin(); x != a.deployed().end(); ++x, ++y) {
    if (x->first != y->first || x->second.className != y->second.className || x->second.records != y->second.records ||
        x->second.supervisorClassName != y->second.supervisorClassName ||
        !(x->second.environment == y->second.environment))
      return false;
  }
  return true;
}

// A static write and a static read on a real row of each bus verify, commit
// and deploy although the product data leave out the onboard rate limit:
// exactly as on copies of the row under either limit the product may have,
// which differ from each other only in the maximum rate 0x22C8 of the
// task's direction, whose read the row refuses.
TEST(CDIODeviceExpert, StaticTasksRunOnRealRowsAsUnderEitherOnboardLimit) {
  for (const uint32_t productID : {0x7425C4C4u, 0x7428C4C4u, 0x75DAu}) {
    const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
    for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
      if (r != nullptr && r->productID == productID) row = r;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->limitsBlock->inputOnboardRate.isGiven());
    ASSERT_FALSE(row->limitsBlock->outputOnboardRate.isGiven());
    const tClockedDigitalProduct slow(*row, 1e6);
    const tClockedDigitalProduct fast(*row, 1e7);
    for (const uint32_t direction : {1u, 0u}) {
      SCOPED_TRACE(std::to_string(productID) + (direction == 1 ? " write" : " read"));
      tStaticTaskOutcome onRow(*row, nullptr, direction);
      tStaticTaskOutcome underSlow(*row, &slow.record, direction);
      tStaticTaskOutcome underFast(*row, &fast.record, direction);
      for (tStaticTaskOutcome* o : {&onRow, &underSlow, &underFast})
        ASSERT_THAT(o->task.status, IsClean()) << o->task.status.getFile() << ":" << o->task.status.getLine();
      bool immediate = false;
      for (const auto& [id, deployed] : onRow.task.task.deployed())
        immediate = immediate || deployed.supervisorClassName == "nQVTARNR100::tKORACDIOImmedDigSupervisor";
      EXPECT_TRUE(immediate);
      EXPECT_TRUE(sameDeployment(onRow.task.task, underSlow.task.task));
      EXPECT_TRUE(sameDeployment(onRow.task.task, underFast.task.task));
      EXPECT_EQ(underSlow.maximumRate(direction), std::to_string(std::bit_cast<uint64_t>(1e6)));
      EXPECT_EQ(underFast.maximumRate(direction), std::to_string(std::bit_cast<uint64_t>(1e7)));
      for (tStaticTaskOutcome* o : {&onRow, &underSlow, &underFast}) o->maximumRate(direction) = "";
      EXPECT_EQ(onRow.values, underSlow.values);
      EXPECT_EQ(onRow.values, underFast.values);
      nQVTRAX100::tStatus2 read;
      onRow.task.typedTiming<double>(direction, nQVTARNR100::nAttributes::kMaximumSampleRate)->getValue(read);
      EXPECT_THAT(read, ::testing::AllOf(HasCode(-50150),
                                         At(direction == 0 ? "source\\qvmfxx\\kora\\cdio\\tKORACDIOInputTimingExpert"
                                                           : "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputTimingExpert",
                                            150)));
    }
  }
}

// A port the task no longer uses leaves the immediate settings, the stream
// and the line tree, in that order; then the library's control provider
// is cleared and given the expert with both flags set.  Every compile
// makes the two control-provider calls.
TEST(CDIODeviceExpert, CompileRemovesUnusedPortsAndRegistersWithTheControlProvider) {
  tCDIODeviceExpertTask t(kClockedPCIe);
  t.hardware.portLines(1, {3});
  t.initialize();
  t.addChannel(tCDIODeviceExpertTask::lines(0, 31), 0);
  t.clockedFinite(0);
  const std::vector<std::string> watched = {"tImmedDigSettingsBuilder::removeSubdevice",
                                            "iDigStreamBuilder::removeUnusedSubdevice",
                                            "tLineTree::removeSubdevices",
                                            "tLineTree::_destroySubdeviceNode",
                                            "tDigControlProviderExpert::clearControlProviderExperts",
                                            "tDigControlProviderExpert::addControlProviderExpert 1 1"};
  const auto watchedCalls = [&] {
    std::vector<std::string> calls;
    for (const std::string& call : nQVWIXO100::hookCalls()) {
      if (std::find(watched.begin(), watched.end(), call) != watched.end()) calls.push_back(call);
    }
    return calls;
  };
  nQVWIXO100::clearHookCalls();
  t.expert->compile(t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  ASSERT_NE(t.expert->getInputStreamBuilder(), nullptr);
  EXPECT_EQ(watchedCalls(), (std::vector<std::string>{watched[4], watched[5]}));
  // Port 1 is left without lines.
  nQVWIXO100::tLineTree& tree = *t.expert->getLineTree();
  tree.addPhysicalChannel(nQVSTL100::tWString(u"PFI3"), t.status);
  tree.removePhysicalChannel(nQVSTL100::tWString(u"PFI3"), t.status);
  ASSERT_THAT(t.status, IsClean());
  ASSERT_EQ(tree.subdeviceCount(), 2u);
  nQVWIXO100::clearHookCalls();
  t.expert->compile(t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  EXPECT_EQ(watchedCalls(), watched);
  EXPECT_EQ(tree.subdeviceCount(), 1u);
  EXPECT_EQ(tree.subdevices()->getSubdeviceNumber(), 0u);
}

// The same sweep over a clocked input task that compiles cleanly: every
// failed allocation reports -50352 or leaves exactly the clean outcome,
// nothing leaks, and every configuration-store session and reference the
// task took is given back once it is destroyed.
TEST(CDIODeviceExpert, ClockedInputInitializeAndCompileSweep) {
  std::unique_ptr<tCDIODeviceExpertTask> t;
  struct tResult {
    uint32_t complete = 0;
    uint32_t clocked = 0;
    bool inputBuilder = false;
    std::vector<uint32_t> deployed;
    int64_t sessionsKept = 0;
    bool operator==(const tResult&) const = default;
  };
  const int64_t sessions = nQVDOVR100::outstandingStorageSessions();
  const int64_t references = deviceStore().outstandingReferences();
  const auto summary = sweepAllocationFailures(
      [&] {
        t.reset();
        EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), sessions);
        EXPECT_EQ(deviceStore().outstandingReferences(), references);
        t = std::make_unique<tCDIODeviceExpertTask>(kClockedPCIe);
      },
      [&] {
        tSweepOutcome<tResult> outcome;
        t->initialize();
        if (t->status.isNotFatal()) {
          t->addChannel(tCDIODeviceExpertTask::lines(0, 31), 0);
          t->clockedFinite(0);
          t->expert->compile(t->status);
        }
        outcome.code = t->status.getCode();
        endPlannedFailure();
        tResult& r = outcome.result;
        r.complete = t->expert->isComplete();
        r.clocked = t->expert->getInputTimingExpert() != nullptr ? t->expert->getInputTimingExpert()->isClocked() : 0;
        r.inputBuilder = t->expert->getInputStreamBuilder() != nullptr;
        for (const auto& entry : t->task.deployed()) r.deployed.push_back(entry.first);
        r.sessionsKept = nQVDOVR100::outstandingStorageSessions() - sessions;
        return outcome;
      });
  t.reset();
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), sessions);
  EXPECT_EQ(deviceStore().outstandingReferences(), references);
}

}  // namespace
