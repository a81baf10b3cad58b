/*
 * Holds the attributes of one multimeter channel, works out the range they ask for and converts
 * between codes and values. verifyAndGetRangeIndex runs the checks in a fixed order: _computeRange
 * sets the scale factor, the selected interval and the effective limits, _verifyExcitation checks
 * the excitation against that interval, and coupling and low-resistance mode follow. The first two
 * reuse their last result while the attributes behind it are marked verified, so the marks,
 * mSelectedRange and mScaleFactor must change together. scale and unscale also start from
 * _computeRange. Attribute look-ups that the channel cannot answer go to its parent.
 */
#include "module/dmm/tDMMChannelExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cfloat>
#include <cmath>

#include "module/ai/aiAttributeValues.h"
#include "module/dmm/dmmChannelDefaults.h"
#include "module/dmm/dmmRangeSelection.h"
#include "module/dmm/dmmSourcePaths.h"
#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusInvalidRange;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;
using nQVTRAX100::tStatus2;
namespace nAttributes = nQVTARNR100::nAttributes;
namespace nValues = nQVTARNR100::nValues;

constexpr const char* kPath = nQVTARNR100::kDMMChannelExpertPath;

// Report lines.
constexpr uint32_t kLineAllocation = 160;
constexpr uint32_t kLineRangeCheck = 299;
constexpr uint32_t kLineCoupling = 420;
constexpr uint32_t kLineLowResistance = 436;
constexpr uint32_t kLineBothSwitches = 451;
constexpr uint32_t kLineExcitationValue = 496;
constexpr uint32_t kLineExcitationWithoutRange = 516;
constexpr uint32_t kLineUsageType = 720;
constexpr uint32_t kLineNoPeer = 738;
constexpr uint32_t kLineUsageUnknown = 772;
constexpr uint32_t kLineScaleFactor = 780;
constexpr uint32_t kLineMinimumNotBelowMaximum = 810;

// These must agree with the unit codes of the usage rows in dmmRangeSelection.cpp, where 5 stands
// in the resistance and temperature rows and 1 in the two plain voltage rows.
constexpr uint32_t kUnitOhm = 5;
constexpr uint32_t kUnitVolt = 1;

// Identifiers answered from the wiring sub-expert's map instead of the channel's own. isOneOf
// takes an array of exactly four, so a fifth entry here does not compile until its parameter is
// changed too.
constexpr nQVVTXA100::tAttributeID kWiringIDs[] = {
    nQVTARNR100::nAttributes::kWiringDeviceName, nQVTARNR100::nAttributes::kPositiveTerminal,
    nQVTARNR100::nAttributes::kNegativeTerminal, nQVTARNR100::nAttributes::kConnectorName};

// An absolute tolerance: 0.001 and 0.002 differ, while values less than 1e-9 apart count as the
// same however small they are.
bool near(double a, double b) { return a == b || std::fabs(a - b) < 1e-9; }

bool isOneOf(nQVVTXA100::tAttributeID id, const nQVVTXA100::tAttributeID (&ids)[4]) {
  for (const nQVVTXA100::tAttributeID candidate : ids) {
    if (candidate == id) return true;
  }
  return false;
}

bool isResistanceUsage(int32_t usage) {
  return usage == nValues::kUsageResistance || usage == nValues::kUsageTemperatureRTD ||
         usage == nValues::kUsageTemperatureThermistor;
}

// A discrete-range report with one allowed value.
template <class T>
void reportOneAllowed(tStatus2& status, T value, uint32_t id, T allowed, uint32_t line) {
  // The description is built under a status of its own, so when it cannot be completed the caller
  // gets a plain memory error instead of a refusal without its allowed value.
  nQVSTL100::tVector<T> list;
  tStatus2 built;
  if (!list.push_back(allowed)) {
    setStatus(status, kStatusMemoryFull, kPath, line);
    return;
  }
  const tDiscreteRangeErrorDescription<T> description(value, id, list, built);
  if (built.isFatal()) {
    setStatus(status, kStatusMemoryFull, kPath, line);
    return;
  }
  setStatus(status, kStatusValueOutOfRange, kPath, line, &description);
}

// An entry without an excitation and one whose data do not give the value both yield 0.0, so
// callers cannot tell these cases from an excitation of zero.
double excitationValue(const nQVTARNRLP100::tDMMRangeEntry& entry) {
  if (entry.excitation == nullptr || !entry.excitation->value.isGiven()) return 0.0;
  return tPhysicalValue::toDouble(entry.excitation->value.value);
}

}  // namespace

double tInputResistanceScaleExpression::evaluate(double raw, tStatus2& status) const {
  if (status.isFatal()) return raw;
  // The inner expression runs first and the leakage correction works on its result; without an
  // inner expression the raw value is corrected directly. After an error the raw value comes back
  // uncorrected.
  const double r = mInput != nullptr ? mInput->evaluate(raw, status) : raw;
  return status.isFatal() ? raw : nQVPLOV100::tScalerFactory::correctForLeakage(mParameter, r);
}

nQVPLOV100::iScaler* tInputResistanceScaleExpression::createScaler(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  // Follows the same nesting as evaluate, so both must be changed together. Without an inner
  // expression the factory is handed a null scaler.
  nQVPLOV100::iScaler* inner = mInput != nullptr ? mInput->createScaler(status) : nullptr;
  if (status.isFatal()) return nullptr;
  return nQVPLOV100::tScalerFactory::createInputResistanceWithLeakageScaler(mParameter, inner, status);
}

QV_REGISTER_ABSTRACT_CLASS(tDMMChannelExpert, "nQVTARNX100::tDMMChannelExpert", QV_MODULE_BASES(tScalingChannelExpert),
                           QV_PLATFORM_BASES(nQVQUIB200::iInputProviderExpert));

tDMMChannelExpert::tDMMChannelExpert() noexcept = default;

tDMMChannelExpert::tDMMChannelExpert(nQVQATA200::iTaskFacade* taskFacade, nQVQATA200::iChannelExpert* parent,
                                     const nQVSTL100::tWString& channelName,
                                     const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                                     const nQVTARNRLP100::tProductDescriptorRecord* product,
                                     uint32_t dataFormatSelector, tStatus2& status)
    : tDMMChannelExpert() {
  tScalingChannelExpert::initialize(channelName, taskFacade, parent, status);
  mProduct = product;
  mDataFormatSelector = dataFormatSelector;
  // Without a given resolution the member keeps its initial value, and _computeRange uses that for
  // the code width.
  if (product != nullptr && product->dmmCaps != nullptr && product->dmmCaps->resolutionBits.isGiven()) {
    mConverterResolution = product->dmmCaps->resolutionBits.value;
  }
  if (status.isFatal()) return;
  if (mName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineAllocation);
    return;
  }
  if (product == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineAllocation);
    return;
  }
  const auto& names = configuration.getPhysicalChannelNameVtrRef();
  // Only a configuration with exactly one name sets the physical channel name; none or several
  // leave it as constructed, without an error.
  if (names.size() == 1 && !mPhysicalChannelName.assign(names[0].data(), names[0].size())) {
    setStatus(status, kStatusMemoryFull, kPath, kLineAllocation);
    return;
  }
  // The map needs its hash before anything is registered, and both mTerminal and the loop below
  // work on this map.
  mMap.initialize(taskFacade, &kDMMChannelExpertAttributeHash, status);
  if (status.isFatal()) return;
  mTerminal.initialize(mMap, taskFacade, product, configuration, nullptr, &mName, dataFormatSelector, status);

  // The channel's own attributes with their identifiers, registered in this order.
  const struct {
    nQVQATA200::tAttributeBase* attribute;
    nQVVTXA100::tAttributeID id;
  } own[] = {{&mChannelType, nQVTARNR100::nAttributes::kChannelType},
             {&mMinimum, 6110},
             {&mMaximum, 6109},
             {&mRangeLow, nAttributes::kRangeLow},
             {&mRangeHigh, nAttributes::kRangeHigh},
             {&mCalibrationCoefficients, nAttributes::kScalingCoefficients},
             {&mCoupling, 100},
             {&mResolutionType, 5988},
             {&mResolution, 5989},
             {&mProductConstant, 8922},
             {&mDataJustification, 80},
             {&mTransferMechanism, nAttributes::kDataTransferMechanism},
             {&mMemoryMappedTransfer, nAttributes::kUserModeMapping},
             {&mScanOffset, 8552},
             {&mSharedChannelString, nQVTARNR100::nAttributes::kSharedChannelString},
             {&mParticipation, 8586},
             {&mHeldOnly, 9048},
             {&mSensorRangeInitializer, nQVTARNR100::nAttributes::kSensorInitializer},
             {&mExcitationSource, 6132},
             {&mExcitationValue, 6133},
             {&mExcitationVoltageOrCurrent, nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent},
             {&mApplyCalibration, kCalibrationSwitchID},
             {&mLowResistanceMode, kLowResistanceID}};
  // The identifier is set before registration because registerAttribute is given nothing but the
  // attribute. A failure in one round, including a failed string allocation, ends the loop at the
  // top of the next.
  for (const auto& [attribute, id] : own) {
    if (status.isFatal()) return;
    attribute->setID(id);
    if (attribute == &mCalibrationCoefficients) mCalibrationCoefficients._checkAllocation(status);
    // The strings were constructed without a status to report to, so their default, requested and
    // effective copies are checked here. The cast holds only for these two members, which are
    // tString.
    if (attribute == &mSharedChannelString || attribute == &mSensorRangeInitializer) {
      const tString& text = *static_cast<tString*>(attribute);
      if (text.getDefaultValue().allocationFailed() || text.getRequestedValue().allocationFailed() ||
          text.getEffectiveValue().allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kPath, kLineAllocation);
      }
    }
    mMap.registerAttribute(attribute, status);
  }
  // This has to follow the registrations: an attribute the map lacks is skipped silently, so one
  // registered later would never get its generated default.
  initializeDMMChannelARI(&mMap, status);
  if (status.isFatal()) return;
  mCalibrationCoefficients.setDefaultValue(nQVQATA200::tDoubleVector(), status);
  if (status.isFatal()) return;
  mScanOffset.setValue(nQVQATA200::kValueStateDriver, 0.0, status);
}

tDMMChannelExpert::~tDMMChannelExpert() {
  // The sub-expert belongs to this object; _ensureWiring makes it on first need, so a channel that
  // was never asked for wiring has none.
  nQVKEVA100::deleteObject(mWiring);
  mWiring = nullptr;
}

// ---- look-ups ---------------------------------------------------------------

nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI>* tDMMChannelExpert::_usageType(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The usage type is not a member registered by the constructor's list, so it is looked up by
  // identifier each time and cast to its enum type. Callers treat a null result as the end of
  // their work.
  nQVQATA200::tAttributeBase* usage = mMap.getAttribute(kUsageTypeID, status);
  if (status.isFatal()) return nullptr;
  return tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI>>(usage, status, kPath, kLineUsageType);
}

nQVHUXO100::tObject* tDMMChannelExpert::getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                               const nQVSTL100::tWString& channelName,
                                                               tStatus2& status) {
  // A channel without a parent gives null without recording an error.
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->getAttributeForChannel(id, channelName, status);
}

nQVHUXO100::tObject* tDMMChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Each look-up needs the usage type, even for an unrelated identifier, so a failure to find it
  // ends them all.
  auto* usage = _usageType(status);
  if (usage == nullptr) return nullptr;
  nQVQATA200::tAttributeBase* own = nullptr;
  // For resistance and temperature usages the channel's own coefficients are passed over, and the
  // request falls through to the parent below.
  if (id == nQVTARNR100::nAttributes::kScalingCoefficients && isResistanceUsage(usage->getRequestedValue())) {
    own = nullptr;
  } else if (isOneOf(id, kWiringIDs)) {
    _ensureWiring(status);
    if (status.isFatal()) return nullptr;
    own = mWiring->map().getAttribute(id, status);
  } else {
    own = mMap.getAttribute(id, status);
  }
  if (own != nullptr) return static_cast<nQVHUXO100::tObject*>(own);
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->getAttribute(id, status);
}

void tDMMChannelExpert::_ensureWiring(tStatus2& status) {
  if (status.isFatal()) return;
  if (mWiring == nullptr) {
    int32_t code = 0;
    auto* wiring = nQVKEVA100::newObject<tAIWiringSubExpert>(&code);
    if (wiring == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, kLineAllocation);
      return;
    }
    wiring->initialize(&mMap, mMap.getTaskFacade(), mProduct, status);
    // Stored before the status is tested, so that a sub-expert whose initialization failed is
    // still freed by the destructor.
    mWiring = wiring;
    if (status.isFatal()) return;
  }
  if (mWiring->isComputed()) return;
  uint32_t positive = kInputUnresolved;
  uint32_t negative = kInputUnresolved;
  uint32_t mux = 0;
  mTerminal.resolveInputTerminals(mTerminal.getPhysicalChannelName(), positive, negative, mux, status);
  // The returned index is not used; the call matters for its status, as a failure ends the work
  // before the measurement class is read.
  mTerminal.getMeasurementTypeIndex(status);
  if (status.isFatal()) return;
  mWiring->computeWiring(positive, negative, mTerminal.getMeasurementClass(), status);
}

void tDMMChannelExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, tStatus2& status) {
  const iAttributeHash* hash = mMap.getHash();
  if (hash != nullptr) {
    // The hash lists the identifiers the map can hold; one without an attribute is skipped. The
    // parent's values follow the channel's own, and an error stops both.
    for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
      nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(*id, status);
      if (attribute != nullptr) attribute->exportUserDesiredValue(sink, status);
    }
  }
  if (status.isNotFatal() && mParent != nullptr) mParent->exportUserDesiredValues(sink, status);
}

nQVHUXO100::tObject* tDMMChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iInputProviderExpert>(interfaceClass, "nQVQUIB200::iInputProviderExpert")) {
    // The cast goes through the interface first, which fixes the base through which the caller
    // gets its tObject.
    return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQUIB200::iInputProviderExpert*>(this));
  }
  return tScalingChannelExpert::queryOwnInterface(interfaceClass, status);
}

const nQVQUIB200::iInputExpression* tDMMChannelExpert::getScaledInputExpression(uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // A one-time signal: _computeRange raises the flag and the first reader clears it. changed is
  // written only when the flag is up, so the caller must set it to 0 beforehand.
  if (mExpressionChanged != 0) {
    changed = 1;
    mExpressionChanged = 0;
  }
  return mCurrentExpression;
}

void tDMMChannelExpert::getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                                           tStatus2& status) {
  expression = getScaledInputExpression(flag, status);
}

// ---- the range --------------------------------------------------------------

uint32_t tDMMChannelExpert::_isExcitationInUse(tStatus2& status) const {
  if (status.isFatal()) return 0;
  return isDMMExcitationInUse(mExcitationSource.getRequestedValue(), mLowResistanceMode.getRequestedValue(),
                              mExcitationValue.getValueState(), mExcitationValue.getRequestedValue());
}

double tDMMChannelExpert::_peerScaleFactor(tStatus2& status) {
  // Only usages whose row takes the factor from the peer, the two current ones, come here, so
  // other channels work without a peer.
  if (mPeer == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoPeer);
    return 0.0;
  }
  nQVHUXO100::tObject* object = mPeer->getAttribute(kPeerScaleID, status);
  if (status.isFatal()) return 0.0;
  auto* attribute = tokenCast<nQVQATA200::tAttribute<double>>(object, status, kPath, kLineNoPeer);
  if (attribute == nullptr) return 0.0;
  return attribute->getValue(status);
}

void tDMMChannelExpert::_reportMinimumNotBelowMaximum(tStatus2& status, nQVQATA200::tAttribute<double>& minimum,
                                                      nQVQATA200::tAttribute<double>& maximum) {
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  // The caller passes the attribute each end really came from, so a report may pair range low 6166
  // with maximum 6109. The values shown are the requested ones, before any division by the scale
  // factor.
  description.addDoubleAttribute(minimum.id(), minimum.getRequestedValue());
  description.addDoubleAttribute(maximum.id(), maximum.getRequestedValue());
  if (description.itemStatus.isFatal()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineMinimumNotBelowMaximum);
    return;
  }
  setStatus(status, kStatusInvalidRange, kPath, kLineMinimumNotBelowMaximum, &description);
}

void tDMMChannelExpert::_computeRange(double* codeWidth, tF64kRange* range, tStatus2& status) {
  using nAIValues::isVerified;
  // The last result stands only while nothing it is computed from has
  // changed: the four range attributes, and the usage type and excitation
  // that give the scale factor and the range the table serves.
  tStatus2 lookup;
  // A failed look-up only forces a new computation here; _usageType then repeats it and reports
  // the error in the caller's status.
  const nQVQATA200::tAttributeBase* usageType = mMap.getAttribute(kUsageTypeID, lookup);
  const bool inputsVerified = usageType != nullptr && isVerified(*usageType) && isVerified(mExcitationSource) &&
                              isVerified(mExcitationValue) && isVerified(mLowResistanceMode);
  if (!(inputsVerified && isVerified(mRangeLow) && isVerified(mRangeHigh) && isVerified(mMinimum) &&
        isVerified(mMaximum))) {
    // Unity rows keep this 1.0 and the other two kinds replace it below. Clearing the flag makes
    // _verifyExcitation check the excitation against the new range.
    mScaleFactor = 1.0;
    mExcitationCheckedForRange = 0;
    auto* usage = _usageType(status);
    if (usage == nullptr) return;
    const tDMMUsage* row = findDMMUsage(usage->getRequestedValue());
    if (row == nullptr) {
      setStatus(status, kStatusInternalError, kPath, kLineUsageUnknown);
      return;
    }
    mRangeUnitCode = row->unitCode;
    if (row->scale == tDMMScaleSource::peerAttribute) {
      mScaleFactor = _peerScaleFactor(status);
      if (status.isFatal()) {
        mScaleFactor = 0.0;
        return;
      }
    } else if (row->scale == tDMMScaleSource::excitation) {
      // Provisional for ohm ranges: _verifyExcitation replaces it with the excitation of the
      // chosen table entry.
      mScaleFactor = mExcitationValue.getRequestedValue();
    }

    // Each end is decided on its own: a range attribute with any value state wins over the minimum
    // or maximum, so the two ends may come from different kinds of attribute.
    const bool lowFromRange = mRangeLow.getValueState() != 0;
    const bool highFromRange = mRangeHigh.getValueState() != 0;
    // A factor of 0 or one that is not finite would turn the requested ends
    // into infinities or NaN that pass every later comparison; the attribute
    // the factor comes from is named instead.
    if ((!lowFromRange || !highFromRange) && (mScaleFactor == 0.0 || !std::isfinite(mScaleFactor))) {
      const uint32_t source = row->scale == tDMMScaleSource::excitation ? mExcitationValue.id() : kPeerScaleID;
      nQVSTL100::tVector<double> allowed;
      tStatus2 built;
      // The report lists each distinct excitation among the table's entries of this unit code. For
      // a factor from the peer the list stays empty.
      if (row->scale == tDMMScaleSource::excitation && mProduct->dmmCaps != nullptr &&
          mProduct->dmmCaps->rangeTable != nullptr) {
        for (const auto* e = mProduct->dmmCaps->rangeTable->ranges; e != nullptr && e->range != nullptr; ++e) {
          if (e->excitation == nullptr || e->range->low.unitCode != row->unitCode) continue;
          const double value = excitationValue(*e);
          bool listed = false;
          for (const double a : allowed) listed = listed || a == value;
          if (!listed && !allowed.push_back(value)) setStatus(built, kStatusMemoryFull, kPath, kLineScaleFactor);
        }
      }
      const tDiscreteRangeErrorDescription<double> description(mScaleFactor, source, allowed, built);
      if (built.isFatal()) {
        setStatus(status, kStatusMemoryFull, kPath, kLineScaleFactor);
      } else {
        setStatus(status, kStatusValueOutOfRange, kPath, kLineScaleFactor, &description);
      }
      return;
    }

    nQVQATA200::tAttribute<double>& lowAttribute = lowFromRange ? mRangeLow : mMinimum;
    nQVQATA200::tAttribute<double>& highAttribute = highFromRange ? mRangeHigh : mMaximum;
    // Minimum and maximum are in the units of the measured signal and are divided into those of
    // the range table. With an excitation of 0.001, a maximum of 0.1 becomes 0.1 / 0.001 = 100
    // ohms; a value from a range attribute is taken as it is.
    const double low = lowFromRange ? mRangeLow.getRequestedValue() : mMinimum.getRequestedValue() / mScaleFactor;
    const double high = highFromRange ? mRangeHigh.getRequestedValue() : mMaximum.getRequestedValue() / mScaleFactor;
    // The negated form also refuses NaN ends. A negative factor ends here as well: 1 to 2 divided
    // by -1 gives -1 and -2.
    if (!(low < high)) {
      _reportMinimumNotBelowMaximum(status, lowAttribute, highAttribute);
      return;
    }

    tF64kRange limits{f64k::of(row->lowerLimit), f64k::of(DBL_MAX)};
    tDMMRangeRequest request;
    request.requested = {f64k::of(low), f64k::of(high)};
    request.unitCode = row->unitCode;
    request.usageType = usage->getRequestedValue();
    request.excitationInUse = _isExcitationInUse(status);
    // Stricter than the choice of ends above: a value with another state supplies the end, but
    // only one set by the application can make selectDMMRange refuse a span as beyond the widest
    // range.
    request.highSetByApplication = mRangeHigh.getValueState() == nQVQATA200::kValueStateApplication ? 1 : 0;
    request.lowSetByApplication = mRangeLow.getValueState() == nQVQATA200::kValueStateApplication ? 1 : 0;
    if (mProduct->dmmCaps == nullptr || mProduct->dmmCaps->rangeTable == nullptr) {
      setStatus(status, kStatusInternalError, kPath, kLineUsageUnknown);
      return;
    }
    const tF64kRange chosen = selectDMMRange(*mProduct->dmmCaps->rangeTable, request, limits, mSelectedRange, status);
    if (status.isFatal()) return;

    // The narrowed limits are in the table's units and are multiplied back, since minimum and
    // maximum are verified in their own. An upper limit of 100 with a factor of 0.001 becomes 0.1.
    const tF64kRange scaledLimits{f64k::of(mScaleFactor * limits.minimum.getValue(status)),
                                  f64k::of(mScaleFactor * limits.maximum.getValue(status))};
    verifyScaling(mMinimum, scaledLimits, 1e-7, status, mMaximum.id(), 1);
    verifyScaling(mMaximum, scaledLimits, 1e-7, status, mMinimum.id(), 1);
    if (status.isNotFatal()) {
      const double chosenLow = chosen.minimum.getValue(status);
      const double chosenHigh = chosen.maximum.getValue(status);
      // Only the effective values change. The requested ones stay, and a new computation starts
      // from them instead of from this result.
      setEffectiveValue(mRangeLow, chosenLow, status);
      setEffectiveValue(mRangeHigh, chosenHigh, status);
      // The limits can be tighter than the chosen range: with a lower limit of 0.0 and a chosen
      // low end of -5, the effective minimum is 0.0 times the factor.
      setEffectiveValue(mMinimum, mScaleFactor * std::fmax(limits.minimum.getValue(status), chosenLow), status);
      setEffectiveValue(mMaximum, mScaleFactor * std::fmin(chosenHigh, limits.maximum.getValue(status)), status);
    }
    if (status.isNotFatal()) {
      // Reached only on success, so a failed computation is repeated on the next call. The usage
      // type, the excitation attributes and 12369 are not marked here; until later steps of the
      // verification mark them, a call computes the range again.
      mExpressionChanged = 1;
      for (nQVQATA200::tAttributeBase* a :
           {static_cast<nQVQATA200::tAttributeBase*>(&mRangeLow), static_cast<nQVQATA200::tAttributeBase*>(&mRangeHigh),
            static_cast<nQVQATA200::tAttributeBase*>(&mMinimum), static_cast<nQVQATA200::tAttributeBase*>(&mMaximum)}) {
        nAIValues::markVerified(*a);
      }
    }
  }

  if (range != nullptr || codeWidth != nullptr) {
    // The outputs are read with a status of their own so that they are
    // given also after an error of the checks above.
    tStatus2 local;
    const double low = mRangeLow.getValue(local);
    const double high = mRangeHigh.getValue(local);
    if (range != nullptr) *range = {f64k::of(low), f64k::of(high)};
    // One code's share of the range: for -10 to 10 at a resolution of 16 it is 20 / 65536, or
    // about 0.000305.
    if (codeWidth != nullptr) *codeWidth = (high - low) / std::ldexp(1.0, static_cast<int>(mConverterResolution % 32));
    // An error from reading the outputs is passed on only if the caller's status holds none, so
    // the first failure is kept.
    if (status.isNotFatal() && local.isFatal()) status = local;
  }
}

void tDMMChannelExpert::_verifyExcitation(const tInterval* selected, tStatus2& status) {
  using nAIValues::isVerified;
  if (status.isFatal()) return;
  // The last result stands only while 6132 and 6133 are unchanged and the
  // range result it was checked against stands: a range computed afresh
  // (another usage type, range or 12369) may carry another excitation and
  // gives the scale factor back to the requested excitation value.
  if (mExcitationCheckedForRange != 0 && isVerified(mExcitationSource) && isVerified(mExcitationValue)) {
    nAIValues::markVerified(mExcitationSource);
    nAIValues::markVerified(mExcitationValue);
    return;
  }
  const uint32_t inUse = _isExcitationInUse(status);
  const double requested = mExcitationValue.getRequestedValue();
  // A check made again starts from the excitation the application set, not
  // the one an earlier range's entry gave it.
  setEffectiveValue(mExcitationValue, requested, status);
  // An ohm range is checked against its entry's excitation whether or not one is in use, a volt
  // range only when one is. The remaining cases go on to the check for an excitation without a
  // range that uses it.
  if (mRangeUnitCode == kUnitOhm || (mRangeUnitCode == kUnitVolt && inUse != 0)) {
    nQVTARNRLP100::tDMMRangeEntry entry{};
    if (!nQVTARNRLP100::findDMMRange(mProduct->dmmCaps, selected, true, &entry,
                                     nQVBRISK000::tStatusRef::forStatus2(status))) {
      return;
    }
    const double e = excitationValue(entry);
    // With no value set, the entry's excitation is adopted: for an entry of 0.001 the effective
    // value becomes 0.001, and so does the factor of an ohm range. A set value of 0.002 is
    // refused, with 0.001 as the one allowed.
    if (near(e, requested) || mExcitationValue.getValueState() == 0) {
      setEffectiveValue(mExcitationValue, e, status);
      if (mRangeUnitCode == kUnitOhm) mScaleFactor = e;
      nAIValues::markVerified(mExcitationSource);
      nAIValues::markVerified(mExcitationValue);
      mExcitationCheckedForRange = 1;
    } else {
      reportOneAllowed<double>(status, requested, mExcitationValue.id(), e, kLineExcitationValue);
    }
    return;
  }
  // The chosen range uses no excitation here, so an internal source may ask only for 0. Other
  // sources pass with any value.
  if (mExcitationSource.getRequestedValue() == nValues::kSourceInternal && !near(requested, 0.0)) {
    reportOneAllowed<double>(status, requested, mExcitationValue.id(), 0.0, kLineExcitationWithoutRange);
    return;
  }
  nAIValues::markVerified(mExcitationSource);
  nAIValues::markVerified(mExcitationValue);
  mExcitationCheckedForRange = 1;
}

void tDMMChannelExpert::verifyAndGetRangeIndex(uint32_t& rangeIndex, tStatus2& status) {
  if (status.isFatal()) return;
  _computeRange(nullptr, nullptr, status);
  // Runs after _computeRange because it needs the interval selected there, and does nothing if
  // that step left an error.
  _verifyExcitation(mSelectedRange, status);
  if (status.isFatal()) return;

  auto* usage = _usageType(status);
  if (usage == nullptr) return;
  const int32_t usageType = usage->getRequestedValue();
  const int32_t required = usageType == nValues::kUsageVoltageACRMS || usageType == nValues::kUsageCurrentACRMS
                               ? nValues::kCouplingAC
                               : nValues::kCouplingDC;
  // An unset coupling follows the usage type: AC for the two RMS usages, DC for the others. One
  // already set is left alone and refused below if it does not fit.
  if (mCoupling.getValueState() == 0 && mCoupling.getEffectiveValue() != required)
    setEffectiveValue(mCoupling, required, status);
  // The comparison comes after the retrieval strategy, so it tests the effective value that the
  // strategy leaves.
  mCoupling._invokeRetrievalStrategy(status);
  if (status.isFatal()) return;
  if (mCoupling.getEffectiveValue() != required) {
    reportOneAllowed<int32_t>(status, mCoupling.getRequestedValue(), mCoupling.id(), required, kLineCoupling);
    return;
  }

  const uint32_t lowResistance = mLowResistanceMode.getRequestedValue();
  if (lowResistance != 0) {
    // Low-resistance mode is accepted only on the first ohm entry of the table, so the order of
    // the table matters.
    const tInterval* zeroTo200 = nullptr;
    if (mProduct->dmmCaps != nullptr && mProduct->dmmCaps->rangeTable != nullptr) {
      for (const auto* e = mProduct->dmmCaps->rangeTable->ranges; e->range != nullptr; ++e) {
        if (e->range->low.unitCode == kUnitOhm) {
          zeroTo200 = e->range;
          break;
        }
      }
    }
    // Intervals are compared by address. This works because selectDMMRange hands out pointers into
    // this same table; an equal interval elsewhere, or the zero interval, does not match.
    if (mRangeUnitCode != kUnitOhm || mSelectedRange == nullptr || mSelectedRange != zeroTo200) {
      reportOneAllowed<int32_t>(status, static_cast<int32_t>(lowResistance), mLowResistanceMode.id(), 0,
                                kLineLowResistance);
      return;
    }
    // The two switches exclude each other. The refusal names the calibration switch, with 0 as its
    // allowed value.
    if (mApplyCalibration.getRequestedValue() != 0) {
      reportOneAllowed<int32_t>(status, static_cast<int32_t>(mApplyCalibration.getRequestedValue()),
                                mApplyCalibration.id(), 0, kLineBothSwitches);
      return;
    }
  }

  nQVTARNRLP100::tDMMRangeEntry entry{};
  if (!nQVTARNRLP100::findDMMRange(mProduct->dmmCaps, mSelectedRange, _isExcitationInUse(status) != 0, &entry,
                                   nQVBRISK000::tStatusRef::forStatus2(status))) {
    return;
  }
  // Written only after the checks above have passed; an earlier return leaves the caller's value
  // as it was.
  rangeIndex = static_cast<uint32_t>(entry.rangeIndex);
  const iAttributeHash* hash = mMap.getHash();
  // Marking everything in the hash comes last, since it lets the next _computeRange reuse its
  // result. An earlier mark would let settings that failed a check count as verified.
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(*id, status);
    if (attribute != nullptr) nAIValues::markVerified(*attribute);
  }
}

// ---- codes and values ---------------------------------------------------------

void tDMMChannelExpert::_checkRange(double& value, const tF64kRange& range, uint32_t coerce, tStatus2& status) const {
  // The ends are treated differently: an unknown minimum lets a value through, an unknown maximum
  // does not. With both known, a NaN fails both tests and is refused or, when coercing, replaced
  // by the minimum.
  const bool aboveLow = !range.minimum.known || value >= range.minimum.value;
  const bool belowHigh = range.maximum.known && value <= range.maximum.value;
  if (aboveLow && belowHigh) return;
  if (coerce == 0) {
    setStatus(status, kStatusValueOutOfRange, kPath, kLineRangeCheck);
    return;
  }
  value = !aboveLow ? range.minimum.getValue(status) : range.maximum.getValue(status);
}

double tDMMChannelExpert::scale(double value, uint32_t, uint32_t coerce, uint32_t*, tStatus2& status) {
  if (status.isFatal()) return value;
  double codeWidth = 0.0;
  tF64kRange range;
  _computeRange(&codeWidth, &range, status);
  // No offset is added, so code 0 gives 0.0 on every range. For -10 to 10 at a resolution of 16,
  // code 16384 gives 16384 x 20 / 65536 = 5.0. A result that is refused is still returned along
  // with the error.
  double result = codeWidth * value;
  if (status.isNotFatal()) _checkRange(result, range, coerce, status);
  return result;
}

double tDMMChannelExpert::unscale(double value, uint32_t, uint32_t coerce, uint32_t*, tStatus2& status) {
  if (status.isFatal()) return value;
  double codeWidth = 1.0;
  tF64kRange range;
  _computeRange(&codeWidth, &range, status);
  if (status.isFatal()) return value;
  // The check works on a copy, so a refusal returns the caller's value unchanged. It comes before
  // the division because the range is in values, not codes: on -10 to 10 at a resolution of 16, a
  // coerced 12.0 becomes 10.0 and then code 32768.
  double checked = value;
  _checkRange(checked, range, coerce, status);
  if (status.isFatal()) return value;
  return checked / codeWidth;
}

}  // namespace nQVTARNX100
