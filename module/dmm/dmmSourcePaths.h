// Source paths the multimeter's classes report with.
#pragma once

namespace nQVTARNR100 {

// These strings go into status reports as the path, so their mix of escaped backslashes and
// forward slashes, and of the qvmfxr and qvmfxx directories, is part of the reported text; making
// them uniform would change what reports show.
inline constexpr char kMX981DMMUserSupervisorPath[] = "source\\qvmfxr\\lumo\\dmm\\tMX981DMMUserSupervisor";
inline constexpr char kLumoDMMUserCalDataPath[] = "source\\qvmfxr\\lumo\\dmm\\tLumo_DMMUserCalData";
inline constexpr char kLumoDMMCalibrationDataRetrieverPath[] =
    "source\\qvmfxx\\lumo\\dmm\\tLumo_DMMCalibrationDataRetriever";
inline constexpr char kLumoVTSLoaderPath[] = "source\\qvmfxr\\lumo\\cal\\calibrators\\tLumo_VTSLoader";
inline constexpr char kLumoDMMDeviceExpertPath[] = "source\\qvmfxx\\lumo\\dmm\\tLumo_DMMDeviceExpert";
inline constexpr char kDMMDeviceExpertPath[] = "source/qvmfxx/dmm/tDMMDeviceExpert";
inline constexpr char kDMMChannelExpertPath[] = "source/qvmfxx/dmm/tDMMChannelExpert";
inline constexpr char kLumoDMMChannelExpertPath[] = "source/qvmfxx/lumo/dmm/tLumo_DMMChannelExpert";

}  // namespace nQVTARNR100
