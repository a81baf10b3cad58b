#include "sim/host/aoTaskScenario.h"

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

const uint8_t kTail[8] = {0x51, 0x3A, 0x17, 0xA0, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EED5A18, 0x0001, 0x0002, kTail);

// The AO task: created, initialized, its attributes listed, "ao0" and
// "ao1", a software-timed task verified and committed.
int runTask(uint32_t productNumber) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  tSimDeviceRecord device;
  device.guid = kDevice;
  device.productNumber = productNumber;
  int failures = 0;
  {
    tScenarioTask task("nQVTARNX100::tAORefactorDeviceExpert");
    if (task.expert == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert could not be created by its class name\n");
      return 1;
    }
    tStatus2 status;
    task.expert->initialize(&task.host.facade(), seedDevice(device), status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the AO device expert did not initialize: %s\n", describeStatus(status).c_str());
      return 1;
    }
    std::printf("AO device expert attributes:\n");
    for (uint32_t id : {0x186Du, 0x230Bu, 0x1453u, 0x22B1u, 0x22B2u}) {
      std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status)).c_str());
    }
    // The framework names the interface it asks for by its class record.
    const nQVHUXO100::tClassImplementation timingInterface("nQVQATA200::iTimingExpert", &noInstance, &noDestroy,
                                                           &nQVQATA200::iTimingExpert::___classID,
                                                           nQVHUXO100::tClassKind::abstractClass);
    const nQVHUXO100::tClass timingClass{&timingInterface, 0};
    auto* timing = castTo<nQVQATA200::iTimingExpert>(task.expert->queryExpertInterface(timingClass, status));
    if (timing == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert has no timing expert\n");
      return 1;
    }
    std::printf("AO timing expert attributes:\n");
    for (uint32_t id : {0x1315u, 0x1300u, 0x1393u, 0x1347u, 0x1344u, 0x22C8u}) {
      std::printf("  %s\n", describeAttribute(id, timing->getAttribute(id, status)).c_str());
    }
    std::printf("software-timed task:\n");
    if (!task.createChannels({u"ao0", u"ao1"}, status)) return 1;
    if (!writeTiming<int32_t>(*timing, 0x1347, 10390)) return 1;
    task.expert->analyzeChannels(status);
    task.expert->analyzeTiming(status);
    task.expert->compile(status);
    if (status.isFatal()) {
      std::fprintf(stderr, "qvhost: the task did not verify and commit: %s\n", describeStatus(status).c_str());
      return 1;
    }
    std::printf("  verified and committed\n");
    for (uint32_t id : {0x186Du, 0x230Bu, 0x22B1u}) {
      std::printf("  %s\n", describeAttribute(id, task.expert->queryDeviceAttributePtr(id, status), true).c_str());
    }
    auto* provider = castTo<nQVQATA200::iControlProviderExpert>(task.object);
    if (provider == nullptr) {
      std::fprintf(stderr, "qvhost: the AO device expert offers no control operations\n");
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

int runAOTaskScenario(uint32_t productNumber) {
  const int failures = runTask(productNumber);
  std::printf("AO task scenario %s\n", failures == 0 ? "done" : "failed");
  return failures;
}

}  // namespace nQVSIM000
