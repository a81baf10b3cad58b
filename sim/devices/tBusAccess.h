// One access to a register bus as a log keeps it: read or write, width,
// offset and value.  The sim's register files and the tests' recording bus
// log in this form.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace nQVSIM000 {

struct tBusAccess {
  char op = 'r';  // 'r' read, 'w' write
  uint8_t width = 32;
  uint32_t offset = 0;
  uint32_t value = 0;
  friend bool operator==(const tBusAccess&, const tBusAccess&) = default;
};
using tAccessLog = std::vector<tBusAccess>;

inline tBusAccess R8(uint32_t offset, uint32_t value) { return {'r', 8, offset, value}; }
inline tBusAccess R16(uint32_t offset, uint32_t value) { return {'r', 16, offset, value}; }
inline tBusAccess R32(uint32_t offset, uint32_t value) { return {'r', 32, offset, value}; }
inline tBusAccess W16(uint32_t offset, uint32_t value) { return {'w', 16, offset, value}; }
inline tBusAccess W32(uint32_t offset, uint32_t value) { return {'w', 32, offset, value}; }

inline void PrintTo(const tBusAccess& a, std::ostream* os) {
  *os << (a.op == 'r' ? "R" : "W") << static_cast<int>(a.width) << "(0x" << std::hex << a.offset << ", 0x" << a.value
      << std::dec << ")";
}

}  // namespace nQVSIM000
