// The device-level expert of an analog-input task: everything of the task
// that exists once per device.  It owns the device's hardware
// configuration, the calibration-data retriever, the digitizer with the
// task's AI channels, the AI timing expert the product data names, the
// platform's data-transfer objects, the settings managers of the input
// transfer settings and the stream terminal of the acquired data; it
// verifies and commits the task (compile), decides how the samples leave
// the device and contributes the control operations of commit, start, stop
// and uncommit.
#pragma once

#include <cstdint>

#include "module/ai/aiTransferDecision.h"
#include "module/ai/iAICalibrationDataRetriever.h"
#include "module/ai/iCapsProvider.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/device/transferOwnership.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/settings/tInputDMATransferSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/ownership.h"
#include "platform/fennu/dmaExperts.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/vtxa/enumerations.h"
#include "platform/yarru/signalConditioning.h"

namespace nQVTARNX100 {

struct tAIDeviceExpertTestAccess;

class tAIDeviceExpert final : public nQVQATA200::iDeviceExpert,
                              public virtual nQVQUIB200::iTerminalProviderExpert,
                              public virtual nQVQATA200::iControlProviderExpert,
                              public virtual iCapsProvider,
                              public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tAIDeviceExpert);

  tAIDeviceExpert() noexcept;
  ~tAIDeviceExpert() override;

  // ---- iDeviceExpertAccessor ----
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                            nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                               nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  void enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status) override;
  // ---- iDeviceExpert ----
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  void setParentExpert(nQVQATA200::iDeviceExpert* parent, nQVTRAX100::tStatus2& status) override;
  void addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            nQVTRAX100::tStatus2& status) override;
  void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) override;
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void analyzeChannels(nQVTRAX100::tStatus2& status) override;
  void analyzeTiming(nQVTRAX100::tStatus2& status) override;
  void compile(nQVTRAX100::tStatus2& status) override;
  // ---- iTerminalProviderExpert ----
  void provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                        nQVTRAX100::tStatus2& status) override;
  // ---- iControlProviderExpert ----
  void addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  // ---- iCapsProvider ----
  const nQVTARNRLP100::tProductDescriptorRecord* getCaps() override { return mProduct; }

  // ---- what the host and the tests read ----
  uint32_t getTransferKind() const noexcept { return mTransferKind; }
  tAIDigitizerSubExpert* getDigitizer() const noexcept { return mDigitizer.get(); }
  tAITimingExpert* getTimingExpert() const noexcept { return mTimingExpert.get(); }
  const tMFXAttributeMap& getAttributeMap() const noexcept { return mMap; }
  const nQVQUIB200::tTerminal& getStreamTerminal() const noexcept { return mStreamTerminal; }
  const tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings>& immediateTransferSettings() const noexcept {
    return mImmediate;
  }
  const tSettingsManager<nQVTARNR100::tInputDMATransferSettings>& dmaTransferSettings() const noexcept { return mDMA; }
  const tSettingsManager<nQVTARNR100::tInputHWTSPControllerSettings>& singlePointSettings() const noexcept {
    return mSinglePoint;
  }
  const nQVFENNDX100::iInputDMADataTransferExpert* inputDMAExpert() const noexcept { return mDMAExpert.get(); }

 private:
  friend struct tAIDeviceExpertTestAccess;
  struct tPass;
  using tImmediateManager = tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings>;
  using tSinglePointManager = tSettingsManager<nQVTARNR100::tInputHWTSPControllerSettings>;

  // initialize on that product record; null: the record of the device's
  // product identifier.
  void _initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                   const nQVTARNRLP100::tProductDescriptorRecord* product, nQVTRAX100::tStatus2& status);
  // Kept across uses: the settings managers with their deployed settings,
  // identifiers and comparison points (updated, not re-added; each path
  // withdraws the others'), the mapped-I/O state that goes with them, the
  // DMA expert and the data-transfer sub-expert (told each compile what to
  // configure), the sub-expert's two capacities (the device's own), the wait expert, the stream terminal with its
  // change mark (compared with what each compile hands it), and the digitizer and the timing expert, which have reset
  // points of their own.
  void _startFresh(nQVTRAX100::tStatus2& status);
  bool _usbLike() const noexcept;
  bool _singlePointAllowed() const noexcept;
  void _initializeSettings(const nQVOBLA100::tEnvironmentID& environmentA,
                           const nQVOBLA100::tEnvironmentID& environmentB, nQVTRAX100::tStatus2& status);
  bool _userMode(uint32_t userModeMapping, nQVTRAX100::tStatus2& status);
  void _commitWaitMode(uint32_t kind, bool timed, int32_t mechanism, bool singlePoint, nQVTRAX100::tStatus2& status);
  void _withdrawImmediateTransferSettings(nQVTRAX100::tStatus2& status);
  void _withdrawSinglePointSettings(nQVTRAX100::tStatus2& status);
  // The USB transfer's settings, when deployed, and the DMA expert's buffer.
  void _withdrawDMATransfer(nQVTRAX100::tStatus2& status);
  void _updateStreamTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t rawDataWidth, uint32_t primitiveID,
                             nQVTRAX100::tStatus2& status);
  void _commitOnDemandTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, nQVTRAX100::tStatus2& status);
  void _commitSinglePointTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, nQVTRAX100::tStatus2& status);
  void _commitSubExpertBufferedTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out,
                                        nQVTRAX100::tStatus2& status);
  void _commitUSBBufferedTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, nQVTRAX100::tStatus2& status);
  void _fifoThreshold(uint32_t n, nQVTRAX100::tStatus2& status);

  // Destroyed in the order opposite to this one.
  nQVHUXO100::tGUID mDeviceGUID;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  nQVQATA200::iDeviceExpert* mParent = nullptr;
  nQVSTL100::tVector<nQVQATA200::iDeviceExpert*> mChildren;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVTARNR100::tHeapObjectPtr<nQVKELP100::tMHWConfiguration> mHardwareConfiguration;
  nQVSTL100::tWString mDeviceName;
  nQVTARNR100::tHeapObjectPtr<nQVYARR100::tAccessoryControlOperationSequence> mAccessorySequence;
  nQVTARNR100::tHeapObjectPtr<tAIDigitizerSubExpert> mDigitizer;
  nQVTARNR100::tBrokerObjectPtr<tAITimingExpert> mTimingExpert;
  nQVTARNR100::tBrokerObjectPtr<tWaitForNextSampleClockExpert> mWaitExpert;
  uint32_t mTransferKind = kTransferUndecided;
  // The two capacities initialization wrote into the timing expert's 0x2552
  // and 0x2553 (when written): what they read unless an application sets them.
  uint32_t mCapacities[2] = {0, 0};
  uint32_t mCapacitiesWritten = 0;
  tInputDMAExpertPtr mDMAExpert;
  tInputSubExpertPtr mSubExpert;
  tStreamFlavorPtr mStreamFlavor;
  nQVQUIB200::tTerminal mStreamTerminal;
  uint32_t mTerminalChanged = 1;
  nQVTARNR100::tBrokerObjectPtr<iAICalibrationDataRetriever> mRetriever;
  tSettingsManager<nQVTARNR100::tInputDMATransferSettings> mDMA;
  tImmediateManager mImmediate;
  tSinglePointManager mSinglePoint;
  tImmediateManager mUserImmediate;
  uint32_t mMappedIOState = 2;
  nQVKORAX100::tMappedIOSettingsManager mMappedIO;
  tSinglePointManager mUserSinglePoint;
  tMFXAttributeMap mMap;
  nQVQATA200::tAttribute<uint64_t> mBufferSize;                       // 0x186C
  nQVQATA200::tAttribute<uint64_t> mFIFOThreshold;                    // 0x230A
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOverwriteMode> mOverwrite;  // 0x1211
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mWaitMode;        // 0x2232
  nQVQATA200::tAttribute<double> mWaitInterval;                       // 0x22B0
  nQVQATA200::tAttribute<uint32_t> mHeldDeviceWord;                   // 0x22C7: held, read by nothing here
  nQVQATA200::tAttribute<uint32_t> mSinglePointValue;                 // 0x2319
  uint32_t mStoredDeviceFlag = 0;
  nQVTARNR100::tHeapObjectPtr<nQVSWERVE000::iRoutingFactory> mRoutingFactory;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> mTerminalUtilities;
  uint32_t mFIFODepth = 0;
  uint32_t mContinuous = 0;
  uint32_t mSimulated = 0;
};

}  // namespace nQVTARNX100
