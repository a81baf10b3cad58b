// What the device experts' task benchmarks share: a task facade that keeps
// the time spent inside its own calls (recording the call, snapshotting the
// deployed settings, answering from its script), so that a benchmark can
// report the module's share beside the stand-ins'; and the clearing of
// every call log the stand-ins keep, done outside the timed window so that
// each iteration measures the same steady state.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/rova2u/routingRecords.h"
#include "sim/task/tHostTaskFacade.h"

namespace nQVBENCH000 {

// prefix + the channel's number in decimal, e.g. u"ai" 12 -> u"ai12".
inline std::u16string channelName(const char16_t* prefix, size_t number) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
    number /= 10;
  } while (number != 0);
  return prefix + digits;
}

template <class tBase = nQVSIM000::tHostTaskFacade>
class tTimedTaskFacade : public tBase {
 public:
  // Nanoseconds spent inside the facade since the last clear.
  uint64_t insideNs = 0;

  void clearLogs() {
    tBase::clearCalls();
    insideNs = 0;
  }

  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    return tBase::reserveRuntimePrimitiveID(status);
  }
  void releaseRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    tBase::releaseRuntimePrimitiveID(id, status);
  }
  void addSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVSTL100::tString& supervisorClassName,
                   const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    tBase::addSettings(settings, supervisorClassName, environment, status);
  }
  void removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment,
                      nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    tBase::removeSettings(id, environment, status);
  }
  void updateSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVOBLA100::tEnvironmentID& environment,
                      uint32_t changed, nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    tBase::updateSettings(settings, environment, changed, status);
  }
  void control(const nQVOBLA100::tControlOperation& operation, nQVOBLA100::tFixedSizeControlParameterBlock* in,
               nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override {
    const tScope scope(insideNs);
    tBase::control(operation, in, out, status);
  }

 private:
  struct tScope {
    explicit tScope(uint64_t& into) noexcept : total(into), start(std::chrono::steady_clock::now()) {}
    ~tScope() {
      total += static_cast<uint64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    }
    uint64_t& total;
    std::chrono::steady_clock::time_point start;
  };
};

// Clears the facade's logs and the routing library's records with the
// timer stopped.
template <class tFacade>
void clearOutsideTimedWindow(benchmark::State& state, tFacade& facade) {
  state.PauseTiming();
  facade.clearCalls();
  nQVROVA220::resetRoutingRecords();
  state.ResumeTiming();
}

// Times one verify+commit (or any step) of a task benchmark, adding the
// wall time to total.
template <class tStep>
void timed(uint64_t& total, tStep&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  total += static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// The counters of a task benchmark over channels: per iteration, the
// module's share (the step's time less the facade's) and the stand-ins'
// (the facade's), and the module's share per channel.
inline void reportShares(benchmark::State& state, uint64_t totalNs, uint64_t facadeNs, size_t channels) {
  const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  const double module = static_cast<double>(totalNs > facadeNs ? totalNs - facadeNs : 0) / iterations / 1e3;
  state.counters["module_us"] = module;
  state.counters["standin_us"] = static_cast<double>(facadeNs) / iterations / 1e3;
  state.counters["module_us_per_channel"] = channels > 0 ? module / static_cast<double>(channels) : 0.0;
  state.counters["channels"] = static_cast<double>(channels);
}

}  // namespace nQVBENCH000
