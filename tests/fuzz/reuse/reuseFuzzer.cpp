// The reused-against-fresh comparison over sequences a fuzzer's bytes
// choose, for every family in one target.
//
// Input: the first byte picks the family, the rest chooses the steps (the
// knobs each step changes, their values, the values taken back and the
// actions, each step following what the one before it was refused for), as
// the fixed-seed tests' seeds do.  The steps run in order on one
// reused object and each on a fresh object; a difference no allowed row
// explains is shrunk to the shortest sequence that shows it, printed, and
// ends the run as a crash.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes seeds there
// (for each family a few inputs of bytes drawn from a fixed seed) and exits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "tests/fuzz/fuzzStandIns.h"
#include "testsupport/reuse/families/aiDeviceFamily.h"
#include "testsupport/reuse/families/aiTimingFamily.h"
#include "testsupport/reuse/families/aoDeviceFamily.h"
#include "testsupport/reuse/families/aoTimingFamily.h"
#include "testsupport/reuse/families/cdioDeviceFamily.h"
#include "testsupport/reuse/families/digitalTimingFamily.h"
#include "testsupport/reuse/families/firmwareFamily.h"
#include "testsupport/reuse/families/multimeterFamily.h"
#include "testsupport/reuse/families/refClkFamily.h"
#include "testsupport/reuse/families/staticDigitalFamily.h"
#include "testsupport/reuse/families/timebaseFamily.h"
#include "testsupport/reuse/families/triggerFamily.h"

namespace {

using namespace nQVTEST000;
using namespace nQVTEST000::nReuseFamilies;

// The steps one input may run: enough for the faults of two or three
// steps, few enough that an input stays quick.
constexpr size_t kMostSteps = 8;

// One family of any object type: draws a sequence from the choices, and on
// a difference prints the shrunk sequence and answers false.
struct tEntry {
  std::string name;
  std::function<bool(tChoices&)> run;
};

template <class tObject>
tEntry entryOf(std::function<tGeneratedFamily<tObject>()> make) {
  auto family = std::make_shared<std::unique_ptr<tGeneratedFamily<tObject>>>();
  auto build = [family, make]() -> const tGeneratedFamily<tObject>& {
    if (!*family) *family = std::make_unique<tGeneratedFamily<tObject>>(make());
    return **family;
  };
  tEntry e;
  e.run = [build](tChoices& choices) {
    const tGeneratedFamily<tObject>& f = build();
    const tDrawnSequence drawn = drawGuidedSequence(f, choices, kMostSteps);
    const std::optional<tFoundDifference> found = findReuseDifference(f, drawn.steps, nullptr, nullptr, &drawn.reused);
    if (!found) return true;
    const auto [shortest, difference] = shrink(f, drawn.steps, *found);
    std::fprintf(stderr, "reuse fuzzer: %s", describeFound(f, shortest, difference).c_str());
    return false;
  };
  return e;
}

const nQVTARNRLP100::tProductDescriptorRecord& row(uint32_t productID) {
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == productID) return *r;
  }
  std::fprintf(stderr, "reuse fuzzer: no product 0x%X\n", productID);
  std::abort();
}

const tClockedDigitalProduct& digitalBoard() {
  static const tClockedDigitalProduct kPCIe(7, 1e7);
  return kPCIe;
}
const tClockedDigitalProduct& digitalUSB() {
  static const tClockedDigitalProduct kUSB(4, 1e6);
  return kUSB;
}

constexpr uint32_t kBoard = 0x7425C4C4;
constexpr uint32_t kModule = 0x7428C4C4;
constexpr uint32_t kTovan = 0x799EC4C4;

const std::vector<tEntry>& entries() {
  static const std::vector<tEntry> all = [] {
    std::vector<tEntry> e;
    for (const nAITimingReuse::tCase& c : std::vector<nAITimingReuse::tCase>{
             {36}, {22}, {6}, {45}, {32}, {1}, {16}, {37}, {0}, {15}, {16, nullptr, true}, {15, nullptr, true}}) {
      e.push_back(entryOf<nAITimingReuse::tObject>([c] { return nAITimingReuse::family(c); }));
    }
    for (const nAIDeviceReuse::tCase& c : std::vector<nAIDeviceReuse::tCase>{{nQVTARNRLP100::kBusTypePCIExpress},
                                                                             {nQVTARNRLP100::kBusTypePXIExpress},
                                                                             {nQVTARNRLP100::kBusTypeUSB},
                                                                             {0}}) {
      e.push_back(entryOf<nAIDeviceReuse::tObject>([c] { return nAIDeviceReuse::deviceFamily(c); }));
    }
    for (const nAIDeviceReuse::tCase& c : std::vector<nAIDeviceReuse::tCase>{
             {nQVTARNRLP100::kBusTypePCIExpress}, {0}, {nQVTARNRLP100::kBusTypePCIExpress, true}}) {
      e.push_back(entryOf<nAIDeviceReuse::tObject>([c] { return nAIDeviceReuse::channelFamily(c); }));
    }
    for (uint32_t direction : {0u, 1u}) {
      for (bool onSim : {false, true}) {
        e.push_back(entryOf<tCDIOObject>([direction, onSim] { return cdioFamily(direction, onSim); }));
      }
    }
    for (uint32_t aoRow : {2u, 36u}) {
      e.push_back(entryOf<tAOTimingObject>([aoRow] { return aoTimingFamily(aoRow); }));
    }
    e.push_back(entryOf<tAOTaskObject>([] { return aoTaskFamily("the FIFO board", aoFifoBoard(), 0); }));
    e.push_back(entryOf<tAOTaskObject>([] { return aoTaskFamily("the AO-only board", aoBankedBoard(), 0); }));
    e.push_back(entryOf<tAOTaskObject>([] { return aoTaskFamily("the simulated device", aoSimulatedDevice(), 1); }));
    for (const tClockedDigitalProduct* p : {&digitalBoard(), &digitalUSB()}) {
      using nQVTARNX100::tKORACDIOInputTimingExpert;
      using nQVTARNX100::tKORACDIOOutputTimingExpert;
      using tInput = nQVTESTCDIOREUSE::tObject<tKORACDIOInputTimingExpert>;
      using tOutput = nQVTESTCDIOREUSE::tObject<tKORACDIOOutputTimingExpert>;
      e.push_back(entryOf<tInput>([p] {
        return digitalTimingFamily<tKORACDIOInputTimingExpert>("DI timing", p->record,
                                                               "nQVTARNX100::tKORACDIOInputTimingExpert");
      }));
      e.push_back(entryOf<tOutput>([p] {
        return digitalTimingFamily<tKORACDIOOutputTimingExpert>("DO timing", p->record,
                                                                "nQVTARNX100::tKORACDIOOutputTimingExpert");
      }));
    }
    for (uint32_t channelType : {0u, 1u}) {
      e.push_back(entryOf<tStaticDigitalObject>([channelType] { return staticDigitalFamily(channelType); }));
    }
    using nQVTARNX100::tPauseTriggerExpert;
    using nQVTARNX100::tReferenceTriggerExpert;
    using nQVTARNX100::tStartTriggerExpert;
    e.push_back(
        entryOf<nQVTESTTRIG::tTriggerObject<tStartTriggerExpert>>([] { return triggerFamily(startTriggerKind()); }));
    e.push_back(entryOf<nQVTESTTRIG::tTriggerObject<tReferenceTriggerExpert>>(
        [] { return triggerFamily(referenceTriggerKind()); }));
    e.push_back(
        entryOf<nQVTESTTRIG::tTriggerObject<tPauseTriggerExpert>>([] { return triggerFamily(pauseTriggerKind()); }));
    e.push_back(entryOf<tMeterObject>([] { return meterFamily(); }));
    e.push_back(entryOf<tFirmwareObject>([] {
      // One sandbox with the firmware board for the whole run.
      static tFirmwareBench* bench = [] {
        auto* b = new tFirmwareBench;
        b->SetUp();
        return b;
      }();
      return firmwareFamily(*bench);
    }));
    e.push_back(entryOf<tTimebaseObject>([] { return timebaseFamily(row(kBoard)); }));
    e.push_back(entryOf<tRefClkObject>([] { return refClkFamily(tRefClkClass::plain, row(kModule)); }));
    e.push_back(entryOf<tRefClkObject>([] { return refClkFamily(tRefClkClass::kora, row(kBoard)); }));
    e.push_back(entryOf<tRefClkObject>([] { return refClkFamily(tRefClkClass::kora, row(kModule)); }));
    e.push_back(entryOf<tRefClkObject>([] { return refClkFamily(tRefClkClass::tovan, row(kTovan)); }));
    return e;
  }();
  return all;
}

// For each family, a few inputs: its byte and 64 bytes drawn from a fixed
// seed.
void writeSeeds(const char* directory) {
  const std::vector<tEntry>& all = entries();
  tChoices bytes(81);
  for (size_t f = 0; f < all.size(); ++f) {
    for (int k = 0; k < 3; ++k) {
      std::vector<uint8_t> input = {static_cast<uint8_t>(f)};
      for (int i = 0; i < 64; ++i) input.push_back(static_cast<uint8_t>(bytes.below(256)));
      const std::string path = std::string(directory) + "/family-" + std::to_string(f) + "-" + std::to_string(k);
      FILE* out = std::fopen(path.c_str(), "wb");
      if (out == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
      }
      std::fwrite(input.data(), 1, input.size(), out);
      std::fclose(out);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* directory = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(directory);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  nQVFUZZ::clearStandInLogs();
  const std::vector<tEntry>& all = entries();
  tChoices choices(data + 1, size - 1);
  if (!all[data[0] % all.size()].run(choices)) std::abort();
  return 0;
}
