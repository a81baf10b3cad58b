#include "sim/task/tHostTaskFacade.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"
#include "sim/devices/simHostileFaults.h"

namespace nQVSIM000 {
namespace {

constexpr const char* kComponent = "qvsim";
constexpr const char* kFile = "sim\\task\\tHostTaskFacade";

void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, line);
}

}  // namespace

const char* opName(tHostTaskFacade::tOp op) {
  switch (op) {
    case tHostTaskFacade::tOp::reserve:
      return "reserve";
    case tHostTaskFacade::tOp::release:
      return "release";
    case tHostTaskFacade::tOp::add:
      return "add";
    case tHostTaskFacade::tOp::update:
      return "update";
    case tHostTaskFacade::tOp::remove:
      return "remove";
    case tHostTaskFacade::tOp::control:
      return "control";
  }
  return "?";
}

tHostTaskFacade::tSnapshot tHostTaskFacade::snapshotOf(const nQVOBLA100::iPrimitiveSettings& settings) {
  tSnapshot snap;
  auto& object = const_cast<nQVOBLA100::iPrimitiveSettings&>(settings);
  int32_t code = 0;
  const nQVHUXO100::tClass cls = object.getClass(code);
  snap.className = cls.record != nullptr ? cls.getName() : "";
  nQVTRAX100::tStatus2 scratch;
  nQVHUXO100::tRecordingObjectWriter recorder;
  settings.writeExternal(recorder, scratch);
  snap.records = recorder.records();
  snap.writeCode = scratch.getCode();
  nQVTRAX100::tStatus2 scratch2;
  nQVHUXO100::tBinaryObjectWriter binary;
  settings.writeExternal(binary, scratch2);
  snap.bytes = binary.bytes().size();
  return snap;
}

std::vector<tHostTaskFacade::tCall> tHostTaskFacade::callsOf(tOp op) const {
  std::vector<tCall> out;
  std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(out), [op](const tCall& c) { return c.op == op; });
  return out;
}

bool tHostTaskFacade::_enter(tCall& call, nQVTRAX100::tStatus2& status) {
  call.entryCode = status.getCode();
  if (status.isFatal()) return false;
  auto failure = mFailures.find(call.op);
  if (failure != mFailures.end()) {
    record(status, failure->second, __LINE__);
    mFailures.erase(failure);
    return false;
  }
  return true;
}

bool tHostTaskFacade::_readable(const tSnapshot& snapshot, nQVTRAX100::tStatus2& status) {
  if (snapshot.writeCode >= 0) return true;
  // Settings that cannot be serialized never reach the runtime: the call
  // fails with the serialization's code.
  record(status, snapshot.writeCode, __LINE__);
  return false;
}

void tHostTaskFacade::_log(const tCall& call) {
  std::ostringstream line;
  line << opName(call.op);
  if (call.id != 0xFFFFFFFF) line << " id " << call.id;
  if (!call.snapshot.className.empty()) {
    line << " " << call.snapshot.className << " (" << call.snapshot.records.size() << " operations, "
         << call.snapshot.bytes << " bytes)";
  }
  if (!call.supervisorClassName.empty()) line << " for " << call.supervisorClassName;
  if (call.op == tOp::update) line << " changed " << call.changed;
  if (call.op == tOp::control) {
    line << " code " << call.operation.code << " in " << call.inBlock.size() << " bytes, out " << call.outBlockSize
         << " bytes";
  }
  if (call.entryCode < 0) line << " (status already failed)";
  mLog.push_back(line.str());
}

uint32_t tHostTaskFacade::reserveRuntimePrimitiveID(nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::reserve;
  uint32_t id = 0;
  if (_enter(call, status)) id = nextRuntimePrimitiveID++;
  call.id = id;
  _log(call);
  mCalls.push_back(std::move(call));
  return id;
}

void tHostTaskFacade::releaseRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::release;
  call.id = id;
  _enter(call, status);
  _log(call);
  mCalls.push_back(std::move(call));
}

void tHostTaskFacade::addSettings(const nQVOBLA100::iPrimitiveSettings& settings,
                                  const nQVSTL100::tString& supervisorClassName,
                                  const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::add;
  call.supervisorClassName.assign(supervisorClassName.data(), supervisorClassName.size());
  call.environment = environment;
  bool ok = _enter(call, status);
  nQVTRAX100::tStatus2 scratch;
  call.id = settings.getRuntimePrimitiveID(scratch);
  const auto failure = ok ? mAddFailures.find(call.id) : mAddFailures.end();
  if (failure != mAddFailures.end()) {
    record(status, failure->second, __LINE__);
    mAddFailures.erase(failure);
    ok = false;
  }
  call.snapshot = snapshotOf(settings);
  call.snapshot.supervisorClassName = call.supervisorClassName;
  call.snapshot.environment = environment;
  if (ok && !_readable(call.snapshot, status)) ok = false;
  if (ok) {
    mDeployed[call.id] = call.snapshot;
    mByEnvironment[{call.id, environment.getKind()}] = call.snapshot;
  }
  _log(call);
  mCalls.push_back(std::move(call));
}

void tHostTaskFacade::removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment,
                                     nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::remove;
  call.id = id;
  call.environment = environment;
  if (_enter(call, status)) {
    mByEnvironment.erase({id, environment.getKind()});
    const auto other = mByEnvironment.lower_bound({id, 0});
    if (other != mByEnvironment.end() && other->first.first == id) {
      mDeployed[id] = other->second;
    } else {
      mDeployed.erase(id);
    }
  }
  _log(call);
  mCalls.push_back(std::move(call));
}

void tHostTaskFacade::updateSettings(const nQVOBLA100::iPrimitiveSettings& settings,
                                     const nQVOBLA100::tEnvironmentID& environment, uint32_t changed,
                                     nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::update;
  call.environment = environment;
  call.changed = changed;
  bool ok = _enter(call, status);
  nQVTRAX100::tStatus2 scratch;
  call.id = settings.getRuntimePrimitiveID(scratch);
  const auto failure = ok ? mAddFailures.find(call.id) : mAddFailures.end();
  if (failure != mAddFailures.end()) {
    record(status, failure->second, __LINE__);
    mAddFailures.erase(failure);
    ok = false;
  }
  call.snapshot = snapshotOf(settings);
  call.snapshot.environment = environment;
  if (ok && !_readable(call.snapshot, status)) ok = false;
  if (ok) {
    // An update keeps the supervisor the settings were added for in that
    // environment.
    const auto held = mByEnvironment.find({call.id, environment.getKind()});
    const auto any = mDeployed.find(call.id);
    if (held != mByEnvironment.end()) {
      call.snapshot.supervisorClassName = held->second.supervisorClassName;
    } else if (any != mDeployed.end()) {
      call.snapshot.supervisorClassName = any->second.supervisorClassName;
    }
    mDeployed[call.id] = call.snapshot;
    mByEnvironment[{call.id, environment.getKind()}] = call.snapshot;
  }
  _log(call);
  mCalls.push_back(std::move(call));
}

void tHostTaskFacade::control(const nQVOBLA100::tControlOperation& operation,
                              nQVOBLA100::tFixedSizeControlParameterBlock* in,
                              nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  tCall call;
  call.op = tOp::control;
  call.id = operation.runtimePrimitiveID;
  call.operation = operation;
  if (in != nullptr) call.inBlock.assign(in->getBufferPtr(), in->getBufferPtr() + in->getSize());
  call.outBlockSize = out != nullptr ? out->getSize() : 0;
  if (_enter(call, status) && hostileFault() == tHostileFault::controlError) {
    // The hostile run's device refuses every control the task sends it.
    record(status, kSimHostileControlError, __LINE__);
  } else if (status.isNotFatal()) {
    auto answer = mControlScript.find(operation.code);
    if (answer != mControlScript.end()) {
      if (out != nullptr && !answer->second.out.empty()) {
        const size_t n = std::min(out->getSize(), answer->second.out.size());
        std::memcpy(out->getBufferPtr(), answer->second.out.data(), n);
      }
      record(status, answer->second.code, __LINE__);
    }
  }
  _log(call);
  mCalls.push_back(std::move(call));
}

bool tHostTaskFacade::check(nQVTRAX100::tStatus2& status) { return status.isNotFatal() && checkAnswer; }

nQVSTL100::tWString tHostTaskFacade::getStorageLocation(nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString out;
  if (status.isNotFatal()) out.assign(storageLocation.data(), storageLocation.size());
  return out;
}

bool tHostTaskFacade::areAttributesLocked(nQVTRAX100::tStatus2& status) {
  return status.isNotFatal() && attributesLocked;
}
bool tHostTaskFacade::isReady(nQVTRAX100::tStatus2& status) { return status.isNotFatal() && ready; }
uint32_t tHostTaskFacade::getState(nQVTRAX100::tStatus2& status) { return status.isNotFatal() ? state : 0; }
bool tHostTaskFacade::isKernelMode(nQVTRAX100::tStatus2& status) { return status.isNotFatal() && kernelMode; }

const void* tHostTaskFacade::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tHostTaskFacade*>(this)->___CPPKRLDynamicCast(token);
}
void* tHostTaskFacade::___CPPKRLDynamicCast(const void* token) {
  if (token == &nQVQATA200::iChannelTaskFacade::___classID) {
    return offersChannelSide ? static_cast<nQVQATA200::iChannelTaskFacade*>(this) : nullptr;
  }
  if (token == &nQVROVA220::iPrimitiveSettingsManager::___classID) {
    return offersRoutingView ? static_cast<nQVROVA220::iPrimitiveSettingsManager*>(&routing) : nullptr;
  }
  return nQVQATA200::iTaskFacade::___CPPKRLCast(static_cast<nQVQATA200::iTaskFacade*>(this), token);
}

nQVQATA200::iAttributeProvider* tHostTaskFacade::getChannelAttributeProvider(const nQVSTL100::tWString& channelName,
                                                                             nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const auto found = channelProviders.find(std::u16string(channelName.c_str()));
  return found != channelProviders.end() ? found->second : nullptr;
}

}  // namespace nQVSIM000
