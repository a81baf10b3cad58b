#include "platform/kelpu/tMHWConfiguration.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"

namespace nQVKELP100 {
namespace {

constexpr char kComponent[] = "qvkelpu";
constexpr char kPath[] = "tMHWConfiguration";
constexpr int32_t kNotOpen = static_cast<int32_t>(0x80004005u);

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

uint32_t tDeviceConfiguration::getProductNumber(const nQVHUXO100::tGUID& device,
                                                nQVTRAX100::tStatus2& status) const {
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

std::vector<std::string> hardwareConfigurationCalls() {
  std::lock_guard<std::mutex> g(gLogMutex);
  return callLog();
}

void clearHardwareConfigurationCalls() {
  std::lock_guard<std::mutex> g(gLogMutex);
  callLog().clear();
}

int64_t openHardwareConfigurations() { return gOpen.load(); }

}  // namespace nQVKELP100
