#include "module/regmaps/kora/tOutTimer.h"

namespace nQVKORA100 {

tOutTimer::tOutTimer() noexcept : tRegisterMap(nOutTimerRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, nullptr);
}

tOutTimer::tOutTimer(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept
    : tRegisterMap(nOutTimerRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, bus);
  _initialize(status);
}

void tOutTimer::_bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept {
  _bind(bus, base);
  _initialize(status);
}

void tOutTimer::_initialize(nQVTRAX100::tStatus2* status) noexcept {
  if (_holdsError(status)) return;
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _initializeRegisters(members, status);
}

void tOutTimer::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tOutTimer.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVKORA100
