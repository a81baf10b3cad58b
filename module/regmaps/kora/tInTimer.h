// The timing ASIC's input timer: the block of timing registers that the AI
// and DI maps each carry at a base of their own (0x40 and 0x30).  It is
// never built by itself; the embedding map binds it to its bus-access object
// and base and initializes it.  Registers are public members named after
// their register classes; their offsets are relative to the timer's base.
#pragma once

#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

class tAI;
class tDI;

#define QV_REGMAP_DEF "generated/regmaps/tInTimer.def"
#define QV_REGMAP_PATH kInTimerPath
namespace nInTimerRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kInTimerPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nInTimerRegisters

class tInTimer final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tClassIndex = nInTimerRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nInTimerRegisters::kRegisterCount;

  tInTimer() noexcept;
  ~tInTimer() override = default;

#include "module/regmaps/model/members.inc"

 private:
  friend class tAI;
  friend class tDI;

  // Binding by the embedding map: its bus and the timer's base, then the
  // timer's own initialization with the embedding map's status.
  void _bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept;
  void _initialize(nQVTRAX100::tStatus2* status) noexcept;
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
