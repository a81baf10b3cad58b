// The family FPGA's direct-data block: one write-only 16-bit register, the
// direct data input of a sample FIFO.  It exists as a member of its owner,
// which binds it to its bus-access object and base offset.
#pragma once

#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVTARNRLP100 {

class tDunmar;

#define QV_REGMAP_DEF "generated/regmaps/tDirectDataRegMap.def"
#define QV_REGMAP_PATH kDirectDataRegMapPath
namespace nDirectDataRegMapRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tMapClass kMap{kDirectDataRegMapPath, kClasses, classCountOf(kClasses), kRegisterCount, nullptr, 0};
}  // namespace nDirectDataRegMapRegisters

class tDirectDataRegMap final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tClassIndex = nDirectDataRegMapRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nDirectDataRegMapRegisters::kRegisterCount;

  tDirectDataRegMap() noexcept;
  ~tDirectDataRegMap() override = default;

#include "module/regmaps/model/members.inc"

 private:
  friend class tDunmar;

  // The owner's binding: bus and base offset, the register's map pointer,
  // the register table and a cleared dirty byte.
  void _bindTo(nQVKORAR100::iRegisterBus* bus, uint32_t base, nQVTRAX100::tStatus2* status) noexcept;
  void _listMembers(tRegister** out) noexcept;

  bool mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVTARNRLP100
