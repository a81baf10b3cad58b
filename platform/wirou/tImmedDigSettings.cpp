#include "platform/wirou/tImmedDigSettings.h"

#include "platform/huxou/objectStream.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

#include <new>

namespace nQVWIRO110 {

const void* const tImmedDigSettings::___classID = &tImmedDigSettings::___classID;

void* tImmedDigSettings::___CPPKRLCast(tImmedDigSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tImmedDigSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

namespace {
void destroyImmedDigSettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}
}  // namespace

nQVHUXO100::tClassImplementation tImmedDigSettings::___myClassImplementation("nQVWIRO110::tImmedDigSettings",
                                                                             &tImmedDigSettings::createInstance,
                                                                             &destroyImmedDigSettings,
                                                                             &tImmedDigSettings::___classID);

nQVHUXO100::tObject* tImmedDigSettings::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tImmedDigSettings), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) tImmedDigSettings());
}

const void* tImmedDigSettings::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tImmedDigSettings*>(this)->___CPPKRLDynamicCast(token);
}

void* tImmedDigSettings::___CPPKRLDynamicCast(const void* token) {
  void* found = ___CPPKRLCast(this, token);
  return found != nullptr ? found : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVHUXO100::tClass tImmedDigSettings::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

nQVHUXO100::iCloneable* tImmedDigSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tImmedDigSettings), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, -50352, "qvwirou", "qvwirou\\tImmedDigSettings", __LINE__);
    return nullptr;
  }
  auto* copy = ::new (p) tImmedDigSettings(*this);
  if (copy->resourceID.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, -50352, "qvwirou", "qvwirou\\tImmedDigSettings", __LINE__);
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

tImmedDigSettings::tImmedDigSettings() = default;

tImmedDigSettings::tImmedDigSettings(const tImmedDigSettings& other)
    : nQVHUXO100::tObject(),
      tPrimitiveSettings(other),
      resourceID(other.resourceID),
      lineMask(other.lineMask),
      field2(other.field2),
      field3(other.field3),
      field4(other.field4),
      field5(other.field5),
      directionMode(other.directionMode) {}

tImmedDigSettings& tImmedDigSettings::operator=(const tImmedDigSettings& other) {
  if (this == &other) return *this;
  resourceID = other.resourceID;
  lineMask = other.lineMask;
  field2 = other.field2;
  field3 = other.field3;
  field4 = other.field4;
  field5 = other.field5;
  directionMode = other.directionMode;
  tPrimitiveSettings::operator=(other);
  return *this;
}

tImmedDigSettings::~tImmedDigSettings() = default;

void tImmedDigSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  resourceID.writeExternal(writer, status);
  writer.writeU32(lineMask, status);
  writer.writeU32(field2, status);
  writer.writeU32(field3, status);
  writer.writeU32(field4, status);
  writer.writeU32(field5, status);
  writer.writeU32(directionMode, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tImmedDigSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Read whole before anything is kept, so a stream that ends early leaves
  // the object as it was.
  nQVOBLA100::tGeneralIdentifier id;
  id.readExternal(reader, status);
  uint32_t words[6] = {};
  for (uint32_t& w : words) w = reader.readU32(status);
  if (status.isFatal()) return;
  tPrimitiveSettings::readExternal(reader, status);
  if (status.isFatal()) return;
  resourceID = std::move(id);
  lineMask = words[0];
  field2 = words[1];
  field3 = words[2];
  field4 = words[3];
  field5 = words[4];
  directionMode = words[5];
}

}  // namespace nQVWIRO110
