/*
 * Keeps the ordered list of analog input channels of one device and turns it into the settings
 * that are committed to the scanning front end. The constructor reads the device's GUID and
 * simulated flag and prepares the scanning master and the front end; channels are then appended
 * one by one, and list order is scan order. Compiling checks the list as a whole, verifies the
 * channels in turn and stores one record for each group of r positions, r being the repeat count.
 * The later range and terminal changes find their record through that stored repeat count, so they
 * need a compile first. Errors travel in the tStatus2 argument, and callers must look at it before
 * using a returned value.
 */
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/joltu/identifiers.h"
#include "platform/traxu/reportables.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

// ---- the digitizer ------------------------------------------------------------

namespace {

namespace nProperties = nQVTARNR100::nProperties;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusAudioWithAnalogInput;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
using tRecord = nQVTARNR100::tAIScanningFrontEndChannelRecord;

constexpr const char* kDigitizerPath = kAIDigitizerSubExpertPath;

constexpr int32_t kStatusTooManyChannels = nQVTARNR100::kStatusTooLarge;
constexpr int32_t kStatusPhysicalChannelTwice = -200072;
constexpr int32_t kStatusStartSourceNotFirst = -200131;
constexpr int32_t kStatusScanListTooLong = -200168;
constexpr int32_t kStatusPauseSourceWithOthers = -200263;
constexpr int32_t kStatusReferenceSourceWithOthers = -200264;
constexpr int32_t kStatusSourceNotInTask = nQVTARNR100::kStatusNotADedicatedTerminal;
constexpr int32_t kStatusChannelNotInTask = -200486;
constexpr int32_t kStatusNoResolvedInput = -213705;

// Report lines.
constexpr uint32_t kLineNullDevice = 168;
// Shared by a failed GUID query and a failed read of the simulated-device property, so the error
// code is needed to tell the two apart.
constexpr uint32_t kLineDeviceGUID = 181;
constexpr uint32_t kLineScanningMaster = 196;
// Shared by several late exits of the constructor: no supervisor name, no task facade, a refused
// generation code and a resource identifier that ran out of memory.
constexpr uint32_t kLineOtherDeviceKind = 219;
constexpr uint32_t kLineNameFailed = 262;
constexpr uint32_t kLineNoPhysicalChannel = 268;
// Reported both when the channel expert cannot be allocated and when the list cannot take it.
constexpr uint32_t kLineScanListNode = 287;
constexpr uint32_t kLineTriggerSource = 633;
constexpr uint32_t kLineTriggerSourceNames = 651;
constexpr uint32_t kLinePhysicalChannelTwice = 692;
constexpr uint32_t kLineAudioMix = 718;
constexpr uint32_t kLineNoTimingExpert = 760;
constexpr uint32_t kLineTooManyChannels = 771;
constexpr uint32_t kLineRecordVector = 846;
constexpr uint32_t kLineTriggerChannelName = 872;
constexpr uint32_t kLineNoResolvedInput = 915;
constexpr uint32_t kLineScanListTooLong = 1246;
constexpr uint32_t kLineChannelNotInTask = 1307;
constexpr uint32_t kLineNoRecordOfPosition = 1330;
constexpr uint32_t kLineChangeRecordVector = 1352;
constexpr uint32_t kLinePaddingTimingExpert = 1475;

// The padding sample is considered only for products whose transfer word 1 has this value.
constexpr uint32_t kPaddingTransferWord = 4;
// Mode index at which countAutoZeroConversion adds one conversion to the scan.
constexpr uint32_t kAutoZeroIndexEverySample = 2;

// The pins the master drives in each communication mode.
struct tCommModePins {
  uint32_t mode;
  const char* advance;
  const char* sync;
  const char* trackHold;
};
// In both rows the sync and track-and-hold signals share one pin, so changing one name without the
// other would split them.
constexpr tCommModePins kCommModePins[] = {
    {0, "AIHoldComplete", "PFI7", "PFI7"},
    {1, "_braqPxiTrig0", "_braqPxiTrig1", "_braqPxiTrig1"},
};

// A store result as a status: the missing-entry result is -50401, any other
// failure is kept as it is.
void mergeStoreResult(nQVWIN000::HRESULT result, tStatus2& status) {
  // Only the sign marks a failure, so a positive success result such as S_FALSE passes as well.
  if (result >= 0) return;
  setStatus(status, result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : static_cast<int32_t>(result),
            kDigitizerPath, kLineDeviceGUID);
}

// The block cursor as the interval writer expects it: a plain code in and out.
struct tCodeBlock {
  // Held by reference, so the cursor must outlive this adapter.
  nQVOBLA100::tDelegatingControlParameterBlock& cursor;
  void writeI32(int32_t value, int32_t* code) {
    _merge(code, [&](tStatus2& s) { cursor.writeI32(value, s); });
  }
  void writeU16(uint16_t value, int32_t* code) {
    _merge(code, [&](tStatus2& s) { cursor.writeU16(value, s); });
  }
  // Runs the write with a fresh status and keeps the first error. With the code at 0, a write
  // failing with -5 stores -5, and a later one failing with -7 leaves -5 in place. The write is
  // attempted even after an earlier error, and a positive code can still be replaced by a later
  // nonzero one.
  template <class F>
  static void _merge(int32_t* code, F write) {
    tStatus2 local;
    write(local);
    if (*code >= 0 && local.getCode() != 0) *code = local.getCode();
  }
};

// Compares without regard to case. An absent source matches nothing, and a failure to read its
// value gives false with the error left in status, so false alone does not prove that the names
// differ.
bool nameMatches(tChannelNameAttribute* source, const nQVSTL100::tWString& name, tStatus2& status) {
  if (source == nullptr || status.isFatal()) return false;
  const tCIString& value = source->getValue(status);
  return status.isNotFatal() && value == name;
}

// Euclid's algorithm: gcd(4, 6) goes through (6, 4), (4, 2) and (2, 0) and returns 2. If one
// argument is 0 the other is returned.
uint32_t gcd(uint32_t a, uint32_t b) noexcept {
  while (b != 0) {
    const uint32_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Translates a verified channel into the layout the front end stores. The caller passes 1 as last
// for the final record of the list and 0 for the others.
void fillRecord(tRecord& out, const tAIFrontEndChannelRecord& in, uint32_t last) {
  out.lastEntryFlag = last;
  out.reserved2 = 0;
  out.attributeValue = in.attributeValue;
  // A channel without an interval is recorded with zero volts at both ends, so the field always
  // holds a defined value.
  out.inputRange = in.interval != nullptr
                       ? *in.interval
                       : nQVTARNRLP100::tInterval{{0, 0, nQVTARNRLP100::kUnitVolts}, {0, 0, nQVTARNRLP100::kUnitVolts}};
  out.negativeInput = static_cast<int32_t>(in.negativeInput);
  out.positiveInput = static_cast<int32_t>(in.positiveInput);
  out.couplingFlag = static_cast<int32_t>(in.coupling);
  out.multiplexerIndex = in.muxIndex;
  out.filterSetting = in.filterSetting;
  out.autoZeroModeIndex = in.autoZeroIndex;
  out.reserved11 = 0;
  out.bridgeConfigurationIndex = static_cast<int32_t>(in.bridgeIndex);
  out.bridgeValue = in.bridgeValue;
  out.groundCouplingFlag = in.groundCoupling;
  out.reserved15 = 0;
  // The cast relies on excitationOption being null or pointing at a tAIExcitationOption. Null is
  // recorded as kind 0 with a value of zero volts.
  const auto* option = static_cast<const nQVTARNRLP100::tAIExcitationOption*>(in.excitationOption);
  out.excitationKind = option != nullptr ? static_cast<int32_t>(option->kind) : 0;
  out.excitationValue =
      option != nullptr ? option->value : nQVTARNRLP100::tPhysicalValue{0, 0, nQVTARNRLP100::kUnitVolts};
  out.measurementTypeIndex = static_cast<int32_t>(in.measurementTypeIndex);
  out.resistanceConfiguration = static_cast<int32_t>(in.resistanceValue);
  out.reserved20.clear();
}

}  // namespace

// Failure is reported only through status, and each early return leaves the later members as they
// were. The object may be used for compiling only if status is not fatal afterwards.
tAIDigitizerSubExpert::tAIDigitizerSubExpert(nQVQATA200::iTaskFacade* taskFacade,
                                             nQVVTS000::IvtsObjectEZPtr deviceReference,
                                             const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                             const nQVSTL100::tWString* deviceName, tStatus2& status)
    : mProduct(productRecord), mDeviceName(deviceName) {
  // Done ahead of the first status check, so _frontEnd() and the multiplexed flag have settled
  // values even when construction stops early.
  if (productRecord != nullptr && productRecord->aiCaps != nullptr) mConverter = &productRecord->aiCaps->converter;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  // A product without front-end data counts as not multiplexed, which turns on the duplicate check
  // and fixes the repeat count at 1.
  mMultiplexed = frontEnd != nullptr ? frontEnd->multiplexed : 0;
  if (status.isFatal()) return;
  if (!deviceReference || productRecord == nullptr) {
    setStatus(status, kStatusNullObject, kDigitizerPath, kLineNullDevice);
    return;
  }
  _readDeviceGUID(deviceReference, status);
  if (status.isFatal()) return;
  mTaskFacade = taskFacade;
  // The property reader reports through a plain code, so the current status is passed in and only
  // a negative result is carried back.
  int32_t code = status.getCode();
  const uint64_t flag = readDeviceProperty(deviceReference, nProperties::kSimulatedDevice, code);
  if (code < 0) {
    setStatus(status, code, kDigitizerPath, kLineDeviceGUID);
    return;
  }
  // Reduced to 0 or 1. It is handed to new channel experts, and _bytesPerScan uses it to keep
  // simulated devices on the plain sample size.
  mDeviceFlag = flag != 0 ? 1 : 0;

  int32_t created = 0;
  mMaster.reset(nQVKEVA100::newObject<nQVYARR100::tSynchronousScanningMaster>(&created));
  if (!mMaster) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineScanningMaster);
    return;
  }
  // The GUID must have been read by now, because the master is given its value here. These setters
  // share one status, which is examined once after the last of them.
  mMaster->setDeviceGUID(mDeviceGUID, status);
  mMaster->setAccessoryAdvanceOutputTermID(nQVTARNR100::nAttributes::kAdvanceOutputTerminals, status);
  mMaster->setAccessoryAdvancePulsePolarityID(nQVTARNR100::nAttributes::kAdvancePulsePolarity, status);
  for (const tCommModePins& pins : kCommModePins) {
    mMaster->setCommModeAdvancePinName(pins.mode, pins.advance, status);
    mMaster->setCommModeSyncPinName(pins.mode, pins.sync, status);
    mMaster->setCommModeTrackHoldPinName(pins.mode, pins.trackHold, status);
  }
  if (status.isFatal()) return;

  const char* supervisor =
      productRecord->aiCaps != nullptr ? productRecord->aiCaps->names.scanningFrontEndSupervisor : nullptr;
  if (supervisor == nullptr || taskFacade == nullptr) {
    // When both are missing, the missing supervisor name decides the code, giving an internal
    // error instead of the null-object one.
    setStatus(status, supervisor == nullptr ? kStatusInternalError : kStatusNullObject, kDigitizerPath,
              kLineOtherDeviceKind);
    return;
  }
  const nQVSTL100::tString supervisorName(supervisor);
  if (productRecord->generationCode == nQVTARNRLP100::kGenerationCodeOther) {
    mFrontEnd.initialize(*taskFacade, nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0),
                         supervisorName, status);
    setStatus(status, kStatusInternalError, kDigitizerPath, kLineOtherDeviceKind);
    return;
  }
  mFrontEnd.initialize(*taskFacade, nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kKernelMode, 0),
                       supervisorName, status);
  if (status.isFatal()) return;
  // The identifier is built from the device's GUID and a fixed name, which ties the front end's
  // resource to this device.
  mFrontEnd.settings.resourceID =
      nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("AIScanningFrontEnd"), 0, status);
  // The identifier carries its own allocation flag, so it has to be asked in addition to status.
  if (mFrontEnd.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineOtherDeviceKind);
  }
  mFrontEnd.settings.reserved9 = 0xFFFFFFFF;
}

tAIDigitizerSubExpert::~tAIDigitizerSubExpert() = default;

// The GUID goes through a local first, so a failed query leaves mDeviceGUID unchanged.
void tAIDigitizerSubExpert::_readDeviceGUID(nQVVTS000::IvtsObjectEZPtr& device, tStatus2& status) {
  nQVHUXO100::tGUID guid;
  mergeStoreResult(device->QueryGUID(&guid), status);
  if (status.isNotFatal()) mDeviceGUID = guid;
}

// Gives null when the product has no converter data, so callers have to test the result before
// reading a limit from it.
const nQVTARNRLP100::tFrontEndCaps* tAIDigitizerSubExpert::_frontEnd() const noexcept {
  return mConverter != nullptr ? mConverter->frontEnd : nullptr;
}

// Walks the list in scan order and returns the first node whose name matches without regard to
// case, or null if there is none.
tAIScanList::tNode* tAIDigitizerSubExpert::_findChannel(const nQVSTL100::tWString& name) const {
  const tCIString wanted(name);
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end(); node = node->next) {
    if (wanted == node->channel->getName()) return node;
  }
  return nullptr;
}

// ---- channels -----------------------------------------------------------------

tAIChannelExpert* tAIDigitizerSubExpert::createChannelExpert(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfiguration& configuration,
    iAICalibrationDataRetriever* calibrationRetriever, nQVQATA200::iChannelExpert* peerChannelExpert,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // These strings record a failed allocation in a flag instead of throwing, so a name that could
  // not be stored has to be caught before it is compared or copied.
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineNameFailed);
    return nullptr;
  }
  // A configuration always names its physical channel; one that names none
  // is refused rather than read past its end.
  const auto& physicalNames = configuration.getPhysicalChannelNameVtrRef();
  if (physicalNames.empty()) {
    setStatus(status, kStatusInternalError, kDigitizerPath, kLineNoPhysicalChannel);
    return nullptr;
  }
  // Checked before anything is allocated, so a refusal needs no clean-up. Only the first physical
  // name of the configuration takes part.
  checkPhysicalChannelUnique(physicalNames[0], name, status);
  if (status.isFatal()) return nullptr;

  int32_t code = 0;
  // The front of the list is passed as it stands before the append, so a new expert never receives
  // itself as the first channel.
  tAIChannelExpert* channel = nQVKEVA100::newObject<tAIChannelExpert>(
      &code, mTaskFacade, this, peerChannelExpert, mScanList.front(), name, configuration, mProduct,
      calibrationRetriever, mDeviceFlag, mDeviceName, status);
  if (channel == nullptr) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineScanListNode);
    return nullptr;
  }
  // An expert whose constructor reported an error is not appended, which keeps half-built channels
  // out of the scan.
  if (status.isNotFatal() && !mScanList.append(channel)) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineScanListNode);
  }
  // Whether the constructor or the append failed, the list has not taken the expert, so it is
  // still owned here and must be deleted.
  if (status.isFatal()) {
    delete channel;
    return nullptr;
  }
  // Linked only once nothing can fail any more; earlier, this call could leave the peer pointing
  // at a deleted expert.
  if (peerChannelExpert != nullptr) peerChannelExpert->setPeer(channel);
  return channel;
}

void tAIDigitizerSubExpert::checkPhysicalChannelUnique(const nQVSTL100::tWString& physicalName,
                                                       const nQVSTL100::tWString& name, tStatus2& status) {
  // A multiplexed device may scan the same input at several positions, so the check applies only
  // to devices that are not multiplexed.
  if (status.isFatal() || mMultiplexed != 0) return;
  // The comparison ignores case, so "Dev1/ai0" and "dev1/AI0" count as the same input.
  const tCIString wanted(physicalName);
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end(); node = node->next) {
    if (!(wanted == node->channel->terminal().getPhysicalChannelName())) continue;
    tGenericStatusDescription description;
    description.addWStringItem(nReportItems::kChannelName, node->channel->getName());
    description.addWStringItem(nReportItems::kNewChannelName, name);
    description.addWStringItem(nReportItems::kDeviceChannelName, physicalName);
    description.addDeviceGUIDReportItem(mDeviceGUID);
    setStatus(status, kStatusPhysicalChannelTwice, kDigitizerPath, kLinePhysicalChannelTwice, &description);
    return;
  }
}

// Takes out the first channel with this name; an unknown name reaches erase as a null node. The
// compiled records are not touched, so list and records agree again only after the next compile.
void tAIDigitizerSubExpert::removeChannelExpert(const nQVSTL100::tWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  mScanList.erase(_findChannel(name));
}

// An unknown channel gives null without an error in status, unlike indexOfChannel, which reports
// it. A caller that needs to know the difference has to check for null.
nQVHUXO100::tObject* tAIDigitizerSubExpert::getChannelAttribute(nQVVTXA100::tAttributeID attributeId,
                                                                const nQVSTL100::tWString& channelName,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tAIScanList::tNode* node = _findChannel(channelName);
  return node != nullptr ? node->channel->getAttribute(attributeId, status) : nullptr;
}

// Returns the zero-based scan position. If the name is missing, it sets an error and returns the
// list length, which is not a valid position, so status must be examined before the result is
// used.
uint32_t tAIDigitizerSubExpert::indexOfChannel(const nQVSTL100::tWString& name, tStatus2& status) {
  const tCIString wanted(name);
  uint32_t index = 0;
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end();
       node = node->next, ++index) {
    if (wanted == node->channel->getName()) return index;
  }
  tGenericStatusDescription description;
  description.addWStringItem(nReportItems::kChannelName, name);
  setStatus(status, kStatusChannelNotInTask, kDigitizerPath, kLineChannelNotInTask, &description);
  return index;
}

// ---- the compile-time checks ----------------------------------------------------

void tAIDigitizerSubExpert::listTriggerSourceNames(nQVSTL100::tVector<nQVSTL100::tWString>& names, tStatus2& status) {
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end(); node = node->next) {
    names.push_back(node->channel->getName());
    // On a multiplexed device only the first channel can be the start trigger source, so the list
    // of valid names stops after it.
    if (mMultiplexed != 0) break;
  }
  const nQVTARNRLP100::tAICaps* ai = mProduct != nullptr ? mProduct->aiCaps : nullptr;
  const nQVTARNRLP100::tAnalogTriggerCaps* trigger =
      ai != nullptr && ai->analogTrigger.isGiven() ? ai->analogTrigger.value : nullptr;
  if (trigger != nullptr && trigger->dedicatedTerminals != nullptr) {
    // The terminal table has no length; a null pointer ends it.
    for (const char* const* terminal = trigger->dedicatedTerminals; *terminal != nullptr; ++terminal) {
      nQVSTL100::tWString wide;
      // Going through uint8_t keeps bytes above 0x7F from being sign-extended: 0xE9 becomes
      // 0x00E9, not 0xFFE9.
      for (const char* c = *terminal; *c != '\0'; ++c) wide.push_back(static_cast<char16_t>(static_cast<uint8_t>(*c)));
      if (wide.allocationFailed()) names.push_back(nQVSTL100::tWString());
      names.push_back(wide);
      if (wide.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineTriggerSourceNames);
        return;
      }
    }
  }
  // The vector and its strings have separate flags. Growing the vector can succeed while the copy
  // of one name fails, so both are checked.
  bool failed = names.allocationFailed();
  for (const nQVSTL100::tWString& name : names) failed = failed || name.allocationFailed();
  if (failed) setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineTriggerSourceNames);
}

// Works in two stages: each given source must name a channel of the list, and on a multiplexed
// device the position and count rules follow. At most one problem is reported, the first in the
// order start, reference, pause.
void tAIDigitizerSubExpert::checkTriggerSourceChannels(tChannelNameAttribute* start, tChannelNameAttribute* reference,
                                                       tChannelNameAttribute* pause, uint32_t n, tStatus2& status) {
  if (status.isFatal() || n == 0) return;
  tChannelNameAttribute* const sources[] = {start, reference, pause};
  // An absent source counts as found, so it is neither searched for nor reported.
  bool found[] = {start == nullptr, reference == nullptr, pause == nullptr};
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    if (found[0] && found[1] && found[2]) break;
    for (size_t i = 0; i < 3; ++i) {
      if (!found[i]) found[i] = nameMatches(sources[i], node->channel->getName(), status);
    }
  }
  if (status.isFatal()) return;
  tChannelNameAttribute* failed = nullptr;
  int32_t code = 0;
  for (size_t i = 0; i < 3 && failed == nullptr; ++i) {
    if (!found[i]) {
      failed = sources[i];
      code = kStatusSourceNotInTask;
    }
  }
  // With ai0 and ai1 in the list, ai0 may be the start source but ai1 may not, because it is not
  // first. A reference or pause source is refused for either channel, since n is 2 and these need
  // a channel scanned alone.
  if (failed == nullptr && mMultiplexed != 0) {
    tAIChannelExpert* firstChannel = mScanList.front();
    if (start != nullptr && (firstChannel == nullptr || !nameMatches(start, firstChannel->getName(), status))) {
      failed = start;
      code = kStatusStartSourceNotFirst;
    } else if (reference != nullptr && n > 1) {
      failed = reference;
      code = kStatusReferenceSourceWithOthers;
    } else if (pause != nullptr && n > 1) {
      failed = pause;
      code = kStatusPauseSourceWithOthers;
    }
  }
  if (failed == nullptr || status.isFatal()) return;
  tGenericStatusDescription description;
  description.addWStringAttribute(failed->id(), failed->getEffectiveValue());
  // The count explains why a reference or pause source is refused; for the other two errors the
  // names that would be accepted are listed instead.
  if (code == kStatusReferenceSourceWithOthers || code == kStatusPauseSourceWithOthers) {
    description.addU32ReportItem(nReportItems::kChannelCount, n);
  } else {
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    listTriggerSourceNames(names, status);
    // If the names cannot be collected, the memory error stands and the trigger error is not set.
    if (status.isFatal()) return;
    description.addReportItem(nReportItems::kTerminalNames,
                              nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString>(names, description.itemStatus),
                              description.itemStatus);
  }
  setStatus(status, code, kDigitizerPath, kLineTriggerSource, &description);
}

// Finds how many neighbouring positions can share one front-end record when the scan is longer
// than the multiplexer's list. It measures the runs of channels with equal settings and takes the
// greatest common divisor of their lengths. With a maximum of 8 and runs of 4, 6 and 2, the 12
// positions give gcd 2, so 6 records are enough and 2 is returned. It returns 0 only together with
// a fatal status.
uint32_t tAIDigitizerSubExpert::computeScanRepeatCount(tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  const uint64_t n = mScanList.size();
  if (mMultiplexed == 0 || frontEnd == nullptr) return 1;
  const nQVTARNRLP100::tGiven<uint32_t>& maximum = frontEnd->multiplexerRecord.maximumScanListLength;
  // A list that already fits is not shortened, even if neighbours have equal settings, so each
  // position keeps a record that can be changed alone.
  if (!maximum.isGiven() || n <= maximum.value) return 1;
  uint32_t g = 0;
  uint32_t run = 0;
  tAIScanList::tNode* runStart = mScanList.first();
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    // Each channel is compared with the first one of its run, not with its direct neighbour. A
    // result of 0 may also come with an error, so status is examined before the run is closed.
    if (node != runStart && node->channel->sharesFrontEndSettings(*runStart->channel, status) == 0) {
      if (status.isFatal()) return 0;
      // A g of 0 means that no run has been closed yet, so the first length is taken as it is.
      g = g == 0 ? run : gcd(g, run);
      // A divisor of 1 cannot grow again, so the remaining channels need no comparison.
      if (g == 1) break;
      runStart = node;
      run = 0;
    }
    if (status.isFatal()) return 0;
    ++run;
  }
  // The last run is never closed inside the loop, so it is folded in here. The list has at least
  // one channel at this point, so g ends up nonzero.
  if (g != 1) g = g == 0 ? run : gcd(g, run);
  // The division is exact, because g divides every run and therefore their sum. With g at 1 this
  // test always fails the scan, since n is already above the maximum.
  if (n / g > maximum.value) {
    tGenericStatusDescription description;
    description.addU32ReportItem(nReportItems::kEntries, static_cast<uint32_t>(n));
    description.addU32ReportItem(nReportItems::kMaximumEntries, maximum.value);
    setStatus(status, kStatusScanListTooLong, kDigitizerPath, kLineScanListTooLong, &description);
    return 0;
  }
  return g;
}

// Called for each channel during the compile and searches the whole list each time, so an audio
// input mixed with an "ai" input is found whichever comes first. The text "audio" does not itself
// contain "ai".
void tAIDigitizerSubExpert::checkAudioChannelMix(const nQVSTL100::tWString& physicalName, tStatus2& status) {
  if (status.isFatal() || mProduct == nullptr || mProduct->studentDeviceBlock == nullptr) return;
  const uint8_t* audio = mProduct->studentDeviceBlock->audioInputFlag;
  if (audio == nullptr || *audio == 0) return;
  // A negative position means that the text was not found; the search ignores case.
  if (tCIString(physicalName).find(nQVSTL100::tWString(u"audio")) < 0) return;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    if (tCIString(node->channel->terminal().getPhysicalChannelName()).find(nQVSTL100::tWString(u"ai")) >= 0) {
      setStatus(status, kStatusAudioWithAnalogInput, kDigitizerPath, kLineAudioMix);
      return;
    }
  }
}

// Adds at most one conversion per scan, however many channels use the mode: four channels of which
// two auto-zero on every sample give 5, not 6. Products with a non-negative autoZeroConversion are
// left out.
void tAIDigitizerSubExpert::countAutoZeroConversion(uint32_t& countInOut, tStatus2& status) {
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  if (status.isFatal() || frontEnd == nullptr || frontEnd->autoZeroConversion >= 0) return;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    if (node->channel->autoZero().getModeIndex(status) == kAutoZeroIndexEverySample) {
      ++countInOut;
      return;
    }
  }
}

// ---- compiling the scan list ------------------------------------------------------

void tAIDigitizerSubExpert::_startFresh() {
  // The compile appends records and increments the input count, so leftovers of an earlier pass
  // would be added to. The failure flag is cleared separately, or an old allocation failure would
  // stop the new pass.
  mFrontEnd.settings.channels.clear();
  mFrontEnd.settings.channels.clearAllocationFailed();
  mResolvedInputCount = 0;
  mRepeatCount = 1;
}

// Checks the whole list first, then walks it once, and commits as the very last step, so an error
// on the way commits nothing. The output arguments are filled as the steps go by and are
// meaningful only if status is not fatal on return.
void tAIDigitizerSubExpert::compileScanList(uint32_t& channelCountOut, uint32_t& syncModeOut, double& syncPeriodOut,
                                            double& holdValueAOut, double& holdValueBOut,
                                            tAITaskWideRecord& taskWideSlots, tAITimingExpert* timingExpert,
                                            tChannelNameAttribute* startSourceAttr,
                                            tChannelNameAttribute* referenceSourceAttr,
                                            tChannelNameAttribute* pauseSourceAttr,
                                            tAIAnalogTriggerRecord** analogTriggerRecordInOut, uint32_t& repeatCountOut,
                                            uint32_t& filterSwitchOut, tStatus2& status) {
  if (status.isFatal()) return;
  if (timingExpert == nullptr || mProduct == nullptr || mConverter == nullptr) {
    setStatus(status, kStatusNullObject, kDigitizerPath, kLineNoTimingExpert);
    return;
  }
  _startFresh();
  tAITaskWideRecord& w = taskWideSlots;
  w.transfer.mechanismSet = 0;
  w.transfer.userModeMappingSet = 0;
  w.transfer.transferConditionSet = 0;
  w.transfer.usbTransferSizeSet = 0;
  w.transfer.usbTransferCountSet = 0;
  // The filter and auto-zero slots and the shared excitation option belong
  // to this pass; the first channel writes them for the later ones.
  w.isFirst = 1;
  w.filterSet = 0;
  w.filterEnable = 0;
  w.autoZeroMode = 0;
  w.excitationOption = nullptr;
  w.inputSource.clear();
  // Checked before the cast, which would otherwise cut a larger count down to its low 32 bits.
  if (mScanList.size() > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooManyChannels, kDigitizerPath, kLineTooManyChannels);
    return;
  }
  const uint32_t n = static_cast<uint32_t>(mScanList.size());
  channelCountOut = n;
  computeSynchronizationFigures(n, syncModeOut, syncPeriodOut, holdValueAOut, holdValueBOut, status);
  checkTriggerSourceChannels(startSourceAttr, referenceSourceAttr, pauseSourceAttr, n, status);
  const uint32_t r = computeScanRepeatCount(status);
  // This must stay ahead of n / r and i % r, because r is 0 whenever the repeat count could not be
  // found.
  if (status.isFatal()) return;
  repeatCountOut = r;
  mRepeatCount = r;
  // Without any trigger source the caller's record pointer is set to null, which also makes
  // isSource false for every channel below.
  if (startSourceAttr == nullptr && referenceSourceAttr == nullptr && pauseSourceAttr == nullptr &&
      analogTriggerRecordInOut != nullptr) {
    *analogTriggerRecordInOut = nullptr;
  }
  tAIAnalogTriggerRecord* trigger = analogTriggerRecordInOut != nullptr ? *analogTriggerRecordInOut : nullptr;

  nQVTARNR100::tAIScanningFrontEndSettings& settings = mFrontEnd.settings;
  tAIFrontEndChannelRecord record;
  // The number of records to write; r divides n, so 12 positions with r at 2 give exactly 6.
  const uint32_t groups = n / r;
  uint32_t i = 0;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next, ++i) {
    tAIChannelExpert& channel = *node->channel;
    const nQVSTL100::tWString& name = channel.getName();
    const bool isSource = trigger != nullptr && (nameMatches(startSourceAttr, name, status) ||
                                                 nameMatches(referenceSourceAttr, name, status) ||
                                                 nameMatches(pauseSourceAttr, name, status));
    const bool isType10390 = timingExpert->getSampleTimingType(status) == nValues::kSampleTimingOnDemand;
    tF64kRange range;
    if (status.isNotFatal()) {
      // Only the trigger source channel is handed the slots of the trigger record; the others pass
      // null, so they cannot overwrite its scaling, value, coupling or interval.
      channel.verifyFrontEnd(record, w, isSource ? &trigger->scaler : nullptr, isSource ? &range : nullptr,
                             isSource ? &trigger->channelValue : nullptr, isSource ? &trigger->coupling : nullptr,
                             isSource ? &trigger->interval : nullptr, isType10390 ? 1 : 0, status);
    }
    checkAudioChannelMix(channel.terminal().getPhysicalChannelName(), status);
    if (status.isFatal()) return;
    // Placeholders still occupy a scan position and can have a record, but they do not count as
    // real inputs.
    if (channel.isPlaceholder() != 1) ++mResolvedInputCount;
    if (isSource) {
      trigger->minimum = range.minimum;
      trigger->maximum = range.maximum;
      // The trigger record keeps a pointer to the name, so the text is copied into a member that
      // outlives this call. The pointer is good until the next compile rewrites the member or this
      // object is destroyed.
      mTriggerSourceName.assign(name.data(), name.size());
      if (mTriggerSourceName.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineTriggerChannelName);
        return;
      }
      trigger->channel = &mTriggerSourceName;
    }
    // All positions are verified, but only every r-th one is stored. With n at 12 and r at 2,
    // positions 0, 2, ... 10 become records 0 to 5, and position 10 gets the last-entry flag
    // because 10 / 2 equals groups - 1.
    if (i % r == 0) {
      tRecord entry;
      fillRecord(entry, record, i / r == groups - 1 ? 1 : 0);
      if (!settings.channels.push_back(static_cast<tRecord&&>(entry)) || settings.channels.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineRecordVector);
        return;
      }
    }
  }
  // A scan made up of placeholders alone has nothing to convert and is refused.
  if (mResolvedInputCount == 0) {
    setStatus(status, kStatusNoResolvedInput, kDigitizerPath, kLineNoResolvedInput);
    return;
  }
  filterSwitchOut = w.filterSwitch;

  const double rate = mProduct->timebaseCaps != nullptr ? mProduct->timebaseCaps->masterTimebaseRate : 0.0;
  const double ticks =
      mConverter->multiChannelConvertTicks.isGiven() ? mConverter->multiChannelConvertTicks.value : 0.0;
  // Rounded up so that the period is never shorter than the converter needs: 3 ticks at 80 MHz are
  // 37.5 ns and become 38. A missing rate or tick count gives 0.
  const double nanoseconds = rate > 0.0 ? std::ceil(ticks * 1e9 / rate) : 0.0;
  // Written as a negated comparison so that NaN also becomes 0. Large values are held at the
  // 32-bit maximum, because converting an out-of-range double to uint32_t is undefined.
  settings.minimumConvertPeriod = !(nanoseconds > 0.0)          ? 0u
                                  : nanoseconds >= 4294967295.0 ? 0xFFFFFFFFu
                                                                : static_cast<uint32_t>(nanoseconds);
  // From here on the reported channel count can be one higher than the number of channels in the
  // list.
  countAutoZeroConversion(channelCountOut, status);
  if (status.isFatal()) return;
  settings.reserved2 = 0;
  const uint32_t padding = needsPaddingSample(timingExpert, status);
  // The padding result is 0 on failure too, so status has to be examined before the flag is
  // stored.
  if (status.isFatal()) return;
  settings.paddingSampleFlag = padding;
  settings.reserved7 = 1;
  if (settings.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineRecordVector);
    return;
  }
  mFrontEnd.commit(status);
}

// ---- bytes per scan and transfer attributes -----------------------------------------

uint32_t tAIDigitizerSubExpert::needsPaddingSample(tAITimingExpert* timingExpert, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (timingExpert == nullptr) {
    setStatus(status, kStatusNullObject, kDigitizerPath, kLinePaddingTimingExpert);
    return 0;
  }
  if (mProduct == nullptr || mProduct->aiCaps == nullptr) return 0;
  const uint64_t n = mScanList.size();
  const uint64_t samples = timingExpert->getSamplesPerChannel(status);
  const uint32_t pretrigger = timingExpert->getPretriggerSamples(status);
  if (status.isFatal()) return 0;
  const bool family = nQVTARNRLP100::transfersAISamplesInPairs(*mProduct);
  const nQVTARNRLP100::tGiven<uint32_t>& word = mProduct->aiCaps->transfer.words[1];
  // Padding matters only for products that move samples in pairs; the two tests after this limit
  // it further to finite acquisitions on the sample clock.
  if (!family || !word.isGiven() || word.value != kPaddingTransferWord) return 0;
  if (timingExpert->getSampleTimingType(status) != nValues::kSampleTimingSampleClock) return 0;
  if (timingExpert->getSampleMode(status) != nValues::kAcquisitionFinite || status.isFatal()) return 0;
  // Without pretrigger samples the total decides: 3 channels of 5 samples make 15, which is odd
  // and needs one more, while 3 of 4 make 12 and do not. With pretrigger samples an odd channel
  // count is enough. A wrapped 64-bit product keeps its parity, so overflow does not change the
  // answer.
  const bool odd = pretrigger != 0 ? (n % 2) == 1 : ((samples * n) % 2) == 1;
  return odd ? 1 : 0;
}

// Serves both public byte counts. With storeSizes set it also writes the raw sample size into the
// channels, and then uses that same size for the sum so the two agree.
uint32_t tAIDigitizerSubExpert::_bytesPerScan(uint32_t flag, int32_t transferMechanism, bool storeSizes,
                                              tAITimingExpert* timingExpert, tStatus2& status) {
  if (status.isFatal() || mProduct == nullptr || mProduct->aiCaps == nullptr) return 0;
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  const uint32_t sampleSize = ai.fifo.bytesPerSample;
  // The product's own transfer size applies only to real devices using DMA with flag at 0; in all
  // other cases a channel takes the FIFO sample size.
  const bool perChannelTransfer =
      !storeSizes && flag == 0 && transferMechanism == nValues::kTransferMechanismDMA && mDeviceFlag == 0;
  const uint32_t channelSize =
      perChannelTransfer && ai.transfer.words[4].isGiven() ? ai.transfer.words[4].value : sampleSize;
  uint32_t bytes = 0;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    // Placeholders deliver no data, so they add no bytes and their raw sample size is left alone.
    if (node->channel->isPlaceholder() == 1) continue;
    if (storeSizes) node->channel->setRawSampleSize(sampleSize);
    bytes += channelSize;
  }
  // The padding sample always has the FIFO sample size. With 2-byte samples, 3 channels and
  // padding the result is 3 * 2 + 2 = 8; with a transfer size of 4 it is 3 * 4 + 2 = 14.
  if (needsPaddingSample(timingExpert, status) == 1) bytes += sampleSize;
  return status.isFatal() ? 0 : bytes;
}

uint32_t tAIDigitizerSubExpert::computeBytesPerScan(tAITimingExpert* timingExpert, tStatus2& status) {
  // The two zeros have no effect, since storeSizes already rules out the per-channel transfer
  // size.
  return _bytesPerScan(0, 0, true, timingExpert, status);
}

// Leaves the raw sample sizes stored in the channels untouched, so it can be called for different
// mechanisms without disturbing them.
uint32_t tAIDigitizerSubExpert::computeTransferBytesPerScan(uint32_t flag, int32_t transferMechanism,
                                                            tAITimingExpert* timingExpert, tStatus2& status) {
  return _bytesPerScan(flag, transferMechanism, false, timingExpert, status);
}

// Gives all channels the same transfer values. The walk stops at the first fatal status, and the
// channels before it have already been given the new ones.
void tAIDigitizerSubExpert::setTransferAttributes(int32_t transferMechanism, uint32_t userModeMapping,
                                                  int32_t transferCondition, uint32_t usbTransferSize,
                                                  uint32_t usbTransferCount, uint32_t requestFIFOLevel,
                                                  tStatus2& status) {
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end() && status.isNotFatal();
       node = node->next) {
    node->channel->setTransferValues(transferMechanism, userModeMapping, transferCondition, usbTransferSize,
                                     usbTransferCount, requestFIFOLevel, status);
  }
}

// Spaces the channels one convert period apart in scan order: a start of 10 and a period of 5 give
// 10, 15 and 20. If the period is not known, the first channel still gets the start offset and the
// later ones get a default f64k. Placeholders use up a period too.
void tAIDigitizerSubExpert::assignChannelTimingValues(f64k startOffset, f64k convertPeriod, tStatus2& status) {
  f64k offset = startOffset;
  for (tAIScanList::tNode* node = mScanList.first(); node != nullptr && node != mScanList.end(); node = node->next) {
    // The channel is given a copy, so a change made to it there cannot shift the offsets that
    // follow.
    f64k value = offset;
    node->channel->updateChannelTimingValue(value, status);
    if (offset.known && convertPeriod.known) {
      offset.value += convertPeriod.value;
    } else {
      offset = f64k{};
    }
  }
}

// ---- changes while the task runs ------------------------------------------------------

nQVTARNR100::tAIScanningFrontEndChannelRecord* tAIDigitizerSubExpert::_recordOfPosition(
    uint32_t k, const nQVSTL100::tWString& channelName, uint32_t& recordIndex, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVSTL100::tVector<tRecord>& records = mFrontEnd.settings.channels;
  if (records.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineChangeRecordVector);
    return nullptr;
  }
  // With a repeat count r every r-th scan position has a record of its own
  // (k / r); the positions between share one and cannot be changed alone.
  const uint32_t r = mRepeatCount != 0 ? mRepeatCount : 1;
  // With r at 2 and 6 records, position 4 leads to record 2, position 5 is refused because it
  // shares that record, and position 12 is past the end. The second test also refuses every
  // position while no records have been compiled.
  if (k % r != 0 || k / r >= records.size()) {
    tGenericStatusDescription description;
    description.addWStringItem(nReportItems::kChannelName, channelName);
    setStatus(status, kStatusInternalError, kDigitizerPath, kLineNoRecordOfPosition, &description);
    return nullptr;
  }
  recordIndex = k / r;
  // Points into the record vector, so it must not be kept across a compile, which clears and
  // refills that vector.
  return &records[recordIndex];
}

// Sends the new range first and updates the stored record only after the front end has accepted
// it, so a failed change leaves the record as it was.
void tAIDigitizerSubExpert::changeChannelRange(const nQVSTL100::tWString& channelName,
                                               const nQVTARNRLP100::tInterval* interval, tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t k = indexOfChannel(channelName, status);
  uint32_t index = 0;
  // An unknown channel needs no test of its own: indexOfChannel has made the status fatal, and
  // this call then returns null.
  tRecord* record = _recordOfPosition(k, channelName, index, status);
  if (record == nullptr || mTaskFacade == nullptr) return;
  const nQVTARNRLP100::tInterval none{{0, 0, nQVTARNRLP100::kUnitVolts}, {0, 0, nQVTARNRLP100::kUnitVolts}};
  // The 4-byte record index takes the first part of the 20 bytes, which leaves 16 for the
  // interval.
  nQVOBLA100::tFixedSizeControlParameterBlock in(20, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  if (status.isFatal()) return;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&in);
  // The front end indexes its records, so the block names the record.
  cursor.writeU32(index, status);
  tCodeBlock block{cursor};
  // A missing interval is sent as zero volts at both ends, so the block is filled in the same way
  // in either case.
  nQVTARNRLP100::writeIntervalToParameterBlock(interval != nullptr ? *interval : none, &block, status);
  if (status.isFatal()) return;
  mTaskFacade->control({mFrontEnd.runtimePrimitiveID, kRangeChangeCode}, &in, &out, status);
  if (status.isFatal()) return;
  // Only a given interval is stored; after a null one the record keeps its previous range.
  if (interval != nullptr) record->inputRange = *interval;
}

// Follows the same order as the range change: find the record, send the request, and store the new
// inputs only after it succeeded.
void tAIDigitizerSubExpert::changeChannelTerminals(const nQVSTL100::tWString& channelName, uint32_t positiveInput,
                                                   uint32_t negativeInput, tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t k = indexOfChannel(channelName, status);
  uint32_t index = 0;
  tRecord* record = _recordOfPosition(k, channelName, index, status);
  if (record == nullptr || mTaskFacade == nullptr) return;
  // Room for exactly three 32-bit values: the record index, the positive input and the negative
  // input, in that order.
  nQVOBLA100::tFixedSizeControlParameterBlock in(12, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  if (status.isFatal()) return;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&in);
  // The front end indexes its records, so the block names the record.
  cursor.writeU32(index, status);
  cursor.writeU32(positiveInput, status);
  cursor.writeU32(negativeInput, status);
  // The three writes share this one check, so a partly filled block is never sent.
  if (status.isFatal()) return;
  mTaskFacade->control({mFrontEnd.runtimePrimitiveID, kTerminalsChangeCode}, &in, &out, status);
  if (status.isFatal()) return;
  record->positiveInput = static_cast<int32_t>(positiveInput);
  record->negativeInput = static_cast<int32_t>(negativeInput);
}

}  // namespace nQVTARNX100
