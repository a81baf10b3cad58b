// What the outside supervisors of the simulated devices' analog outputs
// let a test observe: the DAC primitives (one per AO channel, enabled by
// control 1 and disabled by control 4), the immediate-transfer primitives
// that hand each written code to their DAC primitive, and the proxy and
// dispatcher pairs that carry the codes from the writer's environment to
// the immediate-transfer primitive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVSIM000 {

// The copy modes the writers set on the proxies' streams, in order.
QV_PLATFORM_API std::vector<uint32_t> simAOProxyCopyModes();
// The names the proxies were deployed with, in order.
QV_PLATFORM_API std::vector<std::string> simAOProxyNames();
// Codes that reached a DAC primitive, as (channel, code), in order.
struct tSimDACWrite {
  uint32_t channel;
  uint16_t code;
};
QV_PLATFORM_API std::vector<tSimDACWrite> simDACWrites();
QV_PLATFORM_API void resetSimAOSupervisors();

}  // namespace nQVSIM000
