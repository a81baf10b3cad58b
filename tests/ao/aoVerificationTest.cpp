// Verification of an AO channel: the reference and output range chosen from
// what the application set, the automatic choice, the limit conflicts, the
// memory-mapped check, the product data it needs, and the external source
// names with their DAC source codes.
#include <optional>

#include "aoTestSupport.h"

namespace {

using nQVTEST000::F64;
using nQVTEST000::Id;

// One attribute write of a case. The value is a double, so only attributes that setByApplication
// takes as a double can be put in a table of these.
struct tSet {
  uint32_t id;
  double value;
};

// One row: the writes to make and what verification must leave. A zero code asks for a clean
// status and compares the fields from reference on. Any other code compares just the code and the
// reporting line, which is why refused rows leave the rest at their defaults.
struct tVerifyCase {
  const char* what;
  std::vector<tSet> sets;
  int32_t code;
  uint32_t line;
  double reference = 0;
  uint32_t bipolar = 0;
  double outputLow = 0;
  double outputHigh = 0;
  uint32_t referenceCode = 0;
  double high = 0;
  double low = 0;
};

// The signal limits and the output limits are separate attributes: kMinimum and kMaximum say what
// the signal spans, kLow and kHigh what the output spans. Verification widens the second pair to
// the chosen range, so a high of 3 set with reference 5 reads back as 5.
constexpr uint32_t kReference = 0x1832;
constexpr uint32_t kHigh = 0x182E;
constexpr uint32_t kLow = 0x182D;
constexpr uint32_t kMaximum = 0x1186;
constexpr uint32_t kMinimum = 0x1187;

TEST(AOChannelVerification, ChoosesReferenceAndRangeFromWhatTheApplicationSet) {
  // Clean rows show the choice. A signal of -1..3 fits -5..5, so the reference is 5 with code 1;
  // -8..8 does not fit and takes 10 with code 0. A low of -7 alone is enough to force 10. The
  // refused rows each stop at a different check, hence the different lines.
  const tVerifyCase cases[] = {
      {"nothing set, signal -1..3", {{kMinimum, -1}, {kMaximum, 3}}, 0, 0, 5, 1, -5, 5, 1, 5, -5},
      {"nothing set, signal -8..8", {{kMinimum, -8}, {kMaximum, 8}}, 0, 0, 10, 1, -10, 10, 0, 10, -10},
      {"low -7 alone", {{kLow, -7}}, 0, 0, 10, 1, -10, 10, 0, 10, -10},
      {"reference 5 with high 3", {{kReference, 5}, {kHigh, 3}}, 0, 0, 5, 1, -5, 5, 1, 5, -5},
      {"high 4 alone", {{kHigh, 4}}, 0, 0, 5, 1, -5, 5, 1, 5, -5},
      {"reference 10 with signal -9..9",
       {{kReference, 10}, {kMinimum, -9}, {kMaximum, 9}},
       0,
       0,
       10,
       1,
       -10,
       10,
       0,
       10,
       -10},
      {"reference 5, signal 6..8", {{kReference, 5}, {kMinimum, 6}, {kMaximum, 8}}, -200868, 2309},
      {"reference 5 with high 10", {{kReference, 5}, {kHigh, 10}}, -200077, 1283},
      {"reference 7, not a reference", {{kReference, 7}}, -200077, 2499},
      {"low -12 beyond every reference", {{kLow, -12}}, -200077, 1584},
      {"minimum above maximum", {{kMinimum, 2}, {kMaximum, 1}}, -200082, 2412},
  };
  for (const tVerifyCase& c : cases) {
    // Each row gets a bench of its own, because attribute values and the verified mark of a group
    // stay in a channel and would leak into the next row.
    tAOBench bench;
    tAORefactorChannelExpert& channel = bench.channel();
    for (const tSet& s : c.sets) setByApplication(attributeOf(channel, s.id), s.value);
    tStatus2 status;
    channel.verifyAttributes(status);
    if (c.code != 0) {
      // The line is part of the contract: three of the refused rows share -200077 and differ only
      // in the check that reports it.
      EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(kChannelPath, c.line))) << c.what;
      continue;
    }
    ASSERT_THAT(status, IsClean()) << c.what;
    EXPECT_DOUBLE_EQ(effective(channel, kReference), c.reference) << c.what;
    EXPECT_EQ(channel.isBipolar(), c.bipolar) << c.what;
    EXPECT_DOUBLE_EQ(channel.getOutputLow().value, c.outputLow) << c.what;
    EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, c.outputHigh) << c.what;
    EXPECT_EQ(channel.getReferenceCode(), c.referenceCode) << c.what;
    // No row sets an offset, so each clean one ends with code 7, the same code the table tests
    // expect for an offset of 0.
    EXPECT_EQ(channel.getOffsetCode(), 7u) << c.what;
    // The effective limits are compared with the range that is output, not with the values
    // written: high 4 alone must come back as 5, and the low that nobody set as -5.
    EXPECT_DOUBLE_EQ(effective(channel, kHigh), c.high) << c.what;
    EXPECT_DOUBLE_EQ(effective(channel, kLow), c.low) << c.what;
  }
}

TEST(AOChannelVerification, ReportsNameTheConflictingAttributesAndVerifiedGroupsAreSkipped) {
  tAOBench bench;
  tAORefactorChannelExpert& channel = bench.channel();
  setByApplication(attributeOf(channel, kReference), 5.0);
  setByApplication(attributeOf(channel, kHigh), 10.0);
  tStatus2 status;
  channel.verifyAttributes(status);
  ASSERT_NE(status.getDescription(), nullptr);
  const auto items = describeItems(*status.getDescription());
  // Only the first four items are pinned, so the report may carry more after them. Their order
  // matters: each attribute id is followed at once by its value, first the high of 10, then the
  // reference of 5 it conflicts with.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[0], (tItem{43, Id(kHigh)}));
  EXPECT_EQ(items[1], (tItem{25, F64({10.0})}));
  EXPECT_EQ(items[2], (tItem{43, Id(kReference)}));
  EXPECT_EQ(items[3], (tItem{25, F64({5.0})}));

  // A clean verification marks its group; the next one changes nothing
  // until an attribute of the group is written again.
  tAOBench other;
  // A second bench is used because the first channel has already been refused, while the skip can
  // be seen only after a clean verification.
  tAORefactorChannelExpert& automatic = other.channel();
  setByApplication(attributeOf(automatic, kMinimum), -1.0);
  setByApplication(attributeOf(automatic, kMaximum), 3.0);
  tStatus2 first;
  automatic.verifyAttributes(first);
  ASSERT_THAT(first, IsClean());
  // The 2.0 is a marker written straight to the effective copy, past the application write that
  // would reopen the group. A recalculation for -1..3 would put 5 back, so a 2.0 that survives the
  // next call proves the group was skipped.
  typed<double>(automatic, kReference)._effectiveCopy() = 2.0;
  automatic.verifyAttributes(first);
  EXPECT_DOUBLE_EQ(effective(automatic, kReference), 2.0);
  // This write reopens the group. The signal is now -1..8, which -5..5 cannot hold, so the
  // recalculated reference is 10 and the marker is gone.
  setByApplication(attributeOf(automatic, kMaximum), 8.0);
  automatic.verifyAttributes(first);
  EXPECT_THAT(first, IsClean());
  EXPECT_DOUBLE_EQ(effective(automatic, kReference), 10.0);
}

TEST(AOChannelVerification, OtherReferenceListsChooseTheNarrowestRangeThatHoldsTheSignal) {
  struct tCase {
    std::vector<double> references;
    double minimum, maximum;
    double reference;
  };
  // The last row lists 10 before 5 and still expects 5 for -1..1, so the width of the range
  // decides and not the position in the list. In the third row one end is enough to rule a range
  // out: 1 fits -2..2 but -3 does not, so 10 is taken.
  const tCase cases[] = {
      {{10.0}, -1, 1, 10},
      {{2.0, 10.0}, -1.5, 1.5, 2},
      {{2.0, 10.0}, -3, 1, 10},
      {{10.0, 5.0}, -1, 1, 5},
  };
  for (const tCase& c : cases) {
    tAOBench bench(nQVTEST000::withReferences(c.references));
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kMinimum), c.minimum);
    setByApplication(attributeOf(channel, kMaximum), c.maximum);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    EXPECT_DOUBLE_EQ(effective(channel, kReference), c.reference) << c.minimum << ".." << c.maximum;
  }
}

TEST(AOChannelVerification, UnipolarFixedAndOffsetRecordsTakeTheirPaths) {
  // A unipolar-capable product with low 0 set: unipolar output 0..5.
  nQVTEST000::tAOFixtureOptions unipolar;
  unipolar.unipolarCapable = true;
  {
    tAOBench bench(unipolar);
    tAORefactorChannelExpert& channel = bench.channel();
    // The low of 0 is what asks for a unipolar output here. With the high of 5 it fixes the range
    // at 0..5, and the signal of 1..4 lies inside it.
    setByApplication(attributeOf(channel, kLow), 0.0);
    setByApplication(attributeOf(channel, kHigh), 5.0);
    setByApplication(attributeOf(channel, kMinimum), 1.0);
    setByApplication(attributeOf(channel, kMaximum), 4.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(channel.isBipolar(), 0u);
    EXPECT_DOUBLE_EQ(channel.getOutputLow().value, 0.0);
    EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, 5.0);
  }
  // With nothing but the signal set, a unipolar-capable product takes the
  // first unipolar range that holds the signal, else a bipolar one.
  struct tAutomatic {
    double minimum, maximum;
    uint32_t bipolar;
    double outputLow, outputHigh, reference;
  };
  // The sign of the minimum separates the rows. 1..4 fits 0..5 and 1..8 needs 0..10, both
  // unipolar. A minimum of -1 or -8 fits no range that starts at 0, so these rows fall back to
  // -5..5 and -10..10.
  for (const tAutomatic& c : {tAutomatic{1, 4, 0, 0, 5, 5}, tAutomatic{1, 8, 0, 0, 10, 10},
                              tAutomatic{-1, 3, 1, -5, 5, 5}, tAutomatic{-8, 1, 1, -10, 10, 10}}) {
    tAOBench bench(unipolar);
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kMinimum), c.minimum);
    setByApplication(attributeOf(channel, kMaximum), c.maximum);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean()) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(channel.isBipolar(), c.bipolar) << c.minimum << ".." << c.maximum;
    EXPECT_DOUBLE_EQ(channel.getOutputLow().value, c.outputLow) << c.minimum << ".." << c.maximum;
    EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, c.outputHigh) << c.minimum << ".." << c.maximum;
    EXPECT_DOUBLE_EQ(effective(channel, kReference), c.reference) << c.minimum << ".." << c.maximum;
  }
  // A unipolar product that lists the 5 V reference alone (a copy whose
  // list is followed by a 10 V it does not count): a signal up to 8 V fits
  // no range it lists, and the 10 V is never taken.
  {
    nQVTEST000::tAOFixtureOptions listed = unipolar;
    listed.references = {5.0, 10.0};
    tAOBench bench(listed);
    // The count is lowered before the channel is asked for. The 10 V entry stays behind in the
    // list as bait: a search that ran past the count would find that 0..10 holds the signal and
    // would report a clean status.
    bench.fixture->ao.internalReferenceCount = nQVTARNRLP100::known(uint32_t{1});
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kMinimum), 1.0);
    setByApplication(attributeOf(channel, kMaximum), 8.0);
    tStatus2 status;
    // The refusal comes from the code lookup and not from the range search, so its line is the one
    // that the DAC code table test expects for a reference without a code.
    channel.verifyAttributes(status);
    // No range is chosen: the reference stays 0, which has no range code.
    EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kChannelPath, 648)));
    EXPECT_EQ(effective(channel, kReference), 0.0);
  }
  // A fixed range: the output is that range whatever the reference.
  nQVTEST000::tAOFixtureOptions fixed;
  fixed.fixedRange = true;
  {
    tAOBench bench(fixed);
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kMinimum), -1.0);
    setByApplication(attributeOf(channel, kMaximum), 1.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    // The signal needs only -1..1, yet the output is the whole fixed range of -5..5; nothing
    // narrower is looked for.
    EXPECT_DOUBLE_EQ(channel.getOutputLow().value, -5.0);
    EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, 5.0);
  }
  // With a reference set, a high end up to the fixed high is output at the
  // fixed high; one above it is refused.
  for (const auto& [high, code] : {std::pair{4.0, 0}, std::pair{5.0, 0}, std::pair{8.0, -200077}}) {
    tAOBench bench(fixed);
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kHigh), high);
    setByApplication(attributeOf(channel, kReference), 5.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, HasCode(code)) << high;
    if (code != 0) {
      EXPECT_THAT(status, nQVTEST000::At(kChannelPath, 1264)) << high;
      ASSERT_NE(status.getDescription(), nullptr);
      // The report gives the attribute, the value that was asked for and the one value that would
      // do, the fixed high of 5. This order is fixed, since the whole list is compared.
      EXPECT_THAT(*status.getDescription(),
                  nQVTEST000::ItemsAre(std::vector<tItem>{{43, Id(kHigh)}, {36, F64({high})}, {19, F64({5.0})}}))
          << high;
    } else {
      EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, 5.0) << high;
    }
  }
  // A product whose only offset is 5 V centres the automatic range on it.
  {
    nQVTEST000::tAOFixtureOptions offsetFive;
    // With 5 as the single offset, the signal of 1..9 is seen as -4..4 around it. That fits a
    // reference of 5, so the output runs from 5 - 5 = 0 to 5 + 5 = 10. Without the offset a
    // maximum of 9 would have needed the reference of 10.
    offsetFive.offsets = {5.0};
    tAOBench bench(offsetFive);
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, kMinimum), 1.0);
    setByApplication(attributeOf(channel, kMaximum), 9.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    // The application never wrote this attribute; verification itself stored the offset it took,
    // and the offset code of 1 follows from it.
    EXPECT_DOUBLE_EQ(effective(channel, 0x2255), 5.0);
    EXPECT_EQ(channel.getOffsetCode(), 1u);
    EXPECT_DOUBLE_EQ(effective(channel, kReference), 5.0);
    EXPECT_DOUBLE_EQ(channel.getOutputLow().value, 0.0);
    EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, 10.0);
    // The limits keep the signal as it was set, 1..9, and are not widened to the output range of
    // 0..10.
    EXPECT_DOUBLE_EQ(channel.getMinimumLimit().value, 1.0);
    EXPECT_DOUBLE_EQ(channel.getMaximumLimit().value, 9.0);
  }
  // An offset value the product does not offer.
  {
    tAOBench bench;
    tAORefactorChannelExpert& channel = bench.channel();
    setByApplication(attributeOf(channel, 0x2255), 1.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, 2604)));
  }
}

// The transfer words the device expert published into a channel at an
// earlier compile (here DMA, with the memory-mapped writes the application
// set) are no input to the next verification: the channel checks what the
// application set, as a fresh channel does.
TEST(AOChannelVerification, TheTransferWordsAnEarlierCompilePublishedAreNoInput) {
  tAOBench reusedBench;
  tAOBench freshBench;
  tAORefactorChannelExpert& reused = reusedBench.channel();
  tAORefactorChannelExpert& fresh = freshBench.channel();
  // Both words go into the effective copies, the place where a publishing step leaves its results.
  // The requested copies, which hold what the application asked for, stay untouched.
  typed<int32_t>(reused, 0x134)._effectiveCopy() = 10054;
  typed<int32_t>(reused, 0x183C)._effectiveCopy() = 10235;
  // The memory-mapped request is made on both channels, so the published words are the one
  // difference between them and any difference in the outcome must come from those words.
  for (tAORefactorChannelExpert* c : {&reused, &fresh}) typed<uint32_t>(*c, 0x188F)._requestedCopy() = 1;
  tStatus2 reusedStatus;
  tStatus2 freshStatus;
  reused.verifyAttributes(reusedStatus);
  fresh.verifyAttributes(freshStatus);
  EXPECT_EQ(reusedStatus.getCode(), freshStatus.getCode());
  // The status alone is not enough: the stale words must not remain either, so both channels have
  // to end with the same effective values.
  for (uint32_t id : {0x134u, 0x183Cu}) {
    EXPECT_EQ(typed<int32_t>(reused, id).getEffectiveValue(), typed<int32_t>(fresh, id).getEffectiveValue()) << id;
  }
}

TEST(AOChannelVerification, MemoryMappedOutputNeedsABusThatMapsIt) {
  tAOBench bench;
  tAORefactorChannelExpert& channel = bench.channel();
  // Here the transfer word is a requested value, so it does count as input and can conflict with
  // the memory-mapped request.
  typed<int32_t>(channel, 0x134)._requestedCopy() = 10054;
  typed<uint32_t>(channel, 0x188F)._requestedCopy() = 1;
  tStatus2 status;
  channel.verifyAttributes(status);
  EXPECT_THAT(status, AllOf(HasCode(-200169), nQVTEST000::At(kChannelPath, 399)));
  const auto items = describeItems(*status.getDescription());
  // The first and third items name the two attributes in conflict, the memory-mapped request
  // first. The item between them is not compared.
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], (tItem{43, Id(0x188F)}));
  EXPECT_EQ(items[2], (tItem{43, Id(0x134)}));

  // The same on a PCI Express board, whose bus maps it.
  tAOBench board({}, nQVTEST000::findAORow(7));
  tAORefactorChannelExpert& mapped = board.channel();
  typed<int32_t>(mapped, 0x134)._effectiveCopy() = 10054;
  typed<uint32_t>(mapped, 0x188F)._requestedCopy() = 1;
  tStatus2 clean;
  mapped.verifyAttributes(clean);
  EXPECT_THAT(clean, IsClean());
}

TEST(AOChannelVerification, RealRowsWithoutAReferenceListAreRefusedAndTheSimulatedDeviceVerifies) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVTEST000::tAOChannelTask task(&facade);
  tStatus2 status;
  tAORefactorChannelExpert* real = task.add(*nQVTEST000::findAORow(4), u"ao0", status);
  // Adding the channel must succeed, so that the refusal below can only come from verification.
  ASSERT_THAT(status, IsClean());
  real->verifyAttributes(status);
  // Only the source file of the report is pinned here, not its line.
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::AtFile(kChannelPath)));
  EXPECT_DOUBLE_EQ(effective(*real, kReference), 10.0);  // the initializer's default, untouched

  // A separate status is needed, since the first one carries the refusal of the real row and could
  // not be tested as clean.
  tStatus2 simulated;
  tAORefactorChannelExpert* sim = task.add(*nQVTEST000::simulatedDeviceRow(), u"ao1", simulated);
  setByApplication(attributeOf(*sim, kMinimum), -2.0);
  setByApplication(attributeOf(*sim, kMaximum), 2.0);
  sim->verifyAttributes(simulated);
  EXPECT_THAT(simulated, IsClean());
  EXPECT_DOUBLE_EQ(effective(*sim, kReference), 5.0);
  EXPECT_EQ(sim->getReferenceCode(), 1u);
}

TEST(AOChannelVerification, VerificationSurvivesEveryAllocationFailure) {
  struct tRun {
    std::vector<tSet> sets;
  };
  // The runs cover three paths: a clean automatic choice, a reference of 7 that is no reference,
  // and a limit conflict. The last two also build a report, which brings in allocations of its
  // own.
  const tRun runs[] = {{{{kMinimum, -1}, {kMaximum, 3}}}, {{{kReference, 7}}}, {{{kReference, 5}, {kHigh, 10}}}};
  for (const tRun& r : runs) {
    std::optional<tAOBench> bench;
    tAORefactorChannelExpert* channel = nullptr;
    nQVTEST000::sweepAllocationFailures(
        [&] {
          bench.reset();
          bench.emplace();
          channel = &bench->channel();
          for (const tSet& s : r.sets) setByApplication(attributeOf(*channel, s.id), s.value);
        },
        [&] {
          tStatus2 status;
          channel->verifyAttributes(status);
          // The planned failure has to end before the results are gathered, because the vector
          // below allocates and would otherwise be hit in place of the code under test.
          nQVTEST000::endPlannedFailure();
          const std::vector<double> left{effective(*channel, kReference), channel->getOutputLow().value,
                                         channel->getOutputHigh().value,
                                         static_cast<double>(channel->getReferenceCode())};
          // The outcome pairs the status code with the values left in the channel, so the sweep
          // sees the channel's state as well as the error.
          return nQVTEST000::tSweepOutcome<std::vector<double>>{status.getCode(), left};
        },
        {-50352, -200077});
  }
}

// ---- source names -------------------------------------------------------------

struct tSourceBench : tAOBench {
  tSourceBench() : tAOBench(nQVTEST000::withExternalReference({"APFI0"})) {}
  // Prepares a channel for an external reference: the source selection, the source name and,
  // unless valueSet is false, a reference value of 5. Verification refuses an external source
  // without a value, so a test of names has to leave valueSet on or it would stop at that check
  // instead.
  tAORefactorChannelExpert& external(const char16_t* source, bool valueSet = true, const char16_t* physical = u"ao0") {
    tAORefactorChannelExpert& c = channel(physical);
    typed<int32_t>(c, 0x132)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
    setByApplication(attributeOf(c, 0x2252), nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(source)));
    if (valueSet) setByApplication(attributeOf(c, kReference), 5.0);
    return c;
  }
};

// Reads the effective name, which is where verification puts the qualified form, and copies it so
// that the result does not depend on the attribute afterwards.
std::u16string nameOf(tAORefactorChannelExpert& c) {
  return typed<nQVVTXS100::tCaseInsensitiveBasicString>(c, 0x2252).getEffectiveValue().plain().c_str();
}

TEST(AOChannelSourceNames, AnAllowedTerminalOfThisDeviceGivesItsCodeAndItsQualifiedName) {
  // The local name keeps the spelling it was written in.
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"APFI0", u"/Dev1/APFI0"},
                                                               {u"apfi0", u"/Dev1/apfi0"},
                                                               {u"/Dev1/APFI0", u"/Dev1/APFI0"},
                                                               {u"Dev1/APFI0", u"/Dev1/APFI0"}};
  // The match ignores case and accepts the name with or without the device, so all four spellings
  // give code 3. What is missing is added: "Dev1/APFI0" gains the leading slash, "apfi0" the slash
  // and the device.
  for (const auto& [written, canonical] : cases) {
    tSourceBench bench;
    tAORefactorChannelExpert& channel = bench.external(written);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(channel.getReferenceCode(), 3u);
    EXPECT_EQ(nameOf(channel), canonical);
    EXPECT_EQ(channel.isReferenceExternal(), 1u);
  }
}

TEST(AOChannelSourceNames, NamesThatAreNotAllowedListThisDevicesSources) {
  struct tCase {
    const char16_t* written;
    uint32_t line;
  };
  // The first two names are on another device, with and without the leading slash. APFI1 has a
  // code in the source table but is not on this product's list, and PFI3 is not on it either;
  // having a code does not make a source allowed.
  for (const tCase& c :
       {tCase{u"/Dev2/APFI0", 2717}, tCase{u"Dev2/APFI0", 2717}, tCase{u"APFI1", 2717}, tCase{u"PFI3", 2717}}) {
    tSourceBench bench;
    tAORefactorChannelExpert& channel = bench.external(c.written);
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, c.line)));
    ASSERT_NE(status.getDescription(), nullptr);
    const auto items = describeItems(*status.getDescription());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (tItem{43, Id(0x2252)}));
    // The last item offers what would be accepted, already qualified with this device, so the
    // application can use it as it stands. The item before it is not compared.
    EXPECT_EQ(items[2], (tItem{19, nQVTEST000::WStr({u"/Dev1/APFI0"})}));
  }

  // Without the reference value: -200540 naming the source attribute.
  tSourceBench bench;
  tAORefactorChannelExpert& channel = bench.external(u"APFI0", false);
  tStatus2 status;
  channel.verifyAttributes(status);
  EXPECT_THAT(status, AllOf(HasCode(-200540), nQVTEST000::At(kChannelPath, 2621)));
  const auto items = describeItems(*status.getDescription());
  ASSERT_GE(items.size(), 2u);
  // The attribute named is the source selection, 0x132, and not the source name, 0x2252: the name
  // was acceptable and the selection is what made a value necessary.
  EXPECT_EQ(items[0], (tItem{43, Id(0x132)}));
  EXPECT_EQ(items[1], (tItem{83, Enum(0x132, {10167})}));
}

// An external reference is checked against the range the product data give
// for it; product data that lack either end are an internal error, whatever
// the value the application set.
TEST(AOChannelSourceNames, AnExternalReferenceRangeWithoutBothEndsIsAnInternalError) {
  for (const bool minimumGiven : {false, true}) {
    tSourceBench bench;
    // Exactly one end is removed in each pass: when the minimum is given it is the maximum that is
    // cleared, and the other way round. The reference of 5 written by external() is the same in
    // both.
    if (minimumGiven) {
      bench.fixture->ao.externalReferenceMaximum = {};
    } else {
      bench.fixture->ao.externalReferenceMinimum = {};
    }
    tAORefactorChannelExpert& channel = bench.external(u"APFI0");
    tStatus2 status;
    channel.verifyAttributes(status);
    EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kChannelPath, 2450))) << minimumGiven;
  }
}

// Both ends of the external reference range pass the range check (-11
// then fails the later signal conflict, as any negative reference does); a
// value beyond either end is refused with the value and the range.
TEST(AOChannelSourceNames, AnExternalReferenceValueMayLieOnEitherEndOfItsRange) {
  struct tCase {
    double value;
    int32_t code;
    uint32_t line;
  };
  for (const tCase& c :
       {tCase{11.0, 0, 0}, tCase{-11.0, -200868, 2309}, tCase{11.5, -200077, 2472}, tCase{-11.5, -200077, 2472}}) {
    tSourceBench bench;
    tAORefactorChannelExpert& channel = bench.external(u"APFI0");
    // Replaces the 5 that external() wrote; the last write before verification counts.
    setByApplication(attributeOf(channel, kReference), c.value);
    tStatus2 status;
    channel.verifyAttributes(status);
    if (c.code == 0) {
      EXPECT_THAT(status, IsClean());
      EXPECT_EQ(channel.getReferenceCode(), 3u);
      EXPECT_DOUBLE_EQ(channel.getOutputHigh().value, 11.0);
      continue;
    }
    EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(kChannelPath, c.line))) << c.value;
    // The -11 row is refused by another check, so the range report below does not apply to it.
    if (c.line != 2472) continue;
    ASSERT_NE(status.getDescription(), nullptr);
    EXPECT_THAT(*status.getDescription(),
                nQVTEST000::ItemsAre(std::vector<tItem>{
                    {43, Id(kReference)}, {36, F64({c.value})}, {115, F64({11.0})}, {116, F64({-11.0})}}))
        << c.value;
  }
}

TEST(AOChannelSourceNames, AChannelCannotTakeItsOwnOutputAsReference) {
  // The product allows ao1 as a source, so the refusal can only come from the channel being ao1
  // itself.
  tAOBench bench(nQVTEST000::withExternalReference({"APFI0", "ao1"}));
  tAORefactorChannelExpert& channel = bench.channel(u"ao1");
  typed<int32_t>(channel, 0x132)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
  setByApplication(attributeOf(channel, 0x2252), nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(u"ao1")));
  setByApplication(attributeOf(channel, kReference), 5.0);
  tStatus2 status;
  channel.verifyAttributes(status);
  EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, 955)));
  const auto items = describeItems(*status.getDescription());
  ASSERT_EQ(items.size(), 3u);
  // Although ao1 is on the product's list, it is left out of the names offered, since this channel
  // would be refused it again. The code stored is still that of ao1, 8 + 1 = 9.
  EXPECT_EQ(items[2], (tItem{19, nQVTEST000::WStr({u"/Dev1/APFI0"})}));
  EXPECT_EQ(channel.getReferenceCode(), 9u);  // still stored

  // Another channel may name that output: the name loses its separator.
  tStatus2 other;
  // The second channel is on the same bench, so the same product list that led to a refusal for
  // ao1 is clean for ao0.
  tAORefactorChannelExpert& ao0 = bench.channel(u"ao0");
  typed<int32_t>(ao0, 0x132)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
  setByApplication(attributeOf(ao0, 0x2252), nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(u"ao1")));
  setByApplication(attributeOf(ao0, kReference), 5.0);
  ao0.verifyAttributes(other);
  EXPECT_THAT(other, IsClean());
  EXPECT_EQ(ao0.getReferenceCode(), 9u);
  EXPECT_EQ(nameOf(ao0), u"Dev1/ao1");
}

}  // namespace

namespace {

TEST(AOChannelVerification, VerificationAndScalingAllocateNothing) {
  tAOBench bench;
  tAORefactorChannelExpert& channel = bench.channel();
  setByApplication(attributeOf(channel, kMinimum), -1.0);
  setByApplication(attributeOf(channel, kMaximum), 3.0);
  tStatus2 status;
  // Counting starts after the bench is built and the attributes are written, so the setup may
  // allocate freely and only the calls below are counted.
  nQVTEST000::tAllocationCounter counter;
  channel.verifyAttributes(status);
  // Clearing the word makes the second verification do the group's work again. Without it the
  // group would be skipped and the second call would prove nothing.
  typed<double>(channel, kMaximum).setVerificationWord(0);
  channel.verifyAttributes(status);
  channel.scaleValue(100.0, 0, 0, nullptr, status);
  channel.unscaleValue(1.0, 0, 0, nullptr, status);
  // Attempts are counted, so a request for memory that failed would show as well.
  EXPECT_EQ(counter.attempts(), 0u);
  EXPECT_THAT(status, IsClean());
}

}  // namespace

namespace {

TEST(AOChannelVerification, AnAudioChannelOfTheStudentDeviceOutputsItsAudioRange) {
  const auto* student = nQVTEST000::findAORow(4);
  // The test rests on this row having an audio range. The same row is refused for ao0 because it
  // has no reference list, so a clean result for the audio channel must come from the audio range.
  ASSERT_NE(student->aoCaps->audioRange, nullptr);
  tAOBench bench({}, student);
  tAORefactorChannelExpert& audio = bench.channel(u"audioOutLeft");
  setByApplication(attributeOf(audio, kMinimum), -1.0);
  setByApplication(attributeOf(audio, kMaximum), 1.0);
  tStatus2 status;
  audio.verifyAttributes(status);
  EXPECT_THAT(status, IsClean());
  // The signal is only -1..1, but the output is the full audio range of -2..2. The later maximum
  // of 3 lies beyond it and is refused.
  EXPECT_DOUBLE_EQ(audio.getOutputLow().value, -2.0);
  EXPECT_DOUBLE_EQ(audio.getOutputHigh().value, 2.0);

  setByApplication(attributeOf(audio, kMaximum), 3.0);  // beyond the audio range
  bench.facade.channelProviders[u"audioOutLeft"] = &audio.map();
  audio.verifyAttributes(status);
  EXPECT_THAT(status, HasCode(-200077));
}

TEST(AOChannelSourceNames, AnExternalOffsetTakesItsCodeFromTheOffsetSide) {
  nQVTEST000::tAOFixtureOptions options = nQVTEST000::withExternalReference({"APFI0"});
  options.externalOffset = true;
  // The two sides get different lists on purpose: APFI0 is allowed for the reference alone and
  // APFI1 for the offset alone, so a lookup in the wrong list would show.
  options.offsetSources = {"APFI1"};
  tAOBench bench(options);
  tAORefactorChannelExpert& channel = bench.channel();
  typed<int32_t>(channel, 0x2253)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
  setByApplication(attributeOf(channel, 0x2254),
                   nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(u"APFI1")));
  setByApplication(attributeOf(channel, 0x2255), 0.0);
  tStatus2 status;
  channel.verifyAttributes(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(channel.getOffsetCode(), 4u);
  EXPECT_EQ(channel.isOffsetExternal(), 1u);
  EXPECT_EQ(std::u16string(
                typed<nQVVTXS100::tCaseInsensitiveBasicString>(channel, 0x2254).getEffectiveValue().plain().c_str()),
            u"/Dev1/APFI1");

  // The offset side's own report line for a name it does not allow.
  setByApplication(attributeOf(channel, 0x2254),
                   nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(u"APFI0")));
  channel.verifyAttributes(status);
  EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, 2886)));
}

TEST(AOChannelSourceNames, SourceNameChecksSurviveEveryAllocationFailure) {
  // The first two names are accepted, one of them needing qualification. The other two are
  // refused: one is on another device, the other is an output that this product does not list.
  for (const char16_t* written : {u"APFI0", u"/Dev1/APFI0", u"/Dev2/APFI0", u"ao1"}) {
    std::optional<tSourceBench> bench;
    tAORefactorChannelExpert* channel = nullptr;
    nQVTEST000::sweepAllocationFailures(
        [&] {
          bench.reset();
          bench.emplace();
          channel = &bench->external(written);
        },
        [&] {
          tStatus2 status;
          channel->verifyAttributes(status);
          nQVTEST000::endPlannedFailure();
          // The code is appended to the name as one character, so a success for "APFI0" reads
          // "/Dev1/APFI03". A name changed without its code, or a code without its name, therefore
          // gives a different string.
          return nQVTEST000::tSweepOutcome<std::u16string>{
              status.getCode(), nameOf(*channel) + static_cast<char16_t>(u'0' + channel->getReferenceCode())};
        },
        {-50352, -200077});
  }
}

}  // namespace

namespace {

TEST(AOChannelSourceNames, AnOutputNamedWithADeviceMustBeOnThisDevice) {
  struct tCase {
    const char16_t* written;
    int32_t code;
    uint32_t referenceCode;
  };
  // Device and output are both matched without regard to case, so "dev1/AO2" gives 8 + 2 = 10.
  // "Dev2/ao1" is refused even though ao1 is on the list, and it leaves the code at 0.
  for (const tCase& c : {tCase{u"Dev1/ao1", 0, 9}, tCase{u"dev1/AO2", 0, 10}, tCase{u"Dev2/ao1", -200077, 0}}) {
    tAOBench bench(nQVTEST000::withExternalReference({"APFI0", "ao1", "ao2"}));
    tAORefactorChannelExpert& channel = bench.channel();
    typed<int32_t>(channel, 0x132)._effectiveCopy() = nQVTARNR100::nValues::kSourceExternal;
    setByApplication(attributeOf(channel, 0x2252),
                     nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(c.written)));
    setByApplication(attributeOf(channel, kReference), 5.0);
    tStatus2 status;
    channel.verifyAttributes(status);
    // The message copies exactly eight characters, the length of each name in the table. A name of
    // another length needs this changed, as a shorter one would be read past its end.
    EXPECT_THAT(status, HasCode(c.code)) << std::string(c.written, c.written + 8);
    EXPECT_EQ(channel.getReferenceCode(), c.referenceCode);
    if (c.code == 0) {
      EXPECT_EQ(nameOf(channel), c.written);  // kept as written
    }
  }
}

}  // namespace
