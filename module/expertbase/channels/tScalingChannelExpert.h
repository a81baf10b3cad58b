// The base of the channel experts whose values pass through a scale: a
// channel expert and its scaling link in one object.  Derived experts
// supply their own link's scaleValue and unscaleValue.
#pragma once

#include "module/expertbase/channels/tChannelExpert.h"
#include "module/expertbase/channels/tChannelExpertScaler.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tScalingChannelExpert : public tChannelExpert, public tChannelExpertScaler {
 public:
  QV_BROKER_CLASS(tScalingChannelExpert);
  // Both bases free through the platform allocator; the broker object's
  // operators are the ones used.
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  tScalingChannelExpert() noexcept = default;
  tScalingChannelExpert(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                        nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status);
  ~tScalingChannelExpert() override;

  // The channel expert's initialize, then the parent's link is bound.
  void initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                  nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status) override;
  // Answers the scaler part for the scaler interface's class.
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                         nQVTRAX100::tStatus2& status) override;
  // Asks along the peers for a scaler; the answer (possibly null) becomes
  // the peer link.
  void bindPeerScaler(nQVTRAX100::tStatus2& status) override;

  // Checks that the range attribute's requested value lies within the device
  // range (within the tolerance).  When it does not, the error names the
  // channel's attribute of the same identifier (alternateAttributeID when
  // the peer's scale reverses the limits), its value and the limits scaled
  // through the peer, and lists the scale attributes that were changed.
  // checkFlag selects the degenerate-scale test and the scale-name attribute.
  void verifyScaling(nQVQATA200::tAttribute<double>& rangeAttribute, const tF64kRange& deviceRange, double tolerance,
                     nQVTRAX100::tStatus2& status, uint32_t alternateAttributeID, uint32_t checkFlag);
};

// The report for a value that lies within its scaled limits while the device
// range is exceeded: -200537 naming the scale when it has a name, else
// -200535 when the effective value lies beyond the device end on the side the
// flag gives, else -200536.  Nothing is reported for a value outside the
// scaled limits.  The first argument is not used.
void reportScalingRangeError(const void* unused, nQVQATA200::tAttribute<double>& reportedAttribute, double value,
                             double scaledLow, double scaledHigh, nQVQATA200::iAttributeProvider* channelProvider,
                             double deviceLow, double deviceHigh, uint32_t lowSideFlag, nQVTRAX100::tStatus2& status,
                             uint32_t checkFlag);

// Adds the attribute to the description (166 identifier, 83 effective value,
// a line break) when its requested value differs from its default, and
// sets changed.
void reportChangedScalingAttribute(uint32_t attributeID,
                                   nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description,
                                   nQVQATA200::iAttributeProvider& channelProvider, uint32_t& changed,
                                   nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
