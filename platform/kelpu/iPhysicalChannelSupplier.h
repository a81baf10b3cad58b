// The interface through which the hardware configuration library asks a
// device family for the physical channels of a device.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/huxou/tObject.h"
#include "platform/kelpu/tPhysicalChannelInfo.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKELP100 {

class tMHWConfiguration;

class QV_PLATFORM_API iPhysicalChannelSupplier : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iPhysicalChannelSupplier* object, const void* token);

  // Appends one channel information object per physical channel of the device.
  virtual void supply(const nQVHUXO100::tGUID& device, nQVSTL100::tVector<tPhysicalChannelInfo>& out,
                      tMHWConfiguration& configuration, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVKELP100
