// Source paths reported by the settings manager and the settings classes.
#pragma once

namespace nQVTARNR100 {

inline constexpr char kAOBankSettingsPath[] = "source\\qvmfxr\\aoRefactor\\tAOBankSettings";
inline constexpr char kAORefactorDACSettingsPath[] = "source\\qvmfxr\\aoRefactor\\tAORefactorDACSettings";

}  // namespace nQVTARNR100

namespace nQVTARNX100 {

inline constexpr char kSettingsManagerPath[] = "source\\qvmfxx\\tSettingsManager";

}  // namespace nQVTARNX100
