// The AI channel entries as data: the 44 entries of the student device's
// value set, and every other value set as the entries it changes.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "testsupport/initializerEntries.h"

namespace nQVTEST000::nAIChannelEntries {

using namespace nEntries;

// In the order the initializers run them.
inline const std::vector<tEntry>& referenceList() {
  // clang-format off
  static const std::vector<tEntry> kList = {
      Text(6431, u""),
      I32D(5984, 10230, {10230}),
      Text(6438, u""),
      I32D(6271, 10100, {10100}),
      F64C(6110, -10.0, -kLargest, kLargest),
      F64C(6109, 10.0, -kLargest, kLargest),
      I32D(4244, 10348, {10348}),
      F64C(6166, -10.0, -kLargest, kLargest),
      F64C(6165, 10.0, -kLargest, kLargest),
      F64D(8901, -10.0, {-10.0}),
      F64D(8902, 10.0, {10.0}),
      U32D(104, 1, {1}),
      U32D(6146, 0, {0}),
      F64C(6147, 0.0, -kLargest, kLargest),
      I32D(5988, 10109, {10109}),
      F64D(5989, 16.0, {16.0}),
      U32D(8922, 16, {16}),
      I32D(80, 10279, {10279}),
      I32D(6177, 10264, {12590, 10264}),
      U32D(6284, 0, {0}),
      I32D(6283, 10241, {10241, 10236, 10237, 10238}),
      U32I(10894, 32768, 1024, 524288, 512),
      U32C(12288, 4, 1, 16),
      U32(6392, 0),
      U32(8586, 1),
      F64C(8552, 0.0, -kLargest, kLargest),
      U32(9048, 1),
      U32C(8972, 256, 6, 4095),
      F64C(6430, 0.0, -kLargest, kLargest),
      TextD(8600, u"", {u""}),
      I32D(6132, 10167, {10167}),
      F64C(6133, 0.0, -kLargest, kLargest),
      I32(6134, 10322),
      F64C(6275, 0.0, -kLargest, kLargest),
      I32(2434, 10183),
      I32(135, 10228),
      U32D(148, 0, {0}),
      I32D(8661, 12513, {12513}),
      I32D(10681, 10348, {10348}),
      U32(6140, 0),
      F64C(6124, 350.0, 1e-7, std::numeric_limits<double>::infinity()),
      I32(6273, 2),
      I32D(6139, 10050, {10050}),
      U32D(11976, 0, {1, 0}),
  };
  // clang-format on
  return kList;
}

// The lower and upper limits of the input ranges.
inline std::vector<tEntry> inputLimits(const std::vector<double>& upper) {
  // Negating the upper limits from last to first keeps the lower ones ascending: {1, 2, 5, 10}
  // gives {-10, -5, -2, -1}. The defaults stay at -10 and 10, so the list passed in has to contain
  // 10.0 for the default to be one of the listed values.
  std::vector<double> lower;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) lower.push_back(-*it);
  return {F64D(6166, -10.0, lower), F64D(6165, 10.0, upper)};
}
// The first list is taken by value, so the caller's copy is left as it was. Entries are appended
// without looking for duplicates; the two lists should not both carry the same entry number.
inline std::vector<tEntry> joined(std::vector<tEntry> a, const std::vector<tEntry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The PCI Express and PXI Express boards' transfer entries.
inline const std::vector<tEntry> kExpressTransfer = {I32D(6177, 10264, {10054, 10204, 10264}), U32(6284, 0),
                                                     U32C(12288, 0, 0, 0)};
// Just the maximum varies between the value sets. The default 256 and the minimum 6 repeat the
// reference entry, whose maximum is 4095.
inline tEntry fifoLevels(double maximum) { return U32C(8972, 256, 6, maximum); }
// The external channel has to be in this list, as in the two below, because calibrationChannels
// makes it the default.
inline const std::vector<std::u16string> kCalibrationChannels11 = {
    u"_external_channel",   u"_aignd_vs_aignd",  u"_calref_vs_aignd", u"_calSrcHi_vs_aignd",
    u"_calSrcMid_vs_aignd", u"_ao0_vs_aognd",    u"_ao1_vs_aognd",    u"_aignd_vs_calSrcHi",
    u"_calref_vs_calSrcHi", u"_ai0_vs_calSrcHi", u"_ai8_vs_calSrcHi"};
// Beyond the 11 names above, this adds ao2 and ao3. It also writes the last two pairs the other
// way round, as _calSrcHi_vs_ai0 and _calSrcHi_vs_ai8, so the lists can't be built from one
// another by appending.
inline const std::vector<std::u16string> kCalibrationChannels13 = {
    u"_external_channel",   u"_aignd_vs_aignd",  u"_calref_vs_aignd", u"_calSrcHi_vs_aignd", u"_calSrcMid_vs_aignd",
    u"_ao0_vs_aognd",       u"_ao1_vs_aognd",    u"_ao2_vs_aognd",    u"_ao3_vs_aognd",      u"_aignd_vs_calSrcHi",
    u"_calref_vs_calSrcHi", u"_calSrcHi_vs_ai0", u"_calSrcHi_vs_ai8"};
// After the external channel come eight names measured against a ground, then eight against
// calSrcHi. In both groups ai8 stands before ai0.
inline const std::vector<std::u16string> kCalibrationChannels17 = {
    u"_external_channel",      u"_aignd_vs_aignd",    u"_calref_vs_aignd",    u"_calSrcHi_vs_aignd",
    u"_calSrcMid_vs_aignd",    u"_ao0_vs_aognd",      u"_ao1_vs_aognd",       u"_ai8_vs_aignd",
    u"_ai0_vs_aignd",          u"_aignd_vs_calSrcHi", u"_calref_vs_calSrcHi", u"_calSrcHi_vs_calSrcHi",
    u"_calSrcMid_vs_calSrcHi", u"_ao0_vs_calSrcHi",   u"_ao1_vs_calSrcHi",    u"_ai8_vs_calSrcHi",
    u"_ai0_vs_calSrcHi"};
inline tEntry calibrationChannels(const std::vector<std::u16string>& names) {
  return TextD(8600, u"_external_channel", names);
}

// A set holds its differences from the reference list, not the full list. An entry that isn't
// mentioned here keeps its reference form.
struct tValueSet {
  const char* name;
  std::vector<tEntry> changes;
};

// These vectors are built at run time in the order of their definitions, and the sets below copy
// from them. They must stay above the sets, or a set would copy from a vector that isn't built
// yet.
inline const std::vector<double> kLimits4Bren = {0.2, 1.0, 5.0, 10.0};
inline const std::vector<double> kLimits4 = {1.0, 2.0, 5.0, 10.0};
inline const std::vector<double> kLimits7 = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
// The four values of the reference entry plus 12546; the default 10241 is unchanged.
inline const tEntry kAlsoFIFOLevel = I32D(6283, 10241, {10241, 10236, 10237, 10238, 12546});

// No changes, so this set is the reference list itself.
inline const tValueSet kSetA{"A", {}};
inline const tValueSet kSetB{"B", joined(inputLimits(kLimits4Bren), kExpressTransfer)};
// The nested joins add up to seven changes: two input limits, three transfer entries, the maximum
// of 8972 and the channel names.
inline const tValueSet kSetC{"C", joined(joined(inputLimits(kLimits4), kExpressTransfer),
                                         {fifoLevels(8181), calibrationChannels(kCalibrationChannels11)})};
inline const tValueSet kSetD{"D", joined(inputLimits(kLimits7), kExpressTransfer)};
inline const tValueSet kSetE{"E", joined(joined(inputLimits(kLimits4), kExpressTransfer),
                                         {fifoLevels(8181), calibrationChannels(kCalibrationChannels13)})};
// A single limit gives one range, with the lists {-10} and {10}.
inline const tValueSet kSetF{"F", joined(inputLimits({10.0}), kExpressTransfer)};
// Same as set E but without fifoLevels, so 8972 keeps the reference maximum of 4095.
inline const tValueSet kSetG{
    "G", joined(joined(inputLimits(kLimits4), kExpressTransfer), {calibrationChannels(kCalibrationChannels13)})};
inline const tValueSet kSetH{"H", joined(joined(inputLimits(kLimits4), kExpressTransfer),
                                         {fifoLevels(12268), calibrationChannels(kCalibrationChannels13)})};
inline const tValueSet kSetI{"I", joined(joined(inputLimits(kLimits4), kExpressTransfer),
                                         {fifoLevels(12287), calibrationChannels(kCalibrationChannels17)})};
// Besides the usual changes, this one raises 5989 from 16 to 18 and 8922 from 16 to 32. Default
// and list of allowed values have to change together.
inline const tValueSet kSetJ{"J", joined(joined(inputLimits(kLimits4), kExpressTransfer),
                                         {fifoLevels(8191), calibrationChannels(kCalibrationChannels17),
                                          F64D(5989, 18.0, {18.0}), U32D(8922, 32, {32})})};
// Without kExpressTransfer, entries 6177, 6284 and 12288 stay as in the reference list. The same
// holds for the sets from here on.
inline const tValueSet kSetK{"K", joined(inputLimits(kLimits4), {kAlsoFIFOLevel, fifoLevels(33554432),
                                                                 calibrationChannels(kCalibrationChannels13)})};
// Set B without the transfer entries; set N relates to set D in the same way.
inline const tValueSet kSetL{"L", inputLimits(kLimits4Bren)};
inline const tValueSet kSetM{
    "M", joined(inputLimits(kLimits4), {fifoLevels(67108864), calibrationChannels(kCalibrationChannels11)})};
inline const tValueSet kSetN{"N", inputLimits(kLimits7)};
// Differs from set K in the maximum of 8972 alone, which is twice as large: 2^26 instead of 2^25.
// Variant 7 doubles it again to 2^27.
inline const tValueSet kVariant5{
    "USB variant 5",
    joined(inputLimits(kLimits4), {kAlsoFIFOLevel, fifoLevels(67108864), calibrationChannels(kCalibrationChannels13)})};
inline const tValueSet kVariant7{
    "USB variant 7", joined(inputLimits(kLimits4),
                            {kAlsoFIFOLevel, fifoLevels(134217728), calibrationChannels(kCalibrationChannels13)})};

// Builds a new list on each call, so a test may alter the result without affecting the reference
// list or the set.
inline std::vector<tEntry> entriesOf(const tValueSet& set) { return withChanges(referenceList(), set.changes); }

}  // namespace nQVTEST000::nAIChannelEntries
