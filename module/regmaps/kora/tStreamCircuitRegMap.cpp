#include "module/regmaps/kora/tStreamCircuitRegMap.h"

namespace nQVKORA100 {

tStreamCircuitRegMap::tStreamCircuitRegMap(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept
    : tRegisterMap(nStreamCircuitRegMapRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, mGroups.records, bus);
  if (_holdsError(status)) return;
  _initializeRegisters(members, status);
}

void tStreamCircuitRegMap::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tStreamCircuitRegMap.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
