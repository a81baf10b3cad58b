// Settings of the analog output DACs: one entry per DAC, a sticky
// validation state and four trailing words, of which three are serialized.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tDACSettingsEntry {
  static constexpr uint32_t kStreamOperations = 9;  // u32, five i32 and the identifier's three

  template <class tSelf, class tVisitor>
  static void visit(tSelf& e, tVisitor& v) {
    v.u32(e.channelIndex);
    v.i32(e.deviceWord);
    v.i32(e.bipolar);
    v.i32(e.dacSwitch);
    v.i32(e.referenceCode);
    v.i32(e.offsetCode);
    v.identifier(e.resourceID);
  }

  uint32_t channelIndex = 0;
  int32_t deviceWord = 0;
  int32_t bipolar = 0;
  int32_t dacSwitch = 0;
  int32_t referenceCode = 0;
  int32_t offsetCode = 0;
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AO_DAC" and the channel index
};

class tAORefactorDACSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAORefactorDACSettings);
  tAORefactorDACSettings() = default;
  tAORefactorDACSettings(const tAORefactorDACSettings&) = delete;
  // Copies the entries, the four trailing words and the base part and marks
  // the copy modified; the validation state is not copied.
  tAORefactorDACSettings& operator=(const tAORefactorDACSettings& other);
  QV_DECLARE_SETTINGS_OPERATIONS();
  // The entries, for the check of a clone's copy.
  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.records(s.entries);
  }

  // Validates a modified list, or replays the stored outcome (see
  // aoEntrySettings.h).
  void checkState(nQVTRAX100::tStatus2& status) const;
  // Appends a copy of the entry between two validations.
  void addEntry(const tDACSettingsEntry& entry, nQVTRAX100::tStatus2& status);

  nQVSTL100::tVector<tDACSettingsEntry> entries;
  mutable nQVTRAX100::tStatus2 state;  // outcome of the last validation
  mutable uint32_t modified = 1;       // set whenever the entries change
  uint32_t trailing1 = 0xFFFFFFFF;
  uint32_t trailing2 = 0xFFFFFFFF;
  uint32_t trailing3 = 0xFFFFFFFF;
  uint32_t trailing4 = 0xFFFFFFFF;  // copied, not serialized
};

}  // namespace nQVTARNR100
