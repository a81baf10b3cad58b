#include "module/ai/tAIWiringSubExpert.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr uint32_t kLineAttributeStorage = 88;
constexpr uint32_t kLineValueStorage = 131;

constexpr uint32_t kAIGround = 257;
constexpr int64_t kStudentDeviceAHIKey = 5;
constexpr char16_t kStudentDeviceVHI[] = u"DMM VHI";
constexpr char kStudentDeviceShortName[] = "lumo";
constexpr char16_t kGroundPrefix[] = u"AIGND/";

// The decimal digits of a pin number.
tCIString decimal(uint32_t value) {
  char16_t digits[11];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  char16_t ordered[11];
  for (size_t i = 0; i < n; ++i) ordered[i] = digits[n - 1 - i];
  tCIString text;
  text.assign(ordered, n);
  return text;
}

tCIString pinOf(const nQVTARNRLP100::tTerminalNameEntry* entry) {
  if (entry == nullptr || !entry->pin.isGiven()) return tCIString();
  return decimal(entry->pin.value);
}

tCIString nameOf(const nQVTARNRLP100::tTerminalNameEntry* entry) {
  return entry != nullptr ? tCIString(entry->name) : tCIString();
}

// Writes a differing value into the effective copy; a copy that cannot be
// stored is -50352.
void store(nQVQATA200::tAttribute<tCIString>& attribute, const tCIString& value, tStatus2& status) {
  if (value.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAIWiringSubExpertPath, kLineValueStorage);
    return;
  }
  attribute.updateValue(value, status);
}

bool sameText(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

}  // namespace

tAIWiringSubExpert::tAIWiringSubExpert() noexcept
    : mReserved(0x21C9),
      mPositive(nQVTARNR100::nAttributes::kPositiveTerminal),
      mNegative(nQVTARNR100::nAttributes::kNegativeTerminal),
      mConnector(nQVTARNR100::nAttributes::kConnectorName),
      mDeviceName(nQVTARNR100::nAttributes::kWiringDeviceName),
      mVoltagePinA(0x21D3),
      mVoltagePinB(0x21D4),
      mBridgePin(0x21E5),
      mPinA(0x21D1),
      mPinB(0x21D2) {}

void tAIWiringSubExpert::initialize(nQVQATA200::iAttributeProvider* parentProvider,
                                    nQVQATA200::iTaskFacade* taskContext,
                                    const nQVTARNRLP100::tProductDescriptorRecord* productRecord, tStatus2& status) {
  if (status.isFatal()) return;
  mProduct = productRecord;
  mParent = parentProvider;
  const nQVTARNRLP100::tPhysicalChannelDescriptor* channels =
      productRecord != nullptr ? productRecord->physicalChannelDescriptor : nullptr;
  mTerminalNames =
      channels != nullptr && channels->terminalNameTable.isGiven() ? &channels->terminalNameTable.value : nullptr;
  mMap.initialize(taskContext, &kAIWiringSubExpertAttributeHash, status);
  tStringAttribute* const attributes[] = {&mReserved,    &mPositive,    &mNegative,  &mConnector, &mDeviceName,
                                          &mVoltagePinA, &mVoltagePinB, &mBridgePin, &mPinA,      &mPinB};
  for (tStringAttribute* attribute : attributes) {
    if (status.isFatal()) return;
    if (attribute->getDefaultValue().allocationFailed() || attribute->getRequestedValue().allocationFailed() ||
        attribute->getEffectiveValue().allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAIWiringSubExpertPath, kLineAttributeStorage);
      return;
    }
    mMap.registerAttribute(attribute, status);
  }
  for (tStringAttribute* attribute : attributes) attribute->initializeValue(tCIString(), status);
}

const nQVTARNRLP100::tTerminalNameEntry* tAIWiringSubExpert::_entry(int64_t key) const noexcept {
  if (mTerminalNames == nullptr || key < INT32_MIN || key > INT32_MAX) return nullptr;
  return nQVTARNRLP100::findSortedEntry24(*mTerminalNames, static_cast<int32_t>(key));
}

void tAIWiringSubExpert::computeWiring(uint32_t positive, uint32_t negative, uint32_t measurementClass,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tPhysicalChannelDescriptor* channels =
      mProduct != nullptr ? mProduct->physicalChannelDescriptor : nullptr;
  if (channels != nullptr && channels->shortDeviceName.isGiven() &&
      sameText(channels->shortDeviceName.value, kStudentDeviceShortName)) {
    _computeStudentDevice(positive, negative, measurementClass, status);
  } else {
    _computeGeneral(positive, negative, status);
  }
  if (status.isNotFatal()) mComputed = 1;
}

void tAIWiringSubExpert::_computeGeneral(uint32_t positive, uint32_t negative, tStatus2& status) {
  if (mTerminalNames == nullptr) return;
  // Terminal codes are keys of the table as signed 32-bit values.
  const int64_t p = static_cast<int32_t>(positive);
  const int64_t n = static_cast<int32_t>(negative);
  const nQVTARNRLP100::tTerminalNameEntry* positiveEntry = _entry(p);
  if (positiveEntry != nullptr) {
    store(mPositive, pinOf(positiveEntry), status);
    tCIString negativeText;
    if (negative == kAIGround) {
      const tCIString number = decimal(positive);
      negativeText.append(kGroundPrefix, sizeof(kGroundPrefix) / sizeof(char16_t) - 1);
      if (number.allocationFailed() || !negativeText.append(number)) negativeText.markAllocationFailed();
    } else {
      negativeText = pinOf(_entry(n));
    }
    store(mNegative, negativeText, status);
    store(mConnector, nameOf(positiveEntry), status);
  } else if (const nQVTARNRLP100::tTerminalNameEntry* negativeEntry = _entry(n)) {
    store(mNegative, pinOf(negativeEntry), status);
    store(mConnector, nameOf(negativeEntry), status);
  }

  const int64_t a = p + 400 <= 419 ? p + 400 : -1;
  const int64_t b = p + 420 <= 439 ? p + 420 : -1;
  const int64_t c = p + 446;
  bool voltage = false;
  if (mParent != nullptr) {
    nQVTRAX100::tStatus2 local;
    nQVQATA200::tAttributeBase* excitation =
        mParent->getAttribute(nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent, local);
    auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(excitation);
    voltage = typed != nullptr && typed->getRequestedValue() == nValues::kVoltage;
  }
  store(voltage ? mVoltagePinA : mPinA, pinOf(_entry(a)), status);
  store(voltage ? mVoltagePinB : mPinB, pinOf(_entry(b)), status);
  store(mBridgePin, pinOf(_entry(c)), status);
  store(mReserved, tCIString(), status);
}

void tAIWiringSubExpert::_computeStudentDevice(uint32_t positive, uint32_t negative, uint32_t measurementClass,
                                               tStatus2& status) {
  const nQVTARNRLP100::tTerminalNameEntry* positiveEntry = _entry(static_cast<int32_t>(positive));
  if (positiveEntry == nullptr) {
    store(mPositive, tCIString(), status);
    store(mNegative, tCIString(), status);
    return;
  }
  tCIString terminalA = nameOf(positiveEntry);
  if (measurementClass == 2 && terminalA.plain() == nQVSTL100::tWString(kStudentDeviceVHI)) {
    terminalA = nameOf(_entry(kStudentDeviceAHIKey));
  }
  store(mDeviceName, tCIString(u"lumo"), status);
  store(mPositive, terminalA, status);
  store(mNegative, nameOf(_entry(static_cast<int32_t>(negative))), status);
}

}  // namespace nQVTARNX100
