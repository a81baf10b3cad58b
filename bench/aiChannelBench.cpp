// The AI channel's hot paths: scaling one raw code and verifying one
// channel's front end, on a fixture board with a +/-10 V range; and the
// digitizer's compilation of a 32-channel scan list on the same board.
#include <benchmark/benchmark.h>

#include "module/ai/tAIChannelExpert.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/scriptedAITimingExpert.h"

namespace {

using nQVTRAX100::tStatus2;

// Times channel and digitizer calls against a task facade whose methods do nothing or return a
// constant, so the facade adds next to nothing to the result. The two channel benchmarks each
// build one tBench, which gives the fixture board a static one-range table and constructs channel
// ai0 on it, then loop on a single call. The scan-list benchmark has a digitizer create the
// channels instead and compiles once before its loop. Each pass takes a new status, so an error in
// one cannot carry into the next.
class tQuietChannelFacade final : public nQVQATA200::iTaskFacade, public nQVQATA200::iChannelTaskFacade {
 public:
  // Each reservation gets the same ID, 1, so IDs do not tell primitives apart on this facade.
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
  nQVQATA200::iAttributeProvider* getChannelAttributeProvider(const nQVSTL100::tWString&, tStatus2&) override {
    return nullptr;
  }
  // Shares the lookup of the overload below. The const_cast only selects that overload, and the
  // result goes back as a pointer to const.
  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tQuietChannelFacade*>(this)->___CPPKRLDynamicCast(token);
  }
  // The two base interfaces sit at different addresses inside the object, so each branch converts
  // to the matching base before the pointer loses its type. The channel interface is recognized by
  // the address of its class ID; other tokens go to the cast of iTaskFacade.
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &nQVQATA200::iChannelTaskFacade::___classID) return static_cast<nQVQATA200::iChannelTaskFacade*>(this);
    return nQVQATA200::iTaskFacade::___CPPKRLCast(static_cast<nQVQATA200::iTaskFacade*>(this), token);
  }
};

constexpr nQVTARNRLP100::tInterval k10V{{-10, 0, 1}, {10, 0, 1}};
// A list of one range, closed by a null pointer.
const nQVTARNRLP100::tInterval* const kTenVolts[] = {&k10V, nullptr};
// The fixtures store the address of this table, so it needs static storage to outlive them.
const nQVTARNRLP100::tFrontEndIntervalCaps kTenVoltCaps = {kTenVolts, nullptr, nullptr, true};

// The destructor deletes the channel before the members go, so the fixture, the facade and the
// device name, whose addresses the channel received, are still alive at that point.
struct tBench {
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
  tQuietChannelFacade facade;
  nQVSTL100::tWString device{u"Dev1"};
  nQVTARNX100::tAIChannelExpert* channel = nullptr;

  tBench() : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false)) {
    // The range table and limits are set before the channel is constructed, so whatever it reads
    // from the product is already final.
    fixture->frontEnd.constraintTable = &kTenVoltCaps;
    fixture->frontEnd.minimumInput = -10.0;
    fixture->frontEnd.maximumInput = 10.0;
    tStatus2 status;
    void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(nQVTARNX100::tAIChannelExpert), 0, nullptr);
    channel = ::new (memory) nQVTARNX100::tAIChannelExpert(
        &facade, nullptr, nullptr, nullptr, nQVSTL100::tWString(u"ai0"), nQVTEST000::makeConfiguration({u"ai0"}),
        &fixture->product, nullptr, 0, &device, status);
    // Requests the same limits the front end was given, -10 and 10, so the single range in the
    // table covers the request exactly.
    auto& minimum = channel->interval().minimumValue();
    auto& maximum = channel->interval().maximumValue();
    minimum._requestedCopy() = -10.0;
    maximum._requestedCopy() = 10.0;
  }
  ~tBench() { delete channel; }
};

void BM_AIChannelScaleOneCode(benchmark::State& state) {
  tBench bench;
  double code = 1234.0;
  for (auto _ : state) {
    tStatus2 status;
    // Without a use of the result, the compiler could drop the call being timed.
    benchmark::DoNotOptimize(bench.channel->scaleValue(code, 0, 1, nullptr, status));
  }
}
BENCHMARK(BM_AIChannelScaleOneCode);

void BM_AIChannelVerifyFrontEnd(benchmark::State& state) {
  tBench bench;
  for (auto _ : state) {
    // New records for each pass keep one verification from starting on the output of the last;
    // building them is part of the measured time.
    nQVTARNX100::tAIFrontEndChannelRecord record;
    nQVTARNX100::tAITaskWideRecord wide;
    tStatus2 status;
    // Clears the mark of an earlier verification, so that each pass has the work to do again.
    bench.channel->interval().minimumValue().setVerificationWord(0);
    bench.channel->verifyFrontEnd(record, wide, nullptr, nullptr, nullptr, nullptr, nullptr, 0, status);
    benchmark::DoNotOptimize(record.interval);
  }
}
BENCHMARK(BM_AIChannelVerifyFrontEnd);

// The 32 inputs of the board in one scan list, compiled and deployed again
// each iteration (the settings are updated, not added, after the first).
void BM_AIDigitizerCompileScanList32(benchmark::State& state) {
  auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  fixture->frontEnd.constraintTable = &kTenVoltCaps;
  fixture->frontEnd.minimumInput = -10.0;
  fixture->frontEnd.maximumInput = 10.0;
  tQuietChannelFacade facade;
  nQVSTL100::tWString device(u"Dev1");
  nQVTEST000::tScriptedAITimingExpert timing;
  tStatus2 status;
  // Declared after the fixture, facade, device name and timing expert, and therefore destroyed
  // before them; it holds on to none of them past their lifetime.
  nQVTARNX100::tAIDigitizerSubExpert digitizer(&facade, nQVTEST000::digitizerDevice(), &fixture->product, &device,
                                               status);
  for (uint32_t i = 0; i < 32 && status.isNotFatal(); ++i) {
    // Writes one digit below 10 and two from there on: i = 27 gives 27 / 10 = 2 and 27 % 10 = 7,
    // hence ai27.
    std::u16string name =
        u"ai" + (i < 10 ? std::u16string(1, static_cast<char16_t>(u'0' + i))
                        : std::u16string{static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)});
    // The pointer is used here only to set the range and is not deleted, unlike the channel in
    // tBench.
    nQVTARNX100::tAIChannelExpert* channel = digitizer.createChannelExpert(
        nQVSTL100::tWString(name.c_str()), nQVTEST000::makeConfiguration({name}), nullptr, nullptr, status);
    if (channel == nullptr) break;
    channel->interval().minimumValue()._requestedCopy() = -10.0;
    channel->interval().maximumValue()._requestedCopy() = 10.0;
  }
  uint32_t count = 0, mode = 0, repeat = 0, filterSwitch = 0;
  double period = 0.0, holdA = 0.0, holdB = 0.0;
  nQVTARNX100::tAITaskWideRecord wide;
  nQVTARNX100::tAIAnalogTriggerRecord* record = nullptr;
  // This untimed pass takes the cost of the first deployment. It shares its status with the
  // channel creation above, so the check that follows catches a fatal error from either.
  digitizer.compileScanList(count, mode, period, holdA, holdB, wide, &timing, nullptr, nullptr, nullptr, &record,
                            repeat, filterSwitch, status);
  // No return is needed: once the state is skipped, the loop below runs no iterations.
  if (status.isFatal()) state.SkipWithError("the scan list does not compile");
  for (auto _ : state) {
    tStatus2 pass;
    digitizer.compileScanList(count, mode, period, holdA, holdB, wide, &timing, nullptr, nullptr, nullptr, &record,
                              repeat, filterSwitch, pass);
    benchmark::DoNotOptimize(digitizer.getFrontEndSettings().channels.data());
  }
}
BENCHMARK(BM_AIDigitizerCompileScanList32);

}  // namespace
