// The source paths that the AI experts' status reports carry, each exactly
// as the system reports it.
#pragma once

namespace nQVTARNX100 {

inline constexpr char kInputTimingSettingsStrategyPath[] = "source/qvmfxx/ai/tInputTimingSettingsStrategy";
inline constexpr char kAITimingExpertPath[] = "source/qvmfxx/ai/tAITimingExpert";
inline constexpr char kAIConversionLevelTimingExpertPath[] = "source/qvmfxx/ai/tAIConversionLevelTimingExpert";
inline constexpr char kAISampleLevelTimingExpertPath[] = "source/qvmfxx/ai/tAISampleLevelTimingExpert";
inline constexpr char kKORAAIConversionLevelTimingExpertPath[] =
    "source/qvmfxx/kora/ai/tKORAAIConversionLevelTimingExpert";
inline constexpr char kKORAAISampleLevelTimingExpertPath[] = "source/qvmfxx/kora/ai/tKORAAISampleLevelTimingExpert";
inline constexpr char kTovanKORAAISampleLevelTimingExpertPath[] =
    "source/qvmfxx/kora/ai/tTovanKORAAISampleLevelTimingExpert";
inline constexpr char kSampleOutputRouteExpertPath[] = "source/qvmfxx/ai/tSampleOutputRouteExpert";
inline constexpr char kDummyAICalibrationDataRetrieverPath[] = "source/qvmfxx/ai/tDummyAICalibrationDataRetriever";
inline constexpr char kZCalAICalibrationDataRetrieverPath[] = "source/qvmfxx/ai/tZCalAICalibrationDataRetriever";
inline constexpr char kZCalAOCalibrationDataRetrieverPath[] = "source/qvmfxx/ao/tZCalAOCalibrationDataRetriever";

inline constexpr char kAITerminalSubExpertPath[] = "source/qvmfxx/ai/tAITerminalSubExpert";
inline constexpr char kAIWiringSubExpertPath[] = "source/qvmfxx/ai/tAIWiringSubExpert";
inline constexpr char kAIIntervalSubExpertPath[] = "source/qvmfxx/ai/tAIIntervalSubExpert";
inline constexpr char kAIRangePath[] = "source/qvmfxx/tRange";
inline constexpr char kConnectorCapsReportPath[] = "source/qvmfxrlp/tConnectorCaps";

inline constexpr char kChildAccessoriesMapperPath[] = "source/qvmfxx/ai/tChildAccessoriesPhysicalChannelMapper";
inline constexpr char kCJCAccessoryDeviceExpertPath[] = "source/qvmfxx/ai/tCJCAccessoryDeviceExpert";
inline constexpr char kCJCAccessoryChannelExpertPath[] = "source/qvmfxx/ai/tCJCAccessoryChannelExpert";
inline constexpr char kConnectionDeviceExpertPath[] = "source/qvmfxx/ai/tConnectionDeviceExpert";
inline constexpr char kAIDeviceExpertPath[] = "source/qvmfxx/ai/tAIDeviceExpert";
inline constexpr char kAIDigitizerSubExpertPath[] = "source/qvmfxx/ai/tAIDigitizerSubExpert";

}  // namespace nQVTARNX100
