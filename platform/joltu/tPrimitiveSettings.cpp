#include "platform/joltu/tPrimitiveSettings.h"

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {

const void* const iPrimitiveSettings::___classID = &iPrimitiveSettings::___classID;
const void* const tPrimitiveSettings::___classID = &tPrimitiveSettings::___classID;

void* iPrimitiveSettings::___CPPKRLCast(iPrimitiveSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iPrimitiveSettings::___classID) return object;
  return nQVHUXO100::iCloneableExternalizable::___CPPKRLCast(static_cast<nQVHUXO100::iCloneableExternalizable*>(object),
                                                             token);
}

void* tPrimitiveSettings::___CPPKRLCast(tPrimitiveSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tPrimitiveSettings::___classID) return object;
  return iPrimitiveSettings::___CPPKRLCast(object, token);
}

tPrimitiveSettings::tPrimitiveSettings(const tPrimitiveSettings& other) noexcept
    : nQVHUXO100::tObject(), iPrimitiveSettings(), mRuntimePrimitiveID(other.mRuntimePrimitiveID) {}

tPrimitiveSettings& tPrimitiveSettings::operator=(const tPrimitiveSettings& other) noexcept {
  mRuntimePrimitiveID = other.mRuntimePrimitiveID;
  return *this;
}

tPrimitiveSettings::~tPrimitiveSettings() = default;

void tPrimitiveSettings::setRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mRuntimePrimitiveID = id;
}

uint32_t tPrimitiveSettings::getRuntimePrimitiveID(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kNoRuntimePrimitiveID;
  return mRuntimePrimitiveID;
}

void tPrimitiveSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(mRuntimePrimitiveID, status);
}

void tPrimitiveSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t id = reader.readU32(status);
  if (status.isFatal()) return;
  mRuntimePrimitiveID = id;
}

}  // namespace nQVOBLA100
