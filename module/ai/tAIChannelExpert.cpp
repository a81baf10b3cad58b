/*
 * Turns one input channel's attributes into checked front-end settings and into the chain of
 * expressions that scales its raw samples. The sub-experts for terminal, range, filter, bridge,
 * excitation, auto zero and the like are initialized with one shared attribute map, and look-ups
 * pass product-dependent gates before falling back to the parent expert. verifyFrontEnd restores
 * the starting values, checks the channel against the task-wide record, fills the device record
 * and marks attributes verified. commitScaling comes after it and builds the expression that
 * getInputExpression hands out. The flag mScalingChanged links these steps: changed settings raise
 * it, commitScaling rebuilds only while it is raised, and getInputExpression clears it.
 */
#include "module/ai/tAIChannelExpert.h"

#include <cmath>

#include "module/ai/aiAttributeValues.h"
#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusAudioSoftwareTimed;
using nQVTARNR100::kStatusChannelsDiffer;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::kStatusValueUnset;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr char kChannelPath[] = "source/qvmfxx/ai/tAIChannelExpert";
// Reported as the source path only when _rangeCheck has to clip against a limit that is unknown;
// the other statuses set here carry kChannelPath.
constexpr char kF64kPath[] = "source/qvmfxx/f64k";

// Report lines.
constexpr uint32_t kLineNameFailed = 212;
constexpr uint32_t kLineStringAttribute = 236;
constexpr uint32_t kLineOutOfRange = 504;
constexpr uint32_t kLineTransferMode = 657;
constexpr uint32_t kLineMemoryMappedTransfer = 669;
constexpr uint32_t kLineTransferCondition = 690;
constexpr uint32_t kLineUSBTransferSize = 709;
constexpr uint32_t kLineUSBTransferCount = 725;
constexpr uint32_t kLineRequestFIFOLevelLimit = 768;
constexpr uint32_t kLineRequestFIFOLevel = 773;
constexpr uint32_t kLineFilterSwitch = 789;
constexpr uint32_t kLineAudio = 859;
constexpr uint32_t kLineUnsetLimit = 53;

// These IDs are answered from the wiring sub-expert's own map, so asking for one of them creates
// and computes the wiring first. ID 8677 takes the same route but has an extra condition in
// _ownAttribute, which is why it is not listed here.
constexpr nQVVTXA100::tAttributeID kWiringIDs[] = {8649,
                                                   nQVTARNR100::nAttributes::kWiringDeviceName,
                                                   nQVTARNR100::nAttributes::kPositiveTerminal,
                                                   nQVTARNR100::nAttributes::kNegativeTerminal,
                                                   8657,
                                                   8658,
                                                   8659,
                                                   8660,
                                                   nQVTARNR100::nAttributes::kConnectorName,
                                                   10676,
                                                   10677};
// Visible only on products whose front end has an excitation block, whatever the channel measures.
constexpr nQVVTXA100::tAttributeID kExcitationIDs[] = {
    6132, 6133, nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent, 6139, 6140, 6275};
// Visible only when the front end has a bridge block and the channel's measurement class is also
// the bridge class.
constexpr nQVVTXA100::tAttributeID kBridgeIDs[] = {135, 148, 6124, 8661};

template <size_t N>
bool isOneOf(nQVVTXA100::tAttributeID id, const nQVVTXA100::tAttributeID (&ids)[N]) {
  for (nQVVTXA100::tAttributeID candidate : ids) {
    if (candidate == id) return true;
  }
  return false;
}

// An attribute holds three separate strings (default, requested, effective), and each can fail to
// allocate while its constructor has no status to report to. The check is therefore made
// afterwards, and one failed string is enough for the memory status.
void checkString(const nQVQATA200::tAttribute<tCIString>& attribute, tStatus2& status) {
  if (attribute.getDefaultValue().allocationFailed() || attribute.getRequestedValue().allocationFailed() ||
      attribute.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kChannelPath, kLineStringAttribute);
  }
}

// Copies the first channel's effective value (after its retrieval) into
// this channel's effective copy.
template <class T>
void takeEffective(nQVQATA200::tAttribute<T>& mine, nQVQATA200::tAttribute<T>& first, tStatus2& status) {
  const T value = first.getValue(status);
  setEffectiveValue(mine, value, status);
}

// The conversion to the case-insensitive string makes "Audio" and "AUDIO" match as well. The
// result of find is a position, so 0 is a match at the very start and only a negative value means
// the text is absent.
bool containsAudio(const nQVSTL100::tWString& name) { return tCIString(name).find(nQVSTL100::tWString(u"audio")) >= 0; }

}  // namespace

QV_REGISTER_CLASS(tAIChannelExpert, "nQVTARNX100::tAIChannelExpert", QV_MODULE_BASES(tScalingChannelExpert),
                  QV_PLATFORM_BASES(nQVQUIB200::iInputProviderExpert));

tAIChannelExpert::tAIChannelExpert() noexcept
    : mColdJunctionChannel(nQVTARNR100::nAttributes::kCJCChannel),
      mOffsetAdjustment(0x191E),
      mSharedChannelString(nQVTARNR100::nAttributes::kSharedChannelString),
      mFilterSwitch(nQVTARNR100::nAttributes::kFilterSwitch),
      mChannelType(nQVTARNR100::nAttributes::kChannelType),
      mColdJunctionCapability(nQVTARNR100::nAttributes::kCJCCapability),
      mRangeInitializerInteger(nQVTARNR100::nAttributes::kCJCSource),
      mHeldOnly(0x2358),
      mTransferMechanism(nQVTARNR100::nAttributes::kDataTransferMechanism),
      mTransferCondition(nQVTARNR100::nAttributes::kDataTransferCondition),
      mRequestFIFOLevel(nQVTARNR100::nAttributes::kRequestFIFOLevel),
      mScanListValue(0x68),
      mMemoryMappedTransfer(nQVTARNR100::nAttributes::kUserModeMapping),
      mFirstChannelValue(0x18F8),
      mRangeInitializerDouble(0x1818),
      mNativeUnits(0x29B9),
      mDataJustification(0x50),
      mProductConstant(0x22DA),
      mCalibrationCoefficients(),
      mSensorRangeInitializer(nQVTARNR100::nAttributes::kSensorInitializer),
      mScanOffset(0x2168),
      mUSBTransferSize(nQVTARNR100::nAttributes::kUSBTransferSize),
      mUSBTransferCount(nQVTARNR100::nAttributes::kUSBTransferCount),
      mParticipation(0x218A) {
  // This attribute is default-constructed in the list above, so its ID has to be given before
  // _registerOwnAttributes puts it in the map.
  mCalibrationCoefficients.setID(nQVTARNR100::nAttributes::kScalingCoefficients);
}

// Delegates to the default constructor first so that the attributes have their IDs before anything
// is registered. The product, device identifier and retriever must be stored before _construct
// runs, because it passes the first two on to the sub-experts. The product and retriever are kept
// as plain pointers that the destructor does not release, so the caller has to keep them alive.
// Failures are reported through status alone, so it must be checked before the object is used.
tAIChannelExpert::tAIChannelExpert(nQVQATA200::iTaskFacade* taskContext, iCommittedAttributeChangeHandler* digitizer,
                                   nQVQATA200::iChannelExpert* parentProvider, tAIChannelExpert* firstChannel,
                                   const nQVSTL100::tWString& name,
                                   const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                                   const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                   iAICalibrationDataRetriever* retriever, uint32_t deviceFlag,
                                   const nQVSTL100::tWString* deviceIdentifier, tStatus2& status)
    : tAIChannelExpert() {
  tScalingChannelExpert::initialize(name, taskContext, parentProvider, status);
  mProduct = productRecord;
  mDeviceIdentifier = deviceIdentifier;
  mRetriever = retriever;
  _construct(taskContext, digitizer, firstChannel, configuration, deviceFlag, status);
}

tAIChannelExpert::~tAIChannelExpert() {
  nQVKEVA100::deleteObject(mWiring);
  mWiring = nullptr;
  // The terminal sub-expert holds only a plain pointer to the protocol that mSyncProtocol owns, so
  // the pointer is withdrawn before the reset below destroys the object.
  mTerminal.setSynchronousScanningProtocol(nullptr);
  mTrackHold.reset();
  mSyncProtocol.reset();
}

// Creates the protocol on first request and returns the same object afterwards; ownership stays
// with this channel. Until someone asks, mSyncProtocol is empty, and the other methods take that
// to mean that synchronous scanning plays no part.
nQVYARR100::iSynchronousScanningProtocol* tAIChannelExpert::querySynchronousScanningProtocol(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!mSyncProtocol) {
    int32_t code = 0;
    mSyncProtocol.reset(nQVKEVA100::newObject<nQVYARR100::tSynchronousScanningProtocol>(&code));
    if (!mSyncProtocol) {
      setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
      return nullptr;
    }
    mSyncProtocol->setChannelName(mName);
    // The protocol keeps its own copy of the name, and that copy can fail to allocate. The
    // half-built object is dropped so that a later call starts again instead of returning a
    // protocol without a name.
    if (mSyncProtocol->channelName().allocationFailed()) {
      mSyncProtocol.reset();
      setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
      return nullptr;
    }
    // The terminal learns of the protocol only after the name check, so it never receives a
    // pointer to an object that is about to be dropped.
    mTerminal.setSynchronousScanningProtocol(mSyncProtocol.get());
  }
  return mSyncProtocol.get();
}

// Works like querySynchronousScanningProtocol but needs neither a name nor a link to the terminal.
// After a failed allocation mTrackHold stays empty, so the result is null and a later call tries
// again.
nQVYARR100::iTrackHoldProtocol* tAIChannelExpert::queryTrackHoldProtocol(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!mTrackHold) {
    int32_t code = 0;
    mTrackHold.reset(nQVKEVA100::newObject<nQVYARR100::tTrackHoldProtocol>(&code));
    if (!mTrackHold) setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
  }
  return mTrackHold.get();
}

// Overwrites the effective values only for the current round: _startFresh puts them back to the
// requested or constructed values at the start of the next verifyFrontEnd. An attribute added here
// also needs an entry in mConstructedTransfer and in _startFresh.
void tAIChannelExpert::setTransferValues(int32_t transferMechanism, uint32_t userModeMapping, int32_t transferCondition,
                                         uint32_t usbTransferSize, uint32_t usbTransferCount, uint32_t requestFIFOLevel,
                                         tStatus2& status) {
  setEffectiveValue<int32_t>(mTransferMechanism, transferMechanism, status);
  setEffectiveValue(mMemoryMappedTransfer, userModeMapping, status);
  setEffectiveValue<int32_t>(mTransferCondition, transferCondition, status);
  setEffectiveValue(mUSBTransferSize, usbTransferSize, status);
  setEffectiveValue(mUSBTransferCount, usbTransferCount, status);
  setEffectiveValue(mRequestFIFOLevel, requestFIFOLevel, status);
}

// Null means that the product record or its aiCaps is absent. Callers read a null front end as
// having no bridge, resistance or excitation block, so they must test it before following any of
// its pointers.
const nQVTARNRLP100::tFrontEndCaps* tAIChannelExpert::_frontEnd() const noexcept {
  if (mProduct == nullptr || mProduct->aiCaps == nullptr) return nullptr;
  return mProduct->aiCaps->converter.frontEnd;
}

void tAIChannelExpert::_construct(nQVQATA200::iTaskFacade* taskContext, iCommittedAttributeChangeHandler* digitizer,
                                  tAIChannelExpert* firstChannel,
                                  const nQVQATA200::tPhysicalChannelConfiguration& configuration, uint32_t deviceFlag,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  // The name is checked before its address goes to the terminal, interval and auto-zero
  // sub-experts below.
  if (mName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
    return;
  }
  mDeviceFlag = deviceFlag;
  // The map comes first because each sub-expert below is initialized with it. The channel's own
  // attributes follow, and only then do the initializer functions run, since they work on the map
  // and need the attributes to be registered.
  mMap.initialize(taskContext, &kAIChannelExpertAttributeHash, status);
  mTerminal.initialize(mMap, taskContext, mProduct, configuration, digitizer, &mName, deviceFlag, status);
  mCoupling.initialize(mMap, mProduct, status);
  mResistance.initialize(mMap, mProduct, status);
  mBridge.initialize(mMap, mProduct, status);
  mFilter.initialize(mMap, mProduct, status);
  mExcitation.initialize(mMap, mProduct, status);
  mInterval.initialize(mMap, taskContext, mProduct, digitizer, &mName, deviceFlag, status);
  mAutoZero.initialize(mProduct, mMap, mDeviceIdentifier, taskContext, &mName, &mTerminal, status);
  _registerOwnAttributes(status);
  if (status.isFatal()) return;

  const nQVTARNRLP100::tAIChannelRecord* record =
      mTerminal.findAIChannelCaps(mTerminal.getPhysicalChannelName(), status);
  if (status.isFatal()) return;
  // The initializer chosen by product runs before the one chosen by channel record, so where both
  // write the same attribute the channel's value is the one that stays. Either function may be
  // null, which means there is nothing to apply.
  tAttributeInitializerFunction channelInitializer = getAIChannelInitializerFor(*mProduct, status);
  if (status.isNotFatal() && channelInitializer != nullptr) channelInitializer(&mMap, status);
  tAttributeInitializerFunction rangeInitializer = getAIChannelARIFor(*record, status);
  if (status.isNotFatal() && rangeInitializer != nullptr) rangeInitializer(&mMap, status);
  if (status.isFatal()) return;
  mCalibrationCoefficients.setDefaultValue(nQVQATA200::tDoubleVector(), status);

  // A channel that joins a task with an earlier channel starts from that channel's transfer
  // settings, which would otherwise fail the equality checks in verifyTaskWideAttributes. This
  // runs after the initializers so that their values do not overwrite the ones taken over. User
  // mode mapping and request FIFO level are not taken over.
  if (firstChannel != nullptr) {
    takeEffective(mTransferMechanism, firstChannel->mTransferMechanism, status);
    takeEffective(mFirstChannelValue, firstChannel->mFirstChannelValue, status);
    takeEffective(mTransferCondition, firstChannel->mTransferCondition, status);
    takeEffective(mUSBTransferSize, firstChannel->mUSBTransferSize, status);
    takeEffective(mUSBTransferCount, firstChannel->mUSBTransferCount, status);
  }
  // Snapshot of the transfer values as construction leaves them, in the order mechanism, user mode
  // mapping, condition, USB size, USB count, FIFO level. It has to come after the initializers and
  // the take-over above, because _startFresh returns to these values for each attribute that is
  // not set.
  mConstructedTransfer = {mTransferMechanism.getEffectiveValue(), mMemoryMappedTransfer.getEffectiveValue(),
                          mTransferCondition.getEffectiveValue(), mUSBTransferSize.getEffectiveValue(),
                          mUSBTransferCount.getEffectiveValue(),  mRequestFIFOLevel.getEffectiveValue()};
  const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
  // With left-justified data the converter's bits sit at the top of the sample, so each raw value
  // is too large by a power of two. For 2 bytes per sample and 14 bits of resolution the shift is
  // 16 - 14 = 2 and the divisor is 4, so a raw value of 400 stands for code 100. scaleValue,
  // unscaleValue and commitScaling all depend on this divisor.
  if (ai != nullptr && ai->fifo.leftJustification != 0 && ai->converter.frontEndADC != nullptr) {
    const int shift =
        static_cast<int>(8 * ai->fifo.bytesPerSample) - static_cast<int>(ai->converter.frontEndADC->resolutionBits);
    mLeftJustified = 1;
    mLeftJustificationDivisor = std::ldexp(1.0, shift);
  }
}

void tAIChannelExpert::_registerOwnAttributes(tStatus2& status) {
  nQVQATA200::tAttributeBase* const own[] = {
      &mColdJunctionChannel,  &mOffsetAdjustment,       &mSharedChannelString,     &mFilterSwitch,
      &mChannelType,          &mColdJunctionCapability, &mRangeInitializerInteger, &mHeldOnly,
      &mTransferMechanism,    &mTransferCondition,      &mRequestFIFOLevel,        &mScanListValue,
      &mMemoryMappedTransfer, &mFirstChannelValue,      &mRangeInitializerDouble,  &mNativeUnits,
      &mDataJustification,    &mProductConstant,        &mCalibrationCoefficients, &mSensorRangeInitializer,
      &mScanOffset,           &mUSBTransferSize,        &mUSBTransferCount,        &mParticipation};
  for (nQVQATA200::tAttributeBase* attribute : own) {
    if (status.isFatal()) return;
    // The cast is valid only because the address has just been matched against the string
    // attributes. A new string attribute needs a place both in the array and in this condition, or
    // a failed allocation in it goes unnoticed.
    if (attribute == &mColdJunctionChannel || attribute == &mSharedChannelString ||
        attribute == &mSensorRangeInitializer) {
      checkString(*static_cast<tString*>(attribute), status);
    }
    if (attribute == &mCalibrationCoefficients) mCalibrationCoefficients._checkAllocation(status);
    mMap.registerAttribute(attribute, status);
  }
}

// ---- look-ups ---------------------------------------------------------------

nQVQATA200::tAttributeBase* tAIChannelExpert::getAttributeObject(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // The channel's own answer wins. A null result, including one caused by a closed gate in
  // _ownAttribute, sends the request to the parent, so an attribute hidden here can still be found
  // there. After a fatal status the parent is not asked.
  nQVQATA200::tAttributeBase* answer = _ownAttribute(id, status);
  if (answer != nullptr || mParent == nullptr || status.isFatal()) return answer;
  return nQVTARNR100::tokenCast<nQVQATA200::tAttributeBase>(mParent->getAttribute(id, status));
}

// Runs each ID of both tables through _ownAttribute, so the list holds what this product and
// measurement class support, not all that is registered. The wiring IDs make this call create the
// wiring sub-expert as a side effect. The parent's attributes are not added.
void tAIChannelExpert::enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, tStatus2& status) {
  for (const iAttributeHash* hash :
       std::initializer_list<const iAttributeHash*>{&kAIChannelExpertAttributeHash, &kAIWiringSubExpertAttributeHash}) {
    for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
      if (_ownAttribute(*id, status) != nullptr) adder.add(*id, status);
    }
  }
}

// Decides whether this channel offers an attribute. A closed gate gives null and leaves status
// alone, which callers read as "not offered" and not as an error. The gates look at the product
// record and, for resistance and bridge settings, also at the current measurement class, so the
// answer for one ID can change when the measurement type changes.
nQVQATA200::tAttributeBase* tAIChannelExpert::_ownAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal() || mProduct == nullptr) return nullptr;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  const uint32_t measurementClass = mTerminal.getMeasurementClass();
  nQVQATA200::tAttributeBase* answer = nullptr;
  if (isOneOf(id, kWiringIDs) || id == 8677) {
    ensureWiring(status);
    if (status.isFatal()) return nullptr;
    // ID 8677 needs a bridge block whose flag is 0; the other wiring IDs are looked up without
    // that condition.
    const bool bridgePin = frontEnd != nullptr && frontEnd->bridge != nullptr && frontEnd->bridge->flag == 0;
    if (id != 8677 || bridgePin) answer = mWiring->map().getAttribute(id, status);
  } else if (id == nQVTARNR100::nAttributes::kRequestFIFOLevel) {
    if (mProduct->aiCaps != nullptr && mProduct->aiCaps->allowsRequestFIFOLevel != 0) answer = &mRequestFIFOLevel;
  } else if (id == nQVTARNR100::nAttributes::kUSBTransferSize || id == nQVTARNR100::nAttributes::kUSBTransferCount) {
    // Both USB transfer attributes exist only on products whose bus descriptor names the USB bus;
    // a missing descriptor counts as not USB.
    if (mProduct->busDescriptor != nullptr && mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB) {
      answer = mMap.getAttribute(id, status);
    }
  } else if (id == nQVTARNR100::nAttributes::kFilterCutOff) {
    // A product without selectable cut-off values does not offer the cut-off attribute at all.
    if (mFilter.getCutOffCount() > 0) answer = mMap.getAttribute(id, status);
  } else if (id == nQVTARNR100::nAttributes::kResistanceConfiguration) {
    if (frontEnd != nullptr && frontEnd->resistance != nullptr && measurementClass == kMeasurementResistive) {
      answer = mMap.getAttribute(id, status);
    }
  } else if (isOneOf(id, kExcitationIDs)) {
    if (frontEnd != nullptr && frontEnd->excitation != nullptr) answer = mMap.getAttribute(id, status);
  } else if (isOneOf(id, kBridgeIDs)) {
    if (frontEnd != nullptr && frontEnd->bridge != nullptr && measurementClass == kMeasurementBridge) {
      answer = mMap.getAttribute(id, status);
    }
  } else {
    answer = mMap.getAttribute(id, status);
  }
  return answer;
}

nQVHUXO100::tObject* tAIChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  nQVQATA200::tAttributeBase* attribute = getAttributeObject(id, status);
  return attribute != nullptr ? static_cast<nQVHUXO100::tObject*>(attribute) : nullptr;
}

nQVHUXO100::tObject* tAIChannelExpert::getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                              const nQVSTL100::tWString& channelName,
                                                              tStatus2& status) {
  // Another channel's attribute can only be reached through the parent. Without a parent the
  // answer is null and status stays unchanged.
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->getAttributeForChannel(id, channelName, status);
}

nQVHUXO100::tObject* tAIChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iInputProviderExpert>(interfaceClass, "nQVQUIB200::iInputProviderExpert")) {
    // The first cast selects the interface part of this object and the second goes from there to
    // tObject, so the caller gets the tObject that belongs to the requested interface.
    return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQUIB200::iInputProviderExpert*>(this));
  }
  return tScalingChannelExpert::queryOwnInterface(interfaceClass, status);
}

// Walks the map directly and not through _ownAttribute, so the product gates do not filter what is
// exported. The parent's values follow only if the channel's own export did not fail.
void tAIChannelExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, tStatus2& status) {
  const iAttributeHash* hash = mMap.getHash();
  if (hash != nullptr) {
    for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
      nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(*id, status);
      if (attribute != nullptr) attribute->exportUserDesiredValue(sink, status);
    }
  }
  if (status.isNotFatal() && mParent != nullptr) mParent->exportUserDesiredValues(sink, status);
}

// Needs an earlier commitScaling, which sets mInputExpression. A placeholder channel and a fatal
// status both give a null expression. changed is only ever raised by the code here, not cleared,
// so the caller has to give it a starting value.
void tAIChannelExpert::getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& changed,
                                          tStatus2& status) {
  expression = nullptr;
  if (status.isFatal()) return;
  mAutoZero.updateSubtrahend(changed, status);
  if (status.isFatal() || mPlaceholder != 0) return;
  // Reading consumes the flag: the caller is told once about a rebuilt expression, and the next
  // call reports a scaling change only if something raised the flag again.
  if (mScalingChanged != 0) {
    changed = 1;
    mScalingChanged = 0;
  }
  expression = mInputExpression;
}

// Does its work in two stages: it creates the sub-expert once, then computes the wiring if that
// has not been done. A failure in the second stage keeps the object, so the next call only repeats
// the computation.
void tAIChannelExpert::ensureWiring(tStatus2& status) {
  if (status.isFatal()) return;
  if (mWiring == nullptr) {
    int32_t code = 0;
    auto* wiring = nQVKEVA100::newObject<tAIWiringSubExpert>(&code);
    if (wiring == nullptr) {
      setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
      return;
    }
    // The new object stays in a local variable until it is initialized, so mWiring is either null
    // or ready to use. On failure it is deleted here because nothing else owns it yet.
    wiring->initialize(&mMap, mMap.getTaskFacade(), mProduct, status);
    if (status.isFatal()) {
      nQVKEVA100::deleteObject(wiring);
      return;
    }
    mWiring = wiring;
  }
  if (mWiring->isComputed()) return;
  uint32_t positive = kInputUnresolved;
  uint32_t negative = kInputUnresolved;
  uint32_t mux = 0;
  mTerminal.resolveInputTerminals(mTerminal.getPhysicalChannelName(), positive, negative, mux, status);
  // The index itself is not needed here; the call matters because a fatal status from it stops the
  // computation below.
  mTerminal.getMeasurementTypeIndex(status);
  if (status.isFatal()) return;
  mWiring->computeWiring(positive, negative, mTerminal.getMeasurementClass(), status);
}

// ---- scaling ----------------------------------------------------------------

void tAIChannelExpert::getScalingParameters(const nQVTARNRLP100::tInterval** intervalOut, double* gainOut,
                                            double* offsetOut, nQVQATA200::iChannelExpertScaler** scalerOut,
                                            tF64kRange* rangeOut, tStatus2& status) {
  // Picks the range for the present settings and returns whichever results the caller asks for;
  // unwanted outputs may be null. It is more than a getter: it can choose the excitation, bind the
  // peer scaler and raise mScalingChanged.
  if (status.isFatal() || mProduct == nullptr) return;
  const uint32_t measurementClass = mTerminal.getMeasurementClass();
  const nQVTARNRLP100::tAIChannelRecord* record =
      mTerminal.findAIChannelCaps(mTerminal.getPhysicalChannelName(), status);
  if (status.isFatal()) return;
  if (record != nullptr) {
    // The excitation is settled before selectRange runs, so the range is selected with the
    // excitation that will really be used.
    mExcitation.chooseExcitation(measurementClass, mInterval, *record, mTerminal.getMeasurementTypeIndex(status),
                                 status);
  }
  if (!mInterval.isCurrent(status)) mScalingChanged = 1;
  const uint32_t bridgeIndex = mBridge.getConfigurationIndex(status);
  const uint32_t measurementTypeIndex = mTerminal.getMeasurementTypeIndex(status);
  const uint32_t terminalIndex = mTerminal.getTerminalConfigurationIndex(status);
  // Without a converter record the resolution is taken as 16 bits. commitScaling uses the same
  // fallback, and the two have to agree.
  const nQVTARNRLP100::tFrontEndADCRecord* adc =
      mProduct->aiCaps != nullptr ? mProduct->aiCaps->converter.frontEndADC : nullptr;
  mInterval.selectRange(intervalOut, gainOut, offsetOut, measurementClass, this, bridgeIndex, *record,
                        measurementTypeIndex, terminalIndex, adc != nullptr ? adc->resolutionBits : 16, rangeOut,
                        status);
  // An attribute that is not marked verified has changed since the last successful verifyFrontEnd,
  // so the expression in use no longer fits. Filter, auto-zero and offset settings are tested here
  // because they affect the coefficients or the expression without necessarily changing the range.
  if (status.isFatal() || !nAIValues::isVerified(mFilter.enable()) || !nAIValues::isVerified(mFilter.cutOff()) ||
      !nAIValues::isVerified(mAutoZero.mode()) || !nAIValues::isVerified(mOffsetAdjustment)) {
    mScalingChanged = 1;
  }
  if (scalerOut != nullptr) {
    // The peer scaler is bound once, on the first request, and then handed out again on later
    // calls.
    if (mPeerScalerBound == 0) {
      bindPeerScaler(status);
      mPeerScalerBound = 1;
    }
    *scalerOut = getPeerScaler();
  }
}

// Tells whether y lies within the limits, both ends included, and writes the value to use into
// result. With limits -10 and 10, y = 12 gives 10 when clipping is on; when it is off, result
// stays 12 and an out-of-range status is set. Both cases return false. An unknown minimum does not
// restrict y, but an unknown maximum fails the check. y is passed by value, so scaleValue can use
// one variable for input and result.
bool tAIChannelExpert::_rangeCheck(double y, const tF64kRange& range, uint32_t clipToRange, double& result,
                                   tStatus2& status) {
  result = y;
  const bool inRange = status.isNotFatal() && (!range.minimum.known || y >= range.minimum.value) &&
                       range.maximum.known && y <= range.maximum.value;
  if (inRange) return true;
  if (clipToRange != 0) {
    if (!range.minimum.known) {
      setStatus(status, kStatusValueUnset, kF64kPath, kLineUnsetLimit);
      result = 0.0;
    } else if (y < range.minimum.value) {
      result = range.minimum.value;
    } else if (!range.maximum.known) {
      setStatus(status, kStatusValueUnset, kF64kPath, kLineUnsetLimit);
      result = 0.0;
    } else {
      result = range.maximum.value;
    }
  } else {
    setStatus(status, kStatusValueOutOfRange, kChannelPath, kLineOutOfRange);
  }
  return false;
}

// Takes a raw sample, removes the left justification and applies gain and offset. With divisor 4,
// gain 0.01 and offset 0.5, a raw value of 400 becomes 100 and then 1.5. A status that is already
// fatal returns the input unchanged.
double tAIChannelExpert::scaleValue(double value, uint32_t /*reserved*/, uint32_t clipToRange, uint32_t* /*unused*/,
                                    tStatus2& status) {
  if (status.isFatal()) return value;
  double gain = 0.0;
  double offset = 0.0;
  tF64kRange range;
  getScalingParameters(nullptr, &gain, &offset, nullptr, &range, status);
  const double v = mLeftJustified != 0 ? value / mLeftJustificationDivisor : value;
  double y = gain * v + offset;
  _rangeCheck(y, range, clipToRange, y, status);
  // Done last so that a failure in any of the steps above names the channel it belongs to.
  addChannelNameToStatus(status);
  return y;
}

// Reverses scaleValue, so the steps run in the opposite order: with gain 0.01, offset 0.5 and
// divisor 4, the value 1.5 gives 100 and then the raw value 400. The range check applies to the
// scaled value that comes in, not to the raw result.
double tAIChannelExpert::unscaleValue(double value, uint32_t /*reserved*/, uint32_t clipToRange, uint32_t* /*unused*/,
                                      tStatus2& status) {
  if (status.isFatal()) return value;
  double gain = 0.0;
  double offset = 0.0;
  tF64kRange range;
  getScalingParameters(nullptr, &gain, &offset, nullptr, &range, status);
  double checked = value;
  _rangeCheck(value, range, clipToRange, checked, status);
  // A gain of zero has no inverse, so the result is 0 instead of a division by zero.
  double x = gain != 0.0 ? (value - offset) / gain : 0.0;
  if (mLeftJustified != 0) x *= mLeftJustificationDivisor;
  addChannelNameToStatus(status);
  return x;
}

// ---- verification -----------------------------------------------------------

void tAIChannelExpert::_reportMismatch(tStatus2& status, nQVQATA200::tAttribute<int32_t>& attribute, uint32_t line) {
  // The report names the attribute and this channel's value, which is the one that differs from
  // the value recorded by the first channel.
  tGenericStatusDescription description;
  description.addEnumAttribute(attribute.id(), attribute.getEffectiveValue());
  setStatus(status, kStatusChannelsDiffer, kChannelPath, line, &description);
}

// An unsigned attribute can hold a plain quantity, such as a USB transfer size, as well as an
// enumeration, so the description call used here accepts either.
void tAIChannelExpert::_reportMismatch(tStatus2& status, nQVQATA200::tAttribute<uint32_t>& attribute, uint32_t line) {
  tGenericStatusDescription description;
  description.addEnumOrNumberAttribute(attribute.id(), static_cast<int32_t>(attribute.getEffectiveValue()));
  setStatus(status, kStatusChannelsDiffer, kChannelPath, line, &description);
}

// The record w travels from channel to channel. The first participating channel writes its values
// and each later one must match them, so a task whose first channel uses one transfer mechanism is
// refused at the first channel that uses another. The set flags work differently: they are only
// ever raised, so they tell whether at least one channel set the value.
void tAIChannelExpert::verifyTaskWideAttributes(tAITaskWideRecord& w, tStatus2& status) {
  if (status.isFatal() || mProduct == nullptr) return;
  // A channel that does not participate leaves isFirst alone, so the next participating channel
  // can still become the one that fills the record.
  if (mParticipation.getEffectiveValue() == 0) return;
  const bool first = w.isFirst != 0;

  if (nAIValues::isSet(mTransferMechanism)) w.transfer.mechanismSet = 1;
  if (first) {
    w.transfer.mechanism = mTransferMechanism.getEffectiveValue();
  } else if (mTransferMechanism.getEffectiveValue() != w.transfer.mechanism) {
    _reportMismatch(status, mTransferMechanism, kLineTransferMode);
    return;
  }
  if (nAIValues::isSetByApplication(mMemoryMappedTransfer)) w.transfer.userModeMappingSet = 1;
  if (first) {
    w.transfer.userModeMapping = mMemoryMappedTransfer.getEffectiveValue();
  } else if (mMemoryMappedTransfer.getEffectiveValue() != w.transfer.userModeMapping) {
    _reportMismatch(status, mMemoryMappedTransfer, kLineMemoryMappedTransfer);
    return;
  }
  // These sub-experts follow the same pattern on their own slots of the record: they take isFirst
  // to tell recording from comparing. It must therefore keep its value until the end of this
  // method.
  mFilter.crossCheckFilter(w.isFirst, w.filterSet, w.filterEnable, status);
  mAutoZero.verifyModeConsistency(w.isFirst, w.autoZeroMode, status);
  if (status.isFatal()) return;
  if (nAIValues::isSet(mTransferCondition)) w.transfer.transferConditionSet = 1;
  if (first) {
    w.transfer.transferCondition = mTransferCondition.getEffectiveValue();
  } else if (mTransferCondition.getEffectiveValue() != w.transfer.transferCondition) {
    _reportMismatch(status, mTransferCondition, kLineTransferCondition);
    return;
  }
  // The members are references into the attribute and the shared record, so the loop below writes
  // straight into w.transfer. Listing a further unsigned attribute is enough to have it recorded
  // and compared.
  struct tU32Check {
    nQVQATA200::tAttribute<uint32_t>& attribute;
    uint32_t& set;
    uint32_t& value;
    uint32_t line;
  };
  for (const tU32Check& c :
       {tU32Check{mUSBTransferSize, w.transfer.usbTransferSizeSet, w.transfer.usbTransferSize, kLineUSBTransferSize},
        tU32Check{mUSBTransferCount, w.transfer.usbTransferCountSet, w.transfer.usbTransferCount,
                  kLineUSBTransferCount}}) {
    if (nAIValues::isSetByApplication(c.attribute)) c.set = 1;
    if (first) {
      c.value = c.attribute.getEffectiveValue();
    } else if (c.attribute.getEffectiveValue() != c.value) {
      _reportMismatch(status, c.attribute, c.line);
      return;
    }
  }
  mExcitation.crossCheckExcitation(w.isFirst, w.excitationOption, status);
  if (status.isFatal()) return;

  const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
  if (ai != nullptr && ai->allowsRequestFIFOLevel != 0) {
    if (nAIValues::isSet(mRequestFIFOLevel)) w.transfer.requestFIFOLevelSet = 1;
    if (first) {
      w.transfer.requestFIFOLevel = mRequestFIFOLevel.getEffectiveValue();
      // The depth divided by the bytes per sample gives the limit in samples: a depth of 4096 with
      // 2 bytes per sample allows 2048, so a level of 3000 is refused. If the depth is not given
      // or the sample size is 0, the limit is 0. Only the first channel needs this test, because
      // later channels must have the same level.
      const uint64_t limit = ai->fifo.fifoDepth.isGiven() && ai->fifo.bytesPerSample != 0
                                 ? ai->fifo.fifoDepth.value / ai->fifo.bytesPerSample
                                 : 0;
      if (w.transfer.requestFIFOLevel > limit) {
        tGenericStatusDescription description;
        description.addWStringItem(nReportItems::kChannelName, mName);
        description.addNewline(description.itemStatus);
        description.addU32ReportItem(nReportItems::kProperty, nQVTARNR100::nAttributes::kRequestFIFOLevel);
        addU64ReportItem(description, nReportItems::kValue, w.transfer.requestFIFOLevel, description.itemStatus);
        addU64ReportItem(description, nReportItems::kMaximum, limit, description.itemStatus);
        setStatus(status, kStatusValueOutOfRange, kChannelPath, kLineRequestFIFOLevelLimit, &description);
        return;
      }
    } else if (mRequestFIFOLevel.getEffectiveValue() != w.transfer.requestFIFOLevel) {
      _reportMismatch(status, mRequestFIFOLevel, kLineRequestFIFOLevel);
      return;
    }
  } else if (first) {
    // Products without this setting still record the first channel's level, but it is neither
    // limited nor compared.
    w.transfer.requestFIFOLevel = mRequestFIFOLevel.getEffectiveValue();
  }
  mTerminal.verifyInputSourceConsistency(w.isFirst, w.inputSource, status);
  if (status.isFatal()) return;
  if (first) {
    w.filterSwitch = mFilterSwitch.getEffectiveValue();
  } else if (mFilterSwitch.getEffectiveValue() != w.filterSwitch) {
    _reportMismatch(status, mFilterSwitch, kLineFilterSwitch);
    return;
  }
  // Cleared only once every check has passed. An early return leaves it set, so a failed first
  // channel does not count as having filled the record.
  w.isFirst = 0;
}

// Runs at the start of each verifyFrontEnd, so a repeated verification begins from the same inputs
// and not from the results of the previous one.
void tAIChannelExpert::_startFresh(tStatus2& status) {
  // The transfer values the device expert settled for the last compile
  // hold what the application set again, or what the channel was made
  // with: the task-wide checks read them.
  const auto back = [&status](auto& attribute, auto constructed) {
    // If the application asked for a USB transfer size of 1024 and setTransferValues later made it
    // 4096, the effective value returns to 1024. Without a request it returns to the value in the
    // construction snapshot.
    setEffectiveValue(attribute, nAIValues::isSet(attribute) ? attribute.getRequestedValue() : constructed, status);
  };
  back(mTransferMechanism, mConstructedTransfer.mechanism);
  back(mMemoryMappedTransfer, mConstructedTransfer.userModeMapping);
  back(mTransferCondition, mConstructedTransfer.condition);
  back(mUSBTransferSize, mConstructedTransfer.usbTransferSize);
  back(mUSBTransferCount, mConstructedTransfer.usbTransferCount);
  back(mRequestFIFOLevel, mConstructedTransfer.requestFIFOLevel);
  // The coupling a bridge channel's verification derived from its input
  // source holds what the application set.
  setEffectiveValue<int32_t>(mCoupling.coupling(), mCoupling.coupling().getRequestedValue(), status);
}

void tAIChannelExpert::verifyFrontEnd(tAIFrontEndChannelRecord& record, tAITaskWideRecord& taskWide,
                                      nQVQATA200::iChannelExpertScaler** scalerOut, tF64kRange* rangeOut,
                                      uint32_t* muxIndexOut, int32_t* couplingOut,
                                      const nQVTARNRLP100::tInterval** intervalOut, uint32_t sampleTimingFlag,
                                      tStatus2& status) {
  // The body is a lambda called on the spot, so each early return still reaches
  // addChannelNameToStatus after it.
  [&] {
    const nQVTARNRLP100::tProductDescriptorRecord* product = mProduct;
    if (status.isFatal() || product == nullptr) return;
    _startFresh(status);
    const uint32_t measurementClass = mTerminal.getMeasurementClass();
    const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
    const nQVTARNRLP100::tStudentDeviceBlock* student = product->studentDeviceBlock;
    // A nonzero sampleTimingFlag is refused for channels with "audio" in their physical name, but
    // only on products whose student device block has a nonzero firstByte.
    if (student != nullptr && student->firstByte != 0 && sampleTimingFlag != 0 &&
        containsAudio(mTerminal.getPhysicalChannelName())) {
      setStatus(status, kStatusAudioSoftwareTimed, kChannelPath, kLineAudio);
      return;
    }
    // The excitation has to be chosen before verifyTaskWideAttributes, which compares it between
    // channels through crossCheckExcitation.
    if (frontEnd != nullptr && frontEnd->excitation != nullptr) {
      const nQVTARNRLP100::tAIChannelRecord* channelRecord =
          mTerminal.findAIChannelCaps(mTerminal.getPhysicalChannelName(), status);
      if (channelRecord == nullptr) return;
      mExcitation.chooseExcitation(measurementClass, mInterval, *channelRecord,
                                   mTerminal.getMeasurementTypeIndex(status), status);
    }
    verifyTaskWideAttributes(taskWide, status);
    if (status.isFatal()) return;
    mTerminal.verify(status);
    const bool bridgeChannel =
        frontEnd != nullptr && frontEnd->bridge != nullptr && measurementClass == kMeasurementBridge;
    // For a bridge channel the coupling depends on the input source and is worked out later by
    // mBridge.verify, so record.coupling is not filled on that path.
    if (!bridgeChannel) mCoupling.fillCoupling(record.coupling, status);
    if (frontEnd != nullptr && frontEnd->resistance != nullptr && measurementClass == kMeasurementResistive) {
      mResistance.verifyResistanceConfiguration(
          record.resistanceValue, static_cast<uint32_t>(mTerminal.usageType().getRequestedValue()), status);
    }
    record.autoZeroIndex = mAutoZero.getModeIndex(status);
    const nQVTARNRLP100::tInterval* selected = nullptr;
    // Must come before the attributes are marked verified below. Once they are marked, the check
    // for unverified settings in getScalingParameters could no longer see that something changed.
    getScalingParameters(&selected, nullptr, nullptr, scalerOut, rangeOut, status);
    uint32_t positive = kInputNone;
    uint32_t negative = kInputNone;
    uint32_t mux = 0;
    mTerminal.resolveInputTerminals(mTerminal.getPhysicalChannelName(), positive, negative, mux, status);
    if (status.isFatal()) return;
    if (bridgeChannel) {
      mBridge.verify(record.bridgeIndex, record.bridgeValue, record.groundCoupling, mTerminal.inputSource(),
                     mCoupling.coupling(), status);
    } else {
      // Fixed values for channels that skip the bridge check, written so that the record does not
      // keep whatever these fields held before.
      record.bridgeIndex = 4;
      record.bridgeValue = 0;
      record.groundCoupling = 0;
    }
    mFilter.fillFilterSetting(record.filterSetting, record.filterEnable, status);
    record.measurementTypeIndex = mTerminal.getMeasurementTypeIndex(status);
    if (status.isFatal()) return;
    record.attributeValue = mScanListValue.getEffectiveValue();
    record.interval = selected;
    record.negativeInput = negative;
    record.positiveInput = positive;
    record.muxIndex = mux;
    record.excitationOption = taskWide.excitationOption;
    const iAttributeHash* hash = mMap.getHash();
    for (const uint32_t* id = hash != nullptr ? hash->begin() : nullptr; hash != nullptr && id != hash->end(); ++id) {
      // A separate status keeps a failed look-up from spoiling the caller's result. The loop is
      // reached only when all checks have passed; after a failure the changed attributes stay
      // unverified, and the next getScalingParameters still raises mScalingChanged.
      tStatus2 local;
      nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(*id, local);
      if (attribute != nullptr) nAIValues::markVerified(*attribute);
    }
    // A channel that resolves to no positive input is a placeholder: commitScaling does no work
    // for it and getInputExpression gives it no expression.
    mPlaceholder = positive == kInputNone ? 1 : 0;
    if (muxIndexOut != nullptr) *muxIndexOut = mux;
    if (intervalOut != nullptr) *intervalOut = selected;
    // Read at the end because mBridge.verify may have changed the coupling further up.
    if (couplingOut != nullptr) *couplingOut = mCoupling.coupling().getEffectiveValue();
  }();
  addChannelNameToStatus(status);
}

// An unknown value is turned into a known 0.0 for the caller too, since value is a reference, and
// this happens even if status is already fatal.
void tAIChannelExpert::updateChannelTimingValue(f64k& value, tStatus2& status) {
  if (!value.known) value = f64k::of(0.0);
  if (status.isFatal()) return;
  // Skips the write if the same driver value is already stored and no committal strategy is
  // attached, so repeated timing updates do not count as a change to the attribute.
  if (mScanOffset.getValueState() == nQVQATA200::kValueStateDriver && mScanOffset.getEffectiveValue() == value.value &&
      mScanOffset.getCommittalStrategy() == nullptr) {
    return;
  }
  mScanOffset.setValue(nQVQATA200::kValueStateDriver, value.value, status);
}

// Rebuilds the scaling expression for a sample located at byteOffset in the raw data. It relies on
// the range and placeholder state left by verifyFrontEnd. After a rebuild byteOffset moves on by
// the sample size, so 2-byte samples that start at 0 are followed by a channel at 2 and then one
// at 4.
void tAIChannelExpert::commitScaling(const uint32_t* rawParameter, uint32_t* byteOffset, tStatus2& status) {
  [&] {
    if (mPlaceholder != 0 || rawParameter == nullptr || byteOffset == nullptr) return;
    const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
    // The data specification still describes the old place of the sample, so a new raw parameter
    // or offset forces a rebuild even if no attribute changed.
    if (mDataSpecification.getRawDataParameter() != *rawParameter ||
        mDataSpecification.getByteOffset() != *byteOffset) {
      mScalingChanged = 1;
    }
    if (frontEnd == nullptr || frontEnd->autoZeroConversion >= 0) {
      // With auto zero on every sample the expression is rebuilt at each commit; in other modes
      // only an unverified mode or a fatal status raises the flag at this point.
      if (status.isFatal() || !nAIValues::isVerified(mAutoZero.mode()) ||
          mAutoZero.mode().getEffectiveValue() == nValues::kAutoZeroEverySample) {
        mScalingChanged = 1;
      }
    }
    // A fatal status returns without touching the flag, so a pending rebuild is still pending at
    // the next commit.
    if (mScalingChanged == 0 || status.isFatal()) return;
    if (mSyncProtocol) mSyncProtocol->setSampleByteOffset(*byteOffset, status);

    if (mRetriever != nullptr) {
      // The nominal line is given per raw count. With a code width of 0.004 and a
      // left-justification divisor of 4, the gain is 0.001, and an offset adjustment of 20 counts
      // adds 0.02 to the offset. These fields are written before getScalingCoefficients is called
      // below, so the retriever has them for that request.
      double a = mInterval.getCodeWidth();
      if (mLeftJustified != 0) a /= mLeftJustificationDivisor;
      double b = mInterval.getOffset();
      if (mOffsetAdjustment.getValueState() != 0) {
        mRetriever->offsetOverride = 1;
        b += a * mOffsetAdjustment.getValue(status);
      } else {
        // Written in both branches because the retriever outlives a single commit and could still
        // hold 1 from an earlier one.
        mRetriever->offsetOverride = 0;
      }
      mRetriever->nominalGain = a;
      mRetriever->nominalOffset = b;
    }
    uint32_t positive = kInputNone;
    uint32_t negative = kInputNone;
    uint32_t mux = 0;
    mTerminal.resolveInputTerminals(mTerminal.getPhysicalChannelName(), positive, negative, mux, status);
    if (status.isFatal()) return;
    if (mRetriever != nullptr) {
      mCoefficients.clear();
      // The vector is reused between commits. Emptying it does not stand in for resetting its
      // failure mark, which would otherwise make the check after the retrieval report an old
      // failure.
      mCoefficients.clearAllocationFailed();
      // The filter state selects which coefficients are requested: 2 with the filter enabled, 1
      // without. This is why a changed filter setting has to raise mScalingChanged.
      const uint32_t selector = mFilter.enable().getEffectiveValue() != 0 ? 2 : 1;
      nQVSTL100::tWString physical(mTerminal.getPhysicalChannelName());
      if (physical.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
        return;
      }
      mRetriever->getScalingCoefficients(mCoefficients, mInterval.getSelectedInterval(), selector,
                                         static_cast<nQVSTL100::tWString&&>(physical), status);
      if (status.isFatal()) return;
      if (mCoefficients.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
        return;
      }
      mPolynomial.setScalingValues(mCoefficients, status);
      if (status.isFatal()) return;
      // The attribute is rewritten only if the coefficients really differ, so an unchanged
      // calibration leaves it alone. The sizes are compared first, which keeps the index in the
      // loop below within both vectors.
      bool same = mCalibrationCoefficients.getValueState() == nQVQATA200::kValueStateDriver &&
                  mCalibrationCoefficients.getCommittalStrategy() == nullptr &&
                  mCalibrationCoefficients.getEffectiveValue().size() == mCoefficients.size();
      for (size_t i = 0; same && i < mCoefficients.size(); ++i) {
        same = mCalibrationCoefficients.getEffectiveValue()[i] == mCoefficients[i];
      }
      if (!same) {
        nQVQATA200::tDoubleVector stored;
        for (double c : mCoefficients) stored.push_back(c);
        if (stored.allocationFailed()) {
          setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
          return;
        }
        mCalibrationCoefficients.setValue(nQVQATA200::kValueStateDriver, stored, status);
        if (status.isFatal()) return;
        if (mCalibrationCoefficients.getEffectiveValue().allocationFailed()) {
          setStatus(status, kStatusMemoryFull, kChannelPath, kLineNameFailed);
          return;
        }
      }
    }
    const uint32_t isSigned = mInterval.rangeLow().getEffectiveValue() < 0.0 ? 1 : 0;
    const nQVTARNRLP100::tFrontEndADCRecord* adc =
        mProduct->aiCaps != nullptr ? mProduct->aiCaps->converter.frontEndADC : nullptr;
    const uint32_t bits = adc != nullptr ? adc->resolutionBits : 16;
    mDataSpecification.setRawDataParameter(*rawParameter);
    mDataSpecification.setByteOffset(*byteOffset);
    // The type starts at 3 for data that fits 16 bits and 2 bytes, otherwise at 5, and signed data
    // adds 1. A 16-bit converter with 2-byte samples and a range starting at -10 gives 4; an
    // 18-bit converter with a range starting at 0 gives 5.
    mDataSpecification.setDataType((bits <= 16 && mRawSampleSize <= 2 ? 3 : 5) + isSigned);

    // The chain is built from the inside out: raw data feeds the polynomial, auto zero may wrap
    // that, and the linear correction goes outermost. Each stage takes the expression built so far
    // as its input, so changing the order changes the result.
    mPolynomial.setInputPtr(&mDataSpecification);
    mInputExpression = &mPolynomial;
    if (mSyncProtocol) mSyncProtocol->setSampleLayout(mDataSpecification.getSampleLayout(), status);
    mAutoZero.wrapInputExpression(mInputExpression, status);
    if (mInterval.isLinearCorrectionActive()) {
      // The correction only multiplies by a gain; its offset is fixed at 0, so a value of 0 from
      // the inner expression stays 0.
      mLinearCorrection.setScalingValues(mInterval.linearCorrectionGain(), 0.0);
      mLinearCorrection.setInputPtr(mInputExpression);
      mInputExpression = &mLinearCorrection;
    }
    if (status.isFatal()) return;
    *byteOffset += mRawSampleSize;
  }();
  addChannelNameToStatus(status);
}

// Returns 1 if both channels can use the same front-end settings. The synchronous scanning state
// decides first: two active protocols count as sharing without further checks, and one active
// protocol next to an inactive or absent one rules it out.
uint32_t tAIChannelExpert::sharesFrontEndSettings(tAIChannelExpert& other, tStatus2& status) {
  if (status.isFatal()) return 0;
  const bool mineActive = mSyncProtocol && mSyncProtocol->isActive();
  const bool theirsActive = other.mSyncProtocol && other.mSyncProtocol->isActive();
  if (mineActive && theirsActive) return 1;
  if (mineActive || theirsActive) return 0;
  // With no active protocol on either side, range, user mode mapping, coupling and terminal
  // settings must all match. The comparison stops at the first difference, so later values are
  // then not retrieved. A fatal status during retrieval counts as not sharing.
  const bool same = mInterval.sameRange(other.mInterval, status) &&
                    mMemoryMappedTransfer.getValue(status) == other.mMemoryMappedTransfer.getValue(status) &&
                    mCoupling.coupling().getValue(status) == other.mCoupling.coupling().getValue(status) &&
                    mTerminal.hasSameTerminalSettings(other.mTerminal, status) != 0;
  return same && status.isNotFatal() ? 1 : 0;
}

}  // namespace nQVTARNX100
