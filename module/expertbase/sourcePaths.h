// The source paths that the expert base layer's status reports carry, each
// exactly as the system reports it.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kMFXAttributeMapPath[] = "source\\qvmfxx\\tMFXAttributeMap";
inline constexpr char kAttributePath[] = "qvqata\\tAttribute";
inline constexpr char kGeneratorRuntimePath[] = "dep_mirror\\deps\\qvrvigentool\\includes\\qvrvigen\\implementation";
inline constexpr char kInitializerForPath[] = "objects\\codegen\\qvtarnr\\qvmfxx\\initializerFor";

}  // namespace nQVTARNX100

// Timing experts, their timebase and reference-clock sub-experts, the
// update-rate committal strategy and the wait-for-next-sample-clock expert.
namespace nQVTARNX100 {

inline constexpr char kTimingExpertPath[] = "source\\qvmfxx\\tTimingExpert";
inline constexpr char kFixedFreqTimebaseSubExpertPath[] = "source\\qvmfxx\\tFixedFreqTimebaseSubExpert";
inline constexpr char kRefClkSubExpertPath[] = "source\\qvmfxx\\tRefClkSubExpert";
inline constexpr char kTovanRefClkSubExpertPath[] = "source\\qvmfxx\\kora\\tTovanRefClkSubExpert";
inline constexpr char kKORARefClkSubExpertPath[] = "source\\qvmfxx\\kora\\tKORARefClkSubExpert";
inline constexpr char kUpdateRateCommittalStrategyPath[] = "source\\qvmfxx\\tUpdateRateCommittalStrategy";
inline constexpr char kWaitForNextSampleClockExpertPath[] = "source\\qvmfxx\\tWaitForNextSampleClockExpert";

}  // namespace nQVTARNX100
