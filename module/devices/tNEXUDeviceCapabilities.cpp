#include "module/devices/tNEXUDeviceCapabilities.h"

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tNEXUDeviceCapabilities, "nQVTARNR100::tNEXUDeviceCapabilities", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVNEXU000::tBaseDeviceCapabilities));

namespace {

constexpr char kPath[] = "source\\qvmfxr\\tNEXUDeviceCapabilities";

void report(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, kPath, line);
}

// A failing HRESULT of the device object as a status code.
void reportHResult(nQVTRAX100::tStatus2& status, nQVWIN000::HRESULT hr, uint32_t line) {
  report(status, hr == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : hr, line);
}

}  // namespace

tNEXUDeviceCapabilities::tNEXUDeviceCapabilities() noexcept {
  // A failed copy leaves the flag set; the range initializer query then
  // reports it.
  mWatchdogRangeInitializer.assign(kInvalidWatchdogInitializer);
}

tNEXUDeviceCapabilities::~tNEXUDeviceCapabilities() = default;

void tNEXUDeviceCapabilities::initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVVTS000::IvtsObjectEZPtr held = device;
  nQVNEXU000::tBaseDeviceCapabilities::initialize(task, held, status);
  if (status.isFatal()) return;
  if (!held) {
    report(status, kStatusNullObject, __LINE__);
    return;
  }

  nQVVTS000::IvtsConfiguration* storage = nullptr;
  nQVWIN000::HRESULT hr = held->QueryStorage(&storage);
  if (hr < 0) {
    reportHResult(status, hr, __LINE__);
    return;
  }
  nQVKELP100::tMHWConfiguration configuration;
  configuration.initialize2(storage, status);
  if (storage != nullptr) storage->Release();
  if (status.isFatal()) return;

  nQVHUXO100::tGUID guid{};
  hr = held->QueryGUID(&guid);
  nQVTRAX100::tStatus2 local;
  if (hr < 0) {
    reportHResult(local, hr, __LINE__);
  } else {
    mProductNumber = configuration.getDeviceConfiguration().getProductNumber(guid, local);
  }
  if (local.isFatal()) {
    nQVKOALA_1_0::mergeStatus(status, local);
    nQVTRAX100::tStatus2 finalized;
    configuration.finalize(finalized);
    nQVKOALA_1_0::mergeStatus(status, finalized);
    return;
  }
  configuration.finalize(status);
  if (status.isFatal()) return;

  nQVTRAX100::tStatus2 lookup;
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductID(mProductNumber, nQVBRISK000::tStatusRef::forStatus2(lookup));
  if (record == nullptr) {
    report(status, kStatusInternalError, __LINE__);
    return;
  }
  readProductFacts(*record, status);
}

void tNEXUDeviceCapabilities::readProductFacts(const nQVTARNRLP100::tProductDescriptorRecord& record,
                                               nQVTRAX100::tStatus2& status) {
  if (const nQVTARNRLP100::tDigitalCaps* digital = record.digitalCaps) {
    if (digital->powerupStatesKind.isGiven()) {
      switch (digital->powerupStatesKind.value) {
        case 1:
        case 2:
        case 3:
          mPowerupStatesSupported = 1;
          mPowerupStatesNotSupported = 0;
          break;
        case 0:
        case 4:
          mPowerupStatesSupported = 0;
          break;
        default:
          break;
      }
    }
    if (digital->portFeature != nullptr && digital->portFeature->kind == 0) {
      mSecondPortFeaturePresent = 1;
      mSecondPortFeatureValue = digital->portFeature->value;
    }
    if (const nQVTARNRLP100::tWatchdogRecord* watchdog = digital->watchdog) {
      mWatchdogPresent = 1;
      if (!mWatchdogRangeInitializer.assign(watchdog->className != nullptr ? watchdog->className : "")) {
        report(status, kStatusMemoryFull, __LINE__);
      }
      mWatchdogTimebaseRate = watchdog->timebaseRate;
      mMinimumWatchdogTimeout = 1.0 / watchdog->timebaseRate;
      mMaximumWatchdogTimeout = 4294967295.0 / watchdog->timebaseRate;
    }
  }
  if (record.extraCaps != nullptr && record.extraCaps->productConstant != nullptr) {
    mProductConstant = record.extraCaps->productConstant->value;
  }
}

bool tNEXUDeviceCapabilities::checkWatchdog(nQVTRAX100::tStatus2& status, uint32_t line) const {
  if (mWatchdogPresent != 0) return true;
  report(status, kStatusInternalError, line);
  return false;
}

uint32_t tNEXUDeviceCapabilities::getWatchdogPresentChecked(nQVTRAX100::tStatus2& status) const {
  checkWatchdog(status, __LINE__);
  return mWatchdogPresent;
}

uint32_t tNEXUDeviceCapabilities::getWatchdogPresentChecked2(nQVTRAX100::tStatus2& status) const {
  checkWatchdog(status, __LINE__);
  return mWatchdogPresent;
}

const nQVSTL100::tString& tNEXUDeviceCapabilities::getWatchdogRangeInitializer(nQVTRAX100::tStatus2& status) const {
  if (checkWatchdog(status, __LINE__) && mWatchdogRangeInitializer.allocationFailed()) {
    report(status, kStatusMemoryFull, __LINE__);
  }
  return mWatchdogRangeInitializer;
}

double tNEXUDeviceCapabilities::getWatchdogTimebaseRate(nQVTRAX100::tStatus2& status) const {
  checkWatchdog(status, __LINE__);
  return mWatchdogTimebaseRate;
}

double tNEXUDeviceCapabilities::getMinimumWatchdogTimeout(nQVTRAX100::tStatus2& status) const {
  checkWatchdog(status, __LINE__);
  return mMinimumWatchdogTimeout;
}

double tNEXUDeviceCapabilities::getMaximumWatchdogTimeout(nQVTRAX100::tStatus2& status) const {
  checkWatchdog(status, __LINE__);
  return mMaximumWatchdogTimeout;
}

}  // namespace nQVTARNR100
