// The binary reader's strings at the end of their stream: a string whose
// units end exactly with the stream is read whole, one whose count claims a
// single unit more is refused with the overrun warning and reads nothing.
#include <gtest/gtest.h>

#include "platform/traxu/objectStreams.h"
#include "tests/platform/testPrelude.h"

namespace {

using nQVHUXO100::tBinaryObjectReader;
using nQVHUXO100::tBinaryObjectWriter;

TEST(ObjectStreamStringBounds, AStringEndingTheStreamIsReadAndOneUnitMoreIsRefused) {
  tStatus2 s;
  tBinaryObjectWriter narrow;
  narrow.writeString(nQVSTL100::tString("ai0:15"), s);
  tBinaryObjectWriter wide;
  wide.writeWideString(nQVSTL100::tWString(u"Dev1/\u00e9"), s);
  ASSERT_EQ(s.getCode(), 0);
  for (const size_t cut : {0u, 1u}) {
    SCOPED_TRACE(cut == 0 ? "whole" : "one byte short");
    tStatus2 status;
    tBinaryObjectReader r(narrow.bytes().data(), narrow.bytes().size() - cut);
    EXPECT_EQ(std::string(r.readString(status).c_str()), cut == 0 ? "ai0:15" : "");
    EXPECT_EQ(status.getCode(), cut == 0 ? 0 : 88800);
    EXPECT_EQ(r.bytesLeft(), 0u);

    tStatus2 wideStatus;
    tBinaryObjectReader w(wide.bytes().data(), wide.bytes().size() - cut);
    EXPECT_EQ(std::u16string(w.readWideString(wideStatus).c_str()), cut == 0 ? u"Dev1/\u00e9" : u"");
    EXPECT_EQ(wideStatus.getCode(), cut == 0 ? 0 : 88800);
    EXPECT_EQ(w.bytesLeft(), 0u);
  }
}

}  // namespace
