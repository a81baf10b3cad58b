#include "sim/store/calibrationBlob.h"

#include <bit>

namespace nQVSIM000 {

tCalibrationBlobBuilder::tCalibrationBlobBuilder(uint32_t aiRecords, uint32_t aoChannels)
    : mAIRecords(aiRecords), mAOChannels(aoChannels), mWords(aiWords() + aoWords(), 0) {
  for (uint32_t r = 0; r < aiRecords; ++r) {
    for (uint32_t j = 0; j < 4; ++j) {
      aiCount(r, j, 3);
      aiCoefficients(r, j, {0.0f, static_cast<float>(20.0 / 65534.0), 0.0f, 0.0f});
    }
    for (uint32_t g = 0; g < 7; ++g) aiRange(r, g, 1.0f, 0.0f);
  }
  constexpr float kGains[4] = {32444.0f, 16222.0f, 6488.8f, 3244.4f};
  for (uint32_t i = 0; i < aoChannels; ++i) {
    aoCount(i, 1);
    for (uint32_t m = 0; m < 4; ++m) aoPair(i, m, kGains[m], 0.0f);
  }
}

void tCalibrationBlobBuilder::setFloat(uint32_t index, float value) { word(index, std::bit_cast<uint32_t>(value)); }

tCalibrationBlobBuilder& tCalibrationBlobBuilder::word(uint32_t index, uint32_t value) {
  if (index < mWords.size()) mWords[index] = value;
  return *this;
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aiCount(uint32_t record, uint32_t set, uint32_t count) {
  return word(kAIRecordWords * record + 5 * set, count);
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aiCoefficients(uint32_t record, uint32_t set,
                                                                 const std::array<float, 4>& c) {
  for (uint32_t k = 0; k < 4; ++k) setFloat(kAIRecordWords * record + 5 * set + 1 + k, c[k]);
  return *this;
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aiRange(uint32_t record, uint32_t rangeIndex, float gain,
                                                          float offset) {
  setFloat(kAIRecordWords * record + 20 + 2 * rangeIndex, gain);
  setFloat(kAIRecordWords * record + 21 + 2 * rangeIndex, offset);
  return *this;
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aoCount(uint32_t channel, uint32_t count) {
  return word(aiWords() + kAOChannelWords * channel, count);
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aoCoefficients(uint32_t channel, const std::array<float, 4>& c) {
  for (uint32_t k = 0; k < 4; ++k) setFloat(aiWords() + kAOChannelWords * channel + 1 + k, c[k]);
  return *this;
}

tCalibrationBlobBuilder& tCalibrationBlobBuilder::aoPair(uint32_t channel, uint32_t pair, float gain, float offset) {
  setFloat(aiWords() + kAOChannelWords * channel + 5 + 2 * pair, gain);
  setFloat(aiWords() + kAOChannelWords * channel + 6 + 2 * pair, offset);
  return *this;
}

std::vector<uint8_t> tCalibrationBlobBuilder::bytes() const { return bytes(mWords.size() * 4); }

std::vector<uint8_t> tCalibrationBlobBuilder::bytes(size_t length) const {
  std::vector<uint8_t> out;
  out.reserve(mWords.size() * 4);
  for (uint32_t w : mWords) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(w >> (8 * b)));
  }
  if (length < out.size()) out.resize(length);
  return out;
}

}  // namespace nQVSIM000
