#include "platform/kelpu/tMHWConfiguration.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"

namespace nQVKELP100 {
namespace {

constexpr char kComponent[] = "qvkelpu";
constexpr char kPath[] = "tMHWConfiguration";
constexpr int32_t kNotOpen = static_cast<int32_t>(0x80004005u);
constexpr int32_t kOutOfMemory = -50352;

std::mutex gLogMutex;
std::vector<std::string>& callLog() {
  static auto* log = new std::vector<std::string>();  // process lifetime
  return *log;
}
void logCall(const char* name) {
  std::lock_guard<std::mutex> g(gLogMutex);
  callLog().push_back(name);
}
std::atomic<int64_t> gOpen{0};

void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

}  // namespace

tMHWConfiguration::tMHWConfiguration() noexcept : mDevices(*this) {}

tMHWConfiguration::~tMHWConfiguration() {
  if (mConfiguration != nullptr) {
    nQVTRAX100::tStatus2 scratch;
    finalize(scratch);
  }
}

void tMHWConfiguration::initialize(const char16_t* host, uint32_t flags, nQVTRAX100::tStatus2& status) {
  logCall("initialize");
  if (status.isFatal()) return;
  if (mConfiguration != nullptr) finalize(status);
  nQVVTS000::IvtsConfiguration* configuration = nullptr;
  const nQVWIN000::HRESULT hr = nQVVTS000::vtsGetConfiguration(host, flags, &configuration);
  if (hr < 0 || configuration == nullptr) {
    if (configuration != nullptr) configuration->Release();
    record(status, hr < 0 ? hr : kNotOpen, __LINE__);
    return;
  }
  mConfiguration = configuration;
  mStore = &nQVVTS000::vtsStoreForHost(host);
  ++gOpen;
}

void tMHWConfiguration::initialize2(nQVVTS000::IvtsConfiguration* store, nQVTRAX100::tStatus2& status) {
  logCall("initialize2");
  if (status.isFatal()) return;
  if (store == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  if (store == mConfiguration) return;
  if (mConfiguration != nullptr) finalize(status);
  store->AddRef();
  mConfiguration = store;
  mStore = &store->objectStore();
  ++gOpen;
}

bool tMHWConfiguration::getCapabilityByCLSID(const nQVVTS000::IvtsObjectEZPtr& device, const nQVHUXO100::tGUID& classID,
                                             nQVVTS000::IvtsObjectEZPtr& capability) {
  logCall("getCapabilityByCLSID");
  capability.reset();
  if (!device) return false;
  nQVVTS000::IvtsObject* object = nullptr;
  const nQVWIN000::HRESULT hr = device->GetCapability(classID, &object);
  if (hr < 0 || hr == nQVVTS000::kVtsNothingFound) {
    if (object != nullptr) object->Release();
    return false;
  }
  capability = nQVVTS000::IvtsObjectEZPtr::adopt(object);
  return true;
}

void tMHWConfiguration::save(nQVTRAX100::tStatus2& status) {
  logCall("save");
  if (status.isFatal()) return;
  if (mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  mStore->commit();
}

void tMHWConfiguration::revert(nQVTRAX100::tStatus2& status) {
  logCall("revert");
  if (status.isFatal()) return;
  if (mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  mStore->revert();
}

void tMHWConfiguration::finalize(nQVTRAX100::tStatus2&) {
  logCall("finalize");
  if (mConfiguration == nullptr) return;
  std::exchange(mConfiguration, nullptr)->Release();
  mStore = nullptr;
  --gOpen;
}

nQVVTS000::IvtsObjectEZPtr tDeviceConfiguration::getDeviceObject(const nQVHUXO100::tGUID& device,
                                                                 nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return {};
  if (mOwner.mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return {};
  }
  nQVVTS000::IvtsObject* object = nullptr;
  const nQVWIN000::HRESULT hr = mOwner.mStore->findObject(device, &object);
  if (hr < 0 || object == nullptr) {
    record(status, hr < 0 ? hr : kNotOpen, __LINE__);
    return {};
  }
  return nQVVTS000::IvtsObjectEZPtr::adopt(object);
}

void tMHWConfiguration::enableVTSChangeDetection(nQVTRAX100::tStatus2& status) {
  logCall("enableVTSChangeDetection");
  if (status.isFatal()) return;
  if (mStore == nullptr) record(status, kNotOpen, __LINE__);
}

void tDeviceConfiguration::getDeviceGuidByDeviceIdentifier(const nQVSTL100::tWString& name, nQVHUXO100::tGUID& device,
                                                           nQVTRAX100::tStatus2& status) const {
  logCall("getDeviceGuidByDeviceIdentifier");
  if (status.isFatal()) return;
  if (mOwner.mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  nQVHUXO100::tGUID found;
  if (!mOwner.mStore->findObjectByText(kDeviceIdentifierProperty, std::u16string(name.data(), name.size()), found)) {
    record(status, nQVVTS000::kVtsObjectNotFound, __LINE__);
    return;
  }
  device = found;
}

uint32_t tDeviceConfiguration::getProductNumber(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) const {
  const nQVVTS000::IvtsObjectEZPtr object = getDeviceObject(device, status);
  if (!object) return 0;
  uint32_t number = 0;
  const nQVWIN000::HRESULT hr = object->GetPropertyU32(kProductNumberProperty, &number);
  if (hr < 0) {
    record(status, hr, __LINE__);
    return 0;
  }
  return number;
}

void tDeviceConfiguration::getDeviceIdentifier(const nQVHUXO100::tGUID& device, nQVSTL100::tWString& name,
                                               nQVTRAX100::tStatus2& status) const {
  logCall("getDeviceIdentifier");
  const nQVVTS000::IvtsObjectEZPtr object = getDeviceObject(device, status);
  if (!object) return;
  uint32_t length = 0;
  nQVWIN000::HRESULT hr = object->GetPropertyString(kDeviceIdentifierProperty, nullptr, 0, &length);
  if (hr < 0 && hr != nQVVTS000::kVtsBufferTooSmall) {
    record(status, hr, __LINE__);
    return;
  }
  std::u16string text(length + 1, u'\0');
  hr = object->GetPropertyString(kDeviceIdentifierProperty, text.data(), length + 1, &length);
  if (hr < 0) {
    record(status, hr, __LINE__);
    return;
  }
  nQVSTL100::tWString copy;
  if (!copy.assign(text.data(), length)) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  name.swap(copy);
}

void tDeviceConfiguration::getConnectedAccessoriesForDevice(const nQVHUXO100::tGUID& device,
                                                            nQVSTL100::tVector<nQVHUXO100::tGUID>& accessories,
                                                            nQVSTL100::tVector<nQVHUXO100::tGUID>& connections,
                                                            nQVTRAX100::tStatus2& status) const {
  logCall("getConnectedAccessoriesForDevice");
  if (status.isFatal()) return;
  if (mOwner.mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  for (const auto& cable : mOwner.mStore->accessoriesOf(device)) {
    if (!accessories.push_back(cable.accessory) || !connections.push_back(cable.connection)) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
  }
}

const void* const iParentPhysicalChannelMapper::___classID = &iParentPhysicalChannelMapper::___classID;

void* iParentPhysicalChannelMapper::___CPPKRLCast(iParentPhysicalChannelMapper* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iParentPhysicalChannelMapper::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

std::vector<std::string> hardwareConfigurationCalls() {
  std::lock_guard<std::mutex> g(gLogMutex);
  return callLog();
}

void clearHardwareConfigurationCalls() {
  std::lock_guard<std::mutex> g(gLogMutex);
  callLog().clear();
}

int64_t openHardwareConfigurations() { return gOpen.load(); }

namespace {

struct tGUIDLess {
  bool operator()(const nQVHUXO100::tGUID& a, const nQVHUXO100::tGUID& b) const noexcept {
    return std::memcmp(a.bytes(), b.bytes(), 16) < 0;
  }
};
std::mutex gComponentsMutex;
std::map<nQVHUXO100::tGUID, std::vector<tComponentDescription>, tGUIDLess>& componentTable() {
  static auto* table = new std::map<nQVHUXO100::tGUID, std::vector<tComponentDescription>, tGUIDLess>();
  return *table;
}

char16_t folded(char16_t c) noexcept { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Whether the part names the channel: the same name, or the port in front
// of it.
bool names(const char16_t* part, size_t size, const std::u16string& channel) noexcept {
  if (size == 0 || size > channel.size()) return false;
  for (size_t i = 0; i < size; ++i) {
    if (folded(part[i]) != folded(channel[i])) return false;
  }
  return size == channel.size() || channel[size] == u'/';
}

}  // namespace

void describeComponents(const nQVHUXO100::tGUID& device, std::vector<tComponentDescription> components) {
  std::lock_guard<std::mutex> g(gComponentsMutex);
  componentTable()[device] = std::move(components);
}

void forgetComponents(const nQVHUXO100::tGUID& device) {
  std::lock_guard<std::mutex> g(gComponentsMutex);
  componentTable().erase(device);
}

void tDeviceConfiguration::getComponentList(const nQVHUXO100::tGUID& device, const nQVSTL100::tWString& channelPart,
                                            nQVSTL100::tVector<_tComponentInfo>& components,
                                            nQVTRAX100::tStatus2& status) const {
  logCall("getComponentList");
  if (status.isFatal()) return;
  if (mOwner.mStore == nullptr) {
    record(status, kNotOpen, __LINE__);
    return;
  }
  std::vector<tComponentDescription> described;
  {
    std::lock_guard<std::mutex> g(gComponentsMutex);
    const auto it = componentTable().find(device);
    if (it != componentTable().end()) described = it->second;
  }
  for (const tComponentDescription& d : described) {
    _tComponentInfo info;
    info.identity = d.identity;
    for (const std::u16string& channel : d.physicalChannels) {
      bool named = false;
      size_t start = 0;
      while (start <= channelPart.size() && !named) {
        size_t end = start;
        while (end < channelPart.size() && channelPart.data()[end] != u',') ++end;
        named = names(channelPart.data() + start, end - start, channel);
        start = end + 1;
      }
      if (!named) continue;
      nQVSTL100::tWString name;
      if (!name.assign(channel.data(), channel.size()) || !info.physicalChannels.push_back(std::move(name))) {
        record(status, -50352, __LINE__);
        return;
      }
    }
    if (info.physicalChannels.empty()) continue;
    if (!info.expertClassName.assign(d.expertClassName.c_str()) || !components.push_back(std::move(info))) {
      record(status, -50352, __LINE__);
      return;
    }
  }
}

}  // namespace nQVKELP100
