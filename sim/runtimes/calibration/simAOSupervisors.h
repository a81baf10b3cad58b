// What the outside supervisors of the simulated devices' analog outputs
// let a test observe: the DAC primitives (the AO channels of their
// settings, enabled by control 1 and disabled by control 4), the
// immediate-transfer primitives that hand each written code to their DAC
// primitive (a task writes one update of its channels into the stream the
// runtime hands out for the immediate-transfer primitive), and the proxy and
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
// The supervisors of this kind alive now.
QV_PLATFORM_API int64_t simAOSupervisorsAlive();

}  // namespace nQVSIM000
