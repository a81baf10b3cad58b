#include "platform/wirou/tImmedDigSettings.h"

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVWIRO110 {

const void* const tImmedDigSettings::___classID = &tImmedDigSettings::___classID;

void* tImmedDigSettings::___CPPKRLCast(tImmedDigSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tImmedDigSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

tImmedDigSettings::tImmedDigSettings() = default;

tImmedDigSettings::tImmedDigSettings(const tImmedDigSettings& other)
    : nQVHUXO100::tObject(), tPrimitiveSettings(other), resourceID(other.resourceID), lineMask(other.lineMask),
      field2(other.field2), field3(other.field3), field4(other.field4), field5(other.field5),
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
  resourceID.readExternal(reader, status);
  lineMask = reader.readU32(status);
  field2 = reader.readU32(status);
  field3 = reader.readU32(status);
  field4 = reader.readU32(status);
  field5 = reader.readU32(status);
  directionMode = reader.readU32(status);
  tPrimitiveSettings::readExternal(reader, status);
}

}  // namespace nQVWIRO110
