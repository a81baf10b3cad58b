// The timing ASIC's output timer: the block of timing registers that the AO
// and DO maps each carry at a base of their own (0x70 and 0x34), and that a
// user may also build by itself on a bus-access object of its own (base 0).
// Registers are public members named after their register classes; their
// offsets are relative to the timer's base.
#pragma once

#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

class tAO;
class tDO;

#define QV_REGMAP_DEF "generated/regmaps/tOutTimer.def"
#define QV_REGMAP_PATH kOutTimerPath
namespace nOutTimerRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kOutTimerPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nOutTimerRegisters

class tOutTimer final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tClassIndex = nOutTimerRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nOutTimerRegisters::kRegisterCount;

  // Stand-alone: on the given bus at base 0, initialized at once.
  tOutTimer(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  // In place, as a member of an embedding map, which binds it.
  tOutTimer() noexcept;
  ~tOutTimer() override = default;

#include "module/regmaps/model/members.inc"

 private:
  friend class tAO;
  friend class tDO;

  void _bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept;
  void _initialize(nQVTRAX100::tStatus2* status) noexcept;
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
