/*
 * Binds a calibration manager to a device and routes framework calls to the operations a derived
 * class supplies. Both ways of binding, with a given record or through a driver proxy, store the
 * product record and end in the pure virtual _initialize. Binding therefore has to come before the
 * self-calibration query and the context adjustment, which read the calibration descriptor of that
 * record. A matching context ends in the virtual adjust, while the remaining collector and
 * data-point operations are refused through one shared helper.
 */
#include "module/calibration/tBaseMFXCalibrationManager.h"

#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/calibrationUtilities.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::tBaseMFXCalibrationManager, "nQVTARNR100::tBaseMFXCalibrationManager",
                           QV_MODULE_BASES(),
                           (QV_PLATFORM_BASES(nQVVERN110::iCalibrationManager, nQVVERN110::iCalibrationDataCollector,
                                              nQVVERN110::iCalibrationDataPointStrategy)));

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::setStatus;

// Keys of the calibration context.
constexpr int32_t kKeyAdjustmentProcedure = 8962;
constexpr int32_t kKeyReferenceValue = 8960;
}  // namespace

void tBaseMFXCalibrationManager::reportUnsupported(nQVTRAX100::tStatus2& status) {
  // __LINE__ is taken here, so each refused operation reports the same source line; the status
  // does not tell which call was refused.
  setStatus(status, kStatusCalibrationNotSupported, nSourcePaths::kBaseMFXCalibrationManager, __LINE__);
}

void tBaseMFXCalibrationManager::initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                            const nQVTARNRLP100::tProductDescriptorRecord* record,
                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Stored before _initialize so that an override can already use calibrationDescriptor(). Only
  // the pointer is kept, so the record must outlive its use here.
  mProductRecord = record;
  _initialize(device, host, record, nullptr, status);
}

void tBaseMFXCalibrationManager::initializeFromProxy(nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (proxy == nullptr) {
    setStatus(status, kStatusNullObject, nSourcePaths::kBaseMFXCalibrationManager, __LINE__);
    return;
  }
  // The reply is a single 32-bit product number, hence the 4 bytes; memcpy takes it out without
  // any demand on the buffer's alignment.
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  if (status.isFatal()) return;
  proxy->control(kProductNumberControl, nullptr, &out, status);
  if (status.isFatal()) return;
  uint32_t productNumber = 0;
  std::memcpy(&productNumber, out.getBufferPtr(), 4);
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return;
  // Reached only after a successful lookup, so a failed control call or lookup leaves the former
  // record in place.
  mProductRecord = record;
  const nQVHUXO100::tGUID device = proxy->getDeviceGUID(status);
  const nQVSTL100::tString host = proxy->getHostname(status);
  if (status.isFatal()) return;
  // Unlike initialize, this passes the proxy on, so an override of _initialize has to accept both
  // a null and a non-null proxy.
  _initialize(device, host, record, proxy, status);
}

nQVHUXO100::tObject* tBaseMFXCalibrationManager::queryInterface(const void* classToken, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Tokens are compared by address. Any other token, that of iCalibrationManager included, gets
  // nullptr with the status unchanged.
  if (classToken == &nQVVERN110::iCalibrationDataCollector::___classID ||
      classToken == &nQVVERN110::iCalibrationDataPointStrategy::___classID) {
    return ___HUXOGetTObject();
  }
  return nullptr;
}

bool tBaseMFXCalibrationManager::isSelfCalibrationSupported() {
  // A missing record, or a record without a descriptor, counts as unsupported and not as an error.
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  return d != nullptr && d->selfCalibrationSupported != 0;
}

void tBaseMFXCalibrationManager::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Only support is checked here; on a supported product the status stays unchanged and nothing is
  // measured.
  if (!isSelfCalibrationSupported()) reportUnsupported(status);
}

void tBaseMFXCalibrationManager::collectorOperation0(nQVTRAX100::tStatus2& status) { reportUnsupported(status); }
void tBaseMFXCalibrationManager::collectWithContext(const nQVVERN110::tCalibrationContext&,
                                                    nQVTRAX100::tStatus2& status) {
  reportUnsupported(status);
}
void tBaseMFXCalibrationManager::collectorOperation3(nQVTRAX100::tStatus2& status) { reportUnsupported(status); }
void tBaseMFXCalibrationManager::collectorOperation5(nQVTRAX100::tStatus2& status) { reportUnsupported(status); }
void tBaseMFXCalibrationManager::collectorOperation6(nQVTRAX100::tStatus2& status) { reportUnsupported(status); }
void tBaseMFXCalibrationManager::collectorOperation7(nQVTRAX100::tStatus2& status) { reportUnsupported(status); }
void tBaseMFXCalibrationManager::dataPointsForContext(const nQVVERN110::tCalibrationContext&, nQVPEVA100::iValue*&,
                                                      nQVTRAX100::tStatus2& status) {
  reportUnsupported(status);
}

void tBaseMFXCalibrationManager::adjustWithContext(const nQVVERN110::tCalibrationContext& context,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t procedure = getLongValue(context, kKeyAdjustmentProcedure, status);
  const uint32_t kind = getLongValue(context, nValues::kAdjustmentKindKey, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  // Both conditions must hold: the product's own procedure with another adjustment kind is refused
  // just like a foreign procedure, and without a descriptor nothing matches.
  if (d != nullptr && procedure == d->adjustmentProcedureID &&
      kind == nQVTARNR100::nValues::kAdjustmentReferenceValue) {
    // Read only after the match, so a context that is going to be refused is not asked for a
    // reference value.
    const double reference = getDoubleValue(context, kKeyReferenceValue, status);
    if (status.isFatal()) return;
    adjust(reference, status);
    return;
  }
  reportUnsupported(status);
}

}  // namespace nQVTARNR100
