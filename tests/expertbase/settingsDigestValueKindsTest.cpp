// The settings digest, one row per value kind: the same values give the
// same digest, a change in any byte of a value (its highest byte, or one
// unit of a string) gives another, values of different kinds or split
// differently between strings never meet, and settings that could not be
// written in full are never the same as anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/expertbase/settings/settingsDigest.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTESTSET;
using nQVTARNR100::digestOf;

tRecord U8(uint8_t v) { return {tOp::u8, v, {}, {}, {}}; }

// Settings that write the operations they hold, and fail after them when
// told to (as a write that finds a container whose allocation failed).
class tWrittenOps final : public nQVHUXO100::iExternalizable {
 public:
  explicit tWrittenOps(tSeq ops, bool fails = false) : mOps(std::move(ops)), mFails(fails) {}
  void writeExternal(nQVHUXO100::iObjectWriter& w, tStatus2& status) const override {
    for (const tRecord& r : mOps) {
      switch (r.op) {
        case tOp::u32:
          w.writeU32(static_cast<uint32_t>(r.bits), status);
          break;
        case tOp::i32:
          w.writeI32(static_cast<int32_t>(r.bits), status);
          break;
        case tOp::u16:
          w.writeU16(static_cast<uint16_t>(r.bits), status);
          break;
        case tOp::i16:
          w.writeI16(static_cast<int16_t>(r.bits), status);
          break;
        case tOp::u64:
          w.writeU64(r.bits, status);
          break;
        case tOp::u8:
          w.writeU8(static_cast<uint8_t>(r.bits), status);
          break;
        case tOp::string:
          w.writeString(nQVSTL100::tString(r.text.c_str(), r.text.size()), status);
          break;
        case tOp::wideString:
          w.writeWideString(nQVSTL100::tWString(r.wideText.c_str(), r.wideText.size()), status);
          break;
        case tOp::bytes:
          w.writeBytes(r.data.data(), r.data.size(), status);
          break;
      }
    }
    if (mFails) nQVTARNR100::nQVKOALA_1_0::setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  }
  void readExternal(nQVHUXO100::iObjectReader&, tStatus2&) override {}

 private:
  tSeq mOps;
  bool mFails;
};

bool sameDigest(const tSeq& a, const tSeq& b) { return digestOf(tWrittenOps(a)).sameAs(digestOf(tWrittenOps(b))); }

TEST(SettingsDigest, EachValueKindIsDigestedWithEveryByte) {
  struct tRow {
    const char* kind;
    tSeq value;
    tSeq changed;  // the same value with one byte (or one unit) changed
  };
  const tRow rows[] = {
      {"u32, highest byte", {U32(0x11223344)}, {U32(0x91223344)}},
      {"i32, highest byte", {I32(0x11223344)}, {I32(-0x6EDDCCBC)}},
      {"u64, highest byte", {U64(0x0102030405060708ull)}, {U64(0x8102030405060708ull)}},
      {"u16, high byte", {U16(0x1234)}, {U16(0x9234)}},
      {"i16, high byte", {I16(0x1234)}, {I16(-0x6DCC)}},
      {"u8", {U8(0x12)}, {U8(0x92)}},
      {"narrow string, last character", {Str("abcd")}, {Str("abcD")}},
      {"wide string, high byte of a unit", {WStr(u"ab\u1234")}, {WStr(u"ab\u9934")}},
      {"wide string, low byte of a unit", {WStr(u"ab\u1234")}, {WStr(u"ab\u1235")}},
      {"bytes, last byte", {Bytes({1, 2, 3, 4})}, {Bytes({1, 2, 3, 5})}},
  };
  for (const tRow& r : rows) {
    const tSeq before = seq({{U32(7)}, r.value, {U32(9)}});
    const tSeq after = seq({{U32(7)}, r.changed, {U32(9)}});
    EXPECT_TRUE(digestOf(tWrittenOps(before)).known) << r.kind;
    EXPECT_TRUE(sameDigest(before, before)) << r.kind;
    EXPECT_FALSE(sameDigest(before, after)) << r.kind;
  }
}

TEST(SettingsDigest, KindsAndStringBoundariesKeepValuesApart) {
  const tSeq pairs[][2] = {
      {{U32(5)}, {I32(5)}},
      {{U16(5)}, {U32(5)}},
      {{I16(5)}, {U16(5)}},
      {{U8(5)}, {U16(5)}},
      {{U64(5)}, {U32(5)}},
      {{Str("ab"), Str("c")}, {Str("a"), Str("bc")}},
      {{WStr(u"ab"), WStr(u"c")}, {WStr(u"a"), WStr(u"bc")}},
      // units that read as the next string's tag and an empty length
      {{WStr(std::u16string(u"a\u0002\u0000b", 4))}, {WStr(u"a"), WStr(u"b")}},
      {{Str(std::string{'a', '\x01', '\0', 'b'})}, {Str("a"), Str("b")}},
      {{Str("ab")}, {WStr(u"ab")}},
      {{Bytes({1, 2})}, {Bytes({1}), Bytes({2})}},
      {{U32(1), U32(2)}, {U32(2), U32(1)}},
      {{}, {U32(0)}},
  };
  for (const auto& p : pairs) EXPECT_FALSE(sameDigest(p[0], p[1])) << render(p[0]).size() << " ops";
}

TEST(SettingsDigest, SettingsThatCannotBeWrittenInFullAreNeverTheSame) {
  const tWrittenOps partial({U32(1)}, true);
  const nQVTARNR100::tSettingsDigest d = digestOf(partial);
  EXPECT_FALSE(d.known);
  EXPECT_FALSE(d.sameAs(d));
  EXPECT_FALSE(d.sameAs(digestOf(tWrittenOps({U32(1)}))));
  EXPECT_FALSE(digestOf(tWrittenOps({U32(1)})).sameAs(d));
}

}  // namespace
