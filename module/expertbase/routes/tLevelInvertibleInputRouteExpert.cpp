#include "module/expertbase/routes/tLevelInvertibleInputRouteExpert.h"

#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTRAX100::tStatus2;
namespace nValues = nQVTARNR100::nValues;

tLevelInvertibleInputRouteExpert::tLevelInvertibleInputRouteExpert(
    const void* unused, nQVSWERVE000::iRoutingFactory& factory, nQVSWERVE000::iTerminalUtilities* utilities,
    const nQVHUXO100::tGUID* device, uint32_t /*unusedSourceID*/, uint32_t /*unusedLevelID*/, tMFXAttributeMap& map,
    tStatus2& status)
    : tInputRouteExpert(unused, factory, utilities, device, kPauseTriggerSourceID, map, status, 0),
      mLevel(kPauseTriggerLevelID) {
  if (status.isFatal()) return;
  map.registerAttribute(&mLevel, status);
  if (status.isNotFatal() && mRouteSpecifier) {
    mRouteSpecifier->attachAttributeToPolarity(static_cast<int32_t>(kPauseTriggerLevelID), status);
  }
}

uint32_t tLevelInvertibleInputRouteExpert::_flip(uint32_t modifiers) const noexcept {
  if (mInvertSense == 0) return modifiers;
  return modifiers == kInvertSignal ? 0 : kInvertSignal;
}

void tLevelInvertibleInputRouteExpert::compileRoute(const tTerminalName& source, const tTerminalName& destination,
                                                    uint32_t modifiers, const nQVSTL100::tString& group,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  tRouteExpert::compileRoute(source, destination, _flip(modifiers), group, status);
}

void tLevelInvertibleInputRouteExpert::compileRouteNoGroup(const tTerminalName& source,
                                                           const tTerminalName& destination, uint32_t modifiers,
                                                           tStatus2& status) {
  if (status.isFatal()) return;
  tRouteExpert::compileRoute(source, destination, _flip(modifiers), knEmpty, status);
}

void tLevelInvertibleInputRouteExpert::compileInputRoute(const tTerminalName& destination, uint32_t modifiers,
                                                         const nQVSTL100::tString& group, tStatus2& status) {
  if (status.isFatal()) return;
  tInputRouteExpert::compileInputRoute(destination, _flip(modifiers), group, status);
}

void tLevelInvertibleInputRouteExpert::compileInputRouteNoGroup(const tTerminalName& destination, uint32_t modifiers,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  tInputRouteExpert::compileInputRoute(destination, _flip(modifiers), knEmpty, status);
}

void tLevelInvertibleInputRouteExpert::compileInvertedInputRoute(const tTerminalName& destination,
                                                                 const nQVSTL100::tString& group, tStatus2& status) {
  if (destination.allocationFailed()) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  if (status.isFatal()) return;
  mLevel._invokeRetrievalStrategy(status);
  const bool inverting = mLevel.getEffectiveValue() == nValues::kLevelLow;
  uint32_t m = inverting ? kInvertSignal : 0;
  if (status.isNotFatal() && mInvertSense != 0) m = inverting ? 0 : kInvertSignal;
  tInputRouteExpert::compileInputRoute(destination, m, group, status);
}

void tLevelInvertibleInputRouteExpert::compileInvertedInputRouteNoGroup(const tTerminalName& destination,
                                                                        tStatus2& status) {
  compileInvertedInputRoute(destination, knEmpty, status);
}

}  // namespace nQVTARNX100
