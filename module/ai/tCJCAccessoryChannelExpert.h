// The channel expert in front of an AI channel on the connector of an
// accessory with a cold-junction-compensation sensor: it adds the
// accessory's CJC attributes (their defaults and ranges from the range
// initializers of the accessory's CJC list) and passes the wrapped
// channel's input expression on.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/tChannelExpert.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVTARNX100 {

class tCJCAccessoryChannelExpert final : public tChannelExpert,
                                         public virtual nQVQUIB200::iInputProviderExpert,
                                         public virtual nQVQATA200::iAttributeProvider {
 public:
  QV_BROKER_CLASS(tCJCAccessoryChannelExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;
  using tStringAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
  using tVectorAttribute = nQVQATA200::tAttribute<nQVQATA200::tDoubleVector>;

  static constexpr nQVVTXA100::tAttributeID kCJCUnitsID = 0x2FBA;
  static constexpr nQVVTXA100::tAttributeID kCoefficientsCID = 0x2FBC;
  static constexpr nQVVTXA100::tAttributeID kCoefficientsBID = 0x2FBB;

  // The empty instance the broker builds.
  tCJCAccessoryChannelExpert() noexcept;
  // The working channel: device is the accessory connection's store object
  // (passed by value, released on return), wrapped the AI channel it stands
  // in front of.
  tCJCAccessoryChannelExpert(nQVQATA200::iTaskFacade* task, nQVVTS000::IvtsObjectEZPtr device,
                             nQVQATA200::iChannelExpert* wrapped, const nQVSTL100::tWString& name,
                             const nQVQATA200::tPhysicalChannelConfiguration* configuration,
                             const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                             const nQVSTL100::tWString& cjcChannelName, nQVTRAX100::tStatus2& status);
  ~tCJCAccessoryChannelExpert() override;

  // iChannelExpert
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  // The own attribute for the seven identifiers, else the wrapped channel's
  // (for the channel side) or null (for the attribute-provider side).
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t* requester,
                                           nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                         nQVTRAX100::tStatus2& status) override;

  virtual void prepare(nQVTRAX100::tStatus2&) {}
  virtual void analyze(nQVTRAX100::tStatus2&) {}
  // Takes the wrapped channel's input expression (-89000 when it has no
  // input provider).
  virtual void fetchInputExpression(nQVTRAX100::tStatus2& status);

  // iInputProviderExpert
  void getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                          nQVTRAX100::tStatus2& status) override;

  tStringAttribute& cjcChannel() noexcept { return mCJCChannel; }
  tStringAttribute& sensorInitializer() noexcept { return mSensorInitializer; }

 private:
  // The own attribute of that identifier, or null.
  nQVQATA200::tAttributeBase* _own(nQVVTXA100::tAttributeID id) noexcept;
  void _build(nQVTRAX100::tStatus2& status);

  nQVVTS000::IvtsObjectEZPtr mDevice;
  const nQVQUIB200::iInputExpression* mInputExpression = nullptr;
  tStringAttribute mCJCChannel;
  nQVQATA200::tAttribute<int32_t> mCJCSource;
  tStringAttribute mSensorInitializer;
  nQVQATA200::tAttribute<int32_t> mCJCCapability;
  nQVQATA200::tAttribute<int32_t> mCJCUnits;
  tVectorAttribute mCoefficientsC;
  tVectorAttribute mCoefficientsB;
  uint32_t mInputFlag = 0;
  uint32_t mAccessoryProductNumber = 0;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
};

}  // namespace nQVTARNX100
