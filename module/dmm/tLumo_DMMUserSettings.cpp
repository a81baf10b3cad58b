/*
 * Copies, clones and streams the settings of the reading supervisor. Assignment does the field
 * copying that clone builds on, and writeExternal and readExternal handle the fields in one shared
 * order with the base class last. An identifier that lost its name to a failed allocation is
 * treated as an error in both clone and writeExternal, so such settings are neither duplicated nor
 * stored. A new field has to be added to the assignment and to both stream methods.
 */
#include "module/dmm/tLumo_DMMUserSettings.h"

#include "module/expertbase/settings/settingsSerialization.h"

QV_REGISTER_CLASS(nQVTARNR100::tLumo_DMMUserSettings, "nQVTARNR100::tLumo_DMMUserSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));

namespace nQVTARNR100 {

tLumo_DMMUserSettings& tLumo_DMMUserSettings::operator=(const tLumo_DMMUserSettings& other) {
  if (this == &other) return *this;
  firstWord = other.firstWord;
  secondWord = other.secondWord;
  reading.identifier = other.reading.identifier;
  reading.dmmPrimitiveID = other.reading.dmmPrimitiveID;
  reading.applyCalibration = other.reading.applyCalibration;
  reading.usageType = other.reading.usageType;
  reading.calibration = other.reading.calibration;
  // The base class keeps state of its own, which the field copies above do not cover.
  nQVOBLA100::tPrimitiveSettings::operator=(other);
  return *this;
}

nQVHUXO100::iCloneable* tLumo_DMMUserSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || reportAllocationFailure(reading.identifier.allocationFailed(), status)) return nullptr;
  tLumo_DMMUserSettings* copy = createInstanceAs<tLumo_DMMUserSettings>(classOf<tLumo_DMMUserSettings>(), status);
  if (copy == nullptr) return nullptr;
  *copy = *this;
  // A copy whose identifier lost its name is never handed out.
  if (copy->reading.identifier.allocationFailed()) {
    // The half-made copy is destroyed under a status of its own, so the caller's status receives
    // the allocation failure and not the outcome of the destruction.
    nQVTRAX100::tStatus2 local;
    destroyThroughClass(copy->___HUXOGetTObject(), local);
    reportAllocationFailure(true, status);
    return nullptr;
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

void tLumo_DMMUserSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  // An identifier whose name was lost is not written as an empty name.
  if (status.isFatal() || reportAllocationFailure(reading.identifier.allocationFailed(), status)) return;
  // The stream carries no field names, so this order is the format: readExternal must take the
  // same fields with the same widths.
  writer.writeU32(firstWord, status);
  writer.writeU32(secondWord, status);
  reading.identifier.writeExternal(writer, status);
  writer.writeU32(reading.dmmPrimitiveID, status);
  writer.writeU32(reading.applyCalibration, status);
  writer.writeI32(reading.usageType, status);
  reading.calibration.writeExternal(writer, status);
  nQVOBLA100::tPrimitiveSettings::writeExternal(writer, status);
}

void tLumo_DMMUserSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  readSettingsGuarded(*this, status, [&](nQVTRAX100::tStatus2& local) {
    firstWord = reader.readU32(local);
    secondWord = reader.readU32(local);
    reading.identifier.readExternal(reader, local);
    reading.dmmPrimitiveID = reader.readU32(local);
    reading.applyCalibration = reader.readU32(local);
    reading.usageType = reader.readI32(local);
    // Once an earlier field has failed, the pairs are not read at all.
    if (local.isNotFatal()) reading.calibration.readExternal(reader, local);
    nQVOBLA100::tPrimitiveSettings::readExternal(reader, local);
  });
}

}  // namespace nQVTARNR100
