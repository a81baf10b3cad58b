// The building steps of the clocked digital device expert: the stream
// builder of the task's stream kind, the single-point controller settings,
// the filter lines and the control operations.
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

namespace {
void notYet(tStatus2& status, uint32_t line) {
  setStatus(status, nQVTARNR100::kStatusInternalError, kKORACDIODeviceExpertPath, line);
}
}  // namespace

void tKORACDIODeviceExpert::_rebuildStreamBuilder(uint32_t, tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_wireStreamBuilder(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_commitUserModeHWTSP(uint32_t, tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_setUpInputHWTSP(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_setUpOutputHWTSP(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_targetWaitExpert(uint32_t, tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_fillInputHWTSPRecord(nQVTARNR100::tInputHWTSPControllerSettings&, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::_fillOutputHWTSPRecord(nQVTARNR100::tOutputHWTSPControllerSettings&, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::_specifyFilterLines(tStatus2& status) { notYet(status, __LINE__); }
void tKORACDIODeviceExpert::_addInputControlOperations(uint32_t, nQVQATA200::tControlOperationAdder&,
                                                       tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::_addOutputControlOperations(uint32_t, nQVQATA200::tControlOperationAdder&,
                                                        tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder&, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder&, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder&, tStatus2& status) {
  notYet(status, __LINE__);
}
void tKORACDIODeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder&, tStatus2& status) {
  notYet(status, __LINE__);
}

}  // namespace nQVTARNX100
