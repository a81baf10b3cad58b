// The records a committed AO task hands its output supervisors, read back
// word by word as deployed: the output timing settings of every task kind
// on a board, a USB row and the simulated device, the same words in the
// same fields as a clocked digital output task's, everything a reused
// device expert hands on after a commit of any other task kind against a
// fresh expert, and the buffered path end to end (the output DMA expert and
// its settings on USB, the timing ASIC's data-transfer sub-expert on a
// board).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/korau/filterLines.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "testsupport/aoDeviceExpert.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/committedSettings.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardKind;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using tSnapshot = nQVTEST000::tSettingsSnapshot;
using S = nQVTARNR100::tOutputTimingControllerSettings;
using D = nQVTARNR100::tOutputDMATransferSettings;
using tMark = std::function<void(S&, uint32_t)>;

constexpr uint32_t kNone = 0xFFFFFFFF;
// A reference clock the device takes from outside (0x1316).
constexpr char16_t kExternalReference[] = u"PXIe_Clk100";

// The value of a field of deployed timing settings, found in fresh settings
// that hold as many channel numbers as the deployed ones (the count follows
// the record's first eighteen words): the record's words are counted from
// the end of the channel array, the trailing words from the identifier.
std::optional<uint64_t> timingWord(const tSnapshot& deployed, const tMark& mark) {
  const uint64_t count = deployed.records.size() > 18 ? deployed.records[18].bits : 0;
  return nQVTEST000::committedField<S>(deployed, [&](S& s, uint32_t m) {
    for (uint64_t i = 0; i < count; ++i) s.record.channels.push_back(7);
    mark(s, m);
  });
}

struct tWord {
  const char* name;
  tMark mark;
};
#define QV_WORD(field)                                                             \
  tWord {                                                                          \
#field, [](S & s, uint32_t m) { s.field = static_cast<decltype(s.field)>(m); } \
  }

// Every word of the settings but the identifier and the start-delay word
// (the start trigger's verification's, read by the trigger tests), in
// their order; two channel numbers.
const std::vector<tWord>& timingWords() {
  static const std::vector<tWord> kWords = {
      QV_WORD(record.divisor),
      QV_WORD(record.lastBlockSamples),
      QV_WORD(record.blockSize),
      QV_WORD(record.blockCount),
      QV_WORD(record.notFinite),
      QV_WORD(record.startWord1),
      QV_WORD(record.startWord2),
      QV_WORD(record.startWord3),
      QV_WORD(record.noStartCount),
      QV_WORD(record.startWord4),
      QV_WORD(record.reserved12),
      QV_WORD(record.reserved13),
      QV_WORD(record.underflowNotPause),
      QV_WORD(record.bufferedSource),
      QV_WORD(record.fifoSource),
      QV_WORD(record.transferCondition),
      QV_WORD(record.onboardOnly),
      QV_WORD(record.channels[0]),
      QV_WORD(record.channels[1]),
      QV_WORD(record.bufferedTransfer),
      QV_WORD(record.reserved21),
      QV_WORD(record.reserved22),
      QV_WORD(record.reserved23),
      QV_WORD(record.reserved24),
      QV_WORD(record.reserved25),
      QV_WORD(record.timingEngine),
      QV_WORD(record.externalReference),
      QV_WORD(record.reserved28),
      QV_WORD(record.reserved29),
      QV_WORD(record.signalFlag),
      QV_WORD(record.lineValue),
      QV_WORD(trailing1),
      QV_WORD(trailing2),
      QV_WORD(trailing3),
      QV_WORD(trailing4),
  };
  return kWords;
}

// The task kinds that commit the timing settings.
enum class tKind { finite, continuous, singlePoint, fifo, clockedUnbuffered };

struct tTimingCase {
  const char* name;
  const nQVTARNRLP100::tProductDescriptorRecord* row;
  uint64_t simulated;
  tKind kind;
  uint32_t startCount;     // 0x190F (with a digital start trigger when not 0)
  int32_t engine;          // 0x2F80, 0 when not set
  bool pauseUntilData;     // 0x2961 14616 with 0x2EFC 15863 set
  uint32_t line;           // 0x2250, kNone when not set
  int32_t signal;          // 0x224F, 0 when not set
  uint32_t onboardOnly;    // on the channels
  bool externalReference;  // 0x1316 on an external terminal
};

bool buffered(tKind k) { return k == tKind::finite || k == tKind::continuous; }
int32_t acquisitionOf(tKind k) { return k == tKind::continuous ? 10123 : (k == tKind::singlePoint ? 12522 : 10178); }

// A board row with the FIFO transfer, an AO-only board (without the FIFO
// transfer and the bufferless sample clock flag), the first USB row and the
// simulated device, completed.
const tAOBoardProduct& board() {
  static const tAOBoardProduct kBoard(7, tAOBoardKind::fifo);
  return kBoard;
}
const tAOBoardProduct& banked() {
  static const tAOBoardProduct kBanked(7, tAOBoardKind::banked);
  return kBanked;
}
const tAOBoardProduct& usb() {
  static const tAOBoardProduct kUSB(nQVTEST000::findAORow(4));
  return kUSB;
}
const tAOBoardProduct& simulated() {
  static const tAOBoardProduct kSimulated(nQVTEST000::simulatedDeviceRow());
  return kSimulated;
}
// The first USB product's row ("USB-..."), past the student device, which
// is the first row on bus type 4.
const tAOBoardProduct& usbProduct() {
  static const tAOBoardProduct kUSBProduct([] {
    for (const auto* row : nQVTARNRLP100::kProductTable) {
      if (row != nullptr && row->aoCaps != nullptr && row->busDescriptor != nullptr &&
          row->busDescriptor->busType == 4 && std::string(row->modelName).rfind("USB-", 0) == 0) {
        return row;
      }
    }
    return static_cast<const nQVTARNRLP100::tProductDescriptorRecord*>(nullptr);
  }());
  return kUSBProduct;
}

constexpr uint64_t kSamples = 1000;
constexpr uint64_t kBuffer = 800;            // 0x186D of a buffered task
constexpr uint32_t kUSBTransferSize = 2048;  // 0x2A8F of a buffered USB task
constexpr uint32_t kUSBTransferCount = 3;    // 0x3001

// Writes a case's inputs on a task of two channels, every one of them, so
// that the case does not depend on an earlier commit of the task.
void configure(tAOBoardTask& task, tKind kind, uint32_t onboardOnly = 0) {
  task.host.facade().checkAnswer = true;
  task.setTiming<int32_t>(0x1347, 10388);
  task.setTiming<double>(0x1344, 1000.0);
  task.setTiming<int32_t>(0x1300, acquisitionOf(kind));
  task.setTiming<uint64_t>(0x1310, kSamples);
  task.setDevice<uint64_t>(0x186D, buffered(kind) ? kBuffer : 0);
  task.setChannels<int32_t>(0x134, buffered(kind) ? 10054 : 10264);
  task.setChannels<uint32_t>(0x183A, onboardOnly);
  task.setChannels<uint32_t>(0x188F, 0);
  // Output from onboard memory alone needs regeneration.
  task.setDevice<int32_t>(0x1453, onboardOnly != 0 ? 10097 : 10158);
}

void configure(tAOBoardTask& task, const tTimingCase& c) {
  configure(task, c.kind, c.onboardOnly);
  if (c.startCount != 0) {
    task.setTiming<int32_t>(0x1393, 10150);
    task.setTiming<uint32_t>(0x190F, c.startCount);
  }
  if (c.engine != 0) task.setTiming<int32_t>(0x2F80, c.engine);
  if (c.pauseUntilData) {
    task.setTiming<int32_t>(0x2961, 14616);
    task.setTiming<int32_t>(0x2EFC, 15863);
  }
  if (c.line != kNone) task.setTiming<uint32_t>(0x2250, c.line);
  if (c.signal != 0) task.setTiming<int32_t>(0x224F, c.signal);
  if (c.externalReference)
    task.setTiming<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(kExternalReference));
}

// Each word by its rule: the block split of the samples per channel, the
// acquisition type, 0x190F, 0x2961, the path's transfer words, 0x2F80,
// the line words, the device property (the simulated flag) and the
// bufferless word.
std::vector<uint64_t> expectedTiming(const tTimingCase& c, const nQVTARNRLP100::tAOCaps& ao) {
  const uint64_t blockSize = ao.maximumBlockSize.value;
  const uint64_t blockCount = ao.maximumBlockCount.value;
  uint64_t last = blockSize - 1, size = blockSize - 1, count = blockCount - 1;
  const bool singleBuffer = c.kind == tKind::singlePoint || !buffered(c.kind);
  if (c.kind != tKind::continuous && !singleBuffer) {
    if (blockSize < kSamples) {
      count = (kSamples + blockSize - 1) / blockSize;
      last = kSamples % blockSize == 0 ? blockSize : kSamples % blockSize;
      size = blockSize;
    } else {
      count = 1;
      size = 0;
      last = kSamples;
    }
  }
  const bool fifo = c.kind == tKind::fifo;
  const bool bufferlessFlag = ao.bufferlessSampleClock.isGiven() && ao.bufferlessSampleClock.value != 0;
  const uint64_t bufferless = !buffered(c.kind) && c.kind != tKind::singlePoint && !bufferlessFlag ? 1 : 0;
  const uint64_t underflowNotPause = c.pauseUntilData || !buffered(c.kind) ? 0 : 1;
  const uint64_t engine = c.engine == 15888 ? 2 : (c.engine == 15889 ? 1 : 0);
  return {
      100000,  // 1e8 / 1000
      last,
      size,
      count,
      acquisitionOf(c.kind) != 10178 ? 1u : 0u,
      1,
      1,
      0,
      c.startCount == 0 ? 1u : 0u,
      0,
      0,
      0,
      underflowNotPause,
      buffered(c.kind) || fifo ? 1u : 0u,
      fifo ? 1u : 0u,
      buffered(c.kind) ? 2u : 0u,  // the DMA and USB-bulk transfers' condition
      buffered(c.kind) ? c.onboardOnly : 0u,
      0,
      1,
      fifo ? 0u : 1u,
      0,
      0,
      0,
      0,
      0,
      engine,
      c.externalReference ? 1u : 0u,
      0,
      0,
      c.line != kNone && c.signal == 12487 ? 1u : 0u,
      c.line,
      0,
      c.simulated,
      bufferless,
      kNone,
  };
}

std::unique_ptr<tAOBoardTask> compiledTask(const tAOBoardProduct& product, uint64_t simulatedFlag,
                                           const std::function<void(tAOBoardTask&)>& setUp) {
  auto task = std::make_unique<tAOBoardTask>(product);
  task->initialize(2, simulatedFlag);
  setUp(*task);
  task->compile();
  return task;
}

const tSnapshot* deployedTiming(tAOBoardTask& task) {
  const auto& deployed = task.host.facade().deployed();
  auto it = deployed.find(task.expert->getTimingExpert()->getTimingSettingsPrimitiveID());
  return it != deployed.end() ? &it->second : nullptr;
}

TEST(AOOutputTimingRecord, EveryWordOfEachTaskKindFollowsItsRule) {
  const tTimingCase cases[] = {
      {"board, finite", board().row, 0, tKind::finite, 0, 0, false, kNone, 0, 0, false},
      {"board, finite, start count, second engine, line enable", board().row, 0, tKind::finite, 3, 15888, false, 5,
       12487, 0, false},
      {"board, continuous, first engine, pause until data, a line without line enable", board().row, 0,
       tKind::continuous, 0, 15889, true, 5, 12530, 1, false},
      {"board, continuous, from onboard memory alone", board().row, 0, tKind::continuous, 0, 10230, false, kNone, 12487,
       1, false},
      {"board, single point", board().row, 0, tKind::singlePoint, 0, 15888, false, kNone, 0, 0, false},
      {"board, clocked through the FIFO", board().row, 0, tKind::fifo, 0, 0, false, 2, 12487, 0, false},
      {"USB, finite", usb().row, 0, tKind::finite, 0, 15888, false, kNone, 0, 0, false},
      {"USB, continuous", usb().row, 0, tKind::continuous, 0, 0, true, 7, 12487, 0, false},
      {"AO-only board, clocked without a buffer", banked().row, 0, tKind::clockedUnbuffered, 0, 15889, false, kNone, 0,
       0, false},
      {"simulated device, finite", simulated().row, 1, tKind::finite, 0, 0, false, kNone, 0, 0, false},
      {"simulated device, continuous", simulated().row, 1, tKind::continuous, 0, 15888, false, 4, 12487, 0, false},
      {"board, finite, an external reference clock", board().row, 0, tKind::finite, 0, 0, false, kNone, 0, 0, true},
  };
  for (const tTimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const tAOBoardProduct& product = c.row == board().row    ? board()
                                     : c.row == banked().row ? banked()
                                     : c.row == usb().row    ? usb()
                                                             : simulated();
    ASSERT_NE(product.row, nullptr);
    auto task = compiledTask(product, c.simulated, [&](tAOBoardTask& t) { configure(t, c); });
    ASSERT_THAT(task->status, IsClean()) << task->status.getFile() << ":" << task->status.getLine();
    const tSnapshot* deployed = deployedTiming(*task);
    ASSERT_NE(deployed, nullptr);
    EXPECT_EQ(deployed->supervisorClassName, "nQVTARNR100::tOutputTimingControllerSupervisor");
    const std::vector<uint64_t> expected = expectedTiming(c, *product.record().aoCaps);
    ASSERT_EQ(expected.size(), timingWords().size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(timingWord(*deployed, timingWords()[i].mark), std::optional<uint64_t>(expected[i]))
          << timingWords()[i].name;
    }
  }
}

// An AO task on an AO-only board and a clocked digital output task on a USB
// device, both with the simulated flag (the device property), the second
// timing engine, an external reference clock and an unbuffered sample
// clock: each shared word is in the same field of both streams, as the one
// supervisor reads it.
TEST(OutputTimingRecord, AnAOAndAClockedDOTaskHoldTheirSharedWordsInTheSameFields) {
  const std::vector<tWord> shared = {
      QV_WORD(record.timingEngine), QV_WORD(record.externalReference), QV_WORD(trailing1),        QV_WORD(trailing2),
      QV_WORD(trailing3),           QV_WORD(record.reserved22),        QV_WORD(record.reserved23)};
  const std::vector<uint64_t> expected = {2, 1, 0, 1, 1, 0, 0};
  std::vector<std::optional<uint64_t>> ao;
  {
    auto task = compiledTask(banked(), 1, [](tAOBoardTask& t) {
      configure(t, tKind::clockedUnbuffered);
      t.setTiming<int32_t>(0x2F80, 15888);
      t.setTiming<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(kExternalReference));
    });
    ASSERT_THAT(task->status, IsClean()) << task->status.getFile() << ":" << task->status.getLine();
    const tSnapshot* deployed = deployedTiming(*task);
    ASSERT_NE(deployed, nullptr);
    for (const tWord& w : shared) ao.push_back(timingWord(*deployed, w.mark));
  }
  std::vector<std::optional<uint64_t>> digital;
  {
    const nQVTEST000::tClockedDigitalProduct product(4, 1e6);
    nQVTEST000::tCDIOTimingExpertUnderTest<nQVTARNX100::tKORACDIOOutputTimingExpert> t(
        product.record, "nQVTARNX100::tKORACDIOOutputTimingExpert");
    nQVVTS000::vtsStoreForHost(nullptr).setProperty(t.parts.hardware.guid(), 0x58C00025, uint64_t{1});
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    t.set<int32_t>(0x1347, 10388);
    t.set<int32_t>(0x1300, 10123);
    t.set<double>(0x1344, 1000.0);
    t.set<int32_t>(0x2F80, 15888);
    t.set<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(kExternalReference));
    t.expert->verifyAndCommit(0, t.status);
    ASSERT_THAT(t.status, IsClean());
    const tSnapshot stream = nQVSIM000::tHostTaskFacade::snapshotOf(t.expert->settings());
    for (const tWord& w : shared) digital.push_back(timingWord(stream, w.mark));
  }
  for (size_t i = 0; i < shared.size(); ++i) {
    EXPECT_EQ(ao[i], std::optional<uint64_t>(expected[i])) << "AO " << shared[i].name;
    EXPECT_EQ(digital[i], std::optional<uint64_t>(expected[i])) << "DO " << shared[i].name;
  }
}

// ---- a reused expert against a fresh one -------------------------------------------------

// The kinds of AO task one expert is committed for in turn, and a step the
// board expert refuses (mapped writes asked for on an auto-updating task,
// refused after the timing verification).
enum class tTaskKind { buffered, continuous, fifo, singlePoint, userSinglePoint, immediate, memoryMapped, refused };

// The name the filter-line manager's operations are compared by.
constexpr uint32_t kFilterLineManager = 0xF17E11E5;

struct tReuseStep {
  const char* what;
  tTaskKind kind;
  bool refused = false;  // the expert refuses the commit
};

const tReuseStep& stepOf(tTaskKind kind) {
  static const tReuseStep kSteps[] = {
      {"buffered from onboard memory", tTaskKind::buffered},
      {"continuous", tTaskKind::continuous},
      {"clocked through the FIFO", tTaskKind::fifo},
      {"single point", tTaskKind::singlePoint},
      {"user-mode single point", tTaskKind::userSinglePoint},
      {"software-timed", tTaskKind::immediate},
      {"software-timed mapped writes", tTaskKind::memoryMapped},
      {"refused: mapped writes with auto-update", tTaskKind::refused, true},
  };
  return kSteps[static_cast<int>(kind)];
}

// An application's write of a step, on the timing expert, the device
// expert or every channel.  Every step names the same attributes, so that a
// task holds the step's settings alone.
enum class tOn { timing, device, channels };
using tWritten = std::variant<int32_t, uint32_t, uint64_t, double>;
struct tWrite {
  tOn on;
  uint32_t id;
  tWritten value;
};

// The buffered commit sets 0x183A, so that its transfer words differ from
// every other path's; output from onboard memory alone needs regeneration.
// 0x22ED below the least wait a single-point commit takes.
std::vector<tWrite> writesOf(tTaskKind kind) {
  const bool buffered = kind == tTaskKind::buffered || kind == tTaskKind::continuous;
  const bool onDemand = kind == tTaskKind::immediate || kind == tTaskKind::memoryMapped || kind == tTaskKind::refused;
  const bool singlePoint = kind == tTaskKind::singlePoint || kind == tTaskKind::userSinglePoint;
  const bool mapped =
      kind == tTaskKind::userSinglePoint || kind == tTaskKind::memoryMapped || kind == tTaskKind::refused;
  const bool onboardOnly = kind == tTaskKind::buffered;
  return {
      {tOn::timing, 0x1347, int32_t{onDemand ? 10390 : 10388}},
      {tOn::timing, 0x1344, 1000.0},
      {tOn::timing, 0x1300, int32_t{kind == tTaskKind::continuous ? 10123 : (singlePoint ? 12522 : 10178)}},
      {tOn::timing, 0x1310, uint64_t{kSamples}},
      {tOn::timing, 0x21A0, uint32_t{kind == tTaskKind::refused ? 1u : 0u}},
      {tOn::timing, 0x22ED, uint32_t{5}},
      {tOn::device, 0x186D, uint64_t{buffered ? kBuffer : 0}},
      {tOn::device, 0x1453, int32_t{onboardOnly ? 10097 : 10158}},
      {tOn::channels, 0x134, int32_t{buffered ? 10054 : 10264}},
      {tOn::channels, 0x183A, uint32_t{onboardOnly ? 1u : 0u}},
      {tOn::channels, 0x188F, uint32_t{mapped ? 1u : 0u}},
  };
}

// A task and what the application has written to it.
struct tReusedAOTask {
  std::unique_ptr<tAOBoardTask> task;
  std::map<std::pair<tOn, uint32_t>, tWritten> written;
};

// Writes the step's settings as an application does: only the values that
// differ from what it wrote before, so that a value an expert kept from an
// earlier commit is not hidden by writing it again.
void writeAsApplication(tReusedAOTask& t, const std::vector<tWrite>& writes) {
  for (const tWrite& w : writes) {
    const auto key = std::make_pair(w.on, w.id);
    const auto it = t.written.find(key);
    if (it != t.written.end() && it->second == w.value) continue;
    t.written[key] = w.value;
    std::visit(
        [&](auto value) {
          using T = decltype(value);
          if (w.on == tOn::timing) t.task->setTiming<T>(w.id, value);
          if (w.on == tOn::device) t.task->setDevice<T>(w.id, value);
          if (w.on == tOn::channels) t.task->setChannels<T>(w.id, value);
        },
        w.value);
  }
}

// One commit of the step, and everything the device expert hands on after
// it: the status, every effective value of the device, timing and channel
// experts, the deployed settings (the timing settings it commits among them)
// and the four control lists (with the timing expert's operations in them).
// A refused commit hands
// on its refusal alone: the framework runs no task whose commit failed, and
// the settings an earlier commit deployed stay until the next commit.
std::vector<nQVTEST000::tHandedOn> commitStep(tReusedAOTask& reused, const tReuseStep& step) {
  using tExpert = nQVTARNX100::tAORefactorDeviceExpert;
  tAOBoardTask& task = *reused.task;
  task.status.clear();
  writeAsApplication(reused, writesOf(step.kind));
  task.compile();
  nQVTEST000::tHandedOn h;
  nQVTEST000::takeStatus(h, task.status);
  if (task.status.isFatal()) return {h};
  tExpert& e = *task.expert;
  nQVTEST000::takeValues(h, nQVTARNX100::tAORefactorDeviceExpertTestAccess::attributeMap(e), "device ");
  nQVTEST000::takeValues(h, e.getTimingExpert()->getAttributeMap(), "timing ");
  for (size_t i = 0; i < e.channelCount(); ++i) {
    nQVTEST000::takeValues(h, e.channel(i)->map(), ("ao" + std::to_string(i) + " ").c_str());
  }
  // The wait for the next sample clock the expert answers for.
  const nQVTARNX100::tWaitForNextSampleClockExpert* wait = e.waitExpert();
  h.values["wait expert"] = wait == nullptr
                                ? std::string("none")
                                : std::to_string(wait->getWaitOperation().runtimePrimitiveID) + " " +
                                      std::to_string(wait->getWaitWithTimeoutOperation().runtimePrimitiveID);
  // The terminals the task writes through (the flavor is the expert's own
  // object: whether one is named counts).  Whether they changed since they
  // were last provided follows the expert's history, as the settings'
  // changed flag does.
  nQVTEST000::tRecordingCollector<nQVQUIB200::tTerminal> terminals;
  uint32_t terminalsChanged = 0;
  nQVTRAX100::tStatus2 provided;
  e.provideTerminals(terminals, terminalsChanged, provided);
  std::string text = std::to_string(provided.getCode());
  for (const nQVQUIB200::tTerminal& t : terminals.items) {
    text += " {" + std::to_string(t.getEnvironment().getKind()) + " " + std::to_string(t.getRawDataWidth()) + " " +
            std::to_string(t.getPrimitiveID()) + " " + std::to_string(t.getMasking()) + " " +
            (t.getStreamFlavor() != nullptr ? "flavor" : "no flavor") + "}";
  }
  h.values["terminals"] = text;
  nQVTEST000::takeDeployed(h, task.host.facade());
  nQVTEST000::takeControls(h, "commit", e, &tExpert::addCommitControlOperations);
  nQVTEST000::takeControls(h, "start", e, &tExpert::addStartControlOperations);
  nQVTEST000::takeControls(h, "stop", e, &tExpert::addStopControlOperations);
  nQVTEST000::takeControls(h, "uncommit", e, &tExpert::addUncommitControlOperations);
  // The filter-line manager's primitive is numbered by the platform across
  // every task of the process: its operations are named by their owner.
  if (nQVKORAX100::iFilterLineManager* lines = e.getTimingExpert()->getFilterLineManager(); lines != nullptr) {
    std::set<uint32_t> own;
    using tLines = nQVKORAX100::iFilterLineManager;
    for (auto add : {&tLines::addCommitControlOperations, &tLines::addStartControlOperations,
                     &tLines::addStopControlOperations, &tLines::addUncommitControlOperations}) {
      nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
      nQVTRAX100::tStatus2 s;
      (lines->*add)(collector, s);
      for (const auto& op : collector.items) own.insert(op.runtimePrimitiveID);
    }
    for (auto& [name, list] : h.controls) {
      for (auto& op : list) {
        if (own.count(op.runtimePrimitiveID) != 0) op.runtimePrimitiveID = kFilterLineManager;
      }
    }
  }
  return {h};
}

// Every kind after every kind: each kind twice, then each later kind and
// the kind again; with the refused kind between every two when it is given.
std::vector<tReuseStep> everyOrderedPair(const std::vector<tTaskKind>& kinds, const tReuseStep* refused) {
  std::vector<tReuseStep> steps;
  const auto put = [&](tTaskKind k) {
    if (refused != nullptr && !steps.empty()) steps.push_back(*refused);
    steps.push_back(stepOf(k));
  };
  for (size_t i = 0; i < kinds.size(); ++i) {
    put(kinds[i]);
    put(kinds[i]);
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      put(kinds[j]);
      put(kinds[i]);
    }
  }
  return steps;
}

// One expert committed for every ordered pair of task kinds, directly and
// with a refused step between, hands on after each commit what a fresh
// expert given the same settings does: the same effective values and
// warnings, the same settings deployed word for word, and the same control
// lists.
TEST(AOReusedDeviceExpert, ActsAsAFreshExpertThroughEveryPairOfTaskKinds) {
  const std::vector<tTaskKind> kBoardKinds = {tTaskKind::buffered,    tTaskKind::continuous,      tTaskKind::fifo,
                                              tTaskKind::singlePoint, tTaskKind::userSinglePoint, tTaskKind::immediate,
                                              tTaskKind::memoryMapped};
  const tReuseStep& autoUpdateRefused = stepOf(tTaskKind::refused);
  // On the AO-only board, single point never goes through mapped writes.
  const tReuseStep singlePointRefused{"refused: single point through mapped writes", tTaskKind::userSinglePoint, true};
  const struct {
    const char* name;
    const tAOBoardProduct& product;
    uint64_t simulated;
    std::vector<tTaskKind> kinds;
    const tReuseStep& refused;
    int32_t refusal;
  } products[] = {
      {"board", board(), 0, kBoardKinds, autoUpdateRefused, -200830},
      {"simulated board", board(), 1, kBoardKinds, autoUpdateRefused, -200830},
      // Banked DACs and no FIFO transfer: clocked output without a buffer is
      // written by software.
      {"AO-only board",
       banked(),
       0,
       {tTaskKind::buffered, tTaskKind::continuous, tTaskKind::fifo, tTaskKind::singlePoint, tTaskKind::immediate,
        tTaskKind::memoryMapped},
       singlePointRefused,
       -200995},
      {"simulated device",
       simulated(),
       1,
       {tTaskKind::buffered, tTaskKind::continuous, tTaskKind::immediate},
       autoUpdateRefused,
       -200830},
  };
  for (const auto& p : products) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.product.row, nullptr);
    nQVTEST000::tReuseFamily<tReusedAOTask, tReuseStep> family;
    family.makeFresh = [&p] {
      auto t = std::make_unique<tReusedAOTask>();
      t->task = std::make_unique<tAOBoardTask>(p.product);
      t->task->initialize(2, p.simulated);
      t->task->host.facade().checkAnswer = true;
      return t;
    };
    family.run = commitStep;
    for (const bool refusedBetween : {false, true}) {
      SCOPED_TRACE(refusedBetween ? "a refused step between" : "directly");
      const std::vector<tReuseStep> steps = everyOrderedPair(p.kinds, refusedBetween ? &p.refused : nullptr);
      const auto captures = nQVTEST000::expectReuseActsAsFresh(family, steps);
      // Each commit is the one its step names: clean, or refused as it
      // should be.
      for (size_t i = 0; i < steps.size() && i < captures.size(); ++i) {
        ASSERT_EQ(captures[i].size(), 1u);
        EXPECT_EQ(captures[i][0].code, steps[i].refused ? p.refusal : 0)
            << steps[i].what << ": " << captures[i][0].where;
      }
    }
  }
}

// ---- the buffered path end to end ----------------------------------------------------------

struct tBufferedCase {
  const char* name;
  tKind kind;
  uint32_t startCount;
  int32_t regeneration;  // 0x1453
  uint32_t onboardOnly;
};
const tBufferedCase kBufferedCases[] = {
    {"finite", tKind::finite, 0, 10158, 0},
    {"finite with a start count", tKind::finite, 3, 10097, 0},
    {"continuous", tKind::continuous, 0, 10097, 0},
    {"continuous from onboard memory alone", tKind::continuous, 0, 10097, 1},
};

void configure(tAOBoardTask& task, const tBufferedCase& c) {
  configure(task, c.kind, c.onboardOnly);
  task.setDevice<int32_t>(0x1453, c.regeneration);
  if (c.startCount != 0) {
    task.setTiming<int32_t>(0x1393, 10150);
    task.setTiming<uint32_t>(0x190F, c.startCount);
  }
}

uint64_t onboardOf(tAOBoardTask& task) {
  nQVTRAX100::tStatus2 s;
  auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint64_t>>(task.expert->queryDeviceAttributePtr(0x230B, s));
  return a != nullptr ? a->getEffectiveValue() : 0;
}

int32_t waitModeOf(tAOBoardTask& task) {
  nQVTRAX100::tStatus2 s;
  auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(task.expert->queryDeviceAttributePtr(0x22B1, s));
  return a != nullptr ? a->getEffectiveValue() : 0;
}

// On a board the timing ASIC's data-transfer sub-expert receives every slot
// by its rule (two channels of two bytes: four bytes a scan), and the timing
// settings take the buffered path's words.
TEST(AOBufferedPath, OnABoardTheSubExpertAndTheTimingSettingsHoldEveryWord) {
  for (const tBufferedCase& c : kBufferedCases) {
    SCOPED_TRACE(c.name);
    auto task = compiledTask(board(), 0, [&](tAOBoardTask& t) { configure(t, c); });
    ASSERT_THAT(task->status, IsClean()) << task->status.getFile() << ":" << task->status.getLine();
    const auto* sub = task->expert->outputSubExpert();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(task->expert->outputDMAExpert(), nullptr);
    const nQVTARNRLP100::tAOCaps& ao = *board().record().aoCaps;
    const uint64_t scan = uint64_t{ao.bytesPerSample} * 2;
    const uint64_t onboard = onboardOf(*task);
    // Without regeneration a buffer at most half the onboard buffer empties
    // it, one above half half-empties it; regeneration keeps not-full.
    const uint64_t condition = c.regeneration == 10097 ? 10242 : (kBuffer <= onboard / 2 ? 10235 : 10239);
    const struct {
      uint32_t slot;
      uint64_t value;
    } slots[] = {{7, scan},
                 {8, static_cast<uint64_t>(acquisitionOf(c.kind))},
                 {9, kSamples},
                 {10, c.startCount},
                 {11, kBuffer},
                 {12, static_cast<uint64_t>(waitModeOf(*task))},
                 {17, 0},
                 {30, static_cast<uint64_t>(c.regeneration)},
                 {31, c.onboardOnly},
                 {32, uint64_t{ao.fifoSize / 2} * scan},
                 {33, onboard * scan},
                 {34, 1},
                 {35, condition},
                 {14, 0},
                 {15, 512},
                 {16, 512}};
    for (const auto& s : slots) EXPECT_EQ(sub->valueAt(s.slot), s.value) << "slot " << s.slot;
    EXPECT_EQ(task->expert->isForwardingTerminals(), 1u);
    const tSnapshot* timing = deployedTiming(*task);
    ASSERT_NE(timing, nullptr);
    const tTimingCase words{c.name, board().row, 0, c.kind, c.startCount, 0, false, kNone, 0, c.onboardOnly, false};
    const std::vector<uint64_t> expected = expectedTiming(words, ao);
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(timingWord(*timing, timingWords()[i].mark), std::optional<uint64_t>(expected[i]))
          << timingWords()[i].name;
    }
  }
}

// On a USB row and on the simulated device the output DMA expert receives
// the task's values, and the deployed DMA settings hold every word by its
// rule, the bytes per sample after the endpoint identifier.
TEST(AOBufferedPath, OnUSBTheDMAExpertAndEveryWordOfTheDMASettings) {
  ASSERT_NE(usbProduct().row, nullptr);
  for (const tAOBoardProduct* product : {&usb(), &usbProduct(), &simulated()}) {
    for (const tBufferedCase& c : kBufferedCases) {
      SCOPED_TRACE(std::string(product->row->modelName) + ", " + c.name);
      // The USB transfer size and count, each its own value.
      auto task = compiledTask(*product, product == &simulated() ? 1 : 0, [&](tAOBoardTask& t) {
        configure(t, c);
        t.setChannels<uint32_t>(0x2A8F, kUSBTransferSize);
        t.setChannels<uint32_t>(0x3001, kUSBTransferCount);
      });
      ASSERT_THAT(task->status, IsClean()) << task->status.getFile() << ":" << task->status.getLine();
      const auto* dma = task->expert->outputDMAExpert();
      ASSERT_NE(dma, nullptr);
      EXPECT_EQ(task->expert->outputSubExpert(), nullptr);
      const nQVTARNRLP100::tAOCaps& ao = *product->record().aoCaps;
      const uint32_t timingID = task->expert->getTimingExpert()->getTimingSettingsPrimitiveID();
      uint64_t dmaWord = kNone;
      for (const auto& call : dma->calls()) {
        if (call.slot == 42) dmaWord = call.value;
      }
      ASSERT_NE(dmaWord, kNone);
      const bool continuous = c.kind == tKind::continuous;
      const bool onboardOnly = c.onboardOnly != 0;
      const struct {
        uint32_t slot;
        uint64_t value;
      } slots[] = {{48, c.regeneration == 10097 ? 1u : 0u},
                   {53, c.onboardOnly},
                   {12, onboardOnly ? 0u : (continuous || c.startCount != 0 ? 1u : 0u)},
                   {14, onboardOnly ? kBuffer : kSamples},
                   {17, kBuffer},
                   {10, 4},
                   {61, onboardOf(*task) * 2 * ao.bytesPerSample},
                   {62, 2 * uint64_t{ao.transferBlock}},
                   {67, ao.bytesPerSample},
                   {22, 0},  // no 0x2315: no chunks
                   {28, 0},
                   {19, 0},
                   {55, 0},
                   {60, 1},
                   {63, 255},
                   {64, 2},
                   {65, kUSBTransferSize},
                   {66, kUSBTransferCount},
                   {69, 8}};
      for (const auto& s : slots) EXPECT_EQ(dma->valueAt(s.slot), s.value) << "slot " << s.slot;
      EXPECT_EQ(dma->valueAt(50), onboardOnly ? 0u : timingID);
      EXPECT_EQ(dma->valueAt(52), onboardOnly ? 0u : 258u);
      // The configuration block: the key of the transfer condition (0x1000D
      // for the empty buffer a buffer of at most half the onboard one sets
      // without regeneration), 4, twice the transfer block of a continuous
      // task (else of the channel count), twice the channel count.
      const auto& block = dma->configParamBlock();
      const bool empty = c.regeneration != 10097 && kBuffer <= onboardOf(*task) / 2;
      EXPECT_EQ(block.get(0x10003), empty ? 0x1000Du : 0x1000Cu);
      EXPECT_EQ(block.get(3), 4u);
      EXPECT_EQ(block.get(2), 2u * (continuous ? ao.transferBlock : 2u));
      EXPECT_EQ(block.get(0), 4u);

      const auto& dmaSettings = task->expert->dmaSettings();
      ASSERT_TRUE(dmaSettings.isDeployed());
      const tSnapshot& deployed = task->host.facade().deployed().at(dmaSettings.runtimePrimitiveID);
      // The USB products' bulk-transfer supervisor, the simulated device's
      // as well: its row is a USB row. The student device's class-name
      // table names its own supervisors, entry 12 not among them.
      if (product == &usb()) {
        const char* supervisor = ao.classNames[nQVTARNRLP100::kAOBulkTransferSupervisor];
        EXPECT_EQ(deployed.supervisorClassName, supervisor != nullptr ? supervisor : "");
      } else {
        EXPECT_EQ(deployed.supervisorClassName, "nQVTARNR100::tMeldOutputBulkTransferSupervisor");
      }
      using tDMAMark = std::function<void(D&, uint32_t)>;
      const struct {
        const char* name;
        tDMAMark mark;
        uint64_t expected;
      } words[] = {
          {"continuous", [](D& s, uint32_t m) { s.continuous = static_cast<int32_t>(m); }, continuous ? 1u : 0u},
          {"0x183A", [](D& s, uint32_t m) { s.onboardOnly = m; }, c.onboardOnly},
          {"no 0x190F", [](D& s, uint32_t m) { s.noStartCount = static_cast<int32_t>(m); },
           c.startCount == 0 ? 1u : 0u},
          {"regeneration", [](D& s, uint32_t m) { s.regeneration = m; }, c.regeneration == 10097 ? 1u : 0u},
          {"DMA word", [](D& s, uint32_t m) { s.dmaWord = m; }, dmaWord},
          {"timing identifier", [](D& s, uint32_t m) { s.timingPrimitiveID = m; }, timingID},
          {"reserved7", [](D& s, uint32_t m) { s.reserved7 = m; }, kNone},
          {"reserved8", [](D& s, uint32_t m) { s.reserved8 = m; }, kNone},
          {"bytes per sample", [](D& s, uint32_t m) { s.bytesPerSample = m; }, ao.bytesPerSample},
      };
      for (const auto& w : words) {
        EXPECT_EQ(nQVTEST000::committedField<D>(deployed, w.mark), std::optional<uint64_t>(w.expected)) << w.name;
      }
      // The endpoint identifier names the endpoint manager on bus type 4 only.
      const bool endpoint = product->record().busDescriptor->busType == 4;
      EXPECT_EQ(nQVTEST000::committedText<D>(deployed, [](D& s, const char* m) { s.resourceID.setName(m); }),
                std::optional<std::string>(endpoint ? "MeldEndpointManager" : ""));
      const tSnapshot* timing = deployedTiming(*task);
      ASSERT_NE(timing, nullptr);
      const tTimingCase timingCase{
          c.name,        product->row, product == &simulated() ? 1u : 0u, c.kind, c.startCount, 0, false, kNone, 0,
          c.onboardOnly, false};
      const std::vector<uint64_t> expected = expectedTiming(timingCase, ao);
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timingWord(*timing, timingWords()[i].mark), std::optional<uint64_t>(expected[i]))
            << timingWords()[i].name;
      }
    }
  }
}

}  // namespace
