/*
 * Sets up one analog-output channel's attributes and, at commit, turns its verified range and
 * calibration into a DAC settings entry and a chain of scaling expressions. Construction gives the
 * attributes their identifiers, registers them in the map, runs the product's initializer and
 * copies the transfer settings of the first channel. Look-ups try that map and then the parent,
 * except for identifiers the product leaves to the parent. Conversion and commit read the range,
 * polarity and source codes that verification keeps in members, so it has to run first: _convert
 * calls it itself, while getDACSettingsEntry and commitOutputScaling rely on their caller for it.
 */
#include "module/ao/tAORefactorChannelExpert.h"

#include <cmath>

#include "module/ao/aoSourcePaths.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nAttributes = nQVTARNR100::nAttributes;

// Report lines.
constexpr uint32_t kLineNameFailed = 212;
// Reported together with the general identifier header's path; the other line numbers here go with
// the channel expert's path.
constexpr uint32_t kLineIdentifierName = 129;
constexpr uint32_t kLineStringAttribute = 236;
constexpr uint32_t kLineRangeSelector = 512;
constexpr uint32_t kLineNoRetriever = 520;
constexpr uint32_t kLineCoefficients = 560;

// These three stand or fall together: _answeredByParentOnly hands them to the parent unless the
// product has more than one internal offset.
bool isOffsetAttribute(nQVVTXA100::tAttributeID id) {
  return id == 0x2253 || id == 0x2254 || id == nAttributes::kDACOffsetValue;
}
bool isUSBOnlyAttribute(nQVVTXA100::tAttributeID id) {
  return id == nAttributes::kOutputUSBTransferSize || id == nAttributes::kOutputUSBTransferCount;
}

// A failed string allocation leaves a flag in the string instead of raising an error, so all three
// copies the attribute holds are tested before it is registered.
void checkString(const nQVQATA200::tAttribute<tCIString>& attribute, tStatus2& status) {
  if (attribute.getDefaultValue().allocationFailed() || attribute.getRequestedValue().allocationFailed() ||
      attribute.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineStringAttribute);
  }
}

// The first channel's effective value (after its retrieval) into this
// channel's effective copy.
template <class T>
void takeEffective(nQVQATA200::tAttribute<T>& mine, nQVQATA200::tAttribute<T>& first, tStatus2& status) {
  // Lets the calls be written one after another: once one copy fails, the following ones do
  // nothing and the first error is kept.
  if (status.isFatal()) return;
  const T value = first.getValue(status);
  setEffectiveValue(mine, value, status);
}

}  // namespace

QV_REGISTER_CLASS(tAORefactorChannelExpert, "nQVTARNX100::tAORefactorChannelExpert",
                  QV_MODULE_BASES(tScalingChannelExpert), QV_PLATFORM_BASES(nQVQUIB200::iOutputProviderExpert));

tAORefactorChannelExpert::tAORefactorChannelExpert() noexcept {
  // Matches the starting values of mBipolar and mOffsetCode, so the entry agrees with the members
  // before the first verification.
  mDACEntry.bipolar = 1;
  mDACEntry.offsetCode = static_cast<int32_t>(kCodeGround);
}

tAORefactorChannelExpert::tAORefactorChannelExpert(
    nQVQATA200::iTaskFacade* taskFacade, const nQVTARNRLP100::tProductDescriptorRecord* product,
    const nQVHUXO100::tGUID& device, nQVQATA200::iChannelExpert* parent, tAORefactorChannelExpert* firstChannel,
    const nQVSTL100::tWString& channelName, const nQVSTL100::tWString& physicalName, uint32_t channelIndex,
    iAOCalibrationDataRetriever* retriever, nQVSWERVE000::iTerminalUtilities* terminalUtilities,
    const nQVSTL100::tWString& deviceName, tStatus2& status)
    : tAORefactorChannelExpert() {
  // The delegated constructor has already built every member, so the base is initialized here in
  // the body. It comes before _construct, which tests the base's mName and uses its mTaskFacade.
  tScalingChannelExpert::initialize(channelName, taskFacade, parent, status);
  mProduct = product;
  mDevice = device;
  mTerminalUtilities = terminalUtilities;
  mChannelIndex = channelIndex;
  mRetriever = retriever;
  // Each attribute with its identifier, in the order they are registered.
  const struct {
    nQVQATA200::tAttributeBase* attribute;
    nQVVTXA100::tAttributeID id;
  } attributes[] = {{&mOnboardOnly, nAttributes::kOutputOnboardOnly},
                    {&mDACSwitch, 0x133},
                    {&mRangeHigh, nAttributes::kOutputRangeHigh},
                    {&mRangeLow, nAttributes::kOutputRangeLow},
                    {&mTerminalConfiguration, 0x188E},
                    {&mChannelType, nQVTARNR100::nAttributes::kChannelType},
                    {&mOutputType, 0x1108},
                    {&mVoltageUnits, 0x1184},
                    {&mMaximumValue, nAttributes::kOutputMaximumValue},
                    {&mMinimumValue, nAttributes::kOutputMinimumValue},
                    {&mCurrentUnits, 0x1109},
                    {&mTransferMode, 0x134},
                    {&mTransferCondition, nAttributes::kOutputTransferCondition},
                    {&mUSBTransferSize, nAttributes::kOutputUSBTransferSize},
                    {&mUSBTransferCount, nAttributes::kOutputUSBTransferCount},
                    {&mMemoryMapping, nAttributes::kOutputMemoryMapping},
                    {&mReferenceSourceName, 0x2252},
                    {&mReferenceSource, 0x132},
                    {&mReferenceValue, nAttributes::kDACReferenceValue},
                    {&mOffsetSourceName, 0x2254},
                    {&mOffsetSource, 0x2253},
                    {&mOffsetValue, nAttributes::kDACOffsetValue},
                    {&mGroundPermission, nAttributes::kGroundDACReferencePermission},
                    {&mGroundReference, 0x130},
                    {&mCalibrationCoefficients, 0x1931},
                    {&mSharedChannelString, nQVTARNR100::nAttributes::kSharedChannelString},
                    {&mFilterSwitch, nQVTARNR100::nAttributes::kFilterSwitch},
                    {&mResolutionUnits, 0x182B},
                    {&mResolution, 0x182C},
                    {&mQualifiedName, 0x18F5}};
  // Identifiers are set before _construct registers the attributes. An attribute added to the
  // class needs an entry both in this table and in the list in _registerAttributes.
  for (const auto& entry : attributes) entry.attribute->setID(entry.id);
  _construct(firstChannel, physicalName, deviceName, status);
}

tAORefactorChannelExpert::~tAORefactorChannelExpert() {
  // A destructor has no caller to report to, so the outcome of freeing the flavor is dropped.
  tStatus2 discarded;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(mStreamFlavor, discarded);
  mStreamFlavor = nullptr;
}

// Runs in a fixed order: names, map, product defaults, DAC identifier, stream flavor, then the
// first channel's settings. Failure leaves the object partly built, so the caller must look at the
// status before using it.
void tAORefactorChannelExpert::_construct(tAORefactorChannelExpert* firstChannel,
                                          const nQVSTL100::tWString& physicalName,
                                          const nQVSTL100::tWString& deviceName, tStatus2& status) {
  if (status.isFatal()) return;
  // The base took its copy of the channel name earlier without a check here, so its failure is
  // reported together with that of the physical name.
  if (mName.allocationFailed() || !mPhysicalName.assign(physicalName.data(), physicalName.size())) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineNameFailed);
    return;
  }
  // Tested before the product is dereferenced to choose the initializer below.
  if (mProduct == nullptr) {
    setStatus(status, kStatusNullObject, kAORefactorChannelExpertPath, kLineNameFailed);
    return;
  }

  mMap.initialize(mTaskFacade, &kAORefactorChannelExpertAttributeHash, status);
  _registerAttributes(status);
  if (status.isFatal()) return;

  // Has to follow registration, because the initializer reaches the attributes through the map. A
  // null initializer is accepted and leaves the attributes as they were constructed.
  tAttributeInitializerFunction initializer = getAOChannelInitializerFor(*mProduct, status);
  if (status.isNotFatal() && initializer != nullptr) initializer(&mMap, status);
  if (status.isFatal()) return;

  // The default is an empty list; commitOutputScaling later stores the two-element pair as the
  // driver's value.
  mCalibrationCoefficients.setDefaultValue(nQVQATA200::tDoubleVector(), status);

  // Device GUID, channel index and the fixed name together identify this channel's DAC, so two
  // channels of one device differ by the number alone.
  nQVOBLA100::tGeneralIdentifier identifier;
  identifier.setGUID(mDevice);
  identifier.setNumber(static_cast<int32_t>(mChannelIndex));
  const nQVSTL100::tString dacName("AO_DAC");
  if (dacName.allocationFailed() || !identifier.setName(dacName) || identifier.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kGeneralIdentifierHeaderPath, kLineIdentifierName);
    return;
  }
  mDACEntry.resourceID = std::move(identifier);

  // Device "Dev1" and physical name "ao0" give "Dev1/ao0". Each step can run out of memory, and
  // the chain of tests stops at the first that does.
  tCIString fullName;
  if (!fullName.assign(deviceName.data(), deviceName.size()) || !fullName.push_back(u'/') ||
      !fullName.append(mPhysicalName.data(), mPhysicalName.size())) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineNameFailed);
    return;
  }
  mQualifiedName.initializeValue(fullName, status);
  if (status.isFatal()) return;

  // Owned from here on; the destructor gives it back to the same factory.
  mStreamFlavor = nQVQUIB200::tStreamFlavorFactory::createOutputStreamFlavor(status);
  if (status.isFatal()) return;

  // Null when there is no earlier channel to follow. Otherwise these six settings start out equal
  // to the first channel's, whatever the product initializer gave this one.
  if (firstChannel != nullptr) {
    takeEffective<int32_t>(mTransferMode, firstChannel->mTransferMode, status);
    takeEffective<int32_t>(mTransferCondition, firstChannel->mTransferCondition, status);
    takeEffective(mUSBTransferSize, firstChannel->mUSBTransferSize, status);
    takeEffective(mUSBTransferCount, firstChannel->mUSBTransferCount, status);
    takeEffective(mMemoryMapping, firstChannel->mMemoryMapping, status);
    takeEffective(mGroundPermission, firstChannel->mGroundPermission, status);
  }
  mOnboardOnly._invokeRetrievalStrategy(status);
}

void tAORefactorChannelExpert::_registerAttributes(tStatus2& status) {
  // The order is that of the identifier table in the constructor.
  nQVQATA200::tAttributeBase* const own[] = {
      &mOnboardOnly,         &mDACSwitch,           &mRangeHigh,         &mRangeLow,        &mTerminalConfiguration,
      &mChannelType,         &mOutputType,          &mVoltageUnits,      &mMaximumValue,    &mMinimumValue,
      &mCurrentUnits,        &mTransferMode,        &mTransferCondition, &mUSBTransferSize, &mUSBTransferCount,
      &mMemoryMapping,       &mReferenceSourceName, &mReferenceSource,   &mReferenceValue,  &mOffsetSourceName,
      &mOffsetSource,        &mOffsetValue,         &mGroundPermission,  &mGroundReference, &mCalibrationCoefficients,
      &mSharedChannelString, &mFilterSwitch,        &mResolutionUnits,   &mResolution,      &mQualifiedName};
  for (nQVQATA200::tAttributeBase* attribute : own) {
    if (status.isFatal()) return;
    // The cast below is valid because these four addresses are the string attributes. A new string
    // attribute must be added to this test, or a failed allocation in it would go unnoticed at
    // registration.
    if (attribute == &mReferenceSourceName || attribute == &mOffsetSourceName || attribute == &mSharedChannelString ||
        attribute == &mQualifiedName) {
      checkString(*static_cast<tString*>(attribute), status);
    }
    if (attribute == &mCalibrationCoefficients) mCalibrationCoefficients._checkAllocation(status);
    // Keeps an attribute whose storage failed out of the map.
    if (status.isFatal()) return;
    mMap.registerAttribute(attribute, status);
  }
}

// ---- look-ups ---------------------------------------------------------------

void tAORefactorChannelExpert::enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  // The map's registered identifiers, less those the product leaves to the
  // parent channel.  (A heap object by its base only so that its deleting
  // destructor frees through the allocator, as every module class does.)
  class tOwnAnswers final : public nQVQATA200::tAttributeIDAdder, public nQVKEVA100::tHeapObject {
   public:
    tOwnAnswers(nQVQATA200::tAttributeIDAdder& to, const tAORefactorChannelExpert& channel)
        : mTo(to), mChannel(channel) {}
    void add(const nQVVTXA100::tAttributeID& id, tStatus2& local) override {
      // Applies the same test as getAttribute, so an identifier is not listed here while its
      // look-up goes to the parent.
      if (!mChannel._answeredByParentOnly(id)) mTo.add(id, local);
    }

   private:
    nQVQATA200::tAttributeIDAdder& mTo;
    const tAORefactorChannelExpert& mChannel;
  };
  tOwnAnswers own(adder, *this);
  mMap.enumerateRegisteredIDs(own, status);
}

nQVHUXO100::tObject* tAORefactorChannelExpert::getAttributeForChannel(nQVVTXA100::tAttributeID,
                                                                      const nQVSTL100::tWString&, tStatus2&) {
  // Gives no answer for any identifier or channel name, and leaves the status untouched.
  return nullptr;
}

bool tAORefactorChannelExpert::_answeredByParentOnly(nQVVTXA100::tAttributeID id) const {
  const nQVTARNRLP100::tAOCaps* ao = mProduct != nullptr ? mProduct->aoCaps : nullptr;
  bool parentOnly = false;
  // Missing AO data counts like a single offset. With internalOffsetCount 1 the parent answers;
  // with 2 the channel answers itself.
  if (isOffsetAttribute(id)) parentOnly = ao == nullptr || ao->internalOffsetCount <= 1;
  if (isUSBOnlyAttribute(id)) {
    // A missing product or bus descriptor is treated as not being USB.
    parentOnly = mProduct == nullptr || mProduct->busDescriptor == nullptr ||
                 mProduct->busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB;
  }
  return parentOnly;
}

nQVHUXO100::tObject* tAORefactorChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Parent-only attributes are registered in the map too, so they must be filtered before the map
  // is asked, or the channel's own object would be returned.
  if (!_answeredByParentOnly(id)) {
    nQVQATA200::tAttributeBase* own = mMap.getAttribute(id, status);
    if (own != nullptr) return static_cast<nQVHUXO100::tObject*>(own);
  }
  // Reached with a null result from the map as well. A fatal status is not passed on to the
  // parent, and without a parent the answer is null.
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->getAttribute(id, status);
}

nQVHUXO100::tObject* tAORefactorChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                 tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iOutputProviderExpert>(interfaceClass, "nQVQUIB200::iOutputProviderExpert")) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQUIB200::iOutputProviderExpert*>(this));
  }
  return tScalingChannelExpert::queryOwnInterface(interfaceClass, status);
}

void tAORefactorChannelExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, tStatus2& status) {
  const iAttributeHash* hash = mMap.getHash();
  if (hash == nullptr) return;
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    // Asks the map directly, so the parent-only filter does not apply here. Identifiers in the
    // hash for which the map returns null are skipped.
    nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(sink, status);
  }
}

const nQVQUIB200::iOutputExpression* tAORefactorChannelExpert::getOutputExpression(uint32_t& flag) {
  flag = 1;
  // The head of the chain and a member, so it lives as long as the channel. Its link to the
  // calibration stage is made by commitOutputScaling.
  return &mLimit;
}

// ---- scaling ----------------------------------------------------------------

double tAORefactorChannelExpert::_convert(double value, bool toCodes, tStatus2& status) {
  if (status.isFatal()) return 0.0;
  // Must precede the range reads below, since verification decides mOutputLow and mOutputHigh.
  verifyAttributes(status);
  double result = 0.0;
  if (status.isNotFatal()) {
    const double width = tF64kRange::getWidth(tF64kRange{mOutputLow, mOutputHigh}, status);
    // Volts per code: with 16 bits and -10 to 10 V, 20 / 65536 = 0.00030518, so 5 V becomes 16384
    // and 16384 becomes 5 V. No offset, calibration, rounding or limit is applied, and a failure
    // returns 0.
    const double step = width / std::ldexp(1.0, static_cast<int>(mProduct->aoCaps->resolutionBits));
    if (status.isNotFatal()) result = toCodes ? value / step : value * step;
  }
  addChannelNameToStatus(status);
  return result;
}

double tAORefactorChannelExpert::scaleValue(double value, uint32_t, uint32_t, uint32_t*, tStatus2& status) {
  return _convert(value, false, status);
}

double tAORefactorChannelExpert::unscaleValue(double value, uint32_t, uint32_t, uint32_t*, tStatus2& status) {
  return _convert(value, true, status);
}

// ---- commit -----------------------------------------------------------------

const nQVTARNR100::tDACSettingsEntry& tAORefactorChannelExpert::getDACSettingsEntry(uint32_t deviceWord,
                                                                                    tStatus2& status) {
  // With a fatal status the entry goes back as the last call left it. The reference is to a member
  // that the next call overwrites.
  if (status.isNotFatal()) {
    mDACEntry.channelIndex = mChannelIndex;
    mDACEntry.deviceWord = static_cast<int32_t>(deviceWord);
    mDACEntry.bipolar = static_cast<int32_t>(mBipolar);
    const uint32_t dacSwitch = mDACSwitch.getValue(status);
    // Any nonzero switch value is stored as 1. If reading it fails, the switch and both source
    // codes keep their earlier values although the fields above are already new, so the status
    // decides whether the entry may be used.
    if (status.isNotFatal()) mDACEntry.dacSwitch = dacSwitch != 0 ? 1 : 0;
    if (status.isNotFatal()) mDACEntry.referenceCode = static_cast<int32_t>(mReferenceCode);
    if (status.isNotFatal()) mDACEntry.offsetCode = static_cast<int32_t>(mOffsetCode);
  }
  addChannelNameToStatus(status);
  return mDACEntry;
}

// Needs a product with AO data and a range already verified, as both are used without a test. Each
// way out adds the channel name to the status.
void tAORefactorChannelExpert::commitOutputScaling(const uint32_t& frameWord, uint32_t position, tStatus2& status) {
  if (status.isFatal()) {
    addChannelNameToStatus(status);
    return;
  }
  mDataSpecification.setFrameWord(frameWord);
  mDataSpecification.setPosition(position);

  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const double full = std::ldexp(1.0, static_cast<int>(ao.resolutionBits));
  const double width = tF64kRange::getWidth(tF64kRange{mOutputLow, mOutputHigh}, status);
  // With 16 bits and -10 to 10 V this is 65536 / 20 = 3276.8.
  const double codesPerVolt = full / width;
  // Number of codes between 0 V and the top of the range: 32768 for a bipolar 16-bit DAC, 65536
  // for a unipolar one.
  const double half = mBipolar != 0 ? full / 2.0 : full;
  const uint32_t coding = mBipolar != 0 ? 4 : 3;

  const double maximumLimit = readF64k(mMaximumLimit, status);
  const double outputHigh = readF64k(mOutputHigh, status);
  double upper = 0.0;
  if (mReferenceExternal != 0 || ao.rangeSelector == 1) {
    // The top of the range lies one code beyond the last: at 3276.8 codes per volt, 10 V would be
    // 32768 while the highest code is 32767. The ceiling is therefore 10 * (1 - 1/32768) = 9.99969
    // V, unless the application's maximum is lower.
    upper = outputHigh * (1.0 - 1.0 / half);
    if (maximumLimit < upper) upper = maximumLimit;
  } else if (ao.rangeSelector == 0) {
    // With an internal reference the maximum passes uncut, except when the offset is external and
    // the maximum reaches the top of the range. A unipolar 16-bit range up to 5 V then gives 5 *
    // (1 - 1/65536) = 4.99992 V.
    upper = mOffsetExternal != 0 && maximumLimit >= outputHigh ? maximumLimit * (1.0 - 1.0 / half) : maximumLimit;
  } else {
    setStatus(status, kStatusBadArgument, kAORefactorChannelExpertPath, kLineRangeSelector);
  }
  const double lower = readF64k(mMinimumLimit, status);
  if (status.isFatal()) {
    addChannelNameToStatus(status);
    return;
  }
  if (mRetriever == nullptr) {
    setStatus(status, kStatusNullObject, kAORefactorChannelExpertPath, kLineNoRetriever);
    addChannelNameToStatus(status);
    return;
  }
  mDataSpecification.setCoding(coding);

  // The retriever takes these inputs as fields, so they are set before it is asked for
  // coefficients, gain and offset.
  mRetriever->nominalGain = codesPerVolt;
  mRetriever->nominalOffset = 0.0;
  mRetriever->offsetVoltage = mOffsetValue.getValue(status);

  // The vector is kept between commits, so it is emptied before being filled again.
  mCoefficients.clear();
  mRetriever->getScalingCoefficients(mCoefficients, mReferenceCode, mChannelIndex, status);
  const double g = mRetriever->getGain(status);
  const double o = mRetriever->getOffset(status);

  // A list shorter than two coefficients counts as the identity {0, 1}.
  const bool complete = mCoefficients.size() >= 2;
  const double c0 = complete ? mCoefficients[0] : 0.0;
  const double c1 = complete ? mCoefficients[1] : 1.0;
  mPolynomial.setScalingValues(mCoefficients, status);
  if (status.isNotFatal()) {
    // Slope comes first in these calls, the reverse of the coefficient list, which holds the
    // offset first.
    mCalibration.setScalingValues(c1, c0);
    mGain.setScalingValues(g, o);
    mGain.setOutputPtr(&mDataSpecification);
  }

  if (status.isNotFatal()) {
    nQVQATA200::tDoubleVector overall;
    // Folds both stages into one line: g * (c0 + c1 * x) + o. With c0 = 0.01, c1 = 1.001, g =
    // 3276.8 and o = 2, the offset is 34.768 and the slope 3280.0768.
    if (!overall.push_back(g * c0 + o) || !overall.push_back(g * c1)) {
      setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineCoefficients);
    } else if (mCalibrationCoefficients.getValueState() != nQVQATA200::kValueStateDriver ||
               nQVQATA200::doubleVectorsDiffer(mCalibrationCoefficients.getEffectiveValue(), overall) ||
               mCalibrationCoefficients.getCommittalStrategy() != nullptr) {
      mCalibrationCoefficients.setValue(nQVQATA200::kValueStateDriver, overall, status);
    }
    mCalibrationCoefficients._invokeRetrievalStrategy(status);
  }

  if (status.isNotFatal()) {
    // The expression receives both the limits from verification and the coerced ones, whose upper
    // end may have been lowered above.
    mLimit.setScaledLimits(mMinimumLimit.value, mMaximumLimit.value);
    mLimit.setCoercedScaledLimits(lower, upper);
    // The front of the chain is joined last, after the coefficients are stored, so a failure
    // before this point leaves these two links as they were.
    mLimit.setOutputPtr(&mCalibration);
    mCalibration.setOutputPtr(&mGain);
  }
  addChannelNameToStatus(status);
}

}  // namespace nQVTARNX100
