// The device expert of an accessory connection whose accessory carries a
// cold-junction-compensation sensor: its parent, the device's real device
// expert, creates each AI channel, and a CJC channel expert stands in front
// of it.  The expert knows which channel of the connector carries the
// sensor ("ai0", "ai16", "ai7", ...).
#pragma once

#include <cstdint>

#include "module/ai/tCJCAccessoryChannelExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {

class tCJCAccessoryDeviceExpert final : public nQVQATA200::iDeviceExpert, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tCJCAccessoryDeviceExpert);
  tCJCAccessoryDeviceExpert() = default;
  ~tCJCAccessoryDeviceExpert() override;

  // iDeviceExpertAccessor
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass&, nQVTRAX100::tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                               nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // iDeviceExpert
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  void setParentExpert(nQVQATA200::iDeviceExpert* parent, nQVTRAX100::tStatus2&) override { mParent = parent; }
  void addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            nQVTRAX100::tStatus2& status) override;
  void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) override;
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void analyzeChannels(nQVTRAX100::tStatus2& status) override;
  void analyzeTiming(nQVTRAX100::tStatus2&) override {}
  void compile(nQVTRAX100::tStatus2& status) override;

  const nQVSTL100::tWString& cjcChannelName() const noexcept { return mCJCChannelName; }
  size_t channelCount() const noexcept { return mChannels.size(); }

 private:
  void _makeCJCChannelName(nQVTRAX100::tStatus2& status);

  nQVQATA200::iDeviceExpert* mParent = nullptr;
  nQVSTL100::tVector<nQVQATA200::iDeviceExpert*> mChildren;
  nQVSTL100::tVector<tCJCAccessoryChannelExpert*> mChannels;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  uint32_t mAccessoryProductNumber = 0;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVSTL100::tWString mCJCChannelName;
};

// The number of the channel that carries the sensor of an accessory cabled
// to the named connector ("Connector N", compared exactly) of a device of
// that product: the connector-table entries ahead of the connector's first
// entry (or of the first unnamed one), plus the accessory's CJC channel
// offset.
uint64_t cjcChannelNumber(const nQVTARNRLP100::tProductDescriptorRecord& productRecord,
                          const nQVSTL100::tWString& connector, uint32_t accessoryProductNumber);

}  // namespace nQVTARNX100
