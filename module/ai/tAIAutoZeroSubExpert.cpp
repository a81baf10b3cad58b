/*
 * Manages a channel's auto-zero mode and, where the front end calls for conversion, subtracts a
 * shared zero channel's reading from the channel's own. There, initialize makes this object the
 * observer of the mode, so a change runs through notify to applyMode, which joins, creates or
 * leaves the zero channel. wrapInputExpression then puts the subtraction around the channel's
 * expression, and updateSubtrahend supplies the zero channel's side, which needs applyMode to have
 * found that channel's expert. A non-empty effective zero-channel name marks the channel as a user
 * of it, and both withdrawal paths rely on that.
 */
#include "module/ai/tAIAutoZeroSubExpert.h"

#include "module/ai/aiAttributeValues.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/traxu/reportables.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNotSupported;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr int32_t kStatusModesDiffer = -201098;

constexpr char kAutoZeroPath[] = "source/qvmfxx/ai/tAIAutoZeroSubExpert";
constexpr char kAutoZeroHeaderPath[] = "source/qvmfxx/ai/tAIAutoZeroSubExpert.h";

// Report lines.
constexpr uint32_t kLineInternalChannelMode = 43;
constexpr uint32_t kLineUnknownMode = 71;
constexpr uint32_t kLineModesDiffer = 120;
constexpr uint32_t kLineOtherAttribute = 233;
constexpr uint32_t kLineModeNotHandled = 309;
constexpr uint32_t kLineNoZeroChannel = 301;
constexpr uint32_t kLineZeroChannelName = 281;
constexpr uint32_t kLineWrapMode = 164;
constexpr uint32_t kLineSubtrahendMode = 204;
constexpr uint32_t kLineStorage = 60;
constexpr uint32_t kLineNoFacade = 66;

constexpr nQVVTXA100::tAttributeID kModeID = 5984;
constexpr nQVVTXA100::tAttributeID kZeroChannelID = 6431;
constexpr char16_t kZeroPhysicalChannel[] = u"_aignd_vs_aignd";
constexpr char16_t kZeroChannelScale[] = u"_AICustomScale";

void addModeItems(nQVTRAX100::tStatus2Description& description, int32_t mode, tStatus2& status) {
  nQVTRAX100::tPropertyIDReportable id(kModeID, status);
  description.addReportItem(nReportItems::kAttribute, id, status);
  nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue, kModeID, mode, description, status);
}

}  // namespace

tAIAutoZeroSubExpert::tAIAutoZeroSubExpert() noexcept : mMode(kModeID), mZeroChannelName(kZeroChannelID) {}

// Uses the facade and the channel name that initialize stored as plain pointers, so both must
// outlive this object. An empty zero-channel name means nothing was joined, and the existence
// check avoids withdrawing from a channel the task no longer has.
tAIAutoZeroSubExpert::~tAIAutoZeroSubExpert() {
  if (mTaskFacade == nullptr || mChannelName == nullptr || mZeroChannelName.getEffectiveValue().empty()) return;
  tStatus2 local;  // nothing to report it to
  if (mTaskFacade->channelExists(mZeroChannelName.getEffectiveValue(), local)) {
    mTaskFacade->removeChannelUser(mZeroChannelName.getEffectiveValue(), *mChannelName, local);
  }
}

// False as well when the product record or its AI data is absent, which turns wrapInputExpression
// and updateSubtrahend into no-ops.
bool tAIAutoZeroSubExpert::usesConversion() const noexcept {
  const nQVTARNRLP100::tFrontEndCaps* frontEnd =
      mProduct != nullptr && mProduct->aiCaps != nullptr ? mProduct->aiCaps->converter.frontEnd : nullptr;
  return frontEnd != nullptr && frontEnd->autoZeroConversion >= 1;
}

void tAIAutoZeroSubExpert::initialize(const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      tMFXAttributeMap& map, const nQVSTL100::tWString* deviceIdentifier,
                                      nQVQATA200::iTaskFacade* taskContext, const nQVSTL100::tWString* channelName,
                                      tAITerminalSubExpert* terminal, tStatus2& status) {
  if (status.isFatal()) return;
  mChannelName = channelName;
  mTerminal = terminal;
  mProduct = productRecord;
  mDeviceIdentifier = deviceIdentifier;
  map.registerAttribute(&mMode, status);
  // The constructor has no status to report through, so a string allocation that failed there is
  // caught here, in each of the attribute's three values.
  if (mZeroChannelName.getDefaultValue().allocationFailed() ||
      mZeroChannelName.getRequestedValue().allocationFailed() ||
      mZeroChannelName.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAutoZeroPath, kLineStorage);
  }
  map.registerAttribute(&mZeroChannelName, status);
  if (status.isFatal()) return;
  mTaskFacade = nQVTARNR100::tokenCast<nQVQATA200::iChannelTaskFacade>(taskContext);
  if (mTaskFacade == nullptr) {
    setStatus(status, kStatusWrongInterface, kAutoZeroPath, kLineNoFacade);
    return;
  }
  // On other front ends the mode stays unobserved, so changing it neither creates nor joins a zero
  // channel.
  if (usesConversion()) mMode.setObserver(this);
}

bool tAIAutoZeroSubExpert::_isInternalChannel() const {
  if (mTerminal == nullptr) return false;
  const tCIString name(mTerminal->getPhysicalChannelName());
  // The first test matches "_cjtemp" anywhere in the name, the second needs the whole name to
  // match. A channel without a terminal sub-expert counts as an ordinary one.
  return name.find(nQVSTL100::tWString(u"_cjtemp")) >= 0 || name == u"_aignd_vs_aignd";
}

// Maps the requested mode to 0 for none, 1 for every sample and 2 for once. Failures return 0 too,
// so the caller must look at the status before using the index. An internal channel gives 0 in
// every case, and an application's request for another mode on it is an error instead of being
// silently overridden.
uint32_t tAIAutoZeroSubExpert::getModeIndex(tStatus2& status) {
  if (_isInternalChannel()) {
    if (status.isFatal()) return 0;
    if (nAIValues::isSetByApplication(mMode) && mMode.getRequestedValue() != nValues::kNone) {
      // The description is built under its own status, so running out of memory there is reported
      // as such, without a description, rather than mixed into the caller's status.
      tStatus2 built;
      nQVSTL100::tVector<int32_t> allowed{nValues::kNone};
      nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<int32_t> description(mMode.getRequestedValue(), kModeID,
                                                                                     allowed, built);
      setStatus(status, built.isFatal() ? kStatusMemoryFull : kStatusValueOutOfRange, kAutoZeroHeaderPath,
                kLineInternalChannelMode, built.isFatal() ? nullptr : &description);
      return 0;
    }
    setEffectiveValue(mMode, nValues::kNone, status);
    return 0;
  }
  if (status.isFatal()) return 0;
  switch (mMode.getRequestedValue()) {
    case nValues::kNone:
      return 0;
    case nValues::kAutoZeroEverySample:
      return 1;
    case nValues::kAutoZeroOnce:
      return 2;
    default:
      setStatus(status, kStatusInternalError, kAutoZeroHeaderPath, kLineUnknownMode);
      return 0;
  }
}

// Called for one channel after another with the same storedMode. Channels set to none fit with any
// mode: the sequence none, once, none stores once at the second call and passes the third, while
// every sample followed by once is a conflict. isFirst is only read, and while it stays non-zero
// each call overwrites storedMode.
void tAIAutoZeroSubExpert::verifyModeConsistency(uint32_t& isFirst, uint32_t& storedMode, tStatus2& status) {
  if (status.isFatal()) return;
  const int32_t requested = mMode.getRequestedValue();
  if (isFirst != 0 || storedMode == static_cast<uint32_t>(nValues::kNone)) {
    storedMode = static_cast<uint32_t>(requested);
    return;
  }
  const int32_t effective = mMode.getEffectiveValue();
  if (static_cast<uint32_t>(effective) == storedMode || effective == nValues::kNone) return;
  tStatus2 built;
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  // A header, then the two modes on lines of their own.
  description.addReportItem(nReportItems::kHeader, nQVTRAX100::tIntrinsicTypeReportable<uint32_t>(0, built), built);
  description.addNewline(built);
  addModeItems(description, static_cast<int32_t>(storedMode), built);
  description.addNewline(built);
  addModeItems(description, requested, built);
  setStatus(status, kStatusModesDiffer, kAutoZeroPath, kLineModesDiffer, built.isFatal() ? nullptr : &description);
}

void tAIAutoZeroSubExpert::notify(const nQVQATA200::iAttribute& previous, nQVQATA200::iAttribute& attribute,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  // Only the auto-zero mode is observed; any other attribute is refused
  // before its kind is looked at.
  if (attribute.id() != kModeID) {
    setStatus(status, kStatusNotSupported, kAutoZeroPath, kLineOtherAttribute);
    return;
  }
  // Both casts only check the attribute's kind; the value itself is read from mMode in applyMode.
  if (nQVTARNR100::tokenCast<const nQVQATA200::tAttributeObservable<int32_t>>(&previous) == nullptr ||
      nQVTARNR100::tokenCast<nQVQATA200::tAttributeObservable<int32_t>>(&attribute) == nullptr) {
    setStatus(status, kStatusWrongInterface, kAutoZeroPath, kLineOtherAttribute);
    return;
  }
  applyMode(status);
}

void tAIAutoZeroSubExpert::applyMode(tStatus2& status) {
  if (status.isFatal()) return;
  // Without this, an internal channel, the zero channel included, could go on to ask for a zero
  // channel of its own.
  if (_isInternalChannel() && !nAIValues::isSetByApplication(mMode)) {
    setEffectiveValue(mMode, nValues::kNone, status);
  }
  const int32_t mode = mMode.getEffectiveValue();
  // Neither mode needs a subtraction, so a zero channel joined under an earlier mode is given up
  // here.
  if (mode == nValues::kNone || mode == nValues::kAutoZeroEverySample) {
    removeInternalChannel(status);
    return;
  }
  if (mode != nValues::kAutoZeroOnce) {
    setStatus(status, kStatusNotSupported, kAutoZeroPath, kLineModeNotHandled);
    return;
  }
  // Mode 10164 subtracts the reading of the device's internal zero channel:
  // the first channel that asks creates it, later ones join as users.
  if (mTaskFacade == nullptr || mChannelName == nullptr || mDeviceIdentifier == nullptr) {
    setStatus(status, kStatusWrongInterface, kAutoZeroPath, kLineNoFacade);
    return;
  }
  // A name already present means this channel joined earlier; skipping the block keeps it from
  // being added as a user twice, and only the expert is looked up again.
  if (mZeroChannelName.getEffectiveValue().empty()) {
    // For the device "Dev1" this gives "_Dev1/_aignd_vs_aignd". The name depends on the device
    // alone, so channels of one device in the task arrive at the same zero channel.
    tCIString zero(u"_");
    zero.append(*mDeviceIdentifier);
    zero.append(u"/");
    zero.append(kZeroPhysicalChannel);
    if (zero.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAutoZeroPath, kLineZeroChannelName);
      return;
    }
    if (mTaskFacade->channelExists(zero, status)) {
      mTaskFacade->addChannelUser(zero, *mChannelName, status);
    } else if (status.isNotFatal()) {
      // Reached only when the lookup itself succeeded, since a false result can also come with an
      // error. The physical name carries no device prefix because the device is given separately.
      nQVQATA200::tLocalChannelSpecification specification;
      specification.setName(zero, status);
      specification.setEndpointDeviceIdentifier(*mDeviceIdentifier, status);
      nQVSTL100::tVector<nQVSTL100::tWString> physical;
      physical.push_back(nQVSTL100::tWString(kZeroPhysicalChannel));
      nQVSTL100::tVector<nQVSTL100::tWString> scales;
      scales.push_back(nQVSTL100::tWString(kZeroChannelScale));
      if (physical.allocationFailed() || physical[0].allocationFailed() || scales.allocationFailed() ||
          scales[0].allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAutoZeroPath, kLineZeroChannelName);
        return;
      }
      specification.setPhysicalChannelNames(physical, status);
      specification.setScaleNames(scales, status);
      // Enters the creating channel as a user, the counterpart of addChannelUser for those that
      // join later.
      specification.setUser(*mChannelName, status);
      mTaskFacade->createChannel(specification, status);
    }
    // Does nothing once the status is fatal, so after a failed join or creation the name stays
    // empty: the next applyMode tries again and the destructor has nothing to withdraw.
    _setZeroChannelName(zero, status);
  }
  if (status.isFatal()) return;
  mInternal = mTaskFacade->getChannelExpert(mZeroChannelName.getEffectiveValue(), status);
  if (mInternal == nullptr && status.isNotFatal()) {
    setStatus(status, kStatusInternalError, kAutoZeroPath, kLineNoZeroChannel);
  }
}

void tAIAutoZeroSubExpert::_setZeroChannelName(const tCIString& name, tStatus2& status) {
  if (status.isFatal()) return;
  // Setting the same driver value again is skipped, but only if no committal strategy is attached.
  // An empty name is a valid argument and marks the zero channel as forgotten.
  if (mZeroChannelName.getValueState() == nQVQATA200::kValueStateDriver &&
      mZeroChannelName.getCommittalStrategy() == nullptr &&
      mZeroChannelName.getEffectiveValue().size() == name.size() && mZeroChannelName.getEffectiveValue() == name) {
    return;
  }
  mZeroChannelName.setValue(nQVQATA200::kValueStateDriver, name, status);
  if (status.isNotFatal() && mZeroChannelName.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAutoZeroPath, kLineZeroChannelName);
  }
}

void tAIAutoZeroSubExpert::removeInternalChannel(tStatus2& status) {
  if (status.isFatal()) return;
  // This refers to the attribute's live value, so the withdrawal has to come before the name is
  // cleared below. If withdrawing fails, the name is kept and the destructor can try once more.
  const tCIString& zero = mZeroChannelName.getEffectiveValue();
  if (mTaskFacade != nullptr && mChannelName != nullptr && !zero.empty() && mTaskFacade->channelExists(zero, status)) {
    mTaskFacade->removeChannelUser(zero, *mChannelName, status);
  }
  _setZeroChannelName(tCIString(), status);
  // Both pointers lead into the zero channel, so they are dropped even when the withdrawal failed.
  mInternal = nullptr;
  mSubtract.setSubtrahendPtr(nullptr);
}

void tAIAutoZeroSubExpert::wrapInputExpression(const nQVQUIB200::iInputExpression*& expression, tStatus2& status) {
  if (status.isFatal() || !usesConversion()) return;
  const int32_t mode = mMode.getEffectiveValue();
  if (mode == nValues::kNone || mode == nValues::kAutoZeroEverySample) return;
  if (mode != nValues::kAutoZeroOnce) {
    setStatus(status, kStatusInternalError, kAutoZeroPath, kLineWrapMode);
    return;
  }
  // The caller's expression must be stored before it is replaced, or the subtraction would take
  // itself as minuend. The caller then holds a pointer to a member, so this object must outlive
  // the expression chain.
  mSubtract.setMinuendPtr(expression);
  expression = &mSubtract;
}

// For modes without subtraction, changed is left as the caller passed it; otherwise the zero
// channel's provider receives it and can report a change in its chain.
void tAIAutoZeroSubExpert::updateSubtrahend(uint32_t& changed, tStatus2& status) {
  if (status.isFatal() || !usesConversion()) return;
  const int32_t mode = mMode.getEffectiveValue();
  if (mode == nValues::kNone || mode == nValues::kAutoZeroEverySample) return;
  if (mode != nValues::kAutoZeroOnce) {
    setStatus(status, kStatusInternalError, kAutoZeroPath, kLineSubtrahendMode);
    return;
  }
  if (mInternal == nullptr) {
    setStatus(status, kStatusInternalError, kAutoZeroPath, kLineNoZeroChannel);
    return;
  }
  auto* provider = nQVTARNR100::tokenCast<nQVQUIB200::iInputProviderExpert>(
      mInternal->queryInterface(nQVQUIB200::iInputProviderExpert::staticClass(), status));
  if (status.isFatal()) return;
  if (provider == nullptr) {
    setStatus(status, kStatusWrongInterface, kAutoZeroPath, kLineSubtrahendMode);
    return;
  }
  const nQVQUIB200::iInputExpression* subtrahend = nullptr;
  provider->getInputExpression(subtrahend, changed, status);
  // On failure the previous subtrahend stays in place, so the status must be checked before the
  // chain is used.
  if (status.isNotFatal()) mSubtract.setSubtrahendPtr(subtrahend);
}

}  // namespace nQVTARNX100
