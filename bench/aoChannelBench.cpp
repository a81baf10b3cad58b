// The AO channel's hot paths: converting one value between DAC codes and
// volts, and verifying a channel with nothing set (the automatic choice of
// reference and range), on the simulated device.
#include <benchmark/benchmark.h>

#include "testsupport/aoChannelFixtures.h"

namespace {

using nQVTRAX100::tStatus2;

// Times calls on one AO channel that tBench has created and verified once beforehand. The facade
// does nothing or returns constants, so the time measured is nearly all the channel's own. The
// scaling benchmarks convert a fixed value on the channel as that first verification left it,
// while the last benchmark undoes the verification mark in each pass and verifies again.
class tQuietFacade final : public nQVQATA200::iTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(tStatus2&) override { return 1; }
  void releaseRuntimePrimitiveID(uint32_t, tStatus2&) override {}
  void addSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVSTL100::tString&, const nQVOBLA100::tEnvironmentID&,
                   tStatus2&) override {}
  void removeSettings(const uint32_t&, const nQVOBLA100::tEnvironmentID&, tStatus2&) override {}
  void updateSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVOBLA100::tEnvironmentID&, uint32_t,
                      tStatus2&) override {}
  void control(const nQVOBLA100::tControlOperation&, nQVOBLA100::tFixedSizeControlParameterBlock*,
               nQVOBLA100::tFixedSizeControlParameterBlock*, tStatus2&) override {}
  bool check(tStatus2&) override { return true; }
  nQVSTL100::tWString getStorageLocation(tStatus2&) override { return {}; }
  bool areAttributesLocked(tStatus2&) override { return false; }
  bool isReady(tStatus2&) override { return true; }
  uint32_t getState(tStatus2&) override { return 0; }
  bool isKernelMode(tStatus2&) override { return false; }
};

struct tBench {
  tQuietFacade facade;
  // Takes the address of the facade, which is why the facade is declared first: it is built before
  // the task and destroyed after it.
  nQVTEST000::tAOChannelTask task{&facade};
  // Comes from the task's add call and is not deleted here.
  nQVTARNX100::tAORefactorChannelExpert* channel = nullptr;
  tBench() {
    tStatus2 status;
    channel = task.add(*nQVTEST000::simulatedDeviceRow(), u"ao0", status);
    // Lets the channel settle its reference and range before a benchmark converts its first value.
    channel->verifyAttributes(status);
  }
};

void BM_AOChannelScaleOneValue(benchmark::State& state) {
  tBench bench;
  const double code = 1234.0;
  for (auto _ : state) {
    tStatus2 status;
    benchmark::DoNotOptimize(bench.channel->scaleValue(code, 0, 0, nullptr, status));
  }
}
BENCHMARK(BM_AOChannelScaleOneValue);

void BM_AOChannelUnscaleOneValue(benchmark::State& state) {
  tBench bench;
  const double volts = 1.25;
  for (auto _ : state) {
    tStatus2 status;
    benchmark::DoNotOptimize(bench.channel->unscaleValue(volts, 0, 0, nullptr, status));
  }
}
BENCHMARK(BM_AOChannelUnscaleOneValue);

void BM_AOChannelVerifyNothingSet(benchmark::State& state) {
  tBench bench;
  tStatus2 lookup;
  // Looked up once, outside the loop, so that the map search is not timed with the verification.
  nQVQATA200::tAttributeBase* maximum = bench.channel->map().getAttribute(0x1186, lookup);
  for (auto _ : state) {
    tStatus2 status;
    maximum->setVerificationWord(0);  // as after a write: the whole group is verified again
    bench.channel->verifyAttributes(status);
    // Reads back a result of the verification, which gives the compiler a reason to keep the work.
    benchmark::DoNotOptimize(bench.channel->getReferenceCode());
  }
}
BENCHMARK(BM_AOChannelVerifyNothingSet);

}  // namespace
