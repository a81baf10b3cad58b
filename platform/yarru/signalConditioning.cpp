#include "platform/yarru/signalConditioning.h"

#include <cstring>

namespace nQVYARR100 {

bool tRecordingPart::record(const char* operation, uint64_t value, nQVTRAX100::tStatus2& status) {
  mCalls.push_back({operation, value});
  return !status.isFatal();
}

void tRecordingPart::addOperation(const char* operation, uint32_t code, tControlOperationAdder& adder,
                                  nQVTRAX100::tStatus2& status) {
  if (record(operation, code, status) && mActive) adder.add(nQVOBLA100::tControlOperation{mID, code}, status);
}

iAccessoryControlOperationSequence::~iAccessoryControlOperationSequence() = default;
iSynchronousScanningMaster::~iSynchronousScanningMaster() = default;
iSynchronousScanningProtocol::~iSynchronousScanningProtocol() = default;
iTrackHoldProtocol::~iTrackHoldProtocol() = default;

void tAccessoryControlOperationSequence::addTriggerRoutingCommitOperations(tControlOperationAdder& a,
                                                                           nQVTRAX100::tStatus2& s) {
  addOperation("addTriggerRoutingCommitOperations", 1, a, s);
}
void tAccessoryControlOperationSequence::addPreScanningStartOperations(tControlOperationAdder& a,
                                                                       nQVTRAX100::tStatus2& s) {
  addOperation("addPreScanningStartOperations", 2, a, s);
}
void tAccessoryControlOperationSequence::addScanningStartOperations(tControlOperationAdder& a,
                                                                    nQVTRAX100::tStatus2& s) {
  addOperation("addScanningStartOperations", 2, a, s);
}
void tAccessoryControlOperationSequence::addScanningStopOperations(tControlOperationAdder& a,
                                                                   nQVTRAX100::tStatus2& s) {
  addOperation("addScanningStopOperations", 3, a, s);
}
void tAccessoryControlOperationSequence::addPostScanningStopOperations(tControlOperationAdder& a,
                                                                       nQVTRAX100::tStatus2& s) {
  addOperation("addPostScanningStopOperations", 3, a, s);
}
void tAccessoryControlOperationSequence::addScanningUncommitOperations(tControlOperationAdder& a,
                                                                       nQVTRAX100::tStatus2& s) {
  addOperation("addScanningUncommitOperations", 4, a, s);
}
void tAccessoryControlOperationSequence::addTriggerRoutingUncommitOperations(tControlOperationAdder& a,
                                                                             nQVTRAX100::tStatus2& s) {
  addOperation("addTriggerRoutingUncommitOperations", 4, a, s);
}

void tSynchronousScanningMaster::setAccessoryAdvanceOutputTermID(uint32_t v, nQVTRAX100::tStatus2& s) {
  record("setAccessoryAdvanceOutputTermID", v, s);
}
void tSynchronousScanningMaster::setAccessoryAdvancePulsePolarityID(uint32_t v, nQVTRAX100::tStatus2& s) {
  record("setAccessoryAdvancePulsePolarityID", v, s);
}
void tSynchronousScanningMaster::setAccessoryAdvanceInputTermID(uint32_t v, nQVTRAX100::tStatus2& s) {
  record("setAccessoryAdvanceInputTermID", v, s);
}
void tSynchronousScanningMaster::setScanCount(uint32_t v, nQVTRAX100::tStatus2& s) { record("setScanCount", v, s); }

void tSynchronousScanningProtocol::addStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStartOperations", 2, a, s);
}
void tSynchronousScanningProtocol::addStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStopOperations", 3, a, s);
}

void tTrackHoldProtocol::setHoldTime(double seconds, nQVTRAX100::tStatus2& status) {
  uint64_t bits = 0;
  std::memcpy(&bits, &seconds, sizeof bits);
  if (record("setHoldTime", bits, status)) mHoldTime = seconds;
}
void tTrackHoldProtocol::addStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStartOperations", 2, a, s);
}
void tTrackHoldProtocol::addStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStopOperations", 3, a, s);
}

}  // namespace nQVYARR100
