// The expert of one analog-input channel of a task: it owns the channel's
// attributes and sub-experts, answers attribute look-ups for the channel,
// verifies the channel against the task and its device, and scales raw ADC
// codes to engineering units and back.
#pragma once

#include <cstdint>

#include "module/ai/aiTransferDecision.h"
#include "module/ai/iAICalibrationDataRetriever.h"
#include "module/ai/iCommittedAttributeChangeHandler.h"
#include "module/ai/tAIAutoZeroSubExpert.h"
#include "module/ai/tAIExcitationSubExpert.h"
#include "module/ai/tAIFrontEndSubExperts.h"
#include "module/ai/tAIIntervalSubExpert.h"
#include "module/ai/tAITerminalSubExpert.h"
#include "module/ai/tAIWiringSubExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/runtime/registration/ownership.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/quib/scaleExpressions.h"
#include "platform/yarru/signalConditioning.h"

namespace nQVTARNX100 {

// The fields of a channel's record in the scanning front-end settings that
// verification writes.
struct tAIFrontEndChannelRecord {
  uint32_t attributeValue = 0;
  const nQVTARNRLP100::tInterval* interval = nullptr;
  uint32_t negativeInput = 0;
  uint32_t positiveInput = 0;
  uint32_t coupling = 0;
  uint32_t filterEnable = 0;
  uint32_t filterSetting = 0;
  uint32_t muxIndex = 0;
  uint32_t autoZeroIndex = 0;
  uint32_t bridgeIndex = 4;
  uint32_t bridgeValue = 0;
  uint32_t groundCoupling = 0;
  const void* excitationOption = nullptr;
  uint32_t measurementTypeIndex = 41;
  uint32_t resistanceValue = 0;
};

// The task-wide values of one verification pass: the first channel records
// them, later channels compare.
struct tAITaskWideRecord {
  uint32_t isFirst = 1;
  tAITransferValues transfer;
  uint32_t filterSet = 0;
  uint32_t filterEnable = 0;
  nQVVTXS100::tCaseInsensitiveBasicString inputSource;
  const void* excitationOption = nullptr;
  uint32_t autoZeroMode = 0;
  uint32_t filterSwitch = 0;  // equal on every channel
};

class tAIChannelExpert final : public tScalingChannelExpert, public virtual nQVQUIB200::iInputProviderExpert {
 public:
  QV_BROKER_CLASS(tAIChannelExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  tAIChannelExpert() noexcept;
  tAIChannelExpert(nQVQATA200::iTaskFacade* taskContext, iCommittedAttributeChangeHandler* digitizer,
                   nQVQATA200::iChannelExpert* parentProvider, tAIChannelExpert* firstChannel,
                   const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                   const nQVTARNRLP100::tProductDescriptorRecord* productRecord, iAICalibrationDataRetriever* retriever,
                   uint32_t deviceFlag, const nQVSTL100::tWString* deviceIdentifier, nQVTRAX100::tStatus2& status);
  ~tAIChannelExpert() override;

  // ---- the channel ----
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // The channel's own attributes (its map's and its wiring's) that it
  // answers for its product and measurement, in the hashes' order.
  void enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status) override;
  nQVQATA200::tAttributeBase* getAttributeObject(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                         nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  void getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& changed,
                          nQVTRAX100::tStatus2& status) override;

  // ---- scaling ----
  // Raw code to engineering units and back; clipToRange non-zero clips a
  // value outside the channel's range to its ends, zero reports -200077.
  double scaleValue(double value, uint32_t reserved, uint32_t clipToRange, uint32_t* unused,
                    nQVTRAX100::tStatus2& status) override;
  double unscaleValue(double value, uint32_t reserved, uint32_t clipToRange, uint32_t* unused,
                      nQVTRAX100::tStatus2& status) override;
  void getScalingParameters(const nQVTARNRLP100::tInterval** intervalOut, double* gainOut, double* offsetOut,
                            nQVQATA200::iChannelExpertScaler** scalerOut, tF64kRange* rangeOut,
                            nQVTRAX100::tStatus2& status);
  void ensureWiring(nQVTRAX100::tStatus2& status);

  // ---- verification ----
  void verifyFrontEnd(tAIFrontEndChannelRecord& record, tAITaskWideRecord& taskWide,
                      nQVQATA200::iChannelExpertScaler** scalerOut, tF64kRange* rangeOut, uint32_t* muxIndexOut,
                      int32_t* couplingOut, const nQVTARNRLP100::tInterval** intervalOut, uint32_t sampleTimingFlag,
                      nQVTRAX100::tStatus2& status);
  void verifyTaskWideAttributes(tAITaskWideRecord& taskWide, nQVTRAX100::tStatus2& status);
  void updateChannelTimingValue(f64k& value, nQVTRAX100::tStatus2& status);
  // Builds the expression chain that turns the channel's raw samples into
  // volts (while an input of the scaling may have changed) and advances
  // byteOffset past the channel's sample.
  void commitScaling(const uint32_t* rawParameter, uint32_t* byteOffset, nQVTRAX100::tStatus2& status);
  uint32_t sharesFrontEndSettings(tAIChannelExpert& other, nQVTRAX100::tStatus2& status);

  // ---- signal conditioning ----
  // The protocols through which a signal-conditioning accessory scans with
  // the channel, created on an accessory's first query; the synchronous
  // one then decides the channel's inputs.  Null when creation failed.
  nQVYARR100::iSynchronousScanningProtocol* querySynchronousScanningProtocol(nQVTRAX100::tStatus2& status);
  nQVYARR100::iTrackHoldProtocol* queryTrackHoldProtocol(nQVTRAX100::tStatus2& status);
  // The protocols created so far (null before the first query).
  nQVYARR100::tSynchronousScanningProtocol* synchronousScanningProtocol() const noexcept { return mSyncProtocol.get(); }
  nQVYARR100::tTrackHoldProtocol* trackHoldProtocol() const noexcept { return mTrackHold.get(); }

  // ---- what the digitizer reads and writes ----
  // The effective transfer values the device expert settled for the task;
  // only copies that differ change, and no committal strategy runs.
  void setTransferValues(int32_t transferMechanism, uint32_t userModeMapping, int32_t transferCondition,
                         uint32_t usbTransferSize, uint32_t usbTransferCount, uint32_t requestFIFOLevel,
                         nQVTRAX100::tStatus2& status);
  void setRawSampleSize(uint32_t bytes) noexcept { mRawSampleSize = bytes; }
  uint32_t getRawSampleSize() const noexcept { return mRawSampleSize; }
  uint32_t isPlaceholder() const noexcept { return mPlaceholder; }
  uint32_t isLeftJustified() const noexcept { return mLeftJustified; }
  double getLeftJustificationDivisor() const noexcept { return mLeftJustificationDivisor; }
  tAITerminalSubExpert& terminal() noexcept { return mTerminal; }
  tAIIntervalSubExpert& interval() noexcept { return mInterval; }
  tAIAutoZeroSubExpert& autoZero() noexcept { return mAutoZero; }
  tAIFilterSubExpert& filter() noexcept { return mFilter; }
  tAICouplingSubExpert& coupling() noexcept { return mCoupling; }
  tAIExcitationSubExpert& excitation() noexcept { return mExcitation; }
  tMFXAttributeMap& map() noexcept { return mMap; }
  const nQVTARNRLP100::tProductDescriptorRecord* getProductRecord() const noexcept { return mProduct; }

 private:
  // The attribute the channel itself answers for the identifier, or null
  // (the parent is not asked).
  nQVQATA200::tAttributeBase* _ownAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);
  void _construct(nQVQATA200::iTaskFacade* taskContext, iCommittedAttributeChangeHandler* digitizer,
                  tAIChannelExpert* firstChannel, const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                  uint32_t deviceFlag, nQVTRAX100::tStatus2& status);
  void _registerOwnAttributes(nQVTRAX100::tStatus2& status);
  void _reportMismatch(nQVTRAX100::tStatus2& status, nQVQATA200::tAttribute<int32_t>& attribute, uint32_t line);
  void _reportMismatch(nQVTRAX100::tStatus2& status, nQVQATA200::tAttribute<uint32_t>& attribute, uint32_t line);
  bool _rangeCheck(double y, const tF64kRange& range, uint32_t clipToRange, double& result,
                   nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tFrontEndCaps* _frontEnd() const noexcept;
  // Kept across uses: the transfer values the channel was made with; the
  // excitation's last choice with its key (a cache keyed on every input of
  // it), whose option the next compile's front-end record carries (so the
  // first compile deploys excitation kind 0 and later ones the choice, as
  // the step order gives); the interval's selection and the scaling change
  // mark (compared with each compile's); the scan offset the driver set
  // with its comparison; the wiring and protocol objects made on first use;
  // every value the application set.
  void _startFresh(nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  const nQVSTL100::tWString* mDeviceIdentifier = nullptr;
  tAIAutoZeroSubExpert mAutoZero;
  tAITerminalSubExpert mTerminal;
  tAICouplingSubExpert mCoupling;
  tAIResistanceSubExpert mResistance;
  tAIBridgeSubExpert mBridge;
  tAIFilterSubExpert mFilter;
  tAIExcitationSubExpert mExcitation;
  tAIIntervalSubExpert mInterval;
  tMFXAttributeMap mMap;

  using tString = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
  tString mColdJunctionChannel;
  nQVQATA200::tAttribute<double> mOffsetAdjustment;
  tString mSharedChannelString;                    // the string every channel expert carries
  nQVQATA200::tAttribute<uint32_t> mFilterSwitch;  // one value for every channel of the task
  nQVQATA200::tAttributeEnum<nQVVTXA100::tChannelType> mChannelType;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tCJCCapability> mColdJunctionCapability;
  nQVQATA200::tAttribute<int32_t> mRangeInitializerInteger;  // set by the connector's range initializer
  nQVQATA200::tAttribute<uint32_t> mHeldOnly;                // held for the framework, read by nothing here
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDataTransferActiveTransferMode> mTransferMechanism;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tInputDataTransferCondition> mTransferCondition;
  nQVQATA200::tAttribute<uint32_t> mRequestFIFOLevel;  // FIFO level of request condition 1
  nQVQATA200::tAttribute<uint32_t> mScanListValue;     // copied into the front-end record
  nQVQATA200::tAttribute<uint32_t> mMemoryMappedTransfer;
  nQVQATA200::tAttribute<uint32_t> mFirstChannelValue;     // copied from the task's first channel
  nQVQATA200::tAttribute<double> mRangeInitializerDouble;  // set by the connector's range initializer
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAINativeUnits> mNativeUnits;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDataJustification> mDataJustification;
  nQVQATA200::tAttribute<uint32_t> mProductConstant;  // a per-product constant nothing here reads
  nQVQATA200::tAttribute<nQVQATA200::tDoubleVector> mCalibrationCoefficients;
  tString mSensorRangeInitializer;
  nQVQATA200::tAttribute<double> mScanOffset;  // the channel's offset within the scan
  nQVQATA200::tAttribute<uint32_t> mUSBTransferSize;
  nQVQATA200::tAttribute<uint32_t> mUSBTransferCount;
  nQVQATA200::tAttribute<uint32_t> mParticipation;  // 0: no part in the task-wide checks

  // The expression chain: the data specification, the polynomial of the
  // calibration coefficients over it, and the linear correction over that
  // when the excitation asks for one.
  nQVQUIB200::tInputDataSpecification mDataSpecification;
  nQVQUIB200::tInputPolynomialScaleExpression mPolynomial;
  nQVQUIB200::tInputLinearScaleExpression mLinearCorrection;
  const nQVQUIB200::iInputExpression* mInputExpression = nullptr;
  nQVSTL100::tVector<double> mCoefficients;

  // The transfer values the channel was made with (the task's first
  // channel's, for a later channel), which _startFresh gives back to those
  // the application did not set.
  struct tConstructedTransfer {
    int32_t mechanism = 0;
    uint32_t userModeMapping = 0;
    int32_t condition = 0;
    uint32_t usbTransferSize = 0;
    uint32_t usbTransferCount = 0;
    uint32_t requestFIFOLevel = 0;
  };
  tConstructedTransfer mConstructedTransfer;
  uint32_t mScalingChanged = 1;
  uint32_t mRawSampleSize = 0;
  double mLeftJustificationDivisor = 1.0;
  uint32_t mLeftJustified = 0;
  uint32_t mDeviceFlag = 0;
  uint32_t mPlaceholder = 0;
  uint32_t mPeerScalerBound = 0;
  iAICalibrationDataRetriever* mRetriever = nullptr;
  // Created on the first look-up of a wiring attribute; owned.
  tAIWiringSubExpert* mWiring = nullptr;
  // Created on an accessory's first query; the track-and-hold protocol goes
  // before the synchronous one.
  nQVTARNR100::tHeapObjectPtr<nQVYARR100::tSynchronousScanningProtocol> mSyncProtocol;
  nQVTARNR100::tHeapObjectPtr<nQVYARR100::tTrackHoldProtocol> mTrackHold;
};

}  // namespace nQVTARNX100
