// What the timebase and reference-clock sub-expert families share: a device
// known to the routing library, a routing factory on a settings manager, the
// terminal utilities, and a map over a small hash of the sub-expert's
// identifiers.  One object holds them all, so that a reused sub-expert and
// a fresh one each have their own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"

namespace nQVTEST000::nReuseFamilies {

// A hash over a fixed list of identifiers, by position.
class tIdentifierHash final : public nQVTARNX100::iAttributeHash {
 public:
  explicit tIdentifierHash(std::vector<uint32_t> ids) : mIds(std::move(ids)) {}
  uint32_t count() const noexcept override { return static_cast<uint32_t>(mIds.size()); }
  uint32_t indexOf(nQVVTXA100::tAttributeID id) const noexcept override {
    auto it = std::find(mIds.begin(), mIds.end(), id);
    return it == mIds.end() ? nQVTARNX100::kNoAttributeIndex : static_cast<uint32_t>(it - mIds.begin());
  }
  const uint32_t* begin() const noexcept override { return mIds.data(); }
  const uint32_t* end() const noexcept override { return mIds.data() + mIds.size(); }

 private:
  std::vector<uint32_t> mIds;
};

inline const uint8_t kRoutedDeviceTail[8] = {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58};
inline const nQVHUXO100::tGUID kRoutedDevice(0x5EED0001, 0x0002, 0x0003, kRoutedDeviceTail);

// The routing side of a sub-expert: the routing records start empty with
// the device "Dev1" known, and are cleared again when the object goes.
struct tRoutedSubExpertBase {
  explicit tRoutedSubExpertBase(std::vector<uint32_t> ids) : hash(std::move(ids)) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kRoutedDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
  }
  ~tRoutedSubExpertBase() {
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tRoutedSubExpertBase(const tRoutedSubExpertBase&) = delete;
  tRoutedSubExpertBase& operator=(const tRoutedSubExpertBase&) = delete;

  nQVTRAX100::tStatus2 status;
  tIdentifierHash hash;
  nQVTARNX100::tMFXAttributeMap map;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
};

}  // namespace nQVTEST000::nReuseFamilies
