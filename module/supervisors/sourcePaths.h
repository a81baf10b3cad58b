// Source paths the user-mode supervisors and primitives report with.
#pragma once

namespace nQVTARNR100 {

// Gives the classes of this library constant text to name as the origin of a status; being inline
// constexpr arrays, they have one address program-wide and live until exit, and the text carries
// no file extension.
inline constexpr char kInputControllerPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelInputHWTSPController";
inline constexpr char kOutputControllerPath[] = "dep_mirror/deps/qvkorax/includes/qvkora/tGrumbelOutputHWTSPController";
inline constexpr char kInputPrimitivePath[] = "source/qvmfxp/kora/input/tKORAInputHWTSPControllerPrimitive";
inline constexpr char kResolverPath[] = "source/qvmfxp/kora/input/tKORAHWTSPErrorResolver";
inline constexpr char kOutputPrimitivePath[] = "source/qvmfxp/kora/output/tKORAOutputHWTSPControllerPrimitive";
inline constexpr char kDunmarHWTSPPrimitivePath[] = "source/qvmfxp/dunmar/tDunmarAO_HWTSPControllerPrimitive";
inline constexpr char kAutoControllerPath[] = "dep_mirror/deps/qvpunt/includes/qvpunt/tAutoController";
inline constexpr char kHWTSPSupervisorPath[] = "source/qvmfxr/kora/tUserHWTSPControllerSupervisor";
inline constexpr char kImmediateTransferPath[] = "source/qvmfxr/kora/input/tInputUserImmediateTransferSupervisor";
inline constexpr char kImmedDigSupervisorPath[] = "source/qvmfxr/kora/cdio/tKORACDIOUserImmedDigSupervisor";
inline constexpr char kImmedDigPrimitivePath[] = "source/qvmfxp/kora/dio/tKORAUserImmedDigPrimitive";
// Static lifetime matters here: tAOMemoryMappedSupervisorBase keeps the const char* path its
// constructor is given in mPath without copying the text, so a path built in a temporary buffer
// would leave mPath dangling.
inline constexpr char kKORAMemoryMappedPath[] = "source/qvmfxr/kora/ao/tKORAAOMemoryMappedSupervisor";
inline constexpr char kDunmarMemoryMappedPath[] = "source/qvmfxr/dunmar/tDunmarAOMemoryMappedSupervisor";

}  // namespace nQVTARNR100
