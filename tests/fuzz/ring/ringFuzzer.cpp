// Feeds arbitrary device data to hardware-timed single-point input: a
// controller record (ring word size, value width, values per sample, wait
// modes, lateness), the device resource's reply (status area and ring,
// placed inside a buffer the target owns, possibly misaligned or too
// small), then a series of pushed status words and ring contents, each
// followed by a sample read under a virtual clock that moves on every read
// of the timebase, so every wait ends.
//
// Input layout (missing bytes read as 0): 40 bytes of record, 12 bytes of
// reply (status offset, ring offset, ring size, each u32), then steps of 8
// bytes: a status word and a word written into the ring at an index.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a seed of a
// well-formed run there and exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "module/supervisors/hwtsp/tKORAInputHWTSPControllerPrimitive.h"
#include "platform/kevau/timers.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

constexpr size_t kBufferBytes = 4096;
constexpr size_t kMaxSteps = 64;

// A bus that accepts everything; the credit writes land here.
class tNullBus final : public nQVKORAR100::iRegisterBus {
 public:
  uint8_t read8(uint32_t, nQVTRAX100::tStatus2*) override { return 0; }
  uint16_t read16(uint32_t, nQVTRAX100::tStatus2*) override { return 0; }
  uint32_t read32(uint32_t, nQVTRAX100::tStatus2*) override { return 0; }
  void write16(uint32_t, uint16_t, nQVTRAX100::tStatus2*) override {}
  void write32(uint32_t, uint32_t value, nQVTRAX100::tStatus2*) override { credited += value; }
  uint64_t credited = 0;
};

struct tCursor {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t b = at < size ? data[at] : 0;
      v |= b << (8 * i);
      ++at;
    }
    return v;
  }
};

alignas(64) uint8_t gBuffer[kBufferBytes];
alignas(64) uint8_t gTarget[nQVKORA100::tGrumbelInputHWTSPController::kMaxValuesPerSample * 4];

void writeSeed(const char* directory) {
  uint32_t words[13 + 2 * 4] = {4, 2, 1, 0, 1, 0, 1, 1, 0, 0};
  // the 128-bit period takes words 8 and 9 and two more; latest-sample mode 0
  words[13 - 3] = 0;   // status offset
  words[13 - 2] = 64;  // ring offset
  words[13 - 1] = 64;  // ring size: 8 entries of 8 bytes
  for (int s = 0; s < 4; ++s) {
    words[13 + 2 * s] = (0xFFFFFFu - static_cast<uint32_t>(s)) & 0xFFFFFFu;
    words[13 + 2 * s + 1] = static_cast<uint32_t>(s);
  }
  const std::string path = std::string(directory) + "/seed";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(words, 1, sizeof words, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeed(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearBaseLibraryLogs();
  tCursor in{data, size};
  nQVTARNR100::tHWTSPControllerRecord record;
  record.ringWordSize = in.u32();
  record.valueWidth = in.u32();
  record.valuesPerSample = in.u32();
  record.lateCheckAfterReads = in.u32();
  record.lateCheckEnabled = in.u32();
  record.lateAsWarning = in.u32();
  record.entryWaitMode = static_cast<int32_t>(in.u32());
  record.countWaitMode = static_cast<int32_t>(in.u32());
  record.samplePeriod.low = (static_cast<uint64_t>(in.u32()) << 32) | in.u32();
  record.latestSampleMode = in.u32();
  const uint32_t statusOffset = in.u32() % kBufferBytes;
  const uint32_t ringOffset = in.u32() % kBufferBytes;
  const uint32_t ringBytes = in.u32() % (kBufferBytes - ringOffset + 1);

  std::memset(gBuffer, 0, sizeof gBuffer);
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(250'000);  // a quarter millisecond per read of the timebase
  nQVKEVA100::tVirtualClockScope scope(clock);

  int32_t code = 0;
  nQVHUXO100::tObject* object = nQVTARNP100::tKORAInputHWTSPControllerPrimitive::createInstance(code);
  auto* primitive = static_cast<nQVTARNP100::tKORAInputHWTSPControllerPrimitive*>(
      object->___CPPKRLDynamicCast(&nQVTARNP100::tKORAInputHWTSPControllerPrimitive::___classID));
  nQVTARNP100::tKORAAI_HWTSPErrorResolver resolver;
  tNullBus bus;
  nQVTRAX100::tStatus2 status;
  primitive->createController(&resolver, status);
  primitive->configureFromSettings(record, status);
  // The status word lies at base + offset + 4: keep it inside the buffer.
  const uint32_t statusAt = statusOffset > kBufferBytes - 8 ? 0 : statusOffset;
  const uint64_t base = reinterpret_cast<uintptr_t>(gBuffer);
  primitive->createStreamMap(&bus, base, statusAt, base + ringOffset, ringBytes, status);
  primitive->start(status);
  primitive->reset(status);
  if (!status.isFatal()) {
    auto* statusWord = reinterpret_cast<uint32_t*>(gBuffer + statusAt + 4);
    for (size_t step = 0; step < kMaxSteps && in.at < size; ++step) {
      const uint32_t word = in.u32();
      const uint32_t ringWord = in.u32();
      std::memcpy(statusWord, &word, 4);
      if (ringBytes >= 4) {
        const size_t index = (ringWord % (ringBytes / 4)) * 4;
        std::memcpy(gBuffer + ringOffset + index, &word, 4);
      }
      nQVTRAX100::tStatus2 readStatus;
      const uint32_t got = primitive->read(1, 1 + (ringWord & 3), gTarget, 0, nullptr, readStatus);
      if (got > 1) std::abort();
    }
  }
  nQVTRAX100::tStatus2 fresh;
  int32_t destroyCode = 0;
  nQVTARNR100::destroyBrokerObject(object, destroyCode);
  return 0;
}
