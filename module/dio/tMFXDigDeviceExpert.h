// The device expert of static (software-timed) digital lines that the
// clocked digital device expert does not serve: the product lookup, the
// family's capabilities and immediate settings builder, the library's
// stream builder, and a check of the lines of output tasks against the
// product's line capabilities.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

// The immediate settings builder of the static digital device expert: the
// settings of each subdevice are named for the subdevice's supervisor.
class tMFXDigSettingsBuilder : public nQVWIXO100::tImmedDigSettingsBuilder {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tMFXDigSettingsBuilder, nQVWIXO100::tImmedDigSettingsBuilder);

  tMFXDigSettingsBuilder() noexcept = default;
  ~tMFXDigSettingsBuilder() override;

  // The identifier {device, primitive name, subdevice number}; answers the
  // subdevice's supervisor from the capabilities (-89000 when they are not
  // the family's).
  nQVSTL100::tString _populateIDAndAdditionalSettings(nQVWIRO110::tImmedDigSettings& settings,
                                                      nQVWIXO100::tSubdeviceNode& subdevice,
                                                      const nQVSTL100::tVector<nQVWIXO100::tLineNode*>& lines,
                                                      const nQVHUXO100::tGUID& device,
                                                      nQVSTL100::tString& primitiveName, uint32_t& userModeAnswer,
                                                      nQVTRAX100::tStatus2& status) override;
};

class tMFXDigDeviceExpert : public nQVWIXO100::tDigDeviceExpert {
 public:
  QV_BROKER_CLASS(tMFXDigDeviceExpert);

  tMFXDigDeviceExpert() noexcept = default;
  ~tMFXDigDeviceExpert() override;

  // The product by the device's product identifier (-223747 when the table
  // lacks it, and the base is then left uninitialized), then the base's.
  void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  // The base's, then the line check.
  void compile(nQVTRAX100::tStatus2& status) override;

  nQVWIXO100::tDigDeviceCapabilities* _createCapabilities(nQVTRAX100::tStatus2& status) override;
  void _destroyCapabilities(nQVWIXO100::tDigDeviceCapabilities* capabilities) override;
  // Both only for a product whose device-kind word is 1 (else -50150).
  nQVWIXO100::tImmedDigSettingsBuilder* _createImmedSettingsBuilder(nQVTRAX100::tStatus2& status) override;
  void _destroyImmedSettingsBuilder(nQVWIXO100::tImmedDigSettingsBuilder* builder) override;
  nQVWIXO100::iDigStreamBuilder* _createStreamBuilder(nQVTRAX100::tStatus2& status) override;
  // Output tasks: every line whose descriptor exists must carry capability
  // code 40 (-200012 naming the device and the line).
  virtual void _verifyLineTree(nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tProductDescriptorRecord* getProduct() const noexcept { return mProduct; }

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
};

}  // namespace nQVTARNX100
