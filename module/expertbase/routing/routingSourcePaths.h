// The source paths that the routing facade's status reports carry, exactly
// as the facade's origin names them; they are not file names here.
#pragma once

namespace nQVSWERVE000::nSourcePaths {

inline constexpr char kROVARoutingFactory[] =
    "dep_mirror\\deps\\qvswerve\\includes\\qvswerve\\rova\\trovaroutingfactory";
inline constexpr char kROVATerminalOperationSpecifierImpl[] =
    "dep_mirror\\deps\\qvswerve\\includes\\qvswerve\\rova\\internal\\trovaterminaloperationspecifierimpl";

}  // namespace nQVSWERVE000::nSourcePaths
