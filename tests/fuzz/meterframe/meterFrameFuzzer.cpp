// Feeds arbitrary meter frames to the multimeter's reading supervisor: the
// frame is decoded directly and read twice through control 600 of a
// primitive that answers it, under a usage type, a calibration switch and
// calibration pairs taken from the input.  Whatever the frame, the
// supervisor must answer with a status and a value: NaN for an overrange or
// uncalibrated range, a finite value for a clean uncalibrated reading.
//
// Input layout: byte 0 picks the usage type, byte 1 the calibration switch
// (bit 0), bytes 2..12 the frame, the rest the 19 pairs as doubles (gain,
// offset; missing bytes are zero).
//
// With QV_FUZZ_SEEDS set to a directory, the program writes seeds there
// and exits.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "module/dmm/tMX981DMMUserSupervisor.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

using nQVTARNR100::tLumo_DMMUserSettings;
using nQVTARNR100::tMX981DMMUserSupervisor;

constexpr int32_t kUsageTypes[] = {10322, 10350, 10351, 10303, 10134, 10278, -1};
constexpr size_t kFrameBytes = tMX981DMMUserSupervisor::kFrameBytes;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "meterFrameFuzzer: %s\n", what);
    std::abort();
  }
}

// A primitive that answers control 600 with the frame.
class tFramePrimitive final : public nQVOBLA100::iRuntimePrimitive {
 public:
  explicit tFramePrimitive(const uint8_t* frame) { std::memcpy(mFrame, frame, kFrameBytes); }
  void control(uint32_t, nQVOBLA100::tFixedSizeControlParameterBlock*, nQVOBLA100::tFixedSizeControlParameterBlock* out,
               nQVTRAX100::tStatus2&) override {
    if (out != nullptr && out->getSize() == kFrameBytes) std::memcpy(out->getBufferPtr(), mFrame, kFrameBytes);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &nQVOBLA100::iRuntimePrimitive::___classID) return static_cast<nQVOBLA100::iRuntimePrimitive*>(this);
    return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
  }
  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tFramePrimitive*>(this)->___CPPKRLDynamicCast(token);
  }

 private:
  uint8_t mFrame[kFrameBytes];
};

class tProvider final : public nQVOBLA100::iResourceProvider {
 public:
  explicit tProvider(nQVOBLA100::iRuntimePrimitive* p) : mPrimitive(p) {}
  nQVHUXO100::tObject* getResource(uint32_t, nQVTRAX100::tStatus2&) override { return nullptr; }
  nQVOBLA100::iRuntimePrimitive* getRuntimePrimitive(uint32_t, nQVTRAX100::tStatus2&) override { return mPrimitive; }

 private:
  nQVOBLA100::iRuntimePrimitive* mPrimitive;
};

void writeSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    const std::string dir(seeds);
    writeSeed(dir + "/volts", {0, 0, 0x30, '1', '2', '3', '4', ';', 0x04, '\r', '\n', 0, 0});
    writeSeed(dir + "/ohms-calibrated", {0, 1, 0x35, '1', '0', '0', '0', '3', 0x30, '\r', '\n', 0, 0});
    writeSeed(dir + "/rms-overrange", {1, 1, 0x32, '9', '9', '9', '9', ';', 0x05, '\r', '\n', 0, 0});
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearStandInLogs();
  uint8_t frame[kFrameBytes] = {};
  for (size_t i = 0; i < kFrameBytes && 2 + i < size; ++i) frame[i] = data[2 + i];
  tLumo_DMMUserSettings settings;
  settings.reading.usageType = kUsageTypes[(size > 0 ? data[0] : 0) % std::size(kUsageTypes)];
  settings.reading.applyCalibration = size > 1 ? (data[1] & 1u) : 0u;
  settings.reading.dmmPrimitiveID = 1;
  const size_t pairsAt = 2 + kFrameBytes;
  for (uint32_t i = 0; i < 19; ++i) {
    double gainAndOffset[2] = {0.0, 0.0};
    const size_t at = pairsAt + 16 * i;
    if (at < size) std::memcpy(gainAndOffset, data + at, std::min<size_t>(16, size - at));
    settings.reading.calibration.pairs[i] = {gainAndOffset[0], gainAndOffset[1]};
  }

  tMX981DMMUserSupervisor supervisor;
  nQVTRAX100::tStatus2 status;
  supervisor.setSettings(&settings, status);
  check(status.getCode() == 0, "settings refused");

  double value = 0.0;
  supervisor._decodeReading(frame, value, status);
  if (status.getCode() == 200005) check(std::isnan(value), "a warned reading is not NaN");
  if (status.getCode() == 0 && settings.reading.applyCalibration == 0) {
    check(std::isfinite(value) && std::fabs(value) <= 1e8, "a clean reading out of bounds");
  }
  check(status.getCode() == 0 || status.getCode() == 200005 || status.getCode() == -50256 || status.getCode() == -50150,
        "an unexpected code");

  // The same frame through the stream, twice.
  tFramePrimitive primitive(frame);
  tProvider provider(&primitive);
  nQVTRAX100::tStatus2 running;
  supervisor.initialize(&settings, nullptr, running);
  supervisor.bindResource(&provider, running);
  check(running.getCode() == 0, "bind failed");
  double values[2] = {1.0, 1.0};
  const uint32_t passes = supervisor.read(2, 1000, values, 0, nullptr, running);
  check(passes <= 2, "more passes than asked");
  if (running.isFatal()) check(passes >= 1 && std::isnan(values[passes - 1]), "a failed pass without NaN");
  return 0;
}
