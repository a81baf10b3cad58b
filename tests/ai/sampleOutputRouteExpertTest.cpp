// The AI sample-clock export: the requested signal feeds the sample pulse,
// the sample clock goes to the listed terminals, and the pulse route's
// control operations come first.
#include "module/ai/tSampleOutputRouteExpert.h"

#include "module/runtime/status/setStatus.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "platform/rova2u/tTerminalOperationSpecifier.h"
#include "testPrelude.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVOBLA100::tControlOperation;
using nQVTARNX100::tSampleOutputRouteExpert;
using nQVTARNX100::tTerminalName;
using tNames = std::vector<std::u16string>;

constexpr uint32_t kTerminalsID = 0x1663;

tControlOperation routeOp(uint32_t serial, uint32_t code) {
  return {nQVROVA220::kRouteControlPrimitiveBase + serial, code};
}

class SampleOutputRoute : public nQVTEST000::tRouteFixture {
 protected:
  SampleOutputRoute() : tRouteFixture({kTerminalsID}) {}
  void SetUp() override {
    tRouteFixture::SetUp();
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tSampleOutputRouteExpert", code);
    mExpert = nQVTARNR100::createInstanceAs<nQVTARNX100::tOutputRouteExpert>(cls, code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(mExpert, nullptr);
    mExpert->initialize(nullptr, mFactory, mUtilities.get(), &nQVTEST000::kRouteDevice, kTerminalsID, mMap, mStatus);
    ASSERT_THAT(mStatus, IsClean());
  }
  void TearDown() override {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(mExpert, code);
    EXPECT_EQ(code, 0);
    tRouteFixture::TearDown();
  }
  nQVTARNX100::tOutputRouteExpert* mExpert = nullptr;
};

TEST_F(SampleOutputRoute, ExportingTheScanSignalRoutesItToThePulseAndExportsTheSampleClock) {
  mExpert->getTerminals()._effectiveCopy().push_back(tTerminalName(u"PFI0"));
  for (const char16_t* signal : {u"ai/ScanInProgress", u"ai/SampleStart"}) {
    mExpert->compileExport(tTerminalName(signal), 0, mStatus, nullptr);
    ASSERT_THAT(mStatus, IsClean());
    const auto requests = takeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].source, signal);
    EXPECT_EQ(requests[0].destinations, tNames{u"ai/SamplePulse"});
    EXPECT_EQ(requests[1].source, u"ai/SampleClock");
    EXPECT_EQ(requests[1].destinations, tNames{u"/Dev1/PFI0"});
  }

  // The export's route specifier was made first, the pulse route's second;
  // without an operation terminal the export adds no terminal operation.
  nQVTEST000::tRecordingCollector<tControlOperation> commit, uncommit;
  mExpert->addCommitControlOperations(commit, mStatus);
  mExpert->addUncommitControlOperations(uncommit, mStatus);
  EXPECT_EQ(commit.items, (std::vector<tControlOperation>{routeOp(2, 1), routeOp(1, 1)}));
  EXPECT_EQ(uncommit.items, (std::vector<tControlOperation>{routeOp(2, 2), routeOp(1, 2)}));
}

TEST_F(SampleOutputRoute, AnEarlierErrorCompilesNothing) {
  tStatus2 failed;
  nQVTARNR100::nQVKOALA_1_0::setBareCode(failed, -50150);
  mExpert->compileExport(tTerminalName(u"ai/SampleStart"), 0, failed, nullptr);
  EXPECT_TRUE(takeRequests().empty());
}

TEST_F(SampleOutputRoute, TheClassAnswersAsAnOutputRouteExpert) {
  EXPECT_NE(mExpert->___CPPKRLDynamicCast(&tSampleOutputRouteExpert::___classID), nullptr);
  EXPECT_NE(mExpert->___CPPKRLDynamicCast(&nQVTARNX100::tOutputRouteExpert::___classID), nullptr);
}

}  // namespace
