// The simulated devices' EEPROM layout and the rules of their EEPROM
// supervisor ("nQVTARNR100::tEEPROMSupervisor").  All values little-endian.
//
// Bytes:
//   0x000..0x6FF  raw bytes (bring-up's words at 1280, 1620, 1960, 1995 and
//                 the firmware update word's address at 0)
//   0x700         item 14690, the calibration label, 10 bytes (5 UTF-16 units)
//   0x70A         item 14691, the factory password, 10 bytes
//   0x714         item 14692, the external-calibration password, 10 bytes
//                 (these three items do not depend on the selected area)
//   0x7F0         section table: section 0 (firmware image) {u32 start,
//                 u32 size}, section 1 (custom user information) {u32
//                 start, u32 size}
//   0x800         area 14693 (self-calibration), then area 14694
//                 (external calibration), each of areaSize bytes:
//     +0          item 14687, i64 time of the last calibration
//     +8          item 14688, f32 board temperature
//     +12         item 14689, f32 external reference value
//     +16         one block of 34 words per AI calibration row, then one
//                 of 13 words per AO channel, in the calibration blob's
//                 word order (polynomial records {order, c0, c1, c2, c3},
//                 then {gain, offset} per range), the multimeter pairs
//                 on a model that has them, then one word per AO
//                 channel: its offset as a whole DAC code (kind 10)
//   after both areas, on a 256-byte boundary: section 1, 256 bytes.
// The EEPROM's size is the smallest of 0x800, 0x1000, 0x100000 and
// 0x400000 that holds this, unless the device model names one.  A new
// device's EEPROM is erased (0xFF) except the section table and the two
// areas, which are zero (formatted, as shipped).
//
// How calibration keys find their slot: the polynomial kinds (15 c3, 16
// c2, 17 c1, 18 c0, 19 order) with a selector (1 to 4 for AI, 1 for AO)
// name the slot by function, index, selector and kind only; their interval
// is not part of the key, so a constant written under -10..10 V is read
// back under the zero interval.  Kind 10 (an AO channel's offset code)
// with selector 0 under -10..10 V names the channel's code word.  Kinds 17
// (gain) and 18 (offset) with
// selector 0 name a range slot: the interval (in volts, compared after
// scaling by the decimal exponents) must be one of the function's ranges
// (AI: ±0.1, ±0.2, ±0.5, ±1, ±2, ±5, ±10 V; AO: ±1, ±2, ±5, ±10 V).  A
// slot never written answers what it holds (0 on a formatted EEPROM), not
// an error.  A key with no slot (another kind, an index beyond the rows or
// channels, another interval or selector) answers kSimEEPROMNoSuchEntry.
// Kind 19 reads as the slot's low byte.  Function 4 (the multimeter of a
// model with dmmPairs set) has one slot per kind 17 or 18, index 0 and
// selector 0 for each of its 19 calibration ranges (2, 20, 60, 0.2 V; 2,
// 20, 0.2 Vrms; 0.02, 0.2, 1 A; 0.02, 0.2, 1 Arms; 0 to 200, 2k, 20k, 200k,
// 2M, 20M ohm), matched by unit code and by value after the exponents.
//
// Access: settings of mode 1 (read-only) refuse every write; mode 2 allows
// them.  Writes into the external-calibration area (constants and items
// 14687 to 14689 while area 14694 is selected) also need the deployed
// password to equal item 14692 or item 14691 (compared unit by unit up to
// the first 0, at most 5 units).  An item whose first unit is 0 or 0xFFFF
// holds no password: when item 14692 holds none the area is open, and an
// empty factory item matches nothing.  Refused writes answer
// kSimEEPROMWriteRefused.  The password is never logged.
//
// Sessions: 265 stages a byte, 269 writes the staged bytes, 263 drops what
// is still staged.  264, 274, 278 and 281 write at once.  Addresses and
// counts beyond the EEPROM's size answer kSimEEPROMNoSuchEntry, never wrap.
#pragma once

#include <cstdint>

namespace nQVSIM000::nEEPROMLayout {

inline constexpr int32_t kSimEEPROMWriteRefused = static_cast<int32_t>(0x80047201u);
inline constexpr int32_t kSimEEPROMNoSuchEntry = static_cast<int32_t>(0x80047202u);

inline constexpr uint32_t kLabelItem = 14690;
inline constexpr uint32_t kFactoryPasswordItem = 14691;
inline constexpr uint32_t kPasswordItem = 14692;
inline constexpr uint32_t kStringItemsBase = 0x700;
inline constexpr uint32_t kStringItemBytes = 10;
inline constexpr uint32_t kSectionTable = 0x7F0;
inline constexpr uint32_t kAreaBase = 0x800;
inline constexpr uint32_t kSelfCalibrationArea = 14693;
inline constexpr uint32_t kExternalCalibrationArea = 14694;
inline constexpr uint32_t kAreaItemBytes = 16;
inline constexpr uint32_t kAIRowWords = 34;
inline constexpr uint32_t kAOChannelWords = 13;
inline constexpr uint32_t kAOCodeWords = 1;
inline constexpr uint32_t kSection1Bytes = 256;

// The student device's multimeter pairs: 19 {f32 gain, f32 offset} after
// the AO channels of an area, on a model that has them.
inline constexpr uint32_t kDMMPairWords = 38;

constexpr uint32_t areaSize(uint32_t rows, uint32_t channels, uint32_t dmmPairs = 0) {
  return kAreaItemBytes + 4 * (rows * kAIRowWords + channels * kAOChannelWords + (dmmPairs != 0 ? kDMMPairWords : 0) +
                               channels * kAOCodeWords);
}
constexpr uint32_t areaStart(uint32_t area, uint32_t rows, uint32_t channels, uint32_t dmmPairs = 0) {
  return kAreaBase + (area == kExternalCalibrationArea ? areaSize(rows, channels, dmmPairs) : 0);
}
// The byte address of multimeter word w (2i gain, 2i + 1 offset of pair i).
constexpr uint32_t dmmWordAddress(uint32_t area, uint32_t rows, uint32_t channels, uint32_t w) {
  return areaStart(area, rows, channels, 1) + kAreaItemBytes +
         4 * (rows * kAIRowWords + channels * kAOChannelWords + w);
}
constexpr uint32_t section1Start(uint32_t rows, uint32_t channels, uint32_t dmmPairs = 0) {
  return (kAreaBase + 2 * areaSize(rows, channels, dmmPairs) + 255u) & ~255u;
}
constexpr uint32_t eepromSizeFor(uint32_t rows, uint32_t channels, uint32_t dmmPairs = 0) {
  const uint32_t end = section1Start(rows, channels, dmmPairs) + kSection1Bytes;
  return end <= 0x800 ? 0x800 : end <= 0x1000 ? 0x1000 : end <= 0x100000 ? 0x100000 : 0x400000;
}

}  // namespace nQVSIM000::nEEPROMLayout
