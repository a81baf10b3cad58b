// The AO runtime of the calibration on every family but Dunmar: per AO
// channel, the runtime primitives of the family's run-time components
// built directly (a DAC primitive, an immediate-transfer primitive and a
// proxy and dispatcher pair that carries the written codes from this
// process to them, locally or across the network), all in one runtime on
// the device's host.
#pragma once

#include "module/calibration/iAORuntimeManager.h"
#include "module/expertbase/settings/tAOImmedTransferSettings.h"
#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/runtime/registration/ownership.h"
#include "platform/fennu/userKernelProxySettings.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/networkProxySettings.h"
#include "platform/joltu/runtimes.h"
#include "platform/joltu/streams.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/stl/tVector.h"

namespace nQVTARNR100 {

class tAORefactorRuntimeManager final : public iAORuntimeManager {
 public:
  QV_BROKER_CLASS(tAORefactorRuntimeManager);
  tAORefactorRuntimeManager() = default;
  ~tAORefactorRuntimeManager() override;
  tAORefactorRuntimeManager(const tAORefactorRuntimeManager&) = delete;
  tAORefactorRuntimeManager& operator=(const tAORefactorRuntimeManager&) = delete;

  // Creates the runtime on the host and one empty slot per AO channel.
  void initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                  const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) override;
  // Puts a2..a5 into the channel's DAC entry and deploys (or updates) and
  // starts the channel's primitives; a6 is not used.
  void configure(uint32_t channel, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6,
                 nQVTRAX100::tStatus2& status) override;
  // Nothing for a channel that was never configured.
  void write(uint32_t channel, uint16_t code, nQVTRAX100::tStatus2& status) override;
  // Disables every running DAC primitive, then stops, unreserves, removes
  // every primitive and destroys the runtime.
  void release(nQVTRAX100::tStatus2& status) override;
  void finish(nQVTRAX100::tStatus2& status) override;

  // 0 none, 1 runtime created, then the highest state any channel reached
  // (2 applied, 3 reserved, 4 started, 5 DAC primitive enabled).
  uint32_t state() const noexcept { return mState; }
  // A channel's state; 0 for one without an entry.
  uint32_t channelState(uint32_t channel) const noexcept;

 private:
  struct tChannelEntry : nQVKEVA100::tHeapObject {
    ~tChannelEntry();
    uint32_t state = 0;
    nQVPLOV100::iOutputStream* outputStream = nullptr;
    nQVFENNRL100::tUserKernelProxyPrimitiveSettings userKernelProxy;
    nQVFENNRL100::tUserKernelProxyPrimitiveSettings userKernelDispatcher;
    nQVPLOV100::tNetworkProxyPrimitiveSettings networkProxy;
    nQVPLOV100::tNetworkProxyPrimitiveSettings networkDispatcher;
    uint32_t proxyID = 0xFFFFFFFF;
    uint32_t dispatcherID = 0xFFFFFFFF;
    nQVOBLA100::iRuntimeSpecificationChangeList* changeList = nullptr;
    nQVOBLA100::tGeneralIdentifier identifier;  // {device, "AO_DAC", channel}
    tDACSettingsEntry dacEntry;
    uint32_t dacID = 0xFFFFFFFF;
    uint32_t immedTransferID = 0xFFFFFFFF;
    tBrokerObjectPtr<tAORefactorDACSettings> dacSettings;
    tBrokerObjectPtr<tAOImmedTransferSettings> immedTransferSettings;
  };

  void createRuntime(nQVTRAX100::tStatus2& status);
  void createChannelEntry(uint32_t channel, nQVTRAX100::tStatus2& status);
  void deployProxies(tChannelEntry& entry, uint32_t channel, nQVTRAX100::tStatus2& status);
  void applyAndStart(tChannelEntry& entry, nQVTRAX100::tStatus2& status);
  void teardown(nQVTRAX100::tStatus2& status);
  void sendControl(uint32_t id, uint32_t code, nQVTRAX100::tStatus2& status);
  void raiseState(tChannelEntry& entry, uint32_t state) noexcept;
  // The AO class name under the index; -50150 when the product data does
  // not state it.
  const char* className(uint32_t index, nQVTRAX100::tStatus2& status) const;
  uint32_t channelCount() const noexcept { return static_cast<uint32_t>(mEntries.size()); }

  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord = nullptr;
  uint32_t mState = 0;
  nQVOBLA110::iRuntime* mRuntime = nullptr;
  nQVOBLA100::iRuntimeSpecificationChangeList* mChangeList = nullptr;
  nQVOBLA100::tEnvironmentID mCallerEnvironment{nQVOBLA100::tEnvironmentID::kUserMode, 0};
  nQVOBLA100::tEnvironmentID mDeviceEnvironment{nQVOBLA100::tEnvironmentID::kKernelMode, 0};
  nQVSTL100::tVector<tChannelEntry*> mEntries;
};

}  // namespace nQVTARNR100
