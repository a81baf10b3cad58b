// The register block common to the family FPGAs: signature, revision,
// oldest compatible revision and scratch register.  It exists as a member of
// its owner, which binds it to its bus-access object and base offset and
// initializes it.  Registers are public members named after their classes.
#pragma once

#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVTARNRLP100 {

class tDunmar;

#define QV_REGMAP_DEF "generated/regmaps/tQvCommonRegs.def"
#define QV_REGMAP_PATH kQvCommonRegsPath
namespace nQvCommonRegsRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kQvCommonRegsPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nQvCommonRegsRegisters

class tQvCommonRegs final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tClassIndex = nQvCommonRegsRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nQvCommonRegsRegisters::kRegisterCount;

  tQvCommonRegs() noexcept;
  ~tQvCommonRegs() override = default;

#include "module/regmaps/model/members.inc"

 private:
  friend class tDunmar;

  void _bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept;
  void _initialize(nQVTRAX100::tStatus2* status) noexcept;
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVTARNRLP100
