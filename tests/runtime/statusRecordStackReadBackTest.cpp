// The stack words a status record carries, read back whole: assigning copies
// them up to the first zero word or all ten, and the text rendering prints
// each of them in order.
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/status/tStatus.h"

namespace {

using namespace nQVBRISK000;

// A record whose ten stack words are all set, each to a value of its own
// that fills all sixteen hexadecimal digits.
tStatus recordWithFullStack() {
  tStatus r;
  setStatusWithLocation(r, -50150, "qvtarnru", "f", 3);
  for (uint64_t i = 0; i < 10; ++i) r.stack[i] = 0xA1B2C3D4E5F60700ull + i;
  return r;
}

TEST(StatusRecordStack, AssignCopiesAllTenWordsOfAFullStack) {
  const tStatus source = recordWithFullStack();
  tStatus target;
  ASSERT_TRUE(assignStatus(target, source));
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(target.stack[i], source.stack[i]) << "word " << i;
}

TEST(StatusRecordStack, TheRenderingListsEveryWordOfAFullStack) {
  const tStatus r = recordWithFullStack();
  std::string expected =
      "\ntStatus contents:\n\tcode = -50150\n\tcomponent name = qvtarnru\n\tfile name: f\n"
      "\tline number = 3\n\tstack trace:\n";
  for (int i = 0; i < 10; ++i) expected += "\t\t0xa1b2c3d4e5f6070" + std::to_string(i) + "\n";
  char text[1024];
  const uint32_t n = formatStatusRecord(r, text, sizeof text);
  ASSERT_NE(n, 0xFFFFFFFFu);
  EXPECT_EQ(std::string(text, n), expected);
}

}  // namespace
