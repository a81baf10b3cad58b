// What the route-expert tests share: a device known to the routing library,
// a routing factory on a settings manager, the terminal utilities, and an
// attribute map over a small hash of the identifiers under test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/rova2u/routingRecords.h"

namespace nQVTEST000 {

// A hash over a fixed list of identifiers, by position.
class tListHash final : public nQVTARNX100::iAttributeHash {
 public:
  explicit tListHash(std::vector<uint32_t> ids) : mIds(std::move(ids)) {}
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

inline const uint8_t kRouteDeviceTail[8] = {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58};
inline const nQVHUXO100::tGUID kRouteDevice(0x5EED0001, 0x0002, 0x0003, kRouteDeviceTail);

class tRouteFixture : public ::testing::Test {
 protected:
  explicit tRouteFixture(std::vector<uint32_t> ids) : mHash(std::move(ids)) {}
  void SetUp() override {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kRouteDevice, u"Dev1");
    mMap.initialize(nullptr, &mHash, mStatus);
    mFactory.createTerminalUtilities(mUtilities, mStatus);
    ASSERT_EQ(mStatus.getCode(), 0);
  }
  void TearDown() override {
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }

  // The route requests compiled since the last call.
  std::vector<nQVROVA220::tRouteRequest> takeRequests() {
    auto all = nQVROVA220::routeRequests();
    std::vector<nQVROVA220::tRouteRequest> fresh(all.begin() + static_cast<std::ptrdiff_t>(mSeen), all.end());
    mSeen = all.size();
    return fresh;
  }
  // How often the named member of the route specifier was called.
  size_t callsOf(const char* operation, uint32_t specifier = 1) const {
    size_t n = 0;
    for (const auto& c : nQVROVA220::routingCallsOf(nQVROVA220::tRoutingObjectKind::routeSpecifier, specifier)) {
      if (c.operation == operation && !c.ignored) ++n;
    }
    return n;
  }

  nQVTRAX100::tStatus2 mStatus;
  tListHash mHash;
  nQVTARNX100::tMFXAttributeMap mMap;
  nQVROVA220::tRoutingSettingsManager mManager;
  nQVSWERVE000::tROVARoutingFactory mFactory{&mManager, mStatus};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> mUtilities;
  size_t mSeen = 0;
};

inline std::u16string text(const nQVSTL100::tWString& s) { return std::u16string(s.data(), s.size()); }

}  // namespace nQVTEST000
