// The export to the terminals of the list 6381 with the polarity attribute
// 6382: the signal is inverted for the inverting polarity, unless the
// owner's source is inverted already (then the other way round).
#pragma once

#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

class tInvertibleOutputRouteExpert : public tOutputRouteExpert {
 public:
  // The two identifiers are not used: the attributes are 6381 and 6382.
  tInvertibleOutputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                               nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                               uint32_t unusedTerminalsID, uint32_t unusedPolarityID, tMFXAttributeMap& map,
                               nQVTRAX100::tStatus2& status);
  ~tInvertibleOutputRouteExpert() override = default;

  virtual void compileInvertedExport(const tTerminalName& source, nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttributeEnum<nQVVTXA100::tPolarity>& getPolarity() noexcept { return mPolarity; }
  // Set by the owner when the signal it exports is inverted already.
  uint32_t sourceInverted = 0;

 private:
  nQVQATA200::tAttributeEnum<nQVVTXA100::tPolarity> mPolarity;
};

}  // namespace nQVTARNX100
