#include "sim/runtimes/tSupervisorDriver.h"

#include <algorithm>
#include <cstring>

#include "platform/traxu/objectStreams.h"

namespace nQVSIM000 {

namespace {
void merge(nQVTRAX100::tStatus2& into, const nQVTRAX100::tStatus2& from) {
  const int32_t code = from.getCode();
  if (code == 0 || into.isFatal()) return;
  if (code < 0 || into.isSuccess()) into = from;
}
}  // namespace

// ---- software-action stream -------------------------------------------------

void tRecordingSoftwareActionStream::writeAction(const nQVOBLA110::tSoftwareActionForIsDoneEvent& action,
                                                 nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  isDoneActions.push_back(action.kind);
}
void tRecordingSoftwareActionStream::armActions(uint32_t count, nQVTRAX100::tStatus2& status) {
  if (!status.isFatal()) armed += static_cast<int32_t>(count);
}
void tRecordingSoftwareActionStream::disarmActions(uint32_t count, nQVTRAX100::tStatus2& status) {
  if (!status.isFatal()) armed -= static_cast<int32_t>(count);
}
void* tRecordingSoftwareActionStream::___CPPKRLDynamicCast(const void* token) {
  if (token == &nQVOBLA110::iSoftwareActionStreamWritable::___classID) {
    return static_cast<nQVOBLA110::iSoftwareActionStreamWritable*>(this);
  }
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}
const void* tRecordingSoftwareActionStream::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tRecordingSoftwareActionStream*>(this)->___CPPKRLDynamicCast(token);
}

// ---- run context and provider ---------------------------------------------

uint32_t tSimRunContext::beginSampleClockWait(nQVTRAX100::tStatus2& /*status*/) {
  ++begins;
  return allowWait;
}
void tSimRunContext::endSampleClockWait(nQVTRAX100::tStatus2& /*status*/) { ++ends; }
nQVHUXO100::tObject* tSimRunContext::getInterface(const void* classToken, nQVTRAX100::tStatus2& /*status*/) {
  if (offerActionStream && classToken == &nQVOBLA110::iSoftwareActionStreamWritable::___classID) {
    return static_cast<nQVHUXO100::tObject*>(&actionStream);
  }
  return nullptr;
}

nQVHUXO100::tObject* tSimResourceProvider::getResource(uint32_t id, nQVTRAX100::tStatus2& status) {
  const auto mapped = mappedIO.find(id);
  const uint32_t index = mapped != mappedIO.end() ? mapped->second : id;
  if (status.isFatal() || index >= kResourceCount) return nullptr;
  if (std::find(missing.begin(), missing.end(), index) != missing.end()) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(&mDevice.resource(index));
}

nQVOBLA100::iRuntimePrimitive* tSimResourceProvider::getRuntimePrimitive(uint32_t id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const auto found = primitives.find(id);
  return found != primitives.end() ? found->second : nullptr;
}

// ---- driver -------------------------------------------------------------------

tSupervisorDriver::tSupervisorDriver(tSimDevice& simDevice) : device(simDevice), provider(simDevice) {}

tSupervisorDriver::~tSupervisorDriver() { destroy(); }

void tSupervisorDriver::destroy() {
  // A supervisor keeps a primitive that unprepare did not destroy, so a run
  // left open is wound down as the framework would.
  if (mSupervisor != nullptr && mStarted) {
    nQVTRAX100::tStatus2 local;
    stop(local);
  }
  mStarted = false;
  int32_t code = 0;
  if (mObject != nullptr) mClass.deleteInstance(mObject, code);
  mObject = nullptr;
  mSupervisor = nullptr;
  code = 0;
  if (mSettings != nullptr) mSettingsClass.deleteInstance(mSettings, code);
  mSettings = nullptr;
}

bool tSupervisorDriver::create(const char* className, nQVTRAX100::tStatus2& status) {
  destroy();
  int32_t code = 0;
  mClass = nQVHUXO100::tClass::forName(className, code);
  if (code >= 0) mObject = mClass.newInstance(code);
  if (mObject != nullptr) {
    mSupervisor = static_cast<nQVOBLA100::iPrimitiveSupervisor*>(
        mObject->___CPPKRLDynamicCast(&nQVOBLA100::iPrimitiveSupervisor::___classID));
  }
  if (mSupervisor == nullptr && code >= 0) code = -89000;
  if (code < 0) nQVTRAX100::recordPlatformStatus(status, code, "qvjoltu", "supervisorDriver", 0);
  return mSupervisor != nullptr;
}

nQVOBLA100::iPrimitiveSettings* tSupervisorDriver::transfer(const nQVOBLA100::tPrimitiveSettings& settings,
                                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVHUXO100::tBinaryObjectWriter writer;
  settings.writeExternal(writer, status);
  int32_t code = 0;
  auto& source = const_cast<nQVOBLA100::tPrimitiveSettings&>(settings);
  const char* name = source.getClass(code).getName();
  mSettingsClass = nQVHUXO100::tClass::forName(name, code);
  if (code >= 0) mSettings = mSettingsClass.newInstance(code);
  if (code < 0 || mSettings == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code < 0 ? code : -50352, "qvjoltu", "supervisorDriver", 0);
    return nullptr;
  }
  auto* copy = static_cast<nQVOBLA100::iPrimitiveSettings*>(
      mSettings->___CPPKRLDynamicCast(&nQVOBLA100::iPrimitiveSettings::___classID));
  nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), writer.bytes().size());
  copy->readExternal(reader, status);
  return copy;
}

void tSupervisorDriver::start(const nQVOBLA100::tPrimitiveSettings& settings, nQVTRAX100::tStatus2& status,
                              std::vector<uint32_t> events) {
  if (mSupervisor == nullptr || status.isFatal()) return;
  nQVOBLA100::iPrimitiveSettings* copy = transfer(settings, status);
  if (status.isFatal()) return;
  mStarted = true;
  steps.push_back(4096);
  mSupervisor->initialize(copy, &runContext, status);
  if (status.isFatal()) return;
  steps.push_back(4097);
  mSupervisor->bindResource(&provider, status);
  if (status.isFatal()) return;
  steps.push_back(4098);
  mSupervisor->prepare(status);
  if (status.isFatal()) return;
  steps.push_back(4099);
  mSupervisor->reserve(status);
  if (status.isFatal()) return;
  for (uint32_t code : events) {
    if (status.isFatal()) return;
    event(code, status);
  }
}

void tSupervisorDriver::event(uint32_t code, nQVTRAX100::tStatus2& status, uint32_t* inU32) {
  if (mSupervisor == nullptr) return;
  steps.push_back(code);
  if (inU32 == nullptr) {
    mSupervisor->handleEvent(code, nullptr, nullptr, status);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  if (status.isFatal()) return;
  std::memcpy(in.getBufferPtr(), inU32, 4);
  mSupervisor->handleEvent(code, &in, nullptr, status);
}

void tSupervisorDriver::stop(nQVTRAX100::tStatus2& status) {
  if (mSupervisor == nullptr || !mStarted) return;
  mStarted = false;
  auto step = [&](uint32_t code, auto&& run) {
    nQVTRAX100::tStatus2 local;
    steps.push_back(code);
    run(local);
    merge(status, local);
  };
  for (uint32_t code : mStopEvents) {
    step(code, [&](nQVTRAX100::tStatus2& s) { mSupervisor->handleEvent(code, nullptr, nullptr, s); });
  }
  step(4102, [&](nQVTRAX100::tStatus2& s) { mSupervisor->unreserve(s); });
  step(4103, [&](nQVTRAX100::tStatus2& s) { mSupervisor->unprepare(s); });
  step(4104, [&](nQVTRAX100::tStatus2& s) { mSupervisor->unbindResource(s); });
  step(4105, [&](nQVTRAX100::tStatus2& s) { mSupervisor->finalize(s); });
}

nQVPLOV100::iInputStream* tSupervisorDriver::inputStream(nQVTRAX100::tStatus2& status) {
  if (mObject == nullptr) return nullptr;
  auto* sup = static_cast<nQVPLOV100::iInputStreamPrimitiveSupervisor*>(
      mObject->___CPPKRLDynamicCast(&nQVPLOV100::iInputStreamPrimitiveSupervisor::___classID));
  return sup != nullptr ? sup->getStream(status) : nullptr;
}

nQVPLOV100::iOutputStream* tSupervisorDriver::outputStream(nQVTRAX100::tStatus2& status) {
  if (mObject == nullptr) return nullptr;
  auto* sup = static_cast<nQVPLOV100::iOutputStreamPrimitiveSupervisor*>(
      mObject->___CPPKRLDynamicCast(&nQVPLOV100::iOutputStreamPrimitiveSupervisor::___classID));
  return sup != nullptr ? sup->getStream(status) : nullptr;
}

nQVWIPA100::iImmedDigPrim* tSupervisorDriver::digitalPrimitive(nQVTRAX100::tStatus2& status) {
  if (mObject == nullptr) return nullptr;
  auto* sup = static_cast<nQVWIRO100::iImmedDigPrimSup*>(
      mObject->___CPPKRLDynamicCast(&nQVWIRO100::iImmedDigPrimSup::___classID));
  return sup != nullptr ? sup->getPrimitive(status) : nullptr;
}

}  // namespace nQVSIM000
