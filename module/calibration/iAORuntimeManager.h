// The calibration's way to drive one AO channel with raw DAC codes.  The
// calibration manager creates the implementation the product's calibration
// descriptor names through the object broker.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

class iAORuntimeManager : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iAORuntimeManager);
  virtual void initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                          const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) = 0;
  // The calibration passes (channel, 0, bipolar flag, 0, AO range code, 0).
  virtual void configure(uint32_t channel, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6,
                         nQVTRAX100::tStatus2& status) = 0;
  // One raw sample to the channel.
  virtual void write(uint32_t channel, uint16_t code, nQVTRAX100::tStatus2& status) = 0;
  virtual void release(nQVTRAX100::tStatus2& status) = 0;
  virtual void finish(nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVTARNR100
