// The multiplexed scan list at its longest: a list of exactly the
// multiplexer's maximum length is one scan (repeat count 1) whatever its
// runs; a longer one repeats by the runs' common length, or is refused
// when that leaves it too long.
#include <memory>
#include <string>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiDigitizerFixtures.h"

namespace {

// A scan list of n entries in runs of the given length, alternating ai0
// and ai1 from run to run.
void addRuns(nQVTEST000::tDigitizerTask& task, uint32_t n, uint32_t run, tStatus2& status) {
  for (uint32_t i = 0; i < n && status.isNotFatal(); ++i) {
    const std::string digits = std::to_string(i);
    const std::u16string name = u"c" + std::u16string(digits.begin(), digits.end());
    task.add(name.c_str(), (i / run) % 2 == 0 ? u"ai0" : u"ai1", status);
  }
}

TEST(AIScanListBoundary, AListOfTheMaximumLengthIsOneScanAndOneMoreIsRefused) {
  const auto* row = nQVTEST000::findBoardRow(true);
  ASSERT_NE(row, nullptr);
  const auto product = nQVTEST000::makeAIFixture(*row, false);
  const auto& maximum = product->frontEnd.multiplexerRecord.maximumScanListLength;
  ASSERT_TRUE(maximum.isGiven());
  ASSERT_EQ(maximum.value, 4095u);
  const struct {
    uint32_t entries;
    uint32_t run;
    int32_t code;
    uint32_t repeatCount;
  } cases[] = {{4094, 1, 0, 1}, {4095, 1, 0, 1}, {4095, 5, 0, 1}, {4100, 5, 0, 5}, {4096, 1, -200168, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " in runs of " + std::to_string(c.run));
    nQVTEST000::tDigitizerTask task(product->product);
    tStatus2 status;
    addRuns(task, c.entries, c.run, status);
    ASSERT_THAT(status, IsClean());
    task.compile(status);
    if (c.code != 0) {
      EXPECT_THAT(status, HasCode(c.code));
      continue;
    }
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(task.repeatCount, c.repeatCount);
    EXPECT_EQ(task.digitizer->getFrontEndSettings().channels.size(), c.entries / c.repeatCount);
  }
}

}  // namespace
