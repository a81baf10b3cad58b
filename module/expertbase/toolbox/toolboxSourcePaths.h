// Source paths of the reports of the expert toolbox.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kExpertToolboxPath[] = "source\\qvmfxx\\expertToolbox";
inline constexpr char kF64kPath[] = "source\\qvmfxx\\f64k";

}  // namespace nQVTARNX100
