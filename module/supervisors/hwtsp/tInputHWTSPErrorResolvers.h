// Error resolvers of hardware-timed single-point input: they turn the error
// bits of the pushed status word into status codes.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKORA100 {

class iInputHWTSPErrorResolver : public nQVKEVA100::tHeapObject {
 public:
  virtual void resolve(uint32_t statusWord, uint32_t count, uint32_t entryCount,
                       nQVTRAX100::tStatus2& status) = 0;  // slot 0
  virtual ~iInputHWTSPErrorResolver() = default;           // slot 1
};

}  // namespace nQVKORA100

namespace nQVTARNP100 {

// Analog input: bit 26, else bit 25, else bit 24.
class tKORAAI_HWTSPErrorResolver final : public nQVKORA100::iInputHWTSPErrorResolver {
 public:
  void resolve(uint32_t statusWord, uint32_t count, uint32_t entryCount, nQVTRAX100::tStatus2& status) override;
};

// Digital input: bit 25, else bit 24.
class tKORADI_HWTSPErrorResolver final : public nQVKORA100::iInputHWTSPErrorResolver {
 public:
  void resolve(uint32_t statusWord, uint32_t count, uint32_t entryCount, nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNP100
