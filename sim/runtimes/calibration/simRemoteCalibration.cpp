#include "sim/runtimes/calibration/simRemoteCalibration.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/traxu/objectStreams.h"

namespace nQVSIM000 {
namespace {

constexpr char kComponent[] = "qvsim";
constexpr char kPath[] = "tSimRemoteCalibrationSupervisor";

std::mutex gMutex;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

void putU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

class tRemoteCalibrationSupervisor final : public nQVOBLA110::iOutsideSupervisor {
 public:
  // The settings' wire form: product number, device, manager class name.
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment&,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    (void)reader.readU32(status);
    nQVHUXO100::tGUID guid;
    guid.readExternal(reader, status);
    const nQVSTL100::tString name = reader.readString(status);
    if (status.isFatal()) return;
    std::lock_guard<std::mutex> g(gMutex);
    simRemoteCalibration().managerClassName.assign(name.data(), name.size());
  }
  void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    std::lock_guard<std::mutex> g(gMutex);
    tSimRemoteCalibration& r = simRemoteCalibration();
    const auto shape = [&](size_t i, size_t o) { return inSize == i && outSize == o; };
    switch (code) {
      case 502:
        if (!shape(4, 16)) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        std::memcpy(&r.lastKind, in, 4);
        for (int i = 0; i < 4; ++i) putU32(out + 4 * i, r.timeWords[i]);
        return;
      case 503:
        if (!shape(4, 8)) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        std::memcpy(&r.lastKind, in, 4);
        std::memcpy(out, &r.temperature, 8);
        return;
      case 506:
      case 507:
      case 509:
        if (!shape(0, 4)) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        putU32(out, code == 506 ? r.constantCode : code == 507 ? r.selfCalibrationSupported : r.descriptorWord);
        return;
      case 505: {
        const size_t units = r.constantCode;
        if (!shape(0, 2 * uint64_t{units} + 8)) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        const size_t n = std::min(r.label.size(), units);
        putU32(out, r.statedLabelUnits != 0 ? r.statedLabelUnits : static_cast<uint32_t>(n));
        std::memcpy(out + 4, r.label.data(), 2 * n);
        return;
      }
      case 508:
        if (!shape(0, 0)) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        ++r.selfCalibrations;
        if (r.selfCalibrationResult != 0) fail(status, r.selfCalibrationResult, __LINE__);
        return;
      case 513: {
        uint32_t n = 0;
        if (inSize >= 4) std::memcpy(&n, in, 4);
        if (inSize < 4 || inSize != 4 + 2 * uint64_t{n} || outSize != 0) {
          return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
        }
        r.label.resize(std::min<size_t>(n, 5));
        std::memcpy(r.label.data(), in + 4, 2 * r.label.size());
        return;
      }
      default:
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
  }
};

nQVOBLA110::iOutsideSupervisor* make() { return new tRemoteCalibrationSupervisor(); }

const bool gRegistered = [] {
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tRemotingCalibrationManagerSupervisor", &make);
  return true;
}();

}  // namespace

tSimRemoteCalibration& simRemoteCalibration() {
  static auto* r = new tSimRemoteCalibration();  // process lifetime, as the registry
  return *r;
}

void resetSimRemoteCalibration() {
  std::lock_guard<std::mutex> g(gMutex);
  simRemoteCalibration() = tSimRemoteCalibration{};
}

}  // namespace nQVSIM000
