// Tells the hardware configuration library which device experts serve an
// analog-input physical channel: the channel's own device first, then a
// connection device expert for a connection accessory on the channel's
// connector (or for the device's own built-in terminals) and a CJC device
// expert for each accessory whose cold-junction sensor is present.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/kelpu/tMHWConfiguration.h"

namespace nQVTARNX100 {

class tChildAccessoriesPhysicalChannelMapper final : public nQVKELP100::iParentPhysicalChannelMapper,
                                                     public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tChildAccessoriesPhysicalChannelMapper);
  tChildAccessoriesPhysicalChannelMapper() = default;
  ~tChildAccessoriesPhysicalChannelMapper() override = default;

  void getChildComponents(nQVKELP100::tMHWConfiguration& configuration, const nQVKELP100::_tComponentInfo& parent,
                          nQVSTL100::tVector<nQVKELP100::_tComponentInfo>& components,
                          nQVTRAX100::tStatus2& status) override;
};

// The components after the parent for an AI channel of a device of that
// product: the steps of getChildComponents once the device's product
// record is known.
void appendAccessoryComponents(nQVKELP100::tMHWConfiguration& configuration, const nQVKELP100::_tComponentInfo& parent,
                               const nQVTARNRLP100::tProductDescriptorRecord& productRecord,
                               nQVSTL100::tVector<nQVKELP100::_tComponentInfo>& components,
                               nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
