// The framework's question to a driver client whose device has
// programmable power-up states: the class name of the device expert that
// serves them.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVQATA200 {

class QV_PLATFORM_API iDigitalPowerupStatesAccessor : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDigitalPowerupStatesAccessor* object, const void* token);

  virtual void getPowerupStatesExpertClassName(nQVSTL100::tString& className, nQVTRAX100::tStatus2& status) = 0;  // 0

 protected:
  ~iDigitalPowerupStatesAccessor() override = default;
};

}  // namespace nQVQATA200
