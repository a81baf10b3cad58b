// The timing ASIC's AI block, with the input timer embedded at base 0x40.
// Lock group record 1 guards the tAI_Static_Control_i_t elements.
// Registers are public members named after their register classes.  The
// user allocates the map with the platform allocator and frees it through
// its virtual destructor; a map constructed with a status that already holds
// an error stays unbound and must be destroyed without being used.
#pragma once

#include "module/regmaps/kora/tInTimer.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

#define QV_REGMAP_DEF "generated/regmaps/tAI.def"
#define QV_REGMAP_PATH kAIPath
namespace nAIRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tLockGroupClass kGroups[] = {{{indexOf(tClassIndex::tAI_Static_Control_i_t)}, 1}};
inline constexpr tMapClass kMap{kAIPath, kClasses, classCountOf(kClasses), kRegisterCount, kGroups, 1};
}  // namespace nAIRegisters

class tAI final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nAIRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nAIRegisters::kRegisterCount;

  tAI(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tAI() override = default;

  tInTimer inTimer;  // at base 0x40
#include "module/regmaps/model/members.inc"

 private:
  void _listMembers(tRegister** out) noexcept;

  uint8_t mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
  nQVREGS000::tLockGroups<1> mGroups;
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
