// The AO channel's DAC code tables read back whole: the code of each
// internal reference and offset value (and the refusal of any other), and
// every row of the external source table, by the code a channel stores for
// a source of that name.
#include <string>

#include "aoTestSupport.h"

namespace {

using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr uint32_t kReference = 0x1832;
constexpr uint32_t kOffset = 0x2255;
constexpr uint32_t kMinimum = 0x1187;
constexpr uint32_t kMaximum = 0x1186;
// Code 7 does not by itself mean a refusal: an offset of 0 ends clean with it and the AOGND source
// has it too. The status has to be checked as well.
constexpr uint32_t kNoCode = 7;

TEST(AODACCodeTables, EachInternalReferenceHasItsCodeAndAnyOtherIsRefused) {
  struct tRow {
    double reference;
    int32_t code;
    uint32_t line;
    uint32_t referenceCode;
  };
  // 4.0 is on the product's list, so it passes the check that refuses an unlisted value with
  // -200077. It fails only at the code lookup, with -50150, and leaves code 7.
  const tRow rows[] = {
      {10.0, 0, 0, 0}, {5.0, 0, 0, 1}, {2.0, 0, 0, 5}, {1.0, 0, 0, 6}, {4.0, -50150, 648, kNoCode},
  };
  for (const tRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "reference " << row.reference);
    tAOBench bench(nQVTEST000::withReferences({10.0, 5.0, 2.0, 1.0, 4.0}));
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kReference), row.reference);
    // Half the reference on each side fits the range of every row, so no limit conflict can hide
    // the result of the lookup.
    setByApplication(attributeOf(channel, kMinimum), -row.reference / 2);
    setByApplication(attributeOf(channel, kMaximum), row.reference / 2);
    tStatus2 status;
    channel.verifyAttributes(status);
    if (row.code == 0) {
      EXPECT_THAT(status, IsClean());
    } else {
      EXPECT_THAT(status, AllOf(HasCode(row.code), nQVTEST000::At(kChannelPath, row.line)));
    }
    EXPECT_EQ(channel.getReferenceCode(), row.referenceCode);
  }
}

TEST(AODACCodeTables, EachInternalOffsetHasItsCodeAndAnyOtherIsRefused) {
  struct tRow {
    double offset;
    int32_t code;
    uint32_t offsetCode;
  };
  // All three offsets are offered by the product. 5 has code 1, 0 is clean with code 7, and 2.5
  // has no code and is refused.
  const tRow rows[] = {{5.0, 0, 1}, {0.0, 0, kNoCode}, {2.5, -50150, kNoCode}};
  for (const tRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "offset " << row.offset);
    nQVTEST000::tAOFixtureOptions options = nQVTEST000::withReferences({5.0});
    options.offsets = {0.0, 5.0, 2.5};
    tAOBench bench(options);
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kReference), 5.0);
    setByApplication(attributeOf(channel, kOffset), row.offset);
    // The signal is centred on the offset, 1.5..3.5 for 2.5, and so stays within 5 on either side
    // of it.
    setByApplication(attributeOf(channel, kMinimum), row.offset - 1);
    setByApplication(attributeOf(channel, kMaximum), row.offset + 1);
    tStatus2 status;
    channel.verifyAttributes(status);
    if (row.code == 0) {
      EXPECT_THAT(status, IsClean());
    } else {
      EXPECT_THAT(status, AllOf(HasCode(row.code), nQVTEST000::At(kChannelPath, 675)));
    }
    EXPECT_EQ(channel.getOffsetCode(), row.offsetCode);
  }
}

// The 68 rows of the source table: three named inputs, the outputs ao0 to
// ao63 (code 8 + n) and the output ground.
std::vector<std::pair<std::string, uint32_t>> sourceRows() {
  std::vector<std::pair<std::string, uint32_t>> rows = {{"EXTREF", 2}, {"APFI0", 3}, {"APFI1", 4}};
  // Runs from ao0 with code 8 to ao63 with code 71, which with the three inputs and the ground
  // makes 3 + 64 + 1 = 68 rows.
  for (uint32_t n = 0; n < 64; ++n) rows.emplace_back("ao" + std::to_string(n), 8 + n);
  rows.emplace_back("AOGND", 7);
  return rows;
}

TEST(AODACCodeTables, EverySourceOfTheTableGivesItsCodeToTheReferenceAndTheOffset) {
  const auto rows = sourceRows();
  ASSERT_EQ(rows.size(), 68u);
  for (const auto& [name, code] : rows) {
    SCOPED_TRACE(name);
    // The channel never names its own output: ao0 is read on ao1.
    const char16_t* physical = name == "ao0" ? u"ao1" : u"ao0";
    // The name is the sole entry on both lists, so each side has to find the code of that one
    // source.
    nQVTEST000::tAOFixtureOptions options = nQVTEST000::withExternalReference({name});
    options.externalOffset = true;
    options.offsetSources = {name};
    tAOBench bench(options);
    tAORefactorChannelExpert& channel = bench.channel(physical);
    // The names are plain ASCII, so widening them character by character is enough.
    const tCIString written(nQVSTL100::tWString(std::u16string(name.begin(), name.end()).c_str()));
    typed<int32_t>(channel, 0x132)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
    typed<int32_t>(channel, 0x2253)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
    setByApplication(attributeOf(channel, 0x2252), written);
    setByApplication(attributeOf(channel, 0x2254), written);
    // Both values are needed: an external reference without one is refused before its code could
    // be compared.
    setByApplication(attributeOf(channel, kReference), 5.0);
    setByApplication(attributeOf(channel, kOffset), 0.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(channel.getReferenceCode(), code);
    EXPECT_EQ(channel.getOffsetCode(), code);
  }
}

}  // namespace
