// The source paths that the expert base layer's status reports carry, each
// exactly as the system reports it.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kMFXAttributeMapPath[] = "source\\qvmfxx\\tMFXAttributeMap";
inline constexpr char kAttributePath[] = "qvqata\\tAttribute";
inline constexpr char kGeneratorRuntimePath[] = "dep_mirror\\deps\\qvrvigentool\\includes\\qvrvigen\\implementation";
inline constexpr char kInitializerForPath[] = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";

}  // namespace nQVTARNX100
