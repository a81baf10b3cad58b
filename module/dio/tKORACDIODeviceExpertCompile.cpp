// The compile sequence of the clocked digital device expert and its checks.
// Until the sequence is in place every step reports an internal error.
#include "module/dio/sourcePaths.h"
#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

namespace {
void notYet(tStatus2& status, uint32_t line) {
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, kKORACDIODeviceExpertPath, line);
}
}  // namespace

void tKORACDIODeviceExpert::compile(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyClockedPorts(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyInputStream(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyInputBufferSize(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_defaultInputBufferSize(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyOutputStream(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyOutputBufferSize(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_verifyUnbufferedTransfer(uint32_t, uint32_t, uint64_t, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::_prepareChangeDetection(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_resolveChangeDetectionLines(const tTerminalList&, uint32_t, nQVSTL100::tVector<uint32_t>&,
                                                         tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::_resolveWaitMode(uint32_t, tStatus2& status) { notYet(status, __LINE__); }
bool tKORACDIODeviceExpert::_isUnbufferedChangeDetection(uint32_t, tStatus2& status) {
  notYet(status, __LINE__);
  return false;
}
uint32_t tKORACDIODeviceExpert::_chooseMemoryMapping(tStatus2& status) {
  notYet(status, __LINE__);
  return kKernelModeMapping;
}
bool tKORACDIODeviceExpert::_needsInputLayout(tStatus2& status) {
  notYet(status, __LINE__);
  return false;
}
bool tKORACDIODeviceExpert::_needsOutputLayout(tStatus2& status) {
  notYet(status, __LINE__);
  return false;
}
void tKORACDIODeviceExpert::_computeDataLayout(tStatus2& status) { notYet(status, __LINE__); }
uint32_t tKORACDIODeviceExpert::_checkInputHWTSP(tStatus2& status) {
  notYet(status, __LINE__);
  return kKernelModeMapping;
}
uint32_t tKORACDIODeviceExpert::_checkOutputHWTSP(tStatus2& status) {
  notYet(status, __LINE__);
  return kKernelModeMapping;
}

}  // namespace nQVTARNX100
