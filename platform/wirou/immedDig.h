// The immediate-digital supervisor interface of the counter and digital
// runtime library and the primitive it hands out.
#pragma once

#include "platform/joltu/primitiveSupervision.h"

namespace nQVWIPA100 {

// Static reads and writes of digital lines, one bit per line.
class QV_PLATFORM_API iImmedDigPrim {
 public:
  // The lines under the mask; returns 1.
  virtual uint32_t read(uint32_t mask, uint32_t* value, nQVTRAX100::tStatus2& status) = 0;  // slot 0
  // Drives the lines under the mask; whether the status holds no error.
  virtual bool write(uint32_t mask, uint32_t value, nQVTRAX100::tStatus2& status) = 0;  // slot 1
  virtual void unsupportedOperation2(nQVTRAX100::tStatus2& status) = 0;                 // slot 2
  virtual ~iImmedDigPrim();                                                             // slot 3
};

}  // namespace nQVWIPA100

namespace nQVWIRO100 {

class QV_PLATFORM_API iImmedDigPrimSup : public virtual nQVOBLA100::iPrimitiveSupervisor {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iImmedDigPrimSup* object, const void* token);
  virtual nQVWIPA100::iImmedDigPrim* getPrimitive(nQVTRAX100::tStatus2& status) = 0;  // slot 11
};

}  // namespace nQVWIRO100
