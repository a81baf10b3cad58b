// One link of a channel's scaling chain.  The links of a parent channel, a
// channel and its peer form a chain: forward scaling runs parent, self,
// peer; reverse scaling runs peer, self, parent.  The parent's link is bound
// when the scaler is built (or initialized) with a parent, the peer's link
// on the first scale.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/channelInterfaces.h"

namespace nQVTARNX100 {

class tChannelExpertScaler : public virtual nQVQATA200::iChannelExpertScaler {
 public:
  QV_BROKER_CLASS(tChannelExpertScaler);

  tChannelExpertScaler() noexcept = default;
  // Binds the parent's link when the status holds no error and there is a parent.
  tChannelExpertScaler(nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status);
  ~tChannelExpertScaler() override;
  tChannelExpertScaler(const tChannelExpertScaler&) = delete;
  tChannelExpertScaler& operator=(const tChannelExpertScaler&) = delete;

  // Asks the parent for its scaler; the answer (possibly null) becomes the
  // parent link.  Nothing changes with an error or without a parent.
  virtual void bindParentScaler(nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status);
  // This link's forward and reverse scaling of one value; the value comes
  // back unchanged when the status holds an error.
  virtual double scaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                            nQVTRAX100::tStatus2& status) = 0;
  virtual double unscaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                              nQVTRAX100::tStatus2& status) = 0;
  virtual void bindPeerScaler(nQVTRAX100::tStatus2& status) = 0;

  // Directions: 0 own scaleValue, then on through the peer; 1 own
  // unscaleValue, then on through the parent; 2 through the parent, then own
  // scaleValue; 3 through the peer, then own unscaleValue; any other value
  // leaves the value unchanged.  The peer is bound on the first call.
  double scale(double value, uint32_t selector, uint32_t direction, uint32_t option, uint32_t* flagOut,
               nQVTRAX100::tStatus2& status) override;

  nQVQATA200::iChannelExpertScaler* getParentScaler() const noexcept { return mParentScaler; }
  nQVQATA200::iChannelExpertScaler* getPeerScaler() const noexcept { return mPeerScaler; }
  uint32_t isPeerBound() const noexcept { return mPeerBound; }

 protected:
  nQVQATA200::iChannelExpertScaler* mParentScaler = nullptr;  // not owned
  uint32_t mPeerBound = 0;
  nQVQATA200::iChannelExpertScaler* mPeerScaler = nullptr;  // not owned
};

// The scaler part of a broker object that an interface query answered, or null.
nQVQATA200::iChannelExpertScaler* scalerOf(nQVHUXO100::tObject* object);

}  // namespace nQVTARNX100
