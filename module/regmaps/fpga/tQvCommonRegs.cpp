#include "module/regmaps/fpga/tQvCommonRegs.h"

namespace nQVTARNRLP100 {

tQvCommonRegs::tQvCommonRegs() noexcept : tRegisterMap(nQvCommonRegsRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, nullptr);
}

void tQvCommonRegs::_bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept {
  _bind(bus, base);
  _initialize(status);
}

void tQvCommonRegs::_initialize(nQVTRAX100::tStatus2* status) noexcept {
  if (_holdsError(status)) return;
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _initializeRegisters(members, status);
}

void tQvCommonRegs::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tQvCommonRegs.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVTARNRLP100
