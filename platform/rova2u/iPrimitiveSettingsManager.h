// The routing library's view of the task's primitive settings manager: the
// object route and terminal-operation specifiers are built on, which tells
// whether the task's runtime runs on another host and names that host.
//
// tRoutingSettingsManager is a plain implementation whose answers are set by
// its owner (fixtures, the host program).
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVROVA220 {

class QV_PLATFORM_API iPrimitiveSettingsManager : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iPrimitiveSettingsManager* object, const void* token);

  // Non-zero when the runtime is on a remote host.
  virtual uint32_t isRuntimeRemote(nQVTRAX100::tStatus2& status) = 0;
  // The runtime's host name.
  virtual void getRuntimeHostName(nQVSTL100::tWString& hostOut, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tRoutingSettingsManager : public virtual nQVHUXO100::tObject,
                                                public virtual iPrimitiveSettingsManager {
 public:
  static const void* const ___classID;

  tRoutingSettingsManager() noexcept = default;
  ~tRoutingSettingsManager() override;

  // Both answer nothing (0, the host untouched) when the status holds an error.
  uint32_t isRuntimeRemote(nQVTRAX100::tStatus2& status) override;
  void getRuntimeHostName(nQVSTL100::tWString& hostOut, nQVTRAX100::tStatus2& status) override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  // ---- answers ----
  uint32_t remote = 0;
  nQVSTL100::tWString hostName;
  uint32_t remoteQueries = 0;
  uint32_t hostNameQueries = 0;
};

}  // namespace nQVROVA220
