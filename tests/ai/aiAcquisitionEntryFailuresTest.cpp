// The refusals around the acquisition and transfer attributes of an AI
// task: each at its own source and line with its report items, for the
// conversion-level and the sample-level timing expert and for the AI device
// expert's single-point and USB buffered commits, on completed copies of
// board rows where the simulated device cannot reach the path.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ai/tAIDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiDeviceExpertBoards.h"
#include "testsupport/aiTimingExperts.h"

namespace {

using nQVTEST000::F64;
using nQVTEST000::Id;
using nQVTEST000::tAITimingExpertUnderTest;
using nQVTEST000::tAITimingProduct;
using nQVTEST000::U64;

// The row numbers select the board the timing product is built from. The test pairs each with the
// source path its refusals must name, so a row and its path have to be changed together.
constexpr uint32_t kConversionLevelRow = 16;  // a PXI Express board
constexpr uint32_t kSampleLevelRow = 22;      // a PXI Express board
constexpr char kConversionLevelPath[] = "source/qvmfxx/ai/tAIConversionLevelTimingExpert";
constexpr char kSampleLevelPath[] = "source/qvmfxx/ai/tAISampleLevelTimingExpert";
// For a refusal that both expert kinds report from the same place, which is why that row gives the
// same line twice.
constexpr char kStrategyPath[] = "source/qvmfxx/ai/tInputTimingSettingsStrategy";
constexpr char kDeviceExpertPath[] = "source/qvmfxx/ai/tAIDeviceExpert";
// In the timing rows this value skips the expert kind altogether; in the device rows the refusal
// is still expected, but only its source path is checked.
constexpr uint32_t kNoLine = 0xFFFFFFFF;  // the report's line is the code's own

// ---- the timing experts -------------------------------------------------------------------

// One refusal of the timing verification: the expert kinds it applies to
// give their lines (kNoLine: the kind has no such refusal).
struct tTimingRow {
  const char* what;
  // Runs on an expert that is already initialized and has 0x1347 set to 10388. It may override
  // that value, and it may change the product too.
  std::function<void(tAITimingExpertUnderTest&, tAITimingProduct&)> setup;
  int32_t code;
  uint32_t conversionLevelLine;
  uint32_t sampleLevelLine;
  // Compared as a whole and in order. An empty list expects a report with no items, or with no
  // description at all.
  std::vector<tItem> items;
  const char* path = nullptr;  // the expert's own unless given
};

// Runs each row against both expert kinds, with a fresh product and expert each time, and checks
// code, path, line and items of what verify reports.
TEST(AIAcquisitionEntryFailures, EachTimingRefusalIsAtItsLineWithItsItems) {
  const double nan = std::nan("");
  const tTimingRow rows[] = {
      {"single point with on-demand timing",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         // Overrides the 10388 that the loop sets before each setup, so that the two values in
         // conflict are the ones the report names.
         e.set<int32_t>(0x1347, 10390);
         e.set<int32_t>(0x1300, 12522);
       },
       -200997,
       2646,
       1335,
       {{166, Id(0x1347)},
        {83, Enum(0x1347, {10390})},
        {-1, "newline"},
        {166, Id(0x1300)},
        {83, Enum(0x1300, {12522})}}},
      {"single point on a product without it",
       [](tAITimingExpertUnderTest& e, tAITimingProduct& p) {
         // The product is changed after the expert was initialized on it, so the refusal depends
         // on verify seeing the product as it is at the time of the call.
         p.ai.singlePointTiming = nQVTARNRLP100::known<uint8_t>(0);
         e.set<int32_t>(0x1300, 12522);
       },
       -200821,
       2387,
       1054,
       {{43, Id(0x1300)}, {25, Enum(0x1300, {12522})}}},
      {"one sample of a finite acquisition",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1300, 10178);
         // One below the smallest count. The items give the requested 1, the largest count
         // 8589934590, which is 2 * 4294967295, and the smallest count 2.
         e.set<uint64_t>(0x1310, 1u);
       },
       -200077,
       2373,
       1040,
       {{43, Id(0x1310)}, {36, U64({1})}, {115, U64({8589934590u})}, {116, U64({2})}}},
      {"one more sample than twice the largest count",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1300, 10178);
         // One above the largest count, 8589934590. Code and line are those of the row for one
         // sample; only the requested value in the items differs.
         e.set<uint64_t>(0x1310, 8589934591u);
       },
       -200077,
       2373,
       1040,
       {{43, Id(0x1310)}, {36, U64({8589934591u})}, {115, U64({8589934590u})}, {116, U64({2})}}},
      {"a transfer size set, even to 0, with on-demand timing",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         e.set<int32_t>(0x1347, 10390);
         // Zero shows that the refusal depends on the attribute having been set and not on its
         // amount.
         e.set<uint64_t>(0x2314, 0u);
       },
       -200848,
       1087,
       648,
       {}},
      {"a timing engine outside its values",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) { e.set<int32_t>(0x2F80, 12345); },
       -50150,
       290,
       290,
       {},
       kStrategyPath},
      {"a pulse period without a convert rate",
       [](tAITimingExpertUnderTest& e, tAITimingProduct&) {
         // This row never sets 0x1495, yet the report names it, with NaN as its value. The
         // sample-level expert has no such refusal and is skipped.
         e.set<int32_t>(0x1339, 10282);
         e.set<int32_t>(0x1304, 10304);
         e.set<uint32_t>(0x1335, 10u);
         e.set<uint32_t>(0x2250, 0u);
         e.set<int32_t>(0x224F, 12530);
       },
       -201096,
       1935,
       kNoLine,
       {{43, Id(0x1339)}, {25, Enum(0x1339, {10282})}, {43, Id(0x1495)}, {25, F64({nan})}}},
  };
  struct tKind {
    uint32_t row;
    const char* path;
    bool conversionLevel;
  };
  for (const tKind& kind :
       {tKind{kConversionLevelRow, kConversionLevelPath, true}, tKind{kSampleLevelRow, kSampleLevelPath, false}}) {
    for (const tTimingRow& r : rows) {
      const uint32_t line = kind.conversionLevel ? r.conversionLevelLine : r.sampleLevelLine;
      if (line == kNoLine) continue;
      // Built anew for every row because setups alter the product and the expert. The product is
      // completed before the expert is constructed on its record, and it has to outlive the
      // expert.
      tAITimingProduct product(kind.row);
      product.completed();
      tAITimingExpertUnderTest t(product.record);
      t.initialize();
      // An error from initialization would otherwise be mixed up with the refusal under test. A
      // failure here ends the whole test, including the rows still to come.
      ASSERT_THAT(t.status, IsClean()) << kind.path;
      // The common starting point; it has to come before the setup, or it would undo the rows that
      // choose 10390.
      t.set<int32_t>(0x1347, 10388);
      r.setup(t, product);
      tAITimingExpertUnderTest::tInputs in;
      in.channelCount = 4;
      // verify reports into a status of its own, so nothing recorded in t.status during the setup
      // can pass for the refusal.
      tStatus2 s;
      t.verify(s, in);
      EXPECT_THAT(s, AllOf(HasCode(r.code), At(r.path != nullptr ? r.path : kind.path, line)))
          << kind.path << ": " << r.what << " at " << s.getFile() << ":" << s.getLine();
      // A report without a description counts as an empty item list, which lets rows with no items
      // use the same comparison.
      const std::vector<tItem> items =
          s.getDescription() != nullptr ? describeItems(*s.getDescription()) : std::vector<tItem>{};
      EXPECT_EQ(items, r.items) << kind.path << ": " << r.what;
    }
  }
}

// ---- the AI device expert -----------------------------------------------------------------

const uint8_t kTail[8] = {0xB0, 0xA3, 0x71, 0xCE, 0, 0, 0, 3};
// One GUID ties the parts together: it is registered with the routing, given to the seeded device,
// and expected again in the report on unbuffered DMA.
const nQVHUXO100::tGUID kDevice(0x5EEDB0A3, 0x0004, 0x0005, kTail);

// An AI task of two channels on a completed copy of a bus's first AI row.
struct tTask {
  nQVSIM000::tHostTask host;
  // The object and the expert pointer below are the same instance. It is destroyed through object,
  // so expert must not be deleted separately.
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  std::vector<nQVQATA200::iChannelExpert*> channels;
  tStatus2 status;

  // Prepares everything compile needs, in order: routing records, the expert created by class
  // name, a seeded device with the product's number, then initialization and two channels. Errors
  // gather in status, which the tests check before going on.
  explicit tTask(const nQVTARNRLP100::tProductDescriptorRecord& product) {
    // The routing records live outside this fixture, so they are reset before the device is
    // registered.
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAIDeviceExpert>(object);
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    device.productNumber = product.productID;
    device.simulated = 0;
    nQVTARNX100::tAIDeviceExpertTestAccess::initializeOn(*expert, &host.facade(), nQVSIM000::seedDevice(device),
                                                         product, status);
    // Each channel is created with an iterator on the address of its configuration. Without the
    // reservation, adding the second one could move the first and leave the iterator of ai0
    // dangling. A third channel needs a larger reservation.
    configurations.reserve(2);
    for (const char16_t* name : {u"ai0", u"ai1"}) {
      configurations.push_back(nQVTEST000::makeConfiguration({name}));
      channels.push_back(expert->createChannel(
          nQVSTL100::tWString(name), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status));
    }
  }
  // The object is destroyed in the body, while the host and the configurations it was given still
  // exist, since members are destroyed only after the body has run.
  ~tTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    // The store and the routing devices outlast the task, so they are emptied here for the next
    // row, which uses the same device GUID and name.
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  // Sets an attribute through the timing settings of the expert, while device below goes to the
  // device's own. The wait mode rows depend on the difference: 0x22EF is set here and 0x2232
  // there. T is named by the caller and V is deduced, so plain literals can be passed.
  template <class T, class V>
  void timing(uint32_t id, V value) {
    nQVTEST000::setTimingValue<T>(*expert, id, value, status);
  }
  template <class T, class V>
  void device(uint32_t id, V value) {
    nQVTEST000::setDeviceValue<T>(*expert, id, value, status);
  }
  // Sets the attribute on both channels, as a value coming from the application. A failed
  // assertion leaves only this helper, not the calling test.
  template <class T, class V>
  void channel(uint32_t id, V value) {
    for (nQVQATA200::iChannelExpert* c : channels) {
      auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(c->getAttribute(id, status));
      ASSERT_NE(attribute, nullptr) << std::hex << id;
      attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
    }
  }
  // A sample-clock timed task at 1 kHz.
  void timed(int32_t acquisition) {
    // The acquisition type is the only thing callers vary: 12522 for single point, 10123 in the
    // USB buffer rows. A row that needs another buffer or transfer size sets it afterwards.
    timing<int32_t>(0x1347, 10388);
    timing<int32_t>(0x1300, acquisition);
    timing<uint64_t>(0x1310, 1000);
    timing<double>(0x1344, 1000.0);
  }
  // Hardware-timed single point in user mode that the task does not veto.
  void singlePointInUserMode() {
    timed(12522);
    // With the host's check answered this way, the wait mode chosen by the row is left as the
    // reason for the refusal.
    host.facade().checkAnswer = false;
    channel<uint32_t>(0x188C, 1u);
  }
};

// The first board of a bus (kBusTypePCIExpress, kBusTypeUSB), completed.
const nQVTEST000::tAIBoardRow& board(uint32_t busType) {
  // Each board is built once, on first use, and shared by the rows, so a setup must not change it.
  // Tests that alter product flags build a board row of their own. Any bus type other than USB
  // gets the PCI Express board.
  static const nQVTEST000::tAIBoardRow pcie(nQVTARNRLP100::kBusTypePCIExpress);
  static const nQVTEST000::tAIBoardRow usb(nQVTARNRLP100::kBusTypeUSB);
  return busType == nQVTARNRLP100::kBusTypeUSB ? usb : pcie;
}

struct tDeviceRow {
  const char* what;
  uint32_t busType;
  std::function<void(tTask&)> setup;
  int32_t code;
  // The line is compared only when given; with kNoLine the source path alone must match.
  uint32_t line;  // kNoLine: not observed
  std::vector<tItem> items;
};

TEST(AIAcquisitionEntryFailures, EachTransferRefusalIsAtItsLineWithItsItems) {
  // 4294967302 leaves a remainder of 2 when divided by 4. The report must carry the full value,
  // where a count cut to 32 bits would show 6.
  constexpr uint64_t kLargeBuffer = (uint64_t{1} << 32) + 6;
  const tDeviceRow rows[] = {
      {"the timing expert's wait mode 12523 in user mode",
       nQVTARNRLP100::kBusTypePCIExpress,
       [](tTask& t) {
         t.singlePointInUserMode();
         t.timing<int32_t>(0x22EF, 12523);
       },
       -200924,
       3059,
       {{43, Id(0x188C)}, {25, U32({1})}, {43, Id(0x22EF)}, {25, Enum(0x22EF, {12523})}}},
      {"the device's wait mode 12523 in user mode",
       nQVTARNRLP100::kBusTypePCIExpress,
       [](tTask& t) {
         t.singlePointInUserMode();
         t.timing<int32_t>(0x22EF, 12524);
         t.device<int32_t>(0x2232, 12523);
       },
       -200924,
       3071,
       {{43, Id(0x188C)}, {25, U32({1})}, {43, Id(0x2232)}, {25, Enum(0x2232, {12523})}}},
      {"wait mode 12523 on demand on a product without it",
       nQVTARNRLP100::kBusTypeUSB,
       [](tTask& t) { t.device<int32_t>(0x2232, 12523); },
       -200924,
       kNoLine,
       {{166, Id(0x2232)}, {36, Enum(0x2232, {12523})}, {197, Enum(0x2232, {12524})}, {197, Enum(0x2232, {12525})}}},
      {"a single-point attribute missing from the timing expert",
       nQVTARNRLP100::kBusTypePCIExpress,
       [](tTask& t) {
         t.timed(12522);
         // The attribute is taken out of the map after the timing was set and before compile, so
         // it is compile that fails to find it.
         nQVTARNX100::tMFXAttributeMap& map = t.expert->getTimingExpert()->getAttributeMap();
         map.unregisterAttribute(map.getAttribute(0x22EE, t.status));
       },
       -89000,
       kNoLine,
       {}},
      {"a buffer beyond 32 bits that is no multiple of the transfer size",
       nQVTARNRLP100::kBusTypeUSB,
       [](tTask& t) {
         t.timed(10123);
         t.device<uint64_t>(0x186C, kLargeBuffer);
         t.timing<uint64_t>(0x2314, 4u);
       },
       -200877,
       1966,
       {{166, Id(0x2314)}, {36, U64({4})}, {84, U64({kLargeBuffer})}}},
      {"a buffer that is no multiple of the transfer size",
       nQVTARNRLP100::kBusTypeUSB,
       [](tTask& t) {
         t.timed(10123);
         // 1000 divided by 3 leaves 1, so the same refusal is reached with a buffer that fits in
         // 32 bits.
         t.device<uint64_t>(0x186C, 1000u);
         t.timing<uint64_t>(0x2314, 3u);
       },
       -200877,
       1966,
       {{166, Id(0x2314)}, {36, U64({3})}, {84, U64({1000})}}},
      {"a transfer size beyond 32 bits",
       nQVTARNRLP100::kBusTypeUSB,
       [](tTask& t) {
         t.timed(10123);
         // The buffer is exactly twice the transfer size, 2^33 against 2^32, so the check for a
         // multiple passes and the width of the transfer size is what is refused.
         t.device<uint64_t>(0x186C, uint64_t{1} << 33);
         t.timing<uint64_t>(0x2314, uint64_t{1} << 32);
       },
       -50175,
       kNoLine,
       {}},
  };
  for (const tDeviceRow& r : rows) {
    tTask t(board(r.busType).record());
    ASSERT_THAT(t.status, IsClean()) << r.what;
    r.setup(t);
    // compile reports into this same status, so an error left by the setup would be taken for the
    // refusal.
    ASSERT_THAT(t.status, IsClean()) << r.what;
    t.expert->compile(t.status);
    if (r.line == kNoLine) {
      EXPECT_THAT(t.status, AllOf(HasCode(r.code), AtFile(kDeviceExpertPath))) << r.what;
    } else {
      EXPECT_THAT(t.status, AllOf(HasCode(r.code), At(kDeviceExpertPath, r.line)))
          << r.what << " at " << t.status.getFile() << ":" << t.status.getLine();
    }
    const std::vector<tItem> items =
        t.status.getDescription() != nullptr ? describeItems(*t.status.getDescription()) : std::vector<tItem>{};
    EXPECT_EQ(items, r.items) << r.what;
  }

  // A single-point task over DMA on a board without unbuffered DMA names the device by its GUID.
  nQVTEST000::tAIBoardRow noUnbufferedDMA(nQVTARNRLP100::kBusTypePCIExpress);
  // Done on a board row of its own, since the shared one must keep its flags, and before the task
  // is built from the record.
  noUnbufferedDMA.fixture->ai.flags.unbufferedDMA = nQVTARNRLP100::known<uint8_t>(0);
  tTask t(noUnbufferedDMA.record());
  t.timed(12522);
  ASSERT_THAT(t.status, IsClean());
  t.expert->compile(t.status);
  EXPECT_THAT(t.status, AllOf(HasCode(-200734), AtFile(kDeviceExpertPath)));
  ASSERT_NE(t.status.getDescription(), nullptr);
  EXPECT_EQ(describeItems(*t.status.getDescription()), (std::vector<tItem>{{1, nQVTEST000::Guid(kDevice.bytes())}}));
}

// After the USB buffered commit the channels hand on the condition the DMA
// expert was given when it is one the path keeps (10237 and 10238 only on a
// product with request counts), else the default 10241.
TEST(AIAcquisitionEntryFailures, TheUSBPathKeepsTheConditionsOfItsProduct) {
  // One case: whether the product has request counts, the condition set on the channels, and the
  // one expected after compile.
  struct tCase {
    uint8_t requestCounts;
    int32_t condition;
    int32_t handedOn;
  };
  // Without request counts all three conditions become 10241. With them 10237 and 10238 are kept,
  // while 10236 still becomes 10241.
  const tCase cases[] = {
      {0, 10237, 10241}, {0, 10238, 10241}, {0, 10236, 10241}, {1, 10237, 10237}, {1, 10238, 10238}, {1, 10236, 10241},
  };
  for (const tCase& c : cases) {
    // A new board for every case, because the flag belongs to the product and has to be set before
    // the task is created.
    nQVTEST000::tAIBoardRow usb(nQVTARNRLP100::kBusTypeUSB);
    usb.fixture->ai.flags.requestCount = c.requestCounts;
    tTask t(usb.record());
    t.timed(10123);
    // Set on both channels before compile; afterwards each is read back separately, so a commit
    // that handled just the first would show.
    t.channel<int32_t>(0x188B, c.condition);
    ASSERT_THAT(t.status, IsClean()) << c.condition;
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean()) << int{c.requestCounts} << " " << c.condition;
    for (nQVQATA200::iChannelExpert* channel : t.channels) {
      auto* condition =
          nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel->getAttribute(0x188B, t.status));
      ASSERT_NE(condition, nullptr);
      // The effective value is compared because it can differ from what was set: 10236 goes in and
      // 10241 comes out.
      EXPECT_EQ(condition->getEffectiveValue(), c.handedOn) << int{c.requestCounts} << " " << c.condition;
    }
  }
}

}  // namespace
