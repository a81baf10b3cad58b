#include "platform/korau/tAttributeReflector.h"

namespace nQVKORAR100 {

const void* const tAttributeReflector::___classID = &tAttributeReflector::___classID;

const void* tAttributeReflector::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tAttributeReflector*>(this)->___CPPKRLDynamicCast(token);
}

void* tAttributeReflector::___CPPKRLDynamicCast(const void* token) {
  if (token == &___classID) return this;
  return nQVHOBB100::iDeviceAttributes::___CPPKRLCast(this, token);
}

tAttributeReflector::~tAttributeReflector() = default;

bool tAttributeReflector::bind(const nQVKORARLP100::tKORACaps* caps) noexcept {
  mCaps = caps;
  return caps != nullptr;
}

void tAttributeReflector::script(nQVVTXA100::tAttributeID id, const nQVPEVA100::iValue* value, int32_t code) {
  mScripts.push_back({id, value, code});
}

void tAttributeReflector::getDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                             const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                             nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  mRequests.push_back({id, std::u16string(name.c_str(), name.size())});
  if (status.isFatal()) return;
  if (mCaps != nullptr) {
    for (const tScript& s : mScripts) {
      if (s.id != id) continue;
      if (s.value != nullptr) value.assign(*s.value, status);
      if (s.code != 0)
        nQVTRAX100::recordPlatformStatus(status, s.code, "qvkorau", "qvkorar\\tAttributeReflector", __LINE__);
      return;
    }
  }
  nQVTRAX100::recordPlatformStatus(status, kStatusNotScripted, "qvkorau", "qvkorar\\tAttributeReflector", __LINE__);
}

}  // namespace nQVKORAR100
