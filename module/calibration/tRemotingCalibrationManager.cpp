/*
 * Carries calibration calls to a supervisor on the device's host and brings the answers back.
 * Setup from the driver proxy must come first, since it creates the runtime and the change list
 * and obtains the primitive ID that the later calls share. A supported call then runs acquire, one
 * or more commands and release on one status; once that status is fatal, further commands are
 * skipped but release still does its work. Replies are unpacked from fixed-size blocks and handed
 * out only if the release succeeded too. Calls without remote support just set an error.
 */
#include "module/calibration/tRemotingCalibrationManager.h"

#include <cstring>

#include "module/calibration/calibrationUtilities.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"

QV_REGISTER_CLASS(nQVTARNR100::tRemotingCalibrationManager, "nQVTARNR100::tRemotingCalibrationManager",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVVERN110::iCalibrationManager));

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;

constexpr char kPath[] = "source\\qvmfxr\\tRemotingCalibrationManager";
constexpr char kSupervisor[] = "nQVTARNR100::tRemotingCalibrationManagerSupervisor";

constexpr int32_t kStatusNotSupportedRemotely = nQVTARNR100::kStatusNotSupported;
// Serves both as the result of a failed u32 query and as the mark of a primitive ID not yet
// obtained; it has to equal the initial value of mPrimitiveID, which the destructor compares with
// it.
constexpr uint32_t kNoAnswer = 0xFFFFFFFF;

constexpr uint32_t kCommandTime = 502;
constexpr uint32_t kCommandTemperature = 503;
constexpr uint32_t kCommandLabelText = 505;
constexpr uint32_t kCommandConstantCode = 506;
constexpr uint32_t kCommandSelfSupported = 507;
constexpr uint32_t kCommandSelfCalibrate = 508;
constexpr uint32_t kCommandDescriptorWord = 509;
constexpr uint32_t kCommandSetLabel = 513;

// The longest label the device stores; a remote answer beyond it is not
// believed.
constexpr uint32_t kLongestLabel = 5;

// -50352 for a failed string on either side; otherwise the copy.
void assignNarrowStringChecked(nQVSTL100::tString& target, const nQVSTL100::tString& source,
                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (source.allocationFailed() || target.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  // Assigning a string to itself is skipped, as the source buffer would be the one being
  // overwritten.
  if (&target != &source && !target.assign(source.data(), source.size())) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
  }
}

}  // namespace

// Teardown runs against the order of setup: the deployed primitive is withdrawn, its ID given
// back, the runtime destroyed, and the change list last because release still edits it. The
// destroy calls get fresh statuses, so an error left by an earlier step is not passed on to them.
// No error leaves the destructor.
tRemotingCalibrationManager::~tRemotingCalibrationManager() {
  nQVTRAX100::tStatus2 dropped;
  if (mRuntime != nullptr) {
    release(dropped);
    if (mPrimitiveID != kNoAnswer) mRuntime->removeRuntimePrimitive(mPrimitiveID, dropped);
    nQVTRAX100::tStatus2 destroyed;
    nQVOBLA110::tRuntimeFactory::destroyRuntime(mRuntime, destroyed);
  }
  nQVTRAX100::tStatus2 destroyed;
  nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(mChangeList, destroyed);
}

// Must succeed before a command can be sent. An early return leaves the later members at their
// defaults; acquire then refuses the null runtime or change list, and the destructor cleans up
// whatever was created.
void tRemotingCalibrationManager::initializeFromProxy(nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (proxy == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  if (status.isFatal()) return;
  proxy->control(kProductNumberControl, nullptr, &out, status);
  if (status.isFatal()) return;
  std::memcpy(&mProductNumber, out.getBufferPtr(), 4);
  mDevice = proxy->getDeviceGUID(status);
  mChangeList = nQVOBLA100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  if (status.isFatal()) return;
  const nQVSTL100::tString host = proxy->getHostname(status);
  if (status.isFatal()) return;
  if (!mHostName.assign(host.data(), host.size())) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  mRuntime = nQVOBLA110::tRuntimeFactory::createRuntime(mHostName, status);
  // Without a runtime mPrimitiveID stays at kNoAnswer, which tells the destructor that there is no
  // ID to remove.
  if (mRuntime != nullptr && status.isNotFatal()) mPrimitiveID = mRuntime->newRuntimePrimitiveID(status);
}

void tRemotingCalibrationManager::setCalibrationManagerClassName(const nQVSTL100::tString& name,
                                                                 nQVTRAX100::tStatus2& status) {
  assignNarrowStringChecked(mManagerClassName, name, status);
}

nQVHUXO100::tObject* tRemotingCalibrationManager::queryInterface(const void*, nQVTRAX100::tStatus2&) { return nullptr; }

// Deploys the supervisor on the remote host, then reserves and starts the runtime. Callers return
// without a release when this fails, so what was deployed by then stays recorded in mDeployed for
// the next call or the destructor.
void tRemotingCalibrationManager::acquire(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Forwarding to the local host would only come back here.
  if (nQVKOALA_1_0::nString::isDeviceHostLocal(mHostName, status)) {
    setStatus(status, kStatusInternalError, kPath, __LINE__);
    return;
  }
  if (mRuntime == nullptr || mChangeList == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  mSettings.setRuntimePrimitiveID(mPrimitiveID, status);
  if (mSettings.target.hostName.allocationFailed()) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
  mSettings.target.value = mProductNumber;
  mSettings.target.deviceGUID = mDevice;
  // The settings' name field carries the class of the remote manager.
  assignNarrowStringChecked(mSettings.target.hostName, mManagerClassName, status);
  if (status.isFatal()) return;
  const nQVOBLA100::tEnvironmentID environment(nQVOBLA100::tEnvironmentID::kUserMode, 0, mHostName.view(), status);
  // The list is reused from call to call and still holds the removal that the last release
  // applied; without the clear that edit would be applied again.
  mChangeList->clear(status);
  // Still set here when an earlier acquire deployed the primitive but failed to reserve or start.
  // The primitive then exists under this ID, so it is updated instead of added a second time.
  if (mDeployed != 0) {
    mChangeList->update(mSettings, status);
  } else {
    mChangeList->add(mSettings, kSupervisor, environment, status);
  }
  mRuntime->apply(*mChangeList, status);
  if (status.isFatal()) return;
  // Set as soon as the apply has succeeded and before the reserve, so that a failure in either of
  // the next two steps still leaves the primitive marked for removal.
  mDeployed = 1;
  mRuntime->reserve(status);
  mRuntime->start(status);
}

// Undoes acquire and is meant to be called with a fatal status as well. Each step runs on its own
// local status, which is merged afterwards, so neither a failed command nor a failed stop keeps
// the later steps from running.
void tRemotingCalibrationManager::release(nQVTRAX100::tStatus2& status) {
  const auto step = [&](auto&& operation) {
    nQVTRAX100::tStatus2 local;
    operation(local);
    mergeStatus(status, local);
  };
  if (mRuntime != nullptr) {
    nQVTRAX100::tStatus2 ignored;
    const int32_t state = mRuntime->getState(ignored);
    // The state is read once, before the stop. States 3 and 4 are stopped and then unreserved, -1
    // and 2 are only unreserved, and other states need neither.
    if (state == 3 || state == 4) step([&](nQVTRAX100::tStatus2& s) { mRuntime->stop(s); });
    if (state == 3 || state == 4 || state == -1 || state == 2) {
      step([&](nQVTRAX100::tStatus2& s) { mRuntime->unreserve(s); });
    }
  }
  if (mChangeList != nullptr && mDeployed != 0) {
    step([&](nQVTRAX100::tStatus2& s) {
      mChangeList->clear(s);
      mChangeList->remove(mPrimitiveID, s);
      if (mRuntime != nullptr) mRuntime->apply(*mChangeList, s);
    });
    // Cleared even if the removal failed, so the next acquire adds the primitive anew.
    mDeployed = 0;
  }
}

// Does nothing on a fatal status, which lets callers build and fill their blocks without a check
// after each step. It uses mRuntime unchecked, so a successful acquire has to come first.
void tRemotingCalibrationManager::command(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                          nQVOBLA100::tFixedSizeControlParameterBlock* out,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mRuntime->control(nQVOBLA100::tControlOperation{mPrimitiveID, code}, in, out, status);
}

// One full round of acquire, command and release. A value that was read is still replaced by
// kNoAnswer if the release fails. A device could also answer 0xFFFFFFFF, so status, not the value,
// tells success from failure.
uint32_t tRemotingCalibrationManager::queryU32(uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return kNoAnswer;
  acquire(status);
  if (status.isFatal()) return kNoAnswer;
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  command(code, nullptr, &out, status);
  uint32_t value = kNoAnswer;
  if (status.isNotFatal()) {
    nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
    value = reader.readU32(status);
  }
  release(status);
  return status.isFatal() ? kNoAnswer : value;
}

// The token is left as the caller passed it.
void tRemotingCalibrationManager::openSession(const nQVSTL100::tWString&, uint32_t&, nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupportedRemotely, kPath, __LINE__);
}

void tRemotingCalibrationManager::closeSession(uint32_t, uint32_t&, nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupportedRemotely, kPath, __LINE__);
}

void tRemotingCalibrationManager::changePassword(const nQVSTL100::tWString&, const nQVSTL100::tWString&,
                                                 nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupportedRemotely, kPath, __LINE__);
}

void tRemotingCalibrationManager::restoreCalibration(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupportedRemotely, kPath, __LINE__);
}

nQVPLOV100::tFixed128 tRemotingCalibrationManager::getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return {0, 0};
  acquire(status);
  if (status.isFatal()) return {0, 0};
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(16, status);
  nQVOBLA100::tDelegatingControlParameterBlock writer(&in);
  writer.writeU32(kind, status);
  command(kCommandTime, &in, &out, status);
  nQVPLOV100::tFixed128 time{0, 0};
  if (status.isNotFatal()) {
    nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
    uint64_t w[4] = {};
    for (uint64_t& word : w) word = reader.readU32(status);
    // Seconds high and low, then the fraction high and low.
    time = {(w[2] << 32) | w[3], (w[0] << 32) | w[1]};
  }
  release(status);
  return status.isFatal() ? nQVPLOV100::tFixed128{0, 0} : time;
}

// The -1.0 returned on failure could also be a real reading, so callers should test status before
// using the value.
double tRemotingCalibrationManager::getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return -1.0;
  acquire(status);
  if (status.isFatal()) return -1.0;
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(8, status);
  nQVOBLA100::tDelegatingControlParameterBlock writer(&in);
  writer.writeU32(kind, status);
  command(kCommandTemperature, &in, &out, status);
  double temperature = -1.0;
  if (status.isNotFatal()) {
    nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
    temperature = reader.readF64(status);
  }
  release(status);
  return status.isFatal() ? -1.0 : temperature;
}

// Sends two commands within one deployment: the first fetches the constant code, which bounds the
// label length, and the second fetches the text into a block sized from it.
nQVSTL100::tWString tRemotingCalibrationManager::getCalibrationLabel(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return {};
  acquire(status);
  if (status.isFatal()) return {};
  nQVOBLA100::tFixedSizeControlParameterBlock length(4, status);
  command(kCommandConstantCode, nullptr, &length, status);
  uint32_t units = 0;
  if (status.isNotFatal()) {
    nQVOBLA100::tDelegatingControlParameterBlock reader(&length);
    units = reader.readU32(status);
  }
  // The reply's size follows from the remote answer: beyond the longest
  // label it is refused before a block is sized by it.
  if (status.isNotFatal() && units > kLongestLabel) setStatus(status, kStatusInternalError, kPath, __LINE__);
  nQVSTL100::tWString label;
  if (status.isNotFatal()) {
    // For 5 units the block is 18 bytes: 4 for the count, 10 for the units and 4 for the closing
    // word. A stated count of 3 reads 6 bytes after the count and leaves the rest unread.
    nQVOBLA100::tFixedSizeControlParameterBlock out(2 * size_t{units} + 8, status);
    command(kCommandLabelText, nullptr, &out, status);
    if (status.isNotFatal()) {
      nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
      const uint32_t stated = reader.readU32(status);
      if (status.isNotFatal() && stated > units) {
        setStatus(status, kStatusInternalError, kPath, __LINE__);
      } else {
        label = reader.readWideString(stated, status);
      }
    }
  }
  release(status);
  if (status.isFatal()) return {};
  return label;
}

// The block holds the count and then the units, so a label of 3 units takes 10 bytes. The size is
// checked before acquire, so a label that is too long deploys nothing.
void tRemotingCalibrationManager::setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // 4 + 2n bytes, computed so that it cannot wrap.
  const uint64_t units = label.size();
  // The first test keeps the doubling in the second from wrapping in 64 bits. The largest count
  // that passes is 2147483645, which needs 4294967294 bytes.
  if (units > 0xFFFFFFFFull || 4 + 2 * units > 0xFFFFFFFFull) {
    setStatus(status, kStatusTooLarge, kPath, __LINE__);
    return;
  }
  acquire(status);
  if (status.isFatal()) return;
  nQVOBLA100::tFixedSizeControlParameterBlock in(static_cast<size_t>(4 + 2 * units), status);
  if (status.isNotFatal()) {
    nQVOBLA100::tDelegatingControlParameterBlock writer(&in);
    writer.writeU32(static_cast<uint32_t>(units), status);
    for (char16_t unit : label) writer.writeU16(static_cast<uint16_t>(unit), status);
  }
  // If the block could not be built or filled, this sends nothing, and the release below still
  // withdraws the supervisor.
  command(kCommandSetLabel, &in, nullptr, status);
  release(status);
}

uint32_t tRemotingCalibrationManager::queryConstantCode(nQVTRAX100::tStatus2& status) {
  return queryU32(kCommandConstantCode, status);
}

bool tRemotingCalibrationManager::isSelfCalibrationSupported() {
  nQVTRAX100::tStatus2 status;
  const uint32_t answer = queryU32(kCommandSelfSupported, status);
  // The status has to be tested as well: a failed query yields 0xFFFFFFFF, which is not 0 and
  // would read as supported.
  return status.isNotFatal() && answer != 0;
}

void tRemotingCalibrationManager::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  acquire(status);
  if (status.isFatal()) return;
  command(kCommandSelfCalibrate, nullptr, nullptr, status);
  // Invalid data from the remote side is reported as an incomplete self-calibration. The old error
  // is cleared so that the new code takes its place, and this happens before release so that
  // cleanup errors are merged into the translated status.
  if (status.getCode() == kStatusInvalidData) {
    status.clear();
    setStatus(status, kStatusSelfCalibrationIncomplete, kPath, __LINE__);
  }
  release(status);
}

uint32_t tRemotingCalibrationManager::queryDescriptorWord(nQVTRAX100::tStatus2& status) {
  return queryU32(kCommandDescriptorWord, status);
}

}  // namespace nQVTARNR100
