#include "platform/joltu/driverProxy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/base/recordLog.h"
#include "platform/kevau/memory.h"

namespace nQVOBLA120 {
namespace {

constexpr char kComponent[] = "qvjoltu";
constexpr char kPath[] = "tDriverProxy";
constexpr int32_t kOutOfMemory = -50352;

std::string localName(std::string_view host) {
  std::string h(host);
  for (char& c : h) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (h == "localhost" || h == "127.0.0.1") h.clear();
  return h;
}

struct tScript {
  int32_t result = 0;
  std::vector<uint8_t> reply;
  uint32_t count = 0;
};

// A device's key: its GUID's bytes, kept in place so that a lookup allocates nothing.
using tDeviceKey = std::array<uint8_t, 16>;

struct tState {
  std::mutex mutex;
  std::map<std::pair<std::string, tDeviceKey>, iKernelDriverEndpoint*> endpoints;
  std::map<std::pair<tDeviceKey, uint32_t>, tScript> scripts;  // (device key, code)
  nQVBASE000::tRecordLog<tDriverCall> calls;
};
tState& state() {
  static auto* s = new tState();  // process lifetime
  return *s;
}
tDeviceKey deviceKey(const nQVHUXO100::tGUID& g) {
  tDeviceKey key;
  std::memcpy(key.data(), g.bytes(), key.size());
  return key;
}

}  // namespace

iKernelDriverEndpoint::~iKernelDriverEndpoint() = default;

void registerDriverEndpoint(std::string_view host, const nQVHUXO100::tGUID& device, iKernelDriverEndpoint* endpoint) {
  tState& s = state();
  std::lock_guard<std::mutex> g(s.mutex);
  const auto key = std::make_pair(localName(host), deviceKey(device));
  if (endpoint == nullptr) {
    s.endpoints.erase(key);
  } else {
    s.endpoints[key] = endpoint;
  }
}

void controlDevice(std::string_view host, const nQVHUXO100::tGUID& device, uint32_t code,
                   const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                   nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tState& s = state();
  tDriverCall call;
  call.host = localName(host);
  call.device = device;
  call.code = code;
  if (in != nullptr) {
    if (!nQVBASE000::heapHasRoomFor(in->getSize())) {
      nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
      return;
    }
    call.in.assign(in->getBufferPtr(), in->getBufferPtr() + in->getSize());
  }
  call.outSize = out != nullptr ? out->getSize() : 0;
  uint8_t* outData = out != nullptr ? out->getBufferPtr() : nullptr;
  if (outData != nullptr) std::memset(outData, 0, call.outSize);

  iKernelDriverEndpoint* endpoint = nullptr;
  bool scripted = false;
  int32_t scriptedResult = 0;
  {
    std::lock_guard<std::mutex> g(s.mutex);
    const auto sc = s.scripts.find({deviceKey(device), code});
    if (sc != s.scripts.end() && sc->second.count > 0) {
      if (sc->second.count != 0xFFFFFFFFu) --sc->second.count;
      // The reply is copied here, under the lock, so that nothing is copied to the heap.
      scriptedResult = sc->second.result;
      if (scriptedResult >= 0 && outData != nullptr) {
        std::memcpy(outData, sc->second.reply.data(), std::min(sc->second.reply.size(), call.outSize));
      }
      scripted = true;
    }
    const auto ep = s.endpoints.find({call.host, deviceKey(device)});
    if (ep != s.endpoints.end()) endpoint = ep->second;
  }
  // The endpoint runs without the stand-in's lock: it may take its own.
  if (scripted) {
    if (scriptedResult < 0) nQVTRAX100::recordPlatformStatus(status, scriptedResult, kComponent, kPath, __LINE__);
  } else if (endpoint == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kStatusUnknownDriverDevice, kComponent, kPath, __LINE__);
  } else {
    endpoint->control(code, call.in.data(), call.in.size(), outData, call.outSize, status);
  }
  call.result = status.getCode();
  bool kept = false;
  {
    std::lock_guard<std::mutex> g(s.mutex);
    kept = s.calls.append(std::move(call));
  }
  if (!kept) nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
}

tDriverProxy::tDriverProxy(const nQVHUXO100::tGUID& device) : mDevice(device) {}
tDriverProxy::tDriverProxy(const nQVHUXO100::tGUID& device, std::string_view host) : mDevice(device), mHost(host) {}
tDriverProxy::~tDriverProxy() = default;

tDriverProxy* tDriverProxy::copy(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  tDriverProxy* p = nQVKEVA100::newObject<tDriverProxy>(&code, mDevice, std::string_view(mHost));
  if (p == nullptr) nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
  return p;
}

void tDriverProxy::control(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                           nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  controlDevice(mHost, mDevice, code, in, out, status);
}

nQVHUXO100::tGUID tDriverProxy::getDeviceGUID(nQVTRAX100::tStatus2&) const { return mDevice; }

nQVSTL100::tString tDriverProxy::getHostname(nQVTRAX100::tStatus2& status) const {
  nQVSTL100::tString h;
  if (status.isFatal()) return h;
  if (!h.assign(mHost.data(), mHost.size())) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
  }
  return h;
}

void tDriverBroker::controlDriver(const nQVHUXO100::tGUID& device, uint32_t code,
                                  const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                  nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  controlDevice({}, device, code, in, out, status);
}

std::vector<tDriverCall> driverCalls() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().calls.copy();
}

void clearDriverCalls() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().calls.clear();
}

void scriptDriverControl(const nQVHUXO100::tGUID& device, uint32_t code, int32_t result, std::vector<uint8_t> reply,
                         uint32_t count) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().scripts[{deviceKey(device), code}] = {result, std::move(reply), count};
}

void clearDriverScripts() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().scripts.clear();
}

}  // namespace nQVOBLA120

namespace nQVOBLA100 {

tDriverProxy::tDriverProxy(const nQVHUXO100::tGUID& device, std::string_view host) : mProxy(device, host) {}
tDriverProxy::~tDriverProxy() = default;

void tDriverProxy::control(uint32_t code, const tFixedSizeControlParameterBlock* in,
                           tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  mProxy.control(code, in, out, status);
}

nQVHUXO100::tGUID tDriverProxy::getDeviceGUID(nQVTRAX100::tStatus2& status) const {
  return mProxy.getDeviceGUID(status);
}

nQVSTL100::tString tDriverProxy::getHostname(nQVTRAX100::tStatus2& status) const { return mProxy.getHostname(status); }

}  // namespace nQVOBLA100
