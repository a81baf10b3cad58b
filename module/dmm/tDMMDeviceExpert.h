// The device expert of a multimeter.  A multimeter task has one channel and
// no clocks, so this one object is the task's device expert, its timing
// expert (one sample-timing attribute that allows one value), the provider
// of the meter's data terminal and of the task's control operations, and it
// names the task's synchronization strategy.  A product's subclass creates
// the channel expert, verifies and commits, and lists the control
// operations.
#pragma once

#include <cstdint>
#include "module/runtime/constants/attributeIDs.h"

#include "module/dmm/tDMMChannelExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/tDMMSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tVector.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/vtxa/enumerations.h"

namespace nQVTARNX100 {

class tDMMDeviceExpert : public virtual nQVQATA200::iDeviceExpert,
                         public virtual nQVQATA200::iTimingExpert,
                         public virtual nQVQUIB200::iTerminalProviderExpert,
                         public virtual nQVQATA200::iControlProviderExpert,
                         public virtual nQVQATA200::iSupportedSyncStrategies {
 public:
  QV_BROKER_CLASS(tDMMDeviceExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  static constexpr uint32_t kRawDataWidth = 8;  // one f64 value per sample

  tDMMDeviceExpert() noexcept;
  ~tDMMDeviceExpert() override;

  // ---- the device expert, in the framework's order ----
  nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass& interfaceClass, nQVTRAX100::tStatus2& status);
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  void setPeer(nQVQATA200::iDeviceExpert* peer, nQVTRAX100::tStatus2& status);
  void addDependent(nQVHUXO100::tObject* dependent, nQVTRAX100::tStatus2& status);
  virtual nQVQATA200::iChannelExpert* createChannelExpert(
      const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
      nQVTRAX100::tStatus2& status) = 0;
  void destroyChannelExpert(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  virtual void verifyAndCommit(nQVTRAX100::tStatus2& status) = 0;
  virtual void updateStreamDescription(const nQVOBLA100::tEnvironmentID& environment, uint32_t primitiveID,
                                       nQVTRAX100::tStatus2& status) = 0;

  // The platform's names of the same operations.
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                            nQVTRAX100::tStatus2& status) override {
    return queryInterface(interfaceClass, status);
  }
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                               nQVTRAX100::tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID, nQVTRAX100::tStatus2&) override {
    return nullptr;
  }
  void setParentExpert(nQVQATA200::iDeviceExpert* peer, nQVTRAX100::tStatus2& status) override {
    setPeer(peer, status);
  }
  void addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) override {
    addDependent(child != nullptr ? static_cast<nQVHUXO100::tObject*>(child) : nullptr, status);
  }
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            nQVTRAX100::tStatus2& status) override {
    return createChannelExpert(name, configuration, status);
  }
  void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) override {
    destroyChannelExpert(name, status);
  }
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter&, nQVTRAX100::tStatus2&) const override {}
  void analyzeChannels(nQVTRAX100::tStatus2&) override {}
  void analyzeTiming(nQVTRAX100::tStatus2&) override {}
  void compile(nQVTRAX100::tStatus2& status) override { verifyAndCommit(status); }

  // ---- the timing expert ----
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) override;
  // The same look-up for those that ask an attribute provider.
  nQVQATA200::iAttributeProvider& attributeProvider() noexcept { return mProvider; }

  // ---- the data terminal and the synchronization strategy ----
  void getTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& changed, nQVTRAX100::tStatus2& status);
  void provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& changed, nQVTRAX100::tStatus2& status) override {
    getTerminals(adder, changed, status);
  }
  void getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector, nQVTRAX100::tStatus2& status) override;

  // ---- what the subclass and the tests read ----
  const nQVHUXO100::tGUID& getDeviceGUID() const noexcept { return mDeviceGUID; }
  const nQVTARNRLP100::tProductDescriptorRecord* getProductRecord() const noexcept { return mProduct; }
  tDMMChannelExpert* getChannelExpert() const noexcept { return mChannel; }
  const nQVQUIB200::tTerminal& getTerminal() const noexcept { return mTerminal; }
  uint32_t isTerminalChanged() const noexcept { return mTerminalChanged; }
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType>& sampleTimingType() noexcept { return mSampleTimingType; }
  tSettingsManager<nQVTARNR100::tDMMSettings>& dmmSettings() noexcept { return mDMMSettings; }
  const nQVQUIB200::iStreamFlavor* getStreamFlavor() const noexcept { return mStreamFlavor; }
  const nQVSTL100::tVector<nQVHUXO100::tObject*>& getDependents() const noexcept { return mDependents; }

 protected:
  void _updateTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t primitiveID,
                       const nQVQUIB200::iStreamFlavor* flavor, nQVTRAX100::tStatus2& status);
  // Asks the device object for its GUID (0x80040309 becomes -50401).
  void _queryDeviceGUID(nQVHUXO100::tGUID& guid, nQVTRAX100::tStatus2& status) const;

  // A member, never allocated alone; its deleting destructor frees through
  // the platform allocator all the same.
  class tTimingAttributeProvider final : public nQVQATA200::iAttributeProvider, public nQVKEVA100::tHeapObject {
   public:
    explicit tTimingAttributeProvider(tDMMDeviceExpert& owner) noexcept : mOwner(owner) {}
    nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID, const char16_t*, nQVTRAX100::tStatus2&) override {
      return nullptr;
    }
    nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;

   private:
    tDMMDeviceExpert& mOwner;
  };

  nQVHUXO100::tGUID mDeviceGUID;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;  // not owned
  nQVQATA200::iDeviceExpert* mPeer = nullptr;      // not owned
  nQVSTL100::tVector<nQVHUXO100::tObject*> mDependents;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  tDMMChannelExpert* mChannel = nullptr;  // owned
  nQVSTL100::tWString mChannelName;
  nQVQUIB200::tTerminal mTerminal;
  uint32_t mTerminalChanged = 1;
  nQVQUIB200::iStreamFlavor* mStreamFlavor = nullptr;  // owned; freed through its factory
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType> mSampleTimingType{
      nQVTARNR100::nAttributes::kSampleTimingType};
  tSettingsManager<nQVTARNR100::tDMMSettings> mDMMSettings;
  tTimingAttributeProvider mProvider{*this};
};

}  // namespace nQVTARNX100
