// The bus-access object of a device resource: 8-, 16- and 32-bit reads and
// 16- and 32-bit writes of a register at a byte offset of the resource's
// address space.  Register maps hold one (not owned) and reach the hardware
// only through it; supervisors also write some registers through it
// directly.  A failure travels in the status handed to the operation; a
// read then returns whatever the implementation chose to return.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVKORAR100 {

class QV_PLATFORM_API iRegisterBus {
 public:
  virtual uint8_t read8(uint32_t offset, nQVTRAX100::tStatus2* status) = 0;
  virtual uint16_t read16(uint32_t offset, nQVTRAX100::tStatus2* status) = 0;
  virtual uint32_t read32(uint32_t offset, nQVTRAX100::tStatus2* status) = 0;
  virtual void write16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2* status) = 0;
  virtual void write32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status) = 0;

 protected:
  ~iRegisterBus() = default;
};

}  // namespace nQVKORAR100
