#include "module/ai/tAITerminalSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/ai/aiAttributeValues.h"
#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/tConnectorCaps.h"
#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/dovrai/nameParsing.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVSTL100::tWString;
using nQVTARNR100::kStatusAttributeNotChangeable;
using nQVTARNR100::kStatusAttributesLocked;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNoConnectorEntry;
using nQVTARNR100::kStatusPhysicalChannelNotFound;
using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr int32_t kStatusInputSourceMismatch = -200573;

// Report lines of this sub-expert.
constexpr uint32_t kLineNoPhysicalChannelName = 92;
constexpr uint32_t kLineNameCopyFailed = 97;
constexpr uint32_t kLineEndpointCopyFailed = 104;
constexpr uint32_t kLineQualifiedNameFailed = 110;
constexpr uint32_t kLineAttributeStorage = 130;
constexpr uint32_t kLineVerifyNotChangeable = 166;
constexpr uint32_t kLineInputSourceMismatch = 205;
constexpr uint32_t kLineCommitNotChangeable = 223;
constexpr uint32_t kLineCommitLocked = 232;
constexpr uint32_t kLineNotInTable = 318;
constexpr uint32_t kLineOtherDevice = 466;
constexpr uint32_t kLineNoInputSource = 644;
constexpr uint32_t kLineTerminalConfigurationIndex = 78;

constexpr nQVVTXA100::tAttributeID kTerminalConfigurationID = 4247;
constexpr nQVVTXA100::tAttributeID kQualifiedNameID = 6389;
constexpr nQVVTXA100::tAttributeID kUsageTypeID = 1685;

constexpr char16_t kColdJunctionPrefix[] = u"_cjtemp";

void checkStringAttribute(const tWideStringAttribute& attribute, tStatus2& status) {
  if (attribute.getDefaultValue().allocationFailed() || attribute.getRequestedValue().allocationFailed() ||
      attribute.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineAttributeStorage);
  }
}

bool beginsWithCaseInsensitive(const tWString& text, const char16_t* prefix) {
  const size_t n = tWString::lengthOf(prefix);
  if (text.size() < n) return false;
  return nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(text.data(), text.data() + n, prefix,
                                                                     prefix + n) == 0;
}

void reportNotInTable(const tWString& device, const tWString& name, tStatus2& status) {
  tGenericStatusDescription description;
  description.addWStringItem(nReportItems::kDeviceGUID, device);
  description.addWStringItem(nReportItems::kPhysicalChannel, name);
  setStatus(status, kStatusPhysicalChannelNotFound, kAITerminalSubExpertPath, kLineNotInTable, &description);
}

}  // namespace

tAITerminalSubExpert::tAITerminalSubExpert() noexcept
    : mInputSource(nQVTARNR100::nAttributes::kInputSource),
      mTerminalConfiguration(kTerminalConfigurationID),
      mQualifiedName(kQualifiedNameID),
      mUsageType(kUsageTypeID) {}

const nQVTARNRLP100::tFrontEndCaps* tAITerminalSubExpert::_frontEnd() const noexcept {
  if (mProduct == nullptr || mProduct->aiCaps == nullptr) return nullptr;
  return mProduct->aiCaps->converter.frontEnd;
}

void tAITerminalSubExpert::initialize(tMFXAttributeMap& map, nQVQATA200::iTaskFacade* taskContext,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                                      iCommittedAttributeChangeHandler* digitizer, const tWString* channelName,
                                      uint32_t deviceFlag, tStatus2& status) {
  if (status.isFatal()) return;
  mDigitizer = digitizer;
  mProduct = productRecord;
  mTaskContext = taskContext;
  map.registerAttribute(&mTerminalConfiguration, status);
  checkStringAttribute(mInputSource, status);
  map.registerAttribute(&mInputSource, status);
  checkStringAttribute(mQualifiedName, status);
  map.registerAttribute(&mQualifiedName, status);
  map.registerAttribute(&mUsageType, status);
  if (status.isFatal()) return;

  // A configuration always names the channel's physical channel; one that
  // names none is refused rather than read past its end.
  const auto& names = configuration.getPhysicalChannelNameVtrRef();
  if (names.empty()) {
    setStatus(status, kStatusInternalError, kAITerminalSubExpertPath, kLineNoPhysicalChannelName);
    return;
  }
  mPhysicalChannelName.assign(names.begin()->data(), names.begin()->size());
  if (mPhysicalChannelName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineNameCopyFailed);
    return;
  }
  mChannelName = channelName;
  mDeviceFlag = deviceFlag;

  tCIString qualified;
  if (configuration.isEndpoint()) {
    const tWString& device = configuration.getEndpointDeviceIdentifierRef();
    mEndpointDevice.assign(device.data(), device.size());
    if (mEndpointDevice.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineEndpointCopyFailed);
      return;
    }
    qualified.append(mEndpointDevice);
    qualified.append(u"/");
    qualified.append(mPhysicalChannelName);
    if (qualified.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineQualifiedNameFailed);
      return;
    }
  }
  mQualifiedName.initializeValue(qualified, status);
}

const nQVTARNRLP100::tAIChannelRecord* tAITerminalSubExpert::findAIChannelCaps(const tWString& physicalName,
                                                                               tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (physicalName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineNameCopyFailed);
    return nullptr;
  }
  if (mCachedRecord != nullptr && tCIString::lengthOf(mCachedRecord->name) == physicalName.size() &&
      tCIString(physicalName) == mCachedRecord->name) {
    return mCachedRecord;
  }
  const nQVTARNRLP100::tPhysicalChannelDescriptor* descriptor =
      mProduct != nullptr ? mProduct->physicalChannelDescriptor : nullptr;
  const nQVTARNRLP100::tAIChannelRecord* record = nullptr;
  if (descriptor != nullptr) {
    record = nQVTARNRLP100::findAIPhysicalChannel(*descriptor, physicalName.c_str(),
                                                  nQVBRISK000::tStatusRef::forStatus2(status));
  }
  if (status.isFatal()) return nullptr;
  if (record == nullptr) {
    reportNotInTable(mEndpointDevice, physicalName, status);
    return nullptr;
  }
  mCachedRecord = record;
  return record;
}

void tAITerminalSubExpert::resolveInputTerminals(const tWString& physicalName, uint32_t& positive, uint32_t& negative,
                                                 uint32_t& muxIndex, tStatus2& status) {
  if (status.isFatal() || _protocolDecides()) return;
  const nQVTARNRLP100::tAIChannelRecord* record = findAIChannelCaps(physicalName, status);
  if (record == nullptr) return;
  const int32_t configuration = mTerminalConfiguration.getValue(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  bool multiplexed = true;
  uint32_t pairOffset = 8;
  if (frontEnd != nullptr) {
    multiplexed = frontEnd->multiplexed != 0;
    if (multiplexed) pairOffset = frontEnd->pairRecord.pairOffset;
  }

  positive = record->channelNumber;
  if (record->negativeInput != kInputUnresolved) {
    negative = record->negativeInput;
  } else if (configuration == nValues::kTerminalNonReferencedSingleEnded) {
    negative = record->senseInput;
  } else if (configuration == nValues::kTerminalReferencedSingleEnded) {
    negative = kInputAIGround;
  } else if (configuration == nValues::kTerminalDifferential || configuration == nValues::kTerminalPseudoDifferential) {
    negative = positive + pairOffset;
  }

  if (multiplexed) {
    muxIndex = 0;
  } else if (positive <= 55 && (positive & 8) == 0) {
    // 0-7, 16-23, 32-39, 48-55: eight inputs of each bank of sixteen.
    muxIndex = (positive >> 4) * 8 + (positive & 7);
  } else if (positive >= 276 && positive <= 279) {
    muxIndex = positive - 276;
  }

  const tCIString& source = mInputSource.getValue(status);
  const nQVTARNRLP100::tAIInputSource* entry = findInputSourceOverride(source, status);
  if (entry != nullptr) {
    positive = entry->positiveInput;
    negative = entry->negativeInput;
  }
}

const nQVTARNRLP100::tAIInputSource* tAITerminalSubExpert::findInputSourceOverride(const tWString& name,
                                                                                   tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  if (frontEnd == nullptr || !frontEnd->inputSources.isGiven() || frontEnd->inputSources.value == nullptr) {
    return nullptr;
  }
  const tCIString wanted(name);
  for (const nQVTARNRLP100::tAIInputSource* entry = frontEnd->inputSources.value; entry->name != nullptr; ++entry) {
    if (tCIString::lengthOf(entry->name) == wanted.size() && wanted == entry->name) {
      if (entry->positiveInput != kInputUnresolved || entry->negativeInput != kInputUnresolved) return entry;
      return nullptr;
    }
  }
  setStatus(status, kStatusInternalError, kAITerminalSubExpertPath, kLineNoInputSource);
  return nullptr;
}

uint32_t tAITerminalSubExpert::getMeasurementClass() const noexcept {
  if (beginsWithCaseInsensitive(mPhysicalChannelName, kColdJunctionPrefix)) return kMeasurementColdJunction;
  switch (mUsageType.getRequestedValue()) {
    case nValues::kUsageResistance:
    case nValues::kUsageTemperatureRTD:
    case nValues::kUsageTemperatureThermistor:
      return kMeasurementResistive;
    case nValues::kUsageStrainGage:
    case nValues::kUsageVoltageCustomWithExcitation:
    case nValues::kUsageForceBridge:
    case nValues::kUsagePressureBridge:
    case nValues::kUsageTorqueBridge:
    case nValues::kUsageBridge:
      return kMeasurementBridge;
    case nValues::kCurrent:
      return kMeasurementCurrent;
    default:
      return kMeasurementOther;
  }
}

uint32_t tAITerminalSubExpert::getMeasurementTypeIndex(tStatus2& status) const {
  if (status.isFatal()) return kNoMeasurementTypeIndex;
  if (getMeasurementClass() == kMeasurementColdJunction) return 4;
  return nQVTARNRLP100::findMeasurementTypeIndex(static_cast<uint32_t>(mUsageType.getRequestedValue()),
                                                 nQVBRISK000::tStatusRef::forStatus2(status));
}

uint32_t tAITerminalSubExpert::getTerminalConfigurationIndex(tStatus2& status) {
  const int32_t configuration = mTerminalConfiguration.getValue(status);
  if (status.isFatal()) return 5;
  switch (configuration) {
    case nValues::kTerminalDifferential:
      return 0;
    case nValues::kTerminalPseudoDifferential:
      return 1;
    case nValues::kTerminalReferencedSingleEnded:
      return 2;
    case nValues::kTerminalNonReferencedSingleEnded:
      return 3;
    default:
      setStatus(status, kStatusNoConnectorEntry, kConnectorCapsReportPath, kLineTerminalConfigurationIndex);
      return 5;
  }
}

void tAITerminalSubExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  if (mDigitizer != nullptr) mQualifiedName.setCommittalStrategy(this);
  const bool changeable =
      mProduct != nullptr && mProduct->aiCaps != nullptr && mProduct->aiCaps->allows0x18F5Change != 0;
  if (!changeable && nAIValues::isSetByApplication(mQualifiedName)) {
    mQualifiedName.setStatusAndDescription(status, kStatusAttributeNotChangeable, kComponent, kAITerminalSubExpertPath,
                                           kLineVerifyNotChangeable);
  }
}

void tAITerminalSubExpert::verifyInputSourceConsistency(uint32_t isFirst, tCIString& stored, tStatus2& status) {
  if (status.isFatal()) return;
  const tCIString& own = mInputSource.getValue(status);
  if (status.isFatal()) return;
  if (isFirst != 0) {
    stored.clearAllocationFailed();
    stored.assign(own.data(), own.size());
    if (stored.allocationFailed()) setStatus(status, kStatusMemoryFull, kAITerminalSubExpertPath, kLineNameCopyFailed);
    return;
  }
  if (stored == own) return;
  tGenericStatusDescription description;
  description.addWStringAttribute(nQVTARNR100::nAttributes::kInputSource, stored);
  description.addWStringAttribute(nQVTARNR100::nAttributes::kInputSource, own);
  setStatus(status, kStatusInputSourceMismatch, kAITerminalSubExpertPath, kLineInputSourceMismatch, &description);
}

uint32_t tAITerminalSubExpert::hasSameTerminalSettings(tAITerminalSubExpert& other, tStatus2& status) {
  if (status.isFatal()) return 0;
  const int32_t mine = mTerminalConfiguration.getValue(status);
  const int32_t theirs = other.mTerminalConfiguration.getValue(status);
  const tCIString& mySource = mInputSource.getValue(status);
  const tCIString& theirSource = other.mInputSource.getValue(status);
  if (status.isFatal()) return 0;
  return mine == theirs && mySource == theirSource &&
                 tCIString(mPhysicalChannelName) == tCIString(other.mPhysicalChannelName)
             ? 1
             : 0;
}

uint32_t tAITerminalSubExpert::commit(nQVQATA200::tAttributeBase& attribute, tStatus2& status) {
  const bool changeable =
      mProduct != nullptr && mProduct->aiCaps != nullptr && mProduct->aiCaps->allows0x18F5Change != 0;
  if (status.isNotFatal() && !changeable && nAIValues::isSetByApplication(mQualifiedName)) {
    mQualifiedName.setStatusAndDescription(status, kStatusAttributeNotChangeable, kComponent, kAITerminalSubExpertPath,
                                           kLineCommitNotChangeable);
  }
  if (status.isNotFatal() && mTaskContext != nullptr && mTaskContext->areAttributesLocked(status)) {
    attribute.setStatusAndDescription(status, kStatusAttributesLocked, kComponent, kAITerminalSubExpertPath,
                                      kLineCommitLocked);
  }
  if (status.isNotFatal() && attribute.id() == kQualifiedNameID) {
    tWString device;
    tWString channel;
    nQVDOVRAI100::parseNameToComponentsW(mQualifiedName.getRequestedValue(), device, channel, status);
    if (status.isNotFatal() && !device.empty() && !(tCIString(device) == mEndpointDevice)) {
      tWString named(device);
      named.append(u"/");
      named.append(channel);
      tGenericStatusDescription description;
      description.addWStringItem(nReportItems::kPhysicalChannel, named);
      description.addWStringItem(nReportItems::kDeviceGUID, mEndpointDevice);
      setStatus(status, kStatusPhysicalChannelNotFound, kAITerminalSubExpertPath, kLineOtherDevice, &description);
    } else if (status.isNotFatal() && !(tCIString(channel) == mPhysicalChannelName)) {
      uint32_t positive = kInputUnresolved;
      uint32_t negative = kInputUnresolved;
      uint32_t mux = 0;
      if (_protocolDecides()) {
        positive = kInputNone;
        negative = kInputNone;
      }
      resolveInputTerminals(channel, positive, negative, mux, status);
      if (status.isNotFatal() && mDeviceFlag == 0 && mDigitizer != nullptr && mChannelName != nullptr) {
        mDigitizer->changeChannelTerminals(*mChannelName, positive, negative, status);
      }
      if (status.isNotFatal()) {
        mPhysicalChannelName.swap(channel);
        mCachedRecord = nullptr;
      }
    }
  }
  return status.isFatal() ? 1 : 0;
}

}  // namespace nQVTARNX100
