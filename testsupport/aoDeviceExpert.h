// The AO device expert made by class name and driven as the framework
// drives it, on a device of a product row and a copy of that row completed
// with what the product data leave out: the AO physical channels "ao0" to
// "ao3", the reference lists (testsupport/aoChannelFixtures.h) and the
// maximum-rate divisor the AO timing expert needs, without the calibration
// descriptor (whose blob layout the row does not hold).  After initialize the
// expert and its timing expert read the copy; the row and the copy differ
// only in data initialize does not read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/aoDeviceExpertAccess.h"

namespace nQVTEST000 {

inline const uint8_t kAOBoardTail[8] = {0xB0, 0xA2, 0xD0, 0x0A, 0, 0, 0, 7};
inline const nQVHUXO100::tGUID kAOBoardDevice(0x5EEDB0A0, 0x0007, 0x0008, kAOBoardTail);

// Which board row: one with the FIFO transfer, or an AO-only ("dnmr")
// board, whose DACs are banked and which has none.
enum class tAOBoardKind { fifo, banked };

// The first row of the bus type (7 PCI Express, 8 PXI Express) and kind
// with AO channels, completed.
struct tAOBoardProduct {
  explicit tAOBoardProduct(uint32_t busType, tAOBoardKind kind = tAOBoardKind::fifo) {
    for (const auto* r : nQVTARNRLP100::kProductTable) {
      if (r == nullptr || r->aoCaps == nullptr || r->busDescriptor == nullptr || r->busDescriptor->busType != busType) {
        continue;
      }
      const bool banked = r->aoCaps->channelsPerBank > 1;
      if ((kind == tAOBoardKind::banked) != banked || (!banked && r->aoCaps->fifoTransfer == 0)) continue;
      row = r;
      break;
    }
    complete();
  }
  // The given row (null leaves the product empty), completed.
  explicit tAOBoardProduct(const nQVTARNRLP100::tProductDescriptorRecord* given) : row(given) { complete(); }
  void complete() {
    if (row == nullptr) return;
    fixture = makeAOFixture(*row);
    // The calibration blob's layout is not held for the row: the channels
    // scale with the dummy retriever's nominal values.
    fixture->product.calibrationDescriptor = nullptr;
    fixture->ao.maximumRateDivisor = nQVTARNRLP100::known<uint32_t>(100);
    if (!fixture->ao.sharedBankDivisor.isGiven()) fixture->ao.sharedBankDivisor = nQVTARNRLP100::known<uint32_t>(100);
  }
  const nQVTARNRLP100::tProductDescriptorRecord& record() const { return fixture->product; }
  const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
  std::unique_ptr<tAOFixtureProduct> fixture;
};

// An AO task on a device of the product's row in the host's store, the
// expert reading the completed copy from initialize on.  Each task starts
// the routing records afresh, so that its routes are numbered as in a task
// alone; tasks may live side by side (a reused task beside a fresh one), and
// the last one to go clears the routing devices and the store.
class tAOBoardTask {
 public:
  explicit tAOBoardTask(const tAOBoardProduct& product) : mProduct(product) {
    ++liveTasks();
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAOBoardDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = object != nullptr ? nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object) : nullptr;
    for (uint32_t i = 0; i < 4; ++i) {
      channelNames.push_back(u"ao" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
      configurations.push_back(makeConfiguration({channelNames.back().c_str()}));
    }
  }
  ~tAOBoardTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    if (--liveTasks() == 0) {
      nQVVTS000::vtsStoreForHost(nullptr).removeAll();
      nQVROVA220::clearRoutingDevices();
    }
  }
  tAOBoardTask(const tAOBoardTask&) = delete;
  tAOBoardTask& operator=(const tAOBoardTask&) = delete;

  // initialize on a device of the row, real unless simulated, then the
  // copy; the channels ao0 .. ao(count - 1), at most four (their
  // configurations are made with the task, so that a sweep fails only the
  // expert's own allocations).
  void initialize(uint32_t channels, uint64_t simulated = 0) {
    if (expert == nullptr || mProduct.row == nullptr) return;
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kAOBoardDevice;
    device.productNumber = mProduct.row->productID;
    device.simulated = simulated;
    expert->initialize(&host.facade(), nQVSIM000::seedDevice(device), status);
    if (status.isFatal()) return;
    nQVTARNX100::tAORefactorDeviceExpertTestAccess::useProduct(*expert, mProduct.record());
    for (uint32_t i = 0; i < channels && i < configurations.size() && status.isNotFatal(); ++i) {
      expert->createChannel(configurations[i].getPhysicalChannelNameVtrRef()[0],
                            nQVQATA200::tPhysicalChannelConfigurationItr(&configurations[i]), status);
    }
    host.addControlProvider(expert);
  }
  void compile() {
    if (expert == nullptr || status.isFatal()) return;
    expert->analyzeChannels(status);
    expert->analyzeTiming(status);
    expert->compile(status);
  }

  // Writes a value as an application would, on the timing expert, the
  // device expert or every channel.
  template <class T, class V>
  void setTiming(uint32_t id, const V& value) {
    tStatus2Local s;
    write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
              expert->getTimingExpert()->getAttributeMap().getAttribute(id, s.status)),
          value);
  }
  template <class T, class V>
  void setDevice(uint32_t id, const V& value) {
    tStatus2Local s;
    write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, s.status)), value);
  }
  template <class T, class V>
  void setChannels(uint32_t id, const V& value) {
    for (size_t i = 0; i < expert->channelCount(); ++i) {
      tStatus2Local s;
      write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->channel(i)->map().getAttribute(id, s.status)),
            value);
    }
  }
  // The supervisor class names of the settings deployed, in identifier
  // order.
  std::vector<std::string> supervisors() {
    std::vector<std::string> names;
    for (const auto& [id, snapshot] : host.facade().deployed()) names.push_back(snapshot.supervisorClassName);
    return names;
  }

  nQVSIM000::tHostTask host;
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  std::vector<std::u16string> channelNames;
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;

 private:
  struct tStatus2Local {
    nQVTRAX100::tStatus2 status;
  };
  static int& liveTasks() {
    static int count = 0;
    return count;
  }
  template <class T, class V>
  static void write(nQVQATA200::tAttribute<T>* a, const V& value) {
    if (a == nullptr) {
      ADD_FAILURE() << "no attribute of that type";
      return;
    }
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
    a->setVerificationWord(0);
  }
  const tAOBoardProduct& mProduct;
};

// The board paths of an unbuffered AO task, and the application's writes
// that select each (the task's yes/no query answers no only for the
// automatic memory-mapped choice).
enum class tAOBoardPath { immediate, memoryMapped, singlePoint, userSinglePoint, fifo };

inline void configureAOBoardPath(tAOBoardTask& task, tAOBoardPath path) {
  task.host.facade().checkAnswer = path != tAOBoardPath::memoryMapped;
  if (path == tAOBoardPath::singlePoint || path == tAOBoardPath::userSinglePoint) {
    task.setTiming<int32_t>(0x1347, 10388);
    task.setTiming<int32_t>(0x1300, 12522);
    task.setTiming<double>(0x1344, 1000.0);
  }
  if (path == tAOBoardPath::userSinglePoint) task.setChannels<uint32_t>(0x188F, 1);
  if (path == tAOBoardPath::fifo) {
    task.setTiming<int32_t>(0x1347, 10388);
    task.setTiming<int32_t>(0x1300, 10178);
    task.setTiming<uint64_t>(0x1310, 1000);
    task.setTiming<double>(0x1344, 1000.0);
    task.setDevice<uint64_t>(0x186D, 0);
    task.setChannels<int32_t>(0x134, 10264);
  }
}

}  // namespace nQVTEST000
