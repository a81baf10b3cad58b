#include "platform/yarru/signalConditioning.h"

#include <cstring>

namespace nQVYARR100 {

bool tRecordingPart::record(const char* operation, uint64_t value, nQVTRAX100::tStatus2& status, const char* text) {
  mCalls.push_back({operation, value, text != nullptr ? text : ""});
  return !status.isFatal();
}

void tRecordingPart::addOperation(const char* operation, uint32_t code, tControlOperationAdder& adder,
                                  nQVTRAX100::tStatus2& status) {
  if (record(operation, code, status) && mActive) adder.add(nQVOBLA100::tControlOperation{mID, code}, status);
}

iAccessoryControlOperationSequence::~iAccessoryControlOperationSequence() = default;
tAccessoryControlOperationSequence::~tAccessoryControlOperationSequence() = default;
tSynchronousScanningMaster::~tSynchronousScanningMaster() = default;
iSynchronousScanningMaster::~iSynchronousScanningMaster() = default;
iSynchronousScanningProtocol::~iSynchronousScanningProtocol() = default;
iTrackHoldProtocol::~iTrackHoldProtocol() = default;
tSynchronousScanningProtocol::~tSynchronousScanningProtocol() = default;
tTrackHoldProtocol::~tTrackHoldProtocol() = default;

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
void tSynchronousScanningMaster::setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& s) {
  if (record("setDeviceGUID", 0, s)) mDevice = device;
}
void tSynchronousScanningMaster::setScanningProtocolPtrVtr(const tProtocolVector& protocols,
                                                           nQVTRAX100::tStatus2& s) {
  if (!record("setScanningProtocolPtrVtr", protocols.size(), s)) return;
  if (++mProtocolVectorCalls == failProtocolVectorAt) {
    nQVTRAX100::recordPlatformStatus(s, -50352, "qvyarru", "signalConditioning", 0);
    return;
  }
  mProtocols = protocols;
  if (mProtocols.allocationFailed() || protocols.allocationFailed()) {
    mProtocols.clear();
    mProtocols.clearAllocationFailed();
    nQVTRAX100::recordPlatformStatus(s, -50352, "qvyarru", "signalConditioning", 0);
  }
}
void tSynchronousScanningMaster::setCommModeAdvancePinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& s) {
  record("setCommModeAdvancePinName", mode, s, pin);
}
void tSynchronousScanningMaster::setCommModeSyncPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& s) {
  record("setCommModeSyncPinName", mode, s, pin);
}
void tSynchronousScanningMaster::setCommModeTrackHoldPinName(uint32_t mode, const char* pin,
                                                             nQVTRAX100::tStatus2& s) {
  record("setCommModeTrackHoldPinName", mode, s, pin);
}
void tSynchronousScanningMaster::setScanCount(uint32_t v, nQVTRAX100::tStatus2& s) { record("setScanCount", v, s); }

void tSynchronousScanningProtocol::addStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStartOperations", 2, a, s);
}
void tSynchronousScanningProtocol::addStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
  addOperation("addStopOperations", 3, a, s);
}

double tSynchronousScanningProtocol::getScanPeriod(nQVTRAX100::tStatus2& s) {
  return record("getScanPeriod", 0, s) ? scanPeriod : 0.0;
}
void tSynchronousScanningProtocol::setScanPeriod(double seconds, nQVTRAX100::tStatus2& s) {
  uint64_t bits = 0;
  std::memcpy(&bits, &seconds, sizeof bits);
  if (record("setScanPeriod", bits, s)) scanPeriod = seconds;
}

double tTrackHoldProtocol::getHoldValueA(nQVTRAX100::tStatus2& s) {
  return record("getHoldValueA", 0, s) ? holdValueA : 0.0;
}
double tTrackHoldProtocol::getHoldValueB(nQVTRAX100::tStatus2& s) {
  return record("getHoldValueB", 0, s) ? holdValueB : 0.0;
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
