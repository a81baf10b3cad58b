// The source paths that the AO experts' status reports carry, each exactly
// as the system reports it.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kAORefactorChannelExpertPath[] = "source/qvmfxx/aoRefactor/tAORefactorChannelExpert";
inline constexpr char kAORefactorTimingExpertPath[] = "source/qvmfxx/aoRefactor/tAORefactorTimingExpert";
inline constexpr char kKORAAORefactorTimingExpertPath[] = "source/qvmfxx/kora/aoRefactor/tKORAAORefactorTimingExpert";
// Where the timing expert base reports a missing timebase sub-expert and
// the toolbox a value outside a conflicting pair.
inline constexpr char kAOTimingExpertBasePath[] = "source/qvmfxx/tTimingExpert";
inline constexpr char kAOExpertToolboxPath[] = "source/qvmfxx/expertToolbox";
inline constexpr char kGroundDACReferenceCommittalStrategyPath[] =
    "source/qvmfxx/ao/tGroundDACReferenceCommittalStrategy";
// The resource identifier's own header, where a failed name copy of the
// DAC identifier is reported.
inline constexpr char kGeneralIdentifierHeaderPath[] = "qvobla/tGeneralIdentifier.h";

}  // namespace nQVTARNX100
