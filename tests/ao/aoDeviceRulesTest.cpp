// The AO device expert's task-wide rules and their reports: channels that
// differ, grounding without permission, the USB-only transfer words off
// USB, and the student device's audio outputs (a reference value shared by
// all channels, no software timing, no mixing with other outputs), each on
// a device whose expert reads a completed copy of its product's row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "tests/ao/testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/aoDeviceExpertAccess.h"

namespace {

using nQVTEST000::Id;

const uint8_t kTail[8] = {0xA0, 0x0D, 0xE7, 0x1C, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EEDA0DE, 0x0003, 0x0008, kTail);
constexpr char kPath[] = "source/qvmfxx/aoRefactor/tAORefactorDeviceExpert";
constexpr char kTimingPath[] = "source/qvmfxx/aoRefactor/tAORefactorTimingExpert";
constexpr uint32_t kStudentDevice = 0x755B;
constexpr uint32_t kSimulatedDevice = 0x7870;

const nQVTARNRLP100::tProductDescriptorRecord& row(uint32_t productID) {
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == productID) return *r;
  }
  std::abort();  // the table holds both products
}

// An AO device expert initialized on a device of the product, then reading
// the copy given (which must outlive it).
class tAODeviceTask {
 public:
  tAODeviceTask(uint32_t productID, const nQVTARNRLP100::tProductDescriptorRecord* copy) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = object != nullptr ? nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object) : nullptr;
    if (expert == nullptr) return;
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    device.productNumber = productID;
    expert->initialize(&task.facade(), nQVSIM000::seedDevice(device), status);
    if (copy != nullptr) nQVTARNX100::tAORefactorDeviceExpertTestAccess::use(*expert, *copy);
  }
  ~tAODeviceTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  tAODeviceTask(const tAODeviceTask&) = delete;
  tAODeviceTask& operator=(const tAODeviceTask&) = delete;

  nQVTARNX100::tAORefactorChannelExpert* create(const char16_t* name) {
    configurations.push_back(nQVTEST000::makeConfiguration({name}));
    expert->createChannel(nQVSTL100::tWString(name),
                          nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
    return status.isNotFatal() ? expert->channel(expert->channelCount() - 1) : nullptr;
  }
  template <class T>
  void setChannel(size_t channel, uint32_t id, const T& value) {
    tStatus2 s;
    nQVTEST000::setByApplication(expert->channel(channel)->map().getAttribute(id, s), value);
  }
  template <class T, class V>
  void setTiming(uint32_t id, const V& value) {
    tStatus2 s;
    nQVTEST000::setByApplication(expert->getTimingExpert()->getAttributeMap().getAttribute(id, s),
                                 static_cast<T>(value));
  }
  template <class T, class V>
  void setDevice(uint32_t id, const V& value) {
    tStatus2 s;
    nQVTEST000::setByApplication(
        static_cast<nQVQATA200::tAttributeBase*>(
            nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, s))),
        static_cast<T>(value));
  }
  void verifyAndCompile() {
    expert->analyzeChannels(status);
    expert->compile(status);
  }

  tStatus2 status;
  nQVSIM000::tHostTask task;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;
};

// The student device's row completed with a reference list and the AO
// channels "ao0", "audioOutLeft", "ao2" and "ao3"; firstByte is the
// student-device block's first byte (null block: no block).
struct tStudentCopy {
  explicit tStudentCopy(const uint8_t* firstByte = &kSet) : fixture(nQVTEST000::makeAOFixture(row(kStudentDevice))) {
    fixture->names[1] = u"audioOutLeft";
    fixture->records[1].name = fixture->names[1].c_str();
    if (firstByte == nullptr) {
      fixture->product.studentDeviceBlock = nullptr;
    } else {
      block = *fixture->product.studentDeviceBlock;
      block.firstByte = *firstByte;
      fixture->product.studentDeviceBlock = &block;
    }
  }
  const nQVTARNRLP100::tProductDescriptorRecord& record() const { return fixture->product; }
  static constexpr uint8_t kSet = 1;
  std::unique_ptr<nQVTEST000::tAOFixtureProduct> fixture;
  nQVTARNRLP100::tStudentDeviceBlock block{};
};

TEST(AODeviceRules, ChannelsThatDifferNameTheAttributeAsAPropertyAfterTheDevice) {
  tAODeviceTask t(kSimulatedDevice, nullptr);
  ASSERT_THAT(t.status, IsClean());
  ASSERT_NE(t.create(u"ao0"), nullptr);
  ASSERT_NE(t.create(u"ao1"), nullptr);
  t.setChannel<uint32_t>(1, 0x183A, 1);
  t.expert->analyzeChannels(t.status);
  ASSERT_THAT(t.status, AllOf(HasCode(-200106), nQVTEST000::At(kPath, 915)));
  const auto items = describeItems(*t.status.getDescription());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().key, 1);
  EXPECT_EQ(items.back(), (tItem{43, Id(0x183A)}));
}

TEST(AODeviceRules, GroundingWithoutPermissionIsRefusedAtCompileWithFourItems) {
  tAODeviceTask t(kSimulatedDevice, nullptr);
  ASSERT_NE(t.create(u"ao0"), nullptr);
  t.setChannel<uint32_t>(0, 0x1830, 0);
  t.setChannel<uint32_t>(0, 0x130, 1);
  t.verifyAndCompile();
  ASSERT_THAT(t.status, AllOf(HasCode(-200669), nQVTEST000::At(kPath, 1002)));
  EXPECT_THAT(
      *t.status.getDescription(),
      ItemsAre(std::vector<tItem>{{43, Id(0x130)}, {83, Enum(0x130, {1})}, {43, Id(0x1830)}, {83, Enum(0x1830, {0})}}));
}

TEST(AODeviceRules, USBTransferWordsOfABufferedTaskOffUSBNameTheirAttribute) {
  // The simulated device's row on a PCI Express bus.
  nQVTARNRLP100::tProductDescriptorRecord board = row(kSimulatedDevice);
  nQVTARNRLP100::tBusDescriptor bus = *board.busDescriptor;
  bus.busType = 7;
  board.busDescriptor = &bus;
  for (const auto& [id, line] : {std::pair<uint32_t, uint32_t>{0x2A8F, 1449}, {0x3001, 1469}}) {
    tAODeviceTask t(kSimulatedDevice, &board);
    ASSERT_NE(t.create(u"ao0"), nullptr);
    // On a board these words are the parent's; a value stored in the
    // channel's own map is still refused.
    t.setChannel<uint32_t>(0, id, 4);
    t.setTiming<int32_t>(0x1347, 10388);
    t.setTiming<double>(0x1344, 1000.0);
    t.setDevice<uint64_t>(0x186D, 1000);
    t.verifyAndCompile();
    ASSERT_THAT(t.status, AllOf(HasCode(-201262), nQVTEST000::At(kPath, line)));
    EXPECT_THAT(*t.status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(id)}}));
  }
}

TEST(AODeviceRules, TheStudentDevicesChannelsShareTheirReferenceValue) {
  struct tCase {
    const char* what;
    const uint8_t* firstByte;
    bool compared;
  };
  static constexpr uint8_t kClear = 0;
  for (const tCase& c :
       {tCase{"with the student-device block", &tStudentCopy::kSet, true},
        tCase{"with its first byte clear", &kClear, true}, tCase{"without the block", nullptr, false}}) {
    SCOPED_TRACE(c.what);
    const tStudentCopy copy(c.firstByte);
    tAODeviceTask t(kStudentDevice, &copy.record());
    ASSERT_THAT(t.status, IsClean());
    ASSERT_NE(t.create(u"ao0"), nullptr);
    ASSERT_NE(t.create(u"audioOutLeft"), nullptr);
    t.setChannel<double>(0, 0x1832, 5.0);
    t.setChannel<double>(1, 0x1832, 10.0);
    t.expert->analyzeChannels(t.status);
    if (!c.compared) {
      EXPECT_THAT(t.status, IsClean());
      continue;
    }
    ASSERT_THAT(t.status, AllOf(HasCode(-200106), nQVTEST000::At(kPath, 915)));
    EXPECT_EQ(describeItems(*t.status.getDescription()).back(), (tItem{43, Id(0x1832)}));
  }
}

TEST(AODeviceRules, TheStudentDevicesAudioOutputIsClockedAndAlone) {
  struct tCase {
    const char* what;
    std::vector<const char16_t*> channels;
    int32_t timing;
    const uint8_t* firstByte;
    int32_t code;
    uint32_t line;
  };
  static constexpr uint8_t kClear = 0;
  const uint8_t* set = &tStudentCopy::kSet;
  const tCase cases[] = {
      {"software-timed audio after a plain output", {u"ao0", u"audioOutLeft"}, 10390, set, -201087, 1014},
      {"software-timed audio alone", {u"audioOutLeft"}, 10390, set, -201087, 1014},
      {"clocked audio with a plain output", {u"ao0", u"audioOutLeft"}, 10388, set, -200713, 1860},
      {"a plain output before audio", {u"audioOutLeft", u"ao0"}, 10388, set, -200713, 1860},
      {"clocked audio alone", {u"audioOutLeft"}, 10388, set, 0, 0},
      {"software-timed plain outputs", {u"ao0", u"ao2"}, 10390, set, 0, 0},
      {"the rules off with the first byte clear", {u"ao0", u"audioOutLeft"}, 10390, &kClear, 0, 0},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    const tStudentCopy copy(c.firstByte);
    tAODeviceTask t(kStudentDevice, &copy.record());
    ASSERT_THAT(t.status, IsClean());
    for (const char16_t* name : c.channels) ASSERT_NE(t.create(name), nullptr);
    t.setTiming<int32_t>(0x1347, c.timing);
    if (c.timing == 10388) {
      t.setTiming<double>(0x1344, 1000.0);
      t.setDevice<uint64_t>(0x186D, 1000);
    }
    t.verifyAndCompile();
    if (c.code == 0) {
      // Past the audio rules compile reaches the timing verification, which
      // the student device's row does not complete (no maximum-rate divisor).
      EXPECT_THAT(t.status, AllOf(HasCode(-50150), AtFile(kTimingPath)));
    } else {
      EXPECT_THAT(t.status, AllOf(HasCode(c.code), nQVTEST000::At(kPath, c.line)));
    }
  }
}

}  // namespace
