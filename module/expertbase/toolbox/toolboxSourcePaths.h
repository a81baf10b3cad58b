// Source paths of the reports of the expert toolbox.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kExpertToolboxPath[] = "source\\qvmfxx\\expertToolbox";
inline constexpr char kF64kPath[] = "source\\qvmfxx\\f64k";
// The same source as the analog experts' reports write it.
inline constexpr char kAnalogF64kPath[] = "source/qvmfxx/f64k";

}  // namespace nQVTARNX100
