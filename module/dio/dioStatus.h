// The status codes the digital I/O experts report, and the one cast they
// use between broker classes: by the identity token of the class wanted,
// -89000 for a null object or one of another class.
#pragma once

#include <cstdint>

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

inline constexpr int32_t kStatusWrongClass = -89000;
inline constexpr int32_t kStatusMissingObject = -50004;
inline constexpr int32_t kStatusNoDataTransferKind = -50003;
inline constexpr int32_t kStatusInvalidIndex = -50150;
inline constexpr int32_t kStatusOutOfMemory = -50352;
inline constexpr int32_t kStatusProductNotFound = -223747;
inline constexpr int32_t kStatusInvalidDirection = -223752;
inline constexpr int32_t kStatusLineAttributeNeedsLine = -229651;
inline constexpr int32_t kStatusUserModePortRequired = -201130;
inline constexpr int32_t kStatusChannelsDisagree = -200106;
inline constexpr int32_t kStatusPort0TriggerFilter = -200773;
inline constexpr int32_t kStatusInvalidAttributeValue = -200077;
inline constexpr int32_t kStatusLineCannotWrite = -200012;

inline constexpr uint32_t kProductIDProperty = 0x58C00010;

template <class T, class O>
T* dioCast(O* object) noexcept {
  if (object == nullptr) return nullptr;
  return static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID));
}

// As above; -89000 at the caller's path and line on a failed cast, nothing
// once the status holds an error.
template <class T, class O>
T* dioCast(O* object, nQVTRAX100::tStatus2& status, const char* path, uint32_t line) {
  if (status.isFatal()) return nullptr;
  T* cast = dioCast<T>(object);
  if (cast == nullptr) nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusWrongClass, path, line);
  return cast;
}

}  // namespace nQVTARNX100
