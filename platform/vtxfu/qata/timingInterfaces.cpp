/*
 * Defines the class tokens of the two expert interfaces and the casts that answer to them, handing
 * other tokens on to tObject.
 */
#include "platform/vtxfu/qata/timingInterfaces.h"

namespace nQVQATA200 {

// Holds its own address; casts compare the variable's address, so identity needs no registry or
// name.
const void* const iTimingExpert::___classID = &iTimingExpert::___classID;

void iTimingExpert::enumerateAttributeIDs(tAttributeIDAdder&, nQVTRAX100::tStatus2&) {}

const void* const iWaitForNextSampleClockExpert::___classID = &iWaitForNextSampleClockExpert::___classID;

void* iTimingExpert::___CPPKRLCast(iTimingExpert* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iTimingExpert::___classID) return object;
  // The pointer is converted to the tObject base first, as the base may sit at another address
  // within the object.
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

void* iWaitForNextSampleClockExpert::___CPPKRLCast(iWaitForNextSampleClockExpert* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iWaitForNextSampleClockExpert::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVQATA200
