#include "module/expertbase/routes/tInputRouteExpert.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

namespace {
using nQVTARNR100::kStatusMemoryFull;

// The lines the reports of this file carry.
constexpr uint32_t kLineDefaultSourceBuffer = 37;
// The attribute header's line of a failed copy of a terminal name.
constexpr uint32_t kLineTerminalCopy = 445;

}  // namespace

void setEffectiveTerminal(tTerminalAttribute& attribute, const tTerminalName& value, tStatus2& status) {
  setEffectiveString(attribute, value, kLineTerminalCopy, status);
}

tInputRouteExpert::tInputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                     nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                                     uint32_t sourceAttributeID, tMFXAttributeMap& map, tStatus2& status,
                                     uint32_t internalClockIsDefault)
    : mSourceTerminal(sourceAttributeID), mInternalClockIsDefault(internalClockIsDefault) {
  mQualifiedDefaultSource.reserve(1);
  if (mQualifiedDefaultSource.allocationFailed())
    setStatus(status, kStatusMemoryFull, kInputRouteExpertPath, kLineDefaultSourceBuffer);
  if (status.isFatal()) return;
  initialize(unused, factory, utilities, device, status);
  checkTerminalCopies(mSourceTerminal, status);
  map.registerAttribute(&mSourceTerminal, status);
  if (status.isNotFatal() && mRouteSpecifier) {
    mRouteSpecifier->attachAttributeToSource(static_cast<int32_t>(sourceAttributeID), status);
  }
}

bool tInputRouteExpert::_isDefaultSource(tStatus2& status) {
  if (status.isFatal()) return true;
  mSourceTerminal._invokeRetrievalStrategy(status);
  if (mInternalClockIsDefault == 0) return false;
  return meansOnboardClock(mSourceTerminal.getEffectiveValue());
}

void tInputRouteExpert::_qualifySource(tStatus2& status) {
  mSourceTerminal._invokeRetrievalStrategy(status);
  if (mTerminalUtilities == nullptr) return;
  tTerminalName qualified;
  mTerminalUtilities->qualifyTerminalName(mSourceTerminal.getEffectiveValue(), deviceOrNull(mDevice), qualified,
                                          status);
  if (status.isNotFatal() && !(qualified == mSourceTerminal.getEffectiveValue())) {
    setEffectiveTerminal(mSourceTerminal, qualified, status);
  }
}

void tInputRouteExpert::compileInputRoute(const tTerminalName& destination, uint32_t modifiers,
                                          const nQVSTL100::tString& group, tStatus2& status) {
  if (destination.allocationFailed()) setBareCode(status, kStatusMemoryFull);
  if (status.isFatal() || !mRouteSpecifier) return;
  nQVSWERVE000::iRouteSpecifierImpl& r = *mRouteSpecifier;
  if (!_isVerified() || mSourceDirty != 0) {
    if (_isDefaultSource(status) && status.isNotFatal() &&
        !(mSourceTerminal.getDefaultValue() == mSourceTerminal.getEffectiveValue())) {
      setEffectiveTerminal(mSourceTerminal, mSourceTerminal.getDefaultValue(), status);
    }
    mSourceTerminal._invokeRetrievalStrategy(status);
    r.setSource(mSourceTerminal.getEffectiveValue(), status);
    _qualifySource(status);
    if (status.isNotFatal()) mSourceTerminal.setVerificationWord(1);
    if (status.isNotFatal()) mSourceDirty = 0;
  }
  if (status.isNotFatal()) r.setPassthroughTerminalGroupName(group, status);
  if (status.isNotFatal()) r.setDestination(destination, status);
  if (status.isNotFatal()) r.setSignalModifiers(modifiers, status);
  if (status.isNotFatal()) r.setErrorOnIdenticalTerminals(1, status);
  if (status.isNotFatal()) r.compile(status);
}

void tInputRouteExpert::compileInputRouteNoGroup(const tTerminalName& destination, uint32_t modifiers,
                                                 tStatus2& status) {
  compileInputRoute(destination, modifiers, knEmpty, status);
}

uint32_t tInputRouteExpert::isDefaultSourceName(const tTerminalName& name, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (mInternalClockIsDefault != 0 && meansOnboardClock(name)) return 1;
  if (mTerminalUtilities == nullptr) return 0;
  const tTerminalName* reference = &mSourceTerminal.getDefaultValue();
  if (_isVerified()) {
    if (mQualifiedDefaultSource.empty()) {
      mTerminalUtilities->qualifyTerminalName(mSourceTerminal.getDefaultValue(), deviceOrNull(mDevice),
                                              mQualifiedDefaultSource, status);
    }
    reference = &mQualifiedDefaultSource;
  }
  return mTerminalUtilities->isSameTerminal(name, *reference, deviceOrNull(mDevice), status) != 0 ? 1 : 0;
}

uint32_t tInputRouteExpert::isSourceDefault(tStatus2& status) {
  if (status.isFatal()) return 0;
  mSourceTerminal._invokeRetrievalStrategy(status);
  return isDefaultSourceName(mSourceTerminal.getEffectiveValue(), status);
}

}  // namespace nQVTARNX100
