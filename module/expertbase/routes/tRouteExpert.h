// One signal route of a task: a source terminal routed to one or more
// destinations through a route specifier of the routing facade, and the
// route's commit and uncommit control operations for the owner's list.
#pragma once

#include "module/expertbase/routes/routeAttributes.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/vtxfu/qata/iItemAdder.h"

namespace nQVTARNX100 {

using tControlOperationList = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

// The name that means the device's own clock where an empty source does too.
inline constexpr char16_t kOnboardClockName[] = u"OnboardClock";
// Whether a source name means the device's own clock.
inline bool meansOnboardClock(const tTerminalName& name) { return name.empty() || name == kOnboardClockName; }
// The modifier that asks the routing library to invert the signal.
inline constexpr uint32_t kInvertSignal = 2;

// Deleted through its virtual destructor, it frees through the platform
// allocator (tHeapObject).
class tRouteExpert : public nQVKEVA100::tHeapObject {
 public:
  tRouteExpert() noexcept = default;
  virtual ~tRouteExpert() = default;
  tRouteExpert(const tRouteExpert&) = delete;
  tRouteExpert& operator=(const tRouteExpert&) = delete;

  // Keeps the device and the utilities and gets a route specifier whose
  // default device is the device.  The first argument is not used.
  void initialize(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                  nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                  nQVTRAX100::tStatus2& status);

  virtual void compileMultiDestinationRoute(const tTerminalName& source, const tTerminalList& destinations,
                                            uint32_t modifiers, const nQVSTL100::tString& group,
                                            nQVTRAX100::tStatus2& status);
  virtual void compileRoute(const tTerminalName& source, const tTerminalName& destination, uint32_t modifiers,
                            const nQVSTL100::tString& group, nQVTRAX100::tStatus2& status);
  virtual void compileMultiDestinationRouteNoGroup(const tTerminalName& source, const tTerminalList& destinations,
                                                   uint32_t modifiers, nQVTRAX100::tStatus2& status);
  virtual void compileRouteNoGroup(const tTerminalName& source, const tTerminalName& destination, uint32_t modifiers,
                                   nQVTRAX100::tStatus2& status);
  virtual void addCommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status);
  virtual void addUncommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status);

  nQVSWERVE000::iRouteSpecifierImpl* getRouteSpecifier() const noexcept { return mRouteSpecifier.get(); }
  uint32_t isSourceDirty() const noexcept { return mSourceDirty; }
  // Makes the next input-route compilation take the source again.
  void markSourceDirty() noexcept { mSourceDirty = 1; }

 protected:
  // The route's commit or uncommit operation, when the specifier expects
  // control operations.
  void _addRouteOperation(bool commit, tControlOperationList& list, nQVTRAX100::tStatus2& status);

  const nQVHUXO100::tGUID* mDevice = nullptr;                      // not owned
  nQVSWERVE000::iTerminalUtilities* mTerminalUtilities = nullptr;  // not owned
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iRouteSpecifierImpl> mRouteSpecifier;
  uint32_t mSourceDirty = 1;
};

// The device, or the null GUID when there is none.
const nQVHUXO100::tGUID& deviceOrNull(const nQVHUXO100::tGUID* device);

}  // namespace nQVTARNX100
