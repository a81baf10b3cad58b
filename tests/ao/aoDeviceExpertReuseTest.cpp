// A reused AO device expert against a fresh one given the same application
// settings: what one verification and commit chose for the task (a buffer
// size, a transfer mode shown on the channels) is not carried into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testsupport/aoDeviceExpert.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;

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

}  // namespace
