// The channel expert of clocked digital I/O: the data-transfer attributes
// of both sides, the filter switch, six filter attributes on every line,
// the product's channel initializer, the user-mode port check and the
// group values copied back from the device node.
#pragma once

#include <cstdint>

#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxa/enumerations.h"
#include "platform/wixou/tDigChannelExpert.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;

// tCDIOChannelGroup looks these attributes up by identifier and casts what it gets to a signed or
// unsigned 32-bit attribute. A transfer attribute of any other type would stop the group's compile
// with kStatusWrongInterface.
class tCDIOChannelExpert : public nQVWIXO100::tDigChannelExpert {
 public:
  QV_BROKER_CLASS(tCDIOChannelExpert);

  // A line of the channel with its six filter attributes, which the
  // channel owns.
  class tCDIOLineInfo : public nQVWIXO100::tDigChannelExpert::tDigLineInfo {
   public:
    QV_EXTENDS_PLATFORM_CLASS(tCDIOLineInfo, nQVWIXO100::tDigChannelExpert::tDigLineInfo);
    tCDIOLineInfo() noexcept = default;
    ~tCDIOLineInfo() override;

    // Readers must allow for null members: the group's filter pass takes a missing enable or input
    // filter as 0.
    tLineAttributes attributes;
  };

  tCDIOChannelExpert() noexcept;
  // Destroys the line attributes first, then the rest.
  ~tCDIOChannelExpert() override;

  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVWIXO100::tDigDeviceCapabilities* capabilities,
                  nQVWIXO100::tDigChannelExpert* parent, nQVWIXO100::tLineTree* lineTree,
                  const nQVSTL100::tWString& name, const nQVWIXO100::tDigChannelConfiguration& configuration,
                  nQVWIXO100::tDigDeviceExpert* deviceExpert, nQVTRAX100::tStatus2& status) override;
  void compile(nQVTRAX100::tStatus2& status) override;
  void setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status) override;
  void exportChannelAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) override;

  using nQVWIXO100::tDigChannelExpert::getAttributePtr;
  using nQVWIXO100::tDigChannelExpert::queryChannelAttributePtr;
  // Declaring an override hides the base's other overloads of that name, which is why the using
  // declarations stand above. For the filter switch, the channel group takes a null result without
  // a fatal status to mean that the channel has no such attribute.
  nQVQATA200::tAttributeBase* queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                       nQVTRAX100::tStatus2& status) override;
  void queryChannelAttributePtr(nQVVTXA100::tAttributeID id, nQVWIXO100::tAttributeList& list,
                                nQVTRAX100::tStatus2& status) override;
  void queryChannelAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& context,
                                nQVWIXO100::tAttributeList& list, nQVTRAX100::tStatus2& status) override;
  // The channel group calls this for each row of its attribute table and gives up at the first
  // fatal status, so each transfer identifier of the group's direction has to be answered here.
  nQVQATA200::tAttributeBase* getAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  void* queryChannelExpertInterfaceChainToParent(const void* token, nQVTRAX100::tStatus2& status) override;
  void* queryInterfaceViaPeer(const void* token, nQVTRAX100::tStatus2& status) override;

  tDigLineInfo* _createLineInfo(nQVTRAX100::tStatus2& status) override;
  void _destroyLineInfo(tDigLineInfo* info) override;
  void _setMemMapDefaultAndRange(nQVQATA200::tAttribute<uint32_t>& attribute, nQVTRAX100::tStatus2& status) override;
  void _destroyLineAttributes() override;

  // The pointer starts out null, so callers must be ready for a channel that has no node yet.
  tCDIODeviceNode* getDeviceNode() const noexcept { return mDeviceNode; }
  uint32_t getBusType() const noexcept { return mBusType; }
  uint32_t getUserModePortFlag() const noexcept { return mUserModePortFlag; }
  // 0 input, 1 output, after resolving it once.
  uint32_t resolveDirection(nQVTRAX100::tStatus2& status);
  // Just tests the inherited flag and resolves nothing, so it can be asked on a const channel.
  bool isDirectionUnresolved() const noexcept { return mDirectionUnresolved != 0; }

 private:
  nQVQATA200::tAttributeBase* _ownAttribute(nQVVTXA100::tAttributeID id) noexcept;
  bool _createLineAttributes(tCDIOLineInfo& info, nQVTRAX100::tStatus2& status);
  void _exportLineLists(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status);
  // Calls f with each of the channel's transfer attributes, in declaration
  // order.
  template <class F>
  void _forEachTransferAttribute(F&& f) {
    // The casts give the braced list a single element type, which could not be deduced from the
    // differing attribute types. The list is kept by hand, four input attributes and then five
    // output ones, so a new transfer attribute is not visited until it is added here.
    // mFilterSwitch is not part of it.
    for (nQVQATA200::tAttributeBase* a : {static_cast<nQVQATA200::tAttributeBase*>(&mInputTransferMechanism),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mInputTransferCondition),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mInputUSBTransferCount),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mInputUSBTransferSize),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mOutputTransferMechanism),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mOutputTransferCondition),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mOutputUSBTransferCount),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mOutputUSBTransferSize),
                                          static_cast<nQVQATA200::tAttributeBase*>(&mOutputOnboardOnly)}) {
      // f is called as an lvalue and not forwarded, because forwarding could move from it on the
      // first call and leave nothing for the later ones.
      f(a);
    }
  }

  tCDIODeviceNode* mDeviceNode = nullptr;
  // Input and output keep separate attributes under separate identifiers, and the group's
  // consistency check reads just the set of its own direction.
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDataTransferActiveTransferMode> mInputTransferMechanism{
      nQVTARNR100::nAttributes::kDigitalInputTransferMechanism};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tInputDataTransferCondition> mInputTransferCondition{
      nQVTARNR100::nAttributes::kDigitalInputTransferCondition};
  // The first channel's count becomes the group value; a later channel conflicts if an application
  // set a different count there. An input group without channels takes the product's USB default,
  // or 0 when there is none.
  nQVQATA200::tAttribute<uint32_t> mInputUSBTransferCount{nQVTARNR100::nAttributes::kDigitalInputUSBTransferCount};
  nQVQATA200::tAttribute<uint32_t> mInputUSBTransferSize{nQVTARNR100::nAttributes::kDigitalInputUSBTransferSize};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDataTransferActiveTransferMode> mOutputTransferMechanism{
      nQVTARNR100::nAttributes::kDigitalOutputTransferMechanism};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOutputDataTransferCondition> mOutputTransferCondition{
      nQVTARNR100::nAttributes::kDigitalOutputTransferCondition};
  nQVQATA200::tAttribute<uint32_t> mOutputUSBTransferCount{nQVTARNR100::nAttributes::kDigitalOutputUSBTransferCount};
  nQVQATA200::tAttribute<uint32_t> mOutputUSBTransferSize{nQVTARNR100::nAttributes::kDigitalOutputUSBTransferSize};
  // This one has no input counterpart, hence five rows in the group's output table against four in
  // the input table.
  nQVQATA200::tAttribute<uint32_t> mOutputOnboardOnly{
      nQVTARNR100::nAttributes::kDigitalOutputOnboardOnly};  // regenerate from onboard memory only
  uint32_t mBusType = 2;
  uint32_t mUserModePortFlag = 0;
  // The group reads this for input channels. With 0, lines pass on to the filter checks whatever
  // their enables say; with any other value, a line needs a filter enable or trigger filter enable
  // that is not 0.
  nQVQATA200::tAttribute<uint32_t> mFilterSwitch{nQVTARNR100::nAttributes::kFilterSwitch};
};

}  // namespace nQVTARNX100
