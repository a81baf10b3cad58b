// The device expert of a connection accessory (a terminal or connector
// block) or of a device's own built-in terminals: its parent, the device's
// real device expert, creates each AI channel, and a connection channel
// expert in front of it answers the channel's wiring attributes in the
// accessory's terms (the accessory's name, its pin numbers in place of AI
// ground terminals).
#pragma once

#include <cstdint>

#include "module/ai/accessoryTable.h"
#include "module/ai/iCapsProvider.h"
#include "module/expertbase/channels/tChannelExpert.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// Takes another channel expert in its constructor and is a tChannelExpert itself, so a caller can
// hold it wherever it would hold the wrapped one.
class tConnectionChannelExpert final : public tChannelExpert {
 public:
  using tStringAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

  // A constructor has no return value to fail with, so problems come back in status, which the
  // caller has to check before using the object.
  tConnectionChannelExpert(nQVQATA200::iTaskFacade* task, nQVQATA200::iChannelExpert* wrapped,
                           const nQVSTL100::tWString& name, uint32_t accessoryProductNumber,
                           const nQVTARNRLP100::tProductDescriptorRecord* productRecord, nQVTRAX100::tStatus2& status);
  // Defined out of line because tWiring is only declared in this header, and deleting mWiring
  // needs the complete type.
  ~tConnectionChannelExpert() override;

  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  // Answers null for every class and leaves the status alone, so null here means "no interface of
  // its own" and not an error.
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass&, nQVTRAX100::tStatus2&) override { return nullptr; }

  // Only reads the flag and never starts the preparation, so asking is cheap and changes nothing.
  bool isWiringReady() const noexcept { return mWiringReady != 0; }

 private:
  // Declared without its layout, so code that includes this header can pass the pointer around but
  // not look inside.
  struct tWiring;
  void _prepareWiring(nQVTRAX100::tStatus2& status);
  tStringAttribute* _own(nQVVTXA100::tAttributeID id) noexcept;

  const tAccessoryRecord* mAccessory = nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  uint32_t mAccessoryProductNumber = 0;
  // Starts at 0 and is separate from mWiring, so a non-null pointer alone does not tell that the
  // wiring is ready.
  uint32_t mWiringReady = 0;
  tWiring* mWiring = nullptr;  // owned, made on the first request
};

// Both iCapsProvider and tObject are virtual bases, so a base class that also derives virtually
// from tObject shares one tObject with this class instead of adding a second.
class tConnectionDeviceExpert final : public nQVQATA200::iDeviceExpert,
                                      public virtual iCapsProvider,
                                      public virtual nQVHUXO100::tObject {
 public:
  // The broker can make the object with no arguments, so it starts empty: parent, task and product
  // are null until the setup calls fill them.
  QV_BROKER_CLASS(tConnectionDeviceExpert);
  tConnectionDeviceExpert() = default;
  ~tConnectionDeviceExpert() override;

  // iDeviceExpertAccessor
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                            nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                               nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // iDeviceExpert
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  // The parent makes the real channels, so it has to be set before createChannel can deliver one.
  void setParentExpert(nQVQATA200::iDeviceExpert* parent, nQVTRAX100::tStatus2& status) override;
  void addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            nQVTRAX100::tStatus2& status) override;
  void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) override;
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  // This phase and the two after it do nothing and leave the status as it was, so an earlier error
  // passes through unchanged.
  void analyzeChannels(nQVTRAX100::tStatus2&) override {}
  void analyzeTiming(nQVTRAX100::tStatus2&) override {}
  void compile(nQVTRAX100::tStatus2&) override {}
  // iCapsProvider
  const nQVTARNRLP100::tProductDescriptorRecord* getCaps() override { return mProduct; }

  size_t channelCount() const noexcept { return mChannels.size(); }

 private:
  nQVQATA200::iDeviceExpert* mParent = nullptr;
  nQVSTL100::tVector<nQVQATA200::iDeviceExpert*> mChildren;
  // Holds the concrete type and not iChannelExpert, so isWiringReady can be called on an entry
  // without a cast.
  nQVSTL100::tVector<tConnectionChannelExpert*> mChannels;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  // getCaps returns this pointer as it is, so its callers get null until the product is known.
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
};

}  // namespace nQVTARNX100
