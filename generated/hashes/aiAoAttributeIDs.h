// The attribute identifiers of the analog-input and analog-output experts,
// each list in its expert's declaration order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace nQVTARNX100::nAttributeIDs {

inline constexpr std::array<uint32_t, 54> kAIChannelExpert = {
    6271,  1685,  5984, 135,  6124, 148,  8661, 100,   8972, 6177, 6283, 6448, 104,  6275, 6139, 6132,  6140, 6133,
    6134,  6392,  6168, 8600, 6147, 6146, 6109, 6284,  6110, 80,   8922, 6273, 5989, 5988, 6165, 6166,  2434, 4247,
    12288, 10894, 4244, 6438, 6436, 8902, 8901, 10681, 6431, 6432, 6430, 7506, 9048, 8552, 8586, 11976, 6389, 6385};

inline constexpr std::array<uint32_t, 150> kAIConversionLevelTimingExpert = {
    6227,  8905,  6216,  5378,  4917,  4921,  11996, 11997, 11998, 11999, 12000, 8757,  5153,  5154,  5155,
    5156,  12006, 12007, 12008, 12009, 12010, 8755,  5013,  5014,  5015,  5016,  12001, 12002, 12003, 12004,
    12005, 8758,  4968,  4969,  4976,  4977,  12016, 12017, 12018, 12019, 12020, 4981,  8759,  4979,  4982,
    4980,  12021, 12022, 12023, 12024, 12025, 5160,  6231,  5158,  5161,  5159,  12011, 12012, 12013, 12014,
    12015, 5122,  8756,  5120,  5123,  5121,  12031, 12032, 12033, 12034, 12035, 4887,  4868,  5168,  5172,
    11991, 11992, 11993, 11994, 11995, 5124,  5127,  8739,  8740,  8741,  8742,  8743,  4985,  4992,  8744,
    8745,  8746,  8747,  8748,  8814,  5719,  5767,  5768,  6381,  6382,  5653,  1424,  6251,  5731,  1412,
    8980,  9554,  9555,  12695, 5269,  4931,  12064, 4966,  10592, 8942,  8941,  8943,  4885,  4886,  5189,
    12063, 5145,  4865,  8734,  8735,  8736,  8737,  8738,  8904,  4932,  6226,  12059, 6380,  6379,  4869,
    4867,  4872,  4864,  4880,  4935,  6230,  6344,  6415,  12062, 5011,  12399, 8784,  8783,  9556,  12160};

inline constexpr std::array<uint32_t, 7> kAIDeviceExpert = {6252, 8970, 4625, 8754, 8880, 8903, 8985};

// The sample-level timing expert has the conversion-level list without its
// first eleven identifiers and without the convert-clock identifiers below,
// in the same order.
inline constexpr std::array<uint32_t, 6> kConvertClockOnly = {4887, 4868, 5767, 5768, 6381, 6382};

constexpr std::array<uint32_t, 133> sampleLevelTimingIDs() {
  std::array<uint32_t, 133> out{};
  size_t n = 0;
  for (size_t i = 11; i < kAIConversionLevelTimingExpert.size(); ++i) {
    const uint32_t id = kAIConversionLevelTimingExpert[i];
    bool convertOnly = false;
    for (uint32_t c : kConvertClockOnly) convertOnly = convertOnly || c == id;
    if (!convertOnly) out[n++] = id;
  }
  return n == out.size() ? out : std::array<uint32_t, 133>{};
}
inline constexpr std::array<uint32_t, 133> kAISampleLevelTimingExpert = sampleLevelTimingIDs();
static_assert(kAISampleLevelTimingExpert[0] == 8757 && kAISampleLevelTimingExpert[132] == 12160);

inline constexpr std::array<uint32_t, 12> kAIWiringSubExpert = {8853, 8650, 8658,  8660, 10677, 8655,
                                                                8657, 8659, 10676, 8654, 8677,  8649};

inline constexpr std::array<uint32_t, 30> kAORefactorChannelExpert = {
    6271, 4360, 4361, 8788, 8787, 8789, 6192, 304,  8786,  306,   6194, 6190, 6189, 308,   6204,
    6449, 4486, 6287, 4487, 307,  6188, 6187, 6286, 12289, 10895, 6202, 4484, 6438, 11976, 6389};

inline constexpr std::array<uint32_t, 9> kAORefactorDeviceExpert = {6253,  8971, 10731, 10730, 10733,
                                                                    10732, 5203, 8882,  8881};

inline constexpr std::array<uint32_t, 104> kAORefactorTimingExpert = {
    8755,  12001, 12002, 12004, 12003, 12005, 5013,  5014,  5015,  5016,  8758,  12016, 12017, 12019, 12018,
    12020, 4968,  4969,  4976,  4977,  4981,  8759,  12021, 12022, 12024, 12023, 12025, 4979,  4982,  4980,
    5122,  8756,  12031, 12032, 12034, 12033, 12035, 5120,  5123,  5121,  8739,  8740,  8742,  8741,  8743,
    5124,  5127,  8744,  8745,  8747,  8746,  8748,  4985,  4992,  8814,  5719,  5653,  5731,  1412,  9554,
    9555,  8981,  5269,  4931,  8608,  12064, 4966,  10592, 8942,  8941,  8943,  4885,  4886,  4865,  8734,
    8735,  8737,  8736,  8738,  8904,  12028, 4932,  6226,  12059, 6380,  6379,  4869,  4867,  4872,  10593,
    12540, 4864,  4880,  4935,  6230,  6344,  6415,  12062, 5011,  12399, 8784,  8783,  9556,  12160};

}  // namespace nQVTARNX100::nAttributeIDs
