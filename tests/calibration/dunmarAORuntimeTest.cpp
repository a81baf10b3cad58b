/*
 * Tests how an analog-output manager drives the task engine: configure builds and starts a task,
 * write sends a raw code to the channel, and finish stops and releases it. The engine log gives
 * the order of the steps, and the simulated board gives the resulting voltage. The fixture owns
 * the channel records the product points to, so they outlive the managers in each test.
 */
#include <gmock/gmock.h>

#include "module/calibration/tDunmarAORuntimeManager.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

constexpr char kDunmarPath[] = "source\\qvmfxr\\dunmar\\cal\\tDunmarAORuntimeManager";

class tDunmarAORuntimeTest : public tAnalogCalibrationTest {
 protected:
  void SetUp() override {
    tAnalogCalibrationTest::SetUp();
    static constexpr const char16_t* kNames[4] = {u"ao0", u"ao1", u"ao2", u"ao3"};
    for (uint32_t i = 0; i < 4; ++i) {
      ao[i] = nQVTARNRLP100::tAOChannelRecord{};
      ao[i].kind = nQVTARNRLP100::kChannelKindAO;
      ao[i].name = kNames[i];
      ao[i].channelNumber = i;
      aoList[i] = &ao[i];
    }
    // The list ends with a null pointer, so its array holds one entry more than the four channels.
    aoList[4] = nullptr;
    product.channels.aoChannels = aoList;
  }
  tAnalogProduct product{0x7988C4C4, 1};
  nQVTARNRLP100::tAOChannelRecord ao[4];
  const nQVTARNRLP100::tAOChannelRecord* aoList[5];
};

TEST_F(tDunmarAORuntimeTest, OneTaskPerConfigurationWritesRawCodesToTheChannel) {
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tDunmarAORuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
  m.configure(1, 0, 1, 0, 0, 0, status);
  ASSERT_THAT(status, IsClean());
  m.write(1, 16384, status);
  // The task's range is -10 to 10, so 16384 of 32768 is half of full scale, 5.0.
  EXPECT_DOUBLE_EQ(analog->aoOutputs[1], 5.0);
  m.finish(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_FALSE(m.hasTask());
  EXPECT_THAT(nQVDOVRAI100::taskEngineLog(),
              ElementsAre("createTask ", "createChannel Dev1/ao1", "channel 6190 f64 10", "notVerified",
                          "channel 6189 f64 -10", "notVerified", "verify", "commit", "start", "notVerified",
                          "write 1 16384", "stop", "uncommit", "destroyTask"));
}

// A failed stop or uncommit reaches the caller and keeps the task; the
// uncommit runs after a failed stop too.
TEST_F(tDunmarAORuntimeTest, AFailedStopOrUncommitIsReportedAndKeepsTheTask) {
  for (const char* step : {"stop", "uncommit"}) {
    SCOPED_TRACE(step);
    nQVDOVRAI100::resetTaskEngine();
    nQVTRAX100::tStatus2 status;
    nQVTARNR100::tDunmarAORuntimeManager m;
    m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
    m.configure(1, 0, 1, 0, 0, 0, status);
    ASSERT_THAT(status, IsClean());
    nQVDOVRAI100::clearTaskEngineLog();
    // The log was cleared after configure, so what follows holds only the steps of finish.
    // destroyTask must be absent, since the task is kept after a failure.
    nQVDOVRAI100::failNextTaskStep(step, -200010);
    m.finish(status);
    EXPECT_THAT(status, HasCode(-200010));
    EXPECT_TRUE(m.hasTask());
    EXPECT_THAT(nQVDOVRAI100::taskEngineLog(), ElementsAre("stop", "uncommit"));
  }  // the destructor destroys the task
  EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
}

TEST_F(tDunmarAORuntimeTest, ABadRangeSelectorChannelOrMissingTaskIsRefused) {
  struct tCase {
    uint32_t channel;
    uint32_t selector;
    uint32_t line;
  };
  // Selector 1 is refused on a valid channel, and channel 4 is one past the last, 3. Both give the
  // same code, so the reported line tells which check refused. No verify may have been reached.
  for (const tCase& c : {tCase{0, 1, 318}, tCase{4, 0, 182}}) {
    nQVTRAX100::tStatus2 status;
    nQVTARNR100::tDunmarAORuntimeManager m;
    m.initialize(model.guid, nQVSTL100::tString(), &product.record, status);
    m.configure(c.channel, 0, 1, 0, c.selector, 0, status);
    EXPECT_THAT(status, AllOf(HasCode(-50150), At(kDunmarPath, c.line)));
    EXPECT_TRUE(engineLines("verify").empty());
  }  // the destructor destroys what was created
  nQVTRAX100::tStatus2 unconfigured;
  nQVTARNR100::tDunmarAORuntimeManager m;
  m.initialize(model.guid, nQVSTL100::tString(), &product.record, unconfigured);
  // Without configure there is no task to write to.
  m.write(0, 5, unconfigured);
  EXPECT_THAT(unconfigured, AllOf(HasCode(-50150), At(kDunmarPath, 127)));
}

}  // namespace
}  // namespace nQVTEST000
