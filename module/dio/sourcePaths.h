// The source paths that the digital I/O experts' status reports carry,
// each exactly as the system reports it.
#pragma once

namespace nQVTARNX100 {

// Each doubled backslash is one character in the stored text. As inline constants the arrays are
// single objects across the program, however many sources include them.
inline constexpr char kMFXDigDeviceCapabilitiesPath[] = "source\\qvmfxx\\dio\\tMFXDigDeviceCapabilities";
inline constexpr char kCDIODeviceCapabilitiesPath[] = "source\\qvmfxx\\cdio\\tCDIODeviceCapabilities";
inline constexpr char kMFXDigDeviceExpertPath[] = "source\\qvmfxx\\dio\\tMFXDigDeviceExpert";
inline constexpr char kCDIOLineTreePath[] = "source\\qvmfxx\\cdio\\tCDIOLineTree";
// Goes with __LINE__ in most reports of tCDIOChannelExpert; its direction and user-mode-port
// reports pass the fixed line numbers 132 and 458 instead.
inline constexpr char kCDIOChannelExpertPath[] = "source\\qvmfxx\\cdio\\tCDIOChannelExpert";
inline constexpr char kCDIOChannelGroupPath[] = "source\\qvmfxx\\cdio\\tCDIOChannelGroup";
inline constexpr char kCDIOImmedDigSettingsBuilderPath[] =
    "source\\qvmfxx\\kora\\cdio\\tKORACDIOImmedDigSettingsBuilder";
// A shared helper such as collectChangeDetectionMasks() takes the path as a parameter, so its
// reports carry the path its caller chose.
inline constexpr char kProgIOChangeDetectionBuilderPath[] =
    "source\\qvmfxx\\kora\\cdio\\tKORAProgIOChangeDetectionStreamSettingsBuilder";
inline constexpr char kKORACDIOInputStreamBuilderPath[] =
    "source\\qvmfxx\\kora\\cdio\\tKORACDIOInputStreamSettingsBuilder";
inline constexpr char kKORACDIODeviceExpertPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIODeviceExpert";
inline constexpr char kKORACDIOOutputStreamBuilderPath[] =
    "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputStreamSettingsBuilder";
inline constexpr char kKORACDIOInputTimingExpertPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOInputTimingExpert";
inline constexpr char kKORACDIOOutputTimingExpertPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputTimingExpert";

}  // namespace nQVTARNX100
