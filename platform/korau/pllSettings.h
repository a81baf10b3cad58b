// The timing ASIC's phase-locked loop as the experts see it: the settings
// object that keeps the PLL locked to an external reference clock, deployed
// to the PLL supervisor of the timing-ASIC runtime, the state the runtime
// reports back about the lock, and the resource and supervisor names of the
// timing-ASIC runtime.
//
// Serialized form of the settings (frozen here): the resource identifier,
// then the tPrimitiveSettings part.  The runtime data is not serialized: it
// is what the runtime side reports, not what the experts configure.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/tPrimitiveSettings.h"

namespace nQVKORAR100 {

namespace nResourceNames {
// The PLL of the device's timing ASIC.
inline constexpr char kPLLResource[] = "PLL";
// The subsystem whose stream circuit the mapped-I/O paths use.
inline constexpr char kSubsystemWithStreamCircuitMappedIO[] = "SubsystemWithStreamCircuitMappedIO";
}  // namespace nResourceNames

namespace nSupervisorNames {
// The supervisor that consumes tPLLSettings.
inline constexpr char kPLLSupervisor[] = "nQVKORAR100::tPLLSupervisor";
}  // namespace nSupervisorNames

// What the runtime reports about the PLL: a code that is 0 while the PLL
// can be configured, otherwise the error the runtime found (for example a
// reference clock it could not lock to).
class QV_PLATFORM_API tPLLRuntimeData {
 public:
  // Records the reported code (with the library's own component and
  // location) by the usual precedence; nothing when it is 0 or the status
  // already holds an error.  Every call is counted.
  void checkStatus(nQVTRAX100::tStatus2& status) const;

  int32_t reportedCode = 0;
  mutable uint32_t checks = 0;
};

class QV_PLATFORM_API tPLLSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  // Answers for tPLLSettings, then as tPrimitiveSettings does.
  static void* ___CPPKRLCast(tPLLSettings* object, const void* token);

  tPLLSettings();
  tPLLSettings(const tPLLSettings& other);
  tPLLSettings& operator=(const tPLLSettings& other);
  ~tPLLSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;

  // A new tPLLSettings with the same contents (the runtime data included),
  // or null.
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  // Both do nothing when the status already holds an error.
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  // The PLL resource of the device: {device GUID, kPLLResource, 0}.
  nQVOBLA100::tGeneralIdentifier resourceID;
  tPLLRuntimeData runtimeData;
};

}  // namespace nQVKORAR100
