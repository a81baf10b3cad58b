/*
 * Tells which ports and lines a digital device has. A process-wide table, keyed by device GUID and
 * guarded by one mutex, takes in hardware descriptions; initialize copies the entry of its device
 * into the object, along with the device's name. A description must therefore be registered before
 * initialize runs, and replacing or forgetting it later does not change an object already
 * initialized. The lookups read the object's own copies and do not take the lock.
 */
#include "platform/wixou/tDigDeviceCapabilities.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/wixou/hookLog.h"

namespace nQVWIXO100 {
namespace {

constexpr char kComponent[] = "qvwixou";
constexpr char kPath[] = "qvwixou\\tDigDeviceCapabilities";
constexpr int32_t kOutOfMemory = -50352;

void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// std::map needs a strict order for its keys; comparing the 16 bytes gives one, with no meaning
// beyond that.
struct tGUIDLess {
  bool operator()(const nQVHUXO100::tGUID& a, const nQVHUXO100::tGUID& b) const noexcept {
    return std::memcmp(a.bytes(), b.bytes(), 16) < 0;
  }
};

// A local static is built on first use, so the lock and the table are ready even for a call made
// during static initialization elsewhere.
std::mutex& tableLock() {
  static std::mutex lock;
  return lock;
}
// Hands out a bare reference, so callers must hold tableLock for as long as they use it or an
// iterator into it.
std::map<nQVHUXO100::tGUID, tDigHardwareDescription, tGUIDLess>& table() {
  static std::map<nQVHUXO100::tGUID, tDigHardwareDescription, tGUIDLess> descriptions;
  return descriptions;
}

bool copyText(const std::u16string& from, nQVSTL100::tWString& to) { return to.assign(from.data(), from.size()); }

}  // namespace

// Registering a GUID again replaces its earlier description.
void describeDigitalHardware(const nQVHUXO100::tGUID& device, const tDigHardwareDescription& description) {
  const std::lock_guard<std::mutex> guard(tableLock());
  table()[device] = description;
}

void forgetDigitalHardware(const nQVHUXO100::tGUID& device) {
  const std::lock_guard<std::mutex> guard(tableLock());
  table().erase(device);
}

const void* const tDigDeviceCapabilities::___classID = &tDigDeviceCapabilities::___classID;

void* tDigDeviceCapabilities::___CPPKRLCast(tDigDeviceCapabilities* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
const void* tDigDeviceCapabilities::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tDigDeviceCapabilities*>(this), token);
}
void* tDigDeviceCapabilities::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

tDigDeviceCapabilities::~tDigDeviceCapabilities() = default;

// Builds everything in locals and fills the members only after the last step that can fail, so an
// error leaves the object with its earlier contents.
void tDigDeviceCapabilities::initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) {
  logHookCall("tDigDeviceCapabilities::initialize");
  if (status.isFatal()) return;
  if (!device) {
    record(status, -50004, __LINE__);
    return;
  }
  nQVHUXO100::tGUID guid;
  device->GetGUID(&guid);
  tDigHardwareDescription description;
  {
    // The description is copied out in a scope of its own, so the lock is not held during the
    // device calls below and a later erase cannot touch the data in use.
    const std::lock_guard<std::mutex> guard(tableLock());
    const auto it = table().find(guid);
    if (it == table().end()) {
      record(status, kStatusNoDigitalHardware, __LINE__);
      return;
    }
    description = it->second;
  }
  uint32_t length = 0;
  // The first call passes no buffer and only asks for the length, so "buffer too small" is an
  // expected answer here and not an error.
  nQVWIN000::HRESULT hr = device->GetPropertyString(nQVKELP100::kDeviceIdentifierProperty, nullptr, 0, &length);
  if (hr < 0 && hr != nQVVTS000::kVtsBufferTooSmall) {
    record(status, hr, __LINE__);
    return;
  }
  // One extra unit leaves room for a terminator: length 4 gives a buffer of 5, and the resize
  // below cuts the text to the length the second call reports.
  std::u16string text(length + 1, u'\0');
  hr = device->GetPropertyString(nQVKELP100::kDeviceIdentifierProperty, text.data(), length + 1, &length);
  if (hr < 0) {
    record(status, hr, __LINE__);
    return;
  }
  text.resize(length);
  nQVVTXS100::tCaseInsensitiveBasicString name;
  nQVSTL100::tVector<tPort> ports;
  nQVSTL100::tVector<tPhysicalChannel> channels;
  // Reserving both lists here means the push_back calls below need no growth, so their results are
  // not checked.
  if (!copyText(text, name) || !ports.reserve(description.ports.size()) ||
      !channels.reserve(description.lines.size())) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  for (const tDigPortDescription& p : description.ports) {
    ports.push_back(tPort{p.number, p.type, p.lineCount, p.widthBytes});
  }
  for (const tDigLineDescription& l : description.lines) {
    tPhysicalChannel channel;
    if (!copyText(l.name, channel.name)) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    channel.subdevice = l.subdevice;
    channel.line = l.line;
    // The line descriptions also carry entries for whole ports; this flag tells the two kinds
    // apart.
    channel.isPort = l.isPort;
    channels.push_back(std::move(channel));
  }
  mDevice = guid;
  mName.swap(name);
  mPorts.swap(ports);
  mChannels.swap(channels);
  mDeviceWord = description.deviceWord;
  mInitialized = true;
}

// The result points into this object's list, so a later successful initialize makes it invalid.
// The same holds for findPhysicalChannelByName.
const tDigDeviceCapabilities::tPort* tDigDeviceCapabilities::findPort(uint32_t number) const noexcept {
  for (const tPort& p : mPorts) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

// Ports and lines share one list, so the caller must look at isPort to know which it got. The
// first match wins.
const tDigDeviceCapabilities::tPhysicalChannel* tDigDeviceCapabilities::findPhysicalChannelByName(
    const nQVSTL100::tWString& name) const noexcept {
  for (const tPhysicalChannel& c : mChannels) {
    if (sameName(c.name.data(), c.name.size(), name.data(), name.size())) return &c;
  }
  return nullptr;
}

// Splits at the first slash only: "Dev1/port0/line3" gives "Dev1" and "port0/line3". Without a
// slash the whole text is the device and the channel comes back empty. A failed copy leaves both
// outputs unchanged.
void parseFullyQualifiedPhysicalChannel(const nQVSTL100::tWString& qualified, nQVSTL100::tWString& device,
                                        nQVSTL100::tWString& channel, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  size_t slash = 0;
  while (slash < qualified.size() && qualified.data()[slash] != u'/') ++slash;
  nQVSTL100::tWString d;
  nQVSTL100::tWString c;
  // The slash test must come before the second assign: without a slash, the size calculation would
  // wrap below zero.
  const bool ok = d.assign(qualified.data(), slash) &&
                  (slash >= qualified.size() || c.assign(qualified.data() + slash + 1, qualified.size() - slash - 1));
  if (!ok) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  device.swap(d);
  channel.swap(c);
}

}  // namespace nQVWIXO100
