/*
 * Describes the calibration of six board families as constant data. Small constexpr builders
 * produce ladder steps, the steps form ladders, and a family record joins a ladder and its length
 * with a duty cycle table and settings. Step order matters within a ladder: the reference gives
 * the first range, a source's amplitude is taken on a range already done, and that source then
 * gives smaller ranges. The PWM stop comes after the last source step and before the analog
 * outputs.
 */
#include "module/calibration/calibratorFamilies.h"

namespace nQVTARNR100 {
namespace {

using tKind = tLadderStepKind;
using tReference = tCalibratorFamily::tReference;

// Range slots: 0 +/-10 V, 1 +/-5 V, 2 +/-2 V, 3 +/-1 V, 4 +/-0.5 V,
// 5 +/-0.2 V, 6 +/-0.1 V.
constexpr uint8_t k10V = 0, k5V = 1, k2V = 2, k1V = 3, k500mV = 4, k200mV = 5, k100mV = 6;
// Input numbers, which the ladders pair with kSourceHigh, kSourceMid and kSourceLow in that order.
constexpr uint32_t kHigh = 274, kMid = 273, kLow = 272;

// The builders fill tLadderStep by position, so a change in its member order must be followed in
// each of them. This one fixes the range to +/-10 V and the duty cycle to 50 %; only the frequency
// varies.
constexpr tLadderStep fromReference(double frequency) {
  return {tKind::rangeFromReference, 0, k10V, 0, frequency, 50.0, 0.0, 0.0, 0, 0, 0, 0, 0};
}
// A source's amplitude at 8500 Hz, 90 % and 10 %, on a range already calibrated.
constexpr tLadderStep amplitude(uint32_t input, uint8_t source, uint8_t range) {
  return {tKind::sourceAmplitude, input, range, source, 8500.0, 90.0, 8500.0, 10.0, 0, 0, 0, 0, 0};
}
// A range from a source at one frequency and two duty cycles.
constexpr tLadderStep fromSource(uint32_t input, uint8_t source, uint8_t range, double frequency, double duty1,
                                 double duty2) {
  // The step holds a frequency for each duty cycle, so the same one is entered twice. The ladders
  // pass pairs that add up to 100 and so lie evenly around 50 %. For kSourceHigh their distance
  // follows the range: 70 - 30 = 40 for +/-5 V, 58 - 42 = 16 for +/-2 V and 54 - 46 = 8 for +/-1
  // V, or 8 points per volt.
  return {tKind::rangeFromSource, input, range, source, frequency, duty1, frequency, duty2, 0, 0, 0, 0, 0};
}
constexpr tLadderStep stopPWM() { return {tKind::stopPWM, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0, 0}; }
// The callers pass a range slot as records: k10V with AO range code 0 and k5V with code 1. The
// defaults suit a signed span around zero; a board with another span has to give start, end and
// points itself.
constexpr tLadderStep analogOutputs(uint32_t aoRangeCode, uint8_t records, int32_t start = -30000, int32_t end = 30000,
                                    uint32_t points = 6) {
  return {tKind::aoChannels, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, aoRangeCode, records, start, end, points};
}

// The kMid amplitude is taken on +/-2 V, so it has to follow the step that calibrates that range.
// The +/-5 V analog output step must stay last, because kMarlotLadderSteps drops the final entry:
// 9 steps here leave 8.
constexpr tLadderStep kKeswinLadder[] = {
    fromReference(11200.0),
    amplitude(kHigh, kSourceHigh, k10V),
    fromSource(kHigh, kSourceHigh, k5V, 22000.0, 70.0, 30.0),
    fromSource(kHigh, kSourceHigh, k2V, 30000.0, 58.0, 42.0),
    amplitude(kMid, kSourceMid, k2V),
    fromSource(kMid, kSourceMid, k1V, 25000.0, 70.0, 30.0),
    stopPWM(),
    analogOutputs(0, k10V),
    analogOutputs(1, k5V),
};
// Keswin's without the AO range code 1.
constexpr size_t kMarlotLadderSteps = sizeof kKeswinLadder / sizeof kKeswinLadder[0] - 1;

constexpr tLadderStep kBrenBetterLadder[] = {
    fromReference(11200.0),
    amplitude(kHigh, kSourceHigh, k10V),
    fromSource(kHigh, kSourceHigh, k5V, 22000.0, 70.0, 30.0),
    fromSource(kHigh, kSourceHigh, k2V, 30000.0, 58.0, 42.0),
    amplitude(kMid, kSourceMid, k2V),
    fromSource(kMid, kSourceMid, k1V, 25000.0, 70.0, 30.0),
    fromSource(kMid, kSourceMid, k500mV, 40000.0, 60.0, 40.0),
    amplitude(kLow, kSourceLow, k500mV),
    fromSource(kLow, kSourceLow, k200mV, 35000.0, 66.0, 34.0),
    fromSource(kLow, kSourceLow, k100mV, 40000.0, 57.0, 43.0),
    stopPWM(),
    analogOutputs(0, k10V),
    analogOutputs(1, k5V),
};

// Goes from +/-5 V straight to +/-1 V and then to +/-0.2 V, with no steps for +/-2 V, +/-0.5 V or
// +/-0.1 V. The kMid amplitude is therefore taken on +/-1 V.
constexpr tLadderStep kBrenGoodLadder[] = {
    fromReference(11200.0),
    amplitude(kHigh, kSourceHigh, k10V),
    fromSource(kHigh, kSourceHigh, k5V, 22000.0, 70.0, 30.0),
    fromSource(kHigh, kSourceHigh, k1V, 35000.0, 54.0, 46.0),
    amplitude(kMid, kSourceMid, k1V),
    fromSource(kMid, kSourceMid, k200mV, 42000.0, 58.0, 42.0),
    stopPWM(),
    analogOutputs(0, k10V),
};

// Only +/-10 V is calibrated, directly from the reference. The output span replaces the signed
// default and lies wholly above zero.
constexpr tLadderStep kDunmarLadder[] = {
    fromReference(18000.0),
    stopPWM(),
    analogOutputs(0, k10V, 724, 55656, 29),
};

// The points are 50 % and 14 pairs that add up to 100, such as 3.45 and 96.55, 29 in all. They are
// not sorted but swing between low, middle and high values. A missing value would still compile
// and leave a zero at the end.
constexpr double kDutyPoints[kFitPointCount] = {3.45,  50.0,  96.55, 53.91, 6.19,  46.09, 93.81, 57.73, 9.02,  42.27,
                                                90.98, 61.46, 11.94, 38.54, 88.06, 65.10, 14.95, 34.90, 85.05, 68.65,
                                                18.05, 31.35, 81.95, 72.11, 21.24, 27.89, 78.76, 75.48, 24.52};
// Same order and pairing as kDutyPoints, with each value less than 0.01 away from its counterpart
// there.
constexpr double kDunmarDutyPoints[kFitPointCount] = {
    3.45121,  50.0,     96.54879, 53.91023, 6.18837,  46.08977, 93.81163, 57.73546, 9.02754, 42.26454,
    90.97246, 61.45869, 11.93472, 38.54131, 88.06528, 65.09691, 14.9439,  34.90309, 85.0561, 68.65012,
    18.05508, 31.34988, 81.94492, 72.11833, 21.23427, 27.88167, 78.76573, 75.48453, 24.51547};

// Takes the array by reference, so the count follows the ladder when steps are added or removed; a
// plain pointer would not compile.
template <size_t n>
constexpr size_t stepsOf(const tLadderStep (&)[n]) {
  return n;
}

}  // namespace

// The records are filled by position, and neighbouring flags of the same type could be swapped
// without a compile error. The frequency after the reference mode equals the one in the ladder's
// fromReference step, 11200 here.
const tCalibratorFamily kKeswinCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tKeswinBoardCalibrator",
                                              kKeswinLadder,
                                              stepsOf(kKeswinLadder),
                                              211,
                                              kDutyPoints,
                                              tReference::sourceSlopes,
                                              11200.0,
                                              true,
                                              false,
                                              true,
                                              2,
                                              false};
// Shares Keswin's array and only shortens the count, so an edit to that ladder changes this family
// too.
const tCalibratorFamily kMarlotCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tMarlotBoardCalibrator",
                                              kKeswinLadder,
                                              kMarlotLadderSteps,
                                              211,
                                              kDutyPoints,
                                              tReference::measureOnce,
                                              11200.0,
                                              true,
                                              true,
                                              true,
                                              2,
                                              false};
// Apart from its path, differs from Keswin only in using measureOnce.
const tCalibratorFamily kTovanCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tTovanBoardCalibrator",
                                             kKeswinLadder,
                                             stepsOf(kKeswinLadder),
                                             211,
                                             kDutyPoints,
                                             tReference::measureOnce,
                                             11200.0,
                                             true,
                                             false,
                                             true,
                                             2,
                                             false};
const tCalibratorFamily kBrenBetterCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tBrenBetterBoardCalibrator",
                                                  kBrenBetterLadder,
                                                  stepsOf(kBrenBetterLadder),
                                                  0,
                                                  kDutyPoints,
                                                  tReference::averageOfFour,
                                                  11200.0,
                                                  false,
                                                  false,
                                                  false,
                                                  3,
                                                  false};
const tCalibratorFamily kBrenGoodCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tBrenGoodBoardCalibrator",
                                                kBrenGoodLadder,
                                                stepsOf(kBrenGoodLadder),
                                                0,
                                                kDutyPoints,
                                                tReference::averageOfFour,
                                                11200.0,
                                                false,
                                                false,
                                                false,
                                                2,
                                                true};
// The one family with its own duty cycle table; its frequency matches the 18000 of its ladder.
const tCalibratorFamily kDunmarCalibration = {"source\\qvmfxr\\kora\\cal\\calibrators\\tDunmarBoardCalibrator",
                                              kDunmarLadder,
                                              stepsOf(kDunmarLadder),
                                              200,
                                              kDunmarDutyPoints,
                                              tReference::averageOfFour,
                                              18000.0,
                                              false,
                                              false,
                                              false,
                                              2,
                                              false};

}  // namespace nQVTARNR100
