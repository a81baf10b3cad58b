// The multimeter's reading supervisor: decoding one meter frame with its
// range's calibration, and one value read through control 600 on the sim's
// meter (parameter blocks, the control, the frame and its decoding).
#include <benchmark/benchmark.h>

#include "module/dmm/tMX981DMMUserSupervisor.h"
#include "sim/devices/tSimMeter.h"
#include "sim/runtimes/tSupervisorDriver.h"

namespace {

using nQVTARNR100::tLumo_DMMUserSettings;
using nQVTARNR100::tMX981DMMUserSupervisor;

void calibrated(tLumo_DMMUserSettings& s) {
  s.reading.dmmPrimitiveID = 1;
  s.reading.applyCalibration = 1;
  s.reading.calibration.valid = 1;
  for (auto& pair : s.reading.calibration.pairs) pair = {1.0005, -0.0012};
}

void BM_DecodeReading(benchmark::State& state) {
  tMX981DMMUserSupervisor supervisor;
  tLumo_DMMUserSettings settings;
  calibrated(settings);
  nQVTRAX100::tStatus2 status;
  supervisor.setSettings(&settings, status);
  const uint8_t frame[tMX981DMMUserSupervisor::kFrameBytes] = {0x30, '1', '2', '3', '4', ';', 0x34, '\r', '\n', 0, 0};
  for (auto _ : state) {
    double value = 0.0;
    nQVTRAX100::tStatus2 s;
    supervisor._decodeReading(frame, value, s);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_DecodeReading);

void BM_ReadOneValue(benchmark::State& state) {
  nQVSIM000::tSimDevice device;
  nQVSIM000::tSupervisorDriver driver(device);
  nQVSIM000::tSimMeter meter;
  meter.setReading(';', 0, 1234);
  driver.provider.primitives[1] = &meter;
  tLumo_DMMUserSettings settings;
  calibrated(settings);
  nQVTRAX100::tStatus2 status;
  driver.create("nQVTARNR100::tMX981DMMUserSupervisor", status);
  driver.start(settings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  if (status.isFatal() || stream == nullptr) {
    state.SkipWithError("the supervisor did not start");
    return;
  }
  for (auto _ : state) {
    double value = 0.0;
    nQVTRAX100::tStatus2 s;
    benchmark::DoNotOptimize(stream->read(1, 0xFFFFFFFF, &value, 0, nullptr, s));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadOneValue);

}  // namespace
