#include "module/regmaps/kora/tDO.h"

namespace nQVKORA100 {

tDO::tDO(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept : tRegisterMap(nDORegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, bus);
  if (_holdsError(status)) return;
  outTimer._bindTo(bus, 0x34, status);
  _initializeRegisters(members, status);
}

void tDO::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tDO.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
