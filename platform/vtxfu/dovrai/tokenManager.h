// The framework's token manager: a process-wide number that stands for an
// object pointer, handed out and taken back by the object's owner.
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/traxu/tStatus2.h"

namespace nQVDOVRAI100 {

// Deleting a token that is not handed out (this stand-in's own code).
inline constexpr int32_t kStatusUnknownToken = static_cast<int32_t>(0x80047301u);

class QV_PLATFORM_API tTokenManager {
 public:
  // A new token (never 0) for the pointer; 0 when the status holds an
  // error.
  static uint32_t addPointer(void* pointer, nQVTRAX100::tStatus2& status);
  static void deleteToken(uint32_t token, nQVTRAX100::tStatus2& status);
  // The pointer a token stands for, or null.
  static void* findPointer(uint32_t token) noexcept;
  // Tokens handed out and not deleted (tests).
  static uint32_t liveTokens() noexcept;
};

}  // namespace nQVDOVRAI100
