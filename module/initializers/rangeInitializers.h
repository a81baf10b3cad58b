// The attribute-range initializers created by class name: the accessory
// channel range initializers that the cold-junction accessory channel
// expert creates from its accessory record, the sensor range initializers
// named by a channel's attribute 6436, and the multimeter sensor channel's.
// Each applies one constant entry list and holds no state.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

// Bases: the interface, then tObject as a virtual base.
#define QV_ACCESSORY_RANGE_INITIALIZER(T)                                                                   \
  class T : public nQVQATA200::iAttributeRangeInitializer, public virtual nQVHUXO100::tObject {             \
   public:                                                                                                  \
    QV_BROKER_CLASS(T);                                                                                     \
    void initializeRanges(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) override; \
  }

namespace nQVTARNX100 {

QV_ACCESSORY_RANGE_INITIALIZER(tAccKCJCChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccKAIChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccLCJCChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccLAIChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccMCJCChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccMAIChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccNCJCChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccNAIChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRAutoZeroChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRCJCChanARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRAIChanCJC0ARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRAIChanCJC1ARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRAIChanCJC2ARI);

QV_ACCESSORY_RANGE_INITIALIZER(tAccKCJCSensorARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccLCJCSensorARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccNCJCSensorARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccMCJCSensorARI);
QV_ACCESSORY_RANGE_INITIALIZER(tAccRCJCSensorARI);

namespace nICTempSensor {
QV_ACCESSORY_RANGE_INITIALIZER(tSensorChannelARI);
}

namespace nDMMSensor {
// The multimeter channel's: the interface itself is a virtual base.
class tSensorChannelARI : public virtual nQVQATA200::iAttributeRangeInitializer {
 public:
  QV_BROKER_CLASS(tSensorChannelARI);
  void initializeRanges(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) override;
};
}  // namespace nDMMSensor

}  // namespace nQVTARNX100

#undef QV_ACCESSORY_RANGE_INITIALIZER
