// Register access through the register maps: setting one field and flushing
// one register against a direct bus write of the same value, and a full
// flush of the AI map.
#include <benchmark/benchmark.h>

#include <chrono>

#include "module/regmaps/kora/tAI.h"
#include "module/regmaps/kora/tDO.h"
#include "platform/korau/iRegisterBus.h"
#include "platform/traxu/tStatus2.h"

namespace {

// A bus that only keeps the last value written, so the measurement is the
// map's own cost.  Its writes are never inlined: the compiler would
// otherwise guess the bus's type behind the interface pointer and fold the
// direct loop into a few stores, and the floor would no longer be a write
// through the bus interface.
class tLatchBus final : public nQVKORAR100::iRegisterBus {
 public:
  uint8_t read8(uint32_t, nQVTRAX100::tStatus2*) override { return static_cast<uint8_t>(mLast); }
  uint16_t read16(uint32_t, nQVTRAX100::tStatus2*) override { return static_cast<uint16_t>(mLast); }
  uint32_t read32(uint32_t, nQVTRAX100::tStatus2*) override { return mLast; }
  __attribute__((noinline)) void write16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2*) override {
    _keep(offset, value);
  }
  __attribute__((noinline)) void write32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2*) override {
    _keep(offset, value);
  }
  uint32_t last() const { return mLast; }

 private:
  void _keep(uint32_t offset, uint32_t value) {
    mLast = value;
    benchmark::DoNotOptimize(offset);
  }
  uint32_t mLast = 0;
};

// Field 5 (bits 10-11) of the output timer's status-pushing enable register
// in the DO map, set and flushed, against writing the same word straight to
// the bus; both loops run in the same benchmark and the ratio is reported.
void BM_SetFieldAndFlushVersusDirectWrite(benchmark::State& state) {
  tLatchBus bus;
  nQVTRAX100::tStatus2 status;
  nQVKORA100::tDO map(&bus, &status);
  nQVREGS000::tRegister& r = map.outTimer.tStatusPushingEnable_Register;
  // Hidden from the optimizer, so the direct write is a virtual call on the
  // bus as the map's is, not an inlined store.
  nQVKORAR100::iRegisterBus* direct = &bus;
  benchmark::DoNotOptimize(direct);
  const uint32_t offset = r.getBusOffset();
  constexpr int kBatch = 1024;
  using tClock = std::chrono::steady_clock;
  tClock::duration viaMap{};
  tClock::duration viaBus{};
  for (auto _ : state) {
    const auto t0 = tClock::now();
    for (int i = 0; i < kBatch; ++i) {
      r.setField(5, static_cast<uint32_t>(i) & 3u, &status);
      r.flush(&status, 0);
    }
    const auto t1 = tClock::now();
    for (int i = 0; i < kBatch; ++i) {
      direct->write32(offset, (static_cast<uint32_t>(i) & 3u) << 10, &status);
    }
    const auto t2 = tClock::now();
    viaMap += t1 - t0;
    viaBus += t2 - t1;
    benchmark::DoNotOptimize(bus.last());
  }
  const double n = static_cast<double>(state.iterations()) * kBatch;
  const double mapNs = std::chrono::duration<double, std::nano>(viaMap).count() / n;
  const double busNs = std::chrono::duration<double, std::nano>(viaBus).count() / n;
  state.counters["map_ns"] = mapNs;
  state.counters["direct_ns"] = busNs;
  state.counters["ratio"] = busNs > 0 ? mapNs / busNs : 0;
  if (!status.isSuccess()) state.SkipWithError("a register operation failed");
}
BENCHMARK(BM_SetFieldAndFlushVersusDirectWrite);

// One field set and one flush, alone.
void BM_SetFieldAndFlush(benchmark::State& state) {
  tLatchBus bus;
  nQVTRAX100::tStatus2 status;
  nQVKORA100::tDO map(&bus, &status);
  nQVREGS000::tRegister& r = map.tStatic_Digital_Output_Register;
  uint32_t v = 0;
  for (auto _ : state) {
    r.setField(1, ++v, &status);
    r.flush(&status, 0);
  }
  benchmark::DoNotOptimize(bus.last());
}
BENCHMARK(BM_SetFieldAndFlush);

// The same word written straight to the bus.
void BM_DirectBusWrite(benchmark::State& state) {
  tLatchBus bus;
  nQVKORAR100::iRegisterBus* direct = &bus;
  benchmark::DoNotOptimize(direct);
  nQVTRAX100::tStatus2 status;
  uint32_t v = 0;
  for (auto _ : state) direct->write32(0x04, ++v, &status);
  benchmark::DoNotOptimize(bus.last());
}
BENCHMARK(BM_DirectBusWrite);

// A forced flush of every register of the AI map and of its input timer, in
// register id order: registers that cannot be flushed report into the null
// status, the bypass configuration is written.
void BM_FlushWholeAIMap(benchmark::State& state) {
  tLatchBus bus;
  nQVTRAX100::tStatus2 status;
  nQVKORA100::tAI map(&bus, &status);
  nQVREGS000::tRegisterMap* parts[] = {&map, &map.inTimer};
  for (auto _ : state) {
    for (nQVREGS000::tRegisterMap* part : parts) {
      for (uint32_t id = 0; id < part->getRegisterCount(); ++id) part->getRegister(id)->flush(nullptr, 1);
    }
  }
  benchmark::DoNotOptimize(bus.last());
}
BENCHMARK(BM_FlushWholeAIMap);

}  // namespace
