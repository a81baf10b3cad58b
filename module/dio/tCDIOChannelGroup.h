// The channel group of clocked digital I/O: the data-transfer attributes of
// the channels of one direction must agree; the agreed values, with
// whether an application set them, go into the device node.  The input
// group also checks the per-line filter attributes and rebuilds the device
// node's filter line specifications.
#pragma once

#include <cstdint>

#include "module/runtime/registration/brokerClass.h"
#include "platform/wixou/tChannelGroup.h"

namespace nQVTARNX100 {

class tCDIODeviceNode;

class tCDIOChannelGroup : public nQVWIXO100::tChannelGroup {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tCDIOChannelGroup, nQVWIXO100::tChannelGroup);

  tCDIOChannelGroup() noexcept = default;
  ~tCDIOChannelGroup() override;

  // The base's, then the USB defaults from the product's bus descriptor.
  void initialize(nQVWIXO100::tDigDeviceCapabilities* capabilities,
                  const nQVSTL100::tVector<nQVWIXO100::tDigChannelExpert*>& channels, nQVWIXO100::tLineTree* lineTree,
                  nQVTRAX100::tStatus2& status) override;
  void compile(nQVTRAX100::tStatus2& status) override;

  uint32_t getInputUSBDefault() const noexcept { return mInputUSBDefault; }
  uint32_t getOutputUSBDefault() const noexcept { return mOutputUSBDefault; }

 private:
  void _checkDirection(bool input, nQVTRAX100::tStatus2& status);
  void _buildFilterLines(tCDIODeviceNode& node, const nQVHUXO100::tObject* filterSwitch, nQVTRAX100::tStatus2& status);

  uint32_t mInputUSBDefault = 0;
  uint32_t mOutputUSBDefault = 0;
};

}  // namespace nQVTARNX100
