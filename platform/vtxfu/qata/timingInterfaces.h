// The framework's timing-expert interfaces: the timing expert of a task,
// through which the framework finds the expert's attributes and exports the
// values an application set, and the expert that waits for the next sample
// clock of a hardware-timed single-point task.
#pragma once

#include "platform/huxou/objectStream.h"
#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVQATA200 {

class QV_PLATFORM_API iTimingExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  // Answers for iTimingExpert, then as tObject does.
  static void* ___CPPKRLCast(iTimingExpert* object, const void* token);

  // The attribute registered under the identifier, or null (also when the
  // status already holds an error).
  virtual nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) = 0;
  // Writes every attribute value an application set.
  virtual void exportUserDesiredValues(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) = 0;
  // Adds, in the expert's order, the identifier of every attribute it has;
  // getAttribute answers each of them.  An expert that does not enumerate
  // its attributes adds none (the default).
  virtual void enumerateAttributeIDs(tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status);
};

class QV_PLATFORM_API iWaitForNextSampleClockExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  // Answers for iWaitForNextSampleClockExpert, then as tObject does.
  static void* ___CPPKRLCast(iWaitForNextSampleClockExpert* object, const void* token);

  // Blocks until the next sample clock or until the time-out (seconds); sets
  // isLate when the wait found the sample late.
  virtual void waitForNextSampleClock(double timeout, uint32_t* isLate, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVQATA200
