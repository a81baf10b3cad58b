#include "module/regmaps/kora/tAO.h"

namespace nQVKORA100 {

tAO::tAO(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept : tRegisterMap(nAORegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, mGroups.records, bus);
  if (_holdsError(status)) return;
  outTimer._bindTo(bus, 0x70, status);
  _initializeRegisters(members, status);
}

void tAO::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tAO.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
