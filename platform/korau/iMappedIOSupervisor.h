// The timing ASIC's device resource as a supervisor binds it: actions sent
// to the resource (through the control resource) and the register buses of
// the resource's address spaces.  Operations are named by role; the slot
// number stands beside each.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/korau/iRegisterBus.h"

namespace nQVKORAR100 {

// Action codes the device resource serves.
inline constexpr uint32_t kActionStreamReserve = 0x696E7076;  // 'inpv': pushed status area and ring
inline constexpr uint32_t kActionStreamRelease = 0x696E7077;  // 'inpw'
inline constexpr uint32_t kActionInputTimeout = 0x696E7078;   // 'inpx'
inline constexpr uint32_t kActionOutputReserve = 259;         // pushed status area of the output timer
inline constexpr uint32_t kActionOutputRelease = 260;

class QV_PLATFORM_API iMappedIOSupervisor : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iMappedIOSupervisor* object, const void* token);

  virtual void reserved0() {}  // slots 0 to 7 belong to the resource's own life cycle
  virtual void reserved1() {}
  virtual void reserved2() {}
  virtual void reserved3() {}
  virtual void reserved4() {}
  virtual void reserved5() {}
  virtual void reserved6() {}
  virtual void reserved7() {}
  // Runs an action; its reply goes into the out block (which may be null).
  virtual void sendAction(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                          nQVOBLA100::tFixedSizeControlParameterBlock* out,
                          nQVTRAX100::tStatus2& status) = 0;  // slot 8
  virtual void reserved9() {}
  virtual void reserved10() {}
  virtual void reserved11() {}
  // The second bus of the resource (the stream circuit, the AI FIFO data).
  virtual iRegisterBus* getSecondBus(nQVTRAX100::tStatus2& status) = 0;  // slot 12
  // The register bus of the resource's block.
  virtual iRegisterBus* getRegisterBus(nQVTRAX100::tStatus2& status) = 0;  // slot 13
};

}  // namespace nQVKORAR100
