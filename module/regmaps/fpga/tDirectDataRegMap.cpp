#include "module/regmaps/fpga/tDirectDataRegMap.h"

namespace nQVTARNRLP100 {

tDirectDataRegMap::tDirectDataRegMap() noexcept : tRegisterMap(nDirectDataRegMapRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, nullptr, nullptr);
}

void tDirectDataRegMap::_bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept {
  _bind(bus, base);
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _initializeRegisters(members, status);
}

void tDirectDataRegMap::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tDirectDataRegMap.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVTARNRLP100
