// The expert of one analog-output channel of a task: it owns the channel's
// attributes, answers attribute look-ups for the framework, decides the
// channel's DAC reference, offset and output range from what the
// application set, and at commit hands the device expert the channel's DAC
// settings entry and builds the chain of output expressions that turns volts
// into DAC codes.
#pragma once

#include <cstdint>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/expertbase/iAOCalibrationDataRetriever.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/huxou/tGUID.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/vtxfu/vtxa/enumerations.h"

namespace nQVTARNX100 {

class tAORefactorChannelExpert final : public tScalingChannelExpert, public virtual nQVQUIB200::iOutputProviderExpert {
 public:
  QV_BROKER_CLASS(tAORefactorChannelExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  // DAC source codes of the internal references and of ground.
  static constexpr uint32_t kCodeInternal10V = 0;
  static constexpr uint32_t kCodeGround = 7;

  // Attribute objects without identifiers' values, the map not bound.
  tAORefactorChannelExpert() noexcept;
  tAORefactorChannelExpert(nQVQATA200::iTaskFacade* taskFacade, const nQVTARNRLP100::tProductDescriptorRecord* product,
                           const nQVHUXO100::tGUID& device, nQVQATA200::iChannelExpert* parent,
                           tAORefactorChannelExpert* firstChannel, const nQVSTL100::tWString& channelName,
                           const nQVSTL100::tWString& physicalName, uint32_t channelIndex,
                           iAOCalibrationDataRetriever* retriever, nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                           const nQVSTL100::tWString& deviceName, nQVTRAX100::tStatus2& status);
  ~tAORefactorChannelExpert() override;

  // ---- the channel ----
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& channelName,
                                              nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // The identifiers of the attributes the channel answers with its own.
  void enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                         nQVTRAX100::tStatus2& status) override;
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) override;
  const nQVQUIB200::iOutputExpression* getOutputExpression(uint32_t& flag) override;

  // ---- scaling: volts to DAC codes and back, after a verification ----
  double scaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                    nQVTRAX100::tStatus2& status) override;
  double unscaleValue(double value, uint32_t selector, uint32_t option, uint32_t* flagOut,
                      nQVTRAX100::tStatus2& status) override;

  // ---- verification and commit (called by the device expert) ----
  void verifyAttributes(nQVTRAX100::tStatus2& status);
  const nQVTARNR100::tDACSettingsEntry& getDACSettingsEntry(uint32_t deviceWord, nQVTRAX100::tStatus2& status);
  void commitOutputScaling(const uint32_t& frameWord, uint32_t position, nQVTRAX100::tStatus2& status);

  // ---- what the device expert and the tests read ----
  tMFXAttributeMap& map() noexcept { return mMap; }
  nQVQATA200::tAttribute<uint32_t>& groundReference() noexcept { return mGroundReference; }
  nQVQATA200::tAttribute<uint32_t>& groundPermission() noexcept { return mGroundPermission; }
  const nQVSTL100::tWString& getPhysicalName() const noexcept { return mPhysicalName; }
  uint32_t getChannelIndex() const noexcept { return mChannelIndex; }
  uint32_t isBipolar() const noexcept { return mBipolar; }
  uint32_t isReferenceExternal() const noexcept { return mReferenceExternal; }
  uint32_t isOffsetExternal() const noexcept { return mOffsetExternal; }
  uint32_t getReferenceCode() const noexcept { return mReferenceCode; }
  uint32_t getOffsetCode() const noexcept { return mOffsetCode; }
  uint32_t isRangeFromApplication() const noexcept { return mRangeFromApplication; }
  const f64k& getMinimumLimit() const noexcept { return mMinimumLimit; }
  const f64k& getMaximumLimit() const noexcept { return mMaximumLimit; }
  const f64k& getOutputLow() const noexcept { return mOutputLow; }
  const f64k& getOutputHigh() const noexcept { return mOutputHigh; }
  const nQVQUIB200::tOutputLimitVerifyingExpression& limitExpression() const noexcept { return mLimit; }
  const nQVQUIB200::tOutputLinearScaleExpression& calibrationExpression() const noexcept { return mCalibration; }
  const nQVQUIB200::tOutputLinearScaleExpression& gainExpression() const noexcept { return mGain; }
  const nQVQUIB200::tOutputDataSpecification& dataSpecification() const noexcept { return mDataSpecification; }
  const nQVQUIB200::tOutputPolynomialScaleExpression& polynomialExpression() const noexcept { return mPolynomial; }

 private:
  using tString = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
  template <class E>
  using tEnum = nQVQATA200::tAttributeEnum<E>;

  // An attribute the product gives the channel none of its own (an offset
  // with one internal offset, a USB-only attribute off USB): the parent's.
  bool _answeredByParentOnly(nQVVTXA100::tAttributeID id) const;
  void _construct(tAORefactorChannelExpert* firstChannel, const nQVSTL100::tWString& physicalName,
                  const nQVSTL100::tWString& deviceName, nQVTRAX100::tStatus2& status);
  void _registerAttributes(nQVTRAX100::tStatus2& status);
  double _convert(double value, bool toCodes, nQVTRAX100::tStatus2& status);

  // The reference, output range, offset and limit stages.
  // Kept across uses: the result of the reference, offset and range check
  // (the external flags, the reference and offset codes, the limits and
  // the output range, with the effective values it coerced), which stands
  // while every attribute it reads (0x2252, 0x132, 0x1832, 0x2254, 0x2253,
  // 0x2255, 0x182E, 0x182D, 0x1186, 0x1187, 0x1184) is marked verified, and
  // is made again when one is not; the memory-mapping check's outcome,
  // kept on the same terms for 0x188F and 0x134; the output chain, the DAC
  // entry and the calibration coefficients, which the device expert's
  // commit writes afresh.
  // Sets back what a verification or the device expert's compile writes:
  // the resolution takes the product's value; the memory-mapping flag and
  // the transfer words the device expert publishes into each channel
  // (0x134, 0x183C, 0x2A8F, 0x3001) the application's.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _verifyOutputLimits(nQVTRAX100::tStatus2& status);
  void _verifyReferenceAndOutputRange(nQVTRAX100::tStatus2& status);
  void _verifyReferenceValue(double& value, nQVTRAX100::tStatus2& status);
  void _verifyOffsetValue(double& value, nQVTRAX100::tStatus2& status);
  uint32_t _getReferenceRangeCode(double value, nQVTRAX100::tStatus2& status) const;
  uint32_t _getOffsetRangeCode(double value, nQVTRAX100::tStatus2& status) const;
  bool _checkProductData(nQVTRAX100::tStatus2& status) const;

  // The external source names; selector 0 the reference side, 1 the offset.
  struct tSourceSide;
  tSourceSide _side(uint32_t selector) noexcept;
  void _verifyExternalSource(uint32_t selector, nQVTRAX100::tStatus2& status);
  bool _isAllowedSource(const nQVSTL100::tWString& name, uint32_t selector) const;
  uint32_t _getSourceCodeFromTable(const char* name, uint32_t selector, nQVTRAX100::tStatus2& status) const;
  uint32_t _getSourceCode(uint32_t selector, const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  void _qualifySourceName(const char* narrowName, const nQVSTL100::tWString& wideName,
                          nQVVTXS100::tCaseInsensitiveBasicString& out, nQVTRAX100::tStatus2& status);
  void _listAllowedSources(nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& list, uint32_t selector,
                           nQVTRAX100::tStatus2& status);
  int32_t _channelOfSourceCode(uint32_t code) const noexcept;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVSTL100::tWString mPhysicalName;
  nQVHUXO100::tGUID mDevice;
  nQVSWERVE000::iTerminalUtilities* mTerminalUtilities = nullptr;
  tMFXAttributeMap mMap;

  // The 30 attributes, in the order they are registered, each with its
  // identifier.
  nQVQATA200::tAttribute<uint32_t> mOnboardOnly;                               // 0x183A: regenerate from onboard
  nQVQATA200::tAttribute<uint32_t> mDACSwitch;                                 // 0x133: the DAC entry's switch word
  nQVQATA200::tAttribute<double> mRangeHigh;                                   // 0x182E: output range high
  nQVQATA200::tAttribute<double> mRangeLow;                                    // 0x182D: output range low
  tEnum<nQVVTXA100::tTerminalConfiguration> mTerminalConfiguration;            // 0x188E
  tEnum<nQVVTXA100::tChannelType> mChannelType;                                // 0x187F
  tEnum<nQVVTXA100::tUsageTypeAO> mOutputType;                                 // 0x1108
  tEnum<nQVVTXA100::tVoltageUnits> mVoltageUnits;                              // 0x1184
  nQVQATA200::tAttribute<double> mMaximumValue;                                // 0x1186: maximum value of the signal
  nQVQATA200::tAttribute<double> mMinimumValue;                                // 0x1187: minimum value of the signal
  tEnum<nQVVTXA100::tCurrentUnits> mCurrentUnits;                              // 0x1109
  tEnum<nQVVTXA100::tDataTransferActiveTransferMode> mTransferMode;            // 0x134
  tEnum<nQVVTXA100::tOutputDataTransferCondition> mTransferCondition;          // 0x183C
  nQVQATA200::tAttribute<uint32_t> mUSBTransferSize;                           // 0x2A8F: USB transfer size, USB only
  nQVQATA200::tAttribute<uint32_t> mUSBTransferCount;                          // 0x3001: USB transfer count, USB only
  nQVQATA200::tAttribute<uint32_t> mMemoryMapping;                             // 0x188F: write through mapped registers
  tString mReferenceSourceName;                                                // 0x2252: external reference source name
  tEnum<nQVVTXA100::tSourceSelection> mReferenceSource;                        // 0x132: reference source
  nQVQATA200::tAttribute<double> mReferenceValue;                              // 0x1832: reference value
  tString mOffsetSourceName;                                                   // 0x2254: external offset source name
  tEnum<nQVVTXA100::tSourceSelection> mOffsetSource;                           // 0x2253: offset source
  nQVQATA200::tAttribute<double> mOffsetValue;                                 // 0x2255: offset value
  nQVQATA200::tAttribute<uint32_t> mGroundPermission;                          // 0x1830: may ground the DAC reference
  nQVQATA200::tAttribute<uint32_t> mGroundReference;                           // 0x130: ground the DAC reference
  nQVQATA200::tAttribute<nQVQATA200::tDoubleVector> mCalibrationCoefficients;  // 0x1931: {offset, slope}
  tString mSharedChannelString;                                                // 0x1926: held for the framework
  nQVQATA200::tAttribute<uint32_t> mFilterSwitch;                              // 0x2EC8: filter only when enabled
  tEnum<nQVVTXA100::tResolutionType> mResolutionUnits;                         // 0x182B
  nQVQATA200::tAttribute<double> mResolution;                                  // 0x182C: resolution in bits
  tString mQualifiedName;                                                      // 0x18F5: "device/physical name"

  // The output chain: limit -> calibration -> gain -> data specification.
  nQVQUIB200::tOutputLinearScaleExpression mGain;
  nQVQUIB200::tOutputDataSpecification mDataSpecification;
  nQVQUIB200::tOutputLimitVerifyingExpression mLimit;
  nQVQUIB200::tOutputLinearScaleExpression mCalibration;
  nQVQUIB200::iStreamFlavor* mStreamFlavor = nullptr;  // owned; freed through its factory

  f64k mMinimumLimit;
  f64k mMaximumLimit;
  f64k mOutputLow;
  f64k mOutputHigh;
  uint32_t mBipolar = 1;
  uint32_t mReferenceExternal = 0;
  uint32_t mReferenceCode = kCodeInternal10V;
  uint32_t mOffsetCode = kCodeGround;
  uint32_t mOffsetExternal = 0;
  uint32_t mRangeFromApplication = 0;
  uint32_t mChannelIndex = 0;
  iAOCalibrationDataRetriever* mRetriever = nullptr;  // not owned
  nQVSTL100::tVector<double> mCoefficients;
  nQVQUIB200::tOutputPolynomialScaleExpression mPolynomial;
  nQVTARNR100::tDACSettingsEntry mDACEntry;
};

}  // namespace nQVTARNX100
