// Turns what the analog trigger sub-expert computed for the comparator into
// the analog trigger settings, deploys them and supplies the control
// operations that address them.  Two hooks let another strategy adapt the
// DAC's code range and the conversion of levels into codes.
#pragma once

#include <cstdint>

#include "module/expertbase/toolbox/f64k.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNRLP100 {
struct tProductDescriptorRecord;
}

namespace nQVTARNX100 {

struct tAnalogTriggerSourceContext;
using tControlOperationCollector = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

// Deleted through its virtual destructor, it frees through the platform
// allocator (tHeapObject).
class iAnalogTriggerSettingsStrategy : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iAnalogTriggerSettingsStrategy() = default;
  virtual void initialize(nQVQATA200::iPrimitiveSettingsManager* settingsManager,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, const nQVHUXO100::tGUID* device,
                          nQVTRAX100::tStatus2& status) = 0;
  virtual void adjustCodeRange(tF64kRange& codeRange, const tAnalogTriggerSourceContext* context,
                               nQVTRAX100::tStatus2& status) = 0;
  // 1 when the strategy produced the code (and the quantized level).
  virtual uint32_t convertLevel(const tAnalogTriggerSourceContext* context, double level, double* quantizedLevel,
                                double* code, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSettings(uint32_t sourceSelection, int32_t mode, uint32_t code1, uint32_t code2,
                           uint32_t channelValue, uint32_t acCoupled, nQVTRAX100::tStatus2& status) = 0;
  virtual void clear(nQVTRAX100::tStatus2& status) = 0;
  virtual void deploy(nQVTRAX100::tStatus2& status) = 0;
  virtual void addControlOperation(uint32_t code, tControlOperationCollector& collector,
                                   nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVTARNX100
