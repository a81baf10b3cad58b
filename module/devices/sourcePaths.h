// The source paths that the device services' status reports and check
// sites carry.  They are observable values, written as the reporting code's
// origin names them; they are not file names of this repository.
#pragma once

namespace nQVTARNR100::nSourcePaths {

inline constexpr char kVersion[] = "objects\\codegen\\qvtarnr\\version";
inline constexpr char kServiceExports[] = "source\\qvmfxr\\serviceExports";
inline constexpr char kNetworkVersion[] = "source\\qvmfxr\\tNetworkVersion";
inline constexpr char kFileReader[] = "source\\qvmfxr\\usb\\tFileReader";
inline constexpr char kKeswinFPGABusLoader[] = "source\\qvmfxr\\usb\\tKeswinFPGABusLoader";
inline constexpr char kCustomUserInformationSection[] = "source\\qvmfxr\\kora\\cal\\tCustomUserInformationSection";
inline constexpr char kWindowsFirmwareVersionEnumerator[] =
    "source\\qvmfxr\\firmware\\tWindowsFirmwareVersionEnumerator";
inline constexpr char kCachingFirmwareVersionProvider[] = "source\\qvmfxr\\firmware\\tCachingFirmwareVersionProvider";
inline constexpr char kDeviceFirmwareManager[] = "source\\qvmfxr\\firmware\\tDeviceFirmwareManager";
inline constexpr char kFirmwareAction[] = "source\\qvmfxr\\firmware\\tFirmwareAction";
inline constexpr char kAutoUpdateFirmwareManager[] = "source\\qvmfxr\\firmware\\tAutoUpdateFirmwareManager";
inline constexpr char kKeswinDriverInitializer[] = "source\\qvmfxr\\tKeswinDriverInitializer";
inline constexpr char kDunmarDriverClient[] = "source\\qvmfxr\\tDunmarDriverClient";
inline constexpr char kAutoUpdateFirmwareThread[] = "source\\qvmfxr\\firmware\\tAutoUpdateFirmwareThread";

}  // namespace nQVTARNR100::nSourcePaths
