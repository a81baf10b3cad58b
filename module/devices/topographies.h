// The twelve routing-topography classes.  The routing library creates one
// by its registered name, acquires it, reads the inflated table and
// releases it.  All twelve follow one pattern and differ in their name and
// data; every instance of a class shares that class's state.
#pragma once

#include "module/devices/tTopographyState.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/rova2u/topography.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kTopographyClassCount = 12;

// The shared state of class I (in the order of kTopographyClassNames).
tTopographyState& topographyState(uint32_t index) noexcept;

extern const char* const kTopographyClassNames[kTopographyClassCount];
extern const tTopographyData kTopographyData[kTopographyClassCount];

template <uint32_t I>
class tTopographyClass final : public nQVROVA230::iReferenceCountingTopography {
 public:
  QV_BROKER_CLASS(tTopographyClass);

  tTopographyClass() noexcept = default;
  ~tTopographyClass() override = default;

  const nQVROVA210::tTopographyInformation* getTopographyInformation() override { return topographyState(I).table(); }
  void acquireTopography(int32_t& status) override { topographyState(I).acquire(status); }
  void releaseTopography(int32_t& status) override { topographyState(I).release(status); }

  // A fresh instance, sharing the class's table like every instance; null
  // when it cannot be allocated.
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;

  // A topography is serialized as nothing.
  void writeExternal(nQVHUXO100::iObjectWriter&, nQVTRAX100::tStatus2&) const override {}
  void readExternal(nQVHUXO100::iObjectReader&, nQVTRAX100::tStatus2&) override {}
};

}  // namespace nQVTARNR100

namespace nnokbusBren {
using tTopography = nQVTARNR100::tTopographyClass<0>;
}
namespace nPXIKeswin {
using tTopography = nQVTARNR100::tTopographyClass<1>;
}
namespace nPXIBren {
using tTopography = nQVTARNR100::tTopographyClass<2>;
}
namespace nPXIDunmarSinglePFIPort {
using tTopography = nQVTARNR100::tTopographyClass<3>;
}
namespace nPXIDunmarTwoPFIPort {
using tTopography = nQVTARNR100::tTopographyClass<4>;
}
namespace nPXITovan {
using tTopography = nQVTARNR100::tTopographyClass<5>;
}
namespace nKBUSKeswin {
using tTopography = nQVTARNR100::tTopographyClass<6>;
}
namespace nKBUSBren {
using tTopography = nQVTARNR100::tTopographyClass<7>;
}
namespace nKBUSDunmarSinglePFIPort {
using tTopography = nQVTARNR100::tTopographyClass<8>;
}
namespace nLumox {
using tTopography = nQVTARNR100::tTopographyClass<9>;
}
namespace nusbnoKBUSKeswin {
using tTopography = nQVTARNR100::tTopographyClass<10>;
}
namespace nusbKBUSKeswin {
using tTopography = nQVTARNR100::tTopographyClass<11>;
}
