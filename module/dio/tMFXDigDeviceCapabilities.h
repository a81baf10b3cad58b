// The digital capabilities of a device of this family: the platform's view
// of the device (identity, name, ports and channels) plus the product
// descriptor record, from which come the per-subdevice supervisor names and
// whether a subdevice can be driven from user mode.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVTARNX100 {

class tMFXDigDeviceCapabilities : public nQVWIXO100::tDigDeviceCapabilities {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tMFXDigDeviceCapabilities, nQVWIXO100::tDigDeviceCapabilities);

  tMFXDigDeviceCapabilities() noexcept = default;
  ~tMFXDigDeviceCapabilities() override;

  // The platform's initialization, then the product record found by the
  // device's product identifier (-223747 when the product table lacks it).
  void initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) override;

  // The product record; -50004 and null when there is none.
  const nQVTARNRLP100::tProductDescriptorRecord* getCaps(nQVTRAX100::tStatus2& status) const;
  // The class names of the subdevice's immediate and user-mode immediate
  // supervisors; -50004 and an empty string without a record, a digital
  // block or an entry for the subdevice.
  nQVSTL100::tString getSupervisorName(uint32_t subdevice, nQVTRAX100::tStatus2& status) const;
  nQVSTL100::tString getUserModeSupervisorName(uint32_t subdevice, nQVTRAX100::tStatus2& status) const;
  // The subdevice's entry of the product's digital block, or null (nothing
  // recorded).
  const nQVTARNRLP100::tDigitalPortEntry* findPortEntry(uint32_t subdevice) const noexcept;

 protected:
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
};

}  // namespace nQVTARNX100
