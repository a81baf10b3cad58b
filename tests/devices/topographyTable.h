// A small routing table in the format the decompressor checks, and its
// zlib stream (maximum compression, as the real tables are written).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nQVTEST000 {

inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Three offsets, four names over three ids ("100kHzTimebase" and "TB2"
// alias one), the terminal count and the mark, then records of the routing
// library's own.
inline std::vector<uint8_t> smallTopographyTable() {
  std::vector<uint8_t> t;
  putU32(t, 3);
  for (uint32_t v : {0u, 16u, 24u}) putU32(t, v);
  const std::pair<std::string, uint32_t> names[] = {{"100kHzTimebase", 3}, {"AI", 1}, {"ao", 2}, {"TB2", 3}};
  putU32(t, 4);
  for (const auto& [name, id] : names) {
    putU32(t, static_cast<uint32_t>(name.size()));
    t.insert(t.end(), name.begin(), name.end());
    putU32(t, id);
  }
  putU32(t, 4);
  putU32(t, 102);
  for (uint32_t i = 0; i < 64; ++i) putU32(t, i * 7);
  return t;
}

inline std::vector<uint8_t> compressTable(const std::vector<uint8_t>& table) {
  uLongf size = compressBound(static_cast<uLong>(table.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, table.data(), static_cast<uLong>(table.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

}  // namespace nQVTEST000
