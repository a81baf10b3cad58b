// The records, the device table and the name helpers of the routing stand-in.

#include "platform/rova2u/routingInternal.h"

namespace nQVROVA220 {
namespace nInternal {
namespace {

struct tDevice {
  nQVHUXO100::tGUID guid;
  std::u16string name;
  uint32_t number;
};

struct tFailure {
  std::string operation;
  int32_t code;
  uint32_t passing;  // calls of the member that still go through first
};

struct tStore {
  std::mutex mutex;
  std::vector<tDevice> devices;
  uint32_t nextDeviceNumber = 1;
  std::vector<tRoutingCall> calls;
  std::vector<tRouteRequest> routes;
  std::vector<tTerminalOperationRequest> operations;
  std::vector<tTerminalUtilitiesCreation> creations;
  std::vector<tFailure> failures;
  uint32_t serials[3] = {0, 0, 0};
  int64_t live = 0;
};

tStore& store() {
  static tStore s;
  return s;
}

char16_t foldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

std::u16string toU16(const nQVSTL100::tWString& s) { return std::u16string(s.data(), s.size()); }
std::u16string toU16(const tNarrow& s) {
  std::u16string out;
  out.reserve(s.size());
  for (char c : s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}
std::string toStd(const tNarrow& s) { return std::string(s.data(), s.size()); }

bool assignWide(tWide& out, const std::u16string& text) { return out.assign(text.data(), text.size()); }
bool assignNarrow(tNarrow& out, const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) bytes.push_back(static_cast<char>(c & 0xFF));
  return out.assign(bytes.data(), bytes.size());
}

bool equalsAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

std::u16string guidText(const nQVHUXO100::tGUID& guid) {
  char text[39];
  guid.toString(text);
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

bool deviceName(const nQVHUXO100::tGUID& device, std::u16string& name) {
  std::lock_guard<std::mutex> lock(store().mutex);
  for (const tDevice& d : store().devices) {
    if (d.guid == device) {
      name = d.name;
      return true;
    }
  }
  return false;
}

bool deviceByName(std::u16string_view name, nQVHUXO100::tGUID& device) {
  std::lock_guard<std::mutex> lock(store().mutex);
  for (const tDevice& d : store().devices) {
    if (equalsAscii(d.name, name)) {
      device = d.guid;
      return true;
    }
  }
  return false;
}

uint32_t deviceNumber(const nQVHUXO100::tGUID& device) {
  std::lock_guard<std::mutex> lock(store().mutex);
  for (const tDevice& d : store().devices) {
    if (d.guid == device) return d.number;
  }
  return 0;
}

std::u16string deviceLabel(const nQVHUXO100::tGUID& device) {
  std::u16string name;
  return deviceName(device, name) ? name : guidText(device);
}

uint32_t nextSerial(tRoutingObjectKind kind) {
  std::lock_guard<std::mutex> lock(store().mutex);
  return ++store().serials[static_cast<size_t>(kind)];
}
void objectCreated() {
  std::lock_guard<std::mutex> lock(store().mutex);
  ++store().live;
}
void objectDestroyed() {
  std::lock_guard<std::mutex> lock(store().mutex);
  --store().live;
}

bool takeInjectedFailure(const char* operation, nQVTRAX100::tStatus2& status) {
  int32_t code = 0;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    auto& f = store().failures;
    for (auto it = f.begin(); it != f.end(); ++it) {
      if (it->operation == operation) {
        if (it->passing > 0) {
          --it->passing;
          break;
        }
        code = it->code;
        f.erase(it);
        break;
      }
    }
  }
  if (code == 0) return false;
  nQVTRAX100::recordPlatformStatus(status, code, kRoutingComponent, kRoutingSourcePath, 0);
  return true;
}

bool recordCall(tRoutingCall call, nQVTRAX100::tStatus2& status) {
  call.ignored = status.isFatal();
  bool go = !call.ignored;
  if (go && takeInjectedFailure(call.operation.c_str(), status)) go = false;
  std::lock_guard<std::mutex> lock(store().mutex);
  store().calls.push_back(std::move(call));
  return go;
}

void recordRouteRequest(const tRouteRequest& request) {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().routes.push_back(request);
}
void recordTerminalOperationRequest(const tTerminalOperationRequest& request) {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().operations.push_back(request);
}
void recordUtilitiesCreation(const tTerminalUtilitiesCreation& creation) {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().creations.push_back(creation);
}

}  // namespace nInternal

using nInternal::store;

void registerRoutingDevice(const nQVHUXO100::tGUID& device, const char16_t* name) {
  std::lock_guard<std::mutex> lock(store().mutex);
  std::u16string text = name != nullptr ? std::u16string(name) : std::u16string();
  for (auto& d : store().devices) {
    if (d.guid == device) {
      d.name = std::move(text);
      return;
    }
  }
  store().devices.push_back({device, std::move(text), store().nextDeviceNumber++});
}

void unregisterRoutingDevice(const nQVHUXO100::tGUID& device) {
  std::lock_guard<std::mutex> lock(store().mutex);
  auto& v = store().devices;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->guid == device) {
      v.erase(it);
      return;
    }
  }
}

void clearRoutingDevices() {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().devices.clear();
}

std::vector<tRoutingCall> routingCalls() {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().calls;
}
std::vector<tRoutingCall> routingCallsOf(tRoutingObjectKind kind, uint32_t object) {
  std::lock_guard<std::mutex> lock(store().mutex);
  std::vector<tRoutingCall> out;
  for (const auto& c : store().calls) {
    if (c.kind == kind && c.object == object) out.push_back(c);
  }
  return out;
}
std::vector<tRouteRequest> routeRequests() {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().routes;
}
std::vector<tTerminalOperationRequest> terminalOperationRequests() {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().operations;
}
std::vector<tTerminalUtilitiesCreation> terminalUtilitiesCreations() {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().creations;
}
int64_t liveRoutingObjects() {
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().live;
}
void resetRoutingRecords() {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().calls.clear();
  store().routes.clear();
  store().operations.clear();
  store().creations.clear();
  store().failures.clear();
  for (uint32_t& s : store().serials) s = 0;
}

void failNextRoutingCall(const char* operation, int32_t code, uint32_t passing) {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().failures.push_back({operation != nullptr ? operation : "", code, passing});
}
void clearRoutingFailures() {
  std::lock_guard<std::mutex> lock(store().mutex);
  store().failures.clear();
}

}  // namespace nQVROVA220
