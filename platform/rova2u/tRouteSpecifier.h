// A route request of the routing library: a source terminal, one or more
// destinations, signal modifiers and groups, compiled into the route that
// the task commits and uncommits through two control operations.
//
// The stand-in records every call and every compiled request (routingRecords.h).
// Control operations (frozen here): after a successful compile, and until
// release, the specifier expects control operations; commit is
// {kRouteControlPrimitiveBase + serial, kCommitRouteCode} and uncommit the
// same with kUncommitRouteCode; otherwise {0xFFFFFFFF, 0}.
//
// Every operation does nothing (and answers 0 or {0xFFFFFFFF, 0}) when the
// status already holds an error.
#pragma once

#include "platform/joltu/tControlOperation.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/rova2u/routingTypes.h"

namespace nQVROVA220 {

inline constexpr uint32_t kRouteControlPrimitiveBase = 0x52000000u;
inline constexpr uint32_t kCommitRouteCode = 1;
inline constexpr uint32_t kUncommitRouteCode = 2;

struct tRouteSpecifierState;

class QV_PLATFORM_API tRouteSpecifier {
 public:
  tRouteSpecifier(iPrimitiveSettingsManager& manager, nQVTRAX100::tStatus2& status);
  ~tRouteSpecifier();
  tRouteSpecifier(const tRouteSpecifier&) = delete;
  tRouteSpecifier& operator=(const tRouteSpecifier&) = delete;

  void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status);
  void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status);
  void setSource(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setSource(const tWide& terminal, nQVTRAX100::tStatus2& status);
  void setSource(const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setDestination(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setDestination(const tWide& terminal, nQVTRAX100::tStatus2& status);
  void setDestination(const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setDestinations(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                       const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status);
  void setDestinations(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status);
  void setDestinations(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status);
  void setSignalModifiers(uint32_t modifiers, nQVTRAX100::tStatus2& status);
  void setPreferredTriggerGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status);
  void bounceOffPreferredTriggerGroup(uint32_t bounce, nQVTRAX100::tStatus2& status);
  void attachAttributeToPolarity(int32_t attributeID, nQVTRAX100::tStatus2& status);
  void detachAttributeFromPolarity(nQVTRAX100::tStatus2& status);
  void attachAttributeToSource(int32_t attributeID, nQVTRAX100::tStatus2& status);
  void detachAttributeFromSource(nQVTRAX100::tStatus2& status);
  void attachAttributeToDestination(int32_t attributeID, nQVTRAX100::tStatus2& status);
  void detachAttributeFromDestination(nQVTRAX100::tStatus2& status);
  void setCompileEnabled(uint32_t enabled, nQVTRAX100::tStatus2& status);
  void setErrorOnIdenticalTerminals(uint32_t error, nQVTRAX100::tStatus2& status);
  void compile(nQVTRAX100::tStatus2& status);
  uint32_t expectsControlOperations(nQVTRAX100::tStatus2& status);
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status);
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status);
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status);
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status);
  void release(nQVTRAX100::tStatus2& status);
  void setPassthroughTerminalGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status);

  // The specifier's number in the records (1, 2, … in creation order); 0
  // when its construction failed.
  uint32_t serial() const noexcept { return mSerial; }

 private:
  uint32_t mSerial = 0;
  tRouteSpecifierState* mState = nullptr;
};

}  // namespace nQVROVA220
