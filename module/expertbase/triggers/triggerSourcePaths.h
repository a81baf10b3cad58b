// The source paths that the trigger experts' status reports carry, each
// exactly as the system reports it.
#pragma once

namespace nQVTARNX100 {

// Holds the path strings that trigger code passes along with a status report, such as
// kTriggerExpertPath in tTriggerExpert::verify and kTriggerAttributePath in the claim reports.
// Being inline constants, they can be included by several source files without duplicate
// definitions.
inline constexpr char kTriggerExpertPath[] = "source\\qvmfxx/tTriggerExpert";
inline constexpr char kEdgeTriggerExpertPath[] = "source\\qvmfxx/tEdgeTriggerExpert";
inline constexpr char kLevelTriggerExpertPath[] = "source\\qvmfxx/tLevelTriggerExpert";
// The last separator is a backslash here but a forward slash in the entry above; the text is
// reported as written, so the two styles must not be unified.
inline constexpr char kAnalogEdgeTriggerExpertPath[] = "source\\qvmfxx\\tAnalogEdgeTriggerExpert";
inline constexpr char kAnalogLevelTriggerExpertPath[] = "source\\qvmfxx\\tAnalogLevelTriggerExpert";
inline constexpr char kStartTriggerExpertPath[] = "source\\qvmfxx\\tStartTriggerExpert";
inline constexpr char kReferenceTriggerExpertPath[] = "source\\qvmfxx\\tReferenceTriggerExpert";
inline constexpr char kPauseTriggerExpertPath[] = "source\\qvmfxx\\tPauseTriggerExpert";
inline constexpr char kTriggerAttributePath[] = "source\\qvmfxx/tTriggerAttribute";
inline constexpr char kAnalogTriggerSubExpertPath[] = "source\\qvmfxx\\tAnalogTriggerSubExpert";
inline constexpr char kAPFIAnalogTriggerSubExpertPath[] = "source\\qvmfxx\\tAPFIAnalogTriggerSubExpert";
inline constexpr char kAnalogTriggerSettingsStrategyPath[] = "source\\qvmfxx\\tAnalogTriggerDefaultSettingsStrategy";

}  // namespace nQVTARNX100
