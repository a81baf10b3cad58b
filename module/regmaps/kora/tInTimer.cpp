#include "module/regmaps/kora/tInTimer.h"

namespace nQVKORA100 {

tInTimer::tInTimer() noexcept : tRegisterMap(nInTimerRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, nullptr);
}

void tInTimer::_bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept {
  _bind(bus, base);
  _initialize(status);
}

void tInTimer::_initialize(nQVTRAX100::tStatus2* status) noexcept {
  if (_holdsError(status)) return;
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _initializeRegisters(members, status);
}

void tInTimer::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tInTimer.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
