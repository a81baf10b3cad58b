#include "module/expertbase/settings/tAORefactorDACSettings.h"

#include "module/expertbase/settings/aoEntrySettings.h"
#include "module/expertbase/settings/settingsSourcePaths.h"

namespace nQVTARNR100 {
namespace {

constexpr tEntryListLines kLines{
    .path = kAORefactorDACSettingsPath, .arrayFailed = 182, .entryFailed = 191, .resizeFailed = 90};

}  // namespace

tAORefactorDACSettings& tAORefactorDACSettings::operator=(const tAORefactorDACSettings& other) {
  if (this == &other) return *this;
  entries = other.entries;
  trailing1 = other.trailing1;
  trailing2 = other.trailing2;
  trailing3 = other.trailing3;
  trailing4 = other.trailing4;
  modified = 1;
  tPrimitiveSettings::operator=(other);
  return *this;
}

void tAORefactorDACSettings::checkState(nQVTRAX100::tStatus2& status) const {
  checkEntryListState(entries, state, modified, kLines, status);
}

void tAORefactorDACSettings::addEntry(const tDACSettingsEntry& entry, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  checkState(status);
  if (status.isFatal()) return;
  entries.push_back(entry);
  modified = 1;
  checkState(status);
}

nQVHUXO100::iCloneable* tAORefactorDACSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !validateEntryList(*this, status)) return nullptr;
  return cloneSettings(*this, status);
}

void tAORefactorDACSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !validateEntryList(*this, status)) return;
  writeEntryList(entries, writer, status);
  writer.writeU32(trailing1, status);
  writer.writeU32(trailing2, status);
  writer.writeU32(trailing3, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

// The read replaces every entry, so a failure stored for the old entries is
// not replayed before it; the entries read are validated afterwards.
void tAORefactorDACSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  readEntryList(entries, reader, kLines, local);
  trailing1 = reader.readU32(local);
  trailing2 = reader.readU32(local);
  trailing3 = reader.readU32(local);
  tPrimitiveSettings::readExternal(reader, local);
  if (finishSettingsRead(local, status)) {
    const tAORefactorDACSettings fresh;
    *this = fresh;
  }
  modified = 1;
  validateEntryList(*this, status);
}

}  // namespace nQVTARNR100

QV_REGISTER_CLASS(nQVTARNR100::tAORefactorDACSettings, "nQVTARNR100::tAORefactorDACSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
