// The product initializer table: per product identifier, one generated
// initializer per expert kind.  The expert base layer declares it and looks
// it up (initializerFor.h); the table itself is assembled while compiling in
// the initializer subsystem (module/initializers), from one column per
// initializer family.
#pragma once

#include <array>
#include <cstddef>

#include "module/expertbase/generator/rviGen.h"

namespace nQVTARNX100 {

inline constexpr size_t kProductRowCount = 80;
inline constexpr size_t kInitializerSlotCount = 11;

// The initializer fields of a row, in order.
enum tInitializerSlot : uint32_t {
  kAIDeviceSlot = 0,
  kAITimingSlot = 1,
  kAIChannelSlot = 2,
  kAODeviceSlot = 3,
  kAOTimingSlot = 4,
  kAOChannelSlot = 5,
  kCDIODeviceSlot = 6,
  kUnusedSlot = 7,  // empty in every row; no lookup reads it
  kCDIOChannelSlot = 8,
  kDITimingSlot = 9,
  kDOTimingSlot = 10,
};

struct tProductInitializerEntry {
  uint32_t productID;
  tAttributeInitializerFunction initializers[kInitializerSlotCount];
};

extern const std::array<tProductInitializerEntry, kProductRowCount> kProductInitializers;

}  // namespace nQVTARNX100
