// The two small entry objects of the bring-up side: the finalizer the
// framework runs when it lets a device go (it stops the device's automatic
// firmware update), and the resolver the timing-ASIC library asks for a
// product's timing-ASIC capabilities.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/bringupInterfaces.h"
#include "platform/korau/iKORACapsResolver.h"

namespace nQVTARNR100 {

class tDriverFinalizer final : public virtual nQVOBLA120::iDriverFinalizer {
 public:
  QV_BROKER_CLASS(tDriverFinalizer);
  tDriverFinalizer() noexcept = default;
  ~tDriverFinalizer() override = default;

  // A device whose update was never started is not an error.
  void finalize(nQVOBLA120::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) override;
};

class tKORACapsResolver final : public virtual nQVKORAR100::iKORACapsResolver {
 public:
  QV_BROKER_CLASS(tKORACapsResolver);
  tKORACapsResolver() noexcept = default;
  ~tKORACapsResolver() override = default;

  // Null with -223747 for a product not in the table; model names compare
  // byte for byte.
  nQVKORARLP100::tKORACaps* getCapsByProductID(const void* unused, uint32_t productID,
                                               nQVTRAX100::tStatus2& status) override;
  nQVKORARLP100::tKORACaps* getCapsByProductName(const char* modelName, nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNR100
