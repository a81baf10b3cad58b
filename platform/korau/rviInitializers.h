// The initializer interfaces through which the timing-ASIC library's counter
// and frequency-output experts have a device family give the attributes of a
// counter or frequency-output task their defaults and ranges.  The experts
// create an implementing class by its registered name, cast it to one of
// these interfaces and call its operations on their attribute provider.
//
// Every operation returns nothing and reports through its status, the last
// argument.  Arguments named `ignored` are passed by the experts and not read
// by the family's classes.
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/tObject.h"
#include "platform/korau/tKORACaps.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

namespace nQVKORAX100 {

// The counter initializer: three task-level operations, then one per counter
// task kind.  `counter` is the counter index; kinds 2 and 10 come in three
// forms (1, 2, 3).
class QV_PLATFORM_API iCounterRVIInitializer : public nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCounterRVIInitializer* object, const void* token);

  using tCaps = nQVKORARLP100::tKORACaps;
  using tProvider = nQVQATA200::iAttributeProvider;
  using tStatus = nQVTRAX100::tStatus2;

  virtual void initializeDeviceAttributes(uint64_t ignored, tProvider* provider, tStatus& status) = 0;
  virtual void initializeTimingAttributes(uint64_t ignored, tProvider* provider, tStatus& status) = 0;
  virtual void initializeChannelAttributes(uint64_t ignored, uint64_t ignored2, tProvider* provider,
                                           tStatus& status) = 0;
  virtual void initializeCounterKind1(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind2(uint32_t counter, uint32_t form, const tCaps* caps, tProvider* provider,
                                      tStatus& status) = 0;
  virtual void initializeCounterKind3(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind4(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind5(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind6(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind7(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind8(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind9(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeCounterKind10(uint32_t counter, uint32_t form, const tCaps* caps, tProvider* provider,
                                       tStatus& status) = 0;
};

// The frequency-output initializer.
class QV_PLATFORM_API iFREQOUTRVIInitializer : public nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iFREQOUTRVIInitializer* object, const void* token);

  using tCaps = nQVKORARLP100::tKORACaps;
  using tProvider = nQVQATA200::iAttributeProvider;
  using tStatus = nQVTRAX100::tStatus2;

  virtual void initializeDeviceAttributes(uint64_t ignored, tProvider* provider, tStatus& status) = 0;
  virtual void initializeChannelAttributes(const tCaps* caps, tProvider* provider, tStatus& status) = 0;
  virtual void initializeTimingAttributes(const tCaps* caps, tProvider* provider, tStatus& status) = 0;
};

}  // namespace nQVKORAX100
