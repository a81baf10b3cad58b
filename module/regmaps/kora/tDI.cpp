#include "module/regmaps/kora/tDI.h"

namespace nQVKORA100 {

tDI::tDI(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept : tRegisterMap(nDIRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, bus);
  if (_holdsError(status)) return;
  inTimer._bindTo(bus, 0x30, status);
  _initializeRegisters(members, status);
}

void tDI::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tDI.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
