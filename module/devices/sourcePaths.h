// The source paths that the device services' status reports and check
// sites carry.  They are observable values, written as the reporting code's
// origin names them; they are not file names of this repository.
#pragma once

namespace nQVTARNR100::nSourcePaths {

inline constexpr char kVersion[] = "objects\\codegen\\qvtarnr\\version";
inline constexpr char kServiceExports[] = "source\\qvmfxr\\serviceExports";
inline constexpr char kNetworkVersion[] = "source\\qvmfxr\\tNetworkVersion";

}  // namespace nQVTARNR100::nSourcePaths
