// The FPGA map of the Dunmar device family's analog-output block, carrying
// the family's direct-data block and common block (base offset 0).  Lock
// group record 1 guards both the tAO_DacShadow_t and the tAO_Direct_Data_t
// elements (one first-element pointer each), record 2 the tAO_BankHwTimed_t
// elements, record 3 the tAO_SwUpdateStrobe_t elements.  Registers are
// public members named after their register classes; the user allocates the
// map with the platform allocator and frees it through its virtual
// destructor.
#pragma once

#include "module/regmaps/fpga/tDirectDataRegMap.h"
#include "module/regmaps/fpga/tQvCommonRegs.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVTARNRLP100 {

#define QV_REGMAP_DEF "generated/regmaps/tDunmar.def"
#define QV_REGMAP_PATH kDunmarPath
namespace nDunmarRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tLockGroupClass kGroups[] = {
    {{indexOf(tClassIndex::tAO_DacShadow_t), indexOf(tClassIndex::tAO_Direct_Data_t)}, 2},
    {{indexOf(tClassIndex::tAO_BankHwTimed_t)}, 1},
    {{indexOf(tClassIndex::tAO_SwUpdateStrobe_t)}, 1}};
inline constexpr tMapClass kMap{kDunmarPath, kClasses, classCountOf(kClasses), kRegisterCount, kGroups, 3};
}  // namespace nDunmarRegisters

class tDunmar final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nDunmarRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nDunmarRegisters::kRegisterCount;

  tDunmar(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tDunmar() override = default;

  tDirectDataRegMap directData;
  tQvCommonRegs commonRegs;
#include "module/regmaps/model/members.inc"

  // The tAO_Direct_Data_t element of a channel and the tAO_SwUpdateStrobe_t
  // element of a bank; null, with -50150, for one the block does not have.
  tRegister* getDirectData(uint32_t channel, nQVTRAX100::tStatus2* status) noexcept {
    return nQVREGS000::elementAt(tAO_Direct_Data_t, channel, status);
  }
  tRegister* getSwUpdateStrobe(uint32_t bank, nQVTRAX100::tStatus2* status) noexcept {
    return nQVREGS000::elementAt(tAO_SwUpdateStrobe_t, bank, status);
  }

  // The dirty byte of a register id.  Only the low 25 bits of the id select
  // the byte; an id beyond the map reports -50003 (_isDirty then answers
  // false).  Each does nothing when the status already holds an error.
  bool _isDirty(uint32_t id, nQVTRAX100::tStatus2* status) const noexcept;
  void _markDirty(uint32_t id, nQVTRAX100::tStatus2* status) noexcept;
  void _clearDirty(uint32_t id, nQVTRAX100::tStatus2* status) noexcept;

 private:
  bool _dirtyIndex(uint32_t id, nQVTRAX100::tStatus2* status, uint32_t& index) const noexcept;
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
  nQVREGS000::tLockGroups<3> mGroups;
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVTARNRLP100
