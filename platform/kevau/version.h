// The platform's packed 32-bit version and its text.
//
// Packing, from the most significant bit: major (8 bits), minor (4),
// update (4), phase (4), build (12).
//
// Text (frozen here; version texts are compared and stored by others):
//     <major>.<minor>.<update><phase letter><build>
// in decimal, where the phase letter is 'a' + phase ('a' for phase 0 up to
// 'p' for phase 15).  0x1680C0D1 is "22.8.0m209", 0x02004000 is "2.0.0e0".
// The longest text, "255.15.15p4095", has 14 characters, so the text always
// fits the 16-byte buffer with its terminator.
#pragma once

#include <compare>
#include <cstddef>

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

class QV_PLATFORM_API tSSVersion {
 public:
  static constexpr size_t kTextSize = 16;

  constexpr tSSVersion() noexcept = default;
  constexpr tSSVersion(uint32_t packed) noexcept : mPacked(packed) {}  // NOLINT: a version is its packed word

  constexpr uint32_t getPacked() const noexcept { return mPacked; }
  constexpr uint32_t getMajor() const noexcept { return mPacked >> 24; }
  constexpr uint32_t getMinor() const noexcept { return (mPacked >> 20) & 0xFu; }
  constexpr uint32_t getUpdate() const noexcept { return (mPacked >> 16) & 0xFu; }
  constexpr uint32_t getPhase() const noexcept { return (mPacked >> 12) & 0xFu; }
  constexpr uint32_t getBuild() const noexcept { return mPacked & 0xFFFu; }

  // Writes the text with its terminator into text[0 .. kTextSize).
  void toString(char* text) const noexcept;

  friend constexpr auto operator<=>(tSSVersion a, tSSVersion b) noexcept { return a.mPacked <=> b.mPacked; }
  friend constexpr bool operator==(tSSVersion a, tSSVersion b) noexcept { return a.mPacked == b.mPacked; }

 private:
  uint32_t mPacked = 0;
};

}  // namespace nQVKEVA100
