#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"

#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTRAX100::tStatus2;
namespace nValues = nQVTARNR100::nValues;

tEdgeInvertibleInputRouteExpert::tEdgeInvertibleInputRouteExpert(
    const void* unused, nQVSWERVE000::iRoutingFactory& factory, nQVSWERVE000::iTerminalUtilities* utilities,
    const nQVHUXO100::tGUID* device, uint32_t sourceAttributeID, uint32_t edgeAttributeID, tMFXAttributeMap& map,
    tStatus2& status, uint32_t internalClockIsDefault)
    : tInputRouteExpert(unused, factory, utilities, device, sourceAttributeID, map, status, internalClockIsDefault),
      mEdge(edgeAttributeID) {
  if (status.isFatal()) return;
  map.registerAttribute(&mEdge, status);
  if (status.isNotFatal() && mRouteSpecifier) {
    mRouteSpecifier->attachAttributeToPolarity(static_cast<int32_t>(edgeAttributeID), status);
  }
}

uint32_t tEdgeInvertibleInputRouteExpert::_edgeModifier(tStatus2& status) {
  mEdge._invokeRetrievalStrategy(status);
  return mEdge.getEffectiveValue() == nValues::kEdgeFalling ? kInvertSignal : 0;
}

void tEdgeInvertibleInputRouteExpert::compileInvertedRoute(const tTerminalName& source,
                                                           const tTerminalName& destination,
                                                           const nQVSTL100::tString& group, tStatus2& status) {
  if (destination.allocationFailed()) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  if (status.isFatal()) return;
  compileRoute(source, destination, _edgeModifier(status), group, status);
  if (status.isNotFatal()) _qualifySource(status);
}

void tEdgeInvertibleInputRouteExpert::compileInvertedInputRoute(const tTerminalName& destination,
                                                                const nQVSTL100::tString& group, tStatus2& status) {
  if (destination.allocationFailed()) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  if (status.isFatal()) return;
  tInputRouteExpert::compileInputRoute(destination, _edgeModifier(status), group, status);
}

void tEdgeInvertibleInputRouteExpert::compileInvertedInputRouteNoGroup(const tTerminalName& destination,
                                                                       tStatus2& status) {
  compileInvertedInputRoute(destination, knEmpty, status);
}

void tEdgeInvertibleInputRouteExpert::compileInvertedRouteNoGroup(const tTerminalName& source,
                                                                  const tTerminalName& destination, tStatus2& status) {
  compileInvertedRoute(source, destination, knEmpty, status);
}

}  // namespace nQVTARNX100
