// The kinds and functions under which the calibration blob stores its
// calibration constants, shared by the blob's loaders and the calibration
// library that writes it.
#pragma once

#include <cstdint>

namespace nQVTARNR100 {

// Calibration constant kinds and functions of the calibration blob.
inline constexpr uint32_t kConstantThirdOrder = 15;
inline constexpr uint32_t kConstantSecondOrder = 16;
inline constexpr uint32_t kConstantGain = 17;
inline constexpr uint32_t kConstantOffset = 18;
inline constexpr uint32_t kConstantOrder = 19;
inline constexpr uint32_t kFunctionAI = 1;
inline constexpr uint32_t kFunctionAO = 2;

}  // namespace nQVTARNR100
