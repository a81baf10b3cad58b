// The immediate digital settings builder of clocked digital I/O: this
// family's settings per subdevice, the primitive and supervisor names from
// the product's digital capabilities, the direction mode, the stream
// layout, the user-mode mapping and the two mapped-I/O settings the
// user-mode supervisor needs.
#pragma once

#include <cstdint>

#include "module/runtime/registration/brokerClass.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

class tCDIODeviceNode;

class tKORACDIOImmedDigSettingsBuilder : public nQVWIXO100::tImmedDigSettingsBuilder {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tKORACDIOImmedDigSettingsBuilder, nQVWIXO100::tImmedDigSettingsBuilder);

  tKORACDIOImmedDigSettingsBuilder() noexcept = default;
  ~tKORACDIOImmedDigSettingsBuilder() override;

  // The base's, then the device node and both mapped-I/O settings managers
  // (the digital-output one reports a failed reservation as -201124).
  void initialize(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert* controlProvider,
                  nQVWIXO100::tDigDeviceCapabilities* capabilities, nQVWIXO100::tLineTree* lineTree,
                  nQVWIXO100::tChannelGroup* channelGroup, const nQVSTL100::tString& primitiveName,
                  nQVTRAX100::tStatus2& status) override;
  // The base's; with user-mode mapping also the mapped-I/O settings (the
  // digital-output one only for an output task).
  void removeSubdevice(nQVWIXO100::tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status) override;
  nQVWIRO110::tImmedDigSettings* _createNewSettings(uint32_t subdevice, nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tString _populateIDAndAdditionalSettings(nQVWIRO110::tImmedDigSettings& settings,
                                                      nQVWIXO100::tSubdeviceNode& subdevice,
                                                      const nQVSTL100::tVector<nQVWIXO100::tLineNode*>& lines,
                                                      const nQVHUXO100::tGUID& device,
                                                      nQVSTL100::tString& primitiveName, uint32_t& userModeAnswer,
                                                      nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tString _getUserModeSupervisorName(nQVTRAX100::tStatus2& status) override;

  // Set by the clocked digital device expert from its data layout.
  uint32_t laneWidth = 4;
  uint32_t laneIndex = 0;

  const nQVKORAX100::tMappedIOSettingsManager& streamCircuitMappedIO() const noexcept { return mStreamCircuitMappedIO; }
  const nQVKORAX100::tMappedIOSettingsManager& digitalOutputMappedIO() const noexcept { return mDigitalOutputMappedIO; }
  uint32_t getCurrentSubdevice() const noexcept { return mCurrentSubdevice; }

 private:
  tCDIODeviceNode* mDeviceNode = nullptr;
  nQVKORAX100::tMappedIOSettingsManager mStreamCircuitMappedIO;
  nQVKORAX100::tMappedIOSettingsManager mDigitalOutputMappedIO;
  uint32_t mCurrentSubdevice = 0;
};

}  // namespace nQVTARNX100
