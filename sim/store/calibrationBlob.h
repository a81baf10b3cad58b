// Builds calibration blobs as the calibration subsystem writes them into the
// configuration store: little-endian 32-bit words, first the AI part (34
// words per AI calibration record), then the AO part (13 words per AO
// channel).
//
// AI record r, words 34·r ..:
//   5·j          coefficient count of set j (j = 0..3)
//   5·j + 1..4   f32 coefficients c0..c3 of set j
//   20 + 2·g     f32 gain of range index g (g = 0..6)
//   21 + 2·g     f32 offset of range index g
// AO channel i, words W_AI + 13·i ..:
//   0            coefficient count
//   1..4         f32 polynomial coefficients
//   5 + 2·m      f32 gain of range pair m (m = 0..3: 1 V, 2 V, 5 V, 10 V)
//   6 + 2·m      f32 offset of range pair m
//
// Defaults: every AI set has count 3 and the coefficients {0, 20/65534, 0,
// 0}, every range adjustment gain 1 and offset 0; every AO channel has
// count 1, zero coefficients, and the gains 32444, 16222, 6488.8, 3244.4
// codes per volt with offset 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVSIM000 {

inline constexpr uint32_t kAIRecordWords = 34;
inline constexpr uint32_t kAOChannelWords = 13;

class QV_PLATFORM_API tCalibrationBlobBuilder {
 public:
  tCalibrationBlobBuilder(uint32_t aiRecords, uint32_t aoChannels);

  tCalibrationBlobBuilder& aiCount(uint32_t record, uint32_t set, uint32_t count);
  tCalibrationBlobBuilder& aiCoefficients(uint32_t record, uint32_t set, const std::array<float, 4>& c);
  tCalibrationBlobBuilder& aiRange(uint32_t record, uint32_t rangeIndex, float gain, float offset);
  tCalibrationBlobBuilder& aoCount(uint32_t channel, uint32_t count);
  tCalibrationBlobBuilder& aoCoefficients(uint32_t channel, const std::array<float, 4>& c);
  tCalibrationBlobBuilder& aoPair(uint32_t channel, uint32_t pair, float gain, float offset);
  // Any word, for blobs that are wrong on purpose.
  tCalibrationBlobBuilder& word(uint32_t index, uint32_t value);

  uint32_t aiWords() const noexcept { return mAIRecords * kAIRecordWords; }
  uint32_t aoWords() const noexcept { return mAOChannels * kAOChannelWords; }
  const std::vector<uint32_t>& words() const noexcept { return mWords; }
  // The blob's bytes; with a length, only that many (a short blob).
  std::vector<uint8_t> bytes() const;
  std::vector<uint8_t> bytes(size_t length) const;

 private:
  void setFloat(uint32_t index, float value);
  uint32_t mAIRecords;
  uint32_t mAOChannels;
  std::vector<uint32_t> mWords;
};

}  // namespace nQVSIM000
