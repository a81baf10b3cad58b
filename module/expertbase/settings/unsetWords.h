// The words of the settings records that say a value is not given, shared
// by the experts that fill the records and the supervisors that read them.
#pragma once

#include <cstdint>

namespace nQVTARNX100 {

// A settings object that holds no runtime primitive identifier yet, or that
// gave it back.
inline constexpr uint32_t kNoRuntimePrimitiveID = 0xFFFFFFFF;
// The line word of a timing record whose timing pairs no line with its
// signal.
inline constexpr uint32_t kNoLineValue = 0xFFFFFFFF;
// The initialization argument of a timing expert whose product takes none.
inline constexpr uint32_t kNoArgument = 0xFFFFFFFF;

}  // namespace nQVTARNX100
