// A route whose source comes from a source-terminal attribute of the task.
// The source is handed to the route specifier, in its fully qualified form,
// the first time the route is compiled and again after an explicit source
// or a change of the attribute.
#pragma once

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routes/tRouteExpert.h"

namespace nQVTARNX100 {

class tInputRouteExpert : public tRouteExpert {
 public:
  // With internalClockIsDefault set, an empty source and "OnboardClock"
  // mean the attribute's default source.  The first argument is not used.
  tInputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                    nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                    uint32_t sourceAttributeID, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status,
                    uint32_t internalClockIsDefault);
  ~tInputRouteExpert() override = default;

  virtual void compileInputRoute(const tTerminalName& destination, uint32_t modifiers, const nQVSTL100::tString& group,
                                 nQVTRAX100::tStatus2& status);
  virtual void compileInputRouteNoGroup(const tTerminalName& destination, uint32_t modifiers,
                                        nQVTRAX100::tStatus2& status);

  // Whether the name designates the default source (the onboard clock).
  uint32_t isDefaultSourceName(const tTerminalName& name, nQVTRAX100::tStatus2& status);
  // Whether the attribute's source is the default one.
  uint32_t isSourceDefault(nQVTRAX100::tStatus2& status);

  tTerminalAttribute& getSourceTerminal() noexcept { return mSourceTerminal; }
  const tTerminalName& getQualifiedDefaultSource() const noexcept { return mQualifiedDefaultSource; }

 protected:
  // Replaces the attribute's effective source by its qualified form.
  void _qualifySource(nQVTRAX100::tStatus2& status);
  bool _isDefaultSource(nQVTRAX100::tStatus2& status);
  bool _isVerified() const noexcept { return mSourceTerminal.getVerificationWord() != 0; }

  tTerminalAttribute mSourceTerminal;
  tTerminalName mQualifiedDefaultSource;
  uint32_t mInternalClockIsDefault;
};

// Stores value as the attribute's effective copy; -50352 at the attribute's
// line 445 when the copy cannot be made.
void setEffectiveTerminal(tTerminalAttribute& attribute, const tTerminalName& value, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
