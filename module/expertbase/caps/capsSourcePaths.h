// Source paths of the reports of the capability library, exactly as its
// reports carry them (separators included).
#pragma once

namespace nQVTARNRLP100 {

inline constexpr char kCapsListPath[] = "source\\qvmfxrlp\\tCapsList";
inline constexpr char kPhysicalValuePath[] = "source\\qvmfxrlp/tPhysicalValue";
inline constexpr char kIntervalPath[] = "source\\qvmfxrlp/tInterval";
inline constexpr char kConnectorCapsPath[] = "source\\qvmfxrlp\\tConnectorCaps";
inline constexpr char kAIResistanceCapsPath[] = "source\\qvmfxrlp\\tAIResistanceCaps";
inline constexpr char kCalRangesPath[] = "source\\qvmfxrlp\\tCalRanges";
inline constexpr char kDMMCapsPath[] = "source\\qvmfxrlp\\tDMMCaps";
inline constexpr char kFrontEndConstraintPath[] = "source\\qvmfxrlp\\tAIFrontEndIntervalConstraintAlgorithm";
inline constexpr char kStlCheckStatusPath[] = "dep_mirror\\deps\\qvladle\\includes\\qvladle/status/stlCheckStatus";

}  // namespace nQVTARNRLP100
