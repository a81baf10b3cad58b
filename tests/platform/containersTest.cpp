/*
 * Checks that the project's vector and strings report a failed allocation through a flag and a
 * result instead of an exception. The allocation faults are scoped objects that last until the end
 * of their block. A length beyond the maximum is treated differently: it ends the process through
 * the halt handler.
 */
#include <gtest/gtest.h>

#include "platform/kevau/halt.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "testsupport/allocFaults.h"

namespace {

using nQVSTL100::tString;
using nQVSTL100::tVector;
using nQVSTL100::tWString;

TEST(Containers, AFailedGrowthKeepsTheContentsAndSetsTheFlag) {
  tVector<tWString> v;
  ASSERT_TRUE(v.push_back(tWString(u"a")));
  // The argument lives in the vector's own storage, so it must survive a growth that moves the
  // elements.
  ASSERT_TRUE(v.push_back(v[0]));  // an element of itself
  EXPECT_EQ(v[1], u"a");
  const size_t capacity = v.capacity();
  {
    nQVTEST000::tFailAllAllocations fail;
    EXPECT_FALSE(v.reserve(capacity + 100));
  }
  EXPECT_TRUE(v.allocationFailed());
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], u"a");
  v.clearAllocationFailed();
  // Growth works again after the failure; the new elements are empty strings.
  EXPECT_TRUE(v.resize(5));
  EXPECT_EQ(v.size(), 5u);
  EXPECT_TRUE(v[4].empty());
}

TEST(Containers, AStringThatCannotBeAllocatedStaysEmptyWithTheFlag) {
  nQVTEST000::tFailAllAllocations fail;
  const tWString w(u"ai/SampleClock");
  EXPECT_TRUE(w.empty());
  EXPECT_TRUE(w.allocationFailed());
  EXPECT_EQ(w.c_str()[0], u'\0');
  const tString empty("");
  EXPECT_FALSE(empty.allocationFailed());  // nothing to allocate
}

TEST(Containers, StringsAppendAndCompare) {
  tString s("PXI_Clk10");
  EXPECT_TRUE(s.append(s));  // appending itself
  EXPECT_EQ(s, "PXI_Clk10PXI_Clk10");
  s.truncate(3);
  EXPECT_EQ(s, "PXI");
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s.find('I'), 2u);
  EXPECT_EQ(s.find('z'), tString::npos);
  EXPECT_LT(tString("a"), tString("b"));
}

void throwingHalt(const char*) { std::abort(); }

TEST(ContainersDeathTest, ALengthErrorEndsInTheFatalHalt) {
  nQVKEVA100::setHaltHandler(&throwingHalt);
  EXPECT_DEATH(
      {
        tString s;
        s.reserve(tString::maxSize() + 1);
      },
      "fatal halt: basic_string");
  nQVKEVA100::setHaltHandler(nullptr);
}

}  // namespace
