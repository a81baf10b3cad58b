// The remote-calibration supervisor of the simulated devices
// ("nQVTARNR100::tRemotingCalibrationManagerSupervisor"): what the
// calibration manager on the device's own host answers to the forwarded
// calibration calls, codes 502 to 513.  A test sets the answers, hostile
// ones included.
//
// Blocks (little-endian): 502 in [u32 kind], out [u32 seconds high][u32
// seconds low][u32 fraction high][u32 fraction low]; 503 in [u32 kind], out
// [f64]; 506, 507, 509 out [u32]; 508 no blocks; 505 out 2 x L + 8 bytes,
// L being 506's answer: [u32 units n][L UTF-16 units, the text then 0s]
// [u32 0]; 513 in 4 + 2 x n bytes: [u32 units n][n UTF-16 units].  A
// block of another size is refused.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/qvbase.h"

namespace nQVSIM000 {

struct tSimRemoteCalibration {
  uint32_t timeWords[4] = {0, 0, 0, 0};
  double temperature = 25.0;
  std::u16string label = u"";
  uint32_t constantCode = 5;
  // When not 0, the unit count the 505 reply states (whatever the label).
  uint32_t statedLabelUnits = 0;
  uint32_t selfCalibrationSupported = 1;
  int32_t selfCalibrationResult = 0;
  uint32_t descriptorWord = 24;
  // What the supervisor was sent.
  uint32_t selfCalibrations = 0;
  uint32_t lastKind = 0xFFFFFFFF;
  std::string managerClassName;
};

// The process's remote side (one simulated remote device is enough).
QV_PLATFORM_API tSimRemoteCalibration& simRemoteCalibration();
QV_PLATFORM_API void resetSimRemoteCalibration();

}  // namespace nQVSIM000
