/*
 * Runs the AI calibration task manager against a scripted task engine and a simulated analog
 * model, and judges it by the engine's log, the values read and the code, file and line its status
 * carries. The usual path is to build a manager from the Dev1 guid and a product record, configure
 * a task, read samples and let the manager go. The product record decides how a channel is found:
 * by the pair of input codes on a multiplexed product, by the index on a simultaneous one. The
 * engine's log is shared by a whole test, so loops reset it before they build the next manager. No
 * task may be alive when a test ends, which the fixture checks.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "module/calibration/tAICalibrationTaskManager.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tAICalibrationTaskManager;

// The file text a status carries for errors the manager itself raises. The out-of-memory test
// compares it as a whole string, so a partial path would match nothing there.
constexpr char kManagerPath[] = "source\\qvmfxr\\cal\\managers\\tAICalibrationTaskManager";
constexpr nQVTARNRLP100::tInterval kTenVolts = volts(10);

class tAICalibrationTaskManagerTest : public tAnalogCalibrationTest {
 protected:
  // Both records start from the same product id and differ in the number of AI calibration rows.
  // With 1 row the manager treats the product as multiplexed, with 4 as simultaneous, so the
  // differing results below rest on that count.
  tAnalogProduct multiplexed{kOneRowBoard, 1};
  tAnalogProduct simultaneous{kOneRowBoard, 4};
};

// For a multiplexed product the pair alone counts: 261/274 finds its internal channel although the
// index is 5. For a simultaneous one the index alone picks the channel: 274/257 with index 2 gives
// ai2.
TEST_F(tAICalibrationTaskManagerTest, ACodePairSelectsTheChannelOfTheProductData) {
  struct tCase {
    const nQVTARNRLP100::tProductDescriptorRecord* record;
    uint32_t positive, negative, index;
    const char* channel;  // null: -50150 at line, no channel
    uint32_t line = 491;
  };
  // On the multiplexed record 3/11 is ai3, as 11 is 3 + 8, while 3/12 lies 9 apart, is in no list
  // and is refused. The simultaneous record accepts the same 3/12, since index 3 already names
  // ai3.
  for (const tCase& c :
       {tCase{&multiplexed.record, 266, 257, 0, "createChannel Dev1/_boardTempSensor_vs_aignd"},
        tCase{&multiplexed.record, 261, 274, 5, "createChannel Dev1/_calref_vs_calSrcHi"},
        tCase{&multiplexed.record, 3, 11, 0, "createChannel Dev1/ai3"}, tCase{&multiplexed.record, 3, 12, 0, nullptr},
        tCase{&simultaneous.record, 274, 257, 2, "createChannel Dev1/ai2"},
        tCase{&simultaneous.record, 3, 12, 3, "createChannel Dev1/ai3"},
        // An index past the simultaneous product's channel list.
        tCase{&simultaneous.record, 3, 12, 1000, nullptr, 237}}) {
    // Without the reset the log would still hold the channels of earlier cases and the exact
    // matches below would fail. The manager of the previous pass is already destroyed here, being
    // a local of the loop body.
    nQVDOVRAI100::resetTaskEngine();
    nQVTRAX100::tStatus2 status;
    tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), c.record, status);
    // The argument after the status is the selector, for which 0 and 1 are accepted in these
    // tests; the last one is the channel index. 211 and 1000 reach the engine as timing values.
    m.configureTaskForChannel(c.positive, c.negative, &kTenVolts, 1, 211, 1000, status, 0, c.index);
    if (c.channel == nullptr) {
      EXPECT_THAT(status, AllOf(HasCode(-50150), At(kManagerPath, c.line)));
      EXPECT_TRUE(engineLines("createChannel").empty());
      EXPECT_TRUE(m.hasTask());  // the task stays until it is destroyed
    } else {
      EXPECT_THAT(status, IsClean()) << c.channel;
      EXPECT_THAT(engineLines("createChannel"), ElementsAre(c.channel));
      ASSERT_EQ(m.channelNames().size(), 1u);
    }
    // Only a simultaneous product names the internal signal on its channel.
    const bool internal = c.record == &simultaneous.record && c.positive == 274;
    // For 274/257 at index 2 the task runs on ai2, yet the signal's name from the internal
    // calibration list is set on the channel as well. The other cases must log no such line.
    EXPECT_EQ(engineLines("channel 8600").size(), internal ? 1u : 0u);
    if (internal) {
      EXPECT_EQ(engineLines("channel 8600")[0], "channel 8600 wstr _calSrcHi_vs_aignd");
    }
  }
}

// A multiplexed product whose AI front end has its own input list: the
// search looks only there (the physical-channel lists are not asked), and
// the differential pair takes the front end's offset when its first byte
// says one is given, 0 included, else 8.
TEST_F(tAICalibrationTaskManagerTest, TheFrontEndsOwnInputListAndPairOffsetDecideOnAMultiplexedProduct) {
  // The entry with the null name ends the list. 261/257 also stands in the product's internal list
  // as _calref_vs_aignd, so the different name here shows which of the two lists answered. 300/301
  // stands in no other list.
  static constexpr nQVTARNRLP100::tAIInputSource kInputs[] = {
      {u"_frontEndRef_vs_aignd", 261, 257}, {u"_special_vs_aignd", 300, 301}, {nullptr, 0, 0}};
  struct tCase {
    const char* what;
    bool table;
    uint8_t offsetGiven;
    uint32_t offset;
    uint32_t positive, negative;
    const char* channel;  // null: -50150 at 491
  };
  // With an offset of 16 given, 3/19 is ai3 because 3 + 16 = 19, and 3/11 is refused although
  // ai3's own record says 11. When none is given, the 16 still stored must be ignored: 3/11 is
  // found through 8 and 3/19 is refused.
  const tCase cases[] = {
      {"only the front end's list names it", true, 1, 16, 300, 301, "createChannel Dev1/_special_vs_aignd"},
      {"the list wins over the physical lists", true, 1, 16, 261, 257, "createChannel Dev1/_frontEndRef_vs_aignd"},
      {"with a list the sensor list is not asked", true, 1, 16, 266, 257, nullptr},
      {"without a list the sensor list is", false, 1, 16, 266, 257, "createChannel Dev1/_boardTempSensor_vs_aignd"},
      {"the front end's offset", true, 1, 16, 3, 19, "createChannel Dev1/ai3"},
      {"not 8 then", true, 1, 16, 3, 11, nullptr},
      {"an offset of 0", false, 1, 0, 3, 3, "createChannel Dev1/ai3"},
      {"no offset given: 8", false, 0, 16, 3, 11, "createChannel Dev1/ai3"},
      {"no offset given: not the record's", false, 0, 16, 3, 19, nullptr},
  };
  const nQVTARNRLP100::tFrontEndCaps* const original = multiplexed.ai.converter.frontEnd;
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVTARNRLP100::tFrontEndCaps frontEnd = *multiplexed.ai.converter.frontEnd;
    // An empty tGiven means that the front end has no list of its own, which sends the search back
    // to the product's physical-channel lists.
    frontEnd.inputSources = c.table ? nQVTARNRLP100::known<const nQVTARNRLP100::tAIInputSource*>(kInputs)
                                    : nQVTARNRLP100::tGiven<const nQVTARNRLP100::tAIInputSource*>{};
    // This field decides whether the pair offset set next counts at all. An offset of 0 with a 1
    // here is a real offset, so 3/3 is then ai3.
    frontEnd.multiplexed = c.offsetGiven;
    frontEnd.pairRecord.pairOffset = c.offset;
    // The product's record points at this ai member, so the manager sees the changed front end
    // through the record it is given.
    multiplexed.ai.converter.frontEnd = &frontEnd;
    nQVDOVRAI100::resetTaskEngine();
    nQVTRAX100::tStatus2 status;
    tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, status);
    m.configureTaskForChannel(c.positive, c.negative, &kTenVolts, 1, 211, 1000, status, 0, 0);
    if (c.channel == nullptr) {
      EXPECT_THAT(status, AllOf(HasCode(-50150), At(kManagerPath, 491)));
      EXPECT_TRUE(engineLines("createChannel").empty());
    } else {
      EXPECT_THAT(status, IsClean());
      EXPECT_THAT(engineLines("createChannel"), ElementsAre(c.channel));
    }
  }
  multiplexed.ai.converter.frontEnd = original;
}

// A channel name that cannot be formed for want of memory is reported at
// the line of the product's kind: the differential pair of a multiplexed
// product at 485, the indexed channel of a simultaneous one at 460.
TEST_F(tAICalibrationTaskManagerTest, ANameOutOfMemoryIsReportedAtTheLineOfTheProductsKind) {
  struct tCase {
    const nQVTARNRLP100::tProductDescriptorRecord* record;
    uint32_t positive, negative, index;
    uint32_t line;
  };
  for (const tCase& c : {tCase{&multiplexed.record, 3, 11, 0, 485}, tCase{&simultaneous.record, 3, 12, 3, 460}}) {
    SCOPED_TRACE(c.line);
    // One complete run on a fresh engine log and a new manager, used both for counting and for
    // failing allocations. The planned failure is ended inside the lambda, ahead of the manager's
    // destructor.
    const auto configure = [&](nQVTRAX100::tStatus2& status) {
      nQVDOVRAI100::resetTaskEngine();
      tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), c.record, status);
      m.configureTaskForChannel(c.positive, c.negative, &kTenVolts, 1, 211, 1000, status, 0, c.index);
      endPlannedFailure();
    };
    // A clean run first counts the allocations; the loop below then repeats the run and fails the
    // first, the second and so on up to that count. The count is read before the assertion, so the
    // assertion adds nothing to it.
    uint64_t allocations = 0;
    {
      nQVTRAX100::tStatus2 clean;
      tAllocationCounter counter;
      configure(clean);
      allocations = counter.attempts();
      ASSERT_THAT(clean, IsClean());
    }
    // Several allocations may fail at the same source line, and the set folds them into one.
    // Failures reported from other files are passed over, so what remains must be exactly the one
    // line expected for the kind of product.
    std::set<uint32_t> lines;
    for (uint64_t n = 1; n <= allocations; ++n) {
      nQVTRAX100::tStatus2 status;
      {
        // The fault scope closes before the status is examined, because building the std::string
        // for the comparison can allocate too.
        tFailNthAllocation fail(n);
        configure(status);
      }
      if (status.getCode() == -50352 && std::string(status.getFile()) == kManagerPath) lines.insert(status.getLine());
    }
    EXPECT_EQ(lines, std::set<uint32_t>{c.line});
  }
}

// The whole log is compared, so the order is fixed as well: channels, range, coupling, timing and
// last the verify. The interval arrives as its two ends, 10 and -10, and 211 and 1000 appear
// unchanged among the timing lines.
TEST_F(tAICalibrationTaskManagerTest, AConfigurationSetsRangeCouplingAndTimingThenVerifies) {
  nQVTRAX100::tStatus2 status;
  tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, status);
  // Two indices make two channels, but on a multiplexed product the pair decides, so both are the
  // same _calref_vs_aignd.
  const uint32_t indices[2] = {0, 1};
  m.configureTask(261, 257, &kTenVolts, 1, 211, 1000, {indices, 2}, status, 1);
  ASSERT_THAT(status, IsClean());
  EXPECT_THAT(nQVDOVRAI100::taskEngineLog(),
              ElementsAre("createTask ", "createChannel Dev1/_calref_vs_aignd", "createChannel Dev1/_calref_vs_aignd",
                          "channel 6165 f64 10", "notVerified", "channel 6166 f64 -10", "notVerified",
                          "channel 100 i32 10045", "notVerified", "timing 4935 i32 10388", "timing 4864 i32 10178",
                          "timing 4867 f64 100000000", "timing 6379 u32 211", "timing 4880 u64 1000", "verify"));
  // A new configuration replaces the task.
  m.configureTaskForChannel(257, 257, &kTenVolts, 1, 211, 10, status, 0, 0);
  // The log was not reset between the two configurations, so the single destroyTask belongs to the
  // replaced task. One channel name is left instead of three, so the two earlier names went with
  // it.
  EXPECT_EQ(engineLines("destroyTask").size(), 1u);
  EXPECT_EQ(m.channelNames().size(), 1u);
  EXPECT_EQ(nQVDOVRAI100::liveTasks(), 1);
  m.destroyTask(status);
  EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
}

TEST_F(tAICalibrationTaskManagerTest, AnUnknownSelectorSetsNothingMore) {
  nQVTRAX100::tStatus2 status;
  tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, status);
  // Selector 2 is neither of the accepted values. The refusal comes before coupling, timing and
  // verify, none of which may show in the log.
  m.configureTaskForChannel(261, 257, &kTenVolts, 1, 211, 1000, status, 2, 0);
  EXPECT_THAT(status, AllOf(HasCode(-200452), At(kManagerPath, 388)));
  EXPECT_TRUE(engineLines("timing").empty());
  EXPECT_TRUE(engineLines("channel 100").empty());
  EXPECT_TRUE(engineLines("verify").empty());
}

TEST_F(tAICalibrationTaskManagerTest, ReadsReturnTheAnalogModelsCodesInterleaved) {
  analog->aiInputs[0] = 2.5;
  analog->aiInputs[8] = 0.0;
  nQVTRAX100::tStatus2 status;
  tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &simultaneous.record, status);
  m.setSampleSize(2, status);
  const uint32_t indices[2] = {3, 0};  // ai3 (at 0 V) first, then ai0
  // The pair 0/8 plays no part in the choice on this simultaneous product; the order of the
  // indices sets the order of the channels in the buffer.
  m.configureTask(0, 8, &kTenVolts, 1, 211, 32, {indices, 2}, status, 0);
  // Room for 2 channels of 32 samples. The fill value 0x7777 is 30583, so a slot the read left
  // untouched would pull a mean far out of its tolerance.
  std::vector<int16_t> buffer(64, 0x7777);
  // The result counts samples per channel: 32, not the 64 values stored.
  EXPECT_EQ(m.readSamples(buffer.data(), status), 32u);
  ASSERT_THAT(status, IsClean());
  double sums[2] = {};
  for (uint32_t i = 0; i < 32; ++i) {
    // Samples are interleaved by scan: even slots belong to the first configured channel, ai3, and
    // odd slots to ai0.
    sums[0] += buffer[2 * i];
    sums[1] += buffer[2 * i + 1];
  }
  EXPECT_NEAR(sums[0] / 32, 0.0, 0.1);
  EXPECT_NEAR(sums[1] / 32, 8192.0, 0.1);  // 2.5 V of +/-10 V in 16 bits
  const auto log = nQVDOVRAI100::taskEngineLog();
  // Takes the last six log lines, so the lines of the configuration before them don't matter. The
  // read is bracketed by commit and start before it and stop and uncommit after it.
  const std::vector<std::string> tail(log.end() - 6, log.end());
  EXPECT_THAT(tail, ElementsAre("commit", "start", "notVerified", "read 32", "stop", "uncommit"));
  // The reader attribute is cached: a second read sets it no more.
  const size_t marked = engineLines("notVerified").size();
  m.readSamples(buffer.data(), status);
  EXPECT_EQ(engineLines("notVerified").size(), marked);
  m.destroyTask(status);

  // Four-byte samples fill whole 32-bit words.
  m.setSampleSize(4, status);
  // Asks for the same channels with four-byte samples. The expected means stay 0 and 8192, so the
  // samples grow wider but the codes keep their 16-bit scale.
  m.configureTask(0, 8, &kTenVolts, 1, 211, 32, {indices, 2}, status, 0);
  std::vector<int32_t> wide(64, 0x77777777);
  EXPECT_EQ(m.readSamples(wide.data(), status), 32u);
  ASSERT_THAT(status, IsClean());
  double wideSums[2] = {};
  for (uint32_t i = 0; i < 32; ++i) {
    wideSums[0] += wide[2 * i];
    wideSums[1] += wide[2 * i + 1];
  }
  EXPECT_NEAR(wideSums[0] / 32, 0.0, 0.1);
  EXPECT_NEAR(wideSums[1] / 32, 8192.0, 0.1);
  m.destroyTask(status);
}

TEST_F(tAICalibrationTaskManagerTest, FailedReadsReportTheirCodesAndStillStopAndUncommit) {
  struct tCase {
    uint64_t delivered;
    int32_t engineCode;
    int32_t code;
    int32_t line;
    uint32_t returned;
  };
  // 999 of 1000 samples without an engine error is a short read with a code of its own. The
  // engine's -200361 and -200010 are both turned into -201188, while -200279 passes through
  // unchanged and its line is not checked. The delivered count is returned in all four cases.
  for (const tCase& c : {tCase{999, 0, -200697, 206, 999}, tCase{1000, -200361, -201188, 216, 1000},
                         tCase{0, -200010, -201188, 216, 0}, tCase{1000, -200279, -200279, -1, 1000}}) {
    nQVDOVRAI100::resetTaskEngine();
    nQVTRAX100::tStatus2 status;
    tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, status);
    m.setSampleSize(2, status);
    m.configureTaskForChannel(266, 257, &kTenVolts, 1, 211, 1000, status, 0, 0);
    std::vector<int16_t> buffer(1000);
    // The script applies to the next read, so it has to be set after the engine's reset and before
    // readSamples.
    nQVDOVRAI100::scriptNextRead(c.delivered, c.engineCode);
    EXPECT_EQ(m.readSamples(buffer.data(), status), c.returned);
    EXPECT_THAT(status, HasCode(c.code));
    if (c.line >= 0) {
      EXPECT_THAT(status, At(kManagerPath, c.line));
    }
    EXPECT_EQ(engineLines("stop").size(), 1u);
    EXPECT_EQ(engineLines("uncommit").size(), 1u);
  }
}

TEST_F(tAICalibrationTaskManagerTest, ReadsWithoutTaskChannelsOrReaderAreRefused) {
  int16_t buffer[4] = {};
  nQVTRAX100::tStatus2 noTask;
  tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, noTask);
  EXPECT_EQ(m.readSamples(buffer, noTask), 0u);
  EXPECT_THAT(noTask, AllOf(HasCode(-50004), At(kManagerPath, 142)));

  nQVTRAX100::tStatus2 noChannels;
  // 3/12 matches no channel, but the task itself stays. The manager therefore has a task without
  // channels, which is a different refusal from having no task. The read gets a fresh status, so
  // the error of the configuration can't hide its result.
  m.configureTaskForChannel(3, 12, &kTenVolts, 1, 211, 4, noChannels, 0, 0);
  nQVTRAX100::tStatus2 read;
  EXPECT_EQ(m.readSamples(buffer, read), 0u);
  EXPECT_THAT(read, AllOf(HasCode(-50150), At(kManagerPath, 147)));

  // This has to come before the configuration, since it acts on the next task created. The error
  // then carries the file of the task class, not the manager's.
  nQVDOVRAI100::removeReaderOfNextTask();
  nQVTRAX100::tStatus2 noReader;
  m.configureTaskForChannel(257, 257, &kTenVolts, 1, 211, 4, noReader, 0, 0);
  EXPECT_EQ(m.readSamples(buffer, noReader), 0u);
  EXPECT_THAT(noReader, AllOf(HasCode(-200092), At("qvdovrai\\tTask", 33)));
  // The log covers the whole test, so a count of one also shows that the two reads refused earlier
  // never came to an uncommit.
  EXPECT_EQ(engineLines("uncommit").size(), 1u);
}

TEST_F(tAICalibrationTaskManagerTest, TheDeviceTemperatureIsTheDevicesAttribute) {
  analog->deviceTemperatureCelsius = 41.5;
  nQVTRAX100::tStatus2 status;
  tAICalibrationTaskManager m(model.guid, nQVSTL100::tString(), &multiplexed.record, status);
  EXPECT_EQ(m.getDeviceTemperature(status), 41.5);
  EXPECT_THAT(status, IsClean());
  analog.reset();  // no device of that name any more
  // The manager keeps no earlier temperature: once the device is gone, the second call yields 0.0
  // and an error, not 41.5 again.
  EXPECT_EQ(m.getDeviceTemperature(status), 0.0);
  EXPECT_THAT(status, HasCode(-200220));
}

}  // namespace
}  // namespace nQVTEST000
