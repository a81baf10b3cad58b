// What an unbuffered AO task deploys on the completed board rows, read
// back from the host as deployed: each settings object's fields that the
// path tests do not already hold, where each is deployed, the single-point
// wait mode a task that chose none gets, the index and parameters of each
// mode a task chooses in both single-point settings, and the four
// control-operation lists in full, with the timing expert's own operations
// in their places.
// The AO-only ("dnmr") board adds the bank settings and the bank data of
// the transfer that writes the banks.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "testsupport/aoDeviceExpert.h"
#include "testsupport/committedSettings.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardKind;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using nQVTRAX100::tStatus2;
using tExpert = nQVTARNX100::tAORefactorDeviceExpert;
using tPath = nQVTEST000::tAOBoardPath;
using tSnapshot = nQVTEST000::tSettingsSnapshot;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;

using nQVKORAX100::tMappedIOSettings;
using nQVTARNR100::tAOBankSettings;
using nQVTARNR100::tAOImmedTransferSettings;
using nQVTARNR100::tAORefactorDACSettings;
using nQVTARNR100::tAORefactorMemoryMappedSettings;
using nQVTARNR100::tOutputFIFOTransferSettings;
using nQVTARNR100::tOutputHWTSPControllerSettings;
using nQVTARNR100::tOutputTimingControllerSettings;

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kKernel = 2;  // the environment kinds of E1 and E2
constexpr uint32_t kUser = 1;

// Which deployed settings, and a value that may be another settings
// object's runtime primitive identifier.
using tID = std::function<uint32_t(const tExpert&)>;
using tExpect = std::function<uint64_t(const tExpert&)>;
tExpect is(uint64_t value) {
  return [value](const tExpert&) { return value; };
}

uint32_t dacID(const tExpert& e) { return e.dacSettings().runtimePrimitiveID; }
uint32_t bankID(const tExpert& e) { return e.bankSettings().runtimePrimitiveID; }
uint32_t immediateID(const tExpert& e) { return e.immediateSettings().runtimePrimitiveID; }
uint32_t memoryMappedID(const tExpert& e) { return e.memoryMappedSettings().runtimePrimitiveID; }
uint32_t firstID(const tExpert& e) { return e.firstSinglePointSettings().runtimePrimitiveID; }
uint32_t secondID(const tExpert& e) { return e.secondSinglePointSettings().runtimePrimitiveID; }
uint32_t fifoID(const tExpert& e) { return e.fifoSettings().runtimePrimitiveID; }
uint32_t timingID(const tExpert& e) { return e.getTimingExpert()->getTimingSettingsPrimitiveID(); }
uint32_t firstMappedIOID(const tExpert& e) { return e.firstMappedIO().getRuntimePrimitiveID(); }
uint32_t secondMappedIOID(const tExpert& e) { return e.secondMappedIO().getRuntimePrimitiveID(); }

// Channel count / channels per bank of the row.
uint64_t bankCount(const tExpert& e) {
  return e.getProduct()->aoCaps->channelCount / e.getProduct()->aoCaps->channelsPerBank;
}

struct tField {
  const char* name;
  tID settings;
  std::function<std::optional<uint64_t>(const tSnapshot&)> read;
  tExpect expected;
};
struct tText {
  const char* name;
  tID settings;
  std::function<std::optional<std::string>(const tSnapshot&)> read;
  std::string expected;
};
// Where a settings object is deployed.
struct tWhere {
  tID settings;
  std::string supervisor;
  uint32_t environment;
};

// Fresh settings of a class that serializes a list hold as many elements
// as the deployed ones (two channels, one bank), so that the fields after
// the list are found in their places.
void prefill(nQVSTL100::tVector<uint32_t>& channels) {
  channels.push_back(7);
  channels.push_back(7);
}
template <class S>
void prefill(S& s) {
  if constexpr (std::is_same_v<S, tAORefactorDACSettings>) {
    for (int i = 0; i < 2; ++i) s.entries.push_back(nQVTARNR100::tDACSettingsEntry{});
  } else if constexpr (std::is_same_v<S, tAOBankSettings>) {
    s.banks.push_back(nQVTARNR100::tAOBankEntry{});
  } else if constexpr (std::is_same_v<S, tAORefactorMemoryMappedSettings> ||
                       std::is_same_v<S, tOutputHWTSPControllerSettings> ||
                       std::is_same_v<S, tOutputTimingControllerSettings>) {
    prefill(s.record.channels);
  }
}

template <class S>
auto at(std::function<void(S&, uint32_t)> mark, uint32_t marker = nQVTEST000::kFieldMarker) {
  return nQVTEST000::committedAt<S>(
      [mark](S& s, uint32_t m) {
        prefill(s);
        mark(s, m);
      },
      marker);
}
template <class S>
auto textAt(std::function<void(S&, const char*)> mark) {
  return nQVTEST000::committedTextAt<S>([mark](S& s, const char* m) {
    prefill(s);
    mark(s, m);
  });
}

template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The DAC settings: per channel its index, the path's entry code and the
// identifier "AO_DAC" with the channel index.
std::vector<tField> dac(uint32_t code) {
  using S = tAORefactorDACSettings;
  std::vector<tField> out;
  for (uint32_t k = 0; k < 2; ++k) {
    out.push_back(
        {"DAC entry: channel index", dacID, at<S>([k](S& s, uint32_t m) { s.entries[k].channelIndex = m; }), is(k)});
    out.push_back({"DAC entry: entry code", dacID,
                   at<S>([k](S& s, uint32_t m) { s.entries[k].deviceWord = static_cast<int32_t>(m); }), is(code)});
    out.push_back({"DAC entry: identifier number", dacID,
                   at<S>([k](S& s, uint32_t m) { s.entries[k].resourceID.setNumber(static_cast<int32_t>(m)); }),
                   is(k)});
  }
  return out;
}
std::vector<tText> dacNames() {
  using S = tAORefactorDACSettings;
  std::vector<tText> out;
  for (uint32_t k = 0; k < 2; ++k) {
    out.push_back({"DAC entry: identifier name", dacID,
                   textAt<S>([k](S& s, const char* m) { s.entries[k].resourceID.setName(m); }), "AO_DAC"});
  }
  return out;
}

// The bank settings of the one bank the channels ao0 and ao1 share: its
// number, the path's value and the "AOBank" identifier.
std::vector<tField> bank(uint32_t value) {
  using S = tAOBankSettings;
  return {
      {"bank entry: bank", bankID, at<S>([](S& s, uint32_t m) { s.banks[0].bankIndex = m; }), is(0)},
      {"bank entry: value", bankID, at<S>([](S& s, uint32_t m) { s.banks[0].value = static_cast<int32_t>(m); }),
       is(value)},
  };
}
std::vector<tText> bankName() {
  using S = tAOBankSettings;
  return {{"bank entry: identifier name", bankID,
           textAt<S>([](S& s, const char* m) { s.banks[0].resourceID.setName(m); }), "AOBank"}};
}

// The immediate-transfer settings after the mode word: the auto-update
// word, the enable word, the bank mask, the DAC identifier, the reserved
// word, the simulated word, the second reserved word and the bank
// identifier.
std::vector<tField> immediate(uint32_t mask, tExpect bank) {
  using S = tAOImmedTransferSettings;
  return {
      {"auto-update word", immediateID, at<S>([](S& s, uint32_t m) { s.autoUpdate = m; }), is(0)},
      {"enable word", immediateID, at<S>([](S& s, uint32_t m) { s.enable = m; }), is(1)},
      {"bank mask", immediateID,
       at<S>([](S& s, uint32_t m) { s.bankMask = static_cast<uint16_t>(m); }, nQVTEST000::kShortFieldMarker), is(mask)},
      {"DAC identifier", immediateID, at<S>([](S& s, uint32_t m) { s.target.dacPrimitiveID = m; }), dacID},
      {"reserved word", immediateID, at<S>([](S& s, uint32_t m) { s.target.reserved6 = m; }), is(kNone)},
      {"simulated word", immediateID, at<S>([](S& s, uint32_t m) { s.target.simulated = m; }), is(0)},
      {"second reserved word", immediateID, at<S>([](S& s, uint32_t m) { s.target.reserved9 = m; }), is(kNone)},
      {"bank identifier", immediateID, at<S>([](S& s, uint32_t m) { s.target.bankPrimitiveID = m; }), std::move(bank)},
  };
}
std::vector<tText> immediateFactory(const char* factory) {
  using S = tAOImmedTransferSettings;
  return {{"primitive factory", immediateID,
           textAt<S>([](S& s, const char* m) { s.target.factoryClassName = nQVSTL100::tString(m); }), factory}};
}

// The memory-mapped settings: the mapped-I/O identifier, the bank data,
// the channel numbers and the software-action word (the simulated flag).
std::vector<tField> memoryMapped(tExpect bank, uint32_t mask, tExpect banks) {
  using S = tAORefactorMemoryMappedSettings;
  return {
      {"mapped-I/O identifier", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.mappedIOPrimitiveID = m; }),
       firstMappedIOID},
      {"bank identifier", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.bankPrimitiveID = m; }),
       std::move(bank)},
      {"bank mask", memoryMappedID,
       at<S>([](S& s, uint32_t m) { s.record.bankMask = static_cast<uint16_t>(m); }, nQVTEST000::kShortFieldMarker),
       is(mask)},
      {"bank count", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.bankCount = m; }), std::move(banks)},
      {"first channel", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.channels[0] = m; }), is(0)},
      {"second channel", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.channels[1] = m; }), is(1)},
      {"software-action word", memoryMappedID, at<S>([](S& s, uint32_t m) { s.record.softwareActionDisabled = m; }),
       is(0)},
  };
}

// A mapped-I/O settings object: its resource number and simulated flag.
std::vector<tField> mappedIO(tID id, int32_t number) {
  using S = tMappedIOSettings;
  return {
      {"mapped-I/O resource number", id,
       at<S>([](S& s, uint32_t m) { s.resourceID.setNumber(static_cast<int32_t>(m)); }),
       is(static_cast<uint32_t>(number))},
      {"mapped-I/O simulated flag", id, at<S>([](S& s, uint32_t m) { s.simulated = m; }), is(0)},
  };
}

// The wait the application chose on a single-point task: the mode 0x22EF
// (0 for none), and the two wait parameters 0x22ED and 0x22EE.
struct tWait {
  int32_t mode = 0;
  uint32_t lateCheck = 3;
  uint32_t lateAsWarning = 5;
};

// The wait record of a single-point controller settings object, with the
// wait parameters as committed (by default 0x22ED 3, raised to 10, and
// 0x22EE 5), and the three identifier words and the simulated word after
// the identifier.
struct tWaitRecord {
  uint32_t index;
  uint32_t lateCheck = 10;
  uint32_t lateAsWarning = 5;
};
std::vector<tField> singlePoint(tID id, tWaitRecord wait, tExpect mappedIO, tExpect streamMappedIO,
                                tExpect controller) {
  using S = tOutputHWTSPControllerSettings;
  return {
      {"bytes per sample", id, at<S>([](S& s, uint32_t m) { s.record.bytesPerSample = m; }), is(2)},
      {"0x22ED", id, at<S>([](S& s, uint32_t m) { s.record.lateCheckAfterWrites = m; }), is(wait.lateCheck)},
      {"0x22EE", id, at<S>([](S& s, uint32_t m) { s.record.lateAsWarning = m; }), is(wait.lateAsWarning)},
      {"unwritten wait word", id, at<S>([](S& s, uint32_t m) { s.record.reserved4 = static_cast<int32_t>(m); }), is(1)},
      {"wait-mode index", id, at<S>([](S& s, uint32_t m) { s.record.waitMode = static_cast<int32_t>(m); }),
       is(wait.index)},
      {"first channel", id, at<S>([](S& s, uint32_t m) { s.record.channels[0] = m; }), is(0)},
      {"second channel", id, at<S>([](S& s, uint32_t m) { s.record.channels[1] = m; }), is(1)},
      {"mapped-I/O identifier", id, at<S>([](S& s, uint32_t m) { s.trailing1 = m; }), std::move(mappedIO)},
      {"stream-circuit mapped-I/O identifier", id, at<S>([](S& s, uint32_t m) { s.trailing2 = m; }),
       std::move(streamMappedIO)},
      {"kernel controller identifier", id, at<S>([](S& s, uint32_t m) { s.trailing3 = m; }), std::move(controller)},
      {"simulated word", id, at<S>([](S& s, uint32_t m) { s.trailing4 = m; }), is(0)},
  };
}
std::vector<tText> singlePointName() {
  using S = tOutputHWTSPControllerSettings;
  return {{"controller identifier", firstID, textAt<S>([](S& s, const char* m) { s.resourceID.setName(m); }),
           "OutputHWTSPControllerPrimitive"}};
}

// The FIFO settings: every field as deployed, the last one never written.
std::vector<tField> fifo() {
  using S = tOutputFIFOTransferSettings;
  return {
      {"mode word", fifoID, at<S>([](S& s, uint32_t m) { s.mode = m; }), is(2)},
      {"bytes per scan", fifoID, at<S>([](S& s, uint32_t m) { s.bytesPerScan = m; }), is(4)},
      {"not-continuous word", fifoID, at<S>([](S& s, uint32_t m) { s.notContinuous = m; }), is(1)},
      {"samples per channel", fifoID, at<S>([](S& s, uint32_t m) { s.samplesPerChannel = m; }), is(1000)},
      {"timing identifier", fifoID, at<S>([](S& s, uint32_t m) { s.timingPrimitiveID = m; }), timingID},
      {"unwritten word", fifoID, at<S>([](S& s, uint32_t m) { s.reserved6 = m; }), is(kNone)},
  };
}

// The words of the timing settings the device expert writes: buffered
// source, FIFO source, transfer condition, 0x183A, the channel numbers,
// the buffered-transfer word and the reserved transfer word.
std::vector<tField> timing(uint32_t buffered, uint32_t fifoSource, uint32_t bufferedTransfer) {
  using S = tOutputTimingControllerSettings;
  return {
      {"buffered-source word", timingID, at<S>([](S& s, uint32_t m) { s.record.bufferedSource = m; }), is(buffered)},
      {"FIFO-source word", timingID, at<S>([](S& s, uint32_t m) { s.record.fifoSource = m; }), is(fifoSource)},
      {"transfer-condition code", timingID,
       at<S>([](S& s, uint32_t m) { s.record.transferCondition = static_cast<int32_t>(m); }), is(0)},
      {"0x183A word", timingID, at<S>([](S& s, uint32_t m) { s.record.onboardOnly = m; }), is(0)},
      {"first channel", timingID, at<S>([](S& s, uint32_t m) { s.record.channels[0] = m; }), is(0)},
      {"second channel", timingID, at<S>([](S& s, uint32_t m) { s.record.channels[1] = m; }), is(1)},
      {"buffered-transfer word", timingID, at<S>([](S& s, uint32_t m) { s.record.bufferedTransfer = m; }),
       is(bufferedTransfer)},
      {"reserved transfer word", timingID, at<S>([](S& s, uint32_t m) { s.record.reserved21 = m; }), is(0)},
  };
}

constexpr char kDAC[] = "nQVTARNR100::tAO_DACSupervisor";
constexpr char kBank[] = "nQVTARNR100::tAOBankSupervisor";
constexpr char kImmediate[] = "nQVTARNR100::tAOImmedTransferSupervisor";
constexpr char kMappedIO[] = "nQVKORAR100::tMappedIOSupervisor";
constexpr char kSinglePoint[] = "nQVTARNR100::tOutputHWTSPControllerSupervisor";
constexpr char kUserSinglePoint[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>";
constexpr char kFIFO[] = "nQVTARNR100::tOutputFIFOTransferSupervisor";
constexpr char kTiming[] = "nQVTARNR100::tOutputTimingControllerSupervisor";

struct tCase {
  const char* name;
  tAOBoardKind kind;
  tPath path;
  std::vector<tWhere> deployed;  // every settings object deployed
  std::vector<tField> fields;
  std::vector<tText> texts;
  int32_t waitMode;  // 0x22EF after the commit; 0 off single point
  tWait wait = {};   // what the application set on a single-point task
};

const std::vector<tCase>& cases() {
  // The mapped-I/O settings are deployed in the kernel environment, beside
  // whichever user-mode settings read them.
  static const std::vector<tCase> kCases = {
      {"immediate",
       tAOBoardKind::fifo,
       tPath::immediate,
       {{dacID, kDAC, kKernel}, {immediateID, kImmediate, kKernel}},
       dac(0) + immediate(0, is(kNone)),
       dacNames(),
       0},
      {"memory-mapped",
       tAOBoardKind::fifo,
       tPath::memoryMapped,
       {{dacID, kDAC, kKernel},
        {memoryMappedID, "nQVTARNR100::tKORAAOMemoryMappedSupervisor", kUser},
        {firstMappedIOID, kMappedIO, kKernel}},
       dac(0) + memoryMapped(is(kNone), 0, is(0)) + mappedIO(firstMappedIOID, 0),
       dacNames(),
       0},
      {"single point, kernel mode",
       tAOBoardKind::fifo,
       tPath::singlePoint,
       {{dacID, kDAC, kKernel}, {firstID, kSinglePoint, kKernel}, {timingID, kTiming, kKernel}},
       dac(2) + singlePoint(firstID, {0}, is(kNone), is(kNone), is(kNone)) + timing(0, 0, 1),
       dacNames() + singlePointName(),
       12523},
      {"single point, user mode",
       tAOBoardKind::fifo,
       tPath::userSinglePoint,
       {{dacID, kDAC, kKernel},
        {firstID, kSinglePoint, kKernel},
        {secondID, kUserSinglePoint, kUser},
        {firstMappedIOID, kMappedIO, kKernel},
        {secondMappedIOID, kMappedIO, kKernel},
        {timingID, kTiming, kKernel}},
       dac(2) + singlePoint(firstID, {1}, is(kNone), is(kNone), is(kNone)) +
           singlePoint(secondID, {1}, firstMappedIOID, secondMappedIOID, firstID) + mappedIO(firstMappedIOID, 0) +
           mappedIO(secondMappedIOID, 6) + timing(0, 0, 1),
       dacNames() + singlePointName(),
       12524},
      // The modes the application chooses: each takes its own index, and
      // the two parameters are kept from 10 up.
      {"single point, kernel mode, yielding",
       tAOBoardKind::fifo,
       tPath::singlePoint,
       {{dacID, kDAC, kKernel}, {firstID, kSinglePoint, kKernel}, {timingID, kTiming, kKernel}},
       dac(2) + singlePoint(firstID, {2, 25, 0}, is(kNone), is(kNone), is(kNone)) + timing(0, 0, 1),
       dacNames() + singlePointName(),
       12525,
       {12525, 25, 0}},
      {"single point, user mode, sleeping",
       tAOBoardKind::fifo,
       tPath::userSinglePoint,
       {{dacID, kDAC, kKernel},
        {firstID, kSinglePoint, kKernel},
        {secondID, kUserSinglePoint, kUser},
        {firstMappedIOID, kMappedIO, kKernel},
        {secondMappedIOID, kMappedIO, kKernel},
        {timingID, kTiming, kKernel}},
       dac(2) + singlePoint(firstID, {3, 11, 1}, is(kNone), is(kNone), is(kNone)) +
           singlePoint(secondID, {3, 11, 1}, firstMappedIOID, secondMappedIOID, firstID) +
           mappedIO(firstMappedIOID, 0) + mappedIO(secondMappedIOID, 6) + timing(0, 0, 1),
       dacNames() + singlePointName(),
       12547,
       {12547, 11, 1}},
      {"single point, kernel mode, polling",
       tAOBoardKind::fifo,
       tPath::singlePoint,
       {{dacID, kDAC, kKernel}, {firstID, kSinglePoint, kKernel}, {timingID, kTiming, kKernel}},
       dac(2) + singlePoint(firstID, {1, 10, 7}, is(kNone), is(kNone), is(kNone)) + timing(0, 0, 1),
       dacNames() + singlePointName(),
       12524,
       {12524, 10, 7}},
      {"FIFO",
       tAOBoardKind::fifo,
       tPath::fifo,
       {{dacID, kDAC, kKernel}, {fifoID, kFIFO, kKernel}, {timingID, kTiming, kKernel}},
       dac(1) + fifo() + timing(1, 1, 0),
       dacNames(),
       0},
      {"AO-only board, immediate",
       tAOBoardKind::banked,
       tPath::immediate,
       {{dacID, kDAC, kKernel}, {bankID, kBank, kKernel}, {immediateID, kImmediate, kKernel}},
       dac(0) + bank(0) + immediate(1, bankID),
       dacNames() + bankName() + immediateFactory("nQVTARNR100::tDunmarAOImmedTransferPrimitiveFactory"),
       0},
      {"AO-only board, memory-mapped",
       tAOBoardKind::banked,
       tPath::memoryMapped,
       {{dacID, kDAC, kKernel},
        {bankID, kBank, kKernel},
        {memoryMappedID, "nQVTARNR100::tDunmarAOMemoryMappedSupervisor", kUser},
        {firstMappedIOID, kMappedIO, kKernel}},
       dac(0) + bank(0) + memoryMapped(bankID, 1, bankCount) + mappedIO(firstMappedIOID, 0),
       dacNames() + bankName(),
       0},
      {"AO-only board, single point",
       tAOBoardKind::banked,
       tPath::singlePoint,
       {{dacID, kDAC, kKernel},
        {bankID, kBank, kKernel},
        {firstID, kSinglePoint, kKernel},
        {timingID, kTiming, kKernel}},
       dac(2) + bank(2) + singlePoint(firstID, {0}, is(kNone), is(kNone), is(kNone)) + timing(0, 0, 1),
       dacNames() + bankName() + singlePointName(),
       12523},
      // Without the FIFO the clocked task writes through the immediate
      // transfer, with the hardware-timed entry code.
      {"AO-only board, clocked without a buffer",
       tAOBoardKind::banked,
       tPath::fifo,
       {{dacID, kDAC, kKernel},
        {bankID, kBank, kKernel},
        {immediateID, kImmediate, kKernel},
        {timingID, kTiming, kKernel}},
       dac(2) + bank(2) + immediate(1, bankID) + timing(0, 0, 1),
       dacNames() + bankName(),
       0},
  };
  return kCases;
}

// The task of a case on the bus, compiled; null when the bus has no row of
// the case's kind.
struct tCompiled {
  std::unique_ptr<tAOBoardProduct> product;
  std::unique_ptr<tAOBoardTask> task;
};
tCompiled compiled(uint32_t busType, const tCase& c) {
  tCompiled out;
  out.product = std::make_unique<tAOBoardProduct>(busType, c.kind);
  if (out.product->row == nullptr) return out;
  out.task = std::make_unique<tAOBoardTask>(*out.product);
  out.task->initialize(2);
  nQVTEST000::configureAOBoardPath(*out.task, c.path);
  if (c.path == tPath::singlePoint || c.path == tPath::userSinglePoint) {
    out.task->setTiming<uint32_t>(0x22ED, c.wait.lateCheck);
    out.task->setTiming<uint32_t>(0x22EE, c.wait.lateAsWarning);
    if (c.wait.mode != 0) out.task->setTiming<int32_t>(0x22EF, c.wait.mode);
  }
  out.task->compile();
  return out;
}

class AOBoardSettings : public ::testing::TestWithParam<uint32_t> {};

TEST_P(AOBoardSettings, EachPathDeploysItsSettingsFieldByField) {
  size_t ran = 0;
  for (const tCase& c : cases()) {
    SCOPED_TRACE(c.name);
    tCompiled t = compiled(GetParam(), c);
    if (!t.task) continue;
    ++ran;
    tAOBoardTask& task = *t.task;
    ASSERT_THAT(task.status, IsClean()) << task.status.getFile() << ":" << task.status.getLine();
    const tExpert& e = *task.expert;
    const auto& deployed = task.host.facade().deployed();
    EXPECT_EQ(deployed.size(), c.deployed.size());
    for (const tWhere& w : c.deployed) {
      const uint32_t id = w.settings(e);
      ASSERT_EQ(deployed.count(id), 1u) << w.supervisor;
      EXPECT_EQ(deployed.at(id).supervisorClassName, w.supervisor);
      EXPECT_EQ(deployed.at(id).environment.getKind(), w.environment) << w.supervisor;
    }
    for (const tField& f : c.fields) {
      const uint32_t id = f.settings(e);
      ASSERT_EQ(deployed.count(id), 1u) << f.name;
      EXPECT_EQ(f.read(deployed.at(id)), std::optional<uint64_t>(f.expected(e))) << f.name;
    }
    for (const tText& f : c.texts) {
      const uint32_t id = f.settings(e);
      ASSERT_EQ(deployed.count(id), 1u) << f.name;
      EXPECT_EQ(f.read(deployed.at(id)), std::optional<std::string>(f.expected)) << f.name;
    }
    if (c.waitMode != 0) {
      tStatus2 s;
      const auto* mode = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(
          e.getTimingExpert()->getAttributeMap().getAttribute(0x22EF, s));
      ASSERT_NE(mode, nullptr);
      EXPECT_EQ(mode->getEffectiveValue(), c.waitMode);
    }
  }
  EXPECT_GT(ran, 0u);
}

template <class T>
tOperations operationsOf(T& part, void (T::*add)(nQVQATA200::tControlOperationAdder&, tStatus2&), tStatus2& status) {
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  (part.*add)(collector, status);
  tOperations out;
  for (const auto& op : collector.items) out.emplace_back(op.runtimePrimitiveID, op.code);
  return out;
}

// Each list is the expert's settings, each only while deployed, around the
// timing expert's own operations; no unbuffered path adds a transfer
// expert's. The bank settings and the immediate transfer's commit and
// uncommit belong to banked products only.
TEST_P(AOBoardSettings, EachPathsControlOperationsInTheirOrder) {
  size_t ran = 0;
  for (const tCase& c : cases()) {
    SCOPED_TRACE(c.name);
    tCompiled t = compiled(GetParam(), c);
    if (!t.task) continue;
    ++ran;
    tAOBoardTask& task = *t.task;
    ASSERT_THAT(task.status, IsClean());
    tExpert& e = *task.expert;
    tStatus2& s = task.status;
    using tTiming = nQVTARNX100::tAORefactorTimingExpert;
    tTiming& timingExpert = *e.getTimingExpert();
    const auto op = [](const auto& manager, uint32_t code) {
      return manager.isDeployed() ? tOperations{{manager.runtimePrimitiveID, code}} : tOperations{};
    };
    const bool banked = c.kind == tAOBoardKind::banked;
    const auto bankedOnly = [&](const tOperations& ops) { return banked ? ops : tOperations{}; };
    ASSERT_EQ(e.bankSettings().isDeployed(), banked);
    const auto& bankSettings = e.bankSettings();
    const auto& immediateSettings = e.immediateSettings();
    const auto& mapped = e.memoryMappedSettings();
    const auto& dacSettings = e.dacSettings();
    const auto& first = e.firstSinglePointSettings();
    const auto& second = e.secondSinglePointSettings();
    const auto& fifoSettings = e.fifoSettings();

    const tOperations commit = bankedOnly(op(bankSettings, 1) + op(immediateSettings, 1)) + op(mapped, 1) +
                               op(dacSettings, 1) + op(first, 1) + op(second, 1) + op(fifoSettings, 1) +
                               operationsOf<tTiming>(timingExpert, &tTiming::addCommitControlOperations, s);
    EXPECT_EQ(operationsOf<tExpert>(e, &tExpert::addCommitControlOperations, s), commit);
    const tOperations start = operationsOf<tTiming>(timingExpert, &tTiming::addAuxiliaryControlOperations, s) +
                              op(mapped, 2) + op(first, 2) + op(second, 2) + op(fifoSettings, 2) +
                              operationsOf<tTiming>(timingExpert, &tTiming::addStartControlOperations, s);
    EXPECT_EQ(operationsOf<tExpert>(e, &tExpert::addStartControlOperations, s), start);
    const tOperations stop = operationsOf<tTiming>(timingExpert, &tTiming::addStopControlOperations, s) +
                             op(second, 3) + op(first, 3) + op(immediateSettings, 3) + op(mapped, 3) +
                             operationsOf<tTiming>(timingExpert, &tTiming::addAuxiliaryUncommitControlOperations, s);
    EXPECT_EQ(operationsOf<tExpert>(e, &tExpert::addStopControlOperations, s), stop);
    const tOperations uncommit = operationsOf<tTiming>(timingExpert, &tTiming::addUncommitControlOperations, s) +
                                 op(fifoSettings, 4) + op(second, 4) + op(first, 4) + op(dacSettings, 4) +
                                 op(mapped, 4) + bankedOnly(op(immediateSettings, 4) + op(bankSettings, 4));
    EXPECT_EQ(operationsOf<tExpert>(e, &tExpert::addUncommitControlOperations, s), uncommit);
    EXPECT_THAT(s, IsClean());
  }
  EXPECT_GT(ran, 0u);
}

// The memory-mapped settings' software-action word is the device's
// simulated flag at every commit that deploys them, whether or not a commit
// through the immediate transfer came first.
TEST_P(AOBoardSettings, TheMemoryMappedSettingsCarryTheSimulatedFlagWheneverTheyAreDeployed) {
  using S = tAORefactorMemoryMappedSettings;
  const auto softwareAction = at<S>([](S& s, uint32_t m) { s.record.softwareActionDisabled = m; });
  const tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  for (const uint64_t simulated : {0u, 1u}) {
    for (const bool immediateFirst : {false, true}) {
      SCOPED_TRACE(std::string(simulated != 0 ? "simulated" : "real") +
                   (immediateFirst ? ", after an immediate commit" : ", fresh"));
      tAOBoardTask task(product);
      task.initialize(2, simulated);
      if (immediateFirst) {
        nQVTEST000::configureAOBoardPath(task, tPath::immediate);
        task.compile();
        ASSERT_TRUE(task.expert->immediateSettings().isDeployed());
      }
      task.setChannels<uint32_t>(0x188F, 1);
      task.compile();
      ASSERT_THAT(task.status, IsClean());
      const auto& deployed = task.host.facade().deployed();
      ASSERT_EQ(deployed.count(memoryMappedID(*task.expert)), 1u);
      EXPECT_EQ(softwareAction(deployed.at(memoryMappedID(*task.expert))), std::optional<uint64_t>(simulated));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, AOBoardSettings, ::testing::Values(7u, 8u),
                         [](const ::testing::TestParamInfo<uint32_t>& bus) {
                           return bus.param == 7 ? std::string("PCIExpress") : std::string("PXIExpress");
                         });

}  // namespace
