/*
 * Joins the channel expert with the scaler link, so that a channel both answers interface queries
 * and takes part in its scaling chain, and checks a requested value against the device range.
 * verifyScaling does the check; for a value outside the range it scales the device's ends through
 * the peer and fetches the attribute to report. reportScalingRangeError then gets the first chance
 * to set a specific error. If it sets none, verifyScaling writes the general report, with the
 * changed scale attributes that reportChangedScalingAttribute collects.
 */
#include "module/expertbase/channels/tScalingChannelExpert.h"

#include <cmath>

#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"

namespace nReportItems = nQVTARNR100::nReportItems;

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

QV_REGISTER_ABSTRACT_CLASS(tScalingChannelExpert, "nQVTARNX100::tScalingChannelExpert",
                           QV_MODULE_BASES(tChannelExpertScaler), QV_PLATFORM_BASES(nQVQATA200::iChannelExpertScaler));

tScalingChannelExpert::tScalingChannelExpert(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                                             nQVQATA200::iChannelExpert* parent, tStatus2& status)
    : tChannelExpert(name, taskFacade, parent, status), tChannelExpertScaler(parent, status) {}

tScalingChannelExpert::~tScalingChannelExpert() {
  mParentScaler = nullptr;
  mPeerScaler = nullptr;
}

void tScalingChannelExpert::initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                                       nQVQATA200::iChannelExpert* parent, tStatus2& status) {
  tChannelExpert::initialize(name, taskFacade, parent, status);
  // Runs after the base has stored the name, so a failed name copy also keeps the parent's scaler
  // from being bound.
  bindParentScaler(parent, status);
}

nQVHUXO100::tObject* tScalingChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                                              tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!asksFor<nQVQATA200::iChannelExpertScaler>(interfaceClass, "nQVQATA200::iChannelExpertScaler")) return nullptr;
  // The cast through iChannelExpertScaler fixes which base path yields the tObject; scalerOf casts
  // back to that same interface.
  return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iChannelExpertScaler*>(this));
}

void tScalingChannelExpert::bindPeerScaler(tStatus2& status) {
  if (status.isFatal() || mPeer == nullptr) return;
  // The query goes along the peers and not up through their parents. A null answer is kept and
  // means that scaling ends at this link.
  mPeerScaler = scalerOf(mPeer->queryInterfaceViaPeer(nQVQATA200::iChannelExpertScaler::staticClass(), status));
}

}  // namespace nQVTARNX100

// ---- the scaled range check ---------------------------------------------------

namespace nQVTARNX100 {

namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

constexpr char kScalingChannelExpertPath[] = "source\\qvmfxx\\tScalingChannelExpert";
constexpr double kScaleTolerance = 1e-7;

constexpr int32_t kStatusNoProvider = nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusDegenerateScale = -200357;
using nQVTARNR100::kStatusValueOutOfRange;
constexpr int32_t kStatusOutOfScaledRange = -201398;
constexpr int32_t kStatusScaleExceedsDevice = -200535;
constexpr int32_t kStatusScaleExceedsDeviceOtherSide = -200536;
constexpr int32_t kStatusNamedScaleExceedsDevice = -200537;

// The lines the reports of this file carry.
constexpr uint32_t kLineRangeErrorWithoutProvider = 89;
constexpr uint32_t kLineNamedScaleExceedsDevice = 117;
constexpr uint32_t kLineScaleExceedsDevice = 129;
constexpr uint32_t kLineScaleExceedsDeviceOtherSide = 133;
constexpr uint32_t kLineDegenerateScale = 185;
constexpr uint32_t kLineVerifyWithoutProvider = 223;
constexpr uint32_t kLineOutOfScaledRange = 269;
constexpr uint32_t kLineValueOutOfRange = 273;

constexpr uint32_t kScaleNameID = 6112;
constexpr uint32_t kScaleNameUncheckedID = 4488;
constexpr uint32_t kScaleAttributes[] = {12216, 12166, 6125, 6463};

// An end of the device range, read without touching the caller's status.
double readQuietly(const f64k& end) {
  tStatus2 scratch;
  return end.getValue(scratch);
}

}  // namespace

// Adds one attribute to the description when its requested value is not the default. changed is
// set to 1 but not reset here, so the caller starts it at 0 and can gather the result over several
// calls.
void reportChangedScalingAttribute(uint32_t attributeID, tGenericStatusDescription& description,
                                   nQVQATA200::iAttributeProvider& channelProvider, uint32_t& changed,
                                   tStatus2& status) {
  nQVQATA200::tAttributeBase* found = channelProvider.getAttribute(attributeID, status);
  if (status.isFatal()) return;
  int32_t code = 0;
  nQVQATA200::tAttribute<double>* attribute = castToAttribute<double>(found, code);
  if (attribute == nullptr) return;                                            // missing or of another type: skipped
  if (attribute->getRequestedValue() == attribute->getDefaultValue()) return;  // a NaN differs
  // The comparison above uses the requested value, the report the effective one, which is read
  // only after the retrieval strategy has run.
  attribute->_invokeRetrievalStrategy(status);
  addPropertyIDReportItem(description, nReportItems::kAttribute, attributeID);
  addDoubleReportItem(description, nReportItems::kAttributeValue, attribute->getEffectiveValue());
  description.addNewline(description.itemStatus);
  changed = 1;
}

// Handles the case in which the value fits the scaled limits although the device range was
// exceeded, so that the scale itself has to be named as the cause. A value outside the scaled
// limits returns with the status untouched, which tells verifyScaling to write its general report.
void reportScalingRangeError(const void* /*unused*/, nQVQATA200::tAttribute<double>& reportedAttribute, double value,
                             double scaledLow, double scaledHigh, nQVQATA200::iAttributeProvider* channelProvider,
                             double deviceLow, double deviceHigh, uint32_t lowSideFlag, tStatus2& status,
                             uint32_t checkFlag) {
  if (status.isFatal()) return;
  if (channelProvider == nullptr) {
    setStatus(status, kStatusNoProvider, kScalingChannelExpertPath, kLineRangeErrorWithoutProvider);
    return;
  }
  if (!(value >= scaledLow && value <= scaledHigh)) return;  // NaN too
  tStatus2 scratch;
  const uint32_t reportedID = reportedAttribute.getID(scratch);

  nQVQATA200::tAttributeBase* found =
      channelProvider->getAttribute(checkFlag != 0 ? kScaleNameID : kScaleNameUncheckedID, status);
  if (status.isFatal()) return;
  int32_t code = 0;
  auto* scaleName = castToAttribute<nQVVTXS100::tCaseInsensitiveBasicString>(found, code);
  if (scaleName == nullptr) {
    setBareCode(status, code);
    return;
  }

  // A channel with a named scale gets a report that carries the name and both scaled limits;
  // without a name, the branches below report by the side that was exceeded.
  if (isNonEmptyWString(scaleName->getEffectiveValue())) {
    tStatus2 itemStatus;
    tContinuousRangeErrorDescription<double> description(value, reportedID, scaledLow, scaledHigh, itemStatus);
    description.addWStringItem(nReportItems::kScaleName, scaleName->getEffectiveValue());
    setStatus(status, kStatusNamedScaleExceedsDevice, kScalingChannelExpertPath, kLineNamedScaleExceedsDevice,
              &description);
    return;
  }

  tGenericStatusDescription description;
  description.addDoubleAttribute(reportedID, value);
  reportedAttribute._invokeRetrievalStrategy(status);
  const tTolerantValue effective{reportedAttribute.getEffectiveValue(), kScaleTolerance};
  // lowSideFlag selects the end that is tested: the high end when it is 0, the low end otherwise.
  // With a device range of -10 to 10 and an effective value of 12, flag 0 gives -200535 and flag 1
  // gives -200536. An effective value inside the range also ends in the last branch.
  if (effective.isGreater(deviceHigh) && lowSideFlag == 0) {
    setStatus(status, kStatusScaleExceedsDevice, kScalingChannelExpertPath, kLineScaleExceedsDevice, &description);
  } else if (effective.isLess(deviceLow) && lowSideFlag != 0) {
    setStatus(status, kStatusScaleExceedsDevice, kScalingChannelExpertPath, kLineScaleExceedsDevice, &description);
  } else {
    setStatus(status, kStatusScaleExceedsDeviceOtherSide, kScalingChannelExpertPath, kLineScaleExceedsDeviceOtherSide,
              &description);
  }
}

// Checks the requested value of rangeAttribute against the device range and returns without a
// report when it is valid. alternateAttributeID is the attribute to blame when the scale reverses
// the range, and a non-zero checkFlag also rejects a scale that collapses it.
void tScalingChannelExpert::verifyScaling(nQVQATA200::tAttribute<double>& rangeAttribute, const tF64kRange& deviceRange,
                                          double tolerance, tStatus2& status, uint32_t alternateAttributeID,
                                          uint32_t checkFlag) {
  if (status.isFatal()) return;
  uint32_t reportedID = rangeAttribute.getID(status);
  const double v = rangeAttribute.getRequestedValue();

  // Within the range, exactly at an end, or within the tolerance beyond it
  // is valid.  A NaN is never within.
  const double minimum = deviceRange.minimum.getValue(status);
  // With a minimum of -10 and a tolerance of 0.01, -10.005 is 0.005 beyond the end and passes,
  // while -10.02 is below.
  const bool below = minimum > v && v != minimum && !(std::fabs(v - minimum) < tolerance);
  bool above = false;
  if (!below) {
    const double maximum = deviceRange.maximum.getValue(status);
    // Comparisons with a NaN are false, so without the isnan test it would pass both ends as
    // valid.
    above = (v > maximum && v != maximum && !(std::fabs(v - maximum) < tolerance)) || std::isnan(v);
  }
  // Past this point the value is invalid, and the rest only decides which error describes it.
  if (status.isFatal() || (!below && !above)) return;

  const double deviceLow = readQuietly(deviceRange.minimum);
  const double deviceHigh = readQuietly(deviceRange.maximum);
  // Without a peer scaler the limits stay in device units and the report stays with
  // rangeAttribute.
  double low = deviceLow;
  double high = deviceHigh;
  // The ends are scaled below by calling the peer directly, which bypasses this link's own scale
  // and its first-call binding, so the peer has to be bound here. Errors of that lookup are
  // dropped.
  if (mPeerBound == 0) {
    tStatus2 scratch;
    bindPeerScaler(scratch);
    mPeerBound = 1;
  }
  uint32_t lowFlag = 0;
  if (mPeerScaler != nullptr) {
    uint32_t highFlag = 0;
    tStatus2 scratch;
    low = mPeerScaler->scale(deviceLow, 0, 0, 1, &lowFlag, scratch);
    high = mPeerScaler->scale(deviceHigh, 2, 0, 1, &highFlag, scratch);
    // A scale that multiplies by 0 turns -10 to 10 into 0 to 0, which leaves no usable range. The
    // equality test is needed beside the difference, because two equal infinities subtract to a
    // NaN.
    if (checkFlag != 0 && (high == low || std::fabs(high - low) < kScaleTolerance)) {
      setStatus(status, kStatusDegenerateScale, kScalingChannelExpertPath, kLineDegenerateScale);
      return;
    }
    // A falling scale swaps the ends: multiplying by -2 takes -10 to 10 into 20 and -20. The
    // limits are put back in order as -20 to 20, and the other attribute is reported, since the
    // device's low end now matches the scaled high end.
    if (low > high) {
      const double t = low;
      low = high;
      high = t;
      reportedID = alternateAttributeID;
    }
  }

  auto* channels =
      nQVTARNR100::tokenCast<nQVQATA200::iChannelTaskFacade>(static_cast<nQVHUXO100::tObject*>(mTaskFacade));
  if (channels == nullptr) {
    setBareCode(status, nQVTARNR100::kStatusWrongInterface);
    return;
  }
  nQVQATA200::iAttributeProvider* provider = channels->getChannelAttributeProvider(mName, status);
  if (status.isFatal()) return;
  if (provider == nullptr) {
    setStatus(status, kStatusNoProvider, kScalingChannelExpertPath, kLineVerifyWithoutProvider);
    return;
  }
  // Fetched again by identifier, because after a swap the attribute to report is no longer
  // rangeAttribute.
  nQVQATA200::tAttributeBase* found = provider->getAttribute(reportedID, status);
  if (status.isFatal()) return;
  int32_t code = 0;
  nQVQATA200::tAttribute<double>* reported = castToAttribute<double>(found, code);
  if (reported == nullptr) {
    setBareCode(status, code);
    return;
  }
  const double y = reported->getRequestedValue();

  // The status is the only answer: an error means that the specific report was made, and no error
  // means that y lies outside low to high. With limits of -20 to 20, a y of 15 is reported there
  // and a y of 24 goes on to the general report.
  reportScalingRangeError(nullptr, *reported, y, low, high, provider, deviceLow, deviceHigh, lowFlag, status,
                          checkFlag);
  if (status.isFatal()) return;

  tGenericStatusDescription description;
  addPropertyIDReportItem(description, nReportItems::kAttribute, reportedID);
  addDoubleReportItem(description, nReportItems::kValue, y);
  addDoubleReportItem(description, nReportItems::kLow, low);
  addDoubleReportItem(description, nReportItems::kHigh, high);
  description.addNewline(description.itemStatus);
  uint32_t changed = 0;
  for (uint32_t id : kScaleAttributes) {
    if (status.isFatal()) break;
    reportChangedScalingAttribute(id, description, *provider, changed, status);
  }
  if (status.isFatal()) return;
  // One changed scale attribute is enough for -201398, whose report lists the changed attributes.
  // With all at their defaults, or missing or not a double, the plain out-of-range code is used.
  if (changed != 0) {
    setStatus(status, kStatusOutOfScaledRange, kScalingChannelExpertPath, kLineOutOfScaledRange, &description);
  } else {
    setStatus(status, kStatusValueOutOfRange, kScalingChannelExpertPath, kLineValueOutOfRange, &description);
  }
}

}  // namespace nQVTARNX100
