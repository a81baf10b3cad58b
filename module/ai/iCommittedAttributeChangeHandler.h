// Through this interface the interval and terminal sub-experts of a channel
// tell the digitizer about a range or terminal change committed while the
// task runs, so that it can reprogram the running front end.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/expertbase/caps/tPhysicalValue.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

class iCommittedAttributeChangeHandler {
 public:
  virtual void changeChannelRange(const nQVSTL100::tWString& channelName, const nQVTARNRLP100::tInterval* interval,
                                  nQVTRAX100::tStatus2& status) = 0;
  virtual void changeChannelTerminals(const nQVSTL100::tWString& channelName, uint32_t positiveInput,
                                      uint32_t negativeInput, nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iCommittedAttributeChangeHandler() = default;
};

}  // namespace nQVTARNX100
