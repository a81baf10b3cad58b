/*
 * Keeps one fault and its onset for the whole process in two atomics, and translates faults to and
 * from their text names through one table.
 */
#include "sim/devices/simHostileFaults.h"

#include <atomic>
#include <cstring>

namespace nQVSIM000 {
namespace {

std::atomic<tHostileFault> gFault{tHostileFault::none};
// Stored separately from the fault, so tHostileFaultScope sets the onset first.
std::atomic<uint32_t> gOnset{0};

struct tFaultName {
  tHostileFault fault;
  const char* name;
};
// The value none has no entry: parsing "none" returns false, while hostileFaultName falls through
// to it.
constexpr tFaultName kNames[] = {
    {tHostileFault::missedClock, "missed-clock"},
    {tHostileFault::noAck, "no-ack"},
    {tHostileFault::errorBits, "error-bits"},
    {tHostileFault::controlError, "control-error"},
};

}  // namespace

void setHostileFault(tHostileFault fault) { gFault.store(fault); }
tHostileFault hostileFault() { return gFault.load(); }
void setHostileFaultOnset(uint32_t clocks) { gOnset.store(clocks); }
uint32_t hostileFaultOnset() { return gOnset.load(); }

// Matches exactly, including case, and leaves fault unchanged on failure.
bool parseHostileFault(const char* text, tHostileFault& fault) {
  if (text == nullptr) return false;
  for (const tFaultName& n : kNames) {
    if (std::strcmp(text, n.name) == 0) {
      fault = n.fault;
      return true;
    }
  }
  return false;
}

const char* hostileFaultName(tHostileFault fault) {
  for (const tFaultName& n : kNames) {
    if (n.fault == fault) return n.name;
  }
  return "none";
}

}  // namespace nQVSIM000
