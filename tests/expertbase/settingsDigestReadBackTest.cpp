// The settings digest, one row per kind of value a settings object writes:
// the same values give the same digest; a value that differs only in its
// highest byte, or a string only in its last character, gives another; the
// same bits under another kind give another; and settings that cannot be
// written in full give a digest that is not known, equal to nothing (not
// even to itself), so their manager reports them changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/expertbase/settings/settingsDigest.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNR100::digestOf;
using nQVTARNR100::tSettingsDigest;
using tWrite = std::function<void(nQVHUXO100::iObjectWriter&, tStatus2&)>;

// Settings that write what they are given.
class tWrites final : public nQVHUXO100::iExternalizable {
 public:
  explicit tWrites(tWrite write) : mWrite(std::move(write)) {}
  void writeExternal(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const override { mWrite(writer, status); }
  void readExternal(nQVHUXO100::iObjectReader&, tStatus2&) override {}

 private:
  tWrite mWrite;
};

tSettingsDigest digestOfWrites(const tWrite& write) { return digestOf(tWrites(write)); }

nQVSTL100::tString narrow(const char* s) { return nQVSTL100::tString(s); }
nQVSTL100::tWString wide(const char16_t* s) { return nQVSTL100::tWString(s); }

struct tRow {
  const char* kind;
  tWrite value;
  tWrite highestByteChanged;  // or, for text, the last character
  tWrite sameBitsOtherKind;
};

const tRow kRows[] = {
    {"u8", [](auto& w, auto& s) { w.writeU8(0x5A, s); }, [](auto& w, auto& s) { w.writeU8(0xDA, s); },
     [](auto& w, auto& s) { w.writeU16(0x5A, s); }},
    {"i16", [](auto& w, auto& s) { w.writeI16(0x1234, s); }, [](auto& w, auto& s) { w.writeI16(0x5234, s); },
     [](auto& w, auto& s) { w.writeU16(0x1234, s); }},
    {"u16", [](auto& w, auto& s) { w.writeU16(0xA1B2, s); }, [](auto& w, auto& s) { w.writeU16(0x21B2, s); },
     [](auto& w, auto& s) { w.writeI16(static_cast<int16_t>(0xA1B2), s); }},
    {"i32", [](auto& w, auto& s) { w.writeI32(0x5A6B7C8D, s); }, [](auto& w, auto& s) { w.writeI32(0x1A6B7C8D, s); },
     [](auto& w, auto& s) { w.writeU32(0x5A6B7C8D, s); }},
    {"u32", [](auto& w, auto& s) { w.writeU32(0xA1B2C3D4, s); }, [](auto& w, auto& s) { w.writeU32(0x21B2C3D4, s); },
     [](auto& w, auto& s) { w.writeI32(static_cast<int32_t>(0xA1B2C3D4u), s); }},
    {"u64", [](auto& w, auto& s) { w.writeU64(0x8192A3B4C5D6E7F8, s); },
     [](auto& w, auto& s) { w.writeU64(0x0192A3B4C5D6E7F8, s); }, [](auto& w, auto& s) { w.writeU32(0xC5D6E7F8, s); }},
    {"string", [](auto& w, auto& s) { w.writeString(narrow("ABCDEFGH"), s); },
     [](auto& w, auto& s) { w.writeString(narrow("ABCDEFGI"), s); },
     [](auto& w, auto& s) { w.writeWideString(wide(u"ABCDEFGH"), s); }},
    {"wide string", [](auto& w, auto& s) { w.writeWideString(wide(u"ABCDEFG\u4E00"), s); },
     [](auto& w, auto& s) { w.writeWideString(wide(u"ABCDEFG\u5E00"), s); },
     [](auto& w, auto& s) { w.writeBytes(u"ABCDEFG\u4E00", 16, s); }},
    {"bytes", [](auto& w, auto& s) { w.writeBytes("\x01\x02\x03\x04", 4, s); },
     [](auto& w, auto& s) { w.writeBytes("\x01\x02\x03\x05", 4, s); },
     [](auto& w, auto& s) { w.writeU32(0x04030201, s); }},
};

TEST(SettingsDigestReadBack, EachKindOfValueByItsBitsItsKindAndItsLength) {
  for (const tRow& row : kRows) {
    SCOPED_TRACE(row.kind);
    const tSettingsDigest digest = digestOfWrites(row.value);
    EXPECT_TRUE(digest.known);
    EXPECT_TRUE(digest.sameAs(digestOfWrites(row.value)));
    EXPECT_FALSE(digest.sameAs(digestOfWrites(row.highestByteChanged)));
    EXPECT_FALSE(digest.sameAs(digestOfWrites(row.sameBitsOtherKind)));
    // Written twice, or after another value, it is another digest.
    EXPECT_FALSE(digest.sameAs(digestOfWrites([&](auto& w, auto& s) {
      row.value(w, s);
      row.value(w, s);
    })));
  }
  // Strings and byte blocks carry their lengths: one block holding what two
  // would write, the second's kind between the characters, is another
  // digest.
  const tSettingsDigest one = digestOfWrites([](auto& w, auto& s) {
    w.writeString(nQVSTL100::tString("a\x01"
                                     "b",
                                     3),
                  s);
  });
  EXPECT_FALSE(one.sameAs(digestOfWrites([](auto& w, auto& s) {
    w.writeString(narrow("a"), s);
    w.writeString(narrow("b"), s);
  })));
  const tSettingsDigest block = digestOfWrites([](auto& w, auto& s) {
    w.writeBytes(
        "a\x09"
        "b",
        3, s);
  });
  EXPECT_FALSE(block.sameAs(digestOfWrites([](auto& w, auto& s) {
    w.writeBytes("a", 1, s);
    w.writeBytes("b", 1, s);
  })));
}

TEST(SettingsDigestReadBack, SettingsThatCannotBeWrittenInFullEqualNothing) {
  const tWrite cutShort = [](nQVHUXO100::iObjectWriter& w, tStatus2& s) {
    w.writeU32(1, s);
    nQVTARNR100::nQVKOALA_1_0::setBareCode(s, -50352);
    w.writeU32(2, s);
  };
  const tSettingsDigest unknown = digestOfWrites(cutShort);
  EXPECT_FALSE(unknown.known);
  EXPECT_FALSE(unknown.sameAs(unknown));
  EXPECT_FALSE(unknown.sameAs(digestOfWrites(cutShort)));
  EXPECT_FALSE(digestOfWrites([](auto& w, auto& s) { w.writeU32(1, s); }).sameAs(unknown));
  EXPECT_FALSE(tSettingsDigest{}.sameAs(tSettingsDigest{})) << "a digest never taken";

  // Deployed settings whose string is then lost are reported changed, and
  // stay so however often they are asked.
  tFakeTaskFacade facade;
  tStatus2 status;
  nQVTARNX100::tSettingsManager<nQVTARNR100::tEEPROMSettings> manager;
  manager.initialize(facade, nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0),
                     nQVSTL100::tString("nQVTARNR100::tEEPROMSupervisor"), status);
  manager.settings.parameter = wide(u"a parameter");
  manager.commit(status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_EQ(manager.changedSinceCommit(), 0u);
  manager.settings.parameter.markAllocationFailed();
  EXPECT_FALSE(digestOf(manager.settings).known);
  EXPECT_EQ(manager.changedSinceCommit(), 1u);
  EXPECT_EQ(manager.changedSinceCommit(), 1u);
}

}  // namespace
