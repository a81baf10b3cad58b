// One period of each user-mode run-time path on the simulated device: the
// bus accesses it makes, counted on the register files, against the least
// the period needs, and its time against a loop that makes the same
// accesses on the same bus objects in the same run (counter "ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <initializer_list>

#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/supervisors/hwtsp/tUserHWTSPSupervisors.h"
#include "platform/kevau/threads.h"
#include "sim/runtimes/tSupervisorDriver.h"

namespace {

using nQVSIM000::tSimDevice;
using nQVSIM000::tSimDeviceConfig;
using nQVSIM000::tSupervisorDriver;
using tClock = std::chrono::steady_clock;

constexpr int kCycles = 2000;

// Runs `period` and `reference` kCycles times each per iteration; reports
// the accesses of one period, the least it needs and the time ratio.
template <class tPeriod, class tReference>
void measure(benchmark::State& state, tSimDevice& device, size_t least, tPeriod&& period, tReference&& reference) {
  device.setLogging(false);
  device.clearLogs();
  period();
  const size_t accesses = device.totalAccesses();
  if (accesses != least) state.SkipWithError("a period makes more bus accesses than it needs");
  double moduleNs = 0;
  double referenceNs = 0;
  for (auto _ : state) {
    const auto t0 = tClock::now();
    for (int i = 0; i < kCycles; ++i) period();
    const auto t1 = tClock::now();
    for (int i = 0; i < kCycles; ++i) reference();
    const auto t2 = tClock::now();
    moduleNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    referenceNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["accesses"] = static_cast<double>(accesses);
  state.counters["least"] = static_cast<double>(least);
  state.counters["ns_per_cycle"] = moduleNs / (static_cast<double>(state.iterations()) * kCycles);
  state.counters["ratio"] = referenceNs > 0 ? moduleNs / referenceNs : 0;
}

constexpr char kAI[] = "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>";
constexpr char kAO[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>";
constexpr char kDO[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>";
constexpr char kDunmarAO[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>";
constexpr char kMappedAO[] = "nQVTARNR100::tKORAAOMemoryMappedSupervisor";

void BM_HWTSPInputRead(benchmark::State& state) {
  tSimDevice device;
  tSupervisorDriver driver(device);
  nQVTARNR100::tInputHWTSPControllerSettings settings;
  settings.trailing1 = nQVSIM000::kStreamCircuitResource;
  settings.trailing2 = nQVSIM000::kControlResource;
  nQVTRAX100::tStatus2 status;
  driver.create(kAI, status);
  driver.start(settings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  if (stream == nullptr) return state.SkipWithError("no stream");
  uint16_t value = 0;
  measure(
      state, device, 1,
      [&] {
        device.tick(1);
        stream->read(1, nQVTARNR100::kNoTimeout, &value, 0, nullptr, status);
      },
      [&] {
        device.tick(1);
        device.streamCircuit.write32(0x810, 8, nullptr);
      });
  if (status.isFatal()) state.SkipWithError("read failed");
}
BENCHMARK(BM_HWTSPInputRead);

struct tOutputRun {
  tOutputRun(const char* className, uint32_t block, std::initializer_list<uint32_t> channels, bool aoOnly = false)
      : device(tSimDeviceConfig{.aoOnlyFamily = aoOnly}), driver(device) {
    nQVTARNR100::tOutputHWTSPControllerSettings settings;
    settings.trailing1 = block;
    settings.trailing2 = nQVSIM000::kOutputTimerResource;
    settings.trailing3 = nQVSIM000::kControlResource;
    for (uint32_t c : channels) settings.record.channels.push_back(c);
    driver.create(className, status);
    driver.start(settings, status);
    stream = driver.outputStream(status);
  }
  tSimDevice device;
  tSupervisorDriver driver;
  nQVTRAX100::tStatus2 status;
  nQVPLOV100::iOutputStream* stream = nullptr;
};

void BM_WaitForNextSampleClock(benchmark::State& state) {
  tSimDevice device;
  tSupervisorDriver driver(device);
  nQVTARNR100::tOutputHWTSPControllerSettings settings;
  settings.trailing1 = nQVSIM000::kAOResource;
  settings.trailing2 = nQVSIM000::kOutputTimerResource;
  settings.trailing3 = nQVSIM000::kControlResource;
  settings.record.waitMode = 2;  // the wait yields; each yield is a sample clock
  nQVTRAX100::tStatus2 status;
  driver.create(kAO, status);
  driver.start(settings, status);
  auto* wait = driver.as<nQVTARNR100::iWaitForNextSampleClockSupervisor>();
  if (wait == nullptr) return state.SkipWithError("no wait");
  device.tickOnYield(1);
  // In this mode the wait must yield once per sample clock, so the floor is
  // that yield (which ticks the device, as the wait's does): the ratio
  // measures the wait, not the scheduler.
  measure(
      state, device, 0, [&] { wait->waitForNextSampleClock(status); }, [&] { nQVKEVA100::tThreadUtility::yield(); });
  device.tickOnYield(0);
  if (status.isFatal()) state.SkipWithError("the wait failed");
}
BENCHMARK(BM_WaitForNextSampleClock);

void BM_HWTSPAnalogOutputWrite(benchmark::State& state) {
  tOutputRun run(kAO, nQVSIM000::kAOResource, {0, 1});
  if (run.stream == nullptr) return state.SkipWithError("no stream");
  const int16_t values[] = {1, -1};
  measure(
      state, run.device, 2, [&] { run.stream->write(1, 0, values, 0, run.status); },
      [&] {
        run.device.ao.write32(0x00, 1, nullptr);
        run.device.ao.write32(0x04, 0xFFFFFFFF, nullptr);
      });
  if (run.status.isFatal()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_HWTSPAnalogOutputWrite);

void BM_HWTSPDigitalOutputWrite(benchmark::State& state) {
  tOutputRun run(kDO, nQVSIM000::kDOResource, {});
  if (run.stream == nullptr) return state.SkipWithError("no stream");
  const uint32_t value = 0x5A;
  measure(
      state, run.device, 1, [&] { run.stream->write(1, 0, &value, 0, run.status); },
      [&] { run.device.doBlock.write32(0x1C, value, nullptr); });
  if (run.status.isFatal()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_HWTSPDigitalOutputWrite);

void BM_HWTSPAOOnlyFamilyWrite(benchmark::State& state) {
  tOutputRun run(kDunmarAO, nQVSIM000::kAOResource, {0, 1}, true);
  if (run.stream == nullptr) return state.SkipWithError("no stream");
  const int16_t values[] = {1, -1};
  measure(
      state, run.device, 3,
      [&] {
        run.stream->write(1, 0xFFFFFFFF, values, 0, run.status);
        run.device.tick(1);
      },
      [&] {
        run.device.ao.write32(0x00, 0, nullptr);
        run.device.fpga.write16(0x4000, 1, nullptr);
        run.device.fpga.write16(0x4000, 0xFFFF, nullptr);
        run.device.tick(1);
      });
  if (run.status.isFatal()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_HWTSPAOOnlyFamilyWrite);

void BM_MemoryMappedAOWrite(benchmark::State& state) {
  tSimDevice device;
  tSupervisorDriver driver(device);
  nQVTARNR100::tAORefactorMemoryMappedSettings settings;
  settings.record.mappedIOPrimitiveID = nQVSIM000::kAOResource;
  settings.record.channels.push_back(2);
  settings.record.channels.push_back(5);
  nQVTRAX100::tStatus2 status;
  driver.create(kMappedAO, status);
  driver.start(settings, status);
  nQVPLOV100::iOutputStream* stream = driver.outputStream(status);
  if (stream == nullptr) return state.SkipWithError("no stream");
  const int16_t values[] = {3, 4};
  measure(
      state, device, 2, [&] { stream->write(1, 0, values, 0, status); },
      [&] {
        device.ao.write32(0x08, 3, nullptr);
        device.ao.write32(0x14, 4, nullptr);
      });
  if (status.isFatal()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_MemoryMappedAOWrite);

}  // namespace
