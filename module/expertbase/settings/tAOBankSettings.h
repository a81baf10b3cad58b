// Settings of the analog output bank switch: one entry per bank that is
// switched on, with a sticky validation state.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tAOBankEntry {
  static constexpr uint32_t kStreamOperations = 5;  // u32, i32 and the identifier's three

  template <class tSelf, class tVisitor>
  static void visit(tSelf& e, tVisitor& v) {
    v.u32(e.bankIndex);
    v.i32(e.value);
    v.identifier(e.resourceID);
  }

  uint32_t bankIndex = 0;
  int32_t value = 0;
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AOBank"
};

class tAOBankSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAOBankSettings);
  tAOBankSettings() = default;
  tAOBankSettings(const tAOBankSettings&) = delete;
  // Copies the entries and the base part and marks the copy modified; the
  // validation state is not copied.
  tAOBankSettings& operator=(const tAOBankSettings& other);
  QV_DECLARE_SETTINGS_OPERATIONS();
  // The entries, for the check of a clone's copy.
  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.records(s.banks);
  }

  // Validates a modified list, or replays the stored outcome (see
  // aoEntrySettings.h).
  void checkState(nQVTRAX100::tStatus2& status) const;

  nQVSTL100::tVector<tAOBankEntry> banks;
  mutable nQVTRAX100::tStatus2 state;  // outcome of the last validation
  mutable uint32_t modified = 1;       // set whenever the entries change
};

}  // namespace nQVTARNR100
