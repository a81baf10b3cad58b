// The task's face towards its experts: the primitive settings manager that
// deploys settings objects to their supervisors, control operations, and the
// task's state queries.
//
// The operations are declared once, by name, in iPrimitiveSettingsManager;
// iTaskFacade is the same set of operations under the task's own identity.
// An expert holding the task facade can hand it to a settings manager, and
// one that cast the task to iPrimitiveSettingsManager reaches every
// operation.  Every operation does nothing (and answers its neutral value)
// when the status already holds an error.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"

namespace nQVTRAX100 {
class tStatus2;
}
namespace nQVOBLA100 {
class iPrimitiveSettings;
class tEnvironmentID;
class tFixedSizeControlParameterBlock;
struct tControlOperation;
}  // namespace nQVOBLA100

namespace nQVQATA200 {

class QV_PLATFORM_API iPrimitiveSettingsManager : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iPrimitiveSettingsManager* object, const void* token);

  // Runtime primitive identifiers.
  virtual uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2& status) = 0;
  virtual void releaseRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) = 0;

  // Settings deployed for a named supervisor in an environment.
  virtual void addSettings(const nQVOBLA100::iPrimitiveSettings& settings,
                           const nQVSTL100::tString& supervisorClassName, const nQVOBLA100::tEnvironmentID& environment,
                           nQVTRAX100::tStatus2& status) = 0;
  virtual void removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment,
                              nQVTRAX100::tStatus2& status) = 0;
  // changed tells whether anything the supervisor depends on changed.
  virtual void updateSettings(const nQVOBLA100::iPrimitiveSettings& settings,
                              const nQVOBLA100::tEnvironmentID& environment, uint32_t changed,
                              nQVTRAX100::tStatus2& status) = 0;

  // A numbered control operation with optional in and out blocks (null: none).
  virtual void control(const nQVOBLA100::tControlOperation& operation, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                       nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) = 0;

  // The task's yes/no check; what each answer means is the caller's.
  virtual bool check(nQVTRAX100::tStatus2& status) = 0;
  // Where the task's configuration is stored.
  virtual nQVSTL100::tWString getStorageLocation(nQVTRAX100::tStatus2& status) = 0;
  // Whether attribute changes are refused at the moment.
  virtual bool areAttributesLocked(nQVTRAX100::tStatus2& status) = 0;
  virtual bool isReady(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getState(nQVTRAX100::tStatus2& status) = 0;
  // Whether the task runs its primitives in kernel mode.
  virtual bool isKernelMode(nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API iTaskFacade : public virtual iPrimitiveSettingsManager {
 public:
  static const void* const ___classID;
  // Answers for iTaskFacade, iPrimitiveSettingsManager and tObject.
  static void* ___CPPKRLCast(iTaskFacade* object, const void* token);
};

}  // namespace nQVQATA200
