// The terminal utilities of the routing stand-in and their factory:
// qualification and resolution of terminal names over the device table,
// terminal identifiers and scripted terminal properties.
#include <map>
#include <tuple>

#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/rova2u/routingInternal.h"

namespace nQVROVA220 {

using namespace nInternal;
using nQVHUXO100::tGUID;
using nQVTRAX100::tStatus2;

namespace {

// Folds only A to Z, by adding 32 ('P' 80 becomes 'p' 112); other characters pass unchanged. The
// table keys below go through this, so "PFI0" and "pfi0" reach the same entry.
std::u16string foldedAscii(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

// State shared by every utilities object in the process and by the two property setters, so
// numbers and properties outlive any single object.
struct tTerminalTables {
  // Guards all four maps. It is not recursive, so code that holds it must not call terminalNumber.
  std::mutex mutex;
  // (device number, folded terminal) -> terminal number
  std::map<std::pair<uint32_t, std::u16string>, uint32_t> numbers;
  // Holds the last number handed out on the device. A missing entry starts at 0 and is raised
  // before use, so the first terminal gets 1.
  std::map<uint32_t, uint32_t> nextNumber;  // per device number
  // (device number, folded terminal, property name) -> value
  std::map<std::tuple<uint32_t, std::u16string, std::string>, uint32_t> properties;
  // Unlike the 32-bit map, the property here is a number rather than a name.
  std::map<std::tuple<uint32_t, std::u16string, uint64_t>, uint64_t> properties64;
};
tTerminalTables& tables() {
  static tTerminalTables t;
  return t;
}

void fail(tStatus2& status, int32_t code) {
  nQVTRAX100::recordPlatformStatus(status, code, kRoutingComponent, kRoutingSourcePath, 0);
}

// The answers handed to the caller: a name that cannot be held is -50352,
// never an empty name, and a failed assignment leaves the caller's string
// as it was.
bool answerWide(tWide& out, const std::u16string& text, tStatus2& status) {
  if (assignWide(out, text)) return true;
  fail(status, nQVKEVA100::kStatusMemoryFull);
  return false;
}
bool answerNarrow(tNarrow& out, const std::u16string& text, tStatus2& status) {
  if (assignNarrow(out, text)) return true;
  fail(status, nQVKEVA100::kStatusMemoryFull);
  return false;
}

// A qualified name split into its device and local parts; false (with the
// status set) when it is malformed.
bool splitQualified(std::u16string_view name, std::u16string_view& devicePart, std::u16string_view& localPart,
                    tStatus2& status) {
  // Expects a leading "/" and searches from index 1. In "/Dev1/PFI0" the slash is found at 5,
  // giving "Dev1" and "PFI0". Later slashes stay in the local part, so "/Dev1/port0/line1" gives
  // "port0/line1". "/Dev1", "//PFI0" and "/Dev1/" are refused. The results are views into name and
  // live no longer than its text.
  const size_t slash = name.find(u'/', 1);
  if (slash == std::u16string_view::npos || slash == 1 || slash + 1 >= name.size()) {
    fail(status, kStatusBadTerminalName);
    return false;
  }
  devicePart = name.substr(1, slash - 1);
  localPart = name.substr(slash + 1);
  return true;
}

// A name without its leading "/" whose part before the first "/" is a
// registered device's name ("Dev1/APFI0"): that device and the local part.
// Any other name (a local name, or a path such as "port0/line1") is not.
bool isDevicePrefixed(std::u16string_view name, tGUID& device, std::u16string_view& localPart) {
  if (name.empty() || name[0] == u'/') return false;
  const size_t slash = name.find(u'/');
  if (slash == std::u16string_view::npos || slash == 0 || slash + 1 >= name.size()) return false;
  // The registry lookup decides: without it, "port0/line1" would be taken for a device called
  // "port0".
  if (!deviceByName(name.substr(0, slash), device)) return false;
  localPart = name.substr(slash + 1);
  return true;
}

// The qualified form of a name on a device ("" for an empty name); false
// with the status set on failure.
bool qualify(std::u16string_view name, const tGUID& device, std::u16string& out, tStatus2& status) {
  // Must come first, because name[0] is read further down.
  if (name.empty()) {
    out.clear();
    return true;
  }
  tGUID prefixed;
  std::u16string_view prefixedLocal;
  // Adding the slash is enough here, since the device is already part of the name; the device
  // argument is ignored.
  if (isDevicePrefixed(name, prefixed, prefixedLocal)) {
    out = u"/" + std::u16string(name);
    return true;
  }
  if (name[0] == u'/') {
    std::u16string_view d, l;
    // Checks only the shape. The device in a name with a leading "/" is not looked up, whereas
    // resolve does look it up.
    if (!splitQualified(name, d, l, status)) return false;
    out.assign(name);
    return true;
  }
  std::u16string deviceText;
  if (!deviceName(device, deviceText)) {
    fail(status, kStatusUnknownDevice);
    return false;
  }
  out = u"/" + deviceText + u"/" + std::u16string(name);
  return true;
}

// The device and local part of a name; a local name belongs to defaultDevice.
bool resolve(std::u16string_view name, const tGUID& defaultDevice, tGUID& device, std::u16string& local,
             tStatus2& status) {
  std::u16string_view prefixedLocal;
  if (isDevicePrefixed(name, device, prefixedLocal)) {
    local.assign(prefixedLocal);
    return true;
  }
  // A bare name, including an empty one, is accepted without checking that defaultDevice is
  // registered; callers that need its name find that out from deviceName.
  if (name.empty() || name[0] != u'/') {
    device = defaultDevice;
    local.assign(name);
    return true;
  }
  std::u16string_view d, l;
  if (!splitQualified(name, d, l, status)) return false;
  if (!deviceByName(d, device)) {
    fail(status, kStatusUnknownDevice);
    return false;
  }
  // Copies the text, so the result stays valid after the storage behind the name view is gone.
  local.assign(l);
  return true;
}

// Returns the terminal's number on its device, assigning the next one at first sight. On one
// device "PFI0" gets 1, "PFI1" gets 2 and "pfi0" gets 1 again. Takes the table lock itself, so the
// caller must not hold it.
uint32_t terminalNumber(uint32_t device, const std::u16string& terminal) {
  std::lock_guard<std::mutex> lock(tables().mutex);
  auto key = std::make_pair(device, foldedAscii(terminal));
  auto it = tables().numbers.find(key);
  if (it != tables().numbers.end()) return it->second;
  const uint32_t n = ++tables().nextNumber[device];
  tables().numbers.emplace(std::move(key), n);
  return n;
}

// Each operation records its call first and goes no further when recording answers false. The
// caller's outputs are then unchanged, and operations that return a value answer 0, an empty
// identifier or the request's default.
class tTerminalUtilitiesImpl final : public iTerminalUtilities {
 public:
  tTerminalUtilitiesImpl(uint32_t serial, uint32_t remote, std::u16string host)
      : mSerial(serial), mRemote(remote), mHost(std::move(host)) {
    // Matched by objectDestroyed in the destructor, so each object reports both ends of its life.
    objectCreated();
  }
  ~tTerminalUtilitiesImpl() override { objectDestroyed(); }

  tWide& composeTerminalName(const tGUID& device, const tNarrow& terminal, tWide& out, tStatus2& status) override {
    if (!record("composeTerminalName", u"/" + deviceLabel(device) + u"/" + toU16(terminal), status)) return out;
    std::u16string name;
    // The recorded text uses deviceLabel, while the answer needs deviceName to succeed; a device
    // without a name is therefore still recorded before the call fails.
    if (!deviceName(device, name)) {
      fail(status, kStatusUnknownDevice);
      return out;
    }
    answerWide(out, u"/" + name + u"/" + toU16(terminal), status);
    return out;
  }

  tWide& qualifyTerminalName(const tWide& terminal, const tGUID& device, tWide& out, tStatus2& status) override {
    if (!record("qualifyTerminalName", toU16(terminal), status)) return out;
    std::u16string q;
    if (qualify(toU16(terminal), device, q, status)) answerWide(out, q, status);
    return out;
  }

  void decomposeTerminalName(const tWide& fullName, const tGUID& defaultDevice, tGUID& deviceOut, tNarrow& terminalOut,
                             tStatus2& status) override {
    if (!record("decomposeTerminalName", toU16(fullName), status)) return;
    std::u16string local;
    tGUID device;
    if (!resolve(toU16(fullName), defaultDevice, device, local, status)) return;
    // The device is written only once the name has been stored, so a failure leaves both outputs
    // as they were.
    if (answerNarrow(terminalOut, local, status)) deviceOut = device;
  }

  void decomposeTerminalName(const tWide& fullName, tGUID& deviceOut, tNarrow& terminalOut, tStatus2& status) override {
    if (!record("decomposeTerminalName", toU16(fullName), status)) return;
    std::u16string local;
    tGUID device;
    // With no default device given, a local name succeeds and reports a default-constructed GUID
    // as its device.
    if (!resolve(toU16(fullName), tGUID(), device, local, status)) return;
    if (answerNarrow(terminalOut, local, status)) deviceOut = device;
  }

  // Qualifies both names against the same device before comparing, so with Dev1 as the device
  // "PFI0" matches "/Dev1/PFI0". A failure also answers 0, so only the status tells it apart from
  // "different".
  uint32_t isSameTerminal(const tWide& a, const tWide& b, const tGUID& device, tStatus2& status) override {
    tRoutingCall c = makeCall("isSameTerminal");
    c.list = {toU16(a), toU16(b)};
    if (!recordCall(std::move(c), status)) return 0;
    std::u16string qa, qb;
    if (!qualify(toU16(a), device, qa, status) || !qualify(toU16(b), device, qb, status)) return 0;
    return equalsAscii(qa, qb) ? 1 : 0;
  }

  tWide& localizeTerminalName(const tWide& terminal, const tGUID& device, tWide& out, uint32_t flags,
                              tStatus2& status) override {
    tRoutingCall c = makeCall("localizeTerminalName");
    c.text = toU16(terminal);
    // The flags are recorded but do not affect the result.
    c.value = flags;
    if (!recordCall(std::move(c), status)) return out;
    tGUID owner;
    std::u16string local;
    if (!resolve(toU16(terminal), device, owner, local, status)) return out;
    // Only a name owned by the given device is shortened. With Dev1 as the device, "/Dev1/PFI0"
    // becomes "PFI0", while "/Dev2/PFI0" comes back exactly as it was written.
    if (owner == device) {
      answerWide(out, local, status);
    } else {
      answerWide(out, toU16(terminal), status);
    }
    return out;
  }

  tWide& canonicalizeTerminalName(const tWide& terminal, const tGUID& device, tWide& out, uint32_t flags,
                                  tStatus2& status) override {
    tRoutingCall c = makeCall("canonicalizeTerminalName");
    c.text = toU16(terminal);
    c.value = flags;
    if (!recordCall(std::move(c), status)) return out;
    tGUID owner;
    std::u16string local, name;
    if (!resolve(toU16(terminal), device, owner, local, status)) return out;
    // Rebuilds the name from the owner's registered name instead of keeping the device text that
    // was passed in. Unlike qualifyTerminalName, this refuses a name with a leading "/" whose
    // device is not registered.
    if (!deviceName(owner, name)) {
      fail(status, kStatusUnknownDevice);
      return out;
    }
    answerWide(out, u"/" + name + u"/" + local, status);
    return out;
  }

  // The default in the request is the answer both for a property that was never set and for any
  // failure; the status separates the two cases.
  uint64_t getTerminalProperty64(const tGUID& device, const tNarrow& terminal, const tTerminalPropertyRequest& request,
                                 tStatus2& status) override {
    tRoutingCall c = makeCall("getTerminalProperty64");
    c.text = u"/" + deviceLabel(device) + u"/" + toU16(terminal);
    c.value = request.property;
    if (!recordCall(std::move(c), status)) return request.defaultValue;
    const uint32_t d = deviceNumber(device);
    if (d == 0) {
      fail(status, kStatusUnknownDevice);
      return request.defaultValue;
    }
    std::lock_guard<std::mutex> lock(tables().mutex);
    // Looks up by name directly, so the terminal needs no number. find adds no entry for a missing
    // key, which operator[] would do.
    auto it = tables().properties64.find({d, foldedAscii(toU16(terminal)), request.property});
    return it != tables().properties64.end() ? it->second : request.defaultValue;
  }

  tTerminalIdentifier getTerminalIdentifier(const tGUID& device, const tNarrow& terminal, tStatus2& status) override {
    if (!record("getTerminalIdentifier", u"/" + deviceLabel(device) + u"/" + toU16(terminal), status)) return {};
    const uint32_t d = deviceNumber(device);
    // Device number 0 means the device is unknown, so no terminal is numbered under it.
    if (d == 0) {
      fail(status, kStatusUnknownDevice);
      return {};
    }
    // Asking for an identifier is what numbers a new terminal; the result pairs that number with
    // the device's own.
    return {terminalNumber(d, toU16(terminal)), d};
  }

  // Keeps no reservation state: the request is only recorded, and neither the device nor the
  // identifier is checked.
  void reserveTerminal(const tGUID& device, const tTerminalIdentifier& terminal, uint32_t reserve,
                       tStatus2& status) override {
    tRoutingCall c = makeCall("reserveTerminal");
    c.text = deviceLabel(device);
    c.list = {reserve != 0 ? u"reserve" : u"free"};
    // Device in the high half, terminal in the low half: device 2 and terminal 5 give
    // 0x0000000200000005. The widening must come before the shift, as a 32-bit value cannot be
    // shifted by 32.
    c.value = (uint64_t{terminal.device} << 32) | terminal.terminal;
    recordCall(std::move(c), status);
  }

  // Takes the terminal as a number from getTerminalIdentifier, while properties are keyed by name,
  // so the name has to be found again first. Answers 0 for an unknown terminal, an unset property
  // or a failure.
  uint32_t getTerminalProperty(const tGUID& device, uint32_t terminal, const tNarrow& propertyName,
                               tStatus2& status) override {
    tRoutingCall c = makeCall("getTerminalProperty");
    c.text = toU16(propertyName);
    c.value = terminal;
    if (!recordCall(std::move(c), status)) return 0;
    const uint32_t d = deviceNumber(device);
    if (d == 0) {
      fail(status, kStatusUnknownDevice);
      return 0;
    }
    std::lock_guard<std::mutex> lock(tables().mutex);
    // Numbers are unique within a device, so the first match settles the answer. The name in the
    // key is already folded and can be used as it is.
    for (const auto& [key, number] : tables().numbers) {
      if (key.first != d || number != terminal) continue;
      auto it = tables().properties.find({d, key.second, toStd(propertyName)});
      return it != tables().properties.end() ? it->second : 0;
    }
    return 0;
  }

 private:
  // Fills in what all calls of this object share; callers then set the text, list or value they
  // need.
  tRoutingCall makeCall(const char* operation) const {
    return tRoutingCall{tRoutingObjectKind::terminalUtilities, mSerial, operation, {}, {}, 0, false};
  }
  bool record(const char* operation, std::u16string text, tStatus2& status) const {
    tRoutingCall c = makeCall(operation);
    c.text = std::move(text);
    return recordCall(std::move(c), status);
  }

  uint32_t mSerial;
  uint32_t mRemote;
  std::u16string mHost;
};

}  // namespace

// Deleting through the interface depends on this destructor being virtual, so that
// tTerminalUtilitiesImpl's destructor runs as well.
iTerminalUtilities::~iTerminalUtilities() = default;

iTerminalUtilities* tTerminalUtilitiesFactory::createTerminalUtilities(uint32_t remote,
                                                                       const nQVSTL100::tWString& hostName,
                                                                       tStatus2& status) {
  // Both refusals come before nextSerial, so a refused creation uses up no serial and records no
  // creation.
  if (status.isFatal()) return nullptr;
  if (takeInjectedFailure("createTerminalUtilities", status)) return nullptr;
  const uint32_t serial = nextSerial(tRoutingObjectKind::terminalUtilities);
  recordUtilitiesCreation({serial, remote, toU16(hostName)});
  return new tTerminalUtilitiesImpl(serial, remote, toU16(hostName));
}

// Takes back ownership of an object from createTerminalUtilities. The status is ignored, so an
// object can be destroyed while an error is held; null does nothing.
void tTerminalUtilitiesFactory::destroyTerminalUtilities(iTerminalUtilities* utilities, tStatus2& /*status*/) {
  delete utilities;
}

void setTerminalProperty(const tGUID& device, const char16_t* terminal, const char* propertyName, uint32_t value) {
  const uint32_t d = deviceNumber(device);
  const std::u16string t = terminal != nullptr ? std::u16string(terminal) : std::u16string();
  // Numbers the terminal so that getTerminalProperty, which searches the numbers table, can find
  // its name. Must run before the lock below, because terminalNumber takes the same mutex.
  terminalNumber(d, t);
  std::lock_guard<std::mutex> lock(tables().mutex);
  // Setting a property again replaces its value. The property name is not folded, so its case
  // matters; null is stored as an empty name.
  tables().properties[{d, foldedAscii(t), propertyName != nullptr ? propertyName : ""}] = value;
}

// Assigns no terminal number, since getTerminalProperty64 looks the value up by terminal name.
void setTerminalProperty64(const tGUID& device, const char16_t* terminal, uint64_t property, uint64_t value) {
  const uint32_t d = deviceNumber(device);
  const std::u16string t = terminal != nullptr ? std::u16string(terminal) : std::u16string();
  std::lock_guard<std::mutex> lock(tables().mutex);
  tables().properties64[{d, foldedAscii(t), property}] = value;
}

}  // namespace nQVROVA220
