// The field table that a register's field text describes, as the register
// tables write it: "index: lowest bit-highest bit", "index: bit" or
// "index: none", separated by "; ".  Entry 0 is the whole register.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/regmaps/model/registerClass.h"

namespace nQVTEST000 {

inline std::vector<nQVREGS000::tFieldBits> fieldsOfText(const std::string& text, uint32_t width) {
  std::vector<nQVREGS000::tFieldBits> bits{{width == 32 ? 0xFFFFFFFFu : (1u << width) - 1, 0}};
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("; ", at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    const size_t colon = item.find(": ");
    EXPECT_EQ(std::stoul(item.substr(0, colon)), bits.size()) << item;
    const std::string range = item.substr(colon + 2);
    if (range == "none") {
      bits.push_back({0, 0});
    } else {
      const size_t dash = range.find('-');
      const auto low = static_cast<uint32_t>(std::stoul(range.substr(0, dash)));
      const auto high = dash == std::string::npos ? low : static_cast<uint32_t>(std::stoul(range.substr(dash + 1)));
      const uint32_t ones = high - low == 31 ? 0xFFFFFFFFu : (1u << (high - low + 1)) - 1;
      bits.push_back({ones << low, low});
    }
    at = end + 2;
  }
  return bits;
}

}  // namespace nQVTEST000
