// The comparison of a reused object with a fresh one lets through only the
// differences its table names, and only where and how the table names them.
#include <string>
#include <vector>

#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "testPrelude.h"
#include "testsupport/freshReuseComparison.h"

namespace {

using nQVTARNR100::tAIScanningFrontEndChannelRecord;
using nQVTARNR100::tAIScanningFrontEndSettings;
using nQVTEST000::tHandedOn;

// Builds a capture with two channels and varies only the second, so a comparison that stopped at
// the first record would miss the difference. The settings are filed under the name that the table
// entries below also use.
tHandedOn withFrontEnd(int32_t secondKind, uint32_t secondBridgeValue) {
  tAIScanningFrontEndSettings s;
  s.channels.push_back(tAIScanningFrontEndChannelRecord{});
  s.channels.push_back(tAIScanningFrontEndChannelRecord{});
  s.channels[1].excitationKind = secondKind;
  s.channels[1].bridgeValue = secondBridgeValue;
  tHandedOn h;
  nQVTEST000::takeSettings(h, "deployed 1", s);
  return h;
}

TEST(FreshReuseComparison, OnlyTheTableDifferencesPassAndEveryOtherIsNamed) {
  struct tCase {
    const char* what;
    tHandedOn reused;
    tHandedOn fresh;
    bool passes;
  };
  tHandedOn updated = withFrontEnd(0, 0);
  // Same key as the captured settings, so the two sides differ in the flag alone.
  updated.changed["deployed 1"] = 1;
  tHandedOn warned;
  warned.code = 200018;
  tHandedOn slower;
  slower.values["0x1848"] = "1525.9";
  tHandedOn exact;
  exact.values["0x1848"] = "1000";
  tHandedOn startList;
  startList.controls["start"] = {{6, 2}};
  tHandedOn noList;
  // The key exists with an empty list, so the difference lies in the content of the list and not
  // in whether a list was recorded.
  noList.controls["start"] = {};
  // Makes a capture whose only value is the last error under the key of the given call, so a row
  // can vary the call and the error separately.
  const auto lastError = [](const char* call, const char* error) {
    tHandedOn h;
    h.values[std::string(call) + " getStatus last error"] = error;
    return h;
  };
  const char* const refusal = "-201378 at tDeviceFirmwareManager:100";
  // The allowed differences have a direction and a place: kind 3 reused against 0 fresh passes,
  // but the reverse fails, and so does the same pair of numbers in bridgeValue. A firmware refusal
  // passes only on the reused side and only for the first call.
  const tCase cases[] = {
      {"the same capture", withFrontEnd(0, 0), withFrontEnd(0, 0), true},
      {"an update's changed flag against an addition", updated, withFrontEnd(0, 0), true},
      {"excitation kind 3 reused, 0 fresh", withFrontEnd(3, 0), withFrontEnd(0, 0), true},
      {"excitation kind 0 reused, 3 fresh", withFrontEnd(0, 0), withFrontEnd(3, 0), false},
      {"excitation kind 2 reused, 0 fresh", withFrontEnd(2, 0), withFrontEnd(0, 0), false},
      {"excitation kind 3 reused, 2 fresh", withFrontEnd(3, 0), withFrontEnd(2, 0), false},
      {"3 against 0 in another word", withFrontEnd(0, 3), withFrontEnd(0, 0), false},
      {"a warning", warned, tHandedOn{}, false},
      {"an effective value", slower, exact, false},
      {"a start list", startList, noList, false},
      {"settings deployed beside", withFrontEnd(0, 0), tHandedOn{}, false},
      {"a firmware refusal reported by the reused manager alone", lastError("first", refusal),
       lastError("first", "0 at :0"), true},
      {"a firmware refusal reported by the fresh manager alone", lastError("first", "0 at :0"),
       lastError("first", refusal), false},
      {"a firmware refusal reported twice", lastError("second", refusal), lastError("second", "0 at :0"), false},
  };
  for (const tCase& c : cases) {
    // The cast reduces the comparison's result to its verdict, so a row that is expected to differ
    // does not fail the test.
    EXPECT_EQ(static_cast<bool>(nQVTEST000::handsOnAsFresh(c.reused, c.fresh)), c.passes) << c.what;
  }
}

}  // namespace
