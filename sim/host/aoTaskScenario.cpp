#include "sim/host/aoTaskScenario.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/applicationValues.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000 {
namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0x51, 0x3A, 0x17, 0xA0, 0, 0, 0, 2};
const nQVHUXO100::tGUID kDevice(0x5EED5A18, 0x0001, 0x0002, kTail);

constexpr int32_t kStatusPhysicalChannelNotFound = -200170;

nQVHUXO100::tObject* noInstance(int32_t&) { return nullptr; }
void noDestroy(nQVHUXO100::tObject*, int32_t&) {}

template <class T>
T* castTo(nQVHUXO100::tObject* object) {
  return object != nullptr ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

std::string number(double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof(text), value);
  std::string out(text, end);
  if (out.find_first_of(".e") == std::string::npos && out.find("inf") == std::string::npos) out += ".0";
  return out;
}
std::string number(uint64_t value) { return std::to_string(value); }
std::string number(uint32_t value) { return std::to_string(value); }
std::string number(int32_t value) { return std::to_string(value); }

// "0x230A 33554432 in [0, 33554432]" or "0x2232 12524 in {12523, 12524}".
template <class T>
bool describeTyped(uint32_t id, nQVHUXO100::tObject* object, bool effective, std::string& line) {
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(object);
  if (attribute == nullptr) return false;
  char head[16];
  std::snprintf(head, sizeof(head), "0x%04X ", id);
  line = head + number(effective ? attribute->getEffectiveValue() : attribute->getDefaultValue());
  if (effective) return true;
  const nQVQATA200::iRange<T>* range = attribute->getRange();
  if (range == nullptr) return true;
  if (range->kind() == nQVQATA200::tRangeKind::discrete) {
    line += " in {";
    for (uint64_t i = 0; i < range->count(); ++i) line += (i != 0 ? ", " : "") + number(T(range->valueAt(i)));
    line += "}";
  } else {
    line += " in [" + number(T(range->minimum())) + ", " + number(T(range->maximum())) + "]";
  }
  return true;
}

// The default and range of an attribute, or its effective value.
std::string describeAttribute(uint32_t id, nQVHUXO100::tObject* object, bool effective = false) {
  std::string line;
  if (object == nullptr) {
    char text[40];
    std::snprintf(text, sizeof(text), "0x%04X (none)", id);
    return text;
  }
  if (describeTyped<uint64_t>(id, object, effective, line) || describeTyped<int32_t>(id, object, effective, line) ||
      describeTyped<double>(id, object, effective, line) || describeTyped<uint32_t>(id, object, effective, line)) {
    return line;
  }
  char text[40];
  std::snprintf(text, sizeof(text), "0x%04X (another type)", id);
  return text;
}

std::string describeStatus(const tStatus2& status) {
  return std::to_string(status.getCode()) + " at \"" + status.getFile() + "\" line " + std::to_string(status.getLine());
}

template <class T>
bool writeTiming(nQVQATA200::iTimingExpert& timing, uint32_t id, T value) {
  tStatus2 status;
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(timing.getAttribute(id, status));
  if (attribute == nullptr) {
    std::fprintf(stderr, "qvhost: the timing attribute 0x%04X is not there\n", id);
    return false;
  }
  nQVQATA200::writeApplicationValue(*attribute, value);
  std::printf("  set 0x%04X = %s\n", id, number(value).c_str());
  return true;
}

// The expert, its interfaces and the task it belongs to, destroyed through
// the expert's class.
struct tScenarioTask {
  tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  nQVQATA200::iDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;

  tScenarioTask() {
    configurations.reserve(4);
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code);
    if (code >= 0) object = cls.newInstance(code);
    expert = castTo<nQVQATA200::iDeviceExpert>(object);
  }
  ~tScenarioTask() {
    if (object != nullptr) {
      int32_t code = 0;
      object->getClass(code).deleteInstance(object, code);
    }
  }
  nQVQATA200::iChannelExpert* channel(const char16_t* name, tStatus2& status) {
    nQVQATA200::tPhysicalChannelConfiguration configuration;
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    names.push_back(nQVSTL100::tWString(name));
    configuration.setPhysicalChannelNames(names, status);
    configuration.setEndpointDeviceIdentifier(nQVSTL100::tWString(u"Dev1"), status);
    configurations.push_back(configuration);
    return expert->createChannel(nQVSTL100::tWString(name),
                                 nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
  }
};

void printLists(tScenarioTask& task, nQVQATA200::iControlProviderExpert* provider) {
  tStatus2 status;
  tControlOperationList commit, start, stop, uncommit;
  provider->addCommitControlOperations(commit, status);
  provider->addStartControlOperations(start, status);
  provider->addStopControlOperations(stop, status);
  provider->addUncommitControlOperations(uncommit, status);
  std::printf("deployed settings:\n");
  for (const std::string& line : task.host.describeDeployedSettings()) std::printf("  %s\n", line.c_str());
  std::printf("control operations:\n");
  std::printf("  commit   %s\n", describeControlOperations(commit.items).c_str());
  std::printf("  start    %s\n", describeControlOperations(start.items).c_str());
  std::printf("  stop     %s\n", describeControlOperations(stop.items).c_str());
  std::printf("  uncommit %s\n", describeControlOperations(uncommit.items).c_str());
}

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
    tScenarioTask task;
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
    for (const char16_t* name : {u"ao0", u"ao1"}) {
      nQVQATA200::iChannelExpert* channel = task.channel(name, status);
      const std::string narrow(name, name + 3);
      if (channel == nullptr) {
        if (status.getCode() == kStatusPhysicalChannelNotFound) {
          std::fprintf(stderr, "qvhost: the product data does not give the channel %s: %s\n", narrow.c_str(),
                       describeStatus(status).c_str());
        } else {
          std::fprintf(stderr, "qvhost: the channel %s was refused: %s\n", narrow.c_str(),
                       describeStatus(status).c_str());
        }
        return 1;
      }
      std::printf("  channel %s created\n", narrow.c_str());
    }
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
