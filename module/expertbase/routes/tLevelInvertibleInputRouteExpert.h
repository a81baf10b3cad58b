// The pause-trigger route: an input route from the source attribute 4985
// whose inversion follows the level attribute 4992.  As built (invert sense
// set), a route requested without inversion is inverted and one requested
// inverted is not.
#pragma once

#include "module/expertbase/routes/tInputRouteExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

inline constexpr uint32_t kPauseTriggerSourceID = 4985;
inline constexpr uint32_t kPauseTriggerLevelID = 4992;

class tLevelInvertibleInputRouteExpert : public tInputRouteExpert {
 public:
  // The two identifiers are not used: the attributes are 4985 and 4992.
  tLevelInvertibleInputRouteExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                   nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                                   uint32_t unusedSourceID, uint32_t unusedLevelID, tMFXAttributeMap& map,
                                   nQVTRAX100::tStatus2& status);
  ~tLevelInvertibleInputRouteExpert() override = default;

  // These four flip the requested modifiers while the invert sense is set.
  void compileRoute(const tTerminalName& source, const tTerminalName& destination, uint32_t modifiers,
                    const nQVSTL100::tString& group, nQVTRAX100::tStatus2& status) override;
  void compileRouteNoGroup(const tTerminalName& source, const tTerminalName& destination, uint32_t modifiers,
                           nQVTRAX100::tStatus2& status) override;
  void compileInputRoute(const tTerminalName& destination, uint32_t modifiers, const nQVSTL100::tString& group,
                         nQVTRAX100::tStatus2& status) override;
  void compileInputRouteNoGroup(const tTerminalName& destination, uint32_t modifiers,
                                nQVTRAX100::tStatus2& status) override;

  // The input route, inverted by the level (and the invert sense).
  virtual void compileInvertedInputRoute(const tTerminalName& destination, const nQVSTL100::tString& group,
                                         nQVTRAX100::tStatus2& status);
  virtual void compileInvertedInputRouteNoGroup(const tTerminalName& destination, nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttributeEnum<nQVVTXA100::tLevel>& getLevel() noexcept { return mLevel; }
  uint32_t getInvertSense() const noexcept { return mInvertSense; }

 private:
  uint32_t _flip(uint32_t modifiers) const noexcept;

  nQVQATA200::tAttributeEnum<nQVVTXA100::tLevel> mLevel;
  uint32_t mInvertSense = 1;
};

}  // namespace nQVTARNX100
