// The timing ASIC's AO block, with the output timer embedded at base 0x70.
// Lock group records 1, 2 and 3 guard the tAO_DacShadow_t, tAO_Direct_Data_t
// and tAO_Config_Bank_t elements.
// Registers are public members named after their register classes.  The
// user allocates the map with the platform allocator and frees it through
// its virtual destructor; a map constructed with a status that already holds
// an error stays unbound and must be destroyed without being used.
#pragma once

#include "module/regmaps/kora/tOutTimer.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

#define QV_REGMAP_DEF "generated/regmaps/tAO.def"
#define QV_REGMAP_PATH kAOPath
namespace nAORegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tLockGroupClass kGroups[] = {{{indexOf(tClassIndex::tAO_DacShadow_t)}, 1},
                                              {{indexOf(tClassIndex::tAO_Direct_Data_t)}, 1},
                                              {{indexOf(tClassIndex::tAO_Config_Bank_t)}, 1}};
inline constexpr tMapClass kMap{kAOPath, kClasses, classCountOf(kClasses), kRegisterCount, kGroups, 3};
}  // namespace nAORegisters

class tAO final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nAORegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nAORegisters::kRegisterCount;

  tAO(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tAO() override = default;

  tOutTimer outTimer;  // at base 0x70
#include "module/regmaps/model/members.inc"

  // The tAO_Direct_Data_t element of a DAC channel; null, with -50150, for
  // a channel the block does not have.
  tRegister* getDirectData(uint32_t channel, nQVTRAX100::tStatus2* status) noexcept {
    return nQVREGS000::elementAt(tAO_Direct_Data_t, channel, status);
  }

 private:
  void _listMembers(tRegister** out) noexcept;

  uint8_t mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
  nQVREGS000::tLockGroups<3> mGroups;
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
