// The family's answer to the static digital device layer: the platform base
// fills in name, identity, simulated flag, ports and channels; this class
// adds the power-up states, the port feature, the watchdog and the product
// facts from the device's product record.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/blipu/deviceCapabilities.h"

namespace nQVTARNR100 {

inline constexpr char kInvalidWatchdogInitializer[] = "INVALID WATCHDOG INITIALIZER";

class tNEXUDeviceCapabilities final : public nQVNEXU000::tBaseDeviceCapabilities {
 public:
  QV_BROKER_CLASS(tNEXUDeviceCapabilities);

  tNEXUDeviceCapabilities() noexcept;
  ~tNEXUDeviceCapabilities() override;

  // The base's part, then the product number from the device's hardware
  // configuration and the facts of its product record.
  void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  using nQVNEXU000::tBaseDeviceCapabilities::initialize;

  uint32_t getPowerupStatesNotSupported() const override { return mPowerupStatesNotSupported; }
  uint32_t getWatchdogPresent() const override { return mWatchdogPresent; }
  // These report -50150 (over no earlier error) when there is no watchdog
  // and return the member in every case.
  uint32_t getWatchdogPresentChecked(nQVTRAX100::tStatus2& status) const override;
  uint32_t getWatchdogPresentChecked2(nQVTRAX100::tStatus2& status) const override;
  const nQVSTL100::tString& getWatchdogRangeInitializer(nQVTRAX100::tStatus2& status) const override;
  double getWatchdogTimebaseRate(nQVTRAX100::tStatus2& status) const override;
  double getMinimumWatchdogTimeout(nQVTRAX100::tStatus2& status) const override;
  double getMaximumWatchdogTimeout(nQVTRAX100::tStatus2& status) const override;
  uint32_t getPowerupStatesSupported() const override { return mPowerupStatesSupported; }
  uint32_t getReservedOne() const override { return 1; }
  uint32_t getSecondPortFeaturePresent() const override { return mSecondPortFeaturePresent; }
  uint32_t getSecondPortFeatureValue() const override { return mSecondPortFeatureValue; }
  uint32_t getProductNumber() const override { return mProductNumber; }
  uint32_t getReservedZero() const override { return 0; }
  double getProductConstant() const override { return mProductConstant; }

 private:
  // Reports the absence of a watchdog; true when there is one.
  bool checkWatchdog(nQVTRAX100::tStatus2& status, uint32_t line) const;
  void readProductFacts(const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTRAX100::tStatus2& status);

  uint32_t mPowerupStatesSupported = 0;
  uint32_t mSecondPortFeaturePresent = 0;
  uint32_t mSecondPortFeatureValue = 0;
  uint32_t mPowerupStatesNotSupported = 1;
  uint32_t mProductNumber = 0;
  double mProductConstant = 0.0;
  uint32_t mWatchdogPresent = 0;
  nQVSTL100::tString mWatchdogRangeInitializer;
  double mWatchdogTimebaseRate = -1.0;
  double mMinimumWatchdogTimeout = -1.0;
  double mMaximumWatchdogTimeout = -1.0;
};

}  // namespace nQVTARNR100
