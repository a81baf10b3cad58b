// The source paths that the runtime support's status reports carry.  They
// are observable values of the reports, written exactly as the reporting
// code's origin names them (separators included); they are not file names
// of this repository.
#pragma once

namespace nQVTARNR100::nSourcePaths {

inline constexpr char kRegistryDriverParametersDataProvider[] =
    "dep_mirror\\deps\\qvpunt\\includes\\qvpunt\\impl\\tregistrydriverparametersdataprovider";
inline constexpr char kGlobalDriverParametersImpl[] =
    "dep_mirror\\deps\\qvpunt\\includes\\qvpunt\\impl\\tglobaldriverparametersimpl";
inline constexpr char kThreadController[] =
    "dep_mirror\\deps\\qvbrisk\\includes\\qvbrisk\\protons\\thread\\tthreadcontroller";
inline constexpr char kThread[] = "dep_mirror\\deps\\qvbrisk\\includes\\qvbrisk/quarks/thread";
inline constexpr char kString[] = "dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nstring";
inline constexpr char kRegistryUtils[] = "dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nregistryutils";

}  // namespace nQVTARNR100::nSourcePaths
