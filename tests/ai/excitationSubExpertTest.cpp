// The excitation choice on a front end with an excitation table (no product
// of the table has one, so the table is a fixture's): rounding down and up
// to the options the hardware can drive, the none and external options,
// the refusals, the override of the gains, and one excitation shared by
// the channels of a task.
#include <memory>

#include "module/ai/tAIChannelExpert.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNRLP100::tAIExcitationOption;
using nQVTARNX100::tAIChannelExpert;

// The refusals are matched by this path and by their place in that source, so changes there can
// require new expected numbers in these tests.
constexpr char kExcitationPath[] = "source/qvmfxx/ai/tAIExcitationSubExpert";

// The first number is the kind of the option. The value is a mantissa, a decimal exponent and a
// unit, so 50 with exponent -6 is 5e-5; unit 1 marks the voltages and unit 2 the currents.
constexpr tAIExcitationOption kTwoVolts{1, {2, 0, 1}};
constexpr tAIExcitationOption kTenVolts{1, {10, 0, 1}};
constexpr tAIExcitationOption kSmallCurrent{1, {50, -6, 2}};
constexpr tAIExcitationOption kLargeCurrent{1, {200, -6, 2}};
constexpr tAIExcitationOption kNone{3, {0, 0, 1}};
constexpr tAIExcitationOption kExternal{2, {0, 0, 1}};
// Requests of this unit from 1e-4 upwards are rounded up and smaller ones down. Voltages are not
// measured against it: 2.5 V still goes down to 2 V.
constexpr tAIExcitationOption kRoundUpAt{1, {100, -6, 2}};
constexpr nQVTARNRLP100::tAIExcitationMaximum kNoMaximum{0, {0, 0, 1}};
// The list ends at the null pointer. The tests compare the chosen option by address, so a table
// has to hold these objects themselves and not equal copies.
const tAIExcitationOption* const kOptions[] = {&kTwoVolts, &kTenVolts, &kSmallCurrent, &kLargeCurrent,
                                               &kNone,     &kExternal, nullptr};
const tAIExcitationOption* const kOptionsWithoutNone[] = {&kTwoVolts, &kTenVolts, nullptr};
// Channel "ai5" may not use the 10 V option.
constexpr nQVTARNRLP100::tAIExcitationRule kNoTenVoltsOnAI5{0, &kTenVolts, 5};
// The first number of a rule selects what its last number is compared with: 0 means a channel
// number, as with the 5 here, and 2 means a measurement type, as with the 42 below.
const nQVTARNRLP100::tAIExcitationRule* const kRules[] = {&kNoTenVoltsOnAI5, nullptr};
const nQVTARNRLP100::tAIExcitationOptionTable kTable{&kNoMaximum, &kRoundUpAt, &kNoMaximum, kOptions, kRules};
// Without the none option a request for 0 V has nothing to fall back on, and the null threshold
// means that values are only rounded down.
const nQVTARNRLP100::tAIExcitationOptionTable kTableWithoutNone{&kNoMaximum, nullptr, &kNoMaximum, kOptionsWithoutNone,
                                                                nullptr};
// Measurement type 42 may not use the 2 V option.
constexpr nQVTARNRLP100::tAIExcitationRule kNoTwoVoltsForType42{2, &kTwoVolts, 42};
const nQVTARNRLP100::tAIExcitationRule* const kTypeRules[] = {&kNoTwoVoltsForType42, nullptr};
const nQVTARNRLP100::tAIExcitationOptionTable kVoltsByType{&kNoMaximum, nullptr, &kNoMaximum, kOptionsWithoutNone,
                                                           kTypeRules};

// The front end and the channels keep addresses of members of this object, so a board has to stay
// where it was constructed for as long as its channels are used.
struct tBoard {
  explicit tBoard(const nQVTARNRLP100::tAIExcitationOptionTable& table)
      : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false)), excitation{&table, 0} {
    fixture->frontEnd.excitation = &excitation;
    facade.offersChannelSide = true;
  }
  // The board owns the channel. The returned pointer stays valid when more channels are added,
  // because growing the vector moves only the owning pointers and not the channels.
  tAIChannelExpert* add(const char16_t* physical, tStatus2& status) {
    void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tAIChannelExpert), 0, nullptr);
    channels.emplace_back(::new (memory) tAIChannelExpert(
        &facade, nullptr, nullptr, nullptr, nQVSTL100::tWString(physical), nQVTEST000::makeConfiguration({physical}),
        &fixture->product, nullptr, 0, &device, status));
    return channels.back().get();
  }
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
  nQVTARNRLP100::tAIExcitationRecord excitation;
  nQVTEST000::tFakeTaskFacade facade;
  nQVSTL100::tWString device{u"Dev1"};
  // Members are destroyed in reverse order, so being last lets the channels go first, while the
  // device name, facade, excitation record and product they were given still exist.
  std::vector<std::unique_ptr<tAIChannelExpert>> channels;
};

// Requests an excitation as an application would and lets the channel
// choose again.
void choose(tAIChannelExpert& channel, int32_t source, int32_t unit, double value, tStatus2& status,
            uint32_t measurementClass = nQVTARNX100::kMeasurementResistive) {
  auto& e = channel.excitation();
  e.source()._requestedCopy() = source;
  e.voltageOrCurrent()._requestedCopy() = unit;
  e.value()._requestedCopy() = value;
  // The value state marks the value as written by the application; storing the requested copy
  // alone does not say so.
  e.value().setValueState(nQVQATA200::kValueStateApplication);
  // A finished choice leaves the attributes verified. Clearing this word makes the channel choose
  // again, which lets a test call the helper several times on one channel.
  e.source().setVerificationWord(0);
  const auto* record = channel.terminal().findAIChannelCaps(channel.terminal().getPhysicalChannelName(), status);
  // The lookup has already put its reason into the status, so the caller sees why no choice was
  // made.
  if (record == nullptr) return;
  // The fixed measurement type 41 is free of the rule that bars type 42 from the 2 V option.
  e.chooseExcitation(measurementClass, channel.interval(), *record, 41, status);
}

TEST(AIExcitation, ChoosesTheOptionTheHardwareCanDrive) {
  tBoard board(kTable);
  tStatus2 status;
  tAIChannelExpert* channel = board.add(u"ai0", status);
  ASSERT_THAT(status, IsClean());
  struct tCase {
    int32_t source;
    int32_t unit;
    double requested;
    const tAIExcitationOption* chosen;
    double effective;
  };
  // One channel takes all the requests in turn, so each row also shows that the previous choice is
  // replaced. An internal request for 0 ends at the none option just as source 10230 does, and
  // that source drops the 5.0 asked for. The external option passes the requested 3.0 through,
  // although its own table value is 0.
  const tCase cases[] = {
      {10200, 10322, 2.5, &kTwoVolts, 2.0},             // round down
      {10200, 10322, 10.0000000005, &kTenVolts, 10.0},  // within the tolerance
      {10200, 10134, 1.5e-4, &kLargeCurrent, 2e-4},     // at or above the threshold: round up
      {10200, 10134, 7e-5, &kSmallCurrent, 5e-5},       // below it: round down
      {10200, 10322, 0.0, &kNone, 0.0},
      {10230, 10322, 5.0, &kNone, 0.0},
      {10167, 10322, 3.0, &kExternal, 3.0},
  };
  for (const tCase& c : cases) {
    choose(*channel, c.source, c.unit, c.requested, status);
    EXPECT_THAT(status, IsClean()) << c.requested;
    EXPECT_EQ(channel->excitation().getChosenOption(), c.chosen) << c.requested;
    EXPECT_DOUBLE_EQ(channel->excitation().value().getEffectiveValue(), c.effective) << c.requested;
  }
  // The resistive channel's data is corrected by the excitation it gets.
  choose(*channel, 10200, 10322, 2.5, status);
  EXPECT_EQ(channel->interval().linearCorrectionFlag(), 1u);
  // The two gains are kept apart: one holds the 2.5 V asked for and the other the 2 V the hardware
  // delivers. Merging them would lose the effect of the rounding.
  EXPECT_DOUBLE_EQ(channel->interval().requestedLinearCorrectionGain(), 2.5);
  EXPECT_DOUBLE_EQ(channel->interval().linearCorrectionGain(), 2.0);

  // A written override replaces both gains.
  channel->excitation().valueOverride()._effectiveCopy() = 2.25;
  channel->excitation().valueOverride().setValueState(nQVQATA200::kValueStateApplication);
  choose(*channel, 10200, 10322, 2.5, status);
  EXPECT_DOUBLE_EQ(channel->interval().requestedLinearCorrectionGain(), 2.25);
  EXPECT_DOUBLE_EQ(channel->interval().linearCorrectionGain(), 2.25);
}

// A current measurement on a front end with a current input takes no
// excitation from the table: a shunt read as a voltage is corrected by its
// conversion factor, an input that reads the current itself is not.
TEST(AIExcitation, ACurrentInputTakesNoExcitationAndCorrectsByItsFactor) {
  for (uint8_t voltageFlag : {0, 1}) {
    // The record is declared before the board that points at it, so it outlives the board's
    // channels.
    const nQVTARNRLP100::tAICurrentInputRecord current{50.0, 0.02, -0.02, voltageFlag};
    tBoard board(kTable);
    board.fixture->frontEnd.currentInput = &current;
    tStatus2 status;
    tAIChannelExpert* channel = board.add(u"ai0", status);
    ASSERT_THAT(status, IsClean());
    // The same request would get the 2 V option on a resistive channel, so the measurement class
    // alone makes the difference here.
    choose(*channel, 10200, 10322, 2.5, status, nQVTARNX100::kMeasurementCurrent);
    EXPECT_THAT(status, IsClean()) << int{voltageFlag};
    // The expected option is the expert's own constant and not the table's none entry. Since
    // addresses are compared, this shows that the table was not searched.
    EXPECT_EQ(channel->excitation().getChosenOption(), &nQVTARNX100::tAIExcitationSubExpert::kNoneOption)
        << int{voltageFlag};
    EXPECT_DOUBLE_EQ(channel->excitation().value().getEffectiveValue(), 0.0) << int{voltageFlag};
    // With the flag at 0 the correction is on and its gain is the factor 50; with the flag at 1 it
    // is off and the gain is 0.
    EXPECT_EQ(channel->interval().linearCorrectionFlag(), voltageFlag == 0 ? 1u : 0u) << int{voltageFlag};
    EXPECT_DOUBLE_EQ(channel->interval().linearCorrectionGain(), voltageFlag == 0 ? 50.0 : 0.0) << int{voltageFlag};
    // The choice is made: each of the six attributes is marked verified.
    for (const uint32_t id : {0x17F4u, 0x17F5u, 0x1883u, 0x17F6u, 0x17FBu, 0x17FCu}) {
      const nQVQATA200::tAttributeBase* attribute = channel->map().getAttribute(id, status);
      ASSERT_NE(attribute, nullptr) << std::hex << id;
      EXPECT_EQ(attribute->getVerificationWord(), 1u) << std::hex << id << " " << int{voltageFlag};
    }
  }
}

TEST(AIExcitation, RefusesWhatNoOptionDelivers) {
  tBoard board(kTable);
  tStatus2 status;
  tAIChannelExpert* ai0 = board.add(u"ai0", status);
  tAIChannelExpert* ai5 = board.add(u"ai5", status);
  ASSERT_THAT(status, IsClean());
  struct tCase {
    tAIChannelExpert* channel;
    int32_t unit;
    double requested;
    int32_t code;
    uint32_t line;
  };
  // The options of ai0 are 2 V and 10 V, so 11 is too high, and 1 and -1 have nothing below them
  // to round down to. The last row asks for a unit the expert does not know and therefore gets
  // another code.
  const tCase cases[] = {
      {ai0, 10322, 11.0, -200077, 533},                                   // above the largest option
      {ai0, 10322, -1.0, -200077, 533}, {ai0, 10322, 1.0, -200077, 533},  // nothing to round down to
      {ai5, 10322, 12.0, -200077, 533},                                   // its rule leaves only 2 V
      {ai0, 12345, 1.0, -50150, 139},
  };
  for (const tCase& c : cases) {
    // Each request gets its own status, so an earlier refusal cannot stand in for a missing one.
    tStatus2 refused;
    choose(*c.channel, 10200, c.unit, c.requested, refused);
    EXPECT_THAT(refused, AllOf(HasCode(c.code), nQVTEST000::At(kExcitationPath, c.line))) << c.requested;
  }
  tStatus2 bounded;
  // With the 10 V option barred, 2 V is the largest one left for ai5. A request for 10 V is then
  // above the range and is refused, not lowered to 2 V.
  choose(*ai5, 10200, 10322, 10.0, bounded);
  EXPECT_THAT(bounded, HasCode(-200077)) << "10 V is not ai5's";

  tBoard noNone(kTableWithoutNone);
  tAIChannelExpert* channel = noNone.add(u"ai0", status);
  tStatus2 zero;
  // The zero is treated as an ordinary value here: it is below 2 V and is refused with the value's
  // own report, which names the attribute, the 0 asked for and the 2 and 10 on offer.
  choose(*channel, 10200, 10322, 0.0, zero);
  EXPECT_THAT(zero, AllOf(HasCode(-200077), nQVTEST000::At(kExcitationPath, 533)));
  EXPECT_THAT(*zero.getDescription(),
              ItemsAre(std::vector<tItem>{
                  {43, nQVTEST000::Id(0x17F5)}, {36, nQVTEST000::F64({0.0})}, {19, nQVTEST000::F64({2.0, 10.0})}}));
  tStatus2 none;
  // Asking for the none source by name fails at an earlier check than a value of zero, although
  // both end in the same code.
  choose(*channel, 10230, 10322, 0.0, none);
  EXPECT_THAT(none, AllOf(HasCode(-200077), nQVTEST000::At(kExcitationPath, 462)));
}

// Each refusal of the choice with its code, line and items, on tables that
// lack what was asked for or hold an option the reports cannot name.
TEST(AIExcitation, EachRefusalReportsItsCodeLineAndItems) {
  // Kind 0 and unit 5 occur in none of the other options of these tests. They reach the branches
  // for an option that the reports cannot express, which answer -50150 without items.
  static constexpr tAIExcitationOption kDefaultKind{0, {1, 0, 1}};
  static constexpr tAIExcitationOption kOhms{1, {1, 0, 5}};
  // This list has no internal voltage and no none option. The external entry must not count as a
  // voltage when an internal one is asked for.
  static const tAIExcitationOption* const kCurrents[] = {&kSmallCurrent, &kLargeCurrent, &kExternal, nullptr};
  static const tAIExcitationOption* const kOtherKind[] = {&kTwoVolts, &kDefaultKind, nullptr};
  static const tAIExcitationOption* const kOtherUnit[] = {&kOhms, nullptr};
  static const nQVTARNRLP100::tAIExcitationOptionTable kCurrentTable{&kNoMaximum, nullptr, &kNoMaximum, kCurrents,
                                                                     nullptr};
  static const nQVTARNRLP100::tAIExcitationOptionTable kOtherKindTable{&kNoMaximum, nullptr, &kNoMaximum, kOtherKind,
                                                                       nullptr};
  static const nQVTARNRLP100::tAIExcitationOptionTable kOtherUnitTable{&kNoMaximum, nullptr, &kNoMaximum, kOtherUnit,
                                                                       nullptr};
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tAIExcitationOptionTable* table;
    int32_t source;
    int32_t unit;
    double value;
    uint32_t measurementClass;
    int32_t code;
    uint32_t line;
    std::vector<tItem> items;
  };
  // Where both options share a source or a unit, the expected list names that number twice. The
  // bridge case asks for 2 V, which the table could deliver exactly, so its refusal comes from the
  // switch and not from the value.
  const tCase cases[] = {
      {"no none option",
       &kTableWithoutNone,
       10230,
       10322,
       0.0,
       0,
       -200077,
       462,
       {{43, nQVTEST000::Id(0x17F4)},
        {36, nQVTEST000::Enum(0x17F4, {10230})},
        {19, nQVTEST000::Enum(0x17F4, {10200, 10200})}}},
      {"no internal voltage",
       &kCurrentTable,
       10200,
       10322,
       1.0,
       0,
       -200077,
       502,
       {{43, nQVTEST000::Id(0x17F6)},
        {36, nQVTEST000::Enum(0x17F6, {10322})},
        {19, nQVTEST000::Enum(0x17F6, {10134, 10134})}}},
      {"no current to round to",
       &kCurrentTable,
       10200,
       10134,
       1e-5,
       0,
       -200077,
       533,
       {{43, nQVTEST000::Id(0x17F5)},
        {36, nQVTEST000::F64({1e-5})},
        {19, nQVTEST000::F64({nQVTARNRLP100::tPhysicalValue::toDouble(kSmallCurrent.value),
                              nQVTARNRLP100::tPhysicalValue::toDouble(kLargeCurrent.value)})}}},
      {"bridge without its excitation written",
       &kTable,
       10200,
       10322,
       2.0,
       nQVTARNX100::kMeasurementBridge,
       -201127,
       304,
       {}},
      {"an option of another kind", &kOtherKindTable, 10167, 10322, 1.0, 0, -50150, 451, {}},
      {"an option of another unit", &kOtherUnitTable, 10200, 10322, 1.0, 0, -50150, 487, {}},
  };
  for (const tCase& c : cases) {
    tBoard board(*c.table);
    tStatus2 status;
    tAIChannelExpert* channel = board.add(u"ai0", status);
    ASSERT_THAT(status, IsClean()) << c.what;
    // The switch is written as 0 for every case, but only the bridge class is refused because of
    // it; the other rows still fail for their own reasons.
    auto& written = channel->excitation().bridgeExcitationSwitch();
    written._requestedCopy() = 0;
    written.setValueState(nQVQATA200::kValueStateApplication);
    choose(*channel, c.source, c.unit, c.value, status, c.measurementClass);
    EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(kExcitationPath, c.line))) << c.what;
    // Refusals without a report give an empty list, which is what the rows without items expect.
    const std::vector<tItem> items =
        status.getDescription() != nullptr ? describeItems(*status.getDescription()) : std::vector<tItem>{};
    EXPECT_EQ(items, c.items) << c.what;
  }
}

TEST(AIExcitation, ChannelsOfOneExcitationMustAgree) {
  tBoard board(kTable);
  tStatus2 status;
  tAIChannelExpert* ai0 = board.add(u"ai0", status);
  tAIChannelExpert* ai1 = board.add(u"ai1", status);
  choose(*ai0, 10200, 10322, 2.0, status);
  choose(*ai1, 10200, 10322, 2.0, status);
  ASSERT_THAT(status, IsClean());
  // The pointer starts as null and is handed to each check in turn. The channel checked with 1
  // goes first, and those checked with 0 are compared with what it left, so the order of the calls
  // matters.
  const void* shared = nullptr;
  ai0->excitation().crossCheckExcitation(1, shared, status);
  ai1->excitation().crossCheckExcitation(0, shared, status);
  EXPECT_THAT(status, IsClean());
  // Another value of the same kind and unit: the source and value lines.
  choose(*ai1, 10200, 10322, 10.0, status);
  tStatus2 differs;
  ai1->excitation().crossCheckExcitation(0, shared, differs);
  EXPECT_THAT(differs, AllOf(HasCode(-200257), nQVTEST000::At(kExcitationPath, 369)));
  // The report shows the 10 V of the channel being checked and not the 2 V of the first one. No
  // line for the unit appears, because both channels use a voltage.
  EXPECT_THAT(*differs.getDescription(), ItemsAre(std::vector<tItem>{{86, nQVTEST000::U32({0})},
                                                                     {-1, "newline"},
                                                                     {166, nQVTEST000::Id(0x17F4)},
                                                                     {83, nQVTEST000::Enum(0x17F4, {10200})},
                                                                     {-1, "newline"},
                                                                     {166, nQVTEST000::Id(0x17F5)},
                                                                     {83, nQVTEST000::F64({10.0})}}));
  // A current: the voltage-or-current line follows.
  choose(*ai1, 10200, 10134, 7e-5, status);
  ASSERT_THAT(status, IsClean());
  tStatus2 unit;
  ai1->excitation().crossCheckExcitation(0, shared, unit);
  EXPECT_THAT(unit, AllOf(HasCode(-200257), nQVTEST000::At(kExcitationPath, 369)));
  // The value in the report is the 7e-5 that was asked for, although the option chosen for it is
  // 5e-5. The extra line for the unit appears because this channel now uses a current.
  EXPECT_THAT(*unit.getDescription(), ItemsAre(std::vector<tItem>{{86, nQVTEST000::U32({0})},
                                                                  {-1, "newline"},
                                                                  {166, nQVTEST000::Id(0x17F4)},
                                                                  {83, nQVTEST000::Enum(0x17F4, {10200})},
                                                                  {-1, "newline"},
                                                                  {166, nQVTEST000::Id(0x17F5)},
                                                                  {83, nQVTEST000::F64({7e-5})},
                                                                  {-1, "newline"},
                                                                  {166, nQVTEST000::Id(0x17F6)},
                                                                  {83, nQVTEST000::Enum(0x17F6, {10134})}}));
  // The setting is changed after both channels have chosen, and the next check already follows it.
  // The same mismatch that was refused above is then accepted.
  board.excitation.independentChannels = 1;
  tStatus2 independent;
  ai1->excitation().crossCheckExcitation(0, shared, independent);
  EXPECT_THAT(independent, IsClean());
}

// A channel that chose once chooses again from what it is given now: a
// changed voltage-or-current or measurement type is not answered with the
// option the last choice found, and is refused as on a fresh channel.
TEST(AIExcitation, AChoiceIsKeptOnlyWhileEveryInputOfItIsUnchanged) {
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tAIExcitationOptionTable* table;
    int32_t unit;
    uint32_t measurementType;
    uint32_t line;
  };
  // Both rows start from a valid 2 V choice. In the first the new unit has no option at all. In
  // the second type 42 loses the 2 V option, and 2 V lies below the 10 V that remains, so there is
  // nothing to round down to.
  const tCase cases[] = {
      {"a current asked of voltage options", &kTableWithoutNone, 10134, 41, 502},
      {"a measurement type that may not use 2 V", &kVoltsByType, 10322, 42, 533},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlike choose, this leaves the source and the value untouched and still verified, so only
    // the changed input can cause a new choice. For the measurement type no attribute is written
    // at all; it reaches the expert only as an argument.
    const auto verify = [&c](tAIChannelExpert& channel, bool changed, tStatus2& status) {
      auto& e = channel.excitation();
      const auto* record = channel.terminal().findAIChannelCaps(channel.terminal().getPhysicalChannelName(), status);
      ASSERT_NE(record, nullptr);
      if (changed && c.unit != 10322) {
        // Written as an application writes it: both copies, no longer verified.
        e.voltageOrCurrent()._requestedCopy() = c.unit;
        e.voltageOrCurrent()._effectiveCopy() = c.unit;
        e.voltageOrCurrent().setValueState(nQVQATA200::kValueStateApplication);
        e.voltageOrCurrent().setVerificationWord(0);
      }
      e.chooseExcitation(nQVTARNX100::kMeasurementResistive, channel.interval(), *record,
                         changed ? c.measurementType : 41, status);
    };
    tBoard reusedBoard(*c.table);
    tStatus2 status;
    tAIChannelExpert* reused = reusedBoard.add(u"ai0", status);
    ASSERT_THAT(status, IsClean());
    choose(*reused, 10200, 10322, 2.0, status);
    ASSERT_THAT(status, IsClean());
    // This confirms that there is an earlier choice to be kept by mistake; without it the check
    // after the change would prove nothing.
    EXPECT_EQ(reused->excitation().getChosenOption(), &kTwoVolts);
    tStatus2 again;
    verify(*reused, true, again);
    EXPECT_THAT(again, AllOf(HasCode(-200077), nQVTEST000::At(kExcitationPath, c.line)));

    // The second board is the control: the same inputs on a channel that has never chosen must be
    // refused with the same code and at the same place.
    tBoard freshBoard(*c.table);
    tAIChannelExpert* fresh = freshBoard.add(u"ai0", status);
    ASSERT_THAT(status, IsClean());
    auto& e = fresh->excitation();
    // The inputs are written by hand because choose would make a choice itself, and the channel
    // would no longer be fresh.
    e.source()._requestedCopy() = 10200;
    e.value()._requestedCopy() = 2.0;
    e.value().setValueState(nQVQATA200::kValueStateApplication);
    tStatus2 first;
    verify(*fresh, true, first);
    EXPECT_THAT(first, AllOf(HasCode(-200077), nQVTEST000::At(kExcitationPath, c.line)));
  }
}

}  // namespace
