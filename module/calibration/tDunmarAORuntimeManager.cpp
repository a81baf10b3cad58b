/*
 * Drives one analog output channel for calibration through a task of the framework's task library.
 * initialize() only stores which device is meant; configure() builds, starts and prepares a task
 * for one channel and keeps its writer; write() then sends one raw code per call. finish() stops,
 * uncommits and destroys the task, and a new configure() replaces whatever task is left. mTask and
 * mWriter carry the state between these calls: the writer comes from the task, so it is cleared
 * whenever the task is about to go.
 */
#include "module/calibration/tDunmarAORuntimeManager.h"

#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

QV_REGISTER_CLASS(nQVTARNR100::tDunmarAORuntimeManager, "nQVTARNR100::tDunmarAORuntimeManager",
                  QV_MODULE_BASES(nQVTARNR100::iAORuntimeManager), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;

constexpr char kPath[] = "source\\qvmfxr\\dunmar\\cal\\tDunmarAORuntimeManager";

// The lines the manager's reports carry.
constexpr int32_t kLineNoSuchAOChannel = 182;
constexpr int32_t kLineBadRangeSelector = 318;
constexpr int32_t kLineWriteWithoutTask = 127;
constexpr int32_t kLineIncompleteWrite = 141;
// Lines of the task library's reports, on its own paths.
constexpr int32_t kLineTaskWithoutWriter = 48;
constexpr int32_t kLineWriterAttributeMissing = 51;

}  // namespace

// A destructor has no caller to report to, so the result is dropped. Only finish() stops and
// uncommits the task before destroying it.
tDunmarAORuntimeManager::~tDunmarAORuntimeManager() {
  nQVTRAX100::tStatus2 dropped;
  destroyTask(dropped);
}

void tDunmarAORuntimeManager::initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                         const nQVTARNRLP100::tProductDescriptorRecord* record,
                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mDeviceGUID = device;
  if (!mHostName.assign(host.data(), host.size())) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
  mProductRecord = record;
  mTask = nullptr;
  mWriter = nullptr;
}

// Does nothing without a task, so the destructor and configure() can call it at any time. The
// destroy call gets its own status and therefore also runs after an earlier error, as when channel
// creation fails. The pointer is cleared whatever the result, which keeps the task from being
// destroyed twice.
void tDunmarAORuntimeManager::destroyTask(nQVTRAX100::tStatus2& status) {
  mWriter = nullptr;
  if (mTask == nullptr) return;
  nQVTRAX100::tStatus2 local;
  nQVDOVRAI100::ZEPTDestroyTask(mTask, nullptr, local);
  mTask = nullptr;
  mergeStatus(status, local);
}

// Only channel and rangeSelector are used; the unnamed arguments have no effect on this kind of
// task.
void tDunmarAORuntimeManager::configure(uint32_t channel, uint32_t, uint32_t, uint32_t, uint32_t rangeSelector,
                                        uint32_t, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  destroyTask(status);
  createCalibrationTask(mHostName, mTask, status);
  // The AO channel of that number.
  nQVSTL100::tWString device;
  readDeviceName(mDeviceGUID, mHostName, device, status);
  if (status.isFatal()) return;
  const auto* channels = mProductRecord != nullptr ? mProductRecord->physicalChannelDescriptor : nullptr;
  const nQVTARNRLP100::tAOChannelRecord* entry = nullptr;
  // The channel list ends with a null pointer and has no count, so it is walked rather than
  // indexed directly. With two entries, channel 1 finds the second one and channel 2 leaves entry
  // null, which is reported below.
  for (uint32_t i = 0; channels != nullptr && channels->aoChannels != nullptr && channels->aoChannels[i] != nullptr;
       ++i) {
    if (i == channel) entry = channels->aoChannels[i];
  }
  if (entry == nullptr) {
    setStatus(status, kStatusInternalError, kPath, kLineNoSuchAOChannel);
    return;
  }
  nQVSTL100::tWString name;
  size_t length = 0;
  while (entry->name[length] != 0) ++length;
  // Builds the physical channel name as device, slash, channel: "Dev1" and "ao0" give "Dev1/ao0".
  if (!name.append(device) || !name.push_back(u'/') || !name.append(entry->name, length)) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  const nQVSTL100::tVector<nQVSTL100::tWString> noOptions;
  nQVDOVRAI100::ZEPTCreateChannel(mTask, nQVDOVRAI100::tConstCache::emptyStrW, name, nValues::kVoltage,
                                  nValues::kChannelTypeAnalogOutput, 0, nQVDOVRAI100::tConstCache::emptyStrW, noOptions,
                                  status);
  if (status.isFatal()) {
    destroyTask(status);
    return;
  }
  if (rangeSelector == 0) {
    mTask->setChannelAttributeF64(nAttributes::kOutputRangeHigh, 10.0, status);
    mTask->setChannelAttributeF64(nAttributes::kOutputRangeLow, -10.0, status);
  } else {
    setStatus(status, kStatusInternalError, kPath, kLineBadRangeSelector);
  }
  if (mTask == nullptr) return;
  mTask->verify(status);
  mTask->commit(status);
  mTask->start(status);
  // mWriter is still null here, so after a failed start write() reports an error instead of using
  // a task that isn't running.
  if (status.isFatal()) return;
  mWriter = mTask->writer();
  if (mWriter == nullptr) {
    setStatus(status, kStatusTaskWithoutStream, "qvdovrai\\tTask", kLineTaskWithoutWriter);
    return;
  }
  // The writer's attribute 5217 has to be 10.0. The copy cached on the task saves the lookup when
  // it already holds that value.
  if (mTask->cachedWriterAttribute5217 != 10.0) {
    double* attribute = mWriter->findAttributeF64(5217);
    if (attribute == nullptr) {
      nQVKOALA_1_0::tGenericStatusDescription description;
      nQVTARNX100::addPropertyIDReportItem(description, nReportItems::kProperty, 5217);
      setStatus(status, kStatusAttributeNotChangeable, "qvdovrai\\write", kLineWriterAttributeMissing, &description);
      return;
    }
    // A real change comes after verify(), so the task must be marked as not verified; an equal
    // value leaves its state alone.
    if (*attribute != 10.0) {
      *attribute = 10.0;
      mTask->setAttributeStateNotVerified();
    }
    mTask->cachedWriterAttribute5217 = 10.0;
  }
}

// The channel argument is ignored because the task has just the one given to configure(). The code
// goes out unscaled, and a count other than one sample is an error.
void tDunmarAORuntimeManager::write(uint32_t, uint16_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mTask == nullptr || mWriter == nullptr) {
    setStatus(status, kStatusInternalError, kPath, kLineWriteWithoutTask);
    return;
  }
  uint32_t written = 0;
  mWriter->write(1, &code, written, status);
  if (status.isNotFatal() && written != 1) setStatus(status, kStatusIncompleteTransfer, kPath, kLineIncompleteWrite);
}

// The task stays as it is until finish(), the next configure() or the destructor.
void tDunmarAORuntimeManager::release(nQVTRAX100::tStatus2&) {}

// Stop and uncommit each get a status of their own, so uncommit is tried even if stop failed. The
// task is destroyed here only when both worked; otherwise hasTask() stays true and the next
// configure() or the destructor removes it.
void tDunmarAORuntimeManager::finish(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mWriter = nullptr;
  if (mTask == nullptr) return;
  nQVTRAX100::tStatus2 stopped;
  mTask->stop(stopped);
  mergeStatus(status, stopped);
  nQVTRAX100::tStatus2 uncommitted;
  mTask->uncommit(uncommitted);
  mergeStatus(status, uncommitted);
  if (status.isNotFatal()) destroyTask(status);
}

}  // namespace nQVTARNR100
