// The static digital device layer's capabilities object: what a device
// family says of a device's digital ports, power-up states and watchdog.
// The base class fills in what the hardware configuration knows (name,
// identity, simulated flag, ports and channels); a family derives from it
// and answers the rest from its product data.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVNEXU000 {

class QV_PLATFORM_API iNEXUDeviceCapabilities : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iNEXUDeviceCapabilities* object, const void* token);

  virtual void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                          nQVTRAX100::tStatus2& status) = 0;
  virtual nQVHUXO100::tGUID getDeviceGUID() const = 0;
  virtual const nQVSTL100::tVector<nQVWIXO100::tDigDeviceCapabilities::tPort>& getPortCapsList() const = 0;
  virtual const nQVSTL100::tVector<nQVWIXO100::tDigDeviceCapabilities::tPhysicalChannel>&
  getPhysicalChannelWithPortList() const = 0;
  virtual const nQVWIXO100::tDigDeviceCapabilities::tPhysicalChannel* findPhysicalChannelWithPortByName(
      const nQVSTL100::tWString& name) const = 0;
  virtual const nQVWIXO100::tDigDeviceCapabilities::tPort* findPortCapsByNumber(uint32_t number) const = 0;
  virtual const nQVVTXS100::tCaseInsensitiveBasicString& getDeviceName() const = 0;
  virtual uint32_t getPowerupStatesNotSupported() const = 0;
  virtual bool getIsSimulated() const = 0;
  virtual uint32_t getWatchdogPresent() const = 0;
  virtual uint32_t getWatchdogPresentChecked(nQVTRAX100::tStatus2& status) const = 0;
  virtual uint32_t getWatchdogPresentChecked2(nQVTRAX100::tStatus2& status) const = 0;
  virtual const nQVSTL100::tString& getWatchdogRangeInitializer(nQVTRAX100::tStatus2& status) const = 0;
  virtual double getWatchdogTimebaseRate(nQVTRAX100::tStatus2& status) const = 0;
  virtual double getMinimumWatchdogTimeout(nQVTRAX100::tStatus2& status) const = 0;
  virtual double getMaximumWatchdogTimeout(nQVTRAX100::tStatus2& status) const = 0;
  virtual uint32_t getPowerupStatesSupported() const = 0;
  virtual uint32_t getReservedOne() const = 0;
  virtual uint32_t getSecondPortFeaturePresent() const = 0;
  virtual uint32_t getSecondPortFeatureValue() const = 0;
  virtual uint32_t getProductNumber() const = 0;
  virtual uint32_t getReservedZero() const = 0;
  virtual double getProductConstant() const = 0;

 protected:
  ~iNEXUDeviceCapabilities() override = default;
};

class QV_PLATFORM_API tBaseDeviceCapabilities : public iNEXUDeviceCapabilities,
                                                public nQVWIXO100::tDigDeviceCapabilities {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tBaseDeviceCapabilities* object, const void* token);

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tBaseDeviceCapabilities() noexcept = default;
  ~tBaseDeviceCapabilities() override;

  // The hardware configuration's part (tDigDeviceCapabilities::initialize)
  // and the device object's simulated flag; the task facade is recorded.
  void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  using nQVWIXO100::tDigDeviceCapabilities::initialize;

  nQVHUXO100::tGUID getDeviceGUID() const override;
  const nQVSTL100::tVector<tPort>& getPortCapsList() const override;
  const nQVSTL100::tVector<tPhysicalChannel>& getPhysicalChannelWithPortList() const override;
  const tPhysicalChannel* findPhysicalChannelWithPortByName(const nQVSTL100::tWString& name) const override;
  const tPort* findPortCapsByNumber(uint32_t number) const override;
  const nQVVTXS100::tCaseInsensitiveBasicString& getDeviceName() const override;
  bool getIsSimulated() const override { return mSimulated; }

  // The task facade the last initialize was given (tests).
  const nQVQATA200::iTaskFacade* initializedWith() const noexcept { return mTask; }

 private:
  bool mSimulated = false;
  const nQVQATA200::iTaskFacade* mTask = nullptr;
};

}  // namespace nQVNEXU000
