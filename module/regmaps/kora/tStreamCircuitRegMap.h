// The timing ASIC's stream circuit: 28 single registers and three arrays of
// four elements at offsets 0x800 to 0x934, used as they stand.  Lock group
// record 1 guards tStreamPeerStreamNumber, record 2 tStreamPeerLocalAddress,
// record 3 tStreamPeerConfig.
// Registers are public members named after their register classes.  The
// user allocates the map with the platform allocator and frees it through
// its virtual destructor; a map constructed with a status that already holds
// an error stays unbound and must be destroyed without being used.
#pragma once

#include "module/regmaps/model/tRegisterMap.h"
#include "module/regmaps/sourcePaths.h"

namespace nQVKORA100 {

#define QV_REGMAP_DEF "generated/regmaps/tStreamCircuitRegMap.def"
#define QV_REGMAP_PATH kStreamCircuitRegMapPath
namespace nStreamCircuitRegMapRegisters {
using namespace nQVREGS000;
#include "module/regmaps/model/classTable.inc"
inline constexpr tLockGroupClass kGroups[] = {{{indexOf(tClassIndex::tStreamPeerStreamNumber)}, 1},
                                              {{indexOf(tClassIndex::tStreamPeerLocalAddress)}, 1},
                                              {{indexOf(tClassIndex::tStreamPeerConfig)}, 1}};
inline constexpr tMapClass kMap{kStreamCircuitRegMapPath, kClasses, classCountOf(kClasses), kRegisterCount, kGroups, 3};
}  // namespace nStreamCircuitRegMapRegisters

class tStreamCircuitRegMap final : public nQVREGS000::tRegisterMap {
 public:
  using tRegister = nQVREGS000::tRegister;
  using tRegisterGroup = nQVREGS000::tRegisterGroup;
  using tClassIndex = nStreamCircuitRegMapRegisters::tClassIndex;
  static constexpr uint32_t kRegisterCount = nStreamCircuitRegMapRegisters::kRegisterCount;

  tStreamCircuitRegMap(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2* status) noexcept;
  ~tStreamCircuitRegMap() override = default;

#include "module/regmaps/model/members.inc"

 private:
  void _listMembers(tRegister** out) noexcept;

  uint8_t mDirty[kRegisterCount];
  tRegister* mTable[kRegisterCount];
  nQVREGS000::tLockGroups<3> mGroups;
};
#undef QV_REGMAP_DEF
#undef QV_REGMAP_PATH

}  // namespace nQVKORA100
