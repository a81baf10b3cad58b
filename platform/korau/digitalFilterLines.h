// The filter-line specifications of digital lines: a line of port 0 goes
// through the digital input filter, a programmable-function line through a
// trigger filter line.  Both carry the line's position and references to
// the line's filter attributes (owned by the line's channel expert); they
// own nothing.  The fields of the common trigger part stay at their
// defaults.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"
#include "platform/korau/filterLines.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVKORAX100 {

struct tDigitalInputFilterLineSpecification : tFilterLineSpecification {
  tDigitalInputFilterLineSpecification() = default;
  tDigitalInputFilterLineSpecification(const tDigitalInputFilterLineSpecification&) = default;
  tDigitalInputFilterLineSpecification& operator=(const tDigitalInputFilterLineSpecification&) = default;
  virtual ~tDigitalInputFilterLineSpecification() = default;
  // Held by value; a deleting destructor still frees through the platform
  // allocator.
  static void operator delete(void* p) noexcept { nQVKEVA100::_memDelete(p); }

  uint32_t word0 = 0;
  uint32_t lineNumber = 0;
  uint32_t word2 = 0;
  uint32_t bitInPort = 0;  // line number AND 7
  tFilterEnableAttribute* enable = nullptr;     // 0x21D6
  tFilterValueAttribute* interval = nullptr;    // 0x21D7
  uint32_t word6 = 0;
  tFilterEnableAttribute* inputFilter = nullptr;  // 0x2EFE
};

struct tDigitalTriggerFilterLineSpecification : tFilterLineSpecification {
  tDigitalTriggerFilterLineSpecification() = default;
  tDigitalTriggerFilterLineSpecification(const tDigitalTriggerFilterLineSpecification&) = default;
  tDigitalTriggerFilterLineSpecification& operator=(const tDigitalTriggerFilterLineSpecification&) = default;
  virtual ~tDigitalTriggerFilterLineSpecification() = default;
  // Held by value; a deleting destructor still frees through the platform
  // allocator.
  static void operator delete(void* p) noexcept { nQVKEVA100::_memDelete(p); }

  uint32_t lineNumber = 0;
  uint32_t portIndex = 0;  // subdevice number plus line number / 8
  uint32_t bitInPort = 0;  // line number AND 7
  uint64_t word3 = 0;
  tFilterEnableAttribute* enable = nullptr;         // 0x21D6
  tFilterEnableAttribute* triggerEnable = nullptr;  // 0x2ED6
  tFilterValueAttribute* interval = nullptr;        // 0x21D7
  tFilterTextAttribute* timebase = nullptr;         // 0x2ED4
  tFilterValueAttribute* timebaseRate = nullptr;    // 0x2ED5
  uint32_t word9 = 0;
};

}  // namespace nQVKORAX100
