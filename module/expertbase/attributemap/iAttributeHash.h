// A collision-free hash over one expert class's attribute identifiers: each
// identifier of the set has its own index in 0 .. count-1, and every other
// identifier is refused.  It also lists the identifiers in the expert's
// declaration order.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVTARNX100 {

inline constexpr uint32_t kNoAttributeIndex = 0xFFFFFFFF;

// The tables of a table-driven hash, for callers that compute the index
// themselves (the attribute map, on every lookup): i = T[id & 0xFF], or
// T[((id >> 8) & 0xFF) + displacement] + T[id & 0xFF] for the two-lookup
// form; i is the index when i < count and keys[i] == id.
//
// probe, when given, is the same lookup laid out for one base address.
struct tAttributeHashProbe;
struct tAttributeHashLayout {
  const uint8_t* table = nullptr;
  const uint32_t* keys = nullptr;
  uint32_t count = 0;
  uint32_t displacement = 0;
  bool twoLookup = false;
  const tAttributeHashProbe* probe = nullptr;
};

// A hash's lookup in one constant block, so a lookup reads one base address:
// i = table[id & 0xFF] + table[256 + ((id >> 8) & 0xFF)] (the high half is
// zeros for the one-lookup form), and i is the index exactly when
// keys[i] == id.  keys covers every index the reads can give: past the count
// it repeats the first key, which the reads place at 0, so no bound needs
// testing.
struct tAttributeHashProbe {
  uint8_t table[512];
  uint32_t keys[511];
};

// The allocation operators are the platform allocator's (tHeapObject), so
// no destructor of a hash reaches the global ones.
class iAttributeHash : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iAttributeHash() = default;
  // The number of identifiers of the expert.
  virtual uint32_t count() const noexcept = 0;
  // The identifier's index, or kNoAttributeIndex.
  virtual uint32_t indexOf(nQVVTXA100::tAttributeID id) const noexcept = 0;
  // The identifiers in declaration order.
  virtual const uint32_t* begin() const noexcept = 0;
  virtual const uint32_t* end() const noexcept = 0;
  // The tables behind indexOf, when it is table-driven; null otherwise.
  virtual const tAttributeHashLayout* layout() const noexcept { return nullptr; }
};

}  // namespace nQVTARNX100
