#include "module/expertbase/channels/tScalingChannelExpert.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

QV_REGISTER_ABSTRACT_CLASS(tScalingChannelExpert, "nQVTARNX100::tScalingChannelExpert",
                           QV_MODULE_BASES(tChannelExpertScaler), QV_PLATFORM_BASES(nQVQATA200::iChannelExpertScaler));

tScalingChannelExpert::tScalingChannelExpert(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                                             nQVQATA200::iChannelExpert* parent, tStatus2& status)
    : tChannelExpert(name, taskFacade, parent, status), tChannelExpertScaler(parent, status) {}

tScalingChannelExpert::~tScalingChannelExpert() {
  mParentScaler = nullptr;
  mPeerScaler = nullptr;
}

void tScalingChannelExpert::initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                                       nQVQATA200::iChannelExpert* parent, tStatus2& status) {
  tChannelExpert::initialize(name, taskFacade, parent, status);
  bindParentScaler(parent, status);
}

nQVHUXO100::tObject* tScalingChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                                              tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!nQVQATA200::isSameClass(interfaceClass, nQVQATA200::iChannelExpertScaler::staticClass())) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iChannelExpertScaler*>(this));
}

void tScalingChannelExpert::bindPeerScaler(tStatus2& status) {
  if (status.isFatal() || mPeer == nullptr) return;
  mPeerScaler = scalerOf(mPeer->queryInterfaceViaPeer(nQVQATA200::iChannelExpertScaler::staticClass(), status));
}

}  // namespace nQVTARNX100
