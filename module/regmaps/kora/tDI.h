// The timing ASIC's DI block, with the input timer embedded at base 0x30.
// It has no lock groups and never writes the hardware.
// Registers are public members named after their register classes.  The
// user allocates the map with the platform allocator and frees it through
// its virtual destructor; a map constructed with a status that already holds
// an error stays unbound and must be destroyed without being used.
#pragma once

#include "module/regmaps/kora/tInTimer.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

#define QV_REGMAP_DEF "generated/regmaps/tDI.def"
#define QV_REGMAP_PATH kDIPath
namespace nDIRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kDIPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nDIRegisters

class tDI final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nDIRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nDIRegisters::kRegisterCount;

  tDI(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tDI() override = default;

  tInTimer inTimer;  // at base 0x30
#include "module/regmaps/model/members.inc"

 private:
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
