#include "module/regmaps/fpga/tDunmar.h"

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNRLP100 {

tDunmar::tDunmar(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept
    : tRegisterMap(nDunmarRegisters::kMap) {
  tRegister* members[kRegisterCount];
  _listMembers(members);
  _construct(members, mDirty, mTable, mGroups.records, bus);
  if (_holdsError(status)) return;
  directData._bindTo(bus, 0, status);
  commonRegs._bindTo(bus, 0, status);
  _initializeRegisters(members, status);
}

bool tDunmar::_dirtyIndex(uint32_t id, nQVTRAX100::tStatus2* status, uint32_t& index) const noexcept {
  if (_holdsError(status)) return false;
  index = id & 0x1FFFFFFu;
  if (index < kRegisterCount) return true;
  if (status != nullptr)
    nQVTARNR100::nQVKOALA_1_0::setStatus(*status, nQVTARNR100::kStatusBadArgument, kDunmarPath, __LINE__);
  return false;
}

bool tDunmar::_isDirty(uint32_t id, nQVTRAX100::tStatus2* status) const noexcept {
  uint32_t index = 0;
  return _dirtyIndex(id, status, index) && _dirty(index) != 0;
}

void tDunmar::_markDirty(uint32_t id, nQVTRAX100::tStatus2* status) noexcept {
  uint32_t index = 0;
  if (_dirtyIndex(id, status, index)) _setDirty(index, 1);
}

void tDunmar::_clearDirty(uint32_t id, nQVTRAX100::tStatus2* status) noexcept {
  uint32_t index = 0;
  if (_dirtyIndex(id, status, index)) _setDirty(index, 0);
}

void tDunmar::_listMembers(tRegister** out) noexcept {
#define QV_REGMAP_DEF "generated/regmaps/tDunmar.def"
#include "module/regmaps/model/listMembers.inc"
#undef QV_REGMAP_DEF
}

}  // namespace nQVTARNRLP100
