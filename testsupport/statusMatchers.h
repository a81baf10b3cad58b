// gtest matchers for status objects:
//   EXPECT_THAT(status, HasCode(-50150));
//   EXPECT_THAT(status, AllOf(HasCode(-223747), At("source\\qvmfxrlp\\tCapsList", 65)));
//   EXPECT_THAT(*status.getDescription(), ItemsAre({{43, Id(0x1234)}, {36, U32(5)}}));
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVTRAX100 {
void PrintTo(const tStatus2& status, std::ostream* os);
}

namespace nQVTEST000 {

MATCHER_P(HasCode, code, "has code " + ::testing::PrintToString(code)) { return arg.getCode() == code; }
MATCHER(IsClean, "holds success") { return arg.getCode() == 0; }
MATCHER_P2(At, file, line, std::string("reported at ") + file + ":" + ::testing::PrintToString(line)) {
  return std::string(arg.getComponent()) == "qvtarnru" && std::string(arg.getFile()) == file &&
         arg.getLine() == static_cast<uint32_t>(line);
}
MATCHER_P(AtFile, file, std::string("reported in ") + file) {
  return std::string(arg.getComponent()) == "qvtarnru" && std::string(arg.getFile()) == file;
}

// One expected report item: its key and a rendering of its value.
struct tItem {
  int32_t key;
  std::string value;
  friend bool operator==(const tItem&, const tItem&) = default;
};
// Value renderings used by tItem, matching describeItems().
std::string Id(uint32_t propertyID);
std::string Enum(uint32_t propertyID, std::vector<int32_t> values);
std::string U32(std::vector<uint32_t> values);
std::string U64(std::vector<uint64_t> values);
std::string F64(std::vector<double> values);
std::string WStr(std::vector<std::u16string> values);
std::string Guid(const uint8_t* bytes);

// The items of a description, rendered as above.
std::vector<tItem> describeItems(const nQVTRAX100::tStatus2Description& d);
void PrintTo(const tItem& item, std::ostream* os);

MATCHER_P(ItemsAre, expected, "has the report items " + ::testing::PrintToString(expected)) {
  return describeItems(arg) == expected;
}

}  // namespace nQVTEST000
