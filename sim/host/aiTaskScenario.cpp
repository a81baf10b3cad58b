#include "sim/host/aiTaskScenario.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "sim/store/simStore.h"
#include "sim/host/taskScenarioSupport.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000 {
namespace {

using namespace nTaskScenario;
using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x51, 0x3A, 0x17, 0xA5, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EED5A17, 0x0001, 0x0002, kTail);

// One task: created, initialized, two channels, the timing the host sets,
// verified and committed.  timed: a finite hardware-timed task.
int runTask(uint32_t productNumber, bool timed) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord device;
  device.guid = kDevice;
  device.productNumber = productNumber;
  int failures = 0;
  {
    tScenarioTask task("nQVTARNX100::tAIDeviceExpert");
    if (task.expert == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert could not be created by its class name\n");
      return 1;
    }
    tStatus2 status;
    task.expert->initialize(&task.host.facade(), seedDevice(device), status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the AI device expert did not initialize: %s\n", describeStatus(status).c_str());
      return 1;
    }
    if (!timed) {
      std::printf("AI device expert attributes:\n");
      for (uint32_t id : {0x186Cu, 0x230Au, 0x1211u, 0x2232u, 0x22B0u, 0x22C7u, 0x2319u}) {
        std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status)).c_str());
      }
    }
    // The framework names the interface it asks for by its class record.
    const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                           &nQVQATA200::iTimingExpert::___classID,
                                                           nQVHUXO100::tClassKind::abstractClass);
    const nQVHUXO100::tClass timingClass{&timingInterface, 0};
    auto* timing = castTo<nQVQATA200::iTimingExpert>(task.expert->queryExpertInterface(timingClass, status));
    if (timing == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert has no timing expert\n");
      return 1;
    }
    if (!timed) {
      std::printf("AI timing expert attributes:\n");
      for (uint32_t id : {0x1347u, 0x1300u, 0x1310u, 0x1344u}) {
        std::printf("  %s\n", describeAttribute(id, timing->getAttribute(id, status)).c_str());
      }
    }
    std::printf("%s task:\n", timed ? "finite hardware-timed" : "on-demand");
    if (!task.createChannels({u"ai0", u"ai1"}, status)) return 1;
    if (timed) {
      bool written = writeTiming<int32_t>(*timing, 0x1347, 10388);
      written = written && writeTiming<int32_t>(*timing, 0x1300, 10178);
      written = written && writeTiming<uint64_t>(*timing, 0x1310, 1000);
      written = written && writeTiming<double>(*timing, 0x1344, 1000.0);
      if (!written) return 1;
    }
    task.expert->analyzeChannels(status);
    task.expert->analyzeTiming(status);
    task.expert->compile(status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the task did not verify and commit: %s\n", describeStatus(status).c_str());
      return 1;
    }
    std::printf("  verified and committed\n");
    for (uint32_t id : {0x186Cu, 0x1211u, 0x2232u}) {
      std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status), true).c_str());
    }
    auto* provider = castTo<nQVQATA200::iControlProviderExpert>(task.object);
    if (provider == nullptr) {
      std::fprintf(stderr, "qvhost: the AI device expert offers no control operations\n");
      ++failures;
    } else {
      printLists(task, provider);
    }
  }
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  if (store.outstandingReferences() != 0) {
    std::fprintf(stderr, "qvhost: %lld store references were not given back\n",
                 static_cast<long long>(store.outstandingReferences()));
    ++failures;
  }
  store.removeAll();
  nQVROVA220::clearRoutingDevices();
  return failures;
}

}  // namespace

int runAITaskScenario(uint32_t productNumber) {
  int failures = runTask(productNumber, false);
  if (failures == 0) failures += runTask(productNumber, true);
  std::printf("AI task scenario %s\n", failures == 0 ? "done" : "failed");
  return failures;
}

}  // namespace nQVSIM000
