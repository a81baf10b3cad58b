// The status codes the digital I/O experts report.  They cast between
// broker classes through module/runtime/registration/tokenCast.h.
#pragma once

#include <cstdint>

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusWrongInterface;
// Has the same number as kStatusBadArgument, so the bare code can't tell the two apart.
inline constexpr int32_t kStatusNoDataTransferKind = nQVTARNR100::kStatusBadArgument;
// collectChangeDetectionMasks() reports it for a port number at or above portCount: with 4 ports,
// port 4 is refused.
inline constexpr int32_t kStatusInvalidIndex = nQVTARNR100::kStatusInternalError;
inline constexpr int32_t kStatusProductNotFound = nQVTARNR100::kStatusProductNotSupported;
inline constexpr int32_t kStatusInvalidDirection = -223752;
inline constexpr int32_t kStatusLineAttributeNeedsOutput = -229651;
// tCDIOChannelExpert::compile() reports it for memory-map type 0 on a line whose port lacks user
// mode.
inline constexpr int32_t kStatusUserModePortRequired = -201130;
inline constexpr int32_t kStatusPort0TriggerFilter = -200773;
inline constexpr int32_t kStatusInvalidAttributeValue = nQVTARNR100::kStatusValueOutOfRange;
inline constexpr int32_t kStatusLineCannotWrite = -200012;

}  // namespace nQVTARNX100
