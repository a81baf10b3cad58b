/*
 * Logs calls made on a sequence, a master or a protocol, and lets a call change state only while
 * its status is not fatal. Calls funnel through record(), whose result gates the change, and the
 * phase methods go on through addOperation(), which also needs the active switch before anything
 * reaches the caller's adder. Log, switch and identifier belong to each object. The two broker
 * classes add a class token and an abstract registration, and their dynamic casts go through the
 * interface's own cast.
 */
#include "platform/yarru/signalConditioning.h"

#include <cstring>

namespace nQVYARR100 {

bool tRecordingPart::record(const char* operation, uint64_t value, nQVTRAX100::tStatus2& status, const char* text) {
  // Logged before the status is looked at, so a call refused for a fatal status still shows up in
  // the log. Null text becomes an empty string, since a std::string must not be built from a null
  // pointer.
  mCalls.push_back({operation, value, text != nullptr ? text : ""});
  return !status.isFatal();
}

void tRecordingPart::addOperation(const char* operation, uint32_t code, tControlOperationAdder& adder,
                                  nQVTRAX100::tStatus2& status) {
  // record() stands first so that an inactive object still logs the call. With identifier 7 and
  // code 2, an active object adds {7, 2}; an inactive one leaves the adder untouched.
  if (record(operation, code, status) && mActive) adder.add(nQVOBLA100::tControlOperation{mID, code}, status);
}

namespace {
constexpr int32_t kStatusAbstractClass = -88306;
// Both interface registrations use this where an object would be handed back: an abstract class
// has none to give, so the caller gets null and a code in the status.
nQVHUXO100::tObject* refuseAbstract(int32_t& status) {
  nQVTRAX100::recordPlatformCode(status, kStatusAbstractClass);
  return nullptr;
}
// Counterpart of refuseAbstract: no object came from there, so there is nothing to release and the
// status stays as it was.
void destroyNothing(nQVHUXO100::tObject*, int32_t&) {}
}  // namespace

// Each token holds its own address, which makes it unique without a central list of numbers.
// Comparisons use the address of the token, not a copy of it.
const void* const iAccessoryControlOperationSequence::___classID = &iAccessoryControlOperationSequence::___classID;
const void* const iSynchronousScanningMaster::___classID = &iSynchronousScanningMaster::___classID;
nQVHUXO100::tClassImplementation iAccessoryControlOperationSequence::___myClassImplementation(
    "nQVYARR100::iAccessoryControlOperationSequence", &refuseAbstract, &destroyNothing,
    &iAccessoryControlOperationSequence::___classID, nQVHUXO100::tClassKind::abstractClass);
nQVHUXO100::tClassImplementation iSynchronousScanningMaster::___myClassImplementation(
    "nQVYARR100::iSynchronousScanningMaster", &refuseAbstract, &destroyNothing, &iSynchronousScanningMaster::___classID,
    nQVHUXO100::tClassKind::abstractClass);

void* iAccessoryControlOperationSequence::___CPPKRLCast(iAccessoryControlOperationSequence* object, const void* token) {
  if (object == nullptr) return nullptr;
  // The result is the address of the interface part as a void pointer, so the asker must cast it
  // back to this interface and not to the concrete class.
  if (token == &iAccessoryControlOperationSequence::___classID) return object;
  // tObject is a virtual base and may lie at another address, so the pointer is converted before
  // the base compares the token.
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}
void* iSynchronousScanningMaster::___CPPKRLCast(iSynchronousScanningMaster* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iSynchronousScanningMaster::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

iAccessoryControlOperationSequence::~iAccessoryControlOperationSequence() = default;
tAccessoryControlOperationSequence::tAccessoryControlOperationSequence(nQVTRAX100::tStatus2&) {}
tAccessoryControlOperationSequence::~tAccessoryControlOperationSequence() = default;
tSynchronousScanningMaster::~tSynchronousScanningMaster() = default;
iSynchronousScanningMaster::~iSynchronousScanningMaster() = default;

const void* tAccessoryControlOperationSequence::___CPPKRLDynamicCast(const void* token) const {
  // The const_cast picks the non-const overload; without it this method would call itself without
  // end.
  return const_cast<tAccessoryControlOperationSequence*>(this)->___CPPKRLDynamicCast(token);
}
void* tAccessoryControlOperationSequence::___CPPKRLDynamicCast(const void* token) {
  // Passing this converts it to the interface pointer, so the address handed out is not that of
  // the tRecordingPart base.
  return iAccessoryControlOperationSequence::___CPPKRLCast(this, token);
}
const void* tSynchronousScanningMaster::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tSynchronousScanningMaster*>(this)->___CPPKRLDynamicCast(token);
}
void* tSynchronousScanningMaster::___CPPKRLDynamicCast(const void* token) {
  return iSynchronousScanningMaster::___CPPKRLCast(this, token);
}

void tAccessoryControlOperationSequence::clear(nQVTRAX100::tStatus2& s) {
  // Only the switch changes: the log and the identifier survive, and under a fatal status the
  // sequence stays active.
  if (record("clear", 0, s)) setActive(false);
}
void tAccessoryControlOperationSequence::addScanningCommitOperations(tControlOperationAdder& a,
                                                                     nQVTRAX100::tStatus2& s) {
  // Trigger-routing commit adds the same identifier and code, so only the logged name tells the
  // two steps apart.
  addOperation("addScanningCommitOperations", 1, a, s);
}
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
void tAccessoryControlOperationSequence::addScanningStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) {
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
  // The log is the only place this value is kept, so the result of record() has nothing to guard.
  record("setAccessoryAdvanceOutputTermID", v, s);
}
void tSynchronousScanningMaster::setAccessoryAdvancePulsePolarityID(uint32_t v, nQVTRAX100::tStatus2& s) {
  record("setAccessoryAdvancePulsePolarityID", v, s);
}
void tSynchronousScanningMaster::setAccessoryAdvanceInputTermID(uint32_t v, nQVTRAX100::tStatus2& s) {
  record("setAccessoryAdvanceInputTermID", v, s);
}
void tSynchronousScanningMaster::setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& s) {
  // A GUID does not fit the 64-bit value, so 0 is logged and the device itself is read through
  // deviceGUID().
  if (record("setDeviceGUID", 0, s)) mDevice = device;
}
void tSynchronousScanningMaster::setScanningProtocolPtrVtr(const tProtocolVector& protocols, nQVTRAX100::tStatus2& s) {
  if (!record("setScanningProtocolPtrVtr", protocols.size(), s)) return;
  // Counts only calls that arrive without a fatal status. With failProtocolVectorAt = 2 the first
  // call copies, the second reports the error before the copy is reached, and the third copies
  // again.
  if (++mProtocolVectorCalls == failProtocolVectorAt) {
    nQVTRAX100::recordPlatformStatus(s, -50352, "qvyarru", "signalConditioning", 0);
    return;
  }
  // Copies the pointers, not the protocols, which the master never deletes; they must outlive
  // their use through it.
  mProtocols = protocols;
  // Allocation failure shows as a flag on the vector. The source is checked too, since its own
  // contents may be incomplete; the list is then emptied and its flag reset, so that later calls
  // do not see an old failure.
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
void tSynchronousScanningMaster::setCommModeTrackHoldPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& s) {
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
  // Copies the bit pattern because a numeric conversion would lose the fraction: 0.5 is logged as
  // 0x3FE0000000000000, not 0.
  std::memcpy(&bits, &seconds, sizeof bits);
  // Overwrites the same field getScanPeriod returns, so the period asked for is gone once one is
  // set.
  if (record("setScanPeriod", bits, s)) scanPeriod = seconds;
}

double tTrackHoldProtocol::getHoldValueA(nQVTRAX100::tStatus2& s) {
  // 0.0 may be the stored figure or the answer under a fatal status; only the status tells them
  // apart.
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
