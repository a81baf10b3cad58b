// The device-level expert of an analog-output task.  The framework creates
// it by class name for the analog-output channels of a product, initializes
// it once per task and reaches the task's analog-output side through it: it
// creates and destroys the AO channel experts, owns the AO timing expert and
// the calibration-data retriever, holds the nine device attributes,
// verifies and compiles the task (the channel consistency check, the
// onboard buffer share, the timing, the buffered or unbuffered transfer
// path), rebuilds the DAC and bank settings and adds the task's control
// operations.  Its source is split by phase: tAORefactorDeviceExpert.cpp
// (the framework surface), ...Compile.cpp (the channel check, compile, the
// wait mode, the DAC and bank settings) and ...Transfer.cpp (the buffered
// and unbuffered transfer paths); aoDeviceExpertValues.h holds what the
// three share.
#pragma once

#include <cstdint>

#include "module/ao/tAORefactorChannelExpert.h"
#include "module/ao/tAORefactorTimingExpert.h"
#include "module/ao/tGroundDACReferenceCommittalStrategy.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/device/transferOwnership.h"
#include "module/expertbase/iAOCalibrationDataRetriever.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/settings/tAOBankSettings.h"
#include "module/expertbase/settings/tAOImmedTransferSettings.h"
#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tOutputDMATransferSettings.h"
#include "module/expertbase/settings/tOutputFIFOTransferSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/ownership.h"
#include "platform/fennu/dmaExperts.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/vtxa/enumerations.h"

namespace nQVTARNX100 {

struct tAORefactorDeviceExpertTestAccess;

class tAORefactorDeviceExpert final : public nQVQATA200::iDeviceExpert,
                                      public virtual nQVQUIB200::iTerminalProviderExpert,
                                      public virtual nQVQATA200::iControlProviderExpert,
                                      public nQVQATA200::iAttributeRetrievalStrategy,
                                      public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tAORefactorDeviceExpert);

  tAORefactorDeviceExpert() noexcept;
  ~tAORefactorDeviceExpert() override;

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
  // ---- iAttributeRetrievalStrategy: the four computed attributes ----
  void retrieve(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) override;

  // ---- what the host and the tests read ----
  tAORefactorTimingExpert* getTimingExpert() const noexcept { return mTimingExpert.get(); }
  const nQVFENNDX100::iOutputDMADataTransferExpert* outputDMAExpert() const noexcept { return mDMAExpert.get(); }
  const nQVKORAX100::iOutputDataTransferSubExpert* outputSubExpert() const noexcept { return mSubExpert.get(); }
  const tSettingsManager<nQVTARNR100::tAORefactorDACSettings>& dacSettings() const noexcept { return mDAC; }
  const tSettingsManager<nQVTARNR100::tAOBankSettings>& bankSettings() const noexcept { return mBank; }
  const tSettingsManager<nQVTARNR100::tAOImmedTransferSettings>& immediateSettings() const noexcept {
    return mImmediate;
  }
  const tSettingsManager<nQVTARNR100::tOutputDMATransferSettings>& dmaSettings() const noexcept { return mDMA; }
  const tSettingsManager<nQVTARNR100::tOutputFIFOTransferSettings>& fifoSettings() const noexcept { return mFIFO; }
  // The first single-point controller settings (kernel side) and the
  // second (user mode, over the mapped I/O).
  const tSettingsManager<nQVTARNR100::tOutputHWTSPControllerSettings>& firstSinglePointSettings() const noexcept {
    return mFirstSinglePoint;
  }
  const tSettingsManager<nQVTARNR100::tOutputHWTSPControllerSettings>& secondSinglePointSettings() const noexcept {
    return mSecondSinglePoint;
  }
  const tSettingsManager<nQVTARNR100::tAORefactorMemoryMappedSettings>& memoryMappedSettings() const noexcept {
    return mMemoryMappedOutput;
  }
  // The "AOMappedIO" settings and those of the subsystem with the stream
  // circuit.
  const nQVKORAX100::tMappedIOSettingsManager& firstMappedIO() const noexcept { return mFirstMappedIO; }
  const nQVKORAX100::tMappedIOSettingsManager& secondMappedIO() const noexcept { return mSecondMappedIO; }
  const tWaitForNextSampleClockExpert* waitExpert() const noexcept { return mWaitExpert.get(); }
  uint32_t isMemoryMapped() const noexcept { return mRun.memoryMapped; }
  const nQVQUIB200::tTerminal& getTerminal() const noexcept { return mTerminal; }
  uint32_t isForwardingTerminals() const noexcept { return mRun.forwardTerminals; }
  int32_t getTransferMode() const noexcept { return mRun.transferMode; }
  uint16_t getBankMask() const noexcept { return mBankMask; }
  uint32_t getBankChanged() const noexcept { return mBankChanged; }
  uint32_t getFIFODivides() const noexcept { return mRun.fifoDivides; }
  uint32_t getHalfFIFODivides() const noexcept { return mRun.halfFIFODivides; }
  size_t channelCount() const noexcept { return mChannels.size(); }
  tAORefactorChannelExpert* channel(size_t i) const noexcept { return mChannels[i]; }
  const nQVTARNRLP100::tProductDescriptorRecord* getProduct() const noexcept { return mProduct; }

 private:
  friend struct tAORefactorDeviceExpertTestAccess;
  // initialize on that product record; null: the record of the device's
  // product identifier.
  void _initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                   const nQVTARNRLP100::tProductDescriptorRecord* product, nQVTRAX100::tStatus2& status);
  bool _usbTransfer() const noexcept;
  bool _dmaMode() const noexcept;
  // Whether the control-operation lists are built for the product's device
  // kind (-50150 for a kind they are not built for).
  bool _familyControls(nQVTRAX100::tStatus2& status) const;
  uint32_t _getChannelNumber(const nQVSTL100::tWString& physicalName, nQVTRAX100::tStatus2& status);
  // The steps of initialize; each of those giving a bool says whether
  // initialize goes on.
  bool _openHardwareConfiguration(nQVTRAX100::tStatus2& status);
  bool _registerAttributes(nQVTRAX100::tStatus2& status);
  void _resetQueryAttributes();
  bool _createTimingExpert(nQVTRAX100::tStatus2& status);
  void _initializeSettings(nQVTRAX100::tStatus2& status);
  bool _initializeTransferExpert(nQVQATA200::iPrimitiveSettingsManager& manager, uint32_t timingID,
                                 nQVTRAX100::tStatus2& status);
  void _initializeBoardPaths(nQVQATA200::iPrimitiveSettingsManager& manager, nQVTRAX100::tStatus2& status);
  // The retriever of the product's calibration data, created and loaded for
  // the first channel; false when createChannel stops.
  bool _loadCalibrationRetriever(nQVTRAX100::tStatus2& status);
  bool _channelNumbers(nQVSTL100::tVector<uint32_t>& out, nQVTRAX100::tStatus2& status);
  void _computeOnboardBufferSize(nQVTRAX100::tStatus2& status);
  // The reset point, first in analyzeChannels: the words one verification
  // and commit choose (mRun), the buffer sizes a commit gives the task, the
  // transfer words it shows on the channels, the verified marks it sets and
  // the DAC and bank lists' stored validation outcome go back to what a
  // fresh expert holds or what the application set now.
  // Kept across uses: the settings managers, deployed settings with their
  // identifiers and comparison points (updated, not re-added, and withdrawn
  // by the next commit of another path); the bank mask and its change, the
  // bank settings' comparison point; the channel-list change flag, which
  // only createChannel and a finished compile set; the grounding strategy's
  // last committed value, which decides its next control; the DMA expert,
  // the data-transfer sub-expert, the stream flavor and the terminal, which
  // each commit of their path configures again; the wait expert; the DAC
  // query answers, which belong to the running task; and what initialize
  // read from the product and the device (the capacities among them, written
  // again into the timing expert's attributes the application did not set).
  void _startFresh(nQVTRAX100::tStatus2& status);
  // The steps of analyzeChannels and compile; each of those giving a bool
  // says whether the caller goes on.
  void _copyFirstChannelWords(tAORefactorChannelExpert& first, nQVTRAX100::tStatus2& status);
  void _compareChannels(bool audio, double firstReference, nQVTRAX100::tStatus2& status);
  bool _checkGroundReference(int32_t timingType, bool audioRules, nQVTRAX100::tStatus2& status);
  void _defaultMemoryMapping(nQVTRAX100::tStatus2& status);
  void _fallBackToProgrammedIO(int32_t timingType, int32_t acquisition, nQVTRAX100::tStatus2& status);
  bool _commitTransferPath(uint32_t hardwareTimed, uint32_t autoUpdate, nQVTRAX100::tStatus2& status);
  void _publishTransferWords(uint32_t bus, nQVTRAX100::tStatus2& status);
  void _commitBufferedTransfer(nQVTRAX100::tStatus2& status);
  // The steps of the buffered path; false when it stops.
  bool _checkBufferedMode(bool mappable, nQVTRAX100::tStatus2& status);
  // Mapped writes (memory mapping 1) on a bus that cannot map them are refused,
  // buffered or not.
  bool _checkMappableBus(bool mappable, nQVTRAX100::tStatus2& status);
  bool _checkUSBWords(uint32_t bus, nQVTRAX100::tStatus2& status);
  bool _commitBufferedTimingRecord(bool dmaMode, uint32_t conditionCode, nQVTRAX100::tStatus2& status);
  void _selectTransferCondition(uint64_t bufferSamples, uint64_t halfBufferSamples, nQVTRAX100::tStatus2& status);
  uint32_t _configureDMATransfer(uint32_t channelCount, nQVTRAX100::tStatus2& status);
  uint32_t _configureDataTransferSubExpert(uint32_t channelCount, nQVTRAX100::tStatus2& status);
  void _commitUnbufferedTransfer(uint32_t hardwareTimed, uint32_t autoUpdate, nQVTRAX100::tStatus2& status);
  void _commitUnbufferedSettings(uint32_t hardwareTimed, uint32_t autoUpdate, nQVTRAX100::tStatus2& status);
  // The steps of the unbuffered path; false when it stops.
  bool _checkUnbufferedMode(nQVTRAX100::tStatus2& status);
  bool _settleMemoryMapping(uint32_t autoUpdate, nQVTRAX100::tStatus2& status);
  bool _commitSoftwareTimedWrites(const nQVSTL100::tVector<uint32_t>& numbers, uint32_t autoUpdate,
                                  uint32_t& primitiveID, nQVOBLA100::tEnvironmentID& environment,
                                  nQVTRAX100::tStatus2& status);
  // The transfer paths a commit chooses, one bit each.
  enum tTransferPath : uint32_t {
    kPathBuffered = 1u << 0,
    kPathSinglePoint = 1u << 1,      // through the kernel-side controller
    kPathUserSinglePoint = 1u << 2,  // through the user-mode controller and the mapped I/O
    kPathFIFO = 1u << 3,
    kPathImmediate = 1u << 4,
    kPathMemoryMapped = 1u << 5,
  };
  // The unbuffered path the task's words choose.
  uint32_t _unbufferedPath() const noexcept;
  // Every settings object of a transfer path with the paths that deploy it.
  template <class F>
  void _forEachPathSettings(F&& visit);
  // Withdraws every settings object the path does not deploy, and the wait
  // expert when the path is not single point, whatever path an earlier
  // commit took.
  void _withdrawOtherPaths(uint32_t path, nQVTRAX100::tStatus2& status);
  // The memory-mapped flag chosen for the task when no channel set its
  // memory mapping and the product maps by itself; unchanged otherwise.
  void _chooseMemoryMapped(bool choose, uint32_t whenNotKernel, nQVTRAX100::tStatus2& status);
  // The single-point and FIFO settings of the unbuffered paths; each gives
  // the primitive identifier and environment the terminal names.
  uint32_t _commitSinglePoint(const nQVSTL100::tVector<uint32_t>& numbers, nQVOBLA100::tEnvironmentID& environment,
                              nQVTRAX100::tStatus2& status);
  uint32_t _commitFIFOTransfer(nQVTRAX100::tStatus2& status);
  void _commitUnbufferedBanks(uint16_t mask, uint32_t entryCode, nQVTRAX100::tStatus2& status);
  // Rebuilds the DAC entries and commits them; the bank mask of the
  // channels.
  uint16_t _rebuildDACSettings(uint32_t code, nQVTRAX100::tStatus2& status);
  void _updateAOBankSettings(uint32_t value, uint16_t mask, uint32_t& changedOut, nQVTRAX100::tStatus2& status);
  void _commitOutputScaling(uint32_t primitiveID, nQVTRAX100::tStatus2& status);
  void _retrieveQuery(nQVQATA200::tAttribute<uint32_t>& value,
                      nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& names, uint32_t& ready,
                      uint32_t code, nQVTRAX100::tStatus2& status);
  void _retrieveList(nQVQATA200::tAttribute<nQVQATA200::tWideStringList>& list,
                     nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& names, uint32_t& ready, uint32_t line,
                     nQVTRAX100::tStatus2& status);

  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVQATA200::iDeviceExpert* mParent = nullptr;
  nQVSTL100::tVector<nQVQATA200::iDeviceExpert*> mChildren;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVTARNR100::tHeapObjectPtr<nQVKELP100::tMHWConfiguration> mHardwareConfiguration;
  nQVSTL100::tWString mDeviceName;
  uint32_t mSimulated = 0;
  nQVHUXO100::tGUID mDeviceGUID;
  nQVOBLA100::tEnvironmentID mE1;
  nQVOBLA100::tEnvironmentID mE2;
  nQVQUIB200::tTerminal mTerminal;
  tGroundDACReferenceCommittalStrategy mGroundReference;

  tMFXAttributeMap mMap;
  nQVQATA200::tAttribute<uint64_t> mBufferSize{nQVTARNR100::nAttributes::kOutputBufferSize};
  nQVQATA200::tAttribute<uint64_t> mOnboardBuffer{nQVTARNR100::nAttributes::kOutputOnboardBuffer};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tRegenerationMode> mRegeneration{nQVTARNR100::nAttributes::kRegenerationMode};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mWriteWaitMode{nQVTARNR100::nAttributes::kWriteWaitMode};
  nQVQATA200::tAttribute<double> mSleepTime{nQVTARNR100::nAttributes::kWriteSleepTime};
  // The DAC primitive answers two per-channel queries (control codes 259 and
  // 260).  For each: the OR of the channels' answers, the names of the
  // channels that answered non-zero, and the list the names are read from
  // once the answers are in.
  nQVQATA200::tAttribute<uint32_t> mFirstQueryAny{nQVTARNR100::nAttributes::kDACFirstQueryAny};
  nQVQATA200::tAttribute<nQVQATA200::tWideStringList> mFirstQueryChannels{
      nQVTARNR100::nAttributes::kDACFirstQueryChannels};
  nQVQATA200::tAttribute<uint32_t> mSecondQueryAny{nQVTARNR100::nAttributes::kDACSecondQueryAny};
  nQVQATA200::tAttribute<nQVQATA200::tWideStringList> mSecondQueryChannels{
      nQVTARNR100::nAttributes::kDACSecondQueryChannels};
  uint32_t mFirstQueryReady = 0;
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> mFirstQueryNames;
  uint32_t mSecondQueryReady = 0;
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> mSecondQueryNames;

  // Set at initialize from the product and the device.
  uint32_t mStorageFlag = 0;
  uint32_t mBanked = 0;
  uint32_t mBytesPerSample = 0;
  uint32_t mFIFOSize = 0;
  // The data-transfer sub-expert's onboard and transfer capacities, which
  // initialize writes into the timing expert's 0x2552 and 0x2553 (only on a
  // device that is not simulated, mCapacitiesWritten).
  uint32_t mCapacities[2] = {0, 0};
  uint32_t mCapacitiesWritten = 0;

  // What one verification and commit choose for the task, set back whole by
  // _startFresh.
  struct tRun {
    // Device-wide words, the copies from the first channel.
    uint32_t filterSwitch = 0;
    uint32_t onboardOnly = 0;  // the samples are regenerated from the onboard buffer
    uint32_t groundPermission = 0;
    uint32_t regenerationAllowed = 1;
    uint32_t memoryMapped = 0;
    uint32_t memoryMappedSet = 0;
    int32_t transferMode = nQVTARNR100::nValues::kTransferMechanismDMA;
    int32_t transferCondition = nQVTARNR100::nValues::kOutputConditionNotFull;
    // The channels' USB transfer size and count, handed on to the
    // transfer as given.
    uint32_t usbTransferSize = 0;
    uint32_t usbTransferCount = 0;
    uint32_t conditionSet = 0;
    uint32_t usbTransferSizeSet = 0;
    uint32_t usbTransferCountSet = 0;
    uint32_t modeSet = 0;
    // The task's path.
    uint32_t singlePoint = 0;
    uint32_t clockedUnbuffered = 0;
    uint32_t fifoDivides = 1;
    uint32_t halfFIFODivides = 1;
    uint32_t forwardTerminals = 0;
  };
  tRun mRun;
  uint32_t mChannelsChanged = 1;
  uint16_t mBankMask = 0;
  uint32_t mBankChanged = 0;

  tSettingsManager<nQVTARNR100::tAORefactorDACSettings> mDAC;
  tSettingsManager<nQVTARNR100::tAOBankSettings> mBank;
  tSettingsManager<nQVTARNR100::tAOImmedTransferSettings> mImmediate;
  tSettingsManager<nQVTARNR100::tOutputDMATransferSettings> mDMA;
  tSettingsManager<nQVTARNR100::tOutputFIFOTransferSettings> mFIFO;
  tSettingsManager<nQVTARNR100::tOutputHWTSPControllerSettings> mFirstSinglePoint;
  tSettingsManager<nQVTARNR100::tAORefactorMemoryMappedSettings> mMemoryMappedOutput;
  tSettingsManager<nQVTARNR100::tOutputHWTSPControllerSettings> mSecondSinglePoint;
  nQVKORAX100::tMappedIOSettingsManager mFirstMappedIO;
  nQVKORAX100::tMappedIOSettingsManager mSecondMappedIO;

  // The parts, last, so that they go first.
  nQVTARNR100::tHeapObjectPtr<nQVSWERVE000::iRoutingFactory> mRoutingFactory;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> mTerminalUtilities;
  nQVTARNR100::tBrokerObjectPtr<tAORefactorTimingExpert> mTimingExpert;
  tOutputDMAExpertPtr mDMAExpert;
  tOutputSubExpertPtr mSubExpert;
  tStreamFlavorPtr mStreamFlavor;
  nQVTARNR100::tBrokerObjectPtr<iAOCalibrationDataRetriever> mRetriever;
  nQVTARNR100::tHeapObjectPtr<tWaitForNextSampleClockExpert> mWaitExpert;
  nQVSTL100::tVector<tAORefactorChannelExpert*> mChannels;
};

}  // namespace nQVTARNX100
