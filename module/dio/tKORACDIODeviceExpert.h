// The device expert of hardware-timed (clocked) digital input and output on
// the timing ASIC's devices.  The framework creates it by class name for the
// clocked digital lines of these products, initializes it with the task and
// the device, adds the channels, compiles the task and collects its control
// operations.
//
// The platform base keeps the line tree, the channel experts and group, the
// capabilities, the immediate settings builder and the stream builder, and
// makes each through the creation hooks this class overrides.  This class
// adds the clocked attributes, the input and output timing experts, the
// digital filter-line manager, the four single-point controller settings
// managers and the routing objects.
//
// The work is split over three files: tKORACDIODeviceExpert.cpp (creation,
// attributes, initialize, queries, export, destruction),
// tKORACDIODeviceExpertCompile.cpp (the compile sequence and its checks) and
// tKORACDIODeviceExpertBuild.cpp (the stream-builder rebuild, the
// single-point settings, the filter lines and the control operations).
#pragma once

#include <cstdint>

#include "module/dio/tCDIOChannelExpert.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tKORACDIODeviceExpertAttributeHash.h"
#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"
#include "module/dio/tKORACDIOInputStreamSettingsBuilder.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputStreamSettingsBuilder.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "module/dio/tKORAProgIOChangeDetectionStreamSettingsBuilder.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/korau/filterLines.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxa/enumerations.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

// The stream kinds the compile sequence chooses and the rebuild makes a
// builder for (kept in the device node).
inline constexpr uint32_t kStreamKindUnbuffered = 0;       // timing type 10390
inline constexpr uint32_t kStreamKindBuffered = 1;         // the direction's stream builder
inline constexpr uint32_t kStreamKindChangeDetection = 2;  // change detection, input builder
inline constexpr uint32_t kStreamKindProgIO = 3;           // change detection, change-detection builder

// The memory mappings of single-point tasks.
inline constexpr uint32_t kKernelModeMapping = 0;
inline constexpr uint32_t kUserModeMapping = 1;

struct tKORACDIODeviceExpertTestAccess;

// The framework's view of one channel the device expert made: its
// attributes and the export of the values an application set, answered by
// the digital channel expert behind it.
class tCDIOChannelHandle final : public nQVQATA200::iChannelExpert, public nQVKEVA100::tHeapObject {
 public:
  explicit tCDIOChannelHandle(nQVWIXO100::tDigChannelExpert& channel) noexcept : mChannel(channel) {}
  ~tCDIOChannelHandle() override;
  void setPeer(nQVQATA200::iChannelExpert* peer) override;
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass& interfaceClass, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryInterfaceViaPeer(const nQVHUXO100::tClass& interfaceClass,
                                             nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  void initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                  nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status) override;
  nQVWIXO100::tDigChannelExpert& channel() const noexcept { return mChannel; }

 private:
  nQVWIXO100::tDigChannelExpert& mChannel;
};

// The routing factory of the product's device kind: the routing library's
// on the task for kind 1, the null factory for any other kind.  Null with
// the error when it cannot be made.
nQVSWERVE000::iRoutingFactory* createRoutingFactoryFor(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                                       nQVQATA200::iTaskFacade& task, nQVTRAX100::tStatus2& status);

class tKORACDIODeviceExpert : public nQVWIXO100::tDigDeviceExpert,
                              public nQVQATA200::iDeviceExpert,
                              public nQVQATA200::iControlProviderExpert {
 public:
  QV_BROKER_CLASS(tKORACDIODeviceExpert);

  using tInputHWTSPManager = tSettingsManager<nQVTARNR100::tInputHWTSPControllerSettings>;
  using tOutputHWTSPManager = tSettingsManager<nQVTARNR100::tOutputHWTSPControllerSettings>;

  tKORACDIODeviceExpert() noexcept;
  // The filter-line manager, the wait and timing experts, the stream
  // builder, the routing object and factory, then the settings managers in
  // reverse order; the base's parts through the destroy hooks.
  ~tKORACDIODeviceExpert() override;

  // Deletes a broker-made object through its own class record; the local
  // outcome is merged into status only when status holds no error.
  static void deleteByClass(nQVHUXO100::tObject* object, nQVTRAX100::tStatus2& status) noexcept;

  // ---- the base's creation hooks ----
  nQVWIXO100::tDigDeviceCapabilities* _createCapabilities(nQVTRAX100::tStatus2& status) override;
  void _destroyCapabilities(nQVWIXO100::tDigDeviceCapabilities* capabilities) override;
  nQVWIXO100::tImmedDigSettingsBuilder* _createImmedSettingsBuilder(nQVTRAX100::tStatus2& status) override;
  void _destroyImmedSettingsBuilder(nQVWIXO100::tImmedDigSettingsBuilder* builder) override;
  nQVWIXO100::tDigChannelExpert* _createChannelExpert(nQVTRAX100::tStatus2& status) override;
  nQVWIXO100::tLineTree* _createLineTree(nQVTRAX100::tStatus2& status) override;
  void _destroyLineTree(nQVWIXO100::tLineTree* lineTree) override;
  nQVWIXO100::tChannelGroup* _createChannelGroup(nQVTRAX100::tStatus2& status) override;
  void _destroyChannelGroup(nQVWIXO100::tChannelGroup* channelGroup) override;
  // The stream builders of the clocked stream kinds, made through the broker
  // by class name (-89000 when missing or of another class).
  virtual tKORACDIOInputStreamSettingsBuilder* _createInputStreamSettingsBuilder(nQVTRAX100::tStatus2& status);
  virtual tKORAProgIOChangeDetectionStreamSettingsBuilder* _createChangeDetectionStreamSettingsBuilder(
      nQVTRAX100::tStatus2& status);
  virtual tKORACDIOOutputStreamSettingsBuilder* _createOutputStreamSettingsBuilder(nQVTRAX100::tStatus2& status);
  // Called at the end of compile; empty here.
  virtual void _afterCompile(nQVTRAX100::tStatus2& status);

  // ---- iDeviceExpertAccessor ----
  nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                            nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                               nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;

  // ---- iDeviceExpert ----
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  void setParentExpert(nQVQATA200::iDeviceExpert* parent, nQVTRAX100::tStatus2& status) override;
  void addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                            const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                            nQVTRAX100::tStatus2& status) override;
  using nQVWIXO100::tDigDeviceExpert::createChannel;
  void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) override;
  void exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void analyzeChannels(nQVTRAX100::tStatus2& status) override;
  void analyzeTiming(nQVTRAX100::tStatus2& status) override;
  // The whole verification and build sequence (the base's compile is not run).
  void compile(nQVTRAX100::tStatus2& status) override;

  // ---- iControlProviderExpert ----
  void addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;

  // ---- what the host and the tests read ----
  const nQVTARNRLP100::tProductDescriptorRecord* getProduct() const noexcept { return mProduct; }
  const nQVHUXO100::tGUID& getDeviceGUID() const noexcept { return mDeviceGUID; }
  const nQVSWERVE000::iRoutingFactory* getRoutingFactory() const noexcept { return mRoutingFactory; }
  tKORACDIOInputTimingExpert* getInputTimingExpert() const noexcept { return mInputTimingExpert; }
  tKORACDIOOutputTimingExpert* getOutputTimingExpert() const noexcept { return mOutputTimingExpert; }
  tWaitForNextSampleClockExpert* getWaitForNextSampleClockExpert() const noexcept { return mWaitExpert; }
  nQVKORAX100::iFilterLineManager* getFilterLineManager() const noexcept { return mFilterLineManager; }
  tCDIODeviceNode* getDeviceNode() const noexcept { return mDeviceNode; }
  tCDIODeviceCapabilities* getClockedCapabilities() const noexcept { return mClockedCapabilities; }
  tKORACDIOImmedDigSettingsBuilder* getImmedDigSettingsBuilder() const noexcept { return mImmedBuilder; }
  tKORACDIOInputStreamSettingsBuilder* getInputStreamBuilder() const noexcept { return mInputStreamBuilder; }
  tKORAProgIOChangeDetectionStreamSettingsBuilder* getChangeDetectionStreamBuilder() const noexcept {
    return mChangeDetectionStreamBuilder;
  }
  tKORACDIOOutputStreamSettingsBuilder* getOutputStreamBuilder() const noexcept { return mOutputStreamBuilder; }
  nQVWIXO100::iDigStreamBuilder* getCurrentStreamBuilder() const noexcept { return mStreamBuilder; }
  const tInputHWTSPManager& kernelInputHWTSP() const noexcept { return mKernelInputHWTSP; }
  const tOutputHWTSPManager& kernelOutputHWTSP() const noexcept { return mKernelOutputHWTSP; }
  const tInputHWTSPManager& userInputHWTSP() const noexcept { return mUserInputHWTSP; }
  const tOutputHWTSPManager& userOutputHWTSP() const noexcept { return mUserOutputHWTSP; }
  uint32_t getUserModeHWTSP() const noexcept { return mUserModeHWTSP; }
  uint32_t getRebuildRequest() const noexcept { return mRebuildRequest; }
  uint32_t getConfigurationDefault() const noexcept { return mConfigurationDefault; }
  uint32_t getFilterSwitch() const noexcept { return mFilterSwitch; }
  uint32_t getSampleWidth() const noexcept { return mSampleWidth; }
  uint32_t getOutputBufferLimit() const noexcept { return mOutputBufferLimit; }
  uint32_t getLaneWidth() const noexcept { return mLaneWidth; }
  uint32_t getLaneIndex() const noexcept { return mLaneIndex; }
  // 1 once initialize has made every part compile and the control
  // operations need.
  uint32_t isComplete() const noexcept { return mComplete; }

 private:
  friend struct tKORACDIODeviceExpertTestAccess;

  // ---- initialize (tKORACDIODeviceExpert.cpp) ----
  void _initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr& device, nQVTRAX100::tStatus2& status);
  void _readConfigurationDefault(nQVTRAX100::tStatus2& status);
  void _initializeHWTSPSettings(nQVTRAX100::tStatus2& status);
  // Records an error and answers false when initialize did not complete
  // (no filter-line manager, no timing experts, settings managers unbound),
  // so compile and the control operations never use missing parts.
  bool _requireComplete(nQVTRAX100::tStatus2& status) const;
  // The channel type of the first channel expert (0 input, 1 output);
  // 0xFFFFFFFF without channels.
  uint32_t _firstChannelType() const noexcept;
  bool _isUSB() const noexcept;
  // Kept across uses: the device node's stream kind with the rebuild
  // request (a builder is made again only when the kind changes or was
  // asked for); the stream, immediate and single-point settings managers
  // with their deployed settings and identifiers (updated, not added again;
  // what this compile does not ask for is withdrawn by the step that would
  // deploy it); the wait expert; the channel group, line tree and
  // capabilities; the configuration default, the filter switch and the
  // data layout (read afresh by every compile before they are used).
  // Sets back what a compile writes: the device attributes a compile
  // derives (back at their defaults unless the application set them), the
  // timing experts' wait mode 0x22EF that the single-point checks coerce
  // and late-check count 0x22ED that the single-point settings raise, and
  // their rate and divisor, which the buffer-size default and the
  // single-point settings read before the timing expert verifies,
  // the device node's task values and whether the single-point settings are
  // user-mapped.
  void _startFresh(nQVTRAX100::tStatus2& status);

  // ---- the compile sequence and its checks (tKORACDIODeviceExpertCompile.cpp) ----
  void _verifyClockedPorts(nQVTRAX100::tStatus2& status);
  void _verifyInputStream(nQVTRAX100::tStatus2& status);
  void _verifyInputBufferSize(nQVTRAX100::tStatus2& status);
  void _defaultInputBufferSize(nQVTRAX100::tStatus2& status);
  void _verifyOutputStream(nQVTRAX100::tStatus2& status);
  void _verifyOutputBufferSize(nQVTRAX100::tStatus2& status);
  void _verifyUnbufferedTransfer(uint32_t acquisitionType, uint32_t timingType, uint64_t bufferSize,
                                 nQVTRAX100::tStatus2& status);
  void _prepareChangeDetection(nQVTRAX100::tStatus2& status);
  // Resolves one change-detection line list: sets flag (0 first, 1 second)
  // of the task's lines it names and the bits of the other lines in masks.
  void _resolveChangeDetectionLines(const tTerminalList& entries, uint32_t flag, nQVSTL100::tVector<uint32_t>& masks,
                                    nQVTRAX100::tStatus2& status);
  void _resolveWaitMode(uint32_t timingType, nQVTRAX100::tStatus2& status);
  bool _isUnbufferedChangeDetection(uint32_t timingType, nQVTRAX100::tStatus2& status);
  // kUserModeMapping or kKernelModeMapping.
  uint32_t _chooseMemoryMapping(nQVTRAX100::tStatus2& status);
  bool _needsInputLayout(nQVTRAX100::tStatus2& status);
  bool _needsOutputLayout(nQVTRAX100::tStatus2& status);
  void _computeDataLayout(nQVTRAX100::tStatus2& status);
  // The single-point checks that precede the set-up of each direction
  // (removing the other direction's kernel settings, the rebuild request,
  // the memory mapping and the wait modes); answer the chosen mapping.
  uint32_t _checkInputHWTSP(nQVTRAX100::tStatus2& status);
  uint32_t _checkOutputHWTSP(nQVTRAX100::tStatus2& status);

  // ---- building (tKORACDIODeviceExpertBuild.cpp) ----
  // Makes the builder of streamKind, wires and builds it in place of the
  // current one, then deploys or withdraws the user-mode single-point
  // settings.
  void _rebuildStreamBuilder(uint32_t streamKind, nQVTRAX100::tStatus2& status);
  void _wireStreamBuilder(nQVTRAX100::tStatus2& status);
  // Deploys the user-mode single-point settings of the direction when this
  // compile maps them in user mode, and withdraws them otherwise; run by
  // every compile, by the rebuild or without one.
  void _commitUserModeHWTSP(uint32_t streamKind, nQVTRAX100::tStatus2& status);
  // The single-point set-up of each direction: the checks above, then the
  // kernel-mode settings, the mapping and the wait expert's target.
  void _setUpInputHWTSP(nQVTRAX100::tStatus2& status);
  void _setUpOutputHWTSP(nQVTRAX100::tStatus2& status);
  void _targetWaitExpert(uint32_t controlID, nQVTRAX100::tStatus2& status);
  void _fillInputHWTSPRecord(nQVTARNR100::tInputHWTSPControllerSettings& settings, nQVTRAX100::tStatus2& status);
  void _fillOutputHWTSPRecord(nQVTARNR100::tOutputHWTSPControllerSettings& settings, nQVTRAX100::tStatus2& status);
  // Hands the device node's filter-line specifications to the managers.
  void _specifyFilterLines(nQVTRAX100::tStatus2& status);
  void _addInputControlOperations(uint32_t operation, nQVQATA200::tControlOperationAdder& adder,
                                  nQVTRAX100::tStatus2& status);
  void _addOutputControlOperations(uint32_t operation, nQVQATA200::tControlOperationAdder& adder,
                                   nQVTRAX100::tStatus2& status);

  // ---- members, in this order ----
  nQVSWERVE000::iRoutingFactory* mRoutingFactory = nullptr;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> mRoutingObject;
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVHUXO100::tGUID mDeviceGUID;
  tMFXAttributeMap mMap;
  nQVQATA200::tAttribute<uint64_t> mInputBufferSize{nQVTARNR100::nAttributes::kBufferSize};
  nQVQATA200::tAttribute<uint64_t> mInputOnboardBuffer{nQVTARNR100::nAttributes::kInputOnboardBuffer};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOverwriteMode> mOverwriteMode{nQVTARNR100::nAttributes::kOverwriteMode};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mInputWaitMode{nQVTARNR100::nAttributes::kReadWaitMode};
  nQVQATA200::tAttribute<double> mInputWaitTime{nQVTARNR100::nAttributes::kReadWaitInterval};
  tKORACDIOImmedDigSettingsBuilder* mImmedBuilder = nullptr;
  tKORACDIOInputStreamSettingsBuilder* mInputStreamBuilder = nullptr;
  tKORAProgIOChangeDetectionStreamSettingsBuilder* mChangeDetectionStreamBuilder = nullptr;
  tKORACDIOInputTimingExpert* mInputTimingExpert = nullptr;
  nQVQATA200::tAttribute<uint64_t> mOutputBufferSize{nQVTARNR100::nAttributes::kOutputBufferSize};
  nQVQATA200::tAttribute<uint64_t> mOutputOnboardBuffer{nQVTARNR100::nAttributes::kOutputOnboardBuffer};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tRegenerationMode> mRegenerationMode{
      nQVTARNR100::nAttributes::kRegenerationMode};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mOutputWaitMode{nQVTARNR100::nAttributes::kWriteWaitMode};
  nQVQATA200::tAttribute<double> mOutputWaitTime{nQVTARNR100::nAttributes::kWriteSleepTime};
  nQVQATA200::tAttribute<uint32_t> mSinglePointValue{nQVTARNR100::nAttributes::kSinglePointValue};
  tKORACDIOOutputStreamSettingsBuilder* mOutputStreamBuilder = nullptr;
  tKORACDIOOutputTimingExpert* mOutputTimingExpert = nullptr;
  tInputHWTSPManager mKernelInputHWTSP;
  tOutputHWTSPManager mKernelOutputHWTSP;
  tInputHWTSPManager mUserInputHWTSP;
  tOutputHWTSPManager mUserOutputHWTSP;
  uint32_t mUserModeHWTSP = 0;
  uint32_t mRebuildRequest = 0;
  tWaitForNextSampleClockExpert* mWaitExpert = nullptr;
  tCDIODeviceCapabilities* mClockedCapabilities = nullptr;
  tCDIODeviceNode* mDeviceNode = nullptr;
  nQVKORAX100::iFilterLineManager* mFilterLineManager = nullptr;
  uint32_t mConfigurationDefault = 0;
  uint32_t mFilterSwitch = 0;
  uint32_t mSampleWidth = 0;
  uint32_t mOutputBufferLimit = 0;
  uint32_t mLaneWidth = 0;
  uint32_t mLaneIndex = 0;

  // The platform base keeps its stream builder to itself; this class
  // replaces it on every rebuild and keeps its own pointer.
  nQVWIXO100::iDigStreamBuilder* mStreamBuilder = nullptr;
  nQVQATA200::iDeviceExpert* mParent = nullptr;
  nQVSTL100::tVector<tCDIOChannelHandle*> mChannelHandles;
  // 1 once initialize completed; the compile flag (1 from the first compile).
  uint32_t mComplete = 0;
  uint32_t mCompileFlag = 0;

  // ---- compile-sequence state ----
  // The parts of the compile in progress and the building steps its checks
  // call (tKORACDIODeviceExpertCompile.cpp); null outside compile.
  struct tCompileRun;
  tCompileRun* mCompileRun = nullptr;
  // ---- end of compile-sequence state ----
};

}  // namespace nQVTARNX100
