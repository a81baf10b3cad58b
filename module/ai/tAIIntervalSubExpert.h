// The range attributes of an analog-input channel and the choice of the
// hardware input range: from the minimum and maximum an application asks for
// (or an explicit range low and high) it selects one caps interval among
// those the product's constraint rules allow for the channel, coerces the
// channel's limits to what that range delivers and derives the code width
// (volts per ADC code) of the channel's scaling.  It is also the committal
// strategy of range low and high where the product allows run-time range
// changes.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/ai/iCommittedAttributeChangeHandler.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tAIIntervalSubExpert : public virtual nQVQATA200::iAttributeCommittalStrategy, public nQVKEVA100::tHeapObject {
 public:
  tAIIntervalSubExpert() noexcept;
  ~tAIIntervalSubExpert() override = default;
  tAIIntervalSubExpert(const tAIIntervalSubExpert&) = delete;
  tAIIntervalSubExpert& operator=(const tAIIntervalSubExpert&) = delete;

  void initialize(tMFXAttributeMap& attributeMap, nQVQATA200::iTaskFacade* taskFacade,
                  const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  iCommittedAttributeChangeHandler* changeHandler, const nQVSTL100::tWString* channelName,
                  uint32_t deviceFlag, nQVTRAX100::tStatus2& status);

  bool isCurrent(nQVTRAX100::tStatus2& status);
  bool sameRange(tAIIntervalSubExpert& other, nQVTRAX100::tStatus2& status);
  // The four outputs are optional.  channelExpert checks the requested
  // limits against what the selection allows (skipped when null).
  void selectRange(const nQVTARNRLP100::tInterval** intervalOut, double* codeWidthOut, double* offsetOut,
                   uint32_t measurementClass, tScalingChannelExpert* channelExpert, uint32_t bridgeIndex,
                   const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord, uint32_t measurementTypeIndex,
                   uint32_t terminalConfigurationIndex, uint32_t adcBits, tF64kRange* rangeOut,
                   nQVTRAX100::tStatus2& status);
  uint32_t commit(nQVQATA200::tAttributeBase& attribute, nQVTRAX100::tStatus2& status) override;

  // Written by the excitation sub-expert.
  void setLinearCorrection(uint32_t flag, double requestedGain, double gain) noexcept {
    mLinearCorrectionFlag = flag;
    mRequestedLinearCorrectionGain = requestedGain;
    mLinearCorrectionGain = gain;
  }
  uint32_t& linearCorrectionFlag() noexcept { return mLinearCorrectionFlag; }
  double& requestedLinearCorrectionGain() noexcept { return mRequestedLinearCorrectionGain; }
  double& linearCorrectionGain() noexcept { return mLinearCorrectionGain; }
  // Whether the linear correction applies: the flag is set and the gain the
  // requested limits are divided by is not 0 (a gain of 0 counts as no
  // correction rather than dividing by it).
  bool isLinearCorrectionActive() const noexcept {
    return mLinearCorrectionFlag != 0 && mRequestedLinearCorrectionGain != 0.0;
  }

  const nQVTARNRLP100::tInterval* getSelectedInterval() const noexcept { return mSelected; }
  double getCodeWidth() const noexcept { return mCodeWidth; }
  double getOffset() const noexcept { return mOffset; }
  uint32_t isInvertedFlag() const noexcept { return mInverted; }

  nQVQATA200::tAttribute<double>& minimumValue() noexcept { return mMinimum; }
  nQVQATA200::tAttribute<double>& maximumValue() noexcept { return mMaximum; }
  nQVQATA200::tAttribute<double>& rangeLow() noexcept { return mRangeLow; }
  nQVQATA200::tAttribute<double>& rangeHigh() noexcept { return mRangeHigh; }
  nQVQATA200::tAttribute<double>& scaledLimitLow() noexcept { return mScaledLow; }
  nQVQATA200::tAttribute<double>& scaledLimitHigh() noexcept { return mScaledHigh; }

  // The 0 V to 0 V interval that stands for "nothing selected".
  static const nQVTARNRLP100::tInterval kNoInterval;

 private:
  struct tLimits {
    double low;
    double high;
  };
  void _chooseInterval(tF64kRange& result, double requestedLow, double requestedHigh,
                       const nQVTARNRLP100::tInterval*& selectedOut, tLimits& limits, nQVTRAX100::tStatus2& status);
  tLimits _computeLimits() const;
  uint32_t _rangeUnitCode(nQVTRAX100::tStatus2& status) const;
  bool _bridgeInOhms() const;
  void _reportRequestedRange(uint32_t line, nQVQATA200::tAttribute<double>& first,
                             nQVQATA200::tAttribute<double>& second, nQVTRAX100::tStatus2& status);
  void _reselectForCommit(double low, double high, nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tFrontEndCaps* _frontEnd() const noexcept;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  const nQVTARNRLP100::tAIBridgeRecord* mBridge = nullptr;
  tMFXAttributeMap* mMap = nullptr;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  iCommittedAttributeChangeHandler* mChangeHandler = nullptr;
  uint32_t mMeasurementClass = 4;
  nQVQATA200::tAttribute<double> mMinimum;
  nQVQATA200::tAttribute<double> mMaximum;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tVoltageUnits> mUnits;
  nQVQATA200::tAttribute<double> mScaledLow;
  nQVQATA200::tAttribute<double> mScaledHigh;
  nQVQATA200::tAttribute<double> mRangeLow;
  nQVQATA200::tAttribute<double> mRangeHigh;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tResolutionType> mResolutionType;
  nQVQATA200::tAttribute<double> mResolution;
  uint32_t mLinearCorrectionFlag = 0;
  double mRequestedLinearCorrectionGain = 0.0;
  double mLinearCorrectionGain = 0.0;
  uint32_t mInverted = 0;
  const nQVTARNRLP100::tInterval* mSelected = nullptr;
  double mOffset = 0.0;
  double mCodeWidth = 0.0;
  uint32_t mDeviceFlag = 0;
  const nQVSTL100::tWString* mChannelName = nullptr;
  uint32_t mBridgeIndex = 4;
  nQVTARNRLP100::tAIChannelRecord mRecord{};
  uint32_t mMeasurementTypeIndex = 41;
  uint32_t mTerminalConfigurationIndex = 5;
  // Kept across uses: the last selection, which stands while its attributes
  // keep their verified marks and every other input of it is unchanged.
  struct tSelectionInputs {
    uint32_t measurementClass = 0;
    uint32_t bridgeIndex = 0;
    const nQVTARNRLP100::tAIChannelRecord* record = nullptr;
    uint32_t measurementTypeIndex = 0;
    uint32_t terminalConfigurationIndex = 0;
    uint32_t adcBits = 0;
    uint32_t deviceFlag = 0;
    uint32_t linearCorrectionFlag = 0;
    double requestedLinearCorrectionGain = 0.0;
    double linearCorrectionGain = 0.0;
    bool operator==(const tSelectionInputs&) const = default;
  };
  tSelectionInputs mSelectedFor;
  bool mSelectionStands = false;
};

}  // namespace nQVTARNX100
