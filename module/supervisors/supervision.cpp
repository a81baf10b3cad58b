/*
 * Carries the supervisors' shared steps around the life cycle: flagging the supported events,
 * finding the interfaces behind resources and run contexts, arming software actions and unwinding
 * at finalize. The flags set at initialize decide later which events unwinding sends. Lookups
 * answer null and set a status at the caller's file and line, so callers test the pointer before
 * use.
 */
#include "module/supervisors/supervision.h"

#include "module/runtime/registration/tokenCast.h"

namespace nQVTARNR100 {

// Holds its own address merely to be initialized; the cast in the header compares tokens with the
// address of this variable, so that address is the identity.
const void* const iWaitForNextSampleClockSupervisor::___classID = &iWaitForNextSampleClockSupervisor::___classID;

void unwindSupervisor(const nQVPUNT100::iStateTracker& tracker, nQVOBLA100::iPrimitiveSupervisor& supervisor,
                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Read once, before anything is sent: the handlers may move the tracker on, yet the later checks
  // still go by the state at entry.
  const int32_t state = tracker.getState();
  auto send = [&](uint32_t event) {
    // A fresh status per event keeps a failure of event 3 from suppressing event 4, since steps
    // run through _step do nothing on a fatal status.
    nQVTRAX100::tStatus2 local;
    supervisor.handleEvent(event, nullptr, nullptr, local);
    takeOver(status, local);
  };
  // The order runs from the innermost step outward. With the flags of markStreamEventsSupported,
  // state 70 sends 3 and then 4, while states 60 and 50 send only 4.
  if (state == 70 && tracker.isFlag3Set()) send(3);
  if ((state == 60 || state == 70) && tracker.isFlag4Set()) send(4101);
  if ((state == 50 || state == 60 || state == 70) && tracker.isFlag5Set()) send(4);
}

void markStreamEventsSupported(nQVPUNT100::tSupStateTracker& tracker, nQVTRAX100::tStatus2& status) {
  tracker.setFlag0(true, status);
  tracker.setFlag1(false, status);
  tracker.setFlag2(true, status);
  // Flags 3, 4 and 5 are the ones unwindSupervisor tests before events 3, 4101 and 4; a wrong
  // value here shows only at finalize.
  tracker.setFlag3(true, status);
  tracker.setFlag4(false, status);
  tracker.setFlag5(true, status);
}

nQVKORAR100::iMappedIOSupervisor* castMappedIO(nQVHUXO100::tObject* resource, nQVTRAX100::tStatus2& status,
                                               const char* file, uint32_t line) {
  auto* cast = nQVTARNR100::tokenCast<nQVKORAR100::iMappedIOSupervisor>(resource);
  if (cast == nullptr) nQVKOALA_1_0::setStatus(status, kStatusWrongInterface, file, line);
  return static_cast<nQVKORAR100::iMappedIOSupervisor*>(cast);
}

void sendControlAction(nQVHUXO100::tObject* control, uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* out,
                       nQVTRAX100::tStatus2& status, const char* file, uint32_t line) {
  if (status.isFatal()) return;
  if (control == nullptr) {
    nQVKOALA_1_0::setStatus(status, kStatusNullObject, file, line);
    return;
  }
  nQVKORAR100::iMappedIOSupervisor* resource = castMappedIO(control, status, file, line);
  if (resource != nullptr) resource->sendAction(code, nullptr, out, status);
}

nQVOBLA110::iSoftwareActionStreamWritable* softwareActionStream(nQVOBLA100::iRunContext* runContext,
                                                                nQVTRAX100::tStatus2& status, const char* file,
                                                                uint32_t line) {
  // A null run context is not dereferenced; the null stream goes through the same cast and check
  // as a missing interface.
  nQVHUXO100::tObject* stream =
      runContext != nullptr ? runContext->getInterface(&nQVOBLA110::iSoftwareActionStreamWritable::___classID, status)
                            : nullptr;
  auto* cast = nQVTARNR100::tokenCast<nQVOBLA110::iSoftwareActionStreamWritable>(stream);
  if (cast == nullptr) nQVKOALA_1_0::setStatus(status, kStatusWrongInterface, file, line);
  return static_cast<nQVOBLA110::iSoftwareActionStreamWritable*>(cast);
}

void armSoftwareActions(nQVOBLA110::iSoftwareActionStreamWritable* actions, uint32_t disabled,
                        nQVTRAX100::tStatus2& status) {
  if (disabled == 0 && actions != nullptr) actions->armActions(1, status);
}

void disarmSoftwareActions(nQVOBLA110::iSoftwareActionStreamWritable* actions, uint32_t disabled,
                           nQVTRAX100::tStatus2& status) {
  // Does not look at the caller's status, so disarming still happens when an earlier step has
  // already failed.
  if (disabled == 0 && actions != nullptr) {
    nQVTRAX100::tStatus2 local;
    actions->disarmActions(1, local);
    takeOver(status, local);
  }
}

}  // namespace nQVTARNR100
