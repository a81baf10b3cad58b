#include "module/ai/tCJCAccessoryChannelExpert.h"

#include "module/ai/accessoryStore.h"
#include "module/ai/accessoryTable.h"
#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {
namespace {

namespace nProperties = nQVTARNR100::nProperties;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr char kInputProviderClass[] = "nQVQUIB200::iInputProviderExpert";

// The narrow form of an ASCII class name; false when it does not fit.
bool narrowClassName(const char16_t* wide, char (&narrow)[128]) {
  size_t n = 0;
  for (; wide[n] != u'\0'; ++n) {
    if (n + 1 >= sizeof(narrow) || wide[n] > 0x7F) return false;
    narrow[n] = static_cast<char>(wide[n]);
  }
  narrow[n] = '\0';
  return true;
}

void runRangeInitializer(const char16_t* className, nQVQATA200::iAttributeProvider* provider,
                         nQVTRAX100::tStatus2& status) {
  char narrow[128];
  if (!narrowClassName(className, narrow)) {
    setStatus(status, kStatusWrongInterface, kCJCAccessoryChannelExpertPath, __LINE__);
    return;
  }
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(narrow, code);
  if (code < 0) {
    nQVTARNR100::nQVKOALA_1_0::mergeCode(status, code);
    return;
  }
  nQVQATA200::iAttributeRangeInitializer* initializer =
      nQVTARNR100::createInstanceAs<nQVQATA200::iAttributeRangeInitializer>(cls, status);
  if (initializer == nullptr) return;
  initializer->initializeRanges(provider, status);
  nQVTARNR100::destroyThroughClass(static_cast<nQVHUXO100::tObject*>(initializer), status);
}

// Writes the value into the attribute's three copies; -50352 when the value
// or a copy of it could not be stored.
void initializeString(tCJCAccessoryChannelExpert::tStringAttribute& attribute, const nQVSTL100::tWString& value,
                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tCIString copy(value);
  if (value.allocationFailed() || copy.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kCJCAccessoryChannelExpertPath, __LINE__);
    return;
  }
  attribute.initializeValue(copy, status);
  if (attribute.getDefaultValue().allocationFailed() || attribute.getRequestedValue().allocationFailed() ||
      attribute.getEffectiveValue().allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kCJCAccessoryChannelExpertPath, __LINE__);
  }
}

}  // namespace

tCJCAccessoryChannelExpert::tCJCAccessoryChannelExpert() noexcept
    : mCJCChannel(nQVTARNR100::nAttributes::kCJCChannel),
      mCJCSource(nQVTARNR100::nAttributes::kCJCSource),
      mSensorInitializer(nQVTARNR100::nAttributes::kSensorInitializer),
      mCJCCapability(nQVTARNR100::nAttributes::kCJCCapability),
      mCJCUnits(kCJCUnitsID) {
  mCoefficientsC.setID(kCoefficientsCID);
  mCoefficientsB.setID(kCoefficientsBID);
}

tCJCAccessoryChannelExpert::tCJCAccessoryChannelExpert(nQVQATA200::iTaskFacade* task, nQVVTS000::IvtsObjectEZPtr device,
                                                       nQVQATA200::iChannelExpert* wrapped,
                                                       const nQVSTL100::tWString& name,
                                                       const nQVQATA200::tPhysicalChannelConfiguration* configuration,
                                                       const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                                       const nQVSTL100::tWString& cjcChannelName,
                                                       nQVTRAX100::tStatus2& status)
    : tChannelExpert(name, task, wrapped, status),
      mDevice(std::move(device)),
      mCJCChannel(nQVTARNR100::nAttributes::kCJCChannel),
      mCJCSource(nQVTARNR100::nAttributes::kCJCSource),
      mSensorInitializer(nQVTARNR100::nAttributes::kSensorInitializer),
      mCJCCapability(nQVTARNR100::nAttributes::kCJCCapability),
      mCJCUnits(kCJCUnitsID),
      mProduct(productRecord) {
  mCoefficientsC.setID(kCoefficientsCID);
  mCoefficientsB.setID(kCoefficientsBID);
  if (status.isFatal()) return;
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kCJCAccessoryChannelExpertPath, __LINE__);
    return;
  }
  nQVVTS000::IvtsObjectEZPtr accessory =
      readStoreObject(mDevice, nProperties::kCabledAccessory, kCJCAccessoryChannelExpertPath, status);
  mAccessoryProductNumber =
      static_cast<uint32_t>(readStoreU64(accessory, nProperties::kProductID, kCJCAccessoryChannelExpertPath, status));
  if (status.isFatal()) return;
  _build(status);
  if (status.isFatal()) return;

  nQVSTL100::tWString physicalName;
  if (configuration != nullptr && !configuration->getPhysicalChannelNameVtrRef().empty()) {
    physicalName = configuration->getPhysicalChannelNameVtrRef()[0];
    if (physicalName.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kCJCAccessoryChannelExpertPath, __LINE__);
      return;
    }
  }
  const tCJCEntry* entry = findCJCEntry(mAccessoryProductNumber, physicalName, mProduct, status);
  if (entry == nullptr || status.isFatal()) return;
  if (entry->channelRangeInitializer != nullptr && entry->channelRangeInitializer[0] != u'\0') {
    runRangeInitializer(entry->channelRangeInitializer, this, status);
  }
  if (status.isFatal()) return;
  if (cjcChannelName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kCJCAccessoryChannelExpertPath, __LINE__);
    return;
  }
  if (!cjcChannelName.empty()) initializeString(mCJCChannel, cjcChannelName, status);
  initializeString(mSensorInitializer, nQVSTL100::tWString(entry->sensorRangeInitializer), status);
}

tCJCAccessoryChannelExpert::~tCJCAccessoryChannelExpert() = default;

void tCJCAccessoryChannelExpert::_build(nQVTRAX100::tStatus2& status) {
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mCJCChannel, &mCJCSource, &mSensorInitializer, &mCJCCapability, &mCJCUnits, &mCoefficientsC,
           &mCoefficientsB}) {
    attribute->setTaskFacade(mTaskFacade);
  }
  initializeAllCopies(mCJCUnits, [](int32_t& copy) { copy = nQVTARNR100::nValues::kCJCUnitsAccessoryDefault; });
  const nQVQATA200::tDoubleVector empty;
  mCoefficientsC.setDefaultValue(empty, status);
  mCoefficientsB.setDefaultValue(empty, status);
}

nQVQATA200::tAttributeBase* tCJCAccessoryChannelExpert::_own(nQVVTXA100::tAttributeID id) noexcept {
  switch (id) {
    case nQVTARNR100::nAttributes::kCJCChannel:
      return &mCJCChannel;
    case nQVTARNR100::nAttributes::kCJCSource:
      return &mCJCSource;
    case nQVTARNR100::nAttributes::kSensorInitializer:
      return &mSensorInitializer;
    case nQVTARNR100::nAttributes::kCJCCapability:
      return &mCJCCapability;
    case kCJCUnitsID:
      return &mCJCUnits;
    case kCoefficientsCID:
      return &mCoefficientsC;
    case kCoefficientsBID:
      return &mCoefficientsB;
    default:
      return nullptr;
  }
}

nQVHUXO100::tObject* tCJCAccessoryChannelExpert::getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                                        const nQVSTL100::tWString& channelName,
                                                                        nQVTRAX100::tStatus2& status) {
  return mParent != nullptr ? mParent->getAttributeForChannel(id, channelName, status) : nullptr;
}

nQVQATA200::tAttributeBase* tCJCAccessoryChannelExpert::getAttribute(nQVVTXA100::tAttributeID id,
                                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQVQATA200::tAttributeBase* own = _own(id)) return own;
  if (mParent == nullptr) return nullptr;
  return tokenCast<nQVQATA200::tAttributeBase>(mParent->getAttribute(id, status));
}

nQVQATA200::tAttributeBase* tCJCAccessoryChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return _own(id);
}

void tCJCAccessoryChannelExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink,
                                                         nQVTRAX100::tStatus2& status) {
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mCJCChannel, &mCJCSource, &mSensorInitializer, &mCJCCapability, &mCJCUnits, &mCoefficientsC,
           &mCoefficientsB}) {
    attribute->exportUserDesiredValue(sink, status);
  }
  if (mParent != nullptr) mParent->exportUserDesiredValues(sink, status);
}

nQVHUXO100::tObject* tCJCAccessoryChannelExpert::queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iInputProviderExpert>(interfaceClass, kInputProviderClass)) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQUIB200::iInputProviderExpert*>(this));
  }
  return nullptr;
}

void tCJCAccessoryChannelExpert::fetchInputExpression(nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal()) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(kInputProviderClass, code);
    nQVHUXO100::tObject* found = (code >= 0 && mParent != nullptr) ? mParent->queryInterface(cls, status) : nullptr;
    auto* provider = tokenCast<nQVQUIB200::iInputProviderExpert>(found);
    if (status.isNotFatal() && provider == nullptr) {
      setStatus(status, kStatusWrongInterface, kCJCAccessoryChannelExpertPath, __LINE__);
    } else if (provider != nullptr) {
      provider->getInputExpression(mInputExpression, mInputFlag, status);
    }
  }
  if (status.isFatal()) addChannelNameToStatus(status);
}

void tCJCAccessoryChannelExpert::getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  expression = mInputExpression;
  flag = mInputFlag;
}

using tCJCChannelPlatformBases =
    nQVTARNR100::tPlatformBases<nQVQUIB200::iInputProviderExpert, nQVQATA200::iAttributeProvider>;
QV_REGISTER_CLASS(tCJCAccessoryChannelExpert, "nQVTARNX100::tCJCAccessoryChannelExpert", QV_MODULE_BASES(),
                  tCJCChannelPlatformBases{});

}  // namespace nQVTARNX100
