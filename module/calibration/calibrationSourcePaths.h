// The source paths that the calibration subsystem's status reports carry,
// exactly as their reports name them (not file names of this repository).
#pragma once

namespace nQVTARNR100::nSourcePaths {

// The doubled backslashes are escapes, so the stored text has single ones, and the names carry no
// file extension. The text ends up in status reports, so an edit here changes what they say. Being
// inline, an array is one object shared by the translation units that include this header.
inline constexpr char kMFXEEPROMRuntimeManager[] = "source\\qvmfxr\\cal\\managers\\tMFXEEPROMRuntimeManager";
inline constexpr char kZCalVTSLoader[] = "source\\qvmfxr\\cal\\calibrators\\tZCalVTSLoader";
inline constexpr char kTemperatureSensorRuntimeManager[] =
    "source\\qvmfxr\\cal\\managers\\tTemperatureSensorRuntimeManager";
inline constexpr char kCalPWMRuntimeManager[] = "source\\qvmfxr\\cal\\managers\\tCalPWMRuntimeManager";
// Reported by getLongValue and getDoubleValue when a context lacks the requested key. Its text
// starts with qvvern, not with the source tree prefix used by the entries above.
inline constexpr char kCalibrationContext[] = "qvvern\\tCalibrationContext";
inline constexpr char kZCalSWCalibrationLib[] = "source\\qvmfxr\\cal\\tZCalSWCalibrationLib";
inline constexpr char kZCalCalibrationRangeChecker[] = "source\\qvmfxr\\cal\\tZCalCalibrationRangeChecker";
inline constexpr char kTSD814CalibrationTemperature[] = "source\\qvmfxr\\cal\\tTSD814CalibrationTemperature";
inline constexpr char kTSH75CalibrationTemperature[] = "source\\qvmfxr\\cal\\tTSH75CalibrationTemperature";
inline constexpr char kTSA50CalibrationTemperature[] = "source\\qvmfxr\\cal\\tTSA50CalibrationTemperature";
inline constexpr char kAICalibrationTaskManager[] = "source\\qvmfxr\\cal\\managers\\tAICalibrationTaskManager";
// The two qvdovrai entries are also short forms, a component and a name without a directory path.
inline constexpr char kTaskReaderPath[] = "qvdovrai\\tTask";
inline constexpr char kReadPath[] = "qvdovrai\\read";
inline constexpr char kAORefactorRuntimeManager[] = "source\\qvmfxr\\cal\\aoRefactor\\tAORefactorRuntimeManager";
inline constexpr char kZCalBoardCalibrator[] = "source\\qvmfxr\\cal\\calibrators\\tZCalBoardCalibrator";
inline constexpr char kBaseMFXCalibrationManager[] = "source\\qvmfxr\\tBaseMFXCalibrationManager";
inline constexpr char kZCalCalibrationManager[] = "source\\qvmfxr\\cal\\managers\\tZCalCalibrationManager";
inline constexpr char kSimulatedCalibrationManager[] = "source\\qvmfxr\\cal\\managers\\tSimulatedCalibrationManager";
inline constexpr char kEEPROMExports[] = "source\\qvmfxr\\cal\\eepromExports";

}  // namespace nQVTARNR100::nSourcePaths
