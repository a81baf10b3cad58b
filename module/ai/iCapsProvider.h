// The device experts' answer to the product descriptor record of their
// device, asked by the experts stacked in front of them (accessories).
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"

namespace nQVTARNX100 {

class iCapsProvider : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iCapsProvider);
  ~iCapsProvider() override = default;

  virtual const nQVTARNRLP100::tProductDescriptorRecord* getCaps() = 0;
};

}  // namespace nQVTARNX100
