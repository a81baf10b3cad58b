// Rules of the AO channel verification where a bound is met exactly: the
// minimum of the signal against the reference plus the offset.
#include "aoTestSupport.h"

namespace {

constexpr uint32_t kReference = 0x1832;
constexpr uint32_t kOffset = 0x2255;
constexpr uint32_t kMaximum = 0x1186;
constexpr uint32_t kMinimum = 0x1187;

// With a reference and an offset set, a minimum at reference + offset is
// refused (-200866) and one just below it passes that check (the
// fixture's only offset is 0).
TEST(AOBoundaries, AMinimumAtTheReferencePlusTheOffsetIsRefused) {
  const struct {
    double offset;
    double minimum;
    int32_t code;
  } cases[] = {{0.0, 5.0, -200866}, {0.0, 4.999, 0}, {0.0, 5.5, -200866}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.minimum));
    tAOBench bench;
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kReference), 5.0);
    setByApplication(attributeOf(channel, kOffset), c.offset);
    setByApplication(attributeOf(channel, kMinimum), c.minimum);
    setByApplication(attributeOf(channel, kMaximum), 8.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    if (c.code != 0) {
      EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(kChannelPath, 2268)));
    } else {
      EXPECT_NE(status.getCode(), -200866) << status.getFile() << ":" << status.getLine();
    }
  }
}

}  // namespace
