// The timing-ASIC library's question to the device-family module: the
// timing-ASIC capabilities of a product, by identifier or by model name.
// Slots 0 to 5 are the broker's object operations; the two questions
// follow in slots 6 and 7.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/korau/tKORACaps.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKORAR100 {

class QV_PLATFORM_API iKORACapsResolver : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iKORACapsResolver* object, const void* token);

  virtual nQVKORARLP100::tKORACaps* getCapsByProductID(const void* unused, uint32_t productID,
                                                       nQVTRAX100::tStatus2& status) = 0;  // 6
  virtual nQVKORARLP100::tKORACaps* getCapsByProductName(const char* modelName,
                                                         nQVTRAX100::tStatus2& status) = 0;  // 7

 protected:
  ~iKORACapsResolver() override = default;
};

}  // namespace nQVKORAR100
