/*
 * Implements the copying setters of the channel description classes, the token casts of the
 * device-side interfaces and the collector of strategy names. The setters go through two helpers
 * that build a full copy first and swap it in only when it is intact. Failed allocations are read
 * from flags on the containers and reported through the status, and a status that is already fatal
 * turns setters and collector into no-ops.
 */
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVQATA200 {

namespace {

constexpr int32_t kOutOfMemory = -50352;
constexpr char kComponent[] = "qvvtxfu";
constexpr char kPath[] = "qvqata\\expertInterfaces";

void outOfMemory(nQVTRAX100::tStatus2& status, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, line);
}

// Copies source into target only when the whole copy succeeds.
template <class T>
void copyInto(T& target, const T& source, nQVTRAX100::tStatus2& status, uint32_t line) {
  if (status.isFatal()) return;
  T copy(source);
  // The source is tested as well as the copy: a string whose own earlier allocation failed may
  // copy without trouble and still lack its text.
  if (copy.allocationFailed() || source.allocationFailed()) {
    outOfMemory(status, line);
    return;
  }
  // The swap hands the old content to the local copy, which releases it on return. Since the copy
  // is complete by then, source may even be target itself.
  target.swap(copy);
}

void copyNames(nQVSTL100::tVector<nQVSTL100::tWString>& target, const nQVSTL100::tVector<nQVSTL100::tWString>& source,
               nQVTRAX100::tStatus2& status, uint32_t line) {
  if (status.isFatal()) return;
  nQVSTL100::tVector<nQVSTL100::tWString> copy(source);
  bool failed = copy.allocationFailed() || copy.size() != source.size();
  // A vector of the right size can still contain a string whose own copy failed, so each element
  // is checked. If the second of three names fails, the whole list is refused and target keeps its
  // previous names.
  for (const auto& s : copy) failed = failed || s.allocationFailed();
  if (failed) {
    outOfMemory(status, line);
    return;
  }
  target.swap(copy);
}

template <class I>
void* castTo(I* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &I::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace

void tPhysicalChannelConfiguration::setPhysicalChannelNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names,
                                                            nQVTRAX100::tStatus2& status) {
  // The line is taken here and passed down, so a recorded error points at the setter that failed
  // and not at the shared helper.
  copyNames(mNames, names, status, __LINE__);
}
void tPhysicalChannelConfiguration::setEndpointDeviceIdentifier(const nQVSTL100::tWString& identifier,
                                                                nQVTRAX100::tStatus2& status) {
  copyInto(mEndpointDevice, identifier, status, __LINE__);
}

void tLocalChannelSpecification::setName(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  copyInto(mName, name, status, __LINE__);
}
void tLocalChannelSpecification::setEndpointDeviceIdentifier(const nQVSTL100::tWString& identifier,
                                                             nQVTRAX100::tStatus2& status) {
  copyInto(mEndpointDevice, identifier, status, __LINE__);
}
void tLocalChannelSpecification::setPhysicalChannelNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names,
                                                         nQVTRAX100::tStatus2& status) {
  copyNames(mPhysical, names, status, __LINE__);
}
void tLocalChannelSpecification::setScaleNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names,
                                               nQVTRAX100::tStatus2& status) {
  copyNames(mScales, names, status, __LINE__);
}
void tLocalChannelSpecification::setUser(const nQVSTL100::tWString& user, nQVTRAX100::tStatus2& status) {
  copyInto(mUser, user, status, __LINE__);
}

const void* const iDeviceExpertAccessor::___classID = &iDeviceExpertAccessor::___classID;

// Adds nothing and reports nothing, so to the caller an expert that does not enumerate looks the
// same as one without attributes.
void iDeviceExpertAccessor::enumerateAttributeIDs(tAttributeIDAdder&, nQVTRAX100::tStatus2&) {}
const void* const iDeviceExpert::___classID = &iDeviceExpert::___classID;
const void* const iControlProviderExpert::___classID = &iControlProviderExpert::___classID;
const void* const iSupportedSyncStrategies::___classID = &iSupportedSyncStrategies::___classID;

void* iDeviceExpertAccessor::___CPPKRLCast(iDeviceExpertAccessor* object, const void* token) {
  return castTo(object, token);
}
void* iDeviceExpert::___CPPKRLCast(iDeviceExpert* object, const void* token) {
  // The accessor is a virtual base and may sit at another address than object, so the pointer is
  // converted explicitly before it becomes void*.
  if (object != nullptr && token == &iDeviceExpertAccessor::___classID) {
    return static_cast<iDeviceExpertAccessor*>(object);
  }
  return castTo(object, token);
}
void* iControlProviderExpert::___CPPKRLCast(iControlProviderExpert* object, const void* token) {
  return castTo(object, token);
}
void* iSupportedSyncStrategies::___CPPKRLCast(iSupportedSyncStrategies* object, const void* token) {
  return castTo(object, token);
}

void tSyncStrategyNameCollector::add(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tString copy(name);
  // The tests run left to right and stop at the first failure, so the copy is moved into the list
  // only when it and its source are intact. A name added twice is kept twice.
  if (copy.allocationFailed() || name.allocationFailed() || !mNames.push_back(std::move(copy))) {
    outOfMemory(status, __LINE__);
  }
}

}  // namespace nQVQATA200
