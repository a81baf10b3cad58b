// The digital capabilities of a clocked digital device: adds the product's
// clocked-digital parameter block and the data-transfer kind.
#pragma once

#include <cstdint>

#include "module/dio/tMFXDigDeviceCapabilities.h"
#include "module/runtime/registration/brokerClass.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities : public tMFXDigDeviceCapabilities {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tCDIODeviceCapabilities, tMFXDigDeviceCapabilities);

  tCDIODeviceCapabilities() noexcept = default;
  ~tCDIODeviceCapabilities() override;

  void initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) override;

  const nQVTARNRLP100::tLimitsBlock* getClockedDigitalParameters() const noexcept { return mParameters; }
  // The data-transfer kind of the timing-ASIC capabilities (1 PCI Express,
  // 2 PXI Express, 0 USB); 4 after an error, with -50003 when the record or
  // its timing-ASIC capabilities are missing.
  uint32_t getDataTransferKind(nQVTRAX100::tStatus2& status) const;

 private:
  const nQVTARNRLP100::tLimitsBlock* mParameters = nullptr;
};

}  // namespace nQVTARNX100
