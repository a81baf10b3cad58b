/*
 * Passes a value along a chain of scaler links: this link applies its own scaling and calls its
 * parent or peer with the same direction. The parent link has to be bound beforehand, while the
 * peer is looked up by the first scale that starts without an error.
 */
#include "module/expertbase/channels/tChannelExpertScaler.h"
#include "module/runtime/registration/tokenCast.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

QV_REGISTER_ABSTRACT_CLASS(tChannelExpertScaler, "nQVTARNX100::tChannelExpertScaler", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES(nQVQATA200::iChannelExpertScaler));

nQVQATA200::iChannelExpertScaler* scalerOf(nQVHUXO100::tObject* object) {
  return nQVTARNR100::tokenCast<nQVQATA200::iChannelExpertScaler>(object);
}

tChannelExpertScaler::tChannelExpertScaler(nQVQATA200::iChannelExpert* parent, tStatus2& status) {
  // A constructor cannot reach a derived override, so the qualified call names the version that
  // runs here.
  tChannelExpertScaler::bindParentScaler(parent, status);
}

tChannelExpertScaler::~tChannelExpertScaler() {
  mParentScaler = nullptr;
  mPeerScaler = nullptr;
  mPeerBound = 0;
}

void tChannelExpertScaler::bindParentScaler(nQVQATA200::iChannelExpert* parent, tStatus2& status) {
  if (status.isFatal() || parent == nullptr) return;
  mParentScaler = scalerOf(parent->queryInterface(nQVQATA200::iChannelExpertScaler::staticClass(), status));
}

double tChannelExpertScaler::scale(double value, uint32_t selector, uint32_t direction, uint32_t option,
                                   uint32_t* flagOut, tStatus2& status) {
  if (status.isFatal()) return value;
  if (mPeerBound == 0) {
    bindPeerScaler(status);
    // Set even when no peer was found, so the lookup is made once and scale does not notice a peer
    // attached later.
    mPeerBound = 1;
  }
  // Direction 3 undoes 0, and 1 undoes 2, by running the inverse steps in the opposite order. If
  // this link doubles and the peer adds 1, direction 0 takes 3 to 6 and then 7; direction 3 takes
  // 7 to 6 and then 3.
  switch (direction) {
    case 0: {
      const double own = scaleValue(value, selector, option, flagOut, status);
      return mPeerScaler != nullptr ? mPeerScaler->scale(own, selector, 0, option, flagOut, status) : own;
    }
    case 1: {
      const double own = unscaleValue(value, selector, option, flagOut, status);
      return mParentScaler != nullptr ? mParentScaler->scale(own, selector, 1, option, flagOut, status) : own;
    }
    case 2:
      if (mParentScaler != nullptr) value = mParentScaler->scale(value, selector, 2, option, flagOut, status);
      return scaleValue(value, selector, option, flagOut, status);
    case 3:
      if (mPeerScaler != nullptr) value = mPeerScaler->scale(value, selector, 3, option, flagOut, status);
      return unscaleValue(value, selector, option, flagOut, status);
    default:
      return value;
  }
}

}  // namespace nQVTARNX100
