// The stream settings of a clocked digital input task on the timing-ASIC
// products: the terminal the data path binds to, the data transfer (the
// timing ASIC's data-transfer sub-expert for a buffered board stream, a DMA
// transfer on USB, the immediate transfer for an unbuffered board stream),
// the change-detection settings with one immediate digital settings object
// per port, and the hardware-timed single-point binding.  Every settings
// manager is bound to environment {2, 0}.
#pragma once

#include <cstdint>

#include "module/dio/tImmedDigSettingsHolder.h"
#include "module/expertbase/device/transferOwnership.h"
#include "module/expertbase/settings/tInputDMATransferSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/expertbase/settings/tKORAChangeDetectionSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/ownership.h"
#include "platform/fennu/dmaExperts.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;
class tCDIODeviceNode;

class tKORACDIOInputStreamSettingsBuilder : public virtual nQVWIXO100::iDigStreamBuilder {
 public:
  QV_BROKER_CLASS(tKORACDIOInputStreamSettingsBuilder);

  tKORACDIOInputStreamSettingsBuilder() noexcept;
  // Gives every reserved identifier back; withdraws nothing (remove does).
  ~tKORACDIOInputStreamSettingsBuilder() override;

  void getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count, nQVTRAX100::tStatus2& status) override;
  void build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert* controlProvider,
             nQVWIXO100::tDigDeviceCapabilities* capabilities, nQVWIXO100::tLineTree* lineTree,
             nQVWIXO100::tChannelGroup* channelGroup, nQVTRAX100::tStatus2& status) override;
  void commit(nQVTRAX100::tStatus2& status) override;
  // Withdraws every settings object this builder deployed, each step with
  // a status of its own merged into the caller's.
  void remove(nQVTRAX100::tStatus2& status) override;
  void addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                  nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                 nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                    nQVTRAX100::tStatus2& status) override;

  // The raw data width of the product's clocked-digital parameter block;
  // 0 when the status holds an error.
  virtual uint32_t getRawDataWidth(nQVTRAX100::tStatus2& status);
  virtual void commitChangeDetection(const nQVSTL100::tVector<uint32_t>& firstMasks,
                                     const nQVSTL100::tVector<uint32_t>& secondMasks,
                                     const nQVSTL100::tVector<uint32_t>& unionMasks, nQVTRAX100::tStatus2& status);

  // Set by the clocked digital device expert between construction and build.
  uint32_t timingControllerPrimitiveID = 0xFFFFFFFF;
  uint32_t userHWTSPPrimitiveID = 0xFFFFFFFF;
  uint32_t kernelHWTSPPrimitiveID = 0xFFFFFFFF;
  uint32_t sampleWidth = 0;
  uint32_t laneWidth = 4;
  uint32_t laneIndex = 0;
  // The input timing expert's attributes 0x2552 and 0x2553; bound only on
  // board products whose device is not simulated, and left alone while null.
  nQVQATA200::tAttribute<uint32_t>* onboardCapacity = nullptr;
  nQVQATA200::tAttribute<uint32_t>* transferCapacity = nullptr;

  // ---- views (tests, the device expert) ----
  const tSettingsManager<nQVTARNR100::tKORAChangeDetectionSettings>& changeDetection() const noexcept {
    return mChangeDetection;
  }
  const tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings>& immediateTransfer() const noexcept {
    return mImmediate;
  }
  const nQVSTL100::tVector<tImmedDigSettingsHolder*>& portHolders() const noexcept { return mHolders; }
  const tSettingsManager<nQVTARNR100::tInputDMATransferSettings>& dmaTransfer() const noexcept { return mDMA; }
  const nQVFENNDX100::iInputDMADataTransferExpert* dmaExpert() const noexcept { return mDMAExpert.get(); }
  const nQVKORAX100::iInputDataTransferSubExpert* subExpert() const noexcept { return mSubExpert.get(); }
  bool subExpertActive() const noexcept { return mSubExpertActive != 0; }
  const nQVQUIB200::tTerminal& terminal() const noexcept { return mTerminal; }
  const nQVQUIB200::iStreamFlavor* streamFlavor() const noexcept { return mStreamFlavor.get(); }
  uint32_t terminalChanged() const noexcept { return mTerminalChanged; }

 private:
  bool _isUSB() const noexcept;
  void _buildChangeDetectionMasks(nQVTRAX100::tStatus2& status);
  void _chooseMemMapType(nQVTRAX100::tStatus2& status);
  // The ways a commit transfers the input.
  enum class tPath : uint8_t { singlePoint, dma, subExpert, immediate, refused };
  tPath _choosePath() const noexcept;
  // Kept across uses: every settings manager and holder with its deployed
  // settings and identifier (updated, not added again), the DMA expert,
  // the sub-expert and the stream flavor (made once by build); the
  // terminal with its changed flag.
  // Withdraws, in one place, what the paths this commit does not take
  // deployed: the immediate transfer settings and the sub-expert's
  // settings.
  void _startFresh(tPath path, nQVTRAX100::tStatus2& status);
  void _commitSinglePoint(nQVTRAX100::tStatus2& status);
  void _commitImmediate(nQVTRAX100::tStatus2& status);
  void _initializeDataTransfer(nQVTRAX100::tStatus2& status);
  void _commitSubExpert(nQVTRAX100::tStatus2& status);
  void _commitDMA(nQVTRAX100::tStatus2& status);
  void _withdrawSubExpert(nQVTRAX100::tStatus2& status);
  void _updateTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t rawDataWidth, uint32_t primitiveID,
                       const nQVQUIB200::iStreamFlavor* flavor, nQVTRAX100::tStatus2& status);

  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVWIXO100::tLineTree* mLineTree = nullptr;
  nQVWIXO100::tChannelGroup* mChannelGroup = nullptr;
  tCDIODeviceCapabilities* mCapabilities = nullptr;
  tCDIODeviceNode* mDeviceNode = nullptr;
  nQVOBLA100::tEnvironmentID mUserEnvironment{nQVOBLA100::tEnvironmentID::kUserMode, 0};
  nQVOBLA100::tEnvironmentID mKernelEnvironment{nQVOBLA100::tEnvironmentID::kKernelMode, 0};
  nQVQUIB200::tTerminal mTerminal;
  tStreamFlavorPtr mStreamFlavor;
  uint32_t mTerminalChanged = 1;
  tSettingsManager<nQVTARNR100::tInputDMATransferSettings> mDMA;
  tInputDMAExpertPtr mDMAExpert;
  tInputSubExpertPtr mSubExpert;
  uint32_t mSubExpertActive = 0;
  tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings> mImmediate;
  tSettingsManager<nQVTARNR100::tKORAChangeDetectionSettings> mChangeDetection;
  nQVSTL100::tVector<nQVTARNR100::tKORACDIOImmedDigSettings*> mPortSettings;
  nQVSTL100::tVector<tImmedDigSettingsHolder*> mHolders;
};

}  // namespace nQVTARNX100
