// The timing ASIC's DO block, with the output timer embedded at base 0x34.
// It has no lock groups.
// Registers are public members named after their register classes.  The
// user allocates the map with the platform allocator and frees it through
// its virtual destructor; a map constructed with a status that already holds
// an error stays unbound and must be destroyed without being used.
#pragma once

#include "module/regmaps/kora/tOutTimer.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

#define QV_REGMAP_DEF "generated/regmaps/tDO.def"
#define QV_REGMAP_PATH kDOPath
namespace nDORegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kDOPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nDORegisters

class tDO final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nDORegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nDORegisters::kRegisterCount;

  tDO(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tDO() override = default;

  tOutTimer outTimer;  // at base 0x34
#include "module/regmaps/model/members.inc"

 private:
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
