#include "module/expertbase/routes/tInvertibleOutputRouteExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;
namespace nValues = nQVTARNR100::nValues;

tInvertibleOutputRouteExpert::tInvertibleOutputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                                           nQVSWERVE000::iTerminalUtilities* utilities,
                                                           const nQVHUXO100::tGUID* device,
                                                           uint32_t /*unusedTerminalsID*/,
                                                           uint32_t /*unusedPolarityID*/, tMFXAttributeMap& map,
                                                           tStatus2& status)
    : mPolarity(nQVTARNR100::nAttributes::kAdvancePulsePolarity) {
  if (status.isFatal()) return;
  initialize(unused, factory, utilities, device, nQVTARNR100::nAttributes::kAdvanceOutputTerminals, map, status);
  map.registerAttribute(&mPolarity, status);
  if (status.isNotFatal() && mRouteSpecifier) {
    mRouteSpecifier->attachAttributeToPolarity(static_cast<int32_t>(nQVTARNR100::nAttributes::kAdvancePulsePolarity),
                                               status);
  }
}

void tInvertibleOutputRouteExpert::compileInvertedExport(const tTerminalName& source, tStatus2& status) {
  if (source.allocationFailed()) nQVTARNR100::nQVKOALA_1_0::setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  if (status.isFatal()) return;
  mPolarity._invokeRetrievalStrategy(status);
  const bool inverting = mPolarity.getEffectiveValue() == nValues::kPolarityInverted;
  const uint32_t m = inverting ? (sourceInverted != 0 ? 0 : kInvertSignal) : (sourceInverted != 0 ? kInvertSignal : 0);
  compileExport(source, m, status, nullptr);
}

}  // namespace nQVTARNX100
