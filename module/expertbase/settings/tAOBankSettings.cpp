#include "module/expertbase/settings/tAOBankSettings.h"

#include "module/expertbase/settings/aoEntrySettings.h"
#include "module/expertbase/settings/settingsSourcePaths.h"

namespace nQVTARNR100 {
namespace {

constexpr tEntryListLines kLines{
    .path = kAOBankSettingsPath, .arrayFailed = 166, .entryFailed = 175, .resizeFailed = 82};

}  // namespace

tAOBankSettings& tAOBankSettings::operator=(const tAOBankSettings& other) {
  if (this == &other) return *this;
  banks = other.banks;
  modified = 1;
  tPrimitiveSettings::operator=(other);
  return *this;
}

void tAOBankSettings::checkState(nQVTRAX100::tStatus2& status) const {
  checkEntryListState(banks, state, modified, kLines, status);
}

nQVHUXO100::iCloneable* tAOBankSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !validateEntryList(*this, status)) return nullptr;
  return cloneSettings(*this, status);
}

void tAOBankSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !validateEntryList(*this, status)) return;
  writeEntryList(banks, writer, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

// The read replaces every entry, so a failure stored for the old entries is
// not replayed before it; the entries read are validated afterwards.
void tAOBankSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  readEntryList(banks, reader, kLines, local);
  tPrimitiveSettings::readExternal(reader, local);
  if (finishSettingsRead(local, status)) {
    const tAOBankSettings fresh;
    *this = fresh;
  }
  modified = 1;
  validateEntryList(*this, status);
}

}  // namespace nQVTARNR100

QV_REGISTER_CLASS(nQVTARNR100::tAOBankSettings, "nQVTARNR100::tAOBankSettings", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVOBLA100::tPrimitiveSettings));
