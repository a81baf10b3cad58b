// An input route that is inverted when its edge attribute holds the
// falling edge.
#pragma once

#include "module/expertbase/routes/tInputRouteExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

// The internalClockIsDefault argument that makes the internal clock the
// route's default source.
inline constexpr uint32_t kInternalClockIsDefault = 1;

class tEdgeInvertibleInputRouteExpert : public tInputRouteExpert {
 public:
  tEdgeInvertibleInputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                  nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                                  uint32_t sourceAttributeID, uint32_t edgeAttributeID, tMFXAttributeMap& map,
                                  nQVTRAX100::tStatus2& status, uint32_t internalClockIsDefault);
  ~tEdgeInvertibleInputRouteExpert() override = default;

  // Routes the source, inverted by the edge, then qualifies the attribute's
  // source.
  virtual void compileInvertedRoute(const tTerminalName& source, const tTerminalName& destination,
                                    const nQVSTL100::tString& group, nQVTRAX100::tStatus2& status);
  virtual void compileInvertedInputRouteNoGroup(const tTerminalName& destination, nQVTRAX100::tStatus2& status);
  virtual void compileInvertedRouteNoGroup(const tTerminalName& source, const tTerminalName& destination,
                                           nQVTRAX100::tStatus2& status);
  // The input route, inverted by the edge.
  void compileInvertedInputRoute(const tTerminalName& destination, const nQVSTL100::tString& group,
                                 nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttributeEnum<nQVVTXA100::tEdge>& getEdge() noexcept { return mEdge; }

 private:
  uint32_t _edgeModifier(nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttributeEnum<nQVVTXA100::tEdge> mEdge;
};

}  // namespace nQVTARNX100
