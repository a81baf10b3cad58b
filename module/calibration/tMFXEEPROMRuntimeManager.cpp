/*
 * Gives access to a device's EEPROM by sending numbered commands to a runtime primitive on the
 * device's host. _initialize() stores the device, host and record, and _createRuntime() deploys
 * the primitive and attaches to it with command 1. After that, sendCommand() carries each request
 * and answer as a small byte block whose layout the calling method builds. shutdown() detaches and
 * takes the runtime apart according to how far it got. tEEPROMAccessScope ends a session and
 * closes the manager when a scope is left.
 */
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/runtime/constants/frameworkValues.h"

#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/controlParameterBlocks.h"

QV_REGISTER_CLASS(nQVTARNR100::tMFXEEPROMRuntimeManager, "nQVTARNR100::tMFXEEPROMRuntimeManager", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVVERN110::iCalibrationStorage));

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;
using nSourcePaths::kMFXEEPROMRuntimeManager;

// memcpy allows any alignment of the target and writes the host's byte order.
void putU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

}  // namespace

tMFXEEPROMRuntimeManager::~tMFXEEPROMRuntimeManager() {
  // The shutdown sequence on a status of its own, whose result is dropped.
  nQVTRAX100::tStatus2 local;
  // The change list is tested as well, so one that is left without a runtime still gets cleaned
  // up.
  if (mPrimitive.runtime != nullptr || mPrimitive.changeList != nullptr) shutdown(local);
}

// Needs only a driver proxy: control 11 returns the 4-byte product number, which leads to the
// product record, and the proxy supplies the device and host. _initialize() does the rest.
void tMFXEEPROMRuntimeManager::initialize(nQVOBLA100::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (proxy == nullptr) {
    setStatus(status, kStatusInternalError, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  proxy->control(11, nullptr, &out, status);
  if (status.isFatal()) return;
  uint32_t productNumber = 0;
  std::memcpy(&productNumber, out.getBufferPtr(), 4);
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return;
  const nQVHUXO100::tGUID device = proxy->getDeviceGUID(status);
  const nQVSTL100::tString host = proxy->getHostname(status);
  _initialize(device, host, record, status);
}

// Stores what _createRuntime() needs without opening anything. A null record is accepted here and
// refused there.
void tMFXEEPROMRuntimeManager::_initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                           const nQVTARNRLP100::tProductDescriptorRecord* record,
                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mDevice = device;
  if (!mHost.assign(host.data(), host.size())) {
    setStatus(status, kStatusMemoryFull, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  mRecord = record;
  // Only a record with kGenerationCodeOther selects user mode; a null record falls to kernel mode.
  const uint32_t kind = record != nullptr && record->generationCode == nQVTARNRLP100::kGenerationCodeOther
                            ? nQVOBLA100::tEnvironmentID::kUserMode
                            : nQVOBLA100::tEnvironmentID::kKernelMode;
  nQVOBLA100::tEnvironmentID environment(kind, 0, std::string_view(mHost.data(), mHost.size()), status);
  if (status.isFatal()) return;
  mEnvironment = environment;
  // The assignment above can't report through a status, so a failed allocation has to be asked for
  // afterwards.
  if (mEnvironment.allocationFailed()) setStatus(status, kStatusMemoryFull, kMFXEEPROMRuntimeManager, __LINE__);
}

void tMFXEEPROMRuntimeManager::open(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVSTL100::tWString none;
  _createRuntime(2, none, status);
}

void tMFXEEPROMRuntimeManager::_createRuntime(uint32_t mode, const nQVSTL100::tWString& password,
                                              nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Opening an open manager closes it first, so the old runtime isn't lost when mPrimitive is
  // filled again.
  if (mPrimitive.runtime != nullptr) {
    nQVTRAX100::tStatus2 local;
    shutdown(local);
    mergeStatus(status, local);
    if (status.isFatal()) return;
  }
  if (mRecord == nullptr || mRecord->eepromDescriptor == nullptr) {
    setStatus(status, kStatusNullObject, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  createRuntimeAndChangeList(mPrimitive, mHost, status);
  if (status.isFatal()) return;
  nQVOBLA100::tGeneralIdentifier identifier(mDevice, nQVSTL100::tString("tEEPROM"), 0, status);
  if (status.isFatal()) return;
  // The ID has to exist before the settings are deployed: it goes into them, addresses each later
  // command and lets shutdown() remove the primitive.
  mPrimitive.runtimePrimitiveID = mPrimitive.runtime->newRuntimePrimitiveID(status);
  if (status.isFatal()) return;
  mSettings.setRuntimePrimitiveID(mPrimitive.runtimePrimitiveID, status);
  mSettings.resourceID = identifier;
  if (mSettings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  mSettings.mode = static_cast<int32_t>(mode);
  if (!mSettings.parameter.assign(password.data(), password.size())) {
    setStatus(status, kStatusMemoryFull, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  deployAndStart(mPrimitive, mSettings, mRecord->eepromDescriptor->supervisorClassName, mEnvironment, status);
  // sendCommand() returns at once on a fatal status, so nothing is sent after a failed deployment.
  // mAttached is set only once command 1 has worked, and that decides whether shutdown() sends
  // command 4. Whatever was created before a failure stays in mPrimitive for shutdown() or the
  // destructor.
  sendCommand(1, nullptr, 0, nullptr, 0, status);
  if (status.isNotFatal()) mAttached = 1;
}

void tMFXEEPROMRuntimeManager::shutdown(nQVTRAX100::tStatus2& status) {
  // Nothing is taken apart on a fatal status. A caller that must clean up after an error passes a
  // fresh status and merges it afterwards.
  if (status.isFatal()) return;
  if (mPrimitive.runtime != nullptr) {
    if (mAttached != 0) {
      nQVTRAX100::tStatus2 local;
      sendCommand(4, nullptr, 0, nullptr, 0, local);
      mergeStatus(status, local);
      mAttached = 0;
    }
    // Each state includes the undo steps of the ones below it: 4 needs stop, unreserve and remove;
    // 2 or -1 needs unreserve and remove; 1 needs only remove. In other states the three steps are
    // skipped.
    const int32_t state = queryRuntimeState(*mPrimitive.runtime);
    const bool started = state == 4;
    const bool reserved = started || state == 2 || state == -1;
    const bool deployed = reserved || state == 1;
    // Each step runs on its own status, so one that fails doesn't keep the later ones from
    // running.
    const auto step = [&](auto&& op) {
      nQVTRAX100::tStatus2 local;
      op(local);
      mergeStatus(status, local);
    };
    if (started) step([&](nQVTRAX100::tStatus2& s) { mPrimitive.runtime->stop(s); });
    if (reserved) step([&](nQVTRAX100::tStatus2& s) { mPrimitive.runtime->unreserve(s); });
    // An ID of 0xFFFFFFFF counts as no primitive, so there is nothing to remove.
    if (deployed && mPrimitive.runtimePrimitiveID != 0xFFFFFFFF) {
      step([&](nQVTRAX100::tStatus2& s) {
        mPrimitive.runtime->removeRuntimePrimitive(mPrimitive.runtimePrimitiveID, s);
      });
    }
  }
  nQVTRAX100::tStatus2 local;
  nQVOBLA110::tRuntimeFactory::destroyRuntime(mPrimitive.runtime, local);
  mergeStatus(status, local);
  if (mPrimitive.changeList != nullptr) {
    nQVTRAX100::tStatus2 listStatus;
    nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(mPrimitive.changeList, listStatus);
    mergeStatus(status, listStatus);
  }
}

// Sends one command and waits for its answer in the same call. A size of zero passes a null block
// for that direction. The answer is copied to out only on success, so after a failure the caller's
// buffer keeps what it held before.
void tMFXEEPROMRuntimeManager::sendCommand(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out,
                                           size_t outSize, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mPrimitive.runtime == nullptr) {
    // A command needs an open manager; a closed one sends nothing.
    setStatus(status, kStatusNullObject, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock inBlock(inSize, status);
  nQVOBLA100::tFixedSizeControlParameterBlock outBlock(outSize, status);
  if (status.isFatal()) return;
  if (inSize > 0) std::memcpy(inBlock.getBufferPtr(), in, inSize);
  mPrimitive.runtime->control({mPrimitive.runtimePrimitiveID, code}, inSize > 0 ? &inBlock : nullptr,
                              outSize > 0 ? &outBlock : nullptr, status);
  if (status.isNotFatal() && outSize > 0) std::memcpy(out, outBlock.getBufferPtr(), outSize);
}

void tMFXEEPROMRuntimeManager::selectArea(uint32_t area, nQVTRAX100::tStatus2& status) {
  uint8_t in[4];
  putU32(in, area);
  sendCommand(255, in, 4, nullptr, 0, status);
}

// Returns the self-calibration area if the status is fatal on entry, but 0 if the command itself
// fails, because out then keeps its zeros. Check the status before using the area.
uint32_t tMFXEEPROMRuntimeManager::getSelectedArea(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nQVTARNR100::nValues::kEEPROMSelfCalibrationArea;
  uint8_t out[4] = {};
  sendCommand(256, nullptr, 0, out, 4, status);
  uint32_t area = 0;
  std::memcpy(&area, out, 4);
  return area;
}

void* tMFXEEPROMRuntimeManager::queryExtension(nQVTRAX100::tStatus2& status) {
  // The test keeps an error that is already in the status from being replaced.
  if (status.isNotFatal()) setStatus(status, kStatusInternalError, kMFXEEPROMRuntimeManager, __LINE__);
  return nullptr;
}

// The session methods only send their command and keep no record here of an open session; the
// caller has to pair each begin with endSession().
void tMFXEEPROMRuntimeManager::beginReadSession(nQVTRAX100::tStatus2& s) {
  sendCommand(261, nullptr, 0, nullptr, 0, s);
}
void tMFXEEPROMRuntimeManager::beginWriteSession(nQVTRAX100::tStatus2& s) {
  sendCommand(262, nullptr, 0, nullptr, 0, s);
}
void tMFXEEPROMRuntimeManager::endSession(nQVTRAX100::tStatus2& s) { sendCommand(263, nullptr, 0, nullptr, 0, s); }
void tMFXEEPROMRuntimeManager::commitWrites(nQVTRAX100::tStatus2& s) { sendCommand(269, nullptr, 0, nullptr, 0, s); }
void tMFXEEPROMRuntimeManager::sendCommand270(nQVTRAX100::tStatus2& s) { sendCommand(270, nullptr, 0, nullptr, 0, s); }
void tMFXEEPROMRuntimeManager::sendCommand271(nQVTRAX100::tStatus2& s) { sendCommand(271, nullptr, 0, nullptr, 0, s); }

// The four reserved entries send nothing and report a bad argument, unless the status already
// holds an error.
void tMFXEEPROMRuntimeManager::reserved11(nQVTRAX100::tStatus2& s) {
  if (s.isNotFatal()) setStatus(s, kStatusBadArgument, kMFXEEPROMRuntimeManager, __LINE__);
}
void tMFXEEPROMRuntimeManager::reserved12(nQVTRAX100::tStatus2& s) {
  if (s.isNotFatal()) setStatus(s, kStatusBadArgument, kMFXEEPROMRuntimeManager, __LINE__);
}
void tMFXEEPROMRuntimeManager::reserved13(nQVTRAX100::tStatus2& s) {
  if (s.isNotFatal()) setStatus(s, kStatusBadArgument, kMFXEEPROMRuntimeManager, __LINE__);
}
void tMFXEEPROMRuntimeManager::reserved14(nQVTRAX100::tStatus2& s) {
  if (s.isNotFatal()) setStatus(s, kStatusBadArgument, kMFXEEPROMRuntimeManager, __LINE__);
}

void tMFXEEPROMRuntimeManager::onDataTransferred(uint32_t, const uint8_t*, uint32_t, nQVTRAX100::tStatus2&) {}

// The 8-byte answer holds the size first and the address second. Both outputs stay untouched on
// failure.
void tMFXEEPROMRuntimeManager::getSectionInfo(int32_t section, uint32_t& size, uint32_t& address,
                                              nQVTRAX100::tStatus2& status) {
  uint8_t in[4];
  std::memcpy(in, &section, 4);
  uint8_t out[8] = {};
  sendCommand(258, in, 4, out, 8, status);
  if (status.isFatal()) return;
  std::memcpy(&size, out, 4);
  std::memcpy(&address, out + 4, 4);
}

void tMFXEEPROMRuntimeManager::readCalibrationConstant(uint8_t (&value)[4], uint32_t kind, uint32_t function,
                                                       uint32_t rangeIndex, const tConstantInterval& interval,
                                                       uint32_t selector, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The request is packed field by field, so padding in tConstantInterval can't shift it: kind,
  // function and range index at 0, 4 and 8, the low limit at 12, the high limit at 20, the
  // selector at 28. For the +/-10 V interval, -10 goes to byte 12 and 10 to byte 20.
  uint8_t in[36];
  putU32(in, kind);
  putU32(in + 4, function);
  putU32(in + 8, rangeIndex);
  std::memcpy(in + 12, &interval.lowMantissa, 4);
  std::memcpy(in + 16, &interval.lowExponent, 2);
  std::memcpy(in + 18, &interval.lowUnit, 2);
  std::memcpy(in + 20, &interval.highMantissa, 4);
  std::memcpy(in + 24, &interval.highExponent, 2);
  std::memcpy(in + 26, &interval.highUnit, 2);
  putU32(in + 28, selector);
  // The last word is the number of bytes expected back, the size of value.
  putU32(in + 32, 4);
  sendCommand(276, in, sizeof in, value, 4, status);
}

void tMFXEEPROMRuntimeManager::writeStringItem(uint32_t item, const nQVSTL100::tWString& text,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint64_t count = text.size();
  // Keeps the length with its terminator within 32 bits before it is narrowed below.
  if (count + 1 > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kMFXEEPROMRuntimeManager, __LINE__);
    return;
  }
  // At most five units are sent, including the terminator if it fits. "ab" gives k = 3, so 6 text
  // bytes and 14 in all; a text of five or more units sends its first five and no terminator.
  const uint32_t k = count + 1 < 5 ? static_cast<uint32_t>(count + 1) : 5;
  uint8_t in[8 + 10] = {};
  putU32(in, item);
  putU32(in + 4, 2 * k);
  for (uint32_t i = 0; i < k; ++i) {
    const char16_t unit = i < count ? text.data()[i] : u'\0';
    // Units go low byte first whatever the host's byte order; readStringItem() puts them together
    // the same way.
    in[8 + 2 * i] = static_cast<uint8_t>(unit & 0xFF);
    in[9 + 2 * i] = static_cast<uint8_t>(unit >> 8);
  }
  sendCommand(281, in, 8 + 2 * k, nullptr, 0, status);
}

nQVSTL100::tWString tMFXEEPROMRuntimeManager::readStringItem(uint32_t item, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString result;
  if (status.isFatal()) return result;
  uint8_t in[8];
  putU32(in, item);
  putU32(in + 4, 10);
  uint8_t out[10] = {};
  sendCommand(284, in, 8, out, 10, status);
  if (status.isFatal()) return result;
  char16_t units[5];
  size_t n = 0;
  // Stops at the first zero unit or after five, so a full field needs no terminator. The bytes 61
  // 00 62 00 00 00 give "ab".
  for (; n < 5; ++n) {
    units[n] = static_cast<char16_t>(out[2 * n] | (out[2 * n + 1] << 8));
    if (units[n] == 0) break;
  }
  if (!result.assign(units, n)) setStatus(status, kStatusMemoryFull, kMFXEEPROMRuntimeManager, __LINE__);
  return result;
}

// The session ends before the shutdown because endSession() is a command and needs the runtime.
// Separate statuses let both run after an error in the scope. A manager the scope didn't mark as
// opened is left open for its owner.
tEEPROMAccessScope::~tEEPROMAccessScope() {
  if (manager == nullptr || status == nullptr) return;
  if (session != 0) {
    nQVTRAX100::tStatus2 local;
    manager->endSession(local);
    mergeStatus(*status, local);
  }
  if (opened != 0) {
    nQVTRAX100::tStatus2 local;
    manager->shutdown(local);
    mergeStatus(*status, local);
  }
}

}  // namespace nQVTARNR100
