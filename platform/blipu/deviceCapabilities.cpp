/*
 * Joins two bases: the capabilities interface that callers see and the digital layer's object that
 * holds the ports, channels and names. Initialize fills the digital part first and then reads the
 * simulated flag from the device, while the getters forward to that part. The casts search both
 * bases by class token.
 */
#include "platform/blipu/deviceCapabilities.h"

namespace nQVNEXU000 {
namespace {
// The device object's simulated flag.
constexpr uint32_t kSimulatedProperty = 0x58C00025;
}  // namespace

const void* const iNEXUDeviceCapabilities::___classID = &iNEXUDeviceCapabilities::___classID;
const void* const tBaseDeviceCapabilities::___classID = &tBaseDeviceCapabilities::___classID;

void* iNEXUDeviceCapabilities::___CPPKRLCast(iNEXUDeviceCapabilities* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iNEXUDeviceCapabilities::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

void* tBaseDeviceCapabilities::___CPPKRLCast(tBaseDeviceCapabilities* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tBaseDeviceCapabilities::___classID) return object;
  // The interface branch comes first and also answers the tObject token, so only tokens it does
  // not know reach the digital base. Each branch converts the pointer to its own base, so a result
  // is valid only as the type whose token was asked for.
  if (void* found = iNEXUDeviceCapabilities::___CPPKRLCast(object, token)) return found;
  return nQVWIXO100::tDigDeviceCapabilities::___CPPKRLCast(object, token);
}

const void* tBaseDeviceCapabilities::___CPPKRLDynamicCast(const void* token) const {
  // Constness is dropped only to share the static cast; the result goes back as const.
  return ___CPPKRLCast(const_cast<tBaseDeviceCapabilities*>(this), token);
}
void* tBaseDeviceCapabilities::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

tBaseDeviceCapabilities::~tBaseDeviceCapabilities() = default;

void tBaseDeviceCapabilities::initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                                         nQVTRAX100::tStatus2& status) {
  // Recorded before the status check, so initializedWith() reports the task even of a call that
  // then fails.
  mTask = &task;
  if (status.isFatal()) return;
  nQVWIXO100::tDigDeviceCapabilities::initialize(device, status);
  // Leaving here keeps mSimulated as it was: false on a new object, the earlier value on a
  // repeated call.
  if (status.isFatal() || !device) return;
  uint64_t simulated = 0;
  // A failed read counts as not simulated and leaves the status alone: a result of 0 with value 1
  // gives true, a negative result gives false whatever the value.
  mSimulated = device->GetPropertyU64(kSimulatedProperty, &simulated) >= 0 && simulated != 0;
}

nQVHUXO100::tGUID tBaseDeviceCapabilities::getDeviceGUID() const {
  // The qualification is essential: the unqualified name would call this override again without
  // end. The same holds for getDeviceName.
  return nQVWIXO100::tDigDeviceCapabilities::getDeviceGUID();
}
const nQVSTL100::tVector<tBaseDeviceCapabilities::tPort>& tBaseDeviceCapabilities::getPortCapsList() const {
  return getPortList();
}
const nQVSTL100::tVector<tBaseDeviceCapabilities::tPhysicalChannel>&
tBaseDeviceCapabilities::getPhysicalChannelWithPortList() const {
  return getPhysicalChannels();
}
const tBaseDeviceCapabilities::tPhysicalChannel* tBaseDeviceCapabilities::findPhysicalChannelWithPortByName(
    const nQVSTL100::tWString& name) const {
  return findPhysicalChannelByName(name);
}
const tBaseDeviceCapabilities::tPort* tBaseDeviceCapabilities::findPortCapsByNumber(uint32_t number) const {
  return findPort(number);
}
const nQVVTXS100::tCaseInsensitiveBasicString& tBaseDeviceCapabilities::getDeviceName() const {
  return nQVWIXO100::tDigDeviceCapabilities::getDeviceName();
}

}  // namespace nQVNEXU000
