#include "module/devices/topographies.h"

#include <new>

#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {

template <uint32_t I>
nQVHUXO100::iCloneable* tTopographyClass<I>::clone(nQVTRAX100::tStatus2& status) const {
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tTopographyClass), 0, &code);
  if (p == nullptr) {
    nQVKOALA_1_0::mergeCode(status, code);
    return nullptr;
  }
  return static_cast<nQVHUXO100::iCloneable*>(::new (p) tTopographyClass());
}

// Each class's state is built (its lock opened) just before the class is
// registered, in the order of the table; unload runs in reverse, so a
// class's registration is withdrawn before its state is torn down.
#define QV_TOPOGRAPHY_CLASS(I)                                                                    \
  static tTopographyState gTopographyState##I{kTopographyData[I]};                                \
  QV_REGISTER_TEMPLATE_INSTANCE(tTopographyClass<I>, kTopographyClassNames[I], QV_MODULE_BASES(), \
                                QV_PLATFORM_BASES(nQVROVA230::iReferenceCountingTopography))

QV_TOPOGRAPHY_CLASS(0);
QV_TOPOGRAPHY_CLASS(1);
QV_TOPOGRAPHY_CLASS(2);
QV_TOPOGRAPHY_CLASS(3);
QV_TOPOGRAPHY_CLASS(4);
QV_TOPOGRAPHY_CLASS(5);
QV_TOPOGRAPHY_CLASS(6);
QV_TOPOGRAPHY_CLASS(7);
QV_TOPOGRAPHY_CLASS(8);
QV_TOPOGRAPHY_CLASS(9);
QV_TOPOGRAPHY_CLASS(10);
QV_TOPOGRAPHY_CLASS(11);

tTopographyState& topographyState(uint32_t index) noexcept {
  static tTopographyState* const kStates[kTopographyClassCount] = {
      &gTopographyState0, &gTopographyState1, &gTopographyState2,  &gTopographyState3,
      &gTopographyState4, &gTopographyState5, &gTopographyState6,  &gTopographyState7,
      &gTopographyState8, &gTopographyState9, &gTopographyState10, &gTopographyState11};
  return *kStates[index < kTopographyClassCount ? index : 0];
}

}  // namespace nQVTARNR100
