// A reused AO device expert against a fresh one given the same application
// settings: what one verification and commit chose for the task (a buffer
// size, a transfer mode shown on the channels) is not carried into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testsupport/aoDeviceExpert.h"
#include "testsupport/reuse/families/aoDeviceFamily.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using nQVTEST000::tGeneratedStep;
using nQVTEST000::tSetting;
using namespace nQVTEST000::nReuseFamilies;

// What a task hands on: its status, the supervisors of its settings, the
// buffer size and the transfer mode each channel shows.
std::vector<std::string> handedOn(tAOBoardTask& task) {
  std::vector<std::string> out = {"status " + std::to_string(task.status.getCode())};
  std::vector<std::string> supervisors = task.supervisors();
  std::sort(supervisors.begin(), supervisors.end());
  out.insert(out.end(), supervisors.begin(), supervisors.end());
  nQVTRAX100::tStatus2 s;
  auto* buffer =
      nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint64_t>>(task.expert->queryDeviceAttributePtr(0x186D, s));
  if (buffer != nullptr) out.push_back("buffer " + std::to_string(buffer->getEffectiveValue()));
  for (size_t i = 0; i < task.expert->channelCount(); ++i) {
    auto* mode =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(task.expert->channel(i)->map().getAttribute(0x134, s));
    if (mode != nullptr)
      out.push_back("channel " + std::to_string(i) + " mode " + std::to_string(mode->getEffectiveValue()));
  }
  return out;
}

void sampleClocked(tAOBoardTask& t) {
  t.setTiming<int32_t>(0x1347, 10388);
  t.setTiming<int32_t>(0x1300, 10178);
  t.setTiming<double>(0x1344, 1000.0);
}

TEST(AODeviceExpertReuse, ATaskCompiledBeforeHandsOnWhatAFreshOneDoes) {
  const struct {
    const char* what;
    void (*before)(tAOBoardTask&);
    void (*now)(tAOBoardTask&);
  } cases[] = {
      // The first commit gives the clocked DMA task a buffer of 1000
      // samples; the programmed-I/O task after it has none, and goes through
      // the FIFO.
      {"a clocked DMA task without a buffer, then programmed I/O",
       [](tAOBoardTask& t) {
         sampleClocked(t);
         t.setChannels<int32_t>(0x134, 10054);
       },
       [](tAOBoardTask& t) {
         sampleClocked(t);
         t.setChannels<int32_t>(0x134, 10264);
       }},
      // The same, the first verification refused (a software-timed DMA task).
      {"a refused software-timed DMA task, then clocked programmed I/O",
       [](tAOBoardTask& t) { t.setChannels<int32_t>(0x134, 10054); },
       [](tAOBoardTask& t) {
         sampleClocked(t);
         t.setChannels<int32_t>(0x134, 10264);
       }},
  };
  const tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tAOBoardTask fresh(product);
    fresh.initialize(2);
    c.now(fresh);
    fresh.compile();
    ASSERT_THAT(fresh.status, IsClean());

    tAOBoardTask reused(product);
    reused.initialize(2);
    c.before(reused);
    reused.compile();
    reused.status.clear();
    c.now(reused);
    reused.compile();
    EXPECT_EQ(handedOn(reused), handedOn(fresh));
  }
}

// A copy of the banked board given the FIFO transfer (no row has both),
// so that a clocked task without a buffer commits the FIFO path beside the
// bank settings.
const nQVTEST000::tAOBoardProduct& bankedFifoCopy() {
  static const nQVTEST000::tAOBoardProduct kCopy = [] {
    nQVTEST000::tAOBoardProduct copy(7, nQVTEST000::tAOBoardKind::banked);
    copy.fixture->ao.fifoTransfer = 1;
    return copy;
  }();
  return kCopy;
}

// Sequences the generated comparison found and shrank, each run on one
// reused task and a fresh task per step of the AO task family.
TEST(AODeviceExpertReuse, TheShrunkSequencesOfTheGeneratedComparisonHandOnWhatFreshTasksDo) {
  const struct {
    const char* what;
    const nQVTEST000::tAOBoardProduct& (*product)();
    uint64_t simulated;
    std::vector<std::vector<tSetting>> steps;
  } cases[] = {
      // The warning of the empty transfer condition, which the DAC
      // settings' validation stored, is not replayed once taken back.
      {"the empty transfer condition, then taken back", aoFifoBoard, 0, {{{0x183C, int32_t{10235}}}, {}}},
      // A memory mapping other than 0 and 1 takes the mapped path without
      // the bank words; those of an earlier mapped commit do not stay.
      {"mapped writes, then a memory mapping of neither 0 nor 1",
       aoBankedBoard,
       0,
       {{{0x188F, uint32_t{1}}}, {{0x188F, uint32_t{4294967294}}}}},
      // The FIFO path of a banked product gives the banks to no
      // software-timed settings: neither those of the immediate transfer
      // nor the memory-mapped ones an earlier commit deployed come back.
      {"software-timed writes, then a clocked task through the FIFO",
       bankedFifoCopy,
       0,
       {{}, {{0x1347, int32_t{10388}}}}},
      {"mapped software-timed writes, then mapped writes through the FIFO",
       bankedFifoCopy,
       0,
       {{{0x188F, uint32_t{1}}}, {{0x1347, int32_t{10388}}, {0x188F, uint32_t{1}}}}},
      // The data-transfer sub-expert's capacities read the device's again
      // once the application takes its own values back.
      {"the onboard capacity set, then taken back", aoFifoBoard, 0, {{{0x2552, uint32_t{0}}}, {}}},
      {"the transfer capacity set, then taken back", aoFifoBoard, 0, {{{0x2553, uint32_t{4294967294}}}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto family = aoTaskFamily(c.what, c.product(), c.simulated);
    std::vector<tGeneratedStep> steps;
    for (auto settings : c.steps) {
      nQVTEST000::sortSettings(settings);
      steps.push_back(tGeneratedStep{settings, 0, ""});
    }
    for (auto& s : steps) s.what = nQVTEST000::describeStep(family, s);
    const auto d = nQVTEST000::findReuseDifference(family, steps);
    EXPECT_FALSE(d.has_value()) << (d ? nQVTEST000::describeFound(family, steps, *d) : std::string());
  }
}

}  // namespace
