// The multimeter: decoding one meter frame with its range's calibration,
// one value read through control 600 on the sim's meter (parameter blocks,
// the control, the frame and its decoding), and one verify-and-commit of a
// multimeter task whose requested span changed (range selection, checks,
// calibration chain and both supervisors' settings).
#include <benchmark/benchmark.h>

#include "module/dmm/tLumo_DMMChannelExpert.h"
#include "module/dmm/tLumo_DMMDeviceExpert.h"
#include "module/dmm/tMX981DMMUserSupervisor.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/vts/vtsStore.h"
#include "sim/devices/tSimMeter.h"
#include "sim/runtimes/tSupervisorDriver.h"
#include "sim/store/simStore.h"
#include "testsupport/tNeutralTaskFacade.h"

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

class tCountingFacade final : public nQVTEST000::tNeutralTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2&) override { return ++mNext; }

 private:
  uint32_t mNext = 0;
};

void BM_VerifyAndCommit(benchmark::State& state) {
  nQVSIM000::tSimDeviceRecord record;
  record.guid = nQVHUXO100::tGUID(0xD0000002, 0x2, 0x3, {1, 1, 2, 3, 5, 8, 13, 21});
  record.productNumber = 0x755B;
  record.simulated = 1;
  tCountingFacade facade;
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tLumo_DMMDeviceExpert", code);
  auto* expert = nQVTARNR100::createInstanceAs<nQVTARNX100::tLumo_DMMDeviceExpert>(cls, code);
  nQVTRAX100::tStatus2 status;
  if (expert == nullptr) {
    state.SkipWithError("no device expert");
    return;
  }
  expert->initialize(&facade, nQVSIM000::seedDevice(record), status);
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVSTL100::tVector<nQVSTL100::tWString> names;
  (void)names.push_back(nQVSTL100::tWString(u"dmm"));
  configuration.setPhysicalChannelNames(names, status);
  expert->createChannelExpert(nQVSTL100::tWString(u"Dev1/dmm"),
                              nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
  auto* channel = static_cast<nQVTARNX100::tLumo_DMMChannelExpert*>(expert->getChannelExpert());
  if (status.isFatal() || channel == nullptr) {
    state.SkipWithError("the multimeter task could not be made");
    return;
  }
  nQVTRAX100::tStatus2 lookup;
  auto* maximum = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(channel->map().getAttribute(6109, lookup));
  auto* minimum = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(channel->map().getAttribute(6110, lookup));
  double span = 0.3;
  int32_t lastCode = 0;
  for (auto _ : state) {
    // A new requested span, as an application writes it, so the range is chosen again.
    span = span == 0.3 ? 0.1 : 0.3;
    for (auto* a : {minimum, maximum}) {
      const double v = a == minimum ? -span : span;
      a->_requestedCopy() = v;
      a->_effectiveCopy() = v;
      a->setValueState(nQVQATA200::kValueStateApplication);
      a->setVerificationWord(0);
    }
    nQVTRAX100::tStatus2 s;
    expert->verifyAndCommit(s);
    lastCode = s.getCode();
    benchmark::DoNotOptimize(expert->dmmSettings().settings.rangeIndex);
  }
  if (lastCode != 0) state.SkipWithError("verify-and-commit failed");
  int32_t destroyed = 0;
  nQVTARNR100::destroyThroughClass(expert->___HUXOGetTObject(), destroyed);
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
}
BENCHMARK(BM_VerifyAndCommit);

}  // namespace
