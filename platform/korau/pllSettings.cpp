#include "platform/korau/pllSettings.h"

#include <new>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKORAR100 {
namespace {

constexpr const char* kComponent = "qvkorau";
constexpr const char* kFile = "qvkorau\\tPLLSettings";

void destroyPLLSettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

// ---- tPLLRuntimeData ----------------------------------------------------------

void tPLLRuntimeData::checkStatus(nQVTRAX100::tStatus2& status) const {
  ++checks;
  if (status.isFatal()) return;
  nQVTRAX100::recordPlatformStatus(status, reportedCode, kComponent, kFile, 30);
}

// ---- tPLLSettings ---------------------------------------------------------------

const void* const tPLLSettings::___classID = &tPLLSettings::___classID;
nQVHUXO100::tClassImplementation tPLLSettings::___myClassImplementation("nQVKORAR100::tPLLSettings",
                                                                        &tPLLSettings::createInstance,
                                                                        &destroyPLLSettings, &tPLLSettings::___classID);

nQVHUXO100::tObject* tPLLSettings::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tPLLSettings), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) tPLLSettings());
}

void* tPLLSettings::___CPPKRLCast(tPLLSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tPLLSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

tPLLSettings::tPLLSettings() = default;

tPLLSettings::tPLLSettings(const tPLLSettings& other)
    : nQVHUXO100::tObject(), tPrimitiveSettings(other), resourceID(other.resourceID), runtimeData(other.runtimeData) {}

tPLLSettings& tPLLSettings::operator=(const tPLLSettings& other) {
  if (this == &other) return *this;
  resourceID = other.resourceID;
  runtimeData = other.runtimeData;
  tPrimitiveSettings::operator=(other);
  return *this;
}

tPLLSettings::~tPLLSettings() = default;

const void* tPLLSettings::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tPLLSettings*>(this)->___CPPKRLDynamicCast(token);
}

void* tPLLSettings::___CPPKRLDynamicCast(const void* token) {
  void* found = ___CPPKRLCast(this, token);
  return found != nullptr ? found : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVHUXO100::tClass tPLLSettings::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

nQVHUXO100::iCloneable* tPLLSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tPLLSettings), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, 83);
    return nullptr;
  }
  auto* copy = ::new (p) tPLLSettings(*this);
  if (copy->resourceID.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 88);
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

void tPLLSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  resourceID.writeExternal(writer, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tPLLSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  resourceID.readExternal(reader, status);
  tPrimitiveSettings::readExternal(reader, status);
}

}  // namespace nQVKORAR100
