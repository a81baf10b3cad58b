// The AI device expert on completed copies of a PCI Express and a PXI
// Express board row: one task per transfer path, verified and committed;
// the settings each path deploys, the values the data-transfer sub-expert
// receives and the four control-operation lists.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/ai/tAIChannelExpert.h"
#include "module/ai/tAIDeviceExpert.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/scaleExpressions.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiDeviceExpertBoards.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTARNX100::tAIDeviceExpert;
using tAccess = nQVTARNX100::tAIDeviceExpertTestAccess;

const uint8_t kTail[8] = {0xB0, 0xA2, 0x71, 0xCE, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EEDB0A2, 0x0004, 0x0005, kTail);

using tBoardRow = nQVTEST000::tAIBoardRow;

const tBoardRow& pcie() {
  static const tBoardRow row(nQVTARNRLP100::kBusTypePCIExpress);
  return row;
}
const tBoardRow& pxie() {
  static const tBoardRow row(nQVTARNRLP100::kBusTypePXIExpress);
  return row;
}
const tBoardRow& usb() {
  static const tBoardRow row(nQVTARNRLP100::kBusTypeUSB);
  return row;
}

struct tTask {
  nQVSIM000::tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  std::vector<nQVQATA200::iChannelExpert*> channels;
  tStatus2 status;

  explicit tTask(const tBoardRow& board) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<tAIDeviceExpert>(object);
    configurations.reserve(8);
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    device.productNumber = board.record().productID;
    device.simulated = 0;
    tAccess::initializeOn(*expert, &host.facade(), nQVSIM000::seedDevice(device), board.record(), status);
  }
  ~tTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  nQVQATA200::iChannelExpert* channel(const char16_t* name) {
    configurations.push_back(nQVTEST000::makeConfiguration({name}));
    channels.push_back(expert->createChannel(
        nQVSTL100::tWString(name), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status));
    return channels.back();
  }
  template <class T, class V>
  void timing(uint32_t id, V value) {
    nQVTEST000::setTimingValue<T>(*expert, id, value, status);
  }
  template <class T, class V>
  void device(uint32_t id, V value) {
    nQVTEST000::setDeviceValue<T>(*expert, id, value, status);
  }
  template <class T>
  T deviceValue(uint32_t id) {
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, status));
    return attribute != nullptr ? attribute->getEffectiveValue() : T{};
  }
};

using tSnapshot = nQVTEST000::tSettingsSnapshot;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;

// One field of one deployed settings object: the settings manager's
// runtime primitive identifier finds the deployment.  A field of the timing
// record also writes its expected value into the expected record that the
// whole deployed timing record is compared with.
struct tField {
  const char* name;
  std::function<uint32_t(tAIDeviceExpert&)> settingsID;
  std::function<std::optional<uint64_t>(const tSnapshot&)> read;
  uint64_t expected;
  std::function<void(nQVTARNR100::tInputTimingControllerSettings&)> intoExpected = nullptr;
};

template <class S>
auto at(std::function<void(S&, uint32_t)> mark) {
  return nQVTEST000::committedAt<S>(std::move(mark));
}

using nQVTARNR100::tInputHWTSPControllerSettings;
using nQVTARNR100::tInputImmediateTransferSettings;
using nQVTARNR100::tInputTimingControllerSettings;

uint32_t immediateID(tAIDeviceExpert& e) { return e.immediateTransferSettings().runtimePrimitiveID; }
uint32_t userImmediateID(tAIDeviceExpert& e) { return tAccess::userImmediate(e).runtimePrimitiveID; }
uint32_t singlePointID(tAIDeviceExpert& e) { return e.singlePointSettings().runtimePrimitiveID; }
uint32_t userSinglePointID(tAIDeviceExpert& e) { return tAccess::userSinglePoint(e).runtimePrimitiveID; }
uint32_t timingID(tAIDeviceExpert& e) { return e.getTimingExpert()->getTimingSettingsPrimitiveID(); }

// The immediate transfer record's fields: wait code, channel count, bytes
// per sample, finite hardware-timed, samples per channel, timed.
std::vector<tField> immediate(int32_t waitCode, uint32_t finite, uint64_t samples, uint32_t timed,
                              std::function<uint32_t(tAIDeviceExpert&)> immediateID = ::immediateID) {
  using S = tInputImmediateTransferSettings;
  return {
      {"wait code", immediateID, at<S>([](S& s, uint32_t m) { s.record.pollMode = static_cast<int32_t>(m); }),
       static_cast<uint64_t>(waitCode)},
      {"channel count", immediateID, at<S>([](S& s, uint32_t m) { s.record.channelCount = m; }), 2},
      {"bytes per sample", immediateID, at<S>([](S& s, uint32_t m) { s.record.valueWidth = m; }), 2},
      {"finite hardware-timed", immediateID, at<S>([](S& s, uint32_t m) { s.record.finite = m; }), finite},
      {"samples per channel", immediateID, at<S>([](S& s, uint32_t m) { s.record.totalSamples = m; }), samples},
      {"timed", immediateID, at<S>([](S& s, uint32_t m) { s.record.hardwareTimed = m; }), timed},
  };
}

// The single-point record of the kernel or the user-mode copy: the
// single-point word 4, 2 bytes per sample, 2 channels, 0x22ED 3 raised to
// 10, 0x2319 7, 0x22EE 5, the wait indexes of the device's 0x2232 and of
// the timing expert's 0x22EF, and the reserved word.
std::vector<tField> singlePoint(std::function<uint32_t(tAIDeviceExpert&)> id, uint32_t deviceWaitIndex,
                                uint32_t timingWaitIndex) {
  using S = tInputHWTSPControllerSettings;
  return {
      {"single-point word", id, at<S>([](S& s, uint32_t m) { s.record.ringWordSize = m; }), 4},
      {"bytes per sample", id, at<S>([](S& s, uint32_t m) { s.record.valueWidth = m; }), 2},
      {"channel count", id, at<S>([](S& s, uint32_t m) { s.record.valuesPerSample = m; }), 2},
      {"0x22ED", id, at<S>([](S& s, uint32_t m) { s.record.lateCheckAfterReads = m; }), 10},
      {"0x2319", id, at<S>([](S& s, uint32_t m) { s.record.lateCheckEnabled = m; }), 7},
      {"0x22EE", id, at<S>([](S& s, uint32_t m) { s.record.lateAsWarning = m; }), 5},
      {"device wait index", id, at<S>([](S& s, uint32_t m) { s.record.entryWaitMode = static_cast<int32_t>(m); }),
       deviceWaitIndex},
      {"timing wait index", id, at<S>([](S& s, uint32_t m) { s.record.countWaitMode = static_cast<int32_t>(m); }),
       timingWaitIndex},
      {"reserved word", id, at<S>([](S& s, uint32_t m) { s.record.latestSampleMode = m; }), 0},
  };
}

// One word of the timing record, marked by mark.
tField timingWord(const char* name, std::function<void(tInputTimingControllerSettings&, uint32_t)> mark,
                  uint32_t expected) {
  return {name, timingID, at<tInputTimingControllerSettings>(mark), expected,
          [mark, expected](tInputTimingControllerSettings& s) { mark(s, expected); }};
}

// The timing record's scan-repeated flag and repeat count (a scan list
// that is not repeated), pause-trigger flag, post-trigger samples, mode,
// pretrigger samples and start count.
std::vector<tField> timingRecord(uint32_t pause, uint32_t post, int32_t mode, uint32_t pretrigger,
                                 uint32_t startCount = 0) {
  using S = tInputTimingControllerSettings;
  return {
      timingWord(
          "scan repeated", [](S& s, uint32_t m) { s.record.repeatFlag = static_cast<int32_t>(m); }, 0),
      timingWord(
          "repeat count", [](S& s, uint32_t m) { s.record.repeatCount = m; }, 1),
      timingWord(
          "pause trigger present", [](S& s, uint32_t m) { s.record.pauseTriggerPresent = static_cast<int32_t>(m); },
          pause),
      timingWord(
          "post-trigger samples", [](S& s, uint32_t m) { s.record.postTriggerSamples = m; }, post),
      timingWord(
          "acquisition mode", [](S& s, uint32_t m) { s.record.acquisitionMode = static_cast<int32_t>(m); },
          static_cast<uint32_t>(mode)),
      timingWord(
          "pretrigger samples", [](S& s, uint32_t m) { s.record.pretriggerSamples = m; }, pretrigger),
      timingWord(
          "start count", [](S& s, uint32_t m) { s.record.startCount = m; }, startCount),
  };
}

std::vector<tField> operator+(std::vector<tField> a, const std::vector<tField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr uint32_t kImmediate = 1;
constexpr uint32_t kUserImmediate = 2;
constexpr uint32_t kSinglePoint = 4;
constexpr uint32_t kUserSinglePoint = 8;

// The calls the data-transfer sub-expert received from setBytesPerScan on,
// as "name value" (rates as doubles).
std::vector<std::string> bufferedCalls(tAIDeviceExpert& e) {
  std::vector<std::string> out;
  auto* sub = tAccess::subExpert(e);
  if (sub == nullptr) return out;
  bool on = false;
  for (const auto& call : sub->calls()) {
    if (call.operation == "setBytesPerScan") on = true;
    if (!on) continue;
    if (call.operation == "configure") break;
    out.push_back(call.operation + " " +
                  (call.operation == "setRate" ? std::to_string(call.real) : std::to_string(call.value)));
  }
  return out;
}

// One task per transfer path, each on both boards.
struct tPath {
  const char* name;
  std::function<void(tTask&)> setUp;
  uint32_t kind;
  uint32_t deployed;
  std::vector<tField> fields;
  int32_t waitMode;  // 0x2232 after the commit
  // The sub-expert's values of a buffered task: sample mode, samples,
  // overwrite mode, reference-trigger type, pretrigger samples, start count.
  std::vector<uint64_t> buffered;
  // The start delay a hardware-timed task commits and the convert delay of
  // a conversion-level task, in ticks: by default the initializers' 4 and 3.
  uint32_t startDelay = 4;
  uint32_t convertDelay = 3;
};

void timed(tTask& t, int32_t acquisition) {
  t.timing<int32_t>(0x1347, 10388);
  t.timing<int32_t>(0x1300, acquisition);
  t.timing<uint64_t>(0x1310, 1000);
  t.timing<double>(0x1344, 1000.0);
}
void unbuffered(tTask& t, int32_t acquisition) {
  timed(t, acquisition);
  t.device<uint64_t>(0x186C, 0);
}
void singlePointTask(tTask& t) {
  timed(t, 12522);
  t.timing<uint32_t>(0x22ED, 3);
  t.timing<uint32_t>(0x22EE, 5);
  t.device<uint32_t>(0x2319, 7);
}
// The channels ask for user-mode transfer and the task does not veto it.
void userMode(tTask& t) {
  t.host.facade().checkAnswer = false;
  for (const char16_t* name : {u"ai0", u"ai1"}) {  // the channels in creation order
    tStatus2& s = t.status;
    nQVQATA200::iChannelExpert* channel = t.channels[name[2] - u'0'];
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x188C, s));
    ASSERT_NE(attribute, nullptr);
    attribute->setValue(nQVQATA200::kValueStateApplication, 1u, s);
  }
}

const std::vector<tPath>& paths() {
  static const std::vector<tPath> kPaths = {
      {"on demand",
       [](tTask&) {},
       nQVTARNX100::kTransferUnbuffered,
       kImmediate,
       immediate(1, 0, 1000, 0) + timingRecord(0, 0, 0, 0),
       12524,
       {}},
      {"on demand, user mode",
       userMode,
       nQVTARNX100::kTransferUnbuffered,
       kUserImmediate,
       immediate(1, 0, 1000, 0, userImmediateID) + timingRecord(0, 0, 0, 0),
       12524,
       {}},
      {"hardware-timed unbuffered, finite",
       [](tTask& t) { unbuffered(t, 10178); },
       nQVTARNX100::kTransferUnbuffered,
       kImmediate,
       immediate(1, 1, 1000, 1) + timingRecord(0, 1000, 2, 0),
       12524,
       {}},
      {"hardware-timed unbuffered, continuous",
       [](tTask& t) { unbuffered(t, 10123); },
       nQVTARNX100::kTransferUnbuffered,
       kImmediate,
       immediate(1, 0, 1000, 1) + timingRecord(0, 0, 1, 0),
       12524,
       {}},
      {"hardware-timed single point, kernel mode",
       singlePointTask,
       nQVTARNX100::kTransferUnbuffered,
       kSinglePoint,
       singlePoint(singlePointID, 0, 0) + timingRecord(0, 0, 1, 0),
       12523,
       {}},
      {"hardware-timed single point, kernel mode, wait modes set apart",
       [](tTask& t) {
         singlePointTask(t);
         t.device<int32_t>(0x2232, 12525);
         t.timing<int32_t>(0x22EF, 12524);
       },
       nQVTARNX100::kTransferUnbuffered,
       kSinglePoint,
       singlePoint(singlePointID, 2, 1) + timingRecord(0, 0, 1, 0),
       12525,
       {}},
      {"hardware-timed single point, user mode",
       [](tTask& t) {
         singlePointTask(t);
         userMode(t);
       },
       nQVTARNX100::kTransferUnbuffered,
       kSinglePoint | kUserSinglePoint,
       singlePoint(singlePointID, 1, 1) + singlePoint(userSinglePointID, 1, 1) + timingRecord(0, 0, 1, 0),
       12524,
       {}},
      {"buffered, finite",
       [](tTask& t) { timed(t, 10178); },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 1000, 2, 0),
       0,
       {10178, 1000, 10159, 10230, 0, 0}},
      {"buffered, finite with a start count",
       [](tTask& t) {
         timed(t, 10178);
         t.timing<int32_t>(0x1393, 10150);
         t.timing<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407,
                                                           nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
         t.timing<uint32_t>(0x190F, 1);
       },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 1000, 2, 0, 1),
       0,
       {10178, 1000, 10159, 10230, 0, 1}},
      {"buffered, finite with a delayed start trigger",
       [](tTask& t) {
         timed(t, 10178);
         t.timing<int32_t>(0x1393, 10150);
         t.timing<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407,
                                                           nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
         t.timing<double>(0x1856, 10.0);
       },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 1000, 2, 0),
       0,
       {10178, 1000, 10159, 10230, 0, 0},
       10},
      // Delays in ticks are taken to the tick below them, within 1e-7.
      {"buffered, continuous with a start delay and a convert delay, no start trigger",
       [](tTask& t) {
         timed(t, 10123);
         t.timing<double>(0x1856, 6.99999995);
         t.timing<double>(0x1317, 5.99999995);
       },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 0, 1, 0),
       0,
       {10123, 1000, 10252, 10230, 0, 0},
       7,
       6},
      {"buffered, continuous",
       [](tTask& t) { timed(t, 10123); },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 0, 1, 0),
       0,
       {10123, 1000, 10252, 10230, 0, 0}},
      {"buffered, finite with a reference trigger",
       [](tTask& t) {
         timed(t, 10178);
         t.timing<int32_t>(0x1419, 10150);
         t.timing<nQVVTXS100::tCaseInsensitiveBasicString>(0x1434,
                                                           nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI1"));
         t.timing<uint32_t>(0x1445, 100);
       },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(0, 900, 2, 100),
       0,
       {10178, 1000, 10252, 10150, 100, 0}},
      {"buffered, continuous with a pause trigger",
       [](tTask& t) {
         timed(t, 10123);
         t.timing<int32_t>(4966, 10152);
         t.timing<nQVVTXS100::tCaseInsensitiveBasicString>(4985,
                                                           nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI2"));
       },
       nQVTARNX100::kTransferBuffered,
       0,
       timingRecord(1, 0, 1, 0),
       0,
       {10123, 1000, 10252, 10230, 0, 0}},
  };
  return kPaths;
}

// Builds the path's task on the board and compiles it.
std::unique_ptr<tTask> compiled(const tBoardRow& board, const tPath& path) {
  auto t = std::make_unique<tTask>(board);
  t->channel(u"ai0");
  t->channel(u"ai1");
  path.setUp(*t);
  t->expert->compile(t->status);
  return t;
}

TEST(AIDeviceExpertBoards, EachPathCommitsItsSettings) {
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    for (const tPath& path : paths()) {
      SCOPED_TRACE(std::string(board->row->modelName) + ", " + path.name);
      auto t = compiled(*board, path);
      ASSERT_THAT(t->status, IsClean()) << t->status.getFile() << ":" << t->status.getLine();
      tAIDeviceExpert& e = *t->expert;
      EXPECT_EQ(e.getTransferKind(), path.kind);
      const auto& facade = t->host.facade();
      const uint32_t deployed = (e.immediateTransferSettings().isDeployed() ? kImmediate : 0) |
                                (tAccess::userImmediate(e).isDeployed() ? kUserImmediate : 0) |
                                (e.singlePointSettings().isDeployed() ? kSinglePoint : 0) |
                                (tAccess::userSinglePoint(e).isDeployed() ? kUserSinglePoint : 0);
      EXPECT_EQ(deployed, path.deployed);
      if (path.waitMode != 0) {
        EXPECT_EQ(t->deviceValue<int32_t>(0x2232), path.waitMode);
      }
      for (const tField& f : path.fields) {
        const uint32_t id = f.settingsID(e);
        ASSERT_EQ(facade.deployed().count(id), 1u) << f.name;
        EXPECT_EQ(f.read(facade.deployed().at(id)), std::optional<uint64_t>(f.expected)) << f.name;
      }
      // The timing record's remaining words of a timed task, by the timing
      // strategy's rules: no repeated scan, the conversion-level flag and
      // its negation twice, software-timed (twice) on demand only, the single-point
      // flag and the FIFO word it chooses, no pretrigger-gated value off
      // USB, no line and no signal, no resampling, timing engine 0 (0x2F80
      // left at 10230), an internal reference clock, no pulse; the convert
      // divisor and the sample-clock divisor as 0x1335 and 0x18EB hold them
      // (a software-timed task writes no sample-clock divisor).  The convert
      // delay in ticks of a conversion-level task, also on demand; the
      // start-delay word and the transfer block of a hardware-timed task
      // only (a software-timed one stops before them): the transfer size of
      // 2 channels of 1000 samples, no transfer flag, no memory mask and no
      // condition word or word 5 off the sample level.  The trailing words:
      // two not written, no board-family flag, the milliseconds code of
      // 0x2554's 0 s and the initialization argument 0xFFFFFFFF.  Then the
      // whole record with these words, the path's own and the identifier of
      // the device's "AITimingController".
      if (facade.deployed().count(timingID(e)) == 1) {
        using S = tInputTimingControllerSettings;
        const tSnapshot& d = facade.deployed().at(timingID(e));
        const nQVTARNRLP100::tAICaps& ai = *board->record().aiCaps;
        const uint32_t conversionLevel =
            std::string(ai.names.timingExpert).find("ConversionLevel") != std::string::npos;
        const uint32_t single = (path.deployed & kSinglePoint) != 0 ? 1 : 0;
        const uint32_t softwareTimed = std::string(path.name).rfind("on demand", 0) == 0 ? 1 : 0;
        const auto attribute = [&](uint32_t id) -> uint32_t {
          tStatus2 s;
          auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
              e.getTimingExpert()->getAttributeMap().getAttribute(id, s));
          return a != nullptr ? a->getEffectiveValue() : 0xBAD;
        };
        const std::vector<std::pair<const char*, std::pair<std::function<void(S&, uint32_t)>, uint32_t>>> words = {
            {"reserved word 2", {[](S& s, uint32_t m) { s.record.reserved2 = static_cast<int32_t>(m); }, 0}},
            {"conversion-level flag", {[](S& s, uint32_t m) { s.record.conversionLevelFlag = m; }, conversionLevel}},
            {"not conversion-level", {[](S& s, uint32_t m) { s.record.notConversionLevel = m; }, 1 - conversionLevel}},
            {"not conversion-level copy",
             {[](S& s, uint32_t m) { s.record.notConversionLevelCopy = m; }, 1 - conversionLevel}},
            {"software-timed", {[](S& s, uint32_t m) { s.record.softwareTimed = m; }, softwareTimed}},
            {"software-timed copy",
             {[](S& s, uint32_t m) { s.record.conversionBlock.softwareTimedCopy = m; }, softwareTimed}},
            {"single point", {[](S& s, uint32_t m) { s.record.conversionBlock.singlePoint = m; }, single}},
            {"FIFO word",
             {[](S& s, uint32_t m) { s.record.conversionBlock.singlePointFIFOWord = m; },
              single != 0 ? ai.singlePoint.words[4].value : ai.fifo.divisor.value}},
            {"pretrigger-gated value",
             {[](S& s, uint32_t m) { s.record.conversionBlock.pretriggerGatedValue = m; }, 0}},
            {"signal code", {[](S& s, uint32_t m) { s.record.signalCode = m; }, 0}},
            {"line value", {[](S& s, uint32_t m) { s.record.lineValue = m; }, 0xFFFFFFFF}},
            {"resampling flag", {[](S& s, uint32_t m) { s.record.resamplingFlag = m; }, 0}},
            {"timing engine", {[](S& s, uint32_t m) { s.record.timingEngine = static_cast<int32_t>(m); }, 0}},
            {"reference clock external", {[](S& s, uint32_t m) { s.record.referenceClockExternal = m; }, 0}},
            {"pulse period", {[](S& s, uint32_t m) { s.record.pulsePeriod = m; }, 0}},
            {"convert divisor",
             {[](S& s, uint32_t m) { s.record.convertDivisor = m; }, conversionLevel != 0 ? attribute(0x1335) : 0}},
            {"sample-clock divisor",
             {[](S& s, uint32_t m) { s.record.divisor = m; }, softwareTimed != 0 ? 0 : attribute(0x18EB)}},
            {"convert delay ticks",
             {[](S& s, uint32_t m) { s.record.convertDelayTicks = m; }, conversionLevel != 0 ? path.convertDelay : 0}},
            {"start-delay word",
             {[](S& s, uint32_t m) { s.record.startDelayWord = m; }, softwareTimed != 0 ? 0 : path.startDelay}},
            {"condition word",
             {[](S& s, uint32_t m) { s.record.conversionBlock.transferCondition = static_cast<int32_t>(m); }, 0}},
            {"block word 5", {[](S& s, uint32_t m) { s.record.conversionBlock.reserved6 = m; }, 0}},
            {"transfer flag", {[](S& s, uint32_t m) { s.record.conversionBlock.transferFlag = m; }, 0}},
            {"transfer size",
             {[](S& s, uint32_t m) { s.record.conversionBlock.transferSize = m; },
              softwareTimed != 0 ? 0 : ai.fifo.bytesPerSample * 2 * 1000}},
            {"memory mask", {[](S& s, uint32_t m) { s.record.conversionBlock.memoryMask = m; }, 0}},
            {"trailing word 0", {[](S& s, uint32_t m) { s.trailing1 = m; }, 0}},
            {"trailing word 1", {[](S& s, uint32_t m) { s.trailing2 = m; }, 0}},
            {"board-family flag", {[](S& s, uint32_t m) { s.trailing3 = m; }, 0}},
            {"milliseconds code", {[](S& s, uint32_t m) { s.trailing4 = m; }, 0x80000000}},
            {"initialization argument", {[](S& s, uint32_t m) { s.trailing5 = m; }, 0xFFFFFFFF}},
        };
        S expected;
        for (const auto& [name, word] : words) {
          EXPECT_EQ(at<S>(word.first)(d), std::optional<uint64_t>(word.second)) << name;
          word.first(expected, word.second);
        }
        for (const tField& f : path.fields) {
          if (f.intoExpected) f.intoExpected(expected);
        }
        tStatus2 scratch;
        expected.resourceID =
            nQVOBLA100::tGeneralIdentifier(kDevice, nQVSTL100::tString("AITimingController"), 0, scratch);
        EXPECT_TRUE(nQVTEST000::committedAs(d, expected));
      }
      // The supervisors and environments of the board's settings.
      const auto where = [&](uint32_t id) {
        const auto& d = facade.deployed().at(id);
        return d.supervisorClassName + " " + std::to_string(d.environment.getKind());
      };
      if (deployed & kImmediate) {
        EXPECT_EQ(where(immediateID(e)), "nQVTARNR100::tInputImmediateTransferSupervisor 2");
        EXPECT_STREQ(e.immediateTransferSettings().settings.reference.factoryClassName.c_str(),
                     "nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
      }
      if (deployed & kUserImmediate) {
        EXPECT_EQ(where(userImmediateID(e)), "nQVTARNR100::tInputUserImmediateTransferSupervisor 1");
        // The user-mode copy alone says whether the timing has a convert clock.
        using S = tInputImmediateTransferSettings;
        EXPECT_EQ(nQVTEST000::committedField<S>(facade.deployed().at(userImmediateID(e)),
                                                [](S& s, uint32_t m) { s.record.strobeSelect = m; }),
                  std::optional<uint64_t>(e.getTimingExpert()->hasConvertClock() ? 1 : 0));
      }
      if (deployed & kSinglePoint) {
        EXPECT_EQ(where(singlePointID(e)), "nQVTARNR100::tInputHWTSPControllerSupervisor 2");
      }
      if (deployed & kUserSinglePoint) {
        EXPECT_EQ(where(userSinglePointID(e)),
                  "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver> 1");
        // The user-mode copy names the kernel single-point controller.
        using S = tInputHWTSPControllerSettings;
        EXPECT_EQ(nQVTEST000::committedField<S>(facade.deployed().at(userSinglePointID(e)),
                                                [](S& s, uint32_t m) { s.trailing2 = m; }),
                  std::optional<uint64_t>(singlePointID(e)));
      }
      // A single-point task waits for the next sample clock at the
      // primitive that delivers its samples, with the time-out -10.
      if (deployed & kSinglePoint) {
        const uint32_t target = (deployed & kUserSinglePoint) ? userSinglePointID(e) : singlePointID(e);
        const nQVHUXO100::tClassImplementation waitInterface(
            "nQVQATA200::iWaitForNextSampleClockExpert", [](int32_t&) -> nQVHUXO100::tObject* { return nullptr; },
            [](nQVHUXO100::tObject*, int32_t&) {}, &nQVQATA200::iWaitForNextSampleClockExpert::___classID,
            nQVHUXO100::tClassKind::abstractClass);
        auto* object = e.queryExpertInterface(nQVHUXO100::tClass{&waitInterface, 0}, t->status);
        auto* wait = nQVTARNR100::tokenCast<nQVTARNX100::tWaitForNextSampleClockExpert>(object);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->getWaitOperation().runtimePrimitiveID, target);
        EXPECT_EQ(wait->getWaitWithTimeoutOperation().runtimePrimitiveID, target);
        EXPECT_EQ(wait->getLastTimeout(), -10.0);
      }
      // A timed task's sample period of 1 ms in 64.64 fixed point.
      if ((deployed & kImmediate) && path.fields[5].expected == 1) {
        nQVTARNR100::tInt128 period{};
        nQVTARNX100::toFixedPoint64x64(1.0 / 1000.0, period);
        EXPECT_EQ(e.immediateTransferSettings().settings.record.samplePeriod, period);
      }
      // Each channel's input data: the transfer source's runtime primitive,
      // its byte offset in the scan and the data type 4 of 2-byte signed
      // samples of a 16-bit converter (the fixture's channels are bipolar).
      uint32_t source = immediateID(e);
      if (deployed & kUserImmediate) {
        source = userImmediateID(e);
      } else if (deployed & kUserSinglePoint) {
        source = userSinglePointID(e);
      } else if (deployed & kSinglePoint) {
        source = singlePointID(e);
      } else if (path.kind == nQVTARNX100::kTransferBuffered) {
        source = tAccess::subExpert(e)->getRuntimePrimitiveID();
      }
      for (uint32_t k = 0; k < 2; ++k) {
        const auto& data = tAccess::dataSpecification(*t->channels[k]);
        EXPECT_EQ(data.getRawDataParameter(), source) << k;
        EXPECT_EQ(data.getByteOffset(), 2 * k);
        EXPECT_EQ(data.getDataType(), 4u);
      }
      if (path.buffered.empty()) continue;
      // The sub-expert's values in their order: bytes per scan, sample
      // mode, samples, the 0x190F value, 0x186C, 0x2232, 0x22B0, 0x2314,
      // 0x1211, the reference-trigger type and pretrigger samples, the
      // rate, 0x188B, 0x230C, the user-mode flag and 512 twice.
      const std::vector<std::string> expected = {
          "setBytesPerScan 4",
          "setSampleMode " + std::to_string(path.buffered[0]),
          "setSamplesPerChannel " + std::to_string(path.buffered[1]),
          "setStartCount " + std::to_string(path.buffered[5]),
          "setBufferSize " + std::to_string(t->deviceValue<uint64_t>(0x186C)),
          "setWaitMode " + std::to_string(t->deviceValue<int32_t>(0x2232)),
          "setTransferRequestCondition " + std::to_string(static_cast<uint32_t>(t->deviceValue<double>(0x22B0))),
          "setTransferCount 0",
          "setOverwriteMode " + std::to_string(path.buffered[2]),
          "setReferenceTriggerType " + std::to_string(path.buffered[3]),
          "setPretriggerSamples " + std::to_string(path.buffered[4]),
          "setRate " + std::to_string(1000.0),
          "setReferenceTriggerMode 10241",
          "setTransferAlignment 256",  // the channels' 0x230C default
          "setUserMode 0",
          "setFIFOThreshold 512",
          "setTransferBlockSize 512",
      };
      EXPECT_EQ(bufferedCalls(e), expected);
      EXPECT_EQ(t->deviceValue<int32_t>(0x1211), static_cast<int32_t>(path.buffered[2]));
    }
  }
}

// Every word of the unbuffered paths' transfer settings, read back from
// what was deployed, each from its rule: the immediate transfer record
// (wait code, channels, bytes per sample, finite hardware-timed, samples,
// timed, sample period, convert clock on the user-mode copy only, two
// zero words) and its primitive reference (the kernel copy names
// "AIImmediateTransfer" and its factory, the user copy the mapped I/O);
// the single-point record with both wait indexes and its trailing words
// (the kernel copy names "InputHWTSPControllerPrimitive", the user copy
// the mapped I/O and the kernel controller).
TEST(AIDeviceExpertBoards, EachUnbufferedPathCommitsEveryWordOfItsTransferSettings) {
  using tImmediate = tInputImmediateTransferSettings;
  using tSinglePoint = tInputHWTSPControllerSettings;
  struct tCase {
    const char* name;
    std::function<void(tTask&)> setUp;
    bool user;
    bool singlePoint;
    int32_t waitCode;  // immediate
    uint32_t finite;
    uint32_t timed;
    int32_t deviceWaitIndex;  // single point
    int32_t timingWaitIndex;
  };
  const auto apart = [](bool user) {
    return [user](tTask& t) {
      singlePointTask(t);
      t.device<int32_t>(0x2232, 12525);
      t.timing<int32_t>(0x22EF, user ? 12524 : 12523);
      if (user) userMode(t);
    };
  };
  const tCase cases[] = {
      {"on demand", [](tTask&) {}, false, false, 1, 0, 0, 0, 0},
      {"on demand, user mode", userMode, true, false, 1, 0, 0, 0, 0},
      {"on demand, waiting by sleeping", [](tTask& t) { t.device<int32_t>(0x2232, 12525); }, false, false, 2, 0, 0, 0,
       0},
      {"unbuffered finite", [](tTask& t) { unbuffered(t, 10178); }, false, false, 1, 1, 1, 0, 0},
      {"unbuffered continuous", [](tTask& t) { unbuffered(t, 10123); }, false, false, 1, 0, 1, 0, 0},
      {"unbuffered finite, user mode",
       [](tTask& t) {
         unbuffered(t, 10178);
         userMode(t);
       },
       true, false, 1, 1, 1, 0, 0},
      {"single point", singlePointTask, false, true, 0, 0, 0, 0, 0},
      {"single point, wait modes apart", apart(false), false, true, 0, 0, 0, 2, 0},
      {"single point, user mode",
       [](tTask& t) {
         singlePointTask(t);
         userMode(t);
       },
       true, true, 0, 0, 0, 1, 1},
      {"single point, user mode, wait modes apart", apart(true), true, true, 0, 0, 0, 2, 1},
  };
  const auto sameWords = [](const tSnapshot& deployed, const nQVOBLA100::iPrimitiveSettings& expected) {
    const auto want = nQVSIM000::tHostTaskFacade::snapshotOf(expected).records;
    ASSERT_EQ(deployed.records.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_TRUE(deployed.records[i] == want[i])
          << "word " << i << ": " << deployed.records[i].bits << " for " << want[i].bits;
    }
  };
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    const bool convertClock =
        std::string(board->record().aiCaps->names.timingExpert).find("ConversionLevel") != std::string::npos;
    for (const tCase& c : cases) {
      SCOPED_TRACE(std::string(board->row->modelName) + ", " + c.name);
      tTask t(*board);
      t.channel(u"ai0");
      t.channel(u"ai1");
      c.setUp(t);
      t.expert->compile(t.status);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      tAIDeviceExpert& e = *t.expert;
      const auto& deployed = t.host.facade().deployed();
      tStatus2 scratch;
      nQVTARNR100::tInt128 period{};
      nQVTARNX100::toFixedPoint64x64(1.0 / 1000.0, period);
      if (!c.singlePoint) {
        const uint32_t id = c.user ? userImmediateID(e) : immediateID(e);
        ASSERT_EQ(deployed.count(id), 1u);
        tImmediate expected;
        nQVTARNR100::tInputImmediateTransferRecord& r = expected.record;
        r.pollMode = c.waitCode;
        r.channelCount = 2;
        r.valueWidth = 2;
        r.finite = c.finite;
        r.totalSamples = 1000;
        r.hardwareTimed = c.timed;
        // A software-timed task's period follows the rate its verification
        // settled on; a timed one's is the 1 kHz it asked for.
        r.samplePeriod =
            c.timed != 0
                ? period
                : (c.user ? tAccess::userImmediate(e) : e.immediateTransferSettings()).settings.record.samplePeriod;
        r.strobeSelect = c.user ? (convertClock ? 1 : 0) : 1;
        r.reservedMustBeZero = 0;
        r.reserved10 = 0;
        nQVTARNR100::tPrimitiveReference& ref = expected.reference;
        ref.timingPrimitiveID = timingID(e);
        if (c.user) {
          ref.mappedIOPrimitiveID = tAccess::mappedIOID(e);
        } else {
          ref.resourceID =
              nQVOBLA100::tGeneralIdentifier(kDevice, nQVSTL100::tString("AIImmediateTransfer"), 0, scratch);
          ref.factoryClassName = nQVSTL100::tString("nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
        }
        ref.softwareActionDisabled = 0;
        expected.setRuntimePrimitiveID(id, scratch);
        sameWords(deployed.at(id), expected);
        continue;
      }
      std::vector<uint32_t> ids{singlePointID(e)};
      if (c.user) ids.push_back(userSinglePointID(e));
      for (size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "kernel copy" : "user-mode copy");
        ASSERT_EQ(deployed.count(ids[k]), 1u);
        tSinglePoint expected;
        nQVTARNR100::tHWTSPControllerRecord& r = expected.record;
        r.ringWordSize = 4;
        r.valueWidth = 2;
        r.valuesPerSample = 2;
        r.lateCheckAfterReads = 10;
        r.lateCheckEnabled = 7;
        r.lateAsWarning = 5;
        r.entryWaitMode = c.deviceWaitIndex;
        r.countWaitMode = c.timingWaitIndex;
        r.samplePeriod = period;
        r.latestSampleMode = 0;
        if (k == 0) {
          expected.resourceID =
              nQVOBLA100::tGeneralIdentifier(kDevice, nQVSTL100::tString("InputHWTSPControllerPrimitive"), 0, scratch);
        } else {
          expected.trailing1 = tAccess::mappedIOID(e);
          expected.trailing2 = ids[0];
        }
        expected.trailing3 = 0;  // not a simulated device
        expected.setRuntimePrimitiveID(ids[k], scratch);
        sameWords(deployed.at(ids[k]), expected);
      }
    }
  }
}

// A task compiled again updates each of its settings, changed exactly when
// an input of that record changed since the last commit: committed again
// as it was, none changed; one input changed, the settings that carry it
// changed (and both single-point copies in user mode).
TEST(AIDeviceExpertBoards, ACompiledAgainTaskCommitsItsSettingsAsChangedExactlyWhenAnInputChanged) {
  using tID = std::function<uint32_t(tAIDeviceExpert&)>;
  struct tCase {
    const char* name;
    std::function<void(tTask&)> setUp;
    std::function<void(tTask&)> change;
    std::vector<tID> settings;
    uint32_t changed;
  };
  const auto none = [](tTask&) {};
  const auto kernelSinglePoint = std::vector<tID>{singlePointID};
  // The mapped I/O a user-mode single-point task deploys is told of a
  // change with the user-mode copy.
  const auto userSinglePoint = std::vector<tID>{singlePointID, userSinglePointID, tAccess::mappedIOID};
  const auto user = [](tTask& t) {
    singlePointTask(t);
    userMode(t);
  };
  const tCase cases[] = {
      {"on demand, committed again", none, none, {immediateID}, 0},
      {"on demand, 0x1310 changed", none, [](tTask& t) { t.timing<uint64_t>(0x1310, 500); }, {immediateID}, 1},
      {"on demand, user mode, committed again", userMode, none, {userImmediateID}, 0},
      {"unbuffered finite, committed again", [](tTask& t) { unbuffered(t, 10178); }, none, {immediateID}, 0},
      {"unbuffered finite, the rate changed",
       [](tTask& t) { unbuffered(t, 10178); },
       [](tTask& t) { t.timing<double>(0x1344, 500.0); },
       {immediateID},
       1},
      {"single point, committed again", singlePointTask, none, kernelSinglePoint, 0},
      {"single point, only 0x22EE changed", singlePointTask, [](tTask& t) { t.timing<uint32_t>(0x22EE, 0); },
       kernelSinglePoint, 1},
      {"single point, only 0x22ED changed", singlePointTask, [](tTask& t) { t.timing<uint32_t>(0x22ED, 20); },
       kernelSinglePoint, 1},
      {"single point, 0x22ED changed below its floor of 10", singlePointTask,
       [](tTask& t) { t.timing<uint32_t>(0x22ED, 4); }, kernelSinglePoint, 0},
      {"single point, the timing wait index changed", singlePointTask,
       [](tTask& t) { t.timing<int32_t>(0x22EF, 12525); }, kernelSinglePoint, 1},
      {"single point, the rate changed", singlePointTask, [](tTask& t) { t.timing<double>(0x1344, 500.0); },
       kernelSinglePoint, 1},
      {"single point, user mode, committed again", user, none, userSinglePoint, 0},
      {"single point, user mode, only 0x22EE changed", user, [](tTask& t) { t.timing<uint32_t>(0x22EE, 0); },
       userSinglePoint, 1},
      {"single point, user mode, 0x2319 changed", user, [](tTask& t) { t.device<uint32_t>(0x2319, 8); },
       userSinglePoint, 1},
  };
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    for (const tCase& c : cases) {
      SCOPED_TRACE(std::string(board->row->modelName) + ", " + c.name);
      tTask t(*board);
      t.channel(u"ai0");
      t.channel(u"ai1");
      c.setUp(t);
      t.expert->compile(t.status);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      t.host.facade().clearCalls();
      c.change(t);
      t.expert->compile(t.status);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      for (const tID& id : c.settings) {
        std::vector<uint32_t> changed;
        for (const auto& call : t.host.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::update)) {
          if (call.id == id(*t.expert)) changed.push_back(call.changed);
        }
        EXPECT_EQ(changed, std::vector<uint32_t>{c.changed}) << id(*t.expert);
      }
    }
  }
}

// Settings the task refused to add are not deployed, so they count as
// changed: after the user-mode single-point settings' addition was refused,
// the next commit adds them again and tells the mapped I/O, which stayed
// deployed, of a change.
TEST(AIDeviceExpertBoards, AfterTheUserSinglePointSettingsWereRefusedTheMappedIOIsToldOfAChange) {
  using tOp = nQVSIM000::tHostTaskFacade::tOp;
  tTask t(pcie());
  t.channel(u"ai0");
  t.channel(u"ai1");
  singlePointTask(t);
  userMode(t);
  const uint32_t user = userSinglePointID(*t.expert);
  const uint32_t mapped = tAccess::mappedIOID(*t.expert);
  t.host.facade().failNextAddOf(user, -50103);
  t.expert->compile(t.status);
  ASSERT_THAT(t.status, HasCode(-50103));
  ASSERT_EQ(t.host.facade().deployed().count(mapped), 1u);
  ASSERT_EQ(t.host.facade().deployed().count(user), 0u);
  t.status.clear();
  t.host.facade().clearCalls();
  t.expert->compile(t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  std::vector<uint32_t> mappedChanged;
  for (const auto& call : t.host.facade().callsOf(tOp::update)) {
    if (call.id == mapped) mappedChanged.push_back(call.changed);
  }
  EXPECT_EQ(mappedChanged, std::vector<uint32_t>{1});
  size_t userAdded = 0;
  for (const auto& call : t.host.facade().callsOf(tOp::add)) userAdded += call.id == user ? 1 : 0;
  EXPECT_EQ(userAdded, 1u);
  EXPECT_EQ(t.host.facade().deployed().count(user), 1u);
}

// A board whose single-point word is 8 (8-byte ring words; no row has
// them) hands that word on in the record of both copies.
TEST(AIDeviceExpertBoards, TheSinglePointRecordCarriesTheBoardsRingWordSize) {
  tBoardRow board(nQVTARNRLP100::kBusTypePCIExpress);
  board.fixture->ai.flags.singlePointWord = nQVTARNRLP100::known<uint32_t>(8);
  ASSERT_EQ(board.record().aiCaps, &board.fixture->ai);
  for (const bool user : {false, true}) {
    SCOPED_TRACE(user ? "user mode" : "kernel mode");
    tTask t(board);
    t.channel(u"ai0");
    t.channel(u"ai1");
    singlePointTask(t);
    if (user) userMode(t);
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    using S = tInputHWTSPControllerSettings;
    std::vector<uint32_t> ids = {singlePointID(*t.expert)};
    if (user) ids.push_back(userSinglePointID(*t.expert));
    for (const uint32_t id : ids) {
      ASSERT_EQ(t.host.facade().deployed().count(id), 1u);
      EXPECT_EQ(nQVTEST000::committedField<S>(t.host.facade().deployed().at(id),
                                              [](S& s, uint32_t m) { s.record.ringWordSize = m; }),
                std::optional<uint64_t>(8));
    }
  }
}

// On a real board the timing expert's onboard and transfer capacities are
// the data-transfer sub-expert's answers once the device expert is
// initialized.
TEST(AIDeviceExpertBoards, ARealBoardsCapacitiesAreTheDataTransferSubExpertsAnswers) {
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    SCOPED_TRACE(board->record().busDescriptor->busType);
    nQVKORAX100::setDataTransferCapacities(1023, 2048);
    tTask t(*board);
    nQVKORAX100::setDataTransferCapacities(4095, 65536);
    ASSERT_THAT(t.status, IsClean());
    nQVTARNX100::tMFXAttributeMap& timing = t.expert->getTimingExpert()->getAttributeMap();
    for (const auto& [id, capacity] : {std::pair{0x2552u, 1023u}, std::pair{0x2553u, 2048u}}) {
      auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(id, t.status));
      ASSERT_NE(attribute, nullptr) << std::hex << id;
      EXPECT_EQ(attribute->getEffectiveValue(), capacity) << std::hex << id;
    }
    EXPECT_THAT(t.status, IsClean());
  }
}

template <class T>
tOperations operationsOf(T& part, void (T::*add)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&),
                         nQVTRAX100::tStatus2& status) {
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  (part.*add)(collector, status);
  tOperations out;
  for (const auto& op : collector.items) out.emplace_back(op.runtimePrimitiveID, op.code);
  return out;
}
tOperations operator+(tOperations a, const tOperations& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The four lists are the parts' own operations (the data-transfer
// sub-expert's, the timing expert's) with the expert's settings in
// between; a settings object takes part only while deployed, so each path
// shows where its own settings go.
TEST(AIDeviceExpertBoards, EachPathsControlOperationsInTheirOrder) {
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    for (const tPath& path : paths()) {
      SCOPED_TRACE(std::string(board->row->modelName) + ", " + path.name);
      auto t = compiled(*board, path);
      ASSERT_THAT(t->status, IsClean()) << t->status.getFile() << ":" << t->status.getLine();
      tAIDeviceExpert& e = *t->expert;
      tStatus2& s = t->status;
      using tSub = nQVKORAX100::iInputDataTransferSubExpert;
      using tTiming = nQVTARNX100::tAITimingExpert;
      tSub& sub = *tAccess::subExpert(e);
      tTiming& timing = *e.getTimingExpert();
      const auto op = [](const auto& manager, uint32_t code) {
        return manager.isDeployed() ? tOperations{{manager.runtimePrimitiveID, code}} : tOperations{};
      };
      const auto& immediateSettings = e.immediateTransferSettings();
      const auto& userImmediate = tAccess::userImmediate(e);
      const auto& frontEnd = e.getDigitizer()->getFrontEndSettingsManager();
      const auto& kernel = e.singlePointSettings();
      const auto& user = tAccess::userSinglePoint(e);
      ASSERT_TRUE(frontEnd.isDeployed());

      const tOperations commit = operationsOf<tSub>(sub, &tSub::addCommitControlOperations, s) +
                                 op(immediateSettings, 1) + op(userImmediate, 1) + op(frontEnd, 1) + op(kernel, 1) +
                                 op(user, 1) + operationsOf<tTiming>(timing, &tTiming::addCommitControlOperations, s);
      EXPECT_EQ(operationsOf<tAIDeviceExpert>(e, &tAIDeviceExpert::addCommitControlOperations, s), commit);
      const tOperations start = op(frontEnd, 4100) + op(kernel, 2) + op(user, 2) +
                                operationsOf<tTiming>(timing, &tTiming::addAuxiliaryControlOperations, s) +
                                operationsOf<tTiming>(timing, &tTiming::addStartControlOperations, s) +
                                op(immediateSettings, 2) + op(userImmediate, 2) +
                                operationsOf<tSub>(sub, &tSub::addStartControlOperations, s);
      EXPECT_EQ(operationsOf<tAIDeviceExpert>(e, &tAIDeviceExpert::addStartControlOperations, s), start);
      // Stop and uncommit withdraw the user-mode single point before the
      // kernel one.
      const tOperations stop = operationsOf<tSub>(sub, &tSub::addStopControlOperations, s) + op(immediateSettings, 3) +
                               op(userImmediate, 3) +
                               operationsOf<tTiming>(timing, &tTiming::addStopControlOperations, s) +
                               operationsOf<tTiming>(timing, &tTiming::addAuxiliaryUncommitControlOperations, s) +
                               op(user, 3) + op(kernel, 3) + op(frontEnd, 4101);
      EXPECT_EQ(operationsOf<tAIDeviceExpert>(e, &tAIDeviceExpert::addStopControlOperations, s), stop);
      const tOperations uncommit = operationsOf<tTiming>(timing, &tTiming::addUncommitControlOperations, s) +
                                   op(user, 4) + op(kernel, 4) + op(frontEnd, 4) + op(userImmediate, 4) +
                                   op(immediateSettings, 4) +
                                   operationsOf<tSub>(sub, &tSub::addUncommitControlOperations, s);
      EXPECT_EQ(operationsOf<tAIDeviceExpert>(e, &tAIDeviceExpert::addUncommitControlOperations, s), uncommit);
      // A buffered task's lists hold the sub-expert's operations.
      if (path.kind == nQVTARNX100::kTransferBuffered) {
        EXPECT_FALSE(operationsOf<tSub>(sub, &tSub::addStartControlOperations, s).empty());
      }
      EXPECT_THAT(s, IsClean());
    }
  }
}

}  // namespace
namespace {

using nQVTARNR100::tAIScanningFrontEndSettings;

// Fresh front-end settings hold two records, as the deployed ones do, so
// that every field after the first record is found in its place.
// The 16-bit fields, serialized as signed, take a marker that fits them.
constexpr uint32_t kSigned16Marker = 0x3ACE;
auto frontEndAt(std::function<void(tAIScanningFrontEndSettings&, uint32_t)> mark,
                uint32_t marker = nQVTEST000::kFieldMarker) {
  using S = tAIScanningFrontEndSettings;
  return nQVTEST000::committedAt<S>(
      [mark](S& s, uint32_t m) {
        for (int i = 0; i < 2; ++i) s.channels.push_back(nQVTARNR100::tAIScanningFrontEndChannelRecord{});
        mark(s, m);
      },
      marker);
}

// The front-end settings of a task whose channels are ai0 at the default
// range and ai1 at -1 V to 1 V: one record per channel in scan order, with
// its range, terminals, coupling and the fields the front end leaves at
// their values, then the list-wide values. Every path deploys them alike.
TEST(AIDeviceExpertBoards, EachPathDeploysTheScanListInTheFrontEndSettings) {
  using S = tAIScanningFrontEndSettings;
  using R = nQVTARNR100::tAIScanningFrontEndChannelRecord;
  struct tFrontEndField {
    std::string name;
    std::function<std::optional<uint64_t>(const tSnapshot&)> read;
    uint64_t expected;
  };
  const auto u = [](int64_t v) { return static_cast<uint64_t>(v); };  // as the snapshot sign-extends
  for (const tBoardRow* board : {&pcie(), &pxie()}) {
    // The minimum multi-channel convert period of the row in nanoseconds.
    const double ticks = board->record().aiCaps->converter.multiChannelConvertTicks.value;
    const uint64_t period =
        static_cast<uint64_t>(std::ceil(ticks * 1e9 / board->record().timebaseCaps->masterTimebaseRate));
    // The channels' auto-zero mode 0x1760 (none unless set) and the index
    // their records give it.
    for (const auto& [mode, modeIndex] : {std::pair{0, 0u}, std::pair{nQVTARNR100::nValues::kAutoZeroEverySample, 1u},
                                          std::pair{nQVTARNR100::nValues::kAutoZeroOnce, 2u}}) {
      for (const tPath& path : paths()) {
        SCOPED_TRACE(std::string(board->row->modelName) + ", " + path.name + ", auto-zero " + std::to_string(mode));
        auto t = std::make_unique<tTask>(*board);
        t->channel(u"ai0");
        t->channel(u"ai1");
        for (const auto& [id, value] : {std::pair{0x17DEu, -1.0}, std::pair{0x17DDu, 1.0}}) {
          auto* limit =
              nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(t->channels[1]->getAttribute(id, t->status));
          ASSERT_NE(limit, nullptr);
          limit->setValue(nQVQATA200::kValueStateApplication, value, t->status);
        }
        // Every channel initializer holds the mode to none, so the other
        // modes are written past the range the framework would check.
        for (uint32_t k = 0; mode != 0 && k < 2; ++k) {
          auto* autoZero = nQVTARNR100::tokenCast<nQVQATA200::tAttributeObservable<int32_t>>(
              t->channels[k]->getAttribute(0x1760, t->status));
          ASSERT_NE(autoZero, nullptr);
          autoZero->_requestedCopy() = mode;
          autoZero->_effectiveCopy() = mode;
          autoZero->setValueState(nQVQATA200::kValueStateApplication);
        }
        path.setUp(*t);
        t->expert->compile(t->status);
        ASSERT_THAT(t->status, IsClean()) << t->status.getFile() << ":" << t->status.getLine();
        const auto& manager = t->expert->getDigitizer()->getFrontEndSettingsManager();
        const auto& deployed = t->host.facade().deployed();
        ASSERT_EQ(deployed.count(manager.runtimePrimitiveID), 1u);
        const tSnapshot& d = deployed.at(manager.runtimePrimitiveID);
        EXPECT_EQ(d.supervisorClassName, "nQVTARNR100::tBaseAIScanningFrontEndSupervisor");
        EXPECT_EQ(d.environment.getKind(), 2u);

        std::vector<tFrontEndField> fields;
        for (uint32_t k = 0; k < 2; ++k) {
          const auto field = [&fields, k](const std::string& name, std::function<void(R&, uint32_t)> mark,
                                          uint64_t expected, uint32_t marker = nQVTEST000::kFieldMarker) {
            fields.push_back({"ai" + std::to_string(k) + " " + name,
                              frontEndAt([mark, k](S& s, uint32_t m) { mark(s.channels[k], m); }, marker), expected});
          };
          auto* attribute68 =
              nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(t->channels[k]->getAttribute(0x68, t->status));
          ASSERT_NE(attribute68, nullptr);
          // ai0's range is the caps' -10 V to 10 V, ai1's the -1 V to 1 V
          // the caps hold for it (volts: unit code 1).
          const int32_t high = k == 0 ? 10 : 1;
          field(
              "last-entry flag", [](R& r, uint32_t m) { r.lastEntryFlag = m; }, k == 1 ? 1 : 0);
          field(
              "second word", [](R& r, uint32_t m) { r.reserved2 = m; }, 0);
          field(
              "0x68", [](R& r, uint32_t m) { r.attributeValue = m; }, attribute68->getEffectiveValue());
          field(
              "range low", [](R& r, uint32_t m) { r.inputRange.low.mantissa = static_cast<int32_t>(m); }, u(-high));
          field(
              "range low exponent", [](R& r, uint32_t m) { r.inputRange.low.exponent = static_cast<int16_t>(m); }, 0,
              kSigned16Marker);
          field(
              "range high", [](R& r, uint32_t m) { r.inputRange.high.mantissa = static_cast<int32_t>(m); }, u(high));
          field(
              "range high unit", [](R& r, uint32_t m) { r.inputRange.high.unitCode = static_cast<uint16_t>(m); }, 1,
              kSigned16Marker);
          // The differential pair of the default terminal configuration.
          field(
              "negative input", [](R& r, uint32_t m) { r.negativeInput = static_cast<int32_t>(m); }, 8 + k);
          field(
              "positive input", [](R& r, uint32_t m) { r.positiveInput = static_cast<int32_t>(m); }, k);
          field(
              "coupling flag", [](R& r, uint32_t m) { r.couplingFlag = static_cast<int32_t>(m); }, 0);  // DC
          field(
              "multiplexer index", [](R& r, uint32_t m) { r.multiplexerIndex = m; }, 0);
          field(
              "filter setting", [](R& r, uint32_t m) { r.filterSetting = m; }, 0);
          field(
              "auto-zero mode index", [](R& r, uint32_t m) { r.autoZeroModeIndex = m; }, modeIndex);
          field(
              "eleventh word", [](R& r, uint32_t m) { r.reserved11 = m; }, 0);
          field(
              "bridge configuration", [](R& r, uint32_t m) { r.bridgeConfigurationIndex = static_cast<int32_t>(m); },
              4);
          field(
              "0x94", [](R& r, uint32_t m) { r.bridgeValue = m; }, 0);
          field(
              "ground-coupling flag", [](R& r, uint32_t m) { r.groundCouplingFlag = m; }, 0);
          field(
              "fifteenth word", [](R& r, uint32_t m) { r.reserved15 = m; }, 0);
          field(
              "excitation kind", [](R& r, uint32_t m) { r.excitationKind = static_cast<int32_t>(m); }, 0);
          field(
              "excitation value", [](R& r, uint32_t m) { r.excitationValue.mantissa = static_cast<int32_t>(m); }, 0);
          // The array's count follows the resistance configuration.
          fields.push_back(
              {"ai" + std::to_string(k) + " array count",
               [k](const tSnapshot& settings) -> std::optional<uint64_t> {
                 S probe;
                 for (int i = 0; i < 2; ++i) probe.channels.push_back(R{});
                 probe.channels[k].resistanceConfiguration = static_cast<int32_t>(nQVTEST000::kFieldMarker);
                 const tSnapshot marked = nQVSIM000::tHostTaskFacade::snapshotOf(probe);
                 for (size_t i = 0; i + 1 < marked.records.size() && i + 1 < settings.records.size(); ++i) {
                   if ((marked.records[i].bits & 0xFFFFFFFFu) == nQVTEST000::kFieldMarker) {
                     return settings.records[i + 1].bits;
                   }
                 }
                 return std::nullopt;
               },
               0});
        }
        // The list-wide values after the records.
        fields.push_back(
            {"i32 after the records", frontEndAt([](S& s, uint32_t m) { s.reserved2 = static_cast<int32_t>(m); }), 0});
        fields.push_back({"convert period", frontEndAt([](S& s, uint32_t m) { s.minimumConvertPeriod = m; }), period});
        fields.push_back({"fourth word", frontEndAt([](S& s, uint32_t m) { s.reserved4 = m; }), 0});
        fields.push_back({"padding-sample flag", frontEndAt([](S& s, uint32_t m) { s.paddingSampleFlag = m; }), 0});
        fields.push_back({"identifier number",
                          frontEndAt([](S& s, uint32_t m) { s.resourceID.setNumber(static_cast<int32_t>(m)); }), 0});
        fields.push_back({"word after the identifier", frontEndAt([](S& s, uint32_t m) { s.reserved7 = m; }), 1});
        fields.push_back({"eighth word", frontEndAt([](S& s, uint32_t m) { s.reserved8 = m; }), 1});
        fields.push_back({"last word", frontEndAt([](S& s, uint32_t m) { s.reserved9 = m; }), 0xFFFFFFFF});
        for (const tFrontEndField& f : fields) {
          EXPECT_EQ(f.read(d), std::optional<uint64_t>(f.expected)) << f.name;
        }
        EXPECT_EQ(nQVTEST000::committedText<S>(d,
                                               [](S& s, const char* m) {
                                                 for (int i = 0; i < 2; ++i) s.channels.push_back(R{});
                                                 s.resourceID.setName(m);
                                               }),
                  std::optional<std::string>("AIScanningFrontEnd"));
      }
    }
  }
}

// ---- a reused expert against a fresh one ----------------------------------------------------

namespace reuse {

using nQVTEST000::tSetting;

// The device expert's own attributes as a provider, for the application's
// writes.
struct tDeviceAttributes final : nQVQATA200::iAttributeProvider {
  explicit tDeviceAttributes(tAIDeviceExpert& e) : expert(e) {}
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*, tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) override {
    return nQVTARNR100::tokenCast<nQVQATA200::tAttributeBase>(expert.queryDeviceAttributePtr(id, status));
  }
  tAIDeviceExpert& expert;
};

struct tStep {
  const char* what;
  std::vector<tSetting> timing;
  std::vector<tSetting> device = {};
};

// A task of two channels on a board row; the application's values as the
// last step left them.
struct tObject {
  explicit tObject(const tBoardRow& board) : task(board) {
    task.host.addControlProvider(task.expert);
    task.channel(u"ai0");
    task.channel(u"ai1");
    EXPECT_THAT(task.status, IsClean());
  }
  tTask task;
  std::vector<tSetting> timing;
  std::vector<tSetting> device;
};

// What a compile hands on: the status, every effective value of the
// device, timing and channel experts, the deployed settings and the task's
// four control lists.  A refused compile hands on its status.
nQVTEST000::tHandedOn capture(tObject& o, const tStatus2& status) {
  nQVTEST000::tHandedOn h;
  nQVTEST000::takeStatus(h, status);
  if (status.isFatal()) return h;
  tAIDeviceExpert& e = *o.task.expert;
  nQVQATA200::iDeviceExpertAccessor& accessor = e;
  nQVTEST000::takeEnumeratedValues(
      h, "device ", [&](auto& adder, tStatus2& s) { accessor.enumerateAttributeIDs(adder, s); },
      [&](uint32_t id, tStatus2& s) { return accessor.queryDeviceAttributePtr(id, s); });
  nQVTEST000::takeValues(h, e.getTimingExpert()->getAttributeMap(), "timing ");
  for (size_t k = 0; k < o.task.channels.size(); ++k) {
    nQVQATA200::iChannelExpert* c = o.task.channels[k];
    const std::string prefix = "ai" + std::to_string(k) + " ";
    nQVTEST000::takeEnumeratedValues(
        h, prefix.c_str(), [&](auto& adder, tStatus2& s) { c->enumerateAttributeIDs(adder, s); },
        [&](uint32_t id, tStatus2& s) { return c->getAttribute(id, s); });
  }
  nQVTEST000::takeDeployed(h, o.task.host.facade());
  tStatus2 s;
  const nQVSIM000::tControlOperationLists lists = o.task.host.collectControlOperations(s);
  h.controls["commit"] = lists.commit;
  h.controls["start"] = lists.start;
  h.controls["stop"] = lists.stop;
  h.controls["uncommit"] = lists.uncommit;
  h.values["status of the control lists"] = std::to_string(s.getCode());
  if (const auto* dma = e.inputDMAExpert()) h.values["DMA buffer size"] = std::to_string(dma->getChosenBufferSize());
  return h;
}

nQVTEST000::tReuseFamily<tObject, tStep> family(const tBoardRow& board) {
  nQVTEST000::tReuseFamily<tObject, tStep> f;
  f.makeFresh = [&board] { return std::make_unique<tObject>(board); };
  f.run = [](tObject& o, const tStep& step) {
    tAIDeviceExpert& e = *o.task.expert;
    tDeviceAttributes device(e);
    EXPECT_TRUE(nQVTEST000::applyAsApplication(e.getTimingExpert()->getAttributeMap(), o.timing, step.timing))
        << step.what;
    EXPECT_TRUE(nQVTEST000::applyAsApplication(device, o.device, step.device)) << step.what;
    // The task's verification and commit, as the framework runs them.
    tStatus2 status;
    e.analyzeChannels(status);
    e.analyzeTiming(status);
    e.compile(status);
    return std::vector<nQVTEST000::tHandedOn>{capture(o, status)};
  };
  return f;
}

}  // namespace reuse

// One task compiled through every ordered pair of its kinds (on demand,
// finite and continuous through a buffer, finite without one, hardware-timed
// single point), then across rates, with a refused rate between, hands on
// at every step what a fresh task given the same settings hands on, on the
// PCI Express board and on USB (where single point after a buffered task
// withdraws the DMA transfer settings).
TEST(AIDeviceExpertBoards, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  using reuse::tStep;
  const auto timed = [](int32_t acquisition, double rate) {
    return std::vector<tSetting>{
        {0x1347, int32_t{10388}}, {0x1300, acquisition}, {0x1310, uint64_t{1000}}, {0x1344, rate}};
  };
  std::vector<tSetting> singlePoint = timed(12522, 1000.0);
  singlePoint.push_back({0x22ED, uint32_t{3}});
  singlePoint.push_back({0x22EE, uint32_t{5}});
  const std::vector<tStep> kinds = {
      {"on demand", {}},
      {"finite", timed(10178, 1000.0)},
      {"continuous", timed(10123, 1000.0)},
      {"finite without a buffer", timed(10178, 1000.0), {{0x186C, uint64_t{0}}}},
      {"hardware-timed single point", singlePoint, {{0x2319, uint32_t{7}}}},
  };
  std::vector<tStep> steps = nQVTEST000::everyOrderedPair(kinds);
  steps.push_back({"finite at 1e5 Hz", timed(10178, 1e5)});
  steps.push_back({"finite above the highest rate, refused", timed(10178, 1e9)});
  steps.push_back({"finite at 10 Hz", timed(10178, 10.0)});
  steps.push_back({"finite at 1000 Hz", timed(10178, 1000.0)});
  // The device's capacities set, then taken back: the device's own again.
  steps.push_back({"the capacities set", {{0x2552, uint32_t{1}}, {0x2553, uint32_t{0}}}});
  steps.push_back({"the capacities taken back", {}});
  for (const tBoardRow* board : {&pcie(), &usb()}) {
    SCOPED_TRACE(board->record().busDescriptor->busType);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(reuse::family(*board), steps);
    ASSERT_EQ(reused.size(), steps.size());
    // USB has no unbuffered timed transfer.
    const bool usbRow = board == &usb();
    for (size_t i = 0; i < steps.size(); ++i) {
      const int32_t code = reused[i].back().code;
      const std::string what = steps[i].what;
      EXPECT_EQ(code < 0, what.ends_with("refused") || (usbRow && what == "finite without a buffer"))
          << what << " " << code;
    }
  }
}

}  // namespace
