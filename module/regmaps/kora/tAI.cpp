#include "module/regmaps/kora/tAI.h"

namespace nQVKORA100 {

tAI::tAI(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept : tRegisterMap(nAIRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, mGroups.records, bus);
  if (_holdsError(status)) return;
  inTimer._bindTo(bus, 0x40, status);
  _initializeRegisters(members, status);
}

void tAI::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tAI.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
