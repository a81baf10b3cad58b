#include "sim/driver/simDriverDevice.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "sim/runtimes/calibration/simEEPROMLayout.h"

namespace nQVSIM000 {
namespace {

constexpr char kComponent[] = "qvsim";
constexpr char kPath[] = "tSimDriverDevice";

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

void putU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

std::string hostKey(const std::string& host) {
  std::string h = host;
  for (char& c : h) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (h == "localhost" || h == "127.0.0.1") h.clear();
  return h;
}

struct tRegistry {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<tSimDriverDevice>> devices;
};
tRegistry& registry() {
  static auto* r = new tRegistry();  // process lifetime
  return *r;
}
std::pair<std::string, std::string> keyOf(const std::string& host, const nQVHUXO100::tGUID& g) {
  return {hostKey(host), std::string(reinterpret_cast<const char*>(g.bytes()), 16)};
}

}  // namespace

tSimDriverDevice::tSimDriverDevice(const tSimDriverDeviceModel& model)
    : temperatureRaw(model.temperatureRaw), mModel(model) {
  using namespace nEEPROMLayout;
  const uint32_t size = model.eepromSize != 0 ? model.eepromSize : eepromSizeFor(model.aiRows, model.aoChannels);
  mEEPROM.assign(size, 0xFF);
  const uint32_t formattedEnd = section1Start(model.aiRows, model.aoChannels);
  if (formattedEnd <= size) {
    std::fill(mEEPROM.begin() + kAreaBase, mEEPROM.begin() + formattedEnd, uint8_t{0});
    putU32(&mEEPROM[kSectionTable], 0);
    putU32(&mEEPROM[kSectionTable + 4], 0);
    putU32(&mEEPROM[kSectionTable + 8], formattedEnd);
    putU32(&mEEPROM[kSectionTable + 12], kSection1Bytes);
  }
}

tSimDriverDevice::~tSimDriverDevice() = default;

void tSimDriverDevice::loadEEPROM(const std::vector<uint8_t>& image) {
  std::lock_guard<std::mutex> g(mutex);
  std::memcpy(mEEPROM.data(), image.data(), std::min(image.size(), mEEPROM.size()));
}

void tSimDriverDevice::control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                               nQVTRAX100::tStatus2& status) {
  std::lock_guard<std::mutex> g(mutex);
  switch (code) {
    case 11:
    case 19:
      if (outSize != 4) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      putU32(out, code == 11 ? mModel.productNumber : mModel.simulated);
      return;
    case 54: {
      uint32_t size = 0;
      if (inSize >= 4) std::memcpy(&size, in, 4);
      if (inSize < 4 || static_cast<uint64_t>(size) + 4 != inSize) {
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      }
      firstTimeData.emplace_back(in + 4, in + inSize);
      return;
    }
    case 23:
      if (inSize != 0 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      ++forcedFirmwareUpdates;
      return;
    case 5:
    case 6:
    case 12:
    case 13:
      // Calibration mode (5 enter, 6 leave) and an EEPROM write session (12
      // begin, 13 end): no blocks.  Leaving what was not entered is refused.
      if (inSize != 0 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      if ((code == 6 && !calibrationMode) || (code == 13 && !eepromWriteSession)) {
        return fail(status, kSimDriverStateRefused, __LINE__);
      }
      if (code == 5 || code == 6) calibrationMode = code == 5;
      if (code == 12 || code == 13) eepromWriteSession = code == 12;
      return;
    case 25:
    case 26: {
      // The header is [..][U16 outLength][U16 inLength] ending 10 (26) or
      // 11 (25) bytes in; the data follow it.
      const size_t header = code == 26 ? 10 : 11;
      if (inSize < header) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      uint16_t dataLength = 0;
      uint16_t replyLength = 0;
      std::memcpy(&dataLength, in + header - 4, 2);
      std::memcpy(&replyLength, in + header - 2, 2);
      if (inSize != header + dataLength || (outSize != 0 && outSize != replyLength)) {
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      }
      messages.push_back(tMessage{code, std::vector<uint8_t>(in, in + inSize), outSize});
      if (outSize != 0) std::memcpy(out, messageReply.data(), std::min(outSize, messageReply.size()));
      return;
    }
    default:
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
  }
}

tSimDriverDevice& addSimDriverDevice(const tSimDriverDeviceModel& model) {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  auto& slot = r.devices[keyOf(model.host, model.guid)];
  slot = std::make_unique<tSimDriverDevice>(model);
  nQVOBLA120::registerDriverEndpoint(model.host, model.guid, slot.get());
  return *slot;
}

tSimDriverDevice* findSimDriverDevice(const std::string& host, const nQVHUXO100::tGUID& guid) {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  const auto it = r.devices.find(keyOf(host, guid));
  return it == r.devices.end() ? nullptr : it->second.get();
}

void removeSimDriverDevices() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  for (auto& [key, device] : r.devices) {
    nQVOBLA120::registerDriverEndpoint(device->model().host, device->model().guid, nullptr);
  }
  r.devices.clear();
}

}  // namespace nQVSIM000
