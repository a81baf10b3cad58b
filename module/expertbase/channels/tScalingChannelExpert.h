// The base of the channel experts whose values pass through a scale: a
// channel expert and its scaling link in one object.  Derived experts
// supply their own link's scaleValue and unscaleValue.
#pragma once

#include "module/expertbase/channels/tChannelExpert.h"
#include "module/expertbase/channels/tChannelExpertScaler.h"

namespace nQVTARNX100 {

class tScalingChannelExpert : public tChannelExpert, public tChannelExpertScaler {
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
};

}  // namespace nQVTARNX100
