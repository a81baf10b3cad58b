// The channel expert of a multimeter channel: it owns the channel's
// attributes, resolves identifiers for the framework, chooses the range of
// the product's multimeter range table that serves the requested
// measurement, checks the excitation, coupling and calibration switches,
// hands the device side the index of the chosen range, converts between
// reading codes and values in the range's units, and hands out the scaling
// expression a product's subclass builds.
#pragma once

#include <cstdint>

#include "module/ai/tAITerminalSubExpert.h"
#include "module/ai/tAIWiringSubExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/quib/scaleExpressions.h"
#include "platform/vtxfu/vtxa/enumerations.h"

namespace nQVTARNX100 {

// An input stage for subclasses that measure resistance: the inner stage's
// resistance corrected for the leakage conductance of its parameter.  No
// channel of the student device uses it.
class tInputResistanceScaleExpression final : public nQVQUIB200::iInputExpression {
 public:
  tInputResistanceScaleExpression() noexcept = default;
  void setParameter(double parameter) noexcept { mParameter = parameter; }
  void setInputPtr(const nQVQUIB200::iInputExpression* input) noexcept { mInput = input; }
  double getParameter() const noexcept { return mParameter; }
  const nQVQUIB200::iInputExpression* getInputPtr() const noexcept { return mInput; }
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;
  // The platform's leakage scaler around the inner stage's scaler; null
  // when the status holds an error.
  nQVPLOV100::iScaler* createScaler(nQVTRAX100::tStatus2& status) const override;

 private:
  double mParameter = 0.0;
  const nQVQUIB200::iInputExpression* mInput = nullptr;
};

class tDMMChannelExpert : public tScalingChannelExpert, public virtual nQVQUIB200::iInputProviderExpert {
 public:
  QV_BROKER_CLASS(tDMMChannelExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;
  using tChannelExpertScaler::scale;

  // Identifiers the rules below read.
  static constexpr uint32_t kUsageTypeID = 1685;
  static constexpr uint32_t kCouplingID = 100;
  static constexpr uint32_t kCalibrationSwitchID = 0x2FF8;
  static constexpr uint32_t kLowResistanceID = 0x3051;
  static constexpr uint32_t kPeerScaleID = 6131;

  // Attribute objects without identifiers, nothing registered.
  tDMMChannelExpert() noexcept;
  tDMMChannelExpert(nQVQATA200::iTaskFacade* taskFacade, nQVQATA200::iChannelExpert* parent,
                    const nQVSTL100::tWString& channelName,
                    const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                    const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t dataFormatSelector,
                    nQVTRAX100::tStatus2& status);
  ~tDMMChannelExpert() override;

  // ---- the channel ----
  // Forwarded to the parent provider (null without one).
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                         nQVTRAX100::tStatus2& status) override;

  // Selects the range, checks excitation, coupling and the calibration
  // switches, and gives the table's index of the selected range.
  void verifyAndGetRangeIndex(uint32_t& rangeIndex, nQVTRAX100::tStatus2& status);
  // Builds the data specification and the expression chain; the byte
  // offset grows by the reading's size.
  virtual void configureInputExpression(const uint32_t& primitiveID, uint32_t& byteOffset,
                                        nQVTRAX100::tStatus2& status) = 0;

  // The chain's head; changed becomes 1 (once) after the chain or the range changed.
  const nQVQUIB200::iInputExpression* getScaledInputExpression(uint32_t& changed, nQVTRAX100::tStatus2& status);
  void getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                          nQVTRAX100::tStatus2& status) override;

  // ---- reading codes and range values ----
  double scale(double value, uint32_t unused, uint32_t coerce, uint32_t* unusedOut, nQVTRAX100::tStatus2& status);
  double unscale(double value, uint32_t unused, uint32_t coerce, uint32_t* unusedOut, nQVTRAX100::tStatus2& status);
  double scaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                    nQVTRAX100::tStatus2& status) override {
    return scale(value, selector, option, flagOut, status);
  }
  double unscaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                      nQVTRAX100::tStatus2& status) override {
    return unscale(value, selector, option, flagOut, status);
  }

  // ---- what the device side and the tests read ----
  tMFXAttributeMap& map() noexcept { return mMap; }
  const nQVTARNRLP100::tInterval* getSelectedRange() const noexcept { return mSelectedRange; }
  double getScaleFactor() const noexcept { return mScaleFactor; }
  uint32_t getRangeUnitCode() const noexcept { return mRangeUnitCode; }
  uint32_t getConverterResolution() const noexcept { return mConverterResolution; }
  const nQVSTL100::tWString& getPhysicalChannelName() const noexcept { return mPhysicalChannelName; }
  const tAIWiringSubExpert* getWiringSubExpert() const noexcept { return mWiring; }
  nQVQATA200::tAttribute<uint32_t>& calibrationSwitch() noexcept { return mApplyCalibration; }
  const nQVQUIB200::tInputPolynomialScaleExpression& polynomialExpression() const noexcept { return mPolynomial; }
  const nQVQUIB200::tInputLinearScaleExpression& linearExpression() const noexcept { return mLinear; }

 protected:
  void _computeRange(double* codeWidth, tF64kRange* range, nQVTRAX100::tStatus2& status);
  void _verifyExcitation(const nQVTARNRLP100::tInterval* selected, nQVTRAX100::tStatus2& status);
  uint32_t _isExcitationInUse(nQVTRAX100::tStatus2& status) const;
  void _reportMinimumNotBelowMaximum(nQVTRAX100::tStatus2& status, nQVQATA200::tAttribute<double>& minimum,
                                     nQVQATA200::tAttribute<double>& maximum);
  void _checkRange(double& value, const tF64kRange& range, uint32_t coerce, nQVTRAX100::tStatus2& status) const;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVSTL100::tWString mPhysicalChannelName;
  tMFXAttributeMap mMap;

  template <class E>
  using tEnum = nQVQATA200::tAttributeEnum<E>;
  using tString = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

  tEnum<nQVVTXA100::tChannelType> mChannelType;
  nQVQATA200::tAttribute<double> mMinimum;    // minimum, scaled units
  nQVQATA200::tAttribute<double> mMaximum;    // maximum, scaled units
  nQVQATA200::tAttribute<double> mRangeLow;   // range low
  nQVQATA200::tAttribute<double> mRangeHigh;  // range high
  nQVQATA200::tAttribute<nQVQATA200::tDoubleVector> mCalibrationCoefficients;
  tEnum<nQVVTXA100::tCoupling> mCoupling;
  tEnum<nQVVTXA100::tResolutionType> mResolutionType;
  nQVQATA200::tAttribute<double> mResolution;
  nQVQATA200::tAttribute<uint32_t> mProductConstant;  // a per-product constant nothing here reads
  tEnum<nQVVTXA100::tDataJustification> mDataJustification;
  tEnum<nQVVTXA100::tDataTransferActiveTransferMode> mTransferMechanism;
  nQVQATA200::tAttribute<uint32_t> mMemoryMappedTransfer;
  nQVQATA200::tAttribute<double> mScanOffset;       // the channel's offset within the scan
  tString mSharedChannelString;                     // the string every channel expert carries
  nQVQATA200::tAttribute<uint32_t> mParticipation;  // 0: no part in the task-wide checks
  nQVQATA200::tAttribute<uint32_t> mHeldOnly;       // held for the framework, read by nothing here
  tString mSensorRangeInitializer;
  tEnum<nQVVTXA100::tExcitationSource> mExcitationSource;
  nQVQATA200::tAttribute<double> mExcitationValue;
  tEnum<nQVVTXA100::tExcitationVoltageOrCurrent> mExcitationVoltageOrCurrent;
  nQVQATA200::tAttribute<uint32_t> mApplyCalibration;   // the reading supervisor applies the calibration
  nQVQATA200::tAttribute<uint32_t> mLowResistanceMode;  // the low-resistance mode of [0, 200] ohm

  nQVQUIB200::tInputPolynomialScaleExpression mPolynomial;
  nQVQUIB200::tInputLinearScaleExpression mLinear;
  tInputResistanceScaleExpression mResistance;
  const nQVQUIB200::iInputExpression* mCurrentExpression = nullptr;
  nQVQUIB200::tInputDataSpecification mDataSpecification;
  uint32_t mExpressionChanged = 1;
  uint32_t mSampleSize = 4;
  uint32_t mConverterResolution = 0;
  // Kept across uses: the range computation's result (the selected range,
  // the scale factor, the range unit code and the four range attributes'
  // effective values) stands while the verified flags of every input it is
  // computed from are set (the range attributes, the usage type, 6132, 6133
  // and 12369); the excitation check's result stands while that range
  // result is the one it was checked against and 6132 and 6133 are
  // verified; a check made again starts from the application's 6133.  A
  // verification writes nothing else that a later one reads.
  const nQVTARNRLP100::tInterval* mSelectedRange = nullptr;
  double mScaleFactor = 1.0;
  uint32_t mRangeUnitCode = 0;
  // 1 once the excitation check passed against the present range result;
  // a range computation that computes afresh clears it.
  uint32_t mExcitationCheckedForRange = 0;
  uint32_t mDataFormatSelector = 0;
  tAIWiringSubExpert* mWiring = nullptr;  // owned; made on first use
  tAITerminalSubExpert mTerminal;

 private:
  void _ensureWiring(nQVTRAX100::tStatus2& status);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI>* _usageType(nQVTRAX100::tStatus2& status);
  double _peerScaleFactor(nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
