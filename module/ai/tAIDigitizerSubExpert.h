// The analog-input front end of one device as a whole: the digitizer owns
// the scan list (the task's AI channel experts on the device, in scan
// order), creates and removes channel experts for the AI device expert,
// hands the channels' synchronous-scanning protocols to the scanning master,
// checks the scan list when the task compiles, fills one record per
// scan-list group into the scanning front-end settings and deploys them,
// and forwards range and terminal changes committed while the task runs to
// the running front end.
#pragma once

#include <cstdint>

#include "module/ai/iAICalibrationDataRetriever.h"
#include "module/ai/iCommittedAttributeChangeHandler.h"
#include "module/ai/tAIChannelExpert.h"
#include "module/ai/tAIScanList.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/triggers/analogTriggerGroups.h"
#include "module/expertbase/triggers/tAnalogTriggerSourceContext.h"
#include "module/runtime/registration/ownership.h"
#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"
#include "platform/yarru/signalConditioning.h"

namespace nQVTARNX100 {

class tAITimingExpert;

// The analog-trigger record the AI device expert hands to its timing
// expert: the source context of the channel an analog trigger watches
// (range, scaler, channel, channel value and coupling, read by the trigger
// experts), plus the range the channel selected.  compileScanList fills it
// from the source channel and clears the device expert's pointer to it when
// no trigger takes its source from a channel.
struct tAIAnalogTriggerRecord : tAnalogTriggerSourceContext {
  const nQVTARNRLP100::tInterval* interval = nullptr;
};

class tAIDigitizerSubExpert : public iCommittedAttributeChangeHandler, public nQVKEVA100::tHeapObject {
 public:
  static constexpr uint32_t kRangeChangeCode = 4103;
  static constexpr uint32_t kTerminalsChangeCode = 4104;

  // Built even when the status already holds an error (then with empty
  // members).  deviceReference is the device's configuration-store object.
  tAIDigitizerSubExpert(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr deviceReference,
                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                        const nQVSTL100::tWString* deviceName, nQVTRAX100::tStatus2& status);
  tAIDigitizerSubExpert(const tAIDigitizerSubExpert&) = delete;
  tAIDigitizerSubExpert& operator=(const tAIDigitizerSubExpert&) = delete;
  virtual ~tAIDigitizerSubExpert();

  // ---- the AI device expert's operations ----
  // A new channel at the end of the scan list; null (nothing kept) on error.
  tAIChannelExpert* createChannelExpert(const nQVSTL100::tWString& name,
                                        const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                                        iAICalibrationDataRetriever* calibrationRetriever,
                                        nQVQATA200::iChannelExpert* peerChannelExpert, nQVTRAX100::tStatus2& status);
  // Deletes the first channel of that name (case-insensitive); none is no error.
  void removeChannelExpert(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  void configureSynchronousScanning(nQVTRAX100::tStatus2& status);
  // Checks the scan list as a whole, verifies every channel's front end,
  // fills and deploys the front-end settings.  taskWideSlots receive the
  // task-wide values the channels' verification records (0x1821, 0x188C,
  // 0x188B, 0x2A8E, 0x3000, 0x230C, each with its flag); the three source
  // attributes are those of analog triggers whose source is a channel, else
  // null; *analogTriggerRecordInOut is filled from the source channel, or
  // set to null when no trigger watches a channel.
  void compileScanList(uint32_t& channelCountOut, uint32_t& syncModeOut, double& syncPeriodOut, double& holdValueAOut,
                       double& holdValueBOut, tAITaskWideRecord& taskWideSlots, tAITimingExpert* timingExpert,
                       tChannelNameAttribute* startSourceAttr, tChannelNameAttribute* referenceSourceAttr,
                       tChannelNameAttribute* pauseSourceAttr, tAIAnalogTriggerRecord** analogTriggerRecordInOut,
                       uint32_t& repeatCountOut, uint32_t& filterSwitchOut, nQVTRAX100::tStatus2& status);
  uint32_t computeBytesPerScan(tAITimingExpert* timingExpert, nQVTRAX100::tStatus2& status);
  uint32_t computeTransferBytesPerScan(uint32_t flag, int32_t transferMechanism, tAITimingExpert* timingExpert,
                                       nQVTRAX100::tStatus2& status);
  void setTransferAttributes(int32_t transferMechanism, uint32_t userModeMapping, int32_t transferCondition,
                             uint32_t usbTransferSize, uint32_t usbTransferCount, uint32_t requestFIFOLevel,
                             nQVTRAX100::tStatus2& status);
  void assignChannelTimingValues(f64k startOffset, f64k convertPeriod, nQVTRAX100::tStatus2& status);
  // 1 when the scan needs one more sample to keep the transfer aligned.
  uint32_t needsPaddingSample(tAITimingExpert* timingExpert, nQVTRAX100::tStatus2& status);

  // ---- changes committed while the task runs ----
  void changeChannelRange(const nQVSTL100::tWString& channelName, const nQVTARNRLP100::tInterval* interval,
                          nQVTRAX100::tStatus2& status) override;
  void changeChannelTerminals(const nQVSTL100::tWString& channelName, uint32_t positiveInput, uint32_t negativeInput,
                              nQVTRAX100::tStatus2& status) override;
  // The named channel's attribute; null when no channel has that name.
  virtual nQVHUXO100::tObject* getChannelAttribute(nQVVTXA100::tAttributeID attributeId,
                                                   const nQVSTL100::tWString& channelName,
                                                   nQVTRAX100::tStatus2& status);

  // ---- what the device expert and tests read ----
  uint64_t getChannelCount() const noexcept { return mScanList.size(); }
  const tAIScanList& getScanList() const noexcept { return mScanList; }
  const nQVTARNR100::tAIScanningFrontEndSettings& getFrontEndSettings() const noexcept { return mFrontEnd.settings; }
  const tSettingsManager<nQVTARNR100::tAIScanningFrontEndSettings>& getFrontEndSettingsManager() const noexcept {
    return mFrontEnd;
  }
  uint32_t isMultiplexed() const noexcept { return mMultiplexed; }
  uint32_t getDeviceFlag() const noexcept { return mDeviceFlag; }
  uint32_t getRepeatCount() const noexcept { return mRepeatCount; }
  uint32_t getResolvedInputCount() const noexcept { return mResolvedInputCount; }
  nQVYARR100::tSynchronousScanningMaster* getScanningMaster() const noexcept { return mMaster.get(); }
  // The position of the first channel of that name; the channel count with
  // -200486 when there is none.
  uint32_t indexOfChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);

 private:
  // Sets back the front-end records, the resolved input count and the
  // repeat count a compile writes.  Kept across uses: the scan list and its
  // channels (the task's), the front-end settings with their identifier and
  // comparison point (updated, not re-added), the scanning master, and the
  // name of the channel an analog trigger watched (rewritten by each compile
  // that has one, read by nothing else).
  void _startFresh();
  void checkPhysicalChannelUnique(const nQVSTL100::tWString& physicalName, const nQVSTL100::tWString& name,
                                  nQVTRAX100::tStatus2& status);
  void orderChainedProtocols(nQVTRAX100::tStatus2& status);
  static bool lessByPhysicalChannelName(tAIChannelExpert& a, tAIChannelExpert& b);
  void computeSynchronizationFigures(uint32_t n, uint32_t& modeOut, double& periodOut, double& holdAOut,
                                     double& holdBOut, nQVTRAX100::tStatus2& status);
  void checkTriggerSourceChannels(tChannelNameAttribute* start, tChannelNameAttribute* reference,
                                  tChannelNameAttribute* pause, uint32_t n, nQVTRAX100::tStatus2& status);
  void listTriggerSourceNames(nQVSTL100::tVector<nQVSTL100::tWString>& names, nQVTRAX100::tStatus2& status);
  uint32_t computeScanRepeatCount(nQVTRAX100::tStatus2& status);
  void checkAudioChannelMix(const nQVSTL100::tWString& physicalName, nQVTRAX100::tStatus2& status);
  void countAutoZeroConversion(uint32_t& countInOut, nQVTRAX100::tStatus2& status);
  // The record of scan position k and its index among the records,
  // refusing a position with no record of its own (-50150 naming the
  // channel); null with an error.
  nQVTARNR100::tAIScanningFrontEndChannelRecord* _recordOfPosition(uint32_t k, const nQVSTL100::tWString& channelName,
                                                                   uint32_t& recordIndex, nQVTRAX100::tStatus2& status);
  uint32_t _bytesPerScan(uint32_t flag, int32_t transferMechanism, bool storeSizes, tAITimingExpert* timingExpert,
                         nQVTRAX100::tStatus2& status);
  void _readDeviceGUID(nQVVTS000::IvtsObjectEZPtr& device, nQVTRAX100::tStatus2& status);
  tAIScanList::tNode* _findChannel(const nQVSTL100::tWString& name) const;
  const nQVTARNRLP100::tFrontEndCaps* _frontEnd() const noexcept;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  const nQVTARNRLP100::tAIConverterRecord* mConverter = nullptr;
  uint32_t mMultiplexed = 0;
  uint32_t mDeviceFlag = 0;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  const nQVSTL100::tWString* mDeviceName = nullptr;
  uint32_t mResolvedInputCount = 0;
  uint32_t mRepeatCount = 1;
  nQVHUXO100::tGUID mDeviceGUID{};
  // The name of the channel an analog trigger watches, as the trigger
  // record points to it.
  nQVVTXS100::tCaseInsensitiveBasicString mTriggerSourceName;

  // Destroyed in the order opposite to this one: the channels first, then
  // the master, then the settings manager (which gives back a reserved
  // identifier).
  tSettingsManager<nQVTARNR100::tAIScanningFrontEndSettings> mFrontEnd;
  nQVTARNR100::tHeapObjectPtr<nQVYARR100::tSynchronousScanningMaster> mMaster;
  tAIScanList mScanList;
};

}  // namespace nQVTARNX100
