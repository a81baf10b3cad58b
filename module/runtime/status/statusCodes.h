// The framework's status codes that more than one module file reports,
// named once.  A file names a code locally only where the code carries a
// meaning particular to that file, and then defines its name from these.
#pragma once

#include <cstdint>

namespace nQVTARNR100 {

// General codes of the framework.
inline constexpr int32_t kStatusBadArgument = -50003;
inline constexpr int32_t kStatusNullObject = -50004;
inline constexpr int32_t kStatusInternalError = -50150;
inline constexpr int32_t kStatusMemoryFull = -50352;
inline constexpr int32_t kStatusPropertyMissing = -50401;
inline constexpr int32_t kStatusAbstractClass = -88306;
inline constexpr int32_t kStatusWrongInterface = -89000;
// A read past the end of a stream or parameter block (a warning).
inline constexpr int32_t kStatusStreamOverrun = 88800;

// Codes of the task's attributes.
inline constexpr int32_t kStatusValueOutOfRange = -200077;
inline constexpr int32_t kStatusAnalogTriggerUnsupported = -200214;
inline constexpr int32_t kStatusConflictingTriggerSettings = -200261;
inline constexpr int32_t kStatusNoTriggerSource = -200797;

// The product has no entry in a product table.
inline constexpr int32_t kStatusProductNotSupported = -223747;

}  // namespace nQVTARNR100
