/*
 * Answers calibration calls from the product record and fixed values, without sending anything to
 * a device. The record stored at initialization decides which requests are refused as unsupported;
 * requests that pass the checks succeed without changing any calibration. The only state that
 * later calls change is the session token, which opening sets, closing clears and the destructor
 * gives back. The context calls compare the procedure in the context with the IDs in the
 * calibration descriptor before they go on.
 */
#include "module/calibration/tSimulatedCalibrationManager.h"

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/calibrationUtilities.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/dovrai/tokenManager.h"
#include "platform/vtxfu/peva/tListValue.h"

QV_REGISTER_CLASS(nQVTARNR100::tSimulatedCalibrationManager, "nQVTARNR100::tSimulatedCalibrationManager",
                  QV_MODULE_BASES(nQVTARNR100::tBaseMFXCalibrationManager), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

// Counted in string units: a new password of 5 passes and one of 6 is refused.
constexpr size_t kPasswordLimit = 5;
// The EEPROM family word of a device whose password cannot change.
constexpr uint32_t kFamilyWithoutPassword = 1;

constexpr int32_t kKeyProcedure = 8962;

}  // namespace

// A session left open is ended here, since its token was registered with a pointer to this object
// and must not outlive it.
tSimulatedCalibrationManager::~tSimulatedCalibrationManager() {
  if (mSessionToken != 0) {
    nQVTRAX100::tStatus2 dropped;
    nQVDOVRAI100::tTokenManager::deleteToken(mSessionToken, dropped);
    mSessionToken = 0;
  }
}

void tSimulatedCalibrationManager::report(int32_t code, nQVTRAX100::tStatus2& status) const {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kSimulatedCalibrationManager, __LINE__);
}

// A record without a calibration descriptor supports no calibration.
bool tSimulatedCalibrationManager::externalCalibrationSupported() const noexcept {
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  return d != nullptr && d->externalCalibrationSupported != 0;
}

// The record is kept by pointer and not copied, so it has to outlive the manager. The other
// arguments are not used.
void tSimulatedCalibrationManager::_initialize(const nQVHUXO100::tGUID&, const nQVSTL100::tString&,
                                               const nQVTARNRLP100::tProductDescriptorRecord* record,
                                               nQVOBLA120::tDriverProxy*, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mProductRecord = record;
}

// The reference value is ignored; a supported device gets success and nothing is adjusted.
void tSimulatedCalibrationManager::adjust(double, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!externalCalibrationSupported()) report(kStatusCalibrationNotSupported, status);
}

// The password is not compared with anything. One session can be open at a time, and the caller's
// token is written only on success, so a refused call leaves it as it was.
void tSimulatedCalibrationManager::openSession(const nQVSTL100::tWString&, uint32_t& token,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!externalCalibrationSupported()) {
    report(kStatusCalibrationNotSupported, status);
    return;
  }
  if (mSessionToken != 0) {
    report(kStatusSessionOpen, status);
    return;
  }
  // Converted to the interface first, so that the token stands for the address of that base, which
  // can differ from the address of the whole object.
  mSessionToken = nQVDOVRAI100::tTokenManager::addPointer(static_cast<nQVVERN100::iCalibrationManager*>(this), status);
  if (status.isNotFatal()) token = mSessionToken;
}

// The action argument has no effect here. On a match both the stored token and the caller's copy
// become 0, so closing twice with the same variable is refused the second time.
void tSimulatedCalibrationManager::closeSession(uint32_t, uint32_t& token, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // With no session open a token of 0 would match the empty session.
  if (mSessionToken == 0 || token != mSessionToken) {
    report(kStatusNotTheSession, status);
    return;
  }
  nQVDOVRAI100::tTokenManager::deleteToken(mSessionToken, status);
  mSessionToken = 0;
  token = 0;
  // Checked last, so the session is already closed when this error is reported.
  if (!externalCalibrationSupported()) report(kStatusCalibrationNotSupported, status);
}

nQVPLOV100::tFixed128 tSimulatedCalibrationManager::getLastCalibrationTime(uint32_t, nQVTRAX100::tStatus2&) {
  return {0, 0};
}

double tSimulatedCalibrationManager::getLastCalibrationTemperature(uint32_t, nQVTRAX100::tStatus2&) { return 0.0; }

nQVSTL100::tWString tSimulatedCalibrationManager::getCalibrationLabel(nQVTRAX100::tStatus2&) { return {}; }

// Only checks the request: the old password is not compared and the new one is not stored. The
// family word is tested before the length, so a device of that family refuses short passwords too.
// Without an EEPROM descriptor, or with no kind code given, the length alone decides.
void tSimulatedCalibrationManager::changePassword(const nQVSTL100::tWString&, const nQVSTL100::tWString& newPassword,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tEEPROMDescriptor* e = mProductRecord != nullptr ? mProductRecord->eepromDescriptor : nullptr;
  if (e != nullptr && e->kindCode.isGiven() && e->kindCode.value == kFamilyWithoutPassword) {
    report(kStatusCalibrationNotSupported, status);
  } else if (newPassword.size() > kPasswordLimit) {
    report(kStatusPasswordTooLong, status);
  }
}

// The label is accepted and dropped; reading it back gives an empty string and no error.
void tSimulatedCalibrationManager::setCalibrationLabel(const nQVSTL100::tWString&, nQVTRAX100::tStatus2&) {}

uint32_t tSimulatedCalibrationManager::queryConstantCode(nQVTRAX100::tStatus2& status) {
  return status.isFatal() ? 0 : kConstantCode;
}

// A missing calibration descriptor gives 0 without an error, so 0 alone does not show whether a
// descriptor exists.
uint32_t tSimulatedCalibrationManager::queryDescriptorWord(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  return d != nullptr ? d->descriptorWord : 0;
}

void tSimulatedCalibrationManager::restoreCalibration(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!externalCalibrationSupported()) report(kStatusCalibrationNotSupported, status);
}

void tSimulatedCalibrationManager::collectWithContext(const nQVVERN110::tCalibrationContext& context,
                                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t procedure = getLongValue(context, kKeyProcedure, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  // The null test has to stand first, because the procedure comparison reads the descriptor. If
  // all three tests pass, the call succeeds and collects nothing.
  if (d == nullptr || procedure != d->collectionProcedureID || !externalCalibrationSupported()) {
    report(kStatusCalibrationNotSupported, status);
  }
}

void tSimulatedCalibrationManager::adjustWithContext(const nQVVERN110::tCalibrationContext& context,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t procedure = getLongValue(context, kKeyProcedure, status);
  const uint32_t kind = getLongValue(context, nValues::kAdjustmentKindKey, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  // The procedure and the adjustment kind must both match. Support for external calibration is not
  // tested here but in adjust, which reports the same error.
  if (d != nullptr && procedure == d->adjustmentProcedureID &&
      kind == nQVTARNR100::nValues::kAdjustmentReferenceValue) {
    // Any number would do, since adjust ignores its argument.
    adjust(0.0, status);
    return;
  }
  report(kStatusCalibrationNotSupported, status);
}

// Yields a list with the single point 0.0 for the adjustment procedure. On failure value keeps
// what the caller passed in.
void tSimulatedCalibrationManager::dataPointsForContext(const nQVVERN110::tCalibrationContext& context,
                                                        nQVPEVA100::iValue*& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t procedure = getLongValue(context, kKeyProcedure, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  if (d == nullptr || procedure != d->adjustmentProcedureID) {
    report(kStatusCalibrationNotSupported, status);
    return;
  }
  int32_t code = 0;
  auto* points = nQVKEVA100::newObject<nQVPEVA100::tF64ListValue>(&code);
  // Covers a failed allocation and a failed append together; deleting a null pointer does nothing.
  if (points == nullptr || !points->append(0.0)) {
    delete points;
    report(kStatusMemoryFull, status);
    return;
  }
  // The caller's previous value is freed here, so on entry value must be null or a heap object the
  // caller gives up. It is freed only once the new list is complete, and the new list then belongs
  // to the caller.
  if (value != points) delete value;
  value = points;
}

}  // namespace nQVTARNR100
