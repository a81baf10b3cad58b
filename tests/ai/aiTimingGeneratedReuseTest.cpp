// The AI timing experts against fresh ones over sequences the comparison
// draws itself: the sample-level and both conversion-level classes, on a row
// of each bus (the PCI Express boards, the PXI Express modules, the USB
// products, the simulated device, the student device), with the row's own
// converter data completed or with the tests' converter.
#include "testPrelude.h"
#include "testsupport/reuse/families/aiTimingFamily.h"

namespace {

using nQVTEST000::nAITimingReuse::tCase;

constexpr char kSampleLevel[] = "nQVTARNX100::tAISampleLevelTimingExpert";

void runCase(const tCase& c) {
  const auto family = nQVTEST000::nAITimingReuse::family(c);
  nQVTEST000::runGeneratedReuse(family, 81, 1500, 12);
}

TEST(AITimingGeneratedReuse, SampleLevelOnTheSimulatedDevice) { runCase({36}); }
TEST(AITimingGeneratedReuse, SampleLevelOnAPXIExpressModule) { runCase({22}); }
TEST(AITimingGeneratedReuse, SampleLevelOnAPCIExpressBoard) { runCase({6}); }
TEST(AITimingGeneratedReuse, SampleLevelOnAUSBProduct) { runCase({45}); }
TEST(AITimingGeneratedReuse, SampleLevelOnATovanModuleWithItsOwnAndThePlainClass) {
  runCase({32});
  runCase({32, kSampleLevel});
}
TEST(AITimingGeneratedReuse, ConversionLevelOnAPCIExpressBoard) { runCase({1}); }
TEST(AITimingGeneratedReuse, ConversionLevelOnAPXIExpressModule) { runCase({16}); }
TEST(AITimingGeneratedReuse, ConversionLevelOnAUSBProduct) { runCase({37}); }
TEST(AITimingGeneratedReuse, ConversionLevelOnTheStudentDevice) { runCase({0}); }
TEST(AITimingGeneratedReuse, PlainConversionLevelOnItsPXIExpressModule) { runCase({15}); }
TEST(AITimingGeneratedReuse, ConversionLevelWithTheTestsConverter) { runCase({16, nullptr, true}); }
TEST(AITimingGeneratedReuse, PlainConversionLevelWithTheTestsConverter) { runCase({15, nullptr, true}); }

}  // namespace
