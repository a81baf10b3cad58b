// The source paths that the AO experts' status reports carry, each exactly
// as the system reports it.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kAORefactorChannelExpertPath[] = "source/qvmfxx/aoRefactor/tAORefactorChannelExpert";
inline constexpr char kGroundDACReferenceCommittalStrategyPath[] =
    "source/qvmfxx/ao/tGroundDACReferenceCommittalStrategy";
// The resource identifier's own header, where a failed name copy of the
// DAC identifier is reported.
inline constexpr char kGeneralIdentifierHeaderPath[] = "qvobla/tGeneralIdentifier.h";

}  // namespace nQVTARNX100
